// The item lists of a game part: every item's panel model, its pieces and its texts by kind (find, free, push,
// region, back), and the display names of the hidden-object items. A model that does not load costs only its item
// or piece.

#include <memory>
#include <string>

#include "app/LoadProgress.h"
#include "core/DebugLog.h"
#include "logic/LogicVocabulary.h"
#include "logic/ReadTextKey.h"
#include "mesh/Mesh.h"
#include "play/Logic.h"
#include "render/RenderSystemWinClassic.h"
#include "text/TextManager.h"
#include "xml/XmlAccess.h"

namespace
{

// The model of a mesh file, by name or by index; empty when it does not load.
template <class Model> LogicMeshPtr ItemsLoadModel(const std::wstring& file, const Model& model, uint32_t flags)
{
    qorcore::CBaseRenderSystem* render = qorcore::CGlobalRenderSystemGetInstance();
    auto mesh = std::make_shared<qorcore::CMesh>();
    if (render == nullptr || !render->LoadMesh(file, *mesh, model, flags))
    {
        return nullptr;
    }
    return mesh;
}

uint32_t ItemsCountModels(const std::wstring& file)
{
    qorcore::CBaseRenderSystem* render = qorcore::CGlobalRenderSystemGetInstance();
    return render != nullptr ? render->GetCountModel(file) : 0;
}

// The key of the named attribute in `group`, and its text when it names one.
void ItemsReadText(const TiXmlElement* element, const char* attribute, const std::wstring& group,
                   qorgame::SInitInfoKeyText& key, std::wstring& text)
{
    qorgame::ReadTextKey(key, element, group.c_str(), attribute);
    if (key.m_NameText[0] != L'\0')
    {
        const wchar_t* found = qorgame::CGlobalTextManagerGetInstance()->GetText(key);
        text = found != nullptr ? found : L"";
    }
}

std::wstring ItemsAttribute(const TiXmlElement* element, const char* name)
{
    return ValueUnicode(FindAttributeUpper(element, name));
}

bool ItemsStep()
{
    return !g_pLoadProgress || g_pLoadProgress->Step();
}

} // namespace

bool CLogic::LoadPredmets(const std::wstring& path)
{
    m_PredmetsFind.clear();
    m_PredmetsPush.clear();
    m_PredmetsFree.clear();
    m_PredmetsRegion.clear();
    m_PredmetsBack.clear();
    m_NameLists.clear();
    TiXmlDocumentW document(path.c_str());
    if (!document.LoadFile())
    {
        QOR_LOG_ERROR("", L"CLogic::LoadPredmets. Load file xml %ls info predmet.", path.c_str());
        return false;
    }
    const TiXmlElement* list = FirstChildElementUpper(FirstChildElementUpper(&document, "Panel"), "Predmets");
    if (list == nullptr)
    {
        return true;
    }
    const std::wstring panelGroup = ItemsAttribute(list, "Def_Key_Text");
    const std::wstring hintGroup = ItemsAttribute(list, "Def_Key_Text_Hint");
    const std::wstring wrongGroup = ItemsAttribute(list, "Def_Key_Text_CursorWrongPredmet");

    for (const TiXmlElement* item = IterateChildrenElement(list, nullptr); item != nullptr;
         item = IterateChildrenElement(list, item))
    {
        const TiXmlAttribute* nameAttribute = FindAttributeUpper(item, "Name");
        if (nameAttribute != nullptr)
        {
            const std::wstring name = ValueUnicode(nameAttribute);
            const std::wstring tag = ValueUnicode(item);
            const std::wstring model =
                qorgame::EqualsAsciiNoCase(tag.c_str(), L"replace") ? L"" : ItemsAttribute(item, "Model");
            if (qorgame::EqualsAsciiNoCase(tag.c_str(), L"find"))
            {
                SPredmetFind record;
                bool keep = true;
                const uint32_t models = ItemsCountModels(model);
                if (models > 0)
                {
                    record.Model = ItemsLoadModel(model, L"F_" + name, 0x10001);
                    if (!record.Model)
                    {
                        QOR_LOG_ERROR("", L"CLogic::LoadPredmets. No load model for find predmet %ls", name.c_str());
                        keep = false;
                    }
                }
                if (keep && models == 1)
                {
                    const int32_t count = FindAttributeUpper(item, "count") != nullptr
                                              ? IntValue(FindAttributeUpper(item, "count"))
                                              : 0;
                    if (count <= 0)
                    {
                        QOR_LOG_ERROR("", L"CLogic::LoadPredmets. Invalid count object for predmet %ls",
                                      name.c_str());
                    }
                    else
                    {
                        record.Count = count;
                    }
                }
                // Pieces are numbered after "_0" whatever their number of digits.
                for (uint32_t i = 1; keep && models > 1 && i < models; ++i)
                {
                    const std::wstring piece = L"K_" + name + L"_0" + std::to_wstring(i);
                    if (LogicMeshPtr mesh = ItemsLoadModel(model, piece, 0x10009))
                    {
                        record.Kuski.push_back(mesh);
                    }
                    else
                    {
                        QOR_LOG_ERROR("", L"CLogic::LoadPredmets. No load model for find predmet %ls kusok = %ls",
                                      name.c_str(), piece.c_str());
                    }
                }
                if (keep)
                {
                    ItemsReadText(item, "TextPanel", panelGroup, record.KeyTextPanel, record.TextPanel);
                    m_PredmetsFind.emplace(name, std::move(record));
                }
            }
            else if (qorgame::EqualsAsciiNoCase(tag.c_str(), L"free"))
            {
                SPredmetFree record;
                record.Model = ItemsLoadModel(model, int32_t{0}, 0x10001);
                if (!record.Model)
                {
                    QOR_LOG_ERROR("", L"CLogic::LoadPredmets. No load model for push predmet %ls", name.c_str());
                }
                else
                {
                    m_PredmetsFree.emplace(name, std::move(record));
                }
            }
            else if (qorgame::EqualsAsciiNoCase(tag.c_str(), L"push"))
            {
                SPredmetPush record;
                bool keep = true;
                if (model.size() > 1)
                {
                    record.Model = ItemsLoadModel(model, int32_t{0}, 1);
                    if (!record.Model)
                    {
                        QOR_LOG_ERROR("", L"CLogic::LoadPredmets. No load model for push predmet %ls", name.c_str());
                        keep = false;
                    }
                }
                if (keep)
                {
                    ItemsReadText(item, "TextPanel", panelGroup, record.KeyTextPanel, record.TextPanel);
                    ItemsReadText(item, "TextLevelHint", hintGroup, record.KeyTextLevelHint, record.TextLevelHint);
                    ItemsReadText(item, "TextLevelHintCursorWrongPredmet", wrongGroup,
                                  record.KeyTextLevelHintCursorWrongPredmet, record.TextLevelHintCursorWrongPredmet);
                    record.KeyTextTips = ItemsAttribute(item, "KeyTextTips");
                    bool miniGame = false;
                    if (QueryBoolAttributeUpper(item, "MiniGamePush", &miniGame) == TIXML_SUCCESS)
                    {
                        record.MiniGamePush = miniGame;
                    }
                    m_PredmetsPush.emplace(name, std::move(record));
                }
            }
            else if (qorgame::EqualsAsciiNoCase(tag.c_str(), L"region") ||
                     qorgame::EqualsAsciiNoCase(tag.c_str(), L"back"))
            {
                const bool region = qorgame::EqualsAsciiNoCase(tag.c_str(), L"region");
                const TiXmlAttribute* place = FindAttributeUpper(item, region ? "RegionName" : "BackName");
                const std::wstring placeName = ValueUnicode(place);
                bool keep = place == nullptr || !placeName.empty();
                LogicMeshPtr mesh;
                if (keep && !model.empty())
                {
                    mesh = ItemsLoadModel(model, int32_t{0}, 1);
                    if (!mesh)
                    {
                        if (region)
                        {
                            QOR_LOG_ERROR("", L"CLogic::LoadPredmets. No load model for region predmet %ls",
                                          name.c_str());
                        }
                        else
                        {
                            QOR_LOG_ERROR("", L"CLogic::LoadPredmets. No load model for back predmet %ls",
                                          name.c_str());
                        }
                        keep = false;
                    }
                }
                if (keep && region)
                {
                    SPredmetRegion record;
                    record.RegionName = placeName;
                    record.Model = mesh;
                    ItemsReadText(item, "TextPanel", panelGroup, record.KeyTextPanel, record.TextPanel);
                    m_PredmetsRegion.emplace(name, std::move(record));
                }
                else if (keep)
                {
                    SPredmetBack record;
                    record.BackName = placeName;
                    record.Model = mesh;
                    ItemsReadText(item, "TextPanel", panelGroup, record.KeyTextPanel, record.TextPanel);
                    m_PredmetsBack.emplace(name, std::move(record));
                }
            }
        }
        if (!ItemsStep())
        {
            return false;
        }
    }
    return true;
}

bool CLogic::LoadHogPredmets(const std::wstring& path)
{
    m_HogPredmets.clear();
    TiXmlDocumentW document(path.c_str());
    if (!document.LoadFile())
    {
        QOR_LOG_ERROR("", L"CLogic::LoadHogPredmets. Load file xml %ls info hog predmet.", path.c_str());
        return false;
    }
    const TiXmlElement* list = FirstChildElementUpper(&document, "Predmets");
    if (list == nullptr)
    {
        return true;
    }
    const std::wstring group = ItemsAttribute(list, "DefKeyValue");
    for (const TiXmlElement* item = FirstChildElementUpper(list, "Predmet"); item != nullptr;
         item = NextSiblingElementUpper(item, "Predmet"))
    {
        const TiXmlAttribute* name = FindAttributeUpper(item, "Name");
        if (name == nullptr || FindAttributeUpper(item, "NameText") == nullptr)
        {
            continue;
        }
        SHogPredmet record;
        record.Name = ValueUnicode(name);
        // KeyText overrides the list's group.
        const TiXmlAttribute* keyGroup = FindAttributeUpper(item, "KeyText");
        const std::wstring itemGroup = keyGroup != nullptr ? ValueUnicode(keyGroup) : group;
        ItemsReadText(item, "NameText", itemGroup, record.KeyText, record.Text);
        m_HogPredmets.emplace(record.Name, std::move(record));
    }
    return true;
}
