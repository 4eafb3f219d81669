#pragma once
// What the tests of the panel's animated buttons share: a journal of what the recording episode, sounds, buttons
// and render system were asked, and the panel's animation over them with a form, a decoration file and models
// written by the test.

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

namespace animtest
{

using qorgame::Vec3f;
using qormeshwriter::EMeshFormat;

inline std::vector<std::wstring>& AnimJournal()
{
    static std::vector<std::wstring> journal;
    return journal;
}

inline std::string Joined(std::vector<std::wstring>& lines)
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

inline std::string Widget(const char* name, float x, float z)
{
    char text[320];
    std::snprintf(
        text, sizeof(text),
        R"(<Background Name="%s"><BaseProperty><Transform><Position3D x="%g" y="0" z="%g"/></Transform>)"
        R"(<TriggerMouse3D><Rect x="-20" y="20" w="40" h="40"/></TriggerMouse3D></BaseProperty></Background>)",
        name, static_cast<double>(x), static_cast<double>(z));
    return text;
}

inline std::string AnimForm()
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

} // namespace animtest
