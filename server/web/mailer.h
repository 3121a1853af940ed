// Sends plain-text mail: by SMTP when a relay is set, else as ".eml" files into an outbox folder.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace vx {

struct SmtpSettings {
    /// "smtps://host" or "smtp://host:587"; off this machine the relay must offer TLS.
    std::string url;
    std::string user;
    std::string password;
    std::string sender = "vorlix@localhost";
};

struct Mail {
    std::string to;
    std::string subject;
    std::string text;
};

/// Whether the text is one address, with nothing in it that could add a header or a recipient.
bool isMailAddress(std::string_view text);

/// Blocks until the mail is handed over, and throws when it could not be. With no relay and no outbox it is dropped.
void deliverMail(const Mail& mail, const SmtpSettings& smtp, const std::filesystem::path& outbox);

}  // namespace vx
