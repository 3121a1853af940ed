// A room's race as a spectator sees it.
#include "content/car/remote_car.h"
#include "content/car/watcher_cockpit.h"
#include "content/scenes/scene_table.h"
#include "content/screens/online/watcher_screens.h"
#include "content/screens/pop_up.h"
#include "content/world/art.h"
#include "content/world/build_site.h"
#include "content/world/pieces.h"
#include "content/world/scenery.h"
#include "content/world/trackside.h"
#include "game/online/watching/l9_watcher_initializer.h"
#include "game/online/watching/l9_watcher_rpcs.h"
#include "game/online/watching/l9_watcher_track_building.h"
#include "game/online/watching/watcher_bets.h"
#include "game/online/watching/watcher_cameras.h"
#include "game/online/watching/watcher_cockpit.h"
#include "game/race/control/online_setup.h"

namespace vx {
namespace {

constexpr float kStandingsDepth = 480;

// Makes the object that holds the spectator's side of the race. The returned reference serves to
// link the set-up, the cameras and the screens to this one client.
L9_SpectatorRPCs& addClient() {
    Object& spectator = createObject("Spectator");
    auto& client = spectator.add<L9_SpectatorRPCs>();
    spectator.add<SpectatorBets>();
    spectator.add<L9_Spectator_TrackBuilding>();
    spectator.add<SectorBoard>(OnlineSetup::sectorRules());
    client.opponentModel = remoteCar();
    client.oppInfoBox = remoteCarInfoBox();
    client.InfoHex = remoteCarHexagon();
    client.stratParts = stratPartIcons();
    return client;
}

// Needs the client first, because the set-up keeps a link to it.
L9_SpectatorInitializer& addSetUp(L9_SpectatorRPCs& client) {
    createObject("Track").setPosition(kRoomTrackOrigin);
    Object& scripts = createObject("Scripts");
    addTrackTools(scripts);
    auto& setUp = scripts.add<L9_SpectatorInitializer>();
    setUp.spectatorRPCs = client;
    setUp.SectorPieceModel = sectorPiece();
    setUp.billBoardObj = pressableBillboard();
    return setUp;
}

// Puts the cameras on the client's own object and links them back to it.
SpectatorCameras& addCameras(L9_SpectatorRPCs& client) {
    auto& cameras = client.object().add<SpectatorCameras>();
    cameras.spectators = client;
    // Looks straight down. From 26 units up, an angle of 72 degrees spans 2 * 26 * tan(36°), about
    // 38 units of ground, so raising the camera or changing the angle alters the margin.
    cameras.viewCamera = createObject("Main Camera", kMainCameraTag).setPosition({-6, 26, 6}).setAngles({90, 0, 0});
    Camera& lens = cameras.viewCamera->add<Camera>();
    // From above, the camera stands as high as the field is long: this leaves a margin around the outermost cars.
    lens.fieldOfView = 72;
    lens.narrowestAspect = 1.6f;
    lens.nearPlane = 0.06f;
    // The cockpit is built from `cameras`, so the main view is filled in before this call.
    cameras.innerView = addSpectatorCockpit(cameras);
    return cameras;
}

}  // namespace

void buildSpectatorScene() {
    // The order follows the links: the set-up and the cameras take the client, and the screens
    // take all three.
    L9_SpectatorRPCs& client = addClient();
    L9_SpectatorInitializer& setUp = addSetUp(client);
    SpectatorCameras& cameras = addCameras(client);
    addScenery();
    kit::canvas("Canvas", {spectatorScreens(setUp, client, cameras)});
    // Below the standings, which hold up to six rows at the top left.
    buildInformationPopUp(kStandingsDepth);
}

}  // namespace vx
