// The per-draw chain of the render system and its sixteen constant buffers: which buffers are stale, which are bound
// to which register slot of which stage, and what each one holds.

#include <algorithm>
#include <cstring>

#include "core/DebugLog.h"
#include "mesh/BaseMeshManager.h"
#include "mesh/Mesh.h"
#include "mesh/MeshManagedInfo.h"
#include "mesh/SubMesh.h"
#include "render/BaseLightManager.h"
#include "render/BaseRenderSettingsManager.h"
#include "render/BaseTextureManager.h"
#include "render/BaseVertexBufferManager.h"
#include "render/ConstantBufferNames.h"
#include "render/RenderSettingsWinClassic.h"
#include "render/RenderSystemWinClassic.h"

namespace qorcore
{

namespace
{

// Bytes of the buffer at each position.
constexpr uint32_t kConstantBufferBytes[kConstantBufferCount] = {64, 192, 64,  16,  32,  32,  16,  16,
                                                                 80, 160, 240, 320, 400, 480, 560, 640};
// The largest buffer in floats.
constexpr uint32_t kMaxConstantFloats = CRenderSystemWinClassic::kMaxConstantBufferFloats;
// Floats of one texture-transform record: the matrix, the enable flag and three zeros.
constexpr uint32_t kTransformRecordFloats = 20;

// The matrix transposed into 16 floats: shaders read the rows of the row-vector matrix as columns.
void WriteTransposed(const qormath::Mat4<float>& matrix, float* out)
{
    for (int row = 0; row < 4; ++row)
    {
        for (int column = 0; column < 4; ++column)
        {
            out[column * 4 + row] = matrix.m[row][column];
        }
    }
}

const wchar_t* TextOf(const wchar_t* text)
{
    return text != nullptr ? text : L"";
}

void WriteColor(float* out, float r, float g, float b, float a)
{
    out[0] = r;
    out[1] = g;
    out[2] = b;
    out[3] = a;
}

} // namespace

// ---------------------------------------------------------------------------------------------------------------
// The constant buffers and their bookkeeping

std::shared_ptr<qorplatform::CGpuBuffer>& CRenderSystemWinClassic::ConstantBufferAt(int32_t position)
{
    switch (position)
    {
        case kConstantBufferMulWorldProjView:
            return m_pBufferMulWorldProjView;
        case kConstantBufferMatrixWorldProjView:
            return m_pBufferMatrixWorldProjView;
        case kConstantBufferMatrixWorld:
            return m_pBufferMatrixWorld;
        case kConstantBufferMaterialGlobal:
            return m_pBufferMaterialGlobal;
        case kConstantBufferMaterialLight:
            return m_pBufferMaterialLight;
        case kConstantBufferMaterialLightAndGlobal:
            return m_pBufferMaterialLightAndGlobal;
        case kConstantBufferLightDirection:
            return m_pBufferLightDirection;
        case kConstantBufferHelpers:
            return m_pBufferHelpers;
        default:
            return m_pvBuffersTransformTexture[position - kConstantBufferTransformTexture];
    }
}

qorplatform::CGpuBuffer* CRenderSystemWinClassic::GetConstantBuffer(int32_t position) const
{
    if (position < 0 || position >= kConstantBufferCount)
    {
        return nullptr;
    }
    return const_cast<CRenderSystemWinClassic*>(this)->ConstantBufferAt(position).get();
}

bool CRenderSystemWinClassic::IsConstantBufferStale(int32_t position) const
{
    return position >= 0 && position < kConstantBufferCount && m_bUpdateConstantBuffer[position];
}

int32_t CRenderSystemWinClassic::GetBoundConstantBuffer(int32_t stage, int32_t slot) const
{
    if (stage < 0 || stage > 1 || slot < 0 || slot >= kRegisterSlots)
    {
        return -1;
    }
    return m_iBindConstantBuffer[stage][slot];
}

void CRenderSystemWinClassic::MarkAllConstantsStale()
{
    std::fill(std::begin(m_bUpdateConstantBuffer), std::end(m_bUpdateConstantBuffer), true);
    std::fill(std::begin(m_bBindConstantBufferVS), std::end(m_bBindConstantBufferVS), true);
    std::fill(std::begin(m_bBindConstantBufferPS), std::end(m_bBindConstantBufferPS), true);
    m_bChangeConstants = true;
    m_bUpdateVSConstants = true;
    m_bUpdatePSConstants = true;
}

void CRenderSystemWinClassic::ReleaseConstantBuffers()
{
    std::fill(std::begin(m_bLastConstantsValid), std::end(m_bLastConstantsValid), false);
    for (int32_t position = 0; position < kConstantBufferCount; ++position)
    {
        ConstantBufferAt(position).reset();
    }
}

void CRenderSystemWinClassic::CreateConstantBuffers()
{
    // Creation order by position; a buffer that cannot be made stays empty and is bound as none.
    static const int32_t kOrder[kConstantBufferCount] = {0, 1, 2, 8, 9, 10, 11, 12, 13, 14, 15, 4, 5, 3, 6, 7};
    std::fill(std::begin(m_bLastConstantsValid), std::end(m_bLastConstantsValid), false);
    for (int32_t position : kOrder)
    {
        qorplatform::SGpuBufferDesc desc;
        desc.byteWidth = kConstantBufferBytes[position];
        desc.usage = qorplatform::kGpuUsageDefault;
        desc.bindFlags = qorplatform::kGpuBindConstantBuffer;
        desc.cpuAccessFlags = 0;
        std::shared_ptr<qorplatform::CGpuBuffer>& buffer = ConstantBufferAt(position);
        if (!qorplatform::GpuFailed(m_d3dDevice->CreateBuffer(desc, nullptr, buffer)) && buffer)
        {
            continue;
        }
        buffer.reset();
        switch (position)
        {
            case kConstantBufferMulWorldProjView:
                QOR_LOG_ERROR(
                    "", L"CRenderSystemWinClassic::CreateDeviceResource. CreateBuffer m_pBufferMulWorldProjView.");
                break;
            case kConstantBufferMatrixWorldProjView:
                QOR_LOG_ERROR(
                    "", L"CRenderSystemWinClassic::CreateDeviceResource. CreateBuffer m_pBufferMatrixWorldProjView.");
                break;
            case kConstantBufferMatrixWorld:
                QOR_LOG_ERROR("", L"CRenderSystemWinClassic::CreateDeviceResource. CreateBuffer m_pBufferMatrixWorld.");
                break;
            case kConstantBufferMaterialLight:
                QOR_LOG_ERROR("",
                              L"CRenderSystemWinClassic::CreateDeviceResource. CreateBuffer m_pBufferMaterialLight.");
                break;
            case kConstantBufferMaterialLightAndGlobal:
                QOR_LOG_ERROR(
                    "",
                    L"CRenderSystemWinClassic::CreateDeviceResource. CreateBuffer m_pBufferMaterialLightAndGlobal.");
                break;
            case kConstantBufferMaterialGlobal:
                QOR_LOG_ERROR("",
                              L"CRenderSystemWinClassic::CreateDeviceResource. CreateBuffer m_pBufferMaterialGlobal.");
                break;
            case kConstantBufferLightDirection:
                QOR_LOG_ERROR("",
                              L"CRenderSystemWinClassic::CreateDeviceResource. CreateBuffer m_pBufferLightDirection.");
                break;
            case kConstantBufferHelpers:
                QOR_LOG_ERROR("", L"CRenderSystemWinClassic::CreateDeviceResource. CreateBuffer m_pBufferHelpers.");
                break;
            default:
                QOR_LOG_ERROR(
                    "", L"CRenderSystemWinClassic::CreateDeviceResource. CreateBuffer m_pvBuffersTransformTexture[%i].",
                    static_cast<int>(position - kConstantBufferTransformTexture));
                break;
        }
    }
}

void CRenderSystemWinClassic::ClearTempVariable()
{
    m_iLastPrimitiveType = 0;
    m_PreDrawInfo = SPreDrawInfo();
    for (auto& stage : m_iBindConstantBuffer)
    {
        std::fill(std::begin(stage), std::end(stage), -1);
    }
}

void CRenderSystemWinClassic::SetConstantBufferStale(int32_t position)
{
    if (position >= 0 && position < kConstantBufferCount)
    {
        m_bUpdateConstantBuffer[position] = true;
        m_bChangeConstants = true;
    }
}

void CRenderSystemWinClassic::SetUpdateShaderConstants(bool vertexShader, bool pixelShader)
{
    m_bUpdateVSConstants = m_bUpdateVSConstants || vertexShader;
    m_bUpdatePSConstants = m_bUpdatePSConstants || pixelShader;
}

int32_t CRenderSystemWinClassic::GetIndexConstanBufferForName(const std::wstring& name)
{
    return GetIndexConstantBufferForName(name);
}

// ---------------------------------------------------------------------------------------------------------------
// State that feeds the constants

bool CRenderSystemWinClassic::SetMaterial(const SColorMaterial* material)
{
    if (material == &m_Material)
    {
        return true;
    }
    if (material == nullptr)
    {
        const SRGBColor white(1.0f, 1.0f, 1.0f, 1.0f);
        m_Material.diffuse = white;
        m_Material.ambient = white;
        m_Material.specular = white;
        m_Material.emissive = SRGBColor();
        m_Material.power = 0.0f;
    }
    else
    {
        m_Material.diffuse = material->diffuse;
        m_Material.ambient = material->ambient;
    }
    m_bMaterialChanged = true;
    return true;
}

void CRenderSystemWinClassic::SetGlobalAmbient(SRGBColor color)
{
    m_GlobalAmbient = color;
    SetConstantBufferStale(kConstantBufferMaterialGlobal);
    SetConstantBufferStale(kConstantBufferMaterialLight);
    SetConstantBufferStale(kConstantBufferMaterialLightAndGlobal);
}

void CRenderSystemWinClassic::SetEnableTransformTexture(uint32_t stage, bool on)
{
    if (stage > 7)
    {
        return;
    }
    if (!on)
    {
        m_mTextureStage[stage].Identity();
        m_bTextureStageChanged[stage] = true;
    }
    if (m_bEnableTransformTexture[stage] == on)
    {
        return;
    }
    m_bEnableTransformTexture[stage] = on;
    for (uint32_t k = stage; k < 8; ++k)
    {
        const int32_t position = kConstantBufferTransformTexture + static_cast<int32_t>(k);
        m_bUpdateConstantBuffer[position] = true;
        m_bBindConstantBufferVS[position] = true;
        m_bBindConstantBufferPS[position] = true;
    }
    // The flag is part of the buffers, so the next draw must write them even when nothing else changed.
    m_bChangeConstants = true;
}

// ---------------------------------------------------------------------------------------------------------------
// The per-draw chain

void CRenderSystemWinClassic::PreDrawTransform(SPreDrawInfo& info)
{
    if (m_bProjectionChanged)
    {
        m_bUpdateConstantBuffer[kConstantBufferMulWorldProjView] = true;
        m_bUpdateConstantBuffer[kConstantBufferMatrixWorldProjView] = true;
        m_bChangeConstants = true;
        m_bProjectionChanged = false;
    }
    if (m_bViewChanged)
    {
        m_bUpdateConstantBuffer[kConstantBufferMulWorldProjView] = true;
        m_bUpdateConstantBuffer[kConstantBufferMatrixWorldProjView] = true;
        m_bChangeConstants = true;
        m_bViewChanged = false;
    }
    if (m_bWorldChanged)
    {
        m_bUpdateConstantBuffer[kConstantBufferMulWorldProjView] = true;
        m_bUpdateConstantBuffer[kConstantBufferMatrixWorldProjView] = true;
        m_bUpdateConstantBuffer[kConstantBufferMatrixWorld] = true;
        m_bChangeConstants = true;
        m_bWorldChanged = false;
    }

    int32_t first = -1;
    for (int32_t stage = 0; stage < kTextureStages; ++stage)
    {
        const bool slotsChanged =
            stage <= info.iLastStage && info.iTextureSlots[stage] != info.iPrevTextureSlots[stage];
        if (m_bTextureStageChanged[stage] || slotsChanged)
        {
            first = stage;
            break;
        }
    }
    if (first < 0)
    {
        return;
    }
    for (int32_t k = first; k < kTextureStages; ++k)
    {
        m_bUpdateConstantBuffer[kConstantBufferTransformTexture + k] = true;
    }
    m_bChangeConstants = true;
    std::fill(std::begin(m_bTextureStageChanged), std::end(m_bTextureStageChanged), false);
}

void CRenderSystemWinClassic::PreDrawMaterial()
{
    if (m_bMaterialChanged)
    {
        // Every buffer that carries a value of the material: MaterialLight holds its diffuse alpha too.
        m_bUpdateConstantBuffer[kConstantBufferMaterialGlobal] = true;
        m_bUpdateConstantBuffer[kConstantBufferMaterialLight] = true;
        m_bUpdateConstantBuffer[kConstantBufferMaterialLightAndGlobal] = true;
        m_bChangeConstants = true;
    }
    m_bMaterialChanged = false;
}

void CRenderSystemWinClassic::SetShadersConst(SPreDrawInfo& info)
{
    if (m_bChangeConstants)
    {
        m_bUpdateVSConstants = true;
        m_bUpdatePSConstants = true;
        m_bChangeConstants = false;
    }
    if (info.pVertexShader != nullptr && m_bUpdateVSConstants)
    {
        for (const SShaderConstantSlot& slot : info.pVertexShader->ConstantSlots)
        {
            UpdateShaderConstBuffer(0, slot.iSlot, slot.iIndex, false);
        }
        m_bUpdateVSConstants = false;
    }
    if (info.pPixelShader != nullptr && m_bUpdatePSConstants)
    {
        for (const SShaderConstantSlot& slot : info.pPixelShader->ConstantSlots)
        {
            UpdateShaderConstBuffer(1, slot.iSlot, slot.iIndex, false);
        }
        m_bUpdatePSConstants = false;
    }
}

uint32_t CRenderSystemWinClassic::BuildConstants(int32_t position, float* data) const
{
    const uint32_t bytes = kConstantBufferBytes[position];
    std::memset(data, 0, bytes);
    const SColorMaterial& material = m_Material;
    const float alpha = material.diffuse.a;
    const SD3DLight* light = m_PreDrawInfo.iCountLights > 0 ? m_PreDrawInfo.pLights[0] : nullptr;
    switch (position)
    {
        case kConstantBufferMulWorldProjView:
            WriteTransposed(m_mWorld * m_mView * m_mProjection, data);
            break;
        case kConstantBufferMatrixWorldProjView:
            WriteTransposed(m_mWorld, data);
            WriteTransposed(m_mView, data + 16);
            WriteTransposed(m_mProjection, data + 32);
            break;
        case kConstantBufferMatrixWorld:
            WriteTransposed(m_mWorld, data);
            break;
        case kConstantBufferMaterialGlobal:
            WriteColor(data, material.ambient.r * m_GlobalAmbient.r, material.ambient.g * m_GlobalAmbient.g,
                       material.ambient.b * m_GlobalAmbient.b, alpha);
            break;
        case kConstantBufferMaterialLight:
            if (light != nullptr)
            {
                WriteColor(data, light->Diffuse.r, light->Diffuse.g, light->Diffuse.b, alpha);
                WriteColor(data + 4, light->Ambient.r, light->Ambient.g, light->Ambient.b, alpha);
            }
            else
            {
                WriteColor(data, 1.0f, 1.0f, 1.0f, alpha);
                WriteColor(data + 4, 1.0f, 1.0f, 1.0f, alpha);
            }
            break;
        case kConstantBufferMaterialLightAndGlobal:
            if (light != nullptr)
            {
                WriteColor(data, material.diffuse.r * light->Diffuse.r, material.diffuse.g * light->Diffuse.g,
                           material.diffuse.b * light->Diffuse.b, alpha);
                WriteColor(data + 4, (m_GlobalAmbient.r + light->Ambient.r) * material.ambient.r,
                           (m_GlobalAmbient.g + light->Ambient.g) * material.ambient.g,
                           (m_GlobalAmbient.b + light->Ambient.b) * material.ambient.b, alpha);
            }
            else
            {
                WriteColor(data, 0.0f, 0.0f, 0.0f, alpha);
                WriteColor(data + 4, m_GlobalAmbient.r * material.ambient.r, m_GlobalAmbient.g * material.ambient.g,
                           m_GlobalAmbient.b * material.ambient.b, alpha);
            }
            break;
        case kConstantBufferLightDirection:
            if (light != nullptr && light->Type == QOR_LIGHT_DIRECTIONAL)
            {
                WriteColor(data, light->Direction.x, light->Direction.y, light->Direction.z, 0.0f);
            }
            break;
        case kConstantBufferHelpers:
            WriteColor(data, m_PreDrawInfo.fVertexBlendFactor, m_PreDrawInfo.fCull, m_PreDrawInfo.fLighting, 0.0f);
            break;
        default:
        {
            const int32_t last = position - kConstantBufferTransformTexture;
            for (int32_t stage = 0; stage <= last; ++stage)
            {
                float* record = data + stage * kTransformRecordFloats;
                WriteTransposed(m_mTextureStage[stage], record);
                record[16] = m_bEnableTransformTexture[stage] ? 1.0f : 0.0f;
            }
            break;
        }
    }
    return bytes;
}

bool CRenderSystemWinClassic::UpdateShaderConstBuffer(int32_t stage, int32_t slot, int32_t index, bool force)
{
    int32_t position = -1;
    if (index >= 1 && index <= 8)
    {
        position = index - 1;
    }
    else if (index >= 20 && index <= 27)
    {
        position = kConstantBufferTransformTexture + (index - 20);
    }
    // Unknown indices and slots past the remembered ones are refused: nothing is written or bound.
    if (position < 0 || stage < 0 || stage > 1 || slot < 0 || slot >= kRegisterSlots || !m_d3dContext)
    {
        return false;
    }
    bool updated = force;
    std::shared_ptr<qorplatform::CGpuBuffer>& buffer = ConstantBufferAt(position);
    if (m_bUpdateConstantBuffer[position])
    {
        float data[kMaxConstantFloats];
        const uint32_t bytes = BuildConstants(position, data);
        float* last = m_aLastConstants[position];
        if (buffer && m_bLastConstantsValid[position] && std::memcmp(last, data, bytes) == 0)
        {
            // The buffer already holds these contents (the material or matrices were set again to equal values).
            m_bUpdateConstantBuffer[position] = false;
        }
        else
        {
            if (buffer)
            {
                m_d3dContext->UpdateSubresource(buffer.get(), data);
                std::memcpy(last, data, bytes);
                m_bLastConstantsValid[position] = true;
            }
            updated = true;
        }
    }
    bool* rebind = stage == 0 ? m_bBindConstantBufferVS : m_bBindConstantBufferPS;
    int32_t& bound = m_iBindConstantBuffer[stage][slot];
    if (rebind[position] || updated || bound != index)
    {
        qorplatform::CGpuBuffer* buffers[1] = {buffer.get()};
        if (stage == 0)
        {
            m_d3dContext->VSSetConstantBuffers(static_cast<uint32_t>(slot), 1, buffers);
        }
        else
        {
            m_d3dContext->PSSetConstantBuffers(static_cast<uint32_t>(slot), 1, buffers);
        }
        m_bUpdateConstantBuffer[position] = false;
        rebind[position] = false;
        bound = index;
    }
    return true;
}

bool CRenderSystemWinClassic::DrawPrimitive(ED3D_PRIMITIVETYPE type, uint32_t firstVertex, uint32_t primitiveCount)
{
    if (!m_d3dContext)
    {
        return false;
    }
    if (primitiveCount == 0)
    {
        return true;
    }
    if (m_pTextureManager)
    {
        m_pTextureManager->PreDraw(m_PreDrawInfo, false);
    }
    PreDrawTransform(m_PreDrawInfo);
    PreDrawMaterial();
    if (m_pLightManager)
    {
        m_pLightManager->PreDraw(m_PreDrawInfo, false);
    }
    if (m_pRenderSettingsManager)
    {
        m_pRenderSettingsManager->PreDraw(m_PreDrawInfo, false);
    }
    if (m_pVertexBufferManager)
    {
        m_pVertexBufferManager->PreDraw(m_PreDrawInfo, false);
    }
    SetShadersConst(m_PreDrawInfo);

    const int32_t typeValue = static_cast<int32_t>(type);
    if (typeValue != m_iLastPrimitiveType)
    {
        if (typeValue >= QOR_PT_POINTLIST && typeValue <= QOR_PT_TRIANGLESTRIP)
        {
            m_d3dContext->IASetPrimitiveTopology(static_cast<qorplatform::EGpuTopology>(typeValue));
        }
        m_iLastPrimitiveType = typeValue;
    }
    // In 64 bits, so a huge count cannot wrap into a small draw.
    uint64_t vertices = 0;
    switch (typeValue)
    {
        case QOR_PT_POINTLIST:
            vertices = primitiveCount;
            break;
        case QOR_PT_LINELIST:
            vertices = uint64_t{primitiveCount} * 2;
            break;
        case QOR_PT_LINESTRIP:
            vertices = uint64_t{primitiveCount} + 1;
            break;
        case QOR_PT_TRIANGLELIST:
            vertices = uint64_t{primitiveCount} * 3;
            break;
        case QOR_PT_TRIANGLESTRIP:
            vertices = uint64_t{primitiveCount} + 2;
            break;
        default:
            return true;
    }
    if (vertices > UINT32_MAX)
    {
        return false;
    }
    // A draw whose every pixel is opaque writes the same picture unblended (the settings' state is put back for
    // the next draw that is not).
    if (m_pRenderSettingsManager != nullptr)
    {
        const int32_t stages = m_pTextureManager != nullptr ? m_pTextureManager->GetMaxActiveStage() + 1 : 0;
        const bool texturesOpaque =
            stages <= 0 || (m_pTextureManager != nullptr && m_pTextureManager->ActiveStagesOpaque());
        m_pRenderSettingsManager->BlendForDraw(m_Material.diffuse.a, texturesOpaque, std::max(stages, 0));
    }
    // Every colour a shader of the settings gets carries the material's diffuse alpha, and every pixel shader's
    // alpha is a product with it: blended by the source's alpha (over the target or added onto it), a draw at
    // material alpha 0 leaves every colour of the target as it was. Its states and constants are bound as for any
    // draw; only its pixels are left out, which on a software renderer is a whole screen of blending a frame for the
    // game's fade overlay at rest.
    if (m_Material.diffuse.a == 0.0f && m_pRenderSettingsManager != nullptr &&
        m_pRenderSettingsManager->IsBoundBlendBySourceAlpha())
    {
        return true;
    }
    // The demo's quads carry both windings, so that they show whichever way culling is set. With nothing culled,
    // both windings reach the same pixels. Unblended, the second paints over every pixel of the first: only the
    // second is drawn, which on a software renderer saves a whole picture's fill for each such quad. Blended over the
    // target by the source's alpha and unlit, the second blends the same colour over the first: the first winding
    // blended by the source's alpha taken twice leaves the same colour, as long as no two triangles of that winding
    // meet over a pixel (else another's blend comes between a triangle's two). Both only where no depth or alpha test
    // can tell the two windings apart (BoundRepeatSurvivor). The lit shaders read the first light alone; its diffuse
    // term, the only one that reads the normal, is the material's diffuse times the light's (the game's light has a
    // black diffuse: lit pictures take the ambient).
    const SD3DLight* light = m_PreDrawInfo.iCountLights > 0 ? m_PreDrawInfo.pLights[0] : nullptr;
    const bool normalsShow = light != nullptr && (m_Material.diffuse.r * light->Diffuse.r != 0.0f ||
                                                  m_Material.diffuse.g * light->Diffuse.g != 0.0f ||
                                                  m_Material.diffuse.b * light->Diffuse.b != 0.0f);
    const int32_t survivor =
        m_pRenderSettingsManager != nullptr && m_pVertexBufferManager != nullptr && typeValue == QOR_PT_TRIANGLELIST
            ? m_pRenderSettingsManager->BoundRepeatSurvivor(normalsShow)
            : 0;
    if (survivor != 0)
    {
        bool apart = false;
        const uint32_t half =
            m_pVertexBufferManager->UnmirroredVertices(firstVertex, static_cast<uint32_t>(vertices), &apart);
        if (half != vertices && survivor == CBaseRenderSettingsManager::kRepeatTwice)
        {
            if (apart && m_pRenderSettingsManager->BindTwiceBlend())
            {
                m_d3dContext->Draw(half, firstVertex);
                m_pRenderSettingsManager->EndTwiceBlend();
                return true;
            }
        }
        else if (half != vertices)
        {
            firstVertex += half;
            vertices = half;
        }
    }
    m_d3dContext->Draw(static_cast<uint32_t>(vertices), firstVertex);
    return true;
}

// ---------------------------------------------------------------------------------------------------------------
// A mesh blended towards another of the same shape

bool CRenderSystemWinClassic::RenderBlendingMesh(CMesh& first, CMesh& second, float factor)
{
    Clear2DDraw();
    if (!m_pVertexBufferManager)
    {
        QOR_LOG_ERROR("", L"CRenderSystemWinClassic::RenderBlendingMesh. Null vertex buffers manager!!!");
        return false;
    }
    if (!m_pMeshManager)
    {
        QOR_LOG_ERROR("", L"CRenderSystemWinClassic::RenderBlendingMesh. Null mesh manager!!!");
        return false;
    }
    if (!m_pRenderSettingsManager)
    {
        QOR_LOG_ERROR("", L"CRenderSystemWinClassic::RenderBlendingMesh. Null render settings manager!!!");
        return false;
    }
    SMeshManagedInfo* firstInfo =
        first.GetMeshInfo() ? m_pMeshManager->GetMeshManagedInfoPointer(first.GetMeshInfo()) : nullptr;
    SMeshManagedInfo* secondInfo =
        second.GetMeshInfo() ? m_pMeshManager->GetMeshManagedInfoPointer(second.GetMeshInfo()) : nullptr;
    if (firstInfo == nullptr || secondInfo == nullptr)
    {
        return false;
    }
    if (firstInfo->m_listSubMesh.size() != secondInfo->m_listSubMesh.size())
    {
        QOR_LOG_ERROR("", L"CRenderSystemWinClassic::RenderBlendingMesh. Invalid size sub mesh.");
        return false;
    }

    const bool savedBlend = m_pRenderSettingsManager->GetEnableVertexBlend();
    const float savedFactor = m_pRenderSettingsManager->GetVertexBlendFactor();
    m_pRenderSettingsManager->SetEnableVertexBlend(true);
    m_pRenderSettingsManager->SetVertexBlendFactor(factor);

    bool result = true;
    const int32_t countRender = first.GetCountRender();
    for (size_t i = 0; i < firstInfo->m_listSubMesh.size(); ++i)
    {
        CSubMesh* a = firstInfo->m_listSubMesh[i].get();
        CSubMesh* b = secondInfo->m_listSubMesh[i].get();
        if (a == nullptr || b == nullptr)
        {
            continue;
        }
        if (a->m_iCountVertex != b->m_iCountVertex)
        {
            QOR_LOG_ERROR("", L"CRenderSystemWinClassic::RenderBlendingMesh. Invalid count vertex sub mesh.");
            result = false;
            continue;
        }
        if (a->m_Material.m_iDeclaration != b->m_Material.m_iDeclaration)
        {
            QOR_LOG_ERROR("", L"CRenderSystemWinClassic::RenderBlendingMesh. Invalid ID_Declaration sub mesh.");
            result = false;
            continue;
        }
        if (a->m_listVertexBuffer.size() != b->m_listVertexBuffer.size() || a->m_listVertexBuffer.empty())
        {
            continue;
        }
        if (!BindMaterial(a->m_Material, first.GetAlphaAll(), true, true, true, true, true))
        {
            QOR_LOG_ERROR("", L"CRenderSystemWinClassic::RenderBlendingMesh. BindMaterial sub mesh.");
            result = false;
            continue;
        }
        if (!m_pVertexBufferManager->SetVertexBuffer(0, a->m_listVertexBuffer[0], 0) ||
            !m_pVertexBufferManager->SetVertexBuffer(1, b->m_listVertexBuffer[0], 0))
        {
            QOR_LOG_ERROR("",
                          L"CRenderSystemWinClassic::RenderBlendingMesh. SetVertexBuffer File name %ls, model name %ls",
                          TextOf(first.GetFullFileName()), TextOf(first.GetNameModel()));
            result = false;
            continue;
        }
        for (size_t stream = 1; stream < a->m_listVertexBuffer.size(); ++stream)
        {
            if (!m_pVertexBufferManager->SetVertexBuffer(static_cast<uint32_t>(stream + 1),
                                                         a->m_listVertexBuffer[stream], 0))
            {
                QOR_LOG_ERROR(
                    "", L"CRenderSystemWinClassic::RenderBlendingMesh. SetVertexBuffer File name %ls, model name %ls",
                    TextOf(first.GetFullFileName()), TextOf(first.GetNameModel()));
                result = false;
            }
        }
        const uint32_t primitives = static_cast<uint32_t>(std::max(a->m_iCountPrimitive, 0));
        for (int32_t pass = 0; pass < countRender; ++pass)
        {
            if (!DrawPrimitive(QOR_PT_TRIANGLELIST, 0, primitives))
            {
                QOR_LOG_ERROR("", L"CRenderSystemWinClassic::RenderBlendingMesh. DrawPrimitive");
                result = false;
                break;
            }
        }
    }

    m_pRenderSettingsManager->SetEnableVertexBlend(savedBlend);
    m_pRenderSettingsManager->SetVertexBlendFactor(savedFactor);
    return result;
}

} // namespace qorcore
