#pragma once
// Region 9 of back 30: four jointed bodies on a board of 12 by 6 cells among fixed blocks. The player grabs a head
// (a little below the cursor, so the finger does not hide it) and drags it: the head steps one cell the nearest way
// onto a free cell and the rest of the body crawls after it, each segment into the cell of the one before it and
// turning as it goes; the board is solved when every one of the 21 marked cells carries a segment at the end of a
// move. The rules live in SJointedBodiesBoard; this class loads the pieces (the region's own models, placed on the
// scene's triangles "t_kletka_01".."72"), runs the grab, the drags, the crawl and the fades and draws everything right
// after "e8back_30_reg_9". Input only while ("find", "activate_mg_e8b30r9") is 1. Main thread only.

#include <cstdint>
#include <memory>
#include <vector>

#include "scenes/JointedBodiesBoard.h"
#include "scenes/PressGesture.h"
#include "scenes/RegionPuzzleLevel.h"

class CLevel_e8B30_reg_9 : public CRegionPuzzleLevel
{
public:
    static constexpr const wchar_t* kModelFile = L"e8back_30_reg_9.qorm";
    static constexpr const wchar_t* kAnchor = L"e8back_30_reg_9";
    static constexpr const wchar_t* kWinAction = L"a_complite_minigame_e8b30_reg_9";
    static constexpr const wchar_t* kFinalAction = L"a_final_minigame_e8b30_reg_9";
    static constexpr const wchar_t* kLockGroup = L"find";
    static constexpr const wchar_t* kLockName = L"activate_mg_e8b30r9";
    // A head answers a cursor within this distance of it, measured in the region's own plane.
    static constexpr float kGrabRadius = 30.0f;
    // A held drag starts a move once it is longer than this.
    static constexpr float kDragThreshold = 20.0f;
    static constexpr float kMoveRate = 4.0f; // a move lasts 0.25 s
    static constexpr float kFadeRate = 2.0f;

    using Model = std::shared_ptr<qorgame::CStaticObject3D>;

    // The drawn side of a cell; its kind, occupant and freedom are the board's.
    struct SCell
    {
        qorgame::CTriangleObject3D* triangle = nullptr; // the scene's, not owned; null when the scene lacks it
        Model tile;                                     // "s_kletka_norm" on a marked cell, "s_block" on a block
        Model highlight;                                // "s_kletka_sel" on a marked cell
        float highlightAlpha = 0.0f;
        bool covered = false; // marked and carrying a segment
    };
    // The drawn side of a body: one entry a segment in chain order, the links one fewer (link j between segments j
    // and j + 1); angles in radians about Y.
    struct SBody
    {
        std::vector<Model> shadows;
        std::vector<Model> segments;
        std::vector<Model> highlights; // heads only
        std::vector<Model> links;
        std::vector<Model> linkShadows;
        std::vector<qorgame::Vec3f> moveFrom;
        std::vector<qorgame::Vec3f> moveTo;
        std::vector<bool> hovered;
        std::vector<float> highlightAlpha;
        std::vector<float> turnApplied;
        std::vector<float> angle;
        std::vector<float> targetAngle;
    };

    CLevel_e8B30_reg_9() = default;
    ~CLevel_e8B30_reg_9() override = default;

    void RenderAnchor(const SBackObject& record, size_t anchor) override;

    // --- Read access for tests and windows.
    const SJointedBodiesBoard& Board() const { return m_Board; }
    const std::vector<SCell>& Cells() const { return m_Cells; }
    const std::vector<SBody>& Bodies() const { return m_Bodies; }
    bool IsSkipped() const { return m_Phase == EPhase::Skipped; }
    bool IsMoving() const { return m_Phase == EPhase::Moving; }
    bool IsDragging() const { return m_Phase == EPhase::Dragging; }
    bool IsWon() const { return m_Phase == EPhase::Won; }
    int32_t SelectedBody() const { return m_SelBody; }
    int32_t SelectedSegment() const { return m_SelSegment; }
    int32_t SelectedCell() const { return m_SelCell; }
    float MoveTime() const { return m_MoveTime; }
    // Where the segment's model stands (its cell's place when the model is missing).
    qorgame::Vec3f SegmentPosition(int32_t body, int32_t segment) const;

protected:
    void OnBackStart() override;
    void OnSkip() override;
    void OnReload() override;
    void UpdatePuzzle(float seconds, qorgame::CMouseCursor* cursor) override;
    void ForgetSceneObjects() override;

private:
    // Hover: a head may be grabbed. Dragging: a grabbed head waits for a drag. Moving: a body slides one cell.
    // Won and Skipped end the input until a reload; a skipped board still fades its highlights.
    enum class EPhase : uint8_t
    {
        Hover,
        Dragging,
        Moving,
        Won,
        Skipped,
    };

    void InitBoard();
    void ResetPuzzle();
    void UpdateHover(qorgame::CMouseCursor* cursor);
    void UpdateDrag(qorgame::CMouseCursor* cursor);
    void StepMove(float seconds, qorgame::CMouseCursor* cursor);
    // The heads' and cells' highlight fades (named apart from the framework's own fade step).
    void StepFades(float seconds);
    // The cursor in the region's plane (y 0).
    qorgame::Vec3f CursorPoint(qorgame::CMouseCursor* cursor);
    // The cell's place on the board; false when the scene has no triangle for it.
    bool CellPosition(int32_t cell, qorgame::Vec3f& at) const;
    // The segment's shadow, model and highlight moved to `at`, or turned to / by an angle.
    void PlaceSegment(SBody& body, size_t segment, const qorgame::Vec3f& at);
    void SetSegmentAngle(SBody& body, size_t segment, float angle);
    void TurnSegment(SBody& body, size_t segment, float by);
    // Link j and its shadow midway between two points (y 0), optionally turned to `angle`.
    void PlaceLink(SBody& body, size_t link, const qorgame::Vec3f& a, const qorgame::Vec3f& b);
    void SetLinkAngle(SBody& body, size_t link, float angle);

    SJointedBodiesBoard m_Board;
    std::vector<SCell> m_Cells;
    std::vector<SBody> m_Bodies;
    int32_t m_SelBody = -1;
    int32_t m_SelSegment = -1;
    int32_t m_MoveDir = -1;
    int32_t m_SelCell = -1;
    EPhase m_Phase = EPhase::Hover;
    // The button was let go during the running move, so its end grabs nothing.
    bool m_bReleased = false;
    float m_MoveTime = 0.0f;
    SPressGesture m_Press{kDragThreshold * kDragThreshold, SPressGesture::EMeasure::Ground};
};
