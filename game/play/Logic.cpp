// The logic manager's members, accessors, interface walks and clearing.

#include "play/Logic.h"

#include "dialogs/DialogManager.h"
#include "scene/BaseLevel.h"
#include "scene/BaseRolik.h"
#include "text/TextManager.h"

CLogic* g_pCurrentLogic = nullptr;
std::vector<CBaseLevel*> g_arLevels;

namespace
{

// The text of a reference again, when it names a key.
void LogicReloadText(std::wstring& text, const qorgame::SInitInfoKeyText& key)
{
    if (key.m_NameText[0] == L'\0')
    {
        return;
    }
    const wchar_t* found = qorgame::CGlobalTextManagerGetInstance()->GetText(key);
    text = found != nullptr ? found : L"";
}

template <class Record> void LogicReloadPushTexts(Record& record)
{
    LogicReloadText(record.TextPanel, record.KeyTextPanel);
    LogicReloadText(record.TextLevelHint, record.KeyTextLevelHint);
    LogicReloadText(record.TextLevelHintCursorWrongPredmet, record.KeyTextLevelHintCursorWrongPredmet);
}

// The current logic as the scenes see it.
class CLogicSceneLink : public CSceneLogicLink
{
public:
    CScenePanelLink* GetGamePanel() override
    {
        return g_pCurrentLogic ? dynamic_cast<CScenePanelLink*>(g_pCurrentLogic->m_pGamePanel.get()) : nullptr;
    }
    CSceneMapLink* GetMap() override
    {
        return g_pCurrentLogic ? dynamic_cast<CSceneMapLink*>(g_pCurrentLogic->m_pMap.get()) : nullptr;
    }
    CSceneGameLink* GetGame() override { return GetLogicGameLink(); }
    CSceneHelpMessageWindowLink* GetHelpMessageWindow() override
    {
        return g_pCurrentLogic ? dynamic_cast<CSceneHelpMessageWindowLink*>(g_pCurrentLogic->m_pHelpMessageWindow.get())
                               : nullptr;
    }
    CSceneHintMenuLink* GetHintMenu() override
    {
        return g_pCurrentLogic ? dynamic_cast<CSceneHintMenuLink*>(g_pCurrentLogic->m_pHintMenu.get()) : nullptr;
    }
    CSceneTaskMoveLink* GetTaskMove() override
    {
        return g_pCurrentLogic ? g_pCurrentLogic->GetTaskMove().get() : nullptr;
    }
    CSceneBookKSMoveLink* GetBookKSMove() override
    {
        return g_pCurrentLogic ? g_pCurrentLogic->GetBookKSMove().get() : nullptr;
    }
    CSceneGhostObjectMoveLink* GetGhostObjectMove() override
    {
        return g_pCurrentLogic ? g_pCurrentLogic->GetGhostObjectMove().get() : nullptr;
    }
    CSceneCollectionMoveLink* GetCollectionMove() override
    {
        return g_pCurrentLogic ? g_pCurrentLogic->GetCollectionMove().get() : nullptr;
    }
    bool IsLogTextsForSound() override { return g_pCurrentLogic && g_pCurrentLogic->m_bLogTextsForSound; }
    // The executor's return to the menus starts the logic's fade-out.
    void RequestBackToMainMenu(bool flag) override
    {
        if (g_pCurrentLogic != nullptr)
        {
            g_pCurrentLogic->RequestBackToMainMenu();
        }
    }
    bool HasHelpChain(const std::wstring& name) override
    {
        return g_pCurrentLogic && g_pCurrentLogic->m_HelpMessageChains.count(name) != 0;
    }
    qorgame::CDialogManager* GetDialogManager() override
    {
        return g_pCurrentLogic ? g_pCurrentLogic->m_pDialogManager.get() : nullptr;
    }
    // A use item whose panel text has a key.
    bool HasItemPanelText(const std::wstring& item) override
    {
        if (!g_pCurrentLogic)
        {
            return false;
        }
        const auto push = g_pCurrentLogic->m_PredmetsPush.find(item);
        return push != g_pCurrentLogic->m_PredmetsPush.end() &&
               (push->second.KeyTextPanel.m_KeyText[0] != L'\0' || push->second.KeyTextPanel.m_NameText[0] != L'\0');
    }
    // The items with hint texts are the use items and the free items.
    bool FindItemHintTexts(const std::wstring& item, std::wstring& hint, std::wstring& wrongItemHint) override
    {
        if (!g_pCurrentLogic)
        {
            return false;
        }
        const auto push = g_pCurrentLogic->m_PredmetsPush.find(item);
        if (push != g_pCurrentLogic->m_PredmetsPush.end())
        {
            hint = push->second.TextLevelHint;
            wrongItemHint = push->second.TextLevelHintCursorWrongPredmet;
            return true;
        }
        const auto free = g_pCurrentLogic->m_PredmetsFree.find(item);
        if (free != g_pCurrentLogic->m_PredmetsFree.end())
        {
            hint = free->second.TextLevelHint;
            wrongItemHint = free->second.TextLevelHintCursorWrongPredmet;
            return true;
        }
        return false;
    }
};

} // namespace

CSceneLogicLink* GetCurrentLogicSceneLink()
{
    static CLogicSceneLink link;
    return g_pCurrentLogic != nullptr ? &link : nullptr;
}

CLogic::CLogic() = default;

CLogic::~CLogic()
{
    Clear();
}

std::shared_ptr<CLogicMapLink> CLogic::GetMap()
{
    return m_pMap;
}

std::shared_ptr<CSceneBookKSMoveLink> CLogic::GetBookKSMove()
{
    return m_pGamePanel ? m_pGamePanel->GetBookKSMove() : nullptr;
}

std::shared_ptr<CSceneTaskMoveLink> CLogic::GetTaskMove()
{
    return m_pGamePanel ? m_pGamePanel->GetTaskMove() : nullptr;
}

std::shared_ptr<CSceneCollectionMoveLink> CLogic::GetCollectionMove()
{
    return m_pGamePanel ? m_pGamePanel->GetCollectionMove() : nullptr;
}

std::shared_ptr<CSceneGhostObjectMoveLink> CLogic::GetGhostObjectMove()
{
    return m_pGamePanel ? m_pGamePanel->GetGhostObjectMove() : nullptr;
}

std::shared_ptr<CBaseRolik> CLogic::FindRolik(const std::wstring& name)
{
    auto found = m_Roliki.find(name);
    return found != m_Roliki.end() ? found->second : nullptr;
}

bool CLogic::ReInitInterface()
{
    if (m_pGamePanel)
    {
        m_pGamePanel->ReInit();
    }
    if (m_pMap)
    {
        m_pMap->ReInit();
    }
    if (m_pDnevnik)
    {
        m_pDnevnik->ReInit();
    }
    if (m_pHelpMessageWindow)
    {
        m_pHelpMessageWindow->ReInit();
    }
    if (m_pHintMenu)
    {
        m_pHintMenu->ReInitForms();
    }
    if (m_pDialogManager)
    {
        m_pDialogManager->ReInit();
    }
    for (CBaseLevel* level : g_arLevels)
    {
        level->ReInit();
    }
    for (auto& [name, rolik] : m_Roliki)
    {
        if (rolik)
        {
            rolik->ReInit();
        }
    }
    if (m_pEpisod)
    {
        m_pEpisod->ReInit();
    }
    for (auto& [name, form] : m_RegionForms)
    {
        form->ReInit();
    }
    return true;
}

bool CLogic::ReInitChangeFovInterface()
{
    if (m_pGamePanel)
    {
        m_pGamePanel->ReInitChangeFov();
    }
    if (m_pMap)
    {
        m_pMap->ReInitChangeFov();
    }
    if (m_pDnevnik)
    {
        m_pDnevnik->ReInitChangeFov();
    }
    if (m_pHelpMessageWindow)
    {
        m_pHelpMessageWindow->ReInitChangeFov();
    }
    if (m_pDialogManager)
    {
        m_pDialogManager->ReInitChangeFov();
    }
    for (CBaseLevel* level : g_arLevels)
    {
        level->ReInitChangeFov();
    }
    for (auto& [name, rolik] : m_Roliki)
    {
        if (rolik)
        {
            rolik->ReInitChangeFov();
        }
    }
    if (m_pEpisod)
    {
        m_pEpisod->ReInitChangeFov();
    }
    for (auto& [name, form] : m_RegionForms)
    {
        form->ReInitChangeFov();
    }
    return true;
}

bool CLogic::ReLoadTexts()
{
    for (auto& [name, record] : m_PredmetsPush)
    {
        LogicReloadPushTexts(record);
    }
    for (auto& [name, record] : m_PredmetsFree)
    {
        LogicReloadPushTexts(record);
    }
    for (auto& [name, record] : m_PredmetsFind)
    {
        LogicReloadText(record.TextPanel, record.KeyTextPanel);
    }
    for (auto& [name, record] : m_PredmetsRegion)
    {
        LogicReloadText(record.TextPanel, record.KeyTextPanel);
    }
    for (auto& [name, record] : m_PredmetsBack)
    {
        LogicReloadText(record.TextPanel, record.KeyTextPanel);
    }
    for (auto& [name, record] : m_HogPredmets)
    {
        LogicReloadText(record.Text, record.KeyText);
    }
    if (m_pDialogManager)
    {
        m_pDialogManager->ReLoadTexts();
    }
    for (CBaseLevel* level : g_arLevels)
    {
        level->ReLoadTexts();
    }
    for (auto& [name, rolik] : m_Roliki)
    {
        if (rolik)
        {
            rolik->ReLoadTexts();
        }
    }
    for (auto& [name, form] : m_RegionForms)
    {
        form->ReInit();
    }
    if (m_pGamePanel)
    {
        m_pGamePanel->ReLoadTexts();
    }
    if (m_pMap)
    {
        m_pMap->ReLoadTexts();
    }
    if (m_pDnevnik)
    {
        m_pDnevnik->ReLoadTexts();
    }
    if (m_pHelpMessageWindow)
    {
        m_pHelpMessageWindow->ReLoadTexts();
    }
    if (m_pHintMenu)
    {
        m_pHintMenu->ReLoadTexts();
    }
    return true;
}

void CLogic::ClearEpisodes()
{
    m_Episodes.clear();
}

void CLogic::Clear()
{
    m_pGamePanel.reset();
    m_pMap.reset();
    m_pDnevnik.reset();
    m_pHelpMessageWindow.reset();
    m_pHintMenu.reset();
    m_pDialogManager.reset();
    m_CurrentEpisodeName.clear();
    m_CurrentStep = -1;
    ClearEpisodes();
    m_Steps.clear();
    ReleaseEpisod();
    for (CBaseLevel* level : g_arLevels)
    {
        delete level;
    }
    g_arLevels.clear();
    m_RegionForms.clear();
    m_ExtraRegionForms.clear();
    m_Roliki.clear();
    m_pRolik.reset();
    m_PredmetsFind.clear();
    m_PredmetsPush.clear();
    m_PredmetsFree.clear();
    m_PredmetsRegion.clear();
    m_PredmetsBack.clear();
}
