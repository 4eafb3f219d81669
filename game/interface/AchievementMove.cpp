#include "interface/AchievementMove.h"

#include <cwchar>
#include <cwctype>
#include <string>

#include "core/DebugLog.h"
#include "interface/OkNoticeWindow.h"
#include "objects/ObjectRenderSystem.h"
#include "render/BaseRenderSystem.h"
#include "render/RenderTypes.h"
#include "shell/Game.h"

namespace qorgame
{

namespace
{
constexpr const wchar_t* kAchievementIconFile = L"achievement_move_window.qorm";
constexpr const wchar_t* kAchievementIconModel = L"ico";
// The icon model's load adds the model-transform flag to the window's own.
constexpr uint32_t kAchievementIconModelFlag = 0x8;
constexpr uint32_t kAchievementIconTextureFlags = 0x10000;

SSlideNoticeLook AchievementLook()
{
    SSlideNoticeLook look;
    look.windowChild = L"window";
    look.leftSide = false;
    look.openSounds = {L"I_AchievementMoveMenu"};
    look.closeSound = L"I_AchievementMoveMenu_close";
    return look;
}

bool AchievementKeyIs(const std::wstring& a, const wchar_t* b)
{
    const size_t length = std::wcslen(b);
    if (a.size() != length)
    {
        return false;
    }
    for (size_t i = 0; i < length; ++i)
    {
        if (std::towlower(a[i]) != std::towlower(b[i]))
        {
            return false;
        }
    }
    return true;
}

std::wstring AchievementFormat(const wchar_t* format, int32_t number)
{
    wchar_t text[64];
    std::swprintf(text, 64, format, static_cast<int>(number));
    return text;
}
} // namespace

CAchievementMove::CAchievementMove() : m_notice(*this, AchievementLook()) {}

CAchievementMove::~CAchievementMove()
{
    m_notice.ReleaseElements();
}

bool CAchievementMove::LoadProperty(TiXmlElement* element, bool root, uint32_t flags)
{
    const bool result = CGUIForm::LoadProperty(element, root, flags);
    m_notice.BeginLoad(kElementCount);
    std::vector<SNoticeElement>& elements = m_notice.m_vecElements;
    elements[0].pBack = m_notice.m_pWindow;
    elements[1].pBack = m_notice.FindBack(L"icotop");
    elements[1].sKey = kIconTop;
    elements[2].pBack = m_notice.FindBack(L"icobottom");
    elements[3].pBack = m_notice.FindBack(L"closewindow");
    elements[4].pLabel = m_notice.FindLabel(L"textachievement");
    elements[4].sKey = kNewKey;
    elements[5].pLabel = m_notice.FindLabel(L"titleachievements");
    elements[5].sKey = kTitleKey;
    elements[6].pModel = std::make_unique<CStaticObject3D>();
    if (!elements[6].pModel->LoadModel(kAchievementIconFile, kAchievementIconModel, flags | kAchievementIconModelFlag))
    {
        // Kept unloaded: the notice shows without the icon picture.
        QOR_LOG_ERROR("", L"CAchievementMove::LoadProperty. Load icon model %ls from %ls.", kAchievementIconModel,
                      kAchievementIconFile);
    }
    m_notice.EndLoad();
    return result;
}

bool CAchievementMove::Render()
{
    if (!GetVisible())
    {
        return true;
    }
    for (const SNoticeElement& element : m_notice.m_vecElements)
    {
        CSlideNotice::RenderElement(element, element.sKey != kIconTop);
    }
    for (const SNoticeElement& element : m_notice.m_vecElements)
    {
        if (element.pBack != nullptr && element.sKey == kIconTop)
        {
            element.pBack->Render();
        }
    }
    return true;
}

int32_t CAchievementMove::Update(float dt, CMouseCursor* cursor)
{
    if (m_notice.Update(dt, cursor) == CSlideNotice::EStep::Ended)
    {
        Hide();
    }
    return 0;
}

bool CAchievementMove::ReInitChangeFov()
{
    m_notice.ReInitChangeFov();
    return true;
}

bool CAchievementMove::UnLoad(uint32_t flags)
{
    m_notice.UnLoadModels(flags);
    return CGUIForm::UnLoad(flags);
}

bool CAchievementMove::Release(int32_t mode)
{
    return ReleaseElements(mode);
}

bool CAchievementMove::ReleaseElements(int32_t mode)
{
    m_notice.ReleaseElements();
    const bool result = CGUIForm::Release(mode);
    // A released notice is not showing: the queue must be able to raise it again after a new load.
    SetVisible(false);
    return result;
}

void CAchievementMove::ReLoadTexts()
{
    CGUIForm::ReLoadTexts();
    SetTexts();
}

void CAchievementMove::Queue(int32_t achievement)
{
    m_lstQueue.push_back(achievement);
}

bool CAchievementMove::ShowNext()
{
    if (m_lstQueue.empty() || GetVisible())
    {
        return false;
    }
    ClearState();
    m_notice.Start(1.0f);
    m_nNumber = m_lstQueue.front();

    const std::wstring icon = AchievementFormat(L"achievements_window_ico_%.1d.tga", m_nNumber);
    // A missing file leaves the texture empty; the model then shows no picture.
    if (qorcore::CBaseRenderSystem* rs = GetObjectRenderSystem())
    {
        rs->LoadTexture(icon.c_str(), m_texIcon, kAchievementIconTextureFlags, QOR_USAGE_DEFAULT);
    }
    SetTexts();
    for (SNoticeElement& element : m_notice.m_vecElements)
    {
        if (element.pModel)
        {
            element.pModel->GetMesh().SetTexture(0, 0, m_texIcon);
        }
    }
    m_notice.ReInitChangeFov();
    SetVisible(true);
    m_lstQueue.pop_front();
    return true;
}

void CAchievementMove::SetTexts()
{
    for (SNoticeElement& element : m_notice.m_vecElements)
    {
        if (element.pLabel == nullptr)
        {
            continue;
        }
        if (AchievementKeyIs(element.sKey, kNewKey))
        {
            element.pLabel->SetText(WindowText(kTextGroup, kNewKey).c_str());
        }
        else if (AchievementKeyIs(element.sKey, kTitleKey))
        {
            element.pLabel->SetText(WindowText(kTextGroup, AchievementFormat(L"t_title_%.3i", m_nNumber)).c_str());
        }
    }
}

bool CAchievementMove::Hide()
{
    SetVisible(false);
    ClearState();
    if (g_pGame != nullptr)
    {
        g_pGame->CloseWindow(kWindowName);
    }
    return true;
}

bool CAchievementMove::IsCursorOverItems(CMouseCursor* cursor)
{
    return cursor != nullptr && m_notice.IsCursorOverBacks(cursor);
}

} // namespace qorgame
