/*
 * Holds a recipe for each sound effect and hands out the finished clips. A recipe is a plain
 * function that mixes tones, noise and clanks into a `Synth`; `makeClip` wraps it with a name and
 * a length, and `SoundBank` files the result under its `Sound`. `soundClip` looks clips up in one
 * shared bank. Voices are cut off at the end of the clip, so the length given in the bank has to
 * cover the last voice of its recipe.
 */
#include "content/sounds/sounds.h"

#include <algorithm>
#include <cmath>
#include <map>

#include "content/sounds/synth.h"
#include "engine/scene/runtime.h"

namespace vx {
namespace {

/// The firing order shows as strong third and sixth harmonics over a rough half-speed rumble.
std::vector<float> engineTimbre() {
    // The first entry is the fundamental. For a tone of 38 hertz the two strong entries, the third
    // and sixth, lie at 114 and 228 hertz.
    return {0.35f, 0.5f, 1, 0.3f, 0.25f, 0.55f, 0.15f, 0.12f, 0.25f, 0.08f, 0.06f, 0.12f};
}
std::vector<float> brassTimbre() { return {1, 0.55f, 0.35f, 0.2f, 0.1f}; }
std::vector<float> beepTimbre() { return {1, 0, 0.18f}; }

/// Semitones above the A of 440 hertz.
float note(int semitones) { return 440 * std::exp2(static_cast<float>(semitones) / 12); }

// Whole cycles fill the second, so the loop has no seam.
void engineIdle(Synth& synth) {
    // The levels are steady because a fade at either end would be heard as a dip at each repeat.
    // The two tones differ by 2 hertz and so beat twice a second, which also fits the loop
    // exactly.
    synth.tone(0, 1, steady(38), steady(0.09f), engineTimbre());
    synth.tone(0, 1, steady(40), steady(0.03f), engineTimbre());
    synth.noise(0, 1, steady(500), steady(0.04f));
}

void engineRev(Synth& synth) {
    // The pitch climbs from 55 to about 160 hertz in 0.55 seconds, drops to 118 as if a higher
    // gear went in, and climbs again more slowly to about 170.
    const Curve revs = [](float t) { return t < 0.55f ? 55 + 190 * t : 118 + 70 * (t - 0.55f); };
    synth.tone(0, 1.3f, revs, held(0.17f, 1.3f), engineTimbre());
    synth.noise(0, 1.3f, glide(500, 2200, 1), held(0.1f, 1.3f));
}

void gearShift(Synth& synth) {
    synth.noise(0, 0.05f, steady(4500), struck(0.4f, 0.05f));
    synth.tone(0.03f, 0.15f, glide(190, 70, 0.08f), struck(0.5f, 0.15f));
    synth.tone(0.04f, 0.24f, glide(130, 80, 0.25f), held(0.08f, 0.24f), engineTimbre());
}

void crash(Synth& synth) {
    synth.tone(0, 0.5f, glide(130, 38, 0.2f), struck(0.9f, 0.5f));
    synth.noise(0, 1, glide(6000, 400, 0.6f), struck(1.2f, 1));
    // The smallest step is above zero, which keeps the loop finite. Clanks get weaker the later
    // they start, and the last starts before 0.75, so its 0.25 seconds still fit into the clip.
    // The generator has a fixed seed, so the crash sounds the same in every game.
    for (float start = 0.02f; start < 0.75f; start += synth.random().range(0.04f, 0.16f)) {
        synth.clank(start, synth.random().range(350.f, 1500.f), 0.22f * (1 - start), 0.25f);
    }
}

void countdownBeep(Synth& synth) { synth.tone(0, 0.25f, steady(note(3)), held(0.4f, 0.25f), beepTimbre()); }
// Twelve semitones above `countdownBeep`, which is one octave: about 1047 hertz after 523.
void countdownGo(Synth& synth) { synth.tone(0, 0.7f, steady(note(15)), held(0.4f, 0.7f), beepTimbre()); }

void turnWarning(Synth& synth) {
    // Both beeps are over by 0.21 seconds. The clip lasts 0.6, and the silence that remains is the
    // pause between repeats.
    for (const float start : {0.f, 0.13f}) synth.tone(start, 0.08f, steady(note(14)), held(0.22f, 0.08f), beepTimbre());
}

void tyreChange(Synth& synth) {
    // Chops the noise into 42 strokes a second, each sounding for 45% of its time. `t` counts from
    // the start of the voice, so both bursts hammer alike.
    const Curve hammering = [](float t) { return std::fmod(t * 42, 1.f) < 0.45f ? held(0.5f, 0.3f)(t) : 0; };
    for (const float start : {0.f, 0.55f}) {
        synth.tone(start, 0.3f, glide(700, 1900, 0.2f), held(0.12f, 0.3f), brassTimbre());
        synth.noise(start, 0.3f, steady(3500), hammering);
    }
    synth.tone(0.38f, 0.15f, glide(150, 70, 0.1f), struck(0.5f, 0.15f));
}

void refuel(Synth& synth) {
    synth.clank(0, 420, 0.25f, 0.12f);
    synth.noise(0.08f, 0.9f, glide(500, 1400, 1), held(0.2f, 0.9f));
    // Eight gulps, each starting higher than the one before as the tank fills: the first slides up
    // from about 191 hertz, the last from about 391.
    for (float start = 0.12f; start < 0.9f; start += 0.11f) {
        synth.tone(start, 0.1f, glide(160 + 260 * start, 420 + 420 * start, 0.1f), struck(0.3f, 0.14f));
    }
    synth.clank(1, 520, 0.25f, 0.12f);
}

void motorRepair(Synth& synth) {
    for (int tooth = 0; tooth < 12; ++tooth) {
        // The integer division inserts a pause after six teeth: tooth 5 clicks at 0.175 seconds
        // and tooth 6 at 0.315, four steps later where the others are one apart.
        const float start = 0.035f * static_cast<float>(tooth + tooth / 6 * 3);
        synth.noise(start, 0.02f, steady(5500), struck(0.6f, 0.02f));
    }
    synth.clank(0.62f, 780, 0.3f, 0.25f);
    synth.clank(0.8f, 930, 0.3f, 0.3f);
}

void stratPart(Synth& synth) {
    synth.noise(0, 0.35f, glide(400, 6000, 0.5f), held(0.1f, 0.35f));
    float start = 0;
    // The notes overlap, each entering 0.06 seconds after the last and ringing for 0.4. The fourth
    // ends at 0.58, just inside the clip.
    for (const int pitch : {3, 10, 15, 22}) {
        synth.tone(start, 0.4f, steady(note(pitch)), struck(0.28f, 0.4f), {1, 0.3f});
        start += 0.06f;
    }
}

// Notes are semitones as `note` takes them, and the length is in seconds. A single note is a chord
// of one.
struct Chord {
    std::vector<int> notes;
    float length;
};

void playChords(Synth& synth, const std::vector<Chord>& chords) {
    float start = 0;
    for (const auto& [notes, length] : chords) {
        // Dividing by the root of the count keeps chords about as loud as single notes: one note
        // gets 0.24, each of four gets 0.12. A chord without notes would play nothing but still
        // take its time, as a rest.
        const float level = 0.24f / std::sqrt(static_cast<float>(notes.size()));
        for (const int pitch : notes)
            synth.tone(start, length, steady(note(pitch)), held(level, length), brassTimbre());
        start += length;
    }
}

void win(Synth& synth) {
    // The lengths add up to 2.16 seconds against a clip of 2.2. Lengthening a chord means
    // lengthening the clip in the bank as well.
    playChords(synth, {{{-2}, 0.13f},
                       {{3}, 0.13f},
                       {{7}, 0.13f},
                       {{3, 7, 10}, 0.36f},
                       {{0, 8, 12}, 0.18f},
                       {{5, 10, 14}, 0.18f},
                       {{-9, 7, 10, 15}, 1.05f}});
}

void lose(Synth& synth) { playChords(synth, {{{-2}, 0.28f}, {{-4}, 0.28f}, {{-6}, 0.28f}, {{-21, -14, -9}, 0.9f}}); }

// Two notes of 0.4 seconds fill the loop exactly. `held` fades to nothing at its ends, so neither
// the change of note nor the repeat clicks.
void alarm(Synth& synth) {
    synth.tone(0, 0.4f, steady(note(10)), held(0.22f, 0.4f), brassTimbre());
    synth.tone(0.4f, 0.4f, steady(note(5)), held(0.22f, 0.4f), brassTimbre());
}

void fire(Synth& synth) {
    synth.noise(0, 2, steady(260), steady(0.3f));
    // Crackles at random intervals and strengths over the steady roar. The last starts before 1.95
    // seconds, so none is cut off where the loop joins.
    for (float start = 0; start < 1.95f; start += synth.random().range(0.01f, 0.13f)) {
        synth.noise(start, 0.02f, steady(5000), struck(synth.random().range(0.1f, 0.6f), 0.02f));
    }
}

void piecePlaced(Synth& synth) {
    synth.tone(0, 0.2f, glide(320, 130, 0.07f), struck(0.7f, 0.2f));
    synth.noise(0, 0.04f, steady(2500), struck(0.35f, 0.04f));
}

void click(Synth& synth) { synth.tone(0, 0.06f, glide(1500, 900, 0.04f), struck(0.25f, 0.06f)); }

// The recipe is a plain function pointer, held by value in the lambda, so it can be run later
// without anything else being kept alive. Limiting comes last because it must see the sum of all
// voices.
ClipRef makeClip(std::string name, float seconds, void (*play)(Synth&)) {
    return Clip::synthesised(std::move(name), seconds, [play](std::vector<float>& samples) {
        Synth synth(samples);
        play(synth);
        synth.limit();
    });
}

struct SoundBank {
    const std::map<Sound, ClipRef> clips{
        {Sound::EngineIdle, makeClip("engine idle", 1, engineIdle)},
        {Sound::EngineRev, makeClip("engine rev", 1.3f, engineRev)},
        {Sound::GearShift, makeClip("gear shift", 0.3f, gearShift)},
        {Sound::Crash, makeClip("crash", 1, crash)},
        {Sound::CountdownBeep, makeClip("countdown beep", 0.25f, countdownBeep)},
        {Sound::CountdownGo, makeClip("countdown go", 0.7f, countdownGo)},
        {Sound::TurnWarning, makeClip("turn warning", 0.6f, turnWarning)},
        {Sound::TyreChange, makeClip("tyre change", 0.9f, tyreChange)},
        {Sound::Refuel, makeClip("refuel", 1.15f, refuel)},
        {Sound::MotorRepair, makeClip("motor repair", 1.1f, motorRepair)},
        {Sound::StratPart, makeClip("strat part", 0.6f, stratPart)},
        {Sound::Win, makeClip("win", 2.2f, win)},
        {Sound::Lose, makeClip("lose", 1.8f, lose)},
        {Sound::Alarm, makeClip("alarm", 0.8f, alarm)},
        {Sound::Fire, makeClip("fire", 2, fire)},
        {Sound::PiecePlaced, makeClip("piece placed", 0.2f, piecePlaced)},
        {Sound::Click, makeClip("click", 0.06f, click)},
    };
};

}  // namespace

// `at` throws for a sound that isn't in the bank, so a new `Sound` needs an entry there too.
ClipRef soundClip(Sound sound) { return classWide<SoundBank>().clips.at(sound); }

}  // namespace vx
