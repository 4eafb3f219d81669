// The scene's developer commands as tables: the effect switches over one record of every class, the other console
// keywords, the hotkey commands, the held-key switches, the developer selection, the items of the scene's zones,
// the lookups that log a miss and the click on the skip portal.

#include <gtest/gtest.h>

#include <cwctype>
#include <functional>
#include <memory>

#include "SceneHintsFixture.h"
#include "app/AppConfig.h"
#include "app/AppDebugOverlay.h"
#include "app/AppGlobals.h"
#include "effects/AnimObject3D.h"
#include "effects/Fire.h"
#include "effects/FirePart.h"
#include "effects/LuchiPil.h"
#include "effects/ROAnimModelLoop.h"
#include "effects/ROAnimTextureLoop.h"
#include "effects/ROBliki.h"
#include "effects/ROListopad.h"
#include "effects/ROLuchi.h"
#include "effects/ROModelAnimatoinList.h"
#include "effects/ROMolnia.h"
#include "effects/ROMoveSpline.h"
#include "effects/ROMoveTexture.h"
#include "effects/ROOtragenie.h"
#include "effects/ROPlavaet.h"
#include "effects/RORain.h"
#include "effects/ROSimpleDerevo.h"
#include "effects/SimpleFrameAnim.h"
#include "gui/GUIListBox.h"
#include "input/InputKeyboardWinClassic.h"
#include "input/InputPlatformNull.h"
#include "objects/StaticObject3D.h"
#include "objects/TriangleObject3D.h"
#include "particles/ParticleEffect.h"
#include "support/LogCapture.h"
#include "video/VideoObject3D.h"
#include "window/VirtualKeys.h"

namespace
{

using hintstest::CHintBack;
using hintstest::HintSceneTest;

class CDevVideo : public qorgame::CVideoObject3D
{
public:
    explicit CDevVideo(std::vector<std::wstring>& journal) : journal(journal) {}
    void Stop(int32_t mode) override { journal.push_back(L"Stop video " + std::to_wstring(mode)); }
    std::vector<std::wstring>& journal;
};

class CDevEffect : public ParticleEngine::CParticleEffect
{
public:
    explicit CDevEffect(std::vector<std::wstring>& journal) : journal(journal) {}
    void SetEnabledEmitter(int32_t index, bool on) override
    {
        journal.push_back(L"SetEnabledEmitter " + std::to_wstring(index) + (on ? L" 1" : L" 0"));
    }
    std::vector<std::wstring>& journal;
};

class DeveloperTest : public HintSceneTest
{
protected:
    // A record of that model name with the object (owned by the test); null adds a record without an object.
    int32_t Add(const std::wstring& name, qorgame::CBaseObject* object)
    {
        SBackObject record;
        record.m_sNameModel = name;
        record.m_pModel = object;
        if (object != nullptr)
        {
            back.owned.emplace_back(object);
        }
        const int32_t index = static_cast<int32_t>(back.m_arObjects.size());
        back.m_mapModels.emplace(name, index);
        back.m_arObjects.push_back(record);
        return index;
    }
    std::string Flags(bool update) const
    {
        std::string out;
        for (const SBackObject& record : back.m_arObjects)
        {
            out += (update ? record.m_bNoUpdate : record.m_bNoRender) != 0 ? '1' : '0';
        }
        return out;
    }
    bool Console(std::vector<std::wstring> words) { return back.RunConsoleCommand(words); }
};

} // namespace

TEST_F(DeveloperTest, EffectSwitchesReachTheirClassOnly)
{
    Add(L"static", new qorgame::CStaticObject3D());
    Add(L"video", new CDevVideo(Journal()));
    Add(L"luchipil", new CLuchiPil());
    Add(L"particle", new CDevEffect(Journal()));
    Add(L"listopad", new CROListopad());
    Add(L"plavaet", new CROPlavaet());
    Add(L"firepart", new CFirePart());
    Add(L"otragenie", new CROOtragenie());
    Add(L"rain", new CRORain());
    Add(L"molnia", new CROMolnia());
    Add(L"frameanim", new CSimpleFrameAnim());
    Add(L"animmodelloop", new CROAnimModelLoop());
    Add(L"luchi", new CROLuchi());
    Add(L"modelanimationlist", new CROModelAnimatoinList());
    Add(L"bliki", new CROBliki());
    Add(L"animtextureloop", new CROAnimTextureLoop());
    Add(L"movespline", new CROMoveSpline());
    Add(L"derevo", new CROSimpleDerevo());
    Add(L"anim3d", new CAnimObject3D());
    Add(L"movetexture", new CROMoveTexture());
    Add(L"fire", new CFire());
    Add(L"empty", nullptr);
    Add(L"geometry", new scenetest::CTrackedObject(L"geometry", nullptr));

    struct Case
    {
        std::vector<const wchar_t*> on;
        std::vector<const wchar_t*> off;
        bool update;
        // One character a record, in the order above.
        const char* reached;
    };
    const Case cases[] = {
        // Every object that is not a plain static model, video objects included; records without one skipped.
        {{L"not_static_on", L"nstaton"}, {L"not_static_off", L"nstatoff"}, false, "01111111111111111111101"},
        {{L"not_static_onu", L"nstatonu"}, {L"not_static_offu", L"nstatoffu"}, true, "01111111111111111111101"},
        {{L"luchi_pil_on"}, {L"luchi_pil_off"}, false, "00100000000000000000000"},
        {{L"particle_on", L"parton"}, {L"particle_off", L"partoff"}, false, "00010000000000000000000"},
        {{L"particle_onu", L"partonu"}, {L"particle_offu", L"partoffu"}, true, "00010000000000000000000"},
        {{L"listopad_on", L"listopadon"}, {L"listopad_off", L"listopadoff"}, false, "00001000000000000000000"},
        {{L"listopad_onu", L"listopadonu"}, {L"listopad_offu", L"listopadoffu"}, true, "00001000000000000000000"},
        {{L"plavaet_on", L"plavaeton"}, {L"plavaet_off", L"plavaetoff"}, false, "00000100000000000000000"},
        {{L"plavaet_onu", L"plavaetonu"}, {L"plavaet_offu", L"plavaetoffu"}, true, "00000100000000000000000"},
        {{L"fire_part_on"}, {L"fire_part_off"}, false, "00000010000000000000000"},
        {{L"otragenie_on", L"otragenieon"}, {L"otragenie_off", L"otragenieoff"}, false, "00000001000000000000000"},
        {{L"otragenie_onu", L"otragenieonu"}, {L"otragenie_offu", L"otragenieoffu"}, true, "00000001000000000000000"},
        {{L"rain_on"}, {L"rain_off"}, false, "00000000100000000000000"},
        {{L"molnia_on"}, {L"molnia_off"}, false, "00000000010000000000000"},
        {{L"frame_anim_on"}, {L"frame_anim_off"}, false, "00000000001000000000000"},
        {{L"anim_model_loop_on"}, {L"anim_model_loop_off"}, false, "00000000000100000000000"},
        {{L"luchi_on"}, {L"luchi_off"}, false, "00000000000010000000000"},
        {{L"model_animation_list_on"}, {L"model_animation_list_off"}, false, "00000000000001000000000"},
        {{L"robliki_on"}, {L"robliki_off"}, false, "00000000000000100000000"},
        {{L"anim_texture_loop_on"}, {L"anim_texture_loop_off"}, false, "00000000000000010000000"},
        {{L"move_spline_on", L"movesplineon"},
         {L"move_spline_off", L"movesplineoff"},
         false,
         "00000000000000001000000"},
        {{L"move_spline_onu", L"movesplineonu"},
         {L"move_spline_offu", L"movesplineoffu"},
         true,
         "00000000000000001000000"},
        {{L"kachanie_on", L"kachanieon"}, {L"kachanie_off", L"kachanieoff"}, false, "00000000000000000100000"},
        {{L"kachanie_onu", L"kachanieonu"}, {L"kachanie_offu", L"kachanieoffu"}, true, "00000000000000000100000"},
        {{L"animation3d_on", L"anim3don"}, {L"animation3d_off", L"anim3doff"}, false, "00000000000000000010000"},
        {{L"animation3d_onu", L"anim3donu"}, {L"animation3d_offu", L"anim3doffu"}, true, "00000000000000000010000"},
        {{L"move_texture_on", L"movetextureon"},
         {L"move_texture_off", L"movetextureoff"},
         false,
         "00000000000000000001000"},
        {{L"move_texture_onu", L"movetextureonu"},
         {L"move_texture_offu", L"movetextureoffu"},
         true,
         "00000000000000000001000"},
        {{L"fire_on"}, {L"fire_off"}, false, "00000000000000000000100"},
    };
    const std::string none(back.m_arObjects.size(), '0');
    for (const Case& c : cases)
    {
        for (size_t form = 0; form < c.off.size(); ++form)
        {
            // Capitals act as lower case.
            std::wstring upper = c.off[form];
            for (wchar_t& ch : upper)
            {
                ch = static_cast<wchar_t>(std::towupper(ch));
            }
            for (const std::wstring& off : {std::wstring(c.off[form]), upper})
            {
                EXPECT_TRUE(Console({off})) << off;
                EXPECT_EQ(Flags(c.update), c.reached) << off;
                EXPECT_EQ(Flags(!c.update), none) << off;
                EXPECT_TRUE(Console({c.on[form]})) << c.on[form];
                EXPECT_EQ(Flags(c.update), none) << c.on[form];
            }
        }
    }
    // The flag setters by class: a class row reaches only its class.
    back.SetNoDraw<qorgame::CVideoObject3D>(true);
    EXPECT_EQ(Flags(false), "01000000000000000000000");
    back.SetNoUpdate<CFire>(true);
    EXPECT_EQ(Flags(true), "00000000000000000000100");
}

TEST_F(DeveloperTest, ConsoleKeywords)
{
    Add(L"lamp", new scenetest::CTrackedObject(L"lamp", nullptr));
    Add(L"fx", new CDevEffect(Journal()));
    Add(L"video", new CDevVideo(Journal()));
    const uint8_t stateOne = g_bRenderOnlyStateOne;
    struct Case
    {
        std::vector<std::wstring> words;
        bool result;
        // The journal of the panel, the effect and the video; the episode's calls; the flags afterwards.
        std::vector<std::wstring> journal;
        std::vector<std::wstring> episodeCalls;
        const char* noRender;
        const char* noUpdate;
        std::function<bool(CHintBack&)> check;
    };
    auto none = [](CHintBack&) { return true; };
    const Case cases[] = {
        // Word counts.
        {{L"uobjon"}, false, {}, {}, "000", "000", none},
        {{L"emion", L"fx"}, false, {}, {}, "000", "000", none},
        {{L"uobjon", L"nobody"}, true, {}, {}, "000", "000", none},
        {{L"uobjoff", L"lamp"}, true, {}, {}, "000", "100", none},
        {{L"VOBJOFF", L"lamp"}, true, {}, {}, "100", "000", none},
        {{L"uobjoff", L"lamp", L"x"}, false, {}, {}, "000", "000", none},
        // Emitters of a particle effect, by a signed number read like the C library.
        {{L"emioff", L"fx", L" -2x"}, true, {L"SetEnabledEmitter -2 0"}, {}, "000", "000", none},
        {{L"emion", L"fx", L"word"}, true, {L"SetEnabledEmitter 0 1"}, {}, "000", "000", none},
        {{L"emion", L"lamp", L"1"}, true, {}, {}, "000", "000", none},
        // Switches.
        {{L"alpha_off"}, true, {}, {}, "000", "000", [](CHintBack& b) { return b.m_bNoBlend == 1; }},
        {{L"hide"}, true, {}, {}, "000", "000", [&](CHintBack&) { return g_bRenderOnlyStateOne != stateOne; }},
        {{L"ractzon"},
         true,
         {},
         {},
         "000",
         "000",
         [](CHintBack& b) { return b.m_bShowAllTriangles == 1 && b.m_bShowActiveTriangles == 0; }},
        {{L"find"}, true, {}, {}, "000", "000", [](CHintBack& b) { return b.m_bPickFindObjects == 1; }},
        {{L"hpush"}, true, {L"RunDeleteHpushActions"}, {}, "000", "000", none},
        // Videos: stopped when switched off, not restarted when switched on.
        {{L"videooff"}, true, {L"Stop video 0"}, {}, "001", "001", none},
        {{L"videoon"}, true, {}, {}, "000", "000", none},
        // The scene mode.
        {{L"mode", L"3"},
         false,
         {},
         {},
         "000",
         "000",
         [](CHintBack&) { return qorgame::GetCurrentPlayer().SceneMode == 3; }},
        {{L"mode", L"1"},
         false,
         {},
         {L"RunAction a_turn_off_night 0"},
         "000",
         "000",
         [](CHintBack&) { return qorgame::GetCurrentPlayer().SceneMode == 1; }},
        {{L"mode", L"2"},
         false,
         {},
         {L"RunAction a_turn_on_night 0"},
         "000",
         "000",
         [](CHintBack&) { return qorgame::GetCurrentPlayer().SceneMode == 2; }},
        {{L"mode", L"0"},
         false,
         {},
         {},
         "000",
         "000",
         [](CHintBack&) { return qorgame::GetCurrentPlayer().SceneMode == 5; }},
        {{L"mode", L"night"},
         false,
         {},
         {},
         "000",
         "000",
         [](CHintBack&) { return qorgame::GetCurrentPlayer().SceneMode == 5; }},
        {{L"mode", L"-4"},
         false,
         {},
         {},
         "000",
         "000",
         [](CHintBack&) { return qorgame::GetCurrentPlayer().SceneMode == 5; }},
        {{L"mode"}, false, {}, {}, "000", "000", [](CHintBack&) { return qorgame::GetCurrentPlayer().SceneMode == 5; }},
        // A selection needs the debug list box.
        {{L"obj"}, true, {}, {}, "000", "000", [](CHintBack& b) { return b.m_bSelectModel == 0; }},
        {{L"tobj", L"x"}, false, {}, {}, "000", "000", none},
        {{L"nothing"}, false, {}, {}, "000", "000", none},
        {{}, false, {}, {}, "000", "000", none},
    };
    for (const Case& c : cases)
    {
        std::wstring what;
        for (const std::wstring& word : c.words)
        {
            what += word + L" ";
        }
        for (SBackObject& record : back.m_arObjects)
        {
            record.m_bNoRender = 0;
            record.m_bNoUpdate = 0;
        }
        g_bRenderOnlyStateOne = stateOne;
        qorgame::GetCurrentPlayer().SceneMode = 5;
        back.m_bNoBlend = 0;
        back.m_bShowAllTriangles = back.m_bShowActiveTriangles = back.m_bPickFindObjects = 0;
        // Every console command ends a developer selection.
        back.m_iSelectedModel = 1;
        back.m_iSelectedTriangle = 2;
        back.m_bSelectTriangle = 1;
        Journal().clear();
        episode.calls.clear();
        EXPECT_EQ(back.RunConsoleCommand(c.words), c.result) << what;
        EXPECT_EQ(Journal(), c.journal) << what;
        EXPECT_EQ(episode.calls, c.episodeCalls) << what;
        EXPECT_EQ(Flags(false), c.noRender) << what;
        EXPECT_EQ(Flags(true), c.noUpdate) << what;
        EXPECT_TRUE(c.check(back)) << what;
        EXPECT_EQ(back.m_iSelectedModel, -1) << what;
        EXPECT_EQ(back.m_iSelectedTriangle, -1) << what;
        EXPECT_EQ(back.m_bSelectTriangle, 0) << what;
    }
    g_bRenderOnlyStateOne = stateOne;

    // "mbp" logs the scroll position; a view without vertical room logs 0.
    const float fovY = FovY;
    FovY = MinViewHeight;
    back.m_vScrollOffset = qorgame::Vec3f(0.0f, 0.0f, 30.0f);
    {
        qortest::LogCapture log;
        EXPECT_FALSE(Console({L"mbp"}));
        EXPECT_NE(log.Text().find("0.000000"), std::string::npos);
    }
    FovY = MinViewHeight + 256.0f;
    {
        qortest::LogCapture log;
        EXPECT_FALSE(Console({L"MBP"}));
        EXPECT_NE(log.Text().find("0.234375"), std::string::npos);
    }
    FovY = fovY;
}

TEST_F(DeveloperTest, HotkeyCommands)
{
    const uint8_t stateOne = g_bRenderOnlyStateOne;
    EXPECT_TRUE(back.RunDeveloperCommand(L"HIDE"));
    EXPECT_NE(g_bRenderOnlyStateOne, stateOne);
    EXPECT_TRUE(back.RunDeveloperCommand(L"hide"));
    EXPECT_EQ(g_bRenderOnlyStateOne, stateOne);

    // From the hotkey both pick-mesh switches go together.
    EXPECT_TRUE(back.RunDeveloperCommand(L"ractzon"));
    EXPECT_EQ(back.m_bShowAllTriangles, 1);
    EXPECT_EQ(back.m_bShowActiveTriangles, 1);
    EXPECT_TRUE(back.RunDeveloperCommand(L"RactzOff"));
    EXPECT_EQ(back.m_bShowAllTriangles, 0);
    EXPECT_EQ(back.m_bShowActiveTriangles, 0);

    // The hotkey "find" also runs the panel's hidden-object deletions.
    Journal().clear();
    EXPECT_TRUE(back.RunDeveloperCommand(L"find"));
    EXPECT_EQ(back.m_bPickFindObjects, 1);
    EXPECT_EQ(Journal(), std::vector<std::wstring>{L"RunDeleteHpushActions"});
    logic.hasPanel = false;
    EXPECT_TRUE(back.RunDeveloperCommand(L"find"));

    EXPECT_FALSE(back.RunDeveloperCommand(L"win"));
    EXPECT_FALSE(back.RunDeveloperCommand(L"mbp"));
}

namespace
{

class DeveloperKeysTest : public DeveloperTest
{
protected:
    void SetUp() override
    {
        DeveloperTest::SetUp();
        qorplatform::SetInputPlatform(&input);
    }
    void TearDown() override
    {
        input.keys.fill(0);
        Frame({});
        qorplatform::SetInputPlatform(nullptr);
        if (CAppConfig* config = CAppConfig::GetExisting())
        {
            config->SetCheatOn(false, true);
        }
        CAppConfig::ReleaseInstance();
        g_pDebugListBox = nullptr;
        DeveloperTest::TearDown();
    }
    // One frame of the keyboard with these keys down.
    void Frame(const std::vector<unsigned char>& keys)
    {
        input.keys.fill(0);
        for (unsigned char key : keys)
        {
            input.keys[key] = 0x80;
        }
        qorcore::CBaseInputKeyboard* keyboard = qorcore::CGlobalKeyboardGetInstance();
        keyboard->PreCallbacksUpdate();
        keyboard->Update();
    }

    qorplatform::CInputPlatformNull input;
};

constexpr unsigned char kDevTestTab = 0x09;
constexpr unsigned char kDevTestEnter = 0x0D;
constexpr unsigned char kDevTestShift = 0xA0;

} // namespace

TEST_F(DeveloperKeysTest, PickMeshSwitchesFollowTheHeldKeysInCheatModeOnly)
{
    struct Step
    {
        std::vector<unsigned char> keys;
        // m_bShowAllTriangles and m_bShowActiveTriangles after the frame.
        const char* switches;
    };
    const Step steps[] = {
        {{kDevTestShift}, "00"},
        {{kDevTestShift, kDevTestTab}, "00"},
        {{kDevTestShift, kDevTestTab}, "00"},
        // Q is down as it is pressed.
        {{kDevTestShift, kDevTestTab, 'Q'}, "10"},
        {{kDevTestShift, kDevTestTab, 'Q'}, "10"},
        {{kDevTestShift, kDevTestTab, 'Q'}, "10"},
        {{kDevTestTab, 'Q'}, "00"},
        {{kDevTestTab}, "01"},
        {{kDevTestTab}, "01"},
        {{}, "00"},
    };
    auto run = [&](const char* what)
    {
        std::string seen;
        for (const Step& step : steps)
        {
            Frame(step.keys);
            back.UpdateDeveloperKeys();
            seen += std::string(1, static_cast<char>('0' + back.m_bShowAllTriangles)) +
                    static_cast<char>('0' + back.m_bShowActiveTriangles) + " ";
        }
        return seen;
    };
    // Outside cheat mode nothing happens.
    EXPECT_EQ(run("no cheat"), "00 00 00 00 00 00 00 00 00 00 ");
    CAppConfig::GetInstance()->SetCheatOn(true, true);
    std::string expected;
    for (const Step& step : steps)
    {
        expected += std::string(step.switches) + " ";
    }
    EXPECT_EQ(run("cheat"), expected);
}

TEST_F(DeveloperKeysTest, TheSelectionOpensIsChosenAndIsCleared)
{
    Add(L"lamp", nullptr);
    Add(L"door", nullptr);
    back.m_mapTriangles.emplace(L"door_T", 1);
    qorgame::CGUIListBox list;
    g_pDebugListBox = &list;

    EXPECT_TRUE(Console({L"obj"}));
    ASSERT_EQ(list.GetLineCount(), 2);
    EXPECT_EQ(list.GetLineStr(0), L"door");
    EXPECT_EQ(back.m_bSelectModel, 1);
    // The selected line picks the record while the selection is open.
    list.SetSelIndex(1, false);
    Frame({});
    back.UpdateDeveloperSelection();
    EXPECT_EQ(back.m_iSelectedModel, 0);
    // The first Enter closes the list and keeps the choice; the next one clears it.
    Frame({kDevTestEnter});
    back.UpdateDeveloperSelection();
    EXPECT_EQ(back.m_bSelectModel, 0);
    EXPECT_EQ(back.m_iSelectedModel, 0);
    EXPECT_EQ(list.GetLineCount(), 0);
    Frame({kDevTestEnter});
    back.UpdateDeveloperSelection();
    EXPECT_EQ(back.m_iSelectedModel, 0) << "held, not pressed";
    Frame({});
    Frame({qorplatform::kVkEscape});
    back.UpdateDeveloperSelection();
    EXPECT_EQ(back.m_iSelectedModel, -1);

    // A pick mesh, chosen with Escape.
    Frame({});
    EXPECT_TRUE(Console({L"TOBJ"}));
    EXPECT_EQ(back.m_bSelectTriangle, 1);
    list.SetSelIndex(0, false);
    Frame({qorplatform::kVkEscape});
    back.UpdateDeveloperSelection();
    EXPECT_EQ(back.m_iSelectedTriangle, 1);
    EXPECT_EQ(back.m_bSelectTriangle, 0);
}

TEST_F(DeveloperTest, SceneItemsTopUpTheZonesItems)
{
    qorgame::SInfoPlayer& player = qorgame::GetCurrentPlayer();
    qorgame::SLogicPredmetInfo& items = player.GetCurrentEpisode().LogicInfo.items;
    items.SetNeededCount(L"coin", 3);
    items.AddLink(L"token", L"simple", L"push", L"coin");
    items.AddLink(L"pick", L"simple", L"hpush", L"key");
    items.AddLink(L"cog2", L"complex", L"push", L"gear");
    back.m_mapInfo[L"push"] = {{L"coin", 0, -1}, {L"stone", 0, -1}, {L"rope", 0, -1}};
    back.m_mapInfo[L"hpush"] = {{L"key", 0, -1}};
    back.m_mapInfoKusok[L"push"] = {{L"gear", {}, {}}};
    // Held: 1 coin of 3, 4 tokens (more than the coin's 3), 1 rope of 1.
    player.AddPredmet(L"coin", 1, 0);
    player.AddPredmet(L"token", 4, 0);
    player.AddPredmet(L"rope", 1, 0);

    back.AddSceneItems();
    EXPECT_EQ(Journal(), (std::vector<std::wstring>{L"AddHogPushPredmet key 0 (0,0,0)", L"AddHogPushPredmet pick 0 (0,0,0)"}));
    EXPECT_EQ(episode.calls, (std::vector<std::wstring>{L"AddPredmet coin 2 0", L"ShowItemMenu coin 2 0  0",
                                                        // stone: none held, one needed.
                                                        L"AddPredmet stone 1 0", L"ShowItemMenu stone 1 0  0",
                                                        // rope: held equals needed, still asked for 0.
                                                        L"AddPredmet rope 0 0", L"ShowItemMenu rope 0 0  0",
                                                        L"AddPredmet gear 0 0", L"ShowItemMenu gear 0 0  0",
                                                        L"AddPredmet cog2 0 0", L"ShowItemMenu cog2 0 0  0"}));

    // Without an episode only the panel's lists; an item the episode refuses is not shown.
    Journal().clear();
    episode.calls.clear();
    episode.addPredmetResult = false;
    back.AddSceneItems();
    EXPECT_EQ(episode.calls.size(), 5u);
    back.m_pEpisode = nullptr;
    Journal().clear();
    episode.calls.clear();
    back.AddSceneItems();
    EXPECT_EQ(Journal().size(), 2u);
    EXPECT_TRUE(episode.calls.empty());
}

TEST_F(DeveloperTest, LookupsLogTheirMissesAndTheSkipPortalIsClicked)
{
    auto* model = new qorgame::CStaticObject3D();
    Add(L"wall", model);
    Add(L"lamp", new scenetest::CTrackedObject(L"lamp", nullptr));
    qorgame::CTriangleObject3D portal;
    qorgame::CTriangleObject3D other;
    back.m_arObjects[0].m_pTriangle = &other;
    back.m_mapTriangles.emplace(L"wall_T", 0);
    back.m_mapTriangles.emplace(L"lamp_T", 1);
    back.SetName(L"hall.xml");
    {
        qortest::LogCapture log;
        EXPECT_EQ(back.GetModel(L"wall"), model);
        EXPECT_EQ(back.GetModel(L"lamp"), nullptr);
        EXPECT_EQ(back.GetModel(L"nobody"), nullptr);
        EXPECT_EQ(back.GetTriangle(L"wall_T"), &other);
        EXPECT_EQ(back.GetTriangle(L"lamp_T"), nullptr);
        EXPECT_EQ(back.GetTriangle(L"nobody_T"), nullptr);
        const std::string text = log.Text();
        for (const char* line :
             {"lamp model is not CStaticObject3D or not found. To obtain a pointer to an animated object, use the "
              "GetPointObject. BackName = hall.xml",
              "nobody model is not CStaticObject3D or not found.",
              "nobody_T triangle is not found. BackName = hall.xml"})
        {
            EXPECT_NE(text.find(line), std::string::npos) << line << "\n" << text;
        }
        EXPECT_EQ(text.find("lamp_T triangle"), std::string::npos);
    }

    back.m_arEvents = {8, 3};
    EXPECT_EQ(back.GetCurrentEvent(), 8);
    back.m_matWorld.m[3][2] = 12.0f;
    EXPECT_EQ(back.GetWorldMatrix().m[3][2], 12.0f);
    back.SetDimFactor(0.25f);
    EXPECT_EQ(back.m_fDimFactor, 0.25f);

    // The skip portal: the first live record that bears its pick mesh.
    back.m_arObjects[1].m_pTriangle = &portal;
    back.m_arObjects[1].m_bActive = 1;
    back.m_arObjects[1].m_iState = 1;
    back.AddPlaced(L"second", qorgame::Vec3f());
    back.m_arObjects[2].m_pTriangle = &portal;
    back.m_arObjects[2].m_bActive = 1;
    back.m_arObjects[2].m_iState = 1;
    back.m_arObjects[1].m_bUpdate = 0;
    Journal().clear();
    back.ClickSkipPortal();
    EXPECT_TRUE(Journal().empty()) << "no skip portal";
    g_pBackArrowZone = &portal;
    back.m_iLock = 1;
    back.ClickSkipPortal();
    EXPECT_TRUE(Journal().empty()) << "locked";
    back.m_iLock = 0;
    back.ClickSkipPortal();
    back.m_arObjects[1].m_bUpdate = 1;
    back.ClickSkipPortal();
    g_pBackArrowZone = nullptr;
    EXPECT_EQ(Journal(), (std::vector<std::wstring>{L"DispatchPointer 2 1", L"DispatchPointer 1 1"}));
    for (SBackObject& record : back.m_arObjects)
    {
        record.m_pTriangle = nullptr;
    }
}
