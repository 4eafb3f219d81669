// The level factory's rows against the game a player gets: with the program's wiring every class that has a creator
// plays a scene file of the main part's level list and has a row in the wing's table whose door is a door of the
// wing's data; the rows without a creator are exactly the classes no scene class was built for, which play as plain
// scenes.

#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>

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
std::set<std::wstring> AttributeValues(const std::filesystem::path& file, const char* element, const char* attribute,
                                       const char* group = nullptr)
{
    std::set<std::wstring> values;
    TiXmlDocumentW document(qorcore::Utf8ToWideString(file.string()));
    EXPECT_TRUE(document.LoadFile()) << file;
    const TiXmlElement* root = document.RootElement();
    if (root == nullptr)
    {
        return values;
    }
    const auto collect = [&](const TiXmlElement* parent)
    {
        for (const TiXmlElement* e = parent->FirstChildElement(element); e != nullptr;
             e = e->NextSiblingElement(element))
        {
            if (const char* value = e->Attribute(attribute))
            {
                values.insert(qorcore::Utf8ToWideString(value));
            }
        }
    };
    if (group == nullptr)
    {
        collect(root);
        return values;
    }
    // The wing's doors: the entries of its Info groups of that name.
    if (const TiXmlElement* info = root->FirstChildElement("Info"))
    {
        for (const TiXmlElement* g = info->FirstChildElement(group); g != nullptr; g = g->NextSiblingElement(group))
        {
            collect(g);
        }
    }
    return values;
}

TEST(WingFactoryRows, EveryBuiltClassHasItsSceneFileAndAWingDoorAndTheOthersStayPlain)
{
    const std::filesystem::path root = qortest::DataRootDir();
    ASSERT_FALSE(root.empty()) << "QOR_DATA_ROOT is not set";
    const std::filesystem::path levels = root / "dataepisode_08_01" / "data" / "level";
    const std::set<std::wstring> listed = AttributeValues(levels / "Levels.xml", "Level", "Xml");
    ASSERT_FALSE(listed.empty());
    // A portal entry's zone is "TPO_" and its name; a click entry's zone is its name.
    std::set<std::wstring> doors;
    for (const std::wstring& portal : AttributeValues(levels / "demo_wing.xml", "Object", "Name", "portal"))
    {
        doors.insert(L"TPO_" + portal);
    }
    for (const std::wstring& click : AttributeValues(levels / "demo_wing.xml", "Object", "Name", "click"))
    {
        doors.insert(click);
    }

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
