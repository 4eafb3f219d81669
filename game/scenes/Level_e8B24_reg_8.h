#pragma once
// The button sequence of region 8 of back 24: nine buttons, of which one fixed sequence of nine presses (button 1
// four times, button 5 three times, button 2 twice) opens the lock. A press that does not continue the sequence
// clears everything pressed so far. Hovering lights a glow over a button, a press flashes it; the class draws both
// at the record "a_eff_final_victory", faded with that record's truncation source while the region opens or closes.
// Main thread only.

#include <cstdint>
#include <string>
#include <vector>

#include "scenes/RegionPuzzleLevel.h"

class CLevel_e8B24_reg_8 : public CRegionPuzzleLevel
{
public:
    static constexpr int32_t kButtonCount = 9;
    // A press's flash runs this many times a second.
    static constexpr float kPressRate = 3.0f;
    // Glows come and go at this rate a second, up to this alpha.
    static constexpr float kGlowRate = 7.0f;
    static constexpr float kGlowMax = 0.8f;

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

    // While the region opens, closes or is closed, a glow of alpha `own` is drawn with the smaller of the entry's
    // fade `fade` and its own alpha; false (not drawn) for a glow that is out while the fade is above it.
    static bool TransitionGlowAlpha(float fade, float own, float& drawn);

    const std::vector<SButton>& GetButtons() const { return m_Buttons; }
    const std::vector<int32_t>& GetPresses() const { return m_Presses; }
    const std::vector<int32_t>& GetSequence() const { return m_Sequence; }
    int32_t PressedIndex() const { return IndexOf(m_pPressedButton); }
    int32_t HoveredIndex() const { return IndexOf(m_pHoveredButton); }
    bool IsPressing() const { return m_bPressing; }
    bool ShowsGlows() const { return m_bShowGlows; }
    float PressTime() const { return m_fPressTime; }
    bool IsWon() const { return m_bWon; }

protected:
    void OnBackStart() override;
    void OnSkip() override;
    void OnReload() override;
    bool OnOtherAction(const std::wstring& name, int32_t mode) override;
    void UpdatePuzzle(float seconds, qorgame::CMouseCursor* cursor) override;
    void ForgetSceneObjects() override;

private:
    void InitButtons();
    void AdvancePress(float seconds);
    void StepGlows(float seconds);
    int32_t IndexOf(const SButton* button) const;

    std::vector<SButton> m_Buttons;
    SButton* m_pPressedButton = nullptr;
    SButton* m_pHoveredButton = nullptr;
    std::vector<int32_t> m_Presses;
    std::vector<int32_t> m_Sequence;
    bool m_bPressing = false;
    bool m_bShowGlows = false;
    float m_fPressTime = 0.0f;
    bool m_bWon = false;
};
