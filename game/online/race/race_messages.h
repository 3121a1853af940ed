// The messages of an online race: each one's name, its arguments and whose word is taken for it. Racers and spectators
// both send and receive through this table, so a handler with the wrong parameters does not compile.
//
//     raceMessages::kUpdateTurn.send(RoomTarget::All, rooms().localActor());
//     raceMessages::kUpdateTurn.receive(*this, &Receiver::UpdateTurn, playerIDs);
#pragma once

#include <string>
#include <type_traits>
#include <vector>

#include "contract/race_results.h"
#include "engine/core/math.h"
#include "engine/net/room_client.h"
#include "game/online/rooms/room_messages.h"

namespace vx {

enum class RaceSender {
    Master,
    // With these three, the first argument must also be the sender's own actor number.
    NamedMaster,
    NamedMember,
    /// One of the racer list; until that has arrived, anyone but a spectator.
    NamedRacer,
};

bool isSentBy(RaceSender sender, const RoomMessage& message, const std::vector<int>& playerIDs);

template <class... Arguments>
struct RaceMessage {
    const char* name;
    RaceSender sender;

    void send(RoomTarget target, const Arguments&... arguments) const { rooms().send(name, target, arguments...); }
    void sendTo(int actor, const Arguments&... arguments) const { rooms().sendTo(name, actor, arguments...); }

    /// `playerIDs` is the receiver's racer list. It is read at each message, so it must live as long as `owner`.
    template <class Owner, class Class, class... Parameters>
    void receive(Owner& owner, void (Class::*method)(Parameters...), const std::vector<int>& playerIDs) const {
        static_assert((std::is_same_v<std::remove_cvref_t<Parameters>, Arguments> && ...));
        rooms().onMessage(owner, name, method, [sender = sender, &playerIDs](const RoomMessage& message) {
            return isSentBy(sender, message, playerIDs);
        });
    }

    /// For a message that means nothing to `owner`, so that it is not logged as one without a receiver.
    void ignore(Component& owner) const {
        rooms().onMessage(owner, name, [](const Arguments&...) {});
    }
};

namespace raceMessages {

/// The racers' actor numbers. A racer's index among them is the number of its pit.
inline constexpr RaceMessage<std::vector<int>> kUpdatePlayerIds{roomMessages::kUpdatePlayerIds, RaceSender::Master};
/// From a spectator to the master, who answers with the racer list.
inline constexpr RaceMessage<int> kRequestPlayers{"RequestPlayers", RaceSender::NamedMember};
/// The time, or `kLargestFloat` for none. It goes to its sender too.
inline constexpr RaceMessage<int, float> kTimetrialTime{raceResults::kTimetrialTime, RaceSender::NamedRacer};
inline constexpr RaceMessage<> kStartRace{raceResults::kStartRace, RaceSender::Master};
/// When the first lap began, on the sender's clock.
inline constexpr RaceMessage<int, float> kStartRaceAtTime{raceResults::kStartRaceAtTime, RaceSender::NamedRacer};
/// Position and yaw at the move's start, the same at its end, and the name of the strat part used.
inline constexpr RaceMessage<int, Vec3, float, Vec3, float, std::string> kPositionUpdate{"PositionUpdate",
                                                                                         RaceSender::NamedMember};
/// It goes to its sender too.
inline constexpr RaceMessage<int> kUpdateTurn{raceResults::kUpdateTurn, RaceSender::NamedRacer};
/// The time and the sector's number.
inline constexpr RaceMessage<int, float, int> kSectorRecordUpdate{"SectorRecordUpdate", RaceSender::NamedRacer};
/// When the lap ended, on the sender's clock, and its number.
inline constexpr RaceMessage<int, float, int> kLapComplete{raceResults::kLapComplete, RaceSender::NamedRacer};
inline constexpr RaceMessage<int> kRaceComplete{raceResults::kRaceComplete, RaceSender::NamedRacer};
/// The reason.
inline constexpr RaceMessage<int, std::string> kOutOfRace{raceResults::kOutOfRace, RaceSender::NamedRacer};
/// From the master: that racer has held a round too long, and is out as inactive. It goes to the master too.
inline constexpr RaceMessage<int> kTakeOutIdle{raceResults::kTakeOutIdle, RaceSender::Master};
/// The sender's gear and tyres.
inline constexpr RaceMessage<int, int, int> kUseWeatherStratPart{"UseWeatherStratPart", RaceSender::NamedRacer};
// The web service has confirmed the end.
inline constexpr RaceMessage<int> kGameEnded{"GameEnded", RaceSender::NamedMaster};
inline constexpr RaceMessage<int> kGameCancelled{"GameCancelled", RaceSender::NamedMaster};

}  // namespace raceMessages
}  // namespace vx
