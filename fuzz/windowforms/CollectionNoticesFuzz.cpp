// The panel's collection, morphing-object and magic-machine notices over the same form file: each loads it (with
// the glow's overlays, whose model is missing here), is raised for found items of every kind, runs its timeline under
// the scripted mouse, is re-placed for another screen, given its texts again and drawn; the glow runs around a scene
// object that is forgotten and deleted halfway, restarts on a second find and ends; then a second load, unloading
// and release. Called with the notices of the window target; bits 0 to 2 of the pick byte move the pointer and give
// the counts found so far.
#include <cstdint>
#include <memory>

#include "app/AppGlobals.h"
#include "engine/objects/ScriptedMouse.h"
#include "interface/CollectionMove.h"
#include "interface/GhostObjectMove.h"
#include "interface/MagicMachineMove.h"
#include "objects/MouseCursor.h"
#include "objects/StaticObject3D.h"
#include "saves/InfoPlayer.h"

void RunCollectionNotices(uint8_t pick, uint32_t flags)
{
    const float savedFovX = FovX;
    const float savedFovY = FovY;
    FovX = 1366.0f;
    FovY = 768.0f;
    qorgame::SInfoPlayer& player = qorgame::GetCurrentPlayer();
    const qorgame::SInfoPlayer savedPlayer = player;
    for (size_t k = 0; k < player.AchievementCounters.size(); ++k)
    {
        player.AchievementCounters[k].Value = static_cast<int32_t>((pick & 7) * k) - 3;
    }
    objtest::CScriptedMouse mouse;
    mouse.position = qormath::Vec3<float>(static_cast<float>(28 + (pick & 7)), 24.0f, 0.0f);
    qorgame::CMouseCursor cursor;
    const char* const frames[] = {"", "1", "4", "", "14", ""};
    const qorgame::Mat4f world;
    {
        qorgame::CCollectionMove collection;
        qorgame::CGhostObjectMove ghost;
        qorgame::CMagicMachineMove machine;
        collection.Load(L"form.xml", flags);
        ghost.Load(L"form.xml", flags);
        machine.Load(L"form.xml", flags);
        collection.ReLoadTexts();
        auto object = std::make_unique<qorgame::CStaticObject3D>();
        qorgame::CStaticObject3D second;
        collection.StartEffect(qorgame::Vec3f(1.0f, 0.0f, 2.0f), object.get());
        ghost.StartEffect(qorgame::Vec3f(), object.get());
        for (int i = 0; i < 40; ++i)
        {
            mouse.frame = frames[i % 6];
            qorgame::CMouseCursor* const pointer = (i & 1) != 0 ? &cursor : nullptr;
            if (i % 10 == 0)
            {
                collection.OnItemFound(nullptr, (i / 10 + pick) % 10 - 1, L"item");
                ghost.OnObjectFound(nullptr);
                machine.OnPartFound(nullptr);
            }
            if (i == 7)
            {
                // The scene deletes the object under the glow.
                collection.ForgetObject(object.get());
                ghost.ForgetObject(object.get());
                object.reset();
            }
            if (i == 13)
            {
                collection.StartEffect(qorgame::Vec3f(), &second);
                ghost.StartEffect(qorgame::Vec3f(), nullptr);
                FovX = 1600.0f;
                FovY = 600.0f;
                collection.ReInitChangeFov();
                ghost.ReInitChangeFov();
                machine.ReInitChangeFov();
            }
            for (qorgame::CGUIForm* notice : {static_cast<qorgame::CGUIForm*>(&collection),
                                              static_cast<qorgame::CGUIForm*>(&ghost),
                                              static_cast<qorgame::CGUIForm*>(&machine)})
            {
                notice->Update(0.17f, pointer);
                notice->Render();
            }
            collection.UpdateEffect(0.17f);
            ghost.UpdateEffect(0.17f);
            collection.RenderEffect(world);
            ghost.RenderEffect(world);
            collection.IsCursorOver(&cursor);
            ghost.IsCursorOver(&cursor);
            machine.IsCursorOverItems(&cursor);
        }
        machine.PlaceAt(static_cast<float>(pick & 7), -3.0f);
        machine.RenderElements();
        collection.StopEffect();
        ghost.Hide();
        ghost.ReLoadTexts();
        collection.Load(L"form.xml", flags);
        ghost.Load(L"form.xml", flags);
        machine.Load(L"form.xml", flags);
        collection.Show(pick & 7);
        collection.RenderEffect(world);
        collection.UnLoad(flags);
        ghost.UnLoad(flags);
        machine.UnLoad(flags);
        collection.Release(0);
        ghost.Release(0);
        machine.Release(0);
        collection.Render();
        ghost.RenderEffect(world);
        machine.RenderElements();
    }
    player = savedPlayer;
    FovX = savedFovX;
    FovY = savedFovY;
}
