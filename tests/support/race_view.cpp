/*
 * Turns what one window tells about a race into claims, each a key with a value, so that windows
 * can be checked against each other. raceViewOfCurrentGame chooses between a racer's and a
 * spectator's reading, and disagreements then looks for keys with differing values. The two
 * readings meet only where they use the same key, such as "Ada fuel", and write the value the same
 * way, so a change of wording in one needs the same change in the other. text and parse carry a
 * view through plain text.
 */
#include "tests/support/race_view.h"

#include <fmt/format.h>

#include "engine/core/format.h"
#include "engine/net/room_client.h"
#include "engine/render/caption.h"
#include "engine/ui/text.h"
#include "game/online/race/info_hex.h"
#include "game/online/race/multiplayer_game_play.h"
#include "game/online/race/multiplayer_opponent.h"
#include "game/online/watching/l9_player_pos_ui.h"
#include "game/online/watching/l9_watcher_rpcs.h"
#include "game/race/control/online_display.h"
#include "game/race/control/online_setup.h"
#include "tests/support/driver.h"

namespace vx {
namespace {

std::string plain(const Caption& caption) { return withoutTags(caption.text); }

/// The part after "Pos: " and the like.
std::string afterLabel(const Caption& caption) {
    const std::string text = plain(caption);
    const std::size_t colon = text.find(": ");
    // "Pos: 3" gives "3"; a text without ": " is returned whole.
    return colon == std::string::npos ? text : text.substr(colon + 2);
}

std::string onTrackKey(int actor) { return "car " + toText(actor) + " on track"; }

bool isOnTrack(const MultiplayerOpponent& car) {
    return car.object().isActive() && car.object().childCount() > 0 && car.object().child(0).activeSelf();
}

/// A place of 0 is none, which no other window claims, so it differs from any.
void claimPlace(RaceView& view, const std::string& name, const std::string& place) {
    // A place is claimed both ways: Ada in place 2 gives "Ada place" = "2" and "place 2" = "Ada".
    // So two windows also disagree when they put different racers in the same place.
    view.claims[name + " place"] = place;
    if (place.empty() || place == "0") return;
    view.claims["place " + place] = name;
}

void readRacer(RaceView& view, const MultiplayerGamePlay& race) {
    const OnlineDisplay& display = *OnlineDisplay::ins();
    const std::string me = rooms().localPlayer().nickName;
    // Until the list is there and the time trial is over, the view stays without claims.
    if (!race.isReady || race.IsTimetrial) return;
    // A ticket room hides a car where it would overlap the player's, so only the cars of those who left compare.
    for (const auto& [actor, car] : OnlineSetup::self()->opponents) {
        // The room no longer knows an actor who has left, while the opponents still hold the car.
        if (!rooms().player(actor))
            view.claims[onTrackKey(actor)] = isOnTrack(car->get<MultiplayerOpponent>()) ? "yes" : "no";
    }
    if (race.isOver()) {
        view.claims["the race"] = race.finishers().empty() ? "cancelled" : "finished";
        // Numbered in the order of finishers(), so windows that order them differently disagree on
        // "finish 1" and so on.
        int place = 0;
        for (const Finisher& finisher : race.finishers()) {
            const std::string name = race.GetPlayerName(finisher.actor);
            view.claims["finish " + toText(++place)] = name;
            // The spectator's view takes this value from the text of its result table, so the two
            // decimals and the word must match what stands there.
            view.claims[name + " result"] = fixedText(finisher.totalTime, 2) + " seconds";
        }
        // Comes after the times, so under the same name a reason replaces a time.
        for (const auto& [actor, reason] : race.outOfRace) view.claims[race.GetPlayerName(actor) + " result"] = reason;
        for (std::size_t i = 0; i < display.txtPosName.size(); ++i) {
            view.claims["podium " + toText(static_cast<int>(i) + 1)] = display.txtPosName[i]->text;
        }
        return;
    }
    // Not shown, but what the places come from.
    view.claims["car " + toText(rooms().localActor()) + " progress"] = toText(race.NodeNum);
    // Only this window claims it: which car is its own.
    view.claims[me + " drives car"] = toText(rooms().localActor());
    for (const auto& [actor, car] : OnlineSetup::self()->opponents) {
        view.claims["car " + toText(actor) + " progress"] = toText(car->get<MultiplayerOpponent>().NodeNum);
    }
    // A player already in reachOrder makes no claims about place, leader, lap, gear or fuel.
    if (std::ranges::count(race.reachOrder, rooms().localActor()) > 0) return;
    claimPlace(view, me, race.txtMyPosition->text);
    view.claims["leader"] = race.txtLeadingPlayer->text;
    view.claims["place 1"] = race.txtLeadingPlayer->text;
    const std::string lap = display.LapNo_Txt->text;
    // "2/3" becomes "2". Without a slash find gives npos, and the whole text stays.
    view.claims[me + " lap"] = lap.substr(0, lap.find('/'));
    view.claims[me + " gear"] = display.HUD_Gear_Txt.text();
    view.claims[me + " fuel"] = display.Fuel_Indicator_Text.text();
}

void readSpectator(RaceView& view, const L9_SpectatorRPCs& watch) {
    if (watch.isOver()) {
        // The message counts only while its panel is switched on, as the text alone may be there
        // unseen.
        const bool cancelled =
            watch.msgPanel->activeSelf() && watch.msgTxt->text.find("Cancelled") != std::string::npos;
        view.claims["the race"] = cancelled ? "cancelled" : "finished";
        for (const std::string& line : split(watch.raceResultText->text, '\n')) {
            const std::vector<std::string> cells = split(line, ':');
            // A line of results has the name in its second cell and the result in its third;
            // shorter lines, such as an empty one, are passed over.
            if (cells.size() < 3) continue;
            const auto trim = [](std::string cell) {
                // Tabs go wherever they stand, but spaces only at the ends, so a name with a space
                // inside stays whole.
                std::erase(cell, '\t');
                while (!cell.empty() && cell.front() == ' ') cell.erase(0, 1);
                while (!cell.empty() && cell.back() == ' ') cell.pop_back();
                return cell;
            };
            view.claims[trim(cells[1]) + " result"] = trim(cells[2]);
        }
        return;
    }
    for (const auto& [actor, car] : watch.gamePlayers) {
        const RoomPlayer* racer = car->RoomPlayerRef();
        const bool onTrack = isOnTrack(*car);
        // Someone who has left has no room player any more and so no name to claim under. This key
        // goes by actor number, as in the racer's reading.
        if (!racer) view.claims[onTrackKey(actor)] = onTrack ? "yes" : "no";
        if (!racer || watch.outOfRace.contains(actor) || !onTrack) continue;
        const std::vector<Ref<Info_Hex>> hexes = car->object().findAllBelow<Info_Hex>();
        // A car without this display, or with a hidden one, claims nothing here.
        if (const Ref<Info_Hex> hex = hexes.empty() ? nullptr : hexes.front(); hex && hex->object().isActive()) {
            claimPlace(view, racer->nickName, afterLabel(*hex->Position_TextMesh));
            view.claims[racer->nickName + " gear"] = afterLabel(*hex->Gear_TextMesh);
            view.claims[racer->nickName + " fuel"] = afterLabel(*hex->Fuel_TextMesh);
        }
    }
    for (const Ref<Object>& row : watch.pp_ui_scr->PlayerPosition_R) {
        if (!row->activeSelf()) continue;
        // The columns used are 1 for the place, 3 for the name, 4 for the lap and 5 for the fuel,
        // each with its text on the cell's first child.
        const auto cell = [&](int index) { return row->child(index).child(0).get<Text>().text; };
        const std::string name = cell(3);
        const auto actor = std::ranges::find_if(watch.gamePlayers, [&](const auto& entry) {
            return entry.second->RoomPlayerRef() && entry.second->RoomPlayerRef()->nickName == name;
        });
        // The row gives only a name, so the racer is looked up by it; a row that matches no car,
        // or one out of the race, is left out.
        if (actor == watch.gamePlayers.end() || watch.outOfRace.contains(actor->first)) continue;
        // These keys repeat some of those from the displays on the cars, and where both exist the
        // row's value stands.
        claimPlace(view, name, cell(1));
        view.claims[name + " lap"] = cell(4);
        view.claims[name + " fuel"] = cell(5);
    }
}

}  // namespace

std::string RaceView::text() const {
    // The window's name is the first line and each claim a line "key=value", which is the form
    // parse expects.
    std::string lines = window + "\n";
    for (const auto& [key, value] : claims) lines += key + "=" + value + "\n";
    return lines;
}

RaceView RaceView::parse(const std::string& text) {
    const std::vector<std::string> lines = split(text, '\n');
    RaceView view{.window = lines.empty() ? "" : lines.front()};
    for (std::size_t i = 1; i < lines.size(); ++i) {
        // Split at the first equals sign, so a value may contain another but a key may not. Lines
        // without one, like the empty rest after the last line break, are dropped.
        const std::size_t equals = lines[i].find('=');
        if (equals != std::string::npos) view.claims[lines[i].substr(0, equals)] = lines[i].substr(equals + 1);
    }
    return view;
}

RaceView raceViewOfCurrentGame(const std::string& window) {
    RaceView view{.window = window};
    // A view without claims can contradict no other, so a game between scenes does no harm to a
    // comparison.
    if (runtime().sceneChangePending()) return view;
    // Outside a room neither reading is made, even if the race object is still there.
    if (const Ref<MultiplayerGamePlay> race = MultiplayerGamePlay::self(); race && rooms().inRoom()) {
        readRacer(view, *race);
    } else if (const Ref<L9_SpectatorRPCs> watch = L9_SpectatorRPCs::self(); watch && rooms().inRoom()) {
        readSpectator(view, *watch);
    }
    return view;
}

RaceView raceViewOf(Driver& game) {
    game.use();
    return raceViewOfCurrentGame(rooms().localPlayer().nickName);
}

std::vector<std::string> disagreements(const std::vector<RaceView>& views) {
    std::vector<std::string> found;
    std::map<std::string, std::pair<std::string, std::string>> first;
    for (const RaceView& view : views) {
        for (const auto& [key, value] : view.claims) {
            // try_emplace keeps the earliest claim of a key, and later ones are compared with that
            // alone. If three windows say 1, 2 and 2, two lines come out, both against the first
            // window.
            const auto [earlier, isNew] = first.try_emplace(key, view.window, value);
            if (!isNew && earlier->second.second != value) {
                found.push_back(fmt::format("{}: {} says \"{}\", {} says \"{}\"", key, earlier->second.first,
                                            earlier->second.second, view.window, value));
            }
        }
    }
    return found;
}

}  // namespace vx
