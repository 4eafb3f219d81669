#include "render/TextureLoaderWinClassic.h"

#include <memory>

#include "render/TypeTextureLoaderJpgWinClassic.h"
#include "render/TypeTextureLoaderQorTgaWinClassic.h"
#include "render/TypeTextureLoaderTgaWinClassic.h"

namespace qorcore
{

CTextureLoaderWinClassic::CTextureLoaderWinClassic()
{
    RegisterTypeLoaders();
}

CTextureLoaderWinClassic::~CTextureLoaderWinClassic() = default;

bool CTextureLoaderWinClassic::RegisterTypeLoaders()
{
    CBaseTextureLoader::RegisterTypeLoaders();
    m_TypeLoaders.push_back(std::make_shared<CTypeTextureLoaderJpgWinClassic>());
    m_TypeLoaders.push_back(std::make_shared<CTypeTextureLoaderTgaWinClassic>());
    m_TypeLoaders.push_back(std::make_shared<CTypeTextureLoaderQorTgaWinClassic>());
    return true;
}

} // namespace qorcore
