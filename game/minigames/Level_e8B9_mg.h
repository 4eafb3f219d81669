#pragma once
// The eight pieces of back 9 on nine joined cells ("e8back_9_mg.xml", SNineCellGraph's rules): a click on a piece
// whose cell is joined to the empty one slides it there in a quarter of a second. The end of a slide with every
// piece home wins: the replay id "b9_mg", then "a_complite_minigame_e8b9" and "a_final_minigame_e8b9", once per
// start; the pieces keep reacting for as long as ("find", "active_mg_e8b9") is 1. The skip flies the pieces home
// in an arc and leaves the cells solved. Pieces, shadows and cell zones are the scene's own objects, drawn after the
// background "back_____1". Input only with a cursor. Main thread only.

#include <cstdint>
#include <string>
#include <vector>

#include "minigames/MiniGameLevel.h"
#include "minigames/NineCellGraph.h"

namespace qorgame
{
class CStaticObject3D;
class CTriangleObject3D;
} // namespace qorgame

class CLevel_e8B9_mg : public CMiniGameLevel
{
public:
    static constexpr const SMiniGameRow& kRow = MiniGameRowOf(L"CLevel_e8B9_mg");
    static constexpr SMiniGameFit kFit = {0.0f, false, 740.0f, 790.0f};
    static constexpr const wchar_t* kFinalAction = L"a_final_minigame_e8b9";
    // A slide takes a quarter of a second, the skip half a second with an arc that grows with the distance.
    static constexpr float kSlideRate = 4.0f;
    static constexpr float kSkipRate = 2.0f;
    static constexpr float kSkipArc = 1.2f;
    static constexpr float kGlowRate = 4.0f;
    static constexpr float kMaxGlow = 0.4f;

    struct SPiece
    {
        qorgame::CStaticObject3D* model = nullptr;
        qorgame::CStaticObject3D* shadow = nullptr;
        qorgame::Vec3f start{0.0f, 0.0f, 0.0f};
        qorgame::Vec3f target{0.0f, 0.0f, 0.0f};
        float glow = 0.0f;
    };
    struct SCell
    {
        qorgame::CTriangleObject3D* area = nullptr;
    };

    CLevel_e8B9_mg();
    ~CLevel_e8B9_mg() override;

    const SNineCellGraph& GetGraph() const { return m_Graph; }
    const std::vector<SPiece>& GetPieces() const { return m_Pieces; }
    const std::vector<SCell>& GetCells() const { return m_Cells; }
    bool IsMoving() const { return m_bMoving; }
    bool IsSkipping() const { return m_bSkipping; }
    float GetTime() const { return m_Time; }
    int32_t GetFromCell() const { return m_FromCell; }
    int32_t GetToCell() const { return m_ToCell; }
    int32_t GetMovingPiece() const { return m_MovingPiece; }
    // A cell's place: its area's position, the origin without one.
    qorgame::Vec3f CellPosition(int32_t cell) const;
    // A piece's place: its model's position, the origin without one.
    qorgame::Vec3f PiecePosition(int32_t piece) const;

    // "back_____1", then every piece's shadow, model and glow.
    void RenderAnchor(const SBackObject& record, size_t anchor) override;

protected:
    void OnBackStart() override;
    void OnSkip() override;
    void OnReload() override;
    void UpdatePuzzle(float seconds, qorgame::CMouseCursor* cursor) override;
    void ForgetSceneObjects() override;

private:
    void ClearMotion();
    void PlacePiece(SPiece& piece, const qorgame::Vec3f& at);
    // Every placed piece on its cell.
    void PlacePieces();
    void UpdateIdle(float seconds, qorgame::CMouseCursor* cursor);
    void UpdateSlide(float seconds);
    void UpdateSkip(float seconds);

    SNineCellGraph m_Graph;
    std::vector<SPiece> m_Pieces;
    std::vector<SCell> m_Cells;
    float m_Time = 0.0f;
    bool m_bMoving = false;
    bool m_bSkipping = false;
    int32_t m_FromCell = -1;
    int32_t m_ToCell = -1;
    int32_t m_MovingPiece = -1;
};
