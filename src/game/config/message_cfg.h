#pragma once
// One row of the message table "MessageCfg": a short text the screens show, found by its text
// key. A plain record, not a keyed IConfig row.
#include <string>

class ConfigRowReader;

class MessageCfg {
  public:
    std::string key;
    std::string message;

    const std::string& Key() const { return key; }
    const std::string& Message() const { return message; }

    void Read(const ConfigRowReader& row);
};
