/*
 * Looks up strat parts in one fixed table and keeps the counts that a racer carries. A loadout
 * never shifts its entries: removal leaves a gap whose index goes on a stack, and the next new
 * part fills it. Each gap is on that stack exactly once, which is what lets `empty` compare the
 * two sizes.
 */
#include "game/race/strat_piece.h"

#include "engine/core/json.h"
#include "engine/scene/runtime.h"

namespace vx {
namespace {

constexpr StratPieceInfo kNoPiece{StratPiece::NONE, "NONE", "", "", "", 0};

struct Loadouts {
    Loadout school;
    Loadout online;
};

}  // namespace

const StratPieceInfo& infoOf(StratPiece piece) {
    for (const StratPieceInfo& info : kStratPieces) {
        if (info.piece == piece) return info;
    }
    return kNoPiece;
}

StratPiece stratPieceNamed(std::string_view name) {
    for (const StratPieceInfo& info : kStratPieces) {
        if (name == info.name || name == info.serviceName) return info.piece;
    }
    return StratPiece::NONE;
}

bool Loadout::contains(StratPiece piece) const { return placeOf(piece).has_value(); }

int Loadout::count(StratPiece piece) const {
    const auto place = placeOf(piece);
    return place ? places_[*place]->count : 0;
}

std::vector<Loadout::Entry> Loadout::entries() const {
    std::vector<Entry> entries;
    for (const std::optional<Entry>& place : places_) {
        if (place) entries.push_back(*place);
    }
    return entries;
}

void Loadout::set(StratPiece piece, int count) {
    if (const auto place = placeOf(piece)) {
        places_[*place]->count = count;
    } else if (freed_.empty()) {
        places_.push_back(Entry{piece, count});
    } else {
        // After the removal of places 0 and then 1, the next new part goes to place 1, the one
        // after it to place 0, and a third to the end.
        places_[freed_.back()] = Entry{piece, count};
        freed_.pop_back();
    }
}

void Loadout::takeOne(StratPiece piece) {
    // A count of 1 or less drops the entry instead of leaving it at 0. For an absent part this
    // does nothing.
    if (count(piece) > 1) {
        add(piece, -1);
    } else {
        remove(piece);
    }
}

void Loadout::remove(StratPiece piece) {
    if (const auto place = placeOf(piece)) {
        places_[*place].reset();
        freed_.push_back(*place);
    }
}

std::optional<std::size_t> Loadout::placeOf(StratPiece piece) const {
    for (std::size_t place = 0; place < places_.size(); ++place) {
        if (places_[place] && places_[place]->piece == piece) return place;
    }
    return std::nullopt;
}

Loadout& schoolLoadout() { return classWide<Loadouts>().school; }

Loadout& onlineLoadout() { return classWide<Loadouts>().online; }

Loadout ownedStratParts(std::string_view reply) {
    const Json counts = Json::parse(reply);
    Loadout owned;
    for (const StratPieceInfo& info : kStratPieces) {
        // Parts counted at 0 or below get no entry, so `contains` means owned here.
        if (const int count = counts[info.serviceName].asInt(); count > 0) owned.set(info.piece, count);
    }
    return owned;
}

}  // namespace vx
