/*
 * Fills both texts of a row from its like-named columns.
 */
#include "game/config/message_cfg.h"

#include "game/config/config_row_reader.h"

void MessageCfg::Read(const ConfigRowReader& row) {
    row.Text("key", key);
    row.Text("message", message);
}
