#pragma once
// The interface of every keyed config row: its integer key and a hook run right after parsing.
#include <cstdint>

class IConfig {
  public:
    virtual ~IConfig() = default;
    /// The row's key in its table.
    virtual int32_t Key() const = 0;
    /// Called once on each row right after the table text has been parsed, before the row is
    /// entered in its table.
    virtual void OnComplete() = 0;
};
