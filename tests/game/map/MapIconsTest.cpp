// The map's icon set (its sections, the collection replay, the markers and the placement of a drawing) and its help
// legend (the buttons' clicks and the table of each game part).

#include <gtest/gtest.h>

#include "MapFixture.h"
#include "core/Random.h"
#include "effects/Morfing.h"
#include "effects/SimpleFrameAnim.h"

namespace
{

using maptest::CCountingStatic;
using maptest::CMapWidget;
using maptest::MapTest;

class MapIcons : public MapTest
{
protected:
    void LoadIcons(CMapGlobalIco& icons, const std::string& anim)
    {
        WriteMeshes({"c1", "c2", "m", "p1", "p2"});
        WritePart("interface/map/map_anim.xml", anim);
        icons.Load(nullptr, false, 0x10001, L"projectmap.qorm");
    }
    static std::string ModelName(qorgame::CStaticObject3D* model)
    {
        return model != nullptr ? guitest::Narrow(model->GetMesh().GetNameModel()) : "-";
    }
};

TEST_F(MapIcons, TheLastCollectionAndTheLastLoadingPlayerWin)
{
    CMapGlobalIco icons;
    LoadIcons(icons, R"(<Objects>
<Collection><FrameAnim><Properties/></FrameAnim><Static NameModel="c1"/></Collection>
<collection><frameanim><properties/></frameanim><FrameAnim/><FrameAnim><Properties/></FrameAnim>
  <Static NameModel="c2" Render2D=""/></collection>
<Morf><Morfing><Properties/></Morfing><Static NameModel="m"/></Morf><Morf><Static NameModel="c1"/></Morf>
<Player><Static NameModel="p1"/></Player><Player><Static NameModel="p2"/></Player>
<Player/>
</Objects>)");
    // Two frame animations with "Properties" in the last section; its static model on the 3D path.
    EXPECT_EQ(icons.m_vecCollectionAnims.size(), 2u);
    EXPECT_EQ(ModelName(icons.m_pCollectionStatic.get()), "c2");
    EXPECT_FALSE(icons.m_pCollectionStatic->GetRender2D());
    EXPECT_NE(icons.m_pMorph, nullptr);
    EXPECT_EQ(ModelName(icons.m_pMorphStatic.get()), "m");
    EXPECT_EQ(ModelName(icons.m_pPlayer.get()), "p2");
    EXPECT_EQ(ModelName(icons.m_pOpenMarker.get()), "s_locationopen");
    EXPECT_EQ(ModelName(icons.m_pActionMarker.get()), "s_locationaction");

    // A second load starts again; without the file only the markers load.
    WritePart("interface/map/map_anim.xml", "<Objects");
    icons.Load(nullptr, false, 0, L"projectmap.qorm");
    EXPECT_TRUE(icons.m_vecCollectionAnims.empty());
    EXPECT_EQ(icons.m_pPlayer, nullptr);
    EXPECT_EQ(icons.m_pMorph, nullptr);
    EXPECT_NE(icons.m_pOpenMarker, nullptr);
    icons.SetAlpha(0.5f);
    EXPECT_FLOAT_EQ(icons.GetOpenMarkerAlpha(), 0.5f);
    icons.Release();
    EXPECT_EQ(icons.GetOpenMarkerAlpha(), 0.0f);
}

TEST_F(MapIcons, CollectionReplaysAfterThreeToSixThenTwoToSevenSeconds)
{
    const std::string withFrames =
        "<Objects><Collection><FrameAnim><Properties/></FrameAnim><Static NameModel='c1'/></Collection></Objects>";
    for (unsigned seed : {1u, 7u, 12345u, 99u})
    {
        SCOPED_TRACE(seed);
        qorcore::SeedRand(seed);
        CMapGlobalIco icons;
        LoadIcons(icons, withFrames);
        ASSERT_EQ(icons.m_vecCollectionAnims.size(), 1u);
        // The replays show as the timer jumping back up.
        std::vector<float> replays;
        float previous = icons.m_fCollectionTimer;
        const float step = 0.01f;
        for (int frame = 1; frame <= 4000; ++frame)
        {
            icons.Update(step);
            if (icons.m_fCollectionTimer > previous)
            {
                replays.push_back(static_cast<float>(frame) * step);
            }
            previous = icons.m_fCollectionTimer;
        }
        ASSERT_GE(replays.size(), 3u);
        EXPECT_GE(replays[0], 3.0f);
        EXPECT_LE(replays[0], 6.0f + 2 * step);
        for (size_t i = 1; i < replays.size(); ++i)
        {
            EXPECT_GE(replays[i] - replays[i - 1], 2.0f - step);
            EXPECT_LE(replays[i] - replays[i - 1], 7.0f + 2 * step);
        }
    }
    // Without frame animations the timer never runs.
    CMapGlobalIco still;
    LoadIcons(still, "<Objects><Collection><Static NameModel='c1'/></Collection></Objects>");
    const float timer = still.m_fCollectionTimer;
    still.Update(20.0f);
    EXPECT_EQ(still.m_fCollectionTimer, timer);
}

TEST_F(MapIcons, DrawsOnlyWhatTheFlagsAskAtThePlace)
{
    CMapGlobalIco icons;
    auto* open = new CCountingStatic;
    auto* action = new CCountingStatic;
    auto* morph = new CCountingStatic;
    auto* collection = new CCountingStatic;
    icons.m_pOpenMarker.reset(open);
    icons.m_pActionMarker.reset(action);
    icons.m_pMorphStatic.reset(morph);
    icons.m_pCollectionStatic.reset(collection);
    struct Case
    {
        bool showAction, hasAction, showOpen;
        int open, action;
    };
    const Case cases[] = {
        {true, false, true, 1, 0}, {true, true, false, 0, 1},   {false, true, true, 1, 0},
        {true, true, true, 1, 1},  {false, false, false, 0, 0},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(std::to_string(c.showAction) + std::to_string(c.hasAction) + std::to_string(c.showOpen));
        open->renders = action->renders = 0;
        icons.RenderLocationMarkers(c.showAction, c.hasAction, c.showOpen, SMapDrawPlace());
        EXPECT_EQ(open->renders, c.open);
        EXPECT_EQ(action->renders, c.action);
    }
    icons.RenderMorph(false, SMapDrawPlace());
    icons.RenderCollection(false, SMapDrawPlace());
    EXPECT_EQ(morph->renders + collection->renders, 0);

    // A drawing takes the place's x and z scale (y stays 1), its position, and keeps the scale after.
    SMapDrawPlace place;
    place.position = qorgame::Vec3f(5, 6, 7);
    place.scale = qorgame::Vec3f(0.5f, 9.0f, 0.7f);
    place.scaleAfter = qorgame::Vec3f(0.2f, 9.0f, 0.3f);
    icons.RenderMorph(true, place);
    icons.RenderCollection(true, place);
    EXPECT_EQ(morph->renders, 1);
    EXPECT_EQ(collection->renders, 1);
    const qorgame::Vec3f at = morph->GetPosition3D();
    const qorgame::Vec3f scale = morph->GetScale();
    EXPECT_EQ(std::vector<float>({at.x, at.y, at.z}), std::vector<float>({5.0f, 6.0f, 7.0f}));
    EXPECT_EQ(std::vector<float>({scale.x, scale.y, scale.z}), std::vector<float>({0.2f, 1.0f, 0.3f}));
}

TEST_F(MapIcons, LegendButtonsAnswerZeroOnlyOnTheFrameOfAClick)
{
    CHelpPage legend;
    CMapWidget open(L"HelpOpen");
    CMapWidget close(L"HelpClose");
    legend.m_pHelpOpen = &open;
    legend.m_pHelpClose = &close;
    struct Case
    {
        bool isOpen;
        bool openClicked, closeClicked;
        int32_t result;
        const wchar_t* sound; // empty: none
    };
    const Case cases[] = {
        {false, false, false, CHelpPage::kNoClick, L""}, {false, true, false, 0, L"I_Open_miniwindow"},
        {false, false, true, CHelpPage::kNoClick, L""},  {true, false, true, 0, L"I_Close_miniwindow"},
        {true, true, false, CHelpPage::kNoClick, L""},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(std::to_string(&c - cases));
        sounds.played.clear();
        open.clicked = c.openClicked;
        close.clicked = c.closeClicked;
        EXPECT_EQ(legend.UpdateButtons(0.1f, nullptr, c.isOpen), c.result);
        EXPECT_EQ(sounds.played.empty() ? std::wstring() : sounds.played.front(), c.sound);
        EXPECT_LE(sounds.played.size(), 1u);
        // The click is taken: the next frame answers no click.
        EXPECT_EQ(legend.UpdateButtons(0.1f, nullptr, c.isOpen), CHelpPage::kNoClick);
    }
    EXPECT_EQ(static_cast<uint32_t>(CHelpPage::kNoClick), 0x80004005u);
    // Without its button the legend answers no click.
    legend.m_pHelpOpen = nullptr;
    EXPECT_EQ(legend.UpdateButtons(0.1f, nullptr, false), CHelpPage::kNoClick);
}

TEST_F(MapIcons, LegendTableLeavesTheMorphOutOfParts1To4ButPart3)
{
    WriteMeshes({});
    WritePart("interface/map/maphelptable.xml",
              R"(<Form Name="help"><Component><Button Name="HelpOpen"/><Background Name="BottomShadow"/>
<Label Name="LMorf"/><Label Name="PointMorf"/></Component></Form>)");
    CHelpPage loaded;
    std::wstring path;
    logic->GetResourcePath(path, 0, L"interface\\map\\maphelptable.xml", 2, false);
    ASSERT_TRUE(loaded.Load(path.c_str(), CMap::kLoadFlags));
    EXPECT_NE(loaded.m_pHelpOpen, nullptr);
    EXPECT_NE(loaded.m_pPointMorf, nullptr);
    EXPECT_EQ(loaded.m_pHelpClose, nullptr);
    EXPECT_FALSE(loaded.m_pBottomShadow->GetRender2D());

    for (int32_t part = 0; part < 5; ++part)
    {
        SCOPED_TRACE(part);
        SetGamePart(part);
        CHelpPage legend;
        CMapWidget caption(L"LMorf");
        CMapWidget collectionCaption(L"LCollection");
        CMapWidget point(L"PointMorf");
        point.SetPosition3D(qorgame::Vec3f(3, 0, 4));
        CMapWidget helpOpen(L"HelpOpen");
        legend.m_pLMorf = &caption;
        legend.m_pLCollection = &collectionCaption;
        legend.m_pPointMorf = &point;
        legend.m_pHelpOpen = &helpOpen;
        CMapGlobalIco icons;
        auto* morph = new CCountingStatic;
        icons.m_pMorphStatic.reset(morph);
        legend.RenderTable(&icons);
        legend.RenderTable(nullptr);
        const bool morphs = part == 0 || part == 3;
        EXPECT_EQ(caption.renders, morphs ? 2 : 0);
        EXPECT_EQ(collectionCaption.renders, 2);
        EXPECT_EQ(morph->renders, morphs ? 1 : 0);
        // The legend's own drawing is its open button only.
        EXPECT_EQ(helpOpen.renders, 0);
        legend.Render();
        EXPECT_EQ(helpOpen.renders, 1);
        legend.m_pLMorf = legend.m_pLCollection = legend.m_pPointMorf = legend.m_pHelpOpen = nullptr;
    }
}

} // namespace
