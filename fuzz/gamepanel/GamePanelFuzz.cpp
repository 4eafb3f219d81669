// The in-game panel: the input is the panel's form, a point set for the hidden-object lines (with a two-byte length
// in front) and the panel's model file, written to the scratch folder beside the side windows' forms. The panel
// loads them over the null GPU layer, loads again, follows a screen change, reloads its texts, re-initialises and
// is released. The first byte picks the screen size (bits 0 to 2) and the game-wide number of list lines (bits 4 to
// 7, plus one), so a point set with fewer points than lines is tried as well.
#include <cstdint>
#include <memory>
#include <string>

#include "app/AppGlobals.h"
#include "logic/LogicGlobals.h"
#include "objects/ScriptFunctions.h"
#include "shell/GamePanel.h"
#include "support/FontRenderSystem.h"
#include "support/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    qorfuzz::CInput input(data, size);
    const uint8_t pick = input.Byte();
    const std::string form = input.Until('\0');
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
        qorfuzz::WriteScratch("i_game_panel.qorm", models).empty())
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
