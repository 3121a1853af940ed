/*
 * Places the cars of an online race twice: first each in a pit box, then all on the grid. A
 * racer's index in the room's `playerIDs` is its box number, while the trial order gives its grid
 * place. `InitializeTimeTrial` has to run first, because it creates the opponents' cars and enters
 * them in `opponents`, from which `formGrid` later takes them. The player's owned parts come by a
 * service reply that may arrive at another moment, so its handler checks whether the race has
 * begun.
 */
#include "game/race/control/online_setup.h"

#include <algorithm>

#include "contract/room_races.h"
#include "contract/web_fields.h"
#include "engine/core/json.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/text_3d.h"
#include "engine/ui/text.h"
#include "game/app/comunication.h"
#include "game/app/services_handler.h"
#include "game/online/car_colors.h"
#include "game/online/online_session.h"
#include "game/online/race/multiplayer_opponent.h"
#include "game/online/race/race_keys.h"
#include "game/race/car/online_car.h"
#include "game/race/control/countdown_ui.h"
#include "game/race/control/online_display.h"
#include "game/race/control/sector_board.h"
#include "game/race/control/strat_parts.h"

namespace vx {
namespace {

RaceRoom& room() { return *RaceRoom::self(); }

// The count rises before the test for containment, so the first sector is 1. With the pieces
// sectorPiece, sectorPiece, pitPiece, an object in the second gives 2 and one in the third gives
// `kFinishSector`. Any other piece, or a place outside the track, gives `kNoSector`.
int GetSectorNumber(const Object& obj) {
    const Ref<Object> track = findObject("Track");
    int sector = 0;
    // Scene objects: the sectors are counted along the track's pieces, its children in driving order.
    for (const Ref<Object>& piece : track->children()) {
        const bool isSector = piece->name.starts_with("sectorPiece");
        if (isSector) ++sector;
        if (!obj.isWithin(*piece)) continue;
        return isSector ? sector : piece->name.starts_with("pitPiece") ? kFinishSector : kNoSector;
    }
    return kNoSector;
}

Material& paintOf(const Object& part) { return part.get<MeshRenderer>().material(); }

}  // namespace

void signPit(const Object& pit, Color color, const std::string& name) {
    // The painted surface is two levels above the marker, while the name hangs below it.
    paintOf(*pit.parent()->parent()).color = color;
    pit.child("sign/name").get<Text3D>().text = name;
}

// Changes the paint alone; the text on the sign stays as it is.
void signPitEmpty(const Object& pit) { paintOf(*pit.parent()->parent()).color = kEmptyPitColor; }

void signEmptyPits(int held) {
    // A negative `held` counts as 0. With 4 held, the boxes from 4 up are greyed, and numbers for
    // which the track has no box are skipped.
    for (int box = std::max(held, 0); box < kMostRacersInRoom; ++box) {
        if (const Ref<Object> pit = PitAt(box)) signPitEmpty(*pit);
    }
}

void signPitOut(const Object& pit) {
    constexpr std::string_view kOut = " (out)";
    paintOf(*pit.parent()->parent()).color = kGrey;
    // A reference, so the suffix lands on the sign itself. It is added once: "Ann" becomes "Ann
    // (out)" and stays so on a second call, and a blank sign stays blank.
    std::string& sign = pit.child("sign/name").get<Text3D>().text;
    if (!sign.empty() && !sign.ends_with(kOut)) sign += kOut;
}

SectorRules OnlineSetup::sectorRules() { return {.sectorOf = GetSectorNumber, .ofBuiltTrack = true, .hasBots = false}; }

void OnlineSetup::onSetUp() { service().GetMyStratParts({this, &OnlineSetup::takeOwnedParts}); }

void OnlineSetup::takeOwnedParts(const std::string& reply) {
    // A failed reply leaves the loadout as it was.
    if (Json::parse(reply)[webFields::kStatus] != webFields::kSucceeded) return;
    onlineLoadout() = ownedStratParts(reply);
    // A reply that comes after the start must neither empty the race's parts nor give used ones back.
    if (!OnlineCar::ins()->hasRaceBegun()) StratParts::self()->myStratParts.clear();
}

// Running out of time is entered as the largest float, which no real time can exceed.
void OnlineSetup::onTimeOver() { OnlineCar::ins()->endTimeTrial(kLargestFloat); }

void OnlineSetup::InitializeTimeTrial() {
    waitingUI->setActive(false);
    seatPlayer();
    for (const RoomPlayer& racer : racers()) {
        // The list holds the player too, who is already seated and must not get a puppet in the
        // same box.
        if (racer.actor != rooms().localActor()) seatOpponent(racer);
    }
    for (int box = 0; box < kMostRacersInRoom; ++box) {
        const Ref<Object> pit = PitAt(box);
        // Marks the other boxes, held or empty; the player's own keeps its tag.
        if (pit && box != room().myIndex) pit->parent()->tag = "boundry";
    }
    // Racers fill the boxes from 0 in list order, so the length of the list is the first empty
    // box.
    signEmptyPits(static_cast<int>(room().playerIDs.size()));
    recordTrialStart();
    StratParts::self()->IsTimeTrial = true;
    windClock();
}

// Without a box it logs and stops before the car is moved or painted.
void OnlineSetup::seatPlayer() {
    const Ref<Object> pit = PitAt(room().myIndex);
    if (!pit) return logError("No pit in timetrial");
    car().placeAt(pit->position(), headingOfPit(*pit));
    markOwnPit(*pit);
    RaceDisplay::ins()->LookatBilboards();

    // Until a colour is picked by hand it is clear, and the others see that of the number.
    // The room's colour, which the others see.
    const int number = colorNumberOf(rooms().localPlayer());
    // The colour number in the room comes first, then a colour picked by hand, then the app's own
    // number. With no room number and a clear `My_Color`, a `Color_No` of 3 gives `ColorAt(3)`.
    const Color color = number != kNoColor     ? ColorAt(number)
                        : app().My_Color.a > 0 ? app().My_Color
                                               : ColorAt(app().Color_No);
    signPit(*pit, color, rooms().localPlayer().nickName);
    paintCar(car().CarBodyOuter->child("Car"), color, app().Team_No);
    for (const char* part : {"Body", "Mirrorholders", "FrontWing"}) {
        paintOf(car().CarBodyInner->child(part)).color = color;
    }
}

// An actor that is not in the list has no box, so nothing changes.
void OnlineSetup::markOut(int actor) {
    const std::vector<int>& list = room().playerIDs;
    const auto entry = std::ranges::find(list, actor);
    if (entry == list.end()) return;
    if (const Ref<Object> pit = PitAt(static_cast<int>(entry - list.begin()))) signPitOut(*pit);
}

// A racer without a box gets no car and no entry in `opponents`, and `formGrid` then passes it
// over.
void OnlineSetup::seatOpponent(const RoomPlayer& racer) {
    const std::vector<int>& list = room().playerIDs;
    const auto entry = std::ranges::find(list, racer.actor);
    const Ref<Object> pit = entry == list.end() ? nullptr : PitAt(static_cast<int>(entry - list.begin()));
    if (!pit) return;

    Object& remoteCar = instantiate(opponentModel, pit->position(), euler(0, headingOfPit(*pit), 0));
    // The subclass picks the puppet's type; the rest of the seating is the same for both.
    MultiplayerOpponent& puppet = addPuppet(remoteCar, racer.actor);
    const Color color = ColorAt(colorNumberOf(racer));
    // Each racer has the track to itself in the trial.
    puppet.setSolid(false);
    puppet.OpName->text = racer.nickName;
    puppet.paint(color, racer.properties.getInt(playerKeys::kTeam));
    signPit(*pit, color, racer.nickName);
    opponents[racer.actor] = remoteCar;
}

void OnlineSetup::InitializeRace() {
    OnlineDisplay& display = *OnlineDisplay::ins();
    formGrid();
    hideClock();
    display.TimetrailPanel->setActive(false);
    app().DS_Lap = 1;
    // One more than the laps to race, because the display shows `maxLaps - 1`: 3 laps are stored
    // as 4 and shown as "/3". It must be set before `showLap` reads it.
    app().maxLaps = lapsToRace() + 1;
    display.LapNo_Txt->object().parent()->setActive(true);
    display.showLap(app().DS_Lap);
    // The boards showed the trial's times; the race has none yet.
    if (const Ref<SectorBoard> board = SectorBoard::ins()) board->clearPlayerTimes();

    car().IsTimeTrial = false;
    display.PitStop_Btn("fuel");
    display.PitStop_Btn("engine");
    OnlineCar::ins()->Initialize();

    StratParts& parts = *StratParts::self();
    parts.IsTimeTrial = false;
    parts.ResetStratParts();
    parts.takeFromGarage();

    // Walks a copy, since erasing from the room's own entries during the loop would upset the
    // walk. Those who were out for another reason than leaving may race again.
    for (const auto& [actor, reason] : std::vector(room().outOfRace.entries())) {
        if (reason != kDisconnected) room().outOfRace.erase(actor);
    }
    // Comes last, when the cars are on the grid and the trial flags of the car and the parts are
    // down.
    Countdown_UI::ins()->holdUnlessTimeTrial();
}

void OnlineSetup::formGrid() {
    const Ref<Object> pit = PitAt(room().myIndex);
    if (!pit) logError("No pit in race");
    // The whole grid shares one heading, that of the player's box, or the car's present one if
    // there is no box.
    const float heading = pit ? headingOfPit(*pit) : car().Rotate_Angle;

    int place = 0;
    for (const int actor : room().timeTrialOrder()) {
        // Counts each actor in the order, even one without a car here, so the others keep their
        // places. With the order 7, 4, 9 and no car for 4, racer 9 still stands at place 3.
        ++place;
        if (actor == rooms().localActor()) {
            car().placeAt(PositionAt(place, car().object()), heading);
        } else if (const auto found = opponents.find(actor); found != opponents.end()) {
            // The car is switched on before it is moved, and turns solid, which it was not in the
            // trial, only once it stands in its place.
            MultiplayerOpponent& puppet = found->second->setActive(true).get<MultiplayerOpponent>();
            puppet.Show();
            puppet.UpdatePositionImmediate(PositionAt(place, puppet.object()));
            puppet.UpdateRotationImmediate(heading);
            puppet.setSolid(true);
        }
    }
    // The boards face the player's car, which has just moved.
    RaceDisplay::ins()->LookatBilboards();
}

MultiplayerOpponent& Ryn_InitialSettingsForLevel::addPuppet(Object& remoteCar, int actor) const {
    return remoteCar.add<MultiplayerOpponent>(actor);
}

// Returned as the base type, so the shared set-up handles both kinds of puppet alike.
MultiplayerOpponent& TR_InitialSettingsForLevel::addPuppet(Object& remoteCar, int actor) const {
    return remoteCar.add<TR_MultiplayerOpponent>(actor);
}

// Read from the room, so the number can differ between ticket rooms.
int TR_InitialSettingsForLevel::lapsToRace() const { return roomRaces::ticketLaps(rooms().room().properties); }

}  // namespace vx
