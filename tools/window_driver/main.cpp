// vorlix-window-driver: drives the player's car in a real game window, as a person at the keyboard would. It learns the
// race from the game's own log (the "Turn state" lines that the car writes while it waits, and the track that the
// builder saves), presses the button that a lesson's script makes glow, chooses each other move with the route planner
// on a headless copy of the same track, and makes every press through xdotool into the window. After a move it acts
// only on what the window wrote once the move was over.
//
//     vorlix-window-driver LOG WINDOW LEVEL [SECONDS]
//
// LEVEL is 1 to 8, the school level being played; 7 and 8 read their built track from the log. LEVEL 9 is a race of an
// online room, on the track that its racers built together or the one that the host chose, as the log tells. The
// driver starts at the newest scene in the log, and returns when the race is over, or when the car has not waited for a
// move for SECONDS (30). It goes into the pit box on the last lap from which the fuel, with a few moves to spare, would
// not reach the box again, and there presses the service buttons with the pointer, where a window of 1280 x 720 draws
// them.
//
//     vorlix-window-driver LOG WINDOW tutorial
//
// plays the guided tutorial, which has just begun in the window, to its last move, with the pointer that its car
// takes. It begins once the window's car has written its first state to LOG ("-": at once).
#include <fcntl.h>
#include <fmt/format.h>
#include <spawn.h>
#include <sys/file.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <functional>
#include <iostream>
#include <map>
#include <optional>
#include <regex>
#include <thread>

#include "content/world/build_site.h"
#include "content/world/pit_layout.h"
#include "content/world/tracks.h"
#include "engine/core/format.h"
#include "engine/core/json.h"
#include "engine/render/resources.h"
#include "engine/scene/prefab.h"
#include "game/app/comunication.h"
#include "game/app/scenes.h"
#include "game/online/rooms/room_mode.h"
#include "game/online/trackbuild/multiplayer_track_building_controller.h"
#include "game/race/car/car_core.h"
#include "game/race/control/lesson_display.h"
#include "game/race/control/race_display.h"
#include "game/race/control/tutorial_steps.h"
#include "game/track/lattice.h"
#include "game/track/track_info.h"
#include "game/track/track_pieces.h"
#include "tests/support/autopilot.h"
#include "tests/support/lessons.h"
#include "tests/support/level6.h"
#include "tests/support/route_planner.h"
#include "tests/support/school_race.h"
#include "tests/support/tutorial.h"

extern char** environ;

namespace vx {
namespace {

using Clock = std::chrono::steady_clock;

constexpr int kFuelReserve = 2;
/// Beyond the way into the next lap's pit box: a crash or a car in the way costs a few moves.
constexpr int kPitMargin = 4;
constexpr int kLastStintMargin = 12;
/// Real seconds that a press may take to show in the log before the driver looks again.
constexpr double kAnswerSeconds = 4;
/// The copy's screen, and the window's.
constexpr int kWindowHeight = 720;
/// A race of an online room.
constexpr int kRoomRace = 9;
/// Real seconds that a car in the way has to move on: longer than a turn that the car lets pass (about nine seconds),
/// since the bots move on in it, and a move onto a car that stands still is a crash that costs more than a turn.
constexpr auto kWaitForCarInTheWay = std::chrono::seconds(12);
/// Reads of the log, 80 ms apart, that find nothing new before the driver takes the state as settled: longer than
/// the quarter second between two lines that only move the others.
constexpr int kQuietReads = 8;
/// Reads that find the car's own state unchanged, which is all that a car alone needs.
constexpr int kOwnQuietReads = 3;
constexpr auto kLongestSettling = std::chrono::milliseconds(2500);
/// The longest that a move may take to end in the window, turn and glide, before the driver gives up waiting for it.
constexpr auto kLongestMove = std::chrono::seconds(10);
/// The laps of a room's race, as its builder hands them over.
constexpr int kRoomLaps = 4;

/// What a "Turn state" line says.
struct TurnState {
    std::map<std::string, std::string> words;
    std::vector<Vec3> others;

    double number(const std::string& name) const {
        const auto found = words.find(name);
        return found == words.end() ? 0 : parseFloat(found->second).value_or(0);
    }
    bool flag(const std::string& name) const { return number(name) != 0; }
    Vec3 position() const {
        return {static_cast<float>(number("x")), static_cast<float>(number("y")), static_cast<float>(number("z"))};
    }
};

std::optional<TurnState> readTurnState(const std::string& line) {
    const std::size_t at = line.find("Turn state: ");
    if (at == std::string::npos) return std::nullopt;
    TurnState state;
    std::istringstream words(line.substr(at + 12));
    for (std::string word; words >> word;) {
        const std::size_t equals = word.find('=');
        if (equals == std::string::npos) continue;
        state.words[word.substr(0, equals)] = word.substr(equals + 1);
    }
    std::istringstream others(state.words["others"]);
    for (std::string pair; std::getline(others, pair, ',');) {
        const std::size_t colon = pair.find(':');
        if (colon == std::string::npos) continue;
        state.others.push_back(
            {parseFloat(pair.substr(0, colon)).value_or(0), 0, parseFloat(pair.substr(colon + 1)).value_or(0)});
    }
    // The others stand on the same road as the car.
    for (Vec3& other : state.others) other.y = static_cast<float>(state.number("y"));
    return state;
}

/// Runs xdotool with these words and waits for it.
void xdotool(const std::vector<std::string>& words) {
    std::vector<std::string> command{"xdotool"};
    command.insert(command.end(), words.begin(), words.end());
    std::vector<char*> argv;
    for (std::string& word : command) argv.push_back(word.data());
    argv.push_back(nullptr);
    pid_t child = 0;
    if (posix_spawnp(&child, "xdotool", nullptr, nullptr, argv.data(), environ) != 0) {
        throw std::runtime_error("cannot start xdotool");
    }
    int status = 0;
    waitpid(child, &status, 0);
}

/// The keyboard of this X display, held by one driver at a time.
class KeyboardHold {
public:
    KeyboardHold() {
        const char* display = std::getenv("DISPLAY");
        std::string path = fmt::format("/tmp/vorlix-window-driver{}.lock", display ? display : "");
        file_ = open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
        if (file_ >= 0) flock(file_, LOCK_EX);
    }
    ~KeyboardHold() {
        if (file_ >= 0) close(file_);
    }
    KeyboardHold(const KeyboardHold&) = delete;
    KeyboardHold& operator=(const KeyboardHold&) = delete;

private:
    int file_ = -1;
};

class WindowDriver {
public:
    WindowDriver(std::string log, std::string window, int level, double idleSeconds)
        : logPath_(std::move(log)), window_(std::move(window)), level_(level), idleSeconds_(idleSeconds) {
        // From the newest scene on: its car may be waiting already.
        std::ifstream file(logPath_);
        for (std::string line; file.good();) {
            const std::streamoff start = file.tellg();
            if (!std::getline(file, line)) break;
            if (line.find("OnSceneLoaded") != std::string::npos) offset_ = start;
        }
        // A built track was saved before the race began.
        if (level_ >= 7) readBuiltTrack();
    }

    void run() {
        Clock::time_point lastState = Clock::now();
        std::optional<TurnState> seen;
        for (;;) {
            std::optional<TurnState> state = nextState();
            if (!state) {
                // A press that the window never answered: the driver looks again at what it shows.
                if (awaited_ && Clock::now() > awaited_->until && seen) {
                    say("the last press was not answered");
                    awaited_.reset();
                    act(*seen);
                    continue;
                }
                const double idle = std::chrono::duration<double>(Clock::now() - lastState).count();
                if (idle > idleSeconds_) return say("no move asked for a while");
                std::this_thread::sleep_for(std::chrono::milliseconds(100));
                continue;
            }
            lastState = Clock::now();
            seen = state;
            if (state->flag("over")) return say("the race is over");
            if (!isAnswer(*state)) continue;
            act(*state);
        }
    }

private:
    static void say(const std::string& line) { std::cout << line << "\n" << std::flush; }

    /// A state written before the window has answered the last press (a shift is written before the move that
    /// follows it, and a car that glides writes nothing) shows a car that has not yet moved: the driver waits for
    /// one that has, as a player watches the car stop before pressing again.
    bool isAnswer(const TurnState& state) {
        if (!awaited_) return true;
        const bool interrupted = state.flag("crash_panel");
        if (!interrupted && !awaited_->shows(state) && Clock::now() < awaited_->until) return false;
        awaited_.reset();
        return true;
    }

    /// After a press that moves the car: the next state to act on is one after the move.
    void awaitMove(const TurnState& before) {
        const double moves = before.number("moves");
        awaited_ = Awaited{.shows = [moves](const TurnState& after) { return after.number("moves") > moves; },
                           .until = Clock::now() + kLongestMove};
    }

    /// The newest state that the log holds, once the game has written no newer one for a moment. The others' places
    /// are written a few times a second while they move: the moment is longer than that, so that a car still on its
    /// way is not taken for one that stands where it was last written. Others that keep moving, as in a time trial
    /// that all drive at once, hold the car up for a few seconds at most.
    std::optional<TurnState> nextState() {
        std::optional<TurnState> latest;
        const Clock::time_point start = Clock::now();
        for (int quiet = 0, ownQuiet = 0; quiet < kQuietReads;) {
            std::optional<TurnState> read = readNewLines();
            if (read) {
                const bool ownChanged = !latest || withoutOthers(*latest) != withoutOthers(*read);
                latest = std::move(read);
                quiet = 0;
                if (ownChanged) ownQuiet = 0;
            } else {
                ++quiet;
                ++ownQuiet;
            }
            if (!latest) return std::nullopt;
            if (ownQuiet >= kOwnQuietReads && Clock::now() - start > kLongestSettling) break;
            std::this_thread::sleep_for(std::chrono::milliseconds(80));
        }
        return latest;
    }

    static std::map<std::string, std::string> withoutOthers(const TurnState& state) {
        std::map<std::string, std::string> words = state.words;
        words.erase("others");
        return words;
    }

    std::optional<TurnState> readNewLines() {
        std::ifstream file(logPath_);
        file.seekg(0, std::ios::end);
        // The log was rotated.
        if (file.tellg() < offset_) offset_ = 0;
        file.seekg(offset_);
        std::optional<TurnState> latest;
        for (std::string line; std::getline(file, line);) {
            if (file.eof()) break;
            offset_ = file.tellg();
            std::optional<TurnState> state = readTurnState(line);
            if (!state) continue;
            if (state->flag("trial") && state->number("moves") == 0) trialStart_ = state->position();
            latest = std::move(state);
        }
        return latest;
    }

    /// The track of the latest race: the one saved as the builder closed it, the ready-made one that a room chose, or
    /// the pieces that a room's racer named.
    void readBuiltTrack() {
        std::string saved;
        const std::regex piece(R"((\w+) : Pos: \(([-0-9.]+), ([-0-9.]+), ([-0-9.]+)\))");
        const std::regex choice(R"(\] Track: (-?[0-9]+)$)");
        TrackInfo pieces;
        // The log may have been turned over since the track was saved: the older part comes first.
        std::string older = logPath_;
        if (older.ends_with(".log")) older.insert(older.size() - 4, ".1");
        for (const std::string& path : {older, logPath_}) {
            std::ifstream file(path);
            for (std::string line; std::getline(file, line);) {
                std::smatch found;
                if (const std::size_t at = line.find("Saving Track: "); at != std::string::npos) {
                    saved = line.substr(at + 14);
                    readyMade_.reset();
                } else if (std::regex_search(line, found, choice)) {
                    // A room logs its choice as it starts; -1 is a track to build.
                    const int number = std::stoi(found[1]);
                    readyMade_ = number >= 0 ? std::optional(number) : std::nullopt;
                    if (!readyMade_) saved.clear();
                } else if (std::regex_search(line, found, piece)) {
                    if (found[1].str() == kPitToken) pieces = TrackInfo{};
                    pieces.AddToken(found[1].str(), {std::stof(found[2]), std::stof(found[3]), std::stof(found[4])},
                                    kNoRotation);
                }
            }
        }
        if (level_ != kRoomRace) readyMade_.reset();
        if (readyMade_) return;
        if (!saved.empty()) {
            track_ = TrackInfoReceiver::fromJson(Json::parse(saved)).info();
            return;
        }
        if (pieces.track_tokens.empty()) throw std::runtime_error("the log holds no track");
        track_ = pieces;
    }

    Driver& mirror() {
        if (mirror_) return *mirror_;
        mirror_.emplace();
        Driver& game = *mirror_;
        if (level_ <= 2) {
            enterLesson(game, schoolMode(level_));
        } else if (level_ <= 5) {
            enterSchoolRace(game, schoolMode(level_));
        } else if (level_ == 6) {
            enterLevel6(game);
        } else {
            game.step();
            DestroyTrack();
            game.loadScene(scenes::kMainMenu);
            // A room's race is planned as a school race on the same track: every mode races in the same places.
            app().DS_LVL = level_ == kRoomRace ? Mode::TrackBuilding : schoolMode(level_);
            app().DS_SUB_LVL = 1;
            app().DS_Lap = 0;
            app().maxLaps = level_ == 8 ? 6 : level_ == kRoomRace ? kRoomLaps : 4;
            auto& tools = addTrackTools(createObject("Scripts"));
            if (level_ == kRoomRace) {
                layRoomTrack(tools);
            } else {
                Object& track = createObject("Track").setPosition(kTrackOrigin);
                tools.LoadTrack(*track_);
                freezeTrack(track);
                game.step();
                boundAndPose(track, kRaceHeight);
            }
            game.loadScene(scenes::kBuiltTrackRace);
        }
        game.step(3);
        planner_.emplace();
        // The lessons' finish lies just behind the start, and level 2 is finished only by the pit lane, so their way
        // round is named.
        const auto named = [](std::initializer_list<Hex> cells) {
            std::vector<Vec3> places;
            for (const Hex cell : cells) places.push_back(placeOf(cell));
            return places;
        };
        if (level_ == 1) waypoints_ = named({Hex{-9, 3}, kLevelOneHalfWayCell, Hex{14, 1}, kLevelOneWinCell});
        if (level_ == 2) waypoints_ = named({Hex{11, 1}, kPitEntryCell, Hex{5, -3}});
        readPitButtons();
        return game;
    }

    /// A room's track as its racers' games lay it for the race: the ready-made one that the room chose, given its
    /// sectors, or the one that they built, saved with its sectors.
    void layRoomTrack(TrackManager& tools) {
        Object* track = nullptr;
        if (readyMade_) {
            const Prefab model = resources().prefab(std::string(RoomMode().readyMadeTracks) + toText(*readyMade_ + 1));
            track = &instantiate(model, kRoomTrackOrigin, kNoRotation);
            track->name = "Track";
            AdjustSectors(*track, tools.sectorObject);
        } else {
            track = &createObject("Track").setPosition(kRoomTrackOrigin);
            tools.LoadTrack(*track_);
        }
        mirror_->step();
        layRoomTrackForRace(*track);
    }

    /// The pit panel's buttons, where the copy draws them.
    void readPitButtons() {
        Driver& game = *mirror_;
        if (!RaceDisplay::ins()) return;
        RaceDisplay::ins()->showPitStop(true);
        game.step(2);
        for (const char* name : {"Refuel", "Repair motor", "Rain tyres", "Cloud tyres", "Sun tyres", "Drive"}) {
            if (!game.canPress(name)) continue;
            // The copy counts pixels up from the bottom, the window down from the top.
            const Vec2 pixel = game.pixelOf(Ref<Object>(game.find(name)));
            pitButtons_[name] = {pixel.x, static_cast<float>(kWindowHeight) - pixel.y};
        }
        RaceDisplay::ins()->showPitStop(false);
        game.step(2);
    }

    void act(const TurnState& state) {
        mirror().use();
        if (state.flag("pit")) return servicePit(state);
        if (state.flag("crash_panel")) return answerCrash(state);
        if (!state.flag("ready") || state.flag("paused")) return;
        if (level_ <= 2) {
            // The window's own lesson says which button it asks for: its script may stand elsewhere than any copy's,
            // after a repeat, a refused press or a free lap.
            const std::string glow = state.words.contains("glow") ? state.words.at("glow") : "-";
            if (glow != "-") return followGlow(state, glow);
            // Between two steps of the script no button glows for a moment.
            if (state.number("step") <= kLastLessonStep) return;
            if (!freeSince_) startFreeDriving(state);
        }
        if (state.flag("top_view")) return key("space");
        const std::optional<PlannedMove> move = chooseMove(state);
        if (!move) return say(blockedSince_ ? "a car is in the way" : "no route from here");
        blockedSince_.reset();
        say(fmt::format("from cell {} heading {} gear {}: {} in gear {} to cell {} heading {}", move->from.cell,
                        move->from.heading, move->from.gear, move->button->name, move->gear, move->to.cell,
                        move->to.heading));
        const int gear = static_cast<int>(state.number("gear"));
        for (int shift = gear; shift != move->gear; shift += move->gear > shift ? 1 : -1) {
            key(move->gear > shift ? "r" : "f");
        }
        key(keyOf(move->button->name));
        awaitMove(state);
    }

    static std::string keyOf(std::string_view button) {
        static const std::map<std::string_view, std::string> keys{{"F", "w"},  {"L1", "q"},     {"R1", "e"},
                                                                  {"L2", "a"}, {"R2", "d"},     {"S", "r"},
                                                                  {"B", "f"},  {"TV", "space"}, {"Cockpit", "space"}};
        return keys.at(button);
    }

    /// A lesson takes only the button of its step, the one that glows in the window.
    void followGlow(const TurnState& state, const std::string& button) {
        key(keyOf(button));
        if (findMoveButton(button)) return awaitMove(state);
        // A shift or a change of view is answered at once, with a new step.
        const double step = state.number("step");
        awaited_ = Awaited{.shows = [step](const TurnState& after) { return after.number("step") != step; },
                           .until = Clock::now() + std::chrono::seconds(static_cast<int>(kAnswerSeconds))};
    }

    /// The lesson's script is over, or was never run: from here the driver plans. The named way round begins after
    /// the cells that the script has already driven.
    void startFreeDriving(const TurnState& state) {
        freeSince_ = static_cast<int>(state.number("moves"));
        if (level_ != 1 || *freeSince_ == 0) return;
        // The script drives the path's cells in order: the waypoints up to the car's cell lie behind it.
        const std::vector<Hex> scripted = levelOnePath();
        const auto indexOf = [&](Vec3 place) {
            const auto nearest =
                std::ranges::min_element(scripted, {}, [&](Hex cell) { return distance(placeOf(cell), place); });
            return nearest - scripted.begin();
        };
        const auto here = indexOf(state.position());
        // The last, the winning cell, lies just behind the start and so at the path's head: it always stays.
        const Vec3 win = waypoints_.back();
        // A script that has come round past the last of the others has ended its lap at the arch: the free lap is a
        // whole one, and every waypoint lies ahead.
        const bool lapDone =
            std::ranges::all_of(waypoints_, [&](Vec3 place) { return place == win || indexOf(place) < here; });
        if (!lapDone) std::erase_if(waypoints_, [&](Vec3 place) { return place != win && indexOf(place) <= here; });
        say(fmt::format("free driving from move {}, {} waypoints ahead", *freeSince_, waypoints_.size()));
    }

    RouteRequest request(const TurnState& state) const {
        const int cell = planner_->cellAt(state.position());
        const bool pitLane = cell != kNoCell && planner_->isPitLane(cell);
        const int gear = static_cast<int>(state.number(pitLane ? "gear" : "start_gear"));
        RouteRequest wanted{.start = {cell, headingIndex(static_cast<float>(state.number("yaw"))),
                                      isReverse(gear) ? kReverseGear : gear},
                            .topGear = state.flag("wrong_tyres") ? kTopGearOnWrongTyres : kTopGear,
                            .crashCount = static_cast<int>(state.number("damage")),
                            .gearsLocked = state.number("moves") == 0,
                            .upShiftHeld = state.flag("speeder_held")};
        const bool leavesForTrial = state.flag("trial") && state.number("lap") == 0;
        if (state.flag("pit_closed") && !leavesForTrial) {
            const Ref<Object> block = findObject("Block_Pit/pit_collider");
            if (block) wanted.closedCell = planner_->cellAt(block->position());
        }
        // In the time trial each racer has the track to itself: the others' cars drive through it.
        if (!state.flag("trial")) {
            for (const Vec3 other : state.others) wanted.takenCells.push_back(planner_->cellAt(other));
        }
        return wanted;
    }

    /// A car in the way may move on: the driver waits for it a while before it plans through it, as any route then
    /// ends in a crash.
    std::optional<Route> plan(RouteRequest wanted) const {
        std::optional<Route> route = planner_->plan(wanted);
        if (!route && !wanted.takenCells.empty()) {
            if (!blockedSince_) blockedSince_ = Clock::now();
            if (Clock::now() - *blockedSince_ < kWaitForCarInTheWay) return std::nullopt;
            wanted.takenCells.clear();
            route = planner_->plan(wanted);
        }
        return route;
    }

    std::optional<PlannedMove> chooseMove(const TurnState& state) {
        if (!waypoints_.empty()) return moveToWaypoint(state);
        RouteRequest lap = request(state);
        if (lap.start.cell == kNoCell) return std::nullopt;
        lap.crossings = 2;
        const std::optional<Route> route = plan(lap);
        // An empty way into the pit is one that a car stands in for now.
        if (std::optional<Route> toPit = pitStopIfDue(state, route)) {
            return toPit->empty() ? std::nullopt : std::optional(toPit->front());
        }
        if (!route || route->empty()) return std::nullopt;
        return route->front();
    }

    /// The way into the pit box, once the fuel will not last: a driver who has made up their mind keeps to it until
    /// the lap is over. While another car stands in that way, the driver waits for it, as on the lap, rather than
    /// drive past the pit lane: none when there is no such way, and an empty one while the car waits.
    std::optional<Route> pitStopIfDue(const TurnState& state, const std::optional<Route>& twoCrossings) {
        const std::optional<Vec3> box = ownBox();
        if (state.flag("trial") || !box) return std::nullopt;
        const int lap = static_cast<int>(state.number("lap"));
        if (pitLap_ != lap) {
            if (!needsFuel(state, twoCrossings)) return std::nullopt;
            pitLap_ = lap;
            say(fmt::format("fuel {} will not last: to the pit", state.number("fuel")));
        }
        RouteRequest pit = request(state);
        pit.goalCell = planner_->cellAt(*box);
        pit.stopsOnGoal = pit.usesPitLane = true;
        std::optional<Route> toPit = plan(pit);
        if (!toPit && blockedSince_) {
            RouteRequest clear = pit;
            clear.takenCells.clear();
            const std::optional<Route> free = planner_->plan(clear);
            if (free && !free->empty() && state.number("fuel") >= static_cast<double>(free->size())) return Route{};
        }
        const bool reachable = toPit && !toPit->empty() && state.number("fuel") >= static_cast<double>(toPit->size());
        if (!reachable) {
            // Past the pit lane's mouth, or beyond the fuel: the car drives on.
            say("no way into the pit from here");
            pitLap_.reset();
            return std::nullopt;
        }
        return toPit;
    }

    /// Whether the fuel lasts over this lap and into the pit box on the next one, with moves to spare for a crash or a
    /// car in the way. The last stint keeps more to spare: crashes come often where the cars are lapped, and a damaged
    /// motor takes longer ways. On the last lap the pit lane is a longer way to the flag, taken when the fuel would
    /// reach the box but hardly the flag.
    bool needsFuel(const TurnState& state, const std::optional<Route>& twoCrossings) const {
        const int crossingsLeft = app().maxLaps - static_cast<int>(state.number("lap"));
        if (crossingsLeft <= 0) return false;
        const double fuel = state.number("fuel");
        // A tank that lasts to the flag, with the last stint's moves to spare, needs no stop, wherever the box lies.
        RouteRequest wholeRace = request(state);
        wholeRace.crossings = crossingsLeft;
        const std::optional<Route> rest = plan(wholeRace);
        if (rest && fuel >= static_cast<double>(std::ssize(*rest) + kFuelReserve + kLastStintMargin)) return false;
        if (crossingsLeft == 1) {
            const std::optional<Route> toFlag = plan(request(state));
            return toFlag && fuel < static_cast<double>(std::ssize(*toFlag) + kFuelReserve);
        }
        if (crossingsLeft == 2) {
            return twoCrossings &&
                   fuel < static_cast<double>(std::ssize(*twoCrossings) + kFuelReserve + kLastStintMargin);
        }
        const std::optional<Route> toLine = plan(request(state));
        if (!toLine || toLine->empty()) return false;
        RouteRequest nextPit = request(state);
        nextPit.start = toLine->back().to;
        nextPit.gearsLocked = nextPit.upShiftHeld = false;
        nextPit.takenCells.clear();
        nextPit.goalCell = planner_->cellAt(*ownBox());
        nextPit.stopsOnGoal = nextPit.usesPitLane = true;
        const std::optional<Route> intoPit = plan(nextPit);
        // A lap on which the box cannot be reached is no lap to leave the stop for.
        if (!intoPit) return true;
        return fuel < static_cast<double>(std::ssize(*toLine) + std::ssize(*intoPit) + kFuelReserve + kPitMargin);
    }

    std::optional<PlannedMove> moveToWaypoint(const TurnState& state) {
        while (!waypoints_.empty()) {
            RouteRequest wanted = request(state);
            if (wanted.start.cell == kNoCell) return std::nullopt;
            wanted.goalCell = planner_->cellAt(waypoints_.front());
            const std::optional<Route> route = plan(wanted);
            if (!route) return std::nullopt;
            if (!route->empty()) {
                if (route->front().goalsMet > 0) waypoints_.erase(waypoints_.begin());
                return route->front();
            }
            waypoints_.erase(waypoints_.begin());
        }
        return std::nullopt;
    }

    /// The player's own pit box. In a room it is the one that the car left for its time trial; the copy's box is the
    /// school's.
    std::optional<Vec3> ownBox() const {
        if (level_ == kRoomRace) return trialStart_;
        const Ref<Object> box = findWithTag("garage");
        return box ? std::optional(box->position()) : std::nullopt;
    }

    void answerCrash(const TurnState& state) {
        RouteRequest wanted = request(state);
        wanted.start.gear = 1;
        wanted.upShiftHeld = true;
        const float yaw = static_cast<float>(state.number("yaw"));
        std::string best = "Up";
        std::size_t fewest = std::numeric_limits<std::size_t>::max();
        for (const auto& [answer, turn] : {std::pair{"Up", 0.0f}, {"Left", -60.0f}, {"Right", 60.0f}}) {
            wanted.start.heading = headingIndex(yaw + turn);
            const std::optional<Route> route = planner_->plan(wanted);
            if (!route || route->size() >= fewest) continue;
            best = answer;
            fewest = route->size();
        }
        key(best);
        awaitAnswer();
    }

    void servicePit(const TurnState& state) {
        pitLap_.reset();
        click("Refuel");
        if (state.number("damage") > 0) click("Repair motor");
        if (state.flag("wrong_tyres")) {
            const int weather = static_cast<int>(state.number("weather"));
            if (weather >= 1 && weather <= 3) click(std::array{"Rain tyres", "Cloud tyres", "Sun tyres"}[weather - 1]);
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(500));
        click("Drive");
        awaitAnswer();
        // A press that the window did not take is made again, as a player would.
        awaited_ = Awaited{.shows = [](const TurnState& after) { return !after.flag("pit"); },
                           .until = Clock::now() + std::chrono::seconds(static_cast<int>(kAnswerSeconds))};
    }

    /// The keys go to the window with the focus, which the drivers of the other windows on the display move too: each
    /// holds the display's keyboard from its focus to its key.
    void key(const std::string& name) {
        say("key " + name);
        const KeyboardHold hold;
        xdotool({"windowraise", window_, "windowfocus", "--sync", window_});
        xdotool({"key", "--delay", "60", name});
    }

    void click(const std::string& button) {
        const auto found = pitButtons_.find(button);
        if (found == pitButtons_.end()) return say("no place for " + button);
        const Vec2 pixel = found->second;
        say(fmt::format("click {} at {:.0f},{:.0f}", button, pixel.x, pixel.y));
        xdotool({"mousemove", "--window", window_, toText(static_cast<int>(pixel.x)), toText(static_cast<int>(pixel.y)),
                 "click", "1"});
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
    }

    /// Until the log has grown, or a while has passed.
    void awaitAnswer() {
        const Clock::time_point start = Clock::now();
        while (std::chrono::duration<double>(Clock::now() - start).count() < kAnswerSeconds) {
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
            std::ifstream file(logPath_);
            file.seekg(0, std::ios::end);
            if (file.tellg() != offset_) return;
        }
    }

    std::string logPath_;
    std::string window_;
    int level_;
    double idleSeconds_;
    std::streamoff offset_ = 0;
    std::optional<TrackInfo> track_;
    /// The number of a room's ready-made track, from 0.
    std::optional<int> readyMade_;
    std::optional<Driver> mirror_;
    std::optional<RoutePlanner> planner_;
    std::map<std::string, Vec2> pitButtons_;
    std::vector<Vec3> waypoints_;
    struct Awaited {
        std::function<bool(const TurnState&)> shows;
        Clock::time_point until;
    };
    /// What the window must show before the driver presses again.
    std::optional<Awaited> awaited_;
    /// The move count at which the lesson left its script for free driving.
    std::optional<int> freeSince_;
    std::optional<Vec3> trialStart_;
    /// The lap on which the car is on its way to the pit box.
    std::optional<int> pitLap_;
    /// Since when every route has led through another car.
    mutable std::optional<Clock::time_point> blockedSince_;
};

/// Plays the guided tutorial with the pointer. A headless copy, kept to the wall clock, learns it alongside the window
/// (the window's voice sets the pace of both), and each press of the copy is a click where the window draws the button.
class TutorialDriver {
public:
    TutorialDriver(std::string log, std::string window) : log_(std::move(log)), window_(std::move(window)) {}

    void run() {
        awaitWindow();
        pupil_.enter();
        while (pupil_.sequence().index < kFinalCourseStep) {
            const int present = pupil_.sequence().index;
            pass(0.2f);
            if (present == 0) {
                press("Continue");
            } else if (const Objective* objective = pupil_.sequence().SequenceObjective()) {
                play(objective->turn > 0 ? std::vector<std::string>{"F", "R2", "F", "R2"}
                                         : std::vector<std::string>{"S", "R1", "B", "L1"});
            } else if (!pupil_.sequence().InPlaying && !glowingButtons().empty()) {
                play({glowingButtons().front()});
            }
            until([&] { return pupil_.sequence().index > present; }, "the step after " + toText(present));
            say("step " + toText(pupil_.sequence().index));
        }
        play({"S", "F", "F", "F", "R2", "F", "L2", "F", "F"});
        say("the last move is made");
    }

private:
    static void say(const std::string& line) { std::cout << line << "\n" << std::flush; }

    /// The copy starts once the window's car has written its first state since the tutorial's scene was loaded: a
    /// window that loads slowly would otherwise miss the first click.
    void awaitWindow() const {
        if (log_ == "-") return;
        for (const Clock::time_point until = Clock::now() + std::chrono::seconds(60); Clock::now() < until;) {
            std::ifstream file(log_);
            bool ready = false;
            for (std::string line; std::getline(file, line);) {
                if (line.find("OnSceneLoaded") != std::string::npos) ready = false;
                if (line.find("Turn state: ") != std::string::npos) ready = true;
            }
            if (ready) {
                // Its first frames, which draw the dialog, come a moment after.
                std::this_thread::sleep_for(std::chrono::seconds(2));
                return;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(200));
        }
        throw std::runtime_error("the window's tutorial did not begin");
    }

    /// Lets the copy and the wall clock run on together.
    void pass(float seconds) {
        game_.wait(seconds);
        std::this_thread::sleep_for(std::chrono::duration<float>(seconds));
    }

    void until(const std::function<bool()>& done, const std::string& what) {
        for (int tick = 0; !done(); ++tick) {
            if (tick > kPatienceTicks) throw std::runtime_error("waited too long for " + what);
            pass(0.1f);
        }
    }

    void press(const std::string& target) {
        until([&] { return game_.canPress(target); }, target);
        // A moment more, so that the window, which began a little earlier, has surely come as far.
        pass(0.5f);
        const Vec2 pixel = game_.pixelOf(Ref<Object>(game_.find(target)));
        const int x = static_cast<int>(pixel.x);
        const int y = kWindowHeight - static_cast<int>(pixel.y);
        say(fmt::format("click {} at {},{}", target, x, y));
        xdotool({"windowraise", window_, "windowfocus", "--sync", window_});
        xdotool({"mousemove", "--window", window_, toText(x), toText(y), "click", "1"});
        game_.press(target);
    }

    void play(const std::vector<std::string>& buttons) {
        for (const std::string& button : buttons) {
            press(fmt::format("{}_Holder/{}", button, button));
            until([] { return !CarCore::ins()->isMoveUnderWay() || CarCore::ins()->isOver(); }, "the move's end");
        }
    }

    static constexpr int kPatienceTicks = 1200;
    std::string log_;
    std::string window_;
    Driver game_;
    TutorialPupil pupil_{game_};
};

}  // namespace
}  // namespace vx

int main(int argc, char** argv) {
    if (argc < 4) {
        std::cerr << "usage: vorlix-window-driver LOG WINDOW LEVEL [SECONDS]\n";
        return 2;
    }
    try {
        if (std::string_view(argv[3]) == "tutorial") {
            vx::TutorialDriver(argv[1], argv[2]).run();
            return 0;
        }
        const double idle = argc > 4 ? std::stod(argv[4]) : 30;
        vx::WindowDriver(argv[1], argv[2], std::stoi(argv[3]), idle).run();
    } catch (const std::exception& failure) {
        std::cerr << "vorlix-window-driver: " << failure.what() << "\n";
        return 1;
    }
}
