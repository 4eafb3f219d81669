// The developers' overlay of the application: its three widgets (loaded, placed, drawn, released) and the info
// text the label shows. The widgets come from the overlay file: the element of the widget's kind inside the first
// element of its root.

#include "app/AppDebugOverlay.h"

#include <algorithm>
#include <cstdarg>
#include <cwchar>
#include <memory>
#include <vector>

#include "app/AppGlobals.h"
#include "app/AppScreenEdges.h"
#include "app/EngineGlobals.h"
#include "app/GameApp.h"
#include "app/GameAppWinClassic.h"
#include "core/AverageFPS.h"
#include "core/DebugLog.h"
#include "core/DevicePerformance.h"
#include "core/UseMemoryWinClassic.h"
#include "gui/GUIEditBox.h"
#include "gui/GUILabel.h"
#include "gui/GUIListBox.h"
#include "render/RenderSystemWinClassic.h"
#include "system/FrameCode.h"
#include "video/VideoWorkerThread.h"
#include "xml/TiXmlDocumentW.h"
#include "xml/XmlNodeAccess.h"

qorgame::CGUIListBox* g_pDebugListBox = nullptr;
int ParticleQualityToggle = 0;

namespace
{
// The widgets' load flags.
constexpr uint32_t kOverlayLoadFlags = 0x10001;

// Appends the formatted text; the text grows as far as the figures need.
void AppendFormat(std::wstring& text, const wchar_t* format, ...)
{
    std::vector<wchar_t> buffer(256);
    for (;;)
    {
        va_list arguments;
        va_start(arguments, format);
        const int written = std::vswprintf(buffer.data(), buffer.size(), format, arguments);
        va_end(arguments);
        if (written >= 0)
        {
            text.append(buffer.data(), static_cast<size_t>(written));
            return;
        }
        if (buffer.size() >= (1u << 20))
        {
            return;
        }
        buffer.resize(buffer.size() * 2);
    }
}

// Loads the widget from the element `name` of the overlay file; the widget, or null after logging `error`.
template <typename Widget> Widget* LoadOverlayWidget(const wchar_t* file, const char* name, const wchar_t* error)
{
    TiXmlDocumentW document;
    TiXmlElement* element = nullptr;
    if (file != nullptr && document.LoadFile(file))
    {
        if (TiXmlElement* root = document.FirstChildElement())
        {
            if (TiXmlElement* group = root->FirstChildElement())
            {
                element = FirstChildElementUpper(group, name);
            }
        }
    }
    auto widget = std::make_unique<Widget>();
    if (element == nullptr || !widget->Load(element, kOverlayLoadFlags))
    {
        QOR_LOG_ERROR("", error);
        return nullptr;
    }
    return widget.release();
}

const wchar_t* StaticLevelName(EPerformanceOfTheDevice level)
{
    switch (level)
    {
        case EPOD_VERY_LOW:
            return L"very low";
        case EPOD_LOW:
            return L"low";
        case EPOD_AVERAGE:
            return L"average";
        case EPOD_HIGH:
            return L"high";
        default:
            return L"normal";
    }
}

const wchar_t* DynamicLevelName(EPerformanceOfTheDevice level)
{
    switch (level)
    {
        case EPOD_VERY_LOW:
            return L" / very low";
        case EPOD_LOW:
            return L" / low";
        case EPOD_AVERAGE:
            return L" / average";
        case EPOD_NORMAL:
            return L" / normal";
        case EPOD_HIGH:
            return L" / high";
        default:
            return L"";
    }
}

constexpr double kBytesToMegabytes = 1.0 / 1048576.0;
} // namespace

bool CBaseGameApp::LoadInfoLabel(const wchar_t* file)
{
    DeleteAndClear(m_pInfoLabel);
    m_pInfoLabel = LoadOverlayWidget<qorgame::CGUILabel>(file, "Label", L"Load info label fps.");
    if (m_pInfoLabel == nullptr)
    {
        return false;
    }
    AnchorToScreenEdges(m_pInfoLabel, 1.0f, 1.0f);
    return true;
}

void CBaseGameApp::PlaceInfoLabel()
{
    if (m_pInfoLabel != nullptr)
    {
        m_pInfoLabel->ReInit();
        AnchorToScreenEdges(m_pInfoLabel, 1.0f, 1.0f);
    }
}

bool CBaseGameApp::LoadConsole(const wchar_t* file)
{
    // A second load replaces the box instead of losing the first one.
    DeleteAndClear(m_pConsole);
    m_pConsole = LoadOverlayWidget<qorgame::CGUIEditBox>(file, "EditBox", L"Load info code.");
    if (m_pConsole == nullptr)
    {
        return false;
    }
    m_pConsole->LoadPos();
    qorgame::Vec3f position = m_pConsole->GetPosition3D();
    position.x -= (std::min(FovX, MaxViewWidth) - MinViewWidth) * 0.5f;
    position.z += (std::min(FovY, MaxViewHeight) - MinViewHeight) * 0.5f;
    m_pConsole->SetPosition3D(position);
    return true;
}

void CBaseGameApp::PlaceConsole()
{
    if (m_pConsole != nullptr)
    {
        m_pConsole->ReInit();
        AnchorToScreenEdges(m_pConsole, -1.0f, 1.0f);
    }
}

bool CBaseGameApp::LoadDebugList(const wchar_t* file)
{
    DeleteAndClear(g_pDebugListBox);
    g_pDebugListBox = LoadOverlayWidget<qorgame::CGUIListBox>(file, "ListBox", L"Load info list box cheats.");
    return g_pDebugListBox != nullptr;
}

void CBaseGameApp::PlaceDebugList()
{
    if (g_pDebugListBox != nullptr)
    {
        g_pDebugListBox->ReInit();
    }
}

void CBaseGameApp::ReleaseDebugOverlay()
{
    DeleteAndClear(m_pInfoLabel);
    DeleteAndClear(m_pConsole);
    DeleteAndClear(g_pDebugListBox);
}

void CBaseGameApp::UpdateInfoText()
{
    m_sInfoText.clear();
    if (m_bFpsOn)
    {
        AppendFormat(m_sInfoText, L"fps %i / %i \n", m_iFrameCount,
                     qorcore::CGlobalAverageFPSGetInstance()->GetAverageFPS());
    }
    if (m_bInfoOn)
    {
        const qorcore::CDevicePerformance* performance = qorcore::CGlobalDevicePerformanceGetInstance();
        std::wstring levels = qorvideo::IsActiveStateLowPerformance() ? L"video low\n" : L"video norm\n";
        levels += StaticLevelName(performance->GetPerformance(3));
        levels += DynamicLevelName(performance->GetPerformance(2));
        AppendFormat(m_sInfoText, L"%ls\nparticle %i\n", levels.c_str(), m_iRenderedParticles);
    }
    if (m_bTextsChanged)
    {
        AppendFormat(m_sInfoText, L"lang %ls\n", g_sLanguage.c_str());
    }
}

void CGameAppWinClassic::UpdateInfoText()
{
    qor::SUseMemoryInfo memory;
    qor::GetInfoUseMemory(memory);
    CBaseGameApp::UpdateInfoText();
    if (m_bInfoOn)
    {
        qorcore::CBaseRenderSystem* rs = qorcore::CGlobalRenderSystemGetInstance();
        AppendFormat(m_sInfoText, L"full %.2f\nmax %.2f\ntexture %.2f\nTextures %i\nMeshes %i\n",
                     memory.current * kBytesToMegabytes, memory.peak * kBytesToMegabytes,
                     rs->GetUseTextureMemory() * kBytesToMegabytes, m_iBoundTextures,
                     static_cast<int>(rs->GetSizeListManagedMeshes()));
    }
}

void CGameApp::UpdateInfoText()
{
    CGameAppWinClassic::UpdateInfoText();
    if (m_bInfoOn)
    {
        AppendFormat(m_sInfoText, L"%ls\n%ls\n%ls\n", g_sDebugText1.c_str(), g_sDebugText2.c_str(),
                     g_sDebugText3.c_str());
    }
}

QOR_FRAME_CODE void CBaseGameApp::RenderInfoLabel()
{
    if (m_pInfoLabel != nullptr && !m_sInfoText.empty())
    {
        m_pInfoLabel->SetText(m_sInfoText.c_str());
        m_pInfoLabel->Render();
    }
}

void CBaseGameApp::RenderConsole()
{
    if (m_bConsoleVisible && m_pConsole != nullptr)
    {
        m_pConsole->Render();
    }
}

void CBaseGameApp::UpdateDebugList(float dt)
{
    if (m_bDebugListEnabled && g_pDebugListBox != nullptr)
    {
        g_pDebugListBox->Update(dt, g_pCurrentCursor);
    }
}

QOR_FRAME_CODE void CBaseGameApp::RenderDebugList()
{
    if (!m_bDebugListEnabled || g_pDebugListBox == nullptr)
    {
        return;
    }
    qorcore::CBaseRenderSystem* rs = qorcore::CGlobalRenderSystemGetInstance();
    rs->SetGlobalZEnable(false, true);
    g_pDebugListBox->Render();
    rs->PopGlobalZEnable();
}

bool CBaseGameApp::IsConsoleVisible()
{
    return m_bConsoleVisible;
}

void CBaseGameApp::SetDebugListEnabled(bool flag)
{
    m_bDebugListEnabled = flag;
}
