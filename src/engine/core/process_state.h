#pragma once
// Process-wide state (singletons, settings, caches) goes back to its start-up value through a
// reset that each piece registers once, in its own source file, under a name:
//   ORB_REGISTER_RESET(ResetStage::Services, "Input", [] { Input::Reset(); });
// Each layer declares in one list the order its resets run in (ORB_DECLARE_RESET_ORDER).
// ResetProcessState() runs them all: tests call it before and after each case.
#include <initializer_list>
#include <string>
#include <vector>

namespace eng {

/// When a reset runs: first what watches the world's objects and lets go of them while they still
/// live (views, tweens, the pressed button), then the objects themselves (their last hooks may
/// still reach other state), then the state built on the services (models, managers, the host),
/// last the services everything stands on (clock, input, settings, the preference store).
enum class ResetStage { Observers, Objects, State, Services };

/// Registers a reset under a name unique in the process; returns true so it can initialise a
/// static.
bool RegisterReset(ResetStage stage, const char* name, void (*reset)());

/// Declares the order of one layer's resets by their names. The engine is layer 0 and lists its
/// own; a layer built on it takes a higher number and its resets run first within each stage,
/// while what they stand on is still there. Returns true so it can initialise a static.
bool DeclareResetOrder(int layer, std::initializer_list<const char*> names);

/// Runs every registered reset, stage by stage, each stage in the declared order. A reset that no
/// list names still runs, after the declared ones of its stage, and is logged once.
void ResetProcessState();

/// What breaks the declared order: a reset registered that no list names, a name listed that no
/// reset registered, a name registered or listed twice. Empty when all is well.
std::vector<std::string> ResetOrderProblems();

}  // namespace eng

#define ORB_RESET_CONCAT_(a, b) a##b
#define ORB_RESET_NAME_(line) ORB_RESET_CONCAT_(kRegisteredReset, line)
/// Registers how this file's process-wide state goes back to its start-up value.
#define ORB_REGISTER_RESET(stage, name, ...)                       \
    [[maybe_unused]] static const bool ORB_RESET_NAME_(__LINE__) = \
        ::eng::RegisterReset(::eng::stage, name, __VA_ARGS__)
/// Declares the order of a layer's resets (see DeclareResetOrder).
#define ORB_DECLARE_RESET_ORDER(layer, ...)                  \
    [[maybe_unused]] static const bool kDeclaredResetOrder = \
        ::eng::DeclareResetOrder(layer, {__VA_ARGS__})
/// Marks a process-wide instance, on the line above its declaration, as kept across resets on
/// purpose (a cache of what never changes, the registry of resets itself); says why.
#define ORB_KEPT_ACROSS_RESETS(why) static_assert(true, why)
/// Marks a process-wide instance, on the line above its declaration, as put back by another
/// reset (an object's pointer to itself, cleared when the world's reset destroys it); says which.
#define ORB_RESET_BY(what) static_assert(true, what)
