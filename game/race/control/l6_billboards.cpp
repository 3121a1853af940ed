/*
 * Puts one lap's list of entries on the billboards around the track. Each list mixes texts with
 * picture names, told apart by their prefix, and a billboard shows either a text on the plain face
 * or a picture without text. The lap number picks the list, and a lap without one leaves the
 * boards as they are.
 */
#include "game/race/control/l6_billboards.h"

#include <span>

#include "engine/render/mesh_renderer.h"
#include "engine/render/resources.h"
#include "engine/render/text_3d.h"
#include "game/app/comunication.h"

namespace vx {
namespace {

/// An entry that starts like this names a picture; any other is a text.
constexpr std::string_view kPicture = "img_";

constexpr std::string_view kFirstLap[] = {
    "img_extraturn",
    "Your TeamCaptain can teach\nYou how to use StratParts ",
    "The StratParts tunes the \nrace cars driving abilities",
    "img_weather3",
    "img_turbospeed",
    "img_sponsor3",
    "img_sponsor1",
    "Beat the robot and You \n win 6.000 VorlixCredits",
    "img_sponsor2",
    "img_sponsor2",
    "All actions in one move \n turn is within 6 seconds",
};
constexpr std::string_view kSecondLap[] = {
    "500 VorlixCredits are issued\n by passing ad billboards",
    "img_turbogear",
    "img_turbobrake",
    "img_sponsor2",
    "img_removecurb",
    "img_sponsor1",
    "img_sponsor2",
    "img_sponsor3",
    "img_sponsor1",
    "img_sponsor2",
    "Go to pit to refuel, \nchange tires and repair motor",
};
constexpr std::string_view kThirdLap[] = {
    "img_motorrepair",
    "img_sponsor1",
    "Your garage is accessible\n from main menu",
    "img_extrafuel",
    "Now try the DoubleTurn \n for passing steep curves",
    "img_sponsor3",
    "Invite Your friends\n to play Vorlix",
    "img_sponsor1",
    "Practice and learn Your \nStratParts in this level ",
    "StratParts are for sale \nat the local Merchandizer",
};

// The spans point into the constant arrays above, so they stay valid after the return.
std::span<const std::string_view> billboardTexts(int lap) {
    switch (lap) {
        case 1: return kFirstLap;
        case 2: return kSecondLap;
        case 3: return kThirdLap;
        default: return {};
    }
}

}  // namespace

void L6_Billboards::Update_BillBoard_Text(int PlayerLapNo) {
    logInfo("Lap: " + std::to_string(PlayerLapNo));
    const std::span<const std::string_view> entries = billboardTexts(PlayerLapNo);
    // The lap's texts are the lesson's; an online race, watched or driven, shows none.
    if (entries.empty() || rulesOf(app().sceneMode()).online) return;
    for (std::size_t i = 0; i < billboards.size(); ++i) {
        // Wraps round when there are more billboards than entries. The third lap has 10 entries,
        // so an eleventh billboard would show the first again. The empty list has already been
        // turned away, which keeps the remainder from dividing by zero.
        const std::string_view entry = entries[i % entries.size()];
        const bool isPicture = entry.starts_with(kPicture);
        // Text and texture are both set each time, as the previous lap may have left the other
        // kind on this board. The entry "img_weather3" clears the text and loads
        // "textures/weather3".
        billboards[i]->child("BandAD_S1/BillBoard_Txt").get<Text3D>().text = isPicture ? "" : entry;
        billboards[i]->child("BandAD_S1/Back").get<MeshRenderer>().material().texture =
            isPicture ? resources().texture("textures/" + std::string(entry.substr(kPicture.size()))) : Black_Texture;
    }
}

}  // namespace vx
