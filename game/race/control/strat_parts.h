// The strat-part panel of a race, and the base of each mode's. It owns the race's copy of the loadout, the buttons and
// the selection. A part acts when it is selected, while the car lays its move, or once the move has been set off.
#pragma once

#include <cstddef>
#include <functional>
#include <map>
#include <optional>
#include <vector>

#include "engine/scene/scene.h"
#include "game/race/control/removed_curbs.h"
#include "game/race/strat_piece.h"

namespace vx {

class AudioSource;
class StratPartButton;

/// How the modes' panels differ. The defaults are those of levels 6 to 8.
struct StratRules {
    /// Online, the car needs to see EXTRA_TURN until its move ends.
    bool extraTurnOutlastsPress = false;
    /// Selecting EXTRA_TURN restarts the turn lights and adds a unit of fuel. Otherwise it is only announced, and only
    /// in the top view.
    bool extraTurnActsAtSelection = true;
    bool announcesFuelAndRepair = true;
    bool repairClosesPanel = true;
    /// Otherwise the gear text misses a cancelled turbo, and the fuel text EXTRA_TURN's unit, until their next change.
    bool keepsFiguresFresh = true;
    /// Where a selected button rests in the top view. Without one, that depends on whether the move buttons show.
    std::optional<Vec2> topViewRest;
};

class StratParts : public Component {
public:
    /// None in a mode without strat parts.
    static Ref<StratParts> self() { return instanceOf<StratParts>(); }
    /// NONE also where there is no panel.
    static StratPiece selected();

    // Set by the scene.

    /// Carries a `StratPartButton`, the image "img" and the texts "num", "title" and "key".
    Prefab refButton;
    /// The buttons' parents in the cockpit and in the top view.
    Ref<Object> buttonsArea, topViewArea;
    /// Anchors a button in its parent and gives its position there: over the dashboard that of the button at `index`
    /// in the list, and in the top view, whose row places the buttons, none.
    std::function<Vec2(Object& button, bool inTopView, std::size_t index)> placeButton;
    /// Takes a selected button out of the top view's row, to glide where it will rest.
    std::function<void(Object& button)> liftButton;
    std::map<StratPiece, TextureRef> icons;
    /// WEATHER's, by the type of the car's tyres.
    std::map<int, TextureRef> weatherIcons;
    RemovedCurbs curbs;
    /// Heard when a part is selected.
    Ref<AudioSource> selectSound;

    /// Using a part changes this copy alone.
    Loadout myStratParts;
    /// A time trial offers one free EXTRA_FUEL and nothing else.
    bool IsTimeTrial = false;

    /// Adds those of the garage's parts that `myStratParts` lacks.
    void takeFromGarage();

    // The car's calls

    /// Opens the panel, or closes it and cancels the selection.
    void ShowStratpartButtons();
    /// Once a move's path is laid: carries the selected part out and pays for it.
    void UseStratPiece();
    /// At the end of a move, a crash or a change of view: closes the panel, undoes a selection that was not used and
    /// puts the curbs back.
    void ResetStratParts();
    /// For a car whose change of view leaves the panel as it is: carries the buttons over to the new view.
    void followView();

    // The buttons' calls

    void press(StratPartButton& button);
    Vec2 topViewRest() const;

    bool isOpenButEmpty() const { return showStratParts && stratpartButtons.empty() && offeredParts().empty(); }

protected:
    explicit StratParts(StratRules rules) : rules_(rules) {}

    virtual const Loadout& garageLoadout() const = 0;
    virtual void onWeatherPartUsed(int /*gear*/, int /*tyreType*/) {}

private:
    // The panel: strat_parts.cpp
    void onStart() final;
    void onUpdate() final;
    void KeyMapping();
    std::vector<Loadout::Entry> offeredParts() const;
    void createNextButton();
    void CreateStratPartButton(StratPiece part, int count);
    TextureRef GetIcon(StratPiece part) const;
    void clearButtons();
    void select(StratPartButton& button);
    void liftInTopView(StratPartButton& button);
    void CancelSelection();
    void dropSelection();
    void ReduceStratPart();

    // What the parts do: strat_part_effects.cpp
    void OnSelectAction();
    void addFuel();
    void removeCurbs();
    void grantExtraTurn();
    void changeTurnFuel(float units);
    void takeBackGear(int gear);
    void repairMotor();
    void StratPieceAction(StratPiece part);
    void CancelStratPart(StratPiece part);
    void spend();

    const StratRules rules_;
    std::vector<Ref<StratPartButton>> stratpartButtons;
    StratPiece selectedStratPart = StratPiece::NONE;
    Ref<StratPartButton> selectedButtonObject;
    bool showStratParts = false;
    /// The selection has gone into a move, so there is nothing to undo.
    bool selectionUsed_ = false;
    bool IsFuelUsed = false;
    /// The buttons appear one by one: the next entry of the loadout, and the time gathered towards it.
    std::size_t index = 0;
    float timer = 0;
};

/// The panel of driving-school levels 6 to 8.
class L6_StratParts final : public StratParts {
public:
    L6_StratParts() : StratParts({}) {}

private:
    const Loadout& garageLoadout() const override;
};

}  // namespace vx
