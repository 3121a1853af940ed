#include "game/menu/loading_screen_manager.h"

#include "engine/core/format.h"
#include "engine/net/room_client.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/app/scenes.h"
#include "game/app/services_handler.h"

namespace vx {
namespace {

constexpr float kProgressPerFrame = 0.008f;

struct SceneChange {
    int sceneToLoad = -1;
};

}  // namespace

void LoadingScreenManager::LoadScene(int levelNum) {
    if (service().inProgress) return;
    classWide<SceneChange>().sceneToLoad = levelNum;
    runtime().requestScene(scenes::kLoading);
}

int LoadingScreenManager::sceneToLoad() { return classWide<SceneChange>().sceneToLoad; }

// What a room says meanwhile is meant for the scene that is coming.
void LoadingScreenManager::onCreate() { rooms().holdWhile(*this); }

void LoadingScreenManager::onStart() {
    const Color colors[] = {C1, C2, C3};
    ProgressImg->color = colors[rng().range(0, 3)];
    progress_range = rng().range(0.3f, 0.5f);
    Check = true;
    showProgress(0);
}

void LoadingScreenManager::onUpdate() {
    if (!Check) return;
    if (progress_amount < progress_range) {
        progress_amount += kProgressPerFrame;
        return showProgress(progress_amount);
    }
    Check = false;
    start(LoadAsync(sceneToLoad()));
}

Routine LoadingScreenManager::LoadAsync(int levelNum) {
    // A scene is built within one frame, during which the picture before it stays up: let that be the full bar.
    co_await nextFrame();
    showProgress(1);
    co_await nextFrame();
    runtime().requestScene(levelNum);
}

void LoadingScreenManager::showProgress(float progress) {
    ProgressImg->fill.amount = progress;
    ProgressText->text = fixedText(progress * 100, 0) + "%";
}

}  // namespace vx
