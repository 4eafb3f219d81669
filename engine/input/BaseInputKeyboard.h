#pragma once
// The keyboard: per-update states of every virtual key (up, just pressed, held, auto-repeat ticks, just
// released) from the platform's key-state table, named groups of keys that count as down together, and the
// queue of typed characters.

#include <atomic>
#include <cstdint>
#include <deque>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "core/Mutex.h"
#include "core/Timer.h"

namespace qorcore
{

// A key event for OnKey: bit 0 of action presses the key, bit 1 releases it.
struct SUpdateKeyInfo
{
    int key = 0;
    uint8_t action = 0;
};

class CBaseInputKeyboard
{
public:
    static constexpr int kKeyCount = 256;
    static constexpr int kStateCount = 5;
    static constexpr size_t kMaxChars = 100;

    CBaseInputKeyboard();
    CBaseInputKeyboard(const CBaseInputKeyboard&) = delete;
    CBaseInputKeyboard& operator=(const CBaseInputKeyboard&) = delete;

    virtual void UpdateStateGroupKeys();
    virtual bool Init();
    virtual bool ReInit();
    // States: 0 up, 1 just pressed, 2 held, 3 held with a repeat tick in this update, 4 just released, 6 down.
    virtual bool IsVKey(unsigned char key, int state);
    virtual unsigned char GetVKeyState(unsigned char key);
    // Copies the keys of a state (0-4, ending with 0) or, for state 6, the current key-state table.
    virtual bool GetVKeys(unsigned char* keys, int length, int state);
    virtual bool IsAnyVKeys();
    virtual void SetTimePressed(float firstRepeat, float repeat);
    virtual void ClearStateVKey(unsigned char key, int state);
    virtual void ClearStateVKeys(bool clearChars);
    virtual void PushAllClearState();
    virtual int GetCountVKeyDown();
    virtual int GetCountVKeyPressed();
    virtual wchar_t GetChar();
    virtual char GetCharA();
    virtual wchar_t GetCharW();
    // May be called from any thread.
    virtual void OnChar(wchar_t c);
    virtual void OnKey(const SUpdateKeyInfo* info);
    virtual void EnableInputChar();
    virtual void DisableInputChar();
    virtual bool IsActiveInputChar();
    virtual bool AddKeyToGroupKeys(const std::wstring& group, unsigned char key);
    virtual bool DelKeyFromGroupKeys(const std::wstring& group, unsigned char key);
    virtual bool DelGroupKeys(const std::wstring& group);
    virtual bool IsGroupKeys(const std::wstring& group, int state);
    virtual unsigned char GetGroupKeysState(const std::wstring& group);
    virtual bool IsExistGroupKeys(const std::wstring& group);
    virtual void ClearStateGroupKeys(const std::wstring& group, int state);
    virtual void ClearStateAllGroupKeys();
    virtual void DelAllGroupKeys();
    virtual void PreCallbacksUpdate();
    virtual long Update();
    virtual bool Release();
    virtual ~CBaseInputKeyboard();

protected:
    struct SKeyRepeat
    {
        float time = 0.0f;
        int repeating = 0;
        bool event = false;
    };
    struct SGroupKeys
    {
        std::vector<unsigned char> keys;
        unsigned char state = 0;
        unsigned char prevState = 0;
    };

    bool TestState(bool before, bool now, int state, bool repeatEvent) const;
    // Whether an update given the table of the last one would change nothing but the counts and its time.
    bool IsQuietUpdate() const;
    // That update.
    void UpdateQuiet();
    bool IsCleared(unsigned char key, int state) const;

    CTimerWinClassic m_Timer;
    unsigned char m_arKeysOld[kKeyCount] = {};
    unsigned char m_arKeys[kKeyCount] = {};
    unsigned char m_arListKeys[kStateCount][kKeyCount] = {};
    int m_arCountKeys[kStateCount] = {};
    SKeyRepeat m_arRepeat[kKeyCount];
    float m_fTimeFirstRepeat = 0.5f;
    float m_fTimeRepeat = 0.05f;
    // Set by OnChar on any thread, taken by Update.
    std::atomic<bool> m_bBackspace{false};
    std::atomic<bool> m_bLineFeed{false};
    std::vector<std::pair<unsigned char, int>> m_ClearStates;
    std::deque<wchar_t> m_Chars;
    CMutex m_CharMutex;
    std::deque<SUpdateKeyInfo> m_KeyEvents;
    CMutex m_KeyMutex;
    // Whether m_KeyEvents holds anything, written under m_KeyMutex: Update takes the lock only then.
    std::atomic<bool> m_bKeyEventsQueued{false};
    bool m_bInputChar = false;
    bool m_bClearAll = false;
    std::map<std::wstring, SGroupKeys> m_Groups;
    std::vector<std::pair<std::wstring, int>> m_ClearGroupStates;
    // The group walk is skipped while it would change nothing: the key table is the one of the last walk and
    // that walk left every group's state equal to its previous one. Any change to the groups clears the flag.
    unsigned char m_arKeysAtGroupWalk[kKeyCount] = {};
    bool m_bGroupsSettled = false;
    // Whether the last group walk saw no key down: a group's state hangs only on the down bits, so with no key
    // down now either a settled walk would change nothing, whatever other bits moved.
    bool m_bGroupWalkAllUp = false;
    bool m_bNoKeyDown = false;
    // Whether the up list holds the list of a frame with every key up, as Update left it.
    bool m_bAllUpListed = false;
    // Whether the last update found every key up and changed no byte of the table it was given (no queued key
    // event, typed backspace or line feed applied, no clearing): an update given the same table again, with
    // nothing queued and the groups settled, would then only restore the counts.
    bool m_bKeysSteady = false;
};

} // namespace qorcore
