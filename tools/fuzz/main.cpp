// vorlix-fuzz SUBJECT CORPUS [libFuzzer's options]: feeds one subject, starting from its cases. See scripts/fuzz.sh.
#include <fmt/format.h>

#include <algorithm>
#include <filesystem>
#include <fstream>

#include "tests/fuzz/subjects.h"

extern "C" int LLVMFuzzerRunDriver(int* argc, char*** argv, int (*feed)(const std::uint8_t* data, std::size_t size));

namespace {

// libFuzzer's callback carries no context.
const vx::FuzzSubject* chosen = nullptr;

int feed(const std::uint8_t* data, std::size_t size) {
    chosen->read({reinterpret_cast<const char*>(data), size});
    return 0;
}

void writeCases(const std::filesystem::path& corpus) {
    std::filesystem::create_directories(corpus);
    int number = 0;
    for (const std::string& input : chosen->cases) std::ofstream(corpus / fmt::format("case-{}", ++number)) << input;
}

}  // namespace

int main(int argc, char** argv) {
    const std::vector<vx::FuzzSubject> subjects = vx::fuzzSubjects();
    const auto found = std::ranges::find(subjects, argc > 2 ? argv[1] : "", &vx::FuzzSubject::name);
    if (found == subjects.end()) {
        for (const vx::FuzzSubject& subject : subjects) fmt::print("{}\n", subject.name);
        return argc == 1 ? 0 : 2;
    }
    chosen = &*found;
    writeCases(argv[2]);
    argv[1] = argv[0];
    --argc;
    ++argv;
    return LLVMFuzzerRunDriver(&argc, &argv, feed);
}
