// Stored key-value preferences. Every change is on disk when its call returns, and the file is replaced as a whole,
// so a kill at any moment leaves either the old or the new content.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

#include "engine/core/ordered_map.h"
#include "engine/scene/runtime.h"

namespace vx {

class Preferences {
public:
    /// Kept in memory only.
    Preferences() = default;
    /// A damaged file is set aside under another name, and the preferences start empty.
    explicit Preferences(std::filesystem::path file);

    bool has(const std::string& key) const { return values_.contains(key); }
    std::string getString(const std::string& key, std::string otherwise = {}) const;
    int getInt(const std::string& key, int otherwise = 0) const;

    void setString(const std::string& key, std::string value);
    void setInt(const std::string& key, int value) { setString(key, std::to_string(value)); }
    void erase(const std::string& key);
    void clear();

    /// Keeps a copy of the file as it is now, for a caller who finds a value damaged and is about to replace it.
    void keepDamagedCopy() const;

private:
    void write() const;

    std::filesystem::path file_;
    OrderedMap<std::string, std::string> values_;
};

inline Preferences& preferences() { return runtime().get<Preferences>(); }

}  // namespace vx
