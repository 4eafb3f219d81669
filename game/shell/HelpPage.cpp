#include "shell/HelpPage.h"

#include "play/Logic.h"
#include "saves/InfoPlayer.h"
#include "shell/MapGlobalIco.h"
#include "sound/GameSoundSystem.h"

namespace
{

// The game part is the profile's current slot (0 main game, 1 bonus chapter, 2 extras replays, 3 and 4 their
// collection runs), not the number of the mounted data folder, which is 1 for both the main game and its run.
int32_t HelpPageGamePart()
{
    return g_pCurrentLogic != nullptr ? qorgame::GetCurrentPlayer().CurrentEpisode : 0;
}

void HelpPageRender(qorgame::CGUIBaseObject* widget)
{
    if (widget != nullptr)
    {
        widget->Render();
    }
}

SMapDrawPlace HelpPagePlace(qorgame::CGUIBaseObject& widget, float scale)
{
    SMapDrawPlace place;
    place.position = widget.GetPosition3D();
    place.scale = qorgame::Vec3f(scale, 1.0f, scale);
    place.scaleAfter = place.scale;
    return place;
}

} // namespace

CHelpPage::CHelpPage() : CGUIForm(nullptr) {}

CHelpPage::~CHelpPage()
{
    Release(0);
}

bool CHelpPage::LoadProperty(TiXmlElement* element, bool root, uint32_t flags)
{
    const bool result = CGUIForm::LoadProperty(element, root, flags | 8);
    m_pHelpOpen = GetChild(L"HelpOpen");
    m_pHelpClose = GetChild(L"HelpClose");
    m_pBottom = GetChild(L"Bottom");
    m_pBottomShadow = GetChild(L"BottomShadow");
    m_pLActive = GetChild(L"LActive");
    m_pLCurrent = GetChild(L"LCurrent");
    m_pLMorf = GetChild(L"LMorf");
    m_pLCollection = GetChild(L"LCollection");
    m_pPointActive = GetChild(L"PointActive");
    m_pPointCurrent = GetChild(L"PointCurrent");
    m_pPointMorf = GetChild(L"PointMorf");
    m_pPointCollection = GetChild(L"PointCollection");
    if (m_pBottomShadow != nullptr)
    {
        m_pBottomShadow->SetRender2D(false);
    }
    return result;
}

int32_t CHelpPage::UpdateButtons(float seconds, qorgame::CMouseCursor* cursor, bool isOpen)
{
    qorgame::CGUIBaseObject* button = isOpen ? m_pHelpClose : m_pHelpOpen;
    if (button == nullptr)
    {
        return kNoClick;
    }
    button->Update(seconds, cursor);
    if ((button->GetEvent() & 0x10u) == 0)
    {
        return kNoClick;
    }
    if (qorgame::CGameSoundSystem* sounds = GetLogicGameSoundSystem())
    {
        sounds->Play(isOpen ? L"I_Close_miniwindow" : L"I_Open_miniwindow", 0.0f, true);
    }
    button->ClearState();
    return 0;
}

void CHelpPage::SetTableAlpha(float alpha, float)
{
    for (qorgame::CGUIBaseObject* widget :
         {m_pLCurrent, m_pLActive, m_pLMorf, m_pLCollection, m_pHelpOpen, m_pHelpClose, m_pBottom, m_pBottomShadow})
    {
        if (widget != nullptr)
        {
            widget->SetAlpha(alpha);
        }
    }
}

bool CHelpPage::Render()
{
    HelpPageRender(m_pHelpOpen);
    return true;
}

void CHelpPage::RenderTable(CMapGlobalIco* icons)
{
    const int32_t part = HelpPageGamePart();
    // The bonus chapter and the mini-game part have no morphing objects: no caption and no sample.
    const bool morphs = part == 0 || part == 3;
    for (qorgame::CGUIBaseObject* widget : {m_pBottomShadow, m_pBottom, m_pHelpClose, m_pLActive, m_pLCurrent})
    {
        HelpPageRender(widget);
    }
    if (morphs)
    {
        HelpPageRender(m_pLMorf);
    }
    HelpPageRender(m_pLCollection);
    if (icons == nullptr)
    {
        return;
    }
    if (m_pPointActive != nullptr)
    {
        icons->RenderLocationMarkers(true, true, true, HelpPagePlace(*m_pPointActive, 0.57f));
    }
    if (m_pPointCurrent != nullptr)
    {
        icons->RenderPlayer(HelpPagePlace(*m_pPointCurrent, 1.0f));
    }
    if (morphs && m_pPointMorf != nullptr)
    {
        icons->RenderMorph(true, HelpPagePlace(*m_pPointMorf, 1.0f));
    }
    if (m_pPointCollection != nullptr)
    {
        icons->RenderCollection(true, HelpPagePlace(*m_pPointCollection, 1.0f));
    }
}

bool CHelpPage::UnLoad(uint32_t flags)
{
    return CGUIForm::UnLoad(flags);
}

bool CHelpPage::Release(int32_t mode)
{
    m_pHelpOpen = m_pHelpClose = m_pBottom = m_pBottomShadow = nullptr;
    m_pLActive = m_pLCurrent = m_pLMorf = m_pLCollection = nullptr;
    m_pPointActive = m_pPointCurrent = m_pPointMorf = m_pPointCollection = nullptr;
    return CGUIForm::Release(mode);
}
