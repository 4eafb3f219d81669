// Images: TGA, JPEG, the engine's TGA variant (a JPEG stream with an alpha plane) and the engine's wrapped form of
// any of them, loaded by the texture manager of this platform over the null GPU layer. The file is found through
// the resources manager in a texture folder, as the game loads textures; its size is read without a texture, and
// the same bytes are loaded again from memory. The first byte of the input picks the file's extension (which picks
// the type loader when the type code does not) and the load flags; the rest is the file.
#include <cstdint>
#include <string>

#include "render/Texture.h"
#include "render/TextureManagedInfo.h"
#include "render/TextureManagerWinClassic.h"
#include "resources/BaseResourcesManager.h"
#include "support/FuzzSupport.h"
#include "support/NullRender.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    qorfuzz::CInput input(data, size);
    const uint8_t pick = input.Byte();
    static const char* const kNames[] = {"image.tga", "image.jpg", "image.JPEG", "image.TGA"};
    const std::string name = kNames[pick & 3];
    uint32_t flags = qorcore::TEXTURE_LOAD_NOW;
    flags |= (pick & 4) ? qorcore::TEXTURE_LOAD_POW2 : 0;
    flags |= (pick & 8) ? qorcore::TEXTURE_LOAD_MIPMAPS : 0;
    const std::string file = input.Rest();
    if (qorfuzz::WriteScratch("textures/" + name, file).empty())
    {
        return 0;
    }
    const std::wstring wideName(name.begin(), name.end());
    {
        qorfuzz::CNullRender render;
        qorfile::CGlobalResourcesManagerGetInstance()->PushFolderResources(qorfuzz::ScratchPath("textures").c_str(),
                                                                           qorfile::RESOURCE_ALL);
        qorcore::CTextureManagerWinClassic manager;
        int32_t width = 0;
        int32_t height = 0;
        manager.GetTextureRealSize(wideName.c_str(), width, height);

        qorcore::CTexture fromFile;
        if (manager.CreateTextureFromFile(wideName.c_str(), fromFile, flags, QOR_USAGE_DEFAULT))
        {
            void* bits = nullptr;
            if (manager.Lock(fromFile, &bits, 0))
            {
                manager.Unlock(fromFile);
            }
        }
        qorcore::CTexture fromMemory;
        manager.CreateTextureFromFile(wideName.c_str(), file.data(), static_cast<uint32_t>(file.size()), fromMemory,
                                      flags, QOR_USAGE_DEFAULT);
        manager.DeleteTexture(fromFile, 1);
        manager.DeleteTexture(fromMemory, 1);
        manager.Release();
    }
    qorfuzz::EndInput();
    return 0;
}
