// The two screens that describe a role in a racing team.
#include "content/screens/menu_screens.h"

namespace vx {

using namespace kit;

// The text is fixed and reads nothing from the game's rules, so a change to what lessons pay or
// what tickets and parts cost in kind has to be made here by hand. Unlike the shop's pages, the
// chain only binds the panel; its starting state is left to `articleScreen`.
Widget teamManagerScreen(MainMenu_Controller& menu) {
    return articleScreen(
               "Team Manager", openScreen(menu, "SS"),
               "Every driver is their own team manager. Three things decide a season:",
               {topic("savings", "Budget",
                      "Lessons and races pay Vorlix Credits; tickets and strat parts cost them. Keep enough back to "
                      "rejoin an event after a lost heat."),
                topic("extension", "Parts",
                      "Strat parts are bought in the garage and used up in the race. Stock the ones that suit your "
                      "driving before an event begins."),
                topic("event", "Calendar",
                      "Heats and grand prix events run for a limited time. Pick those whose prizes are worth the "
                      "ticket.")})
        .bind(menu.Team_Manager_Panel);
}

// The first topic states the movement rule in words: in gear 3 the next move can be 2, 3 or 4
// cells long. The Driving School tip in the tip window repeats part of it, so keep the two in
// step. The "SS" target is shared with the Team Manager page.
Widget teamCoachScreen(MainMenu_Controller& menu) {
    return articleScreen(
               "Team Coach", openScreen(menu, "SS"), "What the coach tells every driver before the lights go out:",
               {topic("grid_view", "Count first",
                      "A move is as many cells long as your gear. Count the cells to the next curb before you shift, "
                      "since you can change by only one gear a move."),
                topic("local_gas_station", "Mind the tank",
                      "Few long moves take you further than many short ones. Know before each lap whether you will "
                      "need the pit."),
                topic("cloud", "Read the sky",
                      "The weather changes during a race. A stop for the right tyres costs less than laps on the "
                      "wrong ones.")})
        .bind(menu.Team_Coach_Panel);
}

}  // namespace vx
