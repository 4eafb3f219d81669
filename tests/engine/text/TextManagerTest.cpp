// The text manager over text files written into a resource folder: where phrases land (groups, nested groups,
// "PC", group roots, tap phrases), how files merge, how links resolve and where they stop.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>

#include "core/DebugLog.h"
#include "core/TextConvert.h"
#include "files/BaseGlobalFilesManager.h"
#include "resources/BaseResourcesManager.h"
#include "support/LogCapture.h"
#include "support/TempDir.h"
#include "text/TextManager.h"
#include "TextFixture.h"

using qorgame::CTextManager;
using qortest::LogCapture;
using ::testing::HasSubstr;

namespace
{

class TextManager : public ::testing::Test
{
protected:
    void SetUp() override
    {
        qorcore::DestroyGlobalDebugLogs();
        qorcore::InitAllDebugSystemForConsole();
        qorfile::CGlobalResourcesManagerGetInstance()->PushFolderResources(dir.Wide("").c_str(), qorfile::RESOURCE_ALL);
    }
    void TearDown() override
    {
        qorgame::GlobalTextManagerDestroy();
        qorfile::GlobalResourcesManagerDestroy();
        qorfile::GlobalFilesManagerDestroy();
        qorcore::DestroyGlobalDebugLogs();
    }
    bool Load(CTextManager& texts, const std::string& name, const std::string& xml)
    {
        EXPECT_TRUE(qortest::WriteFileBytes(dir / name, xml));
        return texts.Load(dir.Wide(name).c_str());
    }

    qortest::TempDir dir;
};

} // namespace

TEST_F(TextManager, WherePhrasesLand)
{
    CTextManager texts;
    texts.AddGroupRoot(L"K_ROOT");
    ASSERT_TRUE(Load(texts, "main.xml", textstest::kMainTexts));

    struct Case
    {
        const wchar_t* group;
        const wchar_t* key;
        const wchar_t* text;
    };
    const Case cases[] = {
        // the group "default": null, empty or named in any case
        {nullptr, L"t_hello", L"Hello"},
        {L"", L"t_hello", L"Hello"},
        {L"DEFAULT", L"t_hello", L"Hello"},
        {L"", L"", L"empty key"},
        {L"", L"+tap", L"short"},
        // group names ignore case, keys do not
        {L"K_MENU", L"t_start", L"Start"},
        {L"k_menu", L"T_START", L""},
        {L"k_menu", L"t_Start", L"Upper"},
        // nested groups join their named group; the outer phrase wins
        {L"k_menu", L"t_nested", L"Nested"},
        {L"k_menu", L"t_over", L"outer"},
        // "PC" in document order; the group root after the direct phrases
        {L"k_menu", L"t_order", L"from group"},
        {L"", L"t_pc", L"pc default"},
        {L"", L"t_direct", L"from root"},
        {L"k_menu", L"t_rooted", L"root group"},
        // ignored: empty names, phrases with neither text nor link, siblings of the container
        {L"", L"t_unnamed", L""},
        {L"", L"t_none", L""},
        {L"k_sibling", L"t_s", L""},
        {L"k_unknown", L"t_start", L""},
        // a tap phrase is found but has no text of its own
        {L"", L"t_hello+tap", L""},
        // links: the target's text; the phrase's own text when the target or its group is missing
        {L"", L"t_both", L"Hello"},
        {L"", L"t_lonely", L"own"},
        {L"", L"t_gone", L""},
        {L"", L"t_cross", L"Start"},
        {L"", L"t_nogroup", L"own"},
        {L"", L"t_taplink", L""},
    };
    for (const Case& c : cases)
    {
        const std::wstring where = std::wstring(c.group ? c.group : L"(null)") + L"/" + c.key;
        EXPECT_EQ(std::wstring(texts.GetText(c.group, c.key)), c.text) << qorcore::WideToUtf8String(where);
    }

    EXPECT_TRUE(texts.IsHaveText(L"default", L"t_hello+tap"));
    EXPECT_FALSE(texts.IsHaveText(L"", L"t_hello"));
    EXPECT_FALSE(texts.IsHaveText(nullptr, L"t_hello"));
    EXPECT_FALSE(texts.IsHaveText(L"default", L"t_none"));
    EXPECT_TRUE(texts.IsHaveText(L"k_MENU", L"t_start"));
    EXPECT_EQ(std::wstring(texts.GetText(L"t_hello")), L"Hello");
    EXPECT_EQ(std::wstring(texts.GetText(std::wstring(L"k_menu"), std::wstring(L"t_start"))), L"Start");
    EXPECT_EQ(std::wstring(texts.GetCharacter(L"", L"t_hello")), L"Ann");
    EXPECT_EQ(std::wstring(texts.GetCharacter(L"k_menu", L"t_talk")), L"Bob");
    EXPECT_EQ(std::wstring(texts.GetCharacter(L"k_menu", L"t_missing")), L"");
    // The tap text is kept but never the phrase's text.
    EXPECT_EQ(texts.GetGroups().front().m_Phrases.at(L"t_hello+tap").m_TextTap, L"Tap hello");

    // Groups in order of creation, "default" first, named by their first appearance ("PC" comes first); no group
    // for "k_empty".
    std::vector<std::wstring> names;
    for (const auto& group : texts.GetGroups())
    {
        names.push_back(group.m_Name);
    }
    EXPECT_EQ(names, (std::vector<std::wstring>{L"default", L"k_menu"}));

    qorgame::SInitInfoKeyText reference;
    std::wcscpy(reference.m_KeyText, L"k_menu");
    std::wcscpy(reference.m_NameText, L"t_start");
    EXPECT_EQ(std::wstring(texts.GetText(reference)), L"Start");
}

TEST_F(TextManager, ALaterFileReplacesTextsAndLinksKeyByKey)
{
    CTextManager texts;
    ASSERT_TRUE(Load(texts, "main.xml", textstest::kMainTexts));
    ASSERT_TRUE(Load(texts, "second.xml", R"(<texts><group>
        <group Name="k_menu"><phrase Name="t_talk" text="second" Character=""/></group>
        <phrase Name="t_hello" text="Hi again" Character=""/>
        <phrase Name="t_both" text="redefined"/>
        <phrase Name="t_hello+tap" text="tapped"/>
      </group></texts>)"));
    EXPECT_EQ(std::wstring(texts.GetText(L"k_menu", L"t_talk")), L"second");
    // A named group's empty speaker clears it; a direct phrase's keeps it.
    EXPECT_EQ(std::wstring(texts.GetCharacter(L"k_menu", L"t_talk")), L"");
    EXPECT_EQ(std::wstring(texts.GetText(L"t_hello")), L"Hi again");
    EXPECT_EQ(std::wstring(texts.GetCharacter(L"", L"t_hello")), L"Ann");
    // A redefinition without a link removes the link.
    EXPECT_EQ(std::wstring(texts.GetText(L"t_both")), L"redefined");
    // A tap phrase never changes the phrase whose key it extends.
    EXPECT_EQ(texts.GetGroups().front().m_Phrases.at(L"t_hello+tap").m_TextTap, L"tapped");
    EXPECT_EQ(std::wstring(texts.GetText(L"t_hello")), L"Hi again");
}

TEST_F(TextManager, OnlyTheFirstGroupUnderTheRootIsRead)
{
    CTextManager texts;
    ASSERT_TRUE(Load(texts, "flat.xml", R"(<texts>
        <group Name="k_one"><phrase Name="t_one" text="one"/></group>
        <group Name="k_two"><phrase Name="t_two" text="two"/></group></texts>)"));
    EXPECT_EQ(std::wstring(texts.GetText(L"t_one")), L"one");
    EXPECT_FALSE(texts.IsHaveText(L"k_one", L"t_one"));
    EXPECT_EQ(std::wstring(texts.GetText(L"k_two", L"t_two")), L"");

    // Without any "group" the root itself is the container.
    ASSERT_TRUE(Load(texts, "bare.xml", R"(<TEXTS><Phrase NAME="t_bare" TEXT="bare"/></TEXTS>)"));
    EXPECT_EQ(std::wstring(texts.GetText(L"t_bare")), L"bare");
}

TEST_F(TextManager, LinkChainsStopAfterTenHopsInAGroupOrFiveThroughGroups)
{
    const std::string xml = textstest::LinksXml();
    CTextManager texts;
    ASSERT_TRUE(Load(texts, "links.xml", xml));
    const struct
    {
        const wchar_t* group;
        const wchar_t* key;
        const wchar_t* text;
        int infoLines;
    } cases[] = {
        {L"k_chain", L"a1", L"end", 0}, {L"k_chain", L"a0", L"", 1}, {L"n1", L"p", L"far", 0},
        {L"n0", L"p", L"", 1},          {L"", L"loop1", L"", 1},
    };
    for (const auto& c : cases)
    {
        LogCapture log;
        EXPECT_EQ(std::wstring(texts.GetText(c.group, c.key)), c.text) << qorcore::WideToUtf8String(c.key);
        const std::string text = log.Text();
        EXPECT_EQ(qortest::CountOf(text, "TextManager. GetLinkText recursive link."), static_cast<size_t>(c.infoLines))
            << text;
        if (c.infoLines)
        {
            EXPECT_THAT(text, HasSubstr("INFO: TextManager. GetLinkText recursive link. Last LinkGroup = "));
        }
    }
}

TEST_F(TextManager, FailuresReleaseRootsAndTheInstance)
{
    CTextManager texts;
    ASSERT_TRUE(Load(texts, "main.xml", textstest::kMainTexts));
    {
        LogCapture log;
        EXPECT_FALSE(texts.Load(dir.Wide("missing.xml").c_str()));
        EXPECT_THAT(log.Text(), HasSubstr("TextManager Load. No open file "));
    }
    {
        LogCapture log;
        EXPECT_FALSE(Load(texts, "other.xml", "<strings><phrase Name=\"t_hello\" text=\"x\"/></strings>"));
        EXPECT_FALSE(Load(texts, "broken.xml", "<texts><phrase"));
        EXPECT_FALSE(texts.Load(static_cast<TiXmlElement*>(nullptr)));
        const std::string text = log.Text();
        EXPECT_EQ(qortest::CountOf(text, "No open file"), 1u) << text;
    }
    EXPECT_EQ(std::wstring(texts.GetText(L"t_hello")), L"Hello");

    // Attribute values are cut to 1999 characters.
    ASSERT_TRUE(
        Load(texts, "long.xml", "<texts><phrase Name=\"t_long\" text=\"" + std::string(2500, 'x') + "\"/></texts>"));
    EXPECT_EQ(std::wstring(texts.GetText(L"t_long")).size(), 1999u);

    texts.AddGroupRoot(L"k_a");
    texts.AddGroupRoot(L"K_A");
    texts.AddGroupRoot(L"k_b");
    texts.DelGroupRoot(L"K_B");
    EXPECT_EQ(texts.GetGroupRoots(), (std::list<std::wstring>{L"k_a"}));
    texts.Release();
    EXPECT_TRUE(texts.GetGroupRoots().empty());
    ASSERT_EQ(texts.GetGroups().size(), 1u);
    EXPECT_EQ(texts.GetGroups().front().m_Name, L"default");
    EXPECT_EQ(std::wstring(texts.GetText(L"t_hello")), L"");

    CTextManager* instance = qorgame::CGlobalTextManagerGetInstance();
    EXPECT_EQ(qorgame::CGlobalTextManagerGetInstance(), instance);
    ASSERT_TRUE(Load(*instance, "main.xml", textstest::kMainTexts));
    qorgame::GlobalTextManagerDestroy();
    EXPECT_EQ(std::wstring(qorgame::CGlobalTextManagerGetInstance()->GetText(L"t_hello")), L"");
}
