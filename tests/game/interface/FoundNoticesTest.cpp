// The collection, morphing-object and magic-machine notices over the recording render system, sound system and
// episode, with forms and the glow's model made in the test: the collection kinds, the pop-ups of the first find and
// of the full series, the icons' cross-fade, the glow's strength, drawing order, restart and the forgotten object,
// the freezing windows, the panel's frames that run the glows, and the magic machine that nothing raises.

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <filesystem>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "app/AppGlobals.h"
#include "core/DebugLog.h"
#include "engine/gui/GuiTestSupport.h"
#include "input/InputPlatformNull.h"
#include "interface/BeyondMenu.h"
#include "interface/CollectionMove.h"
#include "interface/CongratulationsMenu.h"
#include "interface/GhostObjectMove.h"
#include "interface/MagicMachineMove.h"
#include "logic/LogicGlobals.h"
#include "play/Logic.h"
#include "saves/InfoPlayer.h"
#include "shell/Game.h"
#include "shell/GamePanel.h"
#include "shell/GamePanelLinks.h"
#include "sound/GameSoundSystem.h"
#include "support/LogCapture.h"
#include "support/PanelEpisodFake.h"
#include "support/RecordingBonusGame.h"
#include "support/SceneLinkFakes.h"

using namespace guitest;
using qorgame::CCollectionMove;
using qorgame::CGhostObjectMove;
using qorgame::CMagicMachineMove;
using qormeshwriter::EMeshFormat;

namespace
{

class CFoundSounds : public qorgame::CGameSoundSystem
{
public:
    bool Play(const std::wstring& name, float, bool) override
    {
        played += (played.empty() ? "" : " ") + Narrow(name);
        return true;
    }
    std::string played;
};

// A background that reports the notice's width for "Window" and draws into the journal.
class CFoundBack : public qorgame::CGUIBackground
{
public:
    using CGUIBackground::CGUIBackground;
    qormath::Rect2<float> GetRectRender(int32_t, int32_t) override
    {
        qormath::Rect2<float> rect;
        rect.width = NameOf(this) == "Window" ? 300.0f : 40.0f;
        return rect;
    }
    bool Render() override
    {
        Journal().push_back(NameOf(this));
        return true;
    }
    void SetAlpha(float value) override { alpha = value; }
    float GetAlpha() override { return alpha; }
    float alpha = 1.0f;
};

// The notice N with journal backgrounds in place of the form's.
template <class N> class CWithFoundBacks : public N
{
protected:
    qorgame::CGUIBaseObject* MakeGUIElement(TiXmlElement* element, bool root, uint32_t flags) override
    {
        if (element->ValueStr() != "Background")
        {
            return N::MakeGUIElement(element, root, flags);
        }
        auto widget = std::make_unique<CFoundBack>(this);
        return widget->Load(element, L"", L"", L"", flags) ? widget.release() : nullptr;
    }
};

using CTestCollection = CWithFoundBacks<CCollectionMove>;
using CTestGhost = CWithFoundBacks<CGhostObjectMove>;
using CTestMachine = CWithFoundBacks<CMagicMachineMove>;

// The texts the two pop-ups were given, in turn.
std::vector<std::string>& Popups()
{
    static std::vector<std::string> popups;
    return popups;
}

// The pop-ups as plain forms that note the texts they are given.
template <class P> class CRecordingPopup : public P
{
public:
    void SetText(const std::wstring& title, const std::wstring& text) override
    {
        Popups().push_back(Narrow(title) + " " + Narrow(text));
    }
    void SetTexts(const std::wstring& titleGroup, const std::wstring& title, const std::wstring& textGroup,
                  const std::wstring& text) override
    {
        Popups().push_back(Narrow(titleGroup) + " " + Narrow(title) + " " + Narrow(textGroup) + " " + Narrow(text));
    }
    void Show() override {}

protected:
    bool LoadProperty(TiXmlElement* element, bool root, uint32_t flags) override
    {
        return qorgame::CGUIForm::LoadProperty(element, root, flags);
    }
    using qorgame::CGUIForm::LoadProperty;
};

using CBeyond = CRecordingPopup<qorgame::CBeyondMenu>;
using CCongratulations = CRecordingPopup<qorgame::CCongratulationsMenu>;


// A scene object that notes its drawing among the render system's calls.
class CFoundObject : public qorgame::CStaticObject3D
{
public:
    explicit CFoundObject(std::vector<std::string>& journal, std::string name) : m_journal(journal), m_name(name) {}
    bool Render() override
    {
        m_journal.push_back(m_name);
        return true;
    }

private:
    std::vector<std::string>& m_journal;
    std::string m_name;
};

const wchar_t* const kCollectionPath = L"data\\interface\\sidebarwindow\\collectionmovemenu.xml";
const wchar_t* const kGhostPath = L"data\\interface\\sidebarwindow\\ghostobjectmovemenu.xml";
const wchar_t* const kMachinePath = L"data\\interface\\sidebarwindow\\magicmachinemovemenu.xml";

class FoundNotices : public GuiTest
{
protected:
    void SetUp() override
    {
        qorcore::InitAllDebugSystemForConsole();
        qorplatform::SetInputPlatform(&input);
        GuiTest::SetUp();
        saved[0] = FovX;
        saved[1] = FovY;
        FovX = 1366.0f;
        FovY = 768.0f;
        SetLogicGameSoundSystem(&sounds);
        qorgame::GetCurrentPlayer() = qorgame::SInfoPlayer();
        qorgame::GetCurrentPlayer().Difficulty.Tutor = true;
        WriteForm("collectionmovemenu.xml",
                  "<Background Name='Window'/><Background Name='ICOBottom'/><Background Name='CloseWindow'/>"
                  "<Label Name='CollectionText'/><Label Name='CollectionCount'/><Background Name='ICO_01'/>"
                  "<Background Name='ICO_02'/><Background Name='ICO_03'/><Background Name='ICO_04'/>"
                  "<Background Name='ICO_05'/><Background Name='ICO_06'/><Background Name='ICO_07'/>"
                  "<Background Name='ICO_08'/>");
        WriteForm("ghostobjectmovemenu.xml",
                  "<Background Name='Window'/><Background Name='ICOBottom'/><Background Name='CloseWindow'/>"
                  "<Label Name='GhostText'/><Label Name='GhostCount'/><Background Name='ICO_01'/>"
                  "<Background Name='ICO_02'/>");
        WriteForm("magicmachinemovemenu.xml",
                  "<Background Name='Window'/><Background Name='ICOBottom'/><Background Name='CloseWindow'/>"
                  "<Label Name='MagicMachineText'/><Label Name='MagicMachineCount'/><Background Name='ICO'/>");
        WriteMesh("morfing_effect.QORM", EMeshFormat::Model, {objtest::OneTriangleModel("A_morfEffectOverlay")});
        Popups().clear();
    }
    void TearDown() override
    {
        qorgame::GetCurrentPlayer() = qorgame::SInfoPlayer();
        SetLogicGameSoundSystem(nullptr);
        FovX = saved[0];
        FovY = saved[1];
        GuiTest::TearDown();
        qorplatform::SetInputPlatform(nullptr);
    }
    void WriteForm(const std::string& file, const std::string& components)
    {
        const std::filesystem::path path = dir / ("game/data/interface/sidebarwindow/" + file);
        std::filesystem::create_directories(path.parent_path());
        ASSERT_TRUE(qortest::WriteFileBytes(path.string(), "<Form Name='" + file + "'><Component>" + components +
                                                               "</Component></Form>"));
        qorfile::CGlobalResourcesManagerGetInstance()->ClearCache();
    }
    template <class N> std::unique_ptr<N> Load(const wchar_t* path)
    {
        auto notice = std::make_unique<N>();
        EXPECT_TRUE(notice->Load(path, 0x1));
        return notice;
    }
    // A game with the two pop-ups registered and loaded (each on some loadable form).
    void RegisterPopups(CGame& game, bool beyond = true, bool congratulations = true)
    {
        if (beyond)
        {
            game.m_windowFactory.RegisterObject<CBeyond>(qorgame::CBeyondMenu::kWindowName);
            ASSERT_TRUE(game.RegisterWindowPr(qorgame::CBeyondMenu::kWindowName, kMachinePath, 0x90009, 0, 0));
            ASSERT_TRUE(game.LoadWindowPr(game.GetWindowInfo(qorgame::CBeyondMenu::kWindowName)));
        }
        if (congratulations)
        {
            game.m_windowFactory.RegisterObject<CCongratulations>(qorgame::CCongratulationsMenu::kWindowName);
            ASSERT_TRUE(
                game.RegisterWindowPr(qorgame::CCongratulationsMenu::kWindowName, kMachinePath, 0x90009, 0, 0));
            ASSERT_TRUE(game.LoadWindowPr(game.GetWindowInfo(qorgame::CCongratulationsMenu::kWindowName)));
        }
    }
    static int32_t& Counter(size_t counter) { return qorgame::GetCurrentPlayer().AchievementCounters[counter].Value; }
    static std::string Label(qorgame::CGUIForm& form, const wchar_t* name)
    {
        return Narrow(dynamic_cast<qorgame::CGUILabel&>(*form.GetChild(name)).GetText());
    }
    static float Alpha(qorgame::CGUIForm& form, const wchar_t* name) { return form.GetChild(name)->GetAlpha(); }
    static float X(qorgame::CGUIForm& form, const wchar_t* name) { return form.GetChild(name)->GetPosition3D().x; }
    // The icons a drawing of the notice shows.
    static std::string IconsDrawn(qorgame::CGUIForm& form)
    {
        Journal().clear();
        form.Render();
        std::string icons;
        for (const std::string& line : Journal())
        {
            if (line.rfind("ICO_", 0) == 0)
            {
                icons += (icons.empty() ? "" : " ") + line;
            }
        }
        Journal().clear();
        return icons;
    }
    // The glow's draw calls (the overlays' shadows and overlays and the found objects), joined with "; ".
    std::string GlowDrawn()
    {
        std::string out;
        for (const std::string& line : Recorder().journal)
        {
            if (line.rfind("shadow", 0) == 0 || line.rfind("overlay", 0) == 0 || line.rfind("object", 0) == 0)
            {
                out += (out.empty() ? "" : "; ") + line;
            }
        }
        Recorder().journal.clear();
        return out;
    }

    qorplatform::CInputPlatformNull input;
    CFoundSounds sounds;
    float saved[2] = {0.0f, 0.0f};
};

// --- The collection notice.

TEST_F(FoundNotices, CollectionKindsCountShowTheirIconAndTheirTotal)
{
    CGame game;
    qorgame::GetCurrentPlayer().Difficulty.Tutor = false;
    struct Case
    {
        int32_t kind;
        int32_t before; // the kind's count before the find
        const char* count;
        const char* icons; // drawn; empty for none
    };
    const Case cases[] = {
        {1, 2, "3/8", "ICO_01"}, {2, 0, "1/7", "ICO_02"}, {3, 6, "7/7", "ICO_03"},  {4, 0, "1/8", "ICO_04"},
        {5, 11, "12/12", "ICO_05"}, {6, 0, "1/0", "ICO_06"}, {7, 0, "1/0", ""},      {8, 0, "1/0", "ICO_08"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.kind);
        qorgame::GetCurrentPlayer().AchievementCounters = {};
        Counter(static_cast<size_t>(c.kind)) = c.before;
        auto notice = Load<CTestCollection>(kCollectionPath);
        notice->OnItemFound(nullptr, c.kind, L"cup");
        ASSERT_TRUE(notice->GetVisible());
        EXPECT_EQ(notice->GetKind(), c.kind);
        EXPECT_EQ(Label(*notice, L"CollectionCount"), c.count);
        EXPECT_EQ(IconsDrawn(*notice), c.icons);
        for (size_t k = 0; k < qorgame::kAchievementCounterCount; ++k)
        {
            EXPECT_EQ(Counter(k), k == static_cast<size_t>(c.kind) ? c.before + 1 : 0) << k;
        }
    }

    // Kinds outside 1 to 8 count nothing and raise nothing; before any item the count label is empty.
    qorgame::GetCurrentPlayer().AchievementCounters = {};
    auto notice = Load<CTestCollection>(kCollectionPath);
    notice->ReLoadTexts();
    EXPECT_EQ(Label(*notice, L"CollectionCount"), "");
    for (int32_t kind : {0, 9, -1})
    {
        notice->OnItemFound(nullptr, kind, L"cup");
        EXPECT_FALSE(notice->GetVisible());
    }
    for (size_t k = 0; k < qorgame::kAchievementCounterCount; ++k)
    {
        EXPECT_EQ(Counter(k), 0) << k;
    }
    notice->Show(9);
    EXPECT_EQ(Label(*notice, L"CollectionCount"), "");
    EXPECT_EQ(IconsDrawn(*notice), "");
}

TEST_F(FoundNotices, CollectionPopupsForTheFirstItemAndTheFullSet)
{
    CGame game;
    RegisterPopups(game);
    const std::string first = "k_collection t_title_collection k_collection t_text_collection";
    const std::string all = "k_collection t_title_collection_all k_collection t_text_collection_all";
    auto notice = Load<CTestCollection>(kCollectionPath);

    // Kinds 1 to 5 in their full numbers, taking the kinds in turn: the first item and the last one open the
    // pop-up, once each.
    std::array<int32_t, 5> left = {8, 7, 7, 8, 12};
    std::vector<std::pair<size_t, std::string>> opened; // item number, texts
    size_t item = 0;
    while (std::any_of(left.begin(), left.end(), [](int32_t n) { return n > 0; }))
    {
        for (size_t k = 0; k < left.size(); ++k)
        {
            if (left[k] == 0)
            {
                continue;
            }
            --left[k];
            Popups().clear();
            game.CloseWindow(qorgame::CBeyondMenu::kWindowName);
            notice->OnItemFound(nullptr, static_cast<int32_t>(k + 1), L"item");
            for (const std::string& texts : Popups())
            {
                EXPECT_TRUE(CGame::IsWindowOpen(qorgame::CBeyondMenu::kWindowName));
                opened.emplace_back(item, texts);
            }
            ++item;
        }
    }
    EXPECT_EQ(item, 42u);
    EXPECT_EQ(opened, (std::vector<std::pair<size_t, std::string>>{{0, first}, {41, all}}));

    // A kind outside 1 to 8 still runs the checks: with the set complete the pop-up opens again.
    Popups().clear();
    notice->OnItemFound(nullptr, 9, L"item");
    EXPECT_EQ(Popups(), std::vector<std::string>{all});

    // One item of kind 6, 7 or 8 makes the full set impossible.
    for (int32_t extra : {6, 7, 8})
    {
        SCOPED_TRACE(extra);
        qorgame::GetCurrentPlayer().AchievementCounters = {};
        const int32_t full[] = {8, 7, 7, 8, 12};
        notice->OnItemFound(nullptr, extra, L"item");
        Popups().clear();
        for (int32_t kind = 1; kind <= 5; ++kind)
        {
            for (int32_t i = 0; i < full[kind - 1]; ++i)
            {
                notice->OnItemFound(nullptr, kind, L"item");
            }
        }
        EXPECT_TRUE(Popups().empty());
    }

    // After one real item, an item of a kind outside 1 to 8 opens the first-item pop-up again. With the tutorial
    // off there are none.
    qorgame::GetCurrentPlayer().AchievementCounters = {};
    notice->OnItemFound(nullptr, 2, L"item");
    Popups().clear();
    notice->OnItemFound(nullptr, 0, L"item");
    EXPECT_EQ(Popups(), std::vector<std::string>{first});
    qorgame::GetCurrentPlayer().AchievementCounters = {};
    qorgame::GetCurrentPlayer().Difficulty.Tutor = false;
    Popups().clear();
    game.CloseWindow(qorgame::CBeyondMenu::kWindowName);
    notice->OnItemFound(nullptr, 2, L"item");
    EXPECT_TRUE(Popups().empty());
    EXPECT_FALSE(CGame::IsWindowOpen(qorgame::CBeyondMenu::kWindowName));
}

// --- The morphing-object notice.

TEST_F(FoundNotices, MorphingObjectsFirstAndThirtieth)
{
    CGame game;
    RegisterPopups(game);
    struct Case
    {
        int32_t before;
        bool tutor;
        const char* count;
        bool hideHint;
        const char* popup; // empty: none
    };
    const Case cases[] = {
        {0, true, "1/30", true, "t_titleFirst t_textFirst"},
        {0, false, "1/30", true, ""},
        {1, true, "2/30", false, ""},
        {29, true, "30/30", false, "t_titleAll t_textAll"},
        {29, false, "30/30", false, ""},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.count);
        game.CloseWindow(qorgame::CBeyondMenu::kWindowName);
        Popups().clear();
        Counter(0) = c.before;
        qorgame::GetCurrentPlayer().Difficulty.Tutor = c.tutor;
        CRecordingSceneEpisode episode;
        auto notice = Load<CTestGhost>(kGhostPath);
        notice->OnObjectFound(&episode);
        EXPECT_TRUE(notice->GetVisible());
        EXPECT_EQ(Counter(0), c.before + 1);
        EXPECT_EQ(Label(*notice, L"GhostCount"), c.count);
        EXPECT_EQ(episode.calls.size(), c.hideHint ? 1u : 0u);
        EXPECT_EQ(std::count(episode.calls.begin(), episode.calls.end(), L"RunAction a_hide_HintMorph 0"),
                  c.hideHint ? 1 : 0);
        EXPECT_EQ(Popups(), *c.popup ? std::vector<std::string>{c.popup} : std::vector<std::string>{});
        EXPECT_EQ(CGame::IsWindowOpen(qorgame::CBeyondMenu::kWindowName), *c.popup != '\0');
    }

    // Without an episode the notice still counts and shows.
    auto notice = Load<CTestGhost>(kGhostPath);
    Counter(0) = 4;
    notice->OnObjectFound(nullptr);
    EXPECT_EQ(Label(*notice, L"GhostCount"), "5/30");
    EXPECT_TRUE(notice->GetVisible());
}

TEST_F(FoundNotices, MorphingIconsCrossFadeEveryFourThirdsOfASecond)
{
    auto notice = Load<CTestGhost>(kGhostPath);
    ASSERT_TRUE(notice->Show());
    struct Step
    {
        float first, second;
    };
    // After 0, 1/3, 2/3, 1 and 4/3 s, then the step that starts the cycle again.
    const Step steps[] = {{1.0f, 0.0f}, {0.5f, 0.5f}, {0.0f, 1.0f}, {0.5f, 0.5f}, {1.0f, 0.0f}, {1.0f, 0.0f}};
    for (size_t i = 0; i < std::size(steps); ++i)
    {
        SCOPED_TRACE(i);
        if (i > 0)
        {
            notice->Update(1.0f / 3.0f, nullptr);
        }
        EXPECT_NEAR(Alpha(*notice, L"ICO_01"), steps[i].first, 1e-4f);
        EXPECT_NEAR(Alpha(*notice, L"ICO_02"), steps[i].second, 1e-4f);
    }
    EXPECT_FLOAT_EQ(notice->GetBlend(), 0.0f);
    // Both icons are drawn at once, whatever the kind.
    Journal().clear();
    notice->Render();
    EXPECT_NE(std::find(Journal().begin(), Journal().end(), "ICO_01"), Journal().end());
    EXPECT_NE(std::find(Journal().begin(), Journal().end(), "ICO_02"), Journal().end());
    // A new raise starts the fade over.
    notice->Update(0.5f, nullptr);
    notice->Show();
    EXPECT_FLOAT_EQ(notice->GetBlend(), 0.0f);
    EXPECT_FLOAT_EQ(Alpha(*notice, L"ICO_01"), 1.0f);
    EXPECT_FLOAT_EQ(Alpha(*notice, L"ICO_02"), 0.0f);
}

// --- The glow.

TEST_F(FoundNotices, GlowStrengthOverItsThreeSecondsAndItsDrawingOrder)
{
    auto collection = Load<CTestCollection>(kCollectionPath);
    auto ghost = Load<CTestGhost>(kGhostPath);
    CFoundObject object(Recorder().journal, "object");
    const qorgame::Mat4f world;
    struct Case
    {
        float time;         // since the start
        const char* alpha;  // of the overlays (half the strength)
        const char* shadow; // of their shadows (a tenth of it), with the colour
    };
    const Case cases[] = {
        {0.15f, "0.25", "0.05(0.3,0.3,1,0.05)"}, {0.3f, "0.5", "0.1(0.3,0.3,1,0.1)"},
        {1.0f, "0.5", "0.1(0.3,0.3,1,0.1)"},     {2.5f, "0.5", "0.1(0.3,0.3,1,0.1)"},
        {2.75f, "0.25", "0.05(0.3,0.3,1,0.05)"},
    };
    struct Notice
    {
        const char* name;
        qorgame::CGUIForm& form;
        bool objectFirst;
    };
    const Notice notices[] = {{"collection", *collection, true}, {"morphing", *ghost, false}};
    for (const Notice& n : notices)
    {
        SCOPED_TRACE(n.name);
        auto* notice = dynamic_cast<CGamePanelCollectionNotice*>(&n.form);
        auto* morph = dynamic_cast<CGamePanelGhostNotice*>(&n.form);
        auto start = [&]
        {
            if (notice != nullptr)
            {
                notice->StartEffect(qorgame::Vec3f(), &object);
            }
            else
            {
                morph->StartEffect(qorgame::Vec3f(), &object);
            }
        };
        auto update = [&](float dt)
        {
            if (notice != nullptr)
            {
                notice->UpdateEffect(dt);
            }
            else
            {
                morph->UpdateEffect(dt);
            }
        };
        auto render = [&] { return notice != nullptr ? notice->RenderEffect(world) : morph->RenderEffect(world); };
        start();
        float now = 0.0f;
        for (const Case& c : cases)
        {
            SCOPED_TRACE(c.time);
            update(c.time - now);
            now = c.time;
            Recorder().journal.clear();
            EXPECT_TRUE(render());
            const std::string overlays = std::string("shadow ") + c.shadow + "; overlay " + c.alpha + "; shadow " +
                                         c.shadow + "; overlay " + c.alpha;
            EXPECT_EQ(GlowDrawn(), n.objectFirst ? "object; " + overlays : overlays + "; object");
        }
        // At 3 s the glow still runs; just after, the answer turns false, and that last drawing still shows the
        // object, with the overlays faded out rather than below zero.
        update(0.25f);
        Recorder().journal.clear();
        EXPECT_TRUE(render());
        update(0.01f);
        Recorder().journal.clear();
        EXPECT_FALSE(render());
        const std::string drawn = GlowDrawn();
        EXPECT_NE(drawn.find("object"), std::string::npos) << drawn;
        EXPECT_NE(drawn.find("overlay 0;"), std::string::npos) << drawn;
        // Past its end the glow's time stands still.
        update(1.0f);
        Recorder().journal.clear();
        EXPECT_FALSE(render());
    }
}

TEST_F(FoundNotices, TheOverlaysTurnAgainstEachOtherAtTheGlowsPlace)
{
    auto collection = Load<CTestCollection>(kCollectionPath);
    qorgame::CNoticeGlow& glow = collection->GetGlow();
    ASSERT_EQ(glow.GetOverlays().size(), 2u);
    CFoundObject first(Recorder().journal, "object first");
    CFoundObject second(Recorder().journal, "object second");
    collection->StartEffect(qorgame::Vec3f(10.0f, 0.0f, 20.0f), &first);
    collection->UpdateEffect(2.0f);
    // A second find within the 3 s restarts the glow at the new object and place.
    collection->StartEffect(qorgame::Vec3f(-40.0f, 0.0f, 5.0f), &second);
    EXPECT_FLOAT_EQ(glow.GetTime(), 0.0f);
    collection->UpdateEffect(0.5f);
    qorgame::Mat4f world;
    Recorder().journal.clear();
    EXPECT_TRUE(collection->RenderEffect(world));
    const std::string drawn = GlowDrawn();
    EXPECT_EQ(drawn.find("object first"), std::string::npos) << drawn;
    EXPECT_EQ(drawn.rfind("object second", 0), 0u) << drawn;
    for (size_t i = 0; i < 2; ++i)
    {
        SCOPED_TRACE(i);
        const qorgame::Vec3f at = glow.GetOverlays()[i]->GetPosition3D();
        EXPECT_FLOAT_EQ(at.x, -40.0f);
        EXPECT_FLOAT_EQ(at.z, 5.0f);
        // Half a radian, one way for the first overlay and the other way for the second.
        const qorgame::Vec3f direction = glow.GetOverlays()[i]->GetDirection3D();
        EXPECT_NEAR(direction.x, std::cos(0.5f), 1e-4f);
        EXPECT_NEAR(direction.z, i == 0 ? std::sin(0.5f) : -std::sin(0.5f), 1e-4f);
    }
    // Stopped, the glow answers false and starts over at 0.
    collection->StopEffect();
    EXPECT_FALSE(glow.IsRunning());
    EXPECT_FLOAT_EQ(glow.GetTime(), 0.0f);
    EXPECT_FALSE(collection->RenderEffect(world));
    // Without a scene object the glow draws the overlays alone.
    collection->StartEffect(qorgame::Vec3f(), nullptr);
    collection->UpdateEffect(1.0f);
    Recorder().journal.clear();
    EXPECT_TRUE(collection->RenderEffect(world));
    EXPECT_EQ(GlowDrawn(), "shadow 0.1(0.3,0.3,1,0.1); overlay 0.5; shadow 0.1(0.3,0.3,1,0.1); overlay 0.5");
}

TEST_F(FoundNotices, AnObjectTheSceneDeletesIsNoLongerDrawnByTheGlow)
{
    CGamePanel panel;
    auto collection = std::make_shared<CTestCollection>();
    auto ghost = std::make_shared<CTestGhost>();
    ASSERT_TRUE(collection->Load(kCollectionPath, 0x1));
    ASSERT_TRUE(ghost->Load(kGhostPath, 0x1));
    panel.m_pCollectionMove = collection;
    panel.m_pGhostObjectMove = ghost;
    auto found = std::make_unique<CFoundObject>(Recorder().journal, "object found");
    CFoundObject other(Recorder().journal, "object other");
    collection->StartEffect(qorgame::Vec3f(), found.get());
    ghost->StartEffect(qorgame::Vec3f(), found.get());

    // Another object going changes nothing.
    panel.ForgetObject(&other);
    panel.ForgetObject(nullptr);
    EXPECT_EQ(collection->GetGlow().GetObject(), found.get());
    EXPECT_EQ(ghost->GetGlow().GetObject(), found.get());

    panel.ForgetObject(found.get());
    found.reset();
    qorgame::Mat4f world;
    for (int frame = 0; frame < 2; ++frame)
    {
        collection->UpdateEffect(0.5f);
        ghost->UpdateEffect(0.5f);
        Recorder().journal.clear();
        EXPECT_TRUE(collection->RenderEffect(world));
        EXPECT_TRUE(ghost->RenderEffect(world));
        const std::string drawn = GlowDrawn();
        EXPECT_EQ(drawn.find("object"), std::string::npos) << drawn;
        EXPECT_NE(drawn.find("overlay 0.5"), std::string::npos) << drawn;
    }
    panel.m_pCollectionMove.reset();
    panel.m_pGhostObjectMove.reset();
}

TEST_F(FoundNotices, AGlowModelThatFailsIsLoggedAndKept)
{
    std::filesystem::remove(dir / "game/morfing_effect.QORM");
    qorfile::CGlobalResourcesManagerGetInstance()->ClearCache();
    qortest::LogCapture log;
    auto ghost = Load<CTestGhost>(kGhostPath);
    const std::string text = log.Text();
    EXPECT_EQ(qortest::CountOf(text, "Load Morf Model Back Anim"), 2u) << text;
    ASSERT_EQ(ghost->GetGlow().GetOverlays().size(), 2u);
    ghost->StartEffect(qorgame::Vec3f(5.0f, 0.0f, 6.0f), nullptr);
    EXPECT_FLOAT_EQ(ghost->GetGlow().GetOverlays()[1]->GetPosition3D().x, 5.0f);
    ghost->UpdateEffect(1.0f);
    EXPECT_TRUE(ghost->RenderEffect(qorgame::Mat4f()));
}

// --- Freezing.

TEST_F(FoundNotices, NoticesStandStillWhileTheirPopupIsOpen)
{
    CGame game;
    RegisterPopups(game);
    auto collection = Load<CTestCollection>(kCollectionPath);
    auto ghost = Load<CTestGhost>(kGhostPath);
    auto machine = Load<CTestMachine>(kMachinePath);
    struct Notice
    {
        qorgame::CGUIForm& form;
        qorgame::CSlideNotice& slide;
        const wchar_t* frozenBy;
        const wchar_t* other;
        const char* openSounds;
    };
    const Notice notices[] = {
        {*collection, collection->GetNotice(), qorgame::CBeyondMenu::kWindowName,
         qorgame::CCongratulationsMenu::kWindowName, "I_CollectionMoveMenuPredmet I_CollectionMoveMenu"},
        {*ghost, ghost->GetNotice(), qorgame::CBeyondMenu::kWindowName, qorgame::CCongratulationsMenu::kWindowName,
         "I_MorfingMoveMenuPredmet I_MorfingMoveMenu"},
        {*machine, machine->GetNotice(), qorgame::CCongratulationsMenu::kWindowName,
         qorgame::CBeyondMenu::kWindowName, "I_MagicMashineMoveMenuPredmet I_MagicMashineMoveMenu"},
    };
    collection->Show(1);
    ghost->Show();
    machine->Show();
    for (const Notice& n : notices)
    {
        SCOPED_TRACE(Narrow(n.frozenBy));
        sounds.played.clear();
        n.form.Update(0.5f, nullptr);
        EXPECT_EQ(sounds.played, n.openSounds);
        const float x = X(n.form, L"Window");
        const float blend = ghost->GetBlend();
        ASSERT_TRUE(game.OpenWindow(n.frozenBy, L""));
        for (int i = 0; i < 3; ++i)
        {
            n.form.Update(0.5f, nullptr);
        }
        EXPECT_FLOAT_EQ(n.slide.m_fPhase, 0.5f);
        EXPECT_FLOAT_EQ(X(n.form, L"Window"), x);
        EXPECT_FLOAT_EQ(ghost->GetBlend(), blend);
        game.CloseWindow(n.frozenBy);
        // The other pop-up does not hold it.
        ASSERT_TRUE(game.OpenWindow(n.other, L""));
        n.form.Update(0.25f, nullptr);
        game.CloseWindow(n.other);
        n.form.Update(0.25f, nullptr);
        EXPECT_FLOAT_EQ(n.slide.m_fPhase, 1.0f);
        EXPECT_NE(X(n.form, L"Window"), x);
    }
    // The glow runs on while the notice stands still.
    ASSERT_TRUE(game.OpenWindow(qorgame::CBeyondMenu::kWindowName, L""));
    collection->StartEffect(qorgame::Vec3f(), nullptr);
    collection->UpdateEffect(1.0f);
    EXPECT_FLOAT_EQ(collection->GetGlow().GetTime(), 1.0f);
}

// --- The magic machine.

TEST_F(FoundNotices, TheMagicMachineStaysHiddenUntilAPartIsFound)
{
    auto machine = Load<CTestMachine>(kMachinePath);
    // What the panel does every frame, at a screen change and at a new game.
    Journal().clear();
    for (int i = 0; i < 10; ++i)
    {
        machine->Update(0.5f, nullptr);
        machine->Render();
    }
    FovX = 1536.0f;
    machine->ReInitChangeFov();
    machine->Hide();
    EXPECT_FALSE(machine->GetVisible());
    EXPECT_TRUE(Journal().empty());
    EXPECT_TRUE(sounds.played.empty());
    EXPECT_FLOAT_EQ(machine->GetNotice().m_fPhase, 0.0f);

    // PlaceAt and RenderElements work whether it shows or not.
    machine->PlaceAt(10.0f, -20.0f);
    size_t placed = 0;
    for (const qorgame::SNoticeElement& element : machine->GetNotice().m_vecElements)
    {
        for (qorgame::CBaseGeometryObject* object : {static_cast<qorgame::CBaseGeometryObject*>(element.pBack),
                                                     static_cast<qorgame::CBaseGeometryObject*>(element.pLabel)})
        {
            if (object != nullptr)
            {
                ++placed;
                EXPECT_FLOAT_EQ(object->GetPosition3D().x, element.vShown.x + 10.0f);
                EXPECT_FLOAT_EQ(object->GetPosition3D().z, element.vShown.z - 20.0f);
            }
        }
    }
    EXPECT_EQ(placed, 6u);
    machine->RenderElements();
    EXPECT_EQ(TakeJournal(), "Window, ICOBottom, CloseWindow, ICO");
}

TEST_F(FoundNotices, ThePanelsFramesRunTheGlowsAndLeaveTheMagicMachineHidden)
{
    CLogic logic;
    g_pCurrentLogic = &logic;
    struct SLogicScope
    {
        ~SLogicScope() { g_pCurrentLogic = nullptr; }
    } logicScope;
    std::vector<std::wstring> calls;
    qortest::CRecordingPanelEpisod episode(&calls);
    CGamePanel panel;
    panel.SetEpisode(&episode);
    auto machine = std::make_shared<CTestMachine>();
    ASSERT_TRUE(machine->Load(kMachinePath, 0x1));
    panel.m_pMagicMachineMove = machine;
    auto frames = [&]
    {
        Journal().clear();
        for (int i = 0; i < 3; ++i)
        {
            panel.Update(0.25f, nullptr);
            panel.Render();
            panel.RenderOverlays();
        }
        const bool drawn = std::find(Journal().begin(), Journal().end(), "ICO") != Journal().end();
        Journal().clear();
        return drawn;
    };
    EXPECT_FALSE(frames());
    panel.ReInitChangeFov();
    panel.ResetForNewGame();
    EXPECT_FALSE(frames());
    EXPECT_FALSE(machine->GetVisible());
    EXPECT_FLOAT_EQ(machine->GetNotice().m_fPhase, 0.0f);
    EXPECT_TRUE(sounds.played.empty());

    // Raised, the same frames move and draw it, and the panel's reset hides it again.
    machine->Show();
    EXPECT_TRUE(frames());
    EXPECT_FLOAT_EQ(machine->GetNotice().m_fPhase, 0.75f);
    panel.ResetForNewGame();
    EXPECT_FALSE(machine->GetVisible());
    EXPECT_FALSE(frames());

    // The glows of the two other notices run on the panel's frames.
    auto collection = std::make_shared<CTestCollection>();
    auto ghost = std::make_shared<CTestGhost>();
    ASSERT_TRUE(collection->Load(kCollectionPath, 0x1));
    ASSERT_TRUE(ghost->Load(kGhostPath, 0x1));
    panel.m_pCollectionMove = collection;
    panel.m_pGhostObjectMove = ghost;
    collection->StartEffect(qorgame::Vec3f(), nullptr);
    ghost->StartEffect(qorgame::Vec3f(), nullptr);
    frames();
    EXPECT_FLOAT_EQ(collection->GetGlow().GetTime(), 0.75f);
    EXPECT_FLOAT_EQ(ghost->GetGlow().GetTime(), 0.75f);
    panel.m_pCollectionMove.reset();
    panel.m_pGhostObjectMove.reset();
    panel.m_pMagicMachineMove.reset();
    panel.SetEpisode(nullptr);
}

TEST_F(FoundNotices, TheFirstMagicMachinePartHidesTheHintAndCongratulates)
{
    for (bool registered : {true, false})
    {
        SCOPED_TRACE(registered ? "with the pop-up" : "without it");
        qorgame::GetCurrentPlayer().AchievementCounters = {};
        Popups().clear();
        CGame game;
        RegisterPopups(game, true, registered);
        auto machine = Load<CTestMachine>(kMachinePath);
        CRecordingSceneEpisode episode;
        machine->OnPartFound(&episode);
        EXPECT_TRUE(machine->GetVisible());
        EXPECT_EQ(Label(*machine, L"MagicMachineCount"), "1/0");
        EXPECT_EQ(episode.calls, std::vector<std::wstring>{L"RunAction a_hide_HintMagicMachine 0"});
        EXPECT_EQ(Popups(), registered ? std::vector<std::string>{"t_title_mm t_text_mm"}
                                       : std::vector<std::string>{});
        EXPECT_EQ(CGame::IsWindowOpen(qorgame::CCongratulationsMenu::kWindowName), registered);

        // Later parts count on and congratulate no more: the machine's total is not known.
        Popups().clear();
        for (int i = 0; i < 3; ++i)
        {
            machine->OnPartFound(&episode);
        }
        EXPECT_EQ(Label(*machine, L"MagicMachineCount"), "4/0");
        EXPECT_TRUE(Popups().empty());
        EXPECT_EQ(episode.calls.size(), 1u);
    }
}

TEST_F(FoundNotices, TheBonusGameCountersRefreshOnlyInTheReplaySlots)
{
    // Slots 3 and 4 replay the main game and the bonus chapter from those parts' data folders (1 and 2), so only the
    // profile's slot tells a replay.
    CLogic logic;
    g_pCurrentLogic = &logic;
    struct SLogicScope
    {
        ~SLogicScope()
        {
            g_pCurrentLogic = nullptr;
            qorgame::GetCurrentPlayer().CurrentEpisode = 0;
        }
    } logicScope;
    auto links = std::make_shared<CGamePanelLinks>();
    auto bonus = std::make_shared<qortest::CRecordingBonusGame>();
    links->Panel().m_pBonusGameWindow = bonus;
    logic.m_pGamePanel = links;
    for (int32_t slot = 0; slot < 5; ++slot)
    {
        qorgame::GetCurrentPlayer().CurrentEpisode = slot;
        logic.m_GamePart = slot % 3 + 1;
        bonus->refreshes = 0;
        qorgame::RefreshBonusGameCounters();
        EXPECT_EQ(bonus->refreshes, slot >= 3 ? 1 : 0) << slot;
    }
    logic.m_pGamePanel.reset();
}

} // namespace
