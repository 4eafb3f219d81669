// Three small lists of a game part: its steps (episodes, cut-scenes and map openings in story order), its cut-scenes
// by name, and its help-message chains (character messages shown one after another, then an action).

#include <memory>

#include "core/DebugLog.h"
#include "logic/LogicVocabulary.h"
#include "play/Logic.h"
#include "scene/BaseRolik.h"
#include "xml/XmlAccess.h"

namespace
{

std::wstring ListsAttribute(const TiXmlElement* element, const char* name)
{
    return ValueUnicode(FindAttributeUpper(element, name));
}

// The step kind of a tag: 1 Level, 2 Rolik, 0 Map; -1 for any other tag.
int32_t ListsStepKind(const std::wstring& tag)
{
    if (qorgame::EqualsAsciiNoCase(tag.c_str(), L"Level"))
    {
        return 1;
    }
    if (qorgame::EqualsAsciiNoCase(tag.c_str(), L"Rolik"))
    {
        return 2;
    }
    if (qorgame::EqualsAsciiNoCase(tag.c_str(), L"Map"))
    {
        return 0;
    }
    return -1;
}

} // namespace

bool CLogic::LoadSteps(const std::wstring& path, std::vector<SLogicStep>& steps)
{
    TiXmlDocumentW document(path.c_str());
    if (!document.LoadFile())
    {
        QOR_LOG_ERROR("", L"CLogic::LoadSteps. Load file xml %ls info steps logic.", path.c_str());
        return false;
    }
    const TiXmlElement* list = FirstChildElementUpper(&document, "Steps");
    for (const TiXmlElement* element = IterateChildrenElement(list, nullptr); element != nullptr;
         element = IterateChildrenElement(list, element))
    {
        const int32_t kind = ListsStepKind(ValueUnicode(element));
        const TiXmlAttribute* nameStep = FindAttributeUpper(element, "NameStep");
        if (kind < 0 || nameStep == nullptr)
        {
            continue;
        }
        SLogicStep step;
        step.Kind = kind;
        step.NameStep = ValueUnicode(nameStep);
        step.Name = ListsAttribute(element, "Name");
        step.NameState = ListsAttribute(element, "NameState");
        step.Value = ListsAttribute(element, "Value");
        step.Value2 = ListsAttribute(element, "Value2");
        step.GamePart = IntValue(FindAttributeUpper(element, "GamePart"));
        steps.push_back(step);
    }
    return true;
}

bool CLogic::LoadRoliki(const std::wstring& path)
{
    m_Roliki.clear();
    TiXmlDocumentW document(path.c_str());
    if (!document.LoadFile())
    {
        QOR_LOG_ERROR("", L"CLogic::LoadRoliki. No load file for info roliki.");
        return false;
    }
    const TiXmlElement* list = FirstChildElementUpper(&document, "Roliki");
    if (list == nullptr)
    {
        QOR_LOG_ERROR("", L"CLogic::LoadRoliki. No find teg Roliki.");
        return false;
    }
    for (const TiXmlElement* entry = FirstChildElementUpper(list, "Rolik"); entry != nullptr;
         entry = NextSiblingElementUpper(entry, "Rolik"))
    {
        const std::wstring name = ListsAttribute(entry, "Name");
        const std::wstring file = ListsAttribute(entry, "File");
        if (name.empty() || file.empty())
        {
            continue;
        }
        auto rolik = std::make_shared<CBaseRolik>(file.c_str());
        rolik->SetName(name.c_str());
        if (!m_Roliki.emplace(name, rolik).second)
        {
            QOR_LOG_ERROR("", L"CLogic::LoadRoliki. Duplicate name rolik %ls", name.c_str());
        }
    }
    return true;
}

bool CLogic::LoadHelpMessageChain(const std::wstring& path)
{
    m_HelpMessageChains.clear();
    TiXmlDocumentW document(path.c_str());
    if (!document.LoadFile())
    {
        QOR_LOG_ERROR("", L"CLogic::LoadHelpMessageChain. Load file xml %ls info help message chain.",
                      path.c_str());
        return false;
    }
    const TiXmlElement* list = FirstChildElementUpper(&document, "HelpMessages");
    if (list == nullptr)
    {
        return true;
    }
    const std::wstring defaultGroup = ListsAttribute(list, "Def_Key_Text");
    bool defaultOverwrite = false;
    QueryBoolAttributeUpper(list, "Def_Overwrite_Top_Text", &defaultOverwrite);

    for (const TiXmlElement* chainElement = FirstChildElementUpper(list, "HelpMessageChain"); chainElement != nullptr;
         chainElement = NextSiblingElementUpper(chainElement, "HelpMessageChain"))
    {
        const std::wstring chainName = ListsAttribute(chainElement, "Name");
        if (chainName.empty())
        {
            continue;
        }
        SHelpMessageChain chain;
        // One record for the whole chain: a message without a speaker, sound, dialog or life time keeps the one
        // before it.
        qorgame::SHelpMessage message;
        for (const TiXmlElement* entry = FirstChildElement(chainElement, "Message"); entry != nullptr;
             entry = NextSiblingElement(entry, "Message"))
        {
            const std::wstring textName = ListsAttribute(entry, "TextName");
            if (textName.empty())
            {
                continue;
            }
            message.TextName = textName;
            if (const TiXmlAttribute* value = FindAttributeUpper(entry, "NameCharacter"))
            {
                message.NameCharacter = ValueUnicode(value);
            }
            if (const TiXmlAttribute* value = FindAttributeUpper(entry, "SoundName"))
            {
                message.SoundName = ValueUnicode(value);
            }
            if (const TiXmlAttribute* value = FindAttributeUpper(entry, "DialogPath"))
            {
                message.DialogPath = ValueUnicode(value);
            }
            if (const TiXmlAttribute* value = FindAttributeUpper(entry, "LifeTime"))
            {
                message.LifeTime = FloatValue(value);
            }
            message.TextGroup = defaultGroup;
            if (const TiXmlAttribute* value = FindAttributeUpper(entry, "TextGroup"))
            {
                message.TextGroup = ValueUnicode(value);
            }
            message.Overwrite = defaultOverwrite;
            bool overwrite = false;
            if (QueryBoolAttributeUpper(entry, "Overwrite", &overwrite) == TIXML_SUCCESS)
            {
                message.Overwrite = overwrite;
            }
            chain.Messages.push_back(message);
        }
        for (const TiXmlElement* after = FirstChildElement(chainElement, "ActionAfter"); after != nullptr;
             after = NextSiblingElement(after, "ActionAfter"))
        {
            if (const TiXmlAttribute* name = FindAttributeUpper(after, "Name"))
            {
                chain.ActionAfter = ValueUnicode(name);
                break;
            }
        }
        chain.Index = 0;
        m_HelpMessageChains.emplace(chainName, std::move(chain));
    }
    return true;
}
