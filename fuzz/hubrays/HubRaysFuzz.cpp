// The sand-clock hub's reading of its animated-object list: the input is the list's text, parsed from memory; the
// four displays' rays are looked up by name ("Objects"/"Object"/"NameObj"/"Properties" in any case, the name
// exact) and loaded from the hub's model file, which holds the objects target's models "alpha" and "beta", then
// updated, drawn over the null GPU layer and released.
#include <cstdint>
#include <memory>
#include <string>

#include "effects/ROLuchi.h"
#include "objects/ObjectModels.h"
#include "resources/BaseResourcesManager.h"
#include "scenes/Level_e8B30.h"
#include "support/FuzzSupport.h"
#include "support/NullRenderSystem.h"
#include "xml/TiXmlDocumentW.h"
#include "xml/XmlFileText.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    bool written = true;
    for (const auto& [name, bytes] : qorfuzz::ObjectModelFiles())
    {
        // The hub's own model file is the objects target's models file.
        const std::string target = name == "m/models.qorm" ? "e8back_30.qorm" : name;
        written = written && !qorfuzz::WriteScratch("data/" + target, bytes).empty();
    }
    if (!written)
    {
        return 0;
    }
    {
        qorfuzz::CNullRenderSystem render;
        qorfile::CBaseResourcesManager* resources = qorfile::CGlobalResourcesManagerGetInstance();
        resources->PushFolderResources(qorfuzz::ScratchPath("data").c_str(), qorfile::RESOURCE_ALL);
        TiXmlDocumentW list;
        qorfile::ParseXmlFileData(&list, reinterpret_cast<const char*>(data), size);
        for (const wchar_t* colour : {L"blue", L"yellow", L"green", L"red"})
        {
            std::shared_ptr<CROLuchi> rays = CLevel_e8B30::LoadDisplayRays(&list, colour, 700.0f);
            if (rays != nullptr)
            {
                rays->SetAlpha(0.5f);
                rays->Update(0.25f, nullptr);
                rays->Render();
                rays->Release(0);
            }
        }
    }
    qorfuzz::EndInput();
    return 0;
}
