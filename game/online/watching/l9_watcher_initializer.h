// Gives the spectator the racers' track, in their pose, so that the positions in their messages fall on its cells. Then
// it lets the client begin, and lines the curbs with billboards.
//
// Its object also carries the `TrackManager`. The scene holds an empty "Track".
#pragma once

#include <map>
#include <string>
#include <vector>

#include "engine/scene/scene.h"

namespace vx {

class L9_SpectatorRPCs;

class L9_SpectatorInitializer final : public Component {
public:
    Prefab SectorPieceModel;
    Ref<L9_SpectatorRPCs> spectatorRPCs;
    Prefab billBoardObj;
    std::vector<Ref<Object>> billBoards;
    /// What the billboards show in turn, by lap: a text, or "img_" and the name of a texture.
    std::map<int, std::vector<std::string>> billboardTexts{
        {1, {"img_sponsor1", "img_sponsor2", "img_sponsor3", "img_sponsor4", "img_sponsor5", "img_sponsor6"}}};

    void BtnMainMenu();

private:
    void onUpdate() override;
    void LoadTrack();
    void layReadyMadeTrack(const Prefab& model);
    void LoadTrackWithID(int trackID);
    void LoadTrackSuccess(const std::string& trackData);
    void LoadTrackFail(const std::string& errorMessage);
    void giveUp(const std::string& reason);
    void AfterCreatingTrack(Object& track);
    Routine CreateBillBoards(Ref<Object> track);
    void LoadBillBoardTexts(int lap);
    void FaceBillboards();

    bool shouldLoad = true;
};

}  // namespace vx
