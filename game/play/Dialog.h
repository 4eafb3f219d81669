#pragma once
// A character dialogue: one scripted conversation read from its XML. Timed text lines spoken by characters, "talk"
// intervals during which a speaker's animation runs (their start and stop actions), timed sounds, timed episode
// actions and skip points. The game panel or the help-message window creates one for a dialogue file, holds it by a
// shared pointer, updates it every frame with the running episode as action handler (or none), shows its current
// line, skips it and finishes it; the logic's Run and Stop switch its run flag.
//
// Texts and speakers come from the engine's text manager, sounds from the logic's game sound system, character ids
// from the current game part's character list. Main thread only.

#include <cstdint>
#include <string>
#include <vector>

#include "text/TextManager.h"

class CBaseEpisod;

// A talk interval and the actions at its ends.
struct SDialogTalk
{
    float Time1 = 0.0f;
    float Time2 = 0.0f;
    std::wstring StartAction;
    std::wstring StopAction;
};

// A text line: who says what, from when to when.
struct SDialogLine
{
    int32_t CharacterId = 0;
    float Time1 = 0.0f;
    float Time2 = 0.0f;
    std::wstring Text;
    std::wstring CharacterName;
    // Group and key in the text manager; an empty key means the line has none.
    qorgame::SInitInfoKeyText KeyText;
};

// A timed sound or episode action.
struct SDialogCue
{
    float Time = 0.0f;
    std::wstring Name;
};

class CDialog
{
public:
    // The default actions; not loaded, not running.
    CDialog();

    // Reads the dialogue file (path as the resources manager takes it). False when the file does not load or has
    // no root "Dialog"; the dialogue is then left as far as it got and not running.
    bool LoadFromXml(const std::wstring& path);
    // Advances the time by `seconds` while running: lights the skip-point cue, plays the sounds and, with a
    // handler, runs the actions whose times the step reaches (both ends included), follows the talks and ends the
    // dialogue once its time passes the end. With a handler every update of a finished dialogue runs the end action
    // again; the owner releases a finished dialogue.
    void Update(float seconds, CBaseEpisod* handler);
    // Ends the dialogue now: with a handler the last talk's stop action and the end action run; the cue sounds still
    // playing fade out over 1 s.
    void Finish(CBaseEpisod* handler);
    // The player's skip: to the next skip point (the cue sounds fade out over 0.3 s), or the end when none is left.
    // False, doing nothing, while the skip-point cue is lit or the dialogue is stopped or finished.
    bool Skip(CBaseEpisod* handler);
    // After a change of language: every line's text and speaker again; a test dialogue is built anew.
    void ReLoadTexts();

    // --- Members, in their order.
    std::vector<SDialogTalk> m_vTalks;
    std::wstring m_StartTalkAction;
    std::wstring m_StopTalkAction;
    std::wstring m_EndAction;
    // The running talk; -1 none.
    int32_t m_CurrentTalk = -1;
    std::vector<SDialogLine> m_vLines;
    std::vector<SDialogCue> m_vSounds;
    std::vector<SDialogCue> m_vActions;
    // Ascending, 0 first.
    std::vector<float> m_vSkipTimes;
    float m_Time = 0.0f;
    float m_EndTime = 0.0f;
    // The dialogue advances only while set.
    bool m_bRun = false;
    std::wstring m_FileName;
    // The key prefix of a test dialogue (lines made from "k_dialog" keys prefix1, prefix2, ...); empty otherwise.
    std::wstring m_TestPrefix;
    // Seconds per line of a test dialogue.
    float m_TestTime = 60.0f;
    // A talk started, or ended, in the last update.
    bool m_bTalkStarted = false;
    bool m_bTalkStopped = false;
    bool m_bFinished = false;
    // Seconds left of the skip-point cue.
    float m_CueFlash = 0.0f;

private:
    // The lines of a test dialogue from its keys, with their times.
    void BuildTestLines();
    // The skip points from the file's, else from the lines' ends, else 179.9 with the end at 180.
    void BuildSkipTimes();

    // The file's skip points, kept so that a rebuilt test dialogue gets them again.
    std::vector<float> m_vFileSkipTimes;
};

// The id of a character in the current game part's "text\help_message\character_list.xml": the `ID` of its first
// `Character` whose `Name` equals `name` exactly. 0 when there is no such character, no file (or no current logic)
// or no `ID`.
int32_t GetCharacterId(const std::wstring& name);

// What the character list says of a name, for a caller that must tell a missing character from an ID of 0.
enum class ECharacterLookup
{
    // No current logic, no file, or no root "CharacterList".
    NoList,
    // No `Character` carries the name.
    NoCharacter,
    // The first `Character` with the name has no `ID`.
    NoId,
    Found
};
// The lookup behind GetCharacterId; `id` is set only for Found.
ECharacterLookup FindCharacterId(const std::wstring& name, int32_t& id);
