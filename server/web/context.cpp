/*
 * Carries out the checks that endpoints share: who is asking, whether they can pay, how much mail
 * they may cause and which rooms they are in. A failed check throws a Refusal or goes through
 * require, so an endpoint can go on as if it had passed. Mail is only queued here, and limiting it
 * is a separate call. Live rooms come from the room directory, while races come from the store and
 * can be read without a directory.
 */
#include "server/web/context.h"

#include <fmt/format.h>

#include <algorithm>

#include "contract/web_fields.h"
#include "server/web/replies.h"
#include "server/web/secrets.h"

namespace vx::backend {

UserId Context::signedIn(const Request& request) {
    // A request without a token takes the same path as one with an unknown token, so both get the
    // same refusal.
    return signedIn(request.has(webFields::kToken) ? request.text(webFields::kToken) : "");
}

UserId Context::signedIn(std::string_view token) {
    const auto user = accounts.userOfSession(hashToken(token));
    require(user.has_value(), Status::NotSignedIn, "Please sign in to your account.");
    return *user;
}

void Context::charge(UserId user, double price, std::string_view description) {
    require(ledger.charge(user, price, description), Status::TooFewCredits, "Not enough Vorlix Credits.");
}

int Context::wholeBalance(UserId user) {
    // The limit is applied while the value is still a double, because converting one too large for
    // an int is undefined.
    return static_cast<int>(std::min<double>(ledger.balance(user), std::numeric_limits<int>::max()));
}

void Context::mailTo(UserId user, std::string subject, std::string_view text) {
    const Account account = accounts.get(user);
    outgoing.push_back({account.email, std::move(subject), fmt::format("Hello {},\n\n{}", account.name, text)});
}

void Context::countMail(std::string_view recipient, const std::string& peer) {
    const std::string to = mailKey(recipient);
    const std::string from = addressKey(peer);
    const auto now = options.clock();
    const WebLimits& limits = options.limits;
    // Both limits are checked before either is counted, so a refused mail uses up neither
    // allowance.
    require(throttles.mailsToRecipient.allows(to, limits.mailsPerRecipientPerHour, now) &&
                throttles.mailsFromAddress.allows(from, limits.mailsPerAddressPerHour, now),
            Status::TooMany, "Too many mails were asked for. Please try again in an hour.");
    throttles.mailsToRecipient.count(to, now);
    throttles.mailsFromAddress.count(from, now);
}

std::vector<LiveRoom> Context::roomsOf(UserId user) const {
    // Without a directory nobody is in a room: roomOf then finds none and roomMasteredBy refuses.
    return rooms ? rooms->roomsOf(user) : std::vector<LiveRoom>();
}

std::optional<RaceResult> Context::raceIn(std::int64_t roomSerial) { return races.latestIn(roomSerial); }

std::optional<std::int64_t> Context::latestRaceOf(UserId user) { return races.latestRoomOf(user); }

bool Context::watchesFromDoor(UserId user, std::int64_t roomSerial) const {
    return rooms && rooms->watchesFromDoor(user, roomSerial);
}

std::optional<LiveRoom> Context::roomOf(UserId user, std::int64_t serial) const {
    for (LiveRoom& room : roomsOf(user)) {
        // The list is this loop's own temporary, so moving a room out of it disturbs nothing else.
        if (room.serial == serial) return std::move(room);
    }
    return std::nullopt;
}

LiveRoom Context::roomMasteredBy(UserId user, std::string_view name) const {
    for (LiveRoom& room : roomsOf(user)) {
        if (room.name == name && room.master == user) return std::move(room);
    }
    throw Refusal(Status::Forbidden, "Only the room's master may do this.");
}

}  // namespace vx::backend
