/*
 * Settles the rooms that stopped servers left behind and records this server as running. Both
 * functions read a server's room serials first and then try to remove its record; only the caller
 * whose removal succeeds closes those rooms, so none is settled twice.
 */
#include "server/web/room_hosting.h"

#include "server/web/game_life.h"

namespace vx::backend {

RowId hostRooms(Context& context, std::string_view name, std::string_view address) {
    if (const auto lastRun = context.homes.serverNamed(name)) {
        const auto serials = context.homes.roomsOf(*lastRun);
        if (context.homes.removeServer(*lastRun)) closeRoomsOfServer(context, serials);
    }
    settleSilentServers(context);
    context.roomServer = context.homes.addServer(name, address);
    return context.roomServer;
}

SilentServersSettled settleSilentServers(Context& context) {
    SilentServersSettled settled;
    const Seconds silentSince = context.db.now() - kRoomServerSilence;
    for (const RowId server : context.homes.serversSilentSince(silentSince)) {
        // This server's own rooms are still in use here, however late its record may be.
        if (server == context.roomServer) continue;
        const auto serials = context.homes.roomsOf(server);
        // Of several servers that see it at once, only the one that takes its record settles.
        if (!context.homes.removeServer(server, silentSince)) continue;
        closeRoomsOfServer(context, serials);
        ++settled.servers;
        settled.rooms += static_cast<int>(serials.size());
    }
    return settled;
}

}  // namespace vx::backend
