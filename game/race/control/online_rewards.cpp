/*
 * Turns a finishing place into a prize by passing it to the shared prize rules, along with what
 * each kind of race adds: the three event prizes or the room's ticket.
 */
#include "game/race/control/online_rewards.h"

#include "contract/prizes.h"
#include "engine/core/format.h"
#include "game/app/comunication.h"

namespace vx {

float Ryn_Rewards::TournamentPrizeForLevel(int level, int subLevel, int pos) {
    logInfo("<color=lime>Calculating Tournament Prize For Level: " + toText(level) +
            ", sub Level: " + toText(subLevel) + ", Player Position: " + toText(pos) + "</color>");
    // Read at each call, so a changed event prize counts from the next call on.
    const comunication& info = app();
    return prizes::TournamentPrizeForLevel(level, subLevel, pos,
                                           {info.GPE_1st_Prize, info.GPE_2nd_Prize, info.GPE_3rd_Prize});
}

TR_Rewards& TR_Rewards::self() { return classWide<TR_Rewards>(); }

float TR_Rewards::CalculateReward(int pos, int numPlayers) const {
    return prizes::CalculateReward(pos, numPlayers, RoomTicket);
}

}  // namespace vx
