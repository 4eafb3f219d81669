// The developers' overlay of the application: its widgets loaded from the overlay file and placed for the view,
// the info text of the two overlay switches, the screen-edge anchoring and the cursor switch, and the language
// switch over a render system that notes what it is asked.

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "AppOverlayFixture.h"
#include "app/AppLanguage.h"
#include "app/AppScreenEdges.h"
#include "app/UserSettingsXml.h"
#include "core/AverageFPS.h"
#include "core/DevicePerformance.h"
#include "gui/GUIEditBox.h"
#include "gui/GUILabel.h"
#include "input/InputMouseWinClassic.h"
#include "objects/ObjectInput.h"
#include "objects/StaticObject3D.h"
#include "support/FontRecordingRenderSystem.h"
#include "window/VirtualKeys.h"

using namespace apptest;

namespace
{
std::string OverlayNarrow(const std::wstring& text)
{
    return std::string(text.begin(), text.end());
}
} // namespace

TEST_F(OverlayTest, WidgetsLoadFromTheOverlayFileAndFollowTheView)
{
    // Start-up chose 1536 x 864: 85 units of extra room on each side, 48 above and below.
    ASSERT_EQ(FovX, 1536.0f);
    ASSERT_EQ(FovY, 864.0f);
    qorgame::CGUILabel* label = app->GetInfoLabel();
    qorgame::CGUIEditBox* console = app->GetConsole();
    ASSERT_NE(label, nullptr);
    ASSERT_NE(console, nullptr);
    ASSERT_NE(g_pDebugListBox, nullptr);
    EXPECT_FLOAT_EQ(label->GetPosition3D().x, label->GetSavePosX() + 85.0f) << "the label goes right";
    EXPECT_FLOAT_EQ(label->GetPosition3D().z, label->GetSavePosZ() + 48.0f) << "and up";
    EXPECT_FLOAT_EQ(console->GetPosition3D().x, console->GetSavePosX() - 85.0f) << "the console goes left";
    EXPECT_FLOAT_EQ(console->GetPosition3D().z, console->GetSavePosZ() + 48.0f) << "and up";
    EXPECT_FALSE(app->IsConsoleVisible());
    ASSERT_NE(app->GetDarknessLeft(), nullptr);
    ASSERT_NE(app->GetDarknessTop(), nullptr);
    // The edge models darken at three quarters.
    for (qorgame::CStaticObject3D* edge :
         {app->GetDarknessLeft(), app->GetDarknessRight(), app->GetDarknessTop()})
    {
        ASSERT_NE(edge, nullptr);
        EXPECT_FLOAT_EQ(edge->GetAlpha(), 0.75f);
    }

    // The smallest view puts them back where the file lays them out.
    FovX = 1366.0f;
    FovY = 768.0f;
    app->PlaceInfoLabel();
    app->PlaceConsole();
    app->PlaceDebugList();
    EXPECT_FLOAT_EQ(label->GetPosition3D().x, label->GetSavePosX());
    EXPECT_FLOAT_EQ(label->GetPosition3D().z, label->GetSavePosZ());
    EXPECT_FLOAT_EQ(console->GetPosition3D().x, console->GetSavePosX());
    EXPECT_FLOAT_EQ(console->GetPosition3D().z, console->GetSavePosZ());

    // The release deletes them.
    CGameApp::ReleaseInstance();
    EXPECT_EQ(g_pDebugListBox, nullptr);
}

TEST_F(OverlayTest, EachFunctionKeyIsAlsoTheKeyLeftOfOneWithItsDigit)
{
    // Keyboards without function keys: the key left of 1 held with 1 .. 9 and 0 stands for F1 .. F10, and only for
    // that one.
    qorcore::CBaseInputKeyboard* keyboard = qorcore::CGlobalKeyboardGetInstance();
    EXPECT_FALSE(keyboard->IsExistGroupKeys(L"F11"));
    for (int number = 1; number <= 10; ++number)
    {
        const unsigned char digit = static_cast<unsigned char>('0' + number % 10);
        Keys({});
        Keys({qorplatform::kVkOem3, digit});
        for (int other = 1; other <= 10; ++other)
        {
            EXPECT_EQ(keyboard->IsGroupKeys(L"F" + std::to_wstring(other), 1), other == number) << number << " " << other;
        }
        Keys({});
        Keys({digit});
        EXPECT_FALSE(keyboard->IsGroupKeys(L"F" + std::to_wstring(number), 1)) << "the digit alone " << number;
    }
    Keys({});
}

TEST_F(OverlayTest, MissingWidgetsAreLoggedAndDoNothing)
{
    Write("empty.xml", "<Overlay><Widgets/></Overlay>");
    Write("flat.xml", "<Overlay><Label/><EditBox/><ListBox/></Overlay>");
    for (const wchar_t* file : {L"empty.xml", L"flat.xml", L"missing.xml", L""})
    {
        qortest::LogCapture capture;
        EXPECT_FALSE(app->LoadInfoLabel(file)) << OverlayNarrow(file);
        EXPECT_FALSE(app->LoadConsole(file)) << OverlayNarrow(file);
        EXPECT_FALSE(app->LoadDebugList(file)) << OverlayNarrow(file);
        const std::string log = capture.Text();
        std::string missing;
        EXPECT_TRUE(
            ContainsInOrder(log, {"Load info label fps.", "Load info code.", "Load info list box cheats."}, missing))
            << OverlayNarrow(file) << ": " << missing << "\n"
            << log;
        EXPECT_EQ(app->GetInfoLabel(), nullptr);
        EXPECT_EQ(app->GetConsole(), nullptr);
        EXPECT_EQ(g_pDebugListBox, nullptr);
    }
    // Without widgets the overlay, the console and the list do nothing.
    CheatOn();
    PendingCommand = L"info on";
    app->ExecuteCommand();
    app->UpdateInfoText();
    app->SetDebugListEnabled(true);
    app->RenderInfoLabel();
    app->RenderDebugList();
    app->UpdateDebugList(0.016f);
    Frame({qorplatform::kVkF1});
    Frame();
    EXPECT_FALSE(app->IsConsoleVisible());
    app->PlaceInfoLabel();
    app->PlaceConsole();
    app->PlaceDebugList();
}

TEST_F(OverlayTest, InfoTextOfTheOverlaySwitches)
{
    qorcore::CDevicePerformance* performance = qorcore::CGlobalDevicePerformanceGetInstance();
    g_sDebugText1 = L"scene one";
    g_sDebugText2 = L"";
    g_sDebugText3 = L"3 hints";
    struct Case
    {
        bool fps, info;
        int saved, dynamic; // the performance levels of kind 3 and 2
        std::string levels; // what the info text shows of them
    };
    const Case cases[] = {
        {true, false, 5, 5, ""},
        {false, true, 1, 1, "very low / very low"},
        {false, true, 2, 2, "low / low"},
        {false, true, 3, 3, "average / average"},
        {false, true, 4, 4, "normal / normal"},
        {false, true, 5, 5, "high / high"},
        {false, true, 0, 0, "normal"},
        {true, true, 5, 2, "high / low"},
    };
    for (const Case& c : cases)
    {
        PendingCommand = c.fps ? L"fps on" : L"fps off";
        app->ExecuteCommand();
        PendingCommand = c.info ? L"info on" : L"info off";
        app->ExecuteCommand();
        performance->SetPerformance(3, static_cast<EPerformanceOfTheDevice>(c.saved));
        performance->SetPerformance(2, static_cast<EPerformanceOfTheDevice>(c.dynamic));
        app->UpdateInfoText();
        const std::string text = OverlayNarrow(app->GetInfoText());
        std::string expected;
        if (c.fps)
        {
            expected += "fps 0 / " + std::to_string(qorcore::CGlobalAverageFPSGetInstance()->GetAverageFPS()) + " \n";
        }
        if (c.info)
        {
            expected += "video norm\n" + c.levels + "\nparticle 0\nfull ";
        }
        EXPECT_EQ(text.substr(0, expected.size()), expected) << text;
        if (c.info)
        {
            const size_t textures = text.find("\nTextures 0\nMeshes ");
            EXPECT_NE(text.find("\nmax "), std::string::npos) << text;
            EXPECT_NE(text.find("\ntexture "), std::string::npos) << text;
            ASSERT_NE(textures, std::string::npos) << text;
            const std::string tail = "\nscene one\n\n3 hints\n";
            EXPECT_EQ(text.substr(text.size() - tail.size()), tail) << text;
        }
        else
        {
            EXPECT_EQ(text, expected);
        }
    }
    PendingCommand = L"fps off";
    app->ExecuteCommand();
    PendingCommand = L"info off";
    app->ExecuteCommand();
    app->UpdateInfoText();
    EXPECT_EQ(app->GetInfoText(), L"");
}

TEST(ScreenEdges, AnchoringPushesByTheExtraRoomLessTheInset)
{
    ResetProcessValues();
    struct Case
    {
        const char* what;
        float fovX, fovY;
        SScreenInsets insets;
        float kx, kz;
        float dx, dz;
    };
    const Case cases[] = {
        {"the smallest view does not move", 1366, 768, {}, 1, 1, 0, 0},
        {"a wider view: right", 1536, 768, {}, 1, 0, 85, 0},
        {"a wider view: left", 1536, 768, {}, -1, 0, -85, 0},
        {"beyond the largest view counts as the largest", 1600, 768, {}, 1, 0, 85, 0},
        {"a taller view: up and down", 1366, 1024, {}, 0, 1, 0, 128},
        {"taller than the largest", 1366, 1200, {}, 0, -1, 0, -128},
        {"a right inset at the smallest view", 1366, 768, {85, 0, 85, 36}, 1, 0, -85, 0},
        {"the left inset for the left side", 1536, 768, {85, 0, 10, 36}, -1, 0, 0, 0},
        {"the bottom inset going down", 1366, 864, {85, 0, 85, 36}, 0, -1, 0, -12},
        {"the top inset going up", 1366, 864, {0, 20, 0, 36}, 0, 1, 0, 28},
        {"zero factors only restore", 1536, 1024, {85, 0, 85, 36}, 0, 0, 0, 0},
    };
    qorgame::CStaticObject3D object;
    object.SetPosition3D(qorgame::Vec3f(10.0f, 5.0f, 20.0f));
    object.SavePos();
    for (const Case& c : cases)
    {
        FovX = c.fovX;
        FovY = c.fovY;
        ScreenInsets = c.insets;
        object.SetPosition3D(qorgame::Vec3f(-300.0f, 7.0f, 400.0f)); // moved since it was laid out
        AnchorToScreenEdges(&object, c.kx, c.kz);
        EXPECT_FLOAT_EQ(object.GetPosition3D().x, 10.0f + c.dx) << c.what;
        EXPECT_FLOAT_EQ(object.GetPosition3D().z, 20.0f + c.dz) << c.what;
        EXPECT_FLOAT_EQ(object.GetPosition3D().y, 7.0f) << c.what << ": only X and Z are anchored";
        EXPECT_FLOAT_EQ(ScreenEdgeOffsetX(c.kx), c.dx) << c.what << ": the offset across, for anchoring that keeps Z";
        AnchorToScreenEdges(&object, c.kx, c.kz);
        EXPECT_FLOAT_EQ(object.GetPosition3D().x, 10.0f + c.dx) << c.what << ": twice equals once";
        EXPECT_FLOAT_EQ(object.GetPosition3D().z, 20.0f + c.dz) << c.what << ": twice equals once";
    }
    AnchorToScreenEdges(nullptr, 1.0f, 1.0f);
    ResetProcessValues();
}

namespace
{
class CCountingCursor : public qorgame::CMouseCursor
{
public:
    int32_t Update(float dt) override
    {
        ++updates;
        return CMouseCursor::Update(dt);
    }
    void UpdatePosition() override
    {
        ++positions;
        CMouseCursor::UpdatePosition();
    }
    int updates = 0;
    int positions = 0;
};
} // namespace

TEST(ScreenEdges, ActivateGameCursorOnlySwitchesToIt)
{
    qorgame::CMouseCursor* const savedGame = g_pMouseCursor;
    qorgame::CMouseCursor* const savedCurrent = g_pCurrentCursor;
    CCountingCursor game;
    CCountingCursor other;
    g_pMouseCursor = &game;
    g_pCurrentCursor = &other;
    ActivateGameCursor();
    EXPECT_EQ(g_pCurrentCursor, &game);
    EXPECT_EQ(game.updates, 1);
    EXPECT_EQ(game.positions, 1);
    ActivateGameCursor();
    EXPECT_EQ(game.updates, 1) << "the game cursor is current already";
    EXPECT_EQ(game.positions, 1);
    g_pMouseCursor = nullptr;
    g_pCurrentCursor = &other;
    ActivateGameCursor();
    EXPECT_EQ(g_pCurrentCursor, &other);
    EXPECT_EQ(other.updates, 0);
    g_pMouseCursor = savedGame;
    g_pCurrentCursor = savedCurrent;
}

namespace
{
// The language switch with the configuration's languages "en" and "de" (each with a font and a text file) and a
// render system that notes its font and language calls.
class LanguageSwitchTest : public AppFrameTest
{
protected:
    void SetUp() override
    {
        AppFrameTest::SetUp();
        ResetProcessValues();
        qorcore::InitAllDebugSystemForConsole();
        qorfile::CGlobalResourcesManagerGetInstance()->PushFolderResources(dir.Wide("game").c_str(),
                                                                           qorfile::RESOURCE_ALL);
        Write("en.xml", R"(<texts><phrase Name="hello" text="Hello"/></texts>)");
        Write("de.xml", R"(<texts><phrase Name="hello" text="Hallo"/></texts>)");
        rs = new qortest::CFontRecordingRenderSystem();
        qorcore::SetGlobalRenderSystem(rs);
        journal = qortest::CRecordingAppGame::Install();
        config = CAppConfig::GetInstance();
        SFontConfig font;
        font.m_sFileFont = L"f.tga";
        font.m_sFileMetrik = L"f.xml";
        config->m_mapDefFonts[L"Def"] = font;
        for (const wchar_t* code : {L"en", L"de"})
        {
            SLanguageConfig& record = config->m_mapLanguages[code];
            record.m_sPath = code;
            record.m_arTextFiles = {std::wstring(code) + L".xml"};
            font.m_sFileFont = std::wstring(code) + L".tga";
            font.m_sFileMetrik = std::wstring(code) + L"m.xml";
            record.m_mapFonts[L"Title"] = font;
        }
        config->m_sDefLanguage = L"en";
        g_sLanguage = L"en";
        g_sUserSettingsPath = dir.Wide("gameini.xml");
        app = CGameApp::GetInstance();
    }
    void TearDown() override
    {
        CGameApp::ReleaseInstance();
        qorgame::GlobalTextManagerDestroy();
        AppFrameTest::TearDown();
    }

    qortest::CFontRecordingRenderSystem* rs = nullptr;
    std::shared_ptr<qortest::SAppGameJournal> journal;
    CAppConfig* config = nullptr;
    CGameApp* app = nullptr;
};
} // namespace

TEST_F(LanguageSwitchTest, ANewLanguageReplacesFontsTextsAndTexturesAndIsKept)
{
    ASSERT_TRUE(qorgame::CGlobalTextManagerGetInstance()->Load(L"en.xml"));
    qortest::LogCapture capture;
    ChangeLanguage(L"de");
    EXPECT_EQ(g_sLanguage, L"de");
    EXPECT_EQ(rs->journal, (std::vector<std::wstring>{L"delete fonts en", L"language de", L"font - f.tga f.xml def 1",
                                                      L"font - de.tga dem.xml de 1", L"reload language textures"}));
    const std::wstring hello = qorgame::CGlobalTextManagerGetInstance()->GetText(L"", L"hello");
    EXPECT_EQ(hello, L"Hallo") << "the old texts were released and the new ones loaded";
    EXPECT_NE(capture.Text().find("InitTextManagerForLanguage. File = de.xml"), std::string::npos) << capture.Text();
    EXPECT_EQ(journal->Count("ReLoadTexts"), 1u);
    CUserSettingsXml settings;
    EXPECT_EQ(settings.GetValue(L"Language", L"TempLanguage").value_or(L"(none)"), L"de");
}

TEST_F(LanguageSwitchTest, TheCurrentOrAnUnknownCodeChangesNothing)
{
    for (const wchar_t* code : {L"en", L"fr", L"EN", L""})
    {
        ChangeLanguage(code);
        EXPECT_EQ(g_sLanguage, L"en") << OverlayNarrow(code);
    }
    EXPECT_TRUE(rs->journal.empty());
    EXPECT_EQ(journal->Count("ReLoadTexts"), 0u);
    EXPECT_FALSE(qortest::FileExists(dir / "gameini.xml")) << "nothing was written";

    // Without a configuration nothing happens either.
    CAppConfig::ReleaseInstance();
    ChangeLanguage(L"de");
    EXPECT_EQ(g_sLanguage, L"en");
    EXPECT_TRUE(rs->journal.empty());
}

namespace
{
// A mouse that stands where the test puts it, for the cursor's position.
class CInsideMouse : public qorcore::CBaseInputMouse
{
public:
    CInsideMouse() { qorgame::SetObjectMouse(this); }
    ~CInsideMouse() override { qorgame::SetObjectMouse(nullptr); }
    qormath::Vec3<float> GetMousePositionf() override { return position; }
    void SetPosition(const qormath::Vec2<float>& p) override { position = qormath::Vec3<float>(p.x, p.y, 0.0f); }
    void SetPosition(const qormath::Vec3<float>& p) override { position = p; }
    bool IsCursorInWindow() override { return true; }

    qormath::Vec3<float> position;
};

int64_t g_now = 1;
int64_t ManualClock()
{
    return g_now;
}
} // namespace

TEST_F(OverlayTest, TheFrameRunsTheDebugInputAndDrawsTheOverlay)
{
    CheatOn();
    Keys({qorplatform::kVkF1});
    ASSERT_TRUE(app->Update(0.016f));
    Keys({qorplatform::kVkF1, 'F'});
    ASSERT_TRUE(app->Update(0.016f));
    EXPECT_TRUE(app->IsFpsOverlayOn()) << "the frame's update runs the hotkeys";

    // The label is drawn only with a text to show.
    const size_t before = gpu.journal->Count("Draw");
    ASSERT_TRUE(app->Render(0.016f));
    const size_t plain = gpu.journal->Count("Draw") - before;
    app->UpdateInfoText();
    ASSERT_TRUE(app->Render(0.016f));
    EXPECT_GT(gpu.journal->Count("Draw") - before - plain, plain) << "the label's glyphs were drawn";

    // The loop's second ends with the info text of the frames it counted.
    // The clock goes on from the monotonic one, at its frequency, by hand. A first frame takes what time passed
    // since the start; the next one ends that second.
    const int64_t frequency = qorcore::GetTimeCounterFrequency();
    g_now = qorcore::ReadTimeCounter();
    qorcore::SetTimeCounter(&ManualClock, frequency);
    app->SetFpsLimiterOn(false);
    ASSERT_TRUE(app->RunFrame());
    g_now += static_cast<int64_t>(static_cast<double>(frequency) * (1.001 - app->GetSecondAccumulator()));
    ASSERT_TRUE(app->RunFrame());
    const std::string previous = OverlayNarrow(app->GetInfoText());
    // Then 0.3 s a frame: the fourth ends the next second.
    std::string texts;
    for (int frame = 0; frame < 4; ++frame)
    {
        g_now += frequency * 3 / 10;
        ASSERT_TRUE(app->RunFrame());
        const std::string text = OverlayNarrow(app->GetInfoText());
        texts += text == previous ? "same|" : text.substr(0, 6) + "|";
    }
    qorcore::SetTimeCounter(nullptr, 0);
    EXPECT_EQ(texts, "same|same|same|fps 4 |") << "the text changes once a second, with the frames counted";
}

TEST_F(OverlayTest, ScreenEdgeTestPlacesItsModelsAndSwallowsClicksOnThem)
{
    PendingCommand = L"minr";
    app->ExecuteCommand();
    ASSERT_TRUE(ScreenEdgeTestOn);
    ASSERT_TRUE(app->Render(0.016f));
    // The 100-unit models cover the insets of the 1536 x 864 view: 85 units at the left and right, none at the top.
    EXPECT_FLOAT_EQ(app->GetDarknessLeft()->GetPosition3D().x, -733.0f);
    EXPECT_FLOAT_EQ(app->GetDarknessRight()->GetPosition3D().x, 733.0f);
    EXPECT_FLOAT_EQ(app->GetDarknessTop()->GetPosition3D().z, 482.0f);
    EXPECT_FLOAT_EQ(app->GetDarknessTop()->GetPosition3D().x, 0.0f);

    CInsideMouse placed;
    qorcore::CBaseInputMouse* mouse = qorcore::CGlobalMouseGetInstance();
    qorcore::CBaseRenderSystem* rs = qorcore::CGlobalRenderSystemGetInstance();
    struct Case
    {
        const char* what;
        float x, z; // where the cursor stands, in interface units
        bool swallowed;
    };
    const Case cases[] = {
        {"on the left model", -740.0f, 0.0f, true},
        {"on the right model", 700.0f, -40.0f, true},
        {"below the right model", 700.0f, -60.0f, false},
        {"in the middle", 0.0f, 0.0f, false},
        {"just inside the left inset's edge", -690.0f, 0.0f, true},
        {"just outside it", -670.0f, 0.0f, false},
    };
    for (const Case& c : cases)
    {
        g_pCurrentCursor->SetPosition2D(rs->Convert3DToX2D(c.x, 0), rs->Convert3DToY2D(c.z, 0), true);
        mouse->SetStateButton(0, 4, true);
        ASSERT_TRUE(app->Update(0.016f));
        EXPECT_EQ(mouse->IsButton(0, 4), !c.swallowed) << c.what;
    }

    // Without the switch clicks pass.
    PendingCommand = L"minr";
    app->ExecuteCommand();
    ASSERT_FALSE(ScreenEdgeTestOn);
    g_pCurrentCursor->SetPosition2D(rs->Convert3DToX2D(-740.0f, 0), rs->Convert3DToY2D(0.0f, 0), true);
    mouse->SetStateButton(0, 4, true);
    ASSERT_TRUE(app->Update(0.016f));
    EXPECT_TRUE(mouse->IsButton(0, 4));
}
