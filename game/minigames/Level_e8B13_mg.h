#pragma once
// The crystal beams of back 13 ("e8back_13_mg.xml", SCrystalBeamsBoard's rules): nine glows on nine crystals,
// joined by sixteen beams that stretch between them. A click on a crystal picks its glow, a click on another swaps
// the two in half a second; the beams follow. Solved when the glows read 0 to 8 or 8 to 0: "a_win_mg_e8b13mg", then a
// pause of about 3.3 s and a fade-out that lasts until the scene is left. While the player has not found the clue
// ("find", "we_dont_see_podskazku_e8b13mg" 1) two swaps are allowed, without a win test, then a click shows a tip;
// the clue's action makes the board active ("find", "active_mg_e8b13mg" 1) and fades the beams in. The class loads
// the beams and glows from "e8back_13_mg.qorm" and draws them after the crystal "s_new_kristal5"; the crystals' zones
// are the scene's. Input only with a cursor. Main thread only.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "minigames/CrystalBeamsBoard.h"
#include "minigames/MiniGameLevel.h"

namespace qorgame
{
class CStaticObject3D;
class CTriangleObject3D;
} // namespace qorgame

class CLevel_e8B13_mg : public CMiniGameLevel
{
public:
    static constexpr const SMiniGameRow& kRow = MiniGameRowOf(L"CLevel_e8B13_mg");
    static constexpr SMiniGameFit kFit = {0.0f, false, 740.0f, 740.0f};
    static constexpr const wchar_t* kModelFile = L"e8back_13_mg.qorm";
    static constexpr uint32_t kModelFlags = 0x10009;
    static constexpr const wchar_t* kGlowModel = L"s_new_sveshenie";
    // The scene record after which the class draws.
    static constexpr const wchar_t* kEntry = L"s_new_kristal5";
    // 1 while the player has not found the clue.
    static constexpr const wchar_t* kClueValue = L"we_dont_see_podskazku_e8b13mg";
    static constexpr const wchar_t* kLockedTip = L"t_we_dont_see_e8b13";
    static constexpr const wchar_t* kFadeInAction = L"need_vis_sadanie_e8b13mg";
    // Swaps a player without the clue may make.
    static constexpr int32_t kSwapsWithoutClue = 2;
    // Rates per second: a swap and the skip take half a second, a fade half a second, the closing pause 1 / 0.3 s.
    static constexpr float kSwapRate = 2.0f;
    static constexpr float kSkipRate = 2.0f;
    static constexpr float kFadeRate = 2.0f;
    static constexpr float kPauseRate = 0.3f;

    using ModelPtr = std::shared_ptr<qorgame::CStaticObject3D>;

    struct SGlow
    {
        ModelPtr model;
        qorgame::Vec3f moveStart{0.0f, 0.0f, 0.0f};
        qorgame::Vec3f moveEnd{0.0f, 0.0f, 0.0f};
        qorgame::Vec3f position{0.0f, 0.0f, 0.0f};
        float alpha = 0.0f;
    };
    struct SBeam
    {
        ModelPtr model;
        qorgame::Vec3f start{0.0f, 0.0f, 0.0f};
        qorgame::Vec3f end{0.0f, 0.0f, 0.0f};
        int32_t fromGlow = -1;
        int32_t toGlow = -1;
        int32_t colour = 0;
        float alpha = 0.0f;
        // The model's extent along its x right after loading.
        float baseLength = 0.0f;
    };
    struct SCrystalPlace
    {
        qorgame::CTriangleObject3D* zone = nullptr;
    };

    CLevel_e8B13_mg();
    ~CLevel_e8B13_mg() override;

    const SCrystalBeamsBoard& GetBoard() const { return m_Board; }
    const std::vector<SBeam>& GetBeams() const { return m_Beams; }
    const std::vector<SGlow>& GetGlows() const { return m_Glows; }
    const std::vector<SCrystalPlace>& GetPlaces() const { return m_Places; }
    int32_t GetSelectedGlow() const { return m_SelectedGlow; }
    int32_t GetOtherGlow() const { return m_OtherGlow; }
    int32_t GetSelectedPlace() const { return m_SelectedPlace; }
    int32_t GetOtherPlace() const { return m_OtherPlace; }
    int32_t GetSwapsWithoutClue() const { return m_SwapsWithoutClue; }
    bool IsSkipping() const { return m_Phase == EPhase::Skipping; }
    bool IsSwapping() const { return m_Phase == EPhase::Swapping; }
    // The pause after the win or the skip, before the fade-out steps.
    bool IsSolved() const { return m_Phase == EPhase::ClosingPause; }
    bool IsFadingOut() const { return m_Phase == EPhase::ClosingPause || m_Phase == EPhase::FadingOut; }
    bool IsFadingIn() const { return m_bFadingIn; }
    float GetProgress() const { return m_Progress; }
    float GetPauseProgress() const { return m_PauseProgress; }
    // Whether the board takes input now: active, or the clue missing and swaps left.
    bool IsOpen() const;
    // A place's crystal: its zone's position, the origin without one.
    qorgame::Vec3f PlacePosition(int32_t place) const;

    // After "s_new_kristal5": the beams, the glows, the swapping ones again on top and the selection in red.
    void RenderAnchor(const SBackObject& record, size_t anchor) override;

protected:
    void OnBackStart() override;
    void OnSkip() override;
    void OnReload() override;
    // "need_vis_sadanie_e8b13mg" starts the fade-in.
    bool OnOtherAction(const std::wstring& name, int32_t mode) override;
    void UpdatePuzzle(float seconds, qorgame::CMouseCursor* cursor) override;
    void ForgetSceneObjects() override;

private:
    // Playing: a crystal may be picked. Swapping: two glows trade places. Skipping: every glow flies home.
    // ClosingPause: solved or skipped, a short pause. FadingOut: the beams and glows fade out for good.
    enum class EPhase : uint8_t
    {
        Playing,
        Swapping,
        Skipping,
        ClosingPause,
        FadingOut,
    };

    void Build();
    void Reset();
    void PlaceGlow(SGlow& glow, const qorgame::Vec3f& at);
    // Every beam between its two glows' current positions.
    void PlaceBeams();
    void ApplyAlphas();
    void UpdateInput(qorgame::CMouseCursor* cursor);
    void UpdateSwap(float seconds);
    void UpdateSkip(float seconds);
    void UpdateFadeIn(float seconds);
    void UpdateFadeOut(float seconds);
    void UpdateClosingPause(float seconds);
    void TestWin();
    bool OverPlace(int32_t place, const qorgame::Vec3f& at) const;

    SCrystalBeamsBoard m_Board;
    std::vector<SBeam> m_Beams;
    std::vector<SGlow> m_Glows;
    std::vector<SCrystalPlace> m_Places;
    int32_t m_SelectedGlow = -1;
    int32_t m_OtherGlow = -1;
    int32_t m_SelectedPlace = -1;
    int32_t m_OtherPlace = -1;
    int32_t m_SwapsWithoutClue = 0;
    EPhase m_Phase = EPhase::Playing;
    // The beams and glows fade in on their action; a skip or the win's pause comes first.
    bool m_bFadingIn = false;
    float m_Progress = 0.0f;
    float m_PauseProgress = 0.0f;
};
