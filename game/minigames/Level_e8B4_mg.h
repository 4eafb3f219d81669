#pragma once
// The plank pallets of back 4 ("e8back_4_mg.xml"): a staircase built in three stages over SPlankPallets' rules. The
// player drags planks onto the pallet of the stage; a plank whose feet fit slides onto the cell row, one taken off
// the pallet frees its cells and may let a loose plank slide in, a right press while holding sends the plank back.
// Covering every cell zooms the stairs out, shrinks and closes up the finished planks and fades the next pallet's
// planks in; the stage reached is kept in the saved integer of "s_top_gamma1" and a visit resumes there. Covering the
// top pallet wins ("a_win_mg_e8b4mg", "b4_mg"); the skip flies the stage's planks to their solution (no win, the
// stage kept), the reload flies them home. Input while ("find", "active_mg_e8b4mg") is 1; the planks and the pallet
// are drawn at the custom entry "s_top_gamma1". Main thread only.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "minigames/MiniGameLevel.h"
#include "minigames/PlankPalletsBoard.h"
#include "scenes/PropertyTween.h"

namespace qorgame
{
class CStaticObject3D;
class CTriangleObject3D;
} // namespace qorgame

class CLevel_e8B4_mg : public CMiniGameLevel
{
public:
    static constexpr const SMiniGameRow& kRow = MiniGameRowOf(L"CLevel_e8B4_mg");
    static constexpr SMiniGameFit kFit = {0.0f, false, 740.0f, 740.0f};
    static constexpr const wchar_t* kModelFile = L"e8back_4_mg.qorm";
    static constexpr const wchar_t* kZoneFile = L"e8back_4_mg.qort";
    static constexpr uint32_t kModelFlags = 0x10009;
    static constexpr uint32_t kZoneFlags = 9;
    static constexpr const wchar_t* kEntryName = L"s_top_gamma1";
    static constexpr const wchar_t* kItemPause = L"del_push_e6b3doska";
    // Tab held shows the planks' pick meshes.
    static constexpr uint8_t kPickKey = 9;

    using FloatTween = PropertyInterpolator<float>;
    using VecTween = PropertyInterpolator<qorgame::Vec3f>;

    struct Plank
    {
        // Its row of the rules' table.
        int32_t m_iEntry = 0;
        uint32_t m_uFeet = 0;
        int32_t m_Width = 0;
        std::shared_ptr<FloatTween> m_Highlight;
        std::shared_ptr<FloatTween> m_PlacedShade;
        std::shared_ptr<VecTween> m_Lift;
        std::shared_ptr<FloatTween> m_Shrink;
        std::shared_ptr<VecTween> m_Compress;
        std::shared_ptr<FloatTween> m_FadeIn;
        std::shared_ptr<VecTween> m_Fly;
        std::shared_ptr<FloatTween> m_Squash;
        qorgame::Vec3f m_Home{-80.0f, 0.0f, 330.0f};
        qorgame::Vec3f m_Target{0.0f, 0.0f, 0.0f};
        std::shared_ptr<qorgame::CStaticObject3D> m_Model;
        std::shared_ptr<qorgame::CStaticObject3D> m_SelModel;
        std::shared_ptr<qorgame::CStaticObject3D> m_FurnitureModel;
        std::shared_ptr<qorgame::CTriangleObject3D> m_PickMesh;
        // -1 loose; 0..16 the cell of its first foot; 200 placed on a finished pallet at the start; 100 flown home
        // by the skip.
        int32_t m_Slot = -1;
        float m_Fade = 1.0f;
    };
    struct Pallet
    {
        std::vector<std::shared_ptr<Plank>> m_Planks;
        SPlankPallets m_Cells;
        std::shared_ptr<FloatTween> m_Timer;
        std::shared_ptr<VecTween> m_Move;
        std::shared_ptr<FloatTween> m_Scale;
        std::shared_ptr<FloatTween> m_Alpha;
        qorgame::CStaticObject3D* m_Model = nullptr;
    };

    CLevel_e8B4_mg();
    ~CLevel_e8B4_mg() override;

    // --- Read by the tests as the scene runs.
    int32_t GetLevel() const { return m_Level; }
    const std::vector<std::shared_ptr<Pallet>>& GetPallets() const { return m_Pallets; }
    Pallet* GetPallet() const { return m_Pallet; }
    Pallet* GetPrevPallet() const { return m_PrevPallet; }
    const std::vector<qorgame::Vec3f>& GetSlots() const { return m_Slots; }
    const std::shared_ptr<Plank>& GetHeld() const { return m_Held; }
    const std::shared_ptr<Plank>& GetDisplaced() const { return m_Displaced; }
    bool IsHolding() const { return m_bHolding; }
    bool IsPlaying() const { return m_bPlaying; }
    bool IsFadingIn() const { return m_bFadingIn; }
    bool IsFinished() const { return IsWinLatched(); }
    bool IsReloading() const { return m_bReloading; }
    bool IsSkipping() const { return m_bSkipping; }
    bool IsChangingStage() const { return m_TransitionTimer && m_TransitionTimer->m_forward; }
    bool IsSliding() const;
    const std::vector<qorgame::CStaticObject3D*>& GetStairObjects() const { return m_StairObjects; }
    qorgame::CStaticObject3D* GetBack() const { return m_Back; }
    // A plank's place: its model's, else its decoration's, else its pick mesh's, else the origin.
    static qorgame::Vec3f PlankPosition(const Plank& plank);
    static void MovePlank(Plank& plank, const qorgame::Vec3f& at);
    static void ScalePlank(Plank& plank, float scale);
    static void SetPlankAlpha(Plank& plank, float alpha);

    void RenderAnchor(const SBackObject& record, size_t anchor) override;

protected:
    void OnBackStart() override;
    void OnSkip() override;
    void OnReload() override;
    bool OnOtherAction(const std::wstring& name, int32_t mode) override;
    void UpdatePuzzle(float seconds, qorgame::CMouseCursor* cursor) override;
    void ForgetSceneObjects() override;

private:
    void ResetGame();
    void BuildSlots(int32_t pallet);
    void PlacePrevPallet();

    // --- Handling.
    void HandlingStep(float dt, qorgame::CMouseCursor* cursor);
    bool TakePlank(qorgame::CMouseCursor* cursor, bool placed);
    void DragPlank(qorgame::CMouseCursor* cursor);
    void DropPlank();
    int32_t DropCellOf(const Plank& plank) const;
    void MarkCells(const Plank& plank, bool covered);
    void RefillFreedCells();
    void ClearHold();
    void DropSlideStep(float dt);
    void CancelFlightStep(float dt);
    void RefillSlide(float dt);
    void TweenUpkeep(float dt);
    void SquashStep(Plank& plank, float dt, bool held);

    // --- Stages.
    void CompleteStage();
    void StageChangeStep(float dt);
    void FadeInStep(float dt);
    void FlightStep(float dt, bool skip);

    // --- Drawing.
    void DrawPlankList(const Pallet& pallet, void (CLevel_e8B4_mg::*draw)(const Plank&), bool placed);
    void DrawLayers(const Pallet& pallet);
    void DrawShadows(const Plank& plank);
    void DrawBody(const Plank& plank);
    void DrawFurniture(const Plank& plank);
    void DrawHighlight(const Plank& plank);
    void DrawFull(const Plank& plank);

    std::vector<qorgame::CStaticObject3D*> m_StairObjects;
    qorgame::CStaticObject3D* m_Back = nullptr;
    std::shared_ptr<FloatTween> m_StairsZoom;
    std::shared_ptr<FloatTween> m_BackZoom;
    std::vector<std::shared_ptr<Pallet>> m_Pallets;
    std::vector<qorgame::Vec3f> m_Slots;
    Pallet* m_Pallet = nullptr;
    Pallet* m_PrevPallet = nullptr;
    int32_t m_Level = -1;
    bool m_bHolding = false;
    std::shared_ptr<Plank> m_Held;
    std::shared_ptr<Plank> m_Displaced;
    int32_t m_HeldIndex = -1;
    qorgame::Vec3f m_GrabOffset{0.0f, 0.0f, 0.0f};
    qorgame::Vec3f m_HeldStart{0.0f, 0.0f, 0.0f};
    qorgame::Vec3f m_DisplacedHome{0.0f, 0.0f, 0.0f};
    int32_t m_HeldSlot = -1;
    std::shared_ptr<VecTween> m_DropTween;
    std::shared_ptr<VecTween> m_DisplacedTween;
    std::shared_ptr<VecTween> m_ReturnTween;
    std::shared_ptr<FloatTween> m_TransitionTimer;
    std::shared_ptr<FloatTween> m_ItemTimer;
    bool m_bPlaying = true;
    bool m_bFadingIn = false;
    bool m_bReloading = false;
    bool m_bSkipping = false;
    // Where the scene file put each pallet's model, so that a second start within one load places it alike.
    std::vector<qorgame::Vec3f> m_PalletBase;
};
