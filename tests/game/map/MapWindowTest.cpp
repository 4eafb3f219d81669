// The map window on screen: the fade in and out, the frame's clicks and keys, the drawing order with the name plate,
// and the tutorial message, with recording pages, icons, panel, hint menu and dialogs.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "MapSceneFixture.h"
#include "saves/InfoPlayer.h"
#include "window/VirtualKeys.h"

namespace
{

using maptest::MapSceneTest;

// A model that writes "<name> Render", "<name> Truncate" or "<name> UnLoad <flags>".
class CJournalStatic : public qorgame::CStaticObject3D
{
public:
    CJournalStatic(std::vector<std::wstring>& journal, const wchar_t* name) : journal(journal), name(name) {}
    bool Render() override
    {
        journal.push_back(name + L" Render");
        return true;
    }
    void RenderTruncateTexture() override { journal.push_back(name + L" Truncate"); }
    bool UnLoad(uint32_t flags) override
    {
        journal.push_back(name + L" UnLoad " + std::to_wstring(flags));
        return true;
    }
    std::vector<std::wstring>& journal;
    std::wstring name;
};

// A page switcher whose pages are all shown and whose update answers what the test sets.
class CJournalPage : public CMapPage
{
public:
    explicit CJournalPage(std::vector<std::wstring>& journal) : journal(journal) {}
    using CMapPage::Render;
    using CMapPage::SetAlpha;
    int32_t Update(float, qorgame::CMouseCursor*) override { return answer; }
    bool IsPageCurrent(int32_t) override { return true; }
    bool Render(CMapGlobalIco*) override
    {
        journal.push_back(L"Page Render");
        return true;
    }
    void RenderTopLists() override { journal.push_back(L"Page TopLists"); }
    void RenderArrows() override { journal.push_back(L"Page Arrows"); }
    void SetAlpha(float a, float b) override
    {
        alpha = a;
        companion = b;
    }
    std::vector<std::wstring>& journal;
    int32_t answer = CMapPage::kNothing;
    float alpha = -1.0f;
    float companion = -1.0f;
};

// Icons that write "Markers <showAction><hasAction><showOpen> x", "Player x", "Morph <draw>" and "Collection <draw>".
class CJournalIcons : public CMapGlobalIco
{
public:
    explicit CJournalIcons(std::vector<std::wstring>& journal) : journal(journal) {}
    void RenderLocationMarkers(bool showAction, bool hasAction, bool showOpen, SMapDrawPlace place) override
    {
        journal.push_back(L"Markers " + std::to_wstring(showAction) + std::to_wstring(hasAction) +
                          std::to_wstring(showOpen) + L" " + std::to_wstring(static_cast<int>(place.position.x)));
    }
    void RenderPlayer(SMapDrawPlace place) override
    {
        journal.push_back(L"Player " + std::to_wstring(static_cast<int>(place.position.x)));
    }
    void RenderMorph(bool draw, SMapDrawPlace) override { journal.push_back(L"Morph " + std::to_wstring(draw)); }
    void RenderCollection(bool draw, SMapDrawPlace) override
    {
        journal.push_back(L"Collection " + std::to_wstring(draw));
    }
    void SetAlpha(float alpha) override { this->alpha = alpha; }
    float GetOpenMarkerAlpha() override { return alpha; }
    std::vector<std::wstring>& journal;
    float alpha = 1.0f;
};

// "a" (action "act_a") and "b" (a one-character action) open on page 1, "c" closed; the zones of all three are the
// test's.
class MapWindowTest : public MapSceneTest
{
protected:
    void SetUp() override
    {
        MapSceneTest::SetUp();
        LoadGraph({{"a", true, 1, "act_a"}, {"b", true, 1, "x"}, {"c", true, 1, "act_c"}});
        SetStates({{L"a", 2}, {L"b", 2}, {L"c", 3}});
        for (const wchar_t* name : {L"a", L"b", L"c"})
        {
            Scene(name);
            auto zone = std::make_unique<diarytest::CDiaryZone>();
            zones[name] = zone.get();
            At(name).m_pDefaultTri = std::move(zone);
        }
        auto page = std::make_unique<CJournalPage>(scene.journal);
        pages = page.get();
        map.m_pPage = std::move(page);
        auto icons = std::make_unique<CJournalIcons>(scene.journal);
        markers = icons.get();
        map.m_pMarkers = std::move(icons);
        map.m_pBackZone = &backZone;
        scene.dialogManager = &dialogs;
        scene.helpWindow = &help;
        SetTop(L"b");
        map.UpdateLocations(&episode);
        map.m_eFade = 0;
        map.m_fFade = 1.0f;
        Frame();
    }
    void TearDown() override
    {
        scene.dialogManager = nullptr;
        scene.helpWindow = nullptr;
        MapSceneTest::TearDown();
    }

    std::map<std::wstring, diarytest::CDiaryZone*> zones;
    CJournalPage* pages = nullptr;
    CJournalIcons* markers = nullptr;
    diarytest::CDiaryZone backZone;
    maptest::CMapDialogs dialogs{scene.journal};
    CRecordingSceneHelpWindow help{scene.journal};
    qorgame::CMouseCursor cursor;
};

TEST_F(MapWindowTest, FadesTakeAThirdOfASecondAndTwoThirdsInTheBonusParts)
{
    struct Case
    {
        int32_t part;
        int steps;
    };
    // Steps of 0.1 s: the fade ends on the first step past its length.
    for (const Case& c : {Case{0, 4}, Case{3, 4}, Case{1, 7}, Case{4, 7}, Case{2, 4}})
    {
        SCOPED_TRACE(c.part);
        SetGamePart(c.part);
        map.Open(-1);
        EXPECT_EQ(map.m_eFade, 1);
        int opened = 0;
        for (int step = 1; step <= 10 && opened == 0; ++step)
        {
            if (map.UpdateFade(0.1f) != 0)
            {
                opened = step;
            }
        }
        EXPECT_EQ(opened, c.steps);
        EXPECT_EQ(map.m_eFade, 0);
        EXPECT_EQ(map.GetFade(), 1.0f);
        EXPECT_EQ(map.UpdateOpening(0.1f), 0);

        map.Close();
        At(L"a").m_pOpenModel = std::make_unique<CJournalStatic>(scene.journal, L"a open");
        scene.journal.clear();
        int closed = 0;
        for (int step = 1; step <= 10 && closed == 0; ++step)
        {
            closed = map.UpdateClosing(0.1f) != 0 ? step : 0;
        }
        EXPECT_EQ(closed, c.steps);
        EXPECT_EQ(map.GetFade(), 0.0f);
        EXPECT_EQ(map.m_eFade, -1);
        // The end of the fade-out unloads the map's models, once.
        EXPECT_EQ(std::count(scene.journal.begin(), scene.journal.end(), L"a open UnLoad 65536"), 1);
    }
    // The other closing answers 2.
    SetGamePart(0);
    map.m_eFade = -2;
    map.m_fFade = 0.05f;
    EXPECT_EQ(map.UpdateFade(0.1f), 2);
}

TEST_F(MapWindowTest, TheCompanionAlphaFollowsItsCurve)
{
    struct Case
    {
        int32_t fade;
        float value;
        float companion;
    };
    const Case cases[] = {
        {1, 0.5f, 0.0625f}, {1, 0.9f, 0.729f}, {-1, 0.5f, 0.03125f}, {0, 0.5f, 1.0f}, {2, 0.5f, 0.0f},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.value);
        map.m_eFade = c.fade;
        map.m_fFade = c.value;
        map.SetMapAlpha(1.0f);
        EXPECT_FLOAT_EQ(map.m_fAlpha, c.value);
        EXPECT_FLOAT_EQ(pages->alpha, c.value);
        EXPECT_FLOAT_EQ(pages->companion, c.companion);
        EXPECT_FLOAT_EQ(markers->alpha, c.companion);
        EXPECT_FLOAT_EQ(dialogs.alpha, c.value);
        // Only a negative alpha gives closed ways a factor.
        EXPECT_EQ(map.m_fClosedWayFactor, 0.0f);
    }
}

TEST_F(MapWindowTest, ClicksTravelCloseOrExplain)
{
    At(L"c").m_vecCloseConditions = {{L"cond", L"find", L"k_map", L"why"}};
    struct Case
    {
        const char* what;
        const wchar_t* zone;
        int left;
        const wchar_t* top;
        int32_t conditionValue;
        bool helpVisible;
        int32_t result;
        const wchar_t* pending;
        bool explained;
    };
    const Case cases[] = {
        {"an open location elsewhere", L"a", 4, L"b", 0, false, 1, L"a_open_back_act_a", false},
        {"where the player stands", L"b", 4, L"b", 0, false, 0, L"", false},
        {"the player's own location", L"a", 4, L"a", 0, false, 1, L"", false},
        {"a press only", L"a", 1, L"b", 0, false, 0, L"", false},
        {"a closed location explains", L"c", 1, L"b", 1, false, 0, L"", true},
        {"not while the help window shows", L"c", 1, L"b", 1, true, 0, L"", false},
        {"nothing to explain", L"c", 1, L"b", 0, false, 0, L"", false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        SetTop(c.top);
        map.UpdateLocations(&episode);
        map.m_eFade = 0;
        map.m_sPendingAction.clear();
        sounds.played.clear();
        scene.journal.clear();
        for (auto& [name, zone] : zones)
        {
            zone->inside = name == c.zone;
        }
        Record().LogicInfo.SetValue(L"find", L"cond", c.conditionValue);
        help.visible = c.helpVisible;
        Frame(c.left);
        EXPECT_EQ(map.Update(0.1f, &cursor), c.result);
        EXPECT_EQ(map.GetChosenAction(), c.pending);
        EXPECT_EQ(map.m_eFade, c.result == 1 ? -1 : 0);
        const bool explained = std::count_if(scene.journal.begin(), scene.journal.end(), [](const std::wstring& l) {
                                   return l.rfind(L"StartDialog tips2_gp '", 0) == 0 &&
                                          l.size() > 9 && l.substr(l.size() - 9) == L"k_map/why";
                               }) == 1;
        EXPECT_EQ(explained, c.explained);
    }
    // "b" has a one-character action: a release there only plays its sound.
    SetTop(L"a");
    map.UpdateLocations(&episode);
    map.m_eFade = 0;
    sounds.played.clear();
    for (auto& [name, zone] : zones)
    {
        zone->inside = name == L"b";
    }
    Frame(4);
    EXPECT_EQ(map.Update(0.1f, &cursor), 0);
    EXPECT_EQ(sounds.played, (std::vector<std::wstring>{L"I_Otpuskanie_knopki_2"}));
    EXPECT_EQ(map.m_nHovered, At(L"b").m_nIndex);
}

TEST_F(MapWindowTest, EscapeThePadThePageSwitcherAndTheExitAreaClose)
{
    // Escape while the map still fades in does nothing.
    map.m_eFade = 1;
    Frame(0, 0, {qorplatform::kVkEscape});
    EXPECT_EQ(map.Update(0.1f, &cursor), 0);
    map.m_eFade = 0;
    EXPECT_EQ(map.Update(0.1f, &cursor), 1);
    EXPECT_EQ(sounds.played.back(), L"I_Zakrytie_karty");

    for (int button : {24, 2})
    {
        map.m_eFade = 0;
        Frame(0, 0, {}, button);
        EXPECT_EQ(map.Update(0.1f, &cursor), 1) << button;
    }
    map.m_eFade = 0;
    Frame();
    pages->answer = CMapPage::kClosed;
    EXPECT_EQ(map.Update(0.1f, &cursor), 1);
    pages->answer = CMapPage::kNothing;

    // The exit area shows the portal cursor, and a press there closes.
    map.m_eFade = 0;
    backZone.inside = true;
    scene.journal.clear();
    EXPECT_EQ(map.Update(0.1f, &cursor), 0);
    EXPECT_EQ(scene.panel.cursorShape, 6);
    Frame(1);
    EXPECT_EQ(map.Update(0.1f, &cursor), 1);
    EXPECT_EQ(scene.panel.cursorShape, 0);
    // Not while the pointer is over the panel.
    map.m_eFade = 0;
    scene.panel.capturesCursor = true;
    EXPECT_EQ(map.Update(0.1f, &cursor), 0);
}

TEST_F(MapWindowTest, DrawsInItsOrderAndKeepsThePlateOnScreen)
{
    At(L"a").m_pOpenModel = std::make_unique<CJournalStatic>(scene.journal, L"a open");
    At(L"a").m_pWayModel = std::make_unique<CJournalStatic>(scene.journal, L"a way");
    At(L"c").m_pClosedModel = std::make_unique<CJournalStatic>(scene.journal, L"c closed");
    At(L"c").m_pWayModel = std::make_unique<CJournalStatic>(scene.journal, L"c way");
    At(L"a").m_bHintNear = 1;
    At(L"a").m_bHasMorph = 1;
    map.m_pPlateCentre = std::make_unique<CJournalStatic>(scene.journal, L"centre");
    map.m_pPlateRightFade = std::make_unique<CJournalStatic>(scene.journal, L"rightfade");
    qorgame::CGUILabel label;
    map.m_pLabel = &label;
    At(L"a").m_pPlayerTri->SetPosition3D(qorgame::Vec3f(0.0f, 0.0f, 0.0f));
    At(L"b").m_pPlayerTri->SetPosition3D(qorgame::Vec3f(10.0f, 0.0f, 0.0f));
    At(L"c").m_pPlayerTri->SetPosition3D(qorgame::Vec3f(20.0f, 0.0f, 0.0f));
    // "b", where the player stands, is hovered near the right edge.
    At(L"b").m_fHover = 1.0f;
    At(L"b").m_pDefaultTri->SetPosition3D(qorgame::Vec3f(520.0f, 0.0f, 0.0f));
    map.m_eHintFlash = 2;
    scene.diaryHint.shown = true;
    map.m_fAlpha = 1.0f;
    scene.journal.clear();
    map.RenderMap();
    map.m_pLabel = nullptr;

    const std::vector<std::wstring> expected{
        L"Page Render", L"a open", L"c closed", L"Page TopLists", L"Page Arrows",
        // The closed location: its way (without a closed-way model) and its plain marker.
        L"c way Render", L"Markers 101 20",
        // "a": hint near; "b": the player.
        L"a way Render", L"Markers 101 0", L"Markers 110 0", L"Markers 101 10", L"Player 10", L"Morph 1",
        L"RenderHintTargets", L"rightfade Truncate", L"centre Render", L"Dialogs Render"};
    std::vector<std::wstring> drawn;
    for (std::wstring line : scene.journal)
    {
        if (line == L"a open Render" || line == L"c closed Render")
        {
            line.resize(line.size() - 7);
        }
        drawn.push_back(line);
    }
    EXPECT_EQ(drawn, expected);
    // The plate ends at 500.
    EXPECT_FLOAT_EQ(map.m_pPlateCentre->GetPosition3D().x, 500.0f);
    EXPECT_FLOAT_EQ(map.m_pPlateRightFade->GetPosition3D().x, 500.0f);
    EXPECT_EQ(scene.diaryHint.calls.back(), L"Render");

    // Nothing below the least alpha.
    map.m_fAlpha = 0.005f;
    scene.journal.clear();
    map.RenderMap();
    EXPECT_TRUE(scene.journal.empty());
}

TEST_F(MapWindowTest, TheHintFlashBecomesThePanelsHintMarkAndClosingStopsIt)
{
    map.m_nHintLocation = At(L"c").m_nIndex;
    At(L"c").m_pDefaultTri->SetPosition3D(qorgame::Vec3f(5.0f, 0.0f, 7.0f));
    scene.panel.pointNames.push_back({qormath::Vec3<float>(5.0f, 0.0f, 7.0f), L"c"});
    map.StartLocationHint();
    scene.journal.clear();
    map.Update(0.005f, &cursor);
    EXPECT_EQ(map.m_eHintFlash, 1);
    map.Update(0.01f, &cursor);
    EXPECT_EQ(map.m_eHintFlash, 2);
    EXPECT_EQ(std::count(scene.journal.begin(), scene.journal.end(), L"ShowHintPointer 0 c"), 1);
    map.Update(0.1f, &cursor);
    EXPECT_EQ(std::count(scene.journal.begin(), scene.journal.end(), L"ShowHintPointer 0 c"), 1);

    map.Close();
    EXPECT_EQ(map.m_eHintFlash, 0);
    EXPECT_EQ(map.m_vHintTarget.x, 0.0f);
    EXPECT_EQ(scene.journal.back(), L"ClearListEvent");
    EXPECT_EQ(sounds.played.back(), L"I_Zakrytie_karty");
}

TEST_F(MapWindowTest, TheTutorialMessageShowsOnceAndItsCheckBoxSwitchesTutorialsOff)
{
    scene.diaryHint.shown = false;
    Record().LogicInfo.SetValue(L"find", L"active_hint_map_location_e8tutorial", 1);
    map.Open(-1);
    EXPECT_EQ(scene.diaryHint.calls.back(), L"ShowNamedMessage hint_map_location");
    EXPECT_EQ(Record().LogicInfo.GetValue(L"find", L"active_hint_map_location_e8tutorial"), 3);
    EXPECT_FALSE(map.ShowMapTutorialHint());

    // While it shows it takes the input: a release outside it hides it, and the ticked box turns tutorials off.
    map.m_eFade = 0;
    zones[L"a"]->inside = true;
    Frame(4);
    scene.diaryHint.checked = true;
    EXPECT_EQ(map.Update(0.1f, &cursor), 0);
    EXPECT_EQ(map.GetChosenAction(), L"");
    EXPECT_EQ(scene.diaryHint.calls.back(), L"HideMessage");
    EXPECT_FALSE(qorgame::GetCurrentPlayer().Difficulty.Tutor);

    // With tutorials off the value is still used up, and nothing shows.
    Record().LogicInfo.SetValue(L"find", L"active_hint_map_location_e8tutorial", 1);
    scene.diaryHint.calls.clear();
    EXPECT_FALSE(map.ShowMapTutorialHint());
    EXPECT_TRUE(scene.diaryHint.calls.empty());
    EXPECT_EQ(Record().LogicInfo.GetValue(L"find", L"active_hint_map_location_e8tutorial"), 3);
}

} // namespace

// The legend's button that shows turns the legend over: its table draws in place of the open button until the close
// button is clicked, and every opening of the map starts with it closed.
TEST_F(MapWindowTest, TheLegendOpensAndClosesByItsButtons)
{
    class CJournalLegend : public CHelpPage
    {
    public:
        explicit CJournalLegend(std::vector<std::wstring>& journal) : journal(journal) {}
        int32_t UpdateButtons(float, qorgame::CMouseCursor*, bool isOpen) override
        {
            asked.push_back(isOpen);
            return click ? 0 : -1;
        }
        bool Render() override
        {
            journal.push_back(L"Legend button");
            return true;
        }
        void RenderTable(CMapGlobalIco* icons) override { journal.push_back(icons ? L"Legend table" : L"no icons"); }
        std::vector<std::wstring>& journal;
        std::vector<bool> asked;
        bool click = false;
    };
    auto owned = std::make_unique<CJournalLegend>(scene.journal);
    CJournalLegend* legend = owned.get();
    map.m_pHelpPage = std::move(owned);
    map.m_fAlpha = 1.0f;
    const auto drawn = [&]
    {
        scene.journal.clear();
        map.RenderMap();
        for (const std::wstring& line : scene.journal)
        {
            if (line.rfind(L"Legend", 0) == 0 || line == L"no icons")
            {
                return line;
            }
        }
        return std::wstring();
    };

    EXPECT_EQ(drawn(), L"Legend button");
    legend->click = true;
    EXPECT_EQ(map.Update(0.1f, &cursor), 0) << "the map stays open";
    EXPECT_EQ(drawn(), L"Legend table");
    legend->click = false;
    map.Update(0.1f, &cursor);
    EXPECT_EQ(drawn(), L"Legend table") << "open until its close button";
    legend->click = true;
    map.Update(0.1f, &cursor);
    EXPECT_EQ(drawn(), L"Legend button");
    map.Update(0.1f, &cursor);
    EXPECT_EQ(drawn(), L"Legend table");
    EXPECT_EQ(legend->asked, (std::vector<bool>{false, true, true, false}));

    map.Open(0);
    map.m_fAlpha = 1.0f;
    EXPECT_EQ(drawn(), L"Legend button") << "a new opening starts closed";
}
