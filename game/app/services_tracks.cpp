// The service client: saved tracks, the state of a run of heats, and race recordings.
#include <fmt/format.h>

#include "contract/endpoints.h"
#include "contract/web_fields.h"
#include "engine/core/format.h"
#include "engine/net/http_client.h"
#include "engine/ui/image.h"
#include "game/app/comunication.h"
#include "game/app/services_handler.h"

namespace vx {
namespace {

// Shortens the table below. An endpoint without it keeps the default failure kind, as the one for
// saving a track does.
constexpr auto kError = Endpoint::Failure::Error;

constexpr Endpoint kReturnTrack{endpoints::kReturnTrack, kError};
constexpr Endpoint kPlayerTrack{endpoints::kPlayerTrack};
constexpr Endpoint kGetTrack{endpoints::kGetTrack, kError};
// Naming the members lets this one set afterUploads without spelling out the rest. It is the only
// endpoint here that does so.
constexpr Endpoint kSubLevel{.path = endpoints::kSubLevel, .failure = kError, .afterUploads = true};
constexpr Endpoint kSaveHistory{endpoints::kSaveHistory, kError};
// Given by position, so the order matters: path, failure kind, log.
constexpr Endpoint kGetHistory{endpoints::kGetHistory, kError, Endpoint::Log::FailureOnly};

}  // namespace

// The level is a fixed text, so the caller has no say in which one is asked for.
void ServicesHandler::GetMyTrack(TrackStatus success, TrackStatus failure) {
    logInfo("<color=teal>Loading track...</color>");
    request(kReturnTrack, withToken({{webFields::ownTrack::kLevel, "8"}}), success, failure);
}

// Hands over no failure callback, so a caller learns only of success through this call.
void ServicesHandler::SaveMyTrack(const std::string& trackJson, ResponseFunction success) {
    request(kPlayerTrack, withToken({{webFields::saveTrack::kTrackData, trackJson}}), success);
}

// The id alone selects the track; no token is added.
void ServicesHandler::GetTrackWithID(int trackID, TrackStatus success, TrackStatus failure) {
    logInfo("Loading track...");
    request(kGetTrack, {{webFields::trackById::kId, toText(trackID)}}, success, failure);
}

void ServicesHandler::GetSubLevel(Mode mode, ResponseFunction success, ResponseFunction failure) {
    GetSubLevel(mode, 0, success, failure);
}

// The mode is first turned into the service's own level number by webLevel. The log shows that
// number, the same one that is sent.
void ServicesHandler::GetSubLevel(Mode mode, int eventID, ResponseFunction success, ResponseFunction failure) {
    const int level = webLevel(mode);
    logInfo(fmt::format("Level: {} Event ID: {}", level, eventID));
    request(kSubLevel, withEvent(withToken({{webFields::events::kLevel, toText(level)}}), eventID), success, failure);
}

void ServicesHandler::LoadGameHistory(int level, int sublevel, ResponseFunction success, ResponseFunction failure) {
    request(kGetHistory,
            withToken({{webFields::loadRecording::kLevel, toText(level)},
                       {webFields::loadRecording::kSubLevel, toText(sublevel)}}),
            success, failure);
}

// The callbacks are moved into the coroutine's by-value parameters, which live in its frame.
// References would dangle, since this function returns before the upload begins.
void ServicesHandler::SyncMoveHistory(ResponseFunction success, ResponseFunction failure) {
    start(SyncGameHistory(std::move(success), std::move(failure)));
}

Routine ServicesHandler::SyncGameHistory(ResponseFunction success, ResponseFunction failure) {
    // The move that ends a race is recorded after the race has asked for its upload.
    co_await nextFrame();
    // The sequence is turned into text once, after the wait. A retry sends this same text again,
    // so moves made in the meantime do not get into it.
    SaveGameHistory(app().gameSequence.Serialize(), success, failure, 0);
}

// Sends the recording and calls itself again after a failure, with retry one higher. Counting from
// 0, a kRetries of 2 would allow three sends in all. The failure callback runs after each failed
// send, not just after the last, so it must bear being called repeatedly.
void ServicesHandler::SaveGameHistory(const std::string& data, ResponseFunction success, ResponseFunction failure,
                                      int retry) {
    const auto answered = [this, success](const std::string& reply) {
        DestroyProgressMessage();
        success(reply);
    };
    // Captures by copy, because data and the callbacks are references that may be gone by the time
    // the answer comes, and a retry needs them all.
    const auto failed = [=, this](const std::string& error) {
        // Closes this attempt's share of the progress bar before a retry opens its own, which
        // keeps the count in balance.
        DestroyProgressMessage();
        guarded("a failed upload", [&] { failure(error); });
        if (retry >= kRetries) return logWarning("Unable to sync move history!");
        logInfo("Retrying move history sync");
        SaveGameHistory(data, success, failure, retry + 1);
    };
    // The request has to be stored before the bar appears, since onUpdate reads webObject as soon
    // as there is a bar.
    webObject =
        send(kSaveHistory, withToken({{webFields::saveRecording::kGameData, data}}), {this, answered}, {this, failed});
    ShowProgressMessage();
}

// Counts the uploads under way, so that overlapping ones share a bar. With two, the count goes
// from 0 to 1 and makes the bar, then to 2 and leaves it alone.
void ServicesHandler::ShowProgressMessage() {
    inProgress = true;
    if (historyUploads_++ == 0) progressBarObj = instantiate(progressObject, object());
}

// Must be called once for each ShowProgressMessage. With two uploads the first end takes the count
// from 2 to 1 and keeps the bar; the second reaches 0 and removes it.
void ServicesHandler::DestroyProgressMessage() {
    if (--historyUploads_ > 0) return;
    // The reference is emptied as the bar is destroyed, so onUpdate stops drawing into it.
    destroy(std::exchange(progressBarObj, {}));
    inProgress = false;
}

// Shows the progress of the upload sent last, because each send replaces webObject. The two names
// must match those of the objects inside progressObject.
void ServicesHandler::onUpdate() {
    if (!progressBarObj) return;
    progressBarObj->findDescendant("progressbar")->child("progress").get<Image>().fill.amount =
        webObject->uploadProgress;
}

}  // namespace vx
