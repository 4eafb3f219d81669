#pragma once
// The ring buttons of hidden-object region 9 of back 15 ("e8back_15_hog_reg_9.xml"): three rings, each a frame
// animation of 24 frames with eight resting positions (position p shows frame 3p + 2), and six push buttons, ring k's
// forward button numbered k and its backward button k + 3. A press pushes its button in and out (a fade there and
// back) and, once the button is in, turns its ring three frames in steps of 1/96 s; no input is taken until both
// motions have ended. Rings at 7, 6, 5 win once per start. Before the puzzle is active ("find",
// "active_mg_e8h15r9" 1) three presses turn rings; the third sets ("find", "block_mg_e8h15r9") 1 and shows the tip,
// and later presses only show the tip. Ring 2's forward button is drawn only once ("hpush", "e8h15_button") is 3; its
// zone reacts before that. The class draws rings and buttons at the record "e8back_15_hog_reg_9". The rules are
// SRingButtonsBoard's; the scene runs the rings' animations and the buttons' tweens. Main thread only.

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "scenes/PropertyTween.h"
#include "scenes/RingButtonsBoard.h"
#include "scenes/RegionPuzzleLevel.h"

class CSimpleFrameAnim;

class CLevel_e8B15_hog_reg_9 : public CRegionPuzzleLevel
{
public:
    static constexpr int32_t kRings = SRingButtonsBoard::kRings;
    static constexpr int32_t kPositions = SRingButtonsBoard::kPositions;
    static constexpr int32_t kFramesPerPress = SRingButtonsBoard::kFramesPerPress;
    static constexpr float kRingStep = SRingButtonsBoard::kRingStep;
    static constexpr int32_t kSolution = SRingButtonsBoard::kSolution;
    static constexpr std::array<int32_t, kRings> kSolutionPositions = SRingButtonsBoard::kSolutionPositions;
    static constexpr int32_t kInactivePresses = SRingButtonsBoard::kInactivePresses;
    static constexpr float kTweenSpeed = 3.0f;

    struct Button
    {
        qorgame::CStaticObject3D* defModel = nullptr;
        qorgame::CStaticObject3D* downModel = nullptr;
        qorgame::CStaticObject3D* selModel = nullptr;
        qorgame::CTriangleObject3D* pickMesh = nullptr;
        std::shared_ptr<PropertyInterpolator<float>> pressTween;
        std::shared_ptr<PropertyInterpolator<float>> hoverTween;
    };
    struct MgElem
    {
        CSimpleFrameAnim* frameAnim = nullptr;
        std::shared_ptr<Button> forwardButton;
        std::shared_ptr<Button> backwardButton;
    };

    // The frame showing position p.
    static constexpr int32_t FrameOf(int32_t position) { return SRingButtonsBoard::FrameOf(position); }

    CLevel_e8B15_hog_reg_9() = default;
    ~CLevel_e8B15_hog_reg_9() override;

    void RenderAnchor(const SBackObject& entry, size_t anchor) override;

    // --- For tests and the rules' readers.
    int32_t RingPosition(int32_t ring) const;
    // The frame the ring's animation shows; -1 without it.
    int32_t RingFrame(int32_t ring) const;
    int32_t PressCount() const { return m_Board.pressCount; }
    bool IsTurning() const { return m_Board.turning; }
    const SRingButtonsBoard& GetBoard() const { return m_Board; }
    const std::vector<std::shared_ptr<MgElem>>& Rings() const { return m_rings; }

protected:
    void OnBackStart() override;
    void OnSkip() override;
    void OnReload() override;
    void UpdatePuzzle(float seconds, qorgame::CMouseCursor* cursor) override;
    void ForgetSceneObjects() override;

private:
    void ResetPuzzle();
    void BindObjects();
    void ResetRings(bool withSound);
    void HandleInput(qorgame::CMouseCursor* cursor, int32_t active, int32_t blocked);
    void CheckTurnEnd();
    void StepButton(float seconds);
    void StepRing(float seconds);
    // The ring's animation stopped on `frame` and refreshed.
    static void ShowFrame(CSimpleFrameAnim* anim, int32_t frame);
    // The button of the press that runs; null without one.
    Button* PressedButton() const;

    std::vector<std::shared_ptr<MgElem>> m_rings;
    SRingButtonsBoard m_Board;
};
