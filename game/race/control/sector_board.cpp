/*
 * Keeps the best sector times and writes them, and the player's own, to texts in the scene. The
 * texts are found by tag and kept in lists, and `rules` tells which sector each belongs to.
 * Offering a record changes only the number: the boards show it after `UpdateSectorRecords`.
 */
#include "game/race/control/sector_board.h"

#include <algorithm>

#include "engine/core/format.h"
#include "engine/render/text_3d.h"
#include "game/track/track_piece_settings.h"

namespace vx {
namespace {

void showTime(const Object& text, float time) {
    // "No time" is shown as a time of 0 instead of the huge placeholder.
    text.get<Text3D>().text = lapTimeText(time == kLargestFloat ? 0 : time);
}

}  // namespace

std::optional<int> pieceNumberOf(const Object& object) {
    const Ref<TrackPieceSettings> piece = object.findAbove<TrackPieceSettings>();
    return piece ? std::optional(piece->pieceNumber) : std::nullopt;
}

void SectorBoard::findTexts() {
    PlayerTimeText = findAllWithTag("player_time_txt");
    SectorRecordText = findAllWithTag("sector_rec_txt");
}

void SectorBoard::offerRecord(int sector, float time) {
    // Records start at `kLargestFloat`, so the first time offered becomes the record.
    if (sector == 1) sector1Record = std::min(sector1Record, time);
    if (sector == 2) sector2Record = std::min(sector2Record, time);
    if (sector == kFinishSector) sector3Record = std::min(sector3Record, time);
}

void SectorBoard::showPlayerTime(int sector, float time) {
    for (const Ref<Object>& text : PlayerTimeText) {
        if (sector != kNoSector && GetSectorNumber(*text) == sector) showTime(*text, time);
    }
}

void SectorBoard::clearPlayerTimes() {
    for (const Ref<Object>& text : PlayerTimeText) showTime(*text, kLargestFloat);
}

void SectorBoard::UpdateSectorRecords() {
    for (const Ref<Object>& text : SectorRecordText) {
        switch (GetSectorNumber(*text)) {
            case 1: showTime(*text, sector1Record); break;
            case 2: showTime(*text, sector2Record); break;
            case kFinishSector:
                // With bots on a built track `sector3Record` is still kept, but the finish boards
                // show `trackRecord`.
                showTime(*text, rules.ofBuiltTrack && rules.hasBots ? trackRecord : sector3Record);
                break;
            default: break;
        }
    }
}

}  // namespace vx
