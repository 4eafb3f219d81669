// The hint menu: the input is a hint file, read as "interface\text\hintmenu.xml" from the scratch folder, beside a
// model file with the message box's nine pieces and two arrow models, an animations file for an animated arrow and a
// few keyed texts. Every message is selected and shown at an anchor with each of the nine corner pairs, with and
// without the arrow and a gap, then run through frames of a scripted mouse (with a cursor and without), drawn, its
// texts reloaded, and hidden in each way. The first byte picks the fade speed (bits 0 and 1), the pointer's path (bits
// 2 to 4) and whether a second load follows (bit 5).
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <tinyxml.h>

#include "MeshWriter.h"
#include "engine/objects/ScriptedMouse.h"
#include "input/BaseInputGamepad.h"
#include "interface/HintMenu.h"
#include "objects/ModelAnimationManager.h"
#include "objects/MouseCursor.h"
#include "objects/ScriptFunctions.h"
#include "play/Logic.h"
#include "sound/GameSoundSystem.h"
#include "support/FontRenderSystem.h"
#include "support/FuzzSupport.h"
#include "text/TextManager.h"

namespace
{

qormeshwriter::SModelDesc HintFuzzPiece(const char* name, float w, float h)
{
    qormeshwriter::SModelDesc model;
    model.name = name;
    model.positions = {-w / 2, 0, -h / 2, w / 2, 0, -h / 2, 0, 0, h / 2};
    model.normals = {0, 1, 0, 0, 1, 0, 0, 1, 0};
    qormeshwriter::SSubMeshDesc sub;
    sub.triangles = 1;
    model.subMeshes.push_back(sub);
    qormeshwriter::ComputeBox(model);
    return model;
}

std::string HintFuzzModels()
{
    return qormeshwriter::WriteMeshFile(
        qormeshwriter::EMeshFormat::Model,
        {HintFuzzPiece("tl", 10, 12), HintFuzzPiece("tc", 100, 12), HintFuzzPiece("tr", 10, 12),
         HintFuzzPiece("cl", 10, 40), HintFuzzPiece("cc", 100, 40), HintFuzzPiece("cr", 10, 40),
         HintFuzzPiece("bl", 10, 12), HintFuzzPiece("bc", 100, 12), HintFuzzPiece("br", 10, 12),
         HintFuzzPiece("arrow", 6, 30), HintFuzzPiece("arrow_frame", 6, 44)});
}

// The game sound layer without sounds.
class CHintFuzzSounds : public qorgame::CGameSoundSystem
{
public:
    bool Play(const std::wstring&, float, bool) override { return true; }
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    qorfuzz::CInput input(data, size);
    const uint8_t pick = input.Byte();
    const std::string hints = input.Rest();
    if (qorfuzz::WriteScratch("interface/text/hintmenu.xml", hints).empty() ||
        qorfuzz::WriteScratch("hint/box.qorm", HintFuzzModels()).empty() ||
        qorfuzz::WriteScratch("hint/anim.xml", "<Animations><Animation Name='arrow_anim' FileModel='hint\\box.qorm'>"
                                               "<Cadr NameModel='arrow_frame' MinTime='0.1'/></Animation>"
                                               "<Animation Name='empty'/></Animations>")
            .empty())
    {
        return 0;
    }
    {
        qorfuzz::CFontRenderSystem rs;
        if (rs.Get() != nullptr)
        {
            qorcore::CGlobalGamepadGetInstance()->Init(1);
            TiXmlDocument texts;
            texts.Parse("<texts><group Name='hints'><phrase Name='body' text='a b c'/><phrase Name='head' "
                        "text='d'/></group><phrase Name='again' text='e'/></texts>");
            qorgame::CGlobalTextManagerGetInstance()->Load(texts.RootElement());
            CHintFuzzSounds sounds;
            SetLogicGameSoundSystem(&sounds);
            objtest::CScriptedMouse mouse;
            qorgame::CMouseCursor cursor;

            auto menu = std::make_unique<CHintMenu>();
            const int loads = (pick & 32) != 0 ? 2 : 1;
            const float speeds[4] = {2.0f, 0.0f, 6.66f, -1.0f};
            const float speed = speeds[pick & 3];
            const char* const frames[] = {"", "1", "23", "4", "15", "r", "1", "4"};
            for (int load = 0; load < loads; ++load)
            {
                menu->Load(L"interface\\text\\hintmenu.xml");
                std::vector<std::wstring> names;
                for (const auto& entry : menu->GetTexts())
                {
                    names.push_back(entry.first);
                }
                names.push_back(L"unknown");
                for (const std::wstring& name : names)
                {
                    for (int h = 0; h < 3; ++h)
                    {
                        for (int v = 0; v <= 8; v += 4)
                        {
                            const bool arrow = ((h + v) & 1) == 0;
                            menu->SelectMessage(name);
                            menu->Show(qormath::Vec3<float>(static_cast<float>(h * 40), 0.0f, 10.0f), arrow,
                                       arrow ? 0.0f : static_cast<float>(v), speed, h, v);
                            for (int i = 0; i < 8; ++i)
                            {
                                mouse.position =
                                    qormath::Vec3<float>(static_cast<float>(((pick >> 2) & 7) * 8 + i), 24.0f, 0.0f);
                                mouse.frame = frames[i];
                                menu->Update(0.1f, (i & 1) != 0 ? &cursor : nullptr);
                                menu->Render();
                                menu->PickCursor(&cursor);
                                menu->GetRect(i % 4, i & 1);
                            }
                        }
                    }
                    menu->SelectMessage(name);
                    menu->Show(qormath::Vec3<float>(), true, 0.0f, speed, 2, 8);
                    menu->ReLoadTexts();
                    menu->ReInit();
                    menu->Hide(false, speed);
                    menu->Update(0.5f, &cursor);
                    menu->Render();
                    menu->Hide(false, 0.0f);
                    menu->Hide(true, 0.0f);
                    menu->Update(0.1f, nullptr);
                }
            }
            menu.reset();
            SetLogicGameSoundSystem(nullptr);
            qorgame::GlobalModelAnimationManagerDestroy();
            qorgame::GlobalTextManagerDestroy();
        }
    }
    qorcore::GlobalGamepadDestroy();
    qorgame::GlobalScriptSystemDestroy();
    qorfuzz::EndInput();
    return 0;
}
