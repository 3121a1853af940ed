// The scenes by index.
#pragma once

#include <array>

namespace vx::scenes {

// Each constant is a position in `kNames`: `kReplay` is 11, and entry 11 is "11_DS_ViewHistory".
// Inserting a scene shifts all later indices, so both lists must change together.
inline constexpr int kMainMenu = 0;
inline constexpr int kLoading = 1;
inline constexpr int kLevel1 = 2;
inline constexpr int kLevel2 = 3;
inline constexpr int kLevel3 = 4;
inline constexpr int kLevel4 = 5;
inline constexpr int kLevel5 = 6;
inline constexpr int kLevel6Garage = 7;
// Up to level 5 the index is the level plus 1; the garage at 7 pushes level 6 to 8, so an index
// can't be computed from a level.
inline constexpr int kLevel6 = 8;
/// The single-player builder, and the heat screen of level 8.
inline constexpr int kTrackBuilding = 9;
/// The time trial and the race of levels 7 and 8.
inline constexpr int kBuiltTrackRace = 10;
inline constexpr int kReplay = 11;
inline constexpr int kHeatBuilding = 12;
inline constexpr int kOnlineRace = 13;
inline constexpr int kGarage = 14;
// Its name differs from that of `kLevel1` in the number prefix alone.
inline constexpr int kObjectiveTutorial = 15;
inline constexpr int kPrivateRooms = 16;
inline constexpr int kSpectating = 17;
inline constexpr int kTicketRooms = 18;
inline constexpr int kTicketRace = 19;
inline constexpr int kBettingRooms = 20;
inline constexpr int kBettingRace = 21;
inline constexpr int kEventLobby = 22;
inline constexpr int kEventRace = 23;

// The order is the index. The two-digit prefix repeats the position, which makes a misplaced entry
// easy to spot.
inline constexpr std::array kNames = {
    "00_MainMenu",
    "01_Loading",
    "02_L1_DontCrash",
    "03_L2_Drive_Fast",
    "04_L3_WinTheRace",
    "05_L4_Drive_Far",
    "06_L5_PitStop",
    "07_L6_VX_Garage",
    "08_L6_StratParts",
    "09_L7_TrackBuilding",
    "10_L7_TimeTrial",
    "11_DS_ViewHistory",
    "12_L10_TrackBuilding",
    "13_Multiplayer_Gameplay",
    "14_VX_Garage_Paid",
    "15_L1_DontCrash",
    "16_L9_TrackBuilding",
    "17_L9_SpectatorView",
    "18_TR_Trackbuilding",
    "19_TR_Gameplay",
    "20_L10_Bet_TrackBuilding",
    "21_L10_Bet_Gameplay",
    "22_GPE_TrackBuilding",
    "23_GPE_Gameplay",
};

}  // namespace vx::scenes
