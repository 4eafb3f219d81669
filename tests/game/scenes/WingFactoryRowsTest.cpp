// The level factory's rows against the game a player gets: with the program's wiring every class that has a creator
// plays a scene file of the main part's level list and has a row in the wing's table whose door is a door of the
// wing's data; the rows without a creator are exactly the classes no scene class was built for, which play as plain
// scenes.

#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "GameWiring.h"
#include "core/TextConvert.h"
#include "play/LevelFactory.h"
#include "support/DemoGame.h"
#include "support/WingDoors.h"
#include "xml/TiXmlDocumentW.h"

namespace
{

// The classes that stay plain scenes: nothing describes how they play.
const std::set<std::wstring> kPlainClasses = {
    L"Clevel_e8b1",
    L"Clevel_e8b1_reg_1",
    L"Clevel_e8b1_reg_3",
    L"Clevel_e8b1_hog",
    L"Clevel_e8b2",
    L"Clevel_e8b4_reg_6",
    L"Clevel_e8b8_hog",
    L"Clevel_e8b100_reg_monetkakolco",
    L"CLevel_e8B6_hog_reg_2",
    L"CLevel_e8B6_hog_reg_4",
    L"CLevel_e8B7_reg_2",
    L"CLevel_e8B7_hog",
    L"CLevel_e8B8_reg_1",
    L"CLevel_e8B8_reg_4",
    L"CLevel_e8B8_reg_8",
    L"CLevel_e8B10_reg_7",
    L"CLevel_e8B10_reg_8",
    L"CLevel_e8B10_reg_9",
    L"CLevel_e8B11_mg",
    L"CLevel_e8B13",
    L"CLevel_e8B13_reg_2",
    L"CLevel_e8B17_reg_2",
    L"CLevel_e8B17_reg_3",
    L"CLevel_e8B18_reg_3",
    L"CLevel_e8B24_reg_6",
    L"CLevel_e8B27_dialog",
    L"CLevel_e8B28_reg_3",
    L"CLevel_Extras_MG",
    L"CLevel_Extras_Puzzle",
    L"CLevel_MMBookKS",
};

// The values of one attribute of every element `element` under the root of a data file.
std::set<std::wstring> AttributeValues(const std::filesystem::path& file, const char* element, const char* attribute)
{
    std::set<std::wstring> values;
    TiXmlDocumentW document(qorcore::Utf8ToWideString(file.string()));
    EXPECT_TRUE(document.LoadFile()) << file;
    const TiXmlElement* root = document.RootElement();
    for (const TiXmlElement* e = root != nullptr ? root->FirstChildElement(element) : nullptr; e != nullptr;
         e = e->NextSiblingElement(element))
    {
        if (const char* value = e->Attribute(attribute))
        {
            values.insert(qorcore::Utf8ToWideString(value));
        }
    }
    return values;
}

// The wing's doors: the zones of the records its "portal" and "click" entries point at (by their place in
// RenderObject), the zones a player clicks.
std::set<std::wstring> WingDoorZones(const std::filesystem::path& file)
{
    std::set<std::wstring> zones;
    TiXmlDocumentW document(qorcore::Utf8ToWideString(file.string()));
    EXPECT_TRUE(document.LoadFile()) << file;
    const TiXmlElement* root = document.RootElement();
    const TiXmlElement* records = root != nullptr ? root->FirstChildElement("RenderObject") : nullptr;
    const TiXmlElement* info = root != nullptr ? root->FirstChildElement("Info") : nullptr;
    if (records == nullptr || info == nullptr)
    {
        ADD_FAILURE() << "the wing has no records or no Info";
        return zones;
    }
    std::vector<std::wstring> zoneOf;
    for (const TiXmlElement* r = records->FirstChildElement("Object"); r != nullptr; r = r->NextSiblingElement("Object"))
    {
        const char* zone = r->Attribute("TriangleModel");
        zoneOf.push_back(zone != nullptr ? qorcore::Utf8ToWideString(zone) : std::wstring());
    }
    for (const char* group : {"portal", "click"})
    {
        for (const TiXmlElement* g = info->FirstChildElement(group); g != nullptr; g = g->NextSiblingElement(group))
        {
            for (const TiXmlElement* e = g->FirstChildElement("Object"); e != nullptr; e = e->NextSiblingElement("Object"))
            {
                int ind = -1;
                if (e->QueryIntAttribute("ind", &ind) == TIXML_SUCCESS && ind >= 0 &&
                    static_cast<size_t>(ind) < zoneOf.size() && !zoneOf[static_cast<size_t>(ind)].empty())
                {
                    zones.insert(zoneOf[static_cast<size_t>(ind)]);
                }
            }
        }
    }
    return zones;
}

// The models the wing's records draw (the doors' pictures and their solved marks among them).
std::set<std::wstring> WingRecordModels(const std::filesystem::path& file)
{
    std::set<std::wstring> models;
    TiXmlDocumentW document(qorcore::Utf8ToWideString(file.string()));
    EXPECT_TRUE(document.LoadFile()) << file;
    const TiXmlElement* root = document.RootElement();
    const TiXmlElement* records = root != nullptr ? root->FirstChildElement("RenderObject") : nullptr;
    for (const TiXmlElement* r = records != nullptr ? records->FirstChildElement("Object") : nullptr; r != nullptr;
         r = r->NextSiblingElement("Object"))
    {
        if (const char* model = r->Attribute("NameModel"))
        {
            models.insert(qorcore::Utf8ToWideString(model));
        }
    }
    return models;
}

TEST(WingFactoryRows, EveryBuiltClassHasItsSceneFileAndAWingDoorAndTheOthersStayPlain)
{
    const std::filesystem::path root = qortest::DataRootDir();
    ASSERT_FALSE(root.empty()) << "QOR_DATA_ROOT is not set";
    const std::filesystem::path levels = root / "dataepisode_08_01" / "data" / "level";
    const std::set<std::wstring> listed = AttributeValues(levels / "Levels.xml", "Level", "Xml");
    ASSERT_FALSE(listed.empty());
    const std::set<std::wstring> doors = WingDoorZones(levels / "demo_wing.xml");
    ASSERT_FALSE(doors.empty());
    const std::set<std::wstring> models = WingRecordModels(levels / "demo_wing.xml");

    InstallGameWiring();
    std::set<std::wstring> plain;
    size_t built = 0;
    for (const SLevelFactoryRow& row : GetLevelFactoryRows())
    {
        const std::string name = qorcore::WideToUtf8String(row.className);
        if (!row.hasCreator)
        {
            plain.insert(row.className);
            continue;
        }
        ++built;
        EXPECT_TRUE(listed.count(row.fileName) != 0) << name << ": " << qorcore::WideToUtf8String(row.fileName)
                                                     << " is not in the main part's level list";
        const qortest::SWingDoor& door = qortest::WingDoor(row.className);
        EXPECT_EQ(door.scene, row.fileName) << name;
        EXPECT_TRUE(doors.count(door.door) != 0) << name << ": the wing has no door "
                                                 << qorcore::WideToUtf8String(door.door);
        EXPECT_TRUE(!door.mark.empty() && models.count(door.mark) != 0)
            << name << ": the wing has no mark " << qorcore::WideToUtf8String(door.mark);
    }
    RemoveGameWiring();
    EXPECT_EQ(built, 64u);
    EXPECT_EQ(plain, kPlainClasses);
    // Every row of the wing's table is a built class, once.
    std::set<std::wstring> rows;
    for (const qortest::SWingDoor& door : qortest::WingDoors())
    {
        EXPECT_TRUE(rows.insert(door.className).second) << qorcore::WideToUtf8String(door.className) << " twice";
    }
    EXPECT_EQ(rows.size(), 64u);
}

} // namespace
