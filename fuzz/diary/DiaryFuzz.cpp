// The diary: the input is a page list (names separated by ','), a diary form, a "dnevnik_anim.xml" and a page form
// (separated by zero bytes), after two control bytes: the first picks the game part (bits 0 to 2, modulo 5), the
// diary-available flag (bit 3), tap-move (bit 4) and touch input (bit 5); the second is the stored current page
// (signed). The files go to the scratch folder's part folder, with a small model file of the diary's models and the
// book's form beside them; the page form is written as "p001" and "p002". Over the null GPU layer the diary loads,
// opens, fades in, runs frames of scripted mouse, wheel, keys and pad with and without a cursor, takes the "open"
// command, a language reload and the screen changes, closes, fades out, loads again and is released.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "MeshWriter.h"
#include "app/AppGlobals.h"
#include "input/BaseInputGamepad.h"
#include "input/InputKeyboardWinClassic.h"
#include "input/InputMouseWinClassic.h"
#include "input/InputPlatformNull.h"
#include "objects/MouseCursor.h"
#include "objects/ScriptFunctions.h"
#include "play/Logic.h"
#include "saves/InfoPlayer.h"
#include "shell/Dnevnik.h"
#include "support/FontRenderSystem.h"
#include "support/FuzzSupport.h"
#include "support/ShellWindowRun.h"
#include "support/SceneLinkFakes.h"
#include "window/VirtualKeys.h"

namespace
{

// One frame of input: the left button's state (0 none), the wheel, a key down and a pad button released.
void DiaryFuzzInput(qorplatform::CInputPlatformNull& input, int left, int wheel, unsigned char key, int pad)
{
    qorcore::CBaseInputMouse* mouse = qorcore::CGlobalMouseGetInstance();
    mouse->ClearStateButtons(true);
    if (wheel != 0)
    {
        qorcore::SUpdatePointerInfo info{qorcore::kPointerWheel, wheel, 0, 0};
        mouse->OnPointer(&info);
    }
    mouse->Update();
    if (left != 0)
    {
        mouse->SetStateButton(0, left, true);
    }
    input.keys.fill(0);
    if (key != 0)
    {
        input.keys[key] = 0x80;
    }
    qorcore::CGlobalKeyboardGetInstance()->PreCallbacksUpdate();
    qorcore::CGlobalKeyboardGetInstance()->Update();
    qorcore::CBaseInputGamepad* gamepad = qorcore::CGlobalGamepadGetInstance();
    gamepad->ClearStateButtons(true);
    if (pad != 0)
    {
        gamepad->SetStateButton(static_cast<unsigned char>(pad), 4, true);
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    qorfuzz::CInput in(data, size);
    const uint8_t pick = in.Byte();
    const int8_t current = static_cast<int8_t>(in.Byte());
    const std::string list = in.Until('\0');
    const std::string form = in.Until('\0');
    const std::string anim = in.Until('\0');
    const std::string page = in.Rest();
    const int32_t part = (pick & 7) % 5;
    const std::string folder = "dataepisode_08_0" + std::to_string(part) + "/data/interface/dnevnik/";
    const std::string models =
        qormeshwriter::WriteMeshFile(qormeshwriter::EMeshFormat::Model,
                                     {qorfuzz::OneTriangleModel("po_dnevnikback"), qorfuzz::OneTriangleModel("s_a"),
                                      qorfuzz::OneTriangleModel("s_b"), qorfuzz::OneTriangleModel("s_c")});
    if (qorfuzz::WriteScratch(folder + "dnevnik.xml", form).empty() ||
        qorfuzz::WriteScratch(folder + "dnevnik_anim.xml", anim).empty() ||
        qorfuzz::WriteScratch(folder + "page/p001.xml", page).empty() ||
        qorfuzz::WriteScratch(folder + "page/p002.xml", page).empty() ||
        qorfuzz::WriteScratch("data/interface/bookks/bookkslevelmm.xml", "<Form Name='book'/>").empty() ||
        qorfuzz::WriteScratch(part == 1 || part == 4 ? "projectdnevnik_ce.qorm" : "projectdnevnik.qorm", models)
            .empty())
    {
        return 0;
    }
    qorfuzz::CShellWindowRun run((pick & 32) != 0);
    qorplatform::CInputPlatformNull& input = run.input;
    if (run.Ready())
    {
        qorgame::SInfoPlayer& player = qorgame::GetCurrentPlayer();
        player.Clear();
        qorgame::SEpisodeSaveInfo& record = player.GetCurrentEpisode();
        for (size_t start = 0; start <= list.size() && !list.empty();)
        {
            const size_t end = std::min(list.find(',', start), list.size());
            const std::string name = list.substr(start, end - start);
            record.DnevnikPages.emplace_back(name.begin(), name.end());
            start = end + 1;
        }
        record.DnevnikPage = current;
        record.DnevnikEnabled = (pick & 8) != 0;

        auto logic = std::make_unique<CLogic>();
        logic->m_GamePart = part;
        g_pCurrentLogic = logic.get();
        CRecordingSceneLogic scene;
        scene.hasHintMenu = true;
        scene.panel.tapMove = (pick & 16) != 0;
        qorgame::CTriangleObject3D zone;
        scene.panel.portalZone = &zone;

        std::wstring path;
        logic->GetResourcePath(path, 0, L"interface\\dnevnik\\dnevnik.xml", 2, false);
        auto diary = std::make_unique<CDnevnik>();
        diary->Load(path.c_str(), CDnevnik::kPageFlags);
        diary->Open(nullptr);
        for (int step = 0; step < 8 && !diary->UpdateFade(0.3f); ++step)
        {
            diary->Render();
        }

        qorgame::CMouseCursor cursor;
        struct SFrame
        {
            int left;
            int wheel;
            unsigned char key;
            int pad;
        };
        const SFrame frames[] = {
            {1, 0, 0, 0},  {2, 120, 0, 0}, {2, 0, 0, 0},  {4, 0, 0, 0}, {0, -240, 0, 0},
            {0, 0, 0, 23}, {0, 0, 0, 21},  {1, 66, 0, 0}, {4, 0, 0, 0}, {0, 0, qorplatform::kVkF1, 0}};
        int index = 0;
        for (const SFrame& frame : frames)
        {
            DiaryFuzzInput(input, frame.left, frame.wheel, frame.key, frame.pad);
            cursor.SetPosition3D(
                qorgame::Vec3f(static_cast<float>(index * 37 - 150), 0.0f, static_cast<float>(index * 23 - 90)), false);
            diary->Update(0.03f, (index & 1) != 0 ? &cursor : nullptr);
            diary->Render();
            ++index;
        }
        diary->ExecuteCommand({L"open"});
        diary->ReLoadTexts();
        diary->ReInit();
        diary->ReInitChangeFov();
        diary->ReInitOnChangeActiveTouch();
        DiaryFuzzInput(input, 0, 0, qorplatform::kVkEscape, 0);
        diary->Update(0.03f, &cursor);
        for (int step = 0; step < 8 && !diary->UpdateFade(0.3f); ++step)
        {
            diary->Render();
        }
        diary->Load(path.c_str(), CDnevnik::kPageFlags);
        diary->Open(nullptr);
        diary->UpdateFade(2.0f);
        diary->Render();
        diary->ResetState();
        diary->Release(0);
        diary.reset();
        g_pCurrentLogic = nullptr;
        logic.reset();
        player.Clear();
    }
    return 0;
}
