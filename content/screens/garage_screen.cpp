/*
 * Builds the widgets from which the garage and the shop are put together: the page of cards, the
 * purchase dialogs, the header and the tutorial canvas. One table, kCards, gives the order, icons
 * and descriptions of the cards for both lists. The builders bind their widgets to fields of the
 * controller passed in and wire the buttons to its methods, so the controller reaches its parts
 * through those fields.
 */
#include "content/screens/garage_screen.h"

#include <algorithm>

#include "content/world/art.h"

namespace vx {

using namespace kit;

namespace {

// The carousel's view and each big card have this same size, and the cards stand in a row without
// a gap, so one card exactly fills the view and the step to the next is 833.
constexpr float kCardWidth = 833;
constexpr float kCardHeight = 250;
constexpr float kSmallCardSize = 104;

struct CardText {
    StratPiece piece;
    const char* icon;
    const char* description;
};

// The rows give the order in which the cards appear. A piece needs a row here before stratPartIcon
// may be asked for it.
constexpr CardText kCards[] = {
    {StratPiece::DOUBLE_TURN, "doubleturn", "Turn 120 degrees in one move instead of 60, in the gear you are in."},
    {StratPiece::EXTRA_FUEL, "extrafuel", "Up to five more units of fuel, to a tank of at most 55."},
    {StratPiece::REMOVE_CURB, "removecurb", "For one move, drive over the curbs of this piece and the next two."},
    {StratPiece::EXTRA_TURN, "extraturn", "A fresh turn timer and a unit of fuel. Online, you move twice in a row."},
    {StratPiece::REPAIR_MOTOR, "motorrepair", "Mends all motor damage, without a visit to the pit."},
    {StratPiece::TURBO_BRAKE, "turbobrake", "Shift down two gears at once, and brake late for a corner."},
    {StratPiece::TURBO_GEAR, "turbogear", "Change gear and turn in the same move."},
    {StratPiece::TURBO_SPEED, "turbospeed", "Shift up two gears at once, and leave a corner at speed."},
    {StratPiece::WEATHER, "weather", "Turns the weather your way: the higher the gear, the more."},
};

// The member pointer picks which text of the piece's info becomes the title; the two lists are
// otherwise equal, card for card.
std::vector<StratPieces> cardsTitledBy(const char* StratPieceInfo::* title) {
    std::vector<StratPieces> cards;
    for (const auto& [piece, icon, description] : kCards) {
        // The limit is read from the piece's info instead of being written into the description,
        // so the two cannot drift apart; a limit of 3 adds the line "Carry up to 3".
        const std::string limit = "\n<color=#FFC233>Carry up to " + std::to_string(infoOf(piece).limit) + "</color>";
        cards.push_back({infoOf(piece).*title, raceIcon(icon), description + limit});
    }
    return cards;
}

Widget bigCard() {
    const Widget face = row({
                                picture().name("pieceImage").size(170, 170),
                                column({heading("").name("pieceTitle"), label().name("pieceDesc")}).flex(),
                                hexagon(theme::kAccent, 72, {icon("add", 44).at(Anchor::Center)}),
                            })
                            .gap(theme::kGapLarge);
    // The padding lies inside the outer row's fixed size, so the cards look apart while each still
    // takes the full width of the view.
    return row({cardButton("Card", {Widget(face).flex()}).flex()})
        .align(Align::Stretch)
        .padding(theme::kGap, 0)
        .size(kCardWidth, kCardHeight);
}

Widget smallCard() {
    return cardButton("Part",
                      {
                          picture().name("pieceImage").fill(10),
                          hexagon(theme::kGold, 44,
                                  {label().name("numberText").bold().textColor(theme::kInk).centered().fill()})
                              .at(Anchor::TopRight, -10),
                      })
        .size(kSmallCardSize, kSmallCardSize);
}

Widget carousel(CardCarousel& cards) {
    // The view's second child is switched off by its position, so this depends on the order in
    // which scrollSideways builds its children.
    return scrollSideways(row().gap(0).bind(cards.stratPieceArea))
        .size(kCardWidth, kCardHeight)
        .bind(cards.scrollRect)
        .with([](Object& view) { view.child(1).setActive(false); });
}

Widget arrow(CardCarousel& cards, bool left) {
    return iconButton(left ? "chevron_left" : "chevron_right", left ? "Previous card" : "Next card",
                      call(cards, &CardCarousel::SwipeBtn, left))
        .size(88, 88)
        .at(left ? Anchor::Left : Anchor::Right)
        .bind(left ? cards.arrowLeft : cards.arrowRight);
}

}  // namespace

std::vector<StratPieces> garageCards() { return cardsTitledBy(&StratPieceInfo::title); }

std::vector<StratPieces_Paid> shopCards() { return cardsTitledBy(&StratPieceInfo::serviceName); }

TextureRef stratPartIcon(StratPiece piece) {
    return raceIcon(std::ranges::find(kCards, piece, &CardText::piece)->icon);
}

Widget cardPage(CardCarousel& cards, const std::string& rowCaption, const std::string& emptyText) {
    cards.stratPieceBlock = bigCard().prefab();
    cards.smallObj = smallCard().prefab();
    // The side padding of 96 leaves room for an arrow of 88 at each end, with 8 to spare. The
    // lower row is one small card high, plus kGapLarge above and below it.
    return column({
                      row({carousel(cards), arrow(cards, true), arrow(cards, false)})
                          .padding(96, 0)
                          .alignSelf(Align::Center),
                      row({
                              caption(rowCaption).width(150),
                              row().bind(cards.availableSPs),
                              note(emptyText).bind(cards.emptyHint),
                          })
                          .height(kSmallCardSize + 2 * theme::kGapLarge)
                          .padding(theme::kScreenMargin, 0)
                          .background(theme::kInk.withAlpha(0.94f))
                          .radius(0)
                          .add({note()
                                    .plain()
                                    .bold()
                                    .textColor(theme::kGold)
                                    .centered()
                                    .shadowed()
                                    .at(Anchor::Top, 0, -36)
                                    .bind(cards.notice)}),
                  })
        .gap(theme::kGapLarge)
        .dock(Anchor::Bottom);
}

Widget purchaseDialogs(StratPartsShop& shop) {
    // Cancel and the confirmation's OK share this action, so closePurchasePanel has to serve both
    // dialogs.
    const Action close = call(shop, &StratPartsShop::closePurchasePanel);
    const Widget figures = column({
        statRow("Price (VC)").bind(shop.priceTxt),
        divider(),
        statRow("Your balance (VC)").bind(shop.balanceTxt),
    });
    return layer(
        "Purchase",
        {
            dialog(
                "Buy strat part",
                {
                    row({picture().size(170, 170).bind(shop.pieceImage), Widget(figures).flex()}).gap(theme::kGapLarge),
                    note().plain().textColor(theme::kAccent).bind(shop.problemTxt),
                    actions({
                        cancelButton(close),
                        primaryButton("Buy", call(shop, &StratPartsShop::BuyStratPart)).bind(shop.buyButton),
                    }),
                })
                .hidden()
                .bind(shop.purchasePanel),
            dialog("Thank you", {label().bind(shop.confirmationTxt), actions({okButton(close)})})
                .bind(shop.ConfermPanel),
        });
}

Widget garageHeader(const std::string& text, Action back, Widgets extras) {
    // The extras are added after the spacer, which pushes them to the far end of the header.
    return row({iconButton("arrow_back", "Back", std::move(back)).answersEscape(), title(text).shadowed(), spacer()})
        .add(std::move(extras))
        .gap(theme::kGapLarge)
        .padding(theme::kScreenMargin, theme::kGapLarge)
        .dock(Anchor::Top);
}

void addTutorialCanvas(CarRotating& car) {
    // The player is a component of the car's object, not of the canvas that is switched off below.
    // It has to exist first, because the canvas shows its texture.
    car.V_Player = car.object().add<VideoPlayer>();
    const Action close = call(car, &CarRotating::TutorialBtn, false);
    // The end of the video closes the tutorial by the same action as the back button.
    car.V_Player->addEndHandler(close);
    car.Tutorial = canvas("Tutorial", {screen("How to play", close, {picture(car.V_Player->texture()).flex()})});
    car.Tutorial->setActive(false);
}

}  // namespace vx
