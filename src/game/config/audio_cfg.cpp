/*
 * Fills a sound row's fields from the JSON members of the same names.
 */
#include "game/config/audio_cfg.h"

#include "game/config/config_row_reader.h"

void AudioCfg::Read(const ConfigRowReader& row) {
    row.Int("key", key);
    row.Text("name", name);
    row.Enum("type", type);
    row.Int("volume", volume);
    row.Bool("loop", loop);
}
