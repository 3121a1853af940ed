// The paths of the web service. Those in `endpoints` follow the API address (base address + "api"), those in
// `assetPaths` the base address, which ends with "/". A path that ends with "/" is completed by a value.
#pragma once

namespace vx::endpoints {

inline constexpr char kApi[] = "api";

// Accounts
inline constexpr char kVersion[] = "/settings/version";
inline constexpr char kSignIn[] = "/player_signin";
inline constexpr char kSignUp[] = "/player_signup";
inline constexpr char kResetPassword[] = "/reset_password";
inline constexpr char kInviteFriend[] = "/invite_friend";
inline constexpr char kPlayerInfo[] = "/player_info/";        // + token
inline constexpr char kTransactions[] = "/get_transaction/";  // + token
inline constexpr char kDsLevel[] = "/ds_level";

// Races
inline constexpr char kGameState[] = "/game_state";
inline constexpr char kPlayerTrack[] = "/player_track";
inline constexpr char kReturnTrack[] = "/return_track";
inline constexpr char kGetTrack[] = "/get_track";
inline constexpr char kSubLevel[] = "/sublevel";
inline constexpr char kSaveHistory[] = "/save_history";
inline constexpr char kGetHistory[] = "/get_history";
inline constexpr char kMoveData[] = "/move_data";

// Shops and lists
inline constexpr char kStratPartPrice[] = "/request_strat_parts";
inline constexpr char kPurchaseStratPart[] = "/purchase_stratPart";
inline constexpr char kMyStratParts[] = "/ReturnStrat_Parts";
inline constexpr char kMostUsedStratParts[] = "/most_used_sp";
inline constexpr char kHallOfFameSchool[] = "/hall-of-fame-new/";  // + level below 8
inline constexpr char kHallOfFame[] = "/hall_of_fame/";            // + level from 8
inline constexpr char kPlaceOrder[] = "/place_order";
inline constexpr char kOrderStatus[] = "/order_status";
inline constexpr char kMyOrders[] = "/my_orders";
inline constexpr char kMenuVideos[] = "/admin-video/all";
inline constexpr char kSponsors[] = "/get-active-sponsors";

// Tickets and coupons
inline constexpr char kTicketPurchase[] = "/ticket_purchase";
inline constexpr char kTicketRepurchase[] = "/ticket_repurchase";
inline constexpr char kAvailableTicket[] = "/available_ticket";
inline constexpr char kTicketGame[] = "/ticket_game";
inline constexpr char kGetTickets[] = "/get-tickets";
inline constexpr char kBuyTicketForRoom[] = "/buy-ticket-for-room";
inline constexpr char kCreateCoupon[] = "/eventcoupon/create";

// Games
inline constexpr char kCreateGame[] = "/create_game";
inline constexpr char kAddPlayer[] = "/add_player";
inline constexpr char kChangeGameStatus[] = "/change_game_status";
inline constexpr char kTimeTrialPosition[] = "/tt_position";
inline constexpr char kEndGame[] = "/end_game";
inline constexpr char kCancelGame[] = "/cancel_game";
inline constexpr char kGetReward[] = "/get_reward";
inline constexpr char kBetOnPlayer[] = "/bet_on_player";
inline constexpr char kBetOnPlayerGpe[] = "/bet_on_player_gpe";
inline constexpr char kMasterPlayerUpdate[] = "/master_player_update";
inline constexpr char kSpectatorUpdate[] = "/spectator_update";

// Tournaments
inline constexpr char kTournaments[] = "/gp-tournaments";
inline constexpr char kTournamentRooms[] = "/gp-rooms";
inline constexpr char kChangeRoomStatus[] = "/gp-rooms/change-status";
inline constexpr char kGpeRaceComplete[] = "/gpeRace_complete";
inline constexpr char kGpeRaceJoin[] = "/gpeRace_join";
inline constexpr char kGpeCouponWinner[] = "/gpe_coupon_winner";
inline constexpr char kGpeSpectatorTicket[] = "/gpe_spectators_ticket";

/// The event list of one kind of heat.
struct EventList {
    const char* heatName;
    const char* path;
    /// The level at which an online heat's events are raced, which `levels::isEventHeat` knows by this table; 0 for
    /// the lists of every event and of the grand-prix events.
    int level = 0;
};

inline constexpr EventList kEventLists[] = {
    {"", "/upcomming_events"},
    {"EB", "/upcomming_events_bar", 12},
    {"EC", "/upcomming_events_center", 14},
    {"NC", "/upcomming_events_netcafe", 11},
    {"WC", "/upcomming_events_world_championship", 15},
    {"GPE", "/upcomming_events_gpe"},
    {"OQ", "/upcomming_events_online", 10},
    {"HRC", "/upcomming_events_tarnwell_cafe", 13},
};

}  // namespace vx::endpoints

namespace vx::assetPaths {

inline constexpr char kVideo[] = "video/";                    // + file
inline constexpr char kBanner[] = "adnetwork/api/banner/9/";  // + number
inline constexpr char kBillboard[] = "services/ban.php";
/// The shop's advert: `kShopAdvertNumber`, which advert, as a query field.
inline constexpr char kShopAdvert[] = "webshop/loadadd.php";
inline constexpr char kShopAdvertNumber[] = "pID";

// Pages for a browser
inline constexpr char kAgreement[] = "pages/agreement";
inline constexpr char kPrivacy[] = "pages/privacy";
inline constexpr char kNews[] = "pages/news";
inline constexpr char kDownload[] = "pages/download";
inline constexpr char kWebSite[] = "pages/vorlix";
inline constexpr char kWorksTeam[] = "pages/works-team";
inline constexpr char kAcademyTeam[] = "pages/academy";

}  // namespace vx::assetPaths
