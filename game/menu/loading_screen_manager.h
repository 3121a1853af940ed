// Scene changes, and the loading scene through which they pass: its bar first runs a short way by itself, and then
// shows the load.
#pragma once

#include "engine/core/color.h"
#include "engine/scene/scene.h"

namespace vx {

class Image;
class Text;

class LoadingScreenManager : public Component {
public:
    /// Changes to that scene. The call is dropped while a recording is being uploaded.
    static void LoadScene(int levelNum);
    /// The scene asked for last; -1 before the first.
    static int sceneToLoad();

    /// The bar takes one of these at random.
    Color C1, C2, C3;
    Ref<Text> ProgressText;
    Ref<Image> ProgressImg;

private:
    void onCreate() override;
    void onStart() override;
    void onUpdate() override;
    Routine LoadAsync(int levelNum);
    void showProgress(float progress);

    float progress_amount = 0;
    float progress_range = 0;
    /// The bar is running by itself.
    bool Check = false;
};

}  // namespace vx
