// The fields of the web service's requests and replies, by endpoint: the form fields that the game sends and the keys
// of the JSON with which the service answers. The game and the service both use these names, so neither can rename a
// field alone. Next to each is its shape: a text, a number (which the service may also send as a text), an object or an
// array. The paths are in endpoints.h.
#pragma once

namespace vx::webFields {

// In every reply.

/// `kSucceeded` or `kFailed`.
inline constexpr char kStatus[] = "status";
inline constexpr char kSucceeded[] = "success";
inline constexpr char kFailed[] = "error";
/// A text for the player: with every failure, and with some successes. Some screens read it under the second name.
inline constexpr char kMessage[] = "message";
inline constexpr char kMessages[] = "messages";

// In most requests.

/// The session, a text, as a form field. Some paths carry it instead.
inline constexpr char kToken[] = "token";
/// The online event that a request belongs to, a number. 0 or none for the others.
inline constexpr char kEventId[] = "event_id";

namespace version {
/// Reply: a text.
inline constexpr char kVersion[] = "version";
}  // namespace version

/// Request: `kEmail`, `kPassword`. Reply: `kToken`, empty when refused, `kId`, `kUsername`, and with a refusal
/// `kComplaints`.
namespace signIn {
inline constexpr char kEmail[] = "email";
inline constexpr char kPassword[] = "password";
/// A text.
inline constexpr char kId[] = "ID";
/// A text.
inline constexpr char kUsername[] = "username";
/// An object: for the form field that is wrong, an array of texts.
inline constexpr char kComplaints[] = "response";
}  // namespace signIn

/// Request: `kEmail`, `kUsername`, `kPassword`, and if known `kCountryCode`, `kZip`, `kDevice`. Reply: as a sign-in.
namespace signUp {
using signIn::kComplaints;
using signIn::kEmail;
using signIn::kPassword;
using signIn::kUsername;
inline constexpr char kCountryCode[] = "country_code";
inline constexpr char kZip[] = "zip";
inline constexpr char kDevice[] = "device";
}  // namespace signUp

/// Request: `kEmail`. The mail's link opens the service's page with `kKey`, a text, in its query, and the form on that
/// page sends `kKey` and `kNewPassword`, texts, back from the player's browser.
namespace resetPassword {
using signIn::kEmail;
inline constexpr char kKey[] = "key";
inline constexpr char kNewPassword[] = "password";
}  // namespace resetPassword

/// Request: `kToken`, `kName`, `kEmail`.
namespace inviteFriend {
inline constexpr char kName[] = "name";
using signIn::kEmail;
}  // namespace inviteFriend

/// The token follows the path. Reply: numbers, and `kEmail`.
namespace playerInfo {
inline constexpr char kTotalGames[] = "total_games";
inline constexpr char kGamesWon[] = "games_won";
inline constexpr char kTotalGamesOnline[] = "total_games_multi";
inline constexpr char kGamesWonOnline[] = "games_won_multi";
/// The balance.
inline constexpr char kTotalEarning[] = "total_earning";
using signIn::kEmail;
}  // namespace playerInfo

/// The token follows the path. Request: `kPage`, a number from 1. Reply: `kTransaction`, an object whose `kData` is an
/// array of rows, `kCurrentPage` and `kTotalPages`.
namespace transactions {
inline constexpr char kPage[] = "page";
inline constexpr char kTransaction[] = "transaction";
inline constexpr char kData[] = "data";
/// Of a row: texts, and the two amounts.
inline constexpr char kCreatedAt[] = "created_at";
inline constexpr char kDescription[] = "description";
inline constexpr char kConsume[] = "consume";
inline constexpr char kIncome[] = "income";
inline constexpr char kCurrentPage[] = "current_page";
inline constexpr char kTotalPages[] = "total_pages";
}  // namespace transactions

/// Request: `kToken`. Reply: numbers.
namespace schoolLevel {
/// The highest level that is open.
inline constexpr char kLevel[] = "level";
inline constexpr char kTotalBalance[] = "total_balance";
/// The levels that the player has won, an array of numbers; the guided tutorial wins none.
inline constexpr char kWonLevels[] = "won_levels";
}  // namespace schoolLevel

/// One move of the player's, for the study of the bots: form fields, all text. The reply is a bare success.
namespace moveData {
inline constexpr char kGear[] = "gear";
inline constexpr char kMotorStatus[] = "motor_status";
inline constexpr char kScore[] = "score";
/// The moves on offer, and the one made.
inline constexpr char kAvailableActions[] = "available_actions";
inline constexpr char kActionPerformed[] = "action_performed";
inline constexpr char kResult[] = "result";
}  // namespace moveData

/// The upload of a race's statistics. Request: `kDocument`, and if any `kEventId` and `kTeamId`. Reply: `kId`, a
/// number.
namespace statistics {
/// A JSON object with the fields below.
inline constexpr char kDocument[] = "json";
using webFields::kEventId;
inline constexpr char kTeamId[] = "team_id";
inline constexpr char kId[] = "id";

// In the document: numbers, but `kToken` and `kUploadId`, which are texts.
inline constexpr char kLevel[] = "level";
inline constexpr char kSubLevel[] = "SubLevel";
inline constexpr char kTrackId[] = "trackID";
/// 0 until the race is over.
inline constexpr char kPlace[] = "lap_position";
inline constexpr char kLevelReward[] = "level_reward";
inline constexpr char kLapRecord[] = "personal_lap_record";
inline constexpr char kFuelLeft[] = "fuel_units_left";
inline constexpr char kCompletionReward[] = "on_complete_level_reward";
/// Names the upload, so that one sent again is counted once.
inline constexpr char kUploadId[] = "upload_id";
/// An object: for each lap's number, an object of counters.
inline constexpr char kLaps[] = "lapInfo";
/// An array of objects with `kRewardKey`, a text, and `kRewardValue`, a number.
inline constexpr char kRewards[] = "rewards";
inline constexpr char kRewardKey[] = "Key";
inline constexpr char kRewardValue[] = "Value";
/// The `kRewardKey` of a clean move's bonus.
inline constexpr char kCleanMove[] = "success_move";

// The counters of a lap, each a number. A total follows the counters that are added to it.
inline constexpr char kMoves[] = "moves_per_lab";
inline constexpr char kDrivingStraight[] = "driving_straight";
inline constexpr char kTurns[] = "turns";
inline constexpr char kLaneShifts[] = "lanes_shifts";
inline constexpr char kRearPosition[] = "rear_position";
inline constexpr char kSpeedUps[] = "speed_up";
inline constexpr char kBrakeDowns[] = "brake_downs";
inline constexpr char kMirrorsTouched[] = "mirrors_touched";
inline constexpr char kTopViews[] = "top_views";
inline constexpr char kRunningDry[] = "running_dry";
inline constexpr char kPitStops[] = "pitstops";
inline constexpr char kRefuelling[] = "no_of_refueling";
inline constexpr char kTyreChanges[] = "no_of_changing_tires";
inline constexpr char kMotorRepairs[] = "no_of_reparing_motor";
/// The total of the strat parts.
inline constexpr char kStratPartsUsed[] = "start_parts_used";
inline constexpr char kSpareTank[] = "spare_tank";
inline constexpr char kWeatherPart[] = "weather_part";
inline constexpr char kRemoveCurb[] = "remove_curb";
inline constexpr char kDoubleTurn[] = "double_turn";
inline constexpr char kGearTurn[] = "gear_turn";
inline constexpr char kTurboSpeed[] = "turbo_speed";
inline constexpr char kTurboBrake[] = "turbo_brake";
inline constexpr char kExtraTurn[] = "extra_turn";
inline constexpr char kRepairMotor[] = "repair_motor";
/// The total of the crashes.
inline constexpr char kCrashes[] = "crashes";
inline constexpr char kCrashesIntoBots[] = "crashed_into_robot";
inline constexpr char kCrashesIntoCurbs[] = "crashes_into_curb";
inline constexpr char kPitLaneCrashes[] = "no_of_pitlane_crashes";
/// Only in a lap that is complete.
inline constexpr char kHighestGear[] = "highest_gear";
inline constexpr char kHighestAverageSpeed[] = "highest_average_speed_race";
inline constexpr char kPolePositions[] = "pole_positions";
/// Times, in seconds.
inline constexpr char kSector1Record[] = "sector_1_records_set";
inline constexpr char kSector2Record[] = "sector_2_records_set";
inline constexpr char kSector3Record[] = "sector_3_records_set";
inline constexpr char kLaneRecord[] = "lane_records_set";
/// A spectator's note of a bet, a text.
inline constexpr char kBetting[] = "Betting";
}  // namespace statistics

/// Request: `kToken`, `kStratPart`. Reply: `kStratPart`, `kPrice` and `kTotalBalance`.
namespace stratPartPrice {
/// A part's shop key, such as "WEATHER_PART".
inline constexpr char kStratPart[] = "strat_part";
inline constexpr char kPrice[] = "price";
/// A number.
inline constexpr char kTotalBalance[] = "TotalBalance";
}  // namespace stratPartPrice

/// Request: `kToken`, `kStratPart`. Reply: `kTotalBalance`.
namespace purchaseStratPart {
using stratPartPrice::kStratPart;
using stratPartPrice::kTotalBalance;
}  // namespace purchaseStratPart

/// A strat part's names: its shop key, under which the shop sells it and the list of owned parts counts it, and its
/// usage key in the list of the most used. Its counter in a lap's statistics is in `statistics`.
namespace stratParts {
struct Keys {
    const char* shopKey;
    const char* usageKey;
};
inline constexpr Keys kWeather{"WEATHER_PART", "sp_weather"};
inline constexpr Keys kRepairMotor{"REPAIR_MOTOR", "sp_repair_motor"};
inline constexpr Keys kRemoveCurb{"REMOVE_CURB", "sp_remove_curb"};
inline constexpr Keys kDoubleTurn{"DOUBLE_TURN", "sp_double_turn"};
inline constexpr Keys kTurboGear{"TURBO_GEAR", "sp_gear_turn"};
inline constexpr Keys kTurboSpeed{"TURBO_SPEED", "sp_turbo_speed"};
inline constexpr Keys kTurboBrake{"TURBO_BRAKE", "sp_turbo_brake"};
inline constexpr Keys kExtraTurn{"EXTRA_TURN", "sp_extra_turn"};
inline constexpr Keys kExtraFuel{"EXTRA_FUEL", "sp_spare_tank"};
}  // namespace stratParts

// The parts that a player has: request `kToken`; reply, under each part's shop key, the count as a number.

/// Request: `kToken`. Reply: `kStratParts`, an object with, under each part's usage key such as "sp_weather", the
/// count as a number.
namespace mostUsedStratParts {
inline constexpr char kStratParts[] = "stratparts";
}  // namespace mostUsedStratParts

/// The level follows the path. Reply: `kSession`, the last day's, and `kAll`, arrays of rows with `kName`, the
/// measure of the level under the name of its statistic or `kPoints`, and `kAverage`.
namespace hallOfFame {
inline constexpr char kSession[] = "session";
inline constexpr char kAll[] = "all";
inline constexpr char kName[] = "name";
inline constexpr char kPoints[] = "points";
inline constexpr char kAverage[] = "average";
}  // namespace hallOfFame

/// Request: `kToken`, `kOrderValue` in crowns. Reply: `kOrderToken` under `kToken`, and `kBalance`.
namespace placeOrder {
inline constexpr char kOrderValue[] = "order_value";
inline constexpr char kBalance[] = "balance";
}  // namespace placeOrder

/// Request: `kToken`. Reply: `kOrders`, an array of rows with `kOrderToken`, a text, and `kOrderValue`.
namespace myOrders {
inline constexpr char kOrders[] = "orders";
inline constexpr char kOrderToken[] = "order_token";
using placeOrder::kOrderValue;
}  // namespace myOrders

/// Request: `kOrderToken`. Reply: `kOrder`, an object whose `kValueCodes` is an array of vouchers with `kValueCode`
/// and `kValueUrl`, texts.
namespace orderStatus {
using myOrders::kOrderToken;
inline constexpr char kOrder[] = "order";
inline constexpr char kValueCodes[] = "ValueCodes";
inline constexpr char kValueCode[] = "ValueCode";
inline constexpr char kValueUrl[] = "ValueUrl";
}  // namespace orderStatus

/// Request: `kToken`, `kCouponDiscount` in percent. Reply: `kCouponCode`, a text, and `kTotalBalance`.
namespace createCoupon {
inline constexpr char kCouponDiscount[] = "coupon_discount";
inline constexpr char kCouponCode[] = "coupon_code";
inline constexpr char kTotalBalance[] = "total_balance";
}  // namespace createCoupon

/// A built track. Request: `kToken`, `kTrackData`, a JSON object with `kLevel` and `kTrackTokens`, an array of pieces
/// that only the game reads. Reply: `kTrackId`, a number.
namespace saveTrack {
inline constexpr char kTrackData[] = "track_data";
inline constexpr char kLevel[] = "level";
inline constexpr char kTrackTokens[] = "track_tokens";
inline constexpr char kTrackId[] = "track_id";
}  // namespace saveTrack

/// The player's latest track of a level. Request: `kToken`, `kLevel`. Reply: the track alone, an object with `kTrackId`
/// and `kTrackTokens`, or an empty text when there is none.
namespace ownTrack {
using saveTrack::kLevel;
using saveTrack::kTrackId;
using saveTrack::kTrackTokens;
}  // namespace ownTrack

/// Request: `kId`. Reply: `kDetail`, the track as an object with `kTrackId` and `kTrackTokens`.
namespace trackById {
inline constexpr char kId[] = "id";
inline constexpr char kDetail[] = "detail";
using saveTrack::kTrackId;
using saveTrack::kTrackTokens;
}  // namespace trackById

/// A race's recording. Request: `kToken`, `kGameData`, a JSON object with `kLevel` and `kSubLevel`, numbers; the rest
/// of it, below, only the game reads.
namespace saveRecording {
inline constexpr char kGameData[] = "game_data";
inline constexpr char kLevel[] = "level";
inline constexpr char kSubLevel[] = "subLevel";

// In the recording.
/// Numbers.
inline constexpr char kTrackId[] = "trackID";
inline constexpr char kGameId[] = "gameID";
/// An array of the racers' names.
inline constexpr char kPlayers[] = "players";
/// Arrays of a racer's name under `kRacerName` and its start under `kStart`: a position of `kX`, `kY` and `kZ`, or a
/// rotation of those and `kW`, numbers.
inline constexpr char kStartPositions[] = "initPos";
inline constexpr char kStartRotations[] = "initRot";
inline constexpr char kRacerName[] = "key";
inline constexpr char kStart[] = "value";
inline constexpr char kX[] = "x";
inline constexpr char kY[] = "y";
inline constexpr char kZ[] = "z";
inline constexpr char kW[] = "w";
/// An array of moments, each with `kTime`, a text of seconds, and `kEvents`, an array of events.
inline constexpr char kMoments[] = "param";
inline constexpr char kTime[] = "time";
inline constexpr char kEvents[] = "data";
/// Of an event: the racer's name, a text, empty for the race's own; the position and rotation from which and to which
/// it moved; the move's code or the event's name, a text; and the gear of a move or the event's number.
inline constexpr char kEventRacer[] = "PN";
inline constexpr char kFromPosition[] = "PF";
inline constexpr char kToPosition[] = "PT";
inline constexpr char kFromRotation[] = "RF";
inline constexpr char kToRotation[] = "RT";
inline constexpr char kAction[] = "act";
inline constexpr char kGear[] = "g";
}  // namespace saveRecording

/// Request: `kToken`, `kLevel`, `kSubLevel`. Reply: `kGameData`, the recording as a text.
namespace loadRecording {
inline constexpr char kLevel[] = "level";
inline constexpr char kSubLevel[] = "sub_level";
using saveRecording::kGameData;
}  // namespace loadRecording

/// The games of online rooms, and the bets on them. Every request has `kToken`; the fields are numbers but
/// `kRoomName`.
/// - create game: `kRoomName`, `kLevel`, `kLaps`, `kMode`; reply `kGameId`.
/// - add player: `kGameId`, `kPlayerType` (1 racer, 2 spectator).
/// - change game status: `kGameId`, `kGameMode`.
/// - time-trial position: `kGameId`, `kPlayerId`, `kTimeTrialPosition`.
/// - end game: `kGameId`, `kWinnerPlayer`. Cancel game: `kGameId`.
/// - get reward: `kGameId`, `kPlayerId`; reply `kReward`.
/// - bet on player: `kGameId`, `kBetPlayer`, `kAmount`, `kBetPlayerPosition`; on a grand-prix event's first stage
///   `kBetPlayerId` in place of `kBetPlayer`, and no `kAmount`. Reply `kPayout`.
/// - master player update: `kRoomName`, `kPlayerIndexNo`, `kAllowSpectator`, `kTicket`.
/// - spectator update: `kRoomName`; reply the four fields of the master's update.
namespace games {
inline constexpr char kGameId[] = "game_id";
inline constexpr char kRoomName[] = "room_name";
inline constexpr char kLevel[] = "level";
inline constexpr char kLaps[] = "laps";
inline constexpr char kMode[] = "mode";
inline constexpr char kPlayerType[] = "player_type";
inline constexpr char kGameMode[] = "game_mode";
inline constexpr char kPlayerId[] = "player_id";
inline constexpr char kTimeTrialPosition[] = "tt_position";
inline constexpr char kWinnerPlayer[] = "winner_player";
inline constexpr char kReward[] = "reward";
inline constexpr char kBetPlayer[] = "bet_player";
inline constexpr char kBetPlayerId[] = "bet_player_id";
inline constexpr char kAmount[] = "amount";
inline constexpr char kBetPlayerPosition[] = "bet_player_pos";
inline constexpr char kPayout[] = "payout";
/// The number of racers in the room.
inline constexpr char kPlayerIndexNo[] = "player_index_no";
/// 0 or 1.
inline constexpr char kAllowSpectator[] = "allow_spectator";
/// 0 or 1: the room asks for a ticket.
inline constexpr char kTicket[] = "ticket";
}  // namespace games

/// The online events and their tickets.
/// - an event list (GET, the paths of `kEventLists`): a bare array of events with the fields below, `kId` to
///   `kThirdPrize`. The grand-prix events' list holds a tournament's rooms, one for each stage, as events.
/// - available ticket: `kToken`, `kEventId`; reply `kTickets` and `kRemainingBalance`, numbers.
/// - ticket purchase: `kToken`, `kTicketType` (1 racer, 2 spectator), `kEventId`; reply as above.
/// - ticket repurchase: `kToken`, `kEventId`, `kHeat`; reply as above.
/// - sublevel, the state of the player's run: `kToken`, `kLevel`, `kEventId`; reply `kMySublevel`, the heat to race,
///   and `kPervious`, an array of the heats raced with `kSubLevel`, `kPositionInRace` and `kHeatPrize`.
namespace events {
inline constexpr char kId[] = "id";
inline constexpr char kTitle[] = "title";
inline constexpr char kLocation[] = "location";
inline constexpr char kMessage[] = "message";
inline constexpr char kStartDate[] = "start_date";
inline constexpr char kStartTime[] = "start_time";
inline constexpr char kEndDate[] = "end_date";
inline constexpr char kEndTime[] = "end_time";
/// `kCanJoinYes`, or why not.
inline constexpr char kCanJoin[] = "can_join";
inline constexpr char kCanJoinYes[] = "yes";
inline constexpr char kLevel[] = "level";
inline constexpr char kFirstPrize[] = "1st_prize";
inline constexpr char kSecondPrize[] = "2nd_prize";
inline constexpr char kThirdPrize[] = "3rd_prize";

using webFields::kEventId;
inline constexpr char kTickets[] = "tickets";
inline constexpr char kRemainingBalance[] = "remaining_balance";
inline constexpr char kTicketType[] = "ticket_type";
inline constexpr char kHeat[] = "heat";
inline constexpr char kMySublevel[] = "mySublevel";
inline constexpr char kPervious[] = "pervious";
inline constexpr char kSubLevel[] = "sub_level";
inline constexpr char kPositionInRace[] = "position_in_race";
inline constexpr char kHeatPrize[] = "on_complete_level_reward";
}  // namespace events

/// A ticket room's fee, charged to its racers. Request: `kToken`, `kRoomTicket`, the price, and `kIds`, the racers'
/// user ids.
namespace ticketGame {
inline constexpr char kRoomTicket[] = "room_ticket";
inline constexpr char kIds[] = "ids";
}  // namespace ticketGame

/// The grand-prix tournaments. Every request has `kToken`; the replies put their list or object under `kData`.
/// - tournaments: rows with `kTournamentId` to `kEndDate`, and `kPrizes`, an array of one object with each stage's
///   prizes under the stage's name, as "first,second,third".
/// - tournament rooms: `kTournamentId`; rows with the events' fields `kId` to `kThirdPrize` (as in `events`), and
///   `kTickets`, the codes, and `kLiveStatus`, 0 or 1.
/// - change room status: `kRoomId`, `kStatus` (1 starts the race).
/// - race complete: `kUtcTime`, `kSubLevel`. Race join: nothing else.
/// - coupon winner: `kTournamentId`, `kRoomId`, `kWinnerPosition`; an array of one coupon with `kPosition`,
///   `kTournamentName`, `kRoomTitle` and `kCouponCode`.
/// - spectators' ticket: `kTournamentId`, `kRoomId`, `kBuyStatus` (0 asks, 1 buys); reply `kAvailableBalance`. When it
///   asks, `kFailed` means that the player holds one.
/// - tickets on sale (get tickets): rows with `kRoomId` to `kEndDate` of the shop's list.
/// - buy ticket for room: `kRoomId`, `kTicketPrice`; an object with `kTicketCode`, `kRoomTitle` and `kFormat`.
namespace tournaments {
inline constexpr char kData[] = "data";
inline constexpr char kTournamentId[] = "tournament_id";
inline constexpr char kTournamentTitle[] = "tournament_title";
/// Such as "18/12/6": the racers of each stage.
inline constexpr char kFormat[] = "format";
inline constexpr char kTournamentDescription[] = "tournament_description";
using events::kEndDate;
using events::kStartDate;
using events::kStartTime;
inline constexpr char kPrizes[] = "prizes";

inline constexpr char kLiveStatus[] = "live_status";
using events::kTickets;

inline constexpr char kRoomId[] = "room_id";
inline constexpr char kStatus[] = "status";
inline constexpr char kUtcTime[] = "utc_time";
using events::kSubLevel;
inline constexpr char kWinnerPosition[] = "winnerPos";
inline constexpr char kPosition[] = "position";
/// Spelt so.
inline constexpr char kTournamentName[] = "tournamnet";
inline constexpr char kRoomTitle[] = "room_title";
inline constexpr char kCouponCode[] = "coupon_position";
/// The message of a coupon's refusal while the room has not yet heard the racer finish, which it may hear after the
/// request: the game asks again a little later.
inline constexpr char kPlaceNotYetSeen[] = "The room has not yet seen you finish.";
inline constexpr char kBuyStatus[] = "buyStatus";
inline constexpr char kAvailableBalance[] = "availableBalance";

inline constexpr char kFormatName[] = "format_name";
inline constexpr char kTotalTickets[] = "total_tickets";
inline constexpr char kFirstPrice[] = "first_price";
inline constexpr char kSecondPrice[] = "second_price";
inline constexpr char kThirdPrice[] = "third_price";
inline constexpr char kTicketPrice[] = "ticketPrice";
inline constexpr char kTicketCode[] = "ticket_code";
}  // namespace tournaments

/// The menu's videos (GET): `kData`, an array of rows with `kTitle` and `kUrl`.
namespace menuVideos {
inline constexpr char kData[] = "data";
inline constexpr char kTitle[] = "title";
inline constexpr char kUrl[] = "url";
}  // namespace menuVideos

/// The sponsor teams (GET): a bare array of teams with `kId`, `kName`, `kUrl` of its page, `kImage`, the logo's
/// address, and `kLivery`, that of its car's livery, empty for none.
namespace sponsors {
inline constexpr char kId[] = "id";
inline constexpr char kName[] = "name";
inline constexpr char kUrl[] = "url";
inline constexpr char kImage[] = "image";
inline constexpr char kLivery[] = "ad_img_api";
}  // namespace sponsors

}  // namespace vx::webFields
