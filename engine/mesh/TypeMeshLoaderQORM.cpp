#include "mesh/TypeMeshLoaderQORM.h"

#include <algorithm>
#include <cstring>

#include "core/DebugLog.h"
#include "core/PathHelpers.h"
#include "core/TextConvert.h"
#include "mesh/MeshDataSource.h"
#include "render/BaseRenderSystem.h"

namespace qorcore
{

namespace
{

// Record offsets of the header fields; every field from the sub-mesh table offset on lies 4 bytes further in the
// second variant.
constexpr uint32_t kVertexOffset = 58;
constexpr uint32_t kVertexCount = 62;
constexpr uint32_t kTexCoordOffset = 66;
constexpr uint32_t kValuesOffset = 70;
constexpr uint32_t kTableOffset = 70;
constexpr uint32_t kTableCount = 74;
constexpr uint32_t kTransform = 78;
constexpr uint32_t kBox = 155;
constexpr uint32_t kVariantShift = 4;

// Sub-mesh table records.
constexpr uint32_t kSubMeshSize = 222;
constexpr uint32_t kSubDiffuse = 50;
constexpr uint32_t kSubFlags = 102;
constexpr uint32_t kSubTriangles = 110;
constexpr uint32_t kSubTexture = 114;
constexpr uint32_t kSubTextureSize = 100;
constexpr uint32_t kSubAlphaTexture = 214;

// Sub-mesh flags.
constexpr uint32_t kFlagSmooth = 0x10000000;
constexpr uint32_t kFlagRepeat = 0x20000000;
constexpr uint32_t kFlagsLow = 0x0FFFFFFF;

// Bytes per vertex of the three per-vertex arrays, and the vertex format codes of the two buffers.
constexpr uint32_t kPositionNormalSize = 24;
constexpr uint32_t kTexCoordSize = 8;
constexpr uint32_t kValueSize = 4;
constexpr uint32_t kFvfPositionNormal = 18;
constexpr uint32_t kQormFvfTexture1 = 256;

struct SHeader
{
    uint32_t vertexOffset = 0;
    uint32_t vertexCount = 0;
    uint32_t texCoordOffset = 0;
    uint32_t valuesOffset = 0;
    uint32_t tableOffset = 0;
    uint32_t tableCount = 0;
};

struct SSubRecord
{
    SRGBColor diffuse, ambient, specular;
    float power = 0.0f;
    uint32_t flags = 0;
    uint32_t triangles = 0;
    std::wstring texture;
    uint32_t alphaTexture = 0;
    uint64_t fileOffset = 0;
};

SRGBColor Color(const float* values)
{
    return SRGBColor(values[0], values[1], values[2], values[3]);
}

bool ReadColours(CMeshDataSource& source, uint64_t at, SSubRecord& sub)
{
    float values[13];
    if (!source.ReadFloats(at + kSubDiffuse, values, 13))
    {
        return false;
    }
    sub.diffuse = Color(values);
    sub.ambient = Color(values + 4);
    sub.specular = Color(values + 8);
    sub.power = values[12];
    return true;
}

// A texture name from a file must stay below the resource roots: no absolute path and no ".." component.
bool IsSafeTextureName(const std::wstring& name)
{
    if (IsAbsolutePath(name.c_str()))
    {
        return false;
    }
    size_t start = 0;
    while (start <= name.size())
    {
        size_t end = start;
        while (end < name.size() && !IsPathSeparator(name[end]))
        {
            ++end;
        }
        if (name.compare(start, end - start, L"..") == 0 && end - start == 2)
        {
            return false;
        }
        start = end + 1;
    }
    return true;
}

void SetWhite(SColorMaterial& colours)
{
    colours.diffuse.r = colours.diffuse.g = colours.diffuse.b = 1.0f;
    colours.ambient.r = colours.ambient.g = colours.ambient.b = 1.0f;
}

int32_t SettingsID(CBaseRenderSystem* renderSystem, const wchar_t* name)
{
    return renderSystem ? renderSystem->GetRenderSettingsID(name) : -1;
}

int32_t DeclarationID(CBaseRenderSystem* renderSystem, const wchar_t* name)
{
    return renderSystem ? renderSystem->GetDeclarationID(name) : -1;
}

bool MakeBuffer(CBaseRenderSystem* renderSystem, const uint8_t* data, uint32_t vertices, uint32_t stride, uint32_t fvf,
                CVertexBuffer& buffer)
{
    return renderSystem &&
           renderSystem->CreateVertexBuffer(vertices * stride, stride, QOR_USAGE_DEFAULT, fvf, data, buffer);
}

} // namespace

bool CTypeMeshLoaderQORM::IsOwnRecord(const SBaseMeshManagedInfo* record) const
{
    return dynamic_cast<const SMeshManagedInfo*>(record) != nullptr && record->m_iType == MESH_TYPE_MODEL;
}

uint32_t CTypeMeshLoaderQORM::GetTransformOffset() const
{
    return kTransform + (m_bVertexValues ? kVariantShift : 0);
}

uint32_t CTypeMeshLoaderQORM::GetBoxOffset() const
{
    return kBox + (m_bVertexValues ? kVariantShift : 0);
}

bool CTypeMeshLoaderQORM::LoadTempModel(CMeshDataSource& source, uint64_t modelData, SBaseMeshManagedInfo* record,
                                        uint32_t flags, const wchar_t* operation)
{
    auto* info = OwnRecord<SMeshManagedInfo>(record, operation);
    if (!info)
    {
        return false;
    }
    info->iLoadTexture = (flags & MESH_LOAD_TEXTURE) != 0 ? 1 : 0;
    info->iLoadVertex = (flags & MESH_LOAD_VERTEX) != 0 ? 1 : 0;
    uint64_t rec = 0;
    if (!TakeTempModel(modelData, *info, rec))
    {
        return false;
    }
    const std::wstring& model = info->m_sNameModel;

    uint32_t typeCode = 0;
    source.ReadU32(0, typeCode);
    m_bVertexValues = typeCode == MESH_TYPE_CODE_QORM_VALUES;
    const uint32_t shift = m_bVertexValues ? kVariantShift : 0;

    // The header: any field that cannot be read ends the reading.
    SHeader h;
    qormath::Mat4<float> transform;
    qormath::AABBox3<float> box;
    if (!source.ReadU32(rec + kVertexOffset, h.vertexOffset) || !source.ReadU32(rec + kVertexCount, h.vertexCount) ||
        !source.ReadU32(rec + kTexCoordOffset, h.texCoordOffset) ||
        (m_bVertexValues && !source.ReadU32(rec + kValuesOffset, h.valuesOffset)) ||
        !source.ReadU32(rec + kTableOffset + shift, h.tableOffset) ||
        !source.ReadU32(rec + kTableCount + shift, h.tableCount) ||
        !GetMatrixTransformTempModel(source, modelData, transform) || !GetAABBoxTempModel(source, modelData, box))
    {
        return false;
    }
    info->m_mTransform = transform;
    info->m_Box = box;

    // The per-vertex arrays and the table must lie inside the file before anything is made from them.
    const uint64_t vertices = h.vertexCount;
    const uint64_t positionAt = rec + h.vertexOffset;
    const uint64_t texCoordAt = h.texCoordOffset != 0 ? rec + h.texCoordOffset + 4 : 0;
    const uint64_t valuesAt = m_bVertexValues && h.valuesOffset != 0 ? rec + h.valuesOffset : 0;
    const uint64_t tableAt = rec + h.tableOffset;
    if (!source.Contains(positionAt, vertices * kPositionNormalSize))
    {
        ReportRefused(operation, L"vertex array outside the file", model);
        return false;
    }
    if (texCoordAt != 0 && !source.Contains(texCoordAt, vertices * kTexCoordSize))
    {
        ReportRefused(operation, L"texture coordinates outside the file", model);
        return false;
    }
    if (valuesAt != 0 && !source.Contains(valuesAt, vertices * kValueSize))
    {
        ReportRefused(operation, L"vertex values outside the file", model);
        return false;
    }
    if (h.tableCount != 0 && !source.Contains(tableAt, static_cast<uint64_t>(h.tableCount) * kSubMeshSize))
    {
        ReportRefused(operation, L"sub-mesh table outside the file", model);
        return false;
    }
    std::vector<SSubRecord> table(h.tableCount);
    uint64_t rangeEnd = 0;
    for (uint32_t i = 0; i < h.tableCount; ++i)
    {
        SSubRecord& sub = table[i];
        sub.fileOffset = tableAt + static_cast<uint64_t>(i) * kSubMeshSize;
        char name[kSubTextureSize + 1] = {};
        if (!ReadColours(source, sub.fileOffset, sub) || !source.ReadU32(sub.fileOffset + kSubFlags, sub.flags) ||
            !source.ReadU32(sub.fileOffset + kSubTriangles, sub.triangles) ||
            !source.Read(sub.fileOffset + kSubTexture, name, kSubTextureSize) ||
            !source.ReadU32(sub.fileOffset + kSubAlphaTexture, sub.alphaTexture))
        {
            return false;
        }
        if (std::memchr(name, 0, kSubTextureSize) == nullptr)
        {
            ReportRefused(operation, L"texture name without a terminator", model);
            return false;
        }
        std::vector<wchar_t> wide(260);
        Utf8ToWide(name, wide.data(), 260);
        sub.texture = wide.data();
        rangeEnd += 3ull * sub.triangles;
    }
    if (rangeEnd > vertices)
    {
        ReportRefused(operation, L"sub-mesh ranges beyond the vertex count", model);
        return false;
    }

    // The arrays themselves: in the block for a memory file, read once for a stream.
    std::vector<uint8_t> positionScratch, texCoordScratch, valuesScratch;
    const uint8_t* positions = source.View(positionAt, vertices * kPositionNormalSize, positionScratch);
    const uint8_t* texCoords =
        texCoordAt != 0 ? source.View(texCoordAt, vertices * kTexCoordSize, texCoordScratch) : nullptr;
    const uint8_t* values = valuesAt != 0 ? source.View(valuesAt, vertices * kValueSize, valuesScratch) : nullptr;
    if (!positions || (texCoordAt != 0 && !texCoords) || (valuesAt != 0 && !values))
    {
        return false;
    }
    info->iCountVertex = static_cast<int32_t>(h.vertexCount);
    info->iCountFaces = static_cast<int32_t>(h.vertexCount / 3);
    info->m_listSubMesh.clear();

    CBaseRenderSystem* renderSystem = GetRenderSystem();
    const bool loadVertex = (flags & MESH_LOAD_VERTEX) != 0;

    if (h.tableCount == 0)
    {
        // One sub-mesh stands for the whole model.
        auto sub = std::make_shared<CSubMesh>();
        SColorMaterial& colours = sub->m_Material.m_D3DMaterial;
        colours = SColorMaterial();
        if ((flags & MESH_COLOR_WHITE) != 0)
        {
            SetWhite(colours);
        }
        else if ((flags & MESH_COLOR_FILE) == 0)
        {
            colours.diffuse = SRGBColor(1.0f, 1.0f, 1.0f, 0.0f);
            colours.ambient = SRGBColor(1.0f, 1.0f, 1.0f, 0.0f);
        }
        sub->m_Material.m_iDeclaration = DeclarationID(renderSystem, L"XYZNormal");
        sub->m_Material.m_iRenderSettings = SettingsID(renderSystem, L"MT_DIFFUSE_ALPHA");
        sub->m_Material.m_bTextureClamp = true;
        sub->m_iCountVertex = static_cast<int32_t>(h.vertexCount);
        sub->m_iCountPrimitive = static_cast<int32_t>(h.vertexCount / 3);
        info->m_listSubMesh.push_back(sub);
        sub->m_listVertexBuffer.emplace_back();
        if (loadVertex && h.vertexCount > 0 &&
            !MakeBuffer(renderSystem, positions, h.vertexCount, kPositionNormalSize, kFvfPositionNormal,
                        sub->m_listVertexBuffer.back()))
        {
            QOR_LOG_ERROR("", L"%ls. Create vertex buffer.", operation);
            return false;
        }
        sub->m_listStreamInFile.push_back(
            {false, static_cast<uint32_t>(rec + kVertexCount), static_cast<uint32_t>(positionAt)});
        if (values && h.vertexCount > 0)
        {
            sub->m_pVertexValues.resize(h.vertexCount);
            std::memcpy(sub->m_pVertexValues.data(), values, static_cast<size_t>(vertices) * kValueSize);
            sub->m_pVertexValuesInFile = std::make_unique<SMeshStreamInFile>(
                SMeshStreamInFile{false, static_cast<uint32_t>(rec + kVertexCount), static_cast<uint32_t>(valuesAt)});
        }
        return true;
    }

    uint64_t first = 0;
    for (const SSubRecord& record_ : table)
    {
        auto sub = std::make_shared<CSubMesh>();
        CMaterial& material = sub->m_Material;
        const bool textured = !record_.texture.empty();
        const bool diffuseAlpha = (record_.flags & kFlagsLow) == 1;
        material.m_D3DMaterial = SColorMaterial();
        material.m_D3DMaterial.diffuse = record_.diffuse;
        material.m_D3DMaterial.ambient = record_.ambient;
        material.m_D3DMaterial.specular = record_.specular;
        material.m_D3DMaterial.power = record_.power;
        if ((flags & MESH_COLOR_WHITE) != 0)
        {
            SetWhite(material.m_D3DMaterial);
        }
        else if ((flags & MESH_COLOR_FILE) == 0)
        {
            const float alpha = textured ? 1.0f : 0.0f;
            material.m_D3DMaterial.diffuse = SRGBColor(1.0f, 1.0f, 1.0f, alpha);
            material.m_D3DMaterial.ambient = SRGBColor(1.0f, 1.0f, 1.0f, alpha);
        }
        material.m_bTextureClamp = (record_.flags & kFlagRepeat) == 0;
        const uint32_t count = 3 * record_.triangles;
        sub->m_iCountPrimitive = static_cast<int32_t>(record_.triangles);
        sub->m_iCountVertex = static_cast<int32_t>(count);
        const uint32_t countOffset = static_cast<uint32_t>(record_.fileOffset + kSubTriangles);

        if (textured)
        {
            std::wstring setting = record_.alphaTexture != 0 ? L"MT_TEXTURE_ALPHA"
                                   : diffuseAlpha            ? L"MT_TEXTURE_SOLID_ALPHA_DIFFUSE"
                                                             : L"MT_TEXTURE_SOLID";
            if ((record_.flags & kFlagSmooth) != 0)
            {
                setting += L"_SR_SMOOTH";
            }
            material.m_iRenderSettings = SettingsID(renderSystem, setting.c_str());
            material.m_iDeclaration = DeclarationID(renderSystem, L"XYZNormal_Tex1");
            CTexture texture;
            const bool loaded = IsSafeTextureName(record_.texture) && renderSystem &&
                                renderSystem->LoadTexture(record_.texture.c_str(), texture, flags & MESH_FLAGS_TEXTURE,
                                                          QOR_USAGE_DEFAULT);
            if (!loaded)
            {
                QOR_LOG_ERROR("", L"%ls. No load texture:  %ls ", operation, record_.texture.c_str());
            }
            material.m_listTexture.push_back(texture);
        }
        else
        {
            material.m_iDeclaration = DeclarationID(renderSystem, L"XYZNormal");
            material.m_iRenderSettings =
                SettingsID(renderSystem, diffuseAlpha ? L"MT_DIFFUSE_ALPHA" : L"MT_DIFFUSE_SOLID");
        }
        info->m_listSubMesh.push_back(sub);

        // Vertex stream over the sub-mesh's range; empty ranges get no buffer.
        sub->m_listVertexBuffer.emplace_back();
        if (loadVertex && count > 0 &&
            !MakeBuffer(renderSystem, positions + first * kPositionNormalSize, count, kPositionNormalSize,
                        kFvfPositionNormal, sub->m_listVertexBuffer.back()))
        {
            QOR_LOG_ERROR("", L"%ls. Create vertex buffer.", operation);
            return false;
        }
        sub->m_listStreamInFile.push_back(
            {true, countOffset, static_cast<uint32_t>(positionAt + first * kPositionNormalSize)});
        if (textured && texCoords)
        {
            sub->m_listVertexBuffer.emplace_back();
            if (loadVertex && count > 0 &&
                !MakeBuffer(renderSystem, texCoords + first * kTexCoordSize, count, kTexCoordSize, kQormFvfTexture1,
                            sub->m_listVertexBuffer.back()))
            {
                QOR_LOG_ERROR("", L"%ls. Create vertex buffer texture coord.", operation);
                return false;
            }
            sub->m_listStreamInFile.push_back(
                {true, countOffset, static_cast<uint32_t>(texCoordAt + first * kTexCoordSize)});
        }
        if (values && count > 0)
        {
            sub->m_pVertexValues.resize(count);
            std::memcpy(sub->m_pVertexValues.data(), values + first * kValueSize,
                        static_cast<size_t>(count) * kValueSize);
            sub->m_pVertexValuesInFile = std::make_unique<SMeshStreamInFile>(
                SMeshStreamInFile{true, countOffset, static_cast<uint32_t>(valuesAt + first * kValueSize)});
        }
        first += count;
    }
    return true;
}

bool CTypeMeshLoaderQORM::ReLoadModel(CMeshDataSource& source, SBaseMeshManagedInfo* record, uint32_t flags,
                                      const wchar_t* operation)
{
    auto* info = OwnRecord<SMeshManagedInfo>(record, operation);
    if (!info)
    {
        return false;
    }
    uint32_t typeCode = 0;
    source.ReadU32(0, typeCode);
    m_bVertexValues = typeCode == MESH_TYPE_CODE_QORM_VALUES;
    CBaseRenderSystem* renderSystem = GetRenderSystem();
    const std::wstring& model = info->m_sNameModel;

    // A stream's vertex count, as stored where the stream says.
    auto readCount = [&](const SMeshStreamInFile& stream, uint32_t& count)
    {
        if (!source.ReadU32(stream.iOffsetCount, count))
        {
            return false;
        }
        const uint64_t vertices = stream.bCountIsFaces ? 3ull * count : count;
        if (vertices > source.Size())
        {
            return false;
        }
        count = static_cast<uint32_t>(vertices);
        return true;
    };

    if ((flags & MESH_LOAD_VERTEX) != 0)
    {
        for (const std::shared_ptr<CSubMesh>& sub : info->m_listSubMesh)
        {
            if (!sub)
            {
                continue;
            }
            for (size_t j = 0; j < sub->m_listVertexBuffer.size(); ++j)
            {
                CVertexBuffer& buffer = sub->m_listVertexBuffer[j];
                buffer.Release(0);
                if (j >= sub->m_listStreamInFile.size() || j > 1)
                {
                    continue;
                }
                const SMeshStreamInFile& stream = sub->m_listStreamInFile[j];
                uint32_t count = 0;
                if (!readCount(stream, count))
                {
                    ReportRefused(operation, L"vertex count outside the file", model);
                    return false;
                }
                if (count == 0)
                {
                    continue;
                }
                const uint32_t stride = j == 0 ? kPositionNormalSize : kTexCoordSize;
                std::vector<uint8_t> scratch;
                const uint8_t* data = source.View(stream.iOffsetData, static_cast<uint64_t>(count) * stride, scratch);
                if (!data)
                {
                    ReportRefused(operation, L"vertex data outside the file", model);
                    return false;
                }
                if (!MakeBuffer(renderSystem, data, count, stride, j == 0 ? kFvfPositionNormal : kQormFvfTexture1, buffer))
                {
                    QOR_LOG_ERROR("",
                                  j == 0 ? L"%ls. Create vertex buffer." : L"%ls. Create vertex buffer texture coord.",
                                  operation);
                    return false;
                }
            }
        }
    }

    if (m_bVertexValues && (flags & MESH_LOAD_VERTEX_VALUES) != 0)
    {
        for (const std::shared_ptr<CSubMesh>& sub : info->m_listSubMesh)
        {
            if (!sub)
            {
                continue;
            }
            sub->m_pVertexValues.clear();
            if (!sub->m_pVertexValuesInFile)
            {
                continue;
            }
            uint32_t count = 0;
            std::vector<uint8_t> scratch;
            const uint8_t* data = readCount(*sub->m_pVertexValuesInFile, count)
                                      ? source.View(sub->m_pVertexValuesInFile->iOffsetData,
                                                    static_cast<uint64_t>(count) * kValueSize, scratch)
                                      : nullptr;
            if (!data)
            {
                ReportRefused(operation, L"vertex values outside the file", model);
                return false;
            }
            sub->m_pVertexValues.resize(count);
            std::memcpy(sub->m_pVertexValues.data(), data, static_cast<size_t>(count) * kValueSize);
        }
    }

    if ((flags & (MESH_COLOR_FILE | MESH_COLOR_WHITE)) != 0 && !info->m_listSubMesh.empty())
    {
        const uint64_t rec = static_cast<uint32_t>(info->m_iOffsetInFile);
        const uint32_t shift = m_bVertexValues ? kVariantShift : 0;
        uint32_t tableOffset = 0;
        uint32_t tableCount = 0;
        if (!source.ReadU32(rec + kTableOffset + shift, tableOffset) ||
            !source.ReadU32(rec + kTableCount + shift, tableCount))
        {
            ReportRefused(operation, L"sub-mesh table outside the file", model);
            return false;
        }
        if (tableCount == 0)
        {
            if (info->m_listSubMesh[0])
            {
                SColorMaterial& colours = info->m_listSubMesh[0]->m_Material.m_D3DMaterial;
                colours = SColorMaterial();
                if ((flags & MESH_COLOR_WHITE) != 0)
                {
                    colours.diffuse = SRGBColor(1.0f, 1.0f, 1.0f, 0.0f);
                    colours.ambient = SRGBColor(1.0f, 1.0f, 1.0f, 0.0f);
                }
            }
            return true;
        }
        const size_t count = std::min<size_t>(tableCount, info->m_listSubMesh.size());
        for (size_t i = 0; i < count; ++i)
        {
            SSubRecord read;
            if (!ReadColours(source, rec + tableOffset + i * kSubMeshSize, read))
            {
                ReportRefused(operation, L"sub-mesh table outside the file", model);
                return false;
            }
            if (!info->m_listSubMesh[i])
            {
                continue;
            }
            SColorMaterial fromFile;
            fromFile.diffuse = read.diffuse;
            fromFile.ambient = read.ambient;
            fromFile.specular = read.specular;
            fromFile.power = read.power;
            SColorMaterial& colours = info->m_listSubMesh[i]->m_Material.m_D3DMaterial;
            if ((flags & MESH_COLOR_WHITE) != 0)
            {
                colours = fromFile;
                SetWhite(colours);
            }
            if ((flags & MESH_COLOR_FILE) != 0)
            {
                colours = fromFile;
            }
        }
    }
    return true;
}

} // namespace qorcore
