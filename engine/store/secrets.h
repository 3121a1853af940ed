// Seals short secrets so that they can be stored among ordinary text. The key is made when it is first needed.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/scene/runtime.h"
#include "engine/store/key_store.h"

namespace vx {

class Secrets {
public:
    /// Without a key store the key lasts for this run only.
    explicit Secrets(std::shared_ptr<KeyStore> store = {});

    /// Printable text; empty for an empty secret.
    std::string seal(std::string_view secret);
    /// Text that was never sealed is returned as it is. None when it was altered or its key is lost.
    std::optional<std::string> unseal(std::string_view stored);

private:
    bool loadKey();
    void makeKey();

    std::shared_ptr<KeyStore> store_;
    std::string key_;
};

inline Secrets& secrets() { return runtime().get<Secrets>(); }

/// 32 hexadecimal digits that nobody else will draw, whatever the game's seed.
std::string uniqueId();

}  // namespace vx
