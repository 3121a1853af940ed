// A choice from a list that opens over everything else. While it is open, typing jumps to the first matching option.
// Setting it from code fires `onChange` only when the value changes.
#pragma once

#include <string>
#include <vector>

#include "engine/ui/control.h"
#include "engine/ui/text.h"

namespace vx {

class Dropdown final : public Control {
public:
    Event<int> onChange;
    /// Shows the chosen option.
    Ref<Text> caption;
    /// The open list: an element with a `ScrollView` on or below it.
    Prefab list;
    /// One option: a button with a text as child 0 and the mark of the chosen option as child 1.
    Prefab row;

    const std::vector<std::string>& options() const { return options_; }
    /// Fires nothing.
    void setOptions(std::vector<std::string> options);
    int value() const { return value_; }
    void setValue(int value);
    void setValueSilently(int value);

private:
    void clicked() override;
    bool takesKeys() const override { return static_cast<bool>(popup_); }
    void typed(const Keystroke& stroke) override;
    void onDisable() override { close(); }
    void onDestroy() override { close(); }
    void placeList(Object& opened) const;
    void addRows(Object& content);
    void scrollTo(int option);
    void choose(int option);
    void close();

    std::vector<std::string> options_;
    int value_ = 0;
    Ref<Object> popup_;
    int pointedAt_ = 0;
    std::string search_;
    double searchedAt_ = 0;
};

}  // namespace vx
