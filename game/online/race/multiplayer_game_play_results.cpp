// Who is where in the race, and the results. Each client works them out from its own tables.
#include "engine/core/format.h"
#include "engine/core/log.h"
#include "engine/net/room_client.h"
#include "engine/ui/text.h"
#include "game/app/comunication.h"
#include "game/app/services_handler.h"
#include "game/menu/list_rows.h"
#include "game/online/race/multiplayer_game_play.h"
#include "game/online/race/multiplayer_opponent.h"
#include "game/online/race/race_keys.h"
#include "game/race/bots/ai_controller.h"
#include "game/race/control/online_rewards.h"
#include "game/race/control/online_setup.h"

namespace vx {
namespace {

/// Far beyond any race. A count of laps is held to it, so that no sum overflows.
constexpr int kMostLaps = 1000;
// In seconds, 100 hours. Holding the time to it keeps the cast to a whole number within range.
constexpr float kLongestLap = 360'000;

std::string suffixOf(int position) {
    if (position == 0) return "";
    return position == 1 ? "st" : position == 2 ? "nd" : position == 3 ? "rd" : "th";
}

// Hours, minutes and seconds, with fractions cut off: 3725.9 gives 01:02:05.
std::string clockText(float seconds) {
    const auto twoDigits = [](int value) { return (value < 10 ? "0" : "") + toText(value); };
    const int whole = static_cast<int>(std::min(seconds, kLongestLap));
    return twoDigits(whole / 3600) + ":" + twoDigits(whole / 60 % 60) + ":" + twoDigits(whole % 60);
}

}  // namespace

// Keeps the last node and the passes of the line for each racer. It sees only the ends of moves,
// so it tells a pass by the jump in node numbers, and the ends must come in the order in which
// they were driven.
void MultiplayerGamePlay::noteProgress(int actor, Vec3 position) {
    const AIController& graph = *AIController::self();
    const Node* node = graph.findNodeWithPosition(position);
    if (!node) {
        logInfo("No node under the car");
        return;
    }
    // A node numbered below 1 counts as the last of the lap, by the number of the track's
    // children.
    const int number = node->Number < 1 ? OnlineSetup::self()->track->childCount() : node->Number;
    const auto [entry, isNew] = progress_.try_emplace(actor, Progress{.node = number});
    Progress& progress = entry->second;
    // A move covers far less than half a lap, so a long way back is a pass of the line, and a long way on a pass back.
    const int halfLap = graph.maxTileNum / 2;
    // With 100 nodes, a move from 98 to 3 is a pass, as 3 is less than 48: `laps` goes from -1 to
    // 0 and the progress from -2 to 3. Backing up from 3 to 98 undoes it, as 98 is more than 53.
    if (!isNew && number < progress.node - halfLap) progress.laps = std::min(progress.laps + 1, kMostLaps);
    if (!isNew && number > progress.node + halfLap) progress.laps = std::max(progress.laps - 1, -kMostLaps);
    // Set after both tests, which need the node before this one.
    progress.node = number;
    const int nodes = progressOf(actor);
    if (actor == rooms().localActor()) {
        NodeNum = nodes;
    } else if (const Ref<MultiplayerOpponent> car = opponent(actor)) {
        car->NodeNum = nodes;
    }
}

int MultiplayerGamePlay::progressOf(int actor) const {
    const auto found = progress_.find(actor);
    if (found == progress_.end()) return std::numeric_limits<int>::min();
    // On the grid `laps` is -1, so node 95 of 100 gives -5, and the first pass of the line brings
    // the count above 0.
    return found->second.node + found->second.laps * AIController::self()->maxTileNum;
}

// Whoever is missing from the grid is put behind it by actor number, so that two such racers still
// have different places.
int MultiplayerGamePlay::gridPlaceOf(int actor) const {
    const auto place = std::ranges::find(grid_, actor);
    return place == grid_.end() ? kMostRacersInRoom + actor : static_cast<int>(place - grid_.begin());
}

// The finishers are taken first and skipped in the loop, so a racer who closed all its laps stays
// among them even with an entry in `outOfRace`.
std::vector<int> MultiplayerGamePlay::standings() const {
    std::vector<int> order = RaceWinners();
    std::vector<int> racing, out;
    for (const int actor : playerIDs) {
        if (std::ranges::count(order, actor) > 0) continue;
        (outOfRace.contains(actor) ? out : racing).push_back(actor);
    }
    // Equal progress is settled by grid places, which differ from racer to racer. No two compare
    // as equal, so the result does not depend on how the sort treats ties.
    const auto isAhead = [this](int one, int other) {
        const int oneProgress = progressOf(one), otherProgress = progressOf(other);
        return oneProgress != otherProgress ? oneProgress > otherProgress : gridPlaceOf(one) < gridPlaceOf(other);
    };
    std::ranges::sort(racing, isAhead);
    std::ranges::sort(out, isAhead);
    order.insert(order.end(), racing.begin(), racing.end());
    order.insert(order.end(), out.begin(), out.end());
    return order;
}

// Does nothing before the start, when there is no grid to rank by. Someone who is not in the
// standings, such as a spectator, takes no position but still sees the leader.
void MultiplayerGamePlay::CalculatePosition() {
    if (!rooms().isConnected() || !hasRaceBegun_) return;
    const std::vector<int> order = standings();
    const int player = rooms().localActor();
    if (const auto own = std::ranges::find(order, player); own != order.end()) {
        takePosition(1 + static_cast<int>(own - order.begin()));
    }
    txtMyPosition->text = toText(MyPositionInRace);
    txtPositionSuffix->text = suffixOf(MyPositionInRace);
    const int leader = order.empty() ? player : order.front();
    txtLeadingPlayer->text = GetPlayerName(leader);
    showLeaderLaps(leader);
}

void MultiplayerGamePlay::showLeaderLaps(int actor) {
    const std::vector<LapInfo>* laps = playerLaps.find(actor);
    if (!laps) return;
    const std::array texts{lap1Time, lap2Time, lap3Time};
    for (std::size_t lap = 0; lap < texts.size(); ++lap) {
        // Rows for laps that the leader has not begun are hidden: with one lap in its list, the
        // second and third.
        if (lap >= laps->size()) {
            texts[lap]->object().setActive(false);
        } else if (const float time = (*laps)[lap].LapTime(); time > 0) {
            texts[lap]->text = "Time: " + clockText(time);
            texts[lap]->object().setActive(true);
        }
    }
}

void MultiplayerGamePlay::takePosition(int position) {
    // The positions are worked out after every move and round; only a change is worth a message to
    // the room.
    if (position == MyPositionInRace) return;
    MyPositionInRace = position;
    rooms().setPlayerProperty(playerKeys::kPosition, position);
}

std::vector<Finisher> MultiplayerGamePlay::finishers() const {
    // The race is one lap shorter than `maxLaps`: with 4, three closed laps make a finisher.
    std::vector<Finisher> order = finishersOf(playerLaps, app().maxLaps - 1);
    // Equal times would otherwise go by the order in which this client heard of the starts.
    std::ranges::stable_sort(order, [this](const Finisher& one, const Finisher& other) {
        return one.totalTime != other.totalTime ? one.totalTime < other.totalTime
                                                : gridPlaceOf(one.actor) < gridPlaceOf(other.actor);
    });
    return order;
}

// Goes by the closed laps alone, not by `reachOrder`. That is how `takeOutLeaver` can recognise a
// finisher whose word never came.
std::vector<int> MultiplayerGamePlay::RaceWinners() const {
    std::vector<int> winners;
    for (const Finisher& finisher : finishers()) winners.push_back(finisher.actor);
    return winners;
}

std::array<std::string, 2> MultiplayerGamePlay::ResultTexts() {
    const std::vector<Finisher> order = finishers();
    // Has to come first: it settles `MyPositionInRace`, from which the place and the prize below
    // are read.
    takeOwnResult(order);
    PlayerPositionText->text = ownPlaceText();
    RewardText->text = creditsText(ownPrize()) + " \n Earned in this Race";

    std::string places, names;
    int place = 0;
    for (const Finisher& finisher : order) {
        const OfflinePlayerInfo racer = infoOf(finisher.actor);
        const std::string time = fixedText(finisher.totalTime, 2);
        // Kept for `reportEnd`, which names the winner to the web service.
        if (++place == 1) winnerID = racer.DB_ID;
        UpdatePlayersInfo(place, racer, time);
        places += toText(place) + "\n";
        names += racer.Name + " ( " + time + " seconds)\n";
    }
    // Those who lasted longer first, in the same order in every window.
    for (const int actor : standings()) {
        if (const std::string* reason = outOfRace.find(actor)) {
            places += " - \n";
            names += GetPlayerName(actor) + "(" + *reason + ")\n";
        }
    }
    return {places, names};
}

// Publishes nothing for a player who is still racing, or who only watches: neither is among the
// finishers or in `outOfRace`.
void MultiplayerGamePlay::takeOwnResult(const std::vector<Finisher>& order) {
    const int player = rooms().localActor();
    const auto publish = [](int place, const std::string& time) {
        rooms().setPlayerProperty(playerKeys::kRacePlace, place);
        rooms().setPlayerProperty(playerKeys::kRaceTime, time);
    };
    if (const auto own = std::ranges::find(order, player, &Finisher::actor); own != order.end()) {
        takePosition(1 + static_cast<int>(own - order.begin()));
        publish(MyPositionInRace, fixedText(own->totalTime, 2) + " seconds");
    } else if (const std::string* reason = outOfRace.find(player)) {
        // Behind everyone who lasted longer.
        const std::vector<int> places = standings();
        takePosition(1 + static_cast<int>(std::ranges::find(places, player) - places.begin()));
        // The position among the standings stays on this client's screen and in its position
        // property, while the published result has no place, and the reason stands where the time
        // would.
        publish(kNoPlace, *reason);
    }
}

void MultiplayerGamePlay::UpdatePlayersInfo(int playerNo, const OfflinePlayerInfo& racer,
                                            const std::string& playerTime) {
    // The panel has a fixed number of rows; places beyond them go without one. First place is row
    // 0.
    if (playerNo < 1 || playerNo > std::ssize(PlayersInfo)) return;
    showRow(*PlayersInfo[playerNo - 1],
            {{"name", racer.Name}, {"place", toText(playerNo)}, {"time", playerTime}, {"moves", toText(racer.Moves)}});
}

std::string MultiplayerGamePlay::ownPlaceText() const {
    // As in the results, where those out of the race have no place.
    return outOfRace.contains(rooms().localActor()) ? "#-" : "#" + toText(MyPositionInRace);
}

float MultiplayerGamePlay::ownPrize() const {
    // Checked first, because a player who is out still has a position, and that could otherwise
    // earn a prize.
    if (outOfRace.contains(rooms().localActor())) return 0;
    return Ryn_Rewards::TournamentPrizeForLevel(webLevel(app().sceneMode()), app().DS_SUB_LVL, MyPositionInRace);
}

// The room's own entry comes first, as its properties are current. A leaver is read from the copy
// made when it left, and an unknown actor gives an empty name and zeros.
OfflinePlayerInfo MultiplayerGamePlay::infoOf(int actor) const {
    if (const RoomPlayer* member = rooms().player(actor)) return infoOf(*member);
    const auto leaver = disconnectedPlayers.find(actor);
    return leaver == disconnectedPlayers.end() ? OfflinePlayerInfo{} : leaver->second;
}

OfflinePlayerInfo MultiplayerGamePlay::infoOf(const RoomPlayer& player) {
    return {.DB_ID = player.properties.getInt(kUserIdKey),
            .Name = player.nickName,
            .Moves = player.properties.getInt(playerKeys::kTotalMoves)};
}

// `show` opens or closes the whole panel, but the players' page is put in front either way, so it
// does not reopen on the player's own.
void MultiplayerGamePlay::PlayerStatsPanel_Btn(bool show) {
    EndStatsPanel->setActive(show);
    Player_BG_Panel->setActive(true);
    Stats_BG_Panel->setActive(false);
}

void MultiplayerGamePlay::MyStats_Btn(bool show) {
    EndStatsPanel->setActive(show);
    Player_BG_Panel->setActive(!show);
    Stats_BG_Panel->setActive(show);
    // Closing puts the players' page back, and needs no figures.
    if (!show) return;
    My_State_Position_Text->text = ownPlaceText();
    myStateNumCrashes->text = toText(service().prevStats.GetTotalCrashes());
    myStateNumStratparts->text = toText(service().prevStats.GetTotalStratpartsUsed());
    myStateTotalBalance->text = "Total Balance: " + creditsFigure(app().VorlixCredits);
    myStateRaceIncome->text = "This Race: " + creditsFigure(ownPrize());
    showOwnLaps();
}

void MultiplayerGamePlay::showOwnLaps() {
    const std::vector<LapInfo>* laps = playerLaps.find(rooms().localActor());
    if (!laps) return;
    // The largest float marks a player without a time trial result, whose row then shows a dash.
    const float trial = timeTrialTimes.valueOr(rooms().localActor(), kLargestFloat);
    const int rows = static_cast<int>(std::min(laps->size(), myStateLapRows.size()));
    for (int lap = 0; lap < rows; ++lap) {
        const std::string moves = toText(service().prevStats.GetMovesPerLap(lap));
        if (lap == 0) {
            showRow(*myStateLapRows[lap],
                    {{"lap", "TT"}, {"time", trial == kLargestFloat ? "-" : fixedText(trial, 2)}, {"moves", moves}});
        } else {
            // The time trial has the first row, so race laps sit one row further down than in the
            // list: row 2 shows entry 1, the second lap. An open lap has a negative time and is
            // shown as 0.
            const float time = std::max(0.f, (*laps)[lap - 1].LapTime());
            showRow(*myStateLapRows[lap], {{"lap", toText(lap)}, {"time", toText(time)}, {"moves", moves}});
        }
    }
}

}  // namespace vx
