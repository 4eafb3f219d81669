#pragma once
// The custom difficulty editor ("CustomDifficultyWindow"): eight check boxes for the option flags and the hint and
// skip recharge times, each picked from a fixed list with two arrows. It opens above the difficulty choice and edits
// that window's custom preset: apply writes the edited record back when the window has gone, close drops it. The
// profile is not touched here. Main thread only.

#include <cstdint>

#include "interface/BaseWindowAnimation.h"
#include "objects/GeometryMath.h"
#include "saves/InfoPlayer.h"
#include "shell/ShellWindows.h"

namespace qorgame
{
class CGUICheckBox;

class CCustomDifficultyMenu : public CBaseWindowAnimation, public CShellShowWindow, public CShellAnswerWindow
{
public:
    static constexpr const wchar_t* kWindowName = L"CustomDifficultyWindow";
    static constexpr int32_t kShowStill = 0;
    static constexpr int32_t kShowAppearing = 1;
    static constexpr int32_t kShowDisappearing = -1;
    static constexpr int32_t kTimeCount = 6;
    static constexpr int32_t kHintTimes[kTimeCount] = {5, 15, 30, 45, 60, 90};
    static constexpr int32_t kSkipTimes[kTimeCount] = {5, 30, 60, 90, 120, 150};
    static constexpr float kPadPointerHeight = 350.0f;

    CCustomDifficultyMenu();
    ~CCustomDifficultyMenu() override;

    virtual void UpdateShowAnimation(float dt);
    // A direction takes interface control and moves the pointer; A steps the focused arrow. B is the base's way out.
    virtual void HandleGamepad(float dt, CMouseCursor* cursor);
    // The difficulty window's custom preset taken for editing, the controls set from it; appearing. True.
    virtual bool Open();
    // apply 1: the controls read into the record first; the record goes back when the window has gone. True.
    virtual bool Close(int32_t apply);
    // The check boxes into the record; the index and the hidden-object option stay.
    virtual void ReadControls();
    // An arrow is enabled while its option is ticked and its list has room in its direction.
    virtual void UpdateArrows();
    // A value is drawn at a third of the window's alpha while its option is unticked.
    virtual void UpdateValueAlpha();
    virtual void ShowValues();
    // False for a missing box.
    virtual bool IsChecked(CGUICheckBox* box);

    int32_t Update(float dt, CMouseCursor* cursor) override;
    void ReLoadTexts() override;
    bool Release(int32_t mode) override;

    void Show() override { Open(); }
    using CBaseWindowAnimation::Show;
    void CloseWithAnswer(int32_t answer) override { Close(answer); }

    int32_t GetShowState() const { return m_showState; }
    int32_t GetHintIndex() const { return m_hintIndex; }
    int32_t GetSkipIndex() const { return m_skipIndex; }
    const SDifficultyInfo& GetRecord() const { return m_record; }

protected:
    bool LoadProperty(TiXmlElement* element, bool root, uint32_t flags) override;
    using CBaseWindowAnimation::LoadProperty;
    // The pad's B closes the editor, keeping what was edited, while it stands still; Escape is not its way out.
    bool TakesPadBack() const override { return m_showState == kShowStill; }
    void CloseByEscape() override { Close(1); }

    // One step of an index within the list; the record's time follows a changed index.
    void StepHint(int32_t step);
    void StepSkip(int32_t step);

    CGUICheckBox* m_pCheckTutorial = nullptr;
    CGUICheckBox* m_pCheckActiveLocation = nullptr;
    CGUICheckBox* m_pCheckActiveZones = nullptr;
    CGUICheckBox* m_pCheckZonesCursor = nullptr;
    CGUICheckBox* m_pCheckMorf = nullptr;
    CGUICheckBox* m_pCheckMorfCursor = nullptr;
    CGUICheckBox* m_pCheckHint = nullptr;
    CGUICheckBox* m_pCheckSkip = nullptr;
    CGUIBaseObject* m_pMarkMorf = nullptr;
    CGUIBaseObject* m_pMarkMorfCursor = nullptr;
    CGUIBaseObject* m_pHintName = nullptr;
    CGUIBaseObject* m_pHintSet = nullptr;
    CGUIBaseObject* m_pBHintLeft = nullptr;
    CGUIBaseObject* m_pBHintRight = nullptr;
    CGUIBaseObject* m_pSkipName = nullptr;
    CGUIBaseObject* m_pSkipSet = nullptr;
    CGUIBaseObject* m_pBSkipLeft = nullptr;
    CGUIBaseObject* m_pBSkipRight = nullptr;
    int32_t m_hintIndex = 0;
    int32_t m_skipIndex = 0;
    SDifficultyInfo m_record;
    int32_t m_showState = kShowStill;
    float m_showPhase = 0.0f;
    int32_t m_apply = 0;
    Vec3f m_flyOffset{20.0f, 0.0f, -20.0f};
    float m_padRepeat = 0.0f;
};

} // namespace qorgame
