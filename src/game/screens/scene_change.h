#pragma once
// Leaving a scene the way every screen does it: the fade on the main camera covers the screen,
// and once the seconds it answers have passed the next scene loads.
#include <string>

#include "engine/scene/routine.h"

namespace SceneChange {

/// Name of the object that carries the fade.
inline constexpr const char* kCameraObject = "Main Camera";

/// A routine: BeginFade(1) on the fade of "Main Camera", wait what it answers (game time), load
/// scene. Without a fade (logged) the scene loads on the next frame.
eng::Routine FadeAndLoad(std::string scene);

/// Starts FadeAndLoad on the UI manager's component, which survives the change of scene.
void Start(const std::string& scene);

}  // namespace SceneChange
