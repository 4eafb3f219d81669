#pragma once
// The texture manager of this platform: the base manager's bookkeeping over GPU textures. Every texture keeps a CPU
// copy of its top level, which is what a lock hands out, what the last unlock sends to the GPU and what the
// texture is rebuilt from after a device loss. Before each draw the changed texture stages are bound to the pixel
// shader's slots.

#include "render/BaseTextureManager.h"
#include "render/TexturePlatformWinClassic.h"

namespace qorcore
{

class CTextureManagerWinClassic : public CBaseTextureManager
{
public:
    CTextureManagerWinClassic();
    ~CTextureManagerWinClassic() override;

    void ReloadPlatfromLevelDesc(const InfoPtr& info) override;
    bool GetPlatformTextureLevelDesc(CBaseTexturePlatform* platformTexture, STextureLevelDesc& desc) override;

    bool ReInit() override;
    bool PreReInit() override;
    bool Reset() override;
    bool PreDraw(SPreDrawInfo& info, bool force) override;
    bool ActiveStagesOpaque() const override;
    void ClearTempInfo(bool flag) override;

protected:
    bool CreatePlatformTexture(int32_t width, int32_t height, EImageFormat format, const void* data, ED3D_USAGE usage,
                               bool pow2, bool mipmaps, CBaseTexturePlatform** platformTexture) override;
    void DeletePlatformTexture(CBaseTexturePlatform** platformTexture) override;
    bool LockLevelPlatformTexture(uint32_t level, void** bits, uint32_t flags,
                                  CBaseTexturePlatform* platformTexture) override;
    bool UnlockLevelPlatformTexture(uint32_t level, CBaseTexturePlatform* platformTexture) override;
    bool UnlockAllLevelPlatformTexture(CBaseTexturePlatform* platformTexture) override;
    bool IsPlatformTextureMipMapLevels(CBaseTexturePlatform* platformTexture) override;
    bool IsPlatformTextureAlpha(CBaseTexturePlatform* platformTexture) override;

private:
    // The white stand-in, made before the stage walk when a stage will need it.
    void PrepareEmptyTexture();
};

} // namespace qorcore
