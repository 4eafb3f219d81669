#pragma once
// The rings of back 37 ("e8back_37_mg.xml"): ten rings in two rows of five, each carrying four parts at its quarter
// positions, neighbours sharing the part where they meet (SQuarterRingsBoard's rules). A click on a ring flashes it
// (0.4 s), then turns it a quarter with its parts (0.2 s); a shared part so passes to the neighbour. The board starts
// from the solved picture shuffled by a fixed sequence of turns; the win action runs each time every ring is solved
// again, while ("find", "active_mg_e8b37mg") is not 3. The skip turns every ring and part back to angle 0 and flies
// the parts home in 0.5 s. Everything it shows is the scene file's: ring pictures, flashes and glows, hubs and their
// shadows, parts with their selections and shadows. Main thread only.

#include <cstdint>
#include <string>
#include <vector>

#include "minigames/MiniGameLevel.h"
#include "minigames/QuarterRingsBoard.h"

namespace qorgame
{
class CStaticObject3D;
class CTriangleObject3D;
} // namespace qorgame

class CLevel_e8B37_mg : public CMiniGameLevel
{
public:
    static constexpr const SMiniGameRow& kRow = MiniGameRowOf(L"CLevel_e8B37_mg");
    static constexpr SMiniGameFit kFit = {0.0f, true, 740.0f, 740.0f};
    // Rates per second: the flash rises and falls in 0.2 s each, the turn takes 0.2 s, the skip 0.5 s.
    static constexpr float kFlashRate = 5.0f;
    static constexpr float kTurnRate = 5.0f;
    static constexpr float kSkipRate = 2.0f;
    static constexpr float kGlowRate = 2.0f;
    static constexpr float kHoverGlow = 0.5f;
    // The height of the skip's arc, as a share of the part's way home.
    static constexpr float kSkipArc = 0.7f;

    struct SRing
    {
        qorgame::CStaticObject3D* picture = nullptr;
        qorgame::CStaticObject3D* flash = nullptr;
        qorgame::CStaticObject3D* glow = nullptr;
        qorgame::CStaticObject3D* centre = nullptr;
        qorgame::CStaticObject3D* centreShadow = nullptr;
        qorgame::CTriangleObject3D* zone = nullptr;
        float turnedSoFar = 0.0f;
        float angle = 0.0f;
        // The angle at the end of the running turn; during the skip the amount still to turn.
        float targetAngle = 0.0f;
        float glowAlpha = 0.0f;
        float flashAlpha = 0.0f;
        bool hover = false;
    };
    struct SPart
    {
        qorgame::CStaticObject3D* model = nullptr;
        qorgame::CStaticObject3D* selection = nullptr;
        qorgame::CStaticObject3D* shadow = nullptr;
        qorgame::Vec3f skipStart{0.0f, 0.0f, 0.0f};
        qorgame::Vec3f skipEnd{0.0f, 0.0f, 0.0f};
        qorgame::Vec3f start{0.0f, 0.0f, 0.0f};
        float selectionAlpha = 0.0f;
        float turnedSoFar = 0.0f;
        float angle = 0.0f;
        float targetAngle = 0.0f;
    };

    CLevel_e8B37_mg();
    ~CLevel_e8B37_mg() override;

    const std::vector<SRing>& GetRings() const { return m_rings; }
    const std::vector<SPart>& GetParts() const { return m_parts; }
    const SQuarterRingsBoard& GetBoard() const { return m_board; }
    bool IsSkipping() const { return m_skipping; }
    bool IsTurning() const { return m_turning; }
    bool IsFlashing() const { return m_flashing; }
    int32_t GetSelected() const { return m_selected; }
    const qorgame::Vec3f& GetSlotOffset() const { return m_slotOffset; }
    // Where slot s of a ring turned by `angle` lies: the ring's centre + R(angle - s·π/2)(slot offset).
    qorgame::Vec3f SlotPosition(int32_t ring, int32_t slot, float angle) const;

    // The steps of the puzzle, public for the tests as the scene runs them.
    void InitBoard();
    void ResetBoard();
    void Shuffle();
    void CheckWin();
    void UpdateInput(qorgame::CMouseCursor* cursor);
    void UpdateTurn(float dt);
    void UpdateSkip(float dt);

protected:
    void OnBackStart() override;
    void OnSkip() override;
    void OnReload() override;
    void UpdatePuzzle(float seconds, qorgame::CMouseCursor* cursor) override;
    void ForgetSceneObjects() override;

private:
    // The glows of rings and parts, every frame with a cursor whatever the value. Kept apart from the object's
    // alpha, which the framework sets on its own.
    void StepGlows(float dt);
    void UpdateFlash(float dt);
    // Step 1 of a quarter turn: the target angles of the ring and of its parts.
    void AimQuarterTurn(int32_t ring);
    // Steps 2 to 5: the ring and its parts at their targets, the list turned, the neighbours and the win test.
    void CompleteQuarterTurn(int32_t ring);
    void TurnPart(SPart& part, float angle, bool absolute);
    void PlacePart(SPart& part, const qorgame::Vec3f& at);

    std::vector<SPart> m_parts;
    std::vector<SRing> m_rings;
    SQuarterRingsBoard m_board;
    bool m_skipping = false;
    bool m_turning = false;
    bool m_flashing = false;
    bool m_flashReturning = false;
    int32_t m_selected = -1;
    float m_timer = 0.0f;
    qorgame::Vec3f m_slotOffset{0.0f, 0.0f, 0.0f};
};
