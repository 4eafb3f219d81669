#include <tinyxml.h>

#include <cwchar>

#include "objects/BaseObjectCursor.h"
#include "xml/XmlAttributeAccess.h"
#include "xml/XmlElementAccess.h"
#include "xml/XmlNodeAccess.h"

namespace qorgame
{

namespace
{

enum class EStepKind
{
    None,
    Time,
    Cadr,
    Reverse,
    Loop,
};

EStepKind KindOf(const TiXmlElement* element)
{
    std::string name = element->ValueStr();
    for (char& c : name)
    {
        if (c >= 'a' && c <= 'z')
        {
            c = static_cast<char>(c - 'a' + 'A');
        }
    }
    if (name == "TIME")
    {
        return EStepKind::Time;
    }
    if (name == "CADR")
    {
        return EStepKind::Cadr;
    }
    if (name == "REVERSE")
    {
        return EStepKind::Reverse;
    }
    if (name == "LOOP")
    {
        return EStepKind::Loop;
    }
    return EStepKind::None;
}

void AppendLoop(std::vector<SCursorFrameStep>& steps)
{
    SCursorFrameStep marker;
    marker.m_Kind = SCursorFrameStep::kLoopMarker;
    marker.m_Frame = -1;
    steps.push_back(marker);
}

void ApplyFirst(EStepKind kind, const TiXmlElement* element, std::vector<SCursorFrameStep>& steps)
{
    switch (kind)
    {
        case EStepKind::Time:
        {
            const TiXmlAttribute* num = FindAttributeUpper(element, "Num");
            const TiXmlAttribute* time = FindAttributeUpper(element, "time");
            const float seconds = FloatValue(time);
            if (num != nullptr && seconds > 0.0f)
            {
                const int32_t frame = IntValue(num);
                for (SCursorFrameStep& step : steps)
                {
                    if (step.m_Frame == frame)
                    {
                        step.m_Time = seconds;
                        break;
                    }
                }
            }
            break;
        }
        case EStepKind::Reverse:
            for (int i = static_cast<int>(steps.size()) - 2; i >= 0; --i)
            {
                steps.push_back(steps[static_cast<size_t>(i)]);
            }
            break;
        case EStepKind::Loop:
            AppendLoop(steps);
            break;
        default:
            break;
    }
}

} // namespace

std::vector<SCursorFrameStep> BuildCursorFrameSequence(const TiXmlElement* animation, int32_t countCadr)
{
    std::vector<SCursorFrameStep> steps;
    if (animation == nullptr || countCadr <= 1)
    {
        return steps;
    }
    float defTime = 0.1f;
    if (const TiXmlAttribute* attribute = FindAttributeUpper(animation, "DefTime"))
    {
        defTime = FloatValue(attribute);
    }
    if (!(defTime > 0.0f))
    {
        defTime = 0.1f;
    }
    const bool reverse = BoolValue(FindAttributeUpper(animation, "Reverse"));

    EStepKind previous = EStepKind::None;
    EStepKind first = EStepKind::None;
    for (const TiXmlElement* child = animation->FirstChildElement(); child != nullptr;
         child = child->NextSiblingElement())
    {
        EStepKind kind = KindOf(child);
        if (kind == EStepKind::None)
        {
            kind = previous;
        }
        if (kind == EStepKind::None)
        {
            continue;
        }
        previous = kind;
        if (first == EStepKind::None)
        {
            first = kind;
            for (int32_t i = 0; i < countCadr; ++i)
            {
                SCursorFrameStep step;
                step.m_Frame = reverse ? countCadr - 1 - i : i;
                step.m_Time = defTime;
                steps.push_back(step);
            }
            ApplyFirst(kind, child, steps);
            if (kind == EStepKind::Loop)
            {
                break;
            }
            continue;
        }
        if (first == EStepKind::Reverse && kind == EStepKind::Loop)
        {
            AppendLoop(steps);
            break;
        }
    }
    return steps;
}

int32_t SCursorFramePlayer::Advance(float dt)
{
    if (m_CountCadr <= 1 || !m_Playing || m_Steps.empty())
    {
        return -1;
    }
    const int32_t size = static_cast<int32_t>(m_Steps.size());
    const int32_t before = m_Step;
    if (m_Step < 0 || m_Step >= size || m_Steps[static_cast<size_t>(m_Step)].m_Kind == SCursorFrameStep::kLoopMarker)
    {
        m_Step = 0;
    }
    m_StepTime += dt;
    const float stepLength = m_Steps[static_cast<size_t>(m_Step)].m_Time;
    if (m_StepTime > stepLength)
    {
        m_StepTime -= stepLength;
        const int32_t next = m_Step + 1;
        if (next >= size)
        {
            m_Step = size - 1;
            m_Playing = false;
        }
        else if (m_Steps[static_cast<size_t>(next)].m_Kind == SCursorFrameStep::kLoopMarker)
        {
            m_Step = 0;
        }
        else
        {
            m_Step = next;
        }
    }
    const SCursorFrameStep& step = m_Steps[static_cast<size_t>(m_Step)];
    if (m_Step != before && step.m_Kind == SCursorFrameStep::kShowFrame && step.m_Frame >= 0 &&
        step.m_Frame < m_CountCadr)
    {
        return step.m_Frame;
    }
    return -1;
}

std::wstring CursorFrameModelName(const std::wstring& base, int32_t n, int32_t count)
{
    wchar_t digits[32];
    std::swprintf(digits, 32, count < 100 ? L"%03d" : L"%02d", n);
    return base + digits;
}

} // namespace qorgame
