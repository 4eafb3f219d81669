#pragma once
// Region 6 of back 30: sliding chips. Eight numbered chips stand on a track of sixteen cells joined by links; the
// player presses a chip and pulls it, and it slides like on ice in the nearest of the four directions, a cell every
// 1/7 s, until the next cell is missing or taken; the board is solved when every chip stands on its own cell at the
// end of a slide. The rules live in SIceSlideBoard; this class places the scene's chips "s_fishka1".."8" on the
// scene's triangles "t_kletka1".."16", loads a highlight for each, runs the press, the pull, the slide and the skip's
// hop, and draws the chips right after the entry "s_meb_pole". Input only while ("find", "activate_mg_e8b30r6") is
// 1. Main thread only.

#include <cstdint>
#include <memory>
#include <vector>

#include "scenes/IceSlideBoard.h"
#include "scenes/PressGesture.h"
#include "scenes/RegionPuzzleLevel.h"

class CLevel_e8B30_reg_6 : public CRegionPuzzleLevel
{
public:
    static constexpr const wchar_t* kModelFile = L"e8back_30_reg_6.qorm";
    static constexpr const wchar_t* kAnchor = L"s_meb_pole";
    static constexpr const wchar_t* kWinAction = L"a_complite_minigame_e8b30_reg_6";
    static constexpr const wchar_t* kFinalAction = L"a_final_minigame_e8b30_reg_6";
    static constexpr const wchar_t* kLockGroup = L"find";
    static constexpr const wchar_t* kLockName = L"activate_mg_e8b30r6";
    // A pull longer than this starts the slide before the button is let go.
    static constexpr float kPullDistance = 20.0f;
    static constexpr float kStepRate = 7.0f;  // a cell in 1/7 s
    static constexpr float kSkipRate = 4.0f;  // the skip's hop lasts 0.25 s
    static constexpr float kHopHeight = 0.3f;
    static constexpr float kFadeRate = 2.0f;

    struct SChip
    {
        qorgame::CStaticObject3D* chip = nullptr; // the scene's model, owned by the scene
        std::shared_ptr<qorgame::CStaticObject3D> highlight;
        qorgame::Vec3f moveFrom;
        qorgame::Vec3f moveTo;
        qorgame::Vec3f solutionPos;
        float highlightAlpha = 0.0f;
    };

    CLevel_e8B30_reg_6() = default;
    ~CLevel_e8B30_reg_6() override = default;

    void RenderAnchor(const SBackObject& record, size_t anchor) override;

    // --- Read access for tests and windows.
    const SIceSlideBoard& Board() const { return m_Board; }
    const std::vector<SChip>& Chips() const { return m_Chips; }
    qorgame::CTriangleObject3D* CellTriangle(int32_t cell) const;
    bool IsSkipped() const { return m_bSkipped; }
    bool IsMoving() const { return m_bMoving; }
    bool IsDragging() const { return m_bDragging; }
    int32_t HoverChip() const { return m_HoverChip; }
    int32_t SelectedChip() const { return m_SelChip; }
    int32_t MoveDirection() const { return m_MoveDir; }
    // Where a chip stands now: its model's place, or its cell's for a chip without a model.
    qorgame::Vec3f ChipPosition(int32_t chip) const;

protected:
    void OnBackStart() override;
    void OnSkip() override;
    void OnReload() override;
    void UpdatePuzzle(float seconds, qorgame::CMouseCursor* cursor) override;
    void ForgetSceneObjects() override;

private:
    void InitBoard();
    void ResetPuzzle();
    void PlaceChip(int32_t chip, const qorgame::Vec3f& at);
    void UpdateHover(qorgame::CMouseCursor* cursor);
    void DragStep(qorgame::CMouseCursor* cursor);
    void MoveStep(float seconds);
    void SkipStep(float seconds);
    // The chip on m_SelCell starts its step onto the free cell `next`.
    void StartStep(int32_t next);
    void CheckWin();
    // The hover highlights' fade, once a frame while the board takes input.
    void StepHighlights(float seconds);

    SIceSlideBoard m_Board;
    std::vector<qorgame::CTriangleObject3D*> m_Triangles;
    std::vector<SChip> m_Chips;
    bool m_bSkipped = false;
    bool m_bMoving = false;
    bool m_bDragging = false;
    int32_t m_HoverChip = -1;
    int32_t m_SelChip = -1;
    int32_t m_MoveDir = -1;
    int32_t m_SelCell = -1;
    float m_MoveTime = 0.0f;
    SPressGesture m_Press{kPullDistance * kPullDistance, SPressGesture::EMeasure::Ground};
};
