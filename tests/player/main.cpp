// vorlix-player: one headless game, signed in, that plays an online race on a real server as a person would, with an
// autopilot and a person's pauses. It prints what its screen shows of the race at the start, at each round and at the
// end, for a test that runs several of these at once to compare.
//
//     vorlix-player server=http://127.0.0.1:4000/ role=host racers=2 track=-1 seed=7 id=1 name=Ada ...
//
// mode=private, heat, ticket or event: the way in is that mode's own lobby. Roles: host (makes the room and starts),
// racer, watcher (enters to watch, follows a racer and bets on the first), intruder (types the code that the host
// bought, borrow=its output file, and is turned away before the room). A racer with leave=N leaves the race by its back
// button at round N; one with hurry=1 goes home as soon as the race is over; one with pitcrash=1 drives into the pit
// lane, by a lane shift where one leads there, and turns into its curb, and answers that crash only once its log tells
// of it, as the driver of a real window does. Every line it prints begins with a word:
// "view" opens a view, whose claims follow until "end"; "heard" is a line of a spectator's pop-up, "refused" what an
// intruder was told, and "entered the room" if it got in all the same; then "credits" and "done".
#include <fmt/format.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <fstream>
#include <functional>
#include <iostream>
#include <map>
#include <optional>
#include <set>
#include <string_view>

#include "engine/core/format.h"
#include "engine/net/room_client.h"
#include "engine/render/caption.h"
#include "engine/ui/text.h"
#include "game/app/comunication.h"
#include "game/app/scenes.h"
#include "game/menu/information_pop_up.h"
#include "game/online/car_colors.h"
#include "game/online/online_session.h"
#include "game/online/race/multiplayer_game_play.h"
#include "game/online/race/race_keys.h"
#include "game/online/rooms/multiplayer_controller.h"
#include "game/online/tickets/tr_multiplayer_controller.h"
#include "game/online/watching/l9_watcher_rpcs.h"
#include "game/online/watching/watcher_cameras.h"
#include "game/race/control/online_display.h"
#include "tests/support/autopilot.h"
#include "tests/support/event_heats.h"
#include "tests/support/online_race.h"
#include "tests/support/private_room.h"
#include "tests/support/race_view.h"
#include "tests/support/ticket_room.h"
#include "tests/support/tournament.h"
#include "tests/support/track_crew.h"

namespace vx {
namespace {

/// Game seconds for any one step of the way; the others' pace decides most waits.
constexpr float kPatience = 240;
/// Real seconds for which a ticket room's list is watched after a lost server: longer than another server takes to
/// settle that server's rooms.
constexpr std::chrono::seconds kListPatience{12};
/// Where a race whose server was lost leads.
constexpr std::array kRoomLists{scenes::kPrivateRooms, scenes::kTicketRooms, scenes::kEventLobby};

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
        } else if (role == "intruder") {
            return intrude();
        } else {
            race(role == "host");
        }
        goHome();
    }

    /// What the game's room client logged, for a failure.
    void tellRoomLog() {
        for (const std::string& line : game_.log()) {
            if (line.find("Rooms: ") != std::string::npos) say("log: " + line);
        }
        game_.use();
        say(fmt::format("log: rooms {}", stateName(rooms().state())));
        for (const RoomListing& room : rooms().roomList()) say("log: listed " + room.toText());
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

    /// Presses the room's row (`pressRow` presses it and says so), or what its dialog asks for (`answerDialog` presses
    /// that and says so), once a second until the room lets the player in, as a person keeps trying.
    void tryTheRoom(float sincePress, const std::function<bool()>& pressRow,
                    const std::function<bool()>& answerDialog) {
        game_.waitUntil(
            [&] {
                if (rooms().inRoom()) return true;
                if ((sincePress += kFrameTime) < 1) return false;
                if (game_.canPress("OK")) {
                    game_.press("OK");
                } else if (!answerDialog() && !pressRow()) {
                    return false;
                }
                sincePress = 0;
                return false;
            },
            "the room", kPatience);
    }

    /// The join button of the room's row in a list of rooms.
    std::function<bool()> rowOf(const std::function<Ref<Object>()>& find) {
        return [this, find] {
            const Ref<Object> row = find();
            if (!row || !game_.canPress(row)) return false;
            game_.press(row);
            return true;
        };
    }

    RaceMode mode() const { return modeNamed(text(arguments_, "mode")); }
    int seat() const { return number(arguments_, "seat"); }

    /// From the home screen into the mode's room through the mode's own lobby, as a person goes.
    void enterRoom(bool isHost) {
        switch (mode()) {
            case RaceMode::PrivateRoom: return enterPrivateRoom(isHost);
            case RaceMode::Heat: return enterHeat();
            case RaceMode::TicketRoom: return enterTicketRoom(isHost);
            case RaceMode::GrandPrixEvent: return enterEventRoom();
        }
    }

    void enterPrivateRoom(bool isHost) {
        const std::string password = text(arguments_, "password_room");
        openRoomList(game_);
        if (isHost) return createRoom(game_, Party::kRoom, password);
        game_.waitUntil([] { return !MultiplayerController::self()->loadingScreen->isActive(); }, "the list");
        // The password is asked for once the server has answered, and a press on a row that the list is making anew is
        // lost: a person tries again.
        tryTheRoom(1, rowOf([] { return roomListRow(Party::kRoom); }), [&] {
            if (password.empty() || !game_.canPress("Password")) return false;
            game_.fill("Password", password);
            game_.press("Join room");
            return true;
        });
    }

    /// The heat's room fills up from the first racer who asks, and starts when it is full.
    void enterHeat() {
        openEvents({&game_}, "Online Qualifier", seat());
        openHeats(game_);
        setRoomSize(game_, number(arguments_, "racers", 2));
        game_.press(heatButton(game_, 1, "btnRace"));
        game_.waitUntil([] { return rooms().inRoom(); }, "the heat's room", kPatience);
    }

    void enterTicketRoom(bool isHost) {
        openTicketRooms(game_);
        if (isHost) {
            orderTicketRoom(game_, Party::kRoom, 5, 1);
            game_.waitUntil([] { return rooms().inRoom(); }, "the room", kPatience);
            return;
        }
        tryTheRoom(1, rowOf([] {
                       return buttonInRow(*TR_MultiplayerController::self()->roomsListPanel, Party::kRoom, "btnJoin");
                   }),
                   [&] {
                       if (!game_.canPress("Join room")) return false;
                       game_.press("Join room");
                       return true;
                   });
    }

    /// With a ticket bought in the shop, whose code the player types at the stage's room.
    void enterEventRoom() {
        const std::string code = tournament::buyTicketInShop(game_);
        say("ticket " + code);
        tournament::openList(game_);
        tournament::openStage(game_);
        tournament::knock(game_, tournament::kQualification, code);
        game_.waitUntil([] { return rooms().inRoom(); }, "the room", kPatience);
    }

    /// How the host sets the race going once everybody is in with a colour.
    void startTheRoom(int track) {
        switch (mode()) {
            case RaceMode::Heat: return;
            case RaceMode::GrandPrixEvent:
                if (track >= 0) game_.press("Track " + toText(track + 1));
                // The room starts when its clock has run down: a person waits for it.
                return tournament::hurryClock(game_);
            case RaceMode::PrivateRoom:
            case RaceMode::TicketRoom:
                if (track >= 0) game_.press("Track " + toText(track + 1));
                // Play waits until the host has heard every racer's colour.
                return game_.pressWhenReady("Play", kPatience);
        }
    }

    int raceScene() const {
        switch (mode()) {
            case RaceMode::TicketRoom: return scenes::kTicketRace;
            case RaceMode::GrandPrixEvent: return scenes::kEventRace;
            default: return scenes::kOnlineRace;
        }
    }

    void race(bool isHost) {
        const int track = number(arguments_, "track", 0);
        enterRoom(isHost);
        // A heat's room gives no choice: the colour and team are those chosen in the menu.
        if (mode() != RaceMode::Heat) {
            game_.waitForText("Choose your team", kPatience);
            chooseTeamAndColor(game_, seat(), (seat() + 1) % kRoomColors);
        }
        say("in room");
        if (isHost && mode() != RaceMode::Heat) {
            const int racerCount = number(arguments_, "racers", 2);
            // A person waits until everybody is in and has a colour.
            const auto hasColor = [](const RoomPlayer& racer) { return colorNumberOf(racer) != kNoColor; };
            game_.waitUntil(
                [&] {
                    const std::vector<RoomPlayer> field = racers();
                    return std::ssize(field) == racerCount && MultiplayerController::self()->unadmitted.empty() &&
                           std::ranges::all_of(field, hasColor);
                },
                "everybody's admission", kPatience);
            startTheRoom(track);
        }
        // The building scene may be on its way already.
        game_.waitUntil(
            [] {
                const Ref<MultiplayerController> room = MultiplayerController::self();
                return !room || room->trackBuildingStarted;
            },
            "the building", kPatience);
        // A person looks at the board before starting, and the others have heard of it by then.
        if (isHost) game_.wait(2);
        if (track < 0) TrackCrew({&game_}, number(arguments_, "seed", 1)).closeTrack();
        // The master starts; after a master has gone, the one who is master now.
        game_.waitUntil(
            [this] {
                if (game_.sceneIndex() == raceScene() && !runtime().sceneChangePending()) return true;
                if (rooms().isMaster() && game_.canPress("Start race")) game_.press("Start race");
                return false;
            },
            "the race", kPatience);
        drive();
    }

    /// Through the race, with the pauses of a person between the moves.
    void drive() {
        const int leaveAt = number(arguments_, "leave", -1);
        MultiplayerGamePlay& race = *MultiplayerGamePlay::self();
        // After the coordinator's own receivers, so that the view is the one that the round's start left. A round that
        // begins otherwise, as the player's own finish or a leaver can begin it, is not shown: by the next message more
        // may have happened, and the other windows begin it at another message.
        const auto showRound = [&] {
            if (race.roundsBegun == shownRounds_ + 1) {
                show(fmt::format("{} round {}", name(), race.roundsBegun), raceViewOf(game_));
            }
            shownRounds_ = race.roundsBegun;
        };
        rooms().onMessage(race, "UpdateTurn", [showRound](int) { showRound(); });
        rooms().onMessage(race, "StartRace", showRound);
        Autopilot pilot(game_, {.byKeys = true});
        bool crashesInPitLane = number(arguments_, "pitcrash") == 1;
        float pause = 0;
        game_.waitUntil(
            [&] {
                shownRounds_ = race.roundsBegun;
                if (!rooms().inRoom() || race.isOver()) return true;
                if (race.roundsBegun >= leaveAt && leaveAt > 0) return true;
                if (rooms().isMaster() && OnlineDisplay::ins()->btnRace->isActive()) {
                    const bool wasRacing = !race.IsTimetrial;
                    game_.press(OnlineDisplay::ins()->btnRace);
                    if (!wasRacing && !race.IsTimetrial) showRound();
                }
                if (!race.isReady || (pause -= kFrameTime) > 0) return false;
                if (crashesInPitLane && !race.IsTimetrial && pilot.isReady()) {
                    crashesInPitLane = false;
                    crashInPitLane(pilot);
                }
                if (pilot.tryRaceMove()) pause = random_.range(0.1f, 0.8f);
                return false;
            },
            "the race's end", 60 * 30);
        if (!rooms().isConnected()) {
            // The room's server is gone: the game says so in words.
            game_.wait(1);
            const std::vector<std::string> texts = game_.texts();
            const auto said = std::ranges::find_if(
                texts, [](const std::string& text) { return text.find("Disconnected") != std::string::npos; });
            say(said == texts.end() ? "lost the room without a word" : "lost the room: " + *said);
            const auto note = std::ranges::find_if(
                texts, [](const std::string& text) { return text.find("If it has stopped") != std::string::npos; });
            if (note != texts.end()) say("was told: " + *note);
        }
        if (race.roundsBegun >= leaveAt && leaveAt > 0) {
            say("leaving");
            game_.pressWhenReady("Back");
            game_.pressWhenReady("Leave");
            return;
        }
        // The podium, and the figures of the last moves. One in a hurry goes home as soon as the race is over.
        if (number(arguments_, "hurry") == 0) game_.wait(1);
        show(name() + " end", raceViewOf(game_));
    }

    void crashInPitLane(Autopilot& pilot) {
        const bool byLaneShift = pilot.driveIntoPitLane();
        const std::size_t before = game_.log().size();
        if (!pilot.crashInTurn()) return say("no turn meets a curb in the pit lane");
        const auto tells = [&] {
            return std::any_of(game_.log().begin() + static_cast<std::ptrdiff_t>(before), game_.log().end(),
                               [](const std::string& line) {
                                   return line.starts_with("Turn state: ") &&
                                          line.find(" crash_panel=1 ") != std::string::npos;
                               });
        };
        game_.waitUntil(tells, "a turn state that tells of the crash panel", 2);
        pilot.answerCrash();
        say(byLaneShift ? "crashed in the pit lane after a lane shift into it" : "crashed in the pit lane");
    }

    void watch() {
        if (mode() == RaceMode::GrandPrixEvent) {
            game_.pressWhenReady("Grand Prix Event");
            game_.waitForScene(scenes::kEventLobby);
            game_.pressWhenReady("Spectate");
            game_.waitForScene(scenes::kPrivateRooms);
        } else {
            openRoomList(game_, true);
        }
        // The room appears in the list once its builders have started. Until the room lets the spectator in, as a
        // person keeps trying.
        tryTheRoom(kPatience, rowOf([this] { return roomListRow(roomName()); }), [&] {
            if (!game_.canPress("Buy ticket")) return false;
            game_.press("Buy ticket");
            return true;
        });
        say("in room");
        game_.waitForScene(scenes::kSpectating, kPatience);
        // Behind one racer rather than above them all.
        game_.waitUntil([&] { return L9_SpectatorRPCs::self()->isRead && game_.canPress("Camera"); }, "the views",
                        kPatience);
        game_.choose("Camera", "Follow");
        say("watching");
        bool hasBet = false;
        std::set<std::string> heard;
        float offTrack = 0;
        bool hasStared = false;
        game_.waitUntil(
            [&] {
                if (!hasBet && game_.canPress("Bet")) {
                    game_.press("Bet");
                    hasBet = true;
                    say("bet");
                }
                const Ref<L9_SpectatorRPCs> watch = L9_SpectatorRPCs::self();
                if (watch) {
                    hear(heard);
                    // A person notices a view that shows nobody for two seconds while others still drive.
                    offTrack = showsAnEmptyBox(*watch) ? offTrack + kFrameTime : 0;
                    if (offTrack > 2 && !std::exchange(hasStared, true)) say("stares at an empty box");
                }
                return !rooms().inRoom() || (watch && watch->isOver());
            },
            "the race's end", 60 * 30);
        // The results come a moment after the last word.
        game_.wait(2);
        hear(heard);
        show(name() + " end", raceViewOf(game_));
    }

    /// Says each new line of the race's pop-up once.
    static void hear(std::set<std::string>& heard) {
        const Ref<Information_PopUp> news = Information_PopUp::Instance();
        if (!news || !news->AnimState) return;
        for (const std::string& line : split(withoutTags(news->Message_txt->text), '\n')) {
            if (heard.insert(line).second) say("heard: " + line);
        }
    }

    /// The camera follows a car that is off the track, while another is on it.
    static bool showsAnEmptyBox(const L9_SpectatorRPCs& watch) {
        const Ref<SpectatorCameras> cameras = watch.object().find<SpectatorCameras>();
        if (!cameras || !watch.isRead || cameras->view() != SpectatorView::Follow) return false;
        const Ref<MultiplayerOpponent> followed = cameras->selectedCar();
        const auto isRacing = [&](const auto& entry) {
            return entry.second->isShown() && !watch.outOfRace.contains(entry.first);
        };
        const bool someoneRaces = std::ranges::any_of(watch.gamePlayers, isRacing);
        return followed && someoneRaces && !followed->isShown() && !onlineSession().isTimeTrial;
    }

    /// Types a code that another player bought, as a person without a ticket of its own might.
    void intrude() {
        std::string code;
        float sinceLook = 1;
        game_.waitUntil(
            [&] {
                if ((sinceLook += kFrameTime) < 1) return false;
                sinceLook = 0;
                std::ifstream lender(text(arguments_, "borrow"));
                for (std::string line; std::getline(lender, line);) {
                    if (line.starts_with("ticket ")) code = line.substr(7);
                }
                return !code.empty();
            },
            "a code to borrow", kPatience);
        tournament::openList(game_);
        tournament::openStage(game_);
        tournament::knock(game_, tournament::kQualification, code);
        const MultiplayerController& room = *MultiplayerController::self();
        bool hasEntered = false;
        game_.waitUntil(
            [&] {
                hasEntered |= rooms().inRoom();
                return room.Message_Panel->isActive() && !rooms().inRoom();
            },
            "the refusal", kPatience);
        // The room's other players would have seen one who has no ticket come in.
        if (hasEntered) say("entered the room");
        // Words that a person has the time to read.
        game_.wait(3);
        if (room.Message_Panel->isActive()) say("refused: " + withoutTags(room.messageText->text));
        game_.waitUntil(
            [&] {
                if (game_.sceneIndex() == scenes::kMainMenu && !runtime().sceneChangePending()) return true;
                for (const char* wayOut : {"OK", "Back"}) {
                    if (game_.canPress(wayOut)) {
                        game_.press(wayOut);
                        break;
                    }
                }
                return false;
            },
            "the main menu", kPatience);
        game_.wait(3);
        say(fmt::format("credits {}", fixedText(app().VorlixCredits, 0)));
    }

    void goHome() {
        // A message may lie over the way out, and the way out may come a while after the end. A race whose server was
        // lost leads back to the room list, and the list's own way out to the menu.
        float sincePress = 1;
        bool atTheList = false;
        // A ticket room whose server was lost is settled by another server some seconds after the game is back at the
        // list, which is to show the refund once it has come without being opened again. The player stays there for
        // longer than the settling takes, and tells the balance that the list shows then.
        std::optional<std::chrono::steady_clock::time_point> listedSince;
        game_.waitUntil(
            [&] {
                if (game_.sceneIndex() == scenes::kMainMenu && !runtime().sceneChangePending()) return true;
                if (!atTheList && !runtime().sceneChangePending() &&
                    std::ranges::find(kRoomLists, game_.sceneIndex()) != kRoomLists.end()) {
                    atTheList = true;
                    say("back at the room list");
                    if (game_.sceneIndex() == scenes::kTicketRooms) listedSince = std::chrono::steady_clock::now();
                }
                if (listedSince) {
                    if (std::chrono::steady_clock::now() - *listedSince < kListPatience) return false;
                    say(fmt::format("list credits {}", fixedText(app().VorlixCredits, 0)));
                    listedSince.reset();
                }
                if ((sincePress += kFrameTime) < 1) return false;
                for (const char* wayOut : {"OK", "Main menu", "Back to the rooms", "Back"}) {
                    if (wayOut == std::string_view("Back") && !atTheList) continue;
                    if (game_.canPress(wayOut)) {
                        game_.press(wayOut);
                        sincePress = 0;
                        break;
                    }
                }
                return false;
            },
            "the main menu", kPatience);
        // The menu asks the web service for the balance.
        game_.wait(3);
        say(fmt::format("credits {}", fixedText(app().VorlixCredits, 0)));
    }

    std::string name() const { return text(arguments_, "name"); }
    std::string roomName() const {
        return mode() == RaceMode::GrandPrixEvent ? tournament::kQualification : Party::kRoom;
    }

    Arguments arguments_;
    Random random_;
    Driver game_;
    int shownRounds_ = 0;
};

}  // namespace
}  // namespace vx

int main(int argc, char** argv) {
    std::signal(SIGPIPE, SIG_IGN);
    std::optional<vx::Player> player;
    try {
        player.emplace(vx::readArguments(argc, argv));
        player->play();
        vx::say("done");
        return 0;
    } catch (const std::exception& failure) {
        vx::say(std::string("failed: ") + failure.what());
        if (player) player->tellRoomLog();
        return 1;
    }
}
