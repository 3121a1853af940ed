/*
 * Parses a reply of the web service and picks out either its list or the reason for a refusal.
 */
#include "game/online/tournaments/tournament_replies.h"

#include "contract/web_fields.h"
#include "engine/core/log.h"
#include "game/app/services_handler.h"

namespace vx {

Json listedIn(const std::string& response) {
    const Json reply = Json::parse(response);
    if (reply[webFields::kStatus] == webFields::kSucceeded) return reply[webFields::tournaments::kData];
    logInfo("Status: " + reply[webFields::kStatus].text() + " , Messages: " + reply[webFields::kMessages].text());
    return {};
}

std::string reasonIn(const std::string& response) {
    const std::string message = Json::parse(response)[webFields::kMessage].text();
    // A reply that carries no message falls back to the text about the connection.
    return message.empty() ? ServicesHandler::kNoConnection : message;
}

}  // namespace vx
