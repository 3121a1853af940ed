// The timing boards of a track: the player's last time in each of three sectors, and the records. A race scene holds
// one, with the rule by which its mode tells the sectors apart. Times are seconds; "no time" is `kLargestFloat`.
#pragma once

#include <optional>
#include <vector>

#include "engine/scene/scene.h"

namespace vx {

inline constexpr int kNoSector = 0;
/// Its time is that of the whole lap.
inline constexpr int kFinishSector = 3;

struct SectorRules {
    /// The sector of a trigger or of a board's text.
    int (*sectorOf)(const Object& object);
    /// On built tracks: a lap is as long as the track has pieces, and where bots race the finish boards show
    /// `trackRecord`.
    bool ofBuiltTrack = false;
    bool hasBots = true;
};

/// The number of the track piece that the object is, or is part of.
std::optional<int> pieceNumberOf(const Object& object);

class SectorBoard final : public Component {
public:
    explicit SectorBoard(SectorRules sectorRules) : rules(sectorRules) {}
    static Ref<SectorBoard> ins() { return instanceOf<SectorBoard>(); }

    const SectorRules rules;
    float sector1Record = kLargestFloat;
    float sector2Record = kLargestFloat;
    float sector3Record = kLargestFloat;
    /// The best lap that a bot expects to drive.
    float trackRecord = kLargestFloat;

    int GetSectorNumber(const Object& obj) const { return rules.sectorOf(obj); }
    /// Lowers that sector's record to `time` when it is better. `kNoSector` has none.
    void offerRecord(int sector, float time);
    void showPlayerTime(int sector, float time);
    /// No time in any of the player's columns: a race that follows a time trial starts with none of its own.
    void clearPlayerTimes();
    void UpdateSectorRecords();
    /// The start step does this; a set-up that lays the track out later calls it again.
    void findTexts();

private:
    void onStart() override { findTexts(); }

    std::vector<Ref<Object>> PlayerTimeText;
    std::vector<Ref<Object>> SectorRecordText;
};

}  // namespace vx
