// The in-game panel: the input is the panel's form, the animated buttons' decoration file
// ("data\interface\gamepanel\game_panel_anim.xml"), a point set for the hidden-object lines (with a two-byte length
// in front) and the panel's model file, written to the scratch folder beside the side windows' forms. The panel
// loads them over the null GPU layer, loads again, follows a screen change, reloads its texts, re-initialises and
// is released. Its animated buttons, loaded and initialised with it, are laid out on three screens and run through
// frames of scripted episode states and pointer (with an attention run, slides and the recharge displays), then
// released and loaded again. The first byte picks the screen size (bits 0 to 2) and the game-wide number of list
// lines (bits 4 to 7, plus one), so a point set with fewer points than lines is tried as well.
//
// Between the point set and the model file comes the inventory strip's part (a two-byte length in front): a record
// count, then per record a kind byte (0 ordinary item, 1 region, 2 scene, 3 unknown to the tables), a name length
// and the name, and a signed count and total byte; the bytes after the records are frames. A panel that is not
// loaded rebuilds its strip from that saved inventory (more than 50 records, negative counts and totals included)
// and runs one frame per byte of pointer and pad input through taking, putting back, removals, mode changes and a
// dropped scene object, drawing the strip after each frame. The same bytes are then played as a script of mode words,
// pick-ups, returns and push-list additions by name (DriveScript), and once more as hidden-object list groups with
// found reports, hint marks and frames (DriveHogLists, GamePanelHogFuzz.cpp).
#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>

#include "app/AppGlobals.h"
#include "input/BaseInputGamepad.h"
#include "objects/MouseCursor.h"
#include "objects/StaticObject3D.h"
#include "play/Logic.h"
#include "engine/objects/ScriptedMouse.h"
#include "logic/LogicGlobals.h"
#include "objects/ScriptFunctions.h"
#include "play/BaseEpisod.h"
#include "saves/InfoPlayer.h"
#include "shell/GamePanel.h"
#include "shell/GamePanelAnim.h"
#include "gui/GUILabel.h"
#include "support/FontRenderSystem.h"
#include "support/FuzzSupport.h"

void DriveHogLists(const std::string& bytes);

namespace
{

// An episode whose state the harness scripts; its diary and map requests and actions do nothing.
class CFuzzPanelEpisod : public CBaseEpisod
{
public:
    int32_t GetState() override { return state; }
    void OpenDiary() override {}
    void CloseDiary() override {}
    void OpenMap() override {}
    void CloseMap() override {}
    bool RunAction(const std::wstring&, int32_t, const qorgame::SLogicAction*, uint32_t,
                   qorgame::SLogicAction*) override
    {
        return true;
    }
    bool RunActionEverywhere(const std::wstring&) override { return true; }
    int32_t state = 1;
};

// A cursor at the point the frame gives.
class CFuzzStripCursor : public qorgame::CMouseCursor
{
public:
    qormath::Vec3<float> GetPosition3D(bool) override { return at; }
    qormath::Vec3<float> at;
};

void DriveStrip(const std::string& bytes, uint8_t pick)
{
    qorfuzz::CInput strip(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size());
    CLogic logic;
    g_pCurrentLogic = &logic;
    objtest::CScriptedMouse mouse;
    CFuzzPanelEpisod episode;
    CFuzzStripCursor cursor;
    qorgame::CGUILabel countLabel;
    std::vector<qorgame::SPredmetSave>& saved = qorgame::GetCurrentPlayer().GetCurrentEpisode().Predmets;
    std::vector<std::wstring> names;
    const int records = strip.Byte();
    for (int i = 0; i < records && strip.Remaining() > 0; ++i)
    {
        const uint8_t kind = strip.Byte() & 3;
        const std::string narrow = strip.Take(strip.Byte() & 15);
        const std::wstring name(narrow.begin(), narrow.end());
        const int8_t count = static_cast<int8_t>(strip.Byte());
        const int8_t total = static_cast<int8_t>(strip.Byte());
        if (kind == 0)
        {
            logic.m_PredmetsPush[name].MiniGamePush = (count & 1) != 0;
        }
        else if (kind == 1)
        {
            logic.m_PredmetsRegion[name].RegionName = name + L".xml";
        }
        else if (kind == 2)
        {
            logic.m_PredmetsBack[name].BackName = name + L".xml";
        }
        saved.push_back({name, count, total});
        names.push_back(name);
    }
    {
        auto panel = std::make_unique<CGamePanel>();
        panel->m_avBigSlotPos[0] = qorgame::Vec3f(-300.0f, 0.0f, -340.0f);
        panel->m_fBigSlotStep = 80.0f;
        panel->m_pCountPredmets = &countLabel;
        panel->SetEpisode(&episode);
        panel->RebuildItems((pick >> 1) & 1, std::wstring(), 0, 0, std::wstring(), 0, false);
        for (int i = 0; i < std::min<int>(static_cast<int>(names.size()), 9); ++i)
        {
            SPanelItem& entry = *panel->m_apHpush[static_cast<size_t>(i)];
            entry.sName = names[static_cast<size_t>(i)];
            entry.eState = 1;
            panel->m_nHpush = i + 1;
        }
        qorgame::CStaticObject3D sceneObject;
        const int32_t modes[] = {0, 11, 4, 5};
        const char* const frames[] = {"", "1", "4", "r", "14"};
        qorcore::CBaseInputGamepad* pad = qorcore::CGlobalGamepadGetInstance();
        for (int frame = 0; strip.Remaining() > 0 && frame < 400; ++frame)
        {
            const uint8_t b = strip.Byte();
            const int op = b >> 5;
            cursor.at = qorgame::Vec3f(-300.0f + 80.0f * static_cast<float>(b & 7), 0.0f, -340.0f);
            mouse.frame = frames[op < 5 ? op : 0];
            mouse.touch = (b & 8) != 0 && (pick & 4) != 0;
            if (pad != nullptr)
            {
                pad->ClearStateButtons(false);
                if (op == 5)
                {
                    pad->SetStateButton(static_cast<unsigned char>((b & 16) != 0 ? 3 : 16), (b & 8) != 0 ? 4 : 1,
                                        false);
                }
            }
            if (op == 6 && !names.empty())
            {
                panel->RemoveItem(names[b % names.size()], (b & 24) >> 3);
            }
            else if (op == 7)
            {
                if ((b & 16) != 0)
                {
                    panel->m_eMode = modes[b & 3];
                }
                else
                {
                    // A scene object taken from the scene, released near or far from home.
                    panel->m_sHeldName = L"scene_object";
                    panel->m_pHeldModel = &sceneObject;
                    panel->m_bHeldFromList = 0;
                    panel->m_vHeldHome =
                        qorgame::Vec3f(cursor.at.x + ((b & 8) != 0 ? 20.0f : 60.0f), 0.0f, cursor.at.z);
                    mouse.frame = "4";
                }
            }
            episode.state = (b & 3) == 3 ? 8 : 1;
            panel->UpdateItems(0.05f + static_cast<float>(b & 7) * 0.05f, &cursor);
            panel->NavigateItemsWithGamepad(0.1f, &cursor);
            panel->RenderItems();
            panel->RenderMovingItems();
            panel->HasItem(names.empty() ? std::wstring() : names[b % names.size()]);
            panel->GetItemPosition(names.empty() ? std::wstring() : names[b % names.size()], (b & 1) != 0);
        }
        if (pad != nullptr)
        {
            pad->ClearStateButtons(false);
        }
        panel->RebuildItems(2, names.empty() ? std::wstring() : names[0], 1, 0, L"p_menu", 0, false);
        panel->m_pCountPredmets = nullptr;
        panel->SetEpisode(nullptr);
    }
    g_pCurrentLogic = nullptr;
    qorgame::GetCurrentPlayer().Clear();
}

// The same strip bytes read as a script of the panel's faces and hand: per step an operation byte (low three bits
// the operation, the rest its argument) and, for the named ones, a name length byte and the name. Mode words with
// texts, pick-ups of a scene object or a name, returns of each kind, push-list additions, the return of every scene
// object, a forgotten object, the mode stack and the dialog and slide frames; the reset for a new game ends it.
void DriveScript(const std::string& bytes)
{
    qorfuzz::CInput script(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size());
    CLogic logic;
    g_pCurrentLogic = &logic;
    for (const wchar_t* name : {L"knife", L"rope", L"coin", L"a"})
    {
        logic.m_PredmetsPush[name];
    }
    objtest::CScriptedMouse mouse;
    CFuzzPanelEpisod episode;
    qorgame::CStaticObject3D sceneObject;
    qorgame::CGUILabel label;
    const wchar_t* const words[] = {L"push",          L"hog",           L"hog_same_predmet", L"minigame",
                                    L"minigame_hint", L"minigame_push", L"minigame_extr",    L"dialog",
                                    L"hpush",         L"hog2",          L"hpush_form",       L"dialog2",
                                    L"dialog_gp_down", L"dialog_gp_up", L"dialog_dark",      L"dialog_dark_up",
                                    L"dialog_dark_down", L"other"};
    {
        auto panel = std::make_unique<CGamePanel>();
        panel->m_pTextMiniGame = &label;
        panel->SetEpisode(&episode);
        for (int step = 0; script.Remaining() > 0 && step < 300; ++step)
        {
            const uint8_t b = script.Byte();
            const int arg = b >> 3;
            std::wstring name;
            if ((b & 7) <= 4)
            {
                const std::string narrow = script.Take(script.Byte() & 15);
                name.assign(narrow.begin(), narrow.end());
            }
            const qorgame::Vec3f start(static_cast<float>(arg * 10), 0.0f, -300.0f);
            switch (b & 7)
            {
            case 0:
                panel->SetPanelMode(words[arg % 18], name, (arg & 1) != 0 ? L"no_reload" : L"",
                                    (arg & 2) != 0 ? L"restart" : L"");
                break;
            case 1:
                panel->TakeFromScene(name, (arg & 1) != 0 ? &sceneObject : nullptr, nullptr);
                break;
            case 2:
                panel->ReturnHeldItem(arg % 3);
                break;
            case 3:
                panel->AddHogPushPredmet(name, (arg & 1) != 0, start);
                panel->IsInHogList(name);
                break;
            case 4:
                panel->AddHog2PushPredmet(name, (arg & 1) != 0, start);
                break;
            case 5:
                panel->ReturnAllSceneObjects();
                break;
            case 6:
                panel->ForgetObject(&sceneObject);
                break;
            default:
                panel->PushPanelMode((arg & 1) != 0 ? -1 : arg);
                panel->SetModeText(L"text");
                break;
            }
            mouse.frame = (arg & 4) != 0 ? "1" : "";
            if (panel->m_eMode == 3)
            {
                panel->UpdateDialogFrame(0.5f, nullptr);
            }
            else if (panel->m_eMode == 8 || panel->m_eMode == 9)
            {
                panel->UpdateSlideFrame(0.1f);
            }
            panel->IsHandEmpty();
            panel->IsHoldingSceneObject();
            panel->IsHeldSelected();
        }
        panel->ResetForNewGame();
        panel->m_pTextMiniGame = nullptr;
        panel->SetEpisode(nullptr);
    }
    g_pCurrentLogic = nullptr;
    qorgame::GetCurrentPlayer().Clear();
}

void DriveAnimatedButtons(CGamePanelAnim& anim, uint8_t pick)
{
    objtest::CScriptedMouse mouse;
    CFuzzPanelEpisod episode;
    qorgame::SEpisodeSaveInfo& save = qorgame::GetCurrentPlayer().GetCurrentEpisode();
    save.DnevnikEnabled = (pick & 1) == 0;
    save.MapEnabled = (pick & 2) == 0;
    const float widths[] = {1366.0f, 1920.0f, 1024.0f};
    const float heights[] = {768.0f, 1080.0f, 768.0f};
    for (int screen = 0; screen < 3; ++screen)
    {
        FovX = widths[screen];
        FovY = heights[screen];
        anim.ReInitChangeFov();
    }
    anim.RegisterSlideObjects();
    anim.PlayDiaryAttention();
    const int32_t states[] = {1, 16, 7, 8, 9, 12, 13, 14, 5, 1};
    const char* const frames[] = {"", "1", "4", "15", ""};
    for (int i = 0; i < 60; ++i)
    {
        episode.state = states[(i / 6) % 10];
        mouse.position =
            qormath::Vec3<float>(static_cast<float>((i * 37) % 1366), static_cast<float>((i * 53) % 768), 0.0f);
        mouse.frame = frames[i % 5];
        mouse.touch = (pick & 8) != 0 && i > 40;
        anim.UpdateSwayObjects(0.1f);
        anim.UpdateButtons(0.1f, nullptr, &episode, (i & 16) != 0 ? L"hint_button_map" : L"", (i & 32) != 0, i & 4);
        anim.IsCursorOverButtons(nullptr, false, false, false, &episode);
        anim.SlideOut(static_cast<float>(i % 11) / 10.0f);
        anim.RenderBack();
        anim.RenderHook();
        anim.RenderDiaryButton(&episode);
        anim.RenderMapButton(&episode);
        anim.RenderTop();
        anim.SetHintFill(1.0f - static_cast<float>(i) / 60.0f);
        anim.RenderHintDisplay(true, nullptr, 6.0f, static_cast<float>(i) / 10.0f);
        anim.RenderSkipDisplay((i & 1) != 0, nullptr, 0.0f, 0.0f);
        anim.SlideIn(static_cast<float>(i % 7) / 6.0f);
    }
    anim.SetHintReady();
    anim.SetSkipReady();
    anim.OnEpisodeChanged(&episode);
    anim.SetHiddenPositions();
    anim.Release(0);
    anim.SlideOut(1.0f);
    anim.Load(L"gamepanel.xml", 9);
    anim.InitButtons(0x10001);
    anim.RegisterSlideObjects();
    anim.SetShownPositions();
    qorgame::GetCurrentPlayer().Clear();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    qorfuzz::CInput input(data, size);
    const uint8_t pick = input.Byte();
    const std::string form = input.Until('\0');
    const std::string decorations = input.Until('\0');
    const size_t pointsSize = input.Byte() | (static_cast<size_t>(input.Byte()) << 8);
    const std::string points = input.Take(pointsSize);
    const size_t stripSize = input.Byte() | (static_cast<size_t>(input.Byte()) << 8);
    const std::string strip = input.Take(stripSize);
    const std::string models = input.Rest();
    const char* const sideWindows[] = {"data/interface/windows/predmetmenu.xml",
                                       "data/interface/windows/bonusgamewindow.xml",
                                       "data/interface/sidebarwindow/bookksmovemenu.xml",
                                       "data/interface/sidebarwindow/collectionmovemenu.xml",
                                       "data/interface/sidebarwindow/ghostobjectmovemenu.xml",
                                       "data/interface/sidebarwindow/magicmachinemovemenu.xml",
                                       "data/interface/sidebarwindow/taskmovemenu.xml"};
    for (const char* side : sideWindows)
    {
        if (qorfuzz::WriteScratch(side, "<Form Name='side'/>").empty())
        {
            return 0;
        }
    }
    if (qorfuzz::WriteScratch("gamepanel.xml", form).empty() ||
        qorfuzz::WriteScratch("i_game_panel.qorp", points).empty() ||
        qorfuzz::WriteScratch("i_game_panel.qorm", models).empty() ||
        qorfuzz::WriteScratch("data/interface/gamepanel/game_panel_anim.xml", decorations).empty())
    {
        return 0;
    }
    {
        qorfuzz::CFontRenderSystem rs(nullptr);
        if (rs.Get() != nullptr)
        {
            const float widths[] = {1366.0f, 1600.0f, 1280.0f, 1536.0f, 1024.0f, 2560.0f, 1366.0f, 800.0f};
            const float heights[] = {768.0f, 900.0f, 720.0f, 1024.0f, 768.0f, 1440.0f, 1024.0f, 600.0f};
            qorgame::HogListLines = (pick >> 4) + 1;
            FovX = 1366.0f;
            FovY = 768.0f;
            auto panel = std::make_unique<CGamePanel>();
            panel->Load(L"gamepanel.xml", 9);
            panel->Load(L"gamepanel.xml", 9);
            if (std::shared_ptr<CGamePanelAnim> anim = panel->GetAnim())
            {
                DriveAnimatedButtons(*anim, pick);
                FovX = 1366.0f;
                FovY = 768.0f;
            }
            FovX = widths[pick & 7];
            FovY = heights[pick & 7];
            ScreenInsets.bottom = (pick & 8) != 0 ? 36.0f : 0.0f;
            panel->ReInitChangeFov();
            panel->ReLoadTexts();
            panel->ReInit();
            panel->UpdateHogListCountText();
            panel->Release(0);
            panel->ReInitChangeFov();
            panel.reset();
            FovX = 1366.0f;
            FovY = 768.0f;
            DriveStrip(strip, pick);
            DriveScript(strip);
            DriveHogLists(strip);
            qorgame::HogListLines = 6;
            FovX = FovY = 0.0f;
            ScreenInsets = SScreenInsets();
        }
    }
    qorgame::GlobalScriptSystemDestroy();
    qorfuzz::EndInput();
    return 0;
}
