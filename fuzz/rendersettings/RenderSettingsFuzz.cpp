// The render settings file: the input is the file, loaded by the render settings manager of this platform over the
// null GPU layer, with the demo game's shader folder as the shader root (read only). Every setting the file made
// is then bound with each smoothing, alpha and clamp variant and put on the context by the manager's part of a
// draw, so the state objects built from the file's values are created and bound.
#include <cstdint>
#include <string>

#include "render/PreDrawInfo.h"
#include "render/RenderSettingsManagerWinClassic.h"
#include "resources/BaseResourcesManager.h"
#include "support/FuzzSupport.h"
#include "support/NullRender.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (qorfuzz::WriteScratch("render.xml", std::string(reinterpret_cast<const char*>(data), size)).empty())
    {
        return 0;
    }
    {
        qorfuzz::CNullRender render;
        const std::string shaders = std::string(qorfuzz::SourceDir()) + "/data/data/shaders";
        qorfile::CGlobalResourcesManagerGetInstance()->PushFolderResources(
            std::wstring(shaders.begin(), shaders.end()).c_str(), qorfile::RESOURCE_SHADERS);
        qorcore::CRenderSettingsManagerWinClassic manager;
        if (manager.LoadSettingsFromXml(qorfuzz::ScratchPath("render.xml").c_str(), true))
        {
            SPreDrawInfo info;
            const int32_t count = static_cast<int32_t>(manager.GetCountRenderSettings());
            for (int32_t id = 0; id < count; ++id)
            {
                for (uint32_t variant = 0; variant < 4; ++variant)
                {
                    manager.BindRenderSettings(id, variant & 1, (variant & 2) != 0, variant == 3, false);
                    manager.PreDraw(info, false);
                }
            }
            manager.ClearTempInfo();
        }
        manager.Release();
    }
    qorfuzz::EndInput();
    return 0;
}
