#pragma once
// The falling heads of back 6 ("e8back_6_mg.xml"): four rows of blocks, four stone heads on the top row and four
// headless statues below the board (SFallingHeadsBoard's rules), three layouts chosen by
// ("find", "e8back_6_mg1_current_level_02"/"_03"). Eight buttons shift a row a column (0.4 s); the heads that lose
// their footing drop (0.4 s) onto the nearest piece below, into their statue's body, or out of the board, which then
// resets (1/3 s, the heads hopping home). With the four heads seated "a_win_mg_e8b6mg" runs (the replay id only on
// the third layout). The class makes its heads and blocks from "e8back_6_mg.qorm" and draws them, then the body
// "s_telo3" again, inside the entry "a_puhletaet_01"; the buttons' highlights, zones and the bodies are the scene's.
// Input only with a cursor while ("find", "active_mg_e8b6mg") is 1; the skip seats the heads at any value. Main
// thread only.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "minigames/FallingHeadsBoard.h"
#include "minigames/MiniGameLevel.h"

namespace qorgame
{
class CStaticObject3D;
class CTriangleObject3D;
} // namespace qorgame

class CLevel_e8B6_mg : public CMiniGameLevel
{
public:
    static constexpr const SMiniGameRow& kRow = MiniGameRowOf(L"CLevel_e8B6_mg");
    static constexpr SMiniGameFit kFit = {0.85f, true, 740.0f, 740.0f};
    static constexpr const wchar_t* kModelFile = L"e8back_6_mg.qorm";
    static constexpr uint32_t kModelFlags = 0x10009;
    static constexpr const wchar_t* kEntryName = L"a_puhletaet_01";
    static constexpr int32_t kButtons = 8;
    static constexpr float kShiftRate = 2.5f;
    static constexpr float kDropRate = 2.5f;
    static constexpr float kResetRate = 3.0f;
    static constexpr float kHop = 1.5f;
    static constexpr float kHighlightRate = 5.0f;
    static constexpr float kHoverAlpha = 0.5f;

    struct SPiece
    {
        std::shared_ptr<qorgame::CStaticObject3D> model;
        std::shared_ptr<qorgame::CStaticObject3D> shadow;
        qorgame::Vec3f start{0.0f, 0.0f, 0.0f};
        qorgame::Vec3f target{0.0f, 0.0f, 0.0f};
        qorgame::Vec3f home{0.0f, 0.0f, 0.0f};
        qorgame::Vec3f shadowOffset{0.0f, 0.0f, 0.0f};
        float seatZ = 0.0f;
    };
    struct SButton
    {
        qorgame::CStaticObject3D* highlight = nullptr;
        qorgame::CTriangleObject3D* hitMesh = nullptr;
        float alpha = 0.0f;
        bool leftward = false;
        int32_t row = 0;
    };

    CLevel_e8B6_mg();
    ~CLevel_e8B6_mg() override;

    const SFallingHeadsBoard& GetBoard() const { return m_Board; }
    // Heads 0 to 3, then the 19 blocks (the board's piece numbers).
    const std::vector<SPiece>& GetPieces() const { return m_Pieces; }
    const std::vector<SButton>& GetButtons() const { return m_Buttons; }
    const std::vector<int32_t>& GetFalling() const { return m_Falling; }
    int32_t GetHoverButton() const { return m_HoverButton; }
    int32_t GetPressedButton() const { return m_PressedButton; }
    int32_t GetMovedRow() const { return m_MovedRow; }
    bool IsShifting() const { return m_Phase == EPhase::Shifting; }
    bool IsDropping() const { return m_Phase == EPhase::Dropping; }
    bool IsResetting() const { return m_Phase == EPhase::Resetting; }
    bool IsSkipping() const { return m_Phase == EPhase::Skipping; }
    bool IsFinished() const { return m_Phase == EPhase::Finished; }
    // A piece's place: its model's position, the origin without one.
    qorgame::Vec3f PiecePosition(int32_t piece) const;
    // The centre of a cell.
    qorgame::Vec3f CellCentre(int32_t column, int32_t row) const;

    void RenderAnchor(const SBackObject& record, size_t anchor) override;

protected:
    void OnBackStart() override;
    void OnSkip() override;
    void OnReload() override;
    void UpdatePuzzle(float seconds, qorgame::CMouseCursor* cursor) override;
    void ForgetSceneObjects() override;

private:
    // Idle: a button may be pressed. Shifting: a row slides. Dropping: heads fall. Resetting: the pieces go home.
    // Skipping: the heads hop home. Finished: solved or skipped.
    enum class EPhase : uint8_t
    {
        Idle,
        Shifting,
        Dropping,
        Resetting,
        Skipping,
        Finished,
    };

    void BuildBoard();
    void ClearState();
    void MovePiece(SPiece& piece, const qorgame::Vec3f& at);
    void StartReset();
    void UpdateIdle(qorgame::CMouseCursor* cursor);
    void UpdateShift(float dt);
    void UpdateDrop(float dt);
    void UpdateReset(float dt);
    void UpdateSkip(float dt);
    void UpdateButtonHighlights(float dt);
    // Heads hop home (their z raised by 1.5 x the way x t x (1 - t)), blocks go straight; false for the blocks when
    // only the heads move.
    void MoveHome(float t, bool blocks);
    bool IsLastLevel() const;

    SFallingHeadsBoard m_Board;
    std::vector<SPiece> m_Pieces;
    std::vector<int32_t> m_Falling;
    std::vector<SButton> m_Buttons;
    int32_t m_HoverButton = -1;
    int32_t m_PressedButton = -1;
    qorgame::CStaticObject3D* m_Body3 = nullptr;
    int32_t m_MovedRow = -1;
    EPhase m_Phase = EPhase::Idle;
    // The running drop lets a head fall off the board: the board resets after it.
    bool m_bHeadLost = false;
    float m_Time = 0.0f;
};
