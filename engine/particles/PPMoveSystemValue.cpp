#include "particles/PPMoveSystemValue.h"

#include <algorithm>
#include <type_traits>

namespace qorgame
{

namespace
{

float Blend(float previous, float current, float w)
{
    return previous * w + current * (1.0f - w);
}

PPVec3 Blend(const PPVec3& previous, const PPVec3& current, float w)
{
    return PPAdd(PPScale(previous, w), PPScale(current, 1.0f - w));
}

int32_t Blend(int32_t previous, int32_t /*current*/, float /*w*/)
{
    return previous;
}

} // namespace

template <typename TValue, typename T> T CPPMoveSystemValue<TValue, T>::ValueOf(const TValue& generator, int slot)
{
    if constexpr (std::is_same_v<TValue, CPPPosArray>)
    {
        return generator.HasValue(slot) ? generator.Value(slot) : -1;
    }
    else
    {
        return generator.Value(slot);
    }
}

template <typename TValue, typename T> void CPPMoveSystemValue<TValue, T>::Fresh(TValue& generator, int slot)
{
    generator.Restart(slot);
    generator.Calculate(slot);
}

template <typename TValue, typename T>
void CPPMoveSystemValue<TValue, T>::AddKey(const TValue& generator, bool startMark, int32_t inter)
{
    SKey key;
    key.generator = generator;
    key.startMark = startMark;
    key.inter = inter;
    for (size_t i = 0; i < m_Plays.size(); ++i)
    {
        key.generator.AddSlot();
    }
    m_Keys.push_back(std::move(key));
}

template <typename TValue, typename T> void CPPMoveSystemValue<TValue, T>::SetStartValue(const TValue& generator)
{
    m_Start = generator;
    m_HasStart = true;
    for (size_t i = 0; i < m_Plays.size(); ++i)
    {
        m_Start.AddSlot();
    }
}

template <typename TValue, typename T> void CPPMoveSystemValue<TValue, T>::Clear()
{
    m_Keys.clear();
    m_Plays.clear();
    m_HasStart = false;
    m_Start = TValue();
}

template <typename TValue, typename T> void CPPMoveSystemValue<TValue, T>::AddSlot()
{
    m_Plays.push_back(SPlay());
    for (SKey& key : m_Keys)
    {
        key.generator.AddSlot();
    }
    if (m_HasStart)
    {
        m_Start.AddSlot();
    }
}

template <typename TValue, typename T> void CPPMoveSystemValue<TValue, T>::RemoveLastSlot()
{
    if (m_Plays.empty())
    {
        return;
    }
    m_Plays.pop_back();
    for (SKey& key : m_Keys)
    {
        key.generator.RemoveLastSlot();
    }
    if (m_HasStart)
    {
        m_Start.RemoveLastSlot();
    }
}

template <typename TValue, typename T> void CPPMoveSystemValue<TValue, T>::Restart(int slot)
{
    if (!IsValidSlot(slot))
    {
        return;
    }
    SPlay& play = m_Plays[slot];
    play.blendBegin = 0.0f;
    play.key = -1;
    if (m_HasStart)
    {
        Fresh(m_Start, slot);
        play.previous = ValueOf(m_Start, slot);
        play.key = 0;
    }
    else if (!m_Keys.empty() && m_Keys[0].startMark)
    {
        Fresh(m_Keys[0].generator, slot);
        play.previous = ValueOf(m_Keys[0].generator, slot);
        play.key = 0;
    }
    if (!m_Keys.empty())
    {
        Fresh(m_Keys[0].generator, slot);
        play.current = ValueOf(m_Keys[0].generator, slot);
        play.blendEnd = 0.0f;
    }
}

template <typename TValue, typename T> void CPPMoveSystemValue<TValue, T>::ZeroAndRestart(int slot)
{
    if (!IsValidSlot(slot))
    {
        return;
    }
    for (SKey& key : m_Keys)
    {
        key.generator.Zero(slot);
    }
    if (m_HasStart)
    {
        m_Start.Zero(slot);
    }
    Restart(slot);
}

template <typename TValue, typename T> void CPPMoveSystemValue<TValue, T>::NextKey(int slot, float blendEnd)
{
    if (m_Keys.empty() || !IsValidSlot(slot))
    {
        return;
    }
    SPlay& play = m_Plays[slot];
    if (play.key < 0)
    {
        play.key = 0;
    }
    ++play.key;
    if (play.key >= static_cast<int32_t>(m_Keys.size()))
    {
        play.key = 0;
    }
    play.previous = play.current;
    Fresh(m_Keys[play.key].generator, slot);
    play.current = ValueOf(m_Keys[play.key].generator, slot);
    play.blendBegin = play.blendEnd;
    play.blendEnd = blendEnd;
}

template <typename TValue, typename T> bool CPPMoveSystemValue<TValue, T>::GetValue(int slot, float time, T& out) const
{
    if (!IsValidSlot(slot))
    {
        return false;
    }
    const SPlay& play = m_Plays[slot];
    if (m_Keys.empty())
    {
        if (m_HasStart)
        {
            out = play.previous;
            return true;
        }
        return false;
    }
    if (play.key < 0)
    {
        return false;
    }
    if (time <= play.blendBegin)
    {
        out = play.previous;
        return true;
    }
    if (time >= play.blendEnd)
    {
        out = play.current;
        return true;
    }
    if (m_Keys[play.key].inter == 0)
    {
        out = play.previous;
        return true;
    }
    const float window = play.blendEnd - play.blendBegin;
    if (window <= 0.0f)
    {
        out = play.current;
        return true;
    }
    const float w = std::min(1.0f, (play.blendEnd - time) / window);
    out = Blend(play.previous, play.current, w);
    return true;
}

template <typename TValue, typename T> void CPPMoveSystemValue<TValue, T>::SetCount(int slot, int32_t count)
{
    if constexpr (std::is_same_v<TValue, CPPPosArray>)
    {
        for (SKey& key : m_Keys)
        {
            key.generator.SetCount(slot, count);
        }
    }
}

bool CPPMoveSystemValuePA::GetValue(int slot, float time, int32_t& index1, int32_t& index2, float& blend) const
{
    if (m_Keys.empty() || !IsValidSlot(slot))
    {
        return false;
    }
    const SPlay& play = m_Plays[slot];
    if (play.key < 0)
    {
        return false;
    }
    if (time <= play.blendBegin)
    {
        index1 = index2 = play.previous;
        blend = 0.0f;
        return true;
    }
    const float window = play.blendEnd - play.blendBegin;
    if (time < play.blendEnd)
    {
        if (m_Keys[play.key].inter == 0)
        {
            index1 = index2 = play.previous;
            blend = 0.0f;
            return true;
        }
        if (window > 0.0f)
        {
            index1 = play.previous;
            index2 = play.current;
            blend = std::min(1.0f, (time - play.blendBegin) / window);
            return true;
        }
    }
    index1 = play.previous;
    index2 = play.current;
    blend = 1.0f;
    return true;
}

template class CPPMoveSystemValue<CPPValue<float>, float>;
template class CPPMoveSystemValue<CPPValue<PPVec3>, PPVec3>;
template class CPPMoveSystemValue<CPPPosArray, int32_t>;

} // namespace qorgame
