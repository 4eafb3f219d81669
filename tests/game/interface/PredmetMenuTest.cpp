// The found-object counter over the recording render system, a recording game sound system and a scripted mouse:
// the count label by held and needed pieces, the three item tables and an unknown name, the grow and shrink as a
// timeline at a fixed frame time, the ways the player sends the item away, the choice of the found sound with a
// seeded generator, the object place from a transform file, the text reload, the release, and the panel's holder.

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "core/DebugLog.h"
#include "core/Random.h"
#include "engine/gui/GuiWidgetSupport.h"
#include "gui/GUILabel.h"
#include "interface/PanelPredmetMenu.h"
#include "interface/PredmetMenu.h"
#include "logic/LogicGlobals.h"
#include "play/Logic.h"
#include "saves/InfoPlayer.h"
#include "support/LogCapture.h"
#include "support/RecordingSoundGroups.h"

using namespace guitest;
using qorgame::CPredmetMenu;
using qormeshwriter::EMeshFormat;

namespace
{

constexpr float kX = 100.0f;
constexpr float kY = -5.0f;
constexpr float kZ = 40.0f;
constexpr uint32_t kPartialArgb = 0xFFFF3434u;
constexpr uint32_t kFullArgb = 0xFFFFFFFFu;

// An OK button whose click the test sets.
class CClickButton : public qorgame::CGUIBaseObject
{
public:
    uint32_t GetEvent() override { return clicked ? qorgame::kGuiMouseUp : 0u; }
    void ClearState() override { clicked = false; }
    bool clicked = false;
};

class CTestPredmetMenu : public CPredmetMenu
{
public:
    using CPredmetMenu::m_okButton;
};

// The first Rand() after this seed answers r.
void SeedForNextRand(int r)
{
    // The generator's step is state x 214013 + 2531011 (mod 2^32) and answers bits 16 to 30 of the new state.
    uint32_t inverse = 1;
    for (int i = 0; i < 5; ++i)
    {
        inverse *= 2u - 214013u * inverse;
    }
    const uint32_t next = (static_cast<uint32_t>(r) << 16) | 0x1234u;
    qorcore::SeedRand((next - 2531011u) * inverse);
}

std::string Text(qorgame::CGUILabel* label)
{
    return Narrow(label->GetText());
}

class PredmetMenu : public GuiWidgetTest
{
protected:
    void SetUp() override
    {
        GuiWidgetTest::SetUp();
        qorcore::InitAllDebugSystemForConsole();
        WriteMesh("i_game_panel.qorm", EMeshFormat::Model, {objtest::OneTriangleModel("S_ScreenAlpha")});
        WritePlace(placeName);
        WriteMesh("items.qorm", EMeshFormat::Model,
                  {objtest::OneTriangleModel("S_key"), objtest::OneTriangleModel("S_map"),
                   objtest::OneTriangleModel("S_lamp")});
        qorgame::GetCurrentPlayer() = qorgame::SInfoPlayer();
        g_pCurrentLogic = &logic;
        logic.m_PredmetsPush[L"key"].Model = Model("S_key");
        logic.m_PredmetsPush[L"key"].TextPanel = L"Old key";
        logic.m_PredmetsPush[L"nomodel"].TextPanel = L"Nothing to see";
        logic.m_PredmetsRegion[L"map"].Model = Model("S_map");
        logic.m_PredmetsRegion[L"map"].TextPanel = L"Map";
        logic.m_PredmetsBack[L"lamp"].Model = Model("S_lamp");
        logic.m_PredmetsBack[L"lamp"].TextPanel = L"Lamp";
        SetLogicGameSoundSystem(&sounds);
        window = std::make_unique<CTestPredmetMenu>();
        if (placeName == "objectplace_t")
        {
            ASSERT_TRUE(LoadWindow(*window));
        }
    }
    void TearDown() override
    {
        window.reset();
        SetLogicGameSoundSystem(nullptr);
        g_pCurrentLogic = nullptr;
        logic.Clear();
        qorgame::GetCurrentPlayer() = qorgame::SInfoPlayer();
        qorgame::DebugSkipMode = 0;
        GuiWidgetTest::TearDown();
    }
    void WritePlace(const std::string& name)
    {
        qormeshwriter::SModelDesc place = objtest::OneTriangleModel(name);
        place.indices = {0, 1, 2};
        place.transform[12] = kX;
        place.transform[13] = kY;
        place.transform[14] = kZ;
        WriteMesh("objects_found_window.QORT", EMeshFormat::Triangles, {place});
    }
    LogicMeshPtr Model(const char* name)
    {
        auto mesh = std::make_shared<qorcore::CMesh>();
        EXPECT_TRUE(rs->LoadMesh(L"items.qorm", *mesh, std::wstring(name, name + std::strlen(name)), 1u)) << name;
        return mesh;
    }
    bool LoadWindow(CPredmetMenu& target, const char* components = kComponents)
    {
        form.Clear();
        form.Parse((std::string("<Form Name='pm'><Component>") + components + "</Component></Form>").c_str());
        return target.Load(form.RootElement(), 0u);
    }
    // Frames of `dt`: per frame the answer ('0', 'D' for -1, 'E' for -2) and, when given, the left button's
    // states of the frame ("1" down, "2" held, "4" up).
    std::string Frames(int count, float dt = 0.05f, const std::vector<std::string>& buttons = {})
    {
        std::string answers;
        for (int i = 0; i < count; ++i)
        {
            mouse.frame = i < static_cast<int>(buttons.size()) ? buttons[static_cast<size_t>(i)] : "";
            const int32_t answer = window->Update(dt, nullptr);
            answers += answer == 0 ? '0' : answer == -1 ? 'D' : answer == -2 ? 'E' : '?';
        }
        mouse.frame.clear();
        return answers;
    }
    std::vector<std::wstring> Found()
    {
        std::vector<std::wstring> found;
        for (const std::wstring& line : journal)
        {
            if (line.find(L"I_Poluchenie_obekta_") != std::wstring::npos)
            {
                found.push_back(line);
            }
        }
        return found;
    }

    static constexpr const char* kComponents = "<Label Name='Text'><Font Name='Mono'/><Text Value=''/></Label>"
                                               "<Label Name='LTextCountPredmets'><Font Name='Mono'/>"
                                               "<Text Value=''/></Label>";
    std::string placeName = "objectplace_t";
    CLogic logic;
    std::vector<std::wstring> journal;
    qortest::CRecordingGameSounds sounds{&journal};
    TiXmlDocument form;
    std::unique_ptr<CTestPredmetMenu> window;
};

TEST_F(PredmetMenu, CountLabelByHeldAndNeeded)
{
    struct Case
    {
        int32_t count;
        int32_t total; // 0: the item is not in the inventory
        const char* text;
        uint32_t colour;
        bool shown;
    };
    const Case cases[] = {
        // Nothing held, or one of one: no count.
        {0, 3, "", 0, false},
        {-2, 0, "", 0, false},
        {1, 1, "", 0, false},
        {1, 0, "", 0, false},
        // Part of a collection: held/needed in the partial colour.
        {1, 2, "1/2", kPartialArgb, true},
        {2, 3, "2/3", kPartialArgb, true},
        {11, 12, "11/12", kPartialArgb, true},
        // Several held of a single item, or the collection complete: the number in the full colour.
        {2, 1, "2", kFullArgb, true},
        {2, 0, "2", kFullArgb, true},
        {3, 3, "3", kFullArgb, true},
        {5, 2, "5", kFullArgb, true},
    };
    for (const Case& c : cases)
    {
        qorgame::GetCurrentPlayer() = qorgame::SInfoPlayer();
        if (c.total > 0)
        {
            qorgame::GetCurrentPlayer().AddPredmet(L"key", 1, c.total);
        }
        ASSERT_TRUE(window->SetPredmet(L"key", c.count)) << c.count << "/" << c.total;
        qorgame::CGUILabel* label = window->GetCountLabel();
        EXPECT_EQ(Text(label), c.text) << c.count << "/" << c.total;
        EXPECT_EQ(label->GetVisible(), c.shown) << c.count << "/" << c.total;
        if (c.shown)
        {
            EXPECT_EQ(label->GetColorText(), c.colour) << c.count << "/" << c.total;
        }
        EXPECT_EQ(window->GetPredmetCount(), c.count);
        EXPECT_EQ(Text(window->GetNameLabel()), "Old key");
    }
}

TEST_F(PredmetMenu, RegionAndBackItemsNeverCountAndUnknownNamesChangeOnlyTheCount)
{
    qorgame::GetCurrentPlayer().AddPredmet(L"map", 1, 5);
    const struct
    {
        const wchar_t* name;
        const char* text;
    } items[] = {{L"map", "Map"}, {L"lamp", "Lamp"}};
    for (const auto& item : items)
    {
        ASSERT_TRUE(window->SetPredmet(L"key", 2)); // a count shown before
        ASSERT_TRUE(window->SetPredmet(item.name, 4));
        EXPECT_EQ(Text(window->GetCountLabel()), "");
        EXPECT_FALSE(window->GetCountLabel()->GetVisible());
        EXPECT_EQ(window->GetPredmetCount(), 1);
        EXPECT_EQ(Text(window->GetNameLabel()), item.text);
        EXPECT_STREQ(window->GetPredmetName(), item.name);
        EXPECT_EQ(window->GetShowState(), CPredmetMenu::kAppearing);
    }

    // An item known to no table: the counter stays as it was, but for the count label the first step cleared.
    ASSERT_TRUE(window->SetPredmet(L"key", 3));
    Frames(2);
    const float phase = window->GetShowPhase();
    const float scale = window->GetModelMatrix().m[0][0];
    Widgets().journal.clear();
    std::string log;
    {
        qortest::LogCapture capture;
        EXPECT_FALSE(window->SetPredmet(L"ghost", 2));
        log = capture.Text();
    }
    EXPECT_NE(log.find("SetPredmet. No find logic push or region or back predmet."), std::string::npos) << log;
    EXPECT_EQ(Text(window->GetCountLabel()), "");
    EXPECT_FALSE(window->GetCountLabel()->GetVisible());
    EXPECT_STREQ(window->GetPredmetName(), L"key");
    EXPECT_EQ(window->GetPredmetCount(), 3);
    EXPECT_EQ(window->GetShowState(), CPredmetMenu::kAppearing);
    EXPECT_FLOAT_EQ(window->GetShowPhase(), phase);
    EXPECT_FLOAT_EQ(window->GetModelMatrix().m[0][0], scale);
    EXPECT_EQ(Text(window->GetNameLabel()), "Old key");

    // Without the logic no name is known.
    g_pCurrentLogic = nullptr;
    EXPECT_FALSE(window->SetPredmet(L"key", 1));
    g_pCurrentLogic = &logic;

    // An item without a model still shows its text.
    EXPECT_TRUE(window->SetPredmet(L"nomodel", 1));
    EXPECT_EQ(Text(window->GetNameLabel()), "Nothing to see");
}

TEST_F(PredmetMenu, GrowsStandsAndShrinksAtSevenRadiansASecond)
{
    qorgame::GetCurrentPlayer().AddPredmet(L"key", 1, 3);
    ASSERT_TRUE(window->SetPredmet(L"key", 2));
    EXPECT_EQ(journal, std::vector<std::wstring>({L"Play I_Otkrytie_okna 0 1"}));
    journal.clear();
    // The start: half size, transparent, the model half-way to its place.
    EXPECT_FLOAT_EQ(window->GetScaleX(), 0.5f);
    EXPECT_FLOAT_EQ(window->GetScaleZ(), 0.5f);
    EXPECT_FLOAT_EQ(window->GetAlpha(), 0.0f);
    EXPECT_FLOAT_EQ(window->GetScreenDim()->GetAlpha(), 0.0f);
    EXPECT_FLOAT_EQ(window->GetModel().GetAlphaAll(), 0.0f);
    EXPECT_EQ(window->GetFeatherPush(), 1);
    EXPECT_FLOAT_EQ(window->GetGearPower(), 1.0f);
    EXPECT_FLOAT_EQ(window->GetModelMatrix().m[0][0], 0.5f);
    EXPECT_FLOAT_EQ(window->GetModelMatrix().m[3][0], 0.5f * kX);
    EXPECT_FLOAT_EQ(window->GetModelMatrix().m[3][2], 0.5f * kZ + 50.0f);
    EXPECT_FLOAT_EQ(window->GetCountLabel()->GetPosition3D().x, 0.5f * kX);
    EXPECT_FLOAT_EQ(window->GetCountLabel()->GetPosition3D().y, kY + 1.0f);

    // Appearing: 0.35 rad a frame; the fifth frame passes a quarter turn and stands still.
    const char* const appear = "11110";
    for (int frame = 0; frame < 5; ++frame)
    {
        ASSERT_EQ(Frames(1), "0");
        EXPECT_EQ(window->GetShowState(), appear[frame] - '0') << frame;
        const float c = frame < 4 ? std::sin(0.35f * static_cast<float>(frame + 1)) : 1.0f;
        const float s = 0.5f + 0.5f * c;
        const qormath::Mat4<float>& m = window->GetModelMatrix();
        EXPECT_NEAR(m.m[0][0], s, 1e-5f) << frame;
        EXPECT_NEAR(m.m[2][2], s, 1e-5f) << frame;
        EXPECT_NEAR(m.m[1][1], 1.0f, 1e-6f) << frame;
        EXPECT_NEAR(m.m[3][0], kX * s, 1e-4f) << frame;
        EXPECT_NEAR(m.m[3][1], kY, 1e-5f) << frame;
        EXPECT_NEAR(m.m[3][2], kZ * s + 100.0f * s, 1e-4f) << frame;
        EXPECT_NEAR(window->GetScaleX(), s, 1e-5f) << frame;
        EXPECT_NEAR(window->GetPosition3D().z, 100.0f * s, 1e-4f) << frame;
        EXPECT_NEAR(window->GetModel().GetAlphaAll(), c, 1e-5f) << frame;
        EXPECT_NEAR(window->GetAlpha(), c, 1e-5f) << frame;
        EXPECT_FLOAT_EQ(window->GetScreenDim()->GetAlpha(), 0.0f) << frame;
        EXPECT_FLOAT_EQ(window->GetCountLabel()->GetPosition3D().x, kX) << frame;
        EXPECT_FLOAT_EQ(window->GetCountLabel()->GetPosition3D().z, kZ) << frame;
        // The found sound plays once, on the frame the counter comes to stand.
        EXPECT_EQ(Found().size(), frame < 4 ? 0u : 1u) << frame;
    }
    EXPECT_FLOAT_EQ(window->GetShowPhase(), 1.5707963f);
    EXPECT_EQ(window->GetFeatherPush(), 0);
    EXPECT_EQ(window->GetModel().GetTypeSmooth(0, false), CPredmetMenu::kSmoothStill);

    // Standing still: the model at full size 100 units above the place, then the count label over it.
    EXPECT_EQ(Frames(3), "000");
    EXPECT_EQ(Found().size(), 1u);
    Widgets().journal.clear();
    EXPECT_TRUE(window->Render());
    const std::string still = Widgets().Take();
    const size_t world = still.find("world 100 -5 140; mesh full");
    ASSERT_NE(world, std::string::npos) << still;
    EXPECT_NE(still.find("'2/3'", world), std::string::npos) << still;

    // Press and release: the shrink, during which the model is not drawn.
    journal.clear();
    EXPECT_EQ(Frames(2, 0.05f, {"1", "4"}), "0D");
    EXPECT_EQ(journal, std::vector<std::wstring>({L"Play I_Zakrytie_okna 0 1"}));
    EXPECT_FLOAT_EQ(window->GetAlpha(), 1.0f);
    EXPECT_FLOAT_EQ(window->GetScaleX(), 1.0f);
    EXPECT_EQ(window->GetModel().GetTypeSmooth(0, false), CPredmetMenu::kSmoothMoving);
    EXPECT_FALSE(window->GetCountLabel()->GetVisible());
    for (int frame = 0; frame < 5; ++frame)
    {
        ASSERT_EQ(Frames(1), frame < 4 ? "0" : "E") << frame;
        const float c = frame < 4 ? std::sin(0.35f * static_cast<float>(frame + 1)) : 1.0f;
        const float s = 1.0f - 0.5f * c;
        EXPECT_NEAR(window->GetModelMatrix().m[0][0], s, 1e-5f) << frame;
        EXPECT_NEAR(window->GetModelMatrix().m[3][2], kZ * s + 100.0f * s, 1e-4f) << frame;
        EXPECT_NEAR(window->GetScaleZ(), s, 1e-5f) << frame;
        EXPECT_NEAR(window->GetAlpha(), 1.0f - c * c, 1e-5f) << frame;
        EXPECT_FLOAT_EQ(window->GetModel().GetAlphaAll(), 1.0f) << frame;
        if (frame < 4)
        {
            Widgets().journal.clear();
            window->Render();
            const std::string drawn = Widgets().Take();
            EXPECT_EQ(drawn.find("world 100"), std::string::npos) << frame << ": " << drawn;
        }
    }
    EXPECT_FALSE(window->GetVisible());
    EXPECT_EQ(Frames(3), "EEE");

    // The next item grows again from the start.
    ASSERT_TRUE(window->SetPredmet(L"map", 1));
    EXPECT_TRUE(window->GetVisible());
    EXPECT_EQ(Frames(1), "0");
}

TEST_F(PredmetMenu, SecondItemWhileShowingRestartsTheAppear)
{
    ASSERT_TRUE(window->SetPredmet(L"key", 1));
    EXPECT_EQ(Frames(3), "000");
    ASSERT_TRUE(window->SetPredmet(L"lamp", 1));
    EXPECT_EQ(window->GetShowState(), CPredmetMenu::kAppearing);
    EXPECT_FLOAT_EQ(window->GetShowPhase(), 0.0f);
    EXPECT_FLOAT_EQ(window->GetScaleX(), 0.5f);
    EXPECT_FLOAT_EQ(window->GetModel().GetAlphaAll(), 0.0f);
    EXPECT_EQ(Text(window->GetNameLabel()), "Lamp");
    EXPECT_EQ(Frames(5), "00000");
    EXPECT_EQ(window->GetShowState(), CPredmetMenu::kStill);
    EXPECT_EQ(Found().size(), 1u);
}

TEST_F(PredmetMenu, WaysToSendTheItemAway)
{
    struct Case
    {
        const char* name;
        std::vector<std::string> buttons; // from the first frame after the item is shown
        bool clickOk;                     // "BOk" reports a click from the first still frame
        int32_t skip;
        const char* answers;
    };
    const Case cases[] = {
        // A press that began while the counter grew does not count when released after it stands.
        {"press while appearing", {"1", "2", "2", "2", "2", "4", "", ""}, false, 0, "00000000"},
        {"press and release still",
         {"", "", "", "", "", "1", "2", "4", ""},
         false,
         0,
         "00000"
         "00D00"},
        {"press and release in one frame", {"", "", "", "", "", "14"}, false, 0, "00000D"},
        {"release without a press", {"", "", "", "", "", "4", "4"}, false, 0, "0000000"},
        {"OK button", {}, true, 0, "00000D00"},
        {"skip mode", {}, false, 2, "00000D00"},
        {"skip mode 1", {}, false, 1, "00000D"},
        // After the click the shrink runs its five frames and then answers -2 until the next item.
        {"to the end",
         {"", "", "", "", "", "1", "4"},
         false,
         0,
         "00000"
         "0D0000EEE"},
    };
    for (const Case& c : cases)
    {
        CClickButton button;
        window->m_okButton = c.clickOk ? &button : nullptr;
        button.clicked = c.clickOk;
        qorgame::DebugSkipMode = 0;
        ASSERT_TRUE(window->SetPredmet(L"key", 1)) << c.name;
        // The skip mode acts only once the counter stands.
        qorgame::DebugSkipMode = c.skip;
        EXPECT_EQ(Frames(static_cast<int>(std::strlen(c.answers)), 0.05f, c.buttons), c.answers) << c.name;
        EXPECT_FALSE(button.clicked && c.clickOk) << c.name << ": the click is cleared";
        window->m_okButton = nullptr;
    }
}

TEST_F(PredmetMenu, FoundSoundChoice)
{
    struct Case
    {
        const char* name;
        const char* playing; // the numbers whose sound plays now
        const wchar_t* last;
        int r;
        const wchar_t* chosen; // null: nothing plays
    };
    const Case cases[] = {
        // One idle: it plays even when it was the last one.
        {"one idle", "1245", L"I_Poluchenie_obekta_3", 0, L"I_Poluchenie_obekta_3"},
        {"one idle, other last", "1345", L"I_Poluchenie_obekta_1", 32000, L"I_Poluchenie_obekta_2"},
        // Several idle: the last one is left out, the rest picked by n x r / 32767.
        {"all idle, low", "", L"I_Poluchenie_obekta_1", 0, L"I_Poluchenie_obekta_2"},
        {"all idle, high", "", L"I_Poluchenie_obekta_1", 32766, L"I_Poluchenie_obekta_5"},
        {"two idle, last among them", "135", L"I_Poluchenie_obekta_2", 20000, L"I_Poluchenie_obekta_4"},
        {"two idle, first half", "135", L"", 16383, L"I_Poluchenie_obekta_2"},
        {"two idle, second half", "135", L"", 16384, L"I_Poluchenie_obekta_4"},
        // All five playing: any but the last.
        {"all playing", "12345", L"I_Poluchenie_obekta_4", 32766, L"I_Poluchenie_obekta_5"},
        {"all playing, mid", "12345", L"I_Poluchenie_obekta_1", 16384, L"I_Poluchenie_obekta_4"},
        // r at its maximum picks nothing, and the last sound stays.
        {"top of the range", "", L"I_Poluchenie_obekta_2", 32767, nullptr},
    };
    for (const Case& c : cases)
    {
        sounds.states.clear();
        for (const char* n = c.playing; *n != '\0'; ++n)
        {
            sounds.states[L"I_Poluchenie_obekta_" + std::wstring(1, static_cast<wchar_t>(*n))] = 0;
        }
        // A sound that stopped is idle too.
        if (std::string(c.playing).find('3') == std::string::npos)
        {
            sounds.states[L"I_Poluchenie_obekta_3"] = 4;
        }
        CTestPredmetMenu fresh;
        ASSERT_TRUE(LoadWindow(fresh));
        if (c.last[0] != L'\0')
        {
            // Make the wanted sound the last one: it is the only idle one for a moment.
            std::map<std::wstring, int> saved = sounds.states;
            for (int i = 1; i <= 5; ++i)
            {
                sounds.states[L"I_Poluchenie_obekta_" + std::to_wstring(i)] = 0;
            }
            sounds.states[c.last] = 4;
            fresh.PlayFoundSound();
            ASSERT_EQ(fresh.GetLastFoundSound(), c.last) << c.name;
            sounds.states = saved;
        }
        journal.clear();
        SeedForNextRand(c.r);
        fresh.PlayFoundSound();
        if (c.chosen == nullptr)
        {
            EXPECT_TRUE(journal.empty()) << c.name;
            EXPECT_EQ(fresh.GetLastFoundSound(), c.last) << c.name;
        }
        else
        {
            EXPECT_EQ(journal, std::vector<std::wstring>({L"Play " + std::wstring(c.chosen) + L" 0 1"})) << c.name;
            EXPECT_EQ(fresh.GetLastFoundSound(), c.chosen) << c.name;
        }
    }
}

TEST_F(PredmetMenu, ObjectPlaceFromTheTransformFile)
{
    const qorgame::Vec3f place = window->GetObjectPlace();
    EXPECT_FLOAT_EQ(place.x, kX);
    EXPECT_FLOAT_EQ(place.y, kY);
    EXPECT_FLOAT_EQ(place.z, kZ + 100.0f);
    EXPECT_EQ(window->GetShowState(), CPredmetMenu::kStill);
    EXPECT_EQ(window->GetCountLabel()->GetTypeTextRender(false), 1);
    EXPECT_FALSE(window->GetCountLabel()->GetVisible());
}

class PredmetMenuWithoutPlace : public PredmetMenu
{
protected:
    PredmetMenuWithoutPlace() { placeName = "elsewhere_t"; }
};

TEST_F(PredmetMenuWithoutPlace, LoadFails)
{
    CTestPredmetMenu other;
    std::string log;
    {
        qortest::LogCapture capture;
        EXPECT_FALSE(LoadWindow(other));
        log = capture.Text();
    }
    EXPECT_NE(log.find("Load transform for panel object"), std::string::npos) << log;
}

TEST_F(PredmetMenu, TextReloadSetsTheCountAgainButNotItsVisibility)
{
    qorgame::GetCurrentPlayer().AddPredmet(L"key", 1, 3);
    ASSERT_TRUE(window->SetPredmet(L"key", 2));
    ASSERT_EQ(Text(window->GetCountLabel()), "2/3");
    window->GetCountLabel()->SetVisible(false);
    qorgame::GetCurrentPlayer().AddPredmet(L"key", 0, 5);
    logic.m_PredmetsPush[L"key"].TextPanel = L"Alter Schluessel";
    window->ReLoadTexts();
    EXPECT_EQ(Text(window->GetCountLabel()), "2/5");
    EXPECT_FALSE(window->GetCountLabel()->GetVisible());
    EXPECT_EQ(Text(window->GetNameLabel()), "Alter Schluessel");

    // A complete collection turns the count into the number in the full colour.
    window->GetCountLabel()->SetVisible(true);
    qorgame::GetCurrentPlayer().GetCurrentEpisode().Predmets.clear();
    qorgame::GetCurrentPlayer().AddPredmet(L"key", 1, 2);
    window->ReLoadTexts();
    EXPECT_EQ(Text(window->GetCountLabel()), "2");
    EXPECT_EQ(window->GetCountLabel()->GetColorText(), kFullArgb);
    EXPECT_TRUE(window->GetCountLabel()->GetVisible());

    // A region item gets its text again; a name that left the tables changes nothing.
    ASSERT_TRUE(window->SetPredmet(L"map", 1));
    logic.m_PredmetsRegion[L"map"].TextPanel = L"Karte";
    window->ReLoadTexts();
    EXPECT_EQ(Text(window->GetNameLabel()), "Karte");
    logic.m_PredmetsRegion.clear();
    logic.m_PredmetsRegion[L"other"].TextPanel = L"Other";
    window->ReLoadTexts();
    EXPECT_EQ(Text(window->GetNameLabel()), "Karte");
}

TEST_F(PredmetMenu, MissingChildrenAreSkipped)
{
    CTestPredmetMenu bare;
    ASSERT_TRUE(LoadWindow(bare, ""));
    EXPECT_EQ(bare.GetCountLabel(), nullptr);
    EXPECT_EQ(bare.GetNameLabel(), nullptr);
    qorgame::GetCurrentPlayer().AddPredmet(L"key", 1, 3);
    ASSERT_TRUE(bare.SetPredmet(L"key", 2));
    EXPECT_EQ(bare.GetPredmetCount(), 2);
    bare.ReLoadTexts();
    for (int i = 0; i < 6; ++i)
    {
        bare.Update(0.05f, nullptr);
    }
    EXPECT_EQ(bare.GetShowState(), CPredmetMenu::kStill);
    EXPECT_TRUE(bare.Render());
}

// The dim, the form and the model clone go once: a release, frames and drawing after it, then the destructor.
TEST_F(PredmetMenu, ReleaseThenDestroy)
{
    ASSERT_TRUE(window->SetPredmet(L"key", 2));
    Frames(2);
    EXPECT_TRUE(window->ReleaseWindow(0));
    EXPECT_EQ(window->GetScreenDim(), nullptr);
    EXPECT_EQ(window->GetCountLabel(), nullptr);
    EXPECT_TRUE(window->GetFeathers().empty());
    Frames(6);
    EXPECT_TRUE(window->Render());
    EXPECT_TRUE(window->SetPredmet(L"lamp", 1));
    window->ReLoadTexts();
    window.reset();
}

TEST_F(PredmetMenu, PanelHolderPassesTheCallsOn)
{
    const std::string path = dir / "game/data/interface/windows/predmetmenu.xml";
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    ASSERT_TRUE(qortest::WriteFileBytes(path, std::string("<Form Name='predmetmenu'><Component>") + kComponents +
                                                  "</Component></Form>"));
    qorfile::CGlobalResourcesManagerGetInstance()->ClearCache();

    std::unique_ptr<CGamePanelPredmetMenu> holder = qorgame::MakePredmetMenu();
    auto* typed = dynamic_cast<qorgame::CPanelPredmetMenu*>(holder.get());
    ASSERT_NE(typed, nullptr);
    ASSERT_TRUE(holder->Load(L"data\\interface\\windows\\predmetmenu.xml", 0u));
    const qorgame::Vec3f place = holder->GetItemPicturePosition(L"anything");
    EXPECT_FLOAT_EQ(place.z, kZ + 100.0f);
    EXPECT_FALSE(holder->StartItem(L"ghost", 1));
    ASSERT_TRUE(holder->StartItem(L"key", 1));
    EXPECT_STREQ(typed->GetWindow().GetPredmetName(), L"key");
    int32_t answer = 0;
    for (int i = 0; i < 5; ++i)
    {
        answer = holder->Update(0.05f, nullptr);
    }
    EXPECT_EQ(answer, 0);
    EXPECT_EQ(typed->GetWindow().GetShowState(), CPredmetMenu::kStill);
    Widgets().journal.clear();
    EXPECT_TRUE(holder->Render());
    EXPECT_NE(Widgets().Take().find("mesh full"), std::string::npos);
    EXPECT_TRUE(holder->ReInit());
    holder->ReLoadTexts();
    EXPECT_TRUE(holder->GetVisible());
    EXPECT_TRUE(holder->Release(0));
    holder.reset();

    // A form that does not load fails the holder's load.
    std::unique_ptr<CGamePanelPredmetMenu> missing = qorgame::MakePredmetMenu();
    EXPECT_FALSE(missing->Load(L"data\\interface\\windows\\nothing.xml", 0u));
}

} // namespace
