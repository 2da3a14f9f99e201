#include "game/config/audio_cfg.h"

#include "game/config/config_row_reader.h"
#include "game/config/tuning_range.h"

void AudioCfg::Read(const ConfigRowReader& row) {
    row.Int("key", key);
    row.Text("name", name);
    row.Enum("type", type);
    row.Int("volume", volume);
    // Percent of full volume; a volume outside it is a slip of the table, heard at full.
    volume = TuningRange{0, 100, 100, kTableName}.Check("volume", volume);
    row.Bool("loop", loop);
}
