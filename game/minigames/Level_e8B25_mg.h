#pragma once
// The gold chip among the turnstiles of back 25 ("e8back_25_mg.xml"): 25 chips on 5 x 10 cells and 36 turnstiles
// (STurnstileBoard's rules). The player drags a chip a cell up, right, down or left; it steps into a free cell, or
// pushes a turnstile's arm and passes as the turnstile turns, or bumps and comes back when the turn is blocked. The
// gold chip on cell 29 wins: achievement 12 while 180 s of running play have not passed, the replay id, the gold chip's
// exit to the right and the win action "a_final_anim_mg_e8b25mg"; the scene's "start_anim_dver_e8b25mg" then slides
// the board with its lid out of view (once the puzzle is finished, also when the action came earlier). Input only
// with a cursor, while ("find", "active_mg_e8b25mg") is 1, the panel is in its mini-game mode 2 and the scene's event
// 3 does not run; entered at 3 the board stands slid away. Every piece is the scene's own model, drawn after the lid
// "s_krushka1_2"; chips' and turnstiles' models and zones follow the scene's world matrix, the chip shadows draw in
// 2D. Main thread only.

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "minigames/MiniGameLevel.h"
#include "minigames/TurnstileBoard.h"

namespace qorgame
{
class CStaticObject3D;
class CTriangleObject3D;
} // namespace qorgame

class CLevel_e8B25_mg : public CMiniGameLevel
{
public:
    static constexpr const SMiniGameRow& kRow = MiniGameRowOf(L"CLevel_e8B25_mg");
    static constexpr SMiniGameFit kFit = {0.0f, false, 740.0f, 790.0f};
    static constexpr const wchar_t* kModelFile = L"e8back_25_mg.qorm";
    static constexpr const wchar_t* kZoneFile = L"e8back_25_mg.qort";
    static constexpr uint32_t kModelFlags = 0x10009;
    static constexpr uint32_t kZoneFlags = 9;
    static constexpr const wchar_t* kLidName = L"s_krushka1_2";
    static constexpr int32_t kAchievement = 12;
    static constexpr float kTimeLimit = 180.0f;
    static constexpr float kDegrees = 0.017453292f;
    static constexpr float kQuarterTurnDegrees = 90.0f;
    // Rates per second: a move's leg 1/6 s, the exit and the skip 0.5 s, the door about 0.67 s.
    static constexpr float kMoveRate = 6.0f;
    static constexpr float kExitRate = 2.0f;
    static constexpr float kSkipRate = 2.0f;
    static constexpr float kDoorRate = 1.4925f;
    static constexpr float kMaxGlow = 0.4f;
    static constexpr float kExitStep = 67.0f;
    static constexpr float kDoorSlide = 573.483f;
    static constexpr float kSkipArc = 1.5f;
    static const qorgame::Vec3f kLidClosed;
    static const qorgame::Vec3f kLidOpen;

    struct SBoardCell
    {
        qorgame::Vec3f m_vPos{0.0f, 0.0f, 0.0f};
    };
    struct SChip
    {
        std::shared_ptr<qorgame::CStaticObject3D> m_pModel;
        std::shared_ptr<qorgame::CStaticObject3D> m_pShadow;
        std::shared_ptr<qorgame::CTriangleObject3D> m_pZone;
        float m_fGlow = 0.0f;
        int32_t m_iKind = 1;
        qorgame::Vec3f m_vHome{0.0f, 0.0f, 0.0f};
        qorgame::Vec3f m_vFrom{0.0f, 0.0f, 0.0f};
        qorgame::Vec3f m_vTo{0.0f, 0.0f, 0.0f};
        qorgame::Vec3f m_vNext{0.0f, 0.0f, 0.0f};
    };
    struct STurnstile
    {
        std::shared_ptr<qorgame::CStaticObject3D> m_pModel;
        std::shared_ptr<qorgame::CStaticObject3D> m_pShadow;
        std::shared_ptr<qorgame::CTriangleObject3D> m_pZone;
        qorgame::Vec3f m_vPos{0.0f, 0.0f, 0.0f};
        qorgame::Vec3f m_vFrom{0.0f, 0.0f, 0.0f};
        qorgame::Vec3f m_vTo{0.0f, 0.0f, 0.0f};
        std::array<STurnstile*, 4> m_neighbours{};
        std::array<int32_t, 4> m_cells{};
        float m_fAngleFrom = 0.0f;
        float m_fAngleTo = 0.0f;
        float m_fAngle = 0.0f;
    };

    CLevel_e8B25_mg();
    ~CLevel_e8B25_mg() override;

    const STurnstileBoard& GetBoard() const { return m_board; }
    const std::vector<SChip>& GetChips() const { return m_chips; }
    const std::vector<STurnstile>& GetTurnstiles() const { return m_turnstiles; }
    const std::vector<SBoardCell>& GetCells() const { return m_cells; }
    qorgame::CStaticObject3D* GetLid() const { return m_pLid; }
    int32_t GetSelected() const { return m_iSelected; }
    int32_t GetActiveTurnstile() const { return m_iActiveTurnstile; }
    int32_t GetMoveResult() const { return m_iMoveResult; }
    bool IsFinished() const { return m_Phase == EPhase::Finished; }
    bool IsMoving() const { return m_Phase == EPhase::Moving; }
    bool IsDragging() const { return m_Phase == EPhase::Dragging; }
    bool IsSkipping() const { return m_Phase == EPhase::Skipping; }
    bool IsExiting() const { return m_Phase == EPhase::Exiting; }
    bool IsDoorOpening() const { return m_bDoorOpening; }
    float GetTimeLeft() const { return m_fTimeLeft; }
    float GetProgress() const { return m_fT; }
    // The centre of a cell, and of a turnstile's grid point (y 0).
    static qorgame::Vec3f CellCentre(int32_t cell);
    static qorgame::Vec3f TurnstilePosition(int32_t turnstile);
    // A chip's place: its model's position (x, 0, z), else its animation's start.
    qorgame::Vec3f ChipPosition(int32_t chip) const;

    void RenderAnchor(const SBackObject& record, size_t anchor) override;

    // The steps of the puzzle, public for the tests as the scene runs them.
    void InitBoard();
    void ResetBoard();
    void UpdateHover(float dt, qorgame::CMouseCursor* cursor);
    void UpdateDrag(float dt, qorgame::CMouseCursor* cursor);
    void UpdateMove(float dt);
    void UpdateExit(float dt);
    void UpdateSkip(float dt);
    void UpdateDoor(float dt);

protected:
    void OnBackStart() override;
    void OnSkip() override;
    void OnReload() override;
    bool OnOtherAction(const std::wstring& name, int32_t mode) override;
    void UpdatePuzzle(float seconds, qorgame::CMouseCursor* cursor) override;
    void ForgetSceneObjects() override;

private:
    // Idle: a chip may be taken. Dragging: a taken chip waits for a direction. Moving: a chip steps (or bumps).
    // Exiting: the gold chip leaves after the win. Skipping: the pieces glide to the solution. Finished: solved or
    // skipped; the door opens on its action.
    enum class EPhase : uint8_t
    {
        Idle,
        Dragging,
        Moving,
        Exiting,
        Skipping,
        Finished,
    };

    bool IsRunning();
    void UpdateCursor(qorgame::CMouseCursor* cursor);
    void PlaceChip(SChip& chip, const qorgame::Vec3f& at);
    void PlaceTurnstile(STurnstile& turnstile, const qorgame::Vec3f& at);
    void TurnTurnstile(STurnstile& turnstile, float angle);
    void CheckWin();
    // Done once the puzzle is finished: the door's ends taken from where the pieces stand and its time restarted.
    void StartDoor();
    void Finish();

    STurnstileBoard m_board;
    std::vector<SChip> m_chips;
    std::vector<STurnstile> m_turnstiles;
    std::vector<SBoardCell> m_cells;
    int32_t m_iSelected = -1;
    int32_t m_iActiveTurnstile = -1;
    EPhase m_Phase = EPhase::Idle;
    // A skip came in this start: no move ends in a win, and the gold chip is drawn over the turnstiles.
    bool m_bSkipped = false;
    bool m_bFirstLeg = false;
    bool m_bDoorOpening = false;
    // The door's action came before the puzzle was finished: the door starts when it is.
    bool m_bDoorPending = false;
    int32_t m_iMoveResult = 0;
    float m_fT = 0.0f;
    float m_fTimeLeft = kTimeLimit;
    qorgame::CStaticObject3D* m_pLid = nullptr;
    qorgame::Vec3f m_vCursor{0.0f, 0.0f, 0.0f};
    qorgame::Vec3f m_vPress{0.0f, 0.0f, 0.0f};
};
