// What lies over a watched race, after the manner of a broadcast: the session's badge and the leaderboard at the top
// left, the tables at the right, the chosen driver's caption and the choice of camera below.
#pragma once

#include "content/kit/kit.h"

namespace vx {

class L9_SpectatorInitializer;
class L9_SpectatorRPCs;
class SpectatorCameras;

kit::Widget spectatorScreens(L9_SpectatorInitializer& setUp, L9_SpectatorRPCs& client, SpectatorCameras& cameras);

// Its parts: car_tags.cpp and watcher_tables.cpp

/// The parent of the cars' info boxes. It keeps them off each other, and off a billboard that is being read.
kit::Widget carTags(L9_SpectatorInitializer& setUp);
/// With its `L9_PlayerPos_UI` and the shutter.
kit::Widget leaderboard(L9_SpectatorRPCs& client);
/// Each of these two is a dialog with the button that shows it.
kit::Widget trialTable(L9_SpectatorRPCs& client);
kit::Widget resultsTable(L9_SpectatorRPCs& client);

}  // namespace vx
