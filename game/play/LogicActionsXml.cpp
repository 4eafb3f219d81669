// The actions XML: named action groups of an episode file, a scene or a region, with their plain actions and their
// "if" blocks, turned into the logic's records. A bad element is reported and left out; the rest of the file reads.

#include "core/DebugLog.h"
#include "logic/LogicVocabulary.h"
#include "play/Logic.h"
#include "xml/XmlAccess.h"

namespace
{

using qorgame::SLogicAction;

std::wstring ActionsXmlText(const TiXmlElement* element, const char* name)
{
    return ValueUnicode(FindAttributeUpper(element, name));
}

// The attribute's integer, or `fallback` when it is absent.
int32_t ActionsXmlInt(const TiXmlElement* element, const char* name, int32_t fallback)
{
    const TiXmlAttribute* attribute = FindAttributeUpper(element, name);
    return attribute != nullptr ? IntValue(attribute) : fallback;
}

float ActionsXmlFloat(const TiXmlElement* element, const char* name)
{
    const TiXmlAttribute* attribute = FindAttributeUpper(element, name);
    return attribute != nullptr ? FloatValue(attribute) : 0.0f;
}

// One action element: its tag is the verb, `Type` the target. False (reported) when the type is missing or unknown.
// Inside an if block `par_f4` is not read.
bool ActionsXmlReadAction(const TiXmlElement* element, int32_t verb, const std::wstring& file, bool inBlock,
                          SLogicAction& action)
{
    action.Reset();
    const TiXmlAttribute* type = FindAttributeUpper(element, "Type");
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
    action.par1 = ActionsXmlText(element, "par1");
    action.par2 = ActionsXmlText(element, "par2");
    action.par3 = ActionsXmlText(element, "par3");
    action.par4 = ActionsXmlText(element, "par4");
    action.par5 = ActionsXmlText(element, "par5");
    action.par_i1 = ActionsXmlInt(element, "par_i1", 0);
    action.par_i2 = ActionsXmlInt(element, "par_i2", 0);
    action.par_i3 = ActionsXmlInt(element, "par_i3", 0);
    action.par_i4 = ActionsXmlInt(element, "par_i4", 0);
    action.par_f1 = ActionsXmlFloat(element, "par_f1");
    action.par_f2 = ActionsXmlFloat(element, "par_f2");
    action.par_f3 = ActionsXmlFloat(element, "par_f3");
    if (!inBlock)
    {
        action.par_f4 = ActionsXmlFloat(element, "par_f4");
    }
    // time2 is the width of the random range above time, so it is kept relative to the corrected time.
    const float time = ActionsXmlFloat(element, "time");
    action.time = time < 0.0f ? 0.0f : time;
    const float time2 = ActionsXmlFloat(element, "time2");
    action.time2 = time2 > 0.0f ? time2 - action.time : 0.0f;
    action.key_tips = ActionsXmlText(element, "key_tips");
    action.DoNotStopHint = ActionsXmlInt(element, "DoNotStopHint", 0) != 0;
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
                SLogicAction action;
                const std::wstring verb = ValueUnicode(item);
                if (ActionsXmlReadAction(item, qorgame::GetLogicVerbCode(verb.c_str()), file, true, action))
                {
                    qorgame::FeedItemTables(action, items);
                    block.actions.push_back(action);
                }
            }
            continue;
        }
        qorgame::SLogicCondition condition;
        condition.op = qorgame::GetLogicConditionCode(tag.c_str());
        if (const TiXmlAttribute* kind = FindAttributeUpper(child, "Type"))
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
        condition.par1 = ActionsXmlText(child, "par1");
        condition.par2 = ActionsXmlText(child, "par2");
        condition.par3 = ActionsXmlText(child, "par3");
        condition.par4 = ActionsXmlText(child, "par4");
        condition.par5 = ActionsXmlText(child, "par5");
        condition.par_i1 = ActionsXmlInt(child, "par_i1", 0);
        block.conditions.push_back(condition);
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
                SLogicAction action;
                if (ActionsXmlReadAction(child, verb, file, false, action))
                {
                    qorgame::FeedItemTables(action, items);
                    group.actions.push_back(action);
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
        const std::wstring groupName = group.Name;
        if (!map.emplace(groupName, std::move(group)).second)
        {
            QOR_LOG_ERROR("", L"CLogic::LoadActions. Duplicate name actions %ls, %ls", groupName.c_str(),
                          file.c_str());
            continue;
        }
        if (files != nullptr)
        {
            (*files)[file].push_back(groupName);
        }
    }
}
