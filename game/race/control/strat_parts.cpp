/*
 * Runs the panel of strategy parts. It fills the loadout from the garage, adds buttons one by one
 * while the panel is open, and keeps at most one part selected. A press cancels the old selection,
 * and `select` then triggers `OnSelectAction`. `UseStratPiece` later triggers `StratPieceAction`,
 * while `dropSelection` triggers `CancelStratPart` unless the part has been used. The button list,
 * `index` and the selected button depend on each other, so `clearButtons` resets them together.
 */
#include "game/race/control/strat_parts.h"

#include "engine/audio/audio_source.h"
#include "engine/input/input.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/app/comunication.h"
#include "game/race/car/race_car.h"
#include "game/race/control/race_display.h"
#include "game/race/control/strat_part_button.h"

namespace vx {
namespace {

constexpr float kButtonInterval = 0.02f;

}  // namespace

const Loadout& L6_StratParts::garageLoadout() const { return schoolLoadout(); }

StratPiece StratParts::selected() {
    const Ref<StratParts> panel = self();
    return panel ? panel->selectedStratPart : StratPiece::NONE;
}

void StratParts::takeFromGarage() {
    for (const auto& [part, count] : garageLoadout().entries()) {
        // A part that is already held keeps its count: the garage fills gaps and does not add to
        // them.
        if (!myStratParts.contains(part)) myStratParts.set(part, count);
    }
}

void StratParts::onStart() {
    takeFromGarage();
    IsTimeTrial = app().DS_Lap == 0;
}

void StratParts::onUpdate() {
    KeyMapping();
    if (showStratParts) createNextButton();
}

void StratParts::KeyMapping() {
    for (std::size_t i = 0; i < stratpartButtons.size(); ++i) {
        // The button at index 2 answers to `Digit3`. The loop must end with the press, which can
        // erase a button from the list being walked.
        if (keyPressed(static_cast<Key>(static_cast<std::size_t>(Key::Digit1) + i))) return press(*stratpartButtons[i]);
    }
}

std::vector<Loadout::Entry> StratParts::offeredParts() const {
    if (!IsTimeTrial) return myStratParts.entries();
    if (IsFuelUsed) return {};
    return {{StratPiece::EXTRA_FUEL, 1}};
}

void StratParts::createNextButton() {
    const std::vector<Loadout::Entry> offered = offeredParts();
    // `index` counts the buttons made since the last clearing, so it also names the next part to
    // offer. Once all are made, nothing more happens.
    if (index >= offered.size()) return;
    timer += deltaTime();
    if (timer <= kButtonInterval) return;
    timer = 0;
    CreateStratPartButton(offered[index].piece, offered[index].count);
    ++index;
}

void StratParts::CreateStratPartButton(StratPiece part, int count) {
    const bool inTopView = CarCore::ins()->IsInnerView;
    Object& copy = instantiate(refButton, inTopView ? topViewArea : buttonsArea);
    copy.child("img").get<Image>().texture = GetIcon(part);
    copy.child("num").get<Text>().text = std::to_string(count);
    copy.child("title").get<Text>().text = infoOf(part).title;
    copy.child("key").get<Text>().text = std::to_string(index + 1);

    StratPartButton& button = copy.get<StratPartButton>();
    button.stratpart = part;
    if (!inTopView) button.myPosition = copy.get<UiRect>().position = placeButton(copy, false, index);
    // Selecting a button hides the others, so one created while a selection stands has to start
    // hidden as well.
    copy.setActive(!selectedButtonObject);
    stratpartButtons.emplace_back(button);
}

TextureRef StratParts::GetIcon(StratPiece part) const {
    return part == StratPiece::WEATHER ? weatherIcons.at(RaceCar::ins()->Tyer_Type) : icons.at(part);
}

Vec2 StratParts::topViewRest() const {
    const bool movesShown = RaceDisplay::ins()->topView.TopView_Pannel->activeSelf();
    return rules_.topViewRest.value_or(movesShown ? Vec2(700, 320) : Vec2(800, 0));
}

void StratParts::clearButtons() {
    for (const Ref<StratPartButton>& button : std::exchange(stratpartButtons, {})) {
        destroy(button->object().setActive(false));
    }
    selectedButtonObject = nullptr;
    topViewArea->setActive(true);
    index = 0;
}

void StratParts::ShowStratpartButtons() {
    // A second call closes the panel instead of building it again.
    if (showStratParts) return ResetStratParts();
    clearButtons();
    showStratParts = true;
}

void StratParts::ResetStratParts() {
    showStratParts = false;
    dropSelection();
    clearButtons();
}

void StratParts::dropSelection() {
    // A used part must not be undone. For an unused one, the cancel step needs `selectedStratPart`
    // before it is reset below.
    if (!selectionUsed_) CancelStratPart(selectedStratPart);
    selectedStratPart = StratPiece::NONE;
    selectedButtonObject = nullptr;
    selectionUsed_ = false;
    curbs.ResetBoundaries();
}

void StratParts::press(StratPartButton& button) {
    // The buttons linger through a move, when a part would act without ever being paid for.
    const CarCore& car = *CarCore::ins();
    if (car.isMoveUnderWay() || car.isOver()) return;
    // Read before `CancelSelection` clears it. Pressing the selected button again thus only
    // deselects it.
    const bool wasSelected = button.isSelected;
    CancelSelection();
    if (!wasSelected) select(button);
}

void StratParts::select(StratPartButton& button) {
    for (const Ref<StratPartButton>& each : stratpartButtons) each->object().setActive(each == &button);
    button.isSelected = true;
    selectedStratPart = button.stratpart;
    selectedButtonObject = button;
    liftInTopView(button);
    // Runs after the selection is complete, because it can spend the part or cancel the selection
    // at once, and both work on the fields set above.
    OnSelectAction();
    // NONE here means that the part refused, as REPAIR_MOTOR does without a crash, so no sound is
    // played.
    if (selectedStratPart != StratPiece::NONE && selectSound) selectSound->play();
}

void StratParts::liftInTopView(StratPartButton& button) {
    if (!CarCore::ins()->IsInnerView) return;
    // The lift comes first: a button still inside the area would be hidden along with it.
    liftButton(button.object());
    topViewArea->setActive(false);
}

void StratParts::followView() {
    const bool inTopView = CarCore::ins()->IsInnerView;
    topViewArea->setActive(true);
    for (std::size_t i = 0; i < stratpartButtons.size(); ++i) {
        StratPartButton& button = *stratpartButtons[i];
        button.object().setParent(inTopView ? topViewArea : buttonsArea, false);
        button.object().get<UiRect>().position = button.myPosition = placeButton(button.object(), inTopView, i);
    }
    // The loop has put the selected button back among the others, so in the top view it has to be
    // lifted again.
    if (selectedButtonObject) liftInTopView(*selectedButtonObject);
}

void StratParts::CancelSelection() {
    topViewArea->setActive(true);
    for (const Ref<StratPartButton>& button : stratpartButtons) {
        button->isSelected = false;
        button->object().setActive(true);
        // Appending each in turn brings a lifted button back to its old place in the row.
        if (CarCore::ins()->IsInnerView) button->object().setParent(topViewArea, false);
    }
    dropSelection();
}

void StratParts::UseStratPiece() {
    const StratPiece part = selectedStratPart;
    // The flag keeps a part that stays selected after its use from being paid for twice.
    if (!myStratParts.contains(part) || selectionUsed_) return;
    showStratParts = false;
    StratPieceAction(part);
    // These parts remain selected after use. The flag then tells `dropSelection` to end them
    // without undoing their effect.
    selectionUsed_ =
        part == StratPiece::REMOVE_CURB || (part == StratPiece::EXTRA_TURN && rules_.extraTurnOutlastsPress);
    if (!selectionUsed_) selectedStratPart = StratPiece::NONE;
}

void StratParts::ReduceStratPart() {
    // A time trial offers its fuel outside the loadout, so there is no count to lower.
    if (!IsTimeTrial) myStratParts.takeOne(selectedStratPart);
    if (!selectedButtonObject) return;
    Object& button = selectedButtonObject->object().setActive(false);
    // If 3 become 2, the button stays in the list with its new number, hidden until
    // `CancelSelection` shows it. After the last one it is removed for good.
    if (!IsTimeTrial && myStratParts.contains(selectedStratPart)) {
        button.child("num").get<Text>().text = std::to_string(myStratParts.count(selectedStratPart));
        return;
    }
    // Leaves the list before it is destroyed, so that neither keys nor loops reach it. The buttons
    // behind it move up by one key.
    std::erase(stratpartButtons, selectedButtonObject);
    destroy(button);
}

}  // namespace vx
