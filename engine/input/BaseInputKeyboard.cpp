#include "input/BaseInputKeyboard.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

#include "core/DebugLog.h"
#include "core/TextConvert.h"
#include "system/FrameCode.h"

namespace qorcore
{

namespace
{
constexpr unsigned char kDown = 0x80;

// Keys that only count as up: the mouse buttons, Cancel and Pause.
bool IsSkippedKey(int key)
{
    return (key >= 1 && key <= 6) || key == 19;
}

// Whether a key holds the down bit in either table, eight codes at a time.
bool AnyKeyDownIn(const unsigned char* before, const unsigned char* now)
{
    constexpr uint64_t kDownEverywhere = 0x8080808080808080ull;
    uint64_t seen = 0;
    for (size_t at = 0; at < CBaseInputKeyboard::kKeyCount; at += sizeof(uint64_t))
    {
        uint64_t a = 0, b = 0;
        std::memcpy(&a, before + at, sizeof(a));
        std::memcpy(&b, now + at, sizeof(b));
        seen |= a | b;
    }
    return (seen & kDownEverywhere) != 0;
}

// The up list of a frame with no key held: the codes below the last one, skipped keys left out.
struct SAllUpList
{
    SAllUpList()
    {
        for (int key = 0; key < CBaseInputKeyboard::kKeyCount - 1; ++key)
        {
            if (!IsSkippedKey(key))
            {
                keys[length++] = static_cast<unsigned char>(key);
            }
        }
    }
    unsigned char keys[CBaseInputKeyboard::kKeyCount] = {};
    int length = 0;
};
} // namespace

CBaseInputKeyboard::CBaseInputKeyboard() = default;

CBaseInputKeyboard::~CBaseInputKeyboard()
{
    CBaseInputKeyboard::Release();
}

bool CBaseInputKeyboard::TestState(bool before, bool now, int state, bool repeatEvent) const
{
    switch (state)
    {
        case 0:
            return !before && !now;
        case 1:
            return !before && now;
        case 2:
            return before && now;
        case 3:
            return before && now && repeatEvent;
        case 4:
            return before && !now;
        case 6:
            return now;
        default:
            return false;
    }
}

bool CBaseInputKeyboard::IsCleared(unsigned char key, int state) const
{
    // Asked at every key test; usually nothing is cleared.
    return !m_ClearStates.empty() &&
           std::find(m_ClearStates.begin(), m_ClearStates.end(), std::make_pair(key, state)) != m_ClearStates.end();
}

bool CBaseInputKeyboard::Init()
{
    if (!Release())
    {
        QOR_LOG_ERROR("", L"Init. Release keyboard input");
        return false;
    }
    m_Timer.ZeroTimer();
    return true;
}

bool CBaseInputKeyboard::ReInit()
{
    return true;
}

bool CBaseInputKeyboard::IsVKey(unsigned char key, int state)
{
    if (IsCleared(key, state))
    {
        return false;
    }
    return TestState((m_arKeysOld[key] & kDown) != 0, (m_arKeys[key] & kDown) != 0, state, m_arRepeat[key].event);
}

unsigned char CBaseInputKeyboard::GetVKeyState(unsigned char key)
{
    return m_arKeys[key];
}

bool CBaseInputKeyboard::GetVKeys(unsigned char* keys, int length, int state)
{
    if (keys == nullptr)
    {
        QOR_LOG_ERROR("", L"GetKeys. Invalid parameter VKeys");
        return false;
    }
    if (length <= 0)
    {
        return false;
    }
    keys[0] = 0;
    size_t count = static_cast<size_t>(std::min(length, kKeyCount));
    if (state >= 0 && state < kStateCount)
    {
        if (m_arCountKeys[state] == 0)
        {
            return false;
        }
        std::memcpy(keys, m_arListKeys[state], count);
        return true;
    }
    if (state == 6)
    {
        std::memcpy(keys, m_arKeys, count);
        return true;
    }
    return false;
}

bool CBaseInputKeyboard::IsAnyVKeys()
{
    return m_arCountKeys[0] < 255;
}

void CBaseInputKeyboard::SetTimePressed(float firstRepeat, float repeat)
{
    m_fTimeFirstRepeat = firstRepeat;
    m_fTimeRepeat = repeat;
}

void CBaseInputKeyboard::ClearStateVKey(unsigned char key, int state)
{
    m_ClearStates.emplace_back(key, state);
}

void CBaseInputKeyboard::ClearStateVKeys(bool clearChars)
{
    m_bKeysSteady = false;
    std::memset(m_arKeysOld, 0, sizeof(m_arKeysOld));
    std::memset(m_arKeys, 0, sizeof(m_arKeys));
    for (int state = 1; state < kStateCount; ++state)
    {
        std::memset(m_arListKeys[state], 0, sizeof(m_arListKeys[state]));
    }
    std::memset(m_arCountKeys, 0, sizeof(m_arCountKeys));
    for (SKeyRepeat& repeat : m_arRepeat)
    {
        repeat = SKeyRepeat{};
    }
    m_ClearStates.clear();
    if (clearChars)
    {
        LockGuard<CMutex> lock(&m_CharMutex);
        m_Chars.clear();
    }
    ClearStateAllGroupKeys();
}

void CBaseInputKeyboard::PushAllClearState()
{
    m_bClearAll = true;
}

QOR_FRAME_CODE int CBaseInputKeyboard::GetCountVKeyDown()
{
    return m_arCountKeys[1];
}

int CBaseInputKeyboard::GetCountVKeyPressed()
{
    return m_arCountKeys[2];
}

wchar_t CBaseInputKeyboard::GetChar()
{
    LockGuard<CMutex> lock(&m_CharMutex);
    if (m_Chars.empty())
    {
        return 0;
    }
    wchar_t c = m_Chars.front();
    m_Chars.pop_front();
    return c;
}

char CBaseInputKeyboard::GetCharA()
{
    LockGuard<CMutex> lock(&m_CharMutex);
    if (m_Chars.empty())
    {
        return 0;
    }
    wchar_t text[2] = {m_Chars.front(), 0};
    m_Chars.pop_front();
    char bytes[10] = {};
    WideToUtf8(text, bytes, sizeof(bytes));
    return bytes[0];
}

wchar_t CBaseInputKeyboard::GetCharW()
{
    return GetChar();
}

void CBaseInputKeyboard::OnChar(wchar_t c)
{
    LockGuard<CMutex> lock(&m_CharMutex);
    if (c == 8)
    {
        m_bBackspace = true;
    }
    else if (c == 10)
    {
        m_bLineFeed = true;
    }
    else
    {
        m_Chars.push_back(c);
        if (m_Chars.size() > kMaxChars)
        {
            m_Chars.pop_front();
        }
    }
}

void CBaseInputKeyboard::OnKey(const SUpdateKeyInfo* info)
{
    if (info == nullptr)
    {
        return;
    }
    LockGuard<CMutex> lock(&m_KeyMutex);
    for (auto it = m_KeyEvents.rbegin(); it != m_KeyEvents.rend(); ++it)
    {
        if (it->key == info->key)
        {
            if (it->action == info->action)
            {
                return;
            }
            break;
        }
    }
    m_KeyEvents.push_back(*info);
    m_bKeyEventsQueued.store(true);
}

void CBaseInputKeyboard::EnableInputChar()
{
    LockGuard<CMutex> lock(&m_CharMutex);
    m_Chars.clear();
}

void CBaseInputKeyboard::DisableInputChar() {}

bool CBaseInputKeyboard::IsActiveInputChar()
{
    return m_bInputChar;
}

bool CBaseInputKeyboard::AddKeyToGroupKeys(const std::wstring& group, unsigned char key)
{
    m_bGroupsSettled = false;
    auto it = m_Groups.find(group);
    if (it == m_Groups.end())
    {
        SGroupKeys keys;
        keys.keys.push_back(key);
        m_Groups.emplace(group, keys);
        return true;
    }
    SGroupKeys& keys = it->second;
    if (std::find(keys.keys.begin(), keys.keys.end(), key) != keys.keys.end())
    {
        return false;
    }
    keys.keys.push_back(key);
    keys.state = 0;
    keys.prevState = 0;
    return true;
}

bool CBaseInputKeyboard::DelKeyFromGroupKeys(const std::wstring& group, unsigned char key)
{
    auto it = m_Groups.find(group);
    if (it == m_Groups.end())
    {
        return false;
    }
    std::vector<unsigned char>& keys = it->second.keys;
    auto keyIt = std::find(keys.begin(), keys.end(), key);
    if (keyIt == keys.end())
    {
        return false;
    }
    keys.erase(keyIt);
    m_bGroupsSettled = false;
    if (keys.empty())
    {
        m_Groups.erase(it);
    }
    return true;
}

bool CBaseInputKeyboard::DelGroupKeys(const std::wstring& group)
{
    m_bGroupsSettled = false;
    return m_Groups.erase(group) != 0;
}

bool CBaseInputKeyboard::IsGroupKeys(const std::wstring& group, int state)
{
    auto it = m_Groups.find(group);
    if (it == m_Groups.end())
    {
        return false;
    }
    if (std::find(m_ClearGroupStates.begin(), m_ClearGroupStates.end(), std::make_pair(group, state)) !=
        m_ClearGroupStates.end())
    {
        return false;
    }
    const SGroupKeys& keys = it->second;
    bool before = (keys.prevState & kDown) != 0;
    bool now = (keys.state & kDown) != 0;
    if (state == 3)
    {
        if (!(before && now))
        {
            return false;
        }
        for (unsigned char key : keys.keys)
        {
            bool held = (m_arKeysOld[key] & kDown) != 0 && (m_arKeys[key] & kDown) != 0;
            if (!held || !m_arRepeat[key].event)
            {
                return false;
            }
        }
        return true;
    }
    return TestState(before, now, state, false);
}

unsigned char CBaseInputKeyboard::GetGroupKeysState(const std::wstring& group)
{
    auto it = m_Groups.find(group);
    return it == m_Groups.end() ? 0 : it->second.state;
}

bool CBaseInputKeyboard::IsExistGroupKeys(const std::wstring& group)
{
    return m_Groups.count(group) != 0;
}

void CBaseInputKeyboard::ClearStateGroupKeys(const std::wstring& group, int state)
{
    m_ClearGroupStates.emplace_back(group, state);
}

void CBaseInputKeyboard::ClearStateAllGroupKeys()
{
    m_bGroupsSettled = false;
    for (auto& entry : m_Groups)
    {
        entry.second.state = 0;
        entry.second.prevState = 0;
    }
}

void CBaseInputKeyboard::DelAllGroupKeys()
{
    m_bGroupsSettled = false;
    m_Groups.clear();
}

QOR_FRAME_CODE void CBaseInputKeyboard::PreCallbacksUpdate()
{
    std::memset(m_arCountKeys, 0, sizeof(m_arCountKeys));
    // After an update that found every key up and changed nothing, no down bit is set in either table, which is
    // all the old table is read for: the copy would change nothing.
    if (!m_bKeysSteady)
    {
        std::memcpy(m_arKeysOld, m_arKeys, sizeof(m_arKeys));
    }
}

void CBaseInputKeyboard::UpdateStateGroupKeys()
{
    if (m_bGroupsSettled &&
        ((m_bGroupWalkAllUp && m_bNoKeyDown) || std::memcmp(m_arKeysAtGroupWalk, m_arKeys, sizeof(m_arKeys)) == 0))
    {
        return;
    }
    bool changed = false;
    for (auto& entry : m_Groups)
    {
        SGroupKeys& group = entry.second;
        group.prevState = group.state;
        if (!group.keys.empty())
        {
            bool all = std::all_of(group.keys.begin(), group.keys.end(),
                                   [this](unsigned char key) { return (m_arKeys[key] & kDown) != 0; });
            group.state = all ? kDown : 0;
        }
        changed = changed || group.state != group.prevState;
    }
    std::memcpy(m_arKeysAtGroupWalk, m_arKeys, sizeof(m_arKeys));
    m_bGroupWalkAllUp = m_bNoKeyDown;
    m_bGroupsSettled = !changed;
}

long CBaseInputKeyboard::Update()
{
    m_ClearStates.clear();
    m_ClearGroupStates.clear();

    bool touched = false;
    // Queued key events: each key takes at most one per update, the rest wait.
    if (m_bKeyEventsQueued.load())
    {
        touched = true;
        LockGuard<CMutex> lock(&m_KeyMutex);
        if (!m_KeyEvents.empty())
        {
            bool applied[kKeyCount] = {};
            size_t walked = 0;
            for (; walked < m_KeyEvents.size(); ++walked)
            {
                const SUpdateKeyInfo& info = m_KeyEvents[walked];
                if (info.key < 0 || info.key >= kKeyCount)
                {
                    continue;
                }
                if (applied[info.key])
                {
                    break;
                }
                applied[info.key] = true;
                if ((info.action & 0x1) != 0)
                {
                    m_arKeys[info.key] = kDown;
                }
                if ((info.action & 0x2) != 0)
                {
                    m_arKeys[info.key] = 0;
                }
            }
            m_KeyEvents.erase(m_KeyEvents.begin(), m_KeyEvents.begin() + static_cast<long>(walked));
        }
        m_bKeyEventsQueued.store(!m_KeyEvents.empty());
    }

    auto dt = static_cast<float>(m_Timer.GetElapsedTime());

    // Backspace and line feed arrive as characters; they show as their keys being down.
    if (m_bBackspace.load() && m_bBackspace.exchange(false))
    {
        m_arKeys[8] |= kDown;
        touched = true;
    }
    if (m_bLineFeed.load() && m_bLineFeed.exchange(false))
    {
        m_arKeys[13] |= kDown;
        touched = true;
    }
    m_arKeys[0] = 0;
    std::memset(m_arCountKeys, 0, sizeof(m_arCountKeys));

    // The skipped keys count for state 0 without entering its list, so each list keeps its own length.
    int length[kStateCount] = {};
    auto add = [this, &length](int state, int key)
    {
        m_arListKeys[state][length[state]++] = static_cast<unsigned char>(key);
        ++m_arCountKeys[state];
    };
    const bool allUp = !AnyKeyDownIn(m_arKeysOld, m_arKeys);
    if (allUp)
    {
        // The usual frame, nothing held before or now: every key but the skipped ones is up, in code order, and
        // no repeat changes.
        static const SAllUpList upList;
        if (!m_bAllUpListed)
        {
            std::memcpy(m_arListKeys[0], upList.keys, static_cast<size_t>(upList.length));
            m_bAllUpListed = true;
        }
        length[0] = upList.length;
        m_arCountKeys[0] = kKeyCount - 1;
    }
    m_bNoKeyDown = allUp;
    m_bAllUpListed = m_bAllUpListed && allUp;
    for (int key = 0; !allUp && key < kKeyCount - 1; ++key)
    {
        if (IsSkippedKey(key))
        {
            ++m_arCountKeys[0];
            continue;
        }
        bool before = (m_arKeysOld[key] & kDown) != 0;
        bool now = (m_arKeys[key] & kDown) != 0;
        SKeyRepeat& repeat = m_arRepeat[key];
        if (before && now)
        {
            repeat.time += dt;
            repeat.event = false;
            if (repeat.repeating == 0)
            {
                if (repeat.time >= m_fTimeFirstRepeat)
                {
                    repeat.event = true;
                    repeat.repeating = 1;
                    repeat.time -= m_fTimeFirstRepeat;
                }
            }
            else if (repeat.time >= m_fTimeRepeat)
            {
                repeat.event = true;
                repeat.time -= m_fTimeRepeat;
            }
            if (repeat.event)
            {
                add(3, key);
            }
            add(2, key);
        }
        else if (before)
        {
            add(4, key);
        }
        else if (now)
        {
            add(1, key);
            add(2, key);
            repeat = SKeyRepeat{};
        }
        else
        {
            add(0, key);
        }
    }
    // Each list ends with a 0 byte; at most 248 codes enter a list, which leaves room.
    for (int state = 0; state < kStateCount; ++state)
    {
        m_arListKeys[state][length[state]] = 0;
    }

    UpdateStateGroupKeys();

    m_bKeysSteady = allUp && !touched;
    if (m_bClearAll)
    {
        ClearStateVKeys(false);
        m_bClearAll = false;
    }
    return 0;
}

QOR_FRAME_CODE bool CBaseInputKeyboard::IsQuietUpdate() const
{
    // Settled groups stay settled over the same table: the group walk would return at once.
    return m_bKeysSteady && m_bGroupsSettled && !m_bClearAll && !m_bKeyEventsQueued.load() && !m_bBackspace.load() &&
           !m_bLineFeed.load();
}

QOR_FRAME_CODE void CBaseInputKeyboard::UpdateQuiet()
{
    // What a full update would leave: every key up and counted as up, the lists as the last one left them. Its
    // time would only serve repeats of held keys, and the update after it finds none held before it.
    m_ClearStates.clear();
    m_ClearGroupStates.clear();
    std::memset(m_arCountKeys, 0, sizeof(m_arCountKeys));
    m_arCountKeys[0] = kKeyCount - 1;
}

bool CBaseInputKeyboard::Release()
{
    m_fTimeFirstRepeat = 0.5f;
    m_fTimeRepeat = 0.05f;
    {
        LockGuard<CMutex> lock(&m_CharMutex);
        m_bBackspace = false;
        m_bLineFeed = false;
    }
    std::memset(m_arKeysOld, 0, sizeof(m_arKeysOld));
    std::memset(m_arKeys, 0, sizeof(m_arKeys));
    std::memset(m_arListKeys, 0, sizeof(m_arListKeys));
    m_bAllUpListed = false;
    m_bKeysSteady = false;
    for (SKeyRepeat& repeat : m_arRepeat)
    {
        repeat = SKeyRepeat{};
    }
    std::memset(m_arCountKeys, 0, sizeof(m_arCountKeys));
    m_ClearStates.clear();
    m_ClearGroupStates.clear();
    m_bInputChar = false;
    m_Groups.clear();
    m_bGroupsSettled = false;
    return true;
}

} // namespace qorcore
