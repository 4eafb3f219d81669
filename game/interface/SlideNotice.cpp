#include "interface/SlideNotice.h"

#include <algorithm>
#include <utility>

#include "app/AppGlobals.h"
#include "input/InputMouseWinClassic.h"
#include "interface/OkNoticeWindow.h"
#include "shell/Game.h"

namespace qorgame
{

float NoticeOffsetX()
{
    return (std::min(FovX, MaxViewWidth) - MinViewWidth) * 0.5f;
}

float NoticeOffsetZ()
{
    return (std::min(FovY, MaxViewHeight) - MinViewHeight) * 0.5f;
}

void PlayNoticeSound(const std::wstring& name)
{
    PlayWindowSound(name.c_str());
}

CSlideNotice::CSlideNotice(CGUIForm& form, SSlideNoticeLook look) : m_form(form), m_look(std::move(look)) {}

template <class F> void CSlideNotice::ForEachObject(SNoticeElement& element, F&& call)
{
    if (element.pBack != nullptr)
    {
        call(static_cast<CBaseGeometryObject&>(*element.pBack));
    }
    if (element.pLabel != nullptr)
    {
        call(static_cast<CBaseGeometryObject&>(*element.pLabel));
    }
    if (element.pModel)
    {
        call(static_cast<CBaseGeometryObject&>(*element.pModel));
    }
}

void CSlideNotice::BeginLoad(size_t count)
{
    m_pWindow = FindBack(m_look.windowChild.c_str());
    m_vecElements.clear();
    m_vecElements.resize(count);
}

CGUIBackground* CSlideNotice::FindBack(const wchar_t* name)
{
    return dynamic_cast<CGUIBackground*>(m_form.GetChild(name));
}

CGUILabel* CSlideNotice::FindLabel(const wchar_t* name)
{
    return dynamic_cast<CGUILabel*>(m_form.GetChild(name));
}

void CSlideNotice::EndLoad()
{
    m_fSlide = 0.0f;
    if (m_pWindow != nullptr)
    {
        m_fSlide = m_pWindow->GetRectRender(2, 0).width * Sign();
    }
    for (SNoticeElement& element : m_vecElements)
    {
        ForEachObject(element, [&](CBaseGeometryObject& object) {
            object.AddPositionX3D(m_fSlide);
            object.SavePos();
            element.vBase = object.GetPosition3D();
        });
    }
    m_form.SetVisible(false);
    ReInitChangeFov();
}

void CSlideNotice::ReInitChangeFov()
{
    const float offX = NoticeOffsetX() * Sign();
    const float offZ = NoticeOffsetZ();
    for (SNoticeElement& element : m_vecElements)
    {
        ForEachObject(element, [&](CBaseGeometryObject& object) {
            object.LoadPosX();
            object.LoadPosZ();
            Vec3f position = object.GetPosition3D();
            position.x += offX;
            position.z += offZ;
            object.SetPosition3D(position);
        });
        element.vHidden.x = element.vBase.x + offX;
        element.vHidden.z = element.vBase.z + offZ;
        element.vShown.x = element.vHidden.x - m_fSlide;
        element.vShown.z = element.vHidden.z;
    }
}

void CSlideNotice::Start(float speed)
{
    m_fPhase = 0.0f;
    m_fSpeed = speed;
}

CSlideNotice::EStep CSlideNotice::Update(float dt, CMouseCursor* cursor)
{
    if (!m_form.GetVisible())
    {
        return EStep::Idle;
    }
    if (!m_look.frozenBy.empty() && g_pGame != nullptr && CGame::IsWindowOpen(m_look.frozenBy))
    {
        return EStep::Idle;
    }
    const float before = m_fPhase;
    if (before >= kDone)
    {
        m_fPhase = 0.0f;
        return EStep::Ended;
    }
    m_fPhase = before + dt * m_fSpeed;

    if (before < kOpenSoundAt && kOpenSoundAt <= m_fPhase)
    {
        for (const std::wstring& sound : m_look.openSounds)
        {
            PlayNoticeSound(sound);
        }
    }
    if (before < kCloseSoundAt && kCloseSoundAt <= m_fPhase)
    {
        PlayNoticeSound(m_look.closeSound);
    }

    for (SNoticeElement& element : m_vecElements)
    {
        float x = element.vShown.x;
        if (before < kStandFrom)
        {
            x = element.vHidden.x + (element.vShown.x - element.vHidden.x) * std::min(m_fPhase, 1.0f);
        }
        else if (before >= kOutFrom)
        {
            // Not clamped: the last step may carry the elements a little beyond their hidden place.
            x = element.vShown.x + (element.vHidden.x - element.vShown.x) * (m_fPhase - kOutFrom);
        }
        ForEachObject(element, [x](CBaseGeometryObject& object) { object.SetPositionX3D(x); });
    }

    // Only the backgrounds see the pointer, and only while a click can still shorten the standing time.
    for (SNoticeElement& element : m_vecElements)
    {
        if (element.pBack == nullptr || !(kStandFrom < m_fPhase && m_fPhase < kClickJumpTo))
        {
            continue;
        }
        element.pBack->Update(dt, cursor);
        if ((element.pBack->GetEvent() & kGuiMouseUp) != 0)
        {
            m_fPhase = kClickJumpTo;
            m_form.ClearState();
            // The click was the notice's: the scene behind must not see it.
            if (qorcore::CBaseInputMouse* mouse = qorcore::CGlobalMouseGetInstance())
            {
                mouse->ClearStateButtons(false);
            }
        }
    }
    return EStep::Running;
}

void CSlideNotice::RenderElement(const SNoticeElement& element, bool withBack)
{
    if (withBack && element.pBack != nullptr)
    {
        element.pBack->Render();
    }
    if (element.pLabel != nullptr)
    {
        element.pLabel->Render();
    }
    if (element.pModel)
    {
        element.pModel->Render();
    }
}

void CSlideNotice::RenderAll()
{
    for (const SNoticeElement& element : m_vecElements)
    {
        RenderElement(element, true);
    }
}

bool CSlideNotice::IsCursorOverBacks(CMouseCursor* cursor)
{
    for (SNoticeElement& element : m_vecElements)
    {
        if (element.pBack != nullptr && element.pBack->TestPickCursor(cursor, false, 0))
        {
            return true;
        }
    }
    return false;
}

void CSlideNotice::ReleaseElements()
{
    m_pWindow = nullptr;
    for (SNoticeElement& element : m_vecElements)
    {
        element.pBack = nullptr;
        element.pLabel = nullptr;
        element.pModel.reset();
    }
}

void CSlideNotice::UnLoadModels(uint32_t flags)
{
    for (SNoticeElement& element : m_vecElements)
    {
        if (element.pModel)
        {
            element.pModel->UnLoad(flags);
        }
    }
}

} // namespace qorgame
