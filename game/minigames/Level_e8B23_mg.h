#pragma once
// The beetle of back 23 ("e8back_23_mg.xml"): two turning platforms of 5 x 5 cells with walls (SBeetleBoard's rules).
// The player enters a program of up to 11 quarter turns with the left and right buttons and starts it with the launch
// button (or by the eleventh turn): the beetle slides east to a wall, the platform turns a quarter with the beetle and
// the walls, the beetle slides again, and so on. The left platform's exit carries the beetle to the right one (the
// program emptied), whose exit wins; a run that ends elsewhere resets after 2/3 s. The program wheels and the walls are
// the class's own models of the scene's model file, drawn at the beetle's shadow record and following the scene's
// world matrix; the platforms, the beetle and the buttons are the scene's objects. After a win the final animation
// slides the platforms away. A reload is refused once the puzzle is won or skipped and while the final animation or
// the skip runs; a skip once won only plays its sound. Main thread only.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "minigames/BeetleBoard.h"
#include "minigames/MiniGameLevel.h"
#include "objects/GeometryMath.h"

namespace qorgame
{
class CStaticObject3D;
class CTriangleObject3D;
} // namespace qorgame

class CLevel_e8B23_mg : public CMiniGameLevel
{
public:
    static constexpr const SMiniGameRow& kRow = MiniGameRowOf(L"CLevel_e8B23_mg");
    static constexpr SMiniGameFit kFit = {0.0f, true, 740.0f, 740.0f};
    static constexpr const wchar_t* kModelFile = L"e8back_23_mg.qorm";
    static constexpr uint32_t kModelFlags = 0x10009;
    // The record at which the class draws its wheels, platforms and walls (the beetle's shadow).
    static constexpr const wchar_t* kAnchor = L"s_e8b23fishka_zuk_ten";
    // Progress per second of the animations: a button's press, a slide, a quarter turn, the failure's wait, the reset
    // and skip hop, the final slide.
    static constexpr float kPressRate = 6.0f;
    static constexpr float kSlideRate = 3.0f;
    static constexpr float kTurnRate = 1.8f;
    static constexpr float kFailRate = 1.5f;
    static constexpr float kResetRate = 4.0f;
    static constexpr float kFinalRate = 3.0f;
    // How far the final animation slides the platforms away (toward greater z).
    static constexpr float kFinalLift = 450.0f;
    // A slide sounds only when longer than this, squared.
    static constexpr float kSlideSoundDistance2 = 20.0f;
    static constexpr float kCellStep = 90.5f;
    static const qorgame::Vec3f kSkipEnd;
    static const qorgame::Vec3f kSolvedBeetle;

    struct SButton
    {
        qorgame::CStaticObject3D* m_model = nullptr;
        qorgame::CTriangleObject3D* m_zone = nullptr;
        // The last press scale; 1 after a press, 0 before the first.
        float m_scale = 0.0f;
    };

    // One wheel of the program: empty (the wheel), entered (the wheel and its arrow), spinning (the blur), used (as
    // empty). A model is drawn only while its alpha is not 0.
    struct SProgramSlot
    {
        std::shared_ptr<qorgame::CStaticObject3D> m_wheel;
        std::shared_ptr<qorgame::CStaticObject3D> m_blur;
        std::shared_ptr<qorgame::CStaticObject3D> m_shadow;
        std::shared_ptr<qorgame::CStaticObject3D> m_rightArrow;
        std::shared_ptr<qorgame::CStaticObject3D> m_leftArrow;
        bool m_right = false;
        bool m_left = false;
        float m_wheelAlpha = 0.0f;
        float m_blurAlpha = 0.0f;
        float m_rightArrowAlpha = 0.0f;
        float m_leftArrowAlpha = 0.0f;

        void ShowEmpty() { SetLook(1.0f, 0.0f, 0.0f, 0.0f); }
        void ShowEntered() { SetLook(1.0f, 0.0f, m_right ? 1.0f : 0.0f, m_right ? 0.0f : 1.0f); }
        void ShowSpinning() { SetLook(0.0f, 1.0f, 0.0f, 0.0f); }
        bool IsEmptyLook() const
        {
            return m_wheelAlpha == 1.0f && m_blurAlpha == 0.0f && m_rightArrowAlpha == 0.0f && m_leftArrowAlpha == 0.0f;
        }
        void SetLook(float wheel, float blur, float rightArrow, float leftArrow);
    };

    // A wall's pictures and its place about the platform's centre at the set-up; the cells it separates are the
    // board's wall of the same index (SBeetleBoard::walls), which turn with every quarter turn.
    struct SWall
    {
        std::shared_ptr<qorgame::CStaticObject3D> m_model;
        std::shared_ptr<qorgame::CStaticObject3D> m_shadow;
        float m_radius = 0.0f;
        float m_ownAngle = 0.0f;
        float m_polarAngle = 0.0f;
        qorgame::Vec3f m_setUpPosition{0.0f, 0.0f, 0.0f};
        bool Placed() const { return m_model != nullptr && m_shadow != nullptr; }
    };

    struct SPlatform
    {
        qorgame::CStaticObject3D* m_model = nullptr;
        std::vector<SWall> m_walls;
        float m_angle = 0.0f;
        float m_turnStartAngle = 0.0f;
        float m_turnEndAngle = 0.0f;
        qorgame::Vec3f m_pathOrigin{0.0f, 0.0f, 0.0f};
        qorgame::Vec3f m_pathStep{kCellStep, -0.0f, -kCellStep};
        qorgame::Vec3f m_startPosition{0.0f, 0.0f, 0.0f};
        qorgame::Vec3f m_restPosition{0.0f, 0.0f, 0.0f};

        // The platform and its walls turned to `angle` about the platform's centre.
        void SetAngle(float angle);
        // The walls placed about `centre` at the platform's angle.
        void PlaceWalls(const qorgame::Vec3f& centre);
        // The model's place; the origin without a model.
        qorgame::Vec3f Position() const;
        // The beetle's place on cell (row, column).
        qorgame::Vec3f CellPosition(int32_t row, int32_t column) const;
    };

    struct SBeetle
    {
        qorgame::CStaticObject3D* m_model = nullptr;
        qorgame::CStaticObject3D* m_shadow = nullptr;
        qorgame::Vec3f m_tweenStart{0.0f, 0.0f, 0.0f};
        qorgame::Vec3f m_tweenEnd{0.0f, 0.0f, 0.0f};
        float m_radius = 0.0f;
        float m_turnStartAngle = 0.0f;
        float m_turnEndAngle = 0.0f;
    };

    static constexpr int32_t kLeftButton = 0;
    static constexpr int32_t kRightButton = 1;
    static constexpr int32_t kLaunchButton = 2;

    CLevel_e8B23_mg();
    ~CLevel_e8B23_mg() override;

    const SBeetleBoard& GetBoard() const { return m_board; }
    const SButton& GetButton(int32_t button) const { return m_buttons[static_cast<size_t>(button)]; }
    const SProgramSlot& GetSlot(int32_t slot) const { return m_slots[static_cast<size_t>(slot)]; }
    const SPlatform& GetPlatform(int32_t platform) const { return m_platforms[static_cast<size_t>(platform)]; }
    const SBeetle& GetBeetle() const { return m_beetle; }
    int32_t GetTurnCount() const { return m_turnCount; }
    int32_t GetStep() const { return m_step; }
    bool IsPressing() const { return m_phase == EPhase::Pressing; }
    bool IsTurning() const { return m_phase == EPhase::Turning; }
    bool IsSliding() const { return m_phase == EPhase::Sliding; }
    bool IsLaunching() const { return m_phase == EPhase::Launching; }
    bool IsResetting() const { return m_phase == EPhase::Resetting; }
    bool IsFailed() const { return m_phase == EPhase::Failed; }
    bool IsFinalAnimation() const { return m_phase == EPhase::FinalAnimation; }
    // Solved, skipped to the end or shown solved: the frame's latch.
    bool IsWon() const { return IsWinLatched(); }
    bool IsSkipping() const { return m_phase == EPhase::Skipping; }
    // Nothing runs: the board waits for the player's buttons.
    bool IsAwaitingInput() const { return m_phase == EPhase::Idle && !IsWinLatched(); }
    // The beetle model's place; the origin without one.
    qorgame::Vec3f BeetlePosition() const;

    void RenderAnchor(const SBackObject& record, size_t anchor) override;

protected:
    void OnBackStart() override;
    void OnSkip() override;
    void OnReload() override;
    bool OnOtherAction(const std::wstring& name, int32_t mode) override;
    void UpdatePuzzle(float seconds, qorgame::CMouseCursor* cursor) override;
    void ForgetSceneObjects() override;

private:
    // What the board is doing. One thing at a time: a button's press holds the board still, a run alternates slides
    // and turns, and the skip and the final animation take over whatever ran. Once the win is latched only the final
    // animation moves.
    enum class EPhase : uint8_t
    {
        // Waiting for the buttons.
        Idle,
        // A turn button's press animation (the pressed button).
        Pressing,
        // The launch button's press animation.
        Launching,
        Sliding,
        Turning,
        // The run ended short of the exit: the wait before the reset.
        Failed,
        Resetting,
        Skipping,
        FinalAnimation,
    };

    // The program, the phase, the pressed button and the timer cleared.
    void ClearState();
    void InitBoard();
    void InitProgramSlots();
    void InitPlatforms();
    void ResetWallCells();
    void UpdateInput(qorgame::CMouseCursor* cursor);
    // One frame of a button's press curve; true once it has ended.
    bool StepPress(SButton& button, float seconds);
    void UpdateButtonPress(float seconds);
    void UpdateLaunchPress(float seconds);
    void UpdateFailure(float seconds);
    void StartRun();
    void FindSlideTarget();
    // The slide from the beetle's place to its (new) cell prepared, with its sound when it is not tiny.
    void StartSlide();
    void UpdateSlide(float seconds);
    bool CheckExit();
    void PrepareTurn();
    void UpdateTurn(float seconds);
    void ResetProgram();
    // The beetle's hop home and the platform's turn back to 0, shared by the reset and the skip.
    void PrepareHop(const qorgame::Vec3f& to);
    // One frame of the hop; true once it has ended.
    bool StepHop(float seconds);
    void UpdateReset(float seconds);
    void StartSkip();
    void UpdateSkip(float seconds);
    void UpdateFinalAnimation(float seconds);
    void ShowSolvedBoard();
    // The platforms `lift` above their rest places (toward greater z), each wall kept on its platform.
    void LiftPlatforms(float lift);
    void MoveBeetle(const qorgame::Vec3f& at);
    void SpinSlotsIfUsed();
    SPlatform& Current() { return m_platforms[static_cast<size_t>(m_board.platform)]; }
    // The board is set up ("a_back_start" ran): the actions that move it need its platforms.
    bool Built() const { return m_platforms.size() == 2; }

    std::vector<SButton> m_buttons;
    SButton* m_pressedButton = nullptr;
    std::vector<SProgramSlot> m_slots;
    int32_t m_turnCount = 0;
    int32_t m_step = 0;
    int32_t m_capacity = SBeetleBoard::kCapacity;
    std::vector<SPlatform> m_platforms;
    qorgame::Vec3f m_wallGridOffset{-182.0f, 0.0f, 184.0f};
    qorgame::Vec3f m_wallGridStep{90.25f, -0.0f, -90.5f};
    SBeetle m_beetle;
    // The walls' cells, the current platform and the beetle's cell.
    SBeetleBoard m_board;
    EPhase m_phase = EPhase::Idle;
    // The progress 0..1 of whichever animation the phase runs.
    float m_timer = 0.0f;
};
