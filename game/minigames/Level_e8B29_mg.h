#pragma once
// The seven carved figures of back 29 ("e8back_29_mg.xml"): a column, a crypt, a ship, a demon, a golem, a tower and
// a castle, placed on seven zones (SFigurePlacementBoard's rules). Column, demon and castle lie crooked while their
// values ("find", "kolonna_clicked_b29mg" and so on) are not 1; a click stands one up in half a second and runs its
// action. A standing figure is pressed and then either dragged (past 300 squared units) and dropped, or, released
// first, selected; a selected figure clicks onto a zone. Moves and swaps fly at 3 per second with a hop; the zone's
// piece, which covers the figure's foot, hides while a figure lifts off or lands. Solved when every zone holds its
// figure: "a_win_mg_e8b29mg", once per start. Every figure, shadow, zone piece and hit mesh is the scene's own object;
// figures are placed in the scene's unscrolled space and hit where the scene draws them. Input only with a cursor,
// while ("find", "active_mg_e8b29mg") is 1 and the puzzle is not finished. Main thread only.

#include <cstdint>
#include <string>
#include <vector>

#include "minigames/FigurePlacementBoard.h"
#include "minigames/MiniGameLevel.h"
#include "scenes/PressGesture.h"

namespace qorgame
{
class CStaticObject3D;
class CTriangleObject3D;
} // namespace qorgame

class CLevel_e8B29_mg : public CMiniGameLevel
{
public:
    static constexpr const SMiniGameRow& kRow = MiniGameRowOf(L"CLevel_e8B29_mg");
    static constexpr SMiniGameFit kFit = {0.0f, false, 740.0f, 740.0f};
    // Rates per second: a move, swap or fly-back a third of a second, a stand-up and the skip half a second.
    static constexpr float kFlightRate = 3.0f;
    static constexpr float kStandRate = 2.0f;
    static constexpr float kSkipRate = 2.0f;
    static constexpr float kGlowRate = 6.0f;
    // A flight's hop: the height grows with the distance flown.
    static constexpr float kHop = 1.25f;
    // The moving figures are drawn over the board once the flight is this far.
    static constexpr float kOnTopFrom = 0.08f;
    // A stand-up lifts the figure this far in its first half and lowers it from half this in its second.
    static constexpr float kStandLift = 80.0f;
    static constexpr float kStandDrop = 40.0f;
    static const qorgame::Vec3f kShadowOffset;
    // The figures' start points (the ship's is zone 0).
    static const qorgame::Vec3f kStarts[SFigurePlacementBoard::kFigures];

    struct SFigure
    {
        qorgame::CStaticObject3D* model = nullptr;
        qorgame::CStaticObject3D* shadow = nullptr;
        qorgame::CStaticObject3D* crookedModel = nullptr;
        qorgame::CStaticObject3D* crookedShadow = nullptr;
        qorgame::CTriangleObject3D* pickMesh = nullptr;
        qorgame::CTriangleObject3D* crookedPick = nullptr;
        qorgame::Vec3f start{0.0f, 0.0f, 0.0f};
        qorgame::Vec3f target{0.0f, 0.0f, 0.0f};
        float glow = 0.0f;
    };
    struct SZone
    {
        qorgame::CStaticObject3D* piece = nullptr;
        qorgame::CTriangleObject3D* area = nullptr;
    };

    CLevel_e8B29_mg();
    ~CLevel_e8B29_mg() override;

    const SFigurePlacementBoard& GetBoard() const { return m_Board; }
    const std::vector<SFigure>& GetFigures() const { return m_Figures; }
    const std::vector<SZone>& GetZones() const { return m_Zones; }
    // The figure indices of the pointers (-1 for none).
    int32_t GetSelected() const { return IndexOf(m_Selected); }
    int32_t GetSwapPartner() const { return IndexOf(m_SwapPartner); }
    int32_t GetHover() const { return IndexOf(m_Hover); }
    int32_t GetPressed() const { return IndexOf(m_Pressed); }
    int32_t GetDragged() const { return IndexOf(m_Dragged); }
    bool IsPressed() const { return m_Phase == EPhase::Pressed; }
    bool IsDragging() const { return m_Phase == EPhase::Dragging; }
    bool IsReturning() const { return m_Phase == EPhase::Returning; }
    bool IsMoving() const { return m_Phase == EPhase::Moving; }
    bool IsStraightening() const { return m_Phase == EPhase::Straightening; }
    bool IsMovingOnTop() const { return m_bMovingOnTop; }
    bool IsFinished() const { return m_Phase == EPhase::Finished; }
    bool IsSkipping() const { return m_Phase == EPhase::Skipping; }
    float GetTime() const { return m_Time; }
    // A figure's place: its model's position, the origin without one.
    qorgame::Vec3f FigurePosition(int32_t figure) const;
    // A zone's place: its area's position, the origin without one.
    qorgame::Vec3f ZonePosition(int32_t zone) const;

    // After "a_metka" the glows; after "s_mebelfig7" the figures in flight or dragged, over the board.
    void RenderAnchor(const SBackObject& record, size_t anchor) override;

protected:
    void OnBackStart() override;
    void OnSkip() override;
    void OnReload() override;
    void UpdatePuzzle(float seconds, qorgame::CMouseCursor* cursor) override;
    void ForgetSceneObjects() override;

private:
    // Idle: a figure may be picked (or the selected one sent). Pressed: a press waits to become a click or a drag.
    // Dragging: a figure follows the pointer. Returning: a dropped figure flies back. Straightening: a crooked
    // figure stands up. Moving: figures fly to their places. Skipping: every figure flies home. Finished: solved or
    // skipped.
    enum class EPhase : uint8_t
    {
        Idle,
        Pressed,
        Dragging,
        Returning,
        Straightening,
        Moving,
        Skipping,
        Finished,
    };

    int32_t IndexOf(const SFigure* figure) const;
    void ClearState();
    // Finds the scene objects (when `lookUp`), stands the figures at their starts and the ship on its zone.
    void SetUpBoard(bool lookUp);
    void PlaceFigure(SFigure& figure, const qorgame::Vec3f& at);
    void SetFigureAlpha(SFigure& figure, float standing, float crooked);
    void SetPieceAlpha(int32_t zone, float alpha);
    bool Hit(const qorgame::CTriangleObject3D* mesh, const qorgame::Vec3f& at) const;
    // The hit test of a drop: the cursor or the dragged figure's drawn place lies on the mesh.
    bool DropHit(const qorgame::CTriangleObject3D* mesh, const qorgame::Vec3f& at, const qorgame::Vec3f& drawn) const;
    // The press on a standing figure (idle step).
    void PressFigure(SFigure& figure, const qorgame::Vec3f& at);
    void StartMove(SFigure& figure, const SFigurePlacementBoard::SAct& act, bool fromDrop);

    void UpdateIdle(qorgame::CMouseCursor* cursor);
    void UpdateSelected(qorgame::CMouseCursor* cursor);
    void UpdatePressed(qorgame::CMouseCursor* cursor);
    void UpdateDragging(qorgame::CMouseCursor* cursor);
    void UpdateReturning(float seconds);
    void UpdateStraightening(float seconds);
    void UpdateMoving(float seconds);
    void UpdateSkip(float seconds);
    void UpdateGlow(float seconds);

    SFigurePlacementBoard m_Board;
    std::vector<SFigure> m_Figures;
    std::vector<SZone> m_Zones;
    SFigure* m_Selected = nullptr;
    SFigure* m_SwapPartner = nullptr;
    SFigure* m_Hover = nullptr;
    SFigure* m_Pressed = nullptr;
    SFigure* m_Dragged = nullptr;
    qorgame::Vec3f m_DragOrigin{0.0f, 0.0f, 0.0f};
    SPressGesture m_Press{SFigurePlacementBoard::kDragSquaredDistance};
    qorgame::Vec3f m_GrabOffset{0.0f, 0.0f, 0.0f};
    EPhase m_Phase = EPhase::Idle;
    // Late in a move the flying figures are drawn over the others.
    bool m_bMovingOnTop = false;
    float m_Time = 0.0f;
};
