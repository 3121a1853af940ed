/*
 * Holds the Json reader to three rules: broken or missing input reads as empty, numbers and
 * document order are kept, and what JsonObject and JsonArray write parses back to equal values.
 */
#include "engine/core/json.h"

#include <gmock/gmock.h>

namespace vx {
namespace {

TEST(Json, WhatIsMissingOrBrokenReadsAsEmpty) {
    for (const std::string& text : {std::string(), std::string("<html>"), std::string(R"({"a":{"b":[1,)"),
                                    std::string(R"({"a":null})"), std::string(5000, '[') + std::string(5000, ']')}) {
        const Json node = Json::parse(text)["a"]["b"][0];
        EXPECT_FALSE(node.exists());
        EXPECT_EQ(node.text(), "");
        EXPECT_EQ(node.asInt(7), 7);
    }
}

TEST(Json, NumbersAndNumericTextReadAlikeInDocumentOrder) {
    const std::string text = R"({"z":12,"a":"12","m":12.90,"big":1e12,"list":[true,null,"x\"y"]})";
    const Json root = Json::parse(text);
    std::vector<int> numbers;
    for (const Json& value : root) numbers.push_back(value.asInt(-1));
    // 1e12 does not fit an int and a list is no number, so both give the -1 passed in; 12.90 loses
    // its fraction here but keeps it in text().
    EXPECT_THAT(numbers, testing::ElementsAre(12, 12, 12, -1, -1));
    EXPECT_EQ(root["m"].text(), "12.90");
    EXPECT_EQ(root.dump(), text);
}

TEST(Json, WrittenValuesReadBackUnchanged) {
    const std::string awkward = "\"Åland\"\\\n\x01";
    const float third = 1 / 3.f;
    // The awkward string serves as key and as value, so escaping has to hold in both places.
    const Json read = Json::parse(JsonObject().add(awkward, JsonArray().add(awkward).add(third).add("\xff")).text());
    EXPECT_EQ(read[awkward][0].text(), awkward);
    EXPECT_EQ(read[awkward][1].asFloat(), third);
}

}  // namespace
}  // namespace vx
