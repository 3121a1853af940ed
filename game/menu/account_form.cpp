/*
 * Checks what the player typed, asks for the terms where they are needed, sends the request
 * through the service client and shows the outcome in the message panel. Messages all end in
 * Login_Message_Panel_UI, which resets messageCheers and hides the loading sign, so a success sets
 * the flag after its message. The agreement, the country and the volume live in the app and not in
 * the form. The menu's form and the pop-ups share the code and part ways at isMenu.
 */
#include "game/menu/account_form.h"

#include <algorithm>

#include "contract/web_fields.h"
#include "engine/core/json.h"
#include "engine/ui/ui.h"
#include "game/app/comunication.h"
#include "game/app/services_handler.h"
#include "game/menu/countries.h"

namespace vx {
namespace {

constexpr char kDefaultCountry[] = "DK";
constexpr float kDefaultVolume = 0.5f;

}  // namespace

void AccountForm::onStart() {
    Update_Dropdown_Countries();
    LoginMenu_Tabs(kSignInTab);
}

// A number that is no tab leaves the form open with all three tabs grey and both menu panels
// hidden.
void AccountForm::LoginMenu_Tabs(int no) {
    const bool signIn = no == kSignInTab, signUp = no == kSignUpTab, recover = no == kForgottenPasswordTab;
    Login_Tab_Button->color = signIn ? openTabColor : kGrey;
    SignUp_Tab_Button->color = signUp ? openTabColor : kGrey;
    ForgetPassword_Tab_Button->color = recover ? openRecoveryTabColor : kGrey;

    Form_Panel->setActive(true);
    // Recovery borrows the sign-in panel for its email field; the password is hidden and the
    // recovery object takes its place.
    Login_Menu_Panel->setActive(signIn || recover);
    User_Password_Txt->setActive(!recover);
    ForgetPassword_Button->setActive(recover);
    Signup_Menu_Panel->setActive(signUp);
    Login_Sub_Button->setActive(signIn);
    SignUp_Sub_Button->setActive(signUp);
    ForgetPassword_Sub_Button->setActive(recover);
    if (NextLevel_Btn) NextLevel_Btn->setActive(false);
}

void AccountForm::hideForm() {
    Form_Panel->setActive(false);
    TermOfUse_Panel->setActive(false);
}

// The menu's form starts from the default country each time, while a pop-up keeps the one already
// in the app. A code that is not in the list selects the first entry.
void AccountForm::Update_Dropdown_Countries() {
    if (isMenu()) app().CountryCode = kDefaultCountry;
    std::vector<std::string> names;
    int chosen = 0;
    for (const Country& country : AllCountries()) {
        // The number of names so far is the index this country is about to get: for the third one
        // the list holds two, so 2 is chosen.
        if (country.code == app().CountryCode) chosen = static_cast<int>(names.size());
        names.emplace_back(country.name);
    }
    SignUp_Countries->setOptions(std::move(names));
    SignUp_Countries->setValueSilently(chosen);
}

// The dropdown's index is used directly in AllCountries, so the options must keep that order and
// have no extra entry such as a prompt.
void AccountForm::SignUp_Countries_ValueChanged() {
    app().CountryCode = AllCountries()[SignUp_Countries->value()].code;
    logInfo(app().CountryCode);
}

// Closes the panel and stores the answer, whichever it is, so a refusal also withdraws an earlier
// agreement. The caller goes on to its request only when this returns true.
bool AccountForm::answerTerms(Object& panel, bool accept, const std::string& refusal) {
    panel.setActive(false);
    app().IsAgreed = accept;
    if (!accept) {
        say(refusal);
    } else if (isMenu()) {
        // Stays up until the next message hides it, so whatever follows has to end in a message.
        if (Loading_UI) Loading_UI->setActive(true);
        resetVolume();
    }
    return accept;
}

// The volume is set before the callback, so a listener that reads it gets the new value.
void AccountForm::resetVolume() {
    app().MasterVolume = kDefaultVolume;
    onVolumeChanged();
}

bool AccountForm::refusesEmptySignIn() {
    const bool empty = User_Email->text().empty() || User_Password->text().empty();
    if (empty) say("Incomplete email and password");
    return empty;
}

// The country counts as a field too, though it is read from the app and not from the dropdown.
bool AccountForm::refusesEmptySignUp() {
    const bool empty = SignUp_User_Name->text().empty() || SignUp_User_Email->text().empty() ||
                       SignUp_User_Password->text().empty() || app().CountryCode.empty() ||
                       SignUp_CityZip_Code->text().empty();
    if (empty) say(isMenu() ? "No feild should be empty or incorrect" : "Error: all feilds must be filled");
    return empty;
}

// In the menu, without an agreement, this only opens the terms; the request then starts from
// SignIn_TermOfUseButton. The pop-ups send it at once.
void AccountForm::SignIn_Button() {
    // Terms are no answer to a form that is not filled in, and the service is asked nothing about it.
    if (refusesEmptySignIn()) return;
    if (isMenu() && !app().IsAgreed) {
        // Once accepted in a run they are not asked again, not even after a log out.
        SignIN_TermOfUse_Panel->setActive(true);
    } else {
        AuthenticationWebRequest("SignIn");
    }
}

void AccountForm::SignIn_TermOfUseButton(bool Accept) {
    if (answerTerms(*SignIN_TermOfUse_Panel, Accept, "Please accept the Terms Of Use to Sign IN.")) {
        AuthenticationWebRequest("SignIn");
    }
}

// The menu's checks are made again here because this is also reached from the terms panel and can
// be called directly.
void AccountForm::AuthenticationWebRequest(const std::string& mode) {
    if (isMenu()) {
        if (refusesEmptySignIn()) return;
        if (!app().IsAgreed) return say("Check Agrement toggle");
        // The language is the player's setting of this device, and a sign-in keeps it.
        resetVolume();
    }
    service().Authenticate(User_Email->text(), User_Password->text(), mode,
                           {{this, &AccountForm::say}, {this, &AccountForm::signedIn}});
}

// The password is wiped only on success; after a refusal it stays in the field for another try.
void AccountForm::signedIn() {
    User_Password->setTextSilently({});
    cheer("Successfully Signed In");
    onSignedIn();
}

void AccountForm::askSignUpTerms() {
    if (!refusesEmptySignUp()) TermOfUse_Panel->setActive(true);
}

void AccountForm::SignUp_TermOfUseButton(bool Accept) {
    if (answerTerms(*TermOfUse_Panel, Accept, "Please accept the Terms Of Use to Sign Up.")) SignUp_Button();
}

// Reached from the accepted terms, and the fields are checked again before anything is sent. The
// two kinds of form differ in who words a refusal: the menu shows the service client's text, while
// a pop-up gets the raw reply in signupSuccess.
void AccountForm::SignUp_Button() {
    const std::string& name = SignUp_User_Name->text();
    const std::string& email = SignUp_User_Email->text();
    const std::string& password = SignUp_User_Password->text();
    const std::string& country = app().CountryCode;
    const std::string& zip = SignUp_CityZip_Code->text();
    if (refusesEmptySignUp()) return;
    if (isMenu()) {
        service().Register(name, email, password, country, zip,
                           {{this, &AccountForm::sayPlainly}, {this, &AccountForm::signedUp}});
    } else {
        // This form words refusals itself.
        service().Register(name, email, password, country, zip, {.signedIn = {this, &AccountForm::signedUp}},
                           {this, &AccountForm::signupSuccess}, {this, &AccountForm::signupFail});
    }
}

// Sorts out a pop-up's reply. One with a token needs nothing more here, as signedUp deals with the
// success. Otherwise the agreement is withdrawn and one complaint is shown: the first about the
// email or, failing that, the first about the password. If both fields are refused, the player
// sees only the email's.
void AccountForm::signupSuccess(const std::string& response) {
    const Json reply = Json::parse(response);
    if (reply[webFields::kToken] != "") return;
    app().IsAgreed = false;
    const std::string email = reply[webFields::signUp::kComplaints][webFields::signUp::kEmail][0].text();
    const std::string password = reply[webFields::signUp::kComplaints][webFields::signUp::kPassword][0].text();
    if (!email.empty()) return sayPlainly("Email Error: " + email);
    if (!password.empty()) return sayPlainly("Password Errors: " + password);
    // A reply with neither token nor complaint is shown as a lost connection.
    say(ServicesHandler::kNoConnection);
}

// The raw answer goes to the log, and the player sees a general message.
void AccountForm::signupFail(const std::string& response) {
    logWarning("Level 1 Signup Error: " + response);
    say(ServicesHandler::kNoConnection);
}

void AccountForm::signedUp() {
    SignUp_User_Password->setTextSilently({});
    if (isMenu()) {
        cheer("User Successfully Registered");
    } else {
        // The message is rich text, so the name is escaped; otherwise tags inside it would be
        // taken as markup.
        cheer("Success: <color=lime>" + escapeTags(app().UserName) + "</color> Successfully Signed Up");
        hideForm();
    }
    onSignedUp();
}

// Reads the email field of the sign-in tab, which the recovery tab shares.
void AccountForm::ForgetPasswor_Btn() {
    service().Forget_Password_Service(User_Email->text(), {this, &AccountForm::say});
    logInfo("Sending ForgetPasswor_Btn : " + User_Email->text());
}

void AccountForm::InviteFriend_Btn() {
    service().InviteFriend(Invite_Name->text(), Invite_Email->text(), {this, &AccountForm::InviteResponse});
}

// The panel closes on any reply, so after a failure it has to be opened again for another try.
void AccountForm::InviteResponse(const std::string& responce) {
    const Json reply = Json::parse(responce);
    Invite_Panel->setActive(false);
    if (reply[webFields::kStatus] != webFields::kSucceeded) return say("Error : No email sent to your friend");
    // The service's text needs escaping, so cheer, which takes rich text, is not used. The flag
    // follows the message because showing one clears it.
    sayPlainly(reply[webFields::kMessage].text());
    messageCheers = true;
}

void AccountForm::cheer(const std::string& message) {
    say(message);
    messageCheers = true;
}

void AccountForm::sayPlainly(const std::string& message) { say(escapeTags(message)); }

// Each message starts out as no success, and cheer raises the flag afterwards. With show false the
// text is still replaced, but the panel is hidden.
void AccountForm::Login_Message_Panel_UI(const std::string& Message, bool show) {
    Message_Text->text = Message;
    messageCheers = false;
    Message_Panel->setActive(show);
    if (Loading_UI) Loading_UI->setActive(false);
}

}  // namespace vx
