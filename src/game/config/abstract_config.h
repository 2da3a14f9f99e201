#pragma once
// The base of the keyed row types: Key stays abstract, OnComplete does nothing by default.
#include "game/config/i_config.h"

class AbstractConfig : public IConfig {
  public:
    int32_t Key() const override = 0;
    void OnComplete() override {}
};
