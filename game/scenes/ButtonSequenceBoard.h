#pragma once
// The rules of the button sequence of region 8 of back 24, without a scene: nine buttons, of which one fixed
// sequence of nine presses (button 1 four times, button 5 three times, button 2 twice) opens the lock. A press runs
// a flash of 1/3 s during which no other press is taken; when it ends it counts, and a press that does not continue
// the sequence clears everything pressed so far. Glows over the hovered and the pressed button come and go at a
// fixed rate. The scene picks the buttons, plays the sound and draws; plain values, any thread.

#include <cstdint>
#include <vector>

struct SButtonSequenceBoard
{
    static constexpr int32_t kButtonCount = 9;
    // A press's flash runs this many times a second.
    static constexpr float kPressRate = 3.0f;
    // Glows come and go at this rate a second, up to this alpha.
    static constexpr float kGlowRate = 7.0f;
    static constexpr float kGlowMax = 0.8f;

    // What a step of the running press asks of the scene.
    struct SPressStep
    {
        bool ended = false;  // the press counted: its flash goes out
        float flash = 0.0f;  // the pressed button's flash while the press runs
        int32_t button = -1; // the button pressed
        bool solved = false; // the press completed the sequence: every glow out, the win runs
    };

    // Button indices, 0 to 8 for the buttons 1 to 9.
    std::vector<int32_t> sequence;
    // The presses so far that continue the sequence: always a prefix of it between frames.
    std::vector<int32_t> presses;
    int32_t pressed = -1;
    int32_t hovered = -1;
    bool pressing = false;
    float pressTime = 0.0f;

    // The sequence set, no press counted, none running, nothing hovered.
    void Reset();
    // The button is pressed: its flash starts over.
    void StartPress(int32_t button);
    // `seconds` more of the running press.
    SPressStep AdvancePress(float seconds);
    // The flash of a press `time` through (0 to 1): up to 1 at the half and back.
    static float FlashAlpha(float time) { return time <= 0.5f ? 2.0f * time : 1.0f - 2.0f * (time - 0.5f); }
    // A glow's alpha after `seconds` more, coming up while lit and going out otherwise.
    static float StepGlow(float alpha, bool lit, float seconds);
    // While the region opens, closes or is closed, a glow of alpha `own` is drawn with the smaller of the entry's
    // fade `fade` and its own alpha; false (not drawn) for a glow that is out while the fade is above it.
    static bool TransitionGlowAlpha(float fade, float own, float& drawn);
};
