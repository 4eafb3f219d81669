// The level factory: all 94 rows, letter case, names that match nothing, and installed creators.

#include <gtest/gtest.h>

#include <set>

#include "core/TextCase.h"
#include "core/TextConvert.h"
#include "play/LevelFactory.h"
#include "scene/BaseLevel.h"

namespace
{

// A scene class that tells which row made it.
class CFactoryTestLevel : public CBaseLevel
{
public:
    static inline int made = 0;
    CFactoryTestLevel() { ++made; }
};

CBaseLevel* FactoryTestCreate()
{
    return new CFactoryTestLevel();
}

bool MadeByCreator(const std::wstring& name)
{
    const int before = CFactoryTestLevel::made;
    std::unique_ptr<CBaseLevel> level(CreateLevelByName(name));
    EXPECT_NE(level, nullptr);
    return CFactoryTestLevel::made != before && dynamic_cast<CFactoryTestLevel*>(level.get()) != nullptr;
}

std::wstring FactoryUpper(const std::wstring& text)
{
    std::wstring out = text;
    for (wchar_t& c : out)
    {
        c = static_cast<wchar_t>(std::towupper(c));
    }
    return out;
}

TEST(LevelFactory, TheTableNamesEveryClassOnce)
{
    const std::vector<SLevelFactoryRow> rows = GetLevelFactoryRows();
    ASSERT_EQ(rows.size(), 94u);
    std::set<std::wstring> files;
    std::set<std::wstring> classes;
    for (const SLevelFactoryRow& row : rows)
    {
        files.insert(row.fileName);
        classes.insert(row.className);
        EXPECT_FALSE(row.hasCreator) << qorcore::WideToUtf8String(row.className);
    }
    EXPECT_EQ(files.size(), 94u);
    EXPECT_EQ(classes.size(), 94u);

    // The special rows and two of the regular ones.
    const std::pair<const wchar_t*, const wchar_t*> samples[] = {
        {L"e8back_1.xml", L"Clevel_e8b1"},
        {L"e8back_100_reg_monetkakolco.xml", L"Clevel_e8b100_reg_monetkakolco"},
        {L"e8back_8_hog.xml", L"Clevel_e8b8_hog"},
        {L"back_extras_mg.xml", L"CLevel_Extras_MG"},
        {L"back_extras_puzzle.xml", L"CLevel_Extras_Puzzle"},
        {L"e8back_mm.xml", L"CLevel_MMBookKS"},
        {L"e8back_10_reg_9.xml", L"CLevel_e8B10_reg_9"},
        {L"e8back_27_dialog.xml", L"CLevel_e8B27_dialog"},
    };
    for (const auto& [file, name] : samples)
    {
        bool found = false;
        for (const SLevelFactoryRow& row : rows)
        {
            if (row.fileName == file)
            {
                found = true;
                EXPECT_EQ(row.className, name) << qorcore::WideToUtf8String(file);
            }
        }
        EXPECT_TRUE(found) << qorcore::WideToUtf8String(file);
    }
}

TEST(LevelFactory, RowsWithACreatorMakeTheirClassAndOthersAPlainLevel)
{
    // Without creators every row falls back to a plain level.
    for (const SLevelFactoryRow& row : GetLevelFactoryRows())
    {
        EXPECT_FALSE(MadeByCreator(row.fileName));
    }

    EXPECT_FALSE(SetLevelCreator(L"CLevel_Unknown", FactoryTestCreate));
    EXPECT_FALSE(SetLevelCreator(L"clevel_e8b1", FactoryTestCreate)) << "class names are exact";
    for (const SLevelFactoryRow& row : GetLevelFactoryRows())
    {
        ASSERT_TRUE(SetLevelCreator(row.className, FactoryTestCreate));
    }
    for (const SLevelFactoryRow& row : GetLevelFactoryRows())
    {
        EXPECT_TRUE(row.hasCreator);
        EXPECT_TRUE(MadeByCreator(row.fileName)) << qorcore::WideToUtf8String(row.fileName);
        EXPECT_TRUE(MadeByCreator(FactoryUpper(row.fileName))) << qorcore::WideToUtf8String(row.fileName);
    }

    struct Case
    {
        const wchar_t* name;
        bool made;
    };
    const Case cases[] = {
        {L"E8Back_36_Reg_2.XML", true},
        {L"level\\e8back_36_reg_2.xml", false},
        {L"e8back_36_reg_2", false},
        {L"e8back_36_reg_2.xml ", false},
        {L"", false},
        {L"e8back_99.xml", false},
    };
    for (const Case& c : cases)
    {
        EXPECT_EQ(MadeByCreator(c.name), c.made) << qorcore::WideToUtf8String(c.name);
    }

    for (const SLevelFactoryRow& row : GetLevelFactoryRows())
    {
        SetLevelCreator(row.className, nullptr);
    }
    EXPECT_FALSE(MadeByCreator(L"e8back_36_reg_2.xml"));
}

} // namespace
