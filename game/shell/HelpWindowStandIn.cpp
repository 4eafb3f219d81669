// The stand-in help message window (see MakeShellStandInHelpMessageWindow).

#include "gui/GUIForm.h"
#include "play/PlayLinks.h"
#include "shell/ShellWindows.h"

namespace
{

class CShellStandInHelpMessageWindow : public qorgame::CGUIForm, public CLogicHelpMessageWindowLink
{
public:
    bool LoadForm(const std::wstring& file, uint32_t flags) override
    {
        if (!qorgame::CGUIForm::Load(file.c_str(), flags))
        {
            return false;
        }
        SetVisible(false);
        return true;
    }
    void SetEpisod(CBaseEpisod*) override {}
    void ResumeHelpMessages() override {}
    bool ReInit() override { return qorgame::CGUIForm::ReInit(); }
    bool ReInitChangeFov() override { return true; }
    void ReLoadTexts() override { qorgame::CGUIForm::ReLoadTexts(); }
    void ForgetEpisode(CSceneEpisodeLink*) override {}
};

} // namespace

std::shared_ptr<CLogicHelpMessageWindowLink> MakeShellStandInHelpMessageWindow()
{
    return std::make_shared<CShellStandInHelpMessageWindow>();
}
