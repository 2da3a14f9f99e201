#pragma once
// The base of process-wide data models: one instance of T, made on first use.
#include "engine/core/process_state.h"

template <class T>
class BaseModel {
  public:
    /// The model, created on first read with T's default constructor.
    static T& Instance() {
        ORB_RESET_BY("the model's own reset (GameModel)");
        static T instance;
        return instance;
    }

  protected:
    BaseModel() = default;
};
