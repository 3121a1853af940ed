// The addresses, ids and credentials with which the game was started. The player's own settings are in the profile.
#pragma once

#include <string>

#include "contract/address.h"
#include "contract/endpoints.h"
#include "engine/scene/runtime.h"

namespace vx {

/// The account at the outside gift-card service. The game has none of its own: without one nothing is sent there.
struct GiftCardAccount {
    std::string url, userName, password;
};

struct BuildSettings {
    /// The web service's base address; it ends with "/".
    std::string serverUrl = defaultServerUrl();
    std::string version = VORLIX_VERSION;
    std::string analyticsEvent = "player_profile";
    /// The number of the server's picture that the banner shows.
    int bannerId = 0;
    std::string pushAppId = "vorlix";
    /// The racers that a room takes, and that a heat waits for.
    int maxPlayersInRoom = 6;
    GiftCardAccount giftCards;

    std::string agreementUrl() const { return serverUrl + assetPaths::kAgreement; }
    std::string privacyUrl() const { return serverUrl + assetPaths::kPrivacy; }
    std::string newsUrl() const { return serverUrl + assetPaths::kNews; }
    std::string downloadUrl() const { return serverUrl + assetPaths::kDownload; }
    std::string webSiteUrl() const { return serverUrl + assetPaths::kWebSite; }
    /// The picture of billboard `number`, counted from 1.
    std::string billboardUrl(int number) const { return serverUrl + assetPaths::kBanner + std::to_string(number); }
    std::string bannerUrl() const { return billboardUrl(bannerId); }
    std::string shopAdvertUrl(int number) const {
        return serverUrl + assetPaths::kShopAdvert + "?" + assetPaths::kShopAdvertNumber + "=" + std::to_string(number);
    }
};

inline BuildSettings& buildSettings() { return classWide<BuildSettings>(); }

}  // namespace vx
