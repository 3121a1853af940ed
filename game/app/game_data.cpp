/*
 * Turns a profile and its loadout into one JSON text and back. `toJson` and `readProfile` meet
 * only in their key names, so a field added or renamed in one needs the same in the other. The
 * token is sealed on the way out and unsealed on the way in. `wonLevels` does not pass through
 * here; the app object stores it under a preference of its own.
 */
#include "game/app/game_data.h"

#include <fmt/format.h>

#include "engine/core/json.h"
#include "engine/store/secrets.h"

namespace vx {
namespace {

using enum StratPiece;

// Parts are read back by name, so this order need not match the loading one. A part has to be in
// both lists, or its count is lost on saving or on loading.
constexpr StratPiece kWritingOrder[] = {WEATHER,      DOUBLE_TURN, EXTRA_FUEL, REMOVE_CURB, EXTRA_TURN,
                                        REPAIR_MOTOR, TURBO_BRAKE, TURBO_GEAR, TURBO_SPEED};
/// A loadout shows its parts in the order in which they were put in.
constexpr StratPiece kLoadingOrder[] = {DOUBLE_TURN, EXTRA_FUEL, EXTRA_TURN,  REMOVE_CURB, REPAIR_MOTOR,
                                        TURBO_BRAKE, TURBO_GEAR, TURBO_SPEED, WEATHER};

// Level 3 gives "DS_L3_Lock_SR"; reading and writing both build the key here, so they cannot drift
// apart.
std::string lockKey(int level) { return fmt::format("DS_L{}_Lock_SR", level); }

Profile readProfile(const Json& stored) {
    Profile profile;
    for (int level = kFirstSchoolLevel; level <= kSchoolLevels; ++level) {
        profile.levelLock(level) = stored[lockKey(level)].asInt();
    }
    profile.VorlixCredits = stored["VorlixCredits_SR"].asFloat();
    // Falling back to an empty token keeps the rest of the profile, and the player only has to
    // sign in again.
    profile.UserToken = secrets().unseal(stored["UserToken_SR"].text()).value_or("");
    profile.UserID = stored["UserID_SR"].text();
    profile.UserName = stored["UserName_SR"].text();
    profile.UserEmail = stored["UserEmail_SR"].text();
    profile.SignUp_Year = stored["SignUp_Year_SR"].asInt();
    profile.SignUp_DayOfYear = stored["SignUp_DayOfYear_SR"].asInt();
    profile.AreTipsActive = stored["AreTipsActive_SR"].asBool();
    // The first-run value is the fallback, so that a missing volume is not taken for silence.
    profile.MasterVolume = stored["MasterVolume_SR"].asFloat(profile.MasterVolume);
    profile.qualityLevel = stored["qualityLevel_SR"].asInt(profile.qualityLevel);
    profile.GPE_SUB_LVL = stored["GPE_SUB_LVL_SR"].asInt();
    profile.IsEnglish = stored["IsEnglish_SR"].asBool();
    profile.IsNotificationOn = stored["IsNotificationOn_SR"].asBool();
    for (const Json& code : stored["CouponCodes_SR"]) profile.CouponCodes.push_back(code.text());
    return profile;
}

}  // namespace

std::string GameData::toJson() const {
    JsonObject stored;
    for (int level = kFirstSchoolLevel; level <= kSchoolLevels; ++level)
        stored.add(lockKey(level), profile.levelLock(level));
    stored.add("VorlixCredits_SR", profile.VorlixCredits)
        .add("UserToken_SR", secrets().seal(profile.UserToken))
        .add("UserID_SR", profile.UserID)
        .add("UserName_SR", profile.UserName)
        .add("UserEmail_SR", profile.UserEmail)
        .add("SignUp_Year_SR", profile.SignUp_Year)
        .add("SignUp_DayOfYear_SR", profile.SignUp_DayOfYear)
        .add("AreTipsActive_SR", profile.AreTipsActive)
        .add("MasterVolume_SR", profile.MasterVolume)
        .add("qualityLevel_SR", profile.qualityLevel)
        .add("GPE_SUB_LVL_SR", profile.GPE_SUB_LVL)
        .add("GPE_Spectator_Ticket_SR", "")
        .add("IsEnglish_SR", profile.IsEnglish)
        .add("IsNotificationOn_SR", profile.IsNotificationOn);
    // Parts with a count of 0 are written too; `fromJson` skips them.
    for (const StratPiece piece : kWritingOrder) stored.add(nameOf(piece), loadout.count(piece));
    JsonArray coupons;
    for (const std::string& code : profile.CouponCodes) coupons.add(code);
    return stored.add("CouponCodes_SR", coupons).text();
}

std::optional<GameData> GameData::fromJson(std::string_view text) {
    const Json stored = Json::parse(text);
    // `Load` takes this empty result as the sign of a damaged profile and sets the text aside.
    if (!stored.isObject()) return std::nullopt;
    GameData data{readProfile(stored)};
    for (const StratPiece piece : kLoadingOrder) {
        // A count of 0 or less leaves the part out of the loadout. The calls to `set` follow
        // `kLoadingOrder`, which gives the loadout its order.
        if (const int count = stored[nameOf(piece)].asInt(); count > 0) data.loadout.set(piece, count);
    }
    return data;
}

}  // namespace vx
