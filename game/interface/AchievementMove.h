#pragma once
// The new-achievement notice: a registered window that slides in at the right edge with the achievement's icon, the
// "new achievement" text and the achievement's title. Achievements earned while one shows wait in a queue; the game
// raises the next one whenever the notice is hidden, in the main menu and in play. Main thread only.

#include <cstdint>
#include <deque>

#include "interface/SlideNotice.h"
#include "render/Texture.h"
#include "shell/ShellWindows.h"

namespace qorgame
{

class CAchievementMove : public CGUIForm, public CShellAchievementNoticeWindow
{
public:
    static constexpr const wchar_t* kWindowName = L"AchievementMoveWindow";
    static constexpr const wchar_t* kTextGroup = L"k_achievement_window";
    static constexpr const wchar_t* kNewKey = L"t_new_achievement";
    static constexpr const wchar_t* kTitleKey = L"t_title_";
    static constexpr const wchar_t* kIconTop = L"icotop";
    static constexpr size_t kElementCount = 7;

    CAchievementMove();
    ~CAchievementMove() override;

    // Hidden: nothing. Otherwise every element but the icon's top frame, then that frame over the icon and texts.
    bool Render() override;
    // One step of the timeline; at its end the notice hides and closes its window. 0.
    int32_t Update(float dt, CMouseCursor* cursor) override;
    bool ReInitChangeFov() override;
    bool UnLoad(uint32_t flags) override;
    // The form's widgets go with the form: the element table lets go of them first.
    bool Release(int32_t mode) override;
    void ReLoadTexts() override;

    // Starts the first queued achievement when the notice is hidden; false when it is showing or nothing waits.
    bool ShowNext() override;
    // Hidden, states cleared, and the window closed. True.
    virtual bool Hide();
    void Queue(int32_t achievement) override;
    // Drops the element table's widgets, deletes its models, then the form's Release.
    virtual bool ReleaseElements(int32_t mode);
    // While open, the pointer is over one of the notice's backgrounds.
    bool IsCursorOverItems(CMouseCursor* cursor) override;

    int32_t GetNumber() const { return m_nNumber; }
    size_t GetQueueSize() const { return m_lstQueue.size(); }
    CSlideNotice& GetNotice() { return m_notice; }

protected:
    bool LoadProperty(TiXmlElement* element, bool root, uint32_t flags) override;
    using CGUIForm::LoadProperty;

    // The two label texts for the current achievement.
    void SetTexts();

    CSlideNotice m_notice;
    int32_t m_nNumber = 0;
    std::deque<int32_t> m_lstQueue;
    qorcore::CTexture m_texIcon;
};

} // namespace qorgame
