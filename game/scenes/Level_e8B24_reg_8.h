#pragma once
// The button sequence of region 8 of back 24: nine buttons pressed in one fixed sequence (the rules are
// SButtonSequenceBoard's). Hovering lights a glow over a button, a press flashes it; the class draws both at the
// record "a_eff_final_victory", faded with that record's truncation source while the region opens or closes.
// Main thread only.

#include <cstdint>
#include <string>
#include <vector>

#include "scenes/ButtonSequenceBoard.h"
#include "scenes/RegionPuzzleLevel.h"

class CLevel_e8B24_reg_8 : public CRegionPuzzleLevel
{
public:
    static constexpr int32_t kButtonCount = SButtonSequenceBoard::kButtonCount;
    static constexpr float kGlowMax = SButtonSequenceBoard::kGlowMax;

    // One button; the objects belong to the scene.
    struct SButton
    {
        qorgame::CStaticObject3D* pushModel = nullptr;
        qorgame::CStaticObject3D* hoverModel = nullptr;
        qorgame::CTriangleObject3D* pickMesh = nullptr;
        float pushAlpha = 0.0f;
        float hoverAlpha = 0.0f;
    };

    CLevel_e8B24_reg_8() = default;
    ~CLevel_e8B24_reg_8() override = default;

    void RenderAnchor(const SBackObject& record, size_t anchor) override;

    static bool TransitionGlowAlpha(float fade, float own, float& drawn)
    {
        return SButtonSequenceBoard::TransitionGlowAlpha(fade, own, drawn);
    }

    const std::vector<SButton>& GetButtons() const { return m_Buttons; }
    const std::vector<int32_t>& GetPresses() const { return m_Board.presses; }
    const std::vector<int32_t>& GetSequence() const { return m_Board.sequence; }
    int32_t PressedIndex() const { return m_Board.pressed; }
    int32_t HoveredIndex() const { return m_Board.hovered; }
    bool IsPressing() const { return m_Board.pressing; }
    bool ShowsGlows() const { return m_bShowGlows; }
    float PressTime() const { return m_Board.pressTime; }
    bool IsWon() const { return m_Phase == EPhase::Done; }

protected:
    void OnBackStart() override;
    void OnSkip() override;
    void OnReload() override;
    bool OnOtherAction(const std::wstring& name, int32_t mode) override;
    void UpdatePuzzle(float seconds, qorgame::CMouseCursor* cursor) override;
    void ForgetSceneObjects() override;

private:
    // Done once the sequence is entered or skipped: the buttons take no more input until a reload opens them again
    // (the win action still runs only once a start).
    enum class EPhase : uint8_t
    {
        Playing,
        Done,
    };

    void InitButtons();
    void AdvancePress(float seconds);
    void StepGlows(float seconds);

    std::vector<SButton> m_Buttons;
    SButtonSequenceBoard m_Board;
    bool m_bShowGlows = false;
    EPhase m_Phase = EPhase::Playing;
};
