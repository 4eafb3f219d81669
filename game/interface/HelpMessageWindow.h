#pragma once
// The help message window: a small panel with a character's portrait, a localised text and a Close button while the
// character's voice line plays. Messages come one at a time, mostly from the logic's named chains: when a message
// closes (Close button, its life time, a fixed 10 s when its voice cannot play, or the end of its voice) the next one
// of the chain follows, and when the chain is done its end action runs on the episode. The names of started chains
// wait in the current game slot's pending list (saved with the profile) until their end actions have run.
//
// There is one window, made by the logic's creator (MakeHelpMessageWindow, installed by the program), loaded from
// its form with the global interface and owned by the logic; it is not one of the shell's registered windows. It
// implements the logic's and the scenes' links to it. Main thread only.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "gui/GUIForm.h"
#include "logic/LogicItems.h"
#include "play/PlayLinks.h"
#include "scene/SceneLinks.h"

class CDialog;
class CBaseEpisod;
struct SHelpMessageChain;

namespace qorgame
{
class CGUILabel;
class CStaticObject3D;
} // namespace qorgame

// The background a text of that height takes: the whole number of line heights it holds, 3 from four on; 0 when the
// line height is not above 0 (a label without a font measures nothing).
int32_t HelpMessageBackgroundIndex(float textHeight, float lineHeight);

class CHelpMessageWindow : public qorgame::CGUIForm,
                           public CLogicHelpMessageWindowLink,
                           public CSceneHelpMessageWindowLink
{
public:
    // How the shown message ends.
    enum ECloseMode : int32_t
    {
        kCloseIdle = -1,
        // A fixed time: the voice could not play.
        kCloseFixedTime = 0,
        kCloseLifeTime = 1,
        kCloseVoiceEnd = 2
    };

    // Binds the command "CloseHelpMessage" (the Close button's).
    CHelpMessageWindow();
    ~CHelpMessageWindow() override;
    CHelpMessageWindow(const CHelpMessageWindow&) = delete;
    CHelpMessageWindow& operator=(const CHelpMessageWindow&) = delete;

    // Starts the logic's chain of that name at its start index. Nothing while the slot's pending list is empty; the
    // name becomes the running chain even when the logic does not know it or it has nothing to show.
    virtual void StartChain(CBaseEpisod* episode, const std::wstring& name);
    // The running chain's next message, or its finish after the last; nothing without a running chain or episode.
    void ShowNextMessage() override;
    // Runs the end action of the running chain, then of every chain still pending (started, then replaced by a later
    // one), removing each from the pending list. Stops at the first name the logic does not know, or without an
    // episode.
    virtual void FinishChain();
    // Opens one message: fading in, its voice 0.1 s after the fade.
    virtual void ShowMessage(CBaseEpisod* episode, const std::wstring& character, const std::wstring& textKey,
                             const std::wstring& sound, const std::wstring& dialog, const std::wstring& textGroup,
                             float lifeTime, bool overwrite);
    // True when the shown message is that one. Any other one, while shown, starts fading out with its chain finished
    // and its voice stopped; false then, and while hidden.
    bool IsShowing(const std::wstring& textKey, const std::wstring& character, const std::wstring& sound) override;
    // Hides the window at once and finishes the message's dialogue; with `showNext` the chain goes on. True.
    virtual bool Close(bool showNext);
    // The portrait of the character list's ID for that name; none for a name the list lacks or one without an ID
    // (warned).
    virtual void SetCharacterIcon(const std::wstring& name);
    // One step of the fade (3 a second); true when the fade ended in it. A fade-out that ends closes the message and
    // shows the next.
    virtual bool UpdateFade(float dt);
    // The shown message's overwrite flag: while visible it holds the scenes' tips back.
    virtual bool GetOverwrite() { return m_bOverwrite; }
    // The message's dialogue "text\help_message\<name>.xml" of the current game part; dropped when it fails to load.
    virtual void LoadDialog(const std::wstring& name);
    virtual void ClearEpisode() { m_pEpisode = nullptr; }
    virtual void SetEpisode(CBaseEpisod* episode) { m_pEpisode = episode; }

    // The Close button's command: the voice stops over 0.5 s, then the next message shows.
    void CloseByButton();

    // Hidden: 0. Fading: the fade only, 0. Otherwise the form's update (answered) with the dialogue, the voice's
    // start and the close checks.
    int32_t Update(float dt, qorgame::CMouseCursor* cursor) override;
    // The portrait, the background in use, the text and the Close button; true.
    bool Render() override;
    // Clamped to 0..1: the form, the background in use and the portrait.
    void SetAlpha(float alpha) override;
    // The pieces keep to the top left corner of a wider or taller screen.
    bool ReInitChangeFov() override;
    bool Release(int32_t mode) override;
    // The form's texts, then the message's in the current language.
    void ReLoadTexts() override;

    // --- The logic's link.
    bool LoadForm(const std::wstring& file, uint32_t flags) override;
    // Null clears the episode.
    void SetEpisod(CBaseEpisod* episode) override;
    void ResumeHelpMessages() override { FinishChain(); }
    // Before a cut-scene: closed without the next message.
    void Hide() override { Close(false); }
    bool ReInit() override { return qorgame::CGUIForm::ReInit(); }
    void ForgetEpisode(CSceneEpisodeLink* episode) override;
    // The in-game panel's frame: the window's own update, its visibility and the pick test of its Close button
    // (false without one).
    void UpdateWindow(float seconds, qorgame::CMouseCursor* cursor) override { Update(seconds, cursor); }
    bool IsShown() override { return qorgame::CGUIForm::GetVisible(); }
    void RenderWindow() override { Render(); }
    // The panel turns to a dialogue face or resets: the message closes without the next one of its chain.
    void EndCurrentMessage() override { Close(false); }
    bool IsCursorOverClose(qorgame::CMouseCursor* cursor) override
    {
        return m_pCloseButton != nullptr && m_pCloseButton->TestPickCursor(cursor, false, 0);
    }

    // --- The scenes' link.
    void ShowMessage(CSceneEpisodeLink* episode, const std::wstring& par1, const std::wstring& par2,
                     const std::wstring& par3, const std::wstring& par4, const std::wstring& par5, float time,
                     bool flag) override;
    void StartChain(CSceneEpisodeLink* episode, const std::wstring& name) override;
    void StopChain() override { FinishChain(); }
    void CloseMessage(bool reopen) override { Close(reopen); }
    bool GetVisible() override { return qorgame::CGUIForm::GetVisible(); }
    bool IsBlocking() override { return GetOverwrite(); }

    // What the tests read.
    const qorgame::SHelpMessage& GetMessage() const { return m_Message; }
    int32_t GetFadeState() const { return m_iFadeState; }
    float GetFade() const { return m_fFade; }
    int32_t GetCloseMode() const { return m_iCloseMode; }
    float GetCloseTimer() const { return m_fCloseTimer; }
    int32_t GetBackgroundIndex() const { return m_iBackground; }
    bool IsChainActive() const { return m_bChainActive; }
    const std::wstring& GetChainName() const { return m_sChainName; }
    int32_t GetChainIndex() const { return m_iChainIndex; }
    CBaseEpisod* GetEpisode() const { return m_pEpisode; }
    CDialog* GetDialog() const { return m_pDialog.get(); }
    qorgame::CStaticObject3D* GetIcon() const { return m_pIcon.get(); }
    qorgame::CGUILabel* GetLabel() const { return m_pLabel; }

protected:
    // The form's properties, then the portrait model and the named children; hidden.
    bool LoadProperty(TiXmlElement* element, bool root, uint32_t flags) override;
    using qorgame::CGUIForm::LoadProperty;
    // The message's text on the label, the voice-script log line and the background for its height.
    virtual void ApplyMessageText();
    void ShowChainMessage(CBaseEpisod* episode, const qorgame::SHelpMessage& message);
    // Fading out, then the next message.
    void CloseShownMessage();

    std::unique_ptr<qorgame::CStaticObject3D> m_pIcon;
    // Children of the form, not owned.
    qorgame::CGUILabel* m_pLabel = nullptr;
    qorgame::CGUIBaseObject* m_pCloseButton = nullptr;
    qorgame::CGUIBaseObject* m_pBackgrounds[4] = {nullptr, nullptr, nullptr, nullptr};
    // 1 fading in, 0 still, -1 fading out.
    int32_t m_iFadeState = 0;
    int32_t m_iBackground = 0;
    int32_t m_iCloseMode = kCloseIdle;
    qorgame::SHelpMessage m_Message;
    float m_fLifeTime = 0.0f;
    bool m_bOverwrite = false;
    float m_fFade = 0.0f;
    float m_fSoundDelay = 0.1f;
    float m_fSoundTimer = 0.0f;
    float m_fCloseTimer = 0.0f;
    bool m_bSoundPending = false;
    bool m_bChainActive = false;
    std::vector<qorgame::SHelpMessage> m_ChainMessages;
    int32_t m_iChainIndex = 0;
    std::wstring m_sChainAction;
    std::wstring m_sChainName;
    // The voice's state at the last check.
    int32_t m_iVoiceState = 1;
    // Not owned.
    CBaseEpisod* m_pEpisode = nullptr;
    std::unique_ptr<CDialog> m_pDialog;
};

// The logic's creator of the help message window: a new one, not loaded.
std::shared_ptr<CLogicHelpMessageWindowLink> MakeHelpMessageWindow();
