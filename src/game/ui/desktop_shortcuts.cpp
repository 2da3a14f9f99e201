#include "game/ui/desktop_shortcuts.h"

#include <vector>

#include "engine/core/application.h"
#include "engine/platform/input.h"
#include "engine/scene/component_registry.h"
#include "engine/ui/event_system.h"
#include "engine/ui/input_field.h"
#include "game/core/desktop_prefs.h"
#include "game/ui/base_view.h"
#include "game/ui/dialog.h"
#include "game/ui/screenshot_key.h"
#include "game/ui/ui_button.h"
#include "game/ui/ui_mgr.h"

ORB_REGISTER_COMPONENT(DesktopShortcuts);

UIButton* DesktopShortcuts::MainButton(const IView* view) {
    const auto* base = dynamic_cast<const BaseView*>(view);
    // The cast gives null for a null view as well as for one not built on BaseView, so callers
    // need not check.
    if (!base || !base->loaded() || !base->gameObject()->activeInHierarchy()) return nullptr;
    // A dialog on its way out takes no more presses.
    if (const auto* dialog = dynamic_cast<const Dialog*>(view); dialog && dialog->closing())
        return nullptr;
    std::vector<UIButton*> buttons;
    base->gameObject()->GetComponentsInChildren(buttons);
    for (UIButton* b : buttons) {
        // The first match in the search order wins; a main button that is hidden or disabled is
        // passed over for a later one.
        if (b->main && b->gameObject()->activeInHierarchy() && b->IsInteractable()) return b;
    }
    return nullptr;
}

void DesktopShortcuts::Update() {
    // Ctrl+Q leaves as closing the window does: the loop ends and the saves are written.
    if (eng::Input::GetKeyDown(eng::KeyCode::Quit)) eng::Application::Quit();
    if (eng::Input::GetKeyDown(eng::KeyCode::F12)) ScreenshotKey::Take();
    ScreenshotKey::Update();
    if (eng::Input::GetKeyDown(eng::KeyCode::F11)) {
        DesktopPrefs::SetFullscreen(!eng::Application::isFullscreen());
    }
    // Enter in a text field ends the typing; it presses nothing else.
    const eng::GameObject* selected = eng::EventSystem::Instance().currentSelectedGameObject();
    const bool typing = selected && selected->GetComponent<eng::InputField>();
    if (eng::Input::GetKeyDown(eng::KeyCode::Return) && !typing) {
        UIMgr* ui = UIMgr::Instance();
        if (UIButton* button = ui ? MainButton(ui->currentView()) : nullptr) button->Click();
    }
}
