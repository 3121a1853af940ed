// When the room client's events are delivered, and to whom.
#include <fmt/format.h>

#include <algorithm>
#include <cmath>

#include "engine/net/room_client.h"
#include "engine/scene/scene.h"

namespace vx {
namespace {

// Floats and the three parts of a `Vec3` are tested for NaN and infinity; a value of any other
// kind passes.
bool isFinite(const RoomValue& value) {
    if (const auto* number = value.as<float>()) return std::isfinite(*number);
    if (const auto* v = value.as<Vec3>()) return std::isfinite(v->x) && std::isfinite(v->y) && std::isfinite(v->z);
    return true;
}

// The `{:?}` form quotes and escapes the name, so control characters a player puts in it cannot
// break up the log line.
void warnOf(const RoomMessage& message, std::string_view fault) {
    logWarning(fmt::format("Rooms: {:?} from player {} is dropped: {}", message.name, message.sender.actor, fault));
}

}  // namespace

// Compared at delivery, so a master change applied by an earlier event already counts.
bool fromMaster(const RoomMessage& message) { return message.sender.actor == rooms().room().masterActor; }

// With sender 3, arguments that begin with 3 pass; those that begin with 4, or an empty list, do
// not.
bool fromNamedActor(const RoomMessage& message) {
    return !message.arguments.empty() && message.arguments.front() == RoomValue(message.sender.actor);
}

// Collecting before the start steps keeps any outcome out of the frame that caused it.
void RoomClient::beginFrame() {
    // Done ahead of the state check, so notices still come due while disconnected.
    dueNotices_ = std::exchange(notices_, {});
    if (state_ == RoomClientState::Disconnected) return;
    for (const std::string& frame : transport_->receive()) {
        // A frame that cannot be decoded is treated as the end of the connection, and takes its
        // turn behind the events queued before it.
        inbox_.push_back(decodeEvent(frame).value_or(room_event::Closed{RoomFailure::UnsupportedProtocol}));
    }
}

void RoomClient::deliverReplies() {
    // Notices are not subject to holds. The list is swapped out first, so the loop never walks a
    // container that a notice can change.
    for (const auto& notice : std::exchange(dueNotices_, {})) {
        eventOvertaken_ = false;
        notice();
    }
    // Holds are asked again before each event: if one event starts a scene change, the rest stay
    // queued in order for a later call.
    while (!inbox_.empty() && !isHeld()) {
        const RoomEvent event = std::move(inbox_.front());
        // Removed before it is applied, since applying `RoomElsewhere` clears the inbox.
        inbox_.pop_front();
        eventOvertaken_ = false;
        std::visit([this](const auto& chosen) { this->apply(chosen); }, event);
    }
}

void RoomClient::holdWhile(Component& owner, std::function<bool()> condition) {
    std::erase_if(holds_, [](const Hold& hold) { return !hold.owner; });
    holds_.push_back({owner, std::move(condition)});
}

bool RoomClient::isHeld() {
    bool held = runtime().sceneChangePending();
    for (const Hold& hold : holds_) {
        // A hold counts only while its owner exists, and one without a condition holds for that
        // whole time. Once something holds, the remaining conditions are not called.
        if (hold.owner && !held) guarded("a room hold", [&] { held = !hold.condition || hold.condition(); });
    }
    return held;
}

void RoomClient::addReceiver(Receiver receiver) {
    std::erase_if(receivers_, [](const Receiver& other) { return !other.owner; });
    receivers_.push_back(std::move(receiver));
}

void RoomClient::dispatch(const RoomMessage& message) {
    // One bad number drops the message for all receivers, before any handler runs.
    if (!std::ranges::all_of(message.arguments, isFinite)) return warnOf(message, "a number is not finite");
    // Copies, because a handler may add receivers.
    std::vector<Receiver> named;
    std::ranges::copy_if(receivers_, std::back_inserter(named),
                         [&](const Receiver& receiver) { return receiver.name == message.name; });
    bool received = false;
    for (const Receiver& receiver : named) {
        // Checked anew for each receiver, because the handler before it may have destroyed this
        // owner or overtaken the event.
        if (eventOvertaken_ || !receiver.owner || !receiver.owner->isLive()) continue;
        // Set before the rule is asked, so a refused message is logged as dropped and not also as
        // having no receiver.
        received = true;
        guarded("a room message", [&] {
            if (receiver.rule && !receiver.rule(message)) return warnOf(message, "that player may not send it");
            if (!receiver.handler(message)) warnOf(message, "its arguments do not fit");
        });
    }
    if (!received) logInfo(fmt::format("Rooms: {:?} has no receiver in this scene", message.name));
}

void RoomClient::notify(const std::function<void(RoomListener&)>& call) {
    for (const Listener& listener : listeners()) {
        if (eventOvertaken_ || !listener.component || !listener.component->isLive()) continue;
        guarded("a room callback", [&] { call(*listener.callbacks); });
    }
}

// The scene is searched again only when its revision differs from the last one seen. The result is
// a copy, so a callback that changes the scene does not disturb the loop in `notify`.
std::vector<RoomClient::Listener> RoomClient::listeners() {
    const Scene& scene = runtime().scene();
    if (std::exchange(listenersRevision_, scene.revision()) != scene.revision()) {
        listeners_.clear();
        for (const Ref<Component>& component : scene.components()) {
            if (auto* callbacks = dynamic_cast<RoomListener*>(component.get()))
                listeners_.push_back({component, callbacks});
        }
    }
    return listeners_;
}

}  // namespace vx
