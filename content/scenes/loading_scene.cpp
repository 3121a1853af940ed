// The loading scene: the logo between two chequered bands that close in as the bar fills.
#include <fmt/format.h>

#include "content/kit/kit.h"
#include "content/scenes/scene_table.h"
#include "game/menu/loading_anim_contoller.h"
#include "game/menu/loading_screen_manager.h"

namespace vx {
namespace {

using namespace kit;

constexpr float kBandWidth = 1200;
// Holds two rows of squares, so a square's side is half of this.
constexpr float kBandHeight = 48;

/// Two rows of slanted squares that fade toward both ends.
TextureRef chequeredBand() {
    constexpr float kSquare = kBandHeight / 2;
    // 1200 / 24 - 1 = 49. The column left out makes room for the slant: the last square ends at
    // 1194, inside the picture, and one more would end at 1212.
    constexpr int kColumns = kBandWidth / kSquare - 1;
    std::string squares;
    for (int column = 0; column < kColumns; ++column) {
        // Even columns go in the upper row and odd ones in the lower, which makes the chequer.
        const int row = column % 2;
        // Rises from about 0.02 in column 0 to 1 in column 24, the middle one, and falls again in
        // the same way. Times 0.8, that is the opacity.
        const float strength = 1 - std::abs(2 * (column + 0.5f) / kColumns - 1);
        // Each square leans 6 to the left on its way down. The lower row starts 6 further left, so
        // the slanted edges run on from one row to the next.
        squares +=
            fmt::format(R"(<path d="M{} {}h{}l-6 {}h-{}z" fill="#F4F7FB" fill-opacity="{:.2f}"/>)",
                        column * kSquare + 18 - row * 6, row * kSquare, kSquare, kSquare, kSquare, strength * 0.8f);
    }
    return Texture::fromSvg(fmt::format(R"(<svg xmlns="http://www.w3.org/2000/svg" width="{}" height="{}">{}</svg>)",
                                        kBandWidth, kBandHeight, squares));
}

class FollowProgress : public Component {
public:
    FollowProgress(Ref<Image> bar, Ref<LoadingAnimContoller> animation) : bar_(bar), animation_(animation) {}

private:
    // A bar at 0.25 gives 0.5, and from 0.5 upward the value stays at 1.
    void onUpdate() override { animation_->RangeMultiplyer = std::min(bar_->fill.amount * 2, 1.f); }

    Ref<Image> bar_;
    Ref<LoadingAnimContoller> animation_;
};

}  // namespace

void buildLoadingScene() {
    Object& scripts = createObject("Scripts");
    auto& loading = scripts.add<LoadingScreenManager>();
    loading.C1 = theme::kAccent;
    loading.C2 = theme::kGold;
    loading.C3 = theme::kSelection;
    auto& animation = scripts.add<LoadingAnimContoller>();
    // The bottom values mirror the top ones, so the two bands move evenly about the centre.
    animation.Top_Min = 330;
    animation.Top_Max = 250;
    animation.Bottom_Min = -330;
    animation.Bottom_Max = -250;

    // Copied for each use below, so that the two bands can have their own name and binding.
    const Widget band = picture(chequeredBand()).size(kBandWidth, kBandHeight).at(Anchor::Center);
    // clang-format off
    canvas("Canvas", {
        box(theme::kInk).fill(),
        box(theme::kRaised).fadeOut(Gradient::TopToBottom).fill(),
        Widget(band).name("Top_IMG").bind(animation.Top_Rect),
        Widget(band).name("Bottom_IMG").bind(animation.Bottom_Rect),
        column({
            logo(160).alignSelf(Align::Center),
            column({
                row({caption("Loading"), spacer(), figure("0%", 44).bind(loading.ProgressText)}),
                progressBar(loading.ProgressImg),
            }).gap(theme::kGapSmall),
        }).gap(48).width(800).at(Anchor::Center),
    });
    // clang-format on
    animation.Animate(0.001f);
    // Added after the canvas because it copies the `ProgressImg` reference, which the progress bar
    // is handed there.
    scripts.add<FollowProgress>(loading.ProgressImg, animation);
}

}  // namespace vx
