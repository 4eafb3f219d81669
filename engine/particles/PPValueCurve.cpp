#include "particles/PPMoveSystemTimeOld.h"

namespace qorgame
{

namespace
{

// Restarts the slot where the generator restarts, then draws its next value.
void ValueCurveDraw(CPPValue<float>& generator, int slot)
{
    generator.Restart(slot);
    generator.Calculate(slot);
}

} // namespace

CPPValueCurve::SKey::SKey() = default;

void CPPValueCurve::AddKey(const SKey& key)
{
    SKey copy = key;
    for (size_t i = 0; i < m_Plays.size(); ++i)
    {
        copy.duration.AddSlot();
        copy.value.AddSlot();
        ValueCurveDraw(copy.duration, static_cast<int>(i));
        ValueCurveDraw(copy.value, static_cast<int>(i));
    }
    m_Keys.push_back(std::move(copy));
}

void CPPValueCurve::Clear()
{
    m_Keys.clear();
    m_Plays.clear();
    m_RepeatCount = 0;
}

int CPPValueCurve::Start()
{
    if (m_Keys.empty())
    {
        return -1;
    }
    const int slot = static_cast<int>(m_Plays.size());
    SPlay play;
    play.repeatsLeft = m_RepeatCount;
    m_Plays.push_back(play);
    for (SKey& key : m_Keys)
    {
        key.duration.AddSlot();
        key.value.AddSlot();
        ValueCurveDraw(key.duration, slot);
        ValueCurveDraw(key.value, slot);
    }
    SPlay& started = m_Plays.back();
    started.stepEnd = m_Keys[0].duration.Value(slot);
    started.current = m_Keys[0].value.Value(slot);
    return slot;
}

bool CPPValueCurve::IsRunOut(int slot) const
{
    return IsValidSlot(slot) && m_Plays[slot].key >= static_cast<int32_t>(m_Keys.size());
}

void CPPValueCurve::Push(int slot, float dt)
{
    if (m_Keys.empty() || !IsValidSlot(slot) || IsRunOut(slot))
    {
        return;
    }
    m_Plays[slot].pending = dt;
}

void CPPValueCurve::EnterKey(SPlay& play, int slot)
{
    SKey& key = m_Keys[play.key];
    ValueCurveDraw(key.duration, slot);
    ValueCurveDraw(key.value, slot);
    play.stepBegin = play.stepEnd;
    play.stepEnd += key.duration.Value(slot);
    play.previous = play.current;
    play.current = key.value.Value(slot);
}

int CPPValueCurve::Update(int slot)
{
    if (m_Keys.empty() || !IsValidSlot(slot))
    {
        return -1;
    }
    const int32_t keyCount = static_cast<int32_t>(m_Keys.size());
    SPlay& play = m_Plays[slot];
    if (play.key >= keyCount)
    {
        return -2;
    }
    bool entered = false;
    int wraps = 0;
    int changes = 0;
    // A NaN or negative step moves nothing.
    while (play.pending > 0.0f)
    {
        if (play.time + play.pending < play.stepEnd)
        {
            play.time += play.pending;
            play.pending = 0.0f;
            break;
        }
        play.pending -= play.stepEnd - play.time;
        play.time = play.stepEnd;
        ++play.key;
        if (play.key >= keyCount)
        {
            if (play.repeatsLeft == 0)
            {
                play.pending = 0.0f;
                return -1;
            }
            play.key = 0;
            if (play.repeatsLeft > 0)
            {
                --play.repeatsLeft;
            }
            // Keys of no length repeating for ever: the time left is dropped rather than spun through.
            if (++wraps > 10)
            {
                play.pending = 0.0f;
            }
        }
        if (++changes > kMaxKeyChangesPerUpdate)
        {
            play.pending = 0.0f;
        }
        EnterKey(play, slot);
        entered = true;
    }
    play.pending = 0.0f;
    return entered ? 1 : 0;
}

float CPPValueCurve::GetValue(int slot) const
{
    if (m_Keys.empty() || !IsValidSlot(slot))
    {
        return 0.0f;
    }
    const SPlay& play = m_Plays[slot];
    if (play.key < 0 || play.key >= static_cast<int32_t>(m_Keys.size()))
    {
        return play.current;
    }
    if (m_Keys[play.key].inter == 0)
    {
        return play.previous;
    }
    const float window = play.stepEnd - play.stepBegin;
    if (!(window > 0.0f))
    {
        return play.current;
    }
    float c = (play.time - play.stepBegin) / window;
    c = c < 0.0f ? 0.0f : (c > 1.0f ? 1.0f : c);
    return play.previous + (play.current - play.previous) * c;
}

} // namespace qorgame
