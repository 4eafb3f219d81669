#include "particles/PPValue.h"

#include <cmath>
#include <string>
#include <type_traits>

#include "xml/XmlAccess.h"

namespace qorgame
{

namespace
{

// "x", "y" and "z" of an element, each 0 when absent.
PPVec3 ReadVector(const TiXmlElement* element)
{
    PPVec3 v;
    PPReadFloat(element, "x", v.x);
    PPReadFloat(element, "y", v.y);
    PPReadFloat(element, "z", v.z);
    return v;
}

float Mix(float a, float b, float t)
{
    return (1.0f - t) * a + t * b;
}

PPVec3 Mix(const PPVec3& a, const PPVec3& b, float t)
{
    return PPAdd(PPScale(a, 1.0f - t), PPScale(b, t));
}

float RandomBetween(float least, float greatest)
{
    return least + (greatest - least) * PPRandUnit();
}

// One random number serves all three components: a random point on the segment.
PPVec3 RandomBetween(const PPVec3& least, const PPVec3& greatest)
{
    return PPAdd(least, PPScale(PPSub(greatest, least), PPRandUnit()));
}

} // namespace

// ----- float and vector generators -----

template <typename T> void CPPValue<T>::Reset()
{
    m_Values.clear();
    m_Progress.clear();
    m_Least = T{};
    m_Greatest = T{};
    m_Step = 0.0f;
    m_Ranged = false;
    m_Restart = true;
}

template <typename T> void CPPValue<T>::SetRange(const T& least, const T& greatest, bool random)
{
    Reset();
    m_Least = least;
    m_Greatest = greatest;
    m_Ranged = random;
}

template <> bool CPPValue<float>::Load(const TiXmlElement* element, const char* prefix)
{
    Reset();
    if (!element)
    {
        return true;
    }
    const std::string p = prefix ? prefix : "";
    if (!PPReadFloat(element, p + "mi", m_Least))
    {
        PPReadFloat(element, p + "b", m_Least);
    }
    m_Greatest = m_Least;
    if (!PPReadFloat(element, p + "ma", m_Greatest))
    {
        PPReadFloat(element, p + "e", m_Greatest);
    }
    m_Ranged = m_Least != m_Greatest;
    PPReadFloat(element, p + "dt", m_Step);
    if (!PPReadBool(element, p + "dtzero", m_Restart))
    {
        m_Restart = m_Step == 0.0f;
    }
    return true;
}

template <> bool CPPValue<PPVec3>::Load(const TiXmlElement* element, const char* /*prefix*/)
{
    Reset();
    if (!element)
    {
        return true;
    }
    m_Least = ReadVector(element);
    PPReadFloat(element, "dt", m_Step);
    if (!PPReadBool(element, "dtzero", m_Restart))
    {
        m_Restart = m_Step == 0.0f;
    }
    if (!PPIsZero(m_Least))
    {
        return true;
    }
    if (const TiXmlElement* begin = FirstChildElementUpper(element, "Beg"))
    {
        m_Least = ReadVector(begin);
    }
    if (const TiXmlElement* end = FirstChildElementUpper(element, "End"))
    {
        const PPVec3 e = ReadVector(end);
        if (m_Step == 0.0f)
        {
            m_Greatest = e;
            m_Ranged = true;
        }
        else
        {
            // A unit direction: the value then moves by the step each calculation, without bound.
            m_Greatest = PPNormalised(PPSub(e, m_Least));
        }
    }
    else if (const TiXmlElement* dir = FirstChildElementUpper(element, "Dir"))
    {
        const PPVec3 d = ReadVector(dir);
        if (m_Step == 0.0f)
        {
            m_Greatest = PPAdd(m_Least, d);
            m_Ranged = true;
        }
        else
        {
            m_Greatest = PPNormalised(d);
        }
    }
    return true;
}

template <typename T> int CPPValue<T>::Index(int slot) const
{
    return PPSlotEntry(slot, static_cast<int>(m_Values.size()), IsPerSlot());
}

template <typename T> void CPPValue<T>::AddSlot()
{
    if (IsPerSlot() || m_Values.empty())
    {
        m_Values.push_back(m_Least);
        m_Progress.push_back(0.0f);
    }
}

template <typename T> void CPPValue<T>::RemoveLastSlot()
{
    if (IsPerSlot() && !m_Values.empty())
    {
        m_Values.pop_back();
        m_Progress.pop_back();
    }
}

template <typename T> void CPPValue<T>::Calculate(int slot)
{
    const int i = Index(slot);
    if (i < 0)
    {
        return;
    }
    float& t = m_Progress[i];
    T& value = m_Values[i];
    if (m_Step == 0.0f)
    {
        value = m_Ranged ? RandomBetween(m_Least, m_Greatest) : m_Least;
    }
    else if (m_Ranged)
    {
        value = Mix(m_Least, m_Greatest, t);
        t += m_Step;
        if (t > 1.0f)
        {
            t = 0.0f;
        }
    }
    else
    {
        if constexpr (std::is_same_v<T, float>)
        {
            value = m_Least + t;
        }
        else
        {
            value = PPAdd(m_Least, PPScale(m_Greatest, t));
        }
        t += m_Step;
    }
}

template <typename T> void CPPValue<T>::Restart(int slot)
{
    if (m_Restart)
    {
        Zero(slot);
    }
}

template <typename T> void CPPValue<T>::Zero(int slot)
{
    const int i = Index(slot);
    if (i >= 0 && IsPerSlot())
    {
        m_Progress[i] = 0.0f;
    }
}

template <typename T> T CPPValue<T>::Value(int slot) const
{
    const int i = Index(slot);
    return i >= 0 ? m_Values[i] : m_Least;
}

template class CPPValue<float>;
template class CPPValue<PPVec3>;

// ----- the integer generator -----

void CPPValue<int32_t>::Reset()
{
    m_Values.clear();
    m_Progress.clear();
    m_Least = 0;
    m_Greatest = 0;
    m_Step = 0;
    m_Ranged = false;
    m_Restart = true;
}

bool CPPValue<int32_t>::Load(const TiXmlElement* element, const char* /*prefix*/)
{
    Reset();
    if (!element)
    {
        return true;
    }
    if (!PPReadInt(element, "mi", m_Least))
    {
        PPReadInt(element, "b", m_Least);
    }
    m_Greatest = m_Least;
    if (!PPReadInt(element, "ma", m_Greatest))
    {
        PPReadInt(element, "e", m_Greatest);
    }
    m_Ranged = m_Least != m_Greatest;
    PPReadInt(element, "dt", m_Step);
    PPReadBool(element, "dtzero", m_Restart);
    return true;
}

int CPPValue<int32_t>::Index(int slot) const
{
    return PPSlotEntry(slot, static_cast<int>(m_Values.size()), IsPerSlot());
}

void CPPValue<int32_t>::AddSlot()
{
    if (IsPerSlot() || m_Values.empty())
    {
        m_Values.push_back(m_Least);
        m_Progress.push_back(0);
    }
}

void CPPValue<int32_t>::RemoveLastSlot()
{
    if (IsPerSlot() && !m_Values.empty())
    {
        m_Values.pop_back();
        m_Progress.pop_back();
    }
}

void CPPValue<int32_t>::Calculate(int slot)
{
    const int i = Index(slot);
    if (i < 0)
    {
        return;
    }
    int32_t& t = m_Progress[i];
    int32_t& value = m_Values[i];
    if (m_Step == 0)
    {
        if (!m_Ranged)
        {
            value = m_Least;
        }
        else
        {
            // The offset lies between 0 and the range, so the sum stays between the least and the greatest.
            const double offset = std::trunc(static_cast<double>(PPRandUnit()) *
                                             (static_cast<double>(m_Greatest) - static_cast<double>(m_Least)));
            value = static_cast<int32_t>(static_cast<int64_t>(m_Least) + static_cast<int64_t>(offset));
        }
    }
    else if (m_Ranged)
    {
        const int32_t v = PPWrapAdd(m_Least, t);
        if (v >= m_Greatest)
        {
            value = m_Greatest;
            t = 0;
        }
        else
        {
            value = v;
            t = PPWrapAdd(t, m_Step);
        }
    }
    else
    {
        t = PPWrapAdd(t, m_Step);
        value = PPWrapAdd(m_Least, t);
    }
}

void CPPValue<int32_t>::Restart(int slot)
{
    if (m_Restart)
    {
        Zero(slot);
    }
}

void CPPValue<int32_t>::Zero(int slot)
{
    const int i = Index(slot);
    if (i >= 0 && IsPerSlot())
    {
        m_Progress[i] = 0;
    }
}

int32_t CPPValue<int32_t>::Value(int slot) const
{
    const int i = Index(slot);
    return i >= 0 ? m_Values[i] : m_Least;
}

} // namespace qorgame
