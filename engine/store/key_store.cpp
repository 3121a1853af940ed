/*
 * Keeps the key in a file or, through libsecret, in the desktop's keyring. The system store looks
 * in the file first and asks the keyring only when that gives nothing. A new key goes to the
 * keyring unless a file can be read already, and to the file when the keyring refuses or stays
 * silent.
 */
#include "engine/store/key_store.h"

#include <libsecret/secret.h>

#include <chrono>
#include <future>
#include <thread>

#include "engine/store/files.h"

namespace vx {
namespace {

class FileKeyStore : public KeyStore {
public:
    explicit FileKeyStore(const std::filesystem::path& dataFolder) : file_(dataFolder / "secret.key") {}

    std::optional<std::string> load() override { return readFile(file_); }
    bool store(const std::string& key) override { return replaceFile(file_, key); }

private:
    std::filesystem::path file_;
};

// Entries are found by the schema's name and the folder, so a change to either puts stored keys
// out of reach.
const SecretSchema kSchema{"org.vorlix.Key", SECRET_SCHEMA_NONE, {{"folder", SECRET_SCHEMA_ATTRIBUTE_STRING}}};

/// The keyring's calls block for as long as its bus is silent, so they run apart and are given up after a while.
template <class Ask>
auto askKeyring(Ask ask) {
    using Answer = decltype(ask());
    constexpr std::chrono::seconds kPatience{5};
    // Unlike a future from `std::async`, this one does not wait in its destructor, so giving up
    // takes effect at once. The thread may outlive the caller, which is why the lambdas capture
    // copies and not `this`.
    std::packaged_task<Answer()> task(std::move(ask));
    std::future<Answer> answer = task.get_future();
    std::thread(std::move(task)).detach();
    return answer.wait_for(kPatience) == std::future_status::ready ? answer.get() : Answer();
}

class SystemKeyStore : public KeyStore {
public:
    // The absolute, normalised path names the same entry however the folder is written: seen from
    // `/a`, both `b` and `./b` become `/a/b`.
    explicit SystemKeyStore(const std::filesystem::path& dataFolder)
        : folder_(std::filesystem::absolute(dataFolder).lexically_normal()), file_(dataFolder) {}

    std::optional<std::string> load() override {
        if (auto key = file_.load()) return key;
        return askKeyring([folder = folder_]() -> std::optional<std::string> {
            // Null stands for a missing entry as well as for a failed call. The text found must be
            // freed with libsecret's own function, so it is copied first.
            char* found = secret_password_lookup_sync(&kSchema, nullptr, nullptr, "folder", folder.c_str(), nullptr);
            if (!found) return std::nullopt;
            std::string key = found;
            secret_password_free(found);
            return key;
        });
    }

    bool store(const std::string& key) override {
        // The file is read first, so an old one must never stand before a newer key in the keyring.
        if (file_.load()) return file_.store(key);
        const bool stored = askKeyring([folder = folder_, key]() -> bool {
            return secret_password_store_sync(&kSchema, SECRET_COLLECTION_DEFAULT, "Vorlix sign-in key", key.c_str(),
                                              nullptr, nullptr, "folder", folder.c_str(), nullptr);
        });
        // A call that was given up may still succeed later; the keyring and the file then hold the
        // same key.
        return stored || file_.store(key);
    }

private:
    std::string folder_;
    FileKeyStore file_;
};

}  // namespace

std::shared_ptr<KeyStore> makeFileKeyStore(const std::filesystem::path& dataFolder) {
    return std::make_shared<FileKeyStore>(dataFolder);
}

std::shared_ptr<KeyStore> makeSystemKeyStore(const std::filesystem::path& dataFolder) {
    return std::make_shared<SystemKeyStore>(dataFolder);
}

}  // namespace vx
