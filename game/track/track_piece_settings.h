// What every piece under "Track" carries: its number, and its share in a builder's undo mode, in which it turns green
// and a tap on it undoes the track back to it.
#pragma once

#include "engine/scene/scene.h"

namespace vx {

/// The track builder of the scene, as its pieces see it. A scene holds at most one component that implements it.
class UndoingBuilder {
public:
    virtual bool undoMode() const = 0;
    virtual void leaveUndoMode() = 0;
    /// Removes the pieces numbered `trackNum` or more.
    virtual void UndoAt(int trackNum) = 0;

protected:
    ~UndoingBuilder() = default;
};

class TrackPieceSettings final : public Component {
public:
    explicit TrackPieceSettings(int number = 0) : pieceNumber(number) {}

    /// The place in the order of building, and in a race along the lap. It is not the child index.
    int pieceNumber;

    void SetPeice(Object& parent, Vec3 pos);
    /// The piece removes itself in its next frame of undo mode.
    void destroyMe() { destroy_ = true; }
    /// Hides the highlights "red" and "green".
    void ResetColor();

private:
    void onUpdate() override;
    void showHighlight(std::string_view name, bool shown);
    bool wasTapped() const;

    bool destroy_ = false;
    bool undo_ = false;
};

using GPE_TrackPieceSettings = TrackPieceSettings;

}  // namespace vx
