// Where the key that seals secrets is kept, apart from the files that hold them.
#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <string>

namespace vx {

class KeyStore {
public:
    virtual ~KeyStore() = default;

    /// Keys are printable text.
    virtual std::optional<std::string> load() = 0;
    virtual bool store(const std::string& key) = 0;
};

/// A file in the data folder that only its owner may read.
std::shared_ptr<KeyStore> makeFileKeyStore(const std::filesystem::path& dataFolder);
/// The system's keyring, with one entry for each data folder; the file where there is no keyring.
std::shared_ptr<KeyStore> makeSystemKeyStore(const std::filesystem::path& dataFolder);

}  // namespace vx
