// The level factory's table and its creators.

#include "play/LevelFactory.h"

#include <array>
#include <iterator>

#include "app/StringPathHelpers.h"
#include "scene/BaseLevel.h"

namespace
{

struct SLevelFactoryEntry
{
    const wchar_t* fileName;
    const wchar_t* className;
};

// The scene files that have a class of their own, in the order they are compared.
const SLevelFactoryEntry kLevelFactoryTable[] = {
    {L"e8back_1.xml", L"Clevel_e8b1"},
    {L"e8back_1_reg_1.xml", L"Clevel_e8b1_reg_1"},
    {L"e8back_1_reg_3.xml", L"Clevel_e8b1_reg_3"},
    {L"e8back_1_hog.xml", L"Clevel_e8b1_hog"},
    {L"e8back_2.xml", L"Clevel_e8b2"},
    {L"e8back_4_reg_6.xml", L"Clevel_e8b4_reg_6"},
    {L"e8back_8_hog.xml", L"Clevel_e8b8_hog"},
    {L"e8back_100_reg_monetkakolco.xml", L"Clevel_e8b100_reg_monetkakolco"},
    {L"e8back_1_mg2.xml", L"CLevel_e8B1_mg2"},
    {L"e8back_1_mg.xml", L"CLevel_e8B1_mg"},
    {L"e8back_2_mg.xml", L"CLevel_e8B2_mg"},
    {L"e8back_4_mg.xml", L"CLevel_e8B4_mg"},
    {L"e8back_5.xml", L"CLevel_e8B5"},
    {L"e8back_5_mg.xml", L"CLevel_e8B5_mg"},
    {L"e8back_8_reg_1.xml", L"CLevel_e8B8_reg_1"},
    {L"e8back_6_mg.xml", L"CLevel_e8B6_mg"},
    {L"e8back_6_mg2.xml", L"CLevel_e8B6_mg2"},
    {L"e8back_6_hog_reg_2.xml", L"CLevel_e8B6_hog_reg_2"},
    {L"e8back_6_hog_reg_4.xml", L"CLevel_e8B6_hog_reg_4"},
    {L"e8back_7_reg_2.xml", L"CLevel_e8B7_reg_2"},
    {L"e8back_7_hog.xml", L"CLevel_e8B7_hog"},
    {L"e8back_7_mg.xml", L"CLevel_e8B7_mg"},
    {L"e8back_8_reg_4.xml", L"CLevel_e8B8_reg_4"},
    {L"e8back_8_reg_8.xml", L"CLevel_e8B8_reg_8"},
    {L"e8back_8_mg.xml", L"CLevel_e8B8_mg"},
    {L"e8back_8_hog_reg_1.xml", L"CLevel_e8B8_hog_reg_1"},
    {L"e8back_8_hog_reg_2.xml", L"CLevel_e8B8_hog_reg_2"},
    {L"e8back_9_mg.xml", L"CLevel_e8B9_mg"},
    {L"e8back_9_reg_8.xml", L"CLevel_e8B9_reg_8"},
    {L"e8back_10_reg_8.xml", L"CLevel_e8B10_reg_8"},
    {L"e8back_10_reg_7.xml", L"CLevel_e8B10_reg_7"},
    {L"e8back_10_reg_9.xml", L"CLevel_e8B10_reg_9"},
    {L"e8back_10_mg.xml", L"CLevel_e8B10_mg"},
    {L"e8back_10_mg2.xml", L"CLevel_e8B10_mg2"},
    {L"e8back_11_mg.xml", L"CLevel_e8B11_mg"},
    {L"e8back_11_1.xml", L"CLevel_e8B11_1"},
    {L"e8back_11_reg_2.xml", L"CLevel_e8B11_reg_2"},
    {L"e8back_12.xml", L"CLevel_e8B12"},
    {L"e8back_13_reg_2.xml", L"CLevel_e8B13_reg_2"},
    {L"e8back_13.xml", L"CLevel_e8B13"},
    {L"e8back_13_mg.xml", L"CLevel_e8B13_mg"},
    {L"e8back_13_hog_reg_1.xml", L"CLevel_e8B13_hog_reg_1"},
    {L"e8back_15_hog_reg_9.xml", L"CLevel_e8B15_hog_reg_9"},
    {L"e8back_15_hog_reg_6.xml", L"CLevel_e8B15_hog_reg_6"},
    {L"e8back_15_hog_reg_7.xml", L"CLevel_e8B15_hog_reg_7"},
    {L"e8back_15.xml", L"CLevel_e8B15"},
    {L"e8back_17_reg_3.xml", L"CLevel_e8B17_reg_3"},
    {L"e8back_17_reg_2.xml", L"CLevel_e8B17_reg_2"},
    {L"e8back_17_mg.xml", L"CLevel_e8B17_mg"},
    {L"e8back_18_reg_3.xml", L"CLevel_e8B18_reg_3"},
    {L"e8back_18_reg_1.xml", L"CLevel_e8B18_reg_1"},
    {L"e8back_19_mg.xml", L"CLevel_e8B19_mg"},
    {L"e8back_20_mg.xml", L"CLevel_e8B20_mg"},
    {L"e8back_20_reg_9.xml", L"CLevel_e8B20_reg_9"},
    {L"e8back_20.xml", L"CLevel_e8B20"},
    {L"e8back_21.xml", L"CLevel_e8B21"},
    {L"e8back_21_mg.xml", L"CLevel_e8B21_mg"},
    {L"e8back_22_mg.xml", L"CLevel_e8B22_mg"},
    {L"e8back_23_mg.xml", L"CLevel_e8B23_mg"},
    {L"e8back_24_mg3.xml", L"CLevel_e8B24_mg3"},
    {L"e8back_24_reg_6.xml", L"CLevel_e8B24_reg_6"},
    {L"e8back_24_mg.xml", L"CLevel_e8B24_mg"},
    {L"e8back_25_mg.xml", L"CLevel_e8B25_mg"},
    {L"e8back_24_reg_8.xml", L"CLevel_e8B24_reg_8"},
    {L"e8back_24_reg_1.xml", L"CLevel_e8B24_reg_1"},
    {L"e8back_26_hog_reg_2.xml", L"CLevel_e8B26_hog_reg_2"},
    {L"e8back_27_dialog.xml", L"CLevel_e8B27_dialog"},
    {L"e8back_27_mg.xml", L"CLevel_e8B27_mg"},
    {L"e8back_28_reg_3.xml", L"CLevel_e8B28_reg_3"},
    {L"e8back_28_mg.xml", L"CLevel_e8B28_mg"},
    {L"e8back_30_reg_7.xml", L"CLevel_e8B30_reg_7"},
    {L"e8back_30_reg_8.xml", L"CLevel_e8B30_reg_8"},
    {L"e8back_30_reg_6.xml", L"CLevel_e8B30_reg_6"},
    {L"e8back_30_reg_9.xml", L"CLevel_e8B30_reg_9"},
    {L"e8back_32_mg.xml", L"CLevel_e8B32_mg"},
    {L"e8back_32_mg2.xml", L"CLevel_e8B32_mg2"},
    {L"e8back_35_mg2.xml", L"CLevel_e8B35_mg2"},
    {L"e8back_35_mg.xml", L"CLevel_e8B35_mg"},
    {L"e8back_36_mg.xml", L"CLevel_e8B36_mg"},
    {L"e8back_36.xml", L"CLevel_e8B36"},
    {L"e8back_36_reg_2.xml", L"CLevel_e8B36_reg_2"},
    {L"e8back_36_reg_4.xml", L"CLevel_e8B36_reg_4"},
    {L"e8back_37_mg.xml", L"CLevel_e8B37_mg"},
    {L"e8back_37_reg_5.xml", L"CLevel_e8B37_reg_5"},
    {L"e8back_38_mg.xml", L"CLevel_e8B38_mg"},
    {L"e8back_29_mg.xml", L"CLevel_e8B29_mg"},
    {L"e8back_30.xml", L"CLevel_e8B30"},
    {L"e8back_40_mg.xml", L"CLevel_e8B40_mg"},
    {L"e8back_41_mg.xml", L"CLevel_e8B41_mg"},
    {L"e8back_41_reg_1.xml", L"CLevel_e8B41_reg_1"},
    {L"e8back_42.xml", L"CLevel_e8B42"},
    {L"back_extras_mg.xml", L"CLevel_Extras_MG"},
    {L"back_extras_puzzle.xml", L"CLevel_Extras_Puzzle"},
    {L"e8back_mm.xml", L"CLevel_MMBookKS"},
};

constexpr size_t kLevelFactoryRowCount = std::size(kLevelFactoryTable);

std::array<LevelCreator, kLevelFactoryRowCount>& LevelFactoryCreators()
{
    static std::array<LevelCreator, kLevelFactoryRowCount> creators{};
    return creators;
}

} // namespace

CBaseLevel* CreateLevelByName(const std::wstring& fileName)
{
    for (size_t i = 0; i < kLevelFactoryRowCount; ++i)
    {
        if (CompareNoCase(fileName, kLevelFactoryTable[i].fileName) == 0)
        {
            LevelCreator creator = LevelFactoryCreators()[i];
            if (creator != nullptr)
            {
                if (CBaseLevel* level = creator())
                {
                    return level;
                }
            }
            break;
        }
    }
    return new CBaseLevel();
}

bool SetLevelCreator(const std::wstring& className, LevelCreator creator)
{
    for (size_t i = 0; i < kLevelFactoryRowCount; ++i)
    {
        if (className == kLevelFactoryTable[i].className)
        {
            LevelFactoryCreators()[i] = creator;
            return true;
        }
    }
    return false;
}

std::vector<SLevelFactoryRow> GetLevelFactoryRows()
{
    std::vector<SLevelFactoryRow> rows;
    rows.reserve(kLevelFactoryRowCount);
    for (size_t i = 0; i < kLevelFactoryRowCount; ++i)
    {
        rows.push_back(
            {kLevelFactoryTable[i].fileName, kLevelFactoryTable[i].className, LevelFactoryCreators()[i] != nullptr});
    }
    return rows;
}
