// Saved tracks and race recordings.
#include "contract/endpoints.h"
#include "contract/web_fields.h"
#include "server/web/documents.h"
#include "server/web/routes.h"

namespace vx::backend {
namespace {

// Takes in players' tracks and race recordings through context.tracks and hands them back as JSON.
// Both save handlers follow one order: sign in, parse the document for its level, check its size
// against the account's quota, write, then trim what the account holds. The loaders only look up,
// and differ in how they answer when nothing is found.
JsonText trackObject(const StoredTrack& track) {
    return JsonText::object({{webFields::saveTrack::kTrackId, track.id},
                             {webFields::saveTrack::kTrackTokens, JsonText::verbatim(track.tokens)}});
}

// Weighs the new document alone, not what the account already holds: making place among the older
// ones is left to the trimming after the write. A size equal to the quota passes.
void requireRoom(std::size_t bytes, std::size_t quota) {
    require(bytes <= quota, Status::TooLarge, "This is more than an account can store.");
}

// An account keeps its newest tracks and recordings, as many as its share of the disk holds.
HttpResponse saveTrack(Context& context, const Request& request) {
    const UserId user = context.signedIn(request);
    const TrackDocument track = readTrack(request.document(webFields::saveTrack::kTrackData));
    const std::size_t quota = context.options.limits.trackBytesPerAccount;
    // The quota counts the tokens, which are what gets stored, not the uploaded document around
    // them.
    requireRoom(track.tokens.size(), quota);
    // All five heats are raced on one track, so a new one starts a new run.
    if (track.level == kGrandPrixLevel) context.results.eraseHeatsFrom(user, kSchoolGrandPrix, 1);
    const RowId id = context.tracks.add(user, track.level, track.tokens);
    // Trimming follows the insert so that the new track is counted too.
    context.tracks.keepNewestTracks(user, quota);
    return success({{webFields::saveTrack::kTrackId, id}});
}

HttpResponse ownTrack(Context& context, const Request& request) {
    const UserId user = context.signedIn(request);
    const auto track = context.tracks.latest(user, request.integer(webFields::ownTrack::kLevel));
    // A player without a track for this level gets an empty plain text with status Ok, not a
    // refusal as in trackById.
    return track ? jsonReply(trackObject(*track)) : makeResponse(Status::Ok, "text/plain", "");
}

HttpResponse trackById(Context& context, const Request& request) {
    const auto track = context.tracks.find(request.integer(webFields::trackById::kId));
    require(track.has_value(), Status::NotFound, "There is no such track.");
    return success({{webFields::trackById::kDetail, trackObject(*track)}});
}

HttpResponse saveRecording(Context& context, const Request& request) {
    const UserId user = context.signedIn(request);
    const std::string& data = request.document(webFields::saveRecording::kGameData);
    // The level and sub-level come from inside the recording, not from fields of the request.
    // loadRecording must be asked for the same pair to find it.
    const RecordingLabel label = readRecordingLabel(data);
    const std::size_t quota = context.options.limits.recordingBytesPerAccount;
    requireRoom(data.size(), quota);
    context.tracks.setRecording(user, label.level, label.subLevel, data);
    context.tracks.keepNewestRecordings(user, quota);
    return success();
}

HttpResponse loadRecording(Context& context, const Request& request) {
    const UserId user = context.signedIn(request);
    const auto data = context.tracks.recording(user, request.integer(webFields::loadRecording::kLevel),
                                               request.integer(webFields::loadRecording::kSubLevel));
    return data ? success({{webFields::loadRecording::kGameData, *data}})
                : failure("No recording of this race is stored.");
}

}  // namespace

void addTrackRoutes(Routes& routes) {
    // 512 << 10 is 524,288 bytes. readRequest applies this to the whole body before the handler
    // runs; the account's quota is a second, separate limit.
    routes.addApi(endpoints::kPlayerTrack, {.handler = saveTrack, .mostBodyBytes = 512 << 10});
    routes.addApi(endpoints::kReturnTrack, {ownTrack});
    routes.addApi(endpoints::kGetTrack, {trackById});
    routes.addApi(endpoints::kSaveHistory, {.handler = saveRecording, .mostBodyBytes = WebService::kMostBodyBytes});
    routes.addApi(endpoints::kGetHistory, {loadRecording});
}

}  // namespace vx::backend
