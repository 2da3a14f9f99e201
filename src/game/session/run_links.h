#pragma once
// What the run's flow asks of the folders above the session (the arena's objects and the
// screens) without including them. Each hook is filled in once, at start-up, by the folder that
// answers it (arena/arena_links.cpp, screens/screen_links.cpp); a hook left empty does nothing.
#include <functional>
#include <string>

#include "engine/scene/routine.h"

struct RunLinks {
    /// The arena: the spawner forgets its count of living balls (a new level, a revive).
    std::function<void()> forgetAliveBalls;
    /// The arena: the cannon on the field takes the worn cannon's look.
    std::function<void()> showWornCannon;
    /// The screens: the level-pass dialogs for the saved level.
    std::function<void(int savedLevel)> openPassDialog;
    /// The screens: the chapter card; false when none opens.
    std::function<bool()> openChapterStart;
    /// The screens: the defeat dialog, after a pause opened in the same frame has gone.
    std::function<void(std::string level, std::string score, float progress)> openDieDialog;
    /// The screens: the help page, opened from the home screen.
    std::function<void()> openHelp;
    /// The screens: fade out, load the scene, fade in.
    std::function<eng::Routine(std::string scene)> fadeAndLoad;

    /// The one set of hooks. It holds no state of a run, so resets leave it alone.
    static RunLinks& Get();
};
