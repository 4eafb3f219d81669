#include "objects/ModelAnimation3D.h"

#include <algorithm>

#include "core/DebugLog.h"
#include "core/Random.h"
#include "objects/ObjectRenderSystem.h"

namespace qorgame
{

namespace
{

// Smoothing type of the frames while blending (the 3D one).
constexpr uint32_t kSmoothBlend = 4;
// The clone flag that gives the blend target vertex buffers of its own.
constexpr uint32_t kCloneOwnBuffers = 0x100;

bool Inside(int32_t index, size_t count)
{
    return index >= 0 && static_cast<size_t>(index) < count;
}

} // namespace

CModelAnimation3D::CModelAnimation3D() : CBaseGeometryObject(false)
{
    m_listInfoAnim.reserve(20);
    m_listPlayAnim.reserve(20);
    m_bVisible = true;
    m_bRender2D = false;
}

CModelAnimation3D::~CModelAnimation3D()
{
    CModelAnimation3D::Release(0);
}

// ---------------------------------------------------------------------------------------------------------------
// Slots and records

int32_t CModelAnimation3D::FindFreeAnimation()
{
    for (size_t i = 0; i < m_listInfoAnim.size(); ++i)
    {
        if (m_listInfoAnim[i] == nullptr)
        {
            return static_cast<int32_t>(i);
        }
    }
    m_listInfoAnim.push_back(nullptr);
    return static_cast<int32_t>(m_listInfoAnim.size() - 1);
}

SInfoAnimModel* CModelAnimation3D::RecordOf(const SInfoPlayAnimModel& entry)
{
    if (entry.sNameAnimation.empty() || !Inside(entry.iIndexSlot, m_listInfoAnim.size()))
    {
        return nullptr;
    }
    return m_listInfoAnim[static_cast<size_t>(entry.iIndexSlot)];
}

SInfoAnimModel* CModelAnimation3D::RecordOf(const std::wstring& name)
{
    const auto it = m_mapIndexAnimation.find(name);
    if (it == m_mapIndexAnimation.end() || !Inside(it->second, m_listInfoAnim.size()))
    {
        return nullptr;
    }
    return m_listInfoAnim[static_cast<size_t>(it->second)];
}

void CModelAnimation3D::HandBack(int32_t slot, int32_t remove)
{
    if (!Inside(slot, m_listInfoAnim.size()) || m_listInfoAnim[static_cast<size_t>(slot)] == nullptr)
    {
        return;
    }
    SInfoAnimModel*& record = m_listInfoAnim[static_cast<size_t>(slot)];
    CModelAnimationManager* manager = CGlobalModelAnimationManagerGetInstance();
    if (manager == nullptr || !manager->DeleteAnimation(&record, remove))
    {
        // The cache no longer counts this record (it was released meanwhile): the record is still ours to free.
        for (SInfoCadr& frame : record->listCadr)
        {
            frame.mesh.Release(remove);
        }
        delete record;
        record = nullptr;
    }
}

bool CModelAnimation3D::LoadAnimation(const std::wstring& name, uint32_t flags)
{
    CModelAnimationManager* manager = CGlobalModelAnimationManagerGetInstance();
    if (manager == nullptr)
    {
        QOR_LOG_ERROR("", L"LoadAnimation. Null animation manager.");
        return false;
    }
    if (m_mapIndexAnimation.count(name) != 0)
    {
        // Loaded again while a deletion waits for its plays to end: the caller wants it kept, so the deletion is
        // called off (else the animation would vanish when the queued play ends, after this answered true).
        if (SInfoAnimModel* record = RecordOf(name))
        {
            record->iStateDelete = 0;
        }
        return true;
    }
    const int32_t slot = FindFreeAnimation();
    if (!manager->GetAnimation(name, &m_listInfoAnim[static_cast<size_t>(slot)], flags))
    {
        QOR_LOG_ERROR("", L"LoadAnimation. No load animation - %ls", name.c_str());
        return false;
    }
    SInfoAnimModel* record = m_listInfoAnim[static_cast<size_t>(slot)];
    record->iCountPlay = 0;
    record->iStateDelete = 0;
    if (!m_mapIndexAnimation.emplace(name, slot).second)
    {
        QOR_LOG_ERROR("", L"LoadAnimation. No insert index for map animation %ls", name.c_str());
        return false;
    }
    return true;
}

bool CModelAnimation3D::DeleteAnimation(const std::wstring& name, int32_t remove)
{
    const auto it = m_mapIndexAnimation.find(name);
    if (it == m_mapIndexAnimation.end())
    {
        return false;
    }
    SInfoAnimModel* record = RecordOf(name);
    if (record == nullptr || record->iStateDelete != 0)
    {
        return true;
    }
    record->iStateDelete = remove != 0 ? 2 : 1;
    if (record->iCountPlay != 0)
    {
        return true;
    }
    HandBack(it->second, remove);
    m_mapIndexAnimation.erase(it);
    return true;
}

// ---------------------------------------------------------------------------------------------------------------
// The queue

bool CModelAnimation3D::CallEvent(PfnAnimationEvent function, const std::wstring& name)
{
    if (function == nullptr)
    {
        return false;
    }
    const uint32_t before = m_uQueueChanges;
    // The entry that holds the name may go while the function runs.
    const std::wstring copy = name;
    function(copy.c_str());
    return m_uQueueChanges != before;
}

void CModelAnimation3D::Request(const std::wstring& name, int32_t typePlay, int32_t startCadr, bool replace,
                                bool reverse, float value, bool blend, PfnAnimationEvent start, PfnAnimationEvent end)
{
    SInfoPlayAnimModel entry;
    entry.bReverse = reverse;
    entry.bBlend = blend;
    entry.iStartCadr = startCadr;
    if (typePlay == kPlayOnce)
    {
        entry.iTypePlay = kPlayOnce;
        entry.fTimeHold = std::max(value, 0.0f);
    }
    else if (value > 0.0f)
    {
        entry.iTypePlay = kPlayLoopTime;
        entry.fTimeLoop = value;
    }
    else
    {
        entry.iTypePlay = kPlayLoopUntilNext;
    }
    const auto it = m_mapIndexAnimation.find(name);
    SInfoAnimModel* record = nullptr;
    if (it != m_mapIndexAnimation.end())
    {
        entry.sNameAnimation = name;
        entry.iIndexSlot = it->second;
        entry.pfnStart = start;
        entry.pfnEnd = end;
        record = RecordOf(entry);
    }
    qorcore::CBaseRenderSystem* renderSystem = GetObjectRenderSystem();
    if (blend && record != nullptr && !record->listCadr.empty() && renderSystem != nullptr &&
        !renderSystem->IsHardwareTweenBlending())
    {
        entry.meshBlend.Clone(record->listCadr.front().mesh, kCloneOwnBuffers);
    }
    PlayAnim(entry, replace);
    if (blend && record != nullptr)
    {
        SetAllTypeSmooth(kSmoothBlend);
    }
}

void CModelAnimation3D::PlayAnim(SInfoPlayAnimModel& entry, bool replace)
{
    if (!entry.sNameAnimation.empty())
    {
        SInfoAnimModel* record = RecordOf(entry);
        if (record == nullptr)
        {
            return;
        }
        ++record->iCountPlay;
    }
    ++m_uQueueChanges;
    if (replace || m_eStateAnimation == E_SA_STOP)
    {
        for (SInfoPlayAnimModel& queued : m_listPlayAnim)
        {
            DeletePlayAnimation(queued);
        }
        m_listPlayAnim.clear();
    }
    m_listPlayAnim.push_back(std::move(entry));
    m_eStateAnimation = E_SA_PLAY;
    if (m_listPlayAnim.size() == 1)
    {
        InitPlayAnimation(m_listPlayAnim.front());
    }
}

void CModelAnimation3D::InitPlayAnimation(SInfoPlayAnimModel& entry)
{
    if (entry.sNameAnimation.empty())
    {
        return;
    }
    entry.fTimeCadr = 0.0f;
    entry.fTimeLoopElapsed = 0.0f;
    SInfoAnimModel* record = RecordOf(entry);
    if (record == nullptr)
    {
        return;
    }
    if (record->listCadr.empty())
    {
        entry.iStatePlay = kEntryEnded;
        return;
    }
    const size_t count = record->listCadr.size();
    int32_t first = 0;
    if (Inside(entry.iStartCadr, count))
    {
        first = entry.iStartCadr;
    }
    else if (entry.bReverse)
    {
        first = static_cast<int32_t>(count) - 1;
    }
    entry.iCadr = first;
    entry.fDurationCadr = Duration(record->listCadr[static_cast<size_t>(first)]);
    if (entry.iTypePlay == kPlayLoopUntilNext)
    {
        entry.iStatePlay = kEntryLoopUntilNext;
    }
    else if (entry.iTypePlay == kPlayLoopTime)
    {
        entry.iStatePlay = entry.fTimeLoop > 0.0f ? kEntryLoopTime : kEntryPlaying;
    }
    else
    {
        entry.iStatePlay = kEntryPlaying;
    }
    const bool blend = entry.bBlend;
    if (CallEvent(entry.pfnStart, entry.sNameAnimation))
    {
        return;
    }
    if (blend)
    {
        entry.iNextCadr = GetNextCadrAnim(entry);
    }
}

void CModelAnimation3D::DeletePlayAnimation(SInfoPlayAnimModel& entry)
{
    if (m_listPlayAnim.empty() || entry.sNameAnimation.empty())
    {
        return;
    }
    SInfoAnimModel* record = RecordOf(entry);
    if (record == nullptr)
    {
        return;
    }
    if (--record->iCountPlay > 0)
    {
        return;
    }
    record->iCountPlay = 0;
    if (record->iStateDelete != 0)
    {
        const std::wstring name = entry.sNameAnimation;
        HandBack(entry.iIndexSlot, record->iStateDelete == 2 ? 1 : 0);
        m_mapIndexAnimation.erase(name);
    }
}

bool CModelAnimation3D::Play(bool next)
{
    if (m_listPlayAnim.empty())
    {
        m_eStateAnimation = E_SA_STOP;
        return false;
    }
    ++m_uQueueChanges;
    if (next && m_listPlayAnim.size() >= 2)
    {
        DeletePlayAnimation(m_listPlayAnim.front());
        m_listPlayAnim.erase(m_listPlayAnim.begin());
    }
    m_eStateAnimation = E_SA_PLAY;
    InitPlayAnimation(m_listPlayAnim.front());
    return true;
}

bool CModelAnimation3D::Play(const std::wstring& name, bool replace, bool reverse, float timeHold,
                             PfnAnimationEvent start, PfnAnimationEvent end)
{
    Request(name, kPlayOnce, -1, replace, reverse, timeHold, false, start, end);
    return true;
}

bool CModelAnimation3D::PlayCadr(const std::wstring& name, int32_t startCadr, bool replace, bool reverse,
                                 float timeHold, PfnAnimationEvent start, PfnAnimationEvent end)
{
    Request(name, kPlayOnce, startCadr, replace, reverse, timeHold, false, start, end);
    return true;
}

bool CModelAnimation3D::PlayLoop(const std::wstring& name, bool replace, bool reverse, float timeLoop,
                                 PfnAnimationEvent start, PfnAnimationEvent end)
{
    Request(name, kPlayLoopTime, -1, replace, reverse, timeLoop, false, start, end);
    return true;
}

bool CModelAnimation3D::PlayCadrLoop(const std::wstring& name, int32_t startCadr, bool replace, bool reverse,
                                     float timeLoop, PfnAnimationEvent start, PfnAnimationEvent end)
{
    Request(name, kPlayLoopTime, startCadr, replace, reverse, timeLoop, false, start, end);
    return true;
}

bool CModelAnimation3D::PlayBlend(const std::wstring& name, bool replace, bool reverse, float timeHold,
                                  PfnAnimationEvent start, PfnAnimationEvent end)
{
    Request(name, kPlayOnce, -1, replace, reverse, timeHold, true, start, end);
    return true;
}

bool CModelAnimation3D::PlayBlendCadr(const std::wstring& name, int32_t startCadr, bool replace, bool reverse,
                                      float timeHold, PfnAnimationEvent start, PfnAnimationEvent end)
{
    Request(name, kPlayOnce, startCadr, replace, reverse, timeHold, true, start, end);
    return true;
}

bool CModelAnimation3D::PlayBlendLoop(const std::wstring& name, bool replace, bool reverse, float timeLoop,
                                      PfnAnimationEvent start, PfnAnimationEvent end)
{
    Request(name, kPlayLoopTime, -1, replace, reverse, timeLoop, true, start, end);
    return true;
}

bool CModelAnimation3D::PlayBlendCadrLoop(const std::wstring& name, int32_t startCadr, bool replace, bool reverse,
                                          float timeLoop, PfnAnimationEvent start, PfnAnimationEvent end)
{
    Request(name, kPlayLoopTime, startCadr, replace, reverse, timeLoop, true, start, end);
    return true;
}

void CModelAnimation3D::Stop(int32_t)
{
    m_eStateAnimation = E_SA_STOP;
}

void CModelAnimation3D::Pause()
{
    if (m_eStateAnimation == E_SA_PLAY)
    {
        m_eStateAnimation = m_listPlayAnim.empty() ? E_SA_STOP : E_SA_PAUSE;
    }
}

void CModelAnimation3D::UnPause()
{
    if (m_eStateAnimation == E_SA_PAUSE)
    {
        m_eStateAnimation = m_listPlayAnim.empty() ? E_SA_STOP : E_SA_PLAY;
    }
}

void CModelAnimation3D::Clear()
{
    m_eStateAnimation = E_SA_STOP;
    ++m_uQueueChanges;
    for (SInfoPlayAnimModel& entry : m_listPlayAnim)
    {
        DeletePlayAnimation(entry);
    }
    m_listPlayAnim.clear();
}

E_STATE_ANIMATION CModelAnimation3D::IsState()
{
    return m_eStateAnimation;
}

std::wstring CModelAnimation3D::GetTempAnimation()
{
    return m_listPlayAnim.empty() ? std::wstring() : m_listPlayAnim.front().sNameAnimation;
}

std::wstring CModelAnimation3D::GetEndAnimation()
{
    return m_listPlayAnim.empty() ? std::wstring() : m_listPlayAnim.back().sNameAnimation;
}

int32_t CModelAnimation3D::GetTempAnimationCadr()
{
    if (m_listPlayAnim.empty() || m_listPlayAnim.front().sNameAnimation.empty())
    {
        return -1;
    }
    return m_listPlayAnim.front().iCadr;
}

int32_t CModelAnimation3D::GetCountCadr(const std::wstring& name)
{
    SInfoAnimModel* record = RecordOf(name);
    return record != nullptr ? static_cast<int32_t>(record->listCadr.size()) : -1;
}

int32_t CModelAnimation3D::GetCountPlayListAnimation()
{
    return static_cast<int32_t>(m_listPlayAnim.size());
}

void CModelAnimation3D::UpdateAnimationByNewValues(float minTime, float maxTime)
{
    for (SInfoAnimModel* record : m_listInfoAnim)
    {
        if (record == nullptr)
        {
            continue;
        }
        for (SInfoCadr& frame : record->listCadr)
        {
            frame.fMinTime = minTime;
            frame.fMaxTime = maxTime;
        }
    }
}

bool CModelAnimation3D::Release(int32_t remove)
{
    Clear();
    for (size_t slot = 0; slot < m_listInfoAnim.size(); ++slot)
    {
        HandBack(static_cast<int32_t>(slot), remove);
    }
    m_listInfoAnim.clear();
    m_listPlayAnim.clear();
    m_mapIndexAnimation.clear();
    return true;
}

// ---------------------------------------------------------------------------------------------------------------
// Timing

float CModelAnimation3D::Duration(const SInfoCadr& frame)
{
    if (!frame.bRandomTime)
    {
        return frame.fMinTime;
    }
    return frame.fMinTime + (frame.fMaxTime - frame.fMinTime) * static_cast<float>(qorcore::Rand()) /
                                static_cast<float>(qorcore::kRandMax);
}

bool CModelAnimation3D::StepFrame(SInfoPlayAnimModel& entry, SInfoAnimModel& record, bool wrap)
{
    const auto last = static_cast<int32_t>(record.listCadr.size()) - 1;
    const bool atEnd = entry.bReverse ? entry.iCadr <= 0 : entry.iCadr >= last;
    if (atEnd && !wrap)
    {
        return true;
    }
    if (atEnd)
    {
        entry.iCadr = entry.bReverse ? last : 0;
    }
    else
    {
        entry.iCadr += entry.bReverse ? -1 : 1;
    }
    entry.fTimeCadr = 0.0f;
    entry.fDurationCadr = Duration(record.listCadr[static_cast<size_t>(entry.iCadr)]);
    return false;
}

bool CModelAnimation3D::UpdatePlayAnimation(SInfoPlayAnimModel& entry, float seconds)
{
    SInfoAnimModel* record = RecordOf(entry);
    if (record == nullptr || record->listCadr.empty())
    {
        entry.iStatePlay = kEntryEnded;
        return false;
    }
    if (seconds <= 0.0f)
    {
        return true;
    }
    const size_t count = record->listCadr.size();
    // At most N + 1 frame times are used up in one call; the rest of a very long step is dropped.
    const size_t maxSteps = count + 1;
    size_t steps = 0;
    float t = seconds;
    for (;;)
    {
        switch (entry.iStatePlay)
        {
            case kEntryHolding:
                if (entry.fTimeCadr + t >= entry.fTimeHold)
                {
                    entry.iStatePlay = kEntryEnded;
                    return false;
                }
                entry.fTimeCadr += t;
                return true;

            case kEntryLoopTime:
            case kEntryLoopUntilNext:
            {
                if (!Inside(entry.iCadr, count))
                {
                    entry.iStatePlay = kEntryEnded;
                    return false;
                }
                const bool over = entry.iStatePlay == kEntryLoopTime
                                      ? entry.fTimeLoopElapsed + entry.fDurationCadr >= entry.fTimeLoop
                                      : m_listPlayAnim.size() > 1;
                if (over)
                {
                    // The loop is over: the pass is played to its end.
                    entry.fTimeHold = 0.0f;
                    entry.iStatePlay = kEntryPlaying;
                    continue;
                }
                if (entry.iStatePlay == kEntryLoopTime)
                {
                    entry.fTimeLoopElapsed += t;
                }
                while (entry.fTimeCadr + t >= entry.fDurationCadr)
                {
                    if (steps == maxSteps)
                    {
                        return true;
                    }
                    ++steps;
                    t -= entry.fDurationCadr - entry.fTimeCadr;
                    StepFrame(entry, *record, true);
                    if (t <= 0.0f)
                    {
                        return true;
                    }
                }
                entry.fTimeCadr += t;
                return true;
            }

            case kEntryPlaying:
            {
                if (!Inside(entry.iCadr, count))
                {
                    entry.iStatePlay = kEntryEnded;
                    return false;
                }
                bool holding = false;
                while (entry.fTimeCadr + t >= entry.fDurationCadr)
                {
                    if (steps == maxSteps)
                    {
                        return true;
                    }
                    ++steps;
                    t -= entry.fDurationCadr - entry.fTimeCadr;
                    if (!StepFrame(entry, *record, false))
                    {
                        if (t <= 0.0f)
                        {
                            return true;
                        }
                        continue;
                    }
                    // The last frame in the playing direction has been shown.
                    const bool hold = entry.fTimeHold > 0.0f;
                    // Forwards the end function marks the end of the frames; in reverse, the end of the request.
                    const bool callEnd = entry.bReverse != hold;
                    if (hold)
                    {
                        entry.fTimeCadr = 0.0f;
                        entry.iStatePlay = kEntryHolding;
                    }
                    else
                    {
                        entry.iStatePlay = kEntryEnded;
                    }
                    if (callEnd && CallEvent(entry.pfnEnd, entry.sNameAnimation))
                    {
                        return true;
                    }
                    if (!hold)
                    {
                        return false;
                    }
                    holding = true;
                    break;
                }
                if (!holding)
                {
                    entry.fTimeCadr += t;
                    return true;
                }
                if (t <= 0.0f)
                {
                    return true;
                }
                continue;
            }

            default:
                entry.iStatePlay = kEntryEnded;
                return false;
        }
    }
}

int32_t CModelAnimation3D::GetNextCadrAnim(SInfoPlayAnimModel& entry)
{
    SInfoAnimModel* record = RecordOf(entry);
    if (record == nullptr || record->listCadr.empty() || entry.iStatePlay == kEntryEnded ||
        entry.iStatePlay == kEntryHolding)
    {
        return -1;
    }
    const auto count = static_cast<int32_t>(record->listCadr.size());
    const int32_t c = Inside(entry.iCadr, record->listCadr.size()) ? entry.iCadr : -1;
    bool wrap = false;
    if (entry.iStatePlay == kEntryLoopTime)
    {
        wrap = entry.fTimeLoopElapsed + entry.fDurationCadr < entry.fTimeLoop;
    }
    else if (entry.iStatePlay == kEntryLoopUntilNext)
    {
        wrap = m_listPlayAnim.size() <= 1;
    }
    if (entry.bReverse)
    {
        if (c - 1 >= 0)
        {
            return c - 1;
        }
        return wrap ? count - 1 : -1;
    }
    if (c + 1 < count)
    {
        return c + 1;
    }
    return wrap ? 0 : -1;
}

int32_t CModelAnimation3D::Update(float seconds, CMouseCursor*)
{
    if (m_eStateAnimation != E_SA_PLAY)
    {
        return 0;
    }
    if (m_listPlayAnim.empty())
    {
        m_eStateAnimation = E_SA_STOP;
        return 0;
    }
    if (seconds <= 0.0f)
    {
        return 0;
    }
    for (;;)
    {
        const uint32_t before = m_uQueueChanges;
        const bool goesOn = UpdatePlayAnimation(m_listPlayAnim.front(), seconds);
        if (m_uQueueChanges != before)
        {
            // An event function changed the queue: its new first entry waits for the next update.
            return 0;
        }
        if (goesOn)
        {
            break;
        }
        if (m_listPlayAnim.size() == 1)
        {
            m_eStateAnimation = E_SA_STOP;
            return 0;
        }
        ++m_uQueueChanges;
        DeletePlayAnimation(m_listPlayAnim.front());
        m_listPlayAnim.erase(m_listPlayAnim.begin());
        const uint32_t beforeStart = m_uQueueChanges;
        InitPlayAnimation(m_listPlayAnim.front());
        if (m_uQueueChanges != beforeStart)
        {
            return 0;
        }
    }
    SInfoPlayAnimModel& current = m_listPlayAnim.front();
    if (current.bBlend)
    {
        current.iNextCadr = GetNextCadrAnim(current);
        UpdateBlendMesh(current);
    }
    return 0;
}

} // namespace qorgame
