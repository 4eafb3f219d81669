// The panel's load from its form and model files, and what follows a screen change, a device reset and a language
// change.

#include <algorithm>

#include "app/AppGlobals.h"
#include "app/EngineGlobals.h"
#include "core/DebugLog.h"
#include "factory/QORFactory.h"
#include "gui/GUILabel.h"
#include "logic/LogicGlobals.h"
#include "objects/MouseCursor.h"
#include "objects/ObjectRenderSystem.h"
#include "objects/PointObject3D.h"
#include "objects/StaticObject3D.h"
#include "objects/TriangleObject3D.h"
#include "particles/ParticleEffect.h"
#include "play/Logic.h"
#include "render/BaseRenderSystem.h"
#include "render/Texture.h"
#include "shell/GamePanel.h"
#include "shell/GamePanelAnim.h"
#include "shell/GamePanelCompanions.h"

namespace
{

constexpr const wchar_t* kPanelModels = L"i_game_panel.qorm";
constexpr const wchar_t* kPanelZones = L"i_game_panel.qort";

// A model loaded from the file, its place kept as its design position; null (and the message logged, when one is
// given) when it does not load.
template <class T>
std::unique_ptr<T> PanelLoadModel(const wchar_t* file, const wchar_t* model, uint32_t flags,
                                  const wchar_t* failure = nullptr)
{
    auto object = std::make_unique<T>();
    if (!object->LoadModel(file, model, flags))
    {
        if (failure != nullptr)
        {
            QOR_LOG_ERROR("", L"%ls", failure);
        }
        return nullptr;
    }
    object->SavePos();
    return object;
}

// The path of a file of the shared data folder.
std::wstring PanelDataPath(const wchar_t* name)
{
    std::wstring path;
    if (g_pCurrentLogic != nullptr)
    {
        g_pCurrentLogic->GetResourcePath(path, 0, name, 1, false);
    }
    else
    {
        path = std::wstring(L"data\\") + name;
    }
    return path;
}

template <class T> T* PanelChild(qorgame::CGUIBaseObject& form, const wchar_t* name)
{
    return dynamic_cast<T*>(form.GetChild(name));
}

// A side window made and loaded; reset, logged and false when it does not load.
template <class T>
bool PanelLoadSideWindow(std::shared_ptr<T>& window, std::shared_ptr<T> made, const wchar_t* file, uint32_t flags,
                         const wchar_t* failure)
{
    window = std::move(made);
    if (!window->Load(PanelDataPath(file).c_str(), flags))
    {
        window.reset();
        QOR_LOG_ERROR("", L"%ls", failure);
        return false;
    }
    return true;
}

} // namespace

bool CGamePanel::Load(const wchar_t* path, uint32_t flags)
{
    Release(0);
    if (!qorgame::CGUIForm::Load(path, flags))
    {
        QOR_LOG_ERROR("", L"Init form game panel");
        return false;
    }

    m_pAnim = std::make_shared<CGamePanelAnim>();
    if (!m_pAnim->Load(path, flags))
    {
        QOR_LOG_ERROR("", L"CGamePanel::Load. Load GPCurrProject menu.");
        return false;
    }
    m_pAnim->InitButtons(0x10001);
    SyncLayoutFromAnim();

    m_pHpushBack = GetChild(L"gp_hog_panel");
    m_pHogBack = GetChild(L"gp_hog_panel_dark");
    m_pHog2Back = GetChild(L"gp_hog_panel");
    m_pHogSameBack = GetChild(L"gp_hog_panel_dark");
    m_pHpushFormBack = GetChild(L"gp_hog_panel");
    m_pBottom = GetChild(L"gp_bottom");
    m_pMiniGameBack = GetChild(L"gp_hog_panel_dark");
    m_pMiniGamePushBack = GetChild(L"gp_hog_panel_dark");
    m_pRightTop = GetChild(L"gp_right_Top");
    m_pMiniGamePushDecor = GetChild(L"gp_mini_game_push_decor");
    m_pBRight = GetChild(L"BRight");
    m_pBLeft = GetChild(L"BLeft");
    m_pBMenu = GetChild(L"BMenu");
    m_pBHint = GetChild(L"BHint");
    m_pBHintDisable = GetChild(L"BHintDisable");
    m_pBSkip = GetChild(L"BSkip");
    m_pBSkipDisable = GetChild(L"BSkipDisable");
    m_pBPlus = GetChild(L"BPlus");
    m_pBPlusInactive = GetChild(L"BPlusInactive");
    m_pNotReadyHint = GetChild(L"BNotReadyHintName");
    m_pNotReadySkip = GetChild(L"BNotReadySkipName");
    m_pBReload = GetChild(L"BReload");
    m_pBMove = GetChild(L"B_Move");
    m_pBLockClose = GetChild(L"BLockCloseName");
    m_pBLockOpen = GetChild(L"BLockOpenName");
    m_pTextMiniGame = PanelChild<qorgame::CGUILabel>(*this, L"LTextMiniGame");
    m_pTipsMiniGame = PanelChild<qorgame::CGUILabel>(*this, L"LTipsMiniGame");
    m_pCountPredmets = PanelChild<qorgame::CGUILabel>(*this, L"LTextCountPredmets");
    if (m_pCountPredmets != nullptr)
    {
        m_pCountPredmets->SetTypeTextRender(1);
    }
    m_pTextMiniGamePush = PanelChild<qorgame::CGUILabel>(*this, L"LTextMiniGamePush");
    if (m_pTextMiniGamePush != nullptr)
    {
        m_rPushCaptionForm = m_pTextMiniGamePush->GetTextRect(qorgame::kCoordUnits3D, 0);
    }
    m_pHogListCountBack = GetChild(L"gp_HogListCount");
    m_pHogListCount = PanelChild<qorgame::CGUILabel>(*this, L"LHogListCount");

    LoadPanelModels(flags);

    m_pPredmetMenu = MakeGamePanelPredmetMenu();
    if (!m_pPredmetMenu->Load(PanelDataPath(L"interface\\windows\\predmetmenu.xml").c_str(), flags))
    {
        QOR_LOG_ERROR("", L"Load predmet menu.");
        return false;
    }

    LoadSlotGeometry(flags);
    m_pZoneCenter = PanelLoadModel<qorgame::CTriangleObject3D>(kPanelZones, L"CursorPanelCenter_T", flags,
                                                               L"Load game panel Kursor_panel_T");
    m_pZoneCenterHog = PanelLoadModel<qorgame::CTriangleObject3D>(kPanelZones, L"CursorPanelCenterHog_T", flags,
                                                                  L"Load game panel CursorPanelCenterHog_T");
    m_pZoneUp =
        PanelLoadModel<qorgame::CTriangleObject3D>(kPanelZones, L"CursorPanelUp_T", flags, L"Load game panel TPanelUp");
    m_pZoneLeft = PanelLoadModel<qorgame::CTriangleObject3D>(kPanelZones, L"CursorPanelLeft_T", flags,
                                                             L"Load game panel TPanelButtonLeft");
    m_pZoneRight = PanelLoadModel<qorgame::CTriangleObject3D>(kPanelZones, L"CursorPanelRight_T", flags,
                                                              L"Load game panel TPanelButtonRight");
    LoadHogLines();

    m_pHogListCountBack = GetChild(L"gp_HogListCount");
    m_pHogListCount = PanelChild<qorgame::CGUILabel>(*this, L"LHogListCount");
    m_pLine = PanelLoadModel<qorgame::CStaticObject3D>(kPanelModels, L"S_Line", flags);
    if (m_pLine)
    {
        m_pLine->SetRender2D(false);
    }
    m_pFrameTest = PanelLoadModel<qorgame::CStaticObject3D>(L"interfaceframe.qorm", L"s_framewindow_test", flags,
                                                            L"Load game panel S_FrameWindow_test");
    LoadHintEffects();
    LoadArrowTextures();
    LoadCursorModels(flags);
    if (!LoadSideWindows(flags))
    {
        return false;
    }
    BuildSlideList();
    ReInitChangeFov();
    return true;
}

void CGamePanel::LoadPanelModels(uint32_t flags)
{
    m_pPortalDef = PanelLoadModel<qorgame::CStaticObject3D>(kPanelModels, L"B_Portal_def", flags);
    m_pPortalSel = PanelLoadModel<qorgame::CStaticObject3D>(kPanelModels, L"B_Portal_sel", flags);
    m_pPortalZone = PanelLoadModel<qorgame::CTriangleObject3D>(kPanelZones, L"B_Portal_T", 9);
    m_pPortalBigZone = PanelLoadModel<qorgame::CTriangleObject3D>(L"backportalbig.qort", L"B_PortalBig_T", 9);
    m_pDark = PanelLoadModel<qorgame::CStaticObject3D>(L"dialog_interface.qorm", L"s_globaldark", flags,
                                                       L"Load game panel ObjectBlack");
    m_pHintBackBack = PanelLoadModel<qorgame::CStaticObject3D>(kPanelModels, L"s_podlogkahint_nazad", flags);
    m_pHintBack = PanelLoadModel<qorgame::CStaticObject3D>(kPanelModels, L"s_podlogkahint", 0x10009);
    m_pMenuBack = PanelLoadModel<qorgame::CStaticObject3D>(kPanelModels, L"s_podlogkamenu", flags,
                                                           L"Load game panel ObjectBlack");
    if (m_pDark)
    {
        const qorgame::Vec3f scale(1.7f, 1.0f, 1.7f);
        m_pDark->SetScale(scale);
        for (std::unique_ptr<qorgame::CStaticObject3D>& copy : m_apDarkCopy)
        {
            // A copy shares the model's mesh.
            copy = std::make_unique<qorgame::CStaticObject3D>(*m_pDark);
            copy->SetScale(scale);
        }
    }
    m_pHole = PanelLoadModel<qorgame::CStaticObject3D>(kPanelModels, L"S_Hole", flags, L"Load game panel S_Hole");
}

void CGamePanel::LoadSlotGeometry(uint32_t flags)
{
    qorgame::Vec3f first(m_afAnimLayout[6], m_afAnimLayout[7], m_afAnimLayout[8]);
    m_fBigSlotStep = m_afAnimLayout[9];
    {
        auto one = PanelLoadModel<qorgame::CTriangleObject3D>(kPanelZones, L"PredmetBig_01_T", flags,
                                                              L"Load game panel PredmetBig_01_T");
        auto two = PanelLoadModel<qorgame::CTriangleObject3D>(kPanelZones, L"PredmetBig_02_T", flags,
                                                              L"Load game panel PredmetBig_02_T");
        if (one && two)
        {
            first = one->GetPosition3D();
            m_fBigSlotStep = two->GetPosition3D().x - first.x;
        }
    }
    for (size_t k = 0; k < m_avBigSlotPos.size(); ++k)
    {
        m_avBigSlotPos[k] = first;
        m_avBigSlotPos[k].x += static_cast<float>(k) * m_fBigSlotStep;
    }
    {
        auto one = PanelLoadModel<qorgame::CTriangleObject3D>(kPanelZones, L"PredmetSmall_01_T", flags,
                                                              L"Load game panel PredmetSmall_01_T");
        auto two = PanelLoadModel<qorgame::CTriangleObject3D>(kPanelZones, L"PredmetSmall_02_T", flags,
                                                              L"Load game panel PredmetSmall_02_T");
        if (one && two)
        {
            m_vSmallSlotPos = one->GetPosition3D();
            m_fSmallSlotStep = two->GetPosition3D().x - m_vSmallSlotPos.x;
        }
    }
    m_vSmallRowLabelPos = qorgame::Vec3f(m_vSmallSlotPos.x + 35.0f, m_vSmallSlotPos.y, m_vSmallSlotPos.z - 5.0f);
}

void CGamePanel::LoadHogLines()
{
    auto* name = PanelChild<qorgame::CGUILabel>(*this, L"LHogName");
    m_vecHogLines.clear();
    m_vecHogLines.resize(static_cast<size_t>(std::max(qorgame::HogListLines, 0)));
    if (name == nullptr)
    {
        m_pHogNameExtra.reset();
        return;
    }
    qorgame::QORFactory* factory = qorgame::QORFactory::GetInst();
    for (SHogLine& line : m_vecHogLines)
    {
        line.pLabel.reset(factory->Clone(name));
    }
    m_pHogNameExtra.reset(factory->Clone(name));

    const wchar_t* file = L"i_game_panel.qorp";
    const wchar_t* model = L"markobjects";
    qorgame::CPointObject3D points;
    if (!points.LoadModel(file, model, 9))
    {
        QOR_LOG_ERROR("", L"Load from %ls model %ls", file, model);
        return;
    }
    // The line count is game-wide, the point set the data's: a line without a point keeps its form position.
    const uint32_t count = points.GetCountPoints();
    if (count < m_vecHogLines.size())
    {
        QOR_LOG_WARNING("", L"Load from %ls model %ls: %u points for %u list lines", file, model, count,
                        static_cast<uint32_t>(m_vecHogLines.size()));
    }
    for (size_t i = 0; i < m_vecHogLines.size() && i < count; ++i)
    {
        if (m_vecHogLines[i].pLabel)
        {
            m_vecHogLines[i].pLabel->SetPosition3D(points.GetPoint(static_cast<uint32_t>(i), true));
            m_vecHogLines[i].pLabel->SavePos();
        }
    }
}

void CGamePanel::LoadHintEffects()
{
    for (SHintMark& mark : m_aHintMarks)
    {
        for (std::unique_ptr<ParticleEngine::CParticleEffect>& effect : mark.apEffects)
        {
            effect.reset();
            auto made = std::make_unique<ParticleEngine::CParticleEffect>();
            if (made->LoadEffect(L"data\\particles\\hint", false, nullptr, 0x10009, 1.0f))
            {
                made->SetPriority(qorgame::EOP_HIGHT);
                effect = std::move(made);
            }
        }
    }
}

void CGamePanel::LoadArrowTextures()
{
    qorcore::CBaseRenderSystem* rs = qorgame::GetObjectRenderSystem();
    const wchar_t* names[] = {L"strelki_system.tga", L"strelki.tga"};
    qorcore::CTexture* textures[] = {m_texArrowsSystem.get(), m_texArrows.get()};
    for (int i = 0; i < 2; ++i)
    {
        if (rs == nullptr || !rs->LoadTexture(names[i], *textures[i], 0x10000, QOR_USAGE_DEFAULT))
        {
            QOR_LOG_ERROR("", L"%ls", names[i]);
        }
    }
}

void CGamePanel::LoadCursorModels(uint32_t flags)
{
    m_vecCursorModels.clear();
    for (int i = 1; i <= 4; ++i)
    {
        const std::wstring model = L"Cur_" + std::to_wstring(i);
        const std::wstring failure = L"Load Cur_shest: " + model;
        m_vecCursorModels.push_back(
            PanelLoadModel<qorgame::CStaticObject3D>(L"cur_shest.qorm", model.c_str(), flags, failure.c_str()));
    }
}

bool CGamePanel::LoadSideWindows(uint32_t flags)
{
    return PanelLoadSideWindow(m_pBookKSMove, MakeGamePanelBookNotice(),
                               L"interface\\sidebarwindow\\bookksmovemenu.xml", flags,
                               L"CGamePanel::Load. Load bookKS move menu.") &&
           PanelLoadSideWindow(m_pCollectionMove, MakeGamePanelCollectionNotice(),
                               L"interface\\sidebarwindow\\collectionmovemenu.xml", flags,
                               L"CGamePanel::Load. Load collection move menu.") &&
           PanelLoadSideWindow(m_pGhostObjectMove, MakeGamePanelGhostNotice(),
                               L"interface\\sidebarwindow\\ghostobjectmovemenu.xml", flags,
                               L"CGamePanel::Load. Load ghost object move menu.") &&
           PanelLoadSideWindow(m_pMagicMachineMove, MakeGamePanelMagicMachineNotice(),
                               L"interface\\sidebarwindow\\magicmachinemovemenu.xml", flags,
                               L"CGamePanel::Load. Load magic machine move menu.") &&
           PanelLoadSideWindow(m_pTaskMove, MakeGamePanelTaskNotice(), L"interface\\sidebarwindow\\taskmovemenu.xml",
                               flags, L"CGamePanel::Load. Load task move menu.") &&
           PanelLoadSideWindow(m_pBonusGameWindow, MakeGamePanelBonusGame(), L"interface\\windows\\bonusgamewindow.xml",
                               flags, L"CGamePanel::Load. Load bonus game window.");
}

bool CGamePanel::ReInit()
{
    qorgame::CGUIForm::ReInit();
    if (m_pAnim)
    {
        m_pAnim->ReInit();
    }
    if (m_pPredmetMenu)
    {
        m_pPredmetMenu->ReInit();
    }
    for (SHogLine& line : m_vecHogLines)
    {
        if (line.pLabel)
        {
            line.pLabel->ReInit();
        }
    }
    if (m_pHogNameExtra)
    {
        m_pHogNameExtra->ReInit();
    }
    for (std::unique_ptr<SPanelItem>& item : m_apItems)
    {
        if (item->pPlacePicture)
        {
            item->pPlacePicture->ReInit();
        }
        if (item->pPlacePictureLit)
        {
            item->pPlacePictureLit->ReInit();
        }
    }
    qorgame::CGUIForm* sides[] = {m_pBookKSMove.get(),       m_pCollectionMove.get(), m_pGhostObjectMove.get(),
                                  m_pMagicMachineMove.get(), m_pTaskMove.get(),       m_pBonusGameWindow.get()};
    for (qorgame::CGUIForm* side : sides)
    {
        if (side != nullptr)
        {
            side->ReInit();
        }
    }
    return true;
}

bool CGamePanel::ReInitChangeFov()
{
    if (m_pAnim)
    {
        m_pAnim->ReInitChangeFov();
    }
    qorgame::CBaseGeometryObject* left[] = {m_pZoneLeft.get(), m_pBMenu, m_pMenuBack.get()};
    for (qorgame::CBaseGeometryObject* object : left)
    {
        AnchorToScreenBottom(object, -1.0f);
    }
    qorgame::CBaseGeometryObject* right[] = {
        m_pRightTop,        m_pBHint,           m_pBHintDisable,     m_pBSkip,           m_pBSkipDisable,
        m_pPortalDef.get(), m_pPortalSel.get(), m_pPortalZone.get(), m_pZoneRight.get(), m_pHintBackBack.get(),
        m_pHintBack.get()};
    for (qorgame::CBaseGeometryObject* object : right)
    {
        AnchorToScreenBottom(object, 1.0f);
    }
    if (m_pPortalBigZone && m_pPortalZone)
    {
        m_pPortalBigZone->SetPosition3D(m_pPortalZone->GetPosition3D());
    }
    // Everything else of the panel keeps its x and stays on the bottom edge. The plates, list lines and mode texts
    // are left at their design places: they are drawn raised by the slide offset, whose fully shown value already
    // is the distance from the design place down to the screen's bottom, so pinning them too would put them that
    // distance again below the screen on any view taller than the design.
    qorgame::CBaseGeometryObject* pinned[] = {m_pZoneCenter.get(),
                                              m_pZoneCenterHog.get(),
                                              m_pZoneUp.get(),
                                              m_pBRight,
                                              m_pBLeft,
                                              m_pBMove,
                                              m_pBLockClose,
                                              m_pBLockOpen,
                                              m_pBPlus,
                                              m_pBPlusInactive,
                                              m_pNotReadyHint,
                                              m_pNotReadySkip,
                                              m_pTipsMiniGame,
                                              m_pCountPredmets,
                                              m_pHogNameExtra.get(),
                                              m_pLine.get()};
    for (qorgame::CBaseGeometryObject* object : pinned)
    {
        AnchorToScreenBottom(object, 0.0f);
    }
    if (m_pBHint != nullptr)
    {
        const qormath::AABBox3<float> box = m_pBHint->GetAABBox(qorgame::kBoxPlaced);
        m_vHintOrigin.x = (box.vMin.x + box.vMax.x) * 0.5f;
        m_vHintOrigin.z = (box.vMin.z + box.vMax.z) * 0.5f;
    }
    for (SSlideRecord& record : m_vecSlide)
    {
        if (record.pObject != nullptr)
        {
            record.vBase = record.pObject->GetPosition3D();
        }
    }
    qorgame::CGUIForm* sides[] = {m_pBookKSMove.get(),       m_pCollectionMove.get(), m_pGhostObjectMove.get(),
                                  m_pMagicMachineMove.get(), m_pTaskMove.get(),       m_pBonusGameWindow.get()};
    for (qorgame::CGUIForm* side : sides)
    {
        if (side != nullptr)
        {
            side->ReInitChangeFov();
        }
    }
    return true;
}

std::wstring CGamePanel::LookUpItemTextKey(const std::wstring& name, int32_t type)
{
    if (g_pCurrentLogic == nullptr)
    {
        return std::wstring();
    }
    const qorgame::SInitInfoKeyText* key = nullptr;
    if (type == 1)
    {
        auto found = g_pCurrentLogic->m_PredmetsRegion.find(name);
        key = found != g_pCurrentLogic->m_PredmetsRegion.end() ? &found->second.KeyTextPanel : nullptr;
    }
    else if (type == 2)
    {
        auto found = g_pCurrentLogic->m_PredmetsBack.find(name);
        key = found != g_pCurrentLogic->m_PredmetsBack.end() ? &found->second.KeyTextPanel : nullptr;
    }
    else
    {
        auto found = g_pCurrentLogic->m_PredmetsPush.find(name);
        key = found != g_pCurrentLogic->m_PredmetsPush.end() ? &found->second.KeyTextPanel : nullptr;
    }
    return key != nullptr ? std::wstring(key->m_NameText) : std::wstring();
}

void CGamePanel::UpdateHogListCountText()
{
    m_sHogCountText = qorgame::CGlobalTextManagerGetInstance()->GetText(L"k_game_panel", L"t_HogListCount");
    const size_t found = m_sHogCountText.find(L"###");
    if (found != std::wstring::npos)
    {
        m_sHogCountText.replace(found, 3, std::to_wstring(m_nHogFound));
    }
    const size_t total = m_sHogCountText.find(L"***");
    if (total != std::wstring::npos)
    {
        m_sHogCountText.replace(total, 3, std::to_wstring(qorgame::HogItemCount));
    }
    if (m_pHogListCount != nullptr)
    {
        m_pHogListCount->SetText(m_sHogCountText.c_str());
    }
}

void CGamePanel::ReLoadTexts()
{
    qorgame::CGUIForm::ReLoadTexts();
    if (m_pAnim)
    {
        m_pAnim->ReLoadTexts();
    }
    qorgame::CGUIForm* sides[] = {m_pBookKSMove.get(),       m_pCollectionMove.get(), m_pGhostObjectMove.get(),
                                  m_pMagicMachineMove.get(), m_pTaskMove.get(),       m_pBonusGameWindow.get()};
    for (qorgame::CGUIForm* side : sides)
    {
        if (side != nullptr)
        {
            side->ReLoadTexts();
        }
    }
    for (int32_t i = 0; i < std::min(m_nItems, kListSize); ++i)
    {
        SPanelItem& item = *m_apItems[i];
        const std::wstring key = LookUpItemTextKey(item.sName, item.nType);
        if (!key.empty())
        {
            item.sText = key;
        }
    }
    UpdateHogListCountText();
    if (m_pPredmetMenu)
    {
        m_pPredmetMenu->ReLoadTexts();
    }
    // The running dialogue reloads its texts once dialogues exist in the logic.
    qorgame::CGUILabel* modeText = m_eMode == 2 || m_eMode == 12 ? m_pTextMiniGame
                                   : m_eMode == 11               ? m_pTextMiniGamePush
                                                                 : nullptr;
    if (modeText != nullptr)
    {
        modeText->SetText(qorgame::CGlobalTextManagerGetInstance()->GetText(m_keyMiniGameText));
    }
    if (!m_sHogListName.empty())
    {
        SetHogList(m_sHogListName);
    }
    for (int32_t i = 0; i < std::min(m_nHpush, kListSize); ++i)
    {
        const std::wstring key = LookUpItemTextKey(m_apHpush[i]->sName, 0);
        m_apHpush[i]->sText = key.empty() ? m_apHpush[i]->sText : key;
    }
    for (int32_t i = 0; i < std::min(m_nHog2Push, kListSize); ++i)
    {
        const std::wstring key = LookUpItemTextKey(m_apHog2Push[i]->sName, 0);
        m_apHog2Push[i]->sText = key.empty() ? m_apHog2Push[i]->sText : key;
    }
    if (g_pCurrentCursor != nullptr)
    {
        g_pCurrentCursor->ClearHint();
    }
    // The held item's use is weighed again with the item handling.
    if (m_pEpisode != nullptr)
    {
        const std::wstring scene = m_pEpisode->GetTopLevelName();
        if (!scene.empty())
        {
            m_pEpisode->RunActionInScenePr(scene, L"", L"a_gamepanel_reload_text_end", 0, nullptr, 0xffffffffu,
                                           nullptr);
        }
    }
}
