/*
 * Builds the widgets of an account form: a card with tabs, the menu's full screen around that
 * card, and the dialogs that open over it. The widgets bind their objects into the fields of the
 * `AccountForm`, and their buttons call its methods, so the form decides what is shown and what a
 * press does. The form's kind chooses which parts are offered. Several widgets keep a plain
 * reference to the form, so it must outlive them.
 */
#include "content/screens/account_screens.h"

#include "content/kit/kit.h"
#include "content/screens/menu_screens.h"
#include "engine/services/device.h"
#include "game/app/build_settings.h"
#include "game/menu/account_form.h"

namespace vx {
namespace {

using namespace kit;

constexpr char kTerms[] =
    "<b>Your account.</b> The server keeps your name, e-mail address, country and zip code with your results, tracks "
    "and credits. Your password is stored only as a hash.\n\n"
    "<b>Other racers</b> see your name, team and results in rooms and in the hall of fame.\n\n"
    "<b>Vorlix Credits</b> and all that they buy have no value outside the game.\n\n"
    "<b>Race fairly.</b> Do not cheat, and do not choose a name that offends.";

/// The form marks a closed tab with plain grey. Under this tint that grey comes out as the theme's raised surface.
class ClosedTabTint : public Component {
    // Runs in the late update, so that it judges the colour that the form has set during the
    // frame. The comparison is exact: under any colour but `kGrey` the texture is taken off and
    // the face shows its plain colour.
    void onLateUpdate() override {
        Image& face = object().get<Image>();
        face.texture = face.color == kGrey ? tint_ : nullptr;
    }

    // A single pixel, stretched over the whole face and multiplied with its colour. Under a grey
    // of one half, for example, the green value 0x60 (96) would come out as 48.
    TextureRef tint_ = Texture::fromPixels({1, 1, {0x44, 0x60, 0x92, 0xFF}});
};

// The image is bound to the form, which colours it to mark the tab as open or closed; the tint
// component only reacts to that colour.
Widget formTab(AccountForm& form, std::string text, AccountForm::Tab tabNumber, Ref<Image>& image) {
    return tab(text, call(form, &AccountForm::LoginMenu_Tabs, tabNumber))
        .name(text + " tab")
        .with([](Object& object) { object.add<ClosedTabTint>(); })
        .bind(image);
}

// Names the control after its caption, as in `E-mail field`. The sign-in and sign-up panels both
// have an e-mail and a password field, so these names are unique only within a panel.
Widget input(std::string caption, Widget control, Ref<InputField>& field) {
    return labelled(caption, control.name(caption + " field").bind(field));
}

/// Enter in a field presses the submit button that the open tab shows.
Action submitOpenTab(AccountForm& form) {
    return [&form] {
        // A dialog opens over the field, which must not go on taking keys behind it.
        ui().focus({});
        // Presses the first submit button that is active, through its own click event, so Enter
        // takes the same way as a click: on the sign-up tab it asks for the terms first. If none
        // is active, nothing happens. This relies on the form showing just the open tab's button.
        for (const Ref<Object>& submit :
             {form.Login_Sub_Button, form.SignUp_Sub_Button, form.ForgetPassword_Sub_Button}) {
            if (submit->isActive()) return submit->get<Button>().onClick.fire();
        }
    };
}

// clang-format off
Widget signInFields(AccountForm& form) {
    // Also serves the tab for a forgotten password, which has no panel of its own. The e-mail
    // field is shared; the password with its caption and the note about the link are bound
    // separately, so that the form can show one or the other.
    return column({
        input("E-mail", field("you@example.org"), form.User_Email),
        input("Password", passwordField("Your password"), form.User_Password).bind(form.User_Password_Txt),
        note("We will mail you a link with which you can choose a new password.").bind(form.ForgetPassword_Button),
    }).name("Login_Menu_Panel").bind(form.Login_Menu_Panel);
}

Widget signUpFields(AccountForm& form) {
    // The list starts without entries here. The form gets it through `SignUp_Countries` and hears
    // of each change of the choice.
    const Widget countries = dropdown("Countries").bind(form.SignUp_Countries)
                                 .onChange(call(form, &AccountForm::SignUp_Countries_ValueChanged));
    return column({
        grid(2, {
            input("Name", field("Your racing name"), form.SignUp_User_Name),
            input("E-mail", field("you@example.org"), form.SignUp_User_Email),
        }),
        input("Password", passwordField("Choose a password"), form.SignUp_User_Password),
        grid(2, {
            labelled("Country", countries),
            input("Zip code", field("Your city's zip code"), form.SignUp_CityZip_Code),
        }),
    }).name("Signup_Menu_Panel").bind(form.Signup_Menu_Panel);
}

Widget benefit(std::string iconName, std::string name, std::string text) {
    return row({
        hexagon(theme::kRaised, 104, {icon(std::move(iconName), 48, theme::kGold)}),
        column({heading(std::move(name)).fontSize(32), note(std::move(text)).fontSize(24)}).gap(4).flex(),
    }).gap(24);
}

Widget benefits() {
    return column({
        logo(120).alignSelf(Align::Start),
        benefit("savings", "Keep what you win", "Your credits and open levels are saved, on every device."),
        benefit("groups", "Race online", "Build tracks with other players and meet them in heats and rooms."),
        benefit("emoji_events", "Make your name", "Win grand prix events and climb the hall of fame, lap after lap."),
    }).gap(40);
}

/// `why` says why the terms are asked at this moment, where a player might wonder.
Widget termsDialog(AccountForm& form, void (AccountForm::*answer)(bool), const char* why = nullptr) {
    // Both buttons call the same method of the form, with false for declining and true for
    // accepting. That lets one dialog serve sign-up and sign-in, which differ only in `answer` and
    // `why`. Without a reason the note stays hidden and gets an empty text instead of the null
    // pointer.
    return dialog("Terms of Use", {
        label(kTerms).fontSize(24),
        note(why ? why : "").hidden(!why),
        row({
            linkButton("User agreement", [] { openLink(buildSettings().agreementUrl()); }),
            linkButton("Privacy policy", [] { openLink(buildSettings().privacyUrl()); }),
            spacer(),
            actions({button("Decline", call(form, answer, false)), primaryButton("Accept", call(form, answer, true))}),
        }).gap(0),
    }, 1040).hidden();
}

Widget inviteDialog(AccountForm& form) {
    // Shared by the button and by Enter in a field, so that both send in the same way.
    const Action send = call(form, &AccountForm::InviteFriend_Btn);
    return dialog("Invite a friend", {
        note("We will send one e-mail with your invitation to the grid."),
        input("Friend's name", field("Name"), form.Invite_Name),
        input("Friend's e-mail", field("friend@example.org"), form.Invite_Email),
        actions({cancelButton(hide(form.Invite_Panel)), primaryButton("Send invitation", send)}),
    }).name("Invite_Panel").onSubmit(send).hidden().bind(form.Invite_Panel);
}

Widget messageDialog(AccountForm& form) {
    return overlay("Message_Panel", {
        panel({
            icon("info", 72, theme::kSelection).name("Message_Icon").alignSelf(Align::Center)
                .everyFrame([form = Ref<AccountForm>(form)](Object& sign) {
                    // Asked anew in each frame, so the form only has to set `messageCheers` and
                    // the sign follows. The strings are names of symbols in the icon font, not
                    // text to read.
                    Text& symbol = sign.get<Text>();
                    symbol.text = form->messageCheers ? "sports_score" : "info";
                    symbol.color = form->messageCheers ? theme::kGo : theme::kSelection;
                }),
            label().name("Message_Text").fontSize(30).centered().bind(form.Message_Text),
            actions({okButton(hide(form.Message_Panel))}).justify(Align::Center),
        }).gap(theme::kGapLarge).padding(48).width(880),
    }).hidden().bind(form.Message_Panel);
}

}  // namespace

Widget accountCard(AccountForm& form) {
    // The theme's open tab, as on every other screen.
    form.openTabColor = form.openRecoveryTabColor = kOpenTab;
    // The sign-up tab is hidden rather than left out, and the panel and the button are built for
    // each kind, so the form finds its sign-up fields bound even in the tutorial.
    const bool offersSignUp = form.kind != AccountForm::Kind::Tutorial;
    // Both panels and all three submit buttons stand in one column. The form switches them through
    // the bound fields, and the card's height follows what is left active.
    return column({
        tabs({
            formTab(form, "Sign in", AccountForm::kSignInTab, form.Login_Tab_Button),
            formTab(form, "Sign up", AccountForm::kSignUpTab, form.SignUp_Tab_Button).hidden(!offersSignUp),
            formTab(form, "Forgot password", AccountForm::kForgottenPasswordTab, form.ForgetPassword_Tab_Button),
        }).name("Tabs_Button"),
        signInFields(form),
        signUpFields(form),
        primaryButton("Sign in now", call(form, &AccountForm::SignIn_Button)).bind(form.Login_Sub_Button),
        primaryButton("Create account", call(form, &AccountForm::askSignUpTerms)).bind(form.SignUp_Sub_Button),
        primaryButton("Send link", call(form, &AccountForm::ForgetPasswor_Btn)).bind(form.ForgetPassword_Sub_Button),
    }).name("Account form").gap(theme::kGapLarge).onSubmit(submitOpenTab(form)).bind(form.Form_Panel);
}

Widget accountScreen(AccountForm& form, Action back) {
    // The tabs stay in place while the card below them changes its height.
    return screen("Your account", std::move(back), {
        row({benefits().width(640), panel({accountCard(form)}).padding(48).width(960)})
            .gap(96).padding(0, 88).align(Align::Start).justify(Align::Center).flex(),
    }).name("LogIn_Panel").hidden();
}

Widget accountDialogs(AccountForm& form) {
    // Sign-up terms are there for each kind of form, and start hidden like the other dialogs.
    Widget dialogs = layer("Account dialogs", {
        termsDialog(form, &AccountForm::SignUp_TermOfUseButton).name("TermOfUse_Panel").bind(form.TermOfUse_Panel),
    });
    // Only the menu's form gets the sign-in terms and the invitation. For other kinds this
    // function leaves `SignIN_TermOfUse_Panel` and `Invite_Panel` unbound.
    if (form.kind == AccountForm::Kind::Menu) {
        dialogs.add(termsDialog(form, &AccountForm::SignIn_TermOfUseButton,
                                "Vorlix asks for your agreement at the first sign-in each time that it starts.")
                        .name("SignIN_TermOfUse_Panel").bind(form.SignIN_TermOfUse_Panel));
        dialogs.add(inviteDialog(form));
    }
    // Added last, so that a message lies above the terms or the invitation if one of them is still
    // open.
    return dialogs.add(messageDialog(form));
}
// clang-format on

}  // namespace vx
