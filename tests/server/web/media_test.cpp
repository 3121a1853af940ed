/*
 * Fetches what the service itself hands out: the addresses in its sponsor answers must lead to
 * pictures and pages, and a video below the asset folder must come whole or in part, as the Range
 * header asks.
 */
#include <fstream>

#include "contract/form.h"
#include "tests/server/web/service_fixture.h"

namespace vx::webtest {
namespace {

using testing::StartsWith;
using Media = ServiceTest;

TEST_P(Media, EverySeededAddressLeadsSomewhere) {
    const Answer sponsors = post(endpoints::kSponsors);
    ASSERT_FALSE(sponsors.json.empty());
    for (const Document& sponsor : sponsors.json) {
        EXPECT_THAT(send({.url = sponsor["image"]}).body, StartsWith("<svg"));
        EXPECT_THAT(send({.url = sponsor["ad_img_api"]}).body, StartsWith("<svg"));
        EXPECT_EQ(send({.url = sponsor["url"]}).status, 200);
    }
    for (const char* banner : {"/adnetwork/api/banner/9/1", "/adnetwork/api/banner/9/40", "/services/ban.php",
                               "/webshop/loadadd.php?pID=3"}) {
        EXPECT_THAT(send({.url = banner}).body, StartsWith("<svg")) << banner;
    }
    for (const endpoints::EventList& list : endpoints::kEventLists) {
        const Document event = get(list.path).json.at(0);
        EXPECT_TRUE(event["id"].is_number_integer());
        EXPECT_EQ(event["can_join"], "yes");
        // The fixture's clock stands 20,000 days after the start of 1970, which is Friday, 4
        // October 2024; the event spans that week, Monday to Sunday.
        EXPECT_EQ(event["start_date"], "2024-09-30");
        EXPECT_EQ(event["end_date"], "2024-10-06");
    }
}

TEST_P(Media, VideosAreServedInRangesAndOnlyFromTheirFolder) {
    std::filesystem::create_directories(folder.path() / "video/menu");
    std::ofstream(folder.path() / "video/menu/intro.mp4") << "0123456789";
    std::ofstream(folder.path() / "private.mp4") << "private";
    // Takes the place of the fixture's service, which was started without an asset folder.
    service.emplace(WebServiceOptions{.assetFolder = folder.path()});
    const std::string url = post(endpoints::kMenuVideos)["data"].at(0)["url"];

    // The file has ten bytes, 0 to 9. An end past the last byte is cut to 9, -3 means the last
    // three, a start at 10 is past the end, and two ranges at once bring the whole file without a
    // Content-Range.
    const std::tuple<const char*, int, const char*, const char*> ranges[] = {
        {"bytes=0-", 206, "0123456789", "bytes 0-9/10"}, {"bytes=2-4", 206, "234", "bytes 2-4/10"},
        {"bytes=8-99", 206, "89", "bytes 8-9/10"},       {"bytes=-3", 206, "789", "bytes 7-9/10"},
        {"bytes=10-", 416, "{", "bytes */10"},           {"bytes=1-2,4-5", 200, "0123456789", ""}};
    for (const auto& [range, status, body, contentRange] : ranges) {
        const Answer answer = send({.url = url, .headers = {{"range", range}}});
        EXPECT_EQ(answer.status, status) << range;
        EXPECT_THAT(answer.body, StartsWith(body));
        EXPECT_EQ(findHeader(answer.headers, "Content-Range").value_or(""), contentRange);
    }

    // private.mp4 does exist, one folder above the videos, so a name that got through could find
    // it. Such names get 400, while a plain name without a file gets 404.
    const std::string escapes[] = {"../private.mp4", "%2e%2e%2fprivate.mp4", "menu/../../private.mp4",
                                   folder.path() / "private.mp4", "menu/intro.mp4%00.mp4"};
    for (const std::string& name : escapes) EXPECT_EQ(send({.url = "/video/" + name}).status, 400) << name;
    EXPECT_EQ(send({.url = "/video/missing.mp4"}).status, 404);
}

VORLIX_ON_BOTH_STORES(Media);

}  // namespace
}  // namespace vx::webtest
