// A named message as it reaches a member, and the binding of its arguments to a handler's parameters.
#pragma once

#include <functional>
#include <span>
#include <string>
#include <tuple>
#include <type_traits>
#include <utility>
#include <vector>

#include "contract/room_state.h"

namespace vx {

struct RoomMessage {
    /// As the server knows it: no member can send in another's name.
    RoomPlayer sender;
    std::string name;
    std::vector<RoomValue> arguments;
};

/// Whose word a handler takes. Other messages of its name are dropped.
using SenderRule = std::function<bool(const RoomMessage&)>;

bool fromMaster(const RoomMessage& message);
/// The first argument is the sender's own actor number.
bool fromNamedActor(const RoomMessage& message);

namespace detail {

/// False, without a call, when the arguments do not fit.
using MessageHandler = std::function<bool(const RoomMessage&)>;

template <class... Parameters, std::size_t... index>
bool callIfTypesFit(const auto& handler, std::span<const RoomValue> arguments, std::index_sequence<index...>) {
    if (arguments.size() != sizeof...(Parameters)) return false;
    if (!(arguments[index].template as<std::remove_cvref_t<Parameters>>() && ...)) return false;
    handler(*arguments[index].template as<std::remove_cvref_t<Parameters>>()...);
    return true;
}

template <class... Parameters>
MessageHandler bindArguments(std::function<void(Parameters...)> handler) {
    return [handler = std::move(handler)](const RoomMessage& message) {
        return callIfTypesFit<Parameters...>(handler, message.arguments, std::index_sequence_for<Parameters...>());
    };
}

template <class... Parameters>
MessageHandler bindArguments(std::function<void(const RoomPlayer&, Parameters...)> handler) {
    return [handler = std::move(handler)](const RoomMessage& message) {
        return callIfTypesFit<Parameters...>(std::bind_front(std::cref(handler), std::cref(message.sender)),
                                             message.arguments, std::index_sequence_for<Parameters...>());
    };
}

}  // namespace detail
}  // namespace vx
