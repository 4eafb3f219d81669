// The actions XML: named action groups of an episode file, a scene or a region, with their plain actions and their
// "if" blocks, turned into the logic's records. A bad element is reported and left out; the rest of the file reads.

#include "core/DebugLog.h"
#include "logic/LogicVocabulary.h"
#include "play/Logic.h"
#include "xml/XmlAccess.h"

namespace
{

using qorgame::SLogicAction;

// The attributes an action or a condition reads. Each element's attributes are gone through once and sorted into
// these slots, instead of a case-insensitive search of the whole list for every field.
enum EActionsXmlSlot
{
    ACTIONS_XML_TYPE,
    ACTIONS_XML_PAR1,
    ACTIONS_XML_PAR2,
    ACTIONS_XML_PAR3,
    ACTIONS_XML_PAR4,
    ACTIONS_XML_PAR5,
    ACTIONS_XML_PAR_I1,
    ACTIONS_XML_PAR_I2,
    ACTIONS_XML_PAR_I3,
    ACTIONS_XML_PAR_I4,
    ACTIONS_XML_PAR_F1,
    ACTIONS_XML_PAR_F2,
    ACTIONS_XML_PAR_F3,
    ACTIONS_XML_PAR_F4,
    ACTIONS_XML_TIME,
    ACTIONS_XML_TIME2,
    ACTIONS_XML_KEY_TIPS,
    ACTIONS_XML_DO_NOT_STOP_HINT,
    ACTIONS_XML_SLOTS
};

struct SActionsXmlName
{
    // Lower case, so that only the attribute's letters need folding.
    const char* lower;
    size_t size;
    EActionsXmlSlot slot;
};

constexpr SActionsXmlName kActionsXmlNames[] = {
    {"type", 4, ACTIONS_XML_TYPE},
    {"par1", 4, ACTIONS_XML_PAR1},
    {"par2", 4, ACTIONS_XML_PAR2},
    {"par3", 4, ACTIONS_XML_PAR3},
    {"par4", 4, ACTIONS_XML_PAR4},
    {"par5", 4, ACTIONS_XML_PAR5},
    {"par_i1", 6, ACTIONS_XML_PAR_I1},
    {"par_i2", 6, ACTIONS_XML_PAR_I2},
    {"par_i3", 6, ACTIONS_XML_PAR_I3},
    {"par_i4", 6, ACTIONS_XML_PAR_I4},
    {"par_f1", 6, ACTIONS_XML_PAR_F1},
    {"par_f2", 6, ACTIONS_XML_PAR_F2},
    {"par_f3", 6, ACTIONS_XML_PAR_F3},
    {"par_f4", 6, ACTIONS_XML_PAR_F4},
    {"time", 4, ACTIONS_XML_TIME},
    {"time2", 5, ACTIONS_XML_TIME2},
    {"key_tips", 8, ACTIONS_XML_KEY_TIPS},
    {"donotstophint", 13, ACTIONS_XML_DO_NOT_STOP_HINT},
};

// The whole name against a lower-case one, ASCII letters in any case, as the engine's attribute lookups match.
bool ActionsXmlNameIs(const std::string& name, const SActionsXmlName& known)
{
    if (name.size() != known.size)
    {
        return false;
    }
    for (size_t i = 0; i < known.size; ++i)
    {
        const char c = name[i];
        if ((c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c) != known.lower[i])
        {
            return false;
        }
    }
    return true;
}

// The element's attributes by slot; the first of two names that match the same slot holds it, as a lookup finds it.
struct SActionsXmlFields
{
    const TiXmlAttribute* slots[ACTIONS_XML_SLOTS] = {};

    explicit SActionsXmlFields(const TiXmlElement* element)
    {
        for (const TiXmlAttribute* attribute = element->FirstAttribute(); attribute != nullptr;
             attribute = attribute->Next())
        {
            const std::string& name = attribute->NameTStr();
            for (const SActionsXmlName& known : kActionsXmlNames)
            {
                if (ActionsXmlNameIs(name, known))
                {
                    if (slots[known.slot] == nullptr)
                    {
                        slots[known.slot] = attribute;
                    }
                    break;
                }
            }
        }
    }

    const TiXmlAttribute* operator[](EActionsXmlSlot slot) const { return slots[slot]; }
    std::wstring Text(EActionsXmlSlot slot) const { return ValueUnicode(slots[slot]); }
    int32_t Int(EActionsXmlSlot slot) const { return slots[slot] != nullptr ? IntValue(slots[slot]) : 0; }
    float Float(EActionsXmlSlot slot) const { return slots[slot] != nullptr ? FloatValue(slots[slot]) : 0.0f; }
};

// The attribute's integer, or `fallback` when it is absent.
int32_t ActionsXmlInt(const TiXmlElement* element, const char* name, int32_t fallback)
{
    const TiXmlAttribute* attribute = FindAttributeUpper(element, name);
    return attribute != nullptr ? IntValue(attribute) : fallback;
}

// One action element: its tag is the verb, `Type` the target. False (reported) when the type is missing or unknown.
// Inside an if block `par_f4` is not read.
bool ActionsXmlReadAction(const TiXmlElement* element, int32_t verb, const std::wstring& file, bool inBlock,
                          SLogicAction& action)
{
    action.Reset();
    const SActionsXmlFields fields(element);
    const TiXmlAttribute* type = fields[ACTIONS_XML_TYPE];
    if (type == nullptr)
    {
        QOR_LOG_ERROR("", L"CLogic::LoadActions. No find Type action");
        return false;
    }
    const std::wstring typeName = ValueUnicode(type);
    action.type = qorgame::GetLogicTypeCode(typeName.c_str());
    if (action.type == qorgame::kLogicUnknownCode)
    {
        QOR_LOG_ERROR("", L"CLogic::LoadActions. Invalid action type = %ls file %ls", typeName.c_str(), file.c_str());
        return false;
    }
    action.verb = verb;
    action.par1 = fields.Text(ACTIONS_XML_PAR1);
    action.par2 = fields.Text(ACTIONS_XML_PAR2);
    action.par3 = fields.Text(ACTIONS_XML_PAR3);
    action.par4 = fields.Text(ACTIONS_XML_PAR4);
    action.par5 = fields.Text(ACTIONS_XML_PAR5);
    action.par_i1 = fields.Int(ACTIONS_XML_PAR_I1);
    action.par_i2 = fields.Int(ACTIONS_XML_PAR_I2);
    action.par_i3 = fields.Int(ACTIONS_XML_PAR_I3);
    action.par_i4 = fields.Int(ACTIONS_XML_PAR_I4);
    action.par_f1 = fields.Float(ACTIONS_XML_PAR_F1);
    action.par_f2 = fields.Float(ACTIONS_XML_PAR_F2);
    action.par_f3 = fields.Float(ACTIONS_XML_PAR_F3);
    if (!inBlock)
    {
        action.par_f4 = fields.Float(ACTIONS_XML_PAR_F4);
    }
    // time2 is the width of the random range above time, so it is kept relative to the corrected time.
    const float time = fields.Float(ACTIONS_XML_TIME);
    action.time = time < 0.0f ? 0.0f : time;
    const float time2 = fields.Float(ACTIONS_XML_TIME2);
    action.time2 = time2 > 0.0f ? time2 - action.time : 0.0f;
    action.key_tips = fields.Text(ACTIONS_XML_KEY_TIPS);
    action.DoNotStopHint = fields.Int(ACTIONS_XML_DO_NOT_STOP_HINT) != 0;
    return true;
}

// An "if" element: its conditions and the actions of its "Actions" children. False when it holds no condition.
bool ActionsXmlReadBlock(const TiXmlElement* element, const std::wstring& file, qorgame::SLogicPredmetInfo& items,
                         qorgame::SLogicIf& block)
{
    block.Ret = ActionsXmlInt(element, "Ret", 0);
    const TiXmlAttribute* type = FindAttributeUpper(element, "Type");
    block.isOr = (type != nullptr && qorgame::EqualsAsciiNoCase(ValueUnicode(type).c_str(), L"or")) ? 1 : 0;
    for (const TiXmlElement* child = IterateChildrenElement(element, nullptr); child != nullptr;
         child = IterateChildrenElement(element, child))
    {
        const std::wstring tag = ValueUnicode(child);
        if (qorgame::EqualsAsciiNoCase(tag.c_str(), L"Actions"))
        {
            for (const TiXmlElement* item = IterateChildrenElement(child, nullptr); item != nullptr;
                 item = IterateChildrenElement(child, item))
            {
                // Read in its place in the list; one that does not read is taken off again.
                SLogicAction& action = block.actions.emplace_back();
                const std::wstring verb = ValueUnicode(item);
                if (ActionsXmlReadAction(item, qorgame::GetLogicVerbCode(verb.c_str()), file, true, action))
                {
                    qorgame::FeedItemTables(action, items);
                }
                else
                {
                    block.actions.pop_back();
                }
            }
            continue;
        }
        const SActionsXmlFields fields(child);
        qorgame::SLogicCondition condition;
        condition.op = qorgame::GetLogicConditionCode(tag.c_str());
        if (const TiXmlAttribute* kind = fields[ACTIONS_XML_TYPE])
        {
            const std::wstring kindName = ValueUnicode(kind);
            condition.kind = qorgame::GetLogicConditionKindCode(kindName.c_str());
            if (condition.kind == qorgame::kLogicUnknownCode)
            {
                QOR_LOG_ERROR("", L"CLogic::LoadActions. Invalid action if type = %ls file %ls", kindName.c_str(),
                              file.c_str());
                continue;
            }
        }
        condition.par1 = fields.Text(ACTIONS_XML_PAR1);
        condition.par2 = fields.Text(ACTIONS_XML_PAR2);
        condition.par3 = fields.Text(ACTIONS_XML_PAR3);
        condition.par4 = fields.Text(ACTIONS_XML_PAR4);
        condition.par5 = fields.Text(ACTIONS_XML_PAR5);
        condition.par_i1 = fields.Int(ACTIONS_XML_PAR_I1);
        block.conditions.push_back(std::move(condition));
    }
    return !block.conditions.empty();
}

} // namespace

void CLogic::LoadActions(const TiXmlElement* element, qorgame::SLogicActionMap& map, const std::wstring& file,
                         qorgame::SLogicPredmetInfo& items, bool clear, NameMap<std::list<std::wstring>>* files)
{
    if (element == nullptr)
    {
        return;
    }
    if (clear)
    {
        qorgame::ClearActionMap(map);
    }
    const TiXmlElement* actions = FirstChildElementUpper(element, "Actions");
    if (actions == nullptr)
    {
        return;
    }
    for (const TiXmlElement* entry = FirstChildElementUpper(actions, "Action"); entry != nullptr;
         entry = NextSiblingElementUpper(entry, "Action"))
    {
        const TiXmlAttribute* name = FindAttributeUpper(entry, "Name");
        if (name == nullptr)
        {
            QOR_LOG_ERROR("", L"CLogic::LoadActions. LoadSadanieActions. No find attribute Name for teg Action.");
            continue;
        }
        qorgame::SLogicActionGroup group;
        group.Name = ValueUnicode(name);
        const int32_t ref = ActionsXmlInt(entry, "Ref", 1);
        group.Ref = ref < 1 ? 1 : ref;
        group.Ret = ActionsXmlInt(entry, "Ret", 1);
        for (const TiXmlElement* child = IterateChildrenElement(entry, nullptr); child != nullptr;
             child = IterateChildrenElement(entry, child))
        {
            const std::wstring tag = ValueUnicode(child);
            const int32_t verb = qorgame::GetLogicVerbCode(tag.c_str());
            if (verb != qorgame::kLogicUnknownCode)
            {
                SLogicAction& action = group.actions.emplace_back();
                if (ActionsXmlReadAction(child, verb, file, false, action))
                {
                    qorgame::FeedItemTables(action, items);
                }
                else
                {
                    group.actions.pop_back();
                }
            }
            else if (qorgame::EqualsAsciiNoCase(tag.c_str(), L"if"))
            {
                qorgame::SLogicIf block;
                if (ActionsXmlReadBlock(child, file, items, block))
                {
                    group.ifs.push_back(std::move(block));
                }
            }
            else
            {
                QOR_LOG_ERROR("", L"CLogic::LoadActions. Invalid action name = %ls; in action = %ls ; file = %ls",
                              tag.c_str(), group.Name.c_str(), file.c_str());
            }
        }
        if (group.actions.empty() && group.ifs.empty() && group.Ret != 0)
        {
            continue;
        }
        // try_emplace leaves a duplicate unmoved, so its name is still there for the message.
        const auto [filed, added] = map.try_emplace(group.Name, std::move(group));
        if (!added)
        {
            QOR_LOG_ERROR("", L"CLogic::LoadActions. Duplicate name actions %ls, %ls", group.Name.c_str(),
                          file.c_str());
            continue;
        }
        if (files != nullptr)
        {
            (*files)[file].push_back(filed->first);
        }
    }
}
