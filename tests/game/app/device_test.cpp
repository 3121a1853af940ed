// The menu's components that follow the device.
#include <gmock/gmock.h>

#include "engine/services/push_service.h"
#include "engine/store/preferences.h"
#include "game/app/build_settings.h"
#include "game/app/comunication.h"
#include "game/app/internet_connectivity.h"
#include "tests/support/driver.h"

namespace vx {
namespace {

// Stands in for the device: it reports the network state that a test sets and keeps the titles of
// notifications, not their texts.
struct FakeDevice : Device {
    bool isNetworkReachable() override { return online; }
    void showNotification(const std::string& title, const std::string&) override { shown.push_back(title); }

    bool online = true;
    std::vector<std::string> shown;
};

class DeviceInTheMenu : public testing::Test {
protected:
    const std::shared_ptr<FakeDevice> fake = std::make_shared<FakeDevice>();
    // Members are built in the order of their declaration, so the fake exists before this lambda
    // hands it to the starting game.
    Driver game{{.prepare = [this](Runtime& started) { started.install<Device>(fake); }}};
};

TEST_F(DeviceInTheMenu, TheIconFollowsTheNetwork) {
    const auto icon = instanceOf<Internet_connectivity>();
    EXPECT_TRUE(app().isInternet);
    fake->online = false;
    game.wait(5.1f);
    // The flag and the icon's texture must both have followed the fake by the end of the wait.
    EXPECT_FALSE(app().isInternet);
    EXPECT_EQ(icon->Source->texture, icon->Internet_Disable);
}

TEST_F(DeviceInTheMenu, NotificationsAreShownUnlessTheyWereOffAtTheStart) {
    pushService().receive(buildSettings().pushAppId, "Wanted", "");
    preferences().setString("id", "7");
    // The key holds the number stored under "id", which is how the restarted game finds this
    // profile.
    preferences().setString("/7.VX", R"({"IsNotificationOn_SR":false})");
    game.restart();
    pushService().receive(buildSettings().pushAppId, "Unwanted", "");
    EXPECT_THAT(fake->shown, testing::ElementsAre("Wanted"));
}

}  // namespace
}  // namespace vx
