// Each request that the game sends, built from the shared field names, goes to the real service, and each reply is
// read back through the same names, in the shape that the game expects.
#include "contract/web_fields.h"

#include "tests/server/web/service_fixture.h"

namespace vx::webtest {
namespace {

using namespace endpoints;
namespace wf = webFields;

enum class Shape { Text, Number, Object, Array };

/// The game reads a number from a number or from a text of one.
bool hasShape(const Document& value, Shape shape) {
    switch (shape) {
        case Shape::Text: return value.is_string();
        case Shape::Number:
            return value.is_number() ||
                   (value.is_string() && !value.get<std::string>().empty() &&
                    value.get<std::string>().find_first_not_of("-.0123456789") == std::string::npos);
        case Shape::Object: return value.is_object();
        case Shape::Array: return value.is_array();
    }
    return false;
}

struct Field {
    const char* name;
    Shape shape;
};

void expectFields(const Document& object, std::initializer_list<Field> fields) {
    for (const Field& field : fields) {
        ASSERT_TRUE(object.contains(field.name)) << field.name << " in " << object.dump();
        EXPECT_TRUE(hasShape(object[field.name], field.shape)) << field.name << " in " << object.dump();
    }
}

void expectSuccess(const Answer& answer) {
    ASSERT_TRUE(answer.json.is_object()) << answer.body;
    EXPECT_EQ(answer[wf::kStatus], wf::kSucceeded) << answer.body;
}

using WebFields = ServiceTest;

TEST_F(WebFields, AccountsAndProfileAnswerUnderTheSharedNames) {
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

    const Answer taken =
        post(kSignUp, {{up::kEmail, "ada@example.org"}, {up::kUsername, "bo"}, {up::kPassword, kPassword}});
    EXPECT_EQ(taken[wf::kStatus], wf::kFailed);
    expectFields(taken.json,
                 {{wf::kMessage, Shape::Text}, {wf::kMessages, Shape::Text}, {in::kComplaints, Shape::Object}});
    EXPECT_TRUE(taken[in::kComplaints].at(up::kEmail).at(0).is_string()) << taken.body;
    EXPECT_EQ(taken[wf::kToken], "");

    const Answer signedIn = post(kSignIn, {{in::kEmail, "ada@example.org"}, {in::kPassword, kPassword}});
    expectSuccess(signedIn);
    expectFields(signedIn.json, {{wf::kToken, Shape::Text}, {in::kId, Shape::Text}, {in::kUsername, Shape::Text}});
    const Answer refused = post(kSignIn, {{in::kEmail, "ada@example.org"}, {in::kPassword, "not the password"}});
    EXPECT_TRUE(refused[in::kComplaints].at(in::kPassword).at(0).is_string()) << refused.body;

    const std::string token = signedIn[wf::kToken];
    namespace info = wf::playerInfo;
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
    EXPECT_THAT(outbox(), testing::HasSubstr("Hello Bo"));
    expectSuccess(post(kResetPassword, {{wf::resetPassword::kEmail, "ada@example.org"}}));
}

TEST_F(WebFields, TransactionsComeInPagesOfRows) {
    namespace rows = wf::transactions;
    const Player ada = signUp("ada", 1000);
    const Answer page = post(kTransactions + ada.token, {{rows::kPage, "1"}});
    expectSuccess(page);
    expectFields(
        page.json,
        {{rows::kTransaction, Shape::Object}, {rows::kCurrentPage, Shape::Number}, {rows::kTotalPages, Shape::Number}});
    const Document& data = page[rows::kTransaction].at(rows::kData);
    ASSERT_TRUE(data.is_array() && !data.empty()) << page.body;
    expectFields(data.at(0), {{rows::kCreatedAt, Shape::Text},
                              {rows::kDescription, Shape::Text},
                              {rows::kConsume, Shape::Number},
                              {rows::kIncome, Shape::Number}});
}

TEST_F(WebFields, TheStatisticsUploadCarriesItsIdInsideTheDocument) {
    namespace upload = wf::statistics;
    const Player ada = signUp("ada");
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
    EXPECT_EQ(send("lap 1", true), first);
    EXPECT_EQ(balance(ada), 35000);
    // Beside the document the id is not read, so the same upload counts again.
    const std::string beside = send("lap 2", false);
    EXPECT_NE(send("lap 2", false), beside);
    EXPECT_EQ(balance(ada), 3 * 35000);
}

TEST_F(WebFields, ShopsAnswerUnderTheSharedNames) {
    const Player ada = signUp("ada", 10'000'000);
    namespace priced = wf::stratPartPrice;
    const Answer price = post(ada, kStratPartPrice, {{priced::kStratPart, "WEATHER_PART"}});
    expectSuccess(price);
    expectFields(
        price.json,
        {{priced::kStratPart, Shape::Text}, {priced::kPrice, Shape::Number}, {priced::kTotalBalance, Shape::Number}});
    const Answer bought = post(ada, kPurchaseStratPart, {{wf::purchaseStratPart::kStratPart, "WEATHER_PART"}});
    expectSuccess(bought);
    expectFields(bought.json, {{wf::purchaseStratPart::kTotalBalance, Shape::Number}});
    const Answer owned = post(ada, kMyStratParts);
    expectSuccess(owned);
    expectFields(owned.json, {{"WEATHER_PART", Shape::Number}});
    EXPECT_EQ(owned["WEATHER_PART"], "1");
    const Answer used = post(ada, kMostUsedStratParts);
    expectSuccess(used);
    expectFields(used.json, {{wf::mostUsedStratParts::kStratParts, Shape::Object}});
    expectFields(used[wf::mostUsedStratParts::kStratParts], {{"sp_weather", Shape::Number}});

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
    ASSERT_EQ(orders[wf::myOrders::kOrders].size(), 1U) << orders.body;
    expectFields(orders[wf::myOrders::kOrders].at(0),
                 {{wf::myOrders::kOrderToken, Shape::Text}, {wf::myOrders::kOrderValue, Shape::Number}});
    namespace status = wf::orderStatus;
    const Answer voucher = post(kOrderStatus, {{status::kOrderToken, order[wf::kToken].get<std::string>()}});
    expectSuccess(voucher);
    const Document& codes = voucher[status::kOrder].at(status::kValueCodes);
    ASSERT_EQ(codes.size(), 1U) << voucher.body;
    expectFields(codes.at(0), {{status::kValueCode, Shape::Text}, {status::kValueUrl, Shape::Text}});
}

TEST_F(WebFields, TheHallOfFameRanksUnderTheNamesOfTheStatistics) {
    namespace fame = wf::hallOfFame;
    const Player ada = signUp("ada");
    Document lap = finish(4, 1);
    lap[wf::statistics::kFuelLeft] = 3;
    upload(ada, lap);
    const Answer school = post(kHallOfFameSchool + std::string("4"));
    expectSuccess(school);
    expectFields(school.json, {{fame::kSession, Shape::Array}, {fame::kAll, Shape::Array}});
    ASSERT_EQ(school[fame::kAll].size(), 1U) << school.body;
    expectFields(school[fame::kAll].at(0), {{fame::kName, Shape::Text}, {wf::statistics::kFuelLeft, Shape::Number}});
    const Answer online = post(kHallOfFame + std::string("8"));
    expectSuccess(online);
    expectFields(online.json, {{fame::kSession, Shape::Array}, {fame::kAll, Shape::Array}});
}

TEST_F(WebFields, TracksAndRecordingsComeBackUnderTheirNames) {
    const Player ada = signUp("ada");
    namespace save = wf::saveTrack;
    const Document piece{{"name", "lane"}, {"position", {{"x", 0}, {"y", 0}, {"z", 0}}}};
    const Document track{{save::kLevel, 8}, {save::kTrackTokens, {piece}}};
    const Answer saved = post(ada, kPlayerTrack, {{save::kTrackData, track.dump()}});
    expectSuccess(saved);
    expectFields(saved.json, {{save::kTrackId, Shape::Number}});

    const Answer own = post(ada, kReturnTrack, {{wf::ownTrack::kLevel, "8"}});
    expectFields(own.json, {{wf::ownTrack::kTrackId, Shape::Number}, {wf::ownTrack::kTrackTokens, Shape::Array}});
    EXPECT_EQ(own[wf::ownTrack::kTrackTokens].at(0), piece);

    namespace byId = wf::trackById;
    const Answer found = post(kGetTrack, {{byId::kId, saved[save::kTrackId].dump()}});
    expectSuccess(found);
    expectFields(found.json, {{byId::kDetail, Shape::Object}});
    expectFields(found[byId::kDetail], {{byId::kTrackId, Shape::Number}, {byId::kTrackTokens, Shape::Array}});

    namespace record = wf::saveRecording;
    const Document recording{{record::kLevel, 7}, {record::kSubLevel, 2}, {"players", {"ada"}}};
    expectSuccess(post(ada, kSaveHistory, {{record::kGameData, recording.dump()}}));
    namespace load = wf::loadRecording;
    const Answer loaded = post(ada, kGetHistory, {{load::kLevel, "7"}, {load::kSubLevel, "2"}});
    expectSuccess(loaded);
    expectFields(loaded.json, {{load::kGameData, Shape::Text}});
    EXPECT_EQ(Document::parse(loaded[load::kGameData].get<std::string>()), recording);
}

}  // namespace
}  // namespace vx::webtest
