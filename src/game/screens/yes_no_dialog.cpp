/*
 * Routes clicks on the two buttons to the subclass's handlers, skipping a button that is not
 * found.
 */
#include "game/screens/yes_no_dialog.h"

#include "game/ui/ui_button.h"

void YesNoDialog::Init() {
    if (auto* ok = Find<UIButton>("Panel/btn_ok")) ok->OnClick([this](UIButton*) { OnClickOk(); });
    if (auto* no = Find<UIButton>("Panel/btn_no")) no->OnClick([this](UIButton*) { OnClickNo(); });
}
