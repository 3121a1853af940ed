// What the game asks of the machine that it runs on. This base is a machine that shows nothing: it is always online
// and remembers the links it was asked to open. Start-up installs a `DesktopDevice` in its place.
#pragma once

#include <string>
#include <vector>

#include "engine/scene/runtime.h"

namespace vx {

class Device {
public:
    virtual ~Device() = default;

    /// Whether any network is connected; it says nothing about a particular server.
    virtual bool isNetworkReachable() { return true; }
    /// Opens the address in the player's browser. Any but an http or https address is refused.
    bool openLink(const std::string& url);
    const std::vector<std::string>& openedLinks() const { return openedLinks_; }
    virtual void showNotification(const std::string& /*title*/, const std::string& /*text*/) {}

private:
    virtual void launchBrowser(const std::string& /*url*/) {}

    std::vector<std::string> openedLinks_;
};

/// A Linux desktop. Its helper programs are started directly, never through a shell.
class DesktopDevice : public Device {
public:
    bool isNetworkReachable() override;
    void showNotification(const std::string& title, const std::string& text) override;

private:
    void launchBrowser(const std::string& url) override;
};

inline Device& device() { return runtime().get<Device>(); }
inline bool openLink(const std::string& url) { return device().openLink(url); }

/// The operating system's name, release and processor.
std::string operatingSystem();

}  // namespace vx
