// The panel's book-page and goal notices over the same form file: each loads it, is raised (the goal with a new and
// then a completed goal, a refused one-character name between them), runs its timeline under the scripted mouse, is
// re-placed for another screen, given its texts again, drawn, loaded a second time and released; the page flight
// runs with missing and present files and a second flight over the first. Called with the notices of the window
// target; bits 0 to 2 of the pick byte move the pointer.
#include <cstdint>

#include "app/AppGlobals.h"
#include "engine/objects/ScriptedMouse.h"
#include "interface/BookKSMove.h"
#include "interface/TaskMove.h"
#include "objects/MouseCursor.h"
#include "saves/InfoPlayer.h"

void RunPanelNotices(uint8_t pick, uint32_t flags)
{
    const float savedFovX = FovX;
    const float savedFovY = FovY;
    FovX = 1366.0f;
    FovY = 768.0f;
    objtest::CScriptedMouse mouse;
    mouse.position = qormath::Vec3<float>(static_cast<float>(28 + (pick & 7)), 24.0f, 0.0f);
    qorgame::CMouseCursor cursor;
    const char* const frames[] = {"", "1", "4", "", "14", ""};
    {
        qorgame::CTaskMove goal;
        goal.Load(L"form.xml", flags);
        for (int round = 0; round < 2; ++round)
        {
            goal.Show(L"g005", round == 0);
            goal.Show(L"g", true);
            goal.ReLoadTexts();
            for (int i = 0; i < 40 && goal.GetTimeLeft() > 0.0f; ++i)
            {
                mouse.frame = frames[i % 6];
                goal.UpdateNotice(0.17f, (i & 1) != 0 ? &cursor : nullptr, (i % 5) == 4 ? L"m" : L"");
                goal.Render();
                goal.IsCursorOver(&cursor);
            }
        }
        goal.Show(L"g012", true);
        goal.ShortenToEnd();
        FovX = 1600.0f;
        FovY = 600.0f;
        goal.ReInitChangeFov();
        goal.UpdateNotice(0.5f, &cursor, L"");
        goal.Load(L"form.xml", flags);
        goal.Render();
        goal.UnLoad(flags);
        goal.Release(0);
        goal.Render();
    }
    FovX = 1366.0f;
    FovY = 768.0f;
    {
        qorgame::SInfoPlayer& player = qorgame::GetCurrentPlayer();
        const qorgame::SInfoPlayer savedPlayer = player;
        qorgame::CBookKSMove book;
        book.Load(L"form.xml", flags);
        book.AddPage(L"p", 0);
        book.AddPage(L"p", static_cast<int32_t>(pick & 7) - 1);
        book.Show(nullptr);
        book.StartFlight(nullptr, true, L"form", L"missing", L"S_B1Dnevnik_big");
        for (int i = 0; i < 40 && (book.GetVisible() || book.IsFlying()); ++i)
        {
            mouse.frame = frames[i % 6];
            book.Update(0.17f, (i & 1) != 0 ? &cursor : nullptr);
            book.UpdateFlight(nullptr, 0.17f);
            if (i == 3)
            {
                book.StartFlight(nullptr, false, L"", L"", L"");
                FovX = 1280.0f;
                book.ReInitChangeFov();
            }
            book.Render();
            book.RenderFlight();
        }
        book.ReLoadTexts();
        book.GetDiaryTarget();
        book.Load(L"form.xml", flags);
        book.EndFlight(nullptr);
        book.UnLoad(flags);
        book.Release(0);
        book.Render();
        player = savedPlayer;
    }
    FovX = savedFovX;
    FovY = savedFovY;
}
