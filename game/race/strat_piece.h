// Strat parts, the one-shot aids of a race, and the loadouts in which a racer carries them.
#pragma once

#include <array>
#include <optional>
#include <string_view>
#include <vector>

#include "contract/web_fields.h"

namespace vx {

enum class StratPiece {
    NONE,
    DOUBLE_TURN,
    EXTRA_FUEL,
    REMOVE_CURB,
    EXTRA_TURN,
    REPAIR_MOTOR,
    TURBO_BRAKE,
    TURBO_GEAR,
    TURBO_SPEED,
    WEATHER,
};
using StratPiece_Paid = StratPiece;

struct StratPieceInfo {
    StratPiece piece;
    /// The enumerator's name, as it crosses the wire and is saved.
    const char* name;
    /// On a garage card.
    const char* title;
    /// In the service's shop and its list of owned parts.
    const char* serviceName;
    /// In the service's list of most used parts.
    const char* usageKey;
    /// The most that a garage lets a loadout hold.
    int limit;
};

/// In the order in which the service lists owned parts.
inline constexpr std::array<StratPieceInfo, 9> kStratPieces = {{
    {StratPiece::WEATHER, "WEATHER", "Weather", webFields::stratParts::kWeather.shopKey,
     webFields::stratParts::kWeather.usageKey, 6},
    {StratPiece::REPAIR_MOTOR, "REPAIR_MOTOR", "Repair Motor", webFields::stratParts::kRepairMotor.shopKey,
     webFields::stratParts::kRepairMotor.usageKey, 1},
    {StratPiece::REMOVE_CURB, "REMOVE_CURB", "Remove Curb", webFields::stratParts::kRemoveCurb.shopKey,
     webFields::stratParts::kRemoveCurb.usageKey, 2},
    {StratPiece::DOUBLE_TURN, "DOUBLE_TURN", "Double Turn", webFields::stratParts::kDoubleTurn.shopKey,
     webFields::stratParts::kDoubleTurn.usageKey, 2},
    {StratPiece::TURBO_GEAR, "TURBO_GEAR", "Turbo Gear", webFields::stratParts::kTurboGear.shopKey,
     webFields::stratParts::kTurboGear.usageKey, 1},
    {StratPiece::TURBO_SPEED, "TURBO_SPEED", "Turbo Speed", webFields::stratParts::kTurboSpeed.shopKey,
     webFields::stratParts::kTurboSpeed.usageKey, 1},
    {StratPiece::TURBO_BRAKE, "TURBO_BRAKE", "Turbo Brake", webFields::stratParts::kTurboBrake.shopKey,
     webFields::stratParts::kTurboBrake.usageKey, 1},
    {StratPiece::EXTRA_TURN, "EXTRA_TURN", "Extra Turn", webFields::stratParts::kExtraTurn.shopKey,
     webFields::stratParts::kExtraTurn.usageKey, 1},
    {StratPiece::EXTRA_FUEL, "EXTRA_FUEL", "Extra Fuel", webFields::stratParts::kExtraFuel.shopKey,
     webFields::stratParts::kExtraFuel.usageKey, 1},
}};

/// NONE has the name "NONE", no other text and a limit of 0.
const StratPieceInfo& infoOf(StratPiece piece);
inline const char* nameOf(StratPiece piece) { return infoOf(piece).name; }
inline const char* serviceName(StratPiece piece) { return infoOf(piece).serviceName; }
/// By its `name` or `serviceName`; NONE for any other text.
StratPiece stratPieceNamed(std::string_view name);

/// How many of each part a racer carries. Entries keep their places: a new one takes the place that was freed last,
/// or else a new place at the end.
class Loadout {
public:
    struct Entry {
        StratPiece piece;
        int count;

        bool operator==(const Entry&) const = default;
    };

    bool contains(StratPiece piece) const;
    /// 0 without an entry.
    int count(StratPiece piece) const;
    bool empty() const { return places_.size() == freed_.size(); }
    /// A copy, so the loop over it may change the loadout.
    std::vector<Entry> entries() const;

    /// Makes the entry when it is absent, and keeps it even at a count of 0.
    void set(StratPiece piece, int count);
    void add(StratPiece piece, int amount = 1) { set(piece, count(piece) + amount); }
    /// Takes one unit out, and the entry with the last.
    void takeOne(StratPiece piece);
    void remove(StratPiece piece);
    void clear() { *this = {}; }

private:
    std::optional<std::size_t> placeOf(StratPiece piece) const;

    std::vector<std::optional<Entry>> places_;
    std::vector<std::size_t> freed_;
};

/// The loadout of driving-school levels 6 to 8, which is saved with the profile.
Loadout& schoolLoadout();
/// The loadout of the online races.
Loadout& onlineLoadout();

/// The parts that the service's reply to `GetMyStratParts` counts above 0.
Loadout ownedStratParts(std::string_view reply);

}  // namespace vx
