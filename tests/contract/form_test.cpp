/*
 * Checks that encoding and decoding give back all 256 byte values, and how `decodeForm` reads
 * untidy text.
 */
#include "contract/form.h"

#include <gtest/gtest.h>

namespace vx {
namespace {

TEST(Form, CarriesEveryByteAndForgivesSloppyInput) {
    std::string bytes;
    for (int byte = 0; byte < 256; ++byte) bytes += static_cast<char>(byte);
    const Fields fields{{"a&b=c", bytes}, {"empty", ""}};
    EXPECT_EQ(decodeForm(encodeForm(fields)), fields);
    // Empty pairs vanish, the first "=" splits a pair, and a "%" without two hex digits stays as
    // it is.
    EXPECT_EQ(decodeForm("a=1+2%2b&&flag&b=%zz%4=%"), (Fields{{"a", "1 2+"}, {"flag", ""}, {"b", "%zz%4=%"}}));
}

}  // namespace
}  // namespace vx
