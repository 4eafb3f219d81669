// Game-part paths and data folders: the path builder, the mount queue, mounting and unmounting on a recording
// resources manager and sound system, the parts of replayed items, the profile's active packages and the region
// forms made on demand.

#include <gtest/gtest.h>

#include <filesystem>

#include "PlayFixture.h"
#include "app/AppConfig.h"
#include "core/DebugLog.h"
#include "core/TextConvert.h"
#include "resources/BaseResourcesManager.h"
#include "saves/InfoPlayer.h"
#include "sound/GameSoundSystem.h"
#include "support/LogCapture.h"
#include "support/PlayLinkFakes.h"
#include "support/RenderSystemFixture.h"
#include "support/TempDir.h"

namespace
{

// "Exists <path>", "Push <path> <mask>", "Erase <path> <mask>"; folders in `present` exist.
class CPartsRecordingResources : public qorfile::CBaseResourcesManager
{
public:
    bool IsExistFolderResource(const wchar_t* name, uint32_t mask, bool packs) override
    {
        journal.push_back(L"Exists " + std::wstring(name) + L" " + std::to_wstring(mask) + (packs ? L" 1" : L" 0"));
        return present.count(name) != 0;
    }
    void PushSubFolderResources(const wchar_t* name, uint32_t mask) override
    {
        journal.push_back(L"Push " + std::wstring(name) + L" " + std::to_wstring(mask));
    }
    void EraseSubFolderResources(const wchar_t* name, uint32_t mask) override
    {
        journal.push_back(L"Erase " + std::wstring(name) + L" " + std::to_wstring(mask));
    }
    std::set<std::wstring> present;
    std::vector<std::wstring> journal;
};

class CPartsRecordingSounds : public qorgame::CGameSoundSystem
{
public:
    bool UnLoadByFileName(const wchar_t* name, bool eraseEmpty) override
    {
        journal.push_back(L"UnLoad " + std::wstring(name) + (eraseEmpty ? L" 1" : L" 0"));
        return unloads;
    }
    bool unloads = true;
    std::vector<std::wstring> journal;
};

TEST(LogicParts, ResourcePathsByKind)
{
    struct Case
    {
        int32_t current;
        int32_t part;
        int32_t kind;
        bool unpacked;
        const wchar_t* expected;
    };
    const Case cases[] = {
        // Shared data.
        {1, 2, 1, false, L"data\\a\\b.xml"},
        {1, 2, 1, true, L"dataunpack\\a\\b.xml"},
        // A part's folder; part 0 (or below) means the current part.
        {3, 1, 2, false, L"dataepisode_08_01\\data\\a\\b.xml"},
        {3, 0, 2, false, L"dataepisode_08_03\\data\\a\\b.xml"},
        {2, -1, 2, true, L"dataepisode_08_02\\dataunpack\\a\\b.xml"},
        {1, 12, 2, false, L"dataepisode_08_12\\data\\a\\b.xml"},
        // The bonus chapter and the extras, whatever part is current or given.
        {1, 1, 3, false, L"dataepisode_08_02\\data\\a\\b.xml"},
        {3, 0, 3, true, L"dataepisode_08_02\\dataunpack\\a\\b.xml"},
        {1, 1, 4, false, L"dataepisode_08_03\\data\\a\\b.xml"},
        // Any other kind: the name alone.
        {1, 1, 0, true, L"a\\b.xml"},
        {1, 1, 5, false, L"a\\b.xml"},
    };
    CLogic logic;
    for (const Case& c : cases)
    {
        logic.m_GamePart = c.current;
        std::wstring out = L"stale";
        logic.GetResourcePath(out, c.part, L"a\\b.xml", c.kind, c.unpacked);
        EXPECT_EQ(out, c.expected) << "part " << c.part << " kind " << c.kind << " current " << c.current;
    }
}

TEST(LogicParts, RequestPartQueuesOnceAndCancelsAnUnmount)
{
    CLogic logic;
    logic.RequestPart(2);
    logic.RequestPart(2);
    EXPECT_EQ(logic.m_PartsToLoad, (std::list<int32_t>{2}));

    // A mounted part queued for unmounting stays mounted and queues nothing.
    logic.m_LoadedParts = {1};
    logic.m_PartsToUnload = {3, 1};
    logic.RequestPart(1);
    EXPECT_EQ(logic.m_PartsToUnload, (std::list<int32_t>{3}));
    EXPECT_EQ(logic.m_PartsToLoad, (std::list<int32_t>{2}));

    // An unmounted part queued for unmounting is queued for mounting instead.
    logic.RequestPart(3);
    EXPECT_TRUE(logic.m_PartsToUnload.empty());
    EXPECT_EQ(logic.m_PartsToLoad, (std::list<int32_t>{2, 3}));
}

class LogicFoldersTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        qorcore::DestroyGlobalDebugLogs();
        qorcore::InitAllDebugSystemForConsole();
        CAppConfig* config = CAppConfig::GetInstance();
        config->m_arTexturesPaths = {L"data\\t"};
        config->m_arModelsPaths = {L"data\\m", L"data\\m2"};
        config->m_arSoundsPaths = {L"data\\s"};
        config->m_arVideosPaths = {L"data\\v"};
        config->m_arAnimationsPaths = {L"data\\a"};
        SetLogicResourcesManager(&resources);
        SetLogicGameSoundSystem(&sounds);
    }
    void TearDown() override
    {
        SetLogicResourcesManager(nullptr);
        SetLogicGameSoundSystem(nullptr);
        CAppConfig::ReleaseInstance();
        qorcore::DestroyGlobalDebugLogs();
    }

    CPartsRecordingResources resources;
    CPartsRecordingSounds sounds;
    CLogic logic;
};

TEST_F(LogicFoldersTest, MountTestsEachFolderInMaskOrderAndPushesThoseThatExist)
{
    resources.present = {L"dataepisode_08_02\\data\\m2", L"dataepisode_08_02\\data\\a", L"dataepisode_08_02\\data\\s"};
    logic.AddResourcesPathEpisodeNumber(2);
    const std::vector<std::wstring> expected = {
        L"Exists dataepisode_08_02\\data\\m 268435455 1",
        L"Exists dataepisode_08_02\\data\\m2 268435455 1",
        L"Push dataepisode_08_02\\data\\m2 4",
        L"Exists dataepisode_08_02\\data\\t 268435455 1",
        L"Exists dataepisode_08_02\\data\\a 268435455 1",
        L"Push dataepisode_08_02\\data\\a 32",
        L"Exists dataepisode_08_02\\data\\v 268435455 1",
        L"Exists dataepisode_08_02\\data\\s 268435455 1",
        L"Push dataepisode_08_02\\data\\s 8",
    };
    EXPECT_EQ(resources.journal, expected);
    EXPECT_TRUE(sounds.journal.empty());
}

TEST_F(LogicFoldersTest, UnmountErasesWithoutTestingAndUnloadsThePartSounds)
{
    logic.DelResourcesPathEpisodeNumber(0);
    EXPECT_TRUE(resources.journal.empty());
    EXPECT_TRUE(sounds.journal.empty());

    for (bool unloads : {true, false})
    {
        resources.journal.clear();
        sounds.journal.clear();
        sounds.unloads = unloads;
        qortest::LogCapture log;
        logic.DelResourcesPathEpisodeNumber(3);
        const std::string text = log.Text();
        const std::vector<std::wstring> expected = {
            L"Erase dataepisode_08_03 268435455",   L"Erase dataepisode_08_03\\data\\m 4",
            L"Erase dataepisode_08_03\\data\\m2 4", L"Erase dataepisode_08_03\\data\\t 2",
            L"Erase dataepisode_08_03\\data\\a 32", L"Erase dataepisode_08_03\\data\\v 16",
            L"Erase dataepisode_08_03\\data\\s 8",
        };
        EXPECT_EQ(resources.journal, expected);
        EXPECT_EQ(sounds.journal,
                  std::vector<std::wstring>{L"UnLoad dataepisode_08_03\\dataunpack\\sounds\\sounds.xml 1"});
        EXPECT_EQ(text.find("CLogic::DelResourcesPathEpisodeNumber. UnLoad games sound. number episod 3") !=
                      std::string::npos,
                  !unloads)
            << text;
    }
}

TEST(LogicParts, ReplayedItemsBelongToTheirParts)
{
    struct Case
    {
        const wchar_t* name;
        int32_t part;
    };
    const Case cases[] = {
        {L"ks8_b1_intro", 1},
        {L"KS8_B30_FINAL", 1},
        {L"b27_mg", 1},
        {L"B1_Mg2", 1},
        {L"ks8_b31_selmo", 2},
        {L"ks8_B42_The_End", 2},
        {L"b40_mg", 2},
        {L"b35_mg2", 2},
        // The puzzle page's scene files are the main game's.
        {L"e8back_24_reg_8.xml", 1},
        {L"E8BACK_11_REG_2.XML", 1},
        {L".xml", -1},
        // A prefix, a longer name, the empty name and an unknown name give nothing.
        {L"ks8_b17", -1},
        {L"b1_mg22", -1},
        {L"", -1},
        {L"b2_mg", -1},
    };
    for (const Case& c : cases)
    {
        EXPECT_EQ(CLogic::GetRolikGamePart(c.name), c.part) << qorcore::WideToUtf8String(c.name);
    }
}

TEST(LogicParts, ActivePackagesFollowTheSlot)
{
    struct Case
    {
        int32_t slot;
        const wchar_t* temp;
        std::list<std::wstring> loaded;
        std::list<std::wstring> expected;
    };
    const Case cases[] = {
        {0, L"", {L"p1", L"p2"}, {L"p1", L"p2"}},
        {1, L"", {L"p1"}, {L"episode2", L"p1"}},
        {4, L"", {L"episode2", L"x"}, {L"episode2", L"x"}},
        {3, L"", {}, {}},
        // The extras: a named cut-scene replay and a mini-game replay add the slot's packages.
        {2, L"rolik_ks8_b1_intro", {L"e"}, {L"e"}},
        {2, L"b1_mg", {L"e"}, {L"e"}},
        // A cut-scene replay without a name adds nothing at all.
        {2, L"rolik", {L"e"}, {}},
        {2, L"rolik_", {L"e"}, {}},
    };
    qorgame::SInfoPlayer& player = qorgame::GetCurrentPlayer();
    const qorgame::SInfoPlayer saved = player;
    CLogic logic;
    for (const Case& c : cases)
    {
        player.CurrentEpisode = c.slot;
        player.TempEpisodeName = c.temp;
        player.Episodes[static_cast<size_t>(c.slot)].LoadedPackages = c.loaded;
        player.ActivePackages = {L"stale"};
        logic.RebuildActivePackages();
        EXPECT_EQ(player.ActivePackages, c.expected) << "slot " << c.slot << " " << qorcore::WideToUtf8String(c.temp);
    }
    player = saved;
    player.TempEpisodeName.clear();
}

class LogicRegionFormTest : public qortest::RenderSystemTest
{
protected:
    void WriteForm(const std::string& name, const std::string& text)
    {
        std::filesystem::create_directories(dir / "game/data/level");
        ASSERT_TRUE(qortest::WriteFileBytes(dir / ("game/data/level/" + name), text));
    }
    std::vector<std::wstring> journal;
};

TEST_F(LogicRegionFormTest, FormsComeFromTheListOrAreMadeAnewEachTime)
{
    WriteForm("frame_formregion.xml", "<Form Name=\"frame\"/>");
    WriteForm("broken_formregion.xml", "<Form Name=\"frame\">");
    CLogic logic;
    {
        CRecordingLogicCreators creators(&journal);
        auto listed = std::make_unique<CRecordingLogicRegionForm>(nullptr);
        CLogicRegionFormLink* registered = listed.get();
        logic.m_RegionForms[L"e8back_1_reg_1.xml"] = std::move(listed);
        EXPECT_EQ(logic.GetRegionForm(L"e8back_1_reg_1.xml", L"frame"), registered);
        EXPECT_TRUE(journal.empty());

        CLogicRegionFormLink* first = logic.GetRegionForm(L"r", L"frame");
        CLogicRegionFormLink* second = logic.GetRegionForm(L"r", L"frame");
        ASSERT_NE(first, nullptr);
        ASSERT_NE(second, nullptr);
        EXPECT_NE(first, second);
        EXPECT_EQ(logic.m_ExtraRegionForms.size(), 2u);
        EXPECT_EQ(logic.m_RegionForms.size(), 1u);
        EXPECT_EQ(journal[0], L"LoadForm data\\level\\frame_formregion.xml");

        journal.clear();
        EXPECT_EQ(logic.GetRegionForm(L"r", L"broken"), nullptr);
        EXPECT_EQ(logic.GetRegionForm(L"r", L"missing"), nullptr);
        EXPECT_EQ(logic.GetRegionForm(L"r", L""), nullptr);
        const std::vector<std::wstring> failed = {
            L"LoadForm data\\level\\broken_formregion.xml",
            L"Deleted form data\\level\\broken_formregion.xml",
            L"LoadForm data\\level\\missing_formregion.xml",
            L"Deleted form data\\level\\missing_formregion.xml",
        };
        EXPECT_EQ(journal, failed);
        EXPECT_EQ(logic.m_ExtraRegionForms.size(), 2u);
        logic.Clear();
    }
    // Without a creator no form is made.
    EXPECT_EQ(logic.GetRegionForm(L"r", L"frame"), nullptr);
}

} // namespace
