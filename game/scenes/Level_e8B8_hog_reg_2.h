#pragma once
// The key hooks of hidden-object region 2 of back 8 ("e8back_8_hog_reg_2.xml"): eleven keys lie in their places and
// eleven hooks wait on the furniture; the player hangs each key on its hook by dragging it there or by clicking the
// key and then the hook (the rules are SKeyHooksBoard's). Hook positions come from the key-frame animations
// "a_e8b8kluch<n>_1" (their targets stand at the hooks) plus a height of the hook's own. The class moves the scene's
// key models and draws the keys and hooks itself at "s_e8b8yaschik_mebel" and the carried key at "s_e8b8blyaxi_ten";
// solved, it draws only the hooks and the scene's own records show the hung keys. Input only while ("find",
// "active_minigame_h8r2") is 1. Nothing of the keys is saved: a start shows them in place, or hung when
// "complete_mg_h8r2" is 1. Main thread only.

#include <array>
#include <cstdint>
#include <string>

#include "scenes/KeyHooksBoard.h"
#include "scenes/RegionPuzzleLevel.h"

namespace qorgame
{
class CStaticObject3D;
class CTriangleObject3D;
} // namespace qorgame

class CLevel_e8B8_hog_reg_2 : public CRegionPuzzleLevel
{
public:
    static constexpr const wchar_t* kKeysEntry = L"s_e8b8yaschik_mebel";
    static constexpr const wchar_t* kCarryEntry = L"s_e8b8blyaxi_ten";
    static constexpr const wchar_t* kActiveValue = L"active_minigame_h8r2";
    static constexpr const wchar_t* kCompleteValue = L"complete_mg_h8r2";
    static constexpr const wchar_t* kWinAction = L"a_win_minigame_h8r2";

    CLevel_e8B8_hog_reg_2() = default;
    ~CLevel_e8B8_hog_reg_2() override = default;

    const SKeyHooksBoard& GetBoard() const { return m_Board; }
    qorgame::CStaticObject3D* GetHangingModel(int32_t key) const;
    qorgame::CStaticObject3D* GetLyingModel(int32_t key) const;
    qorgame::CStaticObject3D* GetHookModel(int32_t hook) const;

    void RenderAnchor(const SBackObject& record, size_t anchor) override;

protected:
    void OnBackStart() override;
    void OnSkip() override;
    void OnReload() override;
    void UpdatePuzzle(float seconds, qorgame::CMouseCursor* cursor) override;
    void ForgetSceneObjects() override;

private:
    struct SKeyParts
    {
        qorgame::CStaticObject3D* hanging = nullptr;
        qorgame::CStaticObject3D* lying = nullptr;
        qorgame::CTriangleObject3D* triangle = nullptr;
    };
    struct SHookParts
    {
        qorgame::CStaticObject3D* model = nullptr;
        qorgame::CTriangleObject3D* triangle = nullptr;
    };
    class CScenePicks;

    void InitKeysAndHooks();
    // The board's key places and turns to the scene's hanging models.
    void PlaceKeys();
    // The board's alphas to the models as they stand (a start, a skip, a reload).
    void ApplyAlphas();

    SKeyHooksBoard m_Board;
    std::array<SKeyParts, SKeyHooksBoard::kKeys> m_KeyParts{};
    std::array<SHookParts, SKeyHooksBoard::kKeys> m_HookParts{};
    bool m_bReady = false;
};
