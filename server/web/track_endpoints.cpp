// Saved tracks and race recordings.
#include "contract/endpoints.h"
#include "contract/web_fields.h"
#include "server/web/documents.h"
#include "server/web/routes.h"

namespace vx::backend {
namespace {

JsonText trackObject(const StoredTrack& track) {
    return JsonText::object({{webFields::saveTrack::kTrackId, track.id},
                             {webFields::saveTrack::kTrackTokens, JsonText::verbatim(track.tokens)}});
}

HttpResponse saveTrack(Context& context, const Request& request) {
    const UserId user = context.signedIn(request);
    const TrackDocument track = readTrack(request.document(webFields::saveTrack::kTrackData));
    // All five heats are raced on one track, so a new one starts a new run.
    if (track.level == kGrandPrixLevel) context.results.eraseHeatsFrom(user, kSchoolGrandPrix, 1);
    return success({{webFields::saveTrack::kTrackId, context.tracks.add(user, track.level, track.tokens)}});
}

HttpResponse ownTrack(Context& context, const Request& request) {
    const UserId user = context.signedIn(request);
    const auto track = context.tracks.latest(user, request.integer(webFields::ownTrack::kLevel));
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
    const RecordingLabel label = readRecordingLabel(data);
    context.tracks.setRecording(user, label.level, label.subLevel, data);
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
    routes.addApi(endpoints::kPlayerTrack, {.handler = saveTrack, .mostBodyBytes = 512 << 10});
    routes.addApi(endpoints::kReturnTrack, {ownTrack});
    routes.addApi(endpoints::kGetTrack, {trackById});
    routes.addApi(endpoints::kSaveHistory, {.handler = saveRecording, .mostBodyBytes = WebService::kMostBodyBytes});
    routes.addApi(endpoints::kGetHistory, {loadRecording});
}

}  // namespace vx::backend
