#pragma once
// The game's one top-level window over the platform's window layer: created centred on the desktop, switched
// between windowed and full-screen presentation, and handing every message to the procedure given to Init.

#include <string>

#include "window/BaseWindowSystem.h"
#include "window/WindowPlatform.h"

namespace qorcore
{

class CWindowSystemWinClassic : public CBaseWindowSystem
{
public:
    CWindowSystemWinClassic();

    qormath::Rect2<int> GetClientRect() override;
    ~CWindowSystemWinClassic() override;
    virtual bool InitializeClassex(uint32_t icon);
    // The outer rectangle of the window for a client size: centred on the desktop rectangle when windowed, at
    // the origin with the stored size in full screen.
    virtual qorplatform::SRect InitializeRectWindow(int width, int height, bool fullScreen, bool log);
    virtual bool InitializeWindow(const qorplatform::SRect& rect, uint32_t style, qorplatform::WindowHandle parent);
    virtual uint32_t GetWindowStylePr(bool fullScreen);
    virtual bool Init(const wchar_t* title, uint32_t icon, int width, int height, bool fullScreen,
                      qorplatform::WindowProcedure procedure, qorplatform::WindowHandle parent);
    // Creates the window when there is none, then applies the size and presentation. `flag` is not used here.
    virtual bool ReInit(int width, int height, bool fullScreen, bool flag, qorplatform::WindowHandle parent);
    virtual void CorrectSizeWindow(int width, int height, bool flag);
    virtual void SetSizeDesktop(int width, int height, const qorplatform::SRect& desktop);
    virtual int GetWidthDesktop();
    virtual int GetHeightDesktop();
    virtual bool ShowWindow();
    virtual qorplatform::WindowHandle GetHWND();
    virtual bool IsFullScreen();
    virtual bool IsActive();
    virtual bool IsFocus();
    virtual qormath::Rect2<int> GetWindowRect();

    // The procedure of the window class: forgets the window when it is destroyed and passes every message on.
    static int64_t WndProc(qorplatform::WindowHandle window, const qorplatform::SWindowMessage& message);

    static constexpr const char* kClassName = "QOR Class name";
    static constexpr uint32_t kWindowedStyleAtStart = 0x00CB0000u;
    static constexpr uint32_t kClearMinMaxMask = 0xDEFFFFFFu;

protected:
    // Class-wide: there is one window.
    static qorplatform::SWindowClass m_ClassEx;
    static qorplatform::WindowProcedure m_HWndProc;
    static qorplatform::WindowHandle m_Hwnd;
    static bool m_bRegClass;
    static std::wstring m_sWName;

    bool m_bFullScreen = false;
    int m_iWidth = 0;
    int m_iHeight = 0;
    int m_iDesktopWidth = 0;
    int m_iDesktopHeight = 0;
    qorplatform::SRect m_rDesktop;
    uint32_t m_dwSavedStyle = kWindowedStyleAtStart;
    qorplatform::SWindowPlacement m_SavedPlacement;
    bool m_bSavedTopMost = false;
};

CBaseWindowSystem* CGlobalWindowSystemGetInstance();
CWindowSystemWinClassic* CGlobalWindowSystemGetInstance2();
void GlobalWindowSystemDestroy();

} // namespace qorcore
