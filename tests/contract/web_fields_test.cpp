// Each request that the game sends, built from the shared field names, goes to the real service, and each reply is
// read back through the same names, in the shape that the game expects.
#include "contract/web_fields.h"

#include <regex>

#include "contract/form.h"
#include "game/app/build_settings.h"
#include "game/replay/game_sequence_recorder.h"
#include "tests/server/web/service_fixture.h"

namespace vx::webtest {
namespace {

using namespace endpoints;
namespace wf = webFields;

// The kinds of JSON value the tests tell apart. They are coarser than JSON's own, since a number
// may also arrive as text.
enum class Shape { Text, Number, Object, Array };

/// The game reads a number from a number or from a text of one.
bool hasShape(const Document& value, Shape shape) {
    switch (shape) {
        case Shape::Text: return value.is_string();
        case Shape::Number:
            // A text counts as a number if it is not empty and holds nothing but digits, minus
            // signs and points. The characters are checked and the text is not parsed, so an
            // exponent such as "1e5" would be refused.
            return value.is_number() ||
                   (value.is_string() && !value.get<std::string>().empty() &&
                    value.get<std::string>().find_first_not_of("-.0123456789") == std::string::npos);
        case Shape::Object: return value.is_object();
        case Shape::Array: return value.is_array();
    }
    // Reached just for a value outside the enum; the switch covers all four shapes.
    return false;
}

struct Field {
    const char* name;
    Shape shape;
};

// Fields beyond those listed are not complained about. The presence check has to come first,
// because indexing a constant document with an absent key is not allowed. A failed assertion
// leaves this helper and not the test that called it, so the whole reply is printed to make later
// failures understandable.
void expectFields(const Document& object, std::initializer_list<Field> fields) {
    for (const Field& field : fields) {
        ASSERT_TRUE(object.contains(field.name)) << field.name << " in " << object.dump();
        EXPECT_TRUE(hasShape(object[field.name], field.shape)) << field.name << " in " << object.dump();
    }
}

// The reply must be an object before its status can be looked up by name. Replies that are bare
// arrays, such as the event list and the sponsors, carry no status and cannot be checked with
// this.
void expectSuccess(const Answer& answer) {
    ASSERT_TRUE(answer.json.is_object()) << answer.body;
    EXPECT_EQ(answer[wf::kStatus], wf::kSucceeded) << answer.body;
}

using WebFields = ServiceTest;

// Follows one account from sign-up to sign-in and on to its profile. A reply that fails has a
// contract too: the form shows its complaints beside the field concerned, so they must be filed
// under the very names the request used.
TEST_P(WebFields, AccountsAndProfileAnswerUnderTheSharedNames) {
    namespace up = wf::signUp;
    namespace in = wf::signIn;
    const Answer version = get(kVersion);
    expectSuccess(version);
    expectFields(version.json, {{wf::version::kVersion, Shape::Text}});

    const Answer signedUp = post(kSignUp, {{up::kEmail, "ada@example.org"},
                                           {up::kUsername, "ada"},
                                           {up::kPassword, kPassword},
                                           {up::kCountryCode, "DK"},
                                           {up::kZip, "8000"},
                                           {up::kDevice, "Desktop"}});
    expectSuccess(signedUp);
    expectFields(signedUp.json, {{wf::kToken, Shape::Text}, {in::kId, Shape::Text}, {in::kUsername, Shape::Text}});
    EXPECT_EQ(signedUp[in::kUsername], "ada");

    // The address is taken but the username is new, so the complaint has to appear under the
    // e-mail field.
    const Answer taken =
        post(kSignUp, {{up::kEmail, "ada@example.org"}, {up::kUsername, "bo"}, {up::kPassword, kPassword}});
    EXPECT_EQ(taken[wf::kStatus], wf::kFailed);
    expectFields(taken.json,
                 {{wf::kMessage, Shape::Text}, {wf::kMessages, Shape::Text}, {in::kComplaints, Shape::Object}});
    EXPECT_TRUE(taken[in::kComplaints].at(up::kEmail).at(0).is_string()) << taken.body;
    // The token is present but empty in a refusal, so a reader can fetch it without first asking
    // whether it exists.
    EXPECT_EQ(taken[wf::kToken], "");

    const Answer signedIn = post(kSignIn, {{in::kEmail, "ada@example.org"}, {in::kPassword, kPassword}});
    expectSuccess(signedIn);
    expectFields(signedIn.json, {{wf::kToken, Shape::Text}, {in::kId, Shape::Text}, {in::kUsername, Shape::Text}});
    // The account exists and just the password is wrong, which must show up as a list of texts
    // under the password field.
    const Answer refused = post(kSignIn, {{in::kEmail, "ada@example.org"}, {in::kPassword, "not the password"}});
    EXPECT_TRUE(refused[in::kComplaints].at(in::kPassword).at(0).is_string()) << refused.body;

    // The token comes from signing in, which proves that this reply is as usable as the one from
    // signing up.
    const std::string token = signedIn[wf::kToken];
    namespace info = wf::playerInfo;
    // Here the token is the last part of the address, while the requests further down send it as a
    // form field.
    const Answer player = post(kPlayerInfo + token);
    expectSuccess(player);
    expectFields(player.json, {{info::kTotalGames, Shape::Number},
                               {info::kGamesWon, Shape::Number},
                               {info::kTotalGamesOnline, Shape::Number},
                               {info::kGamesWonOnline, Shape::Number},
                               {info::kTotalEarning, Shape::Number},
                               {info::kEmail, Shape::Text}});

    const Answer level = post(kDsLevel, {{wf::kToken, token}});
    expectSuccess(level);
    expectFields(level.json,
                 {{wf::schoolLevel::kLevel, Shape::Number}, {wf::schoolLevel::kTotalBalance, Shape::Number}});

    expectSuccess(
        post(kInviteFriend,
             {{wf::kToken, token}, {wf::inviteFriend::kName, "Bo"}, {wf::inviteFriend::kEmail, "bo@example.org"}}));
    // The invitation leaves as mail, so the outbox shows whether the friend's name was read from
    // the right field; the reply alone would not.
    EXPECT_THAT(outbox(), testing::HasSubstr("Hello Bo"));
    expectSuccess(post(kResetPassword, {{wf::resetPassword::kEmail, "ada@example.org"}}));
}

// Takes the route of a player who forgot the password: the mail gives a link, the link gives a
// page, and the page's form is sent back. Each step uses what the one before delivered, so a name
// that differs between any two of them breaks the chain.
TEST_P(WebFields, ThePasswordPageAsksForTheFieldsThatItTakesBack) {
    namespace reset = wf::resetPassword;
    signUp("ada");
    expectSuccess(post(kResetPassword, {{reset::kEmail, "ada@example.org"}}));
    // The mail's link, from the path on: "/page?key=...".
    const std::string mail = outbox();
    const std::string query = std::string("?") + reset::kKey + "=";
    // The link ends at the line break. If the mail ended right after it, `end` would be `npos` and
    // the substrings below would simply run to the end of the text.
    const std::size_t keyAt = mail.find(query), end = mail.find_first_of("\r\n", keyAt);
    ASSERT_NE(keyAt, std::string::npos) << mail;
    // Searching backwards from the query finds the slash before the page's name, which drops the
    // scheme and the host. What remains can be sent straight to the service under test.
    const std::size_t pathAt = mail.rfind('/', keyAt);
    const std::string key = mail.substr(keyAt + query.size(), end - keyAt - query.size());

    const Answer page = send({.url = mail.substr(pathAt, end - pathAt)});
    ASSERT_EQ(page.status, 200) << page.body;
    std::smatch action;
    ASSERT_TRUE(std::regex_search(page.body, action, std::regex(R"re(action="([^"]+)")re"))) << page.body;
    std::vector<std::string> names;
    // Collects the names of the inputs in the order of the page. An input without a name is
    // skipped, as a browser would not submit it either.
    const std::regex named(R"re(<input [^>]*name="([^"]+)")re");
    for (auto each = std::sregex_iterator(page.body.begin(), page.body.end(), named); each != std::sregex_iterator();
         ++each) {
        names.push_back((*each)[1]);
    }
    // The match is exact in order and number, so an additional named input on the page would fail
    // here.
    EXPECT_THAT(names, testing::ElementsAre(reset::kKey, reset::kNewPassword)) << page.body;
    // The page has to carry the key in its form, since the submitted form is the one place from
    // which the service gets it back.
    EXPECT_THAT(page.body, testing::HasSubstr("value=\"" + key + "\""));

    // The form's action is relative to the page, so a slash is put in front to make it a path.
    const std::string submit = "/" + action[1].str();
    EXPECT_EQ(
        send({"POST", submit, {}, encodeForm({{reset::kKey, key}, {reset::kNewPassword, "a new password"}})}).status,
        200);
    namespace in = wf::signIn;
    // A status of 200 does not prove that the password was changed; signing in with the new one
    // does.
    expectSuccess(post(kSignIn, {{in::kEmail, "ada@example.org"}, {in::kPassword, "a new password"}}));
}

TEST_P(WebFields, TransactionsComeInPagesOfRows) {
    namespace rows = wf::transactions;
    const Player ada = signUp("ada", 1000);
    // The token goes into the address and the page number into the form. The rows are nested two
    // deep, under the transaction object and then its data.
    const Answer page = post(kTransactions + ada.token, {{rows::kPage, "1"}});
    expectSuccess(page);
    expectFields(
        page.json,
        {{rows::kTransaction, Shape::Object}, {rows::kCurrentPage, Shape::Number}, {rows::kTotalPages, Shape::Number}});
    const Document& data = page[rows::kTransaction].at(rows::kData);
    // The account is opened with a balance, and at least one row must be there, or the check of a
    // row's fields would have nothing to look at.
    ASSERT_TRUE(data.is_array() && !data.empty()) << page.body;
    expectFields(data.at(0), {{rows::kCreatedAt, Shape::Text},
                              {rows::kDescription, Shape::Text},
                              {rows::kConsume, Shape::Number},
                              {rows::kIncome, Shape::Number}});
}

// Sends the same result several times with the upload id either inside the JSON document or as a
// form field beside it. A repeated id must lead to the same record and no second payment.
TEST_P(WebFields, TheStatisticsUploadCarriesItsIdInsideTheDocument) {
    namespace upload = wf::statistics;
    const Player ada = signUp("ada");
    // Within this test the lambda hides the fixture's own `send`. It returns the record's id as
    // text, so that two uploads can be compared directly.
    const auto send = [&](const std::string& id, bool inside) {
        Document document{{upload::kLevel, 1},
                          {upload::kSubLevel, 0},
                          {upload::kTrackId, 0},
                          {upload::kPlace, 1},
                          {upload::kLevelReward, 35000},
                          {upload::kLapRecord, 31.5},
                          {upload::kFuelLeft, 3},
                          {upload::kCompletionReward, 35000},
                          {wf::kToken, ada.token},
                          {upload::kLaps, {{"1", {{upload::kMoves, 12}, {upload::kHighestGear, 4}}}}},
                          {upload::kRewards, Document::array()}};
        // The document stands first and empty, because the upload id may still have to be added to
        // it. It is filled in through `front()` below, so it must remain the first entry.
        Fields form{{upload::kDocument, ""}, {upload::kEventId, "0"}, {upload::kTeamId, "-1"}};
        if (inside) {
            document[upload::kUploadId] = id;
        } else {
            form.emplace_back(upload::kUploadId, id);
        }
        form.front().second = document.dump();
        const Answer answer = post(kGameState, form);
        expectSuccess(answer);
        expectFields(answer.json, {{upload::kId, Shape::Number}});
        return answer.json.value(upload::kId, Document()).dump();
    };

    const std::string first = send("lap 1", true);
    // The repeat gets the first record's id back, and the balance shows that 35000 was paid once
    // and not twice.
    EXPECT_EQ(send("lap 1", true), first);
    EXPECT_EQ(balance(ada), 35000);
    // Beside the document the id is not read: without one, the same text is the same upload, and pays nothing more.
    const std::string beside = send("lap 2", false);
    EXPECT_EQ(send("lap 2", false), beside);
    EXPECT_EQ(balance(ada), 35000);
}

// Walks through the shop in the order a player would: price, purchase, stock, coupon, order and
// voucher. The balance of ten million is there so that no step fails for lack of money.
TEST_P(WebFields, ShopsAnswerUnderTheSharedNames) {
    const Player ada = signUp("ada", 10'000'000);
    namespace priced = wf::stratPartPrice;
    const Answer price = post(ada, kStratPartPrice, {{priced::kStratPart, wf::stratParts::kWeather.shopKey}});
    expectSuccess(price);
    expectFields(
        price.json,
        {{priced::kStratPart, Shape::Text}, {priced::kPrice, Shape::Number}, {priced::kTotalBalance, Shape::Number}});
    const Answer bought =
        post(ada, kPurchaseStratPart, {{wf::purchaseStratPart::kStratPart, wf::stratParts::kWeather.shopKey}});
    expectSuccess(bought);
    expectFields(bought.json, {{wf::purchaseStratPart::kTotalBalance, Shape::Number}});
    const Answer owned = post(ada, kMyStratParts);
    expectSuccess(owned);
    // The reply uses the part's shop key as a field name, whereas the usage statistics below file
    // the same part under its usage key. The two keys must not be mixed up.
    expectFields(owned.json, {{wf::stratParts::kWeather.shopKey, Shape::Number}});
    // The count arrives as text, which the number shape allows; the comparison here pins down the
    // exact form.
    EXPECT_EQ(owned[wf::stratParts::kWeather.shopKey], "1");
    const Answer used = post(ada, kMostUsedStratParts);
    expectSuccess(used);
    expectFields(used.json, {{wf::mostUsedStratParts::kStratParts, Shape::Object}});
    expectFields(used[wf::mostUsedStratParts::kStratParts], {{wf::stratParts::kWeather.usageKey, Shape::Number}});

    namespace coupon = wf::createCoupon;
    const Answer discount = post(ada, kCreateCoupon, {{coupon::kCouponDiscount, "10"}});
    expectSuccess(discount);
    expectFields(
        discount.json,
        {{coupon::kCouponCode, Shape::Text}, {coupon::kTotalBalance, Shape::Number}, {wf::kMessages, Shape::Text}});

    const Answer order = post(ada, kPlaceOrder, {{wf::placeOrder::kOrderValue, "10"}});
    expectSuccess(order);
    expectFields(order.json, {{wf::kToken, Shape::Text}, {wf::placeOrder::kBalance, Shape::Number}});
    const Answer orders = post(ada, kMyOrders);
    expectSuccess(orders);
    // One order was placed on a fresh account, so exactly one has to be listed.
    ASSERT_EQ(orders[wf::myOrders::kOrders].size(), 1U) << orders.body;
    expectFields(orders[wf::myOrders::kOrders].at(0),
                 {{wf::myOrders::kOrderToken, Shape::Text}, {wf::myOrders::kOrderValue, Shape::Number}});
    namespace status = wf::orderStatus;
    // The token in the order's reply belongs to the order and not to the player. It is all that
    // this request needs, which is why no player is passed.
    const Answer voucher = post(kOrderStatus, {{status::kOrderToken, order[wf::kToken].get<std::string>()}});
    expectSuccess(voucher);
    const Document& codes = voucher[status::kOrder].at(status::kValueCodes);
    // The single order for a value of 10 has to yield one code, with both the code and its address
    // as texts.
    ASSERT_EQ(codes.size(), 1U) << voucher.body;
    expectFields(codes.at(0), {{status::kValueCode, Shape::Text}, {status::kValueUrl, Shape::Text}});
}

TEST_P(WebFields, TheHallOfFameRanksUnderTheNamesOfTheStatistics) {
    namespace fame = wf::hallOfFame;
    const Player ada = signUp("ada");
    // Three levels are marked as won before the result of level 4 is uploaded, so that the account
    // has got as far as the level it reports.
    service->markLevelsWon(ada.id, 3);
    Document lap = finish(4, 1);
    // The fuel left is set by hand because the school's ranking has to give it back, under the
    // same name that the upload used.
    lap[wf::statistics::kFuelLeft] = 3;
    upload(ada, lap);
    const Answer school = post(kHallOfFameSchool + std::string("4"));
    // The level is appended to the address as text. The ranking must hold the one lap uploaded
    // above.
    expectSuccess(school);
    expectFields(school.json, {{fame::kSession, Shape::Array}, {fame::kAll, Shape::Array}});
    ASSERT_EQ(school[fame::kAll].size(), 1U) << school.body;
    expectFields(school[fame::kAll].at(0), {{fame::kName, Shape::Text}, {wf::statistics::kFuelLeft, Shape::Number}});
    // Nobody has raced online in this test, so just the two lists are checked and not what they
    // hold.
    const Answer online = post(kHallOfFame + std::string("8"));
    expectSuccess(online);
    expectFields(online.json, {{fame::kSession, Shape::Array}, {fame::kAll, Shape::Array}});
}

// Saves a track and a recording and reads both back. Each travels as JSON text inside a form
// field, but the track returns as a JSON array while the recording returns as text that has to be
// parsed a second time.
TEST_P(WebFields, TracksAndRecordingsComeBackUnderTheirNames) {
    const Player ada = signUp("ada");
    namespace save = wf::saveTrack;
    const Document piece{{"name", "lane"}, {"position", {{"x", 0}, {"y", 0}, {"z", 0}}}};
    const Document track{{save::kLevel, 8}, {save::kTrackTokens, {piece}}};
    const Answer saved = post(ada, kPlayerTrack, {{save::kTrackData, track.dump()}});
    expectSuccess(saved);
    expectFields(saved.json, {{save::kTrackId, Shape::Number}});

    const Answer own = post(ada, kReturnTrack, {{wf::ownTrack::kLevel, "8"}});
    expectFields(own.json, {{wf::ownTrack::kTrackId, Shape::Number}, {wf::ownTrack::kTrackTokens, Shape::Array}});
    // The piece must come back unchanged, nested position included, since the game rebuilds the
    // track from it.
    EXPECT_EQ(own[wf::ownTrack::kTrackTokens].at(0), piece);

    namespace byId = wf::trackById;
    // The track is asked for by its id alone and without a player. The answer sits one level
    // deeper than for a player's own track, under the detail object.
    const Answer found = post(kGetTrack, {{byId::kId, saved[save::kTrackId].dump()}});
    expectSuccess(found);
    expectFields(found.json, {{byId::kDetail, Shape::Object}});
    expectFields(found[byId::kDetail], {{byId::kTrackId, Shape::Number}, {byId::kTrackTokens, Shape::Array}});

    namespace record = wf::saveRecording;
    // Level 7 and sub-level 2 are the values by which the recording is asked for again below, so
    // the two places must agree.
    GameSequenceRecorder race{.level = 7, .subLevel = 2, .trackID = 4, .gameID = 9, .players = {"ada"}};
    race.AddPlayerInitPos("ada", {1, 0, 2});
    race.AddPlayerInitRot("ada", euler(0, 90, 0));
    // One move at 2.5 seconds, from one cell to the next in gear 2, is enough to exercise each
    // field of an event.
    race.param[2.5f].emplace_back("ada", Vec3(1, 0, 2), Vec3(1, 0, 3), kNoRotation, kNoRotation, "forward", 2);
    expectSuccess(post(ada, kSaveHistory, {{record::kGameData, race.Serialize()}}));
    namespace load = wf::loadRecording;
    const Answer loaded = post(ada, kGetHistory, {{load::kLevel, "7"}, {load::kSubLevel, "2"}});
    expectSuccess(loaded);
    expectFields(loaded.json, {{load::kGameData, Shape::Text}});

    const std::string text = loaded[load::kGameData];
    const Document stored = Document::parse(text);
    // Parsed documents are compared, not texts, so spacing and the order of keys are free to
    // differ.
    EXPECT_EQ(stored, Document::parse(race.Serialize()));
    for (const char* number : {record::kLevel, record::kSubLevel, record::kTrackId, record::kGameId}) {
        expectFields(stored, {{number, Shape::Number}});
    }
    for (const char* list : {record::kPlayers, record::kStartPositions, record::kStartRotations, record::kMoments}) {
        expectFields(stored, {{list, Shape::Array}});
    }
    // A rotation is stored with four components, x, y, z and w, so the start of a rotation needs
    // all of them.
    const Document& start = stored[record::kStartRotations].at(0);
    expectFields(start, {{record::kRacerName, Shape::Text}, {record::kStart, Shape::Object}});
    for (const char* axis : {record::kX, record::kY, record::kZ, record::kW}) {
        expectFields(start[record::kStart], {{axis, Shape::Number}});
    }
    const Document& moment = stored[record::kMoments].at(0);
    // The moment's time is held to be text here, although the recorder keys its moments by a
    // float.
    expectFields(moment, {{record::kTime, Shape::Text}, {record::kEvents, Shape::Array}});
    const Document& event = moment[record::kEvents].at(0);
    expectFields(event,
                 {{record::kEventRacer, Shape::Text}, {record::kAction, Shape::Text}, {record::kGear, Shape::Number}});
    for (const char* pose : {record::kFromPosition, record::kToPosition, record::kFromRotation, record::kToRotation}) {
        expectFields(event, {{pose, Shape::Object}});
    }

    // The fields have the right names by now; this shows that the game's own reader also makes the
    // same race out of them.
    const GameSequenceRecorder back = GameSequenceRecorder::Deserialize(text);
    EXPECT_EQ(std::tie(back.level, back.subLevel, back.trackID, back.gameID),
              std::tie(race.level, race.subLevel, race.trackID, race.gameID));
    EXPECT_EQ(back.players, race.players);
    EXPECT_EQ(back.initPos, race.initPos);
    EXPECT_EQ(back.initRot, race.initRot);
    ASSERT_EQ(back.param.size(), 1U);
    // Looking up a float key needs an exact match. 2.5 has an exact binary form, so it survives
    // the trip through text; `at` would throw if it did not.
    const GameParams& move = back.param.at(2.5f).at(0);
    // The action was recorded as "forward" and is read back as "F", so the comparison is with the
    // short form.
    EXPECT_EQ(std::tie(move.PN, move.act, move.g), std::make_tuple(std::string("ada"), std::string("F"), 2));
    EXPECT_EQ(move.PT, Vec3(1, 0, 3));
}

// Plays one game from creation to payout, and the order of the requests matters. The room has to
// exist before the game, the starting position and the bet have to be in before the race, and the
// reward is asked for after the game has ended.
TEST_P(WebFields, GamesAndBetsTakeAndGiveTheSharedFields) {
    namespace games = wf::games;
    const Player ada = signUp("ada"), bo = signUp("bo"), sam = signUp("sam", 500'000);
    // The first list holds the racers and the second the onlookers. Sam is there to bet and so is
    // the one with money.
    openRoom("den", {ada, bo}, {sam});
    const Answer created = post(
        ada, kCreateGame, {{games::kRoomName, "den"}, {games::kLevel, "10"}, {games::kLaps, "3"}, {games::kMode, "0"}});
    expectSuccess(created);
    expectFields(created.json, {{games::kGameId, Shape::Number}});
    const std::string game = created[games::kGameId].dump();
    // Ada created the game and is not added again. Bo joins as type 1, the racer, and Sam as type
    // 2, the spectator.
    for (const auto& [player, type] : {std::pair{bo, "1"}, {sam, "2"}}) {
        expectSuccess(post(player, kAddPlayer, {{games::kGameId, game}, {games::kPlayerType, type}}));
    }

    expectSuccess(post(ada, kMasterPlayerUpdate,
                       {{games::kRoomName, "den"},
                        {games::kPlayerIndexNo, "2"},
                        {games::kAllowSpectator, "1"},
                        {games::kTicket, "0"}}));
    // What the host posted just before is now read by a spectator, who gives nothing but the
    // room's name. The four fields must return under the names they were sent with.
    const Answer notice = post(sam, kSpectatorUpdate, {{games::kRoomName, "den"}});
    expectSuccess(notice);
    expectFields(notice.json, {{games::kRoomName, Shape::Text},
                               {games::kPlayerIndexNo, Shape::Number},
                               {games::kAllowSpectator, Shape::Number},
                               {games::kTicket, Shape::Number}});

    expectSuccess(post(ada, kChangeGameStatus, {{games::kGameId, game}, {games::kGameMode, "2"}}));
    // Bo's place in the time trial is recorded first, and the bet then names the same player and
    // the same position, 1.
    expectSuccess(post(ada, kTimeTrialPosition,
                       {{games::kGameId, game}, {games::kPlayerId, bo.idText()}, {games::kTimeTrialPosition, "1"}}));
    const Answer bet = post(sam, kBetOnPlayer,
                            {{games::kGameId, game},
                             {games::kBetPlayer, bo.idText()},
                             {games::kAmount, "25000"},
                             {games::kBetPlayerPosition, "1"}});
    expectSuccess(bet);
    expectFields(bet.json, {{games::kPayout, Shape::Number}});
    race("den", {bo, ada});
    expectSuccess(post(ada, kEndGame, {{games::kGameId, game}, {games::kWinnerPlayer, bo.idText()}}));
    const Answer reward = post(sam, kGetReward, {{games::kGameId, game}, {games::kPlayerId, sam.idText()}});
    expectSuccess(reward);
    expectFields(reward.json, {{games::kReward, Shape::Number}});
    // Bo wins, so the sum paid out must be the very one that was promised when the bet was placed.
    EXPECT_EQ(reward[games::kReward], bet[games::kPayout]);
    // An id of 0, which stands for no game here, must still be answered with success.
    expectSuccess(post(ada, kCancelGame, {{games::kGameId, "0"}}));
}

TEST_P(WebFields, EventsAndTheirTicketsAnswerUnderTheSharedNames) {
    namespace ev = wf::events;
    const Answer list = get(kEventLists[0].path);
    // The list is a bare array without a status. It must not be empty, since the rest of the test
    // works on its first event.
    ASSERT_TRUE(list.json.is_array() && !list.json.empty()) << list.body;
    const Document& event = list.json.at(0);
    expectFields(event, {{ev::kId, Shape::Number},
                         {ev::kTitle, Shape::Text},
                         {ev::kLocation, Shape::Text},
                         {ev::kMessage, Shape::Text},
                         {ev::kStartDate, Shape::Text},
                         {ev::kStartTime, Shape::Text},
                         {ev::kEndDate, Shape::Text},
                         {ev::kEndTime, Shape::Text},
                         {ev::kCanJoin, Shape::Text},
                         {ev::kLevel, Shape::Number},
                         {ev::kFirstPrize, Shape::Number},
                         {ev::kSecondPrize, Shape::Number},
                         {ev::kThirdPrize, Shape::Number}});
    // The id is a number in the reply, while forms carry text, so it is dumped once and reused.
    const std::string id = event[ev::kId].dump();

    const Player ada = signUp("ada", 10'000'000);
    // Buying tickets and asking for them must answer in the same shape. Entries in braces are
    // evaluated from left to right, so the purchase is made before the question.
    for (const Answer& tickets : {post(ada, kTicketPurchase, {{ev::kTicketType, "1"}, {ev::kEventId, id}}),
                                  post(ada, kAvailableTicket, {{ev::kEventId, id}})}) {
        expectSuccess(tickets);
        expectFields(tickets.json, {{ev::kTickets, Shape::Number}, {ev::kRemainingBalance, Shape::Number}});
    }
    const int level = event[ev::kLevel];
    // The heat is raced before its result is uploaded, and the same 6 goes into both calls so that
    // the race and the report agree.
    raceHeat(ada, std::stoi(id), 6);
    upload(ada, finish(level, 6, 0, 1), std::stoi(id));
    const Answer state = post(ada, kSubLevel, {{ev::kLevel, std::to_string(level)}, {ev::kEventId, id}});
    expectSuccess(state);
    expectFields(state.json, {{ev::kMySublevel, Shape::Number}, {ev::kPervious, Shape::Array}});
    // One heat has been uploaded, so one past heat must be listed, with its position and prize.
    ASSERT_EQ(state[ev::kPervious].size(), 1U) << state.body;
    expectFields(
        state[ev::kPervious].at(0),
        {{ev::kSubLevel, Shape::Number}, {ev::kPositionInRace, Shape::Number}, {ev::kHeatPrize, Shape::Number}});
    // The repurchase concerns heat 1, the one just finished, and answers like the first purchase.
    const Answer rejoined = post(ada, kTicketRepurchase, {{ev::kEventId, id}, {ev::kHeat, "1"}});
    expectSuccess(rejoined);
    expectFields(rejoined.json, {{ev::kTickets, Shape::Number}, {ev::kRemainingBalance, Shape::Number}});

    const Player bo = signUp("bo", 10'000);
    // The room's price and the fee posted below are both 5000. The ids go as one text with commas
    // between them.
    openRoom("pot", {ada, bo}).ticketPrice = 5000;
    namespace fee = wf::ticketGame;
    expectSuccess(post(ada, kTicketGame, {{fee::kRoomTicket, "5000"}, {fee::kIds, ada.idText() + "," + bo.idText()}}));
    // Bo did not send the request and is charged all the same: 10000 less 5000. Checking Ada's
    // balance would not show that the whole list of ids is read.
    EXPECT_EQ(balance(bo), 5000);
}

// Goes from the list of tournaments to a ticket, a room, a race and the winner's coupon. The ids
// and titles used later come out of the earlier replies, so the test depends on nothing but the
// service having at least one tournament with tickets on sale.
TEST_P(WebFields, TournamentsAnswerUnderTheSharedNames) {
    namespace tour = wf::tournaments;
    namespace ev = wf::events;
    const Player ada = signUp("ada", 10'000'000);
    const Answer listed = post(ada, kTournaments);
    expectSuccess(listed);
    ASSERT_FALSE(listed[tour::kData].empty()) << listed.body;
    expectFields(listed[tour::kData].at(0), {{tour::kTournamentId, Shape::Number},
                                             {tour::kTournamentTitle, Shape::Text},
                                             {tour::kFormat, Shape::Text},
                                             {tour::kTournamentDescription, Shape::Text},
                                             {tour::kStartDate, Shape::Text},
                                             {tour::kStartTime, Shape::Text},
                                             {tour::kEndDate, Shape::Text},
                                             {tour::kPrizes, Shape::Array}});
    const std::string tournament = listed[tour::kData].at(0)[tour::kTournamentId].dump();

    const Answer onSale = post(ada, kGetTickets);
    expectSuccess(onSale);
    ASSERT_FALSE(onSale[tour::kData].empty()) << onSale.body;
    // The first entry supplies the room for the rest of the test, so the list must not be empty.
    expectFields(onSale[tour::kData].at(0), {{tour::kRoomId, Shape::Number},
                                             {tour::kRoomTitle, Shape::Text},
                                             {tour::kFormatName, Shape::Text},
                                             {tour::kTotalTickets, Shape::Number},
                                             {tour::kFirstPrice, Shape::Number},
                                             {tour::kSecondPrice, Shape::Number},
                                             {tour::kThirdPrice, Shape::Number},
                                             {tour::kEndDate, Shape::Text}});
    const std::string room = onSale[tour::kData].at(0)[tour::kRoomId].dump();
    // Ada sends the price along; the two players who buy further down leave it out.
    const Answer ticket = post(ada, kBuyTicketForRoom, {{tour::kRoomId, room}, {tour::kTicketPrice, "1000000"}});
    expectSuccess(ticket);
    expectFields(ticket[tour::kData],
                 {{tour::kTicketCode, Shape::Text}, {tour::kRoomTitle, Shape::Text}, {tour::kFormat, Shape::Text}});

    const Answer rooms = post(ada, kTournamentRooms, {{tour::kTournamentId, tournament}});
    expectSuccess(rooms);
    ASSERT_FALSE(rooms[tour::kData].empty()) << rooms.body;
    const Document& first = rooms[tour::kData].at(0);
    expectFields(first, {{ev::kId, Shape::Number},
                         {ev::kLevel, Shape::Number},
                         {ev::kTitle, Shape::Text},
                         {ev::kMessage, Shape::Text},
                         {tour::kTickets, Shape::Text},
                         {ev::kFirstPrize, Shape::Number},
                         {ev::kSecondPrize, Shape::Number},
                         {ev::kThirdPrize, Shape::Number},
                         {tour::kLiveStatus, Shape::Number},
                         {tour::kStartTime, Shape::Text},
                         {tour::kStartDate, Shape::Text}});
    // The room shows a player's own tickets as a text with their codes in it. The ticket therefore
    // has to be bought before the rooms are listed.
    EXPECT_THAT(first[tour::kTickets].get<std::string>(), testing::HasSubstr(ticket[tour::kData][tour::kTicketCode]));

    const Answer asked = post(ada, kGpeSpectatorTicket,
                              {{tour::kTournamentId, tournament}, {tour::kRoomId, room}, {tour::kBuyStatus, "0"}});
    expectSuccess(asked);
    expectFields(asked.json, {{tour::kAvailableBalance, Shape::Number}});
    // The time is sent in the month-first, twelve-hour form, and the service has to accept it as
    // it stands.
    expectSuccess(post(ada, kGpeRaceComplete, {{tour::kUtcTime, "12/29/2026 2:34:22 AM"}, {tour::kSubLevel, "1"}}));
    expectSuccess(post(ada, kGpeRaceJoin));

    const Player bo = signUp("bo", 10'000'000), cy = signUp("cy", 10'000'000);
    // The other two racers need tickets of their own for the room before they are entered in it.
    for (const Player& holder : {bo, cy}) post(holder, kBuyTicketForRoom, {{tour::kRoomId, room}});
    // The room played in bears the title from the tournament's list, which ties the race to the
    // room that is paid out below.
    openRoom(first[ev::kTitle], {ada, bo, cy});
    createGame(ada, first[ev::kTitle]);
    // The order is fixed: the game is created, the room's status is set to 1, the race is run, and
    // then the coupon is asked for.
    expectSuccess(post(ada, kChangeRoomStatus, {{tour::kRoomId, room}, {tour::kStatus, "1"}}));
    race(first[ev::kTitle], {ada, bo, cy});
    const Answer coupon =
        post(ada, kGpeCouponWinner,
             {{tour::kTournamentId, tournament}, {tour::kRoomId, room}, {tour::kWinnerPosition, "1"}});
    expectSuccess(coupon);
    // The question is about position 1, which one racer holds, so one coupon is expected.
    ASSERT_EQ(coupon[tour::kData].size(), 1U) << coupon.body;
    expectFields(coupon[tour::kData].at(0), {{tour::kPosition, Shape::Number},
                                             {tour::kTournamentName, Shape::Text},
                                             {tour::kRoomTitle, Shape::Text},
                                             {tour::kCouponCode, Shape::Text}});
}

TEST_P(WebFields, TheMenusMediaAnswerUnderTheSharedNames) {
    const Answer sponsors = post(kSponsors);
    // Another bare array. It must not be empty, or the loop below would pass without looking at a
    // single team.
    ASSERT_TRUE(sponsors.json.is_array() && !sponsors.json.empty()) << sponsors.body;
    for (const Document& team : sponsors.json) {
        namespace sp = wf::sponsors;
        expectFields(team, {{sp::kId, Shape::Number},
                            {sp::kName, Shape::Text},
                            {sp::kUrl, Shape::Text},
                            {sp::kImage, Shape::Text},
                            {sp::kLivery, Shape::Text}});
    }
    const Answer videos = post(kMenuVideos);
    expectSuccess(videos);
    // The list of videos must be there but may be empty, in which case the loop has nothing to
    // check.
    expectFields(videos.json, {{wf::menuVideos::kData, Shape::Array}});
    for (const Document& video : videos[wf::menuVideos::kData]) {
        expectFields(video, {{wf::menuVideos::kTitle, Shape::Text}, {wf::menuVideos::kUrl, Shape::Text}});
    }
}

TEST_P(WebFields, ThePicturesAndAMoveAreFoundWhereTheGameAsksForThem) {
    BuildSettings game;
    // With a slash for the server the game's own address builders give plain paths, which can be
    // sent to the service under test. This ties the addresses the game forms to those the service
    // answers.
    game.serverUrl = "/";
    for (const std::string& url : {game.billboardUrl(1), game.shopAdvertUrl(3), game.bannerUrl()}) {
        // The start of the body is checked rather than the status, so an error page would not pass
        // for a picture.
        EXPECT_TRUE(send({.url = url}).body.starts_with("<svg")) << url;
    }
    EXPECT_EQ(send({.url = std::string("/") + assetPaths::kShopAdvert}).status, 400) << "the advert's number is needed";

    namespace md = wf::moveData;
    const Player ada = signUp("ada");
    // A move is reported wholly as texts, numbers included, and all six fields are filled.
    expectSuccess(post(ada, kMoveData,
                       {{md::kGear, "2"},
                        {md::kMotorStatus, "18"},
                        {md::kScore, "1"},
                        {md::kAvailableActions, "forward left"},
                        {md::kActionPerformed, "forward"},
                        {md::kResult, "moved"}}));
}

// Tests written with `TEST_P` do not run until their suite is instantiated with parameters, so
// this line is needed for any of the above to run.
VORLIX_ON_BOTH_STORES(WebFields);

}  // namespace
}  // namespace vx::webtest
