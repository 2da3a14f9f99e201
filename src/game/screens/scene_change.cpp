/*
 * Covers the screen with the camera's fade, waits the seconds it answers and loads the next scene.
 * Start loads the scene at once when the routine cannot be started.
 */
#include "game/screens/scene_change.h"

#include "engine/core/log.h"
#include "engine/scene/world.h"
#include "game/ui/fading.h"
#include "game/ui/utils_routines.h"

namespace SceneChange {

// scene is taken by value because the coroutine still needs it after the caller's string may be
// gone.
eng::Routine FadeAndLoad(std::string scene) {
    eng::GameObject* camera = eng::World::Get().Find(kCameraObject);
    Fading* fade = camera ? camera->GetComponent<Fading>() : nullptr;
    if (fade) {
        co_await eng::WaitForSeconds(fade->BeginFade(1));
    } else {
        eng::Log::Error("no screen fade on \"" + std::string(kCameraObject) + "\"; loading " +
                        scene);
        co_await eng::NextFrame{};
    }
    eng::World::Get().LoadScene(scene);
}

void Start(const std::string& scene) {
    if (!Utils::StartRoutine(FadeAndLoad(scene))) eng::World::Get().LoadScene(scene);
}

}  // namespace SceneChange
