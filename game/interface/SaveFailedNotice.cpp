#include "interface/SaveFailedNotice.h"

#include <memory>

#include "app/TaskQueue.h"
#include "interface/GameMsgWnd.h"
#include "shell/Game.h"

namespace qorgame
{

namespace
{
class CSaveFailedTask : public CQueuedTask
{
public:
    explicit CSaveFailedTask(ESaveFailure reason) : m_reason(reason) {}

    void Run() override
    {
        if (g_pGame == nullptr || g_pGame->HasEnded() || !g_pGame->IsRegisteredWindow(CGameMsgWnd::kWindowName))
        {
            return;
        }
        // Opened first: the box is made on its first opening, and takes its texts at once when they are set.
        if (!g_pGame->OpenModalWindow(CGameMsgWnd::kWindowName, L""))
        {
            return;
        }
        const SSaveFailedTexts texts = SaveFailedTexts(m_reason);
        if (auto box = CGame::GetWindow<CShellGameMessageWindow>(CGameMsgWnd::kWindowName))
        {
            box->SetKeys(texts.title, texts.message);
        }
    }

private:
    ESaveFailure m_reason;
};
} // namespace

SSaveFailedTexts SaveFailedTexts(ESaveFailure reason)
{
    constexpr const wchar_t* kTitle = L"t_gmsgwnd_title_not_saved";
    switch (reason)
    {
        case ESaveFailure::DiskFull:
            return {kTitle, L"t_gmsgwnd_msg_not_saved_disk_full"};
        case ESaveFailure::NoRights:
            return {kTitle, L"t_gmsgwnd_msg_not_saved_no_rights"};
        case ESaveFailure::ReadOnly:
            return {kTitle, L"t_gmsgwnd_msg_not_saved_read_only"};
        case ESaveFailure::Other:
        default:
            return {kTitle, L"t_gmsgwnd_msg_not_saved_other"};
    }
}

void ShowSaveFailedNotice(ESaveFailure reason)
{
    AddQueuedTask(std::make_unique<CSaveFailedTask>(reason));
}

} // namespace qorgame
