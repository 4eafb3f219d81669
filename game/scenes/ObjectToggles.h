#pragma once
// The rules of the object toggles of back 8's hidden-object region 1, apart from the scene: twelve objects that all
// start hidden, a click fading one in or out in a quarter second, the solution test after each fade (exactly the
// jug, the hat and the broom shown), the lock until the picture's missing piece is in place, the two toggles allowed
// before the mini-game is active, the reload and the third-of-a-second skip. The scene supplies the picks, sounds
// and actions; models and triangles ride along in the records untouched. Plain values; no drawing.

#include <array>
#include <cstdint>
#include <vector>

namespace qorgame
{
class CStaticObject3D;
class CTriangleObject3D;
} // namespace qorgame

// One object: its scene model and click triangle (the scene's; may be null), whether it is shown and whether the
// solution shows it, its drawing alpha (driven past 0 or 1 by a skip; the drawing clamps it) and whether it reacts.
struct SToggleItem
{
    qorgame::CStaticObject3D* model = nullptr;
    qorgame::CTriangleObject3D* hitMesh = nullptr;
    bool shown = false;
    bool target = false;
    float alpha = 0.0f;
    bool clickable = false;
};

struct SObjectToggles
{
    static constexpr int32_t kItems = 12;
    // A fade takes a quarter second; the skip a third; the skip's alphas move 4 a second.
    static constexpr float kFadeRate = 4.0f;
    static constexpr float kSkipRate = 3.0f;
    static constexpr float kSkipAlphaRate = 4.0f;
    // Toggles allowed while the mini-game is not yet active.
    static constexpr int32_t kFreeToggles = 2;

    struct SRow
    {
        const wchar_t* model;
        const wchar_t* triangle;
        bool target;
    };
    // The twelve objects in list order: the picture, then pepper, garlic, clock, lantern, shovel, rope, jug, shield,
    // hat, bottle and broom.
    static const std::array<SRow, kItems> kTable;

    enum class EStep
    {
        Idle,    // nothing running: the scene looks at clicks this frame
        Busy,    // a fade or the skip ran, or the puzzle is done: no clicks this frame
        Solved,  // a fade ended on the solution: the scene runs the win
    };
    enum class EPress
    {
        Toggle,  // the object's fade started
        Text,    // the mini-game is not active and the free toggles are used: the scene runs the text action
    };

    // The scene start: twelve hidden objects (targets from the table; models and triangles null), every member
    // reset; nothing clickable until the picture's piece is in place.
    void Start(bool pieceInPlace);
    // The picture's piece has just been put in place.
    void Unlock();
    // One frame of the skip or of the running fade; `complete` is the puzzle's done value (no fade runs on then).
    EStep Step(float seconds, bool complete);
    // A press on object `index` (clickable and hit): the fade starts, or the text action is due.
    EPress Press(int32_t index, bool minigameActive);
    // Every object hidden at once (a running fade goes on); refused, answering false, once the puzzle is solved,
    // since no input could show them again.
    bool Reload();
    // The skip animation starts.
    void Skip();
    // Every object's shown flag equals its target.
    bool IsSolution() const;
    // The alpha object `index` is drawn with under an entry of alpha `entryAlpha`: the lower of the two, the
    // object's held within 0 .. 1.
    float DrawAlpha(int32_t index, float entryAlpha) const;

    std::vector<SToggleItem> items;
    int32_t current = -1;
    bool fading = false;
    int32_t toggles = 0;
    float progress = 0.0f;
    bool solved = false;
    bool skipping = false;
};
