// The rules of rooms across servers that share the store: a server that stops is seen to have stopped by the others,
// or by its own restart, and what its rooms held is settled once, as a restart settles it.
#pragma once

#include "server/web/context.h"

namespace vx::backend {

/// A server that has not said that it lives for this long is taken for dead. A live one says so every second.
inline constexpr Seconds kRoomServerSilence = 5;

/// Settles what the last run of the server under that name left, and what every server that stopped left, then records
/// the server, reachable at `address`, as this service's own.
RowId hostRooms(Context& context, std::string_view name, std::string_view address);
/// What one look for silent servers took and settled.
struct SilentServersSettled {
    int servers = 0;
    int rooms = 0;
};

/// Settles, once among all servers, the rooms of each server that has been silent too long.
SilentServersSettled settleSilentServers(Context& context);

}  // namespace vx::backend
