#pragma once
// Where the back key (Escape, a gamepad's B) goes: to the topmost view on screen, which closes
// the way its own close button would (the button its template marks "back" is pressed, with its
// sound and events); with no view open, to what the scene registered (the arena opens the
// pause); only when nobody took it does the home scene's press-again-to-quit see it.
#include <functional>
#include <string>

class IView;
class UIButton;

namespace BackKey {

/// Something a scene does with a back press that no view took; true when it took the press.
using SceneBack = std::function<bool()>;

/// What a back press in scene does when no view is open (one per scene; a later one replaces
/// it). Returns true so it can initialise a static.
bool RegisterSceneBack(const std::string& scene, SceneBack back);

/// The active, interactable button a view marks "back"; nullptr when it has none on screen.
UIButton* BackButton(const IView* view);

/// Delivers one back press to top (nullptr: no view is open) or to the scene; true when it was
/// taken.
bool Deliver(IView* top, const std::string& scene);

}  // namespace BackKey
