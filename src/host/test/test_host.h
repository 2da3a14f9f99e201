#pragma once
// A scriptable host for tests: records every call with its arguments, answers with the values a
// test sets, and lets the test post the host's messages. A method with no answer set succeeds
// without a result.
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "host/seam/native_host.h"

class TestHost : public NativeHost {
  public:
    struct CallRecord {
        std::string method;
        HostArgs args;
    };

    HostResult Call(std::string_view method, const HostArgs& args) override;

    /// Calls of method answer value from now on.
    void Answer(std::string method, HostValue value);
    /// Calls of method fail with this error message.
    void Fail(std::string method, std::string error);
    /// The host has no such method: calls fail as "not found".
    void Remove(std::string method);

    /// Every call so far, oldest first.
    const std::vector<CallRecord>& calls() const { return calls_; }
    /// How many times method was called.
    int CallCount(std::string_view method) const;
    /// The arguments of the last call of method; empty when it was never called.
    HostArgs LastArgs(std::string_view method) const;
    void ClearCalls() { calls_.clear(); }

  private:
    std::vector<CallRecord> calls_;
    std::map<std::string, HostResult, std::less<>> answers_;
};
