/*
 * Runs coroutines by keeping each started routine as a stack of handles, the top being the one to
 * resume. A wait stores its condition in the promise through SetWait; when a pass finds Ready true
 * for the top, Step resumes it until it suspends on a real wait or ends. A routine that stops
 * itself only raises currentStopped_, which Step acts on after the coroutine has suspended.
 * Emptied entries stay in entries_ until Compact.
 */
#include "engine/scene/routine_scheduler.h"

#include <exception>
#include <string>

#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/scene/component.h"

namespace eng {

// Rethrowing recovers the exception's type for the log, and it goes no further. The coroutine then
// reaches its final suspend, so StepStack sees it as done and an awaiting parent goes on.
void Routine::promise_type::unhandled_exception() noexcept {
    try {
        throw;
    } catch (const std::exception& e) {
        Log::Error(std::string("routine ended by an exception: ") + e.what());
    } catch (...) {
        Log::Error("routine ended by an unknown exception");
    }
}

namespace detail {
void SetWait(coro::coroutine_handle<Routine::promise_type> h, WaitState wait) {
    // The awaiters pass 0; the frame is stamped here, and Ready uses it to keep timed, next-frame
    // and predicate waits from ending in the frame they began.
    wait.frame = Time::frameCount();
    h.promise().wait = std::move(wait);
}
int64_t CurrentFrame() {
    return Time::frameCount();
}
double GameTimeNow() {
    return Time::time();
}
double RealTimeNow() {
    return Time::unscaledTime();
}
}  // namespace detail

RoutineScheduler::~RoutineScheduler() {
    Clear();
}

RoutineHandle RoutineScheduler::Start(Routine routine, Component* owner) {
    if (!routine.Valid()) return {};
    Entry entry;
    entry.id = nextId_++;
    entry.owner = owner;
    entry.stack.push_back(routine.Release());
    if (owner) ++owner->routineCount_;
    ++live_;
    // Run up to the first wait now, like a call.
    RoutineHandle handle{entry.id};
    Step(entry);
    if (entry.stack.empty()) {
        DestroyEntry(entry);
        return handle;
    }
    entries_.push_back(std::move(entry));
    return handle;
}

// Resumes the top of the stack, and keeps going while a child starts or a child ends.
void RoutineScheduler::Step(Entry& entry) {
    // Saved because a running routine may call Start, which nests one Step inside another.
    const uint64_t outer = currentId_;
    const bool outerStopped = currentStopped_;
    Component* const outerOwner = currentOwner_;
    currentId_ = entry.id;
    currentOwner_ = entry.owner;
    currentStopped_ = false;
    StepStack(entry);
    // Stopped from inside: the coroutine is suspended now, so it can go.
    if (currentStopped_) DestroyEntry(entry);
    currentId_ = outer;
    currentOwner_ = outerOwner;
    currentStopped_ = outerStopped;
}

void RoutineScheduler::StepStack(Entry& entry) {
    while (!entry.stack.empty() && !currentStopped_) {
        Routine::Handle top = entry.stack.back();
        top.resume();
        if (top.done()) {
            top.destroy();
            entry.stack.pop_back();
            if (entry.stack.empty()) return;
            entry.stack.back().promise().wait.kind = WaitKind::NextFrame;
            // The parent goes on at once after its child.
            continue;
        }
        auto& promise = top.promise();
        // A child is pushed even if the routine has just stopped itself: the loop then ends
        // without running it, and DestroyEntry frees it with the rest.
        if (promise.wait.kind == WaitKind::Child && promise.child) {
            entry.stack.push_back(std::exchange(promise.child, {}));
            continue;
        }
        return;
    }
}

bool RoutineScheduler::Ready(const WaitState& wait, bool endOfFrame) {
    if (endOfFrame) return wait.kind == WaitKind::EndOfFrame;
    switch (wait.kind) {
        case WaitKind::NextFrame:
            return Time::frameCount() > wait.frame;
        case WaitKind::GameSeconds:
            // At game time 12, WaitForSeconds(5) stores until = 17 and resumes in the first pass
            // at or past 17; WaitForSeconds(0) still waits for a later frame.
            return Time::frameCount() > wait.frame && Time::time() >= wait.until;
        case WaitKind::RealSeconds:
            return Time::frameCount() > wait.frame && Time::unscaledTime() >= wait.until;
        case WaitKind::Until:
            return Time::frameCount() > wait.frame && wait.predicate && wait.predicate();
        case WaitKind::EndOfFrame:
        case WaitKind::Child:
            return false;
    }
    return false;
}

void RoutineScheduler::Resume() {
    ResumeWhere(false);
}

void RoutineScheduler::ResumeEndOfFrame() {
    ResumeWhere(true);
}

void RoutineScheduler::ResumeWhere(bool endOfFrame) {
    iterating_ = true;
    // Routines started while resuming wait for the next pass.
    const size_t count = entries_.size();
    for (size_t i = 0; i < count; ++i) {
        if (entries_[i].id == 0 || entries_[i].stack.empty()) continue;
        if (!Ready(entries_[i].stack.back().promise().wait, endOfFrame)) continue;
        // Moved out: the routine may start others, which grows the list.
        Entry entry = std::move(entries_[i]);
        // Id 0 marks the slot as vacant, so Stop and StopAll pass over it while its routine runs.
        entries_[i].id = 0;
        Step(entry);
        if (entry.stack.empty()) {
            DestroyEntry(entry);
        }
        // Written back by index, since Start may have reallocated entries_ and made references
        // stale.
        entries_[i] = std::move(entry);
    }
    iterating_ = false;
    Compact();
}

// Children go before the parents that await them, since a child may refer to its parent's locals.
// A second call on the same entry changes nothing: the stack is empty and id 0 keeps the counts
// from dropping twice.
void RoutineScheduler::DestroyEntry(Entry& entry) {
    for (auto it = entry.stack.rbegin(); it != entry.stack.rend(); ++it) it->destroy();
    entry.stack.clear();
    if (entry.id != 0) {
        if (entry.owner) --entry.owner->routineCount_;
        --live_;
    }
    entry.id = 0;
}

void RoutineScheduler::Stop(RoutineHandle handle) {
    if (!handle) return;
    if (handle.id == currentId_) {
        currentStopped_ = true;
        return;
    }
    for (auto& entry : entries_) {
        if (entry.id == handle.id) {
            DestroyEntry(entry);
            break;
        }
    }
    // Erasing during a pass would shift the slots ResumeWhere is indexing.
    if (!iterating_) Compact();
}

void RoutineScheduler::StopAll(Component* owner) {
    if (!owner || owner->routineCount_ == 0) return;
    if (currentId_ != 0 && currentOwner_ == owner) currentStopped_ = true;
    for (auto& entry : entries_) {
        if (entry.owner == owner && entry.id != 0) DestroyEntry(entry);
    }
    if (!iterating_) Compact();
}

bool RoutineScheduler::IsRunning(RoutineHandle handle) const {
    if (!handle) return false;
    if (handle.id == currentId_) return !currentStopped_;
    for (const auto& entry : entries_) {
        if (entry.id == handle.id) return !entry.stack.empty();
    }
    return false;
}

void RoutineScheduler::Clear() {
    for (auto& entry : entries_) DestroyEntry(entry);
    entries_.clear();
    live_ = 0;
}

void RoutineScheduler::Compact() {
    std::erase_if(entries_, [](const Entry& e) { return e.stack.empty(); });
}

}  // namespace eng
