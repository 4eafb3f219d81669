#pragma once
// The bolt lock of back 1 ("e8back_1_mg.xml"): four bolts that slide sideways in whole slots and six pegs that move
// up and down between neighbouring bolts, through the holes the bolts line up. The rules are SBoltLockBoard's; the
// scene moves the scene's own models and zones, plays the sounds and runs the win, the finishing slide (after the
// win and on a skip: the bolts to their goals, the pegs fading), the reload, and on "start_final_anim_b1_mg" the
// lock's opening and the two planks. Input only with a cursor, while ("find", "active_mg_e8b1mg") is 1 and before
// the finishing slide; from then on the reload is refused. Main thread only.

#include <array>
#include <cmath>
#include <cstdint>
#include <string>

#include "minigames/BoltLockBoard.h"
#include "minigames/MiniGameLevel.h"

namespace qorgame
{
class CStaticObject3D;
class CTriangleObject3D;
} // namespace qorgame

class CLevel_e8B1_mg : public CMiniGameLevel
{
public:
    static constexpr const SMiniGameRow& kRow = MiniGameRowOf(L"CLevel_e8B1_mg");
    static constexpr SMiniGameFit kFit = {0.85f, true, 740.0f, 740.0f};
    static constexpr float kPegLift = 30.0f;
    // Peg x = kPegOriginX + (slot - kPegOriginSlot) x slot width.
    static constexpr float kPegOriginX = 132.0f;
    static constexpr int32_t kPegOriginSlot = 21;
    // The lock's own slot width (pegs 3 and 4 stand 9 slots apart in its scene), kept when saved pegs give none.
    static constexpr float kOwnSlotWidth = 36.0f;
    // Whether a slot width measured from the pegs keeps every drop within its bolt's range: finite and wider than
    // twice the unit a dragged bolt overshoots by.
    static bool UsableSlotWidth(float width) { return std::isfinite(width) && width > 2.0f; }
    // Animation rates, per second.
    static constexpr float kBoltSettleRate = 7.0f;
    static constexpr float kPegSettleRate = 8.0f;
    static constexpr float kFinishRate = 3.0f;
    static constexpr float kReloadRate = 6.0f;
    static constexpr float kOpeningRate = 2.5f;
    static constexpr float kPlanksRate = 2.0f;

    // The three stop models of one bolt, which shrink as it nears its goal.
    struct StopGroup
    {
        std::array<qorgame::CStaticObject3D*, 3> models{};
    };
    struct Bolt
    {
        qorgame::CStaticObject3D* model = nullptr;
        qorgame::CStaticObject3D* shadow = nullptr;
        qorgame::CTriangleObject3D* zone = nullptr;
        // The ends of the slide being shown, without the offset.
        float fromX = 0.0f;
        float toX = 0.0f;
        // Added to the bolt's x when its objects are placed.
        float offset = 0.0f;
    };
    struct Peg
    {
        qorgame::CStaticObject3D* model = nullptr;
        qorgame::CTriangleObject3D* zone = nullptr;
        float fromZ = 0.0f;
        float toZ = 0.0f;
        // The lowered place; the raised one is kPegLift higher.
        float lowZ = 0.0f;
    };

    CLevel_e8B1_mg();
    ~CLevel_e8B1_mg() override;

    // Clears the dragged bolt and peg, the grab offsets, the drag ranges, every flag and the progress.
    void ResetGame();

    const SBoltLockBoard& GetBoard() const { return m_Board; }
    const Bolt& GetBolt(int32_t bolt) const { return m_Bolts[bolt]; }
    const Peg& GetPeg(int32_t peg) const { return m_Pegs[peg]; }
    float GetBaseX() const { return m_fBaseX; }
    float GetSlotWidth() const { return m_fSlotWidth; }
    bool IsFinished() const { return m_Phase == EPhase::Finished; }
    bool IsFinishing() const { return m_Phase == EPhase::Finishing; }
    bool IsOpening() const { return m_bOpening; }
    bool ArePlanksMoving() const { return m_bPlanksMoving; }
    bool IsReloading() const { return m_Phase == EPhase::Reloading; }
    // The bolt's x without its offset; 0 for a bolt without a model.
    float BoltX(int32_t bolt);
    // The depth scale of a bolt's first two stops at that distance from its goal: 0.965 at the goal, up to 1.
    static float StopScale(float distance);
    // Whether a peg let go at depth z drops to its lowered place (less than half its lift above it) or rises to its
    // raised one.
    static bool PegReleasedLow(float z, float lowZ);
    // The goal x of a bolt: base x for bolts 1 and 3, eleven slots further for bolts 2 and 4.
    float GoalX(int32_t bolt) const;

protected:
    void OnBackStart() override;
    void OnSkip() override;
    void OnReload() override;
    bool OnOtherAction(const std::wstring& name, int32_t mode) override;
    void UpdatePuzzle(float seconds, qorgame::CMouseCursor* cursor) override;
    // The stops', bolts', pegs' and planks' objects, which the scene's unload deletes.
    void ForgetSceneObjects() override;

private:
    // Idle: a bolt or a peg may be taken. DraggingBolt and DraggingPeg: the taken one follows the pointer.
    // SettlingBolt and SettlingPeg: the dropped one eases onto its slot or height. Reloading: everything eases back
    // to the start. Finishing: solved or skipped, the bolts slide to their goals and the pegs fade. Finished from
    // then on (the final opening runs on its action).
    enum class EPhase : uint8_t
    {
        Idle,
        DraggingBolt,
        DraggingPeg,
        SettlingBolt,
        SettlingPeg,
        Reloading,
        Finishing,
        Finished,
    };

    void BuildBoard();
    void PlaceBolt(int32_t bolt, float x);
    void PlacePeg(int32_t peg, float z);
    float PegZ(int32_t peg);
    void UpdateStops();
    void HoverAndPress(qorgame::CMouseCursor* cursor);
    void DragBolt(qorgame::CMouseCursor* cursor);
    void DragPeg(qorgame::CMouseCursor* cursor);
    void SettleBolt(float seconds);
    void SettlePeg(float seconds);
    void StepReload(float seconds);
    void StartFinishing();
    void StepFinishing(float seconds);
    void StepOpening(float seconds);
    void StepPlanks(float seconds);
    void TestWin();

    SBoltLockBoard m_Board;
    std::array<StopGroup, SBoltLockBoard::kBolts> m_Stops{};
    std::array<Bolt, SBoltLockBoard::kBolts> m_Bolts{};
    std::array<Peg, SBoltLockBoard::kPegs> m_Pegs{};
    qorgame::CStaticObject3D* m_pPlank1 = nullptr;
    qorgame::CStaticObject3D* m_pPlank2 = nullptr;
    float m_fBaseX = 0.0f;
    float m_fSlotWidth = 0.0f;
    // -1 while nothing is dragged.
    int32_t m_iDraggedBolt = -1;
    int32_t m_iDraggedPeg = -1;
    float m_fBoltGrab = 0.0f;
    float m_fPegGrab = 0.0f;
    float m_fLowestX = 0.0f;
    float m_fHighestX = 0.0f;
    float m_fPegLowZ = 0.0f;
    float m_fPegHighZ = 0.0f;
    EPhase m_Phase = EPhase::Idle;
    bool m_bOpening = false;
    bool m_bPlanksMoving = false;
    float m_fT = 0.0f;
    // The missing second plank is reported once per scene.
    bool m_bPlankWarned = false;
};
