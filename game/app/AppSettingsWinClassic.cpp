#include "app/AppSettingsWinClassic.h"

#include <algorithm>
#include <cmath>

#include "app/AppConfig.h"
#include "app/EmptyCursor.h"
#include "app/EngineGlobals.h"
#include "app/UserSettingsXml.h"
#include "core/DebugLog.h"
#include "input/InputMouseWinClassic.h"
#include "render/RenderSystemWinClassic.h"
#include "window/WindowPlatform.h"

namespace
{
constexpr int32_t kFormatCode = 1095;
constexpr int32_t kWindowedRefreshRate = 60;

int32_t Ceil(float value)
{
    return static_cast<int32_t>(std::ceil(value));
}

float CeilF(float value)
{
    return std::ceil(value);
}

// The desktop's aspect ratio; 0 when the desktop size is unknown.
float DesktopAspect()
{
    if (DesktopWidth <= 0 || DesktopHeight <= 0)
    {
        return 0.0f;
    }
    return static_cast<float>(DesktopWidth) / static_cast<float>(DesktopHeight);
}

// The windowed candidates after the maximum view, in order of preference; false when none fits.
bool FindFittingWindow(float k, int32_t& width, int32_t& height)
{
    const int32_t maxW = static_cast<int32_t>(MaxViewWidth), maxH = static_cast<int32_t>(MaxViewHeight);
    const int32_t minW = static_cast<int32_t>(MinViewWidth), minH = static_cast<int32_t>(MinViewHeight);
    auto fits = [](int32_t w, int32_t h) { return !DoesWindowExceedWorkArea(w, h); };
    auto take = [&](int32_t w, int32_t h)
    {
        width = w;
        height = h;
        return true;
    };

    int32_t w = Ceil(0.8f * static_cast<float>(DesktopWidth));
    int32_t h = Ceil(0.8f * static_cast<float>(DesktopHeight));
    if (w > maxW)
    {
        w = maxW;
        h = Ceil(static_cast<float>(w) / k);
    }
    if (h > maxH)
    {
        h = maxH;
        w = Ceil(static_cast<float>(h) * k);
    }
    if (minW <= w && w <= maxW && minH <= h && h <= maxH && fits(w, h))
    {
        return take(w, h);
    }
    const int32_t clampedW = std::clamp(w, minW, maxW), clampedH = std::clamp(h, minH, maxH);
    if (fits(clampedW, clampedH))
    {
        return take(clampedW, clampedH);
    }
    w = std::clamp(Ceil(k * static_cast<float>(minH)), minW, maxW);
    if (fits(w, minH))
    {
        return take(w, minH);
    }
    h = std::clamp(Ceil(static_cast<float>(minW) / k), minH, maxH);
    if (fits(minW, h))
    {
        return take(minW, h);
    }
    if (fits(minW, minH))
    {
        return take(minW, minH);
    }
    w = std::clamp(Ceil(k * 600.0f), 800, maxW);
    if (fits(w, 600))
    {
        return take(w, 600);
    }
    h = std::clamp(Ceil(800.0f / k), 600, maxH);
    if (fits(800, h))
    {
        return take(800, h);
    }
    if (fits(800, 600))
    {
        return take(800, 600);
    }
    return false;
}

void SetFov(float x, float y)
{
    FovX = x;
    FovY = y;
}

void CalculateWindowedFov(float W, float H, float MINW, float MINH, float MAXW, float MAXH)
{
    const float a = W / H;
    SetFov(W, H);
    if (W < MINW)
    {
        SetFov(MINW, CeilF(MINW / a));
        if (FovY < MINH)
        {
            SetFov(CeilF(a * MINH), MINH);
        }
        else if (FovY > MAXH)
        {
            FovY = MAXH;
        }
    }
    else if (H < MINH)
    {
        SetFov(CeilF(a * MINH), MINH);
        if (FovX < MINW)
        {
            SetFov(MINW, CeilF(MINW / a));
        }
        else if (FovX > MAXW)
        {
            FovX = MAXW;
        }
    }
}

void CalculateFullscreenFov(int32_t width, int32_t height, float MINW, float MINH, float MAXW, float MAXH)
{
    const float D = DesktopAspect();
    const float W = static_cast<float>(width), H = static_cast<float>(height);
    const uint32_t uW = static_cast<uint32_t>(width), uH = static_cast<uint32_t>(height);
    if (uW > static_cast<uint32_t>(MAXW) && uH > static_cast<uint32_t>(MAXH))
    {
        const float t = CeilF(MAXW / D);
        if (t <= MAXH)
        {
            SetFov(MAXW, t);
            if (t < MINH)
            {
                SetFov(CeilF(D * MINH), MINH);
            }
        }
        else
        {
            SetFov(CeilF(D * MAXH), MAXH);
            if (FovX < MINW)
            {
                SetFov(MINW, CeilF(MINW / D));
            }
        }
    }
    else if (uW > static_cast<uint32_t>(MINW) && uH > static_cast<uint32_t>(MINH))
    {
        if (D >= W / H)
        {
            SetFov(W, CeilF(W / D));
            if (FovY < MINH)
            {
                SetFov(CeilF(D * MINH), MINH);
            }
            else if (FovY > MAXH)
            {
                SetFov(CeilF(D * MAXH), MAXH);
                if (FovX < MINW)
                {
                    SetFov(MINW, CeilF(MINW / D));
                }
            }
        }
        else
        {
            SetFov(CeilF(H * D), H);
            if (FovX < MINW)
            {
                SetFov(MINW, CeilF(MINW / D));
            }
            else if (FovX > MAXW)
            {
                SetFov(MAXW, CeilF(MAXW / D));
                if (FovY < MINH)
                {
                    SetFov(CeilF(D * MINH), MINH);
                }
            }
            else
            {
                return;
            }
        }
    }
    else
    {
        const float t = CeilF(MINW / D);
        if (t <= MINH)
        {
            SetFov(CeilF(D * MINH), MINH);
        }
        else
        {
            SetFov(MINW, t);
        }
    }
    if (FovX > MAXW)
    {
        const float t = CeilF(MAXW / D);
        if (MAXW >= MINW && MINH <= t && t <= MAXH)
        {
            SetFov(MAXW, t);
        }
    }
}

// One cursor loaded, shown and centred on the display.
bool PrepareCursor(qorgame::CMouseCursor& cursor, bool updateMouse, const wchar_t* failure)
{
    if (!cursor.Load(L"data\\cursors\\cursors.xml"))
    {
        QOR_LOG_ERROR("", L"%ls", failure);
        return false;
    }
    cursor.SetVisible(true);
    cursor.SetWindowsCursor(true);
    cursor.SetPosition2D(static_cast<float>(g_DisplayParams.iWidth) * 0.5f,
                         static_cast<float>(g_DisplayParams.iHeight) * 0.5f, true);
    if (updateMouse)
    {
        qorcore::CGlobalMouseGetInstance()->Update();
    }
    cursor.Update(0.0f);
    cursor.UpdatePosition();
    return true;
}
} // namespace

void GetSizeDesktop()
{
    qorplatform::CWindowPlatform* windows = qorplatform::GetWindowPlatform();
    if (!windows->GetDesktopSize(DesktopWidth, DesktopHeight) || DesktopWidth <= 0 || DesktopHeight <= 0)
    {
        QOR_LOG_ERROR("", L"GetSizeDesktop. The desktop size could not be read.");
        DesktopWidth = 0;
        DesktopHeight = 0;
    }
    windows->GetDpiScale(DpiScaleX, DpiScaleY);
    DpiScaleX = DpiScaleX > 0.0f ? DpiScaleX : 1.0f;
    DpiScaleY = DpiScaleY > 0.0f ? DpiScaleY : 1.0f;
    if (!windows->GetWorkArea(WorkArea))
    {
        WorkArea = qorplatform::SRect();
    }
    QOR_LOG_INFO("", L"GetSizeDesktop. rect Desktop left = %i top = %i right = %i bottom = %i", WorkArea.left,
                 WorkArea.top, WorkArea.right, WorkArea.bottom);
}

bool DoesWindowExceedWorkArea(int32_t width, int32_t height)
{
    const qorplatform::SWindowFrame frame = qorplatform::GetWindowPlatform()->GetCaptionFrame();
    return static_cast<float>(width) + static_cast<float>(frame.left + frame.right) * DpiScaleX >
               static_cast<float>(WorkArea.Width()) ||
           static_cast<float>(height) + static_cast<float>(frame.top + frame.bottom) * DpiScaleY >
               static_cast<float>(WorkArea.Height());
}

void FindBestWindowedMode()
{
    BestWindowedMode = SAppDisplayMode{0, 0, kWindowedRefreshRate, kFormatCode};
    const float k = DesktopAspect();
    QOR_LOG_INFO("", L"FindBestWindowedMode. KoefDesktop = %f", static_cast<double>(k));
    const int32_t maxW = static_cast<int32_t>(MaxViewWidth), maxH = static_cast<int32_t>(MaxViewHeight);
    int32_t width = 0, height = 0;
    if (!DoesWindowExceedWorkArea(maxW, maxH))
    {
        width = maxW;
        height = maxH;
    }
    else if (k > 0.0f && !FindFittingWindow(k, width, height))
    {
        width = 0;
        height = 0;
    }
    BestWindowedMode.iWidth = std::min(width, 1536);
    BestWindowedMode.iHeight = std::min(height, 1024);
}

void FindBestFullscreenMode()
{
    BestFullscreenMode = SAppDisplayMode();
    if (g_pGlobalModes != nullptr)
    {
        const uint32_t orientation = qorcore::CGlobalRenderSystemGetInstance()->GetScreenOrientation();
        const bool landscape = (orientation & (1u | 4u)) != 0;
        const bool portrait = (orientation & (2u | 8u)) != 0;
        for (const qorcore::SBackBufferFormatInfo& mode : g_pGlobalModes->Modes)
        {
            if (mode.Values.empty())
            {
                continue;
            }
            const bool match = landscape ? mode.iWidth == DesktopWidth && mode.iHeight == DesktopHeight
                                         : mode.iHeight == DesktopWidth && mode.iWidth == DesktopHeight;
            if (match)
            {
                const int32_t rate = static_cast<int32_t>(mode.Values.back());
                BestFullscreenMode = portrait ? SAppDisplayMode{mode.iHeight, mode.iWidth, rate, kFormatCode}
                                              : SAppDisplayMode{mode.iWidth, mode.iHeight, rate, kFormatCode};
            }
        }
    }
    QOR_LOG_INFO("", L"Found best mode. w = %i h = %i", BestFullscreenMode.iWidth, BestFullscreenMode.iHeight);
}

bool InitRenderParams(qorcore::SDevInitParams& params, bool& changed)
{
    changed = false;
    const qorcore::SDevInitParams before = params;
    CAppConfig* config = CAppConfig::GetExisting();
    if (config == nullptr || !config->IsCheatOn())
    {
        params.bFlag = true;
    }
    qorcore::CBaseRenderSystem* rs = qorcore::CGlobalRenderSystemGetInstance();
    if (BestFullscreenMode.IsEmpty())
    {
        CUserSettingsXml settings;
        if (settings.GetInt(L"Video", L"FullScreen", -1) == -1)
        {
            params.bFullScreen = false;
        }
    }
    if (!params.bFullScreen)
    {
        if (BestWindowedMode.IsEmpty())
        {
            params.bFullScreen = true;
            params.iWidth = DesktopWidth;
            params.iHeight = DesktopHeight;
        }
        else
        {
            params.iWidth = BestWindowedMode.iWidth;
            params.iHeight = BestWindowedMode.iHeight;
            params.iRefreshRate = BestWindowedMode.iRefreshRate;
            params.iFormat = BestWindowedMode.iFormat;
            params.iRefreshRate = BestFullscreenMode.iRefreshRate;
        }
        params.iScreenOrientation = static_cast<int32_t>(rs->GetScreenOrientation());
    }
    if (params.bFullScreen)
    {
        const int32_t screen = static_cast<int32_t>(rs->GetScreenOrientation());
        QOR_LOG_INFO("", L"InitRenderParams  orient_par = %i, orietn_screen = %i", params.iScreenOrientation, screen);
        params.iScreenOrientation = screen;
        params.iWidth = BestFullscreenMode.iWidth;
        params.iHeight = BestFullscreenMode.iHeight;
        params.iRefreshRate = BestFullscreenMode.iRefreshRate;
        params.iFormat = BestFullscreenMode.iFormat;
        if (BestFullscreenMode.iWidth == 0)
        {
            QOR_LOG_ERROR("", L"Init Render Params. Not found video mode.");
            return false;
        }
        QOR_LOG_INFO("", L"Init Render Params. Init best mode. w = %i h = %i", params.iWidth, params.iHeight);
    }
    changed = params.bFullScreen != before.bFullScreen || params.bFlag != before.bFlag ||
              params.iFormat != before.iFormat || params.iHeight != before.iHeight || params.iWidth != before.iWidth ||
              params.iRefreshRate != before.iRefreshRate || params.iScreenOrientation != before.iScreenOrientation;
    return true;
}

void CalculateFovXFovY(const qorcore::SDevInitParams& params)
{
    const float MINW = FovMinViewWidth, MINH = FovMinViewHeight, MAXW = MaxViewWidth, MAXH = MaxViewHeight;
    if (!params.bFullScreen)
    {
        if (params.iWidth > 0 && params.iHeight > 0)
        {
            CalculateWindowedFov(static_cast<float>(params.iWidth), static_cast<float>(params.iHeight), MINW, MINH,
                                 MAXW, MAXH);
        }
        else
        {
            // A window without a size has no aspect: the smallest view.
            SetFov(MINW, MINH);
        }
    }
    else if (DesktopAspect() > 0.0f)
    {
        CalculateFullscreenFov(params.iWidth, params.iHeight, MINW, MINH, MAXW, MAXH);
    }
    else
    {
        // An unknown desktop has no aspect: the smallest view.
        SetFov(MINW, MINH);
    }
    ScreenInsets = ScreenEdgeTestOn ? SScreenInsets{85.0f, 0.0f, 85.0f, 36.0f} : SScreenInsets();
    QOR_LOG_INFO("", L"CalculateFovXFovY. FovX = %i FovY = %i", static_cast<int>(FovX), static_cast<int>(FovY));
}

void ResetDefaultCamera()
{
    if (g_pCamera == nullptr)
    {
        return;
    }
    qorcore::CBaseRenderSystem* rs = qorcore::CGlobalRenderSystemGetInstance();
    g_pCamera->SetProjectionType(qorgame::EPT_ORTHOGRAPHIC);
    g_pCamera->SetFovX(rs->GetOrthoFovX());
    g_pCamera->SetFovY(rs->GetOrthoFovY());
    g_pCamera->SetFarDist(1110.0f);
    g_pCamera->SetNearDist(0.1f);
    const qormath::Vec3<float> position(0.0f, 1010.0f, 0.0f);
    const qormath::Vec3<float> direction(0.0f, -1.0f, 0.0f);
    const qormath::Vec3<float> up(0.0f, 0.0f, 1.0f);
    g_pCamera->SetPosition(&position);
    g_pCamera->SetDirection(&direction, &up);
    g_pCamera->Update(0.0f, nullptr);
    rs->SetTransform(qorcore::QOR_TS_VIEW, g_pCamera->GetViewMatrix());
    rs->SetTransform(qorcore::QOR_TS_PROJECTION, g_pCamera->GetProjectionMatrix(true));
}

bool LoadCursors()
{
    if (g_pMouseCursor == nullptr && g_pEmptyCursor == nullptr)
    {
        return false;
    }
    if (g_pMouseCursor != nullptr && !PrepareCursor(*g_pMouseCursor, true, L"Load info for mouse cursor."))
    {
        return false;
    }
    if (g_pEmptyCursor != nullptr && !PrepareCursor(*g_pEmptyCursor, false, L"Load info for empty mouse cursor."))
    {
        return false;
    }
    return true;
}
