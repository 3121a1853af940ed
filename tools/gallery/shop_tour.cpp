/*
 * Drives a game through the profile and shop screens by the names of their buttons and takes a
 * picture after each press that opens something new. Each tour makes its own test server and
 * accounts, so nothing bought in one shows up in another. Where a screen needs a certain content,
 * the tour prepares the server or a fixed reply before the game reaches that screen. The presses
 * form one path: a dialog is answered with OK before the next screen is asked for.
 */
#include <fmt/format.h>

#include "contract/endpoints.h"
#include "game/race/strat_piece.h"
#include "tools/gallery/gallery.h"

namespace vx {
namespace {

// The wait between press and picture gives the new screen time to come up; without it the picture
// could still show the old one.
void visit(Gallery& gallery, Driver& game, const std::string& target, const std::string& picture) {
    game.press(target);
    game.wait(1.2f);
    gallery.shoot(game, picture);
}

// The suffix keeps the two passes of the profile tour apart: "-empty" gives "player-empty", and an
// empty suffix gives plain "player".
void visitProfile(Gallery& gallery, Driver& game, const std::string& suffix) {
    visit(gallery, game, "Profile", "player" + suffix);
    visit(gallery, game, "Assets", "assets" + suffix);
    visit(gallery, game, "Finances", "finances" + suffix);
}

// A count of 0 still gives a success reply, with an empty list. Ticket totals run from 1 to 6 and
// start over, so room 7, where i is 6, has 1 again.
std::string ticketsReply(int count) {
    JsonArray rooms;
    for (int i = 0; i < count; ++i) {
        rooms.add(JsonObject()
                      .add("room_id", i + 1)
                      .add("format_name", "Knock-out")
                      .add("room_title", fmt::format("The Long Night of the Northern Hexagon Masters, room {}", i + 1))
                      .add("first_price", 90'000'000)
                      .add("second_price", 4'000'000)
                      .add("third_price", 2'000'000)
                      .add("total_tickets", i % 6 + 1)
                      .add("end_date", "2030-12-31"));
    }
    return JsonObject().add("status", "success").add("data", rooms).text();
}

const Tour kProfile("profile", [](Gallery& gallery) {
    TestServer server;
    Driver newcomer(gallery.options({.server = &server, .account = server.newAccount("Bo")}));
    newcomer.wait(1);
    visitProfile(gallery, newcomer, "-empty");

    const TestAccount account = server.newAccount("Astrid", 9'000'000, 6);
    JsonObject uses;
    for (const StratPieceInfo& part : kStratPieces) {
        server.post(endpoints::kPurchaseStratPart, {{"token", account.token}, {"strat_part", part.serviceName}});
        server.post(endpoints::kPlaceOrder, {{"token", account.token}, {"order_value", "10"}});
        // Gives the parts differing figures: a part with limit 3 and piece value 2 would show 3 *
        // 17 + 2 = 53.
        uses.add(part.usageKey, part.limit * 17 + static_cast<int>(part.piece));
    }
    Driver game(gallery.options({.server = &server, .account = account}));
    // Set before the game runs its first second, so that the reply is in place whenever the
    // profile asks for it.
    game.line().answerWith(endpoints::kMostUsedStratParts, 200,
                           JsonObject().add("status", "success").add("stratparts", uses).text());
    game.wait(1);
    visitProfile(gallery, game, "");
    visit(gallery, game, "More", "finances-more");
});

const Tour kShop("shop", [](Gallery& gallery) {
    TestServer server;
    Driver game(gallery.options({.server = &server, .account = server.newAccount("Astrid", 4'600'000, 6)}));
    game.wait(1);
    visit(gallery, game, "Shop", "front");
    visit(gallery, game, "Coupon 25/Buy", "coupon");
    game.press("OK");
    visit(gallery, game, "Choose a room", "tickets");
    visit(gallery, game, "Ticket(Clone)/Buy", "ticket-bought");
    game.press("OK");
    game.press("Back");
    visit(gallery, game, "Gift cards", "gift-cards");
    visit(gallery, game, "50 DKK", "gift-card");
    visit(gallery, game, "Order", "terms");
    game.press("OK");
    // The first Order was pressed without this consent and gave the "terms" picture; the same
    // button now leads to the voucher.
    game.press("I agree to Kortiva's terms");
    visit(gallery, game, "Order", "voucher");
});

const Tour kTicketLists("ticket-list", [](Gallery& gallery) {
    // The first pair is spelled out to fix the list's type, which lets the second be plain braces.
    for (const auto& [rooms, picture] : {std::pair{0, "empty"}, {30, "long"}}) {
        TestServer server;
        Driver game(gallery.options({.server = &server, .account = server.newAccount("Bo")}));
        game.line().answerWith(endpoints::kGetTickets, 200, ticketsReply(rooms));
        game.wait(1);
        game.press("Shop");
        visit(gallery, game, "Choose a room", picture);
    }
});

}  // namespace
}  // namespace vx
