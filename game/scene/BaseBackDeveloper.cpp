// The scene's developer commands: the hotkeys read in cheat mode, the console keywords with the effect switches
// that stop whole classes of effect objects from being drawn or updated, the developer selection of a model or a
// pick mesh, the items a scene's zones need, and the small accessors that log a miss.

#include <algorithm>
#include <climits>
#include <cwchar>
#include <cwctype>

#include "app/AppConfig.h"
#include "app/AppDebugOverlay.h"
#include "app/AppGlobals.h"
#include "app/BaseGameApp.h"
#include "app/EngineGlobals.h"
#include "core/DebugLog.h"
#include "core/TextCase.h"
#include "effects/AnimObject3D.h"
#include "effects/Fire.h"
#include "effects/FirePart.h"
#include "effects/LuchiPil.h"
#include "effects/ROAnimModelLoop.h"
#include "effects/ROAnimTextureLoop.h"
#include "effects/ROBliki.h"
#include "effects/ROListopad.h"
#include "effects/ROLuchi.h"
#include "effects/ROModelAnimatoinList.h"
#include "effects/ROMolnia.h"
#include "effects/ROMoveSpline.h"
#include "effects/ROMoveTexture.h"
#include "effects/ROOtragenie.h"
#include "effects/ROPlavaet.h"
#include "effects/RORain.h"
#include "effects/ROSimpleDerevo.h"
#include "effects/SimpleFrameAnim.h"
#include "gui/GUIForm.h"
#include "gui/GUIListBox.h"
#include "input/InputKeyboardWinClassic.h"
#include "objects/StaticObject3D.h"
#include "objects/TriangleObject3D.h"
#include "particles/ParticleEffect.h"
#include "resources/ResourceFileUtils.h"
#include "saves/InfoPlayer.h"
#include "scene/BaseBack.h"
#include "scene/BaseBackFiles.h"
#include "video/VideoObject3D.h"
#include "window/VirtualKeys.h"

template <> bool IsObjectOfClass<SNotStaticModel>(qorgame::CBaseObject* object)
{
    return dynamic_cast<qorgame::CStaticObject3D*>(object) == nullptr ||
           dynamic_cast<qorgame::CVideoObject3D*>(object) != nullptr;
}

namespace
{

// Virtual-key codes of the developer keys.
constexpr unsigned char kDevKeyTab = 0x09;
constexpr unsigned char kDevKeyEnter = 0x0D;
constexpr unsigned char kDevKeyEnd = 0x23;
constexpr unsigned char kDevKeyH = 0x48;
constexpr unsigned char kDevKeyNumpad0 = 0x60;
constexpr unsigned char kDevKeyLeftShift = 0xA0;
// Key states: pressed in this frame, held.
constexpr int kDevPressed = 1;
constexpr int kDevHeld = 2;

using DevClassTest = bool (*)(qorgame::CBaseObject*);

// One effect switch: its keywords (the short forms may be absent), the flag it sets (the update flag, else the
// drawing flag) and the class of the objects it reaches. The "on" keyword lets the effect run (flag 0).
struct SDevEffectSwitch
{
    const wchar_t* on;
    const wchar_t* off;
    const wchar_t* shortOn;
    const wchar_t* shortOff;
    bool update;
    DevClassTest isOfClass;
};

const SDevEffectSwitch kDevEffectSwitches[] = {
    {L"not_static_on", L"not_static_off", L"nstaton", L"nstatoff", false, &IsObjectOfClass<SNotStaticModel>},
    {L"not_static_onu", L"not_static_offu", L"nstatonu", L"nstatoffu", true, &IsObjectOfClass<SNotStaticModel>},
    {L"luchi_pil_on", L"luchi_pil_off", nullptr, nullptr, false, &IsObjectOfClass<CLuchiPil>},
    {L"particle_on", L"particle_off", L"parton", L"partoff", false, &IsObjectOfClass<ParticleEngine::CParticleEffect>},
    {L"particle_onu", L"particle_offu", L"partonu", L"partoffu", true,
     &IsObjectOfClass<ParticleEngine::CParticleEffect>},
    {L"listopad_on", L"listopad_off", L"listopadon", L"listopadoff", false, &IsObjectOfClass<CROListopad>},
    {L"listopad_onu", L"listopad_offu", L"listopadonu", L"listopadoffu", true, &IsObjectOfClass<CROListopad>},
    {L"plavaet_on", L"plavaet_off", L"plavaeton", L"plavaetoff", false, &IsObjectOfClass<CROPlavaet>},
    {L"plavaet_onu", L"plavaet_offu", L"plavaetonu", L"plavaetoffu", true, &IsObjectOfClass<CROPlavaet>},
    {L"fire_part_on", L"fire_part_off", nullptr, nullptr, false, &IsObjectOfClass<CFirePart>},
    {L"otragenie_on", L"otragenie_off", L"otragenieon", L"otragenieoff", false, &IsObjectOfClass<CROOtragenie>},
    {L"otragenie_onu", L"otragenie_offu", L"otragenieonu", L"otragenieoffu", true, &IsObjectOfClass<CROOtragenie>},
    {L"rain_on", L"rain_off", nullptr, nullptr, false, &IsObjectOfClass<CRORain>},
    {L"molnia_on", L"molnia_off", nullptr, nullptr, false, &IsObjectOfClass<CROMolnia>},
    {L"frame_anim_on", L"frame_anim_off", nullptr, nullptr, false, &IsObjectOfClass<CSimpleFrameAnim>},
    {L"anim_model_loop_on", L"anim_model_loop_off", nullptr, nullptr, false, &IsObjectOfClass<CROAnimModelLoop>},
    {L"luchi_on", L"luchi_off", nullptr, nullptr, false, &IsObjectOfClass<CROLuchi>},
    {L"model_animation_list_on", L"model_animation_list_off", nullptr, nullptr, false,
     &IsObjectOfClass<CROModelAnimatoinList>},
    {L"robliki_on", L"robliki_off", nullptr, nullptr, false, &IsObjectOfClass<CROBliki>},
    {L"anim_texture_loop_on", L"anim_texture_loop_off", nullptr, nullptr, false, &IsObjectOfClass<CROAnimTextureLoop>},
    {L"move_spline_on", L"move_spline_off", L"movesplineon", L"movesplineoff", false, &IsObjectOfClass<CROMoveSpline>},
    {L"move_spline_onu", L"move_spline_offu", L"movesplineonu", L"movesplineoffu", true,
     &IsObjectOfClass<CROMoveSpline>},
    {L"kachanie_on", L"kachanie_off", L"kachanieon", L"kachanieoff", false, &IsObjectOfClass<CROSimpleDerevo>},
    {L"kachanie_onu", L"kachanie_offu", L"kachanieonu", L"kachanieoffu", true, &IsObjectOfClass<CROSimpleDerevo>},
    {L"animation3d_on", L"animation3d_off", L"anim3don", L"anim3doff", false, &IsObjectOfClass<CAnimObject3D>},
    {L"animation3d_onu", L"animation3d_offu", L"anim3donu", L"anim3doffu", true, &IsObjectOfClass<CAnimObject3D>},
    {L"move_texture_on", L"move_texture_off", L"movetextureon", L"movetextureoff", false,
     &IsObjectOfClass<CROMoveTexture>},
    {L"move_texture_onu", L"move_texture_offu", L"movetextureonu", L"movetextureoffu", true,
     &IsObjectOfClass<CROMoveTexture>},
    {L"fire_on", L"fire_off", nullptr, nullptr, false, &IsObjectOfClass<CFire>},
};

bool DevIs(const std::wstring& keyword, const wchar_t* name)
{
    return name != nullptr && keyword == name;
}

// A decimal number as the C library reads one: leading blanks, a sign, digits up to the first other character;
// 0 without a digit. Kept within the int32 range.
int64_t DevReadNumber(const std::wstring& word, bool allowSign)
{
    size_t at = 0;
    while (at < word.size() && std::iswspace(static_cast<wint_t>(word[at])) != 0)
    {
        ++at;
    }
    bool negative = false;
    if (allowSign && at < word.size() && (word[at] == L'-' || word[at] == L'+'))
    {
        negative = word[at] == L'-';
        ++at;
    }
    int64_t value = 0;
    for (; at < word.size() && word[at] >= L'0' && word[at] <= L'9'; ++at)
    {
        value = std::min<int64_t>(value * 10 + (word[at] - L'0'), static_cast<int64_t>(UINT32_MAX));
    }
    return negative ? -value : value;
}

qorcore::CBaseInputKeyboard* DevKeyboard()
{
    return qorcore::CGlobalKeyboardGetInstance();
}

bool DevHotkey(const wchar_t* name, int state)
{
    return g_pBaseGameApp != nullptr && g_pBaseGameApp->IsHotkey(name, state);
}

// Lists the names in the debug list box and opens a selection; the list is switched on even without a list box.
void DevOpenSelection(const std::map<std::wstring, int32_t>& names, uint8_t& selecting)
{
    if (g_pBaseGameApp != nullptr)
    {
        g_pBaseGameApp->SetDebugListEnabled(true);
    }
    if (g_pDebugListBox == nullptr)
    {
        return;
    }
    g_pDebugListBox->Clear();
    for (const auto& entry : names)
    {
        g_pDebugListBox->AddLine(entry.first.c_str(), -1);
    }
    selecting = 1;
}

} // namespace

// Reloads the scene form. The records of the old form's widgets let go of them before the form is deleted, so none
// keeps a deleted widget; the new form binds its own.
static void DevReloadForm(CBaseBack& scene)
{
    for (SBackObject& record : scene.m_arObjects)
    {
        if (record.m_bFormObject != 0)
        {
            record.m_pModel = nullptr;
            record.m_bFormObject = 0;
        }
    }
    delete scene.m_pForm;
    scene.m_pForm = new qorgame::CGUIForm();
    const std::wstring formXml = SceneSiblingName(scene.m_sXmlPath, L"_form", false);
    if (qorfile::ResourceExists(formXml) && !scene.LoadFormObjects(formXml, scene.m_sFileRender, scene.m_sFileTriangle))
    {
        QOR_LOG_ERROR("", L"Load form objects from xml = %ls.", formXml.c_str());
    }
}

void CBaseBack::SetNoRenderByClass(bool (*isOfClass)(qorgame::CBaseObject*), bool value)
{
    for (SBackObject& record : m_arObjects)
    {
        if (record.m_pModel != nullptr && isOfClass(record.m_pModel))
        {
            record.m_bNoRender = value ? 1 : 0;
        }
    }
}

void CBaseBack::SetNoUpdateByClass(bool (*isOfClass)(qorgame::CBaseObject*), bool value)
{
    for (SBackObject& record : m_arObjects)
    {
        if (record.m_pModel != nullptr && isOfClass(record.m_pModel))
        {
            record.m_bNoUpdate = value ? 1 : 0;
        }
    }
}

void CBaseBack::UpdateDeveloperKeys()
{
    CAppConfig* config = CAppConfig::GetExisting();
    if (config == nullptr || !config->IsCheatOn())
    {
        return;
    }
    std::wstring command;
    if (ReadDeveloperKeys(command))
    {
        RunDeveloperCommand(command);
    }
}

bool CBaseBack::ReadDeveloperKeys(std::wstring& command)
{
    command.clear();
    qorcore::CBaseInputKeyboard* keyboard = DevKeyboard();
    if (DevHotkey(L"F1", kDevHeld))
    {
        if (keyboard->IsVKey(kDevKeyEnd, kDevPressed))
        {
            command = L"find";
        }
        else if (keyboard->IsVKey(kDevKeyH, kDevPressed))
        {
            command = L"hide";
        }
        else if (keyboard->IsVKey(kDevKeyNumpad0, kDevPressed))
        {
            command = L"win";
        }
        if (!command.empty())
        {
            return true;
        }
    }
    // The pick-mesh switches are on only while their keys are held.
    const int down = keyboard->GetCountVKeyPressed();
    const bool tab = keyboard->IsVKey(kDevKeyTab, kDevHeld);
    if (keyboard->IsVKey(kDevKeyLeftShift, kDevHeld) && tab && down == 3)
    {
        m_bShowAllTriangles = 1;
    }
    else if (m_bShowAllTriangles == 1)
    {
        m_bShowAllTriangles = 0;
    }
    if (tab && down == 1)
    {
        m_bShowActiveTriangles = 1;
    }
    else if (m_bShowActiveTriangles == 1)
    {
        m_bShowActiveTriangles = 0;
    }
    return false;
}

bool CBaseBack::RunDeveloperCommand(const std::wstring& command)
{
    const std::wstring keyword = qorcore::FoldCase(command);
    if (keyword == L"hide")
    {
        g_bRenderOnlyStateOne = g_bRenderOnlyStateOne != 0 ? 0 : 1;
        return true;
    }
    if (keyword == L"ractzon" || keyword == L"ractzoff")
    {
        const uint8_t on = keyword == L"ractzon" ? 1 : 0;
        m_bShowAllTriangles = on;
        m_bShowActiveTriangles = on;
        return true;
    }
    if (keyword == L"find")
    {
        m_bPickFindObjects = 1;
        if (CScenePanelLink* panel = GetSceneGamePanel())
        {
            panel->RunDeleteHpushActions();
        }
        return true;
    }
    return false;
}

bool CBaseBack::RunConsoleCommand(const std::vector<std::wstring>& words)
{
    CScenePanelLink* panel = GetSceneGamePanel();
    m_iSelectedModel = -1;
    m_iSelectedTriangle = -1;
    m_bSelectModel = 0;
    m_bSelectTriangle = 0;
    if (words.empty())
    {
        return false;
    }
    const std::wstring keyword = qorcore::FoldCase(words[0]);
    const size_t count = words.size();

    for (const SDevEffectSwitch& row : kDevEffectSwitches)
    {
        const bool on = DevIs(keyword, row.on) || DevIs(keyword, row.shortOn);
        const bool off = DevIs(keyword, row.off) || DevIs(keyword, row.shortOff);
        if (!on && !off)
        {
            continue;
        }
        if (row.update)
        {
            SetNoUpdateByClass(row.isOfClass, off);
        }
        else
        {
            SetNoRenderByClass(row.isOfClass, off);
        }
        return true;
    }

    if (keyword == L"hide")
    {
        g_bRenderOnlyStateOne = g_bRenderOnlyStateOne != 0 ? 0 : 1;
        return true;
    }
    if (keyword == L"ractzon" || keyword == L"ractzoff")
    {
        m_bShowAllTriangles = keyword == L"ractzon" ? 1 : 0;
        return true;
    }
    if (keyword == L"find")
    {
        m_bPickFindObjects = 1;
        return true;
    }
    if (keyword == L"alpha_on" || keyword == L"alpha_off")
    {
        m_bNoBlend = keyword == L"alpha_off" ? 1 : 0;
        return true;
    }
    if (keyword == L"videooff" || keyword == L"videoon")
    {
        const bool off = keyword == L"videooff";
        SetNoDraw<qorgame::CVideoObject3D>(off);
        SetNoUpdate<qorgame::CVideoObject3D>(off);
        if (off)
        {
            for (const auto& entry : m_mapModels)
            {
                if (entry.second >= 0 && static_cast<size_t>(entry.second) < m_arObjects.size())
                {
                    auto* video =
                        dynamic_cast<qorgame::CVideoObject3D*>(m_arObjects[static_cast<size_t>(entry.second)].m_pModel);
                    if (video != nullptr)
                    {
                        video->Stop(0);
                    }
                }
            }
        }
        return true;
    }
    if (keyword == L"uobjon" || keyword == L"uobjoff" || keyword == L"vobjon" || keyword == L"vobjoff")
    {
        if (count != 2)
        {
            return false;
        }
        const int32_t index = FindObjectIndex(words[1], true);
        if (index >= 0 && static_cast<size_t>(index) < m_arObjects.size())
        {
            SBackObject& record = m_arObjects[static_cast<size_t>(index)];
            const uint8_t value = keyword == L"uobjoff" || keyword == L"vobjoff" ? 1 : 0;
            (keyword[0] == L'u' ? record.m_bNoUpdate : record.m_bNoRender) = value;
        }
        return true;
    }
    if (keyword == L"emioff" || keyword == L"emion")
    {
        if (count != 3)
        {
            return false;
        }
        auto* effect = dynamic_cast<ParticleEngine::CParticleEffect*>(GetObjectByName(words[1]));
        if (effect != nullptr)
        {
            const int64_t index = std::clamp<int64_t>(DevReadNumber(words[2], true), INT32_MIN, INT32_MAX);
            effect->SetEnabledEmitter(static_cast<int32_t>(index), keyword == L"emion");
        }
        return true;
    }
    if (keyword == L"obj" || keyword == L"tobj")
    {
        if (count != 1)
        {
            return false;
        }
        if (keyword == L"obj")
        {
            DevOpenSelection(m_mapModels, m_bSelectModel);
        }
        else
        {
            DevOpenSelection(m_mapTriangles, m_bSelectTriangle);
        }
        return true;
    }
    if (keyword == L"form")
    {
        DevReloadForm(*this);
        return false;
    }
    if (keyword == L"hpush")
    {
        if (panel != nullptr)
        {
            panel->RunDeleteHpushActions();
        }
        return true;
    }
    if (keyword == L"mbp")
    {
        // A view without vertical room has its scroll position in the middle.
        const float room = (std::min(FovY, MaxViewHeight) - MinViewHeight) * 0.5f;
        const float position = room != 0.0f ? m_vScrollOffset.z / room : 0.0f;
        QOR_LOG_INFO("", L"%f", static_cast<double>(position));
        return false;
    }
    if (keyword == L"mode")
    {
        if (count != 2)
        {
            return false;
        }
        const int32_t mode = static_cast<int32_t>(static_cast<uint32_t>(DevReadNumber(words[1], false)));
        if (mode > 0)
        {
            qorgame::GetCurrentPlayer().SceneMode = mode;
            if (m_pEpisode != nullptr && (mode == 1 || mode == 2))
            {
                m_pEpisode->RunAction(mode == 1 ? L"a_turn_off_night" : L"a_turn_on_night", 0, nullptr,
                                      static_cast<uint32_t>(-1), nullptr);
            }
        }
        return false;
    }
    return false;
}

void CBaseBack::AddSceneItems()
{
    qorgame::SInfoPlayer& player = qorgame::GetCurrentPlayer();
    const qorgame::SLogicPredmetInfo& items = player.GetCurrentEpisode().LogicInfo.items;
    CScenePanelLink* panel = GetSceneGamePanel();
    qorgame::SLogicNameSet linked;

    if (const auto hpush = m_mapInfo.find(L"hpush"); panel != nullptr && hpush != m_mapInfo.end())
    {
        for (const SInfoObject& object : hpush->second)
        {
            panel->AddHogPushPredmet(object.name, false, Vec3f(0.0f, 0.0f, 0.0f));
            if (items.GetLinkedNames(L"hpush", object.name, linked))
            {
                for (const std::wstring& name : linked)
                {
                    panel->AddHogPushPredmet(name, false, Vec3f(0.0f, 0.0f, 0.0f));
                }
            }
        }
    }
    if (m_pEpisode == nullptr)
    {
        return;
    }
    // Tops the item up to the needed count.
    auto give = [&](const std::wstring& name, int32_t needed)
    {
        const int32_t held = player.GetPredmetCount(name);
        if (needed >= held && m_pEpisode->AddPredmet(name, needed - held, 0))
        {
            m_pEpisode->ShowItemMenu(name, needed - held, 0, L"", false);
        }
    };
    if (const auto push = m_mapInfo.find(L"push"); push != m_mapInfo.end())
    {
        for (const SInfoObject& object : push->second)
        {
            const int32_t needed = std::max(1, items.GetNeededCount(object.name));
            give(object.name, needed);
            if (items.GetLinkedNames(L"push", object.name, linked))
            {
                for (const std::wstring& name : linked)
                {
                    give(name, needed);
                }
            }
        }
    }
    if (const auto push = m_mapInfoKusok.find(L"push"); push != m_mapInfoKusok.end())
    {
        auto giveOne = [&](const std::wstring& name)
        {
            if (m_pEpisode->AddPredmet(name, 0, 0))
            {
                m_pEpisode->ShowItemMenu(name, 0, 0, L"", false);
            }
        };
        for (const SInfoKusokObject& object : push->second)
        {
            giveOne(object.name);
            if (items.GetPushLinkedNames(object.name, linked))
            {
                for (const std::wstring& name : linked)
                {
                    giveOne(name);
                }
            }
        }
    }
}

qorgame::CStaticObject3D* CBaseBack::GetModel(const std::wstring& name)
{
    auto* model = dynamic_cast<qorgame::CStaticObject3D*>(GetObjectByName(name));
    if (model == nullptr)
    {
        QOR_LOG_ERROR("",
                      L"%ls model is not CStaticObject3D or not found. To obtain a pointer to an animated object, "
                      L"use the GetPointObject. BackName = %ls",
                      name.c_str(), GetName());
    }
    return model;
}

qorgame::CTriangleObject3D* CBaseBack::GetTriangle(const std::wstring& name)
{
    const int32_t index = FindTriangleIndex(name, true);
    if (index < 0 || static_cast<size_t>(index) >= m_arObjects.size())
    {
        QOR_LOG_ERROR("", L"%ls triangle is not found. BackName = %ls", name.c_str(), GetName());
        return nullptr;
    }
    return dynamic_cast<qorgame::CTriangleObject3D*>(m_arObjects[static_cast<size_t>(index)].m_pTriangle);
}

CBaseBack::Mat4f CBaseBack::GetWorldMatrix()
{
    return m_matWorld;
}

void CBaseBack::SetDimFactor(float value)
{
    m_fDimFactor = value;
}

void CBaseBack::UpdateDeveloperSelection()
{
    if (qorgame::CGUIListBox* list = g_pDebugListBox)
    {
        const int32_t line = list->GetSelIndex();
        if (m_bSelectModel != 0 && line != -1)
        {
            m_iSelectedModel = FindObjectIndex(list->GetLineStr(line), true);
        }
        else if (m_bSelectTriangle != 0 && line != -1)
        {
            m_iSelectedTriangle = FindTriangleIndex(list->GetLineStr(line), true);
        }
    }
    qorcore::CBaseInputKeyboard* keyboard = DevKeyboard();
    if (!keyboard->IsVKey(kDevKeyEnter, kDevPressed) && !DevHotkey(L"F1", kDevPressed) &&
        !keyboard->IsVKey(qorplatform::kVkEscape, kDevPressed))
    {
        return;
    }
    if (m_bSelectModel != 0 || m_bSelectTriangle != 0)
    {
        // The choice stays highlighted; the list goes away.
        if (g_pBaseGameApp != nullptr)
        {
            g_pBaseGameApp->SetDebugListEnabled(false);
        }
        if (g_pDebugListBox != nullptr)
        {
            g_pDebugListBox->Clear();
        }
        m_bSelectModel = 0;
        m_bSelectTriangle = 0;
        return;
    }
    m_iSelectedModel = -1;
    m_iSelectedTriangle = -1;
}

void CBaseBack::ClickSkipPortal()
{
    if (m_iLock != 0 || g_pBackArrowZone == nullptr)
    {
        return;
    }
    for (size_t i = 0; i < m_arObjects.size(); ++i)
    {
        const SBackObject& record = m_arObjects[i];
        if (record.m_bUpdate != 0 && record.m_pTriangle != nullptr && record.m_bActive != 0 && record.m_iState == 1 &&
            record.m_pTriangle == g_pBackArrowZone)
        {
            DispatchPointer(static_cast<int32_t>(i), 1, g_pCurrentCursor);
            return;
        }
    }
}
