#pragma once
// The rollers and rope of back 41 ("e8back_41_mg.xml"): eight rollers (two big, six small) wait in a tray; the
// player carries them into eight slots (by drag, or by tap and tap on a touch screen), then pulls the rope from its
// reel at the right, winds it around the rollers and hooks its carabiner into the ring at the left. Solved when the
// hooked rope runs around slots 4, 3, 2, 1, 0, 5, 6, 7 in this order with the big rollers in slots 1 and 0; the win
// action runs once a start. The skip flies every roller home, lays the rope along a fixed path and settles it in one
// 0.5 s step, after which the ordinary win test wins. Input while ("find", "active_mg_e8b41mg") was 1 on the start
// (or after "e8b41_mg_start") and not paused; flights, the rope and the win test go on while paused. The board,
// the rope and the rollers in hand or in flight are drawn before the record "a_puhletaet_01". Main thread only.

#include <array>
#include <cstdint>
#include <list>
#include <memory>
#include <string>
#include <vector>

#include "minigames/MiniGameLevel.h"
#include "minigames/RollerRope.h"
#include "scenes/PressGesture.h"

namespace qorgame
{
class CStaticObject3D;
class CTriangleObject3D;
} // namespace qorgame

class CLevel_e8B41_mg : public CMiniGameLevel
{
public:
    using SRoller = SRopeRoller;
    using SSlot = SRopeSlot;
    using Point = CRopePoint;
    using Rope = CRope;

    static constexpr const SMiniGameRow& kRow = MiniGameRowOf(L"CLevel_e8B41_mg");
    static constexpr SMiniGameFit kFit = {0.0f, false, 740.0f, 740.0f};
    static constexpr const wchar_t* kModelFile = L"e8back_41_mg.qorm";
    // The board's picture, to which the pieces' drawing is clipped.
    static constexpr const wchar_t* kBoard = L"b41mg_back";
    static constexpr const wchar_t* kStripModel = L"s_verevka_02";
    static constexpr const wchar_t* kRenderRecord = L"a_puhletaet_01";
    static constexpr int32_t kRollers = 8;
    // A drop lands in the first slot closer than 90; a pointer that moves more than 5 makes a drag of a take.
    static constexpr float kDropReach2 = 8100.0f;
    static constexpr float kTapReach2 = 25.0f;
    static constexpr float kHookReach2 = 22500.0f;
    static constexpr float kHookLength = 150.0f;
    static constexpr float kTouchLift = 50.0f;
    static constexpr float kSkipStep = 0.5f;
    static const qorgame::Vec3f kAnchor;
    static const std::array<int32_t, kRollers> kTypes;
    static const std::array<qorgame::Vec3f, kRollers> kSlotPositions;
    static const std::array<qorgame::Vec3f, 17> kSkipPath;
    // The slots of the solved rope, in rope order.
    static const std::array<int32_t, kRollers> kWinOrder;

    CLevel_e8B41_mg();
    ~CLevel_e8B41_mg() override;

    void RenderAnchor(const SBackObject& record, size_t anchor) override;

    // One step of the board: input, the rollers' glow and flights, the rope and the win test.
    void UpdateGame(float dt, qorgame::CMouseCursor* cursor);
    // The roller in hand put down at the point: into the first slot within 90 (its roller back to the tray), else
    // back to the tray; the hand is empty after.
    void DropRoller(const qorgame::Vec3f& point);
    // The slot list answers the win: slots 4, 3, 2, 1, 0, 5, 6, 7 and the fixed end, big rollers in 1 and 0.
    bool IsSolvedList(const CRope::SlotList& list) const;

    const std::array<SRoller, kRollers>& GetRollers() const { return m_rollers; }
    const std::array<SSlot, kRollers>& GetSlots() const { return m_slots; }
    const std::list<SRoller*>& GetDrawOrder() const { return m_drawOrder; }
    const CRope& GetRope() const { return m_rope; }
    const CRope::SlotList& GetLastList() const { return m_lastList; }
    const SRoller* GetDraggedRoller() const { return m_draggedRoller; }
    const std::shared_ptr<Point>& GetGrabbedPoint() const { return m_grabbedPoint; }
    qorgame::CStaticObject3D* GetHook() const { return m_hook; }
    qorgame::CStaticObject3D* GetHookBase() const { return m_hookBase; }
    bool IsActive() const { return m_isActive; }
    bool IsWon() const { return m_Phase != EPhase::Playing; }
    bool IsLifted() const { return m_isLifted; }
    bool IsMoved() const { return m_isMoved; }
    bool IsPaused() const { return m_isPaused; }
    bool IsHooked() const { return m_isHooked; }
    const qorgame::Vec3f& GetTouchOffset() const { return m_touchOffset; }

protected:
    void OnBackStart() override;
    void OnSkip() override;
    void OnReload() override;
    bool OnOtherAction(const std::wstring& name, int32_t mode) override;
    void UpdatePuzzle(float seconds, qorgame::CMouseCursor* cursor) override;
    void ForgetSceneObjects() override;

private:
    // Playing until the rope is hooked along the solved path (or the skip lays it there). WinPending: the step found
    // the win, whose action runs at the end of the frame; Won from then on (the step finds it again in every frame
    // while the hooked rope keeps the path, and the action runs once a start). Whether input is taken is
    // m_isActive's, which the start action may open.
    enum class EPhase : uint8_t
    {
        Playing,
        WinPending,
        Won,
    };

    void UpdateInput(qorgame::CMouseCursor* cursor);
    void TakeAt(qorgame::CMouseCursor* cursor, const qorgame::Vec3f& target);
    void AnimateRollers(float dt);
    void UpdateRope(float dt);
    void ToTop(SRoller* roller);
    void Unhook();
    void EmptyHand();
    void DrawBoard();

    bool m_lastTouch = false;
    bool m_isActive = false;
    EPhase m_Phase = EPhase::Playing;
    bool m_canGrabRope = false;
    bool m_isLifted = false;
    bool m_isMoved = false;
    bool m_isPaused = false;
    bool m_isHooked = false;
    // Pressed where the taken roller stood.
    SPressGesture m_press{kTapReach2, SPressGesture::EMeasure::Ground};
    qorgame::Vec3f m_grabOffset{0.0f, 0.0f, 0.0f};
    qorgame::Vec3f m_touchOffset{0.0f, 0.0f, 0.0f};
    SRoller* m_draggedRoller = nullptr;
    std::list<SRoller*> m_drawOrder;
    std::array<SRoller, kRollers> m_rollers{};
    std::array<SSlot, kRollers> m_slots{};
    std::shared_ptr<Point> m_grabbedPoint;
    CRope m_rope;
    qorgame::CStaticObject3D* m_hookBase = nullptr;
    qorgame::CStaticObject3D* m_hook = nullptr;
    CRope::SlotList m_lastList;
};
