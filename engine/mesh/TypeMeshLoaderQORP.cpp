#include "mesh/TypeMeshLoaderQORP.h"

#include <cstring>
#include <cwchar>

#include "core/DebugLog.h"
#include "files/FieldStream.h"
#include "mesh/MeshDataSource.h"

namespace qorcore
{

namespace
{

// Record offsets shared by both formats.
constexpr uint32_t kPointOffset = 54;
constexpr uint32_t kPointCount = 58;
// Triangle sets only.
constexpr uint32_t kIndexOffset = 62;
constexpr uint32_t kTriangleCount = 66;
constexpr uint32_t kPointSize = 12;
constexpr uint32_t kTriangleSize = 12;

// Reads `count` points at `at` into a new array; false (reported) when they are not all inside the file.
bool ReadPoints(CMeshDataSource& source, uint64_t at, uint32_t count, std::unique_ptr<qormath::Vec3<float>[]>& points)
{
    std::vector<uint8_t> scratch;
    const uint8_t* data = source.View(at, static_cast<uint64_t>(count) * kPointSize, scratch);
    if (!data)
    {
        return false;
    }
    points = std::make_unique<qormath::Vec3<float>[]>(count);
    for (uint32_t i = 0; i < count; ++i)
    {
        float xyz[3];
        std::memcpy(xyz, data + static_cast<size_t>(i) * kPointSize, sizeof(xyz));
        points[i] = qormath::Vec3<float>(xyz[0], xyz[1], xyz[2]);
    }
    return true;
}

} // namespace

// ---------------------------------------------------------------------------------------------------------------
// Point sets

bool CTypeMeshLoaderQORP::IsOwnRecord(const SBaseMeshManagedInfo* record) const
{
    return dynamic_cast<const SMeshPointManagedInfo*>(record) != nullptr && record->m_iType == MESH_TYPE_POINT;
}

bool CTypeMeshLoaderQORP::LoadTempModel(CMeshDataSource& source, uint64_t modelData, SBaseMeshManagedInfo* record,
                                        uint32_t flags, const wchar_t* operation)
{
    auto* info = OwnRecord<SMeshPointManagedInfo>(record, operation);
    if (!info)
    {
        return false;
    }
    info->iLoadVertex = (flags & MESH_LOAD_VERTEX) != 0 ? 1 : 0;
    uint64_t rec = 0;
    if (!TakeTempModel(modelData, *info, rec))
    {
        return false;
    }
    uint32_t pointOffset = 0;
    uint32_t count = 0;
    if (!source.ReadU32(rec + kPointOffset, pointOffset) || !source.ReadU32(rec + kPointCount, count) ||
        !GetMatrixTransformTempModel(source, modelData, info->m_mTransform) ||
        !GetAABBoxTempModel(source, modelData, info->m_Box))
    {
        return false;
    }
    if ((flags & MESH_LOAD_VERTEX) == 0)
    {
        info->iCountPoints = 0;
        return true;
    }
    if (count == 0)
    {
        return true;
    }
    if (!ReadPoints(source, rec + pointOffset, count, info->m_pPoints))
    {
        info->m_pPoints.reset();
        ReportRefused(operation, L"points outside the file", info->m_sNameModel);
        return false;
    }
    info->iCountPoints = static_cast<int32_t>(count);
    return true;
}

bool CTypeMeshLoaderQORP::ReLoadModel(CMeshDataSource& source, SBaseMeshManagedInfo* record, uint32_t flags,
                                      const wchar_t* operation)
{
    auto* info = OwnRecord<SMeshPointManagedInfo>(record, operation);
    if (!info)
    {
        return false;
    }
    if ((flags & MESH_LOAD_VERTEX) == 0)
    {
        return true;
    }
    const uint64_t rec = static_cast<uint32_t>(info->m_iOffsetInFile);
    uint32_t pointOffset = 0;
    uint32_t count = 0;
    if (!source.ReadU32(rec + kPointOffset, pointOffset) || !source.ReadU32(rec + kPointCount, count))
    {
        ReportRefused(operation, L"model header outside the file", info->m_sNameModel);
        return false;
    }
    info->m_pPoints.reset();
    info->iCountPoints = 0;
    info->m_pBufferForRender.reset();
    if (count == 0)
    {
        return true;
    }
    if (!ReadPoints(source, rec + pointOffset, count, info->m_pPoints))
    {
        ReportRefused(operation, L"points outside the file", info->m_sNameModel);
        return false;
    }
    info->iCountPoints = static_cast<int32_t>(count);
    return true;
}

// ---------------------------------------------------------------------------------------------------------------
// Triangle sets

bool CTypeMeshLoaderQORT::IsOwnRecord(const SBaseMeshManagedInfo* record) const
{
    return dynamic_cast<const SMeshTriManagedInfo*>(record) != nullptr && record->m_iType == MESH_TYPE_TRIANGLE;
}

bool CTypeMeshLoaderQORT::ReadData(CMeshDataSource& source, uint64_t rec, SMeshTriManagedInfo& info,
                                   const wchar_t* operation)
{
    uint32_t pointOffset = 0;
    uint32_t pointCount = 0;
    uint32_t indexOffset = 0;
    uint32_t triangleCount = 0;
    if (!source.ReadU32(rec + kPointOffset, pointOffset) || !source.ReadU32(rec + kPointCount, pointCount) ||
        !source.ReadU32(rec + kIndexOffset, indexOffset) || !source.ReadU32(rec + kTriangleCount, triangleCount))
    {
        ReportRefused(operation, L"model header outside the file", info.m_sNameModel);
        return false;
    }
    if (pointCount == 0 || triangleCount == 0)
    {
        return true;
    }
    if (!ReadPoints(source, rec + pointOffset, pointCount, info.m_pPoints))
    {
        info.m_pPoints.reset();
        ReportRefused(operation, L"points outside the file", info.m_sNameModel);
        return false;
    }
    info.iCountPoints = static_cast<int32_t>(pointCount);
    auto refuse = [&](const wchar_t* reason)
    {
        info.m_pPoints.reset();
        info.iCountPoints = 0;
        info.m_listTriangleIndex.clear();
        ReportRefused(operation, reason, info.m_sNameModel);
        return false;
    };
    std::vector<uint8_t> scratch;
    const uint8_t* data = source.View(rec + indexOffset, static_cast<uint64_t>(triangleCount) * kTriangleSize, scratch);
    if (!data)
    {
        return refuse(L"triangles outside the file");
    }
    info.m_listTriangleIndex.clear();
    info.m_listTriangleIndex.reserve(triangleCount);
    qorfile::CFieldReader fields(data, static_cast<size_t>(triangleCount) * kTriangleSize);
    for (uint32_t i = 0; i < triangleCount; ++i)
    {
        STriangleIndex triangle;
        for (int corner = 0; corner < 3; ++corner)
        {
            uint32_t index = 0;
            fields.ReadU32(index);
            // The low 16 bits of the stored 32-bit index.
            triangle.wIndex[corner] = static_cast<uint16_t>(index);
            if (triangle.wIndex[corner] >= pointCount)
            {
                return refuse(L"triangle index not below the point count");
            }
        }
        info.m_listTriangleIndex.push_back(triangle);
    }
    info.iCountTriangles = static_cast<int32_t>(triangleCount);
    return true;
}

bool CTypeMeshLoaderQORT::LoadTempModel(CMeshDataSource& source, uint64_t modelData, SBaseMeshManagedInfo* record,
                                        uint32_t flags, const wchar_t* operation)
{
    auto* info = OwnRecord<SMeshTriManagedInfo>(record, operation);
    if (!info)
    {
        return false;
    }
    info->iLoadVertex = (flags & MESH_LOAD_VERTEX) != 0 ? 1 : 0;
    uint64_t rec = 0;
    if (!TakeTempModel(modelData, *info, rec))
    {
        return false;
    }
    uint32_t unused = 0;
    if (!source.ReadU32(rec + kTriangleCount, unused) ||
        !GetMatrixTransformTempModel(source, modelData, info->m_mTransform) ||
        !GetAABBoxTempModel(source, modelData, info->m_Box))
    {
        return false;
    }
    if ((flags & MESH_LOAD_VERTEX) == 0)
    {
        info->iCountPoints = 0;
        info->iCountTriangles = 0;
        return true;
    }
    return ReadData(source, rec, *info, operation);
}

bool CTypeMeshLoaderQORT::ReLoadModel(CMeshDataSource& source, SBaseMeshManagedInfo* record, uint32_t flags,
                                      const wchar_t* operation)
{
    auto* info = dynamic_cast<SMeshTriManagedInfo*>(record);
    if (!info)
    {
        // The memory form reports under the model-mesh reader's name.
        const bool memory = std::wcsstr(operation, L"Memory") != nullptr;
        QOR_LOG_ERROR("", L"%ls. Invalid mesh pointer.",
                      memory ? L"CTypeMeshLoaderQORM::ReLoadMeshFromMemory" : operation);
        return false;
    }
    if ((flags & MESH_LOAD_VERTEX) == 0)
    {
        return true;
    }
    info->m_pPoints.reset();
    info->m_listTriangleIndex.clear();
    info->iCountPoints = 0;
    info->iCountTriangles = 0;
    info->m_pBufferForRender.reset();
    return ReadData(source, static_cast<uint32_t>(info->m_iOffsetInFile), *info, operation);
}

} // namespace qorcore
