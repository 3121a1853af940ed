/*
 * Ties the room service to a store shared by several servers. Construction settles on a name,
 * obtains an id under it and only then offers itself to the room service, whose calls each become
 * one transaction. Meanwhile tick repeats a fixed round: beat, own listings, the others' rooms,
 * silent servers. All of these reach the store through attempt or read, which take the web lock
 * and turn exceptions into false, so that each caller decides what a failure means.
 */
#include "server/room_record.h"

#include <fcntl.h>
#include <fmt/format.h>
#include <sys/file.h>
#include <unistd.h>

#include <algorithm>
#include <system_error>

#include "server/rooms/room_service.h"
#include "server/web/room_hosting.h"
#include "server/web/secrets.h"
#include "server/web/web_service.h"

namespace vx {
namespace {

std::string hexOf(std::string_view bytes) {
    std::string hex;
    hex.reserve(bytes.size() * 2);
    // Two digits for each byte, zero-padded, since bytesOf reads in pairs: byte 10 becomes "0a".
    for (const char byte : bytes) hex += fmt::format("{:02x}", static_cast<unsigned char>(byte));
    return hex;
}

// Takes lower-case digits only, as hexOf writes them: "4f" is 4 * 16 + 15 = 79. Empty text gives
// an empty string, not a failure, which is why listingOf tests for it.
std::optional<std::string> bytesOf(std::string_view hex) {
    if (hex.size() % 2 != 0) return std::nullopt;
    std::string bytes;
    bytes.reserve(hex.size() / 2);
    for (std::size_t at = 0; at < hex.size(); at += 2) {
        unsigned value = 0;
        for (const char digit : hex.substr(at, 2)) {
            const int nibble = digit >= '0' && digit <= '9'   ? digit - '0'
                               : digit >= 'a' && digit <= 'f' ? digit - 'a' + 10
                                                              : -1;
            if (nibble < 0) return std::nullopt;
            value = value * 16 + static_cast<unsigned>(nibble);
        }
        bytes += static_cast<char>(value);
    }
    return bytes;
}

std::string recordOf(const std::optional<RoomListing>& listing) {
    // A room without a listing is kept as empty text, which listingOf reads back as none.
    return listing ? hexOf(encodeEvent(room_event::RoomListed{*listing})) : std::string();
}

std::optional<RoomListing> listingOf(std::string_view record) {
    const auto bytes = bytesOf(record);
    const auto event = bytes && !bytes->empty() ? decodeEvent(*bytes) : std::nullopt;
    const auto* listed = event ? std::get_if<room_event::RoomListed>(&*event) : nullptr;
    // Bad hex, undecodable bytes and an event of another kind all end as no listing, so one bad
    // record does not stop the tick.
    return listed ? std::optional(listed->room) : std::nullopt;
}

std::string machineName() {
    // The last byte stays zero, because gethostname need not terminate a name that it cuts short.
    std::array<char, 256> name{};
    if (gethostname(name.data(), name.size() - 1) != 0) return "unknown";
    return name.data();
}

}  // namespace

RoomRecord::RoomRecord(Services services, const std::filesystem::path& dataFolder, Address address, ServerLog log)
    : services_(std::move(services)), log_(std::move(log)), address_([address = std::move(address)] {
          // Wrapped so that whatever address the caller gives, the record sees it end in a slash.
          std::string base = address();
          if (!base.ends_with('/')) base += '/';
          return base;
      }) {
    if (!dataFolder.empty()) {
        const auto lockFile = dataFolder / "rooms.lock";
        folderLock_ = ::open(lockFile.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
        // The kernel drops this lock when the process ends, even by a crash, so a leftover file
        // blocks nobody. Only its holder takes the name built from the folder, which is the same
        // at every run and lets the store recognise the last one.
        if (folderLock_ >= 0 && flock(folderLock_, LOCK_EX | LOCK_NB) == 0) {
            name_ = machineName() + ":" + std::filesystem::weakly_canonical(dataFolder).string();
        }
    }
    // Another live server uses the folder: this one's rooms are settled, should it stop, once it is seen to be silent.
    if (name_.empty()) name_ = machineName() + ":" + backend::randomHex(16);
    services_.underWebLock([&] { std::tie(highestRoom_, highestRace_) = services_.web.highestRaceNumbers(); });
    enter();
    // Comes last: from here on the room service may call addRoom, which needs id_ and
    // highestRoom_.
    services_.underRoomLock([&] { services_.rooms.keepRecordIn(*this); });
}

RoomRecord::~RoomRecord() {
    if (folderLock_ >= 0) ::close(folderLock_);
}

// Runs at construction and again when tick learns that the others struck this server off; each
// success replaces id_. It throws on failure, so tick can throw too.
void RoomRecord::enter() {
    if (!attempt("record the server",
                 [&](backend::Context& context) { id_ = backend::hostRooms(context, name_, address_()); })) {
        throw std::runtime_error("The server could not record itself in the store.");
    }
}

bool RoomRecord::attempt(std::string_view what, const std::function<void(backend::Context& context)>& work) {
    // The work may run twice, so it has to reset whatever it fills, as addRoom does with its
    // entry. The web lock is taken anew for each try.
    for (int tries = 1;; ++tries) {
        try {
            services_.underWebLock([&] { services_.web.inTransaction(work); });
            return true;
        } catch (const std::exception& error) {
            if (tries < 2) continue;
            log_.error(fmt::format("Could not {} in the rooms' record: {}", what, error.what()));
            return false;
        }
    }
}

bool RoomRecord::read(std::string_view what, const std::function<void(backend::Context& context)>& work) {
    try {
        services_.underWebLock([&] { services_.web.inSnapshot(work); });
        return true;
    } catch (const std::exception& error) {
        log_.error(fmt::format("Could not {} in the rooms' record: {}", what, error.what()));
        return false;
    }
}

void RoomRecord::tick() {
    services_.underRoomLock([&] {
        // A newer listing overwrites one still waiting for the same room, so the backlog holds one
        // entry a room at most.
        for (auto& [serial, listing] : services_.rooms.takeListingsToRecord()) unsaved_[serial] = std::move(listing);
    });
    // The beat is a transaction of its own that writes this server's row alone and reads nothing of the others, so
    // that no other server's work meets it: in one with the reads below, it clashed with every other server's beat.
    bool lost = false;
    const std::string address = address_();
    if (!attempt("say that the server lives",
                 [&](backend::Context& context) { lost = !context.homes.beat(id_, address); })) {
        // The listings taken above stay in unsaved_ for the next tick.
        return;
    }
    if (lost) {
        // Another server took this one for dead and settled its rooms: what they hold now counts for nothing.
        log_.error("The other servers took this one for dead and settled its rooms; its rooms are closed.");
        unsaved_.clear();
        // Closed before enter obtains a new id, so that no room recorded under the old one lives
        // on beside it.
        services_.underRoomLock([&] { services_.rooms.closeAll(); });
        enter();
        return;
    }
    // What is not kept now is kept at the next tick.
    if (!unsaved_.empty() && attempt("keep the listings of the rooms", [&](backend::Context& context) {
            for (const auto& [serial, listing] : unsaved_) context.homes.setListing(serial, recordOf(listing));
        })) {
        unsaved_.clear();
    }
    // The others' rooms, and whether any server fell silent, in a snapshot: under serializable, a read of every other
    // server's records would clash with each of their writes to them, and theirs with this one's.
    std::vector<backend::RoomAbroad> abroad;
    bool anySilent = false;
    if (!read("learn the rooms of the other servers", [&](backend::Context& context) {
            // Both queries share one cutoff and one snapshot, so they judge the other servers by
            // the same moment.
            const backend::Seconds liveSince = context.db.now() - backend::kRoomServerSilence;
            abroad = context.homes.roomsAbroad(id_, liveSince);
            anySilent = std::ranges::any_of(context.homes.serversSilentSince(liveSince),
                                            [&](backend::RowId server) { return server != id_; });
        })) {
        // Stops here so that a failed read is not shown to players as there being no rooms
        // elsewhere.
        return;
    }
    // Only then a write that reads the others: it settles, once among all servers, what the silent ones held.
    backend::SilentServersSettled settled;
    // Several servers may notice the same silent one. Those that come too late settle none and log
    // nothing, and a failure here does not keep the rooms read above from being shown.
    if (anySilent &&
        attempt("settle the rooms of silent servers",
                [&](backend::Context& context) { settled = backend::settleSilentServers(context); }) &&
        settled.servers > 0) {
        log_.warn(fmt::format("Took the record of {} silent server(s) and settled their {} room(s) as a restart would.",
                              settled.servers, settled.rooms));
    }
    std::vector<RoomAbroad> rooms;
    for (backend::RoomAbroad& room : abroad) {
        rooms.push_back({.serial = static_cast<std::uint32_t>(room.home.serial),
                         .version = std::move(room.home.version),
                         .lobby = std::move(room.home.lobby),
                         .name = std::move(room.home.name),
                         .holdsName = room.home.holdsName,
                         .listing = listingOf(room.home.listing),
                         .address = std::move(room.address)});
    }
    services_.underRoomLock([&] { services_.rooms.showRoomsAbroad(std::move(rooms)); });
}

RoomRegistry::Entry RoomRecord::addRoom(const std::string& version, const std::string& lobby, const std::string& name,
                                        bool holdsName) {
    Entry entry;
    const bool done = attempt("record a room", [&](backend::Context& context) {
        // Clears what a failed first try may have left.
        entry = {};
        const backend::RoomHome home{.version = version, .lobby = lobby, .name = name, .holdsName = holdsName};
        if (const auto serial = context.homes.addRoom(id_, home, highestRoom_)) {
            entry.serial = static_cast<std::uint32_t>(*serial);
        } else {
            // No serial means that the name is taken. The address tells where the room is, and
            // stays empty when the store finds none.
            entry.elsewhere =
                context.homes.addressOfNamed(version, name, id_, context.db.now() - backend::kRoomServerSilence)
                    .value_or("");
            entry.nameInUse = true;
        }
    });
    // The work may have filled the entry before the commit failed, and a serial that was never
    // stored must not get out.
    if (!done) entry = {};
    return entry;
}

void RoomRecord::giveUpName(std::uint32_t serial) {
    attempt("give up a room's name", [&](backend::Context& context) { context.homes.giveUpName(serial); });
}

void RoomRecord::removeRoom(std::uint32_t serial) {
    // A failure is logged and goes no further: the caller is not told, and no later tick repeats
    // the removal.
    attempt("remove a room", [&](backend::Context& context) { context.homes.removeRoom(serial); });
}

std::optional<std::uint64_t> RoomRecord::nextRaceNumber() {
    std::optional<std::uint64_t> number;
    attempt("number a race", [&](backend::Context& context) { number = context.homes.nextRaceNumber(highestRace_); });
    return number;
}

}  // namespace vx
