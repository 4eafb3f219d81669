// The operations of the render system that only forward to a manager. A missing manager gives a neutral result;
// the mesh, font and light forwards also report it.

#include <string>

#include "core/DebugLog.h"
#include "font/BaseFontManager.h"
#include "mesh/BaseMeshManager.h"
#include "render/BaseLightManager.h"
#include "render/BaseRenderSettingsManager.h"
#include "render/BaseRenderSystem.h"
#include "render/BaseTextureManager.h"
#include "render/BaseVertexBufferManager.h"
#include "system/FrameCode.h"

namespace qorcore
{

namespace
{

// Text arguments cross to the font manager as string objects; a null pointer is an empty text.
std::wstring Text(const wchar_t* text)
{
    return text ? std::wstring(text) : std::wstring();
}

bool NullMeshManager(const wchar_t* message)
{
    QOR_LOG_ERROR("", L"%ls", message);
    return false;
}

bool NullFontManager()
{
    QOR_LOG_ERROR("", L"Null memory font manager");
    return false;
}

} // namespace

// ---------------------------------------------------------------------------------------------------------------
// Vertex buffers

bool CBaseRenderSystem::CreateVertexBuffer(uint32_t size, uint32_t sizeElement, ED3D_USAGE usage, uint32_t fvf,
                                           const void* data, CVertexBuffer& buffer)
{
    return m_pVertexBufferManager
               ? m_pVertexBufferManager->CreateVertexBuffer(size, sizeElement, usage, fvf, data, buffer, true)
               : false;
}

bool CBaseRenderSystem::SetVertexBuffer(uint32_t stream, const CVertexBuffer& buffer, uint32_t offset)
{
    return m_pVertexBufferManager ? m_pVertexBufferManager->SetVertexBuffer(stream, buffer, offset) : false;
}

void CBaseRenderSystem::AddInfoVertexBuffer(ED3D_USAGE usage, uint32_t fvf, uint32_t heapLength)
{
    if (m_pVertexBufferManager)
    {
        m_pVertexBufferManager->AddInfoBuffer(usage, fvf, heapLength);
    }
}

void CBaseRenderSystem::AddLogInfoForBuffers()
{
    if (m_pVertexBufferManager)
    {
        m_pVertexBufferManager->AddLogInfoForBuffers();
    }
}

int32_t CBaseRenderSystem::GetDeclarationID(const std::wstring& name)
{
    return m_pVertexBufferManager ? m_pVertexBufferManager->GetDeclarationID(name) : -1;
}

bool CBaseRenderSystem::GetNameDeclaration(int32_t id, wchar_t* buffer, size_t size)
{
    return m_pVertexBufferManager ? m_pVertexBufferManager->GetNameDeclaration(id, buffer, size) : false;
}

bool CBaseRenderSystem::BindDeclaration(int32_t id)
{
    return m_pVertexBufferManager ? m_pVertexBufferManager->BindDeclaration(id) : false;
}

// ---------------------------------------------------------------------------------------------------------------
// Textures

bool CBaseRenderSystem::LoadTexture(const wchar_t* name, const void* data, uint32_t length, CTexture& texture,
                                    uint32_t flags, ED3D_USAGE usage)
{
    return m_pTextureManager ? m_pTextureManager->CreateTextureFromFile(name, data, length, texture, flags, usage)
                             : false;
}

bool CBaseRenderSystem::LoadTexture(const wchar_t* name, CTexture& texture, uint32_t flags, ED3D_USAGE usage)
{
    return m_pTextureManager ? m_pTextureManager->CreateTextureFromFile(name, texture, flags, usage) : false;
}

bool CBaseRenderSystem::GetTextureRealSize(const wchar_t* name, int32_t& width, int32_t& height)
{
    return m_pTextureManager ? m_pTextureManager->GetTextureRealSize(name, width, height) : false;
}

bool CBaseRenderSystem::CreateTexture(CTexture& texture, int32_t width, int32_t height, EImageFormat format,
                                      const void* data, ED3D_USAGE usage, bool pow2, bool mipmaps)
{
    return m_pTextureManager
               ? m_pTextureManager->CreateTexture(texture, width, height, format, data, usage, pow2, mipmaps)
               : false;
}

bool CBaseRenderSystem::BindTexture(uint32_t stage, CTexture& texture)
{
    return m_pTextureManager ? m_pTextureManager->BindTexture(stage, texture) : false;
}

bool CBaseRenderSystem::BindEmptyTexture(uint32_t stage)
{
    return m_pTextureManager ? m_pTextureManager->BindEmptyTexture(stage) : false;
}

bool CBaseRenderSystem::SaveTexture(const wchar_t* path, uint32_t type, CTexture& texture, int32_t quality)
{
    return m_pTextureManager ? m_pTextureManager->SaveTexture(path, type, texture, quality) : false;
}

void CBaseRenderSystem::ReLoadTexturesLanguage()
{
    if (m_pTextureManager)
    {
        m_pTextureManager->ReLoadTexturesLanguage();
    }
}

void CBaseRenderSystem::AddLogInfoLoadedTextures()
{
    if (m_pTextureManager)
    {
        m_pTextureManager->AddLogInfoLoadedTextures();
    }
}

QOR_FRAME_CODE int32_t CBaseRenderSystem::GetCountBindTexturesForFrame()
{
    return m_pTextureManager ? m_pTextureManager->GetCountBindTexturesForFrame() : 0;
}

// ---------------------------------------------------------------------------------------------------------------
// Render settings

int32_t CBaseRenderSystem::GetCountBindRenderSettingsForFrame()
{
    return m_pRenderSettingsManager ? m_pRenderSettingsManager->GetCountBindRenderSettingsForFrame() : 0;
}

bool CBaseRenderSystem::LoadRenderSettingsFromXml(const wchar_t* path, bool clearFirst)
{
    return m_pRenderSettingsManager ? m_pRenderSettingsManager->LoadSettingsFromXml(path, clearFirst) : false;
}

int32_t CBaseRenderSystem::GetRenderSettingsID(const std::wstring& name)
{
    return m_pRenderSettingsManager ? m_pRenderSettingsManager->GetRenderSettingsID(name) : -1;
}

bool CBaseRenderSystem::IsExistRenderSettings(const std::wstring& name)
{
    return m_pRenderSettingsManager ? m_pRenderSettingsManager->IsExistRenderSettings(name) : false;
}

bool CBaseRenderSystem::GetNameRenderSettings(int32_t id, wchar_t* buffer, size_t size)
{
    return m_pRenderSettingsManager ? m_pRenderSettingsManager->GetNameRenderSettings(id, buffer, size) : false;
}

int32_t CBaseRenderSystem::GetTempRenderSettingsID()
{
    return m_pRenderSettingsManager ? m_pRenderSettingsManager->GetTempRenderSettingsID() : -1;
}

bool CBaseRenderSystem::BindRenderSettings(int32_t id, uint32_t smoothingFlags, bool alpha, bool clamp, bool force)
{
    return m_pRenderSettingsManager
               ? m_pRenderSettingsManager->BindRenderSettings(id, smoothingFlags, alpha, clamp, force)
               : false;
}

void CBaseRenderSystem::SetAlphaMaterial(bool alpha)
{
    if (m_pRenderSettingsManager)
    {
        m_pRenderSettingsManager->SetAlphaMaterial(alpha);
    }
}

void CBaseRenderSystem::SetEnableTransformTexture(uint32_t stage, bool on)
{
    if (m_pRenderSettingsManager)
    {
        m_pRenderSettingsManager->SetEnableTransformTexture(stage, on);
    }
}

void CBaseRenderSystem::SetTextureCoordIndex(uint32_t stage, uint32_t index)
{
    if (m_pRenderSettingsManager)
    {
        m_pRenderSettingsManager->SetTextureCoordIndex(stage, index);
    }
}

QOR_FRAME_CODE void CBaseRenderSystem::SetGlobalZEnable(bool value, bool push)
{
    if (m_pRenderSettingsManager)
    {
        m_pRenderSettingsManager->SetGlobalZEnable(value, push);
    }
}

void CBaseRenderSystem::SetGlobalCullModeEnable(bool value, bool push)
{
    if (m_pRenderSettingsManager)
    {
        m_pRenderSettingsManager->SetGlobalCullModeEnable(value, push);
    }
}

void CBaseRenderSystem::SetGlobalBlendEnable(bool value, bool push)
{
    if (m_pRenderSettingsManager)
    {
        m_pRenderSettingsManager->SetGlobalBlendEnable(value, push);
    }
}

bool CBaseRenderSystem::GetGlobalZEnable()
{
    return m_pRenderSettingsManager ? m_pRenderSettingsManager->GetGlobalZEnable() : false;
}

bool CBaseRenderSystem::GetGlobalCullModeEnable()
{
    return m_pRenderSettingsManager ? m_pRenderSettingsManager->GetGlobalCullModeEnable() : false;
}

bool CBaseRenderSystem::GetGlobalBlendEnable()
{
    return m_pRenderSettingsManager ? m_pRenderSettingsManager->GetGlobalBlendEnable() : false;
}

bool CBaseRenderSystem::PopGlobalZEnable()
{
    return m_pRenderSettingsManager ? m_pRenderSettingsManager->PopGlobalZEnable() : false;
}

bool CBaseRenderSystem::PopGlobalCullModeEnable()
{
    return m_pRenderSettingsManager ? m_pRenderSettingsManager->PopGlobalCullModeEnable() : false;
}

bool CBaseRenderSystem::PopGlobalBlendEnable()
{
    return m_pRenderSettingsManager ? m_pRenderSettingsManager->PopGlobalBlendEnable() : false;
}

// ---------------------------------------------------------------------------------------------------------------
// Meshes

bool CBaseRenderSystem::LoadMesh(const std::wstring& fileName, CMeshPoint& mesh, const std::wstring& nameModel,
                                 uint32_t flags)
{
    return m_pMeshManager ? m_pMeshManager->LoadMesh(fileName, mesh, nameModel, flags)
                          : NullMeshManager(L"LoadMesh. Null mesh manager!!!");
}

bool CBaseRenderSystem::LoadMesh(const std::wstring& fileName, CMeshPoint& mesh, int32_t numberModel, uint32_t flags)
{
    return m_pMeshManager ? m_pMeshManager->LoadMesh(fileName, mesh, numberModel, flags)
                          : NullMeshManager(L"LoadMesh. Null mesh manager!!!");
}

bool CBaseRenderSystem::LoadMesh(const std::wstring& fileName, CMeshTri& mesh, const std::wstring& nameModel,
                                 uint32_t flags)
{
    return m_pMeshManager ? m_pMeshManager->LoadMesh(fileName, mesh, nameModel, flags)
                          : NullMeshManager(L"LoadMesh. Null mesh manager!!!");
}

bool CBaseRenderSystem::LoadMesh(const std::wstring& fileName, CMeshTri& mesh, int32_t numberModel, uint32_t flags)
{
    return m_pMeshManager ? m_pMeshManager->LoadMesh(fileName, mesh, numberModel, flags)
                          : NullMeshManager(L"LoadMesh. Null mesh manager!!!");
}

bool CBaseRenderSystem::LoadMesh(const std::wstring& fileName, CMesh& mesh, const std::wstring& nameModel,
                                 uint32_t flags)
{
    return m_pMeshManager ? m_pMeshManager->LoadMesh(fileName, mesh, nameModel, flags)
                          : NullMeshManager(L"LoadMesh. Null mesh manager!!!");
}

bool CBaseRenderSystem::LoadMesh(const std::wstring& fileName, CMesh& mesh, int32_t numberModel, uint32_t flags)
{
    return m_pMeshManager ? m_pMeshManager->LoadMesh(fileName, mesh, numberModel, flags)
                          : NullMeshManager(L"LoadMesh. Null mesh manager!!!");
}

bool CBaseRenderSystem::CreateMesh(CMeshPoint& mesh)
{
    return m_pMeshManager ? m_pMeshManager->CreateMesh(mesh) : NullMeshManager(L"CreateMesh. Null mesh manager!!!");
}

bool CBaseRenderSystem::CreateMesh(CMeshTri& mesh, const qormath::Rect2<float>& rect)
{
    return m_pMeshManager ? m_pMeshManager->CreateMesh(mesh, rect)
                          : NullMeshManager(L"CreateMesh. Null mesh manager!!!");
}

bool CBaseRenderSystem::CreateMesh(CMeshTri& mesh)
{
    return m_pMeshManager ? m_pMeshManager->CreateMesh(mesh) : NullMeshManager(L"CreateMesh. Null mesh manager!!!");
}

bool CBaseRenderSystem::CreateMesh(CMesh& mesh, const qormath::Rect2<float>& rect)
{
    return m_pMeshManager ? m_pMeshManager->CreateMesh(mesh, rect)
                          : NullMeshManager(L"CreateMesh. Null mesh manager!!!");
}

bool CBaseRenderSystem::CreateMesh(CMesh& mesh, const qormath::Rect2<float>& rect, const std::wstring& textureName,
                                   uint32_t flags)
{
    return m_pMeshManager ? m_pMeshManager->CreateMesh(mesh, rect, textureName, flags)
                          : NullMeshManager(L"CreateMesh. Null mesh manager!!!");
}

bool CBaseRenderSystem::CreateMesh(CMesh& mesh, const qormath::Rect2<float>& rect, CTexture& texture)
{
    return m_pMeshManager ? m_pMeshManager->CreateMesh(mesh, rect, texture)
                          : NullMeshManager(L"CreateMesh. Null mesh manager!!!");
}

bool CBaseRenderSystem::CreateMesh(CMesh& mesh)
{
    return m_pMeshManager ? m_pMeshManager->CreateMesh(mesh) : NullMeshManager(L"CreateMesh. Null mesh manager!!!");
}

uint32_t CBaseRenderSystem::GetCountModel(const std::wstring& fileName)
{
    return m_pMeshManager ? m_pMeshManager->GetCountModel(fileName) : 0;
}

uint32_t CBaseRenderSystem::GetNameModel(const std::wstring& fileName, int32_t numberModel, wchar_t* buffer,
                                         size_t size)
{
    return m_pMeshManager ? m_pMeshManager->GetNameModel(fileName, numberModel, buffer, size) : 0;
}

bool CBaseRenderSystem::GetMatrixTransform(qormath::Mat4<float>& matrix, const std::wstring& fileName,
                                           int32_t numberModel)
{
    return m_pMeshManager ? m_pMeshManager->GetMatrixTransform(matrix, fileName, numberModel) : false;
}

bool CBaseRenderSystem::GetMatrixTransform(qormath::Mat4<float>& matrix, const std::wstring& fileName,
                                           const std::wstring& nameModel)
{
    return m_pMeshManager ? m_pMeshManager->GetMatrixTransform(matrix, fileName, nameModel) : false;
}

bool CBaseRenderSystem::GetAABBox(qormath::AABBox3<float>& box, const std::wstring& fileName, int32_t numberModel)
{
    return m_pMeshManager ? m_pMeshManager->GetAABBox(box, fileName, numberModel) : false;
}

bool CBaseRenderSystem::GetAABBox(qormath::AABBox3<float>& box, const std::wstring& fileName,
                                  const std::wstring& nameModel)
{
    return m_pMeshManager ? m_pMeshManager->GetAABBox(box, fileName, nameModel) : false;
}

bool CBaseRenderSystem::IsFileModel(const std::wstring& fileName, const std::wstring& nameModel)
{
    return m_pMeshManager ? m_pMeshManager->IsFileModel(fileName, nameModel) : false;
}

uint32_t CBaseRenderSystem::GetSizeListManagedMeshes()
{
    return m_pMeshManager ? m_pMeshManager->GetSizeListManaged() : 0;
}

// ---------------------------------------------------------------------------------------------------------------
// Fonts

bool CBaseRenderSystem::AddResourceFont(const wchar_t* fontName, const wchar_t* texture, const wchar_t* metricFile,
                                        const wchar_t* language, float scale, uint32_t flags)
{
    return m_pFontManager ? m_pFontManager->AddResourceFont(Text(fontName), Text(texture), Text(metricFile),
                                                            Text(language), scale, flags)
                          : NullFontManager();
}

bool CBaseRenderSystem::AddResourceFont(const wchar_t* texture, const wchar_t* metricFile, const wchar_t* language,
                                        float scale, uint32_t flags)
{
    return m_pFontManager
               ? m_pFontManager->AddResourceFont(Text(texture), Text(metricFile), Text(language), scale, flags)
               : NullFontManager();
}

bool CBaseRenderSystem::AddResourceFontEffect(const wchar_t* fontName, const wchar_t* texture,
                                              const wchar_t* textureEffect, const wchar_t* metricFile,
                                              const wchar_t* language, float scale, uint32_t flags)
{
    return m_pFontManager ? m_pFontManager->AddResourceFontEffect(Text(fontName), Text(texture), Text(textureEffect),
                                                                  Text(metricFile), Text(language), scale, flags)
                          : NullFontManager();
}

bool CBaseRenderSystem::AddResourceFontEffect(const wchar_t* texture, const wchar_t* textureEffect,
                                              const wchar_t* metricFile, const wchar_t* language, float scale,
                                              uint32_t flags)
{
    return m_pFontManager ? m_pFontManager->AddResourceFontEffect(Text(texture), Text(textureEffect), Text(metricFile),
                                                                  Text(language), scale, flags)
                          : NullFontManager();
}

bool CBaseRenderSystem::DeleteResourceFont(const wchar_t* fontName)
{
    return m_pFontManager ? m_pFontManager->DeleteResourceFont(Text(fontName)) : NullFontManager();
}

bool CBaseRenderSystem::DeleteLanguageFont(const wchar_t* fontName, const wchar_t* language)
{
    return m_pFontManager ? m_pFontManager->DeleteLanguageFont(Text(fontName), Text(language)) : NullFontManager();
}

bool CBaseRenderSystem::DeleteLanguageFontAll(const wchar_t* language)
{
    return m_pFontManager ? m_pFontManager->DeleteLanguageFontAll(Text(language)) : NullFontManager();
}

bool CBaseRenderSystem::CreateFontW(CFont& font, const wchar_t* fontName, bool dynamic, uint32_t maxSymbols,
                                    uint32_t flags)
{
    return m_pFontManager ? m_pFontManager->CreateFontW(font, Text(fontName), dynamic, maxSymbols, flags)
                          : NullFontManager();
}

void CBaseRenderSystem::SetTempLanguage(const wchar_t* language)
{
    if (m_pFontManager)
    {
        m_pFontManager->SetTempLanguage(Text(language));
    }
}

void CBaseRenderSystem::LoadTexturesFont(const wchar_t* fontName, uint32_t flags)
{
    if (m_pFontManager)
    {
        m_pFontManager->LoadTexturesFont(Text(fontName), flags);
    }
}

void CBaseRenderSystem::UnLoadTexturesFont(const wchar_t* fontName, uint32_t flags)
{
    if (m_pFontManager)
    {
        m_pFontManager->UnLoadTexturesFont(Text(fontName), flags);
    }
}

void CBaseRenderSystem::LoadAllTexturesFonts(uint32_t flags)
{
    if (m_pFontManager)
    {
        m_pFontManager->LoadAllTexturesFonts(flags);
    }
}

void CBaseRenderSystem::UnLoadAllTexturesFonts(uint32_t flags)
{
    if (m_pFontManager)
    {
        m_pFontManager->UnLoadAllTexturesFonts(flags);
    }
}

bool CBaseRenderSystem::GetCenterSymbol(CFont& font, int32_t renderType, int32_t unitIn, int32_t unitOut,
                                        const qormath::Rect2<float>& rect, const std::wstring& text,
                                        const qormath::Rect2<float>& clip, uint32_t fontFlags, int32_t index,
                                        qormath::Vec3<float>& center)
{
    return m_pFontManager ? m_pFontManager->GetCenterSymbol(font, renderType, unitIn, unitOut, rect, text, true, clip,
                                                            fontFlags, index, center)
                          : false;
}

bool CBaseRenderSystem::GetCenterSymbol(CFont& font, int32_t renderType, int32_t unitIn, int32_t unitOut,
                                        const qormath::Rect2<float>& rect, const std::wstring& text, bool flag,
                                        uint32_t fontFlags, int32_t index, qormath::Vec3<float>& center)
{
    return m_pFontManager ? m_pFontManager->GetCenterSymbol(font, renderType, unitIn, unitOut, rect, text, flag, rect,
                                                            fontFlags, index, center)
                          : false;
}

// ---------------------------------------------------------------------------------------------------------------
// Lights

bool CBaseRenderSystem::CreateLight(CLight& light)
{
    if (!m_pLightManager)
    {
        QOR_LOG_ERROR("", L"Null memory ligth manager");
        return false;
    }
    return m_pLightManager->CreateLight(light);
}

void CBaseRenderSystem::DisableAllLights(bool platformToo)
{
    if (m_pLightManager)
    {
        m_pLightManager->DisableAllLights(platformToo);
    }
}

bool CBaseRenderSystem::DeleteLight(CLight& light)
{
    if (!m_pLightManager)
    {
        QOR_LOG_ERROR("", L"Null memory ligth manager");
        return false;
    }
    return m_pLightManager->DeleteLight(light);
}

// ---------------------------------------------------------------------------------------------------------------
// Composite forwards

bool CBaseRenderSystem::FreeNullTexture()
{
    return m_pTextureManager ? m_pTextureManager->FreeNullMemory() : false;
}

bool CBaseRenderSystem::FreeNullBuffer()
{
    if (!m_pVertexBufferManager)
    {
        return false;
    }
    const bool freed = m_pVertexBufferManager->FreeNullMemory();
    const bool compacted = m_pVertexBufferManager->DeleteNullPoint();
    return freed && compacted;
}

bool CBaseRenderSystem::FreeNullMesh()
{
    return m_pMeshManager ? m_pMeshManager->FreeNullMemory() : false;
}

bool CBaseRenderSystem::FreeNullMemory()
{
    if (m_pMeshManager)
    {
        m_pMeshManager->FreeNullMemory();
    }
    if (m_pTextureManager)
    {
        m_pTextureManager->FreeNullMemory();
    }
    if (m_pVertexBufferManager)
    {
        m_pVertexBufferManager->FreeNullMemory();
    }
    return true;
}

void CBaseRenderSystem::CloseOpenFiles()
{
    if (m_pMeshManager)
    {
        m_pMeshManager->CloseOpenFiles();
    }
    if (m_pTextureManager)
    {
        m_pTextureManager->CloseOpenFiles();
    }
}

void CBaseRenderSystem::ClearCache()
{
    if (m_pMeshManager)
    {
        m_pMeshManager->ClearCache();
    }
}

QOR_FRAME_CODE void CBaseRenderSystem::Update(float seconds)
{
    if (m_pTextureManager)
    {
        m_pTextureManager->Update(seconds);
    }
    if (m_pMeshManager)
    {
        m_pMeshManager->Update(seconds);
    }
}

} // namespace qorcore
