// The character dialogue: its XML, the test dialogue made from text keys, the frame update with its cues and talks,
// the skip, the end and the text reload; and the character list.

#include "play/Dialog.h"

#include "core/DebugLog.h"
#include "gui/InitInfoText.h"
#include "logic/ReadTextKey.h"
#include "play/BaseEpisod.h"
#include "play/Logic.h"
#include "sound/GameSoundSystem.h"
#include "xml/XmlAccess.h"

namespace
{

constexpr wchar_t kDialogStartTalkAction[] = L"a_dialog_start_talk";
constexpr wchar_t kDialogStopTalkAction[] = L"a_dialog_stop_talk";
constexpr wchar_t kDialogEndAction[] = L"a_dialog_end";
constexpr wchar_t kDialogTestGroup[] = L"k_dialog";
// A line's key is looked for in these groups, in this order, until one gives a text.
constexpr const wchar_t* kDialogKeyGroups[] = {L"k_dialog_cut", L"k_dialog_for_translation", L"k_dialog"};
// The time a dialogue without skip points or lines lasts, and the length of a one-line test dialogue.
constexpr float kDialogDefaultEnd = 180.0f;
// Skip points sit this much before the time they name, so that the cues at that time still play.
constexpr float kDialogSkipLead = 0.1f;
constexpr float kDialogCueFlashTime = 0.33f;
constexpr float kDialogSkipFade = 0.3f;
constexpr float kDialogFinishFade = 1.0f;
constexpr uint32_t kDialogActionFlags = 0xFFFFFFFFu;

qorgame::CTextManager* DialogTexts()
{
    return qorgame::CGlobalTextManagerGetInstance();
}

std::wstring DialogTextOf(const qorgame::SInitInfoKeyText& key)
{
    const wchar_t* text = DialogTexts()->GetText(key);
    return text != nullptr ? text : L"";
}

std::wstring DialogSpeakerOf(const qorgame::SInitInfoKeyText& key)
{
    const wchar_t* name = DialogTexts()->GetCharacter(key.m_KeyText, key.m_NameText);
    return name != nullptr ? name : L"";
}

// Reads the `Name` of the element into `action` when it has one; the element found becomes `previous`.
void DialogReadActionName(const TiXmlElement* root, const char* element, const TiXmlElement*& previous,
                          std::wstring& action)
{
    const TiXmlElement* found = IterateChildrenElementUpper(root, element, previous);
    if (found == nullptr)
    {
        return;
    }
    previous = found;
    if (const std::optional<std::wstring> name = AttributeUpper(found, L"Name"))
    {
        action = *name;
    }
}

void DialogReadCues(const TiXmlElement* root, const char* element, std::vector<SDialogCue>& cues)
{
    cues.clear();
    for (const TiXmlElement* e = nullptr; (e = IterateChildrenElementUpper(root, element, e));)
    {
        SDialogCue cue;
        QueryFloatAttributeUpper(e, "Time", &cue.Time);
        cue.Name = AttributeUpper(e, L"Name").value_or(L"");
        cues.push_back(cue);
    }
}

// A talk or end action runs on the top scene when it keeps its default name, and on every scene otherwise.
void DialogRunNamedAction(CBaseEpisod* handler, const std::wstring& action, const wchar_t* defaultName)
{
    if (action == defaultName)
    {
        handler->RunTopLevelAction(action, 0, nullptr, kDialogActionFlags, nullptr);
    }
    else
    {
        handler->RunActionEverywhere(action);
    }
}

} // namespace

CDialog::CDialog()
    : m_StartTalkAction(kDialogStartTalkAction), m_StopTalkAction(kDialogStopTalkAction), m_EndAction(kDialogEndAction)
{
}

bool CDialog::LoadFromXml(const std::wstring& path)
{
    m_FileName = path;
    TiXmlDocumentW document(m_FileName);
    if (!document.LoadFile())
    {
        return false;
    }
    const TiXmlElement* root = FirstChildElementUpper(&document, "Dialog");
    if (root == nullptr)
    {
        return false;
    }
    // A second load replaces what the first one read, once the new file is known to load: a reload that fails while
    // the dialogue runs leaves it whole, its current talk still one of its talks.
    m_vTalks.clear();
    m_vLines.clear();
    m_vFileSkipTimes.clear();
    m_TestPrefix.clear();
    QueryFloatAttributeUpper(root, "EndTime", &m_EndTime);
    m_CurrentTalk = -1;

    const TiXmlElement* previous = nullptr;
    DialogReadActionName(root, "StartTalkAction", previous, m_StartTalkAction);
    DialogReadActionName(root, "StopTalkAction", previous, m_StopTalkAction);
    DialogReadActionName(root, "EndDialogAction", previous, m_EndAction);

    for (const TiXmlElement* e = nullptr; (e = IterateChildrenElementUpper(root, "Talk", e));)
    {
        SDialogTalk talk;
        QueryFloatAttributeUpper(e, "Time1", &talk.Time1);
        QueryFloatAttributeUpper(e, "Time2", &talk.Time2);
        talk.StartAction = AttributeUpper(e, L"StartTalkAction").value_or(m_StartTalkAction);
        talk.StopAction = AttributeUpper(e, L"StopTalkAction").value_or(m_StopTalkAction);
        m_vTalks.push_back(talk);
    }

    const bool logTexts = g_pCurrentLogic != nullptr && g_pCurrentLogic->m_bLogTextsForSound;
    for (const TiXmlElement* e = nullptr; (e = IterateChildrenElementUpper(root, "Text", e));)
    {
        SDialogLine line;
        QueryFloatAttributeUpper(e, "Time1", &line.Time1);
        QueryFloatAttributeUpper(e, "Time2", &line.Time2);
        if (const std::optional<std::wstring> icon = AttributeUpper(e, L"ICO"))
        {
            line.CharacterId = GetCharacterId(*icon);
        }
        if (FindAttributeUpper(e, "Text") != nullptr)
        {
            for (const wchar_t* group : kDialogKeyGroups)
            {
                qorgame::ReadTextKey(line.KeyText, e, group, "Text");
                line.Text = DialogTextOf(line.KeyText);
                if (!line.Text.empty())
                {
                    break;
                }
            }
            line.CharacterName = DialogSpeakerOf(line.KeyText);
            if (line.CharacterId == 0 && !line.CharacterName.empty())
            {
                line.CharacterId = GetCharacterId(line.CharacterName);
            }
            if (logTexts)
            {
                QOR_LOG_INFO(
                    "",
                    L"**************************************************************FOR_MAKE_SOUND DIALOG TEXT = %ls",
                    line.KeyText.m_NameText);
            }
        }
        m_vLines.push_back(line);
    }

    if (m_vLines.empty())
    {
        if (const std::optional<std::wstring> prefix = AttributeUpper(root, L"Test"))
        {
            m_TestPrefix = *prefix;
            QueryFloatAttributeUpper(root, "TestTime", &m_TestTime);
            BuildTestLines();
        }
    }

    DialogReadCues(root, "Sound", m_vSounds);
    DialogReadCues(root, "Action", m_vActions);

    for (const TiXmlElement* e = nullptr; (e = IterateChildrenElementUpper(root, "SkipTime", e));)
    {
        float time = 0.0f;
        if (QueryFloatAttributeUpper(e, "Time", &time) == TIXML_SUCCESS)
        {
            m_vFileSkipTimes.push_back(time - kDialogSkipLead);
        }
    }
    BuildSkipTimes();

    m_Time = 0.0f;
    m_bRun = true;
    m_bFinished = false;
    m_CueFlash = 0.0f;
    return true;
}

void CDialog::BuildTestLines()
{
    m_vLines.clear();
    qorgame::CTextManager* texts = DialogTexts();
    // The series is checked with the whole key, so it ends even when the prefix alone fills the key field.
    for (int32_t n = 1;; ++n)
    {
        const std::wstring key = m_TestPrefix + std::to_wstring(n);
        if (!texts->IsHaveText(kDialogTestGroup, key.c_str()))
        {
            break;
        }
        SDialogLine line;
        qorgame::CopyFixedText(line.KeyText.m_KeyText, kDialogTestGroup);
        qorgame::CopyFixedText(line.KeyText.m_NameText, key);
        const wchar_t* text = texts->GetText(kDialogTestGroup, key.c_str());
        line.Text = text != nullptr ? text : L"";
        const wchar_t* speaker = texts->GetCharacter(kDialogTestGroup, key.c_str());
        line.CharacterName = speaker != nullptr ? speaker : L"";
        line.CharacterId = GetCharacterId(line.CharacterName);
        m_vLines.push_back(line);
    }
    if (m_vLines.empty())
    {
        return;
    }
    if (m_vLines.size() == 1)
    {
        m_vLines[0].Time1 = 0.0f;
        m_vLines[0].Time2 = kDialogDefaultEnd;
        m_EndTime = kDialogDefaultEnd;
        return;
    }
    for (size_t i = 0; i < m_vLines.size(); ++i)
    {
        const float index = static_cast<float>(i);
        m_vLines[i].Time1 = index * m_TestTime + (i > 0 ? kDialogSkipLead : 0.0f);
        m_vLines[i].Time2 = (index + 1.0f) * m_TestTime;
    }
    m_EndTime = m_vLines.back().Time2;
}

void CDialog::BuildSkipTimes()
{
    m_vSkipTimes.assign(1, 0.0f);
    m_vSkipTimes.insert(m_vSkipTimes.end(), m_vFileSkipTimes.begin(), m_vFileSkipTimes.end());
    if (m_vSkipTimes.size() == 1)
    {
        for (const SDialogLine& line : m_vLines)
        {
            m_vSkipTimes.push_back(line.Time2 - kDialogSkipLead);
        }
    }
    if (m_vSkipTimes.size() == 1)
    {
        m_EndTime = kDialogDefaultEnd;
        m_vSkipTimes.push_back(kDialogDefaultEnd - kDialogSkipLead);
    }
}

void CDialog::Update(float seconds, CBaseEpisod* handler)
{
    if (!m_bRun)
    {
        return;
    }
    const float t0 = m_Time;
    m_bTalkStarted = false;
    m_bTalkStopped = false;
    m_Time += seconds;
    m_CueFlash = m_CueFlash > 0.0f ? m_CueFlash - seconds : 0.0f;

    for (float point : m_vSkipTimes)
    {
        if (t0 < point && point <= m_Time)
        {
            m_CueFlash = kDialogCueFlashTime;
        }
    }
    qorgame::CGameSoundSystem* sounds = GetLogicGameSoundSystem();
    for (const SDialogCue& cue : m_vSounds)
    {
        if (t0 <= cue.Time && cue.Time <= m_Time && sounds != nullptr)
        {
            sounds->Play(cue.Name, 0.0f, true);
        }
    }
    if (handler != nullptr)
    {
        for (const SDialogCue& cue : m_vActions)
        {
            if (t0 <= cue.Time && cue.Time <= m_Time)
            {
                handler->RunAction(cue.Name, 0, nullptr, kDialogActionFlags, nullptr);
            }
        }
    }

    int32_t talk = -1;
    for (size_t i = 0; i < m_vTalks.size(); ++i)
    {
        if (m_vTalks[i].Time1 <= m_Time && m_Time <= m_vTalks[i].Time2)
        {
            talk = static_cast<int32_t>(i);
        }
    }
    const int32_t oldTalk = m_CurrentTalk;
    // One talk followed directly by another counts as neither an end nor a start.
    m_bTalkStarted = oldTalk == -1 && talk != -1;
    m_bTalkStopped = oldTalk != -1 && talk == -1;
    m_CurrentTalk = talk;

    if (m_Time > m_EndTime && !m_bFinished)
    {
        m_bFinished = true;
    }
    if (handler == nullptr)
    {
        return;
    }
    if (m_bTalkStopped)
    {
        DialogRunNamedAction(handler, m_vTalks[oldTalk].StopAction, kDialogStopTalkAction);
    }
    if (m_bTalkStarted)
    {
        DialogRunNamedAction(handler, m_vTalks[talk].StartAction, kDialogStartTalkAction);
    }
    if (m_bFinished)
    {
        const int32_t flagged = m_bTalkStarted ? talk : (m_bTalkStopped ? oldTalk : -1);
        if (flagged != -1)
        {
            DialogRunNamedAction(handler, m_vTalks[flagged].StopAction, kDialogStopTalkAction);
        }
        DialogRunNamedAction(handler, m_EndAction, kDialogEndAction);
    }
}

void CDialog::Finish(CBaseEpisod* handler)
{
    m_bFinished = true;
    m_CueFlash = 0.0f;
    if (handler != nullptr)
    {
        if (!m_vTalks.empty())
        {
            DialogRunNamedAction(handler, m_vTalks.back().StopAction, kDialogStopTalkAction);
        }
        DialogRunNamedAction(handler, m_EndAction, kDialogEndAction);
    }
    qorgame::CGameSoundSystem* sounds = GetLogicGameSoundSystem();
    if (sounds == nullptr)
    {
        return;
    }
    for (const SDialogCue& cue : m_vSounds)
    {
        if (sounds->IsState(cue.Name) == 0)
        {
            sounds->Stop(cue.Name, kDialogFinishFade);
        }
    }
}

bool CDialog::Skip(CBaseEpisod* handler)
{
    if (m_CueFlash > 0.0f || !m_bRun || m_bFinished)
    {
        return false;
    }
    for (size_t j = 1; j < m_vSkipTimes.size(); ++j)
    {
        if (m_vSkipTimes[j - 1] < m_Time && m_Time <= m_vSkipTimes[j])
        {
            m_Time = m_vSkipTimes[j];
            if (qorgame::CGameSoundSystem* sounds = GetLogicGameSoundSystem())
            {
                for (const SDialogCue& cue : m_vSounds)
                {
                    sounds->Stop(cue.Name, kDialogSkipFade);
                }
            }
            return true;
        }
    }
    // Fewer than two skip points, or none left ahead.
    m_bFinished = true;
    Finish(handler);
    return true;
}

void CDialog::ReLoadTexts()
{
    for (SDialogLine& line : m_vLines)
    {
        if (line.KeyText.m_NameText[0] == L'\0')
        {
            continue;
        }
        line.Text = DialogTextOf(line.KeyText);
        if (line.CharacterId == 0 && !line.CharacterName.empty())
        {
            line.CharacterId = GetCharacterId(line.CharacterName);
        }
    }
    if (!m_TestPrefix.empty())
    {
        BuildTestLines();
        BuildSkipTimes();
    }
    for (SDialogLine& line : m_vLines)
    {
        line.CharacterName = DialogSpeakerOf(line.KeyText);
    }
}

ECharacterLookup FindCharacterId(const std::wstring& name, int32_t& id)
{
    if (g_pCurrentLogic == nullptr)
    {
        return ECharacterLookup::NoList;
    }
    std::wstring path;
    g_pCurrentLogic->GetResourcePath(path, 0, L"text\\help_message\\character_list.xml", 2, false);
    TiXmlDocumentW document(path);
    if (!document.LoadFile())
    {
        return ECharacterLookup::NoList;
    }
    const TiXmlElement* root = FirstChildElementUpper(&document, "CharacterList");
    if (root == nullptr)
    {
        return ECharacterLookup::NoList;
    }
    for (const TiXmlElement* e = nullptr; (e = IterateChildrenElementUpper(root, "Character", e));)
    {
        if (AttributeUpper(e, L"Name") != name)
        {
            continue;
        }
        const TiXmlAttribute* found = FindAttributeUpper(e, "ID");
        if (found == nullptr)
        {
            return ECharacterLookup::NoId;
        }
        id = IntValue(found);
        return ECharacterLookup::Found;
    }
    return ECharacterLookup::NoCharacter;
}

int32_t GetCharacterId(const std::wstring& name)
{
    int32_t id = 0;
    return FindCharacterId(name, id) == ECharacterLookup::Found ? id : 0;
}
