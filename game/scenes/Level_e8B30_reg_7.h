#pragma once
// Region 7 of back 30: ray chips on a board of 12 by 6 cells. Six chips send light rays in fixed directions; a ray
// runs over empty cells, chips and crystal blocks to the board's edge, lights every crystal it passes and stops at
// the centre of the first plain block. The player moves chips onto free cells, by dragging them or by clicking a
// chip and then a cell; the board is solved when all ten crystals are lit at the end of a move. The rules live in
// SRayChipsBoard; this class loads the pieces (the region's own models, placed on the scene's triangles
// "t_kletka_01".."72"), runs the input, the moves and the fades and draws everything right after "reg_____1". Input
// only while ("find", "activate_mg_e8b30r7") is 1. Main thread only.

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "scenes/PressGesture.h"
#include "scenes/RayChipsBoard.h"
#include "scenes/RegionPuzzleLevel.h"

class CLevel_e8B30_reg_7 : public CRegionPuzzleLevel
{
public:
    static constexpr const wchar_t* kModelFile = L"e8back_30_reg_7.qorm";
    static constexpr const wchar_t* kAnchor = L"reg_____1";
    static constexpr const wchar_t* kWinAction = L"a_complite_minigame_e8b30_reg_7";
    static constexpr const wchar_t* kFinalAction = L"a_final_minigame_e8b30_reg_7";
    static constexpr const wchar_t* kLockGroup = L"find";
    static constexpr const wchar_t* kLockName = L"activate_mg_e8b30r7";
    // Within this distance (x and z) of the press a release is a click that selects the chip.
    static constexpr float kHoldDistance = 5.0f;
    // A dragged chip sits this far below the cursor.
    static constexpr float kDragLowering = 50.0f;
    static constexpr float kMoveRate = 5.0f; // a move lasts 0.2 s
    static constexpr float kSkipRate = 2.0f; // the skip flies 0.5 s
    static constexpr float kHopHeight = 0.3f;
    static constexpr float kFadeRate = 2.0f;
    static constexpr float kDimmedAlpha = 0.1f;

    // One ray; its model is stretched from `start` to `end`.
    struct SRaySegment
    {
        std::shared_ptr<qorgame::CStaticObject3D> model;
        float length = 0.0f; // the model's own length along x; 0 for a flat or missing model
        float alpha = 1.0f;
        bool dimmed = false;
        qorgame::Vec3f start;
        qorgame::Vec3f end;
    };
    struct SChip
    {
        std::shared_ptr<qorgame::CStaticObject3D> chip;
        std::shared_ptr<qorgame::CStaticObject3D> highlight;
        std::array<std::shared_ptr<qorgame::CStaticObject3D>, 4> arrows;
        qorgame::Vec3f moveFrom;
        qorgame::Vec3f moveTo;
        qorgame::Vec3f solutionPos;
        float highlightAlpha = 0.0f;
    };
    struct SBlock
    {
        std::shared_ptr<qorgame::CStaticObject3D> model;
        std::shared_ptr<qorgame::CStaticObject3D> highlight; // crystals only
        float highlightAlpha = 0.0f;
    };

    CLevel_e8B30_reg_7() = default;
    ~CLevel_e8B30_reg_7() override = default;

    void RenderAnchor(const SBackObject& record, size_t anchor) override;

    // --- Read access for tests and windows.
    const SRayChipsBoard& Board() const { return m_Board; }
    const std::vector<SChip>& Chips() const { return m_Chips; }
    const std::vector<SBlock>& Blocks() const { return m_Blocks; }
    const std::vector<SRaySegment>& Segments() const { return m_Segments; }
    qorgame::CTriangleObject3D* CellTriangle(int32_t cell) const;
    bool IsSkipped() const { return m_bSkipped; }
    bool IsMoving() const { return m_bMoving; }
    bool IsDragging() const { return m_bDragging; }
    bool IsHolding() const { return m_bHolding; }
    bool IsSelected() const { return m_bSelected; }
    int32_t SelectedChip() const { return m_SelChip; }
    int32_t HoverChip() const { return m_HoverChip; }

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
    void ResetChipRays(int32_t chip);
    void UpdateRays();
    void UpdateSegment(SRaySegment& segment);
    void UpdateHover(qorgame::CMouseCursor* cursor);
    void DragStep(qorgame::CMouseCursor* cursor);
    void MoveStep(float seconds);
    void SkipStep(float seconds);
    void StepFades(float seconds);
    // The chip on m_OriginCell starts its move onto the free cell.
    void Drop(int32_t cell);
    // The dragged chip flies back to where it was grabbed.
    void Return();
    void SetChipDimmed(int32_t chip, bool dimmed);
    // The first cell in index order whose triangle the point hits; -1 none.
    int32_t HitCell(const qorgame::Vec3f& point) const;
    qorgame::Vec3f ChipPosition(int32_t chip) const;

    SRayChipsBoard m_Board;
    std::vector<SRaySegment> m_Segments;
    std::vector<SChip> m_Chips;
    std::vector<SBlock> m_Blocks;
    std::vector<qorgame::CTriangleObject3D*> m_Triangles;
    bool m_bSkipped = false;
    bool m_bMoving = false;
    bool m_bDragging = false;
    bool m_bHolding = false;
    bool m_bSelected = false;
    int32_t m_SelChip = -1;
    int32_t m_HoverChip = -1;
    int32_t m_OriginCell = -1;
    float m_MoveTime = 0.0f;
    SPressGesture m_Press{kHoldDistance * kHoldDistance, SPressGesture::EMeasure::Ground};
    qorgame::Vec3f m_CursorPos;
};
