#include "particles/PPPosArray.h"

#include "particles/PPCommon.h"
#include "xml/XmlAccess.h"

namespace qorgame
{

void CPPPosArray::Reset()
{
    m_Random = false;
    m_Step = 0;
    m_Restart = true;
    m_Start = 0;
    m_Counts.clear();
    m_Cursors.clear();
    m_Values.clear();
}

bool CPPPosArray::Load(const TiXmlElement* element)
{
    Reset();
    if (!element)
    {
        return true;
    }
    PPReadBool(element, "rd", m_Random);
    PPReadInt(element, "dt", m_Step);
    PPReadBool(element, "dtzero", m_Restart);
    if (!PPReadInt(element, "beg", m_Start))
    {
        PPReadInt(element, "val", m_Start);
    }
    return true;
}

int CPPPosArray::Index(int slot) const
{
    return PPSlotEntry(slot, static_cast<int>(m_Values.size()), IsPerSlot());
}

void CPPPosArray::AddSlot()
{
    if (IsPerSlot() || m_Values.empty())
    {
        m_Values.push_back(m_Start);
        m_Cursors.push_back(m_Start);
        m_Counts.push_back(0);
    }
}

void CPPPosArray::RemoveLastSlot()
{
    if (IsPerSlot() && !m_Values.empty())
    {
        m_Values.pop_back();
        m_Cursors.pop_back();
        m_Counts.pop_back();
    }
}

void CPPPosArray::Calculate(int slot)
{
    const int i = Index(slot);
    if (i < 0)
    {
        return;
    }
    const int32_t count = m_Counts[i];
    if (count <= 1)
    {
        m_Values[i] = m_Start;
    }
    else if (m_Random)
    {
        const int32_t value = PPTruncToInt(static_cast<double>(count) * PPRandUnit());
        m_Values[i] = value < count ? value : count - 1;
    }
    else if (m_Step > 0)
    {
        m_Values[i] = m_Cursors[i];
        // In 64 bits: a start index and a step near the int range must not overflow before the wrap test.
        const int64_t next = static_cast<int64_t>(m_Cursors[i]) + m_Step;
        m_Cursors[i] = next >= count ? 0 : static_cast<int32_t>(next);
    }
}

void CPPPosArray::Restart(int slot)
{
    const int i = Index(slot);
    if (m_Restart && i >= 0)
    {
        m_Cursors[i] = m_Start;
    }
}

void CPPPosArray::Zero(int slot)
{
    // A shared entry belongs to every slot, so no single slot may zero it.
    const int i = Index(slot);
    if (i >= 0 && IsPerSlot())
    {
        m_Values[i] = 0;
        m_Cursors[i] = 0;
        m_Counts[i] = 0;
    }
}

void CPPPosArray::SetCount(int slot, int32_t count)
{
    const int i = Index(slot);
    if (i >= 0)
    {
        m_Counts[i] = count;
    }
}

int32_t CPPPosArray::Value(int slot) const
{
    const int i = Index(slot);
    return i >= 0 ? m_Values[i] : m_Start;
}

int32_t CPPPosArray::Count(int slot) const
{
    const int i = Index(slot);
    return i >= 0 ? m_Counts[i] : 0;
}

} // namespace qorgame
