#pragma once
// A wait condition a routine can wait on: `co_await *op;` stays suspended while the flag is
// true. A view arms it with Waiting and releases it with Finish.
#include <memory>

#include "engine/scene/routine.h"

class InterruptOperation : public std::enable_shared_from_this<InterruptOperation> {
  public:
    bool keepWaiting() const { return _keepWaiting; }
    void SetKeepWaiting(bool value) { _keepWaiting = value; }

    /// Awaiting the condition: resumes on the first frame the flag is false.
    eng::WaitUntil operator co_await() {
        std::shared_ptr<InterruptOperation> self = shared_from_this();
        return eng::WaitUntil([self] { return !self->_keepWaiting; });
    }

  private:
    bool _keepWaiting = true;
};
