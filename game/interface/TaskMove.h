#pragma once
// The goal notice: a new or completed goal slides in at the bottom-left corner with its icon, title and a short
// text, stands, then gives way to a few short animations and vanishes. It runs its own countdown (6 units at 1.5
// units a second) instead of the shared slide timeline; a click on a new goal opens the goal book, one on a completed
// goal skips to the animations. It belongs to the in-game panel. Main thread only.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "effects/MaxAnim2.h"
#include "interface/SlideNotice.h"
#include "render/Texture.h"
#include "shell/GamePanelCompanions.h"

namespace qorgame
{

// What the goal notice keeps per element besides the shared element (same index): the animation it owns and what
// the element is ("ICO", "text", "title", "ICOFin", an animation's name, or empty).
struct SMoveMenuItem
{
    std::unique_ptr<CMaxAnim2> pAnim;
    std::wstring sKind;
};

class CTaskMove : public CGamePanelTaskNotice
{
public:
    static constexpr const wchar_t* kTextGroup = L"k_goal";
    static constexpr const wchar_t* kAnimFile = L"game_panel_task.qorm";
    static constexpr const wchar_t* kGoalBook = L"TasksWindow";
    static constexpr const wchar_t* kGoalBookParameter = L"TaskMove";
    static constexpr size_t kElementCount = 11;
    static constexpr size_t kFirstAnimation = 7;

    CTaskMove();
    ~CTaskMove() override;

    // By the countdown: backgrounds and labels while sliding and standing, then the animations. True.
    bool Render() override;
    // Keeps its distance to the bottom-left corner of the screen.
    bool ReInitChangeFov() override;
    bool UnLoad(uint32_t flags) override;
    bool Release(int32_t mode) override;
    void ReLoadTexts() override;

    // The scene's call; see ShowGoal.
    void Show(const std::wstring& goal, bool isNew) override;
    // Raises the notice for a goal and restarts the countdown. A name shorter than two characters is refused with a
    // warning (false) and the notice stays as it was.
    bool ShowGoal(const std::wstring& goal, bool isNew);
    bool Hide() override;
    void UpdateNotice(float dt, CMouseCursor* cursor, const std::wstring& hintMessage) override;
    virtual bool ReleaseElements(int32_t mode);
    bool IsCursorOver(CMouseCursor* cursor) override;
    float GetTimeLeft() override { return m_fTimeLeft; }
    // A longer remaining time becomes the last stand before the animations.
    void ShortenToEnd() override;
    void SetTimeLeft(float seconds) override { m_fTimeLeft = seconds; }

    CSlideNotice& GetNotice() { return m_notice; }
    const std::vector<SMoveMenuItem>& GetItems() const { return m_vecItems; }
    bool IsNew() const { return m_bNew; }

protected:
    bool LoadProperty(TiXmlElement* element, bool root, uint32_t flags) override;
    using CGUIForm::LoadProperty;
    // A fresh animation object for one "MaxAnim2" entry.
    virtual std::unique_ptr<CMaxAnim2> MakeAnimation();

    CSlideNotice m_notice;
    std::vector<SMoveMenuItem> m_vecItems;
    qorcore::CTexture m_texIcon;
    float m_fTimeLeft = 0.0f;
    float m_fDuration = 0.0f;
    float m_fSlideTime = 0.0f;
    float m_fEndTime = 0.0f;
    bool m_bNew = false;
};

std::shared_ptr<CGamePanelTaskNotice> MakeTaskMove();

} // namespace qorgame
