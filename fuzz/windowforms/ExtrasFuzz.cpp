// The extras window over the same form file, whose "Component" lists it reads too. The point sets of its
// achievement entries and track rows are written beside it with sizes from the kind byte (bits 0 to 2 and 3 to 5;
// 7 writes no file), the earned achievements follow the form's bytes. It is shown from the main menu and as after
// a replay, every page is opened and stepped both ways, the achievements paged through, the bonus machine advanced,
// the pad pressed, the texts and layout reloaded, closed both ways and released.
#include <cstdint>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "MeshWriter.h"
#include "input/BaseInputGamepad.h"
#include "menus/ExtrasMenuExt.h"
#include "objects/MouseCursor.h"
#include "saves/InfoPlayer.h"
#include "shell/Game.h"
#include "shell/ShellPlatformNull.h"
#include "shell/ShellWindows.h"
#include "support/RecordingShellWindow.h"
#include "support/FuzzSupport.h"

namespace
{

qormeshwriter::SModelDesc ExtrasPoints(const char* name, int count)
{
    qormeshwriter::SModelDesc model;
    model.name = name;
    for (int i = 0; i < count; ++i)
    {
        model.positions.insert(model.positions.end(), {10.0f * static_cast<float>(i), 0.0f, -5.0f});
    }
    qormeshwriter::ComputeBox(model);
    return model;
}

std::string ExtrasForm()
{
    std::ifstream file(qorfuzz::ScratchDir() + "/form.xml", std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

void RunFrames(qorgame::CExtrasMenuExt& window, qorgame::CMouseCursor& cursor, int frames, float dt)
{
    for (int i = 0; i < frames; ++i)
    {
        window.Update(dt, (i & 1) != 0 ? &cursor : nullptr);
        window.Render();
    }
}

} // namespace

void RunExtrasMusic(qorgame::CExtrasMenuExt& window, qorgame::CMouseCursor& cursor, const std::string& form);
// The unlocks under a profile from the form's bytes (ExtrasUnlocksFuzz.cpp).
void ExerciseExtrasUnlocks(qorgame::CExtrasMenuExt& window, const std::string& form);

void RunExtras(uint8_t kind, uint32_t flags)
{
    const int achievementPoints = kind & 7;
    const int trackPoints = (kind >> 3) & 7;
    std::vector<qormeshwriter::SModelDesc> sets;
    if (achievementPoints != 7)
    {
        sets.push_back(ExtrasPoints("p_ico_achievements", achievementPoints));
    }
    if (trackPoints != 7)
    {
        sets.push_back(ExtrasPoints("p_trackname", trackPoints));
    }
    if (qorfuzz::WriteScratch("extras_window.qorp", qormeshwriter::WriteMeshFile(qormeshwriter::EMeshFormat::Points, sets))
            .empty())
    {
        return;
    }
    const std::string form = ExtrasForm();
    std::vector<int32_t>& earned = qorgame::GetCurrentPlayer().Achievements;
    earned.clear();
    for (size_t i = 0; i < form.size() && i < 30; ++i)
    {
        earned.push_back(static_cast<int32_t>(static_cast<uint8_t>(form[i]) % 24));
    }

    qorplatform::CShellPlatformNull shell;
    qorplatform::SetShellPlatform(&shell);
    {
        // The registry holds recording windows for the message box and the play menu, so the action button's
        // cautions and the bonus part's opening reach a window; the message box is loaded, as the game loads it.
        SetShellWindowMaker<qortest::CRecordingShellWindow>(L"GameMsgWindow");
        SetShellWindowMaker<qortest::CRecordingShellWindow>(L"PlayWindow");
        CGame game;
        game.m_globalDark = std::make_shared<qorgame::CStaticObject3D>();
        if (game.RegisterWindows())
        {
            game.LoadWindowPr(game.GetWindowInfo(L"GameMsgWindow"));
        }
        qorgame::CMouseCursor cursor;
        qorcore::CBaseInputGamepad* pad = qorcore::CGlobalGamepadGetInstance();
        qorgame::CExtrasMenuExt window;
        window.Load(L"form.xml", flags);
        window.ReInitChangeFov();
        for (int mode = 0; mode < 2; ++mode)
        {
            window.Show(mode);
            RunFrames(window, cursor, 8, 0.1f);
            for (int32_t page = qorgame::CExtrasMenuExt::kFirstPage; page <= qorgame::CExtrasMenuExt::kLastPage; ++page)
            {
                window.OpenPage(page);
                const int steps = page == qorgame::CExtrasMenuExt::kPageAchievements ? 9 : 3;
                for (int i = 0; i < steps; ++i)
                {
                    window.StepCurrentPage(true);
                }
                for (int i = 0; i < steps + 1; ++i)
                {
                    window.StepCurrentPage(false);
                }
                pad->ClearStateButtons(true);
                pad->SetStateButton(static_cast<unsigned char>(page % 2 == 0 ? 1 : 24), 4, true);
                RunFrames(window, cursor, 3, page == 11 ? 2.0f : 0.25f);
                pad->ClearStateButtons(true);
                window.AdvanceMachineLevel();
            }
            ExerciseExtrasUnlocks(window, form);
            window.OpenPage(qorgame::CExtrasMenuExt::kPageAchievements);
            window.ReLoadTexts();
            window.ReInit();
            window.SetVisible(true);
            window.Close(mode);
            RunFrames(window, cursor, 12, 0.1f);
            window.UnLoad(flags);
        }
        RunExtrasMusic(window, cursor, form);
        window.Release(0);
        window.Render();
    }
    GetShellWindowMakers().clear();
    qorplatform::SetShellPlatform(nullptr);
    qorgame::GetCurrentPlayer().Achievements.clear();
}
