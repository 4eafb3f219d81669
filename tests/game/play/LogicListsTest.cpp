// The step list, the cut-scene list and the help-message chains: kinds by tag, required attributes, defaults, and
// a chain's messages carrying the values of the one before.

#include <gtest/gtest.h>

#include "LogicFilesFixture.h"
#include "scene/BaseRolik.h"
#include "support/LogCapture.h"

namespace
{

class LogicListsTest : public playtest::LogicFilesTest
{
};

TEST_F(LogicListsTest, StepsByTag)
{
    Write("logic\\steps.xml", R"(<Steps>
        <Level NameStep="s1" Name="n" NameState="InitEpisod" Value="ep1" Value2="v2" GamePart="1"/>
        <rolik NameStep="s2" Value="intro"/>
        <MAP NameStep="s3"/>
        <Cutscene NameStep="s4"/>
        <Level Name="no_step"/></Steps>)");
    std::vector<SLogicStep> steps(1);
    ASSERT_TRUE(logic.LoadSteps(L"logic\\steps.xml", steps));
    ASSERT_EQ(steps.size(), 4u);
    const SLogicStep& level = steps[1];
    EXPECT_EQ(level.Kind, 1);
    EXPECT_EQ(level.GamePart, 1);
    EXPECT_EQ(level.NameStep, L"s1");
    EXPECT_EQ(level.Name, L"n");
    EXPECT_EQ(level.NameState, L"InitEpisod");
    EXPECT_EQ(level.Value, L"ep1");
    EXPECT_EQ(level.Value2, L"v2");
    EXPECT_EQ(steps[2].Kind, 2);
    EXPECT_EQ(steps[2].Value, L"intro");
    EXPECT_EQ(steps[2].GamePart, 0);
    EXPECT_EQ(steps[3].Kind, 0);
    EXPECT_EQ(steps[3].NameStep, L"s3");

    Write("logic\\nosteps.xml", "<Other/>");
    EXPECT_TRUE(logic.LoadSteps(L"logic\\nosteps.xml", steps));
    EXPECT_EQ(steps.size(), 4u);
    qortest::LogCapture log;
    EXPECT_FALSE(logic.LoadSteps(L"logic\\none.xml", steps));
    EXPECT_NE(log.Text().find("CLogic::LoadSteps. Load file xml logic\\none.xml info steps logic."),
              std::string::npos);
}

TEST_F(LogicListsTest, CutScenesByName)
{
    Write("text\\roliki\\roliki.xml", R"(<Roliki><Rolik Name="intro" File="roliki\intro.xml"/>
        <rolik name="outro" file="roliki\outro.xml"/><Rolik Name="blank" File=""/><Rolik File="x.xml"/>
        <Rolik Name="intro" File="roliki\other.xml"/></Roliki>)");
    logic.m_Roliki[L"old"] = nullptr;
    qortest::LogCapture log;
    ASSERT_TRUE(logic.LoadRoliki(L"text\\roliki\\roliki.xml"));
    std::string text = log.Text();
    ASSERT_EQ(logic.m_Roliki.size(), 2u);
    EXPECT_EQ(std::wstring(logic.m_Roliki[L"intro"]->GetName()), L"intro");
    EXPECT_EQ(logic.m_Roliki[L"intro"]->m_FileName, L"roliki\\intro.xml");
    EXPECT_EQ(std::wstring(logic.m_Roliki[L"outro"]->GetName()), L"outro");
    EXPECT_NE(text.find("CLogic::LoadRoliki. Duplicate name rolik intro"), std::string::npos) << text;
    EXPECT_EQ(text.find("blank"), std::string::npos) << text;

    Write("text\\roliki\\other.xml", "<Other/>");
    qortest::LogCapture failures;
    EXPECT_FALSE(logic.LoadRoliki(L"text\\roliki\\other.xml"));
    EXPECT_TRUE(logic.m_Roliki.empty());
    EXPECT_FALSE(logic.LoadRoliki(L"text\\roliki\\none.xml"));
    text = failures.Text();
    EXPECT_NE(text.find("CLogic::LoadRoliki. No find teg Roliki."), std::string::npos) << text;
    EXPECT_NE(text.find("CLogic::LoadRoliki. No load file for info roliki."), std::string::npos) << text;
}

TEST_F(LogicListsTest, HelpMessageChains)
{
    Write("text\\help_message\\help_message_chain.xml", R"(<HelpMessages Def_Key_Text="k_chain"
            Def_Overwrite_Top_Text="1">
        <HelpMessageChain Name="c1">
          <Message TextName="m1" NameCharacter="owl" SoundName="hoot" DialogPath="d.xml" LifeTime="2.5"
              TextGroup="own" Overwrite="0"/>
          <Message TextName="m2"/>
          <message TextName="lower"/>
          <Message TextName=""/>
          <ActionAfter/><ActionAfter Name="after1"/><ActionAfter Name="after2"/>
        </HelpMessageChain>
        <HelpMessageChain Name=""><Message TextName="m"/></HelpMessageChain>
        <HelpMessageChain Name="c1"><Message TextName="again"/></HelpMessageChain>
      </HelpMessages>)");
    Write("text\\help_message\\plain.xml",
          R"(<HelpMessages><HelpMessageChain Name="p"><Message TextName="m"/></HelpMessageChain></HelpMessages>)");
    ASSERT_TRUE(logic.LoadHelpMessageChain(L"text\\help_message\\help_message_chain.xml"));
    ASSERT_EQ(logic.m_HelpMessageChains.size(), 1u);
    const SHelpMessageChain& chain = logic.m_HelpMessageChains[L"c1"];
    EXPECT_EQ(chain.Index, 0);
    EXPECT_EQ(chain.ActionAfter, L"after1");
    ASSERT_EQ(chain.Messages.size(), 2u);
    const qorgame::SHelpMessage& first = chain.Messages.front();
    EXPECT_EQ(first.TextName, L"m1");
    EXPECT_EQ(first.TextGroup, L"own");
    EXPECT_FALSE(first.Overwrite);
    // The second keeps the speaker, sound, dialog and life time of the first; group and overwrite are defaults.
    const qorgame::SHelpMessage& second = chain.Messages.back();
    EXPECT_EQ(second.TextName, L"m2");
    EXPECT_EQ(second.NameCharacter, L"owl");
    EXPECT_EQ(second.SoundName, L"hoot");
    EXPECT_EQ(second.DialogPath, L"d.xml");
    EXPECT_FLOAT_EQ(second.LifeTime, 2.5f);
    EXPECT_EQ(second.TextGroup, L"k_chain");
    EXPECT_TRUE(second.Overwrite);

    ASSERT_TRUE(logic.LoadHelpMessageChain(L"text\\help_message\\plain.xml"));
    ASSERT_EQ(logic.m_HelpMessageChains.size(), 1u);
    const qorgame::SHelpMessage& plain = logic.m_HelpMessageChains[L"p"].Messages.front();
    EXPECT_EQ(plain.TextGroup, L"");
    EXPECT_FALSE(plain.Overwrite);

    qortest::LogCapture log;
    EXPECT_FALSE(logic.LoadHelpMessageChain(L"text\\help_message\\none.xml"));
    EXPECT_TRUE(logic.m_HelpMessageChains.empty());
    EXPECT_NE(log.Text().find("CLogic::LoadHelpMessageChain. Load file xml text\\help_message\\none.xml info help "
                              "message chain."),
              std::string::npos);
}

} // namespace
