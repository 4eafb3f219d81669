#include "interface/FoundNoticeForm.h"

#include <utility>

#include "interface/OkNoticeWindow.h"

namespace qorgame
{

template <class Base>
CFoundNoticeForm<Base>::CFoundNoticeForm(SSlideNoticeLook look, const wchar_t* textGroup)
    : m_notice(*this, std::move(look)), m_sTextGroup(textGroup)
{
}

template <class Base> CFoundNoticeForm<Base>::~CFoundNoticeForm()
{
    m_notice.ReleaseElements();
}

template <class Base>
std::vector<SNoticeElement>& CFoundNoticeForm<Base>::BeginElements(size_t count, const wchar_t* bottom,
                                                                   const wchar_t* close, const wchar_t* text,
                                                                   const wchar_t* counter)
{
    m_notice.BeginLoad(count);
    std::vector<SNoticeElement>& elements = m_notice.m_vecElements;
    elements[0].pBack = m_notice.m_pWindow;
    elements[1].pBack = m_notice.FindBack(bottom);
    elements[2].pBack = m_notice.FindBack(close);
    elements[3].pLabel = m_notice.FindLabel(text);
    elements[3].sKey = L"t_text";
    elements[4].pLabel = m_notice.FindLabel(counter);
    return elements;
}

template <class Base> bool CFoundNoticeForm<Base>::Render()
{
    if (this->GetVisible())
    {
        m_notice.RenderAll();
    }
    return true;
}

template <class Base> int32_t CFoundNoticeForm<Base>::Update(float dt, CMouseCursor* cursor)
{
    const CSlideNotice::EStep step = m_notice.Update(dt, cursor);
    if (step == CSlideNotice::EStep::Running)
    {
        UpdateRunning(dt);
    }
    else if (step == CSlideNotice::EStep::Ended)
    {
        Hide();
    }
    return 0;
}

template <class Base> bool CFoundNoticeForm<Base>::ReInitChangeFov()
{
    m_notice.ReInitChangeFov();
    return true;
}

template <class Base> bool CFoundNoticeForm<Base>::UnLoad(uint32_t flags)
{
    m_notice.UnLoadModels(flags);
    return CGUIForm::UnLoad(flags);
}

template <class Base> bool CFoundNoticeForm<Base>::Release(int32_t mode)
{
    return ReleaseElements(mode);
}

template <class Base> bool CFoundNoticeForm<Base>::ReleaseElements(int32_t mode)
{
    m_notice.ReleaseElements();
    return CGUIForm::Release(mode);
}

template <class Base> void CFoundNoticeForm<Base>::SetTexts()
{
    for (SNoticeElement& element : m_notice.m_vecElements)
    {
        if (element.pLabel == nullptr)
        {
            continue;
        }
        if (!element.sKey.empty())
        {
            element.pLabel->SetText(WindowText(m_sTextGroup, element.sKey).c_str());
            continue;
        }
        element.pLabel->SetText(CountText().c_str());
    }
}

template <class Base> void CFoundNoticeForm<Base>::ReLoadTexts()
{
    CGUIForm::ReLoadTexts();
    SetTexts();
}

template <class Base> void CFoundNoticeForm<Base>::StartShow()
{
    this->ClearState();
    m_notice.Start(1.0f);
}

template <class Base> void CFoundNoticeForm<Base>::FinishShow()
{
    SetTexts();
    ReInitChangeFov();
    this->SetVisible(true);
}

template <class Base> bool CFoundNoticeForm<Base>::Hide()
{
    this->SetVisible(false);
    this->ClearState();
    return true;
}

template <class Base>
CFoundNoticeGlowForm<Base>::CFoundNoticeGlowForm(SSlideNoticeLook look, const wchar_t* textGroup,
                                                 CNoticeGlow::EOrder order)
    : CFoundNoticeForm<Base>(std::move(look), textGroup), m_glow(order)
{
}

template <class Base> CFoundNoticeGlowForm<Base>::~CFoundNoticeGlowForm()
{
    m_glow.Release();
}

template <class Base> bool CFoundNoticeGlowForm<Base>::UnLoad(uint32_t flags)
{
    this->m_notice.UnLoadModels(flags);
    m_glow.UnLoad(flags);
    return CGUIForm::UnLoad(flags);
}

template <class Base> bool CFoundNoticeGlowForm<Base>::ReleaseElements(int32_t mode)
{
    this->m_notice.ReleaseElements();
    m_glow.Release();
    return CGUIForm::Release(mode);
}

template <class Base> void CFoundNoticeGlowForm<Base>::UpdateEffect(float dt)
{
    m_glow.Update(dt);
}

template <class Base> void CFoundNoticeGlowForm<Base>::StartEffect(const Vec3f& position, CBaseObject* object)
{
    m_glow.Start(position, object);
}

template <class Base> void CFoundNoticeGlowForm<Base>::StopEffect()
{
    m_glow.Stop();
}

template <class Base> bool CFoundNoticeGlowForm<Base>::RenderEffect(const Mat4f& world)
{
    return m_glow.Render(world);
}

template <class Base> bool CFoundNoticeGlowForm<Base>::IsCursorOver(CMouseCursor* cursor)
{
    return cursor != nullptr && this->m_notice.IsCursorOverBacks(cursor);
}

template <class Base> void CFoundNoticeGlowForm<Base>::ForgetObject(CBaseObject* object)
{
    m_glow.Forget(object);
}

template class CFoundNoticeForm<CGamePanelCollectionNotice>;
template class CFoundNoticeForm<CGamePanelGhostNotice>;
template class CFoundNoticeForm<CGamePanelMagicMachineNotice>;
template class CFoundNoticeForm<CGamePanelBookNotice>;
template class CFoundNoticeGlowForm<CGamePanelCollectionNotice>;
template class CFoundNoticeGlowForm<CGamePanelGhostNotice>;

} // namespace qorgame
