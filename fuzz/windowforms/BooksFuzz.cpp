// The achievements and tasks books over the fuzzed form (its "AchievementCount", "TaskCount" and "TaskCECount"
// entries among its components), beside a game object: the slot point set of the kind's size (or none) and the
// piece models are written to the scratch folder, the earned achievements and the goals (statuses and names, hostile
// ones among them) come from the form's bytes. Each book is opened, paged with scripted clicks of its page and
// close buttons, given its texts and a new layout, faded out, opened again and closed early, released.
// Called by the menus mode of the window target with kind & 0xF0 == 0xC0: bit 0 picks the book, bits 1 to 3 the
// number of slot points (7: no point file).
#include <cstdint>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "MeshWriter.h"
#include "app/AppConfig.h"
#include "app/AppGlobals.h"
#include "menus/Achievement.h"
#include "menus/Tasks.h"
#include "objects/MouseCursor.h"
#include "objects/StaticObject3D.h"
#include "resources/BaseResourcesManager.h"
#include "saves/InfoPlayer.h"
#include "shell/Game.h"
#include "support/FuzzSupport.h"

namespace
{

// A button whose click the script sets.
class CBooksFuzzButton : public qorgame::CGUIBaseObject
{
public:
    int32_t Update(float, qorgame::CMouseCursor*) override { return 0; }
    uint32_t GetEvent() override { return clicked ? qorgame::kGuiMouseUp : 0u; }
    void ClearState() override { clicked = false; }
    bool clicked = false;
};

template <class Book> class CBooksFuzzBook : public Book
{
public:
    void UseButtons(CBooksFuzzButton* buttons)
    {
        this->m_closeButton = &buttons[0];
        this->m_leftButton = &buttons[1];
        this->m_rightButton = &buttons[2];
    }
};

std::string BooksFuzzForm()
{
    std::ifstream file(qorfuzz::ScratchDir() + "/form.xml", std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

void BooksFuzzFiles(uint8_t kind)
{
    qormeshwriter::SModelDesc piece;
    piece.positions = {0, 0, 0, 1, 0, 0, 0, 0, 1};
    piece.normals = {0, 1, 0, 0, 1, 0, 0, 1, 0};
    qormeshwriter::SSubMeshDesc sub;
    sub.triangles = 1;
    piece.subMeshes.push_back(sub);
    std::vector<qormeshwriter::SModelDesc> models;
    for (const char* name : {"ico", "icotop", "icobottom", "icofinbottom", "icofin", "s_line"})
    {
        piece.name = name;
        qormeshwriter::ComputeBox(piece);
        models.push_back(piece);
    }
    const std::string meshes = qormeshwriter::WriteMeshFile(qormeshwriter::EMeshFormat::Model, models);
    qorfuzz::WriteScratch("achievements_window.qorm", meshes);
    qorfuzz::WriteScratch("tasks_window.qorm", meshes);

    const int slots = (kind >> 1) & 7;
    std::string points;
    if (slots < 7)
    {
        qormeshwriter::SModelDesc set;
        set.name = "p_ico";
        for (int i = 0; i < slots; ++i)
        {
            set.positions.insert(set.positions.end(), {static_cast<float>(i) * 50.0f, 0.0f, 10.0f});
        }
        qormeshwriter::ComputeBox(set);
        points = qormeshwriter::WriteMeshFile(qormeshwriter::EMeshFormat::Points, {set});
    }
    // An empty file stands for a missing one: the load fails as for no file.
    qorfuzz::WriteScratch("achievements_window.qorp", points);
    qorfuzz::WriteScratch("tasks_window.qorp", points);
    qorfile::CGlobalResourcesManagerGetInstance()->ClearCache();
}

// Earned numbers and goals from the form's bytes.
void BooksFuzzProfile(const std::string& form)
{
    qorgame::SInfoPlayer& player = qorgame::GetCurrentPlayer();
    player.Clear();
    const wchar_t* const hostile[] = {L"g", L"", L"g0/../x", L"g0\\05", L"g0"};
    std::vector<qorgame::STaskSave>& goals = player.GetCurrentEpisode().TaskList;
    for (size_t i = 0; i < form.size() && i < 24; ++i)
    {
        const auto byte = static_cast<uint8_t>(form[i]);
        player.Achievements.push_back(byte % 32);
        qorgame::STaskSave goal;
        if ((byte & 0x70) == 0x70)
        {
            goal.Name = hostile[byte % 5];
        }
        else
        {
            wchar_t name[8];
            std::swprintf(name, 8, L"g%.3d", byte % 30);
            goal.Name = name;
        }
        goal.Value = byte % 4;
        goals.push_back(goal);
    }
}

void BooksFuzzFrames(qorgame::CPagedBook& book, CBooksFuzzButton* buttons, uint8_t kind, int frames)
{
    qorgame::CMouseCursor cursor;
    for (int i = 0; i < frames; ++i)
    {
        // Mostly page turns, now and then both at once; the close button late in the run.
        const int pick = (i * 7 + kind) % 11;
        buttons[1].clicked = pick == 1 || pick == 4;
        buttons[2].clicked = pick == 2 || pick == 4 || pick == 6;
        buttons[0].clicked = i == frames - 3;
        book.Update(0.125f, (i & 1) != 0 ? &cursor : nullptr);
        book.Render();
    }
}

template <class Book> void BooksFuzzRun(uint8_t kind, uint32_t flags)
{
    CBooksFuzzButton buttons[3];
    auto book = std::make_unique<CBooksFuzzBook<Book>>();
    book->Load(L"form.xml", flags);
    book->UseButtons(buttons);
    for (int round = 0; round < 2; ++round)
    {
        book->Show(round == 0);
        BooksFuzzFrames(*book, buttons, static_cast<uint8_t>(kind + round), 24);
        book->ReInit();
        book->ReLoadTexts();
        BooksFuzzFrames(*book, buttons, kind, 12);
    }
    book->Show(static_cast<int32_t>(0));
    book->BeginClose();
    BooksFuzzFrames(*book, buttons, kind, 4);
    book->Load(L"form.xml", flags);
    book->UseButtons(buttons);
    book->Show(true);
    book->Render();
    book->Release(0);
    book->Update(0.1f, nullptr);
    book->Render();
}

} // namespace

void RunBooks(uint8_t kind, uint32_t flags)
{
    BooksFuzzFiles(kind);
    BooksFuzzProfile(BooksFuzzForm());
    const std::wstring savedCommand = PendingCommand;
    {
        CGame game;
        game.m_globalDark = std::make_shared<qorgame::CStaticObject3D>();
        if ((kind & 1) == 0)
        {
            BooksFuzzRun<qorgame::CAchievement>(kind, flags);
        }
        else
        {
            // The goal cheat on every other input.
            const bool cheat = (kind & 8) != 0;
            if (cheat)
            {
                CAppConfig::GetInstance()->SetCheatOn(true, true);
                PendingCommand = L"allg";
            }
            BooksFuzzRun<qorgame::CTasks>(kind, flags);
            if (cheat)
            {
                CAppConfig::ReleaseInstance();
            }
        }
    }
    PendingCommand = savedCommand;
    qorgame::GetCurrentPlayer().Clear();
}
