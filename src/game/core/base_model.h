#pragma once
// The base of process-wide data models: one instance of T, made on first use.

template <class T>
class BaseModel {
  public:
    /// The model, created on first read with T's default constructor.
    static T& Instance() {
        static T instance;
        return instance;
    }

  protected:
    BaseModel() = default;
};
