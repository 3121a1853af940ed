/*
 * Moves the spectator's camera between four views: the whole track, the three leaders, one
 * followed car and the cockpit. The buttons and the dropdown only change three flags, from which
 * view() works out the mode, and showControls then brings the interface into line. onLateUpdate
 * reads the flags each frame and moves the camera. The selected car is an index into gamePlayers,
 * which wrapSelection has to bring into range before the car is used.
 */
#include "game/online/watching/watcher_cameras.h"

#include <algorithm>
#include <array>

#include "engine/core/log.h"
#include "engine/input/input.h"
#include "engine/render/camera.h"
#include "engine/ui/dropdown.h"
#include "game/online/watching/l9_watcher_rpcs.h"
#include "game/online/watching/watcher_cockpit.h"

namespace vx {
namespace {

// Indexed by the value of SpectatorView, so the order must match it. The at() in Modes_Btn throws
// for a view without a line.
constexpr std::array kViewLogLines{"<color=lightblue>Full Track Mode</color>", "<color=lightblue>Top View Mode</color>",
                                   "<color=lightblue>Three Leader Mode</color>",
                                   "<color=lightblue>Cockpit View Mode</color>"};
// The shares of the way that are covered in a second.
constexpr float kDriftRate = 2;
constexpr float kTurnRate = 10;

// Keeps the camera from sinking onto a single car or a tight group.
constexpr float kLeastHeight = 3.5f;
constexpr float kPanPitch = 60;
constexpr float kPanGain = 10;

}  // namespace

// Several flags can be set at once: the cockpit wins over the leaders, and the leaders over the
// full track. Following a car is what remains when none is set.
SpectatorView SpectatorCameras::view() const {
    if (isInnerView) return SpectatorView::Cockpit;
    if (isLeaderView) return SpectatorView::ThreeLeaders;
    return topView ? SpectatorView::FullTrack : SpectatorView::Follow;
}

void SpectatorCameras::Modes_Btn() {
    const auto chosen = static_cast<SpectatorView>(Mode_Dropdown->value());
    topView = chosen == SpectatorView::FullTrack;
    isLeaderView = chosen == SpectatorView::ThreeLeaders;
    isInnerView = chosen == SpectatorView::Cockpit;
    logInfo(kViewLogLines.at(static_cast<int>(view())));
    showControls();
}

void SpectatorCameras::BtnToggleCamera() {
    topView = !topView;
    // The leaders would otherwise win over topView, and the button would seem to do nothing.
    isLeaderView = false;
    showControls();
}

// Leaves the other two flags alone, so leaving the cockpit leads back to the view from before.
void SpectatorCameras::BtnToggleInnerView() {
    isInnerView = !isInnerView;
    showControls();
}

void SpectatorCameras::showControls() {
    Mode_Dropdown->setValueSilently(static_cast<int>(view()));
    const bool choosesRacer = view() == SpectatorView::FullTrack || view() == SpectatorView::Cockpit;
    Next_Btn->setActive(choosesRacer);
    Previous_Btn->setActive(choosesRacer);
    viewButtonText->text = topView ? "Full\nTrack" : "Player\nView";
    viewButtonText->object().parent()->setActive(!isInnerView);
    innerViewText->text = isInnerView ? "Top\nView" : "Cockpit";
}

void SpectatorCameras::BtnNext() {
    logInfo("Next Btn Call");
    --selectedPlayer;
    // The same direction as the step above, so that a car which cannot be shown is passed over and
    // not returned to.
    wrapSelection(-1);
}

void SpectatorCameras::BtnPrev() {
    logInfo("Previous Btn Call");
    ++selectedPlayer;
    wrapSelection(1);
}

// A car that has left the track, such as a leaver's, shows only its empty box: the selection goes on in the same
// direction to a car that is still out there, and stays put when there is none.
void SpectatorCameras::wrapSelection(int direction) {
    const auto& all = spectators->gamePlayers.entries();
    const int count = static_cast<int>(all.size());
    if (count == 0) return;
    // The remainder of a negative number is negative in C++, hence the second step: with four
    // cars, -1 becomes 3. The index is now in range even if no car below qualifies, and follow and
    // sitInCockpit rely on that when they dereference selectedCar.
    selectedPlayer = ((selectedPlayer % count) + count) % count;
    // Begins with the selected car itself, which is kept if it can be shown. With four cars, index
    // 1 and direction -1, the order is 1, 0, 3, 2.
    for (int tried = 0; tried < count; ++tried) {
        const int candidate = ((selectedPlayer + tried * direction) % count + count) % count;
        const auto& [actor, car] = all[candidate];
        if (car->isShown() && !spectators->outOfRace.contains(actor)) {
            selectedPlayer = candidate;
            return;
        }
    }
}

SpectatorCameras::Cars SpectatorCameras::cars() const {
    Cars all;
    for (const auto& [actor, car] : spectators->gamePlayers) all.push_back(car);
    return all;
}

Ref<MultiplayerOpponent> SpectatorCameras::selectedCar() const {
    const auto& all = spectators->gamePlayers.entries();
    return selectedPlayer >= 0 && selectedPlayer < std::ssize(all) ? all[selectedPlayer].second : nullptr;
}

SpectatorCameras::Cars SpectatorCameras::FirstThreeGamePlayers() const {
    Cars leaders = cars();
    // Cars without a place from 1 to 3 drop out. The rest stay in the order in which they were
    // made, and there may be none.
    std::erase_if(leaders, [](const Ref<MultiplayerOpponent>& car) { return car->Pos_3 < 1 || car->Pos_3 > 3; });
    return leaders;
}

void SpectatorCameras::onLateUpdate() {
    if (!spectators->isRead) return;
    // Cleared for every car in each frame, and set again only by the view in use. A car that is no
    // longer viewed thus loses its marks.
    for (const auto& [actor, car] : spectators->gamePlayers) car->isInnerView = car->isInForeground = false;
    // The cockpit makes the camera its child, and the other views need it free again.
    if (!isInnerView && viewCamera->parent()) viewCamera->setParent({});
    innerView->object().setActive(isInnerView);
    if (isInnerView) return sitInCockpit();
    // During the trial this is passed over. view() still says ThreeLeaders then, so the camera
    // ends up following the selected car.
    if (isLeaderView && !onlineSession().isTimeTrial) return lookDownOn(FirstThreeGamePlayers(), 0.3f);
    if (view() == SpectatorView::FullTrack) return lookDownOn(cars(), 0.2f);
    follow();
}

void SpectatorCameras::lookDownOn(const Cars& shown, float headroom) {
    std::optional<Bounds> box;
    for (const Ref<MultiplayerOpponent>& car : shown) {
        // Each car counts as a box without size. The optional starts the union at the first car,
        // where a default box could draw the origin into it.
        const Bounds spot{car->object().position(), car->object().position()};
        box = box.value_or(spot).joined(spot);
    }
    const Vec3 center = box.value_or(Bounds()).center();
    const Vec3 size = box.value_or(Bounds()).size();
    // Cars spread over 5 by 2 with a headroom of 0.2 give a height of 5.2, and a lone car gives
    // 3.5 + 0.2 = 3.7.
    const Vec3 eye{center.x, std::max({size.x, size.z, kLeastHeight}) + headroom, center.z};
    // Covers a share of the remaining way: at 0.02 seconds a frame that is 4 percent, so the
    // camera slows down as it arrives.
    viewCamera->setPosition(lerp(viewCamera->position(), eye, deltaTime() * kDriftRate));
    viewCamera->lookAt(viewCamera->position() - kUp);
}

void SpectatorCameras::follow() {
    if (spectators->gamePlayers.empty()) return;
    wrapSelection();
    const MultiplayerOpponent& car = *selectedCar();
    const std::vector<Touch>& touches = input().touches();
    const bool drags = mouseHeld(MouseButton::Secondary);
    if (touches.size() >= 2) pan(touches[0].position, car.targetAngle);
    if (drags) pan(pointerPosition(), car.targetAngle);
    // Any touch, even a single finger that does not pan, holds the camera where it is.
    if (drags || !touches.empty()) return;

    // Forgets the last pointer, or the next drag would begin with a jump from where the previous
    // one ended.
    oldTouchPosition.reset();
    const Object& anchor = car.object().child("CameraAnchor");
    viewCamera->setPosition(smoothDamp(viewCamera->position(), anchor.position(), velocity, smoothTime, deltaTime()));
    viewCamera->setRotation(slerp(viewCamera->rotation(), anchor.rotation(), deltaTime() * kTurnRate));
    // A car nearer the camera, such as one in the pit box behind, would cover the followed car with its box.
    const Vec3 eye = viewCamera->position();
    const float followed = distance(eye, car.object().position());
    for (const auto& [actor, other] : spectators->gamePlayers) {
        other->isInForeground = &*other != &car && distance(eye, other->object().position()) < followed;
    }
}

void SpectatorCameras::pan(Vec2 pointer, float yaw) {
    const Camera& lens = viewCamera->get<Camera>();
    // The first call of a drag has no earlier point and gives no shift. Old minus new moves the
    // camera against the pointer, so the picture goes along with it.
    const Vec2 pixels = oldTouchPosition.value_or(pointer) - pointer;
    // A drag of 100 pixels with an orthographic size of 5 on a view 1000 pixels high gives 100 * 5
    // / 1000 * 10 = 5 units.
    const Vec2 shift = pixels * lens.orthographicSize / lens.pixelRect().size().y * kPanGain;
    oldTouchPosition = pointer;
    viewCamera->setPosition(viewCamera->position() + viewCamera->rotation() * Vec3(shift, 0));
    // The pitch eases towards kPanPitch, while the yaw takes the car's heading at once.
    viewCamera->setAngles(
        {smoothDampAngle(viewCamera->angles().x, kPanPitch, yVelocity, smoothTime, deltaTime()), yaw, 0});
}

void SpectatorCameras::sitInCockpit() {
    if (!viewCamera->parent()) viewCamera->setParent(innerView->object());
    if (spectators->gamePlayers.empty()) return;
    wrapSelection();
    MultiplayerOpponent& car = *selectedCar();
    car.isInnerView = true;
    innerView->mirror(car);
    const Object& anchor = *innerView->cameraAnchor;
    // The anchor's direction, turned about the vertical by the mirror offset. The position below
    // is taken over at once, and only the turn is eased.
    const Quat gaze = euler(anchor.angles() + kUp * cameraRotOffset);
    viewCamera->setPosition(anchor.position());
    viewCamera->setRotation(slerp(viewCamera->rotation(), gaze, deltaTime() * kTurnRate));
}

// One component serves both mirrors and tells them apart by buttonName. Any other name does
// nothing.
void L9_InnerButton::onPointerDown() {
    if (buttonName == "leftMirror") spectators->BtnMirrorLeft();
    if (buttonName == "rightMirror") spectators->BtnMirrorRight();
}

}  // namespace vx
