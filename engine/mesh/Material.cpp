#include "mesh/Material.h"

#include "core/DebugLog.h"

namespace qorcore
{

namespace
{

// Makes `target` share the texture of `source`; a source without a manager leaves the target empty.
void HandTexture(const CTexture& source, CTexture& target)
{
    if (&source != &target)
    {
        target = source;
    }
}

} // namespace

CMaterial::CMaterial(const CMaterial& other)
    : m_D3DMaterial(other.m_D3DMaterial), m_iRenderSettings(other.m_iRenderSettings),
      m_iDeclaration(other.m_iDeclaration), m_listTexture(other.m_listTexture), m_dwTypeSmooth(other.m_dwTypeSmooth),
      m_bTextureClamp(other.m_bTextureClamp)
{
}

CMaterial& CMaterial::operator=(const CMaterial& other)
{
    if (this == &other)
    {
        return *this;
    }
    m_D3DMaterial = other.m_D3DMaterial;
    m_iRenderSettings = other.m_iRenderSettings;
    m_iDeclaration = other.m_iDeclaration;
    m_dwTypeSmooth = other.m_dwTypeSmooth;
    m_bTextureClamp = other.m_bTextureClamp;
    // Element by element: surplus handles go, missing ones are made, each then shares its source's texture.
    m_listTexture.resize(other.m_listTexture.size());
    for (size_t i = 0; i < other.m_listTexture.size(); ++i)
    {
        HandTexture(other.m_listTexture[i], m_listTexture[i]);
    }
    return *this;
}

CMaterial::~CMaterial()
{
    m_iRenderSettings = -1;
    m_iDeclaration = -1;
    m_listTexture.clear();
}

void CMaterial::PushTexture(const CTexture& texture)
{
    m_listTexture.push_back(texture);
}

void CMaterial::PopTexture()
{
    if (!m_listTexture.empty())
    {
        m_listTexture.pop_back();
    }
}

bool CMaterial::SetTexture(int32_t index, const CTexture& texture)
{
    if (index < 0 || index >= GetCountTextures())
    {
        QOR_LOG_ERROR("", L"Invalid number = %i texture.", index);
        return false;
    }
    HandTexture(texture, m_listTexture[static_cast<size_t>(index)]);
    return true;
}

bool CMaterial::GetTexture(int32_t index, CTexture& texture) const
{
    if (index < 0 || index >= GetCountTextures())
    {
        return false;
    }
    HandTexture(m_listTexture[static_cast<size_t>(index)], texture);
    return true;
}

void CMaterial::LoadTextures(uint32_t flags)
{
    for (CTexture& texture : m_listTexture)
    {
        texture.Load(flags);
    }
}

void CMaterial::UnLoadTextures(uint32_t flags)
{
    for (CTexture& texture : m_listTexture)
    {
        texture.UnLoad(flags);
    }
}

void CMaterial::Clone(const CMaterial& source, uint32_t flags)
{
    if (this == &source)
    {
        return;
    }
    m_D3DMaterial = source.m_D3DMaterial;
    m_iRenderSettings = source.m_iRenderSettings;
    m_iDeclaration = source.m_iDeclaration;
    m_dwTypeSmooth = source.m_dwTypeSmooth;
    m_bTextureClamp = source.m_bTextureClamp;
    m_listTexture.clear();
    m_listTexture.resize(source.m_listTexture.size());
    for (size_t i = 0; i < source.m_listTexture.size(); ++i)
    {
        if ((flags & MATERIAL_CLONE_TEXTURES) != 0)
        {
            m_listTexture[i].Clone(const_cast<CTexture&>(source.m_listTexture[i]));
        }
        else
        {
            HandTexture(source.m_listTexture[i], m_listTexture[i]);
        }
    }
}

void CMaterial::SetAlphaD3DMaterial(float alpha)
{
    m_D3DMaterial.diffuse.a = alpha;
    m_D3DMaterial.ambient.a = alpha;
}

} // namespace qorcore
