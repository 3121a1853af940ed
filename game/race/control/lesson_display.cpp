/*
 * Runs the glows around the lesson's buttons and the timing boards. A table ties each button's
 * name to the member that holds its glow, so lookup, search and clearing share one list. At the
 * start the glows go out and the scene's boards are gathered by tag; later lap times are written
 * to those same boards.
 */
#include "game/race/control/lesson_display.h"

#include <fmt/format.h>

#include <algorithm>

#include "engine/render/mesh_renderer.h"
#include "engine/render/text_3d.h"
#include "game/app/ad_net_bill_boards.h"
#include "game/app/comunication.h"
#include "game/race/car/lesson_car.h"

namespace vx {
namespace {

using GlowField = std::pair<std::string_view, Ref<Object> LessonDisplay::*>;

// Holds pointers to members, not objects, so one constant table serves whichever display is asked.
// A new glow needs an entry here, or `Glow_Idle` will not put it out.
constexpr std::array<GlowField, 9> kGlows{{
    {"S", &LessonDisplay::Glow_S},
    {"B", &LessonDisplay::Glow_B},
    {"F", &LessonDisplay::Glow_F},
    {"L1", &LessonDisplay::Glow_L1},
    {"L2", &LessonDisplay::Glow_L2},
    {"R1", &LessonDisplay::Glow_R1},
    {"R2", &LessonDisplay::Glow_R2},
    {"TV", &LessonDisplay::Glow_TV},
    {"Cockpit", &LessonDisplay::Glow_Cockpit},
}};

void showTime(const std::vector<Ref<Object>>& boards, float time) {
    // Pads to five characters with two decimals: 9.5 becomes "09.50".
    for (const Ref<Object>& board : boards) board->get<Text3D>().text = fmt::format("{:05.2f}", time);
}

}  // namespace

void LessonDisplay::onRaceStart() {
    setTimeScale(1);
    Glow_Idle();
    YourRecord = findAllWithTag("player_time_txt");
    SectorRecord = findAllWithTag("sector_rec_txt");
    // Must follow the two searches, since it writes to the boards that they find.
    UpdateSectorRecords();
}

void LessonDisplay::showAdvert() {
    if (app().AdNet_Ad) AdNet_Ads_Img->material().texture = app().AdNet_Ad;
}

Ref<Object>* LessonDisplay::glowField(std::string_view button) {
    const auto found = std::ranges::find(kGlows, button, &GlowField::first);
    return found == kGlows.end() ? nullptr : &(this->*found->second);
}

std::string LessonDisplay::glowingButton() const {
    // The table's order decides if several glows are lit: the first one wins.
    for (const auto& [button, field] : kGlows) {
        if (this->*field && (this->*field)->activeSelf()) return std::string(button);
    }
    return {};
}

void LessonDisplay::Glow_Idle() {
    for (const auto& [button, field] : kGlows) {
        if (this->*field) (this->*field)->setActive(false);
    }
}

void LessonDisplay::showGlow(std::string_view button) {
    // Both checks are needed: the name may be unknown, or the lesson may lack that glow.
    if (const Ref<Object>* glow = glowField(button); glow && *glow) (*glow)->setActive(true);
}

void LessonDisplay::onTopViewOpened() {
    if (Sequence_no == kLastLessonStep) showGlow("Cockpit");
}

void LessonDisplay::LookAtBillBoards() {
    LookatBilboards();
    if (Look_Scr) Look_Scr->Look_AdNet();
}

void LessonDisplay::showBanners(bool shown) { Look_Scr->object().setActive(shown); }

void LessonDisplay::showLapTime(float time) {
    // Starting from 89.92, a lap of 75.30 becomes the record, while one of 95.00 shows only as the
    // player's own time.
    TrackRecord = std::min(TrackRecord, time);
    showTime(YourRecord, time);
    UpdateSectorRecords();
}

void LessonDisplay::UpdateSectorRecords() { showTime(SectorRecord, TrackRecord); }

void LessonDisplay::onCrashAnswered() {
    LessonCar::ins()->resetGear();
    LessonCar::ins()->IsCrashed = false;
    Activate_Crash_Panel(false);
}

}  // namespace vx
