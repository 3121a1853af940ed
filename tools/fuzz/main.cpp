// vorlix-fuzz SUBJECT CORPUS [libFuzzer's options]: feeds one subject, starting from its cases. See scripts/fuzz.sh.
#include <fmt/format.h>

#include <algorithm>
#include <filesystem>
#include <fstream>

#include "tests/fuzz/subjects.h"

namespace {

// libFuzzer's entry points carry no context.
vx::FuzzSubject chosen;

void writeCases(const std::filesystem::path& corpus) {
    std::filesystem::create_directories(corpus);
    int number = 0;
    for (const std::string& input : chosen.cases) std::ofstream(corpus / fmt::format("case-{}", ++number)) << input;
}

}  // namespace

/// Takes the subject's name off the command line. Without one it lists the names.
extern "C" int LLVMFuzzerInitialize(int* count, char*** arguments) {
    char** words = *arguments;
    const std::vector<vx::FuzzSubject> subjects = vx::fuzzSubjects();
    const auto found = std::ranges::find(subjects, *count > 2 ? words[1] : "", &vx::FuzzSubject::name);
    if (found == subjects.end()) {
        for (const vx::FuzzSubject& subject : subjects) fmt::print("{}\n", subject.name);
        std::exit(*count == 1 ? 0 : 2);
    }
    chosen = *found;
    writeCases(words[2]);
    words[1] = words[0];
    --*count;
    ++*arguments;
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    chosen.read({reinterpret_cast<const char*>(data), size});
    return 0;
}
