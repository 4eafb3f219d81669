#pragma once
// The lizard trap of back 24 ("e8back_24_mg3.xml"): a board of 14 x 6 cells with stones and stalactites
// (CLizardTrapBoard's rules). A click on a free cell sets a glowing cone there and the lizard takes one step; a lizard
// without a free neighbour is caught, and a feather flies from its back to the next slot of the three-feather
// display, swinging into place. The first two catches run "a_next_level_mg3_e8b24mg3" (the scene's data starts it
// again, and the saved count builds the next level), the third the win, with achievement 14 under 180 s of play.
// Input only while ("find", "active_mg3_e8b24mg3") is 1, no turn runs and the lizard is free; a caught lizard ends
// the level, so no reload is taken until the next start. The feather count is saved at "back_jpeg" (int) when the
// lizard is caught and the play time at "s_e8b24_pero1" (float); the board is drawn at "back_jpeg", after the
// background. The lizard's part animations, the template rays and the slots are objects of the scene, which the
// class draws and advances itself. Main thread only.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "minigames/LizardFeather.h"
#include "minigames/LizardTrapBoard.h"
#include "minigames/MiniGameLevel.h"
#include "scenes/PropertyTween.h"

namespace qorgame
{
class CStaticObject3D;
}
class CMaxAnim2;
class CROLuchi;

class CLevel_e8B24_mg3 : public CMiniGameLevel
{
public:
    static constexpr const SMiniGameRow& kRow = MiniGameRowOf(L"CLevel_e8B24_mg3");
    static constexpr SMiniGameFit kFit = {0.0f, false, 740.0f, 740.0f};
    static constexpr const wchar_t* kModelFile = L"e8back_24_mg3.qorm";
    static constexpr const wchar_t* kRenderRecord = L"back_jpeg";
    static constexpr const wchar_t* kTimeRecord = L"s_e8b24_pero1";
    static constexpr const wchar_t* kNextLevelAction = L"a_next_level_mg3_e8b24mg3";
    static constexpr const wchar_t* kResetAction = L"a_reset_progress_e8b24mg3";
    static constexpr uint32_t kModelFlags = 0x10009;
    static constexpr int32_t kAchievement = 14;
    static constexpr float kAchievementSeconds = 180.0f;
    static constexpr int32_t kFeathers = 3;
    // The lizard's parts stand this far from the centre of its cell.
    static constexpr float kPartOffsetX = -229.0f;
    static constexpr float kPartOffsetZ = 79.0f;
    // The parts play this many times faster than the game's clock.
    static constexpr float kPartRate = 4.0f;
    static constexpr int32_t kPartsPerSet = 17;

    struct SCone
    {
        std::vector<std::shared_ptr<CROLuchi>> m_Rays;
        std::shared_ptr<qorgame::CStaticObject3D> m_Cone3;
        std::shared_ptr<qorgame::CStaticObject3D> m_Cone2;
        std::shared_ptr<qorgame::CStaticObject3D> m_Cone1;
        std::shared_ptr<PropertyInterpolator<float>> m_Change;
        bool m_bPlacing = false;
        std::shared_ptr<PropertyInterpolator<float>> m_Fade;
        bool m_bDone = false;
    };
    struct SLizard
    {
        std::vector<CMaxAnim2*> m_WalkLeft;
        std::vector<CMaxAnim2*> m_WalkRight;
        std::vector<CMaxAnim2*> m_WalkUp;
        std::vector<CMaxAnim2*> m_WalkDown;
        std::vector<CMaxAnim2*> m_CaughtParts;
        std::vector<CMaxAnim2*> m_AllParts;
        // The feather on the lizard's back, one per set, hidden at the catch.
        std::vector<CMaxAnim2*> m_BackFeathers;
        int32_t m_Direction = 0;
        int32_t m_LastDirection = 0;
        std::shared_ptr<PropertyInterpolator<float>> m_Fade;
        SLizardCell m_StartCell;
        CLizardFeather m_Feather;
        bool m_bDone = false;
    };
    struct SProgressSegment
    {
        qorgame::CStaticObject3D* m_Model = nullptr;
        std::shared_ptr<PropertyInterpolator<float>> m_Fade;
    };
    struct SProgressBar
    {
        std::vector<SProgressSegment> m_Segments;
        int32_t m_Filled = 0;
        int32_t m_Total = kFeathers;
        // Each slot fades in while filled and out while empty; an arrival never starts a return.
        void Update(float dt);
    };

    CLevel_e8B24_mg3();
    ~CLevel_e8B24_mg3() override;

    const CLizardTrapBoard& GetBoard() const { return m_Board; }
    CLizardTrapBoard& GetBoard() { return m_Board; }
    const std::vector<SCone>& GetCones() const { return m_Cones; }
    const std::vector<std::shared_ptr<qorgame::CStaticObject3D>>& GetBlockModels() const { return m_BlockModels; }
    const SLizard& GetLizard() const { return m_Lizard; }
    SLizard& GetLizard() { return m_Lizard; }
    const SProgressBar& GetProgress() const { return m_Progress; }
    bool IsBusy() const { return m_bBusy; }
    int32_t GetPendingAnimations() const { return m_PendingAnimations; }
    bool IsCaught() const { return m_bCaught; }
    bool IsSkipping() const { return m_bSkipping; }
    float GetPlayTime() const { return m_PlayTime; }
    bool IsBuilt() const { return m_bBuilt; }

    void RenderAnchor(const SBackObject& record, size_t anchor) override;

    // The steps of the game, public for the tests as the scene runs them.
    // A click on the free cell: the cones age, one is set down, the lizard steps or is caught.
    void Turn(const SLizardCell& cell);
    void CatchLizard();
    void UpdateCatch(float dt);
    void ReloadLevel();
    // The lizard's parts at the cell (plus their offset) and the board's lizard there.
    void SetLizardCell(const SLizardCell& cell);

protected:
    void OnBackStart() override;
    void OnSkip() override;
    void OnReload() override;
    bool OnOtherAction(const std::wstring& name, int32_t mode) override;
    void UpdatePuzzle(float seconds, qorgame::CMouseCursor* cursor) override;
    void ForgetSceneObjects() override;

private:
    void ResetGame();
    void BuildBoard();
    void StartLevel();
    void HandleInput(qorgame::CMouseCursor* cursor);
    void UpdateTraps(float dt);
    void UpdateCone(SCone& cone, int32_t turnsLeft, float dt);
    void UpdateRays(SCone& cone, int32_t turnsLeft);
    void ApplyConeAlpha(SCone& cone, int32_t turnsLeft, float alpha);
    void StartStep(int32_t direction);
    void UpdateLizard(float dt);
    void SetPartsAlpha(float alpha);
    void RenderCone(const SCone& cone, int32_t turnsLeft);
    void RenderLizard();
    std::vector<CMaxAnim2*>* PartsOf(int32_t direction);

    CLizardTrapBoard m_Board;
    // Parallel to the board's blocks (its first elements); null where a model failed to load.
    std::vector<std::shared_ptr<qorgame::CStaticObject3D>> m_BlockModels;
    std::vector<SCone> m_Cones;
    SLizard m_Lizard;
    SProgressBar m_Progress;
    bool m_bBuilt = false;
    bool m_bBusy = false;
    int32_t m_PendingAnimations = 0;
    bool m_bCaught = false;
    bool m_bSkipping = false;
    float m_PlayTime = 0.0f;
};
