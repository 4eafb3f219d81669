#include "interface/TaskMove.h"

#include <tinyxml.h>

#include "app/AppGlobals.h"
#include "core/DebugLog.h"
#include "gui/GUIBackground.h"
#include "interface/OkNoticeWindow.h"
#include "objects/ObjectRenderSystem.h"
#include "render/BaseRenderSystem.h"
#include "render/RenderTypes.h"
#include "shell/Game.h"
#include "logic/LogicGlobals.h"

namespace qorgame
{

namespace
{
constexpr float kTaskSpeed = 1.5f;
constexpr float kTaskDuration = 6.0f;
constexpr float kTaskSlideTime = 1.0f;
constexpr float kTaskEndTime = 0.01f;
constexpr uint32_t kTaskIconTextureFlags = 0x10000;
constexpr const wchar_t* kKindIcon = L"ICO";
constexpr const wchar_t* kKindText = L"text";
constexpr const wchar_t* kKindTitle = L"title";
constexpr const wchar_t* kKindFinish = L"ICOFin";

SSlideNoticeLook TaskLook()
{
    SSlideNoticeLook look;
    look.windowChild = L"Window";
    look.leftSide = true;
    look.openSounds = {L"I_Zadanie_open"};
    look.closeSound = L"I_Zadanie_close";
    return look;
}
} // namespace

CTaskMove::CTaskMove() : m_notice(*this, TaskLook()) {}

CTaskMove::~CTaskMove()
{
    m_notice.ReleaseElements();
    m_vecItems.clear();
}

std::unique_ptr<CMaxAnim2> CTaskMove::MakeAnimation()
{
    return std::make_unique<CMaxAnim2>();
}

bool CTaskMove::LoadProperty(TiXmlElement* element, bool root, uint32_t flags)
{
    const bool result = CGUIForm::LoadProperty(element, root, flags);
    m_notice.BeginLoad(kElementCount);
    m_vecItems.clear();
    m_vecItems.resize(kElementCount);
    std::vector<SNoticeElement>& elements = m_notice.m_vecElements;
    elements[0].pBack = m_notice.m_pWindow;
    elements[1].pBack = m_notice.FindBack(L"ICO");
    m_vecItems[1].sKind = kKindIcon;
    elements[2].pBack = m_notice.FindBack(L"CloseWindow");
    elements[3].pLabel = m_notice.FindLabel(L"TaskText");
    m_vecItems[3].sKind = kKindText;
    elements[4].pLabel = m_notice.FindLabel(L"TaskTitle");
    m_vecItems[4].sKind = kKindTitle;
    elements[5].pBack = m_notice.FindBack(L"ICOTop");
    elements[6].pBack = m_notice.FindBack(L"ICOFin");
    m_vecItems[6].sKind = kKindFinish;

    size_t next = kFirstAnimation;
    bool warned = false;
    TiXmlElement* objects = element != nullptr ? element->FirstChildElement("Objects") : nullptr;
    for (TiXmlElement* anim = objects != nullptr ? objects->FirstChildElement("MaxAnim2") : nullptr; anim != nullptr;
         anim = anim->NextSiblingElement("MaxAnim2"))
    {
        if (next >= kElementCount)
        {
            // The table has room for four animations; the rest of the form's entries are ignored.
            if (!warned)
            {
                QOR_LOG_WARNING("", L"CTaskMove::LoadProperty. %ls has more than four MaxAnim2 entries; the first four "
                                    L"are used.",
                                GetName());
                warned = true;
            }
            continue;
        }
        SMoveMenuItem& item = m_vecItems[next];
        if (TiXmlElement* properties = anim->FirstChildElement("Properties"))
        {
            std::unique_ptr<CMaxAnim2> made = MakeAnimation();
            if (made->Load(properties, std::wstring(kAnimFile), flags))
            {
                // Its place from the file is where the countdown's animations play; saved so that a screen change
                // can start again from it.
                made->SavePos();
                item.pAnim = std::move(made);
            }
        }
        if (const char* name = anim->Attribute("Name"))
        {
            item.sKind = std::wstring(name, name + std::char_traits<char>::length(name));
        }
        ++next;
    }
    // Only the widgets slide; the animations play in place.
    m_notice.EndLoad();
    ReInitChangeFov();
    return result;
}

bool CTaskMove::ReInitChangeFov()
{
    const float offX = NoticeOffsetX();
    const float offZ = NoticeOffsetZ();
    auto anchor = [&](CBaseGeometryObject& object) {
        object.LoadPosX();
        object.LoadPosZ();
        Vec3f position = object.GetPosition3D();
        position.x -= offX;
        position.z -= offZ;
        object.SetPosition3D(position);
    };
    for (size_t i = 0; i < m_notice.m_vecElements.size(); ++i)
    {
        SNoticeElement& element = m_notice.m_vecElements[i];
        if (element.pBack != nullptr)
        {
            anchor(*element.pBack);
        }
        if (element.pLabel != nullptr)
        {
            anchor(*element.pLabel);
        }
        if (i < m_vecItems.size() && m_vecItems[i].pAnim)
        {
            anchor(*m_vecItems[i].pAnim);
        }
        element.vHidden.x = element.vBase.x - (offX - ScreenInsets.left);
        element.vHidden.z = element.vBase.z - offZ;
        element.vShown.x = element.vHidden.x - m_notice.m_fSlide;
        element.vShown.z = element.vHidden.z;
    }
    return true;
}

void CTaskMove::Show(const std::wstring& goal, bool isNew)
{
    ShowGoal(goal, isNew);
}

bool CTaskMove::ShowGoal(const std::wstring& goal, bool isNew)
{
    if (goal.size() < 2)
    {
        // The title key drops one character of the name and the icon's file two.
        QOR_LOG_WARNING("", L"CTaskMove::Show. Goal name \"%ls\" is shorter than two characters.", goal.c_str());
        return false;
    }
    ClearState();
    m_notice.m_fSpeed = kTaskSpeed;
    m_fDuration = kTaskDuration;
    m_fSlideTime = kTaskSlideTime;
    m_fEndTime = kTaskEndTime;
    m_fTimeLeft = kTaskDuration;
    m_bNew = isNew;

    for (size_t i = 0; i < m_notice.m_vecElements.size(); ++i)
    {
        SNoticeElement& element = m_notice.m_vecElements[i];
        SMoveMenuItem& item = m_vecItems[i];
        if (item.sKind == kKindText)
        {
            element.sKey = isNew ? L"t_goal_new" : L"t_goal_chek";
        }
        else if (item.sKind == kKindTitle)
        {
            element.sKey = L"t_title_" + goal.substr(1);
        }
        if (element.pLabel != nullptr)
        {
            element.pLabel->SetText(WindowText(kTextGroup, element.sKey).c_str());
        }
        if (element.pBack != nullptr)
        {
            element.pBack->ClearState();
        }
        if (item.sKind == kKindIcon)
        {
            const std::wstring icon = L"tasks_window_zadanie_" + goal.substr(2) + L".tga";
            if (qorcore::CBaseRenderSystem* rs = GetObjectRenderSystem())
            {
                rs->LoadTexture(icon.c_str(), m_texIcon, kTaskIconTextureFlags, QOR_USAGE_DEFAULT);
            }
            if (element.pBack != nullptr)
            {
                element.pBack->SetTexture(TT_DEFAULT, icon.c_str(), false);
            }
            if (item.pAnim)
            {
                item.pAnim->SetModelTexture(0, 0, m_texIcon);
            }
        }
    }
    ReInitChangeFov();
    SetVisible(true);
    return true;
}

bool CTaskMove::Hide()
{
    SetVisible(false);
    m_fTimeLeft = 0.0f;
    ClearState();
    return true;
}

void CTaskMove::UpdateNotice(float dt, CMouseCursor* cursor, const std::wstring& hintMessage)
{
    if (!GetVisible() || m_fTimeLeft < kTaskEndTime)
    {
        return;
    }
    const float speed = m_notice.m_fSpeed;
    const float before = m_fTimeLeft;
    const float D = m_fDuration;
    const float S = m_fSlideTime;
    const float E = m_fEndTime;
    m_fTimeLeft = before - dt * speed;
    const float after = m_fTimeLeft;

    if (before > D - S * 0.5f && D - S * 0.5f >= after)
    {
        PlayNoticeSound(m_notice.GetLook().openSounds.front());
    }
    if (before - S > 1.0f && 1.0f >= after - S)
    {
        PlayNoticeSound(m_notice.GetLook().closeSound);
    }

    std::vector<SNoticeElement>& elements = m_notice.m_vecElements;
    if (after > D - 1.0f || after > S)
    {
        const bool sliding = after > D - 1.0f;
        for (SNoticeElement& element : elements)
        {
            const float x =
                sliding ? element.vHidden.x + (element.vShown.x - element.vHidden.x) * (D - after) : element.vShown.x;
            if (element.pBack != nullptr)
            {
                element.pBack->SetPositionX3D(x);
            }
            if (element.pLabel != nullptr)
            {
                element.pLabel->SetPositionX3D(x);
            }
        }
    }
    else if (after > E)
    {
        const bool first = before > S && S >= after;
        for (SMoveMenuItem& item : m_vecItems)
        {
            if (!item.pAnim)
            {
                continue;
            }
            if (first)
            {
                item.pAnim->Play(0, 0, true, true);
            }
            item.pAnim->Update(dt, nullptr);
        }
    }
    else
    {
        m_fTimeLeft = 0.0f;
        Hide();
        return;
    }

    if (!(S < after && after < D - S))
    {
        return;
    }
    for (SNoticeElement& element : elements)
    {
        if (element.pBack == nullptr)
        {
            continue;
        }
        element.pBack->Update(dt, cursor);
        if ((element.pBack->GetEvent() & kGuiMouseUp) == 0 || !hintMessage.empty())
        {
            continue;
        }
        if (m_bNew)
        {
            if (g_pGame != nullptr && DebugSkipMode == 0)
            {
                g_pGame->OpenModalWindow(kGoalBook, kGoalBookParameter);
            }
        }
        else
        {
            SetTimeLeft(dt * speed + S);
        }
        // The backgrounds overlap: one click acts once.
        break;
    }
}

bool CTaskMove::Render()
{
    if (!GetVisible() || m_fTimeLeft < kTaskEndTime)
    {
        return true;
    }
    if (m_fTimeLeft > m_fSlideTime)
    {
        for (size_t i = 0; i < m_notice.m_vecElements.size(); ++i)
        {
            const bool finish = m_vecItems[i].sKind == kKindFinish;
            CSlideNotice::RenderElement(m_notice.m_vecElements[i], !finish || !m_bNew);
        }
        return true;
    }
    for (SMoveMenuItem& item : m_vecItems)
    {
        if (item.pAnim && (item.sKind != kKindFinish || !m_bNew))
        {
            item.pAnim->Render();
        }
    }
    return true;
}

void CTaskMove::ReLoadTexts()
{
    CGUIForm::ReLoadTexts();
    for (SNoticeElement& element : m_notice.m_vecElements)
    {
        if (element.pLabel != nullptr && !element.sKey.empty())
        {
            element.pLabel->SetText(WindowText(kTextGroup, element.sKey).c_str());
        }
    }
}

bool CTaskMove::IsCursorOver(CMouseCursor* cursor)
{
    return cursor != nullptr && m_notice.IsCursorOverBacks(cursor);
}

void CTaskMove::ShortenToEnd()
{
    if (m_fTimeLeft > m_fSlideTime + 1.0f)
    {
        SetTimeLeft(m_fSlideTime + 1.0f);
    }
}

bool CTaskMove::UnLoad(uint32_t flags)
{
    m_notice.UnLoadModels(flags);
    for (SMoveMenuItem& item : m_vecItems)
    {
        if (item.pAnim)
        {
            item.pAnim->UnLoad(flags);
        }
    }
    return CGUIForm::UnLoad(flags);
}

bool CTaskMove::Release(int32_t mode)
{
    return ReleaseElements(mode);
}

bool CTaskMove::ReleaseElements(int32_t mode)
{
    m_notice.ReleaseElements();
    for (SMoveMenuItem& item : m_vecItems)
    {
        item.pAnim.reset();
    }
    return CGUIForm::Release(mode);
}

std::shared_ptr<CGamePanelTaskNotice> MakeTaskMove()
{
    return std::make_shared<CTaskMove>();
}

} // namespace qorgame
