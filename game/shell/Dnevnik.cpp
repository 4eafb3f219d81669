// The diary's loading, opening, pages, fades, drawing, commands, texts, screen changes and release.

#include "shell/Dnevnik.h"

#include <algorithm>
#include <cstdio>

#include "core/DebugLogAt.h"
#include "dialogs/DialogManager.h"
#include "input/BaseInputGamepad.h"
#include "input/InputMouseWinClassic.h"
#include "play/BaseEpisod.h"
#include "play/Logic.h"
#include "saves/InfoPlayer.h"
#include "scene/SceneLinks.h"
#include "shell/PageName.h"

namespace
{

constexpr const wchar_t* kDnevnikSourceName = L"GameSource\\Source\\Interface\\dnevnik\\Dnevnik";
constexpr int kDnevnikBookErrorLine = 127;
constexpr const wchar_t* kDnevnikAnimFile = L"interface\\dnevnik\\dnevnik_anim.xml";
constexpr const wchar_t* kDnevnikPageFolder = L"interface\\dnevnik\\page\\";
constexpr const wchar_t* kDnevnikBookFile = L"interface\\bookks\\bookkslevelmm.xml";
constexpr const wchar_t* kDnevnikBackModel = L"po_dnevnikback";

// The game part is the profile's current slot (0 main game, 1 bonus chapter, 2 extras replays, 3 and 4 their
// collection runs), not the number of the mounted data folder, which is 1 for both the main game and its run.
int32_t DnevnikGamePart()
{
    return g_pCurrentLogic != nullptr ? qorgame::GetCurrentPlayer().CurrentEpisode : 0;
}

// The path of a file of the common data folder (kind 1) or of the current part's (kind 2); the name alone without a
// logic.
std::wstring DnevnikPath(int32_t kind, const std::wstring& name)
{
    std::wstring path = name;
    if (g_pCurrentLogic != nullptr)
    {
        g_pCurrentLogic->GetResourcePath(path, 0, name, kind, false);
    }
    return path;
}

qorgame::SEpisodeSaveInfo& DnevnikRecord()
{
    return qorgame::GetCurrentPlayer().GetCurrentEpisode();
}

// "p%.3d" of every number from first to last.
void DnevnikFillPages(std::vector<std::wstring>& pages, int32_t first, int32_t last)
{
    for (int32_t number = first; number <= last; ++number)
    {
        wchar_t name[16];
        std::swprintf(name, std::size(name), L"p%.3d", number);
        pages.emplace_back(name);
    }
}

void DnevnikSetAlpha(qorgame::CGUIBaseObject* widget, float alpha)
{
    if (widget != nullptr)
    {
        widget->SetAlpha(alpha);
    }
}

void DnevnikRenderVisible(qorgame::CGUIBaseObject* widget)
{
    if (widget != nullptr && widget->GetVisible())
    {
        widget->Render();
    }
}

} // namespace

CDnevnik::CDnevnik() : CGUIForm(nullptr) {}

CDnevnik::~CDnevnik()
{
    Release(0);
}

bool CDnevnik::PartShowsEffects()
{
    const int32_t part = DnevnikGamePart();
    return part == 0 || part == 3;
}

bool CDnevnik::Load(const wchar_t* file, uint32_t flags)
{
    return CGUIForm::Load(file, flags);
}

bool CDnevnik::LoadProperty(TiXmlElement* element, bool root, uint32_t flags)
{
    m_nState = kStateOpen;
    m_fFade = 0.0f;
    flags |= 8;
    const bool result = CGUIForm::LoadProperty(element, root, flags);

    m_pBClose = GetChild(L"BClose");
    m_pLPageLeft = dynamic_cast<qorgame::CGUILabel*>(GetChild(L"LPageLeft"));
    m_pLPageRight = dynamic_cast<qorgame::CGUILabel*>(GetChild(L"LPageRight"));
    m_pBLeft = GetChild(L"BLeft");
    m_pBRight = GetChild(L"BRight");
    m_pBLeftPage = GetChild(L"BLeftPage");
    m_pBRightPage = GetChild(L"BRightPage");

    const int32_t part = DnevnikGamePart();
    const std::wstring modelFile = part == 1 || part == 4 ? L"projectdnevnik_ce.qorm" : L"projectdnevnik.qorm";
    ChooseBackZone();

    m_pBackModel = std::make_unique<qorgame::CStaticObject3D>();
    if (!m_pBackModel->LoadModel(modelFile.c_str(), kDnevnikBackModel, flags))
    {
        m_pBackModel.reset();
    }

    if (m_pAnimation)
    {
        m_pAnimation->Release();
    }
    m_pAnimation = std::make_unique<CMapAnimation>();
    m_pAnimation->Load(element, root, flags, modelFile, DnevnikPath(2, kDnevnikAnimFile));

    m_pBook = MakeBookWindow();
    if (m_pBook->Load(DnevnikPath(1, kDnevnikBookFile).c_str(), flags))
    {
        ReInitChangeFov();
        return result;
    }
    m_pBook.reset();
    QOR_LOG_ERROR_AT("", kDnevnikSourceName, kDnevnikBookErrorLine, L"CDnevnik::LoadProperty. Load bookKS.");
    return false;
}

void CDnevnik::ChooseBackZone()
{
    CScenePanelLink* panel = GetSceneGamePanel();
    if (panel == nullptr)
    {
        return;
    }
    qorgame::CTriangleObject3D* zone = panel->GetPortalZone();
    qorgame::CTriangleObject3D* bigZone = panel->GetPortalBigZone();
    const bool touchOrPad =
        qorcore::CGlobalMouseGetInstance()->IsActiveTouch() || qorcore::CGlobalGamepadGetInstance()->IsActive();
    m_pBackZone = touchOrPad || bigZone == nullptr ? zone : bigZone;
}

void CDnevnik::Open(CSceneEpisodeLink* episode)
{
    m_pEpisode = episode;
    m_nState = kStateOpening;
    m_fFade = 0.0f;
    ShowControls(true);
    m_vPan = qorgame::Vec3f();
    m_vLastCursor = qorgame::Vec3f();
    m_vZoom = qorgame::Vec3f(1.0f, 1.0f, 1.0f);
    UpdateFade(0.0f);
    UpdateView(0.0f, nullptr);
    if (PartShowsEffects() && m_pAnimation)
    {
        m_pAnimation->RestartKeyframeAnimations();
        m_pAnimation->StartParticleEffects(false);
    }
    if (m_pBook)
    {
        m_pBook->OnDiaryOpened(episode);
    }
    m_bBookBusy = false;
}

void CDnevnik::ShowControls(bool show)
{
    for (qorgame::CGUIBaseObject* widget :
         {static_cast<qorgame::CGUIBaseObject*>(m_pPage.get()), static_cast<qorgame::CGUIBaseObject*>(m_pLPageLeft),
          static_cast<qorgame::CGUIBaseObject*>(m_pLPageRight)})
    {
        if (widget != nullptr)
        {
            widget->SetVisible(show);
        }
    }
    for (qorgame::CGUIBaseObject* button : {m_pBClose, m_pBLeft, m_pBLeftPage, m_pBRight, m_pBRightPage})
    {
        if (button != nullptr)
        {
            button->SetVisible(show);
            button->SetEnable(show);
        }
    }
    m_nTurnDir = 0;
    m_fPageFade = 1.0f;
    qorgame::SEpisodeSaveInfo& record = DnevnikRecord();
    m_nPage = record.DnevnikPage;
    m_nPageCount = static_cast<int32_t>(record.DnevnikPages.size());
    ShowPage();
}

void CDnevnik::ShowPage()
{
    for (qorgame::CGUIBaseObject* button : {m_pBLeft, m_pBLeftPage, m_pBRight, m_pBRightPage})
    {
        if (button != nullptr)
        {
            button->SetEnable(true);
        }
    }
    if (m_nPage < 1)
    {
        m_nPage = 1;
    }
    if (m_nPageCount >= 1 && m_nPage > m_nPageCount)
    {
        m_nPage = m_nPageCount;
    }
    if (m_pLPageLeft != nullptr)
    {
        m_pLPageLeft->SetText(std::to_wstring(2 * m_nPage - 1).c_str());
    }
    if (m_pLPageRight != nullptr)
    {
        m_pLPageRight->SetText(std::to_wstring(2 * m_nPage).c_str());
    }
    if (m_nPage < 2)
    {
        for (qorgame::CGUIBaseObject* button : {m_pBLeft, m_pBLeftPage})
        {
            if (button != nullptr)
            {
                button->SetEnable(false);
            }
        }
    }
    if (m_nPage >= m_nPageCount)
    {
        for (qorgame::CGUIBaseObject* button : {m_pBRight, m_pBRightPage})
        {
            if (button != nullptr)
            {
                button->SetEnable(false);
            }
        }
    }
    qorgame::SEpisodeSaveInfo& record = DnevnikRecord();
    record.DnevnikPage = m_nPage;
    m_pPage.reset();

    if (m_nPageCount < 1 || static_cast<size_t>(m_nPage - 1) >= record.DnevnikPages.size())
    {
        return;
    }
    const int32_t part = DnevnikGamePart();
    std::wstring name;
    if ((part == 0 || part == 1 || part == 3 || part == 4) && record.DnevnikEnabled)
    {
        name = record.DnevnikPages[static_cast<size_t>(m_nPage - 1)];
    }
    if (name.empty())
    {
        return;
    }
    // The name comes from the save file: it must not lead the path out of the page folder.
    if (!IsPageNameSafe(name))
    {
        QOR_LOG_ERROR("", L"CDnevnik::ShowPage. Refused page name %ls", name.c_str());
        return;
    }
    auto page = std::make_unique<qorgame::CGUIForm>(nullptr);
    if (page->Load(DnevnikPath(2, kDnevnikPageFolder + name + L".xml").c_str(), kPageFlags))
    {
        m_pPage = std::move(page);
    }
}

bool CDnevnik::UpdateFade(float seconds)
{
    if (PartShowsEffects() && m_pAnimation)
    {
        m_pAnimation->Update(seconds);
    }
    if (m_nState == kStateOpening)
    {
        m_fFade += seconds;
        if (m_fFade > 1.0f)
        {
            m_fFade = 1.0f;
            m_nState = kStateOpen;
            ApplyFade();
            return true;
        }
        ApplyFade();
        if (m_pBook)
        {
            m_pBook->UpdateFade(seconds);
        }
        return false;
    }
    if (m_nState < 0)
    {
        m_fFade -= seconds;
        if (m_fFade < 0.0f)
        {
            m_fFade = 0.0f;
            ApplyFade();
            UnLoad(0x10000);
            return true;
        }
        ApplyFade();
        if (m_pBook)
        {
            m_pBook->UpdateFade(seconds);
        }
    }
    return false;
}

void CDnevnik::ApplyFade()
{
    float value = m_fFade;
    if (m_nState >= 1)
    {
        value = 2.0f * m_fFade;
    }
    else if (m_nState <= -1)
    {
        value = (m_fFade - 0.5f) * 2.0f;
    }
    const float alpha = std::clamp(value, 0.0f, 1.0f);
    CGUIBaseObject::SetAlpha(alpha);
    ApplyControlAlpha(alpha);
    if (PartShowsEffects() && m_pAnimation)
    {
        m_pAnimation->SetAlpha(alpha);
    }
}

void CDnevnik::ApplyControlAlpha(float t)
{
    const float power = m_nState <= kStateCloseRequested ? t * t * t * t * t : t * t * t;
    const float b = std::clamp(power, 0.0f, 1.0f);
    DnevnikSetAlpha(m_pPage.get(), b);
    DnevnikSetAlpha(m_pBClose, b);
    DnevnikSetAlpha(m_pBLeft, t);
    DnevnikSetAlpha(m_pLPageLeft, t);
    DnevnikSetAlpha(m_pLPageRight, t);
}

bool CDnevnik::Render()
{
    if (m_fFade < 0.01f)
    {
        return true;
    }
    CGUIBaseObject::Render();
    RenderControls();
    if (m_pBook)
    {
        m_pBook->RenderBook();
    }
    if (PartShowsEffects() && m_pAnimation)
    {
        m_pAnimation->RenderEffects();
    }
    if (CSceneLogicLink* logic = GetSceneLogicLink())
    {
        if (CSceneHintMenuLink* hint = logic->GetHintMenu())
        {
            hint->Render();
        }
        if (qorgame::CDialogManager* dialogs = logic->GetDialogManager())
        {
            dialogs->Render();
        }
    }
    return true;
}

void CDnevnik::RenderControls()
{
    if (m_pBook)
    {
        m_pBook->RenderUpper();
    }
    DnevnikRenderVisible(m_pBClose);
    if (m_pPage)
    {
        m_pPage->Render();
    }
    for (qorgame::CGUIBaseObject* widget :
         {m_pBRight, m_pBRightPage, m_pBLeft, m_pBLeftPage, static_cast<qorgame::CGUIBaseObject*>(m_pLPageLeft),
          static_cast<qorgame::CGUIBaseObject*>(m_pLPageRight)})
    {
        DnevnikRenderVisible(widget);
    }
    if (m_pAnimation)
    {
        m_pAnimation->RenderStatic(1);
        m_pAnimation->RenderStatic(2);
    }
}

void CDnevnik::Close()
{
    m_nState = kStateCloseRequested;
    if (m_pBook)
    {
        m_pBook->RequestClose();
    }
    if (CScenePanelLink* panel = GetSceneGamePanel())
    {
        panel->PlayDiaryCloseSound();
    }
    if (CSceneLogicLink* logic = GetSceneLogicLink())
    {
        if (qorgame::CDialogManager* dialogs = logic->GetDialogManager())
        {
            dialogs->Stop(0);
            dialogs->ClearListEvent();
        }
    }
}

bool CDnevnik::ExecuteCommand(const std::vector<std::wstring>& words)
{
    if (words.empty() || words.front() != L"open")
    {
        return false;
    }
    qorgame::SEpisodeSaveInfo& record = DnevnikRecord();
    record.DnevnikPages.clear();
    const int32_t part = DnevnikGamePart();
    if (part == 0 || part == 3)
    {
        DnevnikFillPages(record.DnevnikPages, 1, 11);
    }
    else if (part == 1 || part == 4)
    {
        DnevnikFillPages(record.DnevnikPages, 21, 25);
    }
    m_nTurnDir = 0;
    m_fPageFade = 1.0f;
    m_nPage = record.DnevnikPage;
    m_nPageCount = static_cast<int32_t>(record.DnevnikPages.size());
    ShowPage();
    return true;
}

void CDnevnik::ResetState()
{
    m_pEpisode = nullptr;
    if (m_pBook)
    {
        m_pBook->ResetPending();
    }
}

void CDnevnik::SetEpisod(CBaseEpisod* episode)
{
    if (episode == nullptr)
    {
        ResetState();
        m_nState = kStateOpen;
        return;
    }
    m_pEpisode = episode;
}

void CDnevnik::ForgetEpisode(CSceneEpisodeLink* episode)
{
    ResetState();
}

void CDnevnik::ReLoadTexts()
{
    if (!DnevnikRecord().DnevnikEnabled)
    {
        return;
    }
    CGUIForm::ReLoadTexts();
    if (m_pBook)
    {
        m_pBook->ReLoadTexts();
    }
    ShowPage();
    UpdateFade(0.0f);
}

bool CDnevnik::ReInit()
{
    if (m_pPage)
    {
        m_pPage->ReInit();
    }
    if (m_pBook)
    {
        m_pBook->ReInit();
    }
    return CGUIForm::ReInit();
}

bool CDnevnik::ReInitChangeFov()
{
    bool result = true;
    if (m_pBook)
    {
        result = m_pBook->ReInitChangeFov() && result;
    }
    if (m_pPage)
    {
        result = m_pPage->ReInitChangeFov() && result;
    }
    return result;
}

bool CDnevnik::ReInitOnChangeActiveTouch()
{
    ChooseBackZone();
    return true;
}

bool CDnevnik::UnLoad(uint32_t flags)
{
    if (m_pAnimation)
    {
        m_pAnimation->UnLoad(flags);
    }
    m_pPage.reset();
    if (m_pBackModel)
    {
        m_pBackModel->UnLoad(flags);
    }
    return CGUIForm::UnLoad(flags);
}

bool CDnevnik::Release(int32_t mode)
{
    m_pBook.reset();
    if (m_pAnimation)
    {
        m_pAnimation->Release();
        m_pAnimation.reset();
    }
    m_pPage.reset();
    m_pBackModel.reset();
    return CGUIForm::Release(mode);
}

std::shared_ptr<CLogicDnevnikLink> MakeDnevnik()
{
    return std::make_shared<CDnevnik>();
}
