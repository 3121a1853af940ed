// This server's part in the record of the rooms that the servers on one store hold: it records its rooms, says every
// second that it lives, copies its lobbies' listings there, learns the rooms of the others and settles the rooms of
// any server that stopped. The room service calls it under the rooms' lock; it takes the web service's lock for the
// store, and never the rooms' lock while it holds that one.
#pragma once

#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <string>

#include "server/log.h"
#include "server/rooms/room_registry.h"

namespace vx {

class RoomService;
class WebService;

namespace backend {
struct Context;
}

class RoomRecord final : public RoomRegistry {
public:
    using Locked = std::function<void(const std::function<void()>& work)>;
    /// The services, each with a way to run work under its lock.
    struct Services {
        WebService& web;
        RoomService& rooms;
        Locked underWebLock;
        Locked underRoomLock;
    };

    /// Where players reach this server's rooms now: it is asked again at each tick, and the record follows it.
    using Address = std::function<std::string()>;

    /// Settles what this server's last run in `dataFolder` left, and what stopped servers left, and records this one
    /// as reachable at `address`.
    RoomRecord(Services services, const std::filesystem::path& dataFolder, Address address, ServerLog log);
    ~RoomRecord() override;
    RoomRecord(const RoomRecord&) = delete;
    RoomRecord& operator=(const RoomRecord&) = delete;

    /// About once a second, under neither lock.
    void tick();

    Entry addRoom(const std::string& version, const std::string& lobby, const std::string& name,
                  bool holdsName) override;
    void giveUpName(std::uint32_t serial) override;
    void removeRoom(std::uint32_t serial) override;
    std::optional<std::uint64_t> nextRaceNumber() override;

private:
    /// False, after telling the log, when the store could not do it. A clash with another server's write meanwhile
    /// is tried once more.
    bool attempt(std::string_view what, const std::function<void(backend::Context& context)>& work);
    /// The same for work that only reads, in a snapshot of the store.
    bool read(std::string_view what, const std::function<void(backend::Context& context)>& work);
    void enter();

    Services services_;
    ServerLog log_;
    std::string name_;
    Address address_;
    /// Held while the server runs, so that two servers on one data folder do not take each other for a last run.
    int folderLock_ = -1;
    std::int64_t id_ = 0;
    std::int64_t highestRoom_ = 0;
    std::uint64_t highestRace_ = 0;
    /// The listings of this server's rooms that the record has not taken yet.
    std::map<std::uint32_t, std::optional<RoomListing>> unsaved_;
};

}  // namespace vx
