#pragma once
// The mouse over the platform: it polls the system cursor every pass, reports buttons let go outside the window,
// moves the system cursor on request and shows or hides it over the game window as wanted.

#include "input/BaseInputMouse.h"
#include "input/InputPlatform.h"

namespace qorcore
{

class CInputMouseWinClassic : public CBaseInputMouse
{
public:
    CInputMouseWinClassic();
    bool Init() override;
    // Moves the system cursor to a client point of the main window when the position changes.
    void SetPosition(const qormath::Vec2<float>& position) override;
    void SetPosition(const qormath::Vec3<float>& position) override;
    void Update() override;
    void SetVisibleSystemCursor(bool visible, bool apply) override;
    void ShowSystemCursor(bool show) override;
    void SetArrowSystemCursor() override;
    void PreCallbacksUpdate() override;
    // Whether the mouse position lies within the main window's client rectangle, bounds included.
    bool IsCursorInWindow() override;
    bool Release() override;
    ~CInputMouseWinClassic() override;
    // Applies the wanted visibility to the system cursor; `force` shows it and sets the arrow even when shown.
    virtual void UpdateVisibleSysCursor(bool force);

protected:
    void RaiseShowCount();
    void LowerShowCount();

    qorplatform::CursorHandle m_hArrow = qorplatform::CursorHandle::None;
    bool m_bCursorOutside = true;
};

CBaseInputMouse* CGlobalMouseGetInstance();
CInputMouseWinClassic* CGlobalMouseGetInstance2();
void GlobalMouseDestroy();

} // namespace qorcore
