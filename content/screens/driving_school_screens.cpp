#include <fmt/format.h>

#include <algorithm>

#include "content/screens/lessons.h"
#include "content/screens/menu_screens.h"
#include "content/world/tracks.h"
#include "contract/prizes.h"
#include "engine/audio/video_player.h"
#include "engine/core/format.h"
#include "engine/render/texture.h"
#include "game/race/control/fire_controller.h"

namespace vx {
namespace {

using namespace kit;
using namespace theme;
using Menu = MainMenu_Controller;

constexpr float kBriefingWidth = 560;
/// The advert banner lies in the bottom left corner.
constexpr float kBannerRoom = 296;
constexpr float kFooterHeight = 72;

/// A level's reward, and what it is paid for where that is not the win; the grand prix pays by the place in each heat,
/// so its card gives the most that it pays.
std::string rewardOf(int level) {
    if (rulesOf(schoolMode(level)).grandPrixHeats) return "Up to " + creditsText(prizes::grandPrixTopWinnings());
    return creditsText(prizes::levelReward(level)) + kLessons[level - 1].rewardFor;
}

Widget levelCard(Menu& menu, int level) {
    const Lesson& lesson = kLessons[level - 1];
    const Widgets parts{
        row({figure(toText(level), 96).flex(), hexagon(kAccent, 104, {icon(lesson.icon, 52)})}),
        spacer(),
        // A title keeps to one line on a card of any width.
        heading(lesson.title).shrinkToFit(),
        note(lesson.summary).oneLine(),
        row({chip("", kGold).liveText([level] { return rewardOf(level); }),
             chip(fmt::format("Win level {} first", level - 1), kText), chip("Won", kGo)})
            .gap(kGapSmall)
            .padding(0, kGapSmall),
    };
    const auto showLock = [level, &lesson](Object& card) {
        const bool open = app().isOpen(level);
        const bool won = app().hasWon(level);
        for (Object* part : card.childList()) part->get<UiRect>().opacity = open ? 1 : 0.45f;
        Object& badge = card.child(0).child(1);
        badge.get<Image>().color = open ? kAccent : kLine;
        badge.child(0).get<Text>().text = open ? lesson.icon : "lock";
        card.child(4).child(0).setActive(open);
        card.child(4).child(1).setActive(!open);
        card.child(4).child(2).setActive(won);
    };
    return cardButton(fmt::format("Level {}", level), parts, call(menu, &Menu::DS_Level_Btn, toText(level)))
        .padding(kGapLarge, 24)
        .bind(menu.Level_Txt[level - 1])
        .everyFrame(showLock);
}

Widget levelList(Menu& menu) {
    Widget cards = grid(4).gap(24).justify(Align::Stretch).flex();
    for (int level = kFirstSchoolLevel; level <= kSchoolLevels; ++level) cards.add(levelCard(menu, level));
    const Widget help = plate({icon("info", 36, kSelection), label().name("Help").flex().bind(menu.HelpText)});
    const Widget footer = row({Widget("Banner room").width(kBannerRoom), Widget(help).flex().height(kFooterHeight)});
    const Widget missions = button("leaderboard", "Missions", show(menu.Missions_Panel))
                                .onClick(call(menu, &Menu::Missions_HallOfFame_Tab, 0));
    return screen("Driving School", openScreen(menu, "SS"), {cards, footer}, {missions})
        .hidden()
        .bind(menu.Driving_School_Panel);
}

/// A mode outside the school shows its first level.
int chosenLevel() { return std::max(schoolLevel(app().DS_LVL), kFirstSchoolLevel); }

const Lesson& chosenLesson() { return kLessons[chosenLevel() - 1]; }

std::string briefingOf(const Lesson& lesson) {
    return replaceAll(lesson.briefing, "{tutorialReward}", creditsText(prizes::kTutorialReward));
}

/// A picture of the chosen level beside its briefing, with `choice` at the briefing's foot.
Widget levelView(std::string name, Widget picture, Widget choice) {
    const Widget briefing = panel({
        caption("Briefing"),
        label().liveText([] { return briefingOf(chosenLesson()); }).edit<Text>([](Text& text) {
            text.lineSpacing = 1.15f;
        }),
        spacer(),
        statRow("Reward").textColor(kGold).liveText([] { return rewardOf(chosenLevel()); }),
        divider(),
        std::move(choice),
    });
    const Widget header = row({Widget("Back room").size(kControlHeight, kControlHeight),
                               title("").liveText([] { return chosenLesson().title; }),
                               chip("").liveText([] { return fmt::format("Level {}", chosenLevel()); })})
                              .gap(24);
    const Widget stage =
        stack({std::move(picture)}).padding(kGapSmall).background(kInk).border(kLine).radius(24).flex();
    return sheet(std::move(name),
                 {header, row({stage, Widget(briefing).width(kBriefingWidth)}).gap(24).align(Align::Stretch).flex(),
                  Widget("Banner room").height(kFooterHeight)})
        .hidden();
}

/// The first lesson's way from above, with its start and its finish.
Widget levelOneMap() {
    constexpr Vec2 kRoom{1080, 640};
    const std::vector<Hex> path = levelOnePath();
    const auto placeOf = [](Hex cell) { return Vec2(offsetOf(cell).x, offsetOf(cell).z) / kCellPitch; };
    Rect bounds{placeOf(path.front()), placeOf(path.front())};
    for (const Hex cell : path) bounds = {glm::min(bounds.min, placeOf(cell)), glm::max(bounds.max, placeOf(cell))};
    const float pitch = std::min(kRoom.x / bounds.width(), kRoom.y / bounds.height());

    Widget map = Widget("Map");
    const auto put = [&](Hex cell, Widget mark) {
        const Vec2 place = (placeOf(cell) - bounds.center()) * pitch;
        map.add(mark.offset(place.x, place.y));
    };
    for (std::size_t i = 0; i < path.size(); ++i) {
        const Color shade = kSelection.mixed(kLine, 0.2f + 0.6f * i / path.size());
        put(path[i], hexagon(shade, pitch * 1.06f).with([](Object& cell) { cell.setLocalAngles({0, 0, 90}); }));
    }
    put(path.front(), hexagon(kAccent, 72, {icon("sports_motorsports", 40)}));
    put(kLevelOneWinCell, hexagon(kGo, 72, {icon("sports_score", 40, kInk)}));
    return map;
}

Widget levelOneChoice(Menu& menu) {
    // Side by side, as the other levels' Replay and Start, so that the briefing keeps its room above them.
    return row({button("record_voice_over", "Guided tutorial", call(menu, &Menu::startGuidedTutorial)),
                primaryButton("Start", call(menu, &Menu::DS_SubLevel_Button, 0)).flex()});
}

/// The flames beneath the second level's video.
constexpr float kFireHeight = 72;

/// Flames that creep along the foot of the second level's video, just beneath the picture whatever the screen's
/// shape: the video's own words and buttons reach down to its lower edge, and no flame may cover them.
Widget fireRow() {
    return row().name("Fire").gap(0).height(kFireHeight).passThrough().with([](Object& object) {
        auto& fire = object.add<Fire_Controller>();
        fire.Fire = icon("local_fire_department", 72, kAccent.mixed(kGold, 0.4f)).prefab();
        fire.Fire_Path.assign(16, object);
        fire.ExpireTime = 0.4f;
    });
}

Widget videoView(Menu& menu) {
    const Widget poster =
        column({hexagon(kRaised, 420, {icon("", 220, kAccent).liveText([] { return chosenLesson().icon; })}),
                heading("").textColor(kMuted).liveText([] { return chosenLesson().summary; })})
            .gap(kGapLarge)
            .align(Align::Center)
            .justify(Align::Center);
    const Widget choice = row({button("replay", "Replay", call(menu, &Menu::DS_SubLevel_Button, 1)),
                               primaryButton("Start", call(menu, &Menu::DS_SubLevel_Button, 0)).flex()})
                              .name("Choice")
                              .background(kPanel)
                              .hidden()
                              .bind(menu.DS_Sublevel_Panel);
    const Widget skip =
        primaryButton("Skip", call(menu, &Menu::DS_SubLevel_Button, 2)).bind(menu.DS_Sublevel_Skip_Button);
    // As wide as the video is drawn, and as high as it and the flames beneath it, so that the flames keep to the
    // picture's width; the whole stage while the poster shows.
    const Widget video =
        column({picture().name("Video").flex(), fireRow()}).gap(0).name("Video frame").everyFrame([](Object& frame) {
            const TextureRef& texture = frame.child("Video").get<Image>().texture;
            const Pixels* picture = texture ? &texture->pixels() : nullptr;
            const bool shown = picture && picture->width > 1 && picture->height > 1;
            const Vec2 room = frame.parent()->get<UiRect>().placement.size;
            float aspect = 0;
            if (shown && room.y > kFireHeight) {
                const float shape = static_cast<float>(picture->width) / picture->height;
                const float height = std::min(room.y - kFireHeight, room.x / shape);
                aspect = height * shape / (height + kFireHeight);
            }
            frame.get<UiRect>().aspect = aspect;
        });
    return levelView("Level video", stack({poster, video}), stack({skip, choice}))
        .bind(menu.DS_Sublevel_VideoPlayer)
        .with([](Object& view) {
            view.findDescendant("Video")->get<Image>().texture = view.add<VideoPlayer>().texture();
        });
}

void describeLevels(Menu& menu) {
    menu.Color_1 = kPanel.mixed(kInk, 0.4f);
    menu.Color_2 = kRaised;
    for (int i = 0; i < kSchoolLevels; ++i) menu.Help_Info[i] = kLessons[i].help;
    menu.Help_Info.back() = "You have finished the Driving School. Replay any level, or take on other players online.";
    // The first level is briefed on its map; each level after it by a video.
    for (int level = kFirstSchoolLevel + 1; level <= kSchoolLevels; ++level) {
        menu.EN_URL_Level[level - 1] = fmt::format("how-to-play/en/level_{}.mp4", level);
        menu.DN_URL_Level[level - 1] = fmt::format("how-to-play/dn/level_{}.mp4", level);
    }
}

}  // namespace

Widget drivingSchoolScreens(Menu& menu) {
    describeLevels(menu);
    return layer("School",
                 {
                     levelView("Level map", levelOneMap().bind(menu.Level_1_Map_Object), levelOneChoice(menu))
                         .bind(menu.Level_1_UI_Panel),
                     videoView(menu),
                     // Beneath the list, whose own back button it would cover after a press on a locked level.
                     backButton(openScreen(menu, "DS")).hidden().bind(menu.DS_Sublevel_Back_Button),
                     levelList(menu),
                     missionsScreen(menu),
                 });
}

}  // namespace vx
