// The screen side of a lesson or tutorial: the step of its script, the glows that show which button to press, and the
// record board. As in every race display, whatever a lesson lacks it leaves empty.
#pragma once

#include "game/race/control/school_display.h"

namespace vx {

class AdNet_BillBoards;

// Values of `Sequence_no`. Up to the first, only the button that the script asks for moves the car.
inline constexpr int kTopViewStep = 40;
inline constexpr int kLastLessonStep = 41;
inline constexpr int kFreeDriving = 42;

/// What most lessons' displays share. Copy it and change what differs.
inline constexpr DisplayRules kLessonDisplayRules{.rearPitLocked = false, .findsPitEntries = false};

/// Level 1 and the guided tutorial save once the reward is paid, and not already on opening the next level.
inline constexpr DisplayRules kLevel1DisplayRules{
    .rearPitLocked = false, .findsPitEntries = false, .savesOnUnlock = false};

class LessonDisplay : public SchoolDisplay {
public:
    static Ref<LessonDisplay> ins() { return instanceOf<LessonDisplay>(); }

    // The script

    int Sequence_no = kFreeDriving;
    /// What explains the lesson while it runs, and its closing message.
    Ref<Object> Information_Billboards, massage_seq_29;
    /// Around the dashboard's buttons, and around the top view's way back to the cockpit.
    Ref<Object> Glow_S, Glow_B, Glow_F, Glow_L1, Glow_L2, Glow_R1, Glow_R2, Glow_TV, Glow_Cockpit;

    bool isFreeDriving() const { return Sequence_no > kTopViewStep; }
    virtual void Glow_Idle();
    /// Does nothing for a button without a glow.
    void showGlow(std::string_view button);
    /// None for such a button.
    Ref<Object>* glowField(std::string_view button);
    /// The button whose glow is shown, or none.
    std::string glowingButton() const;

    // Boards

    /// The component of the banner billboards, on the object that holds them all.
    Ref<AdNet_BillBoards> Look_Scr;
    /// The banner that shows the downloaded advert, if there is one.
    Ref<MeshRenderer> AdNet_Ads_Img;
    /// The player's last time, and the best, on every timing board of the scene. They are found at the start.
    std::vector<Ref<Object>> YourRecord, SectorRecord;
    float TrackRecord = 89.92f;

    void LookAtBillBoards();
    void showBanners(bool shown);
    /// Shows the player's time, which may be a new record.
    void showLapTime(float time);
    void UpdateSectorRecords();

protected:
    explicit LessonDisplay(DisplayRules rules) : SchoolDisplay(rules) {}

    /// Sets time going and puts the glows out.
    void onRaceStart() override;
    void onCrashAnswered() override;
    void onTopViewOpened() override;
    void showAdvert();
};

}  // namespace vx
