/*
 * Answers for a Linux desktop through system calls and helper programs. A link is checked and
 * recorded before the virtual `launchBrowser` gets it, so the same addresses are refused on each
 * device. Helpers run on their own: true from `openLink` means that the address was accepted, not
 * that a browser appeared.
 */
#include "engine/services/device.h"

#include <fmt/format.h>
#include <ifaddrs.h>
#include <net/if.h>
#include <spawn.h>
#include <sys/utsname.h>
#include <sys/wait.h>
#include <unistd.h>

#include <thread>

#include "engine/net/http_client.h"

namespace vx {
namespace {

/// Does not wait for the program.
void launch(std::vector<std::string> arguments) {
    // The pointers lead into the strings of `arguments`, which must stay unchanged until the
    // start; the null marks the end of the list.
    std::vector<char*> pointers;
    for (std::string& argument : arguments) pointers.push_back(argument.data());
    pointers.push_back(nullptr);

    pid_t child = 0;
    if (posix_spawnp(&child, pointers.front(), nullptr, nullptr, pointers.data(), environ) != 0) {
        return logWarning("Could not start " + arguments.front());
    }
    // A finished child stays a zombie until it is waited for, so a thread does that without
    // holding up the caller.
    std::thread([child] { waitpid(child, nullptr, 0); }).detach();
}

}  // namespace

bool Device::openLink(const std::string& url) {
    if (!isWebAddress(url)) {
        logWarning("Only http and https links are opened");
        return false;
    }
    openedLinks_.push_back(url);
    launchBrowser(url);
    return true;
}

bool DesktopDevice::isNetworkReachable() {
    ifaddrs* interfaces = nullptr;
    if (getifaddrs(&interfaces) != 0) return false;
    bool reachable = false;
    for (const ifaddrs* one = interfaces; one; one = one->ifa_next) {
        // An interface may have no address, and then `ifa_addr` is null.
        const int family = one->ifa_addr ? one->ifa_addr->sa_family : AF_UNSPEC;
        const bool running = (one->ifa_flags & IFF_RUNNING) && !(one->ifa_flags & IFF_LOOPBACK);
        reachable |= running && (family == AF_INET || family == AF_INET6);
    }
    freeifaddrs(interfaces);
    return reachable;
}

void DesktopDevice::showNotification(const std::string& title, const std::string& text) {
    // The `--` ends the options, so a title that begins with a dash is still taken as text.
    launch({"notify-send", "--", title, text});
}

void DesktopDevice::launchBrowser(const std::string& url) { launch({"xdg-open", url}); }

std::string operatingSystem() {
    utsname system{};
    if (uname(&system) != 0) return "Unknown";
    return fmt::format("{} {} {}", system.sysname, system.release, system.machine);
}

}  // namespace vx
