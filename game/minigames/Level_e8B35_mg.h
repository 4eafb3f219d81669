#pragma once
// The turning pebble board of back 35 ("e8back_35_mg.xml"): a round board of six pebbles and two blocks that two
// arrows turn a quarter at a time; after each turn the pebbles fall in the turned board and those that reach the
// bottom-middle exits run along their channels to the coloured slots. The rules are SPebbleBoard's; the scene turns
// the board's models at 5 rad/s, moves the pebbles along their paths at 1500 units a second, plays the sounds, runs
// the win once and draws everything with the "a_effpill" record. It reads no logic value: input is live from
// "a_back_start" until the win. Main thread only.

#include <array>
#include <cstdint>
#include <deque>
#include <string>
#include <vector>

#include "minigames/MiniGameLevel.h"
#include "minigames/PebbleBoard.h"

namespace qorgame
{
class CStaticObject3D;
class CTriangleObject3D;
} // namespace qorgame

class CLevel_e8B35_mg : public CMiniGameLevel
{
public:
    static constexpr const SMiniGameRow& kRow = MiniGameRowOf(L"CLevel_e8B35_mg");
    static constexpr SMiniGameFit kFit = {0.0f, false, 740.0f, 740.0f};
    static constexpr float kPitch = 68.0f;
    static constexpr float kTurnSpeed = 5.0f;
    static constexpr float kPebbleSpeed = 1500.0f;
    // The longest run a pebble walks, in seconds: 3000 units, several boards across. A farther point comes only from a
    // place a damaged or edited profile gave the board; the pebble is set on it at once, so that every run, and the
    // skip's routing, ends in a few seconds wherever the board stands.
    static constexpr float kLongestRun = 2.0f;
    static constexpr int32_t kLeftArrow = 0;
    static constexpr int32_t kRightArrow = 1;

    struct Pebble
    {
        int32_t colour = 0;
        qorgame::CStaticObject3D* model = nullptr;
        qorgame::CStaticObject3D* shadow = nullptr;
        // The points still to reach, the current segment's start, and its time left and duration; moving while the
        // time left is not 0.
        std::deque<qorgame::Vec3f> path;
        qorgame::Vec3f segmentStart{};
        float timeLeft = 0.0f;
        float duration = 0.0f;
        // Where the pebble stands, also without a model.
        qorgame::Vec3f position{};
        bool Moving() const { return timeLeft != 0.0f; }
    };

    struct ArrowButton
    {
        bool pressed = false;
        bool hovered = false;
        qorgame::CStaticObject3D* shadow = nullptr;
        qorgame::CStaticObject3D* model = nullptr;
        qorgame::CStaticObject3D* highlight = nullptr;
        qorgame::CTriangleObject3D* zone = nullptr;
    };

    CLevel_e8B35_mg();
    ~CLevel_e8B35_mg() override;

    const SPebbleBoard& GetBoard() const { return m_Board; }
    const Pebble& GetPebble(int32_t colour) const { return m_Pebbles[static_cast<std::size_t>(colour - 1)]; }
    const ArrowButton& GetArrow(int32_t side) const { return m_Arrows[static_cast<std::size_t>(side)]; }
    float GetAngle() const { return m_fAngle; }
    int32_t GetTargetView() const { return m_iTargetView; }
    bool IsActive() const { return m_bActive; }
    bool IsCheckPending() const { return m_bCheckPending; }
    bool IsTurnPending() const { return m_iTurnDirection != 0; }
    bool AnyPebbleMoving() const;
    // The board stands still: its angle is exactly the target view's.
    bool AtRest() const { return m_fAngle == TargetViewAngle(); }
    // The board-space point of a cell carried into the scene by the board model's location matrix.
    qorgame::Vec3f CellScenePoint(int32_t index);

    // What a click on the arrow (pressed and released on it) does: taken only while the puzzle is active, the board
    // at rest, no turn pending and no pebble moving; then the quarter turn starts. The input step clicks through it.
    bool ClickArrow(int32_t side);

    // Draws the arrows, blocks and pebbles with the "a_effpill" record, then the record; other records as usual.
    void RenderAnchor(const SBackObject& record, size_t anchor) override;

protected:
    void OnBackStart() override;
    void OnSkip() override;
    void OnReload() override;
    void UpdatePuzzle(float seconds, qorgame::CMouseCursor* cursor) override;
    void ForgetSceneObjects() override;

private:
    float TargetViewAngle() const;
    // The board's reset: angle and target view 0, block points rebuilt, the board redrawn (cells untouched).
    void ResetView();
    void Redraw();
    void PlacePebble(Pebble& pebble, const qorgame::Vec3f& point);
    void AddPathPoint(Pebble& pebble, const qorgame::Vec3f& point);
    void AdvancePebble(Pebble& pebble, float seconds);
    void AddChannelWalk(const SPebbleBoard::Move& move);
    void FallAfterTurn();
    // One arrow's input with a counting cursor; true when it was clicked (pressed and released on it).
    bool HandleArrow(ArrowButton& arrow, qorgame::CMouseCursor* cursor);
    // The target view one quarter on (the left arrow counts it down, the right one up) and the turn pending.
    void StartTurn(int32_t side);
    void DrawArrow(ArrowButton& arrow);

    SPebbleBoard m_Board;
    std::array<Pebble, SPebbleBoard::kPebbles> m_Pebbles{};
    std::array<ArrowButton, 2> m_Arrows{};
    float m_fAngle = 0.0f;
    int32_t m_iTargetView = 0;
    float m_fOriginX = -170.0f;
    float m_fOriginZ = 170.0f;
    qorgame::CStaticObject3D* m_pBoardModel = nullptr;
    qorgame::CStaticObject3D* m_pBlock = nullptr;
    qorgame::CStaticObject3D* m_pBlockShadow = nullptr;
    std::vector<qorgame::Vec3f> m_BlockPoints;
    int32_t m_iTurnDirection = 0;
    bool m_bCheckPending = false;
    bool m_bActive = false;
};
