#include "interface/HelpMessageWindow.h"

#include <algorithm>
#include <cmath>
#include <cwchar>
#include <iterator>

#include "app/AppConfig.h"
#include "app/AppScreenEdges.h"
#include "core/DebugLog.h"
#include "gui/GUILabel.h"
#include "logic/LogicGlobals.h"
#include "objects/ObjectRenderSystem.h"
#include "objects/ScriptFunctions.h"
#include "objects/StaticObject3D.h"
#include "play/BaseEpisod.h"
#include "play/Dialog.h"
#include "play/Logic.h"
#include "render/BaseRenderSystem.h"
#include "render/RenderTypes.h"
#include "render/Texture.h"
#include "saves/InfoPlayer.h"
#include "scene/BaseLevel.h"
#include "sound/GameSoundSystem.h"
#include "text/TextManager.h"

namespace
{

const wchar_t* const kHelpDefaultGroup = L"k_help_message_window";
// Shortened texts for the voiced version take precedence in the default group.
const wchar_t* const kHelpCutGroup = L"k_help_message_window_cut";

constexpr uint32_t kHelpIconLoadFlags = 0x10009;
constexpr uint32_t kHelpTextureLoadFlags = 0x10000;
constexpr uint32_t kHelpFadeOutUnloadFlags = 0x10000;
// The text is measured in interface units.
constexpr int32_t kHelpTextUnits = 2;
// Fade units a second.
constexpr float kHelpFadeSpeed = 3.0f;
// How long a message stays whose voice cannot play.
constexpr float kHelpNoVoiceTime = 10.0f;
constexpr float kHelpVoiceStopFade = 0.5f;
// The episode runs an end action with every match flag set.
constexpr uint32_t kHelpActionFlags = 0xFFFFFFFFu;
// The sound system's states of a voice.
constexpr int kVoicePlaying = 0;
constexpr int kVoicePaused = 1;
constexpr int kVoiceStopped = 2;
constexpr int kVoiceMissing = 4;

std::vector<std::wstring>& PendingChains()
{
    return qorgame::GetCurrentPlayer().GetCurrentEpisode().HelpMessages;
}

const SHelpMessageChain* FindChain(const std::wstring& name)
{
    if (g_pCurrentLogic == nullptr)
    {
        return nullptr;
    }
    const auto found = g_pCurrentLogic->m_HelpMessageChains.find(name);
    return found != g_pCurrentLogic->m_HelpMessageChains.end() ? &found->second : nullptr;
}

std::wstring HelpText(const std::wstring& group, const std::wstring& key)
{
    const wchar_t* text = qorgame::CGlobalTextManagerGetInstance()->GetText(group, key);
    return text != nullptr ? std::wstring(text) : std::wstring();
}

bool HelpSkipCheat()
{
    CAppConfig* config = CAppConfig::GetExisting();
    return qorgame::DebugSkipMode == 2 && config != nullptr && config->IsCheatOn();
}

void CloseHelpMessageCommand(void*)
{
    CHelpMessageWindow* window = g_pCurrentLogic != nullptr
                                     ? dynamic_cast<CHelpMessageWindow*>(g_pCurrentLogic->m_pHelpMessageWindow.get())
                                     : nullptr;
    if (window != nullptr)
    {
        window->CloseByButton();
    }
}

} // namespace

int32_t HelpMessageBackgroundIndex(float textHeight, float lineHeight)
{
    if (!(lineHeight > 0.0f) || !(textHeight > 0.0f))
    {
        return 0;
    }
    const float lines = std::floor(textHeight / lineHeight);
    return lines >= 3.0f ? 3 : static_cast<int32_t>(lines);
}

CHelpMessageWindow::CHelpMessageWindow()
{
    qorgame::CGlobalScriptSystemGetInstance()->AddCommand(L"CloseHelpMessage", &CloseHelpMessageCommand);
}

CHelpMessageWindow::~CHelpMessageWindow()
{
    m_pDialog.reset();
    m_pIcon.reset();
}

bool CHelpMessageWindow::LoadProperty(TiXmlElement* element, bool root, uint32_t flags)
{
    const bool result = qorgame::CGUIForm::LoadProperty(element, root, flags);
    m_pIcon = std::make_unique<qorgame::CStaticObject3D>();
    if (!m_pIcon->LoadModel(L"help_text.qorm", L"ico_01", kHelpIconLoadFlags))
    {
        m_pIcon.reset();
    }
    m_pLabel = dynamic_cast<qorgame::CGUILabel*>(GetChild(L"LHelpMessage"));
    m_pCloseButton = GetChild(L"Close");
    for (int i = 0; i < 4; ++i)
    {
        wchar_t name[16];
        std::swprintf(name, std::size(name), L"Window_%.2i", i + 1);
        m_pBackgrounds[i] = GetChild(name);
    }
    SetVisible(false);
    return result;
}

bool CHelpMessageWindow::LoadForm(const std::wstring& file, uint32_t flags)
{
    return qorgame::CGUIForm::Load(file.c_str(), flags);
}

void CHelpMessageWindow::SetEpisod(CBaseEpisod* episode)
{
    if (episode != nullptr)
    {
        SetEpisode(episode);
    }
    else
    {
        ClearEpisode();
    }
}

void CHelpMessageWindow::ForgetEpisode(CSceneEpisodeLink* episode)
{
    if (episode != nullptr && static_cast<CSceneEpisodeLink*>(m_pEpisode) == episode)
    {
        ClearEpisode();
    }
}

void CHelpMessageWindow::ShowMessage(CSceneEpisodeLink* episode, const std::wstring& par1, const std::wstring& par2,
                                     const std::wstring& par3, const std::wstring& par4, const std::wstring& par5,
                                     float time, bool flag)
{
    ShowMessage(dynamic_cast<CBaseEpisod*>(episode), par1, par2, par3, par4, par5, time, flag);
}

void CHelpMessageWindow::StartChain(CSceneEpisodeLink* episode, const std::wstring& name)
{
    StartChain(dynamic_cast<CBaseEpisod*>(episode), name);
}

void CHelpMessageWindow::StartChain(CBaseEpisod* episode, const std::wstring& name)
{
    if (PendingChains().empty())
    {
        return;
    }
    m_sChainName = name;
    const SHelpMessageChain* chain = FindChain(name);
    if (chain == nullptr)
    {
        return;
    }
    m_ChainMessages.assign(chain->Messages.begin(), chain->Messages.end());
    m_iChainIndex = chain->Index;
    m_sChainAction = chain->ActionAfter;
    if (m_iChainIndex >= 0 && static_cast<size_t>(m_iChainIndex) < m_ChainMessages.size())
    {
        // A copy: showing replaces nothing of the chain, but the message must outlive any change to it.
        const qorgame::SHelpMessage message = m_ChainMessages[static_cast<size_t>(m_iChainIndex)];
        ShowChainMessage(episode, message);
        m_bChainActive = true;
    }
}

void CHelpMessageWindow::ShowChainMessage(CBaseEpisod* episode, const qorgame::SHelpMessage& message)
{
    ShowMessage(episode, message.NameCharacter, message.TextName, message.SoundName, message.DialogPath,
                message.TextGroup, message.LifeTime, message.Overwrite);
}

void CHelpMessageWindow::ShowNextMessage()
{
    if (!m_bChainActive || m_ChainMessages.empty() || m_pEpisode == nullptr)
    {
        return;
    }
    ++m_iChainIndex;
    if (m_iChainIndex < 0 || static_cast<size_t>(m_iChainIndex) >= m_ChainMessages.size())
    {
        FinishChain();
        return;
    }
    const qorgame::SHelpMessage message = m_ChainMessages[static_cast<size_t>(m_iChainIndex)];
    ShowChainMessage(m_pEpisode, message);
}

void CHelpMessageWindow::FinishChain()
{
    // The pending list comes from the save file and may be long: it is worked off in a loop, and the names finished
    // at its front are removed together, not one by one, before anything else can look at the list.
    size_t finished = 0;
    const auto dropFinished = [&finished]()
    {
        std::vector<std::wstring>& pending = PendingChains();
        pending.erase(pending.begin(), pending.begin() + static_cast<std::ptrdiff_t>(finished));
        finished = 0;
    };
    while (finished < PendingChains().size())
    {
        if (m_sChainName.empty())
        {
            m_sChainName = PendingChains()[finished];
        }
        const SHelpMessageChain* chain = FindChain(m_sChainName);
        if (chain == nullptr || m_pEpisode == nullptr)
        {
            break;
        }
        m_bChainActive = false;
        if (!chain->ActionAfter.empty())
        {
            const std::wstring action = chain->ActionAfter;
            dropFinished();
            m_pEpisode->RunAction(action, 0, nullptr, kHelpActionFlags, nullptr);
        }
        std::vector<std::wstring>& pending = PendingChains();
        const auto first = pending.begin() + static_cast<std::ptrdiff_t>(std::min(finished, pending.size()));
        const auto found = std::find(first, pending.end(), m_sChainName);
        if (found == first && found != pending.end())
        {
            ++finished;
        }
        else if (found != pending.end())
        {
            pending.erase(found);
        }
        m_sChainName.clear();
    }
    dropFinished();
}

void CHelpMessageWindow::ShowMessage(CBaseEpisod* episode, const std::wstring& character, const std::wstring& textKey,
                                     const std::wstring& sound, const std::wstring& dialog,
                                     const std::wstring& textGroup, float lifeTime, bool overwrite)
{
    // The strings may be the shown message's own fields: copied before the message is cleared.
    const std::wstring characterCopy = character;
    const std::wstring keyCopy = textKey;
    const std::wstring soundCopy = sound;
    const std::wstring dialogCopy = dialog;
    const std::wstring groupCopy = textGroup;

    SetVisible(true);
    SetEpisode(episode);
    m_pDialog.reset();

    m_Message.Clear();
    m_Message.NameCharacter = characterCopy;
    m_Message.TextName = keyCopy;
    m_Message.SoundName = soundCopy;
    m_Message.DialogPath = dialogCopy;
    if (!dialogCopy.empty())
    {
        LoadDialog(dialogCopy);
    }
    if (!groupCopy.empty())
    {
        m_Message.TextGroup = groupCopy;
    }
    m_fLifeTime = lifeTime;
    m_bOverwrite = overwrite;
    m_Message.LifeTime = lifeTime;
    m_Message.Overwrite = overwrite;

    SetCharacterIcon(characterCopy);

    m_iCloseMode = kCloseIdle;
    m_iFadeState = 1;
    m_fFade = 0.0f;
    m_fSoundTimer = 0.0f;
    m_fCloseTimer = 0.0f;
    m_fSoundDelay = 0.1f;
    m_bSoundPending = false;
    for (qorgame::CGUIBaseObject* background : m_pBackgrounds)
    {
        if (background != nullptr)
        {
            background->SetRender2D(false);
            background->SetAlpha(0.0f);
        }
    }

    ApplyMessageText();
    SetAlpha(0.0f);
    ReInitChangeFov();

    if (!m_Message.SoundName.empty())
    {
        m_bSoundPending = true;
        m_iVoiceState = kVoicePaused;
    }
}

void CHelpMessageWindow::ApplyMessageText()
{
    if (m_pLabel == nullptr)
    {
        return;
    }
    std::wstring text;
    if (m_Message.TextGroup == kHelpDefaultGroup)
    {
        text = HelpText(kHelpCutGroup, m_Message.TextName);
        if (text.empty())
        {
            text = HelpText(kHelpDefaultGroup, m_Message.TextName);
        }
    }
    else
    {
        text = HelpText(m_Message.TextGroup, m_Message.TextName);
    }
    m_pLabel->SetText(text.c_str());

    if (g_pCurrentLogic != nullptr && g_pCurrentLogic->m_bLogTextsForSound)
    {
        QOR_LOG_INFO("",
                     L"**************************************************************FOR_MAKE_SOUND HELP_MESSAGE = %ls",
                     m_Message.TextName.c_str());
    }

    float width = 0.0f;
    float height = 0.0f;
    m_pLabel->GetTextLenght(kHelpTextUnits, width, height);
    const int32_t renderType = m_pLabel->GetTypeTextRender(false);
    qorcore::CFont& font = m_pLabel->GetFont();
    const float lineHeight =
        font.GetHeightFirstChar(renderType, kHelpTextUnits) + font.GetIntervalYFirstChar(renderType, kHelpTextUnits);
    m_iBackground = HelpMessageBackgroundIndex(height, lineHeight);
}

void CHelpMessageWindow::SetCharacterIcon(const std::wstring& name)
{
    int32_t id = 0;
    const ECharacterLookup lookup = FindCharacterId(name, id);
    if (lookup == ECharacterLookup::NoId)
    {
        QOR_LOG_WARNING("", L"CHelpMessageWindow::SetCharacterIcon. No ID for character %ls.", name.c_str());
        return;
    }
    if (lookup != ECharacterLookup::Found)
    {
        return;
    }
    wchar_t file[32];
    std::swprintf(file, std::size(file), L"help_text_%.2d.tga", static_cast<int>(id));
    qorcore::CBaseRenderSystem* renderSystem = qorgame::GetObjectRenderSystem();
    if (renderSystem == nullptr)
    {
        return;
    }
    qorcore::CTexture texture;
    renderSystem->LoadTexture(file, texture, kHelpTextureLoadFlags, QOR_USAGE_DEFAULT);
    if (m_pIcon)
    {
        m_pIcon->GetMesh().SetTexture(0, 0, texture);
    }
}

void CHelpMessageWindow::LoadDialog(const std::wstring& name)
{
    if (g_pCurrentLogic == nullptr)
    {
        return;
    }
    std::wstring path;
    g_pCurrentLogic->GetResourcePath(path, 0, L"text\\help_message\\" + name + L".xml", 2, false);
    m_pDialog = std::make_unique<CDialog>();
    if (!m_pDialog->LoadFromXml(path))
    {
        m_pDialog.reset();
    }
}

int32_t CHelpMessageWindow::Update(float dt, qorgame::CMouseCursor* cursor)
{
    if (!GetVisible())
    {
        return 0;
    }
    if (m_iFadeState != 0)
    {
        UpdateFade(dt);
        return 0;
    }
    const int32_t result = qorgame::CGUIForm::Update(dt, cursor);
    if (m_pDialog)
    {
        m_pDialog->Update(dt, m_pEpisode);
    }

    qorgame::CGameSoundSystem* sounds = GetLogicGameSoundSystem();
    if (m_bSoundPending)
    {
        m_fSoundTimer += dt;
        if (m_fSoundTimer >= m_fSoundDelay)
        {
            m_fSoundTimer = 0.0f;
            m_bSoundPending = false;
            if (CBaseLevel* scene = m_pEpisode != nullptr ? m_pEpisode->GetTopLevel() : nullptr)
            {
                scene->PlaySound(m_Message.SoundName, 1.0f, 0.0f, false);
            }
            const int state = sounds != nullptr ? sounds->IsState(m_Message.SoundName) : kVoiceMissing;
            if (state == kVoiceMissing)
            {
                m_iCloseMode = kCloseFixedTime;
                m_fCloseTimer = kHelpNoVoiceTime;
            }
            else if (m_fLifeTime != 0.0f)
            {
                m_iCloseMode = kCloseLifeTime;
                m_fCloseTimer = m_fLifeTime;
            }
            else
            {
                m_iCloseMode = kCloseVoiceEnd;
            }
        }
    }

    if (m_iCloseMode == kCloseFixedTime || m_iCloseMode == kCloseLifeTime)
    {
        if (m_fCloseTimer > 0.0f)
        {
            m_fCloseTimer -= dt;
        }
        // A negative life time from data closes at once instead of never.
        if (m_fCloseTimer <= 0.0f)
        {
            CloseShownMessage();
        }
    }
    else if (m_iCloseMode == kCloseVoiceEnd)
    {
        const int state = sounds != nullptr ? sounds->IsState(m_Message.SoundName) : kVoiceMissing;
        const int previous = m_iVoiceState;
        m_iVoiceState = state;
        const bool ended = state == kVoiceStopped && previous == kVoicePlaying;
        const bool skipped = state == kVoiceStopped && previous == kVoicePaused && HelpSkipCheat();
        if (ended || skipped)
        {
            CloseShownMessage();
        }
    }
    return result;
}

void CHelpMessageWindow::CloseShownMessage()
{
    m_iCloseMode = kCloseIdle;
    m_fFade = 1.0f;
    m_iFadeState = -1;
}

bool CHelpMessageWindow::UpdateFade(float dt)
{
    const float step = kHelpFadeSpeed * dt;
    if (m_iFadeState == 1)
    {
        m_fFade += step;
        if (m_fFade > 1.0f)
        {
            m_fFade = 1.0f;
            m_iFadeState = 0;
            SetAlpha(1.0f);
            return true;
        }
        SetAlpha(m_fFade);
    }
    else if (m_iFadeState == -1)
    {
        m_fFade -= step;
        if (m_fFade < 0.0f)
        {
            m_fFade = 0.0f;
            UnLoad(kHelpFadeOutUnloadFlags);
            SetVisible(false);
            SetAlpha(0.0f);
            Close(true);
            return true;
        }
        SetAlpha(m_fFade);
    }
    return false;
}

bool CHelpMessageWindow::Close(bool showNext)
{
    ClearState();
    SetVisible(false);
    if (m_pDialog)
    {
        // Finishing runs the dialogue's end actions, which may show another message: the dialogue is let go first.
        const std::unique_ptr<CDialog> dialog = std::move(m_pDialog);
        dialog->Finish(m_pEpisode);
    }
    if (showNext)
    {
        ShowNextMessage();
    }
    return true;
}

void CHelpMessageWindow::CloseByButton()
{
    m_iCloseMode = kCloseIdle;
    if (!m_Message.SoundName.empty())
    {
        if (qorgame::CGameSoundSystem* sounds = GetLogicGameSoundSystem())
        {
            sounds->Stop(m_Message.SoundName, kHelpVoiceStopFade);
        }
    }
    Close(true);
}

bool CHelpMessageWindow::IsShowing(const std::wstring& textKey, const std::wstring& character,
                                   const std::wstring& sound)
{
    if (!GetVisible())
    {
        return false;
    }
    if (m_Message.NameCharacter == character && m_Message.TextName == textKey && m_Message.SoundName == sound)
    {
        return true;
    }
    m_iFadeState = -1;
    m_fFade = 1.0f;
    FinishChain();
    m_iCloseMode = kCloseIdle;
    if (!m_Message.SoundName.empty())
    {
        if (qorgame::CGameSoundSystem* sounds = GetLogicGameSoundSystem())
        {
            sounds->Stop(m_Message.SoundName, kHelpVoiceStopFade);
        }
    }
    return false;
}

bool CHelpMessageWindow::Render()
{
    if (!GetVisible())
    {
        return true;
    }
    if (m_pIcon)
    {
        m_pIcon->Render();
    }
    if (qorgame::CGUIBaseObject* background = m_pBackgrounds[m_iBackground])
    {
        background->Render();
    }
    if (m_pLabel != nullptr)
    {
        m_pLabel->Render();
    }
    if (m_pCloseButton != nullptr)
    {
        m_pCloseButton->Render();
    }
    return true;
}

void CHelpMessageWindow::SetAlpha(float alpha)
{
    const float value = std::clamp(alpha, 0.0f, 1.0f);
    qorgame::CGUIForm::SetAlpha(value);
    if (qorgame::CGUIBaseObject* background = m_pBackgrounds[m_iBackground])
    {
        background->SetAlpha(value);
    }
    if (m_pIcon)
    {
        m_pIcon->SetAlpha(value);
    }
}

bool CHelpMessageWindow::ReInitChangeFov()
{
    AnchorToScreenEdges(m_pIcon.get(), -1.0f, 1.0f);
    AnchorToScreenEdges(m_pLabel, -1.0f, 1.0f);
    AnchorToScreenEdges(m_pCloseButton, -1.0f, 1.0f);
    for (qorgame::CGUIBaseObject* background : m_pBackgrounds)
    {
        AnchorToScreenEdges(background, -1.0f, 1.0f);
    }
    return true;
}

void CHelpMessageWindow::ReLoadTexts()
{
    qorgame::CGUIForm::ReLoadTexts();
    ApplyMessageText();
}

bool CHelpMessageWindow::Release(int32_t mode)
{
    m_pIcon.reset();
    m_pLabel = nullptr;
    m_pCloseButton = nullptr;
    std::fill(std::begin(m_pBackgrounds), std::end(m_pBackgrounds), nullptr);
    m_pDialog.reset();
    return qorgame::CGUIForm::Release(mode);
}

std::shared_ptr<CLogicHelpMessageWindowLink> MakeHelpMessageWindow()
{
    return std::make_shared<CHelpMessageWindow>();
}
