#pragma once
// Keeps every started routine and resumes each one when its wait is over. Routines belong to a
// component (or to nobody) and end when that component's object is switched off or destroyed.
#include <cstdint>
#include <vector>

#include "engine/scene/routine.h"

namespace eng {

class Component;

class RoutineScheduler {
  public:
    RoutineScheduler() = default;
    RoutineScheduler(const RoutineScheduler&) = delete;
    RoutineScheduler& operator=(const RoutineScheduler&) = delete;
    ~RoutineScheduler();

    /// Starts a routine: runs it at once up to its first wait. An owner of nullptr means the
    /// routine lives until it ends or is stopped through its handle.
    RoutineHandle Start(Routine routine, Component* owner);
    /// Stops a routine; a handle of a routine that has ended is ignored.
    void Stop(RoutineHandle handle);
    /// Stops every routine of one owner.
    void StopAll(Component* owner);
    bool IsRunning(RoutineHandle handle) const;
    /// Resumes the routines whose wait is over (every kind but end-of-frame).
    void Resume();
    /// Resumes the routines that wait for the end of the frame.
    void ResumeEndOfFrame();
    /// Drops every routine.
    void Clear();
    size_t Count() const { return live_; }

  private:
    struct Entry {
        uint64_t id = 0;
        Component* owner = nullptr;
        // Bottom is the routine that was started; above it the children it awaits.
        std::vector<Routine::Handle> stack;
    };
    void Step(Entry& entry);
    void StepStack(Entry& entry);
    void ResumeWhere(bool endOfFrame);
    static bool Ready(const WaitState& wait, bool endOfFrame);
    void DestroyEntry(Entry& entry);
    void Compact();

    std::vector<Entry> entries_;
    uint64_t nextId_ = 1;
    size_t live_ = 0;
    bool iterating_ = false;
    // The routine being resumed right now, which may stop itself.
    uint64_t currentId_ = 0;
    Component* currentOwner_ = nullptr;
    bool currentStopped_ = false;
};

}  // namespace eng
