// The billboards of a built track, and their banners.
#include <algorithm>
#include <functional>
#include <memory>
#include <optional>

#include "engine/net/picture_download.h"
#include "engine/physics/collider.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/text_3d.h"
#include "game/app/build_settings.h"
#include "game/race/control/race_setup.h"
#include "game/track/layers.h"

namespace vx {
namespace {

constexpr float kCurbReach = 1.8f;
constexpr float kRoadReach = 2.6f;
constexpr float kLeastSpacing = 0.5f;
constexpr float kBillboardHeight = 0.15f;

// The two words match anywhere in a name, so numbered or cloned pieces are left out as well, but
// "bounds" must be the whole name.
bool takesBillboard(const Object& piece) {
    const auto isNamed = [&](const char* word) { return piece.name.find(word) != std::string::npos; };
    return !isNamed("pitPiece") && !isNamed("sectorPiece") && piece.name != "bounds";
}

// A curb is free if no billboard stands within `kLeastSpacing` of it. This relies on the boards
// carrying the tag "billboard" and a collider, since the search finds nothing else.
bool isFreeCurb(const Ref<Object>& found) {
    const auto isBillboard = [](const Ref<Object>& near) { return near->tag == "billboard"; };
    return found->tag == "boundry" && found->name != "pit_collider" &&
           std::ranges::none_of(overlapSphere(found->position(), kLeastSpacing), isBillboard);
}

/// Empty while the download runs; then the picture, or null when there is none to be had.
using PendingBanner = std::shared_ptr<std::optional<TextureRef>>;

// The two callbacks and the waiting routine share the result, so it lives until the last of them
// lets go. A failure stores a null picture rather than nothing, which ends the wait as well.
PendingBanner requestBanner(int number) {
    const PendingBanner banner = std::make_shared<std::optional<TextureRef>>();
    downloadPicture(buildSettings().billboardUrl(number),
                    Callback<const TextureRef&>::unowned([banner](const TextureRef& picture) { *banner = picture; }),
                    Callback<const std::string&>::unowned([banner](const std::string&) { *banner = TextureRef(); }));
    return banner;
}

}  // namespace

// Picks the free curb with the fewest road cells around it, the first of them on a tie: with
// counts of 3, 1 and 1 the second curb wins. Null if no curb is free.
Ref<Object> quietestCurb(const Object& piece) {
    std::vector<Ref<Object>> curbs = overlapSphere(piece.position(), kCurbReach, kCurbLayer);
    std::erase_if(curbs, std::not_fn(isFreeCurb));
    const auto roadAround = [](const Ref<Object>& curb) {
        return overlapSphere(curb->position(), kRoadReach, kCellLayer).size();
    };
    // The minimum of an empty range is undefined, so the empty case has to be caught first.
    return curbs.empty() ? Ref<Object>() : std::ranges::min(curbs, {}, roadAround);
}

// Boards are placed one at a time, so the search for each piece can see those already standing.
// The order of the result decides which banner number a board gets.
std::vector<Ref<Object>> CreateBillBoards(const Object& track, const Prefab& billBoardObj) {
    std::vector<Ref<Object>> boards;
    // Scene objects: each piece of the track that takes a board.
    for (const Ref<Object>& piece : track.children()) {
        if (!takesBillboard(*piece)) continue;
        const Ref<Object> curb = quietestCurb(*piece);
        if (!curb) continue;
        const Vec3 spot = curb->position();
        boards.emplace_back(instantiate(billBoardObj, {spot.x, kBillboardHeight, spot.z}, kNoRotation));
        logInfo("Placed on : " + piece->name);
    }
    return boards;
}

// Takes the list by value because the routine is suspended between boards and needs its own copy.
// Banners are numbered from 1 and fetched one after another.
Routine FetchAdOnBanner(std::vector<Ref<Object>> billBoards) {
    std::vector<TextureRef> bannerTextures;
    int number = 0;
    for (const Ref<Object>& board : billBoards) {
        const PendingBanner banner = requestBanner(++number);
        co_await until([banner] { return banner->has_value(); });

        Material& face = board->child("BandAD_S1/Back").get<MeshRenderer>().material();
        if (const TextureRef& picture = banner->value()) {
            face.texture = bannerTextures.emplace_back(picture);
        } else if (!bannerTextures.empty()) {
            // A board without a picture borrows an earlier one: if boards 1 and 2 got theirs and 3
            // fails, 3 % 2 picks index 1, the second picture. If none has arrived yet, the face
            // keeps its texture.
            face.texture = bannerTextures[number % bannerTextures.size()];
        }
        face.color = kWhite;
        board->child("BandAD_S1/BillBoard_Txt").get<Text3D>().text.clear();
    }
}

}  // namespace vx
