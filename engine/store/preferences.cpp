/*
 * Loads all values into memory once, answers reads from there and writes the whole file again
 * after a change. An empty `file_` means memory only, which is also the state after a damaged file
 * could not be moved away. Values are kept as text, so numbers are parsed when they are read.
 */
#include "engine/store/preferences.h"

#include "engine/core/format.h"
#include "engine/core/json.h"
#include "engine/store/files.h"

namespace vx {
namespace {

// With `.damaged-1` taken it gives `.damaged-2`, so earlier damaged files are kept. An error
// counts as a free name, which ends the loop.
std::filesystem::path unusedDamagedName(const std::filesystem::path& file) {
    std::error_code ignored;
    for (int number = 1;; ++number) {
        std::filesystem::path name = file.string() + ".damaged-" + toText(number);
        if (!std::filesystem::exists(name, ignored)) return name;
    }
}

}  // namespace

Preferences::Preferences(std::filesystem::path file) : file_(std::move(file)) {
    std::error_code error;
    if (!std::filesystem::exists(file_, error)) return;

    const Json stored = Json::parse(readFile(file_).value_or(""));
    if (stored.isObject()) {
        for (int i = 0; i < stored.size(); ++i) values_[stored.keys()[i]] = stored[i].text();
        return;
    }
    logWarning("The preferences are damaged and are set aside: " + file_.string());
    std::filesystem::rename(file_, unusedDamagedName(file_), error);
    // What cannot be moved out of the way must not be overwritten either.
    if (error) file_.clear();
}

std::string Preferences::getString(const std::string& key, std::string otherwise) const {
    return values_.valueOr(key, std::move(otherwise));
}

int Preferences::getInt(const std::string& key, int otherwise) const {
    return parseInt(getString(key)).value_or(otherwise);
}

void Preferences::setString(const std::string& key, std::string value) {
    // `has` comes first, so `at` is asked only for a key that exists, and a new key is written
    // whatever its value.
    if (has(key) && values_.at(key) == value) return;
    values_[key] = std::move(value);
    write();
}

void Preferences::erase(const std::string& key) {
    if (values_.erase(key)) write();
}

void Preferences::clear() {
    if (values_.empty()) return;
    values_.clear();
    write();
}

void Preferences::keepDamagedCopy() const {
    std::error_code ignored;
    if (!file_.empty()) std::filesystem::copy_file(file_, unusedDamagedName(file_), ignored);
}

void Preferences::write() const {
    if (file_.empty()) return;
    JsonObject stored;
    for (const auto& [key, value] : values_) stored.add(key, value);
    // After a failure the values stay in memory, and the next change tries to write all of them
    // again.
    if (!replaceFile(file_, stored.text())) logWarning("Could not write " + file_.string());
}

}  // namespace vx
