// The actions XML: one file read into a map, with every kind of item, correction, block and fault, checked group by
// group against the records it must give, and the faults against their reports.

#include <gtest/gtest.h>

#include <tinyxml.h>

#include "LogicFilesFixture.h"
#include "core/TextConvert.h"
#include "support/LogCapture.h"

namespace
{

using qorgame::kLogicUnknownCode;
using qorgame::SLogicAction;
using qorgame::SLogicActionGroup;
using qorgame::SLogicCondition;
using qorgame::SLogicIf;

const char kActionsXml[] = R"(<Episode><Actions>
  <Action Name="times">
    <Visible Type="Obj" time="2" time2="5"/>
    <visible type="obj" time="2" time2="-1"/>
    <VISIBLE Type="Obj" time="-3" time2="1"/>
    <Open Type="Obj" par1="p" par5="q" par_i2="7" par_f1="0.5" par_f4="1.5" key_tips="tip" DoNotStopHint="2"/>
  </Action>
  <Action Name="blocks" Ref="0" Ret="3">
    <IF Type="OR" Ret="2">
      <visible type="oBJ" par1="a" par_i1="4"/>
      <NoOpen/>
      <Nonsense Type="Predmet"/>
      <Visible Type="Level"/>
      <Actions><Run Type="Sound" par_f4="1.5" par_f3="2"/><Run par1="x"/><Run Type="Bogus"/></Actions>
      <actions><Stop Type="Sound"/></actions>
    </IF>
    <if Type="and"><Exist Type="PREDMET"/></if>
    <if><Actions><Run Type="Sound"/></Actions></if>
  </Action>
  <Action Name="empty0" Ret="0"/>
  <Action Name="empty1"/>
  <Action Name="bad"><Jump Type="Obj"/><Visible/><Visible Type="Nope"/></Action>
  <Action><Visible Type="Obj"/></Action>
  <Action Name="times"><Close Type="Obj"/></Action>
  <Action Name="push" Ref="4">
    <Open Type="Sadanie_simple" par1="push" par2="gem" par_i1="3"/>
    <Open Type="Sadanie_simple" par1="Push" par2="cup" par_i1="5"/>
    <Add Type="InteractivePredmet" par1="key" par2="push" par3="door" par4="complex"/>
  </Action>
</Actions></Episode>)";

SLogicAction ActionsTestAction(int32_t verb, int32_t type)
{
    SLogicAction action;
    action.verb = verb;
    action.type = type;
    return action;
}

SLogicAction ActionsTestTimed(float time, float time2)
{
    SLogicAction action = ActionsTestAction(qorgame::LOGIC_VERB_VISIBLE, 1);
    action.time = time;
    action.time2 = time2;
    return action;
}

SLogicCondition ActionsTestCondition(int32_t op, int32_t kind)
{
    SLogicCondition condition;
    condition.op = op;
    condition.kind = kind;
    return condition;
}

class LogicActionsXmlTest : public playtest::LogicFilesTest
{
};

TEST_F(LogicActionsXmlTest, ReadsEveryItemOfTheFileIntoItsGroups)
{
    TiXmlDocument document;
    document.Parse(kActionsXml);
    ASSERT_FALSE(document.Error());
    qorgame::SLogicActionMap map;
    map.emplace(L"stale", SLogicActionGroup{});
    qorgame::SLogicPredmetInfo items;
    CLogic::NameMap<std::list<std::wstring>> files;
    qortest::LogCapture log;
    logic.LoadActions(document.RootElement(), map, L"ep\\f.xml", items, true, &files);
    const std::string text = log.Text();

    SLogicActionGroup times;
    times.Name = L"times";
    times.actions = {ActionsTestTimed(2, 3), ActionsTestTimed(2, 0), ActionsTestTimed(0, 1)};
    SLogicAction open = ActionsTestAction(qorgame::LOGIC_VERB_OPEN, 1);
    open.par1 = L"p";
    open.par5 = L"q";
    open.par_i2 = 7;
    open.par_f1 = 0.5f;
    open.par_f4 = 1.5f;
    open.key_tips = L"tip";
    open.DoNotStopHint = true;
    times.actions.push_back(open);

    SLogicActionGroup blocks;
    blocks.Name = L"blocks";
    blocks.Ref = 1;
    blocks.Ret = 3;
    SLogicIf orBlock;
    orBlock.isOr = 1;
    orBlock.Ret = 2;
    SLogicCondition visible = ActionsTestCondition(0, 1);
    visible.par1 = L"a";
    visible.par_i1 = 4;
    // An unknown condition tag and a condition without Type stay, with their codes unknown.
    orBlock.conditions = {visible, ActionsTestCondition(5, kLogicUnknownCode),
                          ActionsTestCondition(kLogicUnknownCode, 5)};
    SLogicAction run = ActionsTestAction(qorgame::LOGIC_VERB_RUN, 27);
    run.par_f3 = 2.0f; // par_f4 is not read inside a block
    orBlock.actions = {run, ActionsTestAction(qorgame::LOGIC_VERB_STOP, 27)};
    SLogicIf andBlock;
    andBlock.conditions = {ActionsTestCondition(3, 5)};
    blocks.ifs = {orBlock, andBlock};

    SLogicActionGroup empty0;
    empty0.Name = L"empty0";
    empty0.Ret = 0;

    SLogicActionGroup push;
    push.Name = L"push";
    push.Ref = 4;
    SLogicAction gem = ActionsTestAction(qorgame::LOGIC_VERB_OPEN, 2);
    gem.par1 = L"push";
    gem.par2 = L"gem";
    gem.par_i1 = 3;
    SLogicAction cup = gem;
    cup.par1 = L"Push";
    cup.par2 = L"cup";
    cup.par_i1 = 5;
    SLogicAction link = ActionsTestAction(qorgame::LOGIC_VERB_ADD, 60);
    link.par1 = L"key";
    link.par2 = L"push";
    link.par3 = L"door";
    link.par4 = L"complex";
    push.actions = {gem, cup, link};

    qorgame::SLogicActionMap expected;
    for (const SLogicActionGroup& group : {times, blocks, empty0, push})
    {
        expected.emplace(group.Name, group);
    }
    ASSERT_EQ(map.size(), expected.size());
    for (const auto& [name, group] : expected)
    {
        ASSERT_EQ(map.count(name), 1u) << qorcore::WideToUtf8String(name);
        EXPECT_TRUE(map.at(name) == group) << qorcore::WideToUtf8String(name);
    }
    const std::list<std::wstring> listed = {L"times", L"blocks", L"empty0", L"push"};
    ASSERT_EQ(files.size(), 1u);
    EXPECT_EQ(files[L"ep\\f.xml"], listed);

    // Only "push" spelled exactly counts; the link goes under its group and zone.
    EXPECT_EQ(items.GetNeededCount(L"gem"), 3);
    EXPECT_EQ(items.GetNeededCount(L"cup"), 0);
    qorgame::SLogicNameSet linked;
    ASSERT_TRUE(items.GetPushLinkedNames(L"door", linked));
    EXPECT_EQ(linked, qorgame::SLogicNameSet{L"key"});

    for (const char* report : {
             "CLogic::LoadActions. No find Type action",
             "CLogic::LoadActions. Invalid action type = Bogus file ep\\f.xml",
             "CLogic::LoadActions. Invalid action type = Nope file ep\\f.xml",
             "CLogic::LoadActions. Invalid action if type = Level file ep\\f.xml",
             "CLogic::LoadActions. Invalid action name = Jump; in action = bad ; file = ep\\f.xml",
             "CLogic::LoadActions. LoadSadanieActions. No find attribute Name for teg Action.",
             "CLogic::LoadActions. Duplicate name actions times, ep\\f.xml",
         })
    {
        EXPECT_NE(text.find(report), std::string::npos) << report << "\n" << text;
    }
    EXPECT_EQ(text.find("empty1"), std::string::npos) << text;
    EXPECT_EQ(text.find("Nonsense"), std::string::npos) << text;
}

TEST_F(LogicActionsXmlTest, WithoutClearGroupsAccumulateAndTheFirstStays)
{
    TiXmlDocument first;
    first.Parse("<E><Actions><Action Name=\"a\"><Run Type=\"Sound\" par1=\"1\"/></Action></Actions></E>");
    TiXmlDocument second;
    second.Parse("<E><Actions><Action Name=\"a\"><Run Type=\"Sound\" par1=\"2\"/></Action>"
                 "<Action Name=\"b\"><Run Type=\"Sound\"/></Action></Actions></E>");
    qorgame::SLogicActionMap map;
    qorgame::SLogicPredmetInfo items;
    CLogic::NameMap<std::list<std::wstring>> files;
    logic.LoadActions(first.RootElement(), map, L"one.xml", items, true, &files);
    qortest::LogCapture log;
    logic.LoadActions(second.RootElement(), map, L"two.xml", items, false, nullptr);
    EXPECT_NE(log.Text().find("Duplicate name actions a, two.xml"), std::string::npos);
    ASSERT_EQ(map.size(), 2u);
    EXPECT_EQ(map.at(L"a").actions.front().par1, L"1");
    EXPECT_EQ(files.size(), 1u);
    // Nothing at all for a missing element or a missing Actions child.
    logic.LoadActions(nullptr, map, L"x", items, true, &files);
    logic.LoadActions(second.RootElement()->FirstChildElement()->FirstChildElement(), map, L"x", items, true,
                      &files);
    EXPECT_TRUE(map.empty());
}

} // namespace
