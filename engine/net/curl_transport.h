// HTTP over real sockets. Certificates are verified, a form is never sent in clear text off this machine, and a
// request is given up after 30 s of silence.
#pragma once

#include <filesystem>
#include <memory>

#include "engine/net/http_client.h"

namespace vx {

/// `caFile` replaces the system's certificate authorities.
std::shared_ptr<HttpTransport> makeCurlTransport(std::filesystem::path caFile = {});

}  // namespace vx
