/*
 * Turns the show car with the pointer, paints it and plays the tutorial video. The press decides
 * whether a drag may turn the car, and the following frames apply the pointer's movement.
 */
#include "game/menu/garage/car_rotating.h"

#include "engine/input/input.h"
#include "engine/physics/collider.h"
#include "engine/render/display.h"
#include "game/app/comunication.h"
#include "game/app/services_handler.h"

namespace vx {
namespace {

constexpr int kOwnLivery = 1;
constexpr float kDegreesPerScreenWidth = 1920;
constexpr char URL_English[] = "video/how-to-play/en/ds_l6_t.mp4";
constexpr char URL_Danish[] = "video/how-to-play/dn/ds_l6_t.mp4";

}  // namespace

void CarRotating::onCreate() { Update_Car_Color(kOwnLivery); }

// A slot that does not exist keeps the current livery, which is then put on the parts again.
void CarRotating::Update_Car_Color(int ColorNo) {
    if (ColorNo >= 0 && ColorNo < std::ssize(liveries)) ColorTexture = liveries[ColorNo];
    for (const Ref<MeshRenderer>& part : paintwork) part->material().texture = ColorTexture;
}

void CarRotating::TutorialBtn(bool show) {
    MainCanvas->setActive(!show);
    Tutorial->setActive(show);
    if (show) playVideo();
}

void CarRotating::playVideo() {
    // Built at each play, so a change of language takes effect the next time.
    V_Player->address = ServicesHandler::ServerURL() + (app().IsEnglish ? URL_English : URL_Danish);
    V_Player->play();
}

void CarRotating::onUpdate() {
    // Kept up to date in every frame, even without a drag, so the car does not jump when one
    // begins.
    const float moved = pointerPosition().x - std::exchange(lastPointerX_, pointerPosition().x);
    if (mousePressed()) {
        isRotating = pointerOnCar() && !input().pointerOverOverlay();
    } else if (!mouseHeld()) {
        isRotating = false;
    } else if (isRotating && pointerOnCar()) {
        // The same share of the screen gives the same turn at any resolution. On a screen 1280
        // wide this is 1.5 degrees a pixel.
        const float speedRotation = kDegreesPerScreenWidth / screenSize().x;
        object().rotate({0, -moved * speedRotation, 0});
    }
}

bool CarRotating::pointerOnCar() const { return raycast(cam->screenRay(pointerPosition())).object == &object(); }

}  // namespace vx
