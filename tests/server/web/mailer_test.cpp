/*
 * Sends one mail with deliverMail to a loopback socket, first while nobody listens there and then
 * with actAsRelay answering from a second thread, whose record of the talk is checked.
 */
#include "server/web/mailer.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <future>

#include "tests/server/hand_relay.h"

namespace vx {
namespace {

using testing::HasSubstr;

TEST(Mailer, HandsAMailToTheRelayOrSaysThatItCouldNot) {
    const int listener = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{.sin_family = AF_INET, .sin_addr = {htonl(INADDR_LOOPBACK)}};
    socklen_t size = sizeof address;
    // The port is left at 0, so the system picks a free one, which getsockname then reads back.
    ASSERT_EQ(bind(listener, reinterpret_cast<sockaddr*>(&address), size), 0);
    getsockname(listener, reinterpret_cast<sockaddr*>(&address), &size);
    const SmtpSettings smtp{.url = "smtp://127.0.0.1:" + std::to_string(ntohs(address.sin_port))};
    const Mail mail{"ada@example.org", "Your ticket", "First line\n.\nLast line"};
    // The socket is bound but not yet listening, so the connection is refused.
    EXPECT_THROW(deliverMail(mail, smtp, {}), std::runtime_error);

    listen(listener, 1);
    auto relay = std::async(std::launch::async, [listener] { return actAsRelay(listener); });
    EXPECT_NO_THROW(deliverMail(mail, smtp, {}));
    shutdown(listener, SHUT_RDWR);
    const std::string heard = relay.get();
    close(listener);
    EXPECT_THAT(heard, HasSubstr("RCPT TO:<ada@example.org>"));
    EXPECT_THAT(heard, HasSubstr("Subject: Your ticket\r\n"));
    // A lone dot ends a mail in SMTP, so this line must travel as two.
    EXPECT_THAT(heard, HasSubstr("\r\nFirst line\r\n..\r\nLast line\r\n"));
}

}  // namespace
}  // namespace vx
