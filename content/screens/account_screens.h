// The controls of an `AccountForm`. A scene needs the form's card, alone or as the menu's screen, and its dialogs:
//
//     auto& account = scripts.add<AccountForm>(AccountForm::Kind::Menu);
//     canvas("Canvas", {home, accountScreen(account, goHome).bind(menu.LogIn_Panel), accountDialogs(account)});
#pragma once

#include "content/kit/widget.h"

namespace vx {

class AccountForm;

/// The tabs with their fields and submit buttons, without a surface of their own. Give it a width of 800 or more.
kit::Widget accountCard(AccountForm& form);
/// The menu's full screen around that card; hidden at first.
kit::Widget accountScreen(AccountForm& form, kit::Action back);
/// The terms, the invitation and the message panel, each hidden at first. Put it after all that they must cover.
kit::Widget accountDialogs(AccountForm& form);

}  // namespace vx
