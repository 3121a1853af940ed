// The race of every online mode, on the "Track" that the room's builder has handed on: the time trial, then the race.
#include "content/car/remote_car.h"
#include "content/scenes/race_parts.h"
#include "content/scenes/scene_table.h"
#include "content/screens/pop_up.h"
#include "content/screens/race/controls.h"
#include "content/screens/race/hud.h"
#include "content/screens/race/online_panels.h"
#include "content/screens/race/results.h"
#include "content/world/tracks.h"
#include "content/world/trackside.h"
#include "game/menu/information_pop_up.h"
#include "game/online/race/multiplayer_game_play.h"
#include "game/online/race/multiplayer_game_play_rpcs.h"
#include "game/race/car/online_car.h"
#include "game/race/control/online_display.h"
#include "game/race/control/online_setup.h"
#include "game/race/control/online_strat_parts.h"

namespace vx {
namespace {

using namespace kit;

// The types that `buildRace` puts together for one mode. The template looks them up by name, so a
// mode has to supply the same six aliases and a static `podium`, or it does not compile.
struct HeatRace {
    using Car = Ryn_CarController;
    using Parts = Ryn_StratParts;
    using Display = Ryn_GameController;
    using Setup = Ryn_InitialSettingsForLevel;
    using Room = MultiplayerGamePlay;
    using Receiver = MultiplayerGamePlayRPCs;

    // Static, because `buildRace` has only the type of the mode and never makes an object of it.
    static Widget podium(Display& display, RaceRoom& room) { return eventPodium(display, room); }
};

// The ticket rooms' counterpart of `HeatRace`: the same names stand for the TR_ types, and the
// podium is the room's instead of the event's.
struct TicketRace {
    using Car = TR_CarController;
    using Parts = TR_StratParts;
    using Display = TR_GameController;
    using Setup = TR_InitialSettingsForLevel;
    using Room = TR_MultiplayerGameplay;
    using Receiver = TR_MultiplayerGameplayRPCs;

    static Widget podium(Display& display, RaceRoom& room) { return roomPodium(display, room); }
};

/// Until the racer list says which box is the player's, the car waits on the grid.
PlayerCarSetup waitingPlace() {
    // The cell can be missing, and then the default position and heading are used instead of
    // dereferencing an empty reference.
    const Ref<Object> cell = gridCell(1);
    return cell ? PlayerCarSetup{.position = cell->position(), .yaw = headingOfPit(*cell)} : PlayerCarSetup{};
}

/// The room races on while the question is open. Before the race proper there are no turns to lose: in the trial only
/// the player's own clock runs on, and once it is driven nothing does.
std::string leavingTheRoom() {
    // Handed to `hud` as a function and not as finished text, so that the answer can follow the
    // car's state when it is called. The begun race is tested first: a car that has begun it gets
    // the sentence about the lights even if `IsTimeTrial` is still set. With no car, or between
    // trial and race, the plain sentence is left.
    const Ref<OnlineCar> car = OnlineCar::ins();
    const std::string said = "You leave the room, and the race counts for nothing. The others race on while you decide";
    if (car && car->hasRaceBegun()) return said + ", and the lights of your turn keep going out.";
    if (car && car->IsTimeTrial) return said + ", and the clock of your time trial keeps running.";
    return said + ".";
}

// Fills the handles that the set-up and the display work with. It takes the base types, so both
// modes share it. No pit is passed to `addPlayerBox`, which therefore gets an empty reference.
void equip(OnlineSetup& setup, OnlineDisplay& display) {
    display.object().add<SectorBoard>(OnlineSetup::sectorRules());
    setup.GarageColor = addPlayerBox(display);
    setup.opponentModel = remoteCar();
    setup.billBoardObj = billboard();
    addRaceScenery(display);
}

// Puts the whole canvas together, from the head-up display at the bottom to the room's statistics
// on top. The podium comes in ready-made, as it is the one widget that depends on the mode.
void addScreens(OnlineDisplay& display, StratParts& parts, OnlineSetup& setup, RaceRoom& room, const Widget& podium) {
    const Widgets standing{figurePlate("Time trial", setup.TrackTime_Text).width(220), roomPositionPlate(display, room),
                           lapPlate(display)};
    // The trial's panel asks before it leaves, as the back arrow does.
    Action askToLeave;
    // `hud` gets the address of `askToLeave` to fill it in, so it is called ahead of the canvas
    // list, in which `timeTrialPanel` takes that action. Called later, it would leave the panel
    // with an empty one.
    Widget top = hud(display, call(room, &RaceRoom::LeaveMultiplayer), standing,
                     {weatherPlate(display), motorPlate(display), balancePlate(display)}, leavingTheRoom, &askToLeave);
    Object& screen = canvas("Canvas", {
                                          std::move(top),
                                          roomStatus(room),
                                          topViewControls(display),
                                          stratPartPanel(parts),
                                          pitStopPanel(display),
                                          crashPanel(display),
                                          countdown(),
                                          waitingOverlay(setup, room),
                                          timeTrialPanel(display, room, askToLeave),
                                          resultsPanel(display, room),
                                          finalEndPanel(display, call(display, &OnlineDisplay::Main_Menu_Btn)),
                                          podium,
                                          roomStatistics(room),
                                      });
    // Built after the canvas, because it is placed on the finished screen object.
    buildInformationPopUp(kPopUpInset, &screen).countsRealTime = true;
}

// Only this function knows the concrete types of a mode. The parts, the set-up and the room are
// held by their base types, so `equip` and `addScreens` need not be templates.
template <class Mode>
void buildRace() {
    addPitHeading();
    addNodeGraph();
    // The car comes before the display, which reads the car's dashboard texts while it is being
    // wired.
    const PlayerCar player = addPlayerCar<typename Mode::Car>(waitingPlace());
    StratParts& parts = createObject("StratParts").add<typename Mode::Parts>();
    auto& display = addRaceDisplay<typename Mode::Display>(player);
    OnlineSetup& setup = createObject("InitialSettings").add<typename Mode::Setup>();
    equip(setup, display);
    RaceRoom& room = createObject("Multiplayer").add<typename Mode::Room>();
    // The receiver sits on the same object as the room.
    room.object().add<typename Mode::Receiver>();
    addScreens(display, parts, setup, room, Mode::podium(display, room));
}

}  // namespace

// Serves three entries of the scene table: the online race, the betting race and the event race.
void buildOnlineRaceScene() { buildRace<HeatRace>(); }

void buildTicketRaceScene() { buildRace<TicketRace>(); }

}  // namespace vx
