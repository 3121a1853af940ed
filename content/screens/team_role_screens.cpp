// The two screens that describe a role in a racing team.
#include "content/screens/menu_screens.h"

namespace vx {
namespace {

using namespace kit;
using namespace theme;

Widget duty(std::string iconName, std::string name, std::string text) {
    return panel({hexagon(kAccent, 160, {icon(std::move(iconName), 80)}).alignSelf(Align::Start),
                  heading(std::move(name)), label(std::move(text))})
        .gap(24)
        .padding(48);
}

Widget roleScreen(MainMenu_Controller& menu, std::string name, std::string lead, Widgets duties) {
    return screen(std::move(name), openScreen(menu, "SS"),
                  {column({label(std::move(lead)).fontSize(34).textColor(kMuted), grid(3, std::move(duties)).gap(24)})
                       .gap(48)
                       .justify(Align::Center)
                       .flex()})
        .hidden();
}

}  // namespace

Widget teamManagerScreen(MainMenu_Controller& menu) {
    return roleScreen(
               menu, "Team Manager", "Every driver is their own team manager. Three things decide a season:",
               {duty("savings", "Budget",
                     "Lessons and races pay Vorlix Credits; tickets and strat parts cost them. Keep enough back to "
                     "rejoin an event after a lost heat."),
                duty("extension", "Parts",
                     "Strat parts are bought in the garage and used up in the race. Stock the ones that suit your "
                     "driving before an event begins."),
                duty("event", "Calendar",
                     "Heats and grand prix events run for a limited time. Pick those whose prizes are worth the "
                     "ticket.")})
        .bind(menu.Team_Manager_Panel);
}

Widget teamCoachScreen(MainMenu_Controller& menu) {
    return roleScreen(
               menu, "Team Coach", "What the coach tells every driver before the lights go out:",
               {duty("grid_view", "Count first",
                     "A move is as many cells long as your gear. Count the cells to the next curb before you shift, "
                     "since you can change by only one gear a move."),
                duty("local_gas_station", "Mind the tank",
                     "Few long moves take you further than many short ones. Know before each lap whether you will "
                     "need the pit."),
                duty("cloud", "Read the sky",
                     "The weather changes during a race. A stop for the right tyres costs less than laps on the "
                     "wrong ones.")})
        .bind(menu.Team_Coach_Panel);
}

}  // namespace vx
