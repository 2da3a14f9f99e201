/*
 * Plays a host from a table: Call notes the method and arguments, then returns what Answer, Fail
 * or Remove last stored for that method. There is no locking around the table or the record, so
 * calls and setup must not overlap across threads.
 */
#include "host/test/test_host.h"

#include <algorithm>

HostResult TestHost::Call(std::string_view method, const HostArgs& args) {
    calls_.push_back({std::string(method), args});
    auto it = answers_.find(method);
    return it == answers_.end() ? HostResult{} : it->second;
}

void TestHost::Answer(std::string method, HostValue value) {
    answers_.insert_or_assign(std::move(method), HostResult::Value(std::move(value)));
}

void TestHost::Fail(std::string method, std::string error) {
    answers_.insert_or_assign(std::move(method), HostResult::Fail(std::move(error)));
}

void TestHost::Remove(std::string method) {
    // Built before method is moved from, because the order in which function arguments are
    // evaluated is not fixed.
    HostResult missing = HostResult::NotFound(method);
    answers_.insert_or_assign(std::move(method), std::move(missing));
}

int TestHost::CallCount(std::string_view method) const {
    return static_cast<int>(std::count_if(calls_.begin(), calls_.end(),
                                          [&](const CallRecord& c) { return c.method == method; }));
}

HostArgs TestHost::LastArgs(std::string_view method) const {
    for (auto it = calls_.rbegin(); it != calls_.rend(); ++it) {
        if (it->method == method) return it->args;
    }
    return {};
}
