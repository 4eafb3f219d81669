#pragma once
// The base of the game's pop-up windows and menus: a plain form with a dim-screen model drawn behind it (faded with
// it), decorations that move on their own (feathers on a damped spring, gears spinning while a power runs down) and
// the shared open and close sounds. Which widgets move is decided by one shared decoration file, so any window whose
// form has a widget of a listed name gets the movement. Main thread only.

#include <cstdint>
#include <memory>
#include <vector>

#include "gui/GUIForm.h"
#include "interface/ShowAnimation.h"
#include "objects/StaticObject3D.h"

namespace qorgame
{

class CBaseWindowAnimation : public CGUIForm
{
public:
    // A widget that swings; the object is a child of the form, not owned.
    struct SFeather
    {
        CGUIBaseObject* object = nullptr;
        int32_t direction = 1;
        float maxAngle = 0.017453292f * 25.0f;
        float minAngle = -0.017453292f * 25.0f;
        float angle = 0.0f;
        float velocity = 0.0f;
        float acceleration = 0.0f;
        float force = 0.15f;
        float damping = 0.38f;
        float stiffness = 0.21f;
    };
    // A widget that spins; the object is a child of the form, not owned.
    struct SGear
    {
        CGUIBaseObject* object = nullptr;
        int32_t direction = 1;
        float speed = 3.0f;
    };

    static constexpr const wchar_t* kDecorationFile = L"Interface/windows/basewindowanimation.xml";
    static constexpr const wchar_t* kDimModelFile = L"i_game_panel.qorm";
    static constexpr const wchar_t* kDimModelName = L"S_ScreenAlpha";
    static constexpr uint32_t kDimModelFlags = 0x10209;
    static constexpr float kDimShare = 0.7f;
    static constexpr const wchar_t* kOpenSound = L"I_Otkrytie_okna";
    static constexpr const wchar_t* kCloseSound = L"I_Zakrytie_okna";

    CBaseWindowAnimation();
    ~CBaseWindowAnimation() override;
    CBaseWindowAnimation(const CBaseWindowAnimation&) = delete;
    CBaseWindowAnimation& operator=(const CBaseWindowAnimation&) = delete;

    // 0: the decorations start (push on, full gear power); 1: the feathers are released; 2: the decorations stop;
    // any other value changes nothing. True.
    virtual bool Show(int32_t state);
    // The dim at 0.7 x dimAlpha, the form at formAlpha.
    virtual void SetAlphaWithDim(float formAlpha, float dimAlpha);

    // Hidden: 0. Otherwise the widgets' update when a cursor is passed (0 without one), then the decorations, then,
    // only with a cursor (a window passes one while it takes input), the window's reading of its widgets' events
    // (TakeWidgetEvents) and last the way out by Escape: Escape went down this frame while TakesEscape, or the pad's
    // B was released while TakesPadBack, runs CloseByEscape once.
    int32_t Update(float dt, CMouseCursor* cursor) override;
    // Hidden: true, nothing drawn. Otherwise the dim (when there is one), then the form.
    bool Render() override;
    // The dim at 0.7 x alpha, the form at alpha.
    void SetAlpha(float alpha) override;
    // Deletes the dim and empties the decoration lists, then releases the form (and with it the decorated children).
    bool Release(int32_t mode) override;

    const std::vector<SFeather>& GetFeathers() const { return m_feathers; }
    const std::vector<SGear>& GetGears() const { return m_gears; }
    CStaticObject3D* GetScreenDim() const { return m_screenDim.get(); }
    float GetGearPower() const { return m_gearPower; }
    int32_t GetFeatherPush() const { return m_featherPush; }

protected:
    // What a window says about closing by Escape; the rule itself is the base's, in Update. Whether Escape closes
    // the window now (in which of its show states), whether the pad's B does too, and what closing means for it. By
    // default a window takes neither. A window that takes them only while it stands still ignores an Escape in the
    // frame its own choice started the way out, so the choice is not undone.
    virtual bool TakesEscape() const { return false; }
    virtual bool TakesPadBack() const { return false; }
    virtual void CloseByEscape() {}
    // A window that reads its buttons' events itself (rather than through their commands) reads them here: after
    // the widgets' update and before the way out by Escape, so that a choice clicked in Escape's frame has started
    // its own way out when the base asks TakesEscape. Nothing by default.
    virtual void TakeWidgetEvents() {}

    // The form, then the dim model, then the decorations of the shared file. The form's own result, or true when
    // the decoration file cannot be read.
    bool LoadProperty(TiXmlElement* element, bool root, uint32_t flags) override;
    using CGUIForm::LoadProperty;

    // The show of a window that stands still (0), appears (1) or disappears (-1), with its animation's phase. An
    // appear starts from phase 0 with the open sound, the feathers pushed, the gears at full power and the form
    // transparent; a disappear with the close sound and the decorations stopping.
    void BeginAppear(int32_t& state, float& phase);
    void BeginDisappear(int32_t& state, float& phase);
    // One step of the appear or disappear: the form's alpha with its dim, its scale and place; an appear that ends
    // releases the feathers, and either end stands still and draws flat. True when a disappear ended, for the
    // window's own end steps.
    bool StepShow(int32_t& state, float& phase, const SShowAnimationConstants& appear,
                  const SShowAnimationConstants& disappear, float dt);

    std::vector<SFeather> m_feathers;
    int32_t m_featherPush = 0;
    std::vector<SGear> m_gears;
    float m_gearPower = 0.0f;
    std::unique_ptr<CStaticObject3D> m_screenDim;

private:
    void LoadDecorations(TiXmlElement* root);
};

} // namespace qorgame
