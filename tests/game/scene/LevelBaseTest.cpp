// The level class: its type, named values and counts, the scoped forms, the portal point map, and what it owns and
// links to when it is detached, unloaded, released or destroyed.

#include <gtest/gtest.h>

#include <cwchar>
#include <functional>
#include <memory>

#include "LevelFixture.h"
#include "saves/InfoPlayer.h"
#include "support/SceneLinkFakes.h"

namespace
{

using leveltest::CLevelTestModel;
using leveltest::CRecordingLevel;

TEST(LevelBase, APlainLevelAnswersItsTypeNamedValuesAndCounts)
{
    CRecordingLevel level;
    EXPECT_EQ(level.m_sTypeBack, L"BaseLevel");
    EXPECT_TRUE(level.m_bDrawBlackCover);

    level.m_arNamedValues = {{L"count", 2.5f}};
    EXPECT_FLOAT_EQ(level.GetNamedValue(L"count"), 2.5f);
    EXPECT_FLOAT_EQ(level.GetNamedValue(L"missing"), -1.0f);

    // The morph and collection counts stand for the "mouse" objects still to click.
    level.mouseLeft = 4;
    EXPECT_EQ(level.CountMorphObjects(false), 4);
    EXPECT_EQ(level.CountCollectionObjects(true), 4);
}

TEST(LevelBase, ScopedFormsActOnTheSceneOnlyWithoutAnotherTarget)
{
    struct Case
    {
        const char* form;
        std::function<bool(CBaseLevel&, const wchar_t*)> run;
        // The plain form's effect on the scene (for a query: its answer).
        std::function<bool(CBaseLevel&)> acted;
    };
    auto record = [](CBaseLevel& level) -> SBackObject& { return level.m_arObjects[0]; };
    const std::vector<Case> cases = {
        {"SetObjectUpdateIn",
         [](CBaseLevel& l, const wchar_t* t)
         {
             l.SetObjectUpdateIn(t, L"s_box", false);
             return true;
         },
         [&](CBaseLevel& l) { return record(l).m_bUpdate == 0; }},
        {"SetTriangleUpdateIn",
         [](CBaseLevel& l, const wchar_t* t)
         {
             l.SetTriangleUpdateIn(t, L"t_box", false);
             return true;
         },
         [&](CBaseLevel& l) { return record(l).m_bUpdate == 0; }},
        {"SetObjectRender2DIn",
         [](CBaseLevel& l, const wchar_t* t)
         {
             l.SetObjectRender2DIn(t, L"s_box", true);
             return true;
         },
         [&](CBaseLevel& l) { return record(l).m_bRender2D == 1; }},
        {"SetObjectTopRenderIn",
         [](CBaseLevel& l, const wchar_t* t)
         {
             l.SetObjectTopRenderIn(t, L"s_box", 2);
             return true;
         },
         [&](CBaseLevel& l) { return record(l).m_iTopRender != 0; }},
        {"SetObjectVisibleIn",
         [](CBaseLevel& l, const wchar_t* t)
         {
             l.SetObjectVisibleIn(t, L"s_box", false, L"", false);
             return true;
         },
         [&](CBaseLevel& l) { return record(l).m_bVisible == 0; }},
        {"SetTriangleVisibleIn",
         [](CBaseLevel& l, const wchar_t* t)
         {
             l.SetTriangleVisibleIn(t, L"t_box", false);
             return true;
         },
         [&](CBaseLevel& l) { return record(l).m_bActive == 0; }},
        {"SetObjectVisibleMaskIn",
         [](CBaseLevel& l, const wchar_t* t)
         {
             l.SetObjectVisibleMaskIn(t, L"s_box", false, L"", false, 1, 1);
             return true;
         },
         [&](CBaseLevel& l) { return l.m_arObjects[1].m_bVisible == 0; }},
        {"SetTriangleVisibleMaskIn",
         [](CBaseLevel& l, const wchar_t* t)
         {
             l.SetTriangleVisibleMaskIn(t, L"s_box", true, 1, 1);
             return true;
         },
         [&](CBaseLevel& l) { return l.m_arObjects[1].m_bActive == 1; }},
        {"IsObjectUpdateIn", [](CBaseLevel& l, const wchar_t* t) { return l.IsObjectUpdateIn(t, L"s_box"); },
         [](CBaseLevel&) { return true; }},
        {"IsTriangleUpdateIn", [](CBaseLevel& l, const wchar_t* t) { return l.IsTriangleUpdateIn(t, L"t_box"); },
         [](CBaseLevel&) { return true; }},
        {"IsObjectVisibleIn", [](CBaseLevel& l, const wchar_t* t) { return l.IsObjectVisibleIn(t, L"s_box"); },
         [](CBaseLevel&) { return true; }},
        {"IsTriangleVisibleIn", [](CBaseLevel& l, const wchar_t* t) { return l.IsTriangleVisibleIn(t, L"t_box"); },
         [](CBaseLevel&) { return true; }},
    };
    for (const Case& c : cases)
    {
        for (const wchar_t* target : {static_cast<const wchar_t*>(nullptr), L"", L"e8back_7.xml"})
        {
            SCOPED_TRACE(std::string(c.form) + (target == nullptr ? " null" : target[0] == 0 ? " empty" : " other"));
            CRecordingLevel level;
            level.AddRecord(L"s_box", L"t_box");
            level.AddRecord(L"s_box1", L"s_box1");
            level.m_arObjects[0].m_bActive = 1;
            const bool own = target == nullptr || target[0] == 0;
            const bool answer = c.run(level, target);
            if (own)
            {
                EXPECT_TRUE(answer && c.acted(level));
            }
            else
            {
                // Nothing changed, and a query answers false.
                const bool isQuery = std::string(c.form).rfind("Is", 0) == 0;
                if (isQuery)
                {
                    EXPECT_FALSE(answer);
                }
                else
                {
                    EXPECT_FALSE(c.acted(level));
                }
            }
        }
    }
}

TEST(LevelBase, ALogicEntryShownInALevelNeverMovesTheCameraNorFades)
{
    for (const wchar_t* effect : {L"camera", L"alpha+_1"})
    {
        SCOPED_TRACE(testing::Message() << "effect " << std::string(effect, effect + std::wcslen(effect)));
        CRecordingLevel level;
        const int32_t box = level.AddRecord(L"s_box", L"t_box");
        level.GiveModel(box, 0.0f, 0.0f);
        level.AddEntry(L"find", L"box", box);
        level.m_arObjects[static_cast<size_t>(box)].m_bVisible = 0;

        level.SetSimpleTaskVisible(L"find", L"box", true, effect, false);
        EXPECT_EQ(level.m_arObjects[static_cast<size_t>(box)].m_bVisible, 1);
        EXPECT_TRUE(level.m_arCameraObjects.empty());
        EXPECT_TRUE(level.m_arFades.empty());

        level.m_mapInfoKusok[L"find"].push_back({L"vase", {{1, box, -1}}, {}});
        level.SetComplexTaskVisible(L"find", L"vase", false, effect, false);
        EXPECT_TRUE(level.m_arCameraObjects.empty());
        EXPECT_TRUE(level.m_arFades.empty());

        // The scene base on its own would have started the effect.
        level.CBaseBack::SetSimpleTaskVisible(L"find", L"box", true, effect, false);
        EXPECT_EQ(level.m_arCameraObjects.size() + level.m_arFades.size(), 1u);
    }
}

TEST(LevelBase, ThePointMapTakesTheLowerCaseZoneOnlyWhenTheUpperCaseOneIsMissing)
{
    CRecordingLevel level;
    const int32_t upper = level.AddRecord(L"s_a", L"TPOC_a");
    const int32_t lowerOnly = level.AddRecord(L"s_b", L"tpoc_b");
    const int32_t both = level.AddRecord(L"s_c", L"TPOC_c");
    level.AddRecord(L"s_c2", L"tpoc_c");
    level.AddEntry(L"portal", L"a", 10);
    level.AddEntry(L"portal", L"b", 11);
    level.AddEntry(L"portal", L"c", 12);
    level.AddEntry(L"portal", L"d", 13);
    level.m_mapPortalPoints[99] = 1;

    ASSERT_TRUE(level.LoadLogicInfo(nullptr));
    const std::map<int32_t, int32_t> expected = {{10, upper}, {11, lowerOnly}, {12, both}};
    EXPECT_EQ(level.m_mapPortalPoints, expected);
}

TEST(LevelBase, DetachingFreesTheDimModelAndTheBackArrowLinkNeverOutlivesItsMesh)
{
    std::vector<std::wstring> journal;
    {
        CRecordingLevel level;
        level.m_pDimModel = std::make_unique<CLevelTestModel>(L"dim", &journal);
        level.OpenBackAlone();
        EXPECT_EQ(level.m_pDimModel, nullptr);
    }

    // Destroyed without being unloaded, as the logic deletes its scenes.
    auto level = std::make_unique<CRecordingLevel>();
    const int32_t zone = level->AddRecord(L"", L"tpo_exit");
    g_pBackArrowZone = level->GiveTriangle(zone, 0.0f, -300.0f);
    level.reset();
    EXPECT_EQ(g_pBackArrowZone, nullptr);

    // Released (a reload releases first).
    CRecordingLevel released;
    g_pBackArrowZone = released.GiveTriangle(released.AddRecord(L"", L"tpo_exit"), 0.0f, -300.0f);
    released.Release(0);
    EXPECT_EQ(g_pBackArrowZone, nullptr);
    EXPECT_TRUE(released.m_arObjects.empty());

    // A region that unloads keeps the arrow of the plain scene below it; a plain scene forgets it.
    CRecordingLevel plain;
    qorgame::CTriangleObject3D* arrow = plain.GiveTriangle(plain.AddRecord(L"", L"tpo_exit"), 0.0f, -300.0f);
    CRecordingLevel region;
    region.m_bIsRegion = true;
    g_pBackArrowZone = arrow;
    region.UnLoad(0x10001);
    EXPECT_EQ(g_pBackArrowZone, arrow);
    plain.UnLoad(0x10001);
    EXPECT_EQ(g_pBackArrowZone, nullptr);
}

} // namespace
