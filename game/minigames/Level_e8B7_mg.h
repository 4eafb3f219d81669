#pragma once
// The butterflies of back 7 ("e8back_7_mg.xml"): four butterflies on a board of 11 by 7 cells; a click moves the
// clicked one and pushes the unbroken line ahead of it one cell, and one that lands on a middle-of-edge cell turns
// around. The rules are SButterflyBoard's; the scene places the scene's models and zones at the cell centres, runs
// the move, turn, reload and skip tweens (a third of a second each; reload and skip hop along an arc), plays the
// sounds, runs the win once per start and draws the butterflies with the "Model_Name" record. Input only with a
// cursor, while ("find", "active_mg_e8b7mg") is 1 and the puzzle is not finished. Main thread only.

#include <array>
#include <cstdint>
#include <string>

#include "minigames/ButterflyBoard.h"
#include "minigames/MiniGameLevel.h"

namespace qorgame
{
class CStaticObject3D;
class CTriangleObject3D;
} // namespace qorgame

class CLevel_e8B7_mg : public CMiniGameLevel
{
public:
    static constexpr const SMiniGameRow& kRow = MiniGameRowOf(L"CLevel_e8B7_mg");
    static constexpr SMiniGameFit kFit = {0.0f, true, 740.0f, 740.0f};
    // Every tween takes a third of a second.
    static constexpr float kTweenRate = 3.0f;
    static constexpr std::array<float, SButterflyBoard::kButterflies> kStartAngles = {
        1.5707963267948966f, 0.0f, -3.14159265358979323846f, 1.5707963267948966f};

    struct Butterfly
    {
        qorgame::CStaticObject3D* model = nullptr;
        qorgame::CTriangleObject3D* zone = nullptr;
        float angle = 0.0f;
        qorgame::Vec3f fromPosition{};
        qorgame::Vec3f toPosition{};
        float fromAngle = 0.0f;
        float toAngle = 0.0f;
    };

    CLevel_e8B7_mg();
    ~CLevel_e8B7_mg() override;

    const SButterflyBoard& GetBoard() const { return m_Board; }
    const Butterfly& GetButterfly(int32_t i) const { return m_Butterflies[i]; }
    bool IsMoving() const { return m_Phase == EPhase::Moving; }
    bool IsTurning() const { return m_Phase == EPhase::Turning; }
    bool IsReloading() const { return m_Phase == EPhase::Reloading; }
    bool IsSkipping() const { return m_Phase == EPhase::Skipping; }
    bool IsFinished() const { return m_Phase == EPhase::Finished; }
    int32_t GetTurningButterfly() const { return m_iTurning; }
    // The centre of a cell in scene units.
    static qorgame::Vec3f CellCentre(const SButterflyCell& cell);

    // The input step's click on butterfly i: the push (refused silently at the edge) and its move tween.
    void TryMove(int32_t i);
    // Draws the butterflies just before the "Model_Name" record, then the record; other records as usual.
    void RenderAnchor(const SBackObject& record, size_t anchor) override;

protected:
    void OnBackStart() override;
    void OnSkip() override;
    void OnReload() override;
    void UpdatePuzzle(float seconds, qorgame::CMouseCursor* cursor) override;
    void ForgetSceneObjects() override;

private:
    // Idle: a butterfly may be clicked. Moving: the pushed butterflies glide. Turning: one on an edge turns round.
    // Reloading and Skipping: every butterfly hops to its start or its goal. Finished: solved or skipped.
    enum class EPhase : uint8_t
    {
        Idle,
        Moving,
        Turning,
        Reloading,
        Skipping,
        Finished,
    };

    void ClearState();
    void InitBoard();
    void Place(int32_t i, const qorgame::Vec3f& position);
    void Turn(int32_t i, float angle);
    qorgame::Vec3f PositionOf(int32_t i);
    void UpdateMove(float seconds);
    void UpdateTurn(float seconds);
    // Reload and skip share the hop: straight in x and y, an arc toward greater z, a linear turn.
    bool UpdateHop(float seconds);
    void Input(qorgame::CMouseCursor* cursor);

    SButterflyBoard m_Board;
    std::array<Butterfly, SButterflyBoard::kButterflies> m_Butterflies{};
    // -1 for none.
    int32_t m_iClicked = -1;
    int32_t m_iTurning = -1;
    EPhase m_Phase = EPhase::Idle;
    float m_fT = 0.0f;
};
