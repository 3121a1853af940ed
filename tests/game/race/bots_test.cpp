/*
 * Exercises how bots plan and make their moves, in two settings. The first tests call the path
 * search, the walks and the move offers directly on a small hand-made field of linked cells, and
 * then let a lone bot lap the fixed tracks. The tests on the `Bots` fixture use the graph of a
 * running level, reached through the `AIController` singleton, so the level has to be entered
 * before the graph is touched. They put a bot into a state by hand, call `ButtonCall` or let time
 * pass, and read back its cell, gear, fuel or lap.
 */
#include <gmock/gmock.h>

#include "content/car/bot_car.h"
#include "content/scenes/race_parts.h"
#include "content/screens/pop_up.h"
#include "content/world/tracks.h"
#include "game/race/bots/bot_choices.h"
#include "tests/game/race/level6_fixture.h"
#include "tests/support/built_track.h"

namespace vx {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

/// An open field of cells around the origin, one unit apart.
class Field {
public:
    // The cells have to be in place before they are linked, since a link is a pointer to another
    // cell of the same field. Neighbours lie 1 apart and the next nearest cells about 1.73, so the
    // limit of 1.3 links an inner cell to exactly six others, such as (1, 0), (0, 1) and (1, -1),
    // but not (1, 1).
    Field() {
        for (int q = -kReach; q <= kReach; ++q) {
            for (int r = -kReach; r <= kReach; ++r) nodes_.push_back({.Position = place(q, r)});
        }
        for (Node& from : nodes_) {
            all.push_back(&from);
            for (const Node& to : nodes_) {
                if (&from != &to && distance(from.Position, to.Position) < 1.3f) from.Connections.push_back(&to);
            }
        }
    }

    /// `ahead` counts along the heading 0, and `right` along 60.
    const Node* at(int ahead, int right) const { return &nodes_[(ahead + kReach) * (2 * kReach + 1) + right + kReach]; }

    // Points into `nodes_`, so the list is good only as long as the field lives. Passed as a path,
    // it holds every cell and thus rules none out.
    NodeList all;

private:
    // Both counts of `at` must stay within -5 to 5, as nothing checks them. A row has 11 cells, so
    // `at(2, 0)` reads index 7 * 11 + 5 = 82.
    static constexpr int kReach = 5;
    static Vec3 place(int ahead, int right) {
        return headingVector(0) * static_cast<float>(ahead) + headingVector(60) * static_cast<float>(right);
    }

    // A deque keeps its elements in place as it grows at the end, so pointers to the cells stay
    // good.
    std::deque<Node> nodes_;
};

// Joins the names in the order of the offers, so a comparison with the result also fixes that
// order.
std::string namesOf(const MoveOffers& offers) {
    std::string names;
    for (const MoveOffer& offer : offers) names += (names.empty() ? "" : " ") + std::string(offer.move->name);
    return names;
}

// A path of n inner nodes has 2n + 2 entries. With `next` closed the shortest way round has two
// inner nodes, for instance (0, 1) and (1, 1), hence 6. A closed start does no harm, but a closed
// goal, or a start that is itself among the goals, gives an empty path.
TEST(NodeGraph, APathListsItsInnerNodesTwiceAndAvoidsClosedOnes) {
    const Field field;
    const Node *start = field.at(0, 0), *next = field.at(1, 0), *goal = field.at(2, 0);
    EXPECT_THAT(shortestPath(*start, {goal}, {start}), ElementsAre(start, next, next, goal));
    EXPECT_EQ(shortestPath(*start, {goal}, {next}).size(), 6u);
    EXPECT_THAT(shortestPath(*start, {goal}, {goal}), IsEmpty());
    EXPECT_THAT(shortestPath(*start, {goal, start}, {}), IsEmpty());
}

// Heading 355 is 5 degrees off the links at 0, and 69 is 9 off those at 60. Heading 71 misses 60
// by 11 and 120 by 49, so no link fits and the walk gives null. Six steps leave the field, which
// ends five cells out, and a walk of no steps stays put whatever its heading.
TEST(NodeGraph, AWalkFollowsItsHeadingWithinTenDegrees) {
    const Field field;
    EXPECT_EQ(neighborAt(field.at(0, 0), 3, 355), field.at(3, 0));
    EXPECT_EQ(neighborAt(field.at(0, 0), 2, 69), field.at(0, 2));
    EXPECT_EQ(neighborAt(field.at(0, 0), 1, 71), nullptr);
    EXPECT_EQ(neighborAt(field.at(0, 0), 6, 0), nullptr);
    EXPECT_EQ(neighborAt(field.at(0, 0), 0, 33), field.at(0, 0));
}

// Gear 1 gets no offer that shifts down and gear 4 none that shifts up. The rows pass the whole
// field as the path, so the differences come from the gear and the two flags, not from missing
// cells.
TEST(BotMoves, TheOffersDependOnGearSideAndPath) {
    const Field field;
    const struct {
        int gear;
        bool wrongSide, onPath;
        const char* offers;
    } cases[] = {
        {1, false, true, "forward forwardUp right left forwardRight forwardRightUp forwardLeft forwardLeftUp"},
        {4, false, true, "forward forwardDown right left forwardRightDown forwardLeft"},
        {2, true, true, "forwardDown forwardRight forwardRightUp forwardLeft forwardLeftUp"},
        {3, false, false, "forwardDown right left forwardRightDown"},
        {1, true, false, "left"},
    };
    for (const auto& each : cases) {
        const BotSituation situation{{field.at(0, 0), 0, each.gear}, each.wrongSide, field.at(0, -3)};
        EXPECT_EQ(namesOf(AvailableValidMoves(situation, field.all, each.onPath)), each.offers);
    }
    // Here the path itself is the filter: in gear 2 `forwardRight` is the one offer left when (1,
    // 1) is the only other cell.
    const NodeList path{field.at(0, 0), field.at(1, 1)};
    EXPECT_EQ(namesOf(AvailableValidMoves({{field.at(0, 0), 0, 2}}, path, true)), "forwardRight");
}

// Each run has 110 moves of 1.3 s to bring the bot to lap 3. The limit of 9 laps keeps the end of
// the race out of reach.
TEST(LoneBot, LapsEveryFixedTrack) {
    for (const TrackName name : {TrackName::Fast, TrackName::PitLesson, TrackName::StratParts}) {
        for (const std::uint64_t seed : {1, 2}) {
            SCOPED_TRACE(testing::Message() << "track " << static_cast<int>(name) << ", seed " << seed);
            Ref<BotController> bot;
            Driver game({.seed = seed, .scene = [&] {
                             app().DS_LVL = Mode::StratParts;
                             app().maxLaps = 9;
                             const SchoolTrack school = laySchoolTrack(name);
                             addNodeGraph();
                             bot = addBot(school.gridCell(2), school.carHeading, school.pit(1));
                             buildInformationPopUp();
                         }});
            game.step();
            for (int move = 0; move < 110 && bot->MyCurrentLap < 3; ++move) {
                bot->ButtonCall();
                game.wait(1.3f);
            }
            EXPECT_EQ(bot->MyCurrentLap, 3);
            EXPECT_TRUE(game.sees("Robot is on Lap No : 3"));
        }
    }
}

// `nodeOf` can give null, for instance for a car between two cells, so a check made during a move
// has to allow for that.
class Bots : public Level6 {
protected:
    static AIController& graph() { return *AIController::self(); }
    static const Node* nodeOf(const Object& object) { return graph().findNodeWithPosition(object.position()); }
};

// Links are directed, so each node's own list shows where a car may go from there: out of a garage
// only to `gEntry`, never from `pitExit` back to it, and into `wp_pit_f` only from nodes whose
// `ParentNumber` is 0.
TEST_F(Bots, TheGraphNumbersEveryCellAndKeepsThePitOneWay) {
    enter();
    EXPECT_EQ(graph().totalPieces, 24);
    EXPECT_EQ(graph().nodes.size(), 24u * 7 + 38);
    EXPECT_EQ(graph().startNodes.size(), 2u);
    for (const Node& node : graph().nodes) {
        for (const Node* link : node.Connections) {
            EXPECT_TRUE(node.nodeName != "garage" || link->nodeName == "gEntry");
            EXPECT_FALSE(node.nodeName == "pitExit" && link->nodeName == "gEntry");
            EXPECT_FALSE(node.ParentNumber != 0 && link->nodeName == "wp_pit_f");
        }
    }
    EXPECT_EQ(findObject("1")->get<WP_Node>().NodeNumber, nodeOf(car().object())->Number);
}

// The three calls build on each other. The bot is first put far from the track without a node,
// then also loses its fuel, which switches its object off, and the last call gives the turn to
// that inactive bot. Each time `allBotsDone` has to come back, or the player would wait for good.
TEST_F(Bots, TheTurnComesBackFromABotThatIsLostDryOrOut) {
    start();
    const auto turnEnds = [&] {
        graph().AssignTurnToBots();
        game.wait(1.6f);
        return graph().allBotsDone;
    };
    bot().isReady = false;
    bot().currentNode = nullptr;
    bot().object().setPosition({500, 0, 500});
    EXPECT_TRUE(turnEnds());
    bot().botScript.fuel = 0;
    EXPECT_TRUE(turnEnds());
    EXPECT_FALSE(bot().object().isActive());
    EXPECT_TRUE(turnEnds());
}

TEST_F(Bots, ABotThatRunsIntoThePlayerIsSentBackInFirstGear) {
    start();
    // Kept before `currentNode` is overwritten, since this is the cell to which the bot must
    // return. Writing the player's cell there stands in for a move that the bot would have to
    // choose.
    const Node* from = bot().currentNode;
    bot().currentNode = nodeOf(car().object());
    game.wait(1.5f);
    EXPECT_EQ(nodeOf(bot().object()), from);
    EXPECT_EQ(bot().botScript.gear, 1);
    EXPECT_FALSE(car().IsCrashed);
}

// The bots move while the player's car glides and turns: a bot that took the cell that the car was leaving for the
// taken one drove onto the car as it turned there, and the player was the one charged with the crash.
TEST_F(Bots, ABotPlansAroundTheCellThatThePlayersMoveEndsOn) {
    start();
    // The path is asked for while the car is still moving, and its end cell is known only
    // afterwards, so the two are compared at the end of each round.
    for (int move = 0; move < 3; ++move) {
        const Node* from = nodeOf(car().object());
        game.tap(kForward);
        game.step(2);
        ASSERT_TRUE(car().isMoveUnderWay());
        // A bot that stands where the car started, bound for the piece after next.
        const NodeList path = graph().AStarFindPath(*from, graph().NextNumberdNodes(*from, 2), false);
        // A crash ends the wait too, so that it fails at the assertion below and not as a timeout.
        game.waitUntil([] { return car().IsCrashed || (!car().isMoveUnderWay() && AIController::self()->allBotsDone); },
                       "the move's end");
        ASSERT_FALSE(car().IsCrashed);
        const Node* end = nodeOf(car().object());
        EXPECT_EQ(graph().P_Node, end);
        EXPECT_FALSE(contains(path, end)) << "the path leads over the cell that the player's car stops on";
    }
}

// Just past the line a bot's way ignores the cars, and a bot that cannot move on rolls ahead: neither may end on the
// player's car.
TEST_F(Bots, ABotJustPastTheLineDrivesOntoNoPlayersCar) {
    start();
    // The player's car stands on the first cell ahead of the bot that lies past the line too.
    const Node* from = graph().startNodes.front();
    float yaw = 0;
    const Node* player = nullptr;
    // Tries the six headings in turn and keeps the first neighbour that qualifies, with its
    // heading. `neighborAt` gives null where no cell lies that way.
    for (float heading = 0; heading < 360 && !player; heading += 60) {
        const Node* ahead = neighborAt(from, 1, heading);
        if (ahead && ahead->ParentNumber <= 1 && ahead->nodeName != "gEntry")
            std::tie(yaw, player) = std::pair{heading, ahead};
    }
    ASSERT_TRUE(player);
    car().placeAt(player->Position, yaw);
    // The graph needs the frames to notice that the car was moved by hand; the assertion makes
    // sure that it did.
    game.step(2);
    ASSERT_EQ(graph().playerNode(), player);
    // Eight tries in each of the gears 1 to 3, all from the same cell. No frame passes between
    // them, so `currentNode` is read just as `ButtonCall` left it.
    for (int move = 0; move < 24; ++move) {
        bot().object().setPosition(from->Position);
        bot().currentNode = nullptr;
        bot().botScript = {.gear = 1 + move % 3, .fuel = 100, .angle = yaw};
        bot().ButtonCall();
        EXPECT_NE(bot().currentNode, player) << "in gear " << 1 + move % 3;
    }
}

TEST_F(Bots, TwoBotsThatHeadForOneCellAreBothSentBack) {
    start();
    BotController& other = addBot(*findObject("6"), 300, {});
    game.step(3);
    const Node *mine = bot().currentNode, *theirs = other.currentNode;
    // Both bots get the same target at once, after their own cells were noted for the check below.
    bot().currentNode = other.currentNode = nodeOf(*findObject("4"));
    game.wait(2);
    EXPECT_NE(bot().currentNode, other.currentNode);
    for (const auto& [sentBack, from] : {std::pair{&bot(), mine}, std::pair{&other, theirs}}) {
        EXPECT_LT(distance(sentBack->object().position(), from->Position), 1.1f);
        EXPECT_EQ(sentBack->botScript.gear, 1);
    }
}

TEST_F(Bots, InTheGrandPrixABotThatFinishesLeavesAndTheRaceGoesOn) {
    enterTimeTrial(game, Mode::GrandPrix);
    skipToGrid(game, 1);
    game.waitUntil([] { return !car().IsCrashed; }, "the start");
    BotController& finisher = *AIController::self()->bots.at(0);
    // One lap short of the limit, so that a few moves bring the finish.
    finisher.MyCurrentLap = app().maxLaps - 1;
    for (int move = 0; move < 12 && finisher.isReady; ++move) {
        game.wait(1.3f);
        // Asked again after the wait, because the bot may have finished during it and must not be
        // called then.
        if (finisher.isReady) finisher.ButtonCall();
    }
    EXPECT_THAT(level().reachOrder, ElementsAre(Ref<Object>(finisher.object())));
    EXPECT_FALSE(finisher.object().isActive());
    EXPECT_FALSE(car().isOver());
}

TEST_F(Bots, ABotLowOnFuelRefillsInItsOwnBox) {
    start();
    const Vec3 approach = findObject("6")->position() - headingVector(300) * 2.11f;
    bot().object().setPosition(approach);
    // The old node would still name the cell from which the bot was moved.
    bot().currentNode = nullptr;
    bot().botScript = {.gear = 1, .fuel = 29, .angle = 300};
    // Driving does not add fuel, so a level above 29 means that the bot has refilled, and the loop
    // stops there.
    for (int move = 0; move < 28 && bot().botScript.fuel <= 29; ++move) {
        bot().ButtonCall();
        game.wait(1.3f);
    }
    EXPECT_EQ(bot().botScript.fuel, 155);
    EXPECT_EQ(nodeOf(bot().object()), nodeOf(*bot().pitNodeObject));
}

// Eighteen runs, six boxes by three gears. The fixture's bot is retired first, and each new one is
// switched off after its run, so that none stands in the way of the next.
TEST_F(Bots, ABotThatComesInFastStopsInItsOwnBoxAndCrossesNoOther) {
    start();
    retireBot();
    const Vec3 approach = findObject("6")->position() - headingVector(300) * 2.11f;
    for (int box = 0; box < 6; ++box) {
        for (const int gear : {2, 3, 4}) {
            const std::string which = "box " + std::to_string(box) + ", gear " + std::to_string(gear);
            const Ref<Object> pit = findObject("Pit_" + std::to_string(box))->child("stall/garage/pit");
            BotController& pitting = addBot(*findObject("6"), 300, pit);
            game.step(3);
            const Node* own = nodeOf(*pit);
            pitting.object().setPosition(approach);
            pitting.currentNode = nullptr;
            pitting.botScript = {.gear = gear, .fuel = 29, .angle = 300};
            for (int move = 0; move < 28 && pitting.botScript.fuel <= 29; ++move) {
                pitting.ButtonCall();
                // Stepping frame by frame catches a foreign garage that is merely crossed, which a
                // look at the end of the move would miss. At 60 frames a second, 78 frames are the
                // 1.3 s of the other tests.
                for (int frame = 0; frame < 78; ++frame) {
                    game.step();
                    const Node* at = nodeOf(pitting.object());
                    ASSERT_TRUE(!at || at->nodeName != "garage" || at == own) << which;
                }
            }
            EXPECT_EQ(pitting.botScript.fuel, 155) << which;
            EXPECT_EQ(nodeOf(pitting.object()), own) << which;
            pitting.object().setActive(false);
        }
    }
}

TEST_F(Bots, AFasterEstimateLowersTheRecordsAndASlowerOneDoesNot) {
    enter();
    const SectorBoard& board = *SectorBoard::ins();
    bot().CalculateTrackRecords();
    // A copy, while `board` is a reference and shows later changes.
    const float first = board.trackRecord;
    EXPECT_FLOAT_EQ(first, board.sector1Record + board.sector2Record + board.sector3Record);
    EXPECT_GT(first, 30);

    // Doubles the estimate: had the first been 40 s, `totalTime` would now be 80 and the record
    // still 40.
    bot().robotDivisor = 1;
    bot().CalculateTrackRecords();
    EXPECT_FLOAT_EQ(bot().totalTime, 2 * first);
    EXPECT_FLOAT_EQ(board.trackRecord, first);
}

}  // namespace
}  // namespace vx
