#pragma once
// The texture loader of this platform: the base loader with the three type loaders registered, in the order JPEG,
// TGA, the engine's TGA variant.

#include "render/BaseTextureLoader.h"

namespace qorcore
{

class CTextureLoaderWinClassic : public CBaseTextureLoader
{
public:
    CTextureLoaderWinClassic();
    ~CTextureLoaderWinClassic() override;

protected:
    bool RegisterTypeLoaders() override;
};

} // namespace qorcore
