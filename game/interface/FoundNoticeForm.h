#pragma once
// The form every notice of a found collectible is: a slide notice with its elements, whose first five are alike in
// each (the window, the icon's bottom, the close button, the text and the count), texts of the notice's group and a
// count of its own; it hides at the end of its slide. The glow layer adds the glow that keeps the found object drawn
// for a few seconds. Made for the in-game panel's four notice kinds; main thread only.

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "interface/FoundNotices.h"
#include "interface/SlideNotice.h"
#include "shell/GamePanelCompanions.h"

namespace qorgame
{

template <class Base> class CFoundNoticeForm : public Base
{
public:
    ~CFoundNoticeForm() override;

    // Every element while raised.
    bool Render() override;
    // One step of the slide timeline, with the notice's own running step; at its end the notice hides. 0.
    int32_t Update(float dt, CMouseCursor* cursor) override;
    bool ReInitChangeFov() override;
    bool UnLoad(uint32_t flags) override;
    bool Release(int32_t mode) override;
    void ReLoadTexts() override;
    bool Hide() override;
    virtual bool ReleaseElements(int32_t mode);

    CSlideNotice& GetNotice() { return m_notice; }

protected:
    CFoundNoticeForm(SSlideNoticeLook look, const wchar_t* textGroup);

    // Loading, after the form's own: a table of `count` elements whose first five are the shared ones, found by these
    // names; the notice fills the rest and ends the load.
    std::vector<SNoticeElement>& BeginElements(size_t count, const wchar_t* bottom, const wchar_t* close,
                                               const wchar_t* text, const wchar_t* counter);
    // A raise: the slide from its hidden place, then (after the notice's own steps) the texts, the layout and the
    // form shown.
    void StartShow();
    void FinishShow();
    // The keyed labels from the notice's text group, the count label from CountText.
    void SetTexts();
    virtual std::wstring CountText() = 0;
    // What a running step of the slide also moves (nothing here).
    virtual void UpdateRunning(float dt) {}

    CSlideNotice m_notice;
    const wchar_t* m_sTextGroup;
};

// The notice with the found object's glow (the collection and morphing notices).
template <class Base> class CFoundNoticeGlowForm : public CFoundNoticeForm<Base>
{
public:
    ~CFoundNoticeGlowForm() override;

    bool UnLoad(uint32_t flags) override;
    bool ReleaseElements(int32_t mode) override;
    void UpdateEffect(float dt) override;
    void StartEffect(const Vec3f& position, CBaseObject* object) override;
    void StopEffect() override;
    bool RenderEffect(const Mat4f& world) override;
    bool IsCursorOver(CMouseCursor* cursor) override;
    void ForgetObject(CBaseObject* object) override;

    CNoticeGlow& GetGlow() { return m_glow; }

protected:
    CFoundNoticeGlowForm(SSlideNoticeLook look, const wchar_t* textGroup, CNoticeGlow::EOrder order);

    CNoticeGlow m_glow;
};

// Made once, in FoundNoticeForm.cpp, for each notice kind.
extern template class CFoundNoticeForm<CGamePanelCollectionNotice>;
extern template class CFoundNoticeForm<CGamePanelGhostNotice>;
extern template class CFoundNoticeForm<CGamePanelMagicMachineNotice>;
extern template class CFoundNoticeForm<CGamePanelBookNotice>;
extern template class CFoundNoticeGlowForm<CGamePanelCollectionNotice>;
extern template class CFoundNoticeGlowForm<CGamePanelGhostNotice>;

} // namespace qorgame
