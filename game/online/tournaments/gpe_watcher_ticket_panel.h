// The ticket that it takes to watch a tournament's race, sold among the private rooms. The panel finds the room by its
// name in the web service's lists, asks whether the player holds a ticket for it, and otherwise offers one.
#pragma once

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "contract/prizes.h"
#include "engine/scene/scene.h"
#include "game/app/services_handler.h"

namespace vx {

class GPE_SpectatorTicket_Panel;
class Text;

/// Fetches the rooms of one tournament. A new search destroys it, and its reply with it.
class GPE_SpectatorTorunamentInfo final : public Component {
public:
    Ref<GPE_SpectatorTicket_Panel> pSrc;
    int tID = 0;
    std::string tTitle;
    /// By title.
    std::map<std::string, int> RoomsID;
    /// By title: what places 1 to 3 win, for the spectator's standings.
    std::map<std::string, prizes::Podium> RoomsPrizes;
    bool hasAnswer = false;

    void GetRooms();
};

class GPE_SpectatorTicket_Panel final : public Component {
public:
    Ref<Object> LoadingScreen;
    Ref<Text> infoText;
    /// The panel has closed and the player may go on: with the ticket, or without one, as the room is no tournament's.
    std::function<void(const std::string& roomName, bool holdsTicket)> onCleared;

    /// Shows the panel.
    void getGPE_SpectatorTicket(const std::string& roomName);
    void BuyButton();
    void close();

    // For the items.
    void roomServiceCall(const GPE_SpectatorTorunamentInfo& item);
    void fail(const std::string& logLine);

private:
    void onTournaments(const std::string& response);
    void requestTicket(int BuyStatus, void (GPE_SpectatorTicket_Panel::*onReply)(const std::string&));
    void waitForService();
    void onAsked(const std::string& response);
    void onBought(const std::string& response);
    void passIfUnknown();
    void pass(bool holdsTicket);
    /// Is skipped once the panel has been closed.
    ResponseFunction inThisSearch(std::function<void(const std::string&)> handler);

    std::vector<Ref<GPE_SpectatorTorunamentInfo>> tInfoItems;
    std::string checkRoom;
    /// 0 until the room is found.
    int GPE_tID = 0, GPE_rID = 0;
    int search_ = 0;
};

}  // namespace vx
