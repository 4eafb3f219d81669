#pragma once
// The heap of back 17 ("e8back_17_mg.xml"): 50 items of 25 kinds, two of each, lying over and among the eight pieces of
// a wall (SStackedPairsBoard's rules). An element is taken only when nothing lies on it: a click on a covered one
// flashes its overlay; a free wall piece falls to the ground at once; two free copies of one kind, clicked one after
// the other, fly apart and fade. A wrong kind flashes and keeps the selection; the selection pulses. Wall piece 2 lies
// fallen at every start. Solved when every element is gone: "a_win_mg_e8b17mg", once per start; no replay id.
// Clicks only while ("find", "active_mg_e8b17mg") was 1 at the start, the panel's hand is empty and the top scene is
// not a "global" region; ("find", "active_mg_e8b15mgreghands") 1 shows the heap cleared. Every picture is a scene
// object, drawn by the class behind the grass entries "d_e8b17trava_01" (fallen wall pieces) and "d_e8b17trava_02"
// (the heap). Nothing of the heap is saved. Main thread only.

#include <array>
#include <cstdint>
#include <vector>

#include "minigames/MiniGameLevel.h"
#include "minigames/StackedPairsBoard.h"

namespace qorgame
{
class CStaticObject3D;
class CTriangleObject3D;
} // namespace qorgame

class CLevel_e8B17_mg : public CMiniGameLevel
{
public:
    static constexpr const SMiniGameRow& kRow = MiniGameRowOf(L"CLevel_e8B17_mg");
    static constexpr SMiniGameFit kFit = {0.85f, true, 740.0f, 740.0f};

    // An element's picture and motion; its state and the selection are the board's.
    struct SElement
    {
        int32_t index = -1;
        bool fadingSelection = false;
        // Drives the overlays: 2 when it starts, falling to 0.
        float flash = 0.0f;
        // The removal's flight, 1 at its start, 0 when it has landed or vanished.
        float flight = 0.0f;
        SStackedPairsBoard::SFlight curve;
        qorgame::Vec3f flightStart{0.0f, 0.0f, 0.0f};
        qorgame::Vec3f flightEnd{0.0f, 0.0f, 0.0f};
        qorgame::CTriangleObject3D* zone = nullptr;
        qorgame::CStaticObject3D* rightOverlay = nullptr;
        qorgame::CStaticObject3D* wrongOverlay = nullptr;
        qorgame::CStaticObject3D* wallPiece = nullptr;
        qorgame::CStaticObject3D* model = nullptr;
    };

    CLevel_e8B17_mg();
    ~CLevel_e8B17_mg() override;

    const SStackedPairsBoard& GetBoard() const { return m_Board; }
    const std::array<SElement, SStackedPairsBoard::kElements>& GetElements() const { return m_Elements; }
    // The elements in the order they are drawn (a removed one moves to the end).
    const std::vector<int32_t>& GetDrawOrder() const { return m_DrawOrder; }
    bool IsActive() const { return m_bActive; }
    // Whether clicks reach the heap in this frame: active, the panel's hand empty, no "global" region on top.
    bool TakesClicks() const;
    // A zone's place (the origin without one).
    qorgame::Vec3f ZonePosition(int32_t element) const;

    // "d_e8b17trava_01": the fallen wall pieces under the first grass; "d_e8b17trava_02": the heap over the second.
    void RenderAnchor(const SBackObject& record, size_t anchor) override;

protected:
    void OnBackStart() override;
    void OnSkip() override;
    void OnReload() override;
    void UpdatePuzzle(float seconds, qorgame::CMouseCursor* cursor) override;
    void ForgetSceneObjects() override;

private:
    // Finds the elements' scene objects and computes their flights from the models' places in the scene file (once
    // a load: later starts find the models moved).
    void BuildElements();
    void ResetBoard();
    // The element's removal: its flight starts, it is drawn last.
    void RemoveElement(SElement& element);
    void UpdateElement(SElement& element, float seconds);
    // Lowers the counts under the element (-1: none), then the win test while the puzzle is active.
    void UncoverElement(int32_t element);
    // The click at a scene point, tried from the last element to the first; whether one took it.
    bool ClickAt(const qorgame::Vec3f& at);
    void ApplyClick(SElement& element);
    void DrawOverlay(const SElement& element);

    SStackedPairsBoard m_Board;
    std::array<SElement, SStackedPairsBoard::kElements> m_Elements;
    std::vector<int32_t> m_DrawOrder;
    bool m_bActive = false;
    bool m_bBuilt = false;
};
