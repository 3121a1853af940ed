/*
 * Finds out from the room which track is raced, lays it, and then dresses it with billboards.
 * LoadTrack is tried every frame until shouldLoad falls, and ends in a stored track, a ready-made
 * one or the way back to the menu. Both kinds of track meet in AfterCreatingTrack, which poses the
 * track, informs the spectator's client and starts the routine for the billboards. From then on
 * the boards are turned to the camera each frame.
 */
#include "game/online/watching/l9_watcher_initializer.h"

#include "contract/web_fields.h"
#include "engine/core/format.h"
#include "engine/core/json.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/resources.h"
#include "engine/render/text_3d.h"
#include "game/app/scenes.h"
#include "game/app/services_handler.h"
#include "game/online/rooms/room_mode.h"
#include "game/online/watching/l9_billboard_viewer.h"
#include "game/online/watching/l9_watcher_rpcs.h"
#include "game/race/control/race_setup.h"
#include "game/track/lattice.h"
#include "game/track/track_manager.h"
#include "game/track/track_pieces.h"

namespace vx {
namespace {

void showOnBillboard(const Object& board, const std::string& entry) {
    Text3D& label = board.child("BandAD_S1/BillBoard_Txt").get<Text3D>();
    if (!entry.starts_with("img")) {
        label.text = entry;
        return;
    }
    // The name follows the first underscore: "img_sponsor3" loads "textures/sponsor3". Without an
    // underscore, find gives npos, which plus one wraps to 0, so the whole entry is the name.
    const TextureRef picture = resources().texture("textures/" + entry.substr(entry.find('_') + 1));
    if (!picture) return logError("Error: there is no picture " + entry);
    Material& face = board.child("BandAD_S1/Back").get<MeshRenderer>().material();
    face.texture = picture;
    face.color = kWhite;
    label.text.clear();
}

}  // namespace

void L9_SpectatorInitializer::onUpdate() {
    FaceBillboards();
    if (shouldLoad) LoadTrack();
}

// A track ID of 1 or more wins over the choice. Otherwise the choice counts from 0 and the prefabs
// from 1, so choice 2 loads the one numbered 3.
void L9_SpectatorInitializer::LoadTrack() {
    const RoomProperties& room = rooms().room().properties;
    if (!room.has(roomKeys::kTrackId)) return giveUp("the room names no track");
    const int trackID = room.getInt(roomKeys::kTrackId);
    const std::int64_t choice = room.getInt(roomKeys::kTrackChoice, roomKeys::kBuildTrack);
    // The master is still saving what the racers have built.
    if (trackID < 1 && choice < 0) return;
    // Cleared before the request goes out, or every frame until the answer would send another.
    shouldLoad = false;
    logInfo("Track: " + toText(trackID));
    if (trackID >= 1) return LoadTrackWithID(trackID);
    const Prefab model = resources().prefab(std::string(RoomMode().readyMadeTracks) + toText(choice + 1));
    model ? layReadyMadeTrack(model) : giveUp("there is no ready-made track " + toText(choice + 1));
}

void L9_SpectatorInitializer::giveUp(const std::string& reason) {
    // Needed here as well, since a room that names no track gets here before LoadTrack has cleared
    // the flag.
    shouldLoad = false;
    logWarning("error loading Track: " + reason);
    BtnMainMenu();
}

void L9_SpectatorInitializer::layReadyMadeTrack(const Prefab& model) {
    const Ref<Object> placeholder = findObject("Track");
    Object& track = instantiate(model, placeholder->position(), kNoRotation);
    track.name = "Track";
    // Removed at once, not at the end of the frame, so that a search for "Track" cannot find the
    // empty one.
    destroyNow(placeholder);
    AdjustSectors(track, SectorPieceModel);
    AfterCreatingTrack(track);
}

void L9_SpectatorInitializer::LoadTrackWithID(int trackID) {
    service().GetTrackWithID(trackID, {this, &L9_SpectatorInitializer::LoadTrackSuccess},
                             {this, &L9_SpectatorInitializer::LoadTrackFail});
}

void L9_SpectatorInitializer::LoadTrackSuccess(const std::string& trackData) {
    if (trackData.empty()) return;
    if (!object().get<TrackManager>().loadStoredTrack(Json::parse(trackData)[webFields::trackById::kDetail])) {
        return LoadTrackFail("The room's track cannot be read");
    }
    AfterCreatingTrack(*findObject("Track"));
}

void L9_SpectatorInitializer::LoadTrackFail(const std::string& errorMessage) { logWarning(errorMessage); }

void L9_SpectatorInitializer::AfterCreatingTrack(Object& track) {
    // The pose comes before onTrackBuilt, because the client may place cars by it as soon as it
    // begins.
    boundAndPose(track, kRoomRaceHeight);
    spectatorRPCs->onTrackBuilt();
    start(CreateBillBoards(track));
}

Routine L9_SpectatorInitializer::CreateBillBoards(Ref<Object> track) {
    co_await seconds(1);
    // The qualifier is needed: within the class, the member of the same name hides the free
    // function.
    billBoards = vx::CreateBillBoards(*track, billBoardObj);
    // Viewers are added before the routine gives way again, so FaceBillboards finds one on every
    // board in the list.
    for (const Ref<Object>& board : billBoards) board->add<L9_BillboardViewer>().faceCamera();
    LoadBillBoardTexts(1);
}

void L9_SpectatorInitializer::LoadBillBoardTexts(int lap) {
    // The lap must have a list with at least one entry: at() throws for an unknown lap, and the
    // remainder needs a size above zero. With six entries, the seventh board shows the first
    // again.
    const std::vector<std::string>& entries = billboardTexts.at(lap);
    for (std::size_t i = 0; i < billBoards.size(); ++i) showOnBillboard(*billBoards[i], entries[i % entries.size()]);
}

void L9_SpectatorInitializer::FaceBillboards() {
    for (const Ref<Object>& board : billBoards) {
        // A moving banner is turned by its own viewer; facing it here would undo its turn back to
        // the old rotation.
        if (auto& viewer = board->get<L9_BillboardViewer>(); !viewer.isMoving) viewer.faceCamera();
    }
}

void L9_SpectatorInitializer::BtnMainMenu() { leaveOnlinePlay(scenes::kMainMenu); }

}  // namespace vx
