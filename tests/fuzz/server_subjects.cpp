/*
 * Feeds arbitrary bytes to the two server services. Room input is cut into frames sent by three
 * connected clients, and each event that comes back must be decodable; web input is cut into lines
 * posted by one signed-up account, whose ledger must add up at the end. The samples walk through
 * ordinary sessions in an order where later steps build on earlier ones.
 */
#include <array>
#include <cmath>
#include <ranges>

#include "contract/endpoints.h"
#include "contract/form.h"
#include "engine/core/json.h"
#include "server/rooms/room_service.h"
#include "server/web/web_service.h"
#include "tests/fuzz/subjects.h"

namespace vx {
namespace {

// Room frames. The input is a row of [client, length, frame], and three clients have said hello.

constexpr int kClients = 3;

struct CheckingPeer : RoomPeer {
    // Called by the service while it handles a request, so a frame that cannot be decoded fails at
    // the very request that caused it.
    void send(RoomFrame frame) override { promise(decodeEvent(*frame).has_value(), "a client can read every event"); }
    // Reports that nothing is waiting, so these clients never look slow to the service.
    std::size_t backlog() const override { return 0; }
    void close() override {}
};

void readFrames(std::string_view input) {
    // Declared before the service, which sends to these peers, so that they are destroyed after
    // it.
    std::array<CheckingPeer, kClients> peers;
    std::array<ConnectionId, kClients> clients{};
    // Accepts any token and hands out the ids 1, 2 and 3 in turn; the counter lives in the lambda,
    // hence mutable.
    RoomService rooms([next = UserId{0}](std::string_view) mutable { return std::optional(++next); });
    for (int i = 0; i < kClients; ++i) {
        clients[i] = rooms.open(peers[i]);
        rooms.receive(clients[i], encodeRequest(room_request::Hello{.version = "1", .token = "token"}));
    }
    // Two bytes of header and at least one more are needed; a shorter rest is ignored.
    while (input.size() > 2) {
        // The casts matter where char is signed: a length byte of 200 would turn negative and then
        // into a huge count. substr cuts a length that runs past the input.
        const std::string_view frame = input.substr(2, static_cast<unsigned char>(input[1]));
        rooms.receive(clients[static_cast<unsigned char>(input[0]) % kClients], frame);
        // The same bytes, as a false server might send them to a game.
        decodeEvent(frame);
        // Uses the length really taken, not the one claimed, so it cannot run past the end. With
        // the bytes 4, 3, "ab", client 4 % 3 = 1 gets "ab" and the input is then empty. A claimed
        // length of 0 still moves on by two.
        input.remove_prefix(2 + frame.size());
    }
}

std::string roomVisit() {
    using namespace room_request;
    // The order counts: the random join looks for C0 = 1, so it has to come before client 0
    // changes C0 to 2.5, and the room has to exist before anyone joins it.
    const std::pair<char, RoomRequest> steps[] = {
        {0, JoinLobby{"lobby"}},
        {1, JoinLobby{"lobby"}},
        {2, JoinLobby{"lobby"}},
        {0, CreateRoom{"room", {.maxPlayers = 6, .properties = {{"C0", 1}, {"C1", "x"}}, .lobbyKeys = {"C0", "C1"}}}},
        {1, JoinRandomRoom{"C0 = 1 AND C1 LIKE '%x%'"}},
        {2, JoinRoom{"room", {.nickName = "Cleo", .properties = {{"type", kSpectatorType}}}}},
        {1, ChangePlayer{"Ben", {{"color", 2}}}},
        {0, ChangeRoom{{{"C0", 2.5f}}}},
        {0, ChangeAccess{.visible = false}},
        {1, Send{RoomTarget::Master, kNoActor, "Move", {true, std::vector{1, 2}, glm::vec3(1)}}},
        {0, LeaveRoom{}},
    };
    std::string input;
    for (const auto& [client, request] : steps) {
        const std::string frame = encodeRequest(request);
        // The length has one byte, so a sample frame may have at most 255; a longer one would wrap
        // round and be cut in the wrong place. The braces make a string of these two characters,
        // where parentheses would mean a count and a character.
        input += std::string{client, static_cast<char>(frame.size())} + frame;
    }
    return input;
}

// Web forms. Each line of the input is "PATH FORM", sent by one account, whose token stands in for every "$".

HttpResponse post(WebService& service, std::string_view path, std::string_view form) {
    // Filled through a reference to this local, so the service has to answer before handle()
    // returns.
    HttpResponse answer;
    service.handle({"POST", "/api" + std::string(path), {{"Content-Type", kFormContentType}}, std::string(form)},
                   [&](HttpResponse response) { answer = std::move(response); });
    return answer;
}

void checkLedger(WebService& service, UserId user) {
    double sum = 0;
    for (const LedgerEntry& entry : service.ledger(user)) sum += entry.income - entry.consume;
    // The sums are floating point, hence the tolerance of 0.01 between the ledger and the balance.
    promise(sum >= 0 && std::abs(sum - service.balance(user)) < 0.01, "the balance is the ledger's sum, and no debt");
}

void readForms(std::string_view input) {
    WebService service({.quick = true});
    const HttpResponse account =
        post(service, endpoints::kSignUp, "email=a@example.org&username=Ada&password=pit-lane");
    const std::string token = Json::parse(account.body)["token"].text();
    // value() throws if the sign-up gave no usable token, so a broken setup cannot pass unnoticed.
    const UserId user = service.userOfToken(token).value();
    // Gives the account enough to get past refusals for lack of credit. The grant has to appear in
    // the ledger as well, or the final check would not come out even.
    service.grantCredits(user, 5'000'000);

    for (const auto characters : std::views::split(input, '\n')) {
        std::string line;
        // Each "$" becomes the whole token, wherever it stands in the path or the form.
        for (const char character : characters) character == '$' ? line += token : line += character;
        // Without a blank, find() gives npos, which is clamped to the length: the whole line is
        // the path and the form is empty. "/a b=1" has its blank at 2 and splits into "/a" and
        // "b=1". The second clamp keeps the start within the line, since substr throws beyond it.
        const std::size_t blank = std::min(line.find(' '), line.size());
        const int status = post(service, line.substr(0, blank), line.substr(std::min(blank + 1, line.size()))).status;
        // Refusing with a 4xx is a proper answer to nonsense; a status of 500 or more means that
        // the service itself failed.
        promise(status >= 200 && status < 500, "a request is answered or refused");
    }
    // Checked once after all lines, so it covers the whole session's purchases, refunds and
    // rewards together.
    checkLedger(service, user);
}

// Each element is one session, its requests parted by line breaks. Neighbouring literals join into
// one string, so the commas alone separate the sessions and a lost one would merge two. A path
// followed by just a blank is sent with an empty form.
std::vector<std::string> ordinaryForms() {
    return {
        "/player_signup email=b@example.org&username=Ben&password=pit-lane&country_code=DK&zip=8000&device=x\n"
        "/player_signin email=b@example.org&password=pit-lane\n"
        "/reset_password email=b@example.org\n"
        "/invite_friend token=$&name=Cleo&email=c@example.org",

        R"(/game_state event_id=0&team_id=-1&json={"level":6,"SubLevel":1,"trackID":0,"lap_position":1,)"
        R"("level_reward":150000,"personal_lap_record":31.5,"fuel_units_left":3,"token":"$","upload_id":"1",)"
        R"("lapInfo":{"1":{"lap_time":31.5}},"rewards":[{"Key":"lap","Value":600}]})"
        "\n/ds_level token=$\n/player_info/$ \n/get_transaction/$ page=1\n/hall-of-fame-new/6 \n/hall_of_fame/8 ",

        R"(/player_track token=$&track_data={"level":8,"track_length":1,"track_tokens":[{"name":"pitPiece"}]})"
        "\n/return_track token=$&level=8\n/get_track id=1\n/sublevel token=$&level=8&event_id=0\n"
        R"(/save_history token=$&game_data={"level":8,"subLevel":1,"param":[]})"
        "\n/get_history token=$&level=8&sub_level=1",

        "/request_strat_parts token=$&strat_part=WEATHER\n/purchase_stratPart token=$&strat_part=WEATHER\n"
        "/ReturnStrat_Parts token=$\n/most_used_sp token=$\n/eventcoupon/create token=$&coupon_discount=10\n"
        "/place_order token=$&order_value=5\n/my_orders token=$\n/order_status order_token=1",

        "/available_ticket token=$&event_id=1\n/ticket_purchase token=$&event_id=1&ticket_type=1&heat=1\n"
        "/ticket_repurchase token=$&event_id=1&heat=1\n/gp-rooms token=$&tournament_id=1\n/get-tickets token=$\n"
        "/buy-ticket-for-room token=$&room_id=1\n/gpe_spectators_ticket token=$&room_id=1&buyStatus=1\n"
        "/gp-rooms/change-status token=$&room_id=1&status=1\n/gpe_coupon_winner token=$&room_id=1&winnerPos=1",

        "/create_game token=$&room_name=room\n/add_player token=$&game_id=1&player_type=1\n"
        "/ticket_game token=$&room_ticket=100&ids=1\n/bet_on_player token=$&game_id=1\n/end_game token=$&game_id=1\n"
        "/cancel_game token=$&game_id=1\n/get_reward token=$&game_id=1\n/spectator_update token=$&room_name=room",
    };
}

}  // namespace

std::vector<FuzzSubject> serverSubjects() {
    return {{"room-frames", readFrames, {roomVisit()}}, {"web-forms", readForms, ordinaryForms()}};
}

}  // namespace vx
