#pragma once
// Process-wide state (singletons, settings, caches) goes back to its start-up value through a
// reset that each piece registers once, in its own source file:
//   ORB_REGISTER_RESET(ResetStage::Services, [] { Input::Reset(); });
// ResetProcessState() runs them all: tests call it before and after each case.
namespace eng {

/// When a reset runs: first what watches the world's objects and lets go of them while they still
/// live (views, tweens, the pressed button), then the objects themselves (their last hooks may
/// still reach other state), then the state built on the services (models, managers, the host),
/// last the services everything stands on (clock, input, settings, the preference store).
enum class ResetStage { Observers, Objects, State, Services };

/// Registers a reset; returns true so it can initialise a static.
bool RegisterReset(ResetStage stage, void (*reset)());

/// Runs every registered reset, stage by stage.
void ResetProcessState();

}  // namespace eng

#define ORB_RESET_CONCAT_(a, b) a##b
#define ORB_RESET_NAME_(line) ORB_RESET_CONCAT_(kRegisteredReset, line)
/// Registers how this file's process-wide state goes back to its start-up value.
#define ORB_REGISTER_RESET(stage, ...)                             \
    [[maybe_unused]] static const bool ORB_RESET_NAME_(__LINE__) = \
        ::eng::RegisterReset(::eng::stage, __VA_ARGS__)
