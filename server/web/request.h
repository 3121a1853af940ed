// A request's input, checked as it is read: a field that is missing, too long or of the wrong kind refuses it.
#pragma once

#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <string_view>

#include "contract/http_message.h"

namespace vx::backend {

/// None unless the whole text is a decimal integer.
std::optional<std::int64_t> parseInteger(std::string_view text);

class Request {
public:
    /// `form` is the body of a POST or the query of a GET; `tail` is what follows the route's own path; `peer` is the
    /// client's network address.
    Request(Fields headers, std::string_view form, std::string_view tail, std::string peer = {});

    const std::string& tail() const { return tail_; }
    const std::string& peer() const { return peer_; }
    std::optional<std::string_view> header(std::string_view name) const;

    bool has(std::string_view name) const;
    /// One short line of UTF-8, which may be empty.
    const std::string& text(std::string_view name) const;
    /// Unchecked; only the route's limit bounds its size.
    const std::string& document(std::string_view name) const;
    int integer(std::string_view name, int least = 0, int most = std::numeric_limits<int>::max()) const;

private:
    Fields headers_;
    Fields fields_;
    std::string tail_;
    std::string peer_;
};

}  // namespace vx::backend
