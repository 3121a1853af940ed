// vorlix-player: one headless game, signed in, that plays an online race on a real server as a person would, with an
// autopilot and a person's pauses. It prints what its screen shows of the race at the start, at each round and at the
// end, for a test that runs several of these at once to compare.
//
//     vorlix-player server=http://127.0.0.1:4000/ role=host racers=2 track=-1 seed=7 id=1 name=Ada ...
//
// Roles: host (makes the room and starts), racer, watcher (enters to watch and bets on the first racer). A racer with
// leave=N leaves the race by its back button at round N. Every line it prints begins with a word: "view" opens a view,
// whose claims follow until "end"; then "credits" and "done".
#include <fmt/format.h>

#include <csignal>
#include <cstdio>
#include <iostream>
#include <map>

#include "engine/core/format.h"
#include "engine/net/room_client.h"
#include "game/app/comunication.h"
#include "game/app/scenes.h"
#include "game/online/car_colors.h"
#include "game/online/online_session.h"
#include "game/online/race/multiplayer_game_play.h"
#include "game/online/rooms/multiplayer_controller.h"
#include "game/online/spectator/l9_spectator_rpcs.h"
#include "game/race/control/online_display.h"
#include "tests/support/autopilot.h"
#include "tests/support/online_race.h"
#include "tests/support/private_room.h"
#include "tests/support/race_view.h"
#include "tests/support/track_crew.h"

namespace vx {
namespace {

/// Game seconds for any one step of the way; the others' pace decides most waits.
constexpr float kPatience = 240;

using Arguments = std::map<std::string, std::string>;

Arguments readArguments(int count, char** values) {
    Arguments arguments;
    for (int i = 1; i < count; ++i) {
        const std::string argument = values[i];
        const std::size_t equals = argument.find('=');
        if (equals != std::string::npos) arguments[argument.substr(0, equals)] = argument.substr(equals + 1);
    }
    return arguments;
}

int number(const Arguments& arguments, const std::string& name, int fallback = 0) {
    const auto found = arguments.find(name);
    return found == arguments.end() ? fallback : parseInt(found->second).value_or(fallback);
}

std::string text(const Arguments& arguments, const std::string& name) {
    const auto found = arguments.find(name);
    return found == arguments.end() ? "" : found->second;
}

void say(const std::string& line) { std::cout << line << "\n" << std::flush; }

void show(const std::string& label, const RaceView& view) {
    say("view " + label);
    for (const auto& [key, value] : view.claims) say(key + "=" + value);
    say("end");
}

RaceMode modeNamed(const std::string& name) {
    if (name == "heat") return RaceMode::Heat;
    if (name == "ticket") return RaceMode::TicketRoom;
    if (name == "event") return RaceMode::GrandPrixEvent;
    return RaceMode::PrivateRoom;
}

class Player {
public:
    explicit Player(const Arguments& arguments)
        : arguments_(arguments), random_(static_cast<std::uint64_t>(number(arguments, "seed", 1))), game_(options()) {}

    void play() {
        const std::string role = text(arguments_, "role");
        if (role == "watcher") {
            watch();
        } else {
            race(role == "host");
        }
        goHome();
    }

private:
    DriverOptions options() const {
        TestAccount account{.id = number(arguments_, "id"),
                            .name = text(arguments_, "name"),
                            .email = text(arguments_, "email"),
                            .password = text(arguments_, "password"),
                            .token = text(arguments_, "token"),
                            .openLevels = number(arguments_, "levels", 1),
                            .credits = static_cast<float>(number(arguments_, "credits"))};
        return {.account = account,
                .seed = static_cast<std::uint64_t>(number(arguments_, "seed", 1)),
                .dataFolder = text(arguments_, "data"),
                .serverUrl = text(arguments_, "server"),
                .speed = static_cast<double>(number(arguments_, "speed", 1))};
    }

    void race(bool isHost) {
        const std::string password = text(arguments_, "password_room");
        const int track = number(arguments_, "track", 0);
        openRoomList(game_);
        if (isHost) {
            createRoom(game_, Party::kRoom, password);
        } else {
            game_.waitUntil([] { return !MultiplayerController::self()->loadingScreen->isActive(); }, "the list");
            // The password is asked for once the server has answered.
            pickRoom(game_, Party::kRoom);
            if (!password.empty()) {
                game_.waitUntil([this] { return game_.canPress("Password"); }, "the password", kPatience);
                game_.fill("Password", password);
                game_.press("Join room");
            }
            game_.waitUntil([] { return rooms().inRoom(); }, "the room", kPatience);
        }
        const int seat = number(arguments_, "seat");
        chooseTeamAndColor(game_, seat, (seat + 1) % kRoomColors);
        say("in room");
        if (isHost) {
            const int racerCount = number(arguments_, "racers", 2);
            game_.waitUntil(
                [&] { return std::ssize(racers()) == racerCount && MultiplayerController::self()->unadmitted.empty(); },
                "everybody's admission", kPatience);
            if (track >= 0) game_.press("Track " + toText(track + 1));
            game_.press("Play");
        }
        // The race scene may be on its way already.
        game_.waitUntil(
            [this] {
                const Ref<MultiplayerController> room = MultiplayerController::self();
                return !room || room->trackBuildingStarted || game_.sceneIndex() != scenes::kPrivateRooms;
            },
            "the building", kPatience);
        enterMode(modeNamed(text(arguments_, "mode")));
        // A person looks at the board before starting, and the others have heard of it by then.
        if (isHost) game_.wait(2);
        if (track < 0) TrackCrew({&game_}, number(arguments_, "seed", 1)).closeTrack();
        if (isHost) game_.pressWhenReady("Start race", kPatience);
        game_.waitForScene(scenes::kOnlineRace, kPatience);
        drive();
    }

    /// Through the race, with the pauses of a person between the moves.
    void drive() {
        const int leaveAt = number(arguments_, "leave", -1);
        MultiplayerGamePlay& race = *MultiplayerGamePlay::self();
        // After the coordinator's own receivers, so that the view is the one that the round's start left. A round that
        // a leaver completes is not shown: by the next message more may have happened.
        const auto showRound = [&] {
            if (race.roundsBegun == shownRounds_ + 1)
                show(fmt::format("{} round {}", name(), race.roundsBegun), raceViewOf(game_));
            shownRounds_ = race.roundsBegun;
        };
        rooms().onMessage(race, "UpdateTurn", [showRound](int) { showRound(); });
        rooms().onMessage(race, "StartRace", showRound);
        Autopilot pilot(game_, {.byKeys = true});
        float pause = 0;
        game_.waitUntil(
            [&] {
                if (!rooms().inRoom() || race.isOver()) return true;
                if (race.roundsBegun >= leaveAt && leaveAt > 0) return true;
                if (rooms().isMaster() && OnlineDisplay::ins()->btnRace->isActive()) {
                    const bool wasRacing = !race.IsTimetrial;
                    game_.press(OnlineDisplay::ins()->btnRace);
                    if (!wasRacing && !race.IsTimetrial) showRound();
                }
                if (!race.isReady || (pause -= kFrameTime) > 0) return false;
                if (pilot.tryRaceMove()) pause = random_.range(0.1f, 0.8f);
                return false;
            },
            "the race's end", 60 * 30);
        if (race.roundsBegun >= leaveAt && leaveAt > 0) {
            say("leaving");
            game_.pressWhenReady("Back");
            game_.pressWhenReady("Leave");
            return;
        }
        // The podium, and the figures of the last moves.
        game_.wait(1);
        show(name() + " end", raceViewOf(game_));
    }

    void watch() {
        // The room appears in the list once its builders have started.
        openRoomList(game_, true);
        // Until the room lets the spectator in, as a person keeps trying.
        float sincePress = kPatience;
        game_.waitUntil(
            [&] {
                if (rooms().inRoom()) return true;
                sincePress += kFrameTime;
                if (sincePress < 1) return false;
                const Ref<Object> row = roomListRow(Party::kRoom);
                if (game_.canPress("Buy ticket")) {
                    game_.press("Buy ticket");
                } else if (row && game_.canPress(row)) {
                    game_.press(row);
                } else {
                    return false;
                }
                sincePress = 0;
                return false;
            },
            "the room", kPatience);
        say("in room");
        game_.waitForScene(scenes::kSpectating, kPatience);
        bool hasBet = false;
        game_.waitUntil(
            [&] {
                if (!hasBet && game_.canPress("Bet")) {
                    game_.press("Bet");
                    hasBet = true;
                    say("bet");
                }
                const Ref<L9_SpectatorRPCs> watch = L9_SpectatorRPCs::self();
                return !rooms().inRoom() || (watch && watch->isOver());
            },
            "the race's end", 60 * 30);
        // The results come a moment after the last word.
        game_.wait(2);
        show(name() + " end", raceViewOf(game_));
    }

    void goHome() {
        // A message may lie over the way out.
        for (int tries = 0; tries < 20 && game_.sceneIndex() != scenes::kMainMenu; ++tries) {
            for (const char* wayOut : {"OK", "Main menu"}) {
                if (game_.canPress(wayOut)) {
                    game_.press(wayOut);
                    break;
                }
            }
            game_.wait(0.5f);
        }
        game_.waitForScene(scenes::kMainMenu, kPatience);
        // The menu asks the web service for the balance.
        game_.wait(3);
        say(fmt::format("credits {}", fixedText(app().VorlixCredits, 0)));
    }

    std::string name() const { return text(arguments_, "name"); }

    Arguments arguments_;
    Random random_;
    Driver game_;
    int shownRounds_ = 0;
};

}  // namespace
}  // namespace vx

int main(int argc, char** argv) {
    std::signal(SIGPIPE, SIG_IGN);
    try {
        vx::Player(vx::readArguments(argc, argv)).play();
        vx::say("done");
        return 0;
    } catch (const std::exception& failure) {
        vx::say(std::string("failed: ") + failure.what());
        return 1;
    }
}
