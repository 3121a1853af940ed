// Volume, quality, language and notifications.
#include <algorithm>

#include "engine/audio/sound_output.h"
#include "engine/core/format.h"
#include "engine/render/camera.h"
#include "engine/render/display.h"
#include "engine/services/analytics.h"
#include "engine/ui/ui.h"
#include "game/menu/main_menu_controller.h"

namespace vx {
namespace {

// Moves the settings between app() and their controls, and applies them to sound and display.
// showSettings fills the controls silently, so that doing so does not count as a change by the
// player; the other methods carry a change back. CheckScreen stands apart and reports screen
// shapes that are not in this list. Ratios are compared as text, so entries must read as toText
// writes them: 16:9 is "1.777778".
constexpr std::string_view kKnownAspects[] = {"1.333333", "1.5",      "1.6",      "1.666667", "1.777778",
                                              "1.778667", "2.164251", "2.165333", "2.166667", "2.333333"};

}  // namespace

void MainMenu_Controller::showSettings() {
    chooseLanguage(app().IsEnglish);
    PushNotification_Toggle->setOnSilently(app().IsNotificationOn);
    qualityDropdown->setValueSilently(app().qualityLevel);
    display().setQuality(app().qualityLevel);
    VolumeScroll->setValueSilently(app().MasterVolume);
    // Reads the slider, so the stored volume must be set on it first.
    Volume_Bg_Update();
}

void MainMenu_Controller::Volume_Bg_Update() {
    soundOutput().masterVolume = app().MasterVolume = VolumeScroll->value();
    app().Save();
}

void MainMenu_Controller::ChangeQualitySetting() {
    app().qualityLevel = qualityDropdown->value();
    display().setQuality(app().qualityLevel);
    app().Save();
}

void MainMenu_Controller::Toggle_Value(const std::string& Tname) {
    if (Tname == "En") chooseLanguage(English_Toggle->isOn());
    // Danish switched on means English off, hence the negation.
    if (Tname == "Dn") chooseLanguage(!Danish_Toggle->isOn());
    if (Tname != "Pn") return;
    app().IsNotificationOn = PushNotification_Toggle->isOn();
    app().Save();
}

// Keeps the two toggles opposite, so switching one off switches the other on.
void MainMenu_Controller::chooseLanguage(bool english) {
    English_Toggle->setOnSilently(english);
    Danish_Toggle->setOnSilently(!english);
    app().IsEnglish = english;
}

void MainMenu_Controller::CheckScreen() {
    const std::string aspect = toText(Camera::main()->aspect());
    if (std::ranges::count(kKnownAspects, aspect) > 0) return logInfo("Aspect ratio " + aspect);
    const std::string size = toText(screenSize().x) + "x" + toText(screenSize().y);
    recordAnalyticsEvent("Unknown Aspect Ratio", JsonObject().add("Screen Size", size).add("Screen resolution", size));
}

}  // namespace vx
