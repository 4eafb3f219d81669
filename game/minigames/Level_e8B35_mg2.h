#pragma once
// The sliding chips of back 35 against the computer ("e8back_35_mg2.xml"): twenty chips in four colours on a board
// of 5 by 7 squares; the player drags a chip and it slides until blocked, and now and then the computer hops one chip
// into another colour's home. The rules are SSlidingChipsBoard's; the scene loads the chips' models, carries them
// along the slides (0.25 s) and hops, shows the hover highlight and the home glows, plays the sounds, runs the win
// once and draws the chips with the "s_e8b35doska" record. Input only while ("find", "active_mg2_e8b35mg2") is 1 and
// the in-game panel's mode is 2; the value 3 on entry shows the homes solved. After a skip the chips stand at home
// while the board keeps its squares, so the scene takes no input until a reload or the next start. Main thread
// only.

#include <array>
#include <cstdint>
#include <memory>
#include <string>

#include "minigames/MiniGameLevel.h"
#include "minigames/SlidingChipsBoard.h"

namespace qorgame
{
class CStaticObject3D;
class CTriangleObject3D;
} // namespace qorgame

class CLevel_e8B35_mg2 : public CMiniGameLevel
{
public:
    static constexpr const SMiniGameRow& kRow = MiniGameRowOf(L"CLevel_e8B35_mg2");
    static constexpr SMiniGameFit kFit = {0.85f, true, 740.0f, 790.0f};
    static constexpr const wchar_t* kModelFile = L"e8back_35_mg2.qorm";
    static constexpr uint32_t kModelFlags = 0x10009;
    // A slide and a hop each take a quarter of a second.
    static constexpr float kMoveRate = 4.0f;
    static constexpr float kMaxHighlight = 0.4f;
    static constexpr int32_t kPanelModeMiniGame = 2;

    struct SCell
    {
        qorgame::CTriangleObject3D* m_zone = nullptr;
        qorgame::Vec3f m_position{};
    };

    struct SChip
    {
        std::shared_ptr<qorgame::CStaticObject3D> m_model;
        std::shared_ptr<qorgame::CStaticObject3D> m_shadow;
        std::shared_ptr<qorgame::CStaticObject3D> m_glow;
        bool m_atHome = true;
        float m_highlight = 0.0f;
        qorgame::Vec3f m_homePos{};
        qorgame::Vec3f m_from{};
        qorgame::Vec3f m_to{};
        int32_t m_colour = 0;
        // Where the chip stands, also without a model.
        qorgame::Vec3f m_position{};
    };

    CLevel_e8B35_mg2();
    ~CLevel_e8B35_mg2() override;

    const SSlidingChipsBoard& GetBoard() const { return m_Board; }
    const SChip& GetChip(int32_t chip) const { return m_chips[static_cast<std::size_t>(chip)]; }
    const SCell& GetCell(int32_t cell) const { return m_cells[static_cast<std::size_t>(cell)]; }
    int32_t GetHoverChip() const { return m_hoverChip; }
    int32_t GetComputerChip() const { return m_computerChip; }
    bool IsWon() const { return m_Phase == EPhase::Won; }
    bool IsSkipped() const { return m_Phase == EPhase::Skipped; }
    bool IsPlayerMoving() const { return m_Phase == EPhase::PlayerMoving; }
    bool IsComputerMoving() const { return m_Phase == EPhase::ComputerMoving; }
    bool IsDragging() const { return m_dragging; }
    // Whether the input gate is open: the value 1 and the panel in the mini-game mode.
    bool InputOpen() const;
    // What a drag past the threshold does with the chip: its slide starts when it can move that way; taken only
    // while the scene takes input and no slide or hop runs. The drag step slides through it.
    bool SlideChip(int32_t chip, int32_t direction);

    void RenderAnchor(const SBackObject& record, size_t anchor) override;

protected:
    void OnBackStart() override;
    void OnSkip() override;
    void OnReload() override;
    void UpdatePuzzle(float seconds, qorgame::CMouseCursor* cursor) override;
    void ForgetSceneObjects() override;

private:
    // Idle: a chip may be slid. PlayerMoving and ComputerMoving: the player's slide, then the other player's
    // answer. Won: every chip home (or won before); Skipped: the chips jumped home, input closed until a reload.
    enum class EPhase : uint8_t
    {
        Idle,
        PlayerMoving,
        ComputerMoving,
        Won,
        Skipped,
    };

    void InitBoard();
    void ResetGame();
    void PlaceHome();
    void PlaceChip(SChip& chip, const qorgame::Vec3f& position);
    qorgame::Vec3f SquarePosition(int32_t square) const;
    void RecomputeAtHome();
    void UpdateHover(qorgame::CMouseCursor* cursor, float seconds);
    void UpdateDrag();
    // The end of a slide or hop: every chip at its move's end, the home flags from the squares.
    void SettleChips();
    void UpdatePlayerMove(float seconds);
    void UpdateComputerMove(float seconds);
    void CheckWin();
    void DrawChip(const SChip& chip);

    SSlidingChipsBoard m_Board;
    std::array<SCell, SSlidingChipsBoard::kCells> m_cells{};
    std::array<SChip, SSlidingChipsBoard::kChips> m_chips{};
    int32_t m_hoverChip = -1;
    int32_t m_computerChip = -1;
    EPhase m_Phase = EPhase::Idle;
    bool m_dragging = false;
    float m_progress = 0.0f;
    qorgame::Vec3f m_cursorPos{};
    qorgame::Vec3f m_pressPos{};
};
