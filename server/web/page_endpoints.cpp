// The fixed pages that the game opens in a browser.
#include "contract/endpoints.h"
#include "server/web/routes.h"

namespace vx::backend {
namespace {

// Holds pointers only, so its strings have to outlive the routes; literals do.
struct Page {
    const char* path;
    const char* title;
    const char* body;
};

// One entry is one page: adding it here is enough to have it served. The bodies are HTML
// fragments, so a character such as & or < has to be written as an entity. Adjacent literals are
// joined with nothing between them, which is why a line that breaks within a sentence ends in a
// space. `VORLIX_VERSION` is joined in the same way and has to be a string literal.
constexpr Page kPages[] = {
    {assetPaths::kAgreement, "User agreement",
     "<p>An account is for one player. Keep your password to yourself.</p>"
     "<p>Vorlix Credits, and the tickets, coupons and vouchers that they buy, belong to the game. They have no value "
     "outside it.</p>"
     "<p>Race fairly: do not cheat, and do not choose a name that offends.</p>"},
    {assetPaths::kPrivacy, "Privacy policy",
     "<p>This server keeps your name, e-mail address, country, zip code and operating system, with your results, "
     "tracks, race recordings and the history of your credits. Your password is stored only as a hash.</p>"
     "<p>Other players see your name, team and results. Your address is used to sign you in and to send the mail that "
     "you ask for.</p>"
     "<p>The game's usage statistics stay in a file on your own computer.</p>"},
    {assetPaths::kNews, "Vorlix news",
     "<p>Version " VORLIX_VERSION
     " is on the grid: eight driving-school levels, tracks that you build together, online "
     "heats, ticket rooms and grand prix events.</p>"},
    {assetPaths::kDownload, "Get Vorlix",
     "<p>This server runs version " VORLIX_VERSION ". Fetch that version from where you got your copy of the game, and "
     "start it with <code>./play.sh</code>. Your account and settings are kept.</p>"},
    {assetPaths::kWebSite, "Vorlix",
     "<p>Vorlix is motor racing in turns, on tracks of hexagons that the drivers build themselves.</p>"
     "<p>Everything in the game's shop is paid for in Vorlix Credits, and those are earned on the track.</p>"},
    {assetPaths::kWorksTeam, "Vorlix Works Team",
     "<p>The red car of the driving school belongs to the works team. Every driver starts out in it.</p>"},
    {assetPaths::kAcademyTeam, "Vorlix Academy",
     "<p>The academy fields the robot drivers of the driving school. They never tire, and they always count.</p>"},
};

}  // namespace

// Registers a route for each entry of the table; the handlers ignore the request, so a page is the
// same for every visitor.
void addPageRoutes(Routes& routes) {
    for (const Page& page : kPages) {
        // The capture refers to the entry in `kPages`, not to a copy, and the handler runs long
        // after this loop. That holds because the table is static; with a table local to this
        // function, or a loop variable taken by value, the reference would dangle.
        const auto serve = [&page](Context&, const Request&) { return pageReply(page.title, page.body); };
        routes.addSite(page.path, {serve, Route::Method::Get});
    }
}

}  // namespace vx::backend
