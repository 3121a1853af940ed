/*
 * Runs one of the project's programs as a child process, with both output streams going to a file,
 * and waits for its text or its end. `hasEnded` collects the exit status, and the other methods go
 * through it, so that a process is not signalled after its id has been given back.
 */
#include "tests/support/child_process.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>

#include <csignal>
#include <stdexcept>
#include <thread>

#include "engine/core/assets.h"
#include "engine/store/files.h"
#include "tests/support/end_on_signal.h"

namespace vx {
namespace {

using namespace std::chrono_literals;

// The pointers lead into the strings and end with the null that posix_spawn expects; they are
// valid while `texts` lives unchanged.
std::vector<char*> pointersTo(std::vector<std::string>& texts) {
    std::vector<char*> pointers;
    for (std::string& text : texts) pointers.push_back(text.data());
    pointers.push_back(nullptr);
    return pointers;
}

void waitUntil(const std::function<bool()>& condition) {
    const auto limit = std::chrono::steady_clock::now() + 1min;
    while (!condition()) {
        if (std::chrono::steady_clock::now() > limit) throw std::runtime_error("a program takes too long");
        std::this_thread::sleep_for(2ms);
    }
}

}  // namespace

ChildProcess::ChildProcess(const std::string& program, std::vector<std::string> arguments,
                           std::vector<std::string> environment, std::filesystem::path outputFile)
    : outputFile_(std::move(outputFile)) {
    const std::string path = shareFolder().parent_path() / "bin" / program;
    arguments.insert(arguments.begin(), path);
    // The child gets just the variables passed in and these four, not the whole environment of the
    // test.
    for (const char* inherited : {"HOME", "ASAN_OPTIONS", "LSAN_OPTIONS", "TSAN_OPTIONS"}) {
        if (const char* value = std::getenv(inherited)) environment.push_back(std::string(inherited) + "=" + value);
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, outputFile_.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    // Must follow the opening of descriptor 1, so that errors land in the same file as ordinary
    // output.
    posix_spawn_file_actions_adddup2(&actions, 1, 2);
    const int failure = posix_spawn(&id_, path.c_str(), &actions, nullptr, pointersTo(arguments).data(),
                                    pointersTo(environment).data());
    posix_spawn_file_actions_destroy(&actions);
    // posix_spawn returns its error number and does not report it through errno.
    if (failure) throw std::system_error(failure, std::generic_category(), "cannot run " + path);
    endOnSignal(id_, SIGTERM);
}

ChildProcess::~ChildProcess() {
    if (hasEnded()) return;
    // Killing is not enough: without waitpid the child would remain as a zombie.
    kill(id_, SIGKILL);
    waitpid(id_, nullptr, 0);
    forgetOnSignal(id_);
}

bool ChildProcess::hasEnded() {
    int status = 0;
    // Once the status is known, waitpid is not called again, as the system may reuse the id. A
    // child ended by SIGTERM, signal 15, reports 143.
    if (!exitCode_ && waitpid(id_, &status, WNOHANG) == id_) {
        forgetOnSignal(id_);
        exitCode_ = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    }
    return exitCode_.has_value();
}

void ChildProcess::waitUntilFileHolds(const std::filesystem::path& file, const std::string& text) {
    const auto holds = [&] { return readFile(file).value_or("").find(text) != std::string::npos; };
    waitUntil([&] { return holds() || hasEnded(); });
    // Looks once more, since the program may have written the text just before it ended.
    if (!holds()) throw std::runtime_error("the program ended before \"" + text + "\": " + output());
}

int ChildProcess::waitForExit() {
    waitUntil([this] { return hasEnded(); });
    return *exitCode_;
}

int ChildProcess::terminate() {
    if (!hasEnded()) kill(id_, SIGTERM);
    return waitForExit();
}

std::string ChildProcess::output() const { return readFile(outputFile_).value_or(""); }

}  // namespace vx
