// Everything that reads bytes from outside, as functions that libFuzzer can feed (scripts/fuzz.sh). The tests run each
// subject on its cases, so an input that once broke it belongs there.
#pragma once

#include <functional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace vx {

struct FuzzSubject {
    std::string name;
    /// Throws when the input broke a promise of the reader.
    std::function<void(std::string_view input)> read;
    /// Good inputs for the fuzzer to start from, and those that it has found.
    std::vector<std::string> cases;
};

/// The saved track, the recording, the profile and rich text.
std::vector<FuzzSubject> gameSubjects();
/// Room frames and web forms.
std::vector<FuzzSubject> serverSubjects();

inline std::vector<FuzzSubject> fuzzSubjects() {
    std::vector<FuzzSubject> all = gameSubjects();
    for (FuzzSubject& subject : serverSubjects()) all.push_back(std::move(subject));
    return all;
}

inline void promise(bool holds, const char* what) {
    if (!holds) throw std::logic_error(std::string("broken promise: ") + what);
}

}  // namespace vx
