// Reads the JSON documents that the game uploads. Each function refuses one that is not of its kind.
#pragma once

#include <string>
#include <string_view>

#include "server/web/race_report.h"

namespace vx::backend {

struct TrackDocument {
    int level;
    /// A JSON array.
    std::string tokens;
};

struct RecordingLabel {
    int level;
    int subLevel;
};

RaceReport readRaceReport(std::string_view text);
TrackDocument readTrack(std::string_view text);
RecordingLabel readRecordingLabel(std::string_view text);

}  // namespace vx::backend
