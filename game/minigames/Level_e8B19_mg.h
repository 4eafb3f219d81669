#pragma once
// The lit parts of back 19 ("e8back_19_mg.xml"): 29 parts of a device that a click switches between lit and unlit
// with a short fade; solved when exactly the 13 parts of the pattern glow (SLitPartsBoard's rules). The parts show
// and take clicks only once the player has used the item on the scene ("push_e8b19chastmg_e8b19_mg" 1), and pause
// while the scroll is open or the scene's event 3 runs. Each part gets a click area of the class's own, loaded from
// the scene's zone file at the part's place, which follows the scene's world matrix. A value of 3 on entry shows the
// pattern at once; a skip fades it in. Main thread only.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "minigames/LitPartsBoard.h"
#include "minigames/MiniGameLevel.h"

namespace qorgame
{
class CStaticObject3D;
class CTriangleObject3D;
} // namespace qorgame

class CLevel_e8B19_mg : public CMiniGameLevel
{
public:
    static constexpr const SMiniGameRow& kRow = MiniGameRowOf(L"CLevel_e8B19_mg");
    static constexpr SMiniGameFit kFit = {0.85f, true, 740.0f, 790.0f};
    static constexpr float kMaxGlow = 0.2f;
    // Progress per second of a click's fade (0.25 s) and of the pattern's fade after a skip (0.5 s).
    static constexpr float kClickFadeRate = 4.0f;
    static constexpr float kSolutionFadeRate = 2.0f;
    // The record after which the parts are drawn.
    static constexpr const wchar_t* kAnchor = L"s_e8b19chastmg_5";
    static constexpr const wchar_t* kPickFile = L"e8back_19_mg.qort";
    static constexpr const wchar_t* kPickModel = L"tm_e8b19mg_chastmg_1";

    struct SPart
    {
        // The scene's model; null when the scene has none.
        qorgame::CStaticObject3D* m_pModel = nullptr;
        // The part's own click area; null when its shape failed to load.
        std::shared_ptr<qorgame::CTriangleObject3D> m_pPick;
        float m_fGlow = 0.0f;
        // The running fade: -1 none, 0 fading out, 1 fading in.
        int32_t m_iState = -1;
        float m_fAlpha = 0.0f;
        float m_fFrom = 0.0f;
        float m_fTo = 0.0f;
        // The model's place with its height 0.
        qorgame::Vec3f m_vPos{0.0f, 0.0f, 0.0f};
    };

    CLevel_e8B19_mg();
    ~CLevel_e8B19_mg() override;

    const SPart& GetPart(int32_t part) const { return m_arParts[static_cast<size_t>(part)]; }
    const SLitPartsBoard& GetBoard() const { return m_Board; }
    bool IsLit(int32_t part) const { return m_Board.lit[static_cast<size_t>(part)]; }
    int32_t GetSelected() const { return m_iSelected; }
    bool IsFinished() const { return IsWinLatched(); }
    bool IsFading() const { return m_bFading; }
    bool IsSolving() const { return m_bSolving; }

    void RenderAnchor(const SBackObject& record, size_t anchor) override;

protected:
    void OnBackStart() override;
    void OnSkip() override;
    void OnReload() override;
    void UpdatePuzzle(float seconds, qorgame::CMouseCursor* cursor) override;
    void ForgetSceneObjects() override;

private:
    void InitParts();
    void ResetParts();
    void UpdatePick(float seconds, qorgame::CMouseCursor* cursor);
    void UpdateClickFade(float seconds);
    void ShowSolution();
    void UpdateSolutionFade(float seconds);
    void SetPartAlpha(SPart& part, float alpha);
    bool ItemUsed() const;

    std::vector<SPart> m_arParts;
    SLitPartsBoard m_Board;
    // The part under the cursor this frame, or the one whose click fade runs; -1 for none.
    int32_t m_iSelected = -1;
    bool m_bFading = false;
    bool m_bSolving = false;
    float m_fProgress = 0.0f;
    qorgame::Vec3f m_vCursor{0.0f, 0.0f, 0.0f};
};
