#include "tests/support/server_process.h"

#include <fcntl.h>
#include <fmt/format.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <fstream>
#include <stdexcept>

namespace vx {
namespace {

constexpr std::string_view kReady = "listening on ";

/// 0 when the program cannot be started.
pid_t spawn(std::vector<std::string> command, int standardOutput) {
    std::vector<char*> words;
    for (std::string& word : command) words.push_back(word.data());
    words.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, standardOutput, STDOUT_FILENO);
    pid_t id = 0;
    const int error = posix_spawn(&id, words.front(), &actions, nullptr, words.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    return error ? 0 : id;
}

std::string readLine(int descriptor) {
    std::string line;
    for (char next = 0; read(descriptor, &next, 1) == 1 && next != '\n';) line += next;
    return line;
}

void stop(pid_t id) {
    if (id == 0) return;
    kill(id, SIGTERM);
    waitpid(id, nullptr, 0);
}

}  // namespace

ServerProcess::ServerProcess(const std::filesystem::path& dataFolder, std::vector<std::string> moreOptions) {
    const auto program = std::filesystem::read_symlink("/proc/self/exe").replace_filename("vorlix-server");
    std::vector<std::string> command{program, "--data", dataFolder, "--listen", "127.0.0.1:0"};
    command.insert(command.end(), moreOptions.begin(), moreOptions.end());

    int output[2];
    if (pipe2(output, O_CLOEXEC) != 0) throw std::runtime_error("no pipe for vorlix-server");
    id_ = spawn(std::move(command), output[1]);
    close(output[1]);
    const std::string line = readLine(output[0]);
    close(output[0]);
    if (!line.starts_with(kReady)) {
        stop(id_);
        throw std::runtime_error(program.string() + " did not start");
    }
    url_ = line.substr(kReady.size());
}

ServerProcess::~ServerProcess() { stop(id_); }

double ServerProcess::peakMemoryMiB() const {
    std::ifstream status(fmt::format("/proc/{}/status", id_));
    for (std::string word; status >> word;) {
        if (double kib = 0; word == "VmHWM:" && status >> kib) return kib / 1024;
    }
    throw std::runtime_error("vorlix-server has ended");
}

}  // namespace vx
