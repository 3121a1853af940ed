// What all requests share. The endpoints are in the services_*.cpp files, one file to a group.
#include "game/app/services_handler.h"

#include "contract/endpoints.h"
#include "contract/form.h"
#include "contract/web_fields.h"
#include "engine/net/http_client.h"
#include "engine/store/preferences.h"
#include "game/app/build_settings.h"
#include "game/app/comunication.h"

namespace vx {

const std::string& ServicesHandler::ServerURL() { return buildSettings().serverUrl; }

// Nothing is put between the parts, here or in `send`, so the slashes have to be in the parts
// themselves.
std::string ServicesHandler::ServicesURL() { return ServerURL() + endpoints::kApi; }

void ServicesHandler::onStart() {
    app().UserID = preferences().getString(comunication::kUserIdKey);
    logInfo("Data folder: " + runtime().options().dataFolder.string());
}

void ServicesHandler::request(const Endpoint& endpoint, Fields fields, ResponseFunction success,
                              ResponseFunction failure, std::string pathValue) {
    // With two uploads under way the count is 2, and a request marked `afterUploads` is queued
    // until `endStatsUpload` brings it down to 0. Other requests go out at once.
    if (endpoint.afterUploads && statsUploads_ > 0) {
        // Everything is captured by copy, since the arguments are gone by the time the queue is
        // run.
        afterUploads_.push_back([=, this] { send(endpoint, fields, success, failure, pathValue); });
    } else {
        send(endpoint, fields, std::move(success), std::move(failure), pathValue);
    }
}

std::shared_ptr<const HttpCall> ServicesHandler::send(const Endpoint& endpoint, const Fields& fields,
                                                      ResponseFunction success, ResponseFunction failure,
                                                      const std::string& pathValue) {
    const auto report = [endpoint, success = std::move(success), failure = std::move(failure)](const HttpCall& call) {
        const std::string& reply = call.response.body;
        // A failure is logged whatever the endpoint's level; the level only decides about
        // successes and whether the body is shown.
        if (call.failed() || endpoint.log != Endpoint::Log::FailureOnly) {
            logReply(endpoint.path, call, endpoint.log == Endpoint::Log::Reply ? reply : "");
        }
        if (!call.failed()) return success(reply);
        failure(endpoint.failure == Endpoint::Failure::Reply ? reply : call.error);
    };
    const std::string url = ServicesURL() + endpoint.path + percentEncode(pathValue);
    const bool isGet = endpoint.method == Endpoint::Method::Get;
    // A GET request is built from the address alone, so `fields` are dropped for it.
    return http().send(isGet ? getRequest(url) : formRequest(url, fields), {this, report});
}

// The token is read when the form is built, so a queued request keeps the one of that moment.
Fields::value_type ServicesHandler::tokenField() { return {webFields::kToken, app().UserToken}; }

Fields ServicesHandler::withToken(Fields fields) {
    fields.insert(fields.begin(), tokenField());
    return fields;
}

Fields ServicesHandler::withEvent(Fields fields, int eventID) {
    if (eventID != 0) fields.emplace_back(webFields::kEventId, std::to_string(eventID));
    return fields;
}

ServicesHandler& service() { return *app().Service_Handler; }

}  // namespace vx
