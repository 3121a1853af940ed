// The events screen of the online heats. It lists the events of the chosen kind, sells an event's ticket, shows which
// of its three heats the player may race or buy a way back into, and hands a heat to the scene's room controller.
//
// The web service decides and charges. One panel shows at a time, and what must last is written into the app object.
#pragma once

#include <string>
#include <vector>

#include "engine/core/json.h"
#include "engine/net/room_client.h"
#include "engine/scene/scene.h"
#include "game/app/services_handler.h"

namespace vx {

class Button;
class Text;

class RaceEvents final : public Component, public RoomListener {
public:
    static constexpr int kHeats = 3;

    Ref<Object> eventsMenu;
    Ref<Object> eventsContainer;
    /// A row with the descendants "title", "endDate", "endTime" and "btnJoin".
    Prefab eventRow;

    Ref<Object> ticketMenu;
    Ref<Text> ticketHeading, ticketDates, ticketPrice;
    Ref<Button> ticketBuy;

    Ref<Object> heatsMenu;
    Ref<Text> heatsHeading, Event_Message;
    Ref<Object> heatsContainer;
    /// A row with the descendants "name", "btnRejoin" and "btnRace".
    Prefab heatRow;
    /// The rows made from it, from the first heat on.
    std::vector<Ref<Object>> heatRows;

    Ref<Object> ticketRejoin;
    Ref<Text> rejoinPrice;
    Ref<Button> rejoinBuy;

    /// On the room controller's `PlayerInHeat_Panel`.
    Ref<Text> heatTitle;
    Ref<Object> loadingPanel;

    /// Counted from 0; empty for a number that names no heat.
    static std::string HeatName(int num);
    static std::string FormatNumber(float num);

    void FetchEvents(const std::string& jsonString);
    void OpenTicketMenu(const Json& eventData);
    void OpenHeatsMenu(const Json& eventData);
    void BtnRejoin(int eventID, int heat);
    void BtnBack();
    void BtnHome();
    void OffAllMenus();

    /// What the open ticket or rejoin panel asks, in VC.
    int price() const { return price_; }

private:
    void onStart() override;
    // The controller's message takes the place of its panel, and something has to lie beneath it.
    void onConnectFailed(std::string_view) override { open(eventsMenu); }
    void onCreateRoomFailed() override { open(eventsMenu); }

    void open(const Ref<Object>& menu);
    Object& addEventRow(const std::string& title, const Json& eventData);
    void offerToJoin(Object& button, const Json& eventData);
    void checkTicket(const Json& eventData);
    void addHeatRow(const Json& eventData, int heat);
    void showHeatState(const Json& state);
    void onRejoinReply(const Json& reply, int eventID, int heat);
    void raceHeat(int eventID, int heat, const std::string& title);

    /// Shows the loading panel, and gives the handler of the reply that ends it.
    ResponseFunction awaitReply(std::function<void(const Json&)> handler);
    ResponseFunction endLoading();

    int price_ = 0;
};

}  // namespace vx
