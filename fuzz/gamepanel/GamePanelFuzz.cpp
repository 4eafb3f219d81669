// The in-game panel: the input is the panel's form, the animated buttons' decoration file
// ("data\interface\gamepanel\game_panel_anim.xml"), a point set for the hidden-object lines (with a two-byte length
// in front) and the panel's model file, written to the scratch folder beside the side windows' forms. The panel
// loads them over the null GPU layer, loads again, follows a screen change, reloads its texts, re-initialises and
// is released. Its animated buttons, loaded and initialised with it, are laid out on three screens and run through
// frames of scripted episode states and pointer (with an attention run, slides and the recharge displays), then
// released and loaded again. The first byte picks the screen size (bits 0 to 2) and the game-wide number of list
// lines (bits 4 to 7, plus one), so a point set with fewer points than lines is tried as well.
#include <cstdint>
#include <memory>
#include <string>

#include "app/AppGlobals.h"
#include "engine/objects/ScriptedMouse.h"
#include "logic/LogicGlobals.h"
#include "objects/ScriptFunctions.h"
#include "play/BaseEpisod.h"
#include "saves/InfoPlayer.h"
#include "shell/GamePanel.h"
#include "shell/GamePanelAnim.h"
#include "support/FontRenderSystem.h"
#include "support/FuzzSupport.h"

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
    int32_t state = 1;
};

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
            qorgame::HogListLines = 6;
            FovX = FovY = 0.0f;
            ScreenInsets = SScreenInsets();
        }
    }
    qorgame::GlobalScriptSystemDestroy();
    qorfuzz::EndInput();
    return 0;
}
