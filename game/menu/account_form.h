// The form with which a player signs in, signs up, recovers a password or invites a friend, and the message panel in
// which it answers. The main menu and the winner pop-ups of level 1 and the tutorial each hold one; what comes of a
// request is shown by the form that sent it.
#pragma once

#include <string>

#include "engine/core/color.h"
#include "engine/scene/callback.h"
#include "engine/scene/scene.h"

namespace vx {

class Dropdown;
class Image;
class InputField;
class Text;

class AccountForm : public Component {
public:
    /// Only the menu's form checks a sign-in, resets settings and invites. The tutorial's has no sign-up.
    enum class Kind { Menu, Level1, Tutorial };
    enum Tab { kSignInTab, kSignUpTab, kForgottenPasswordTab };

    explicit AccountForm(Kind kind) : kind(kind) {}

    const Kind kind;

    // For the screen around the form to set; each may be left out.

    /// After a sign-in, and after a sign-up: the profile is saved by then and the form's own message is up.
    Callback<> onSignedIn, onSignedUp;
    /// Accepting the menu's terms has changed `MasterVolume`.
    Callback<> onVolumeChanged;
    /// Shown while the menu's form waits for a reply, and hidden by every message.
    Ref<Object> Loading_UI;
    /// Hidden while the form is open.
    Ref<Object> NextLevel_Btn;

    // The controls

    /// Holds the tabs, the fields and the submit buttons.
    Ref<Object> Form_Panel;
    Ref<Image> Login_Tab_Button, SignUp_Tab_Button, ForgetPassword_Tab_Button;
    /// The open tab's colour, and that of the open recovery tab. A closed tab is grey.
    Color openTabColor{0, 0.5f, 0}, openRecoveryTabColor{1, 0.5f, 0};
    Ref<Object> Login_Sub_Button, SignUp_Sub_Button, ForgetPassword_Sub_Button;
    Ref<Object> Login_Menu_Panel, Signup_Menu_Panel;
    /// What the forgotten-password tab shows in place of the password.
    Ref<Object> ForgetPassword_Button;
    /// The password's label with its field.
    Ref<Object> User_Password_Txt;
    Ref<InputField> User_Email, User_Password;
    Ref<InputField> SignUp_User_Name, SignUp_User_Email, SignUp_User_Password, SignUp_CityZip_Code;
    Ref<Dropdown> SignUp_Countries;
    Ref<Object> TermOfUse_Panel, SignIN_TermOfUse_Panel;
    Ref<Object> Invite_Panel;
    Ref<InputField> Invite_Name, Invite_Email;
    Ref<Object> Message_Panel;
    Ref<Text> Message_Text;
    /// Whether the message tells of a success, rather than of a refusal, a failure or a notice.
    bool messageCheers = false;

    /// Shows the form on that tab. It starts on the sign-in tab.
    void LoginMenu_Tabs(int no);
    /// For a pop-up whose player is signed in.
    void hideForm();
    /// The form does this itself when it starts.
    void Update_Dropdown_Countries();
    void SignUp_Countries_ValueChanged();

    /// The sign-in tab's submit button: the menu's form asks for the terms first.
    void SignIn_Button();
    void SignIn_TermOfUseButton(bool Accept);
    void AuthenticationWebRequest(const std::string& mode);

    /// The sign-up tab's submit button: the terms come once every field is filled.
    void askSignUpTerms();
    void SignUp_TermOfUseButton(bool Accept);
    void SignUp_Button();

    void ForgetPasswor_Btn();
    void InviteFriend_Btn();

    /// `Message` is rich text.
    void Login_Message_Panel_UI(const std::string& Message, bool show);
    /// Shows a message of success.
    void cheer(const std::string& message);

private:
    void onStart() override;

    bool isMenu() const { return kind == Kind::Menu; }
    void say(const std::string& message) { Login_Message_Panel_UI(message, true); }
    /// For text that comes from the service.
    void sayPlainly(const std::string& message);
    /// True when the terms were accepted.
    bool answerTerms(Object& panel, bool accept, const std::string& refusal);
    /// Says so when a field is empty.
    bool refusesEmptySignIn();
    bool refusesEmptySignUp();
    void resetVolume();

    void signedIn();
    void signedUp();
    void signupSuccess(const std::string& response);
    void signupFail(const std::string& response);
    void InviteResponse(const std::string& responce);
};

}  // namespace vx
