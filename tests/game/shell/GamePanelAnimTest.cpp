// The panel's animated buttons over the recording render system, with a form, a decoration file and models written
// by the test: the load and its failures, the diary and map buttons by episode state, the book's attention run, the
// name labels, the pointer test, the strategy button, the placement on several screens and the slide, and the
// recharge display.

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "app/AppGlobals.h"
#include "effects/MaxAnim2.h"
#include "effects/ROSimpleDerevo.h"
#include "engine/gui/GuiTestSupport.h"
#include "mesh/BaseMeshManager.h"
#include "objects/StaticObject3D.h"
#include "play/Logic.h"
#include "resources/BaseResourcesManager.h"
#include "saves/InfoPlayer.h"
#include "shell/Game.h"
#include "shell/GamePanel.h"
#include "shell/GamePanelAnim.h"
#include "sound/GameSoundSystem.h"
#include "support/EpisodFakes.h"
#include "support/LogCapture.h"
#include "support/PlayLinkFakes.h"
#include "support/RecordingShellWindow.h"

using qorgame::Vec3f;
using qormeshwriter::EMeshFormat;

namespace
{

std::vector<std::wstring>& AnimJournal()
{
    static std::vector<std::wstring> journal;
    return journal;
}

std::string Joined(std::vector<std::wstring>& lines)
{
    std::string out;
    for (const std::wstring& line : lines)
    {
        out += (out.empty() ? "" : "; ") + std::string(line.begin(), line.end());
    }
    lines.clear();
    return out;
}

// The episode as the buttons see it: its state, the diary and map requests and its actions.
class CButtonsEpisod : public qortest::CRecordingEpisod
{
public:
    CButtonsEpisod() : CRecordingEpisod(&AnimJournal()) {}
    int32_t GetState() override { return state; }
    void OpenDiary() override { AnimJournal().push_back(L"OpenDiary"); }
    void CloseDiary() override { AnimJournal().push_back(L"CloseDiary"); }
    void OpenMap() override { AnimJournal().push_back(L"OpenMap"); }
    void CloseMap() override { AnimJournal().push_back(L"CloseMap"); }
    std::wstring GetTopLevelName() override { return topScene; }

    int32_t state = 1;
    std::wstring topScene;
};

class CButtonsSounds : public qorgame::CGameSoundSystem
{
public:
    bool Play(const std::wstring& name, float, bool) override
    {
        AnimJournal().push_back(L"sound " + name);
        return true;
    }
};

// A button widget whose click, pointer and pick the test sets; its draws and state clears are journalled.
class CButtonWidget : public qorgame::CGUIBaseObject
{
public:
    explicit CButtonWidget(const wchar_t* name) { SetName(name); }
    bool Render() override
    {
        AnimJournal().push_back(std::wstring(L"draw ") + GetName());
        return true;
    }
    int32_t Update(float, qorgame::CMouseCursor*) override { return 0; }
    uint32_t GetEvent() override { return clicked ? 0x10u : 0u; }
    bool GetActive() override { return under; }
    void ClearState() override
    {
        clicked = false;
        AnimJournal().push_back(std::wstring(L"ClearState ") + GetName());
    }
    bool TestPickCursor(qorgame::CMouseCursor*, bool, int32_t) override { return picked; }

    bool clicked = false;
    bool under = false;
    bool picked = false;
};

// The recording render system, which also notes the global depth switch.
class CDepthRecorder : public objtest::CRecordingObjectRenderSystem
{
public:
    void SetGlobalZEnable(bool value, bool push) override
    {
        journal.push_back(std::string("depth ") + (value ? "on" : "off") + (push ? " push" : ""));
        CRecordingObjectRenderSystem::SetGlobalZEnable(value, push);
    }
    bool PopGlobalZEnable() override
    {
        journal.push_back("depth pop");
        return CRecordingObjectRenderSystem::PopGlobalZEnable();
    }
};

std::string Widget(const char* name, float x, float z)
{
    char text[320];
    std::snprintf(
        text, sizeof(text),
        R"(<Background Name="%s"><BaseProperty><Transform><Position3D x="%g" y="0" z="%g"/></Transform>)"
        R"(<TriggerMouse3D><Rect x="-20" y="20" w="40" h="40"/></TriggerMouse3D></BaseProperty></Background>)",
        name, static_cast<double>(x), static_cast<double>(z));
    return text;
}

std::string AnimForm()
{
    std::string form = "<Form Name=\"gamepanelanim\"><Component>";
    form += Widget("BDnevnik", -600, -300) + Widget("BDnevnikClose", -520, -300) + Widget("BDnevnikName", -600, -250);
    form += Widget("BMap", 600, -300) + Widget("BMapClose", 520, -300) + Widget("BMapName", 600, -250);
    form += Widget("BTasks", -400, -300) + Widget("BTasksName", -400, -250) + Widget("BStrategy", 600, 330);
    form += Widget("gp_left_side_decor_shadow", -640, -330) + Widget("gp_left_side", -650, -340);
    form += Widget("gp_right_side_decor_shadow", 640, -330) + Widget("gp_right_side", 650, -340);
    form += Widget("gp_left_side_top", -650, -200) + Widget("gp_right_side_top", 650, -200);
    form += Widget("HintSkipSizeModel", 450, -330);
    return form + "</Component></Form>";
}

constexpr const char* kDecorations = R"(<Objects>
  <Object><Properties Name="leaf_left" Side="Left"/></Object>
  <Object><Properties Name="leaf_lower" Side="left"/></Object>
  <Object><Properties Name="leaf_none"/></Object>
  <Object/>
  <MaxAnim2><Properties Name="book_glow"/></MaxAnim2>
  <MaxAnim2 TypeSel="1"><Properties Name="book_sel"/></MaxAnim2>
  <MapMaxAnim2><Properties Name="map_wave"/></MapMaxAnim2>
  <Other><Properties Name="ignored"/></Other>
</Objects>)";

class GamePanelAnimTest : public guitest::GuiTest
{
protected:
    std::unique_ptr<qorcore::CRenderSystemWinClassic> MakeRenderSystem() override
    {
        return std::make_unique<CDepthRecorder>();
    }
    void SetUp() override
    {
        GuiTest::SetUp();
        FovX = 1366.0f;
        FovY = 768.0f;
        ScreenInsets = SScreenInsets();
        AnimJournal().clear();
        SetLogicGameSoundSystem(&sounds);
        logic = std::make_unique<CLogic>();
        g_pCurrentLogic = logic.get();
        logic->m_pGamePanel = panel = std::make_shared<CRecordingLogicGamePanel>(L"panel", &AnimJournal());
        logic->m_pDnevnik = diary = std::make_shared<CRecordingLogicDnevnik>(L"diary", &AnimJournal());
        logic->m_pMap = map = std::make_shared<CRecordingLogicMap>(L"map", &AnimJournal());
        qorgame::SEpisodeSaveInfo& save = qorgame::GetCurrentPlayer().GetCurrentEpisode();
        save.DnevnikEnabled = true;
        save.MapEnabled = true;
    }
    void TearDown() override
    {
        g_pCurrentLogic = nullptr;
        logic.reset();
        SetLogicGameSoundSystem(nullptr);
        qorgame::GetCurrentPlayer().Clear();
        FovX = FovY = 0.0f;
        ScreenInsets = SScreenInsets();
        GuiTest::TearDown();
    }

    void WriteText(const std::string& name, const std::string& text)
    {
        const std::filesystem::path path = dir / ("game/" + name);
        std::filesystem::create_directories(path.parent_path());
        ASSERT_TRUE(qortest::WriteFileBytes(path.string(), text));
        qorfile::CGlobalResourcesManagerGetInstance()->ClearCache();
    }
    // The form, the decoration file and the models; frames whose number is in `missingFrames` are left out.
    void WriteFiles(const std::string& decorations = kDecorations, std::vector<int> missingFrames = {})
    {
        WriteText("gamepanelanim.xml", AnimForm());
        if (!decorations.empty())
        {
            WriteText("data/interface/gamepanel/game_panel_anim.xml", decorations);
        }
        std::vector<qormeshwriter::SModelDesc> models;
        for (int i = 1; i <= 24; ++i)
        {
            if (std::find(missingFrames.begin(), missingFrames.end(), i) == missingFrames.end())
            {
                char name[32];
                std::snprintf(name, sizeof(name), "O_DnevnikAnim_%02d", i);
                models.push_back(objtest::OneTriangleModel(name, Vec3f(-600.0f + static_cast<float>(i), 0, -300)));
            }
        }
        // The recharge models, each at its own x so that the drawing journal tells them apart.
        const std::pair<const char*, float> display[] = {
            {"S_RightPanelTop", 401}, {"S_Hint", 402},       {"S_HintLoader", 403}, {"S_HintAlpha", 404},
            {"S_Skip", 412},          {"S_SkipLoader", 413}, {"S_SkipAlpha", 414}};
        for (const auto& [name, x] : display)
        {
            models.push_back(objtest::OneTriangleModel(name, Vec3f(x, 0, -330)));
        }
        WriteMesh("i_game_panel.qorm", EMeshFormat::Model, models);
        qorcore::CBaseMeshManager* meshes = rs->GetMeshManager();
        meshes->CloseOpenFiles();
        meshes->ClearCache();
        meshes->FreeNullMemory();
    }
    // A loaded form with its buttons.
    std::unique_ptr<CGamePanelAnim> LoadAnim()
    {
        auto anim = std::make_unique<CGamePanelAnim>();
        EXPECT_TRUE(anim->Load(L"gamepanelanim.xml", 9));
        anim->InitButtons(0x10001);
        return anim;
    }
    // The buttons bound to the test's widgets, the book with `frames` frames and no models.
    void BindWidgets(CGamePanelAnim& anim, int32_t frames = 24)
    {
        anim.m_diaryButton.Init(0, &diaryMain, &diarySecond, &diaryLabel, nullptr, 1, 1);
        anim.m_mapButton.Init(0, &mapMain, &mapSecond, &mapLabel, nullptr, 1, 1);
        anim.m_tasksButton.Init(0, &tasksMain, nullptr, nullptr, nullptr, 1, 1);
        anim.m_diaryEffect.m_nFrameCount = frames;
        anim.m_mapEffect.m_nFrameCount = 0;
        anim.m_pBStrategy = &strategy;
    }
    std::string Take() { return Joined(AnimJournal()); }
    static void ExpectNear(const Vec3f& actual, const Vec3f& expected, const char* what)
    {
        EXPECT_NEAR(actual.x, expected.x, 1e-3f) << what;
        EXPECT_NEAR(actual.y, expected.y, 1e-3f) << what;
        EXPECT_NEAR(actual.z, expected.z, 1e-3f) << what;
    }

    CButtonsSounds sounds;
    std::unique_ptr<CLogic> logic;
    std::shared_ptr<CRecordingLogicGamePanel> panel;
    std::shared_ptr<CRecordingLogicDnevnik> diary;
    std::shared_ptr<CRecordingLogicMap> map;
    CButtonWidget diaryMain{L"BDnevnik"}, diarySecond{L"BDnevnikClose"}, diaryLabel{L"BDnevnikName"};
    CButtonWidget mapMain{L"BMap"}, mapSecond{L"BMapClose"}, mapLabel{L"BMapName"};
    CButtonWidget tasksMain{L"BTasks"}, strategy{L"BStrategy"};
};

} // namespace

TEST_F(GamePanelAnimTest, LoadReadsTheDecorationsAndBindsTheParts)
{
    struct Case
    {
        const char* what;
        std::string decorations; // empty: no file
        size_t sway;
        size_t bookAnims;
        size_t mapAnims;
        bool partsBound;
    };
    const Case cases[] = {
        {"every kind of element", kDecorations, 2, 2, 1, true},
        {"no file", "", 0, 0, 0, false},
        {"no Objects", "<Things><Object><Properties Name='x' Side='Left'/></Object></Things>", 0, 0, 0, false},
    };
    for (const Case& c : cases)
    {
        std::filesystem::remove_all(dir / "game/data");
        WriteFiles(c.decorations);
        // A wide screen shows whether the first layout ran.
        FovX = 1536.0f;
        CGamePanelAnim anim;
        qortest::LogCapture log;
        ASSERT_TRUE(anim.Load(L"gamepanelanim.xml", 9)) << c.what;
        const std::string text = log.Text();
        EXPECT_EQ(anim.m_vecSway.size(), c.sway) << c.what;
        ASSERT_NE(anim.m_tasksButton.m_pMain, nullptr) << c.what;
        EXPECT_EQ(std::wstring(anim.m_tasksButton.m_pNameLabel->GetName()), L"BTasksName") << c.what;
        EXPECT_EQ(anim.m_pLeftSide != nullptr, c.partsBound) << c.what;
        EXPECT_EQ(anim.m_pBStrategy != nullptr, c.partsBound) << c.what;
        EXPECT_EQ(anim.m_bStrategyShown, c.partsBound ? 1 : 0) << c.what;
        EXPECT_EQ(anim.m_hint.Model(CGamePanelAnim::SHintSkip::kBar) != nullptr, c.partsBound) << c.what;
        EXPECT_EQ(anim.m_tasksButton.m_pMain->GetPosition3D().x, c.partsBound ? -485.0f : -400.0f) << c.what;
        anim.InitButtons(0x10001);
        EXPECT_EQ(anim.m_diaryEffect.m_vecAnims.size(), c.bookAnims) << c.what;
        EXPECT_EQ(anim.m_mapEffect.m_vecAnims.size(), c.mapAnims) << c.what;
        EXPECT_EQ(anim.m_diaryEffect.m_vecFrames.size(), 24u) << c.what;
        if (c.sway != 0)
        {
            // "Left" exactly is the left half; "left" is not. The object without a side is dropped, named.
            EXPECT_EQ(std::wstring(anim.m_vecSway[0].pObject->GetName()), L"leaf_left");
            EXPECT_EQ(anim.m_vecSway[0].nSide, -1);
            EXPECT_EQ(std::wstring(anim.m_vecSway[1].pObject->GetName()), L"leaf_lower");
            EXPECT_EQ(anim.m_vecSway[1].nSide, 1);
            EXPECT_NE(text.find("Object leaf_none has no Side"), std::string::npos) << text;
            EXPECT_EQ(anim.m_diaryEffect.m_vecAnims[0].bSelOnly, 0);
            EXPECT_EQ(anim.m_diaryEffect.m_vecAnims[1].bSelOnly, 1);
            EXPECT_FALSE(anim.m_pLeftDecorShadow->GetRender2D());
            EXPECT_FALSE(anim.m_pRightDecorShadow->GetRender2D());
        }
    }

    // The form itself failing fails the load.
    std::filesystem::remove(dir / "game/gamepanelanim.xml");
    qorfile::CGlobalResourcesManagerGetInstance()->ClearCache();
    CGamePanelAnim anim;
    qortest::LogCapture log;
    EXPECT_FALSE(anim.Load(L"gamepanelanim.xml", 9));
    EXPECT_NE(log.Text().find("Init form GamePanelAnim"), std::string::npos);
}

TEST_F(GamePanelAnimTest, MissingBookFramesStayEmptyAndDrawNothing)
{
    WriteFiles(kDecorations, {3, 17});
    auto anim = LoadAnim();
    const auto& frames = anim->m_diaryEffect.m_vecFrames;
    ASSERT_EQ(frames.size(), 24u);
    for (size_t i = 0; i < frames.size(); ++i)
    {
        EXPECT_EQ(frames[i] == nullptr, i == 2 || i == 16) << i;
    }
    Recorder().Take();
    anim->m_diaryEffect.m_nFrame = 2;
    anim->m_diaryEffect.RenderFrame(0);
    EXPECT_EQ(Recorder().Take(), "");
    anim->m_diaryEffect.m_nFrame = 3;
    anim->m_diaryEffect.RenderFrame(0);
    EXPECT_NE(Recorder().Take().find("-596"), std::string::npos) << "the fourth frame sits at x -596";
}

TEST_F(GamePanelAnimTest, DiaryButtonFollowsTheEpisodeState)
{
    const std::string opens = "sound I_Otkrytie_dnevnika; RunAction a_delete_hint_dnevnik 0; ClearState BDnevnik; "
                              "StopHintMarks panel; ClearHeldItem 1 panel; OpenDiary";
    struct Case
    {
        const char* what;
        int32_t state;
        bool clickMain, clickSecond;
        int32_t blockClicks;
        float fade;
        std::string journal;
        int32_t frame;      // -1: not checked
        int32_t afterClose; // the episode's window after closing
    };
    const Case cases[] = {
        // In play the book opens the diary, after the panel has stopped its marks and taken back the held item.
        {"playing", 1, true, false, 0, 0.0f, opens, -1, 0},
        {"playing, state 16", 16, true, false, 0, 0.0f, opens, -1, 0},
        {"blocked clicks keep it shut", 1, true, false, 1, 0.0f, "", -1, 0},
        {"another state: only the click's own work", 5, true, false, 0, 0.0f,
         "sound I_Otkrytie_dnevnika; RunAction a_delete_hint_dnevnik 0; ClearState BDnevnik", -1, 0},
        // Open: the close widget closes it, blocked or not; the book itself does nothing.
        {"open, close clicked", 8, false, true, 0, 0.0f, "ClearState BDnevnikClose; CloseDiary", -1, 0},
        {"open, close clicked while blocked", 8, false, true, 1, 0.0f, "ClearState BDnevnikClose; CloseDiary", -1, 0},
        {"open, book clicked", 8, true, false, 0, 0.0f, "", -1, 0},
        // Opening and closing: the book follows the window's fade, half again as fast.
        {"opening at half fade", 7, true, false, 0, 0.5f, "", 17, 0},
        {"closing at full fade", 9, false, true, 0, 1.0f, "", 23, 0},
        {"closing at no fade", 9, false, false, 0, 0.0f, "", 0, 0},
        // Over the map: the map closes and the diary opens after it.
        {"map open", 13, true, false, 0, 0.0f,
         "sound I_Otkrytie_dnevnika; RunAction a_delete_hint_dnevnik 0; ClearState BDnevnik; CloseMap", -1, 7},
    };
    WriteFiles();
    auto anim = LoadAnim();
    BindWidgets(*anim);
    for (const Case& c : cases)
    {
        CButtonsEpisod episode;
        episode.state = c.state;
        diary->fade = c.fade;
        diaryMain.clicked = c.clickMain;
        diarySecond.clicked = c.clickSecond;
        diaryLabel.SetAlpha(0.7f);
        Take();
        anim->UpdateDiaryButton(0.1f, nullptr, &episode, L"", false, c.blockClicks);
        EXPECT_EQ(Take(), c.journal) << c.what;
        if (c.frame >= 0)
        {
            EXPECT_EQ(anim->m_diaryEffect.m_nFrame, c.frame) << c.what;
        }
        EXPECT_EQ(episode.iWindowAfterClose, c.afterClose) << c.what;
        if (c.journal.find("ClearState") != std::string::npos)
        {
            EXPECT_EQ(diaryLabel.GetAlpha(), 0.0f) << c.what << ": the caption goes at the click";
        }
    }
}

TEST_F(GamePanelAnimTest, MapButtonFollowsTheEpisodeState)
{
    const std::string opens = "sound I_Otkrytie_dnevnika; RunAction a_delete_hint_button_map 0; ClearState BMap; "
                              "StopHintMarks panel; ClearHeldItem 1 panel; OpenMap";
    struct Case
    {
        const char* what;
        int32_t state;
        bool clickMain, clickSecond, underMain, underSecond;
        int32_t blockClicks;
        std::string journal;
        int32_t animMode;
        int32_t afterClose;
    };
    const Case cases[] = {
        {"playing", 1, true, false, false, false, 0, opens, 3, 0},
        {"playing, state 16, blocked clicks are not the map's", 16, true, false, true, false, 1, opens, 4, 0},
        {"diary open: it closes and the map opens after it", 8, true, false, false, false, 0,
         "sound I_Otkrytie_dnevnika; RunAction a_delete_hint_button_map 0; ClearState BMap; CloseDiary", 3, 12},
        {"open: the close widget closes it", 13, false, true, false, true, 0, "ClearState BMapClose; CloseMap", 4, 0},
        {"open: the button itself does nothing", 13, true, false, true, false, 0, "", 3, 0},
        {"opening: only the decorations", 12, true, true, true, false, 0, "", 4, 0},
        {"closing: only the decorations", 14, true, true, false, false, 0, "", 3, 0},
    };
    WriteFiles();
    auto anim = LoadAnim();
    BindWidgets(*anim);
    for (const Case& c : cases)
    {
        CButtonsEpisod episode;
        episode.state = c.state;
        mapMain.clicked = c.clickMain;
        mapSecond.clicked = c.clickSecond;
        mapMain.under = c.underMain;
        mapSecond.under = c.underSecond;
        Take();
        anim->UpdateMapButton(0.1f, nullptr, &episode, L"", false, c.blockClicks);
        EXPECT_EQ(Take(), c.journal) << c.what;
        EXPECT_EQ(anim->m_mapEffect.m_nAnimMode, c.animMode) << c.what;
        EXPECT_EQ(episode.iWindowAfterClose, c.afterClose) << c.what;
    }
    // Without an episode nothing happens.
    mapMain.clicked = true;
    anim->UpdateMapButton(0.1f, nullptr, nullptr, L"", false, 0);
    EXPECT_EQ(Take(), "");
}

TEST_F(GamePanelAnimTest, TutorialRestrictionAndSaveFlagsSilenceAButton)
{
    WriteFiles();
    auto anim = LoadAnim();
    BindWidgets(*anim);
    CButtonsEpisod episode;
    struct Case
    {
        const wchar_t* allowed;
        bool diaryReacts, mapReacts;
    };
    const Case cases[] = {{L"hint_button_map", false, true}, {L"hint_button_dnevnik", true, false}};
    for (const Case& c : cases)
    {
        diaryMain.clicked = mapMain.clicked = true;
        diaryMain.under = true;
        diaryLabel.SetAlpha(0.5f);
        Take();
        anim->UpdateButtons(0.1f, nullptr, &episode, c.allowed, true, 0);
        const std::string journal = Take();
        EXPECT_EQ(journal.find("OpenDiary") != std::string::npos, c.diaryReacts) << journal;
        EXPECT_EQ(journal.find("OpenMap") != std::string::npos, c.mapReacts) << journal;
        if (!c.diaryReacts)
        {
            EXPECT_EQ(diaryLabel.GetAlpha(), 0.5f) << "the caption is not even faded";
        }
    }

    // Without the diary or the map in the save, that button is hidden, silent and not picked.
    for (bool diaryFlag : {false, true})
    {
        qorgame::SEpisodeSaveInfo& save = qorgame::GetCurrentPlayer().GetCurrentEpisode();
        save.DnevnikEnabled = diaryFlag;
        save.MapEnabled = !diaryFlag;
        diaryMain.clicked = mapMain.clicked = true;
        diaryMain.picked = mapMain.picked = true;
        Take();
        anim->UpdateButtons(0.1f, nullptr, &episode, L"", false, 0);
        anim->RenderDiaryButton(&episode);
        anim->RenderMapButton(&episode);
        const std::string journal = Take();
        CGamePanelAnim::SGamePanelButton& off = diaryFlag ? anim->m_mapButton : anim->m_diaryButton;
        EXPECT_EQ(off.m_bVisible, 0);
        EXPECT_EQ(off.m_bPickable, 0);
        EXPECT_FALSE(off.Pick(nullptr, 0));
        EXPECT_EQ(journal.find(diaryFlag ? "BMap" : "BDnevnik"), std::string::npos) << journal;
        EXPECT_NE(journal.find(diaryFlag ? "OpenDiary" : "OpenMap"), std::string::npos) << journal;
        diaryMain.picked = mapMain.picked = false;
    }
}

TEST_F(GamePanelAnimTest, AttentionRunTimeline)
{
    WriteFiles();
    auto anim = LoadAnim();
    BindWidgets(*anim);
    CButtonsEpisod episode;
    anim->PlayDiaryAttention();
    EXPECT_EQ(Take(), "sound I_Otkrytie_dnevnika");
    EXPECT_EQ(anim->m_diaryEffect.m_fTime, 5.0f);

    // One step of 0.1 s a character: the frame as a letter ('a' closed, 'x' the last of 24), 'S' where the closing
    // sound plays. The book opens over the first half second, stays open, closes over the last half second.
    std::string frames;
    std::string sounds;
    for (int step = 0; step < 50; ++step)
    {
        anim->UpdateDiaryButton(0.1f, nullptr, &episode, L"", false, 0);
        frames += static_cast<char>('a' + anim->m_diaryEffect.m_nFrame);
        sounds += Take() == "sound I_Zakrytie_dnevnika" ? 'S' : '.';
    }
    EXPECT_EQ(frames, "ejotx" + std::string(40, 'x') + "tojea");
    // The clock is a float: after 42 steps of 0.1 s it still reads a hair over 0.8, so the sound falls in the
    // next frame, once.
    EXPECT_EQ(sounds, std::string(42, '.') + "S" + std::string(7, '.'));
    // The same hair is left after 50 steps; the next frame ends the run.
    EXPECT_GT(anim->m_diaryEffect.m_fTime, 0.0f);
    anim->UpdateDiaryButton(0.1f, nullptr, &episode, L"", false, 0);
    EXPECT_EQ(anim->m_diaryEffect.m_fTime, 0.0f);
    EXPECT_EQ(anim->m_diaryEffect.m_nFrame, 0);
    EXPECT_EQ(Take(), "");

    // During the run the open book opens the diary.
    anim->PlayDiaryAttention();
    Take();
    anim->UpdateDiaryButton(1.0f, nullptr, &episode, L"", false, 0);
    diarySecond.clicked = true;
    anim->UpdateDiaryButton(0.1f, nullptr, &episode, L"", false, 0);
    EXPECT_EQ(Take(), "sound I_Otkrytie_dnevnika; RunAction a_delete_hint_dnevnik 0; ClearState BDnevnikClose; "
                      "StopHintMarks panel; ClearHeldItem 1 panel; OpenDiary");
    // The diary showing in the last half second ends the run with the book open, and no closing sound.
    episode.state = 7;
    anim->UpdateDiaryButton(3.5f, nullptr, &episode, L"", false, 0);
    EXPECT_EQ(Take(), "");
    EXPECT_EQ(anim->m_diaryEffect.m_fTime, 0.0f);
    EXPECT_EQ(anim->m_diaryEffect.m_nFrame, 23);
}

TEST_F(GamePanelAnimTest, NameLabelFadesWithThePointer)
{
    WriteFiles();
    auto anim = LoadAnim();
    BindWidgets(*anim);
    objtest::CScriptedMouse mouse;
    CGamePanelAnim::SGamePanelButton& button = anim->m_diaryButton;
    struct Step
    {
        bool underMain, underSecond, touch;
        float alpha;
    };
    const Step steps[] = {
        {true, false, false, 0.15f},  {true, false, false, 0.3f},   {false, true, false, 0.45f},
        {true, false, false, 0.6f},   {true, false, false, 0.75f},  {true, false, false, 0.9f},
        {true, false, false, 1.0f},   {false, false, false, 0.75f}, {false, false, false, 0.5f},
        {false, false, false, 0.25f}, {false, false, false, 0.0f},  {false, false, false, 0.0f},
        {true, false, false, 0.15f},  {true, false, true, 0.0f},
    };
    int index = 0;
    for (const Step& s : steps)
    {
        diaryMain.under = s.underMain;
        diarySecond.under = s.underSecond;
        mouse.touch = s.touch;
        button.UpdateNameLabel(0.1f);
        EXPECT_NEAR(diaryLabel.GetAlpha(), s.alpha, 1e-5f) << "step " << index++;
    }
    // Drawn only while it shows and the pointer is not a touch.
    Take();
    for (bool touch : {true, false})
    {
        mouse.touch = touch;
        for (float alpha : {0.0f, 0.4f})
        {
            diaryLabel.SetAlpha(alpha);
            button.RenderNameLabel();
        }
    }
    EXPECT_EQ(Take(), "draw BDnevnikName");
}

TEST_F(GamePanelAnimTest, PointerTestInItsOrder)
{
    WriteFiles();
    auto anim = LoadAnim();
    BindWidgets(*anim);
    struct Case
    {
        const char* what;
        CButtonWidget* picked;
        int32_t state; // 0: no episode
        bool run, strategyShown, answer;
    };
    const Case cases[] = {
        {"book in play", &diaryMain, 1, false, true, true},
        {"book while the diary shows", &diaryMain, 8, false, true, false},
        {"close widget while the diary shows", &diarySecond, 9, false, true, true},
        {"close widget in play", &diarySecond, 1, false, true, false},
        {"close widget during a run", &diarySecond, 1, true, true, true},
        {"book without an episode", &diaryMain, 0, false, true, false},
        {"strategy", &strategy, 1, false, true, true},
        {"hidden strategy", &strategy, 1, false, false, false},
        {"map", &mapMain, 1, false, true, true},
        {"map's close widget", &mapSecond, 13, false, true, false},
        {"tasks", &tasksMain, 1, false, true, true},
    };
    for (const Case& c : cases)
    {
        CButtonsEpisod episode;
        episode.state = c.state;
        c.picked->picked = true;
        anim->m_diaryEffect.m_fTime = c.run ? 2.0f : 0.0f;
        anim->m_bStrategyShown = c.strategyShown ? 1 : 0;
        EXPECT_EQ(anim->IsCursorOverButtons(nullptr, false, false, false, c.state != 0 ? &episode : nullptr), c.answer)
            << c.what;
        c.picked->picked = false;
    }
}

TEST_F(GamePanelAnimTest, StrategyButtonOpensTheGuideOrTheMessage)
{
    WriteFiles();
    auto anim = LoadAnim();
    BindWidgets(*anim);
    qortest::SShellWindowJournal windows;
    qortest::ShellWindowJournal() = &windows;
    g_pCurrentLogic = nullptr;
    auto game = std::make_unique<CGame>();
    auto registerWindow = [&](const wchar_t* name)
    {
        game->m_windowFactory.RegisterObject<qortest::CRecordingShellWindow>(name);
        ASSERT_TRUE(game->RegisterWindowPr(name, name, 0x90009, 0, 0));
    };
    CButtonsEpisod episode;

    // The guide is not registered: the message window gets the caution texts and opens.
    registerWindow(L"GameMsgWindow");
    ASSERT_TRUE(game->LoadWindowPr(game->GetWindowInfo(L"GameMsgWindow")));
    strategy.clicked = true;
    anim->UpdateStrategyButton(0.1f, nullptr, &episode);
    EXPECT_EQ(Take(), "ClearState BStrategy");
    EXPECT_NE(std::find(windows.lines.begin(), windows.lines.end(),
                        L"GameMsgWindow SetKeys t_gmsgwnd_title_caution t_gmsgwnd_msg_content_after_main_game"),
              windows.lines.end());
    EXPECT_TRUE(CGame::IsWindowOpen(L"GameMsgWindow"));
    game->CloseWindow(L"GameMsgWindow");

    registerWindow(L"GuideWindow");
    strategy.clicked = true;
    anim->UpdateStrategyButton(0.1f, nullptr, &episode);
    EXPECT_TRUE(CGame::IsWindowOpen(L"GuideWindow"));
    game->CloseWindow(L"GuideWindow");
    Take();

    // With the diary or the map on screen the button is neither shown nor updated.
    for (int32_t state : {7, 8, 12, 13})
    {
        episode.state = state;
        strategy.clicked = true;
        anim->UpdateStrategyButton(0.1f, nullptr, &episode);
        anim->RenderStrategyButton();
        EXPECT_EQ(anim->m_bStrategyShown, 0) << state;
        EXPECT_EQ(Take(), "") << state;
    }
    EXPECT_FALSE(CGame::IsWindowOpen(L"GuideWindow"));
    game.reset();
    qortest::ShellWindowJournal() = nullptr;
    g_pCurrentLogic = logic.get();

    // A new game: hidden only on a touch screen in the first menu scene.
    objtest::CScriptedMouse mouse;
    struct Case
    {
        bool touch;
        const wchar_t* scene;
        uint8_t shown;
    };
    for (const Case& c :
         {Case{true, L"e1back_mm.xml", 0}, Case{true, L"e1back.xml", 1}, Case{false, L"e1back_mm.xml", 1}})
    {
        mouse.touch = c.touch;
        episode.topScene = c.scene;
        anim->m_bStrategyShown = 7;
        anim->OnEpisodeChanged(&episode);
        EXPECT_EQ(anim->m_bStrategyShown, c.shown);
    }
}

TEST_F(GamePanelAnimTest, PlacementOnScreensOfEverySizeAndTheSlide)
{
    struct Case
    {
        const char* what;
        float width, height, left, bottom;
        Vec3f tasks, strategy, leftSide, hintBar;
        float map, sway;
    };
    const Case cases[] = {
        {"design screen: nothing moves", 1366, 768, 0, 0, Vec3f(-400, 0, -300), Vec3f(600, 0, 330),
         Vec3f(-650, 0, -340), Vec3f(403, 800, -330), 600, 0},
        {"design screen with margins: still nothing", 1366, 768, 85, 36, Vec3f(-400, 0, -300), Vec3f(600, 0, 330),
         Vec3f(-650, 0, -340), Vec3f(403, 800, -330), 600, 0},
        {"1536 x 864", 1536, 864, 0, 0, Vec3f(-485, 0, -348), Vec3f(685, 0, 378), Vec3f(-735, 0, -388),
         Vec3f(488, 800, -378), 685, -85},
        {"1600 x 900 is as wide as 1536", 1600, 900, 0, 0, Vec3f(-485, 0, -366), Vec3f(685, 0, 396),
         Vec3f(-735, 0, -406), Vec3f(488, 800, -396), 685, -85},
        // The smaller room of the two sides, less its margin, counts; the bottom margin is pinned away.
        {"1600 x 900 with margins", 1600, 900, 85, 36, Vec3f(-400, 0, -366), Vec3f(685, 0, 396), Vec3f(-650, 0, -406),
         Vec3f(403, 800, -396), 600, 0},
        {"1280 x 720 moves inward", 1280, 720, 0, 0, Vec3f(-357, 0, -276), Vec3f(557, 0, 306), Vec3f(-607, 0, -316),
         Vec3f(360, 800, -306), 557, 43},
        {"1280 x 720 with margins", 1280, 720, 85, 36, Vec3f(-357, 0, -276), Vec3f(557, 0, 306), Vec3f(-607, 0, -316),
         Vec3f(360, 800, -306), 557, 43},
    };
    WriteFiles();
    auto anim = LoadAnim();
    qorgame::CStaticObject3D* bar = anim->m_hint.Model(CGamePanelAnim::SHintSkip::kBar);
    ASSERT_NE(bar, nullptr);
    for (const Case& c : cases)
    {
        FovX = c.width;
        FovY = c.height;
        ScreenInsets.left = c.left;
        ScreenInsets.bottom = c.bottom;
        anim->ReInitChangeFov();
        ExpectNear(anim->m_tasksButton.m_pMain->GetPosition3D(), c.tasks, c.what);
        ExpectNear(anim->m_tasksButton.m_pNameLabel->GetPosition3D(), c.tasks, c.what);
        ExpectNear(anim->m_pBStrategy->GetPosition3D(), c.strategy, c.what);
        ExpectNear(anim->m_pLeftSide->GetPosition3D(), c.leftSide, c.what);
        ExpectNear(bar->GetPosition3D(), c.hintBar, c.what);
        EXPECT_NEAR(anim->m_mapButton.m_pMain->GetPosition3D().x, c.map, 1e-3f) << c.what;
        EXPECT_NEAR(anim->m_vecSway[0].pObject->GetPosition3D().x, c.sway, 1e-3f) << c.what;
        // The book frames go with the diary button; the mask's base follows the bar's side.
        EXPECT_NEAR(anim->m_diaryEffect.m_vecFrames[0]->GetPosition3D().z, c.tasks.z, 1e-3f) << c.what;
        EXPECT_NEAR(anim->m_hint.m_fFillBaseX, c.hintBar.x + 1.0f, 1e-3f) << c.what;
    }

    // The slide: buttons, sides and displays go down, the strategy button and the top decorations up.
    anim->RegisterSlideObjects();
    // Every slid object's x, y and z in one list.
    auto positions = [&]
    {
        std::vector<float> out;
        for (const CGamePanelAnim::SSlideRecord& record : anim->m_vecSlideRecords)
        {
            const Vec3f at = record.pObject->GetPosition3D();
            out.insert(out.end(), {at.x, at.y, at.z});
        }
        return out;
    };
    const std::vector<float> shown = positions();
    anim->SetHiddenPositions();
    const std::vector<float> hidden = positions();
    EXPECT_NE(hidden, shown);
    anim->SetShownPositions();
    anim->SlideOut(1.0f);
    EXPECT_EQ(positions(), hidden);
    anim->SlideIn(1.0f);
    EXPECT_EQ(positions(), shown);
    struct Moved
    {
        const char* what;
        qorgame::CBaseGeometryObject* object;
        float dz;
    };
    const Moved moved[] = {
        {"tasks", anim->m_tasksButton.m_pMain, -200}, {"book frame", anim->m_diaryEffect.m_vecFrames[5].get(), -200},
        {"left side", anim->m_pLeftSide, -200},       {"hint bar", bar, -200},
        {"strategy", anim->m_pBStrategy, 200},        {"right top", anim->m_pRightSideTop, 200}};
    for (const Moved& m : moved)
    {
        const float before = m.object->GetPosition3D().z;
        anim->SlideOut(0.5f);
        EXPECT_NEAR(m.object->GetPosition3D().z, before + m.dz / 2, 1e-3f) << m.what;
        anim->SlideIn(0.0f);
        EXPECT_NEAR(m.object->GetPosition3D().z, before + m.dz, 1e-3f) << m.what;
        anim->SetShownPositions();
    }

    // Release forgets the list, so a slide before it is rebuilt touches nothing freed; a second load works.
    anim->Release(0);
    EXPECT_TRUE(anim->m_vecSlideRecords.empty());
    anim->SlideOut(1.0f);
    anim->SetHiddenPositions();
    EXPECT_TRUE(anim->Load(L"gamepanelanim.xml", 9));
    anim->InitButtons(0x10001);
    anim->RegisterSlideObjects();
    EXPECT_FALSE(anim->m_vecSlideRecords.empty());
}

TEST_F(GamePanelAnimTest, RechargeDisplayDrawsIdleReadyOrCharging)
{
    WriteFiles();
    auto anim = LoadAnim();
    CButtonWidget ready(L"BHint");
    // Each drawing named by its model (the models sit at their own x): frame 401, icon 402, bar 403, mask 404.
    auto draws = [&]
    {
        std::string out;
        std::string model;
        for (const std::string& line : Recorder().journal)
        {
            const char* names[] = {"frame", "icon", "bar", "mask"};
            if (line.rfind("world", 0) == 0)
            {
                const int x = std::atoi(line.substr(line.find(' ') + 1).c_str());
                model = x >= 401 && x <= 404 ? names[x - 401] : "?";
                continue;
            }
            if (line == "material" || line.rfind("settings", 0) == 0)
            {
                continue;
            }
            out += (out.empty() ? "" : ", ") + (line.rfind("depth", 0) == 0 ? line : model + " " + line);
        }
        Recorder().journal.clear();
        for (const std::wstring& line : AnimJournal())
        {
            out += (out.empty() ? "" : ", ") + std::string(line.begin(), line.end());
        }
        AnimJournal().clear();
        return out;
    };
    struct Case
    {
        const char* what;
        bool show;
        bool withReady, readyVisible;
        float total, elapsed;
        std::string expected;
    };
    const std::string idle = "frame mesh full, icon mesh full";
    const std::string charging =
        "depth on push, mask truncTexture, bar mesh full, depth pop, frame mesh full, icon mesh full";
    const Case cases[] = {
        {"not shown: idle whatever the timers", false, true, true, 10, 5, idle},
        {"option off, ready button visible", true, true, true, 0, 0, "draw BHint"},
        {"option off, ready button hidden", true, true, false, 0, 0, idle},
        {"option off, no ready button", true, false, false, 0, 0, ""},
        {"recharged", true, true, true, 10, 10, "draw BHint"},
        {"charging", true, true, true, 10, 5, charging},
        {"one second left: no glow yet", true, true, true, 10, 9, charging},
        {"half a second left: the glow", true, true, true, 10, 9.5f,
         charging + ", bar overlay 0.666667, icon overlay 0.666667"},
    };
    draws();
    for (const Case& c : cases)
    {
        ready.SetVisible(c.readyVisible);
        anim->RenderHintDisplay(c.show, c.withReady ? &ready : nullptr, c.total, c.elapsed);
        EXPECT_EQ(draws(), c.expected) << c.what;
    }

    // The mask moves right by the fill width as the bar fills, the marker with it; ready puts it back.
    CGamePanelAnim::SHintSkip& hint = anim->m_hint;
    qorgame::CStaticObject3D* mask = hint.Model(CGamePanelAnim::SHintSkip::kMask);
    EXPECT_NEAR(hint.m_fFillWidth, 41.5f, 1e-3f);
    EXPECT_NEAR(mask->GetPosition3D().y, 805.0f, 1e-3f);
    EXPECT_NEAR(anim->m_skip.Model(CGamePanelAnim::SHintSkip::kBar)->GetPosition3D().y, 850.0f, 1e-3f);
    EXPECT_FALSE(mask->GetRender2D());
    const float base = hint.m_fFillBaseX;
    for (const auto& [fill, x] :
         {std::pair{1.0f, base}, std::pair{0.5f, base + 20.75f}, std::pair{0.05f, base + 39.425f}})
    {
        anim->SetHintFill(fill);
        EXPECT_NEAR(mask->GetPosition3D().x, x, 1e-3f) << fill;
    }
    anim->SetHintReady();
    EXPECT_NEAR(mask->GetPosition3D().x, base, 1e-3f);

    // Without the size model the fill width is 0: the mask never moves.
    WriteText("gamepanelanim.xml",
              "<Form Name=\"gamepanelanim\"><Component>" + Widget("BTasks", -400, -300) + "</Component></Form>");
    ASSERT_TRUE(anim->Load(L"gamepanelanim.xml", 9));
    EXPECT_EQ(anim->m_skip.m_fFillWidth, 0.0f);
    mask = anim->m_skip.Model(CGamePanelAnim::SHintSkip::kMask);
    const float skipBase = anim->m_skip.m_fFillBaseX;
    anim->SetSkipFill(0.0f);
    EXPECT_NEAR(mask->GetPosition3D().x, skipBase, 1e-3f);
}

TEST_F(GamePanelAnimTest, TheDemoDataHoldsTheBookTheDisplaysAndTheDecorations)
{
    qorfile::CBaseResourcesManager* resources = qorfile::CGlobalResourcesManagerGetInstance();
    resources->PushFolderResources(std::filesystem::path(QOR_DATA_ROOT_DIR).wstring().c_str(), qorfile::RESOURCE_ALL);
    resources->PushSubFolderResources(L"data\\models", qorfile::RESOURCE_MODEL);
    CGamePanelAnim anim;
    qortest::LogCapture log;
    ASSERT_TRUE(anim.Load(L"data\\interface\\gamepanel\\gamepanel.xml", 9));
    anim.InitButtons(0x10001);
    const std::string text = log.Text();
    EXPECT_EQ(text.find("CGamePanelAnim"), std::string::npos) << text;
    for (const auto& frame : anim.m_diaryEffect.m_vecFrames)
    {
        EXPECT_NE(frame, nullptr);
    }
    for (const CGamePanelAnim::SHintSkip* display : {&anim.m_hint, &anim.m_skip})
    {
        for (auto model : {CGamePanelAnim::SHintSkip::kFrame, CGamePanelAnim::SHintSkip::kIcon,
                           CGamePanelAnim::SHintSkip::kBar, CGamePanelAnim::SHintSkip::kMask})
        {
            EXPECT_NE(display->Model(model), nullptr) << model;
        }
    }
    EXPECT_EQ(anim.m_vecSway.size(), 2u);
    EXPECT_EQ(anim.m_diaryEffect.m_vecAnims.size(), 2u);
    EXPECT_EQ(anim.m_mapEffect.m_vecAnims.size(), 1u);
    // The diary and map buttons with their open-window widgets and captions.
    for (const CGamePanelAnim::SGamePanelButton* button : {&anim.m_diaryButton, &anim.m_mapButton})
    {
        EXPECT_NE(button->m_pMain, nullptr);
        EXPECT_NE(button->m_pSecond, nullptr);
        EXPECT_NE(button->m_pNameLabel, nullptr);
    }
}

TEST_F(GamePanelAnimTest, BackAndTopLayersDrawTheirPartsInOrder)
{
    WriteFiles();
    auto anim = LoadAnim();
    BindWidgets(*anim);
    CButtonWidget left(L"gp_left_side"), right(L"gp_right_side"), leftTop(L"gp_left_side_top"),
        rightTop(L"gp_right_side_top");
    anim->m_pLeftSide = &left;
    anim->m_pRightSide = &right;
    anim->m_pLeftSideTop = &leftTop;
    anim->m_pRightSideTop = &rightTop;
    anim->m_bStrategyShown = 1;
    Take();
    anim->RenderBack();
    anim->RenderTop();
    EXPECT_EQ(Take(), "draw BStrategy; draw gp_left_side; draw gp_right_side; draw gp_left_side_top; "
                      "draw gp_right_side_top");
    // Without its parts a layer draws nothing and does not fail.
    anim->m_pLeftSide = anim->m_pRightSide = anim->m_pLeftSideTop = anim->m_pRightSideTop = nullptr;
    anim->m_pBStrategy = nullptr;
    anim->RenderBack();
    anim->RenderTop();
    EXPECT_EQ(Take(), "");
}

// The panel's frame updates the whole form and then the buttons: a press and release over a button's widget must
// reach the button, so that its window opens once.
TEST_F(GamePanelAnimTest, AReleaseOnAButtonThroughThePanelsFrameOpensItsWindowOnce)
{
    struct Case
    {
        const char* what;
        float x, z;
        const char* opens;
    };
    const Case cases[] = {
        {"diary", -380.0f, -220.0f, "OpenDiary"},
        {"map", 380.0f, -220.0f, "OpenMap"},
    };
    WriteFiles();
    auto button = [](const char* name, int x)
    {
        return std::string("<Background Name=\"") + name + "\"><BaseProperty><TriggerMouse3D><Rect x=\"" +
               std::to_string(x) + "\" y=\"-200\" w=\"40\" h=\"40\"/></TriggerMouse3D></BaseProperty></Background>";
    };
    WriteText("gamepanelanim.xml", "<Form Name=\"gamepanelanim\"><Component>" + button("BDnevnik", -400) +
                                       button("BMap", 360) + "</Component></Form>");
    for (const Case& c : cases)
    {
        CGamePanel panel;
        panel.m_pAnim = LoadAnim();
        CButtonsEpisod episode;
        panel.SetEpisode(&episode);
        objtest::CScriptedMouse mouse;
        mouse.position = Pixel(c.x, c.z);
        Take();
        for (const char* frame : {"", "1", "2", "4", "", ""})
        {
            mouse.frame = frame;
            panel.Update(0.02f, nullptr);
        }
        const std::string journal = Take();
        size_t opened = 0;
        for (size_t at = journal.find(c.opens); at != std::string::npos; at = journal.find(c.opens, at + 1))
        {
            ++opened;
        }
        EXPECT_EQ(opened, 1u) << c.what << ": " << journal;
        panel.SetEpisode(nullptr);
    }
}
