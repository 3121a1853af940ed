// Signing up, signing in and inviting a friend.
#include <fmt/format.h>

#include "contract/endpoints.h"
#include "contract/web_fields.h"
#include "server/web/passwords.h"
#include "server/web/routes.h"
#include "server/web/secrets.h"

namespace vx::backend {
namespace {

namespace login = webFields::signIn;
namespace registration = webFields::signUp;

constexpr size_t kMostNameBytes = 64;

HttpResponse openSession(Context& context, UserId user) {
    const std::string token = newToken();
    context.accounts.addSession(user, hashToken(token));
    return success({{webFields::kToken, token},
                    {login::kId, std::to_string(user)},
                    {login::kUsername, context.accounts.get(user).name}});
}

/// The forms know a refusal by its empty token, and show the complaint about a field.
HttpResponse noSession(std::string_view field, std::string_view complaint) {
    return failure(complaint, {{webFields::kToken, ""},
                               {login::kComplaints, JsonText::object({{field, JsonText::array({complaint})}})}});
}

std::optional<HttpResponse> refuseSignUp(Context& context, const Registration& player, std::string_view password) {
    if (!isMailAddress(player.email))
        return noSession(registration::kEmail, "The email must be a valid email address.");
    if (context.accounts.findByEmail(player.email))
        return noSession(registration::kEmail, "The email has already been taken.");
    if (password.size() < kLeastPasswordLength) return noSession(registration::kPassword, kShortPasswordComplaint);
    // The forms show no complaint that is filed under the name.
    if (player.name.empty() || player.name.size() > kMostNameBytes) {
        return noSession(registration::kEmail, fmt::format("The name must have 1 to {} characters.", kMostNameBytes));
    }
    return std::nullopt;
}

Outcome signUp(Context& context, const Request& request) {
    const auto optionalText = [&](std::string_view name) { return request.has(name) ? request.text(name) : ""; };
    const Registration player{request.text(registration::kEmail), request.text(registration::kUsername),
                              optionalText(registration::kCountryCode), optionalText(registration::kZip),
                              optionalText(registration::kDevice)};
    const std::string& password = request.text(registration::kPassword);
    if (auto refusal = refuseSignUp(context, player, password)) return *refusal;
    const auto now = context.options.clock();
    HourlyCount& signUps = context.throttles.signUps;
    if (!signUps.allows(addressKey(request.peer()), context.options.limits.signUpsPerAddressPerHour, now)) {
        return noSession(registration::kEmail,
                         "Too many accounts were made from your address. Please try again later.");
    }
    signUps.count(addressKey(request.peer()), now);

    Outcome outcome = afterHashing(
        context, password, [player, password, peer = request.peer()](Context& later, const std::string& hash) {
            // Someone else may have taken the address meanwhile.
            if (auto refusal = refuseSignUp(later, player, password)) return *refusal;
            later.throttles.signInAddresses.remember(mailKey(player.email), addressKey(peer), later.options.clock());
            return openSession(later, later.accounts.create(player, hash));
        });
    // An account that could not be made was not made.
    outcome.ifUndone = [key = addressKey(request.peer())](Context& later) { later.throttles.signUps.uncount(key); };
    return outcome;
}

HttpResponse wrongCredentials() { return noSession(login::kPassword, "Invalid username or password"); }

HttpResponse tooSoon(std::chrono::milliseconds wait) {
    const auto seconds = std::chrono::ceil<std::chrono::seconds>(wait).count();
    HttpResponse refusal = noSession(
        login::kPassword, fmt::format("Too many wrong passwords. Please wait {} s before you try again.", seconds));
    refusal.headers.emplace_back("Retry-After", std::to_string(seconds));
    return refusal;
}

// Every attempt counts as a failure until its password is found right, so that many at once gain nothing. An address
// from which the owner has signed in before has a wait of its own for the account, which only its own failures make:
// strangers who guess elsewhere, or who spend the address's wait on other accounts, cannot keep the owner out.
Outcome signIn(Context& context, const Request& request) {
    const std::string& password = request.text(login::kPassword);
    const WebLimits& limits = context.options.limits;
    const std::string account = mailKey(request.text(login::kEmail));
    const std::string address = addressKey(request.peer());
    const std::string knownAddress = context.throttles.signInAddresses.keyOf(account, address);
    const Failures::Rule perAccount{limits.freeSignInFailures, limits.signInDelay, limits.longestSignInDelay};
    const Failures::Rule perAddress{limits.freeSignInFailuresPerAddress, limits.signInDelay, limits.longestSignInDelay};
    Failures& failures = context.throttles.signIns;
    const auto now = context.options.clock();
    const auto wait = knownAddress.empty()
                          ? std::max(failures.wait(account, perAccount, now), failures.wait(address, perAddress, now))
                          : failures.wait(knownAddress, perAccount, now);
    if (wait > std::chrono::milliseconds::zero()) return tooSoon(wait);
    const std::string& accountKey = knownAddress.empty() ? account : knownAddress;
    failures.fail(accountKey, now);
    failures.fail(address, now);

    const auto found = context.accounts.findByEmail(request.text(login::kEmail));
    if (!found) return wrongCredentials();
    // A password that could not be checked was not wrong.
    const auto pardon = [accountKey, address](Context& later) {
        later.throttles.signIns.pardon(accountKey);
        later.throttles.signIns.pardon(address);
    };
    Outcome check(
        [password, found = *found, account, address, accountKey](PasswordHashing& hashing) {
            return [=, matches = hashing.matches(password, found.passwordHash)](Context& later) {
                const bool unchanged = later.accounts.get(found.id).passwordHash == found.passwordHash;
                if (!matches || !unchanged) return wrongCredentials();
                // Strangers' failures stay with the account: only this attempt is taken back.
                Failures& signIns = later.throttles.signIns;
                accountKey == account ? signIns.pardon(account) : signIns.forget(accountKey);
                signIns.pardon(address);
                later.throttles.signInAddresses.remember(account, address, later.options.clock());
                return openSession(later, found.id);
            };
        },
        pardon);
    // Only the account's own failures at a known address can hold its check back, not a queue full of others' guesses.
    check.urgent = !knownAddress.empty();
    return check;
}

HttpResponse inviteFriend(Context& context, const Request& request) {
    const Account sender = context.accounts.get(context.signedIn(request));
    const std::string& email = request.text(webFields::inviteFriend::kEmail);
    require(isMailAddress(email), Status::BadRequest, "The email must be a valid email address.");
    context.countMail(email, request.peer());
    context.outgoing.push_back(
        {email, "An invitation to race in Vorlix",
         fmt::format("Hello {},\n\n{} invites you to Vorlix, the racing game in which every cell counts.\n"
                     "Start the game with this server and sign up:\n\n{}",
                     request.text(webFields::inviteFriend::kName), sender.name, context.options.publicUrl)});
    return successWithMessage("Invitation sent to your friend");
}

HttpResponse version(Context&, const Request&) { return success({{webFields::version::kVersion, VORLIX_VERSION}}); }

}  // namespace

void addAccountRoutes(Routes& routes) {
    routes.addApi(endpoints::kVersion, {version, Route::Method::Get});
    routes.addApi(endpoints::kSignUp, {.handler = signUp, .refusesInBody = true});
    routes.addApi(endpoints::kSignIn, {.handler = signIn, .refusesInBody = true});
    routes.addApi(endpoints::kInviteFriend, {.handler = inviteFriend, .refusesInBody = true});
}

}  // namespace vx::backend
