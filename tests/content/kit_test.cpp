// The kit's widgets, and with them the engine's layout and controls, as a player works them.
#include "content/kit/kit.h"

#include <gmock/gmock.h>

#include "tests/support/driver.h"

namespace vx {
namespace {

using namespace kit;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::ThrowsMessage;

// Each test builds its own canvas, works it through `game` and compares whole boxes or the list in
// `calls`. The order of the members matters: `game` is built from `screen`, so `screen` has to be
// declared first.
class KitTest : public ::testing::Test {
protected:
    /// One unit to a pixel.
    std::shared_ptr<NullDisplay> screen = std::make_shared<NullDisplay>(Canvas::kLeastSize);
    Driver game{{.display = screen, .bare = true}};
    std::vector<std::string> calls;

    // The action copies `what` but keeps a bare `this`, so it must not outlive the fixture. Since
    // each run appends to `calls`, the list shows both how often handlers ran and in which order.
    Action record(std::string what) {
        return [this, what] { calls.push_back(what); };
    }

    /// Left, bottom, width and height.
    Vec4 boxOf(const std::string& name) {
        // Rounding lets the tests compare with whole numbers. In the result x and y are the left
        // and bottom edge, z is the width and w the height.
        const Rect box = game.find(name).get<UiRect>().placement.box();
        return {glm::round(box.min), glm::round(box.size())};
    }
};

// Of the 560 units, 40 go to padding, 20 to two gaps and 100 to "a". The 400 left are split 1 to 3
// between "b" and "c", so "b" gets 100 and starts at 5 + 20 + 100 + 10 = 135.
TEST_F(KitTest, RowsShareWhatIsLeftAndCloseUpOverHiddenChildren) {
    canvas("Canvas",
           {row({box(kRed).name("a").size(100, 20), spacer().name("b").height(10), spacer().name("c").flex(3)})
                .gap(10)
                .padding(20)
                .width(560)
                .at(Anchor::BottomLeft, 5)});
    EXPECT_EQ(boxOf("Row"), Vec4(5, 5, 560, 60));
    EXPECT_EQ(boxOf("b"), Vec4(135, 30, 100, 10));
    game.find("a").setActive(false);
    // Without "a" one gap goes as well: 520 - 10 = 510, a quarter of which is 127.5, rounded to
    // 128. The row is now only as tall as "b" plus padding, so "b" sits at 5 + 20 = 25.
    EXPECT_EQ(boxOf("b"), Vec4(25, 25, 128, 10));
}

TEST_F(KitTest, ALongTextWrapsAndGrowsItsPanelWithoutSqueezingTheButton) {
    Ref<Text> text;
    canvas("Canvas", {panel({row({label("short").bind(text), button("OK")})}).width(500)});
    const Vec4 panelBefore = boxOf("Panel"), buttonBefore = boxOf("OK");
    // The text is changed straight through the reference and no frame is stepped, so the boxes
    // asked for next must already take the longer text into account.
    for (int i = 0; i < 30; ++i) text->text += " and more";
    EXPECT_GT(boxOf("Panel").w, panelBefore.w);
    EXPECT_EQ(boxOf("OK").z, buttonBefore.z);
    EXPECT_THAT(game.layoutFaults(), ElementsAre());
}

TEST_F(KitTest, TheCanvasNeverShrinksBelowItsLeastSizeAndHonoursScaleAndRoll) {
    canvas("Canvas", {box(kRed).name("page").size(1920, 1080), box(kRed).name("bar").size(200, 20)});
    // The bar is centred on (960, 540). Doubled it is 400 by 40, and the quarter turn swaps the
    // sides, so its left edge is 960 - 20 and its bottom 540 - 200.
    game.find("bar").setLocalScale(2).setLocalAngles({0, 0, 90});
    EXPECT_EQ(boxOf("bar"), Vec4(940, 340, 40, 400));
    // The smaller ratio sets the scale: 960 / 1920 is a half, 720 / 1080 is more. The page becomes
    // 960 by 540 and leaves 90 pixels above and below.
    screen->setSize({960, 720});
    EXPECT_EQ(boxOf("page"), Vec4(0, 90, 960, 540));
    // Now the height is the tighter side, again a half, and the spare 300 pixels of width are
    // shared as 150 on either side.
    screen->setSize({1260, 540});
    EXPECT_EQ(boxOf("page"), Vec4(150, 0, 960, 540));
}

TEST_F(KitTest, FramesInWhichNobodyLooksLayNothingOut) {
    int layouts = 0;
    canvas("Canvas", {label().everyFrame([&](Object&) { ++layouts; })});
    // Nothing in these ten frames asks for a box, a text or a press, as the other tests do, so the
    // label's handler must stay uncalled.
    game.step(10);
    EXPECT_EQ(layouts, 0);
}

TEST_F(KitTest, AButtonRunsBoundHandlersFirstAndOnlyWhenReleasedOverIt) {
    Ref<Button> go;
    canvas("Canvas", {button("Go").bind(go)});
    go->onClick.add(record("added"));
    go->onClick.bind(record("bound"));
    game.press("Go");
    // The button goes down under the pointer but is released in the corner, which must not count
    // as a press.
    game.drag(game.pixelOf(go->object()), {0, 0});
    // Clearing drops the handler that was added and keeps the bound one, hence the lone "bound" at
    // the end. The next press also shows that names are matched without regard to case.
    go->onClick.clear();
    game.press("go");
    go->interactable = false;
    // The click goes by pixel, because `press` would throw on a disabled button instead of showing
    // that the button ignores it.
    game.click(Canvas::kLeastSize / 2.f);
    EXPECT_THAT(calls, ElementsAre("bound", "added", "bound"));
}

TEST_F(KitTest, TheDriverRefusesWhatAPlayerCouldNotPress) {
    Object& root = canvas("Canvas", {button("Off").disabled().at(Anchor::Top), button("Gone").hidden(),
                                     button("Out").at(Anchor::Left, -500), button("Under").at(Anchor::Bottom)});
    // The dialog is mounted after the buttons and so lies over them; "Under" is shown, enabled and
    // on screen, and is refused just for being covered.
    flatDialog("Cover", {label("Hello")}).mount(root);
    const std::pair<const char*, const char*> cases[] = {
        {"Off", "disabled"}, {"Gone", "is shown"}, {"Out", "off screen"}, {"Under", "covered by Canvas/Cover"}};
    for (const auto& [name, reason] : cases) {
        EXPECT_THAT([&] { game.press(name); }, ThrowsMessage<DriverError>(HasSubstr(reason)));
    }
    EXPECT_TRUE(game.pressable().empty());
    // Being hidden, disabled or covered is no fault of the layout; lying outside the screen is.
    EXPECT_THAT(game.layoutFaults(), ElementsAre("Canvas/Out"));

    // An announced error lets the next step pass. An unannounced one makes the step throw, not the
    // call that logs it.
    game.expectError("foreseen");
    logError("foreseen");
    game.step();
    logError("a surprise");
    EXPECT_THROW(game.step(), DriverError);
}

TEST_F(KitTest, ControlsFireOnlyOnAChange) {
    Ref<Toggle> first, second;
    Ref<Slider> volume;
    canvas("Canvas", {column({toggleGroup({toggle("One", true).bind(first).onChange(record("one")),
                                           toggle("Two").bind(second).onChange(record("two"))}),
                              slider("Volume").bind(volume).onChange(record("volume"))})});
    // None of these four may fire: "One" is already on, -3 is held to the low end where the slider
    // already stands, and the silent setter moves the value without telling anyone.
    game.press("One");
    first->setOn(true);
    volume->setValue(-3);
    volume->setValueSilently(0.5f);
    EXPECT_THAT(calls, ElementsAre());
    // Switching "Two" on switches "One" off, and the toggle that goes off reports first.
    game.press("Two");
    EXPECT_THAT(calls, ElementsAre("one", "two"));
    EXPECT_FALSE(first->isOn());
    game.slide("Volume", 0.25f);
    EXPECT_NEAR(volume->value(), 0.25f, 0.001f);
}

TEST_F(KitTest, ALongDropDownStaysOnScreenAndTakesKeys) {
    std::vector<std::string> options;
    for (int i = 0; i < 243; ++i) options.push_back("Land " + std::to_string(i));
    Ref<Dropdown> lands;
    canvas("Canvas", {dropdown("Lands", options).bind(lands).width(400).at(Anchor::Bottom)});
    game.choose("Lands", "Land 200");
    EXPECT_EQ(game.textOf("Lands"), "Land 200");

    game.press("Lands");
    EXPECT_THAT(game.layoutFaults(), ElementsAre());
    // Typing moves to the option that matches, Down goes one further and Enter takes it. Options
    // are numbered from 0, so "Land 59" has the value 59.
    game.type("land 58");
    game.tap(Key::Down);
    game.tap(Key::Enter);
    EXPECT_EQ(lands->value(), 59);

    game.press("Lands");
    // A click outside the open list closes it and leaves the choice alone.
    game.click({5, 5});
    EXPECT_FALSE(game.sees("Land 60"));
    EXPECT_EQ(lands->value(), 59);
}

TEST_F(KitTest, AListScrollsByWheelAndByDraggingItsRowsWithoutPressingThem) {
    Ref<Object> rows;
    Ref<ScrollView> view;
    canvas("Canvas", {list(rows, "Nothing here").bind(view).size(400, 300)});
    view->onDragBegin.bind(record("begin"));
    view->onDragEnd.bind(record("end"));
    EXPECT_TRUE(game.sees("Nothing here"));
    for (int i = 0; i < 20; ++i) instantiate(button("Row " + std::to_string(i), record("pressed")).prefab(), rows);
    EXPECT_FALSE(game.sees("Nothing here"));

    const Vec2 middle = Canvas::kLeastSize / 2.f;
    // The drag starts on top of the rows, so the row underneath must give up its press to the
    // scrolling; the list of calls then holds the begin and the end and no "pressed".
    game.drag(middle, middle + Vec2(0, 100));
    // The position is a fraction of the range, so the product is the distance scrolled, equal to
    // the 100 pixels dragged.
    EXPECT_NEAR(view->position() * view->range(), 100, 0.1f);
    EXPECT_THAT(calls, ElementsAre("begin", "end"));
    game.turnWheel(middle, 50);
    EXPECT_EQ(view->position(), 0);
    // The window reaches 150 units below the middle. This point is 50 further down, where rows
    // continue but are cut off from view.
    game.click(middle - Vec2(0, 200));
    EXPECT_EQ(calls.size(), 2u) << "a row outside the window took the press";
    // The driver scrolls a row into view before pressing it; for the last row that means all the
    // way to the end.
    game.press("Row 19");
    EXPECT_FLOAT_EQ(view->position(), 1);
    EXPECT_EQ(calls.back(), "pressed");
}

TEST_F(KitTest, FieldsEditWholeCharactersAndTakeTabPasteAndEnter) {
    Ref<InputField> name, secret;
    canvas("Canvas", {column({labelled("Name", field("Who?").bind(name)), field("Hidden").hidden(),
                              passwordField("Secret").bind(secret)})
                          .width(600)
                          .onSubmit(record("submit"))});
    game.fill("Name", "Søren<b>");
    EXPECT_TRUE(game.sees("Søren<b>"));
    game.tap(Key::Home);
    // Two steps right put the caret after "Sø". Backspace takes the whole "ø", though it is two
    // bytes, and Delete takes the "r", which leaves "S" and "en<b>" around the caret.
    for (const Key key : {Key::Right, Key::Right, Key::Backspace, Key::Delete}) game.tap(key);
    game.type("å");
    EXPECT_EQ(name->text(), "Såen<b>");
    game.keyDown(Key::W);
    EXPECT_FALSE(keyHeld(Key::W)) << "typing must not drive the car";

    // Tab passes over the hidden field and lands in the secret one.
    game.tap(Key::Tab);
    secret->limit = 4;
    screen->setClipboard("pæ\nssword");
    // Control has to be down while V goes down, so the keys are fed by hand: both down, then both
    // up. The paste loses its line break and stops at four characters, not four bytes.
    for (const bool down : {true, false}) {
        input().feedKey(Key::LeftControl, down);
        input().feedKey(Key::V, down);
    }
    game.tap(Key::Enter);
    EXPECT_EQ(secret->text(), "pæss");
    EXPECT_EQ(game.textOf("Secret"), "••••");
    EXPECT_THAT(calls, ElementsAre("submit"));
}

}  // namespace
}  // namespace vx
