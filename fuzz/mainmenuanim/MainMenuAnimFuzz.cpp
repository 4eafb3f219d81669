// The main menu's scene: the input is a control byte, then a scene file "main_menu_anim.xml" up to a zero byte, then
// console lines (one command a line, words separated by spaces). The control byte: bits 0 to 3 pick which frames
// click, bit 4 lets clicks through (the menu's click state 0), bit 5 runs without a cursor, bit 6 sets the condition
// value "cond" of the main game to 1. The scene file goes to the scratch folder's data folder, beside a small model
// file and a pick file whose models the seeds name. Over the null GPU layer the scene loads, loads and unloads its
// resources, starts its animations, runs frames of scripted clicks, cursor places and time steps with its videos
// played, paused and resumed and the console lines between them, deletes its marked objects, is released, runs a
// frame more and is destroyed.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "MeshWriter.h"
#include "input/InputMouseWinClassic.h"
#include "input/InputPlatformNull.h"
#include "menus/MainMenuAnim.h"
#include "objects/MouseCursor.h"
#include "objects/ScriptFunctions.h"
#include "saves/InfoPlayer.h"
#include "support/FontRenderSystem.h"
#include "support/FuzzSupport.h"

namespace
{

qormeshwriter::SModelDesc MenuAnimFuzzSquare(const std::string& name, bool triangles)
{
    qormeshwriter::SModelDesc model;
    model.name = name;
    const float square[4][3] = {{-10, 0, -10}, {10, 0, -10}, {10, 0, 10}, {-10, 0, 10}};
    if (triangles)
    {
        for (const auto& p : square)
        {
            model.positions.insert(model.positions.end(), {p[0], p[1], p[2]});
        }
        model.indices = {0, 1, 2, 0, 2, 3};
    }
    else
    {
        for (int i : {0, 1, 2, 0, 2, 3})
        {
            model.positions.insert(model.positions.end(), {square[i][0], square[i][1], square[i][2]});
            model.normals.insert(model.normals.end(), {0.0f, 1.0f, 0.0f});
        }
        qormeshwriter::SSubMeshDesc sub;
        sub.triangles = 2;
        model.subMeshes.push_back(sub);
    }
    model.transform[12] = 2.0f;
    qormeshwriter::ComputeBox(model);
    return model;
}

// The console lines, each split at spaces (an empty line is an empty command).
std::vector<std::vector<std::wstring>> MenuAnimFuzzCommands(const std::string& text)
{
    std::vector<std::vector<std::wstring>> commands(1);
    std::wstring word;
    for (char c : text)
    {
        if (c == ' ' || c == '\n')
        {
            if (!word.empty())
            {
                commands.back().push_back(word);
                word.clear();
            }
            if (c == '\n')
            {
                commands.emplace_back();
            }
        }
        else
        {
            word.push_back(static_cast<wchar_t>(static_cast<unsigned char>(c)));
        }
    }
    if (!word.empty())
    {
        commands.back().push_back(word);
    }
    return commands;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    qorfuzz::CInput in(data, size);
    const uint8_t pick = in.Byte();
    const std::string scene = in.Until('\0');
    const std::vector<std::vector<std::wstring>> commands = MenuAnimFuzzCommands(in.Rest());
    std::vector<qormeshwriter::SModelDesc> models;
    for (const char* name : {"s_a", "s_b", "node"})
    {
        models.push_back(MenuAnimFuzzSquare(name, false));
    }
    if (qorfuzz::WriteScratch("data/interface/mainmenu/main_menu_anim.xml", scene).empty() ||
        qorfuzz::WriteScratch("main_menu.qorm", qormeshwriter::WriteMeshFile(qormeshwriter::EMeshFormat::Model, models))
            .empty() ||
        qorfuzz::WriteScratch("main_menu.qort", qormeshwriter::WriteMeshFile(qormeshwriter::EMeshFormat::Triangles,
                                                                             {MenuAnimFuzzSquare("click", true)}))
            .empty())
    {
        return 0;
    }
    qorplatform::CInputPlatformNull input;
    qorplatform::SetInputPlatform(&input);
    {
        qorfuzz::CFontRenderSystem rs(nullptr);
        if (rs.Get() != nullptr)
        {
            qorgame::SInfoPlayer& player = qorgame::GetCurrentPlayer();
            player.Clear();
            player.Episodes[0].LogicInfo.SetValue(L"find", L"cond", (pick & 64) != 0 ? 1 : 0);
            qorcore::CBaseInputMouse* mouse = qorcore::CGlobalMouseGetInstance();
            qorgame::CMouseCursor cursor;

            auto anim = std::make_unique<qorgame::CMainMenuAnim>();
            anim->Load(0x10001);
            anim->LoadObjects(0x10001);
            anim->UnLoadObjects(0x10000);
            anim->LoadObjects(0x10001);
            anim->StartAnimations();
            if ((pick & 16) != 0)
            {
                anim->SetClickState(0);
            }
            anim->PlayVideos();
            const float steps[] = {0.1f, 0.5f, 0.0f, 2.0f, 0.03f, 1.2f};
            size_t command = 0;
            for (int frame = 0; frame < 16; ++frame)
            {
                mouse->ClearStateButtons(true);
                mouse->Update();
                if ((pick >> (frame % 4) & 1) != 0)
                {
                    mouse->SetStateButton(0, 1, true);
                }
                // In the interface plane the click square spans -10..10 (moved 2 to the right); every other frame
                // stands beside it.
                const float x = (frame & 1) != 0 ? 40.0f : 3.0f;
                cursor.SetPosition3D(qormath::Vec3<float>(x, 0.0f, 1.0f), false);
                anim->Update(steps[frame % 6], (pick & 32) != 0 ? nullptr : &cursor);
                anim->Render();
                anim->GetFloatingPosition(L"B_play", steps[frame % 6], qormath::Vec3<float>(1, 2, 3));
                if (frame % 3 == 2 && command < commands.size())
                {
                    anim->ExecuteCommand(commands[command++]);
                }
                if (frame == 6)
                {
                    anim->PauseVideos();
                }
                if (frame == 8)
                {
                    anim->ResumeVideos();
                }
            }
            while (command < commands.size() && command < 64)
            {
                anim->ExecuteCommand(commands[command++]);
            }
            anim->DeleteMarkedObjects();
            anim->Update(0.1f, &cursor);
            anim->Render();
            anim->Release();
            anim->Update(0.1f, &cursor);
            anim->Render();
            anim.reset();
            player.Clear();
        }
    }
    qorcore::GlobalMouseDestroy();
    qorgame::GlobalScriptSystemDestroy();
    qorplatform::SetInputPlatform(nullptr);
    qorfuzz::EndInput();
    return 0;
}
