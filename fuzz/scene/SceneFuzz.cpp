// Scenes: the first byte picks the reader. Even: the input is a scene XML and, after a 0 byte, its objects XML,
// loaded with the per-user cache (parsed, its cache written) and loaded again by a fresh scene from that cache.
// Odd: the input is a binary scene cache shipped beside a small scene XML, read without a time check. Each scene
// then builds its meshes and objects over the null GPU layer, unloads, builds them again and is released. The object
// factory holds the game's object types, so the effect objects of an objects XML are made and loaded.
#include <cstdint>
#include <string>

#include "app/EngineGlobals.h"
#include "objects/ObjectModels.h"
#include "resources/BaseResourcesManager.h"
#include "scene/BaseBack.h"
#include "shell/Game.h"
#include "support/FuzzSupport.h"
#include "support/NullRenderSystem.h"

namespace
{
const char kSmallScene[] = "<Level FileRender=\"m\\models.qorm\" FileTriangle=\"m\\hit.qort\"><RenderObject>"
                           "<Object NameModel=\"alpha\" TriangleModel=\"area\"/></RenderObject></Level>";

// The object factory with the game's types, as the game has it when scenes load: effect objects are made by it.
void SceneFuzzRegisterGameTypes()
{
    static const bool registered = []
    {
        if (g_pFabrikObject == nullptr)
        {
            g_pFabrikObject = new qorgame::CFabrikObject<qorgame::CBaseObject>();
        }
        CGame::RegisterObjectTypes(g_pFabrikObject);
        return true;
    }();
    (void)registered;
}

void Cycle(bool writeCache)
{
    CBaseBack back;
    back.LoadBack(L"scene.xml", L"scene.xml", writeCache);
    back.Load(0);
    back.UnLoad(0);
    back.Load(0);
    back.Release(0);
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    SceneFuzzRegisterGameTypes();
    qorfuzz::CInput input(data, size);
    const bool cache = (input.Byte() & 1) != 0;
    bool written = true;
    for (const auto& [name, bytes] : qorfuzz::ObjectModelFiles())
    {
        written = written && !qorfuzz::WriteScratch("data/" + name, bytes).empty();
    }
    if (cache)
    {
        written = written && !qorfuzz::WriteScratch("data/scene.xml", kSmallScene).empty() &&
                  !qorfuzz::WriteScratch("data/scene.dat", input.Rest()).empty();
    }
    else
    {
        const std::string scene = input.Until('\0');
        written = written && !qorfuzz::WriteScratch("data/scene.xml", scene).empty() &&
                  !qorfuzz::WriteScratch("data/scene_anim.xml", input.Rest()).empty();
    }
    if (!written)
    {
        return 0;
    }
    {
        qorfuzz::CNullRenderSystem render;
        qorfile::CBaseResourcesManager* resources = qorfile::CGlobalResourcesManagerGetInstance();
        resources->PushFolderResources(qorfuzz::ScratchPath("data").c_str(), qorfile::RESOURCE_ALL);
        resources->SetRootSavePath(qorfuzz::ScratchPath("user").c_str());
        if (cache)
        {
            Cycle(false);
        }
        else
        {
            Cycle(true);
            Cycle(true);
        }
    }
    qorfuzz::EndInput();
    return 0;
}
