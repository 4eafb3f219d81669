#pragma once
// The arrow switch regions of back 36: one mechanism, two regions ("e8back_36_reg_2.xml", "e8back_36_reg_4.xml"),
// each class a row of names, logic values, win action and solution angle. Two switches (models, pressed and hover
// models, hit meshes) turn two rotors, key-frame animation objects whose target models turn about y
// (SArrowSwitchesBoard's rules). The switches work once the part is fitted (the row's part value in "find" is 1);
// before the mini-game is active (its state value 1) two presses turn the rotors and show a tip, later ones only the
// tip, until the region is entered again. A start replays the start position (120 and 300 degrees), or shows both
// rotors at 0 when the state value is 3; rotor 1 at 0 and rotor 0 at the row's angle or 0 run the win action. The
// class draws switches and rotors at the record "s_ten_kryg" (the scene's start hides their records). Main thread
// only.

#include <array>
#include <cstdint>
#include <string>

#include "objects/GeometryMath.h"
#include "scenes/ArrowSwitchesBoard.h"
#include "scenes/RegionPuzzleLevel.h"

class CMaxAnim2;

// What one region of the switches names.
struct SArrowSwitchRow
{
    const wchar_t* rotors[SArrowSwitchesBoard::kSwitches];
    const wchar_t* models[SArrowSwitchesBoard::kSwitches];
    const wchar_t* pressedModels[SArrowSwitchesBoard::kSwitches];
    const wchar_t* hoverModels[SArrowSwitchesBoard::kSwitches];
    const wchar_t* hitMeshes[SArrowSwitchesBoard::kSwitches];
    const wchar_t* partValue;
    const wchar_t* stateValue;
    const wchar_t* winAction;
    float solutionDegrees;
};

class CArrowSwitchRegion : public CRegionPuzzleLevel
{
public:
    static constexpr float kMaxGlow = 0.4f;

    explicit CArrowSwitchRegion(const SArrowSwitchRow& row) : m_row(row) {}
    ~CArrowSwitchRegion() override = default;

    void RenderAnchor(const SBackObject& record, size_t anchor) override;

    const SArrowSwitchRow& Row() const { return m_row; }
    const SArrowSwitchesBoard& Board() const { return m_board; }
    bool IsSolved() const { return IsWinLatched(); }
    int32_t Hovered() const { return m_hovered; }
    bool SwitchHovered(int32_t i) const { return m_arrows[static_cast<size_t>(i)].hovered; }
    float Glow(int32_t rotor) const { return m_glow[static_cast<size_t>(rotor)]; }
    // The scene point of a switch's hit mesh, where a click presses it (the origin without one).
    qorgame::Vec3f SwitchCentre(int32_t i) const { return m_arrows[static_cast<size_t>(i)].centre; }
    // A rotor's model, the object the class turns; null without the animation object.
    qorgame::CBaseGeometryObject* RotorModel(int32_t rotor) const;

protected:
    void OnBackStart() override;
    void OnSkip() override;
    void OnReload() override;
    void UpdatePuzzle(float seconds, qorgame::CMouseCursor* cursor) override;
    void ForgetSceneObjects() override;

private:
    struct SArrow
    {
        qorgame::CStaticObject3D* model = nullptr;
        qorgame::CStaticObject3D* pressedModel = nullptr;
        qorgame::CStaticObject3D* hoverModel = nullptr;
        qorgame::CTriangleObject3D* hitMesh = nullptr;
        bool hovered = false;
        qorgame::Vec3f centre;
    };

    void InitElements();
    void SetStartPosition();
    void HandleMouse(float seconds, qorgame::CMouseCursor* cursor);
    void AnimateTurn(float seconds);
    void CheckSolved();
    void ShowSolved();
    void TurnModels();
    bool PartFitted() const;
    bool Active() const;

    const SArrowSwitchRow& m_row;
    SArrowSwitchesBoard m_board;
    std::array<SArrow, SArrowSwitchesBoard::kSwitches> m_arrows;
    std::array<CMaxAnim2*, SArrowSwitchesBoard::kSwitches> m_rotors = {};
    std::array<float, SArrowSwitchesBoard::kSwitches> m_glow = {};
    int32_t m_hovered = -1;
    qorgame::Vec3f m_cursorPos;
};
