#pragma once
// The texture manager of this platform over the recording GPU layer, with a folder of texture files made by the
// tests.

#include <filesystem>
#include <memory>
#include <string>

#include "GpuManagerTestSupport.h"
#include "gpu/GpuPlatformNull.h"
#include "render/TextureManagerWinClassic.h"
#include "render/TexturePlatformWinClassic.h"

namespace rendertest
{

class TextureGpuTest : public GpuManagerTest
{
protected:
    void SetUp() override
    {
        GpuManagerTest::SetUp();
        std::filesystem::create_directories(dir / "textures");
        qorfile::CGlobalResourcesManagerGetInstance()->PushFolderResources(dir.Wide("textures").c_str(),
                                                                           qorfile::RESOURCE_ALL);
        manager = std::make_unique<qorcore::CTextureManagerWinClassic>();
    }
    void TearDown() override
    {
        manager.reset();
        GpuManagerTest::TearDown();
    }

    void Make(const std::string& name, const std::string& bytes)
    {
        qortest::WriteFileBytes(dir / ("textures/" + name), bytes);
        qorfile::CGlobalResourcesManagerGetInstance()->ClearCache();
    }
    bool Load(qorcore::CTexture& texture, const wchar_t* name, uint32_t flags = qorcore::TEXTURE_LOAD_NOW)
    {
        return manager->CreateTextureFromFile(name, texture, flags, QOR_USAGE_DEFAULT);
    }
    static qorcore::CTexturePlatformWinClassic* Platform(const qorcore::CTexture& texture)
    {
        return texture.GetTextureInfo()
                   ? dynamic_cast<qorcore::CTexturePlatformWinClassic*>(texture.GetTextureInfo()->pPlatformTexture)
                   : nullptr;
    }
    static qorplatform::CGpuTexture2DNull* Gpu(const qorcore::CTexture& texture)
    {
        qorcore::CTexturePlatformWinClassic* platform = Platform(texture);
        return platform ? dynamic_cast<qorplatform::CGpuTexture2DNull*>(platform->pTexture.get()) : nullptr;
    }
    size_t Count(const std::string& prefix) const { return link->platform.journal->Count(prefix); }
    void ClearJournal() { link->platform.journal->calls.clear(); }

    std::unique_ptr<qorcore::CTextureManagerWinClassic> manager;
};

} // namespace rendertest
