#include "game/online/tournaments/tournament_replies.h"

#include "engine/core/log.h"
#include "game/app/services_handler.h"

namespace vx {

Json listedIn(const std::string& response) {
    const Json reply = Json::parse(response);
    if (reply["status"] == "success") return reply["data"];
    logInfo("Status: " + reply["status"].text() + " , Messages: " + reply["messages"].text());
    return {};
}

std::string reasonIn(const std::string& response) {
    const std::string message = Json::parse(response)["message"].text();
    return message.empty() ? ServicesHandler::kNoConnection : message;
}

}  // namespace vx
