/*
 * Runs each fuzz subject on its stored cases and on their first halves, where no read may throw.
 */
#include <gtest/gtest.h>

#include "tests/fuzz/subjects.h"

namespace vx {
namespace {

TEST(FuzzCases, EveryReaderKeepsItsPromisesOnWholeAndCutOffInput) {
    for (const FuzzSubject& subject : fuzzSubjects()) {
        for (const std::string& input : subject.cases) {
            EXPECT_NO_THROW(subject.read(input)) << subject.name << ": " << input;
            // A case of five bytes is cut to two.
            EXPECT_NO_THROW(subject.read(input.substr(0, input.size() / 2))) << subject.name << ": half of " << input;
        }
    }
}

}  // namespace
}  // namespace vx
