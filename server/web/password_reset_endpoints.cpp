// A forgotten password: the game asks for a mail, whose link opens a form that works once, for an hour.
#include <fmt/format.h>

#include "contract/endpoints.h"
#include "contract/web_fields.h"
#include "server/web/passwords.h"
#include "server/web/routes.h"
#include "server/web/secrets.h"

namespace vx::backend {
namespace {

// This path goes into the mailed link and `kSubmitPath` into the form's action; both are also
// registered as routes below, so the constants keep link and route in step.
constexpr char kFormPath[] = "reset";
constexpr char kSubmitPath[] = "new-password";
// 3600 seconds. The mail's text says "within an hour" in words, so change both together.
constexpr Seconds kLinkLifetime = 60 * 60;

namespace fields = webFields::resetPassword;

HttpResponse mailLink(Context& context, const Request& request) {
    const auto account = context.accounts.findByEmail(request.text(fields::kEmail));
    if (!account) return failure("Player with this email does not exist");
    // Comes before `beginReset`, so that a request stopped here by an exception starts no reset.
    context.countMail(account->email, request.peer());

    // The key itself goes out only in the mail; the accounts get its hash. Later requests are
    // matched by hashing the key that they bring.
    const std::string key = newToken();
    context.accounts.beginReset(account->id, hashToken(key), kLinkLifetime);
    context.mailTo(account->id, "Choose a new Vorlix password",
                   fmt::format("Open this link within an hour to choose a new password:\n\n{}{}?{}={}\n\n"
                               "If you did not ask for it, ignore this mail: your password stays as it is.",
                               context.options.publicUrl, kFormPath, fields::kKey, key));
    return successWithMessage("Password recovery information sent to your email");
}

// One answer for a key that is unknown, used or too old, as `userOfReset` finds no user for it.
HttpResponse expiredPage() {
    return pageReply("Link expired", "<p>This link is used or too old. Ask for a new one in the game.</p>",
                     Status::NotFound);
}

// The key travels on in a hidden field, and is escaped because it comes from the request. `prompt`
// goes in as it is, so pass only fixed text or HTML.
HttpResponse formPage(std::string_view key, std::string_view prompt, Status status) {
    const std::string form =
        fmt::format(R"(<form method="post" action="{}"><input type="hidden" name="{}" value="{}"><label>{})"
                    R"(<input type="password" name="{}" minlength="{}" autocomplete="new-password" required autofocus>)"
                    "</label><button>Save password</button></form>",
                    kSubmitPath, fields::kKey, escapeHtml(key), prompt, fields::kNewPassword, kLeastPasswordLength);
    return pageReply("New password", form, status);
}

HttpResponse showForm(Context& context, const Request& request) {
    const std::string& key = request.text(fields::kKey);
    // Opening the form must not use the key up, since `submitForm` looks it up again.
    if (!context.accounts.userOfReset(hashToken(key))) return expiredPage();
    return formPage(key, "Choose a new password for your account.", Status::Ok);
}

Outcome submitForm(Context& context, const Request& request) {
    const std::string& key = request.text(fields::kKey);
    const std::string& password = request.text(fields::kNewPassword);
    // Checked before the hashing, so that a dead link does not cost a password hash.
    if (!context.accounts.userOfReset(hashToken(key))) return expiredPage();
    // The form's minlength binds only the browser, so the length is checked here too. The same key
    // goes back into the form, and the player can try again without another mail.
    if (password.size() < kLeastPasswordLength) return formPage(key, kShortPasswordComplaint, Status::BadRequest);

    // The rest runs once the hash is made, so the key is captured by value and the context comes
    // in as `later`, not from this call.
    return afterHashing(context, password, [key](Context& later, const std::string& hash) {
        // Looked up afresh, since the link may have expired or been used while the hash was being
        // made, for instance by a second click on the button.
        const auto user = later.accounts.userOfReset(hashToken(key));
        if (!user) return expiredPage();
        later.accounts.changePassword(*user, hash);
        return pageReply("Password changed", "<p>You can now sign in to the game with your new password.</p>");
    });
}

}  // namespace

void addPasswordResetRoutes(Routes& routes) {
    routes.addApi(endpoints::kResetPassword, {.handler = mailLink, .refusesInBody = true});
    routes.addSite(kFormPath, {showForm, Route::Method::Get});
    routes.addSite(kSubmitPath, {submitForm});
}

}  // namespace vx::backend
