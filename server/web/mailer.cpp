/*
 * Turns a mail into one complete message, headers and text, and hands it to a relay through
 * libcurl or writes it as a file. `deliverMail` picks the way: a relay's URL wins over the outbox,
 * and with neither the message is built and dropped. Failures on either way come out as
 * exceptions, on the calling thread. `isMailAddress` stands apart: nothing here calls it, so an
 * address has to be checked before it is put in a `Mail`.
 */
#include "server/web/mailer.h"

#include <curl/curl.h>
#include <fmt/chrono.h>
#include <fmt/format.h>

#include <algorithm>
#include <fstream>
#include <memory>

#include "contract/address.h"
#include "server/web/secrets.h"

namespace vx {
namespace {

// Bounds the whole transfer, connecting included, and so how long a caller of `deliverMail` can be
// held by a relay.
constexpr long kRelayTimeoutSeconds = 15;

std::tm utcNow() { return fmt::gmtime(std::time(nullptr)); }

std::string formatMessage(const Mail& mail, std::string_view sender) {
    // The time is UTC, which is why the offset can be the fixed +0000. The empty line after the
    // headers ends them; what follows is the text.
    const std::string lines = fmt::format(
        "Date: {:%a, %d %b %Y %H:%M:%S} +0000\nFrom: Vorlix <{}>\nTo: <{}>\nSubject: {}\nMIME-Version: 1.0\n"
        "Content-Type: text/plain; charset=utf-8\nContent-Transfer-Encoding: 8bit\n\n{}\n",
        utcNow(), sender, mail.to, mail.subject, mail.text);
    std::string message;
    for (const char c : lines) {
        // Mail lines end in CR LF, while the template and the text use a bare LF.
        if (c == '\n') message += '\r';
        message += c;
    }
    return message;
}

void writeToOutbox(const std::string& message, const std::filesystem::path& outbox) {
    std::filesystem::create_directories(outbox);
    std::filesystem::permissions(outbox, std::filesystem::perms::owner_all);
    // The random part keeps mails written within the same second in files of their own.
    std::ofstream file(outbox / fmt::format("{:%Y%m%d-%H%M%S}-{}.eml", utcNow(), backend::randomHex(8)));
    // The flush makes a failed write, such as on a full disk, show in the stream's state here; the
    // destructor would swallow it.
    if (!(file << message << std::flush)) throw std::runtime_error("The outbox cannot be written.");
}

// libcurl calls this until it returns 0. The view behind `source` shrinks by what was copied, so
// it is both the data and the position: 10 bytes through a buffer of 4 go out as 4, 4, 2 and then
// 0.
size_t readMessage(char* buffer, size_t size, size_t count, void* source) {
    auto& unsent = *static_cast<std::string_view*>(source);
    const size_t taken = unsent.copy(buffer, size * count);
    unsent.remove_prefix(taken);
    return taken;
}

bool isRelayOnThisMachine(std::string_view url) {
    constexpr std::string_view kScheme = "smtp://";
    const auto address =
        url.starts_with(kScheme) ? parseUrl("http://" + std::string(url.substr(kScheme.size()))) : std::nullopt;
    return address && isLoopback(address->host);
}

void sendToRelay(std::string_view message, const std::string& recipient, const SmtpSettings& smtp) {
    const std::unique_ptr<CURL, decltype(&curl_easy_cleanup)> session(curl_easy_init(), curl_easy_cleanup);
    // libcurl does not copy this list, so it has to live until the transfer is over.
    const std::unique_ptr<curl_slist, decltype(&curl_slist_free_all)> recipients(
        curl_slist_append(nullptr, recipient.c_str()), curl_slist_free_all);
    CURL* curl = session.get();
    curl_easy_setopt(curl, CURLOPT_URL, smtp.url.c_str());
    curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "smtp,smtps");
    // With CURLUSESSL_ALL the transfer fails when the relay offers no TLS, rather than going on in
    // plain text. The option is passed through a variadic call, which needs a real long.
    curl_easy_setopt(curl, CURLOPT_USE_SSL, long{isRelayOnThisMachine(smtp.url) ? CURLUSESSL_NONE : CURLUSESSL_ALL});
    if (!smtp.user.empty()) {
        curl_easy_setopt(curl, CURLOPT_USERNAME, smtp.user.c_str());
        curl_easy_setopt(curl, CURLOPT_PASSWORD, smtp.password.c_str());
    }
    curl_easy_setopt(curl, CURLOPT_MAIL_FROM, smtp.sender.c_str());
    curl_easy_setopt(curl, CURLOPT_MAIL_RCPT, recipients.get());
    curl_easy_setopt(curl, CURLOPT_UPLOAD, 1L);
    curl_easy_setopt(curl, CURLOPT_READFUNCTION, readMessage);
    // `message` is this function's own view, which `readMessage` uses up; the caller's string
    // stays whole.
    curl_easy_setopt(curl, CURLOPT_READDATA, &message);
    curl_easy_setopt(curl, CURLOPT_TIMEOUT, kRelayTimeoutSeconds);
    // Keeps libcurl from using signals for its timeouts, which does not go with several threads.
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
    if (const CURLcode result = curl_easy_perform(curl)) throw std::runtime_error(curl_easy_strerror(result));
}

}  // namespace

bool isMailAddress(std::string_view text) {
    // Taken as unsigned, so that bytes of UTF-8 letters are not negative and thus refused as
    // control characters. "a@b" passes; "a@b>" and "a@b,c" do not.
    const auto isForbidden = [](unsigned char c) {
        return c <= ' ' || std::string_view("<>()[],;:\\\"").find(c) != std::string_view::npos;
    };
    return std::ranges::count(text, '@') == 1 && !text.starts_with('@') && !text.ends_with('@') &&
           std::ranges::none_of(text, isForbidden);
}

void deliverMail(const Mail& mail, const SmtpSettings& smtp, const std::filesystem::path& outbox) {
    const std::string message = formatMessage(mail, smtp.sender);
    if (!smtp.url.empty()) {
        sendToRelay(message, mail.to, smtp);
    } else if (!outbox.empty()) {
        writeToOutbox(message, outbox);
    }
}

}  // namespace vx
