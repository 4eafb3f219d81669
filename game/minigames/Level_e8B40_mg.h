#pragma once
// The light path with sword traps of back 40 ("e8back_40_mg.xml"): 15 cells on 5 columns by 3 rows and 30 links
// (SLightPathBoard's rules). A click on a cell the lit one reaches over a usable link draws a light ray there (0.25 s);
// some links bring out one of six swords (0.25 s), which blocks a group of links. Every cell lit wins; a lit cell with
// no usable link left before that plays the trap sound, flashes the board for 1 s and resets it. Input only with a
// cursor while ("find", "active_mg_e8b40mg") is 1 (entered at any other value the start board shows and takes
// nothing); the win runs once per start. Each cell's brightness drives its light objects (CROLuchi, named by the
// table) and a red glow over its model, drawn at "s_mebel"; rays and swords are the class's own models ("a_luch" and
// "s_mech" of "e8back_40_mg.qorm"), drawn after "back" and kept on the scene's world matrix. Main thread only.

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "minigames/LightPathBoard.h"
#include "minigames/MiniGameLevel.h"

class CROLuchi;

namespace qorgame
{
class CStaticObject3D;
class CTriangleObject3D;
} // namespace qorgame

class CLevel_e8B40_mg : public CMiniGameLevel
{
public:
    static constexpr const SMiniGameRow& kRow = MiniGameRowOf(L"CLevel_e8B40_mg");
    static constexpr SMiniGameFit kFit = {0.0f, true, 740.0f, 740.0f};
    static constexpr const wchar_t* kModelFile = L"e8back_40_mg.qorm";
    static constexpr const wchar_t* kSwordModel = L"s_mech";
    static constexpr const wchar_t* kRayModel = L"a_luch";
    static constexpr uint32_t kModelFlags = 0x10009;
    // Rates per second: a ray, a sword and the skip's third of a second; the failure takes 1 s, its first half
    // brightening the board.
    static constexpr float kRayRate = 4.0f;
    static constexpr float kSwordRate = 4.0f;
    static constexpr float kSkipRate = 3.0f;
    static constexpr float kFlashRate = 3.0f;
    static constexpr float kFadeRate = 1.5f;
    static constexpr float kBrightRate = 4.0f;
    // Brightness of a visited cell, the previous cell after its ray, and the most a hovered cell takes.
    static constexpr float kVisitedBright = 0.5f;
    static constexpr float kPrevBright = 0.6f;
    static constexpr float kHoverBright = 0.5f;
    // Where a ray waits, out of sight, until its first move.
    static constexpr float kRayParkX = 2000.0f;

    struct SCell
    {
        qorgame::CStaticObject3D* m_pModel = nullptr;
        qorgame::CTriangleObject3D* m_pPick = nullptr;
        std::vector<CROLuchi*> m_arLights;
        int32_t m_iCol = 0;
        int32_t m_iRow = 0;
        float m_fBright = 0.0f;

        // Model and click area to that point.
        void SetCellPosition(const qorgame::Vec3f& at);
        // The model's position; the origin without a model.
        qorgame::Vec3f GetCellPosition() const;
        // Every light object takes the brightness as its alpha.
        void ApplyBrightness();
    };
    struct SRay
    {
        std::shared_ptr<qorgame::CStaticObject3D> m_pModel;
        float m_fLength = 0.0f;
        float m_fProgress = 0.0f;
    };
    struct SSword
    {
        std::shared_ptr<qorgame::CStaticObject3D> m_pModel;
        qorgame::Vec3f m_vHidden{0.0f, 0.0f, 0.0f};
        qorgame::Vec3f m_vShown{0.0f, 0.0f, 0.0f};
        float m_fValue = 0.0f;

        // The value (0 hidden to 1 out) and the model at its place between the two positions.
        void SetValue(float value);
    };
    struct SSwordPlace
    {
        qorgame::Vec3f shown;
        qorgame::Vec3f hidden;
        // The turn about the y axis, radians; none when `turned` is off.
        float turn;
        bool turned;
    };
    static const std::array<SSwordPlace, SLightPathBoard::kSwords> kSwordPlaces;
    // The light objects of each cell, in the order their brightness is applied.
    static const std::array<std::vector<const wchar_t*>, SLightPathBoard::kCells> kCellLights;

    CLevel_e8B40_mg();
    ~CLevel_e8B40_mg() override;

    const std::vector<SCell>& GetCells() const { return m_arCells; }
    const std::vector<SRay>& GetRays() const { return m_arRays; }
    const std::vector<SSword>& GetSwords() const { return m_arSwords; }
    const SLightPathBoard& GetBoard() const { return m_board; }
    int32_t GetSword() const { return m_iSword; }
    int32_t GetHover() const { return m_iHover; }
    int32_t GetRay() const { return m_iRay; }
    bool IsRayGrowing() const { return m_Phase == EPhase::RayGrowing; }
    bool IsSwordMoving() const { return m_Phase == EPhase::SwordMoving; }
    bool IsFailing() const { return m_Phase == EPhase::Failing; }
    bool IsFinished() const { return m_Phase == EPhase::Won; }
    bool IsSkipping() const { return m_Phase == EPhase::Skipping; }
    // The grid point of a cell before its fixed offset.
    qorgame::Vec3f GridPoint(int32_t cell) const;
    // The fixed offset each cell is moved by after the set-up.
    static qorgame::Vec3f CellOffset(int32_t cell);

    void RenderAnchor(const SBackObject& record, size_t anchor) override;

    // The steps of the puzzle, public for the tests as the scene runs them.
    void BuildBoard();
    void ResetBoard();
    void StartMove();
    void UpdateRayGrowth(float dt);
    void UpdateSwordStep(float dt);
    void CheckAfterMove();
    void UpdateFailure(float dt);
    void UpdateCellBrightness(float dt);
    void UpdateSkip(float dt);

protected:
    void OnBackStart() override;
    void OnSkip() override;
    void OnReload() override;
    void UpdatePuzzle(float seconds, qorgame::CMouseCursor* cursor) override;
    void ForgetSceneObjects() override;

private:
    // Idle: a cell may be clicked. RayGrowing: a ray reaches the clicked cell. SwordMoving: a trap rises from it.
    // Failing: no way is left and the board flashes before its reset. Skipping: the board fades to its reset.
    // Won: every cell is lit; clicks are still taken while the gating value allows.
    enum class EPhase : uint8_t
    {
        Idle,
        RayGrowing,
        SwordMoving,
        Failing,
        Skipping,
        Won,
    };

    void ClickTest(qorgame::CMouseCursor* cursor);
    void ClearFlags();

    std::vector<SSword> m_arSwords;
    std::vector<SCell> m_arCells;
    std::vector<SRay> m_arRays;
    SLightPathBoard m_board;
    int32_t m_iCols = SLightPathBoard::kCols;
    int32_t m_iRows = SLightPathBoard::kRows;
    qorgame::Vec3f m_vBoardStart{-509.0f, 0.0f, 306.0f};
    qorgame::Vec3f m_vBoardEnd{479.0f, 0.0f, -188.0f};
    qorgame::Vec3f m_vStep{247.0f, 0.0f, -247.0f};
    int32_t m_iSword = -1;
    int32_t m_iHover = -1;
    int32_t m_iRay = -1;
    EPhase m_Phase = EPhase::Idle;
    float m_fProgress = 0.0f;
};
