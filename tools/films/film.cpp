/*
 * Turns stretches of a played game into one video. shoot() lays a caption over the scene and arms
 * the shutter, which runs at the end of a frame and passes snapshots to the encoder until its
 * count of pictures is used up. finish() films the closing card the same way, so that second
 * counts too, then completes the file and checks its length and size.
 */
#include "tools/films/film.h"

#include <fmt/format.h>

#include "content/kit/kit.h"
#include "engine/platform/window.h"

namespace vx {
namespace {

constexpr VideoFormat kFormat;
// The game's frames behind one picture at normal speed, for example 2 at 30 pictures per second.
// The rate has to divide 60: 24 would also round down to 2, and the film would play too slowly.
constexpr int kFramesPerPicture = 60 / kFormat.framesPerSecond;
constexpr float kLongestFilm = 25;
constexpr std::uintmax_t kLargestFile = 500'000;
constexpr int kBestQuality = kQualityNames.size() - 1;
constexpr int kAboveAll = 1000;

Object& showCaption(const char* text) {
    using namespace kit;
    const Widget band = column({label(text).bold().fontSize(58).centered()})
                            .padding(64, 20)
                            .justify(Align::Center)
                            .background(theme::kInk)
                            .dock(Anchor::Top)
                            .height(176)
                            .passThrough();
    return canvas("Caption", {band}, kAboveAll);
}

/// The last picture stays on the screen, where the buttons of a filmed panel would invite presses.
void buildClosingCard() {
    using namespace kit;
    canvas("Closing card", {box(theme::kInk).fill(), logo(220).at(Anchor::Center)});
}

}  // namespace

/// Takes a picture every few frames, while it has some left to take.
struct Film::Shutter : System {
    void endFrame() override {
        if (picturesLeft == 0 || ++frames % framesPerPicture != 0) return;
        --picturesLeft;
        film->encoder_.add(film->window_->snapshot());
    }

    Film* film = nullptr;
    int framesPerPicture = 1;
    int picturesLeft = 0;
    int frames = 0;
};

// The encoder gets file_, since the parameter has been moved from by then. This relies on file_
// being declared before encoder_.
Film::Film(std::shared_ptr<Window> window, std::filesystem::path file, Language language)
    : window_(std::move(window)), file_(std::move(file)), language_(language), encoder_(file_, kFormat) {}

DriverOptions Film::options(DriverOptions base) const {
    base.display = window_;
    return base;
}

// An action that outlasts the shot still runs to its end, unfilmed, and the next shot starts from
// there. At speed 2 pictures are taken half as often, so 4 seconds of film cover 8 of play.
void Film::shoot(Driver& game, FilmCaption caption, float seconds, const std::function<void()>& action, int speed) {
    Shutter& shutter = game.use().get<Shutter>();
    const Ref<Object> band = showCaption(language_ == Language::English ? caption.english : caption.danish);
    // A game sets its profile's quality when it starts.
    window_->setQuality(kBestQuality);
    shutter.film = this;
    shutter.framesPerPicture = kFramesPerPicture * speed;
    shutter.picturesLeft = static_cast<int>(seconds * kFormat.framesPerSecond);
    if (action) action();
    while (shutter.picturesLeft > 0) game.step();
    destroy(band);
    game.step();
    seconds_ += seconds;
}

void Film::finish() {
    Driver card(options({.scene = buildClosingCard, .bare = true}));
    shoot(card, {"Now it is your turn.", "Nu er det din tur."}, 1);
    // Has to come before the size is read, or the check could measure an incomplete file.
    encoder_.finish();
    const std::uintmax_t bytes = std::filesystem::file_size(file_);
    fmt::print("{} {:.1f} s {} KB\n", file_.string(), seconds_, bytes / 1000);
    if (seconds_ > kLongestFilm || bytes > kLargestFile) throw std::runtime_error("the film is too long or too large");
}

}  // namespace vx
