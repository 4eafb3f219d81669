#include "mesh/BaseTypeMeshLoader.h"

#include <cstring>

#include "core/DebugLog.h"
#include "core/TextConvert.h"
#include "files/FieldStream.h"
#include "mesh/MeshDataSource.h"

namespace qorcore
{

namespace
{

// Room for a decoded name when models are found and listed.
constexpr unsigned kNameCapacityFind = 260;

std::wstring FullName(const CBaseTypeMeshLoader::FilePtr& file)
{
    return file ? file->GetFullName() : std::wstring();
}

} // namespace

// ---------------------------------------------------------------------------------------------------------------
// Walking the model records

bool CBaseTypeMeshLoader::ReadModelHeader(CMeshDataSource& source, uint64_t record)
{
    uint8_t header[MESH_MODEL_HEADER_SIZE];
    if (!source.Read(record, header, sizeof(header)))
    {
        return false;
    }
    std::memset(m_szNameTempModel, 0, sizeof(m_szNameTempModel));
    qorfile::CFieldReader fields(header, sizeof(header));
    return fields.ReadU32(m_dwSizeTempModel) && fields.ReadBytes(m_szNameTempModel, MESH_MODEL_NAME_SIZE);
}

namespace
{

// The next record's offset; false when the size cannot hold a record header (it would never move on) or runs past
// the file.
bool NextRecord(CMeshDataSource& source, uint64_t record, uint32_t size, uint64_t& next)
{
    if (size < MESH_MODEL_HEADER_SIZE || !source.Contains(record, size))
    {
        return false;
    }
    next = record + size;
    return true;
}

} // namespace

bool CBaseTypeMeshLoader::GoToModel(CMeshDataSource& source, int32_t number, uint64_t& modelData)
{
    uint32_t count = 0;
    if (!source.ReadU32(4, count))
    {
        return false;
    }
    const uint32_t wanted = number < 0 ? 0u : static_cast<uint32_t>(number);
    if (wanted >= count)
    {
        return false;
    }
    uint64_t record = MESH_FILE_HEADER_SIZE;
    for (uint32_t i = 0; i < wanted; ++i)
    {
        uint32_t size = 0;
        if (!source.ReadU32(record, size) || !NextRecord(source, record, size, record))
        {
            return false;
        }
    }
    if (!ReadModelHeader(source, record))
    {
        return false;
    }
    modelData = record + MESH_MODEL_HEADER_SIZE;
    return true;
}

bool CBaseTypeMeshLoader::GoToModel(CMeshDataSource& source, const std::wstring& name, uint64_t& modelData,
                                    int32_t& number)
{
    uint32_t count = 0;
    if (!source.ReadU32(4, count) || count == 0)
    {
        return false;
    }
    uint64_t record = MESH_FILE_HEADER_SIZE;
    for (uint32_t i = 0; i < count; ++i)
    {
        if (!ReadModelHeader(source, record))
        {
            return false;
        }
        if (TempModelNameIs(kNameCapacityFind, name))
        {
            modelData = record + MESH_MODEL_HEADER_SIZE;
            number = static_cast<int32_t>(i);
            return true;
        }
        if (!NextRecord(source, record, m_dwSizeTempModel, record))
        {
            return false;
        }
    }
    return false;
}

bool CBaseTypeMeshLoader::GetListNameModel(CMeshDataSource& source)
{
    m_listNameModel.clear();
    uint32_t count = 0;
    if (!source.ReadU32(4, count))
    {
        return false;
    }
    uint64_t record = MESH_FILE_HEADER_SIZE;
    for (uint32_t i = 0; i < count; ++i)
    {
        if (!ReadModelHeader(source, record))
        {
            return false;
        }
        m_listNameModel.push_back(TempModelName(kNameCapacityFind));
        if (i + 1 < count && !NextRecord(source, record, m_dwSizeTempModel, record))
        {
            return false;
        }
    }
    return true;
}

void CBaseTypeMeshLoader::ReportInvalidRecord(const wchar_t* operation)
{
    QOR_LOG_ERROR("", L"%ls. Invalid mesh pointer.", operation);
}

bool CBaseTypeMeshLoader::TakeTempModel(uint64_t modelData, SBaseMeshManagedInfo& info, uint64_t& rec) const
{
    if (modelData < MESH_MODEL_HEADER_SIZE)
    {
        return false;
    }
    rec = modelData - MESH_MODEL_HEADER_SIZE;
    info.m_iOffsetInFile = static_cast<int32_t>(rec);
    info.m_sNameModel = TempModelName(MESH_NAME_CAPACITY_RECORD);
    return true;
}

unsigned CBaseTypeMeshLoader::DecodeTempModelName(unsigned capacity, wchar_t (&wide)[kTempNameChars]) const
{
    const unsigned room = capacity < kTempNameChars ? capacity : kTempNameChars;
    return Utf8ToWide(m_szNameTempModel, wide, room);
}

std::wstring CBaseTypeMeshLoader::TempModelName(unsigned capacity) const
{
    wchar_t wide[kTempNameChars];
    return std::wstring(wide, DecodeTempModelName(capacity, wide));
}

bool CBaseTypeMeshLoader::TempModelNameIs(unsigned capacity, const std::wstring& name) const
{
    // Compared where it is decoded: a model file is searched record by record, and a string per record was most of
    // the cost of finding a model by name.
    wchar_t wide[kTempNameChars];
    const unsigned length = DecodeTempModelName(capacity, wide);
    return name.size() == length && name.compare(0, length, wide, length) == 0;
}

bool CBaseTypeMeshLoader::GetMatrixTransformTempModel(CMeshDataSource& source, uint64_t modelData,
                                                      qormath::Mat4<float>& matrix)
{
    float values[16];
    if (!source.ReadFloats(modelData - MESH_MODEL_HEADER_SIZE + GetTransformOffset(), values, 16))
    {
        return false;
    }
    std::memcpy(matrix.Data(), values, sizeof(values));
    return true;
}

bool CBaseTypeMeshLoader::GetAABBoxTempModel(CMeshDataSource& source, uint64_t modelData, qormath::AABBox3<float>& box)
{
    float values[6];
    if (!source.ReadFloats(modelData - MESH_MODEL_HEADER_SIZE + GetBoxOffset(), values, 6))
    {
        return false;
    }
    box.vMin = qormath::Vec3<float>(values[0], values[1], values[2]);
    box.vMax = qormath::Vec3<float>(values[3], values[4], values[5]);
    return true;
}

void CBaseTypeMeshLoader::ReportRefused(const wchar_t* operation, const wchar_t* reason,
                                        const std::wstring& model) const
{
    QOR_LOG_ERROR("", L"%ls. Refused data: %ls. File - %ls, model - %ls", operation, reason, m_sFileNameForLog.c_str(),
                  model.c_str());
}

bool CBaseTypeMeshLoader::IsSupportedTypeFile(uint32_t typeCode, const SBaseMeshManagedInfo* record)
{
    return (!record || IsOwnRecord(record)) && IsOwnTypeCode(typeCode);
}

bool CBaseTypeMeshLoader::IsSupportedExtensionTypeFile(const std::wstring& extension,
                                                       const SBaseMeshManagedInfo* record)
{
    if (record && !IsOwnRecord(record))
    {
        return false;
    }
    const std::wstring own = GetOwnExtension();
    if (own.size() != extension.size())
    {
        return false;
    }
    for (size_t i = 0; i < own.size(); ++i)
    {
        const wchar_t c = extension[i];
        const wchar_t lower = c >= L'A' && c <= L'Z' ? static_cast<wchar_t>(c - L'A' + L'a') : c;
        if (lower != own[i])
        {
            return false;
        }
    }
    return true;
}

void CBaseTypeMeshLoader::SetReadTypeFile(uint32_t typeCode)
{
    m_dwTypeFile = typeCode;
    m_listNameModel.clear();
}

// ---------------------------------------------------------------------------------------------------------------
// Counting, numbers and names

uint32_t CBaseTypeMeshLoader::GetCountModelFromFile(const FilePtr& file)
{
    CMeshFileSource source(file);
    uint32_t count = 0;
    if (!file || !source.ReadU32(4, count))
    {
        QOR_LOG_ERROR("", L"%ls::GetCountModelFromFile. Read count models. File - %ls", GetClassName(),
                      FullName(file).c_str());
        return 0;
    }
    return count;
}

uint32_t CBaseTypeMeshLoader::GetCountModelFromMemory(const void* data, uint32_t size)
{
    CMeshMemorySource source(static_cast<const uint8_t*>(data), size);
    uint32_t count = 0;
    return source.ReadU32(4, count) ? count : 0;
}

int32_t CBaseTypeMeshLoader::GetNumberModelFromFile(const FilePtr& file, const std::wstring& name)
{
    CMeshFileSource source(file);
    uint64_t modelData = 0;
    int32_t number = -1;
    return file && GoToModel(source, name, modelData, number) ? number : -1;
}

int32_t CBaseTypeMeshLoader::GetNumberModelFromMemory(const void* data, uint32_t size, const std::wstring& name)
{
    CMeshMemorySource source(static_cast<const uint8_t*>(data), size);
    uint64_t modelData = 0;
    int32_t number = -1;
    return GoToModel(source, name, modelData, number) ? number : -1;
}

namespace
{

uint32_t CopyName(const std::wstring& name, wchar_t* buffer, uint32_t size)
{
    const uint32_t length = static_cast<uint32_t>(name.size()) < size ? static_cast<uint32_t>(name.size()) : size - 1;
    std::wmemcpy(buffer, name.c_str(), length);
    buffer[length] = L'\0';
    return length;
}

} // namespace

uint32_t CBaseTypeMeshLoader::GetNameModelFromFile(const FilePtr& file, int32_t number, wchar_t* buffer, uint32_t size)
{
    if (!buffer || size == 0)
    {
        return 0;
    }
    buffer[0] = L'\0';
    if (m_listNameModel.empty())
    {
        CMeshFileSource source(file);
        if (!file || !GetListNameModel(source))
        {
            QOR_LOG_ERROR("", L"CBaseTypeMeshLoader::GetNameModelFromFile. GetListNameModelFromFile!!!");
            return 0;
        }
    }
    if (number < 0 || static_cast<size_t>(number) >= m_listNameModel.size())
    {
        QOR_LOG_ERROR("", L"CBaseTypeMeshLoader::GetNameModelFromFile. Invaild number model!!!");
        return 0;
    }
    return CopyName(m_listNameModel[static_cast<size_t>(number)], buffer, size);
}

uint32_t CBaseTypeMeshLoader::GetNameModelFromMemory(const void* data, uint32_t size, int32_t number, wchar_t* buffer,
                                                     uint32_t bufferSize)
{
    if (!buffer || bufferSize == 0)
    {
        return 0;
    }
    buffer[0] = L'\0';
    if (m_listNameModel.empty())
    {
        CMeshMemorySource source(static_cast<const uint8_t*>(data), size);
        if (!GetListNameModel(source))
        {
            QOR_LOG_ERROR("", L"CBaseTypeMeshLoader::GetNameModelFromMemory. GetListNameModelFromFile!!!");
            return 0;
        }
    }
    if (number < 0 || static_cast<size_t>(number) >= m_listNameModel.size())
    {
        QOR_LOG_ERROR("", L"CBaseTypeMeshLoader::GetNameModelFromMemory. Invaild number model!!!");
        return 0;
    }
    return CopyName(m_listNameModel[static_cast<size_t>(number)], buffer, bufferSize);
}

// ---------------------------------------------------------------------------------------------------------------
// Transform and box

bool CBaseTypeMeshLoader::GoToModelReported(CMeshDataSource& source, const std::wstring* name, int32_t number,
                                            const FilePtr* file, const wchar_t* caller, uint64_t& modelData)
{
    int32_t found = number;
    if (name ? GoToModel(source, *name, modelData, found) : GoToModel(source, number, modelData))
    {
        return true;
    }
    if (file && name)
    {
        QOR_LOG_ERROR("", L"CBaseTypeMeshLoader::%ls. Invalid model = %ls. File - %ls", caller, name->c_str(),
                      FullName(*file).c_str());
    }
    else if (file)
    {
        QOR_LOG_ERROR("", L"CBaseTypeMeshLoader::%ls. Invalid number model = %i. File - %ls", caller, number,
                      FullName(*file).c_str());
    }
    else if (name)
    {
        QOR_LOG_ERROR("", L"CBaseTypeMeshLoader::%ls. Invalid model = %ls", caller, name->c_str());
    }
    else
    {
        QOR_LOG_ERROR("", L"CBaseTypeMeshLoader::%ls. Invalid number model = %i", caller, number);
    }
    return false;
}

bool CBaseTypeMeshLoader::GetMatrixTransformFromFile(const FilePtr& file, qormath::Mat4<float>& matrix,
                                                     const std::wstring& name)
{
    if (!file)
    {
        return false;
    }
    CMeshFileSource source(file);
    uint64_t modelData = 0;
    return GoToModelReported(source, &name, -1, &file, L"GetMatrixTransformFromFile", modelData) &&
           GetMatrixTransformTempModel(source, modelData, matrix);
}

bool CBaseTypeMeshLoader::GetMatrixTransformFromFile(const FilePtr& file, qormath::Mat4<float>& matrix, int32_t number)
{
    if (!file)
    {
        return false;
    }
    CMeshFileSource source(file);
    uint64_t modelData = 0;
    return GoToModelReported(source, nullptr, number, &file, L"GetMatrixTransformFromFile", modelData) &&
           GetMatrixTransformTempModel(source, modelData, matrix);
}

bool CBaseTypeMeshLoader::GetMatrixTransformFromMemory(const void* data, uint32_t size, qormath::Mat4<float>& matrix,
                                                       const std::wstring& name)
{
    CMeshMemorySource source(static_cast<const uint8_t*>(data), size);
    uint64_t modelData = 0;
    return GoToModelReported(source, &name, -1, nullptr, L"GetMatrixTransformFromMemory", modelData) &&
           GetMatrixTransformTempModel(source, modelData, matrix);
}

bool CBaseTypeMeshLoader::GetMatrixTransformFromMemory(const void* data, uint32_t size, qormath::Mat4<float>& matrix,
                                                       int32_t number)
{
    CMeshMemorySource source(static_cast<const uint8_t*>(data), size);
    uint64_t modelData = 0;
    return GoToModelReported(source, nullptr, number, nullptr, L"GetMatrixTransformFromMemory", modelData) &&
           GetMatrixTransformTempModel(source, modelData, matrix);
}

bool CBaseTypeMeshLoader::GetAABBoxFromFile(const FilePtr& file, qormath::AABBox3<float>& box, const std::wstring& name)
{
    if (!file)
    {
        return false;
    }
    CMeshFileSource source(file);
    uint64_t modelData = 0;
    return GoToModelReported(source, &name, -1, &file, L"GetAABBoxFromFile", modelData) &&
           GetAABBoxTempModel(source, modelData, box);
}

bool CBaseTypeMeshLoader::GetAABBoxFromFile(const FilePtr& file, qormath::AABBox3<float>& box, int32_t number)
{
    if (!file)
    {
        return false;
    }
    CMeshFileSource source(file);
    uint64_t modelData = 0;
    return GoToModelReported(source, nullptr, number, &file, L"GetAABBoxFromFile", modelData) &&
           GetAABBoxTempModel(source, modelData, box);
}

bool CBaseTypeMeshLoader::GetAABBoxFromMemory(const void* data, uint32_t size, qormath::AABBox3<float>& box,
                                              const std::wstring& name)
{
    CMeshMemorySource source(static_cast<const uint8_t*>(data), size);
    uint64_t modelData = 0;
    return GoToModelReported(source, &name, -1, nullptr, L"GetAABBoxFromMemory", modelData) &&
           GetAABBoxTempModel(source, modelData, box);
}

bool CBaseTypeMeshLoader::GetAABBoxFromMemory(const void* data, uint32_t size, qormath::AABBox3<float>& box,
                                              int32_t number)
{
    CMeshMemorySource source(static_cast<const uint8_t*>(data), size);
    uint64_t modelData = 0;
    return GoToModelReported(source, nullptr, number, nullptr, L"GetAABBoxFromMemory", modelData) &&
           GetAABBoxTempModel(source, modelData, box);
}

// ---------------------------------------------------------------------------------------------------------------
// Loading

bool CBaseTypeMeshLoader::LoadMeshPr(CMeshDataSource& source, SBaseMeshManagedInfo* record, const std::wstring* name,
                                     int32_t number, uint32_t flags, bool stream)
{
    uint64_t modelData = 0;
    int32_t found = number;
    const bool located = name ? GoToModel(source, *name, modelData, found) : GoToModel(source, number, modelData);
    if (!located || (!stream && !record))
    {
        if (stream)
        {
            if (name)
            {
                QOR_LOG_ERROR("", L"CBaseTypeMeshLoader::LoadMeshFromFile. Invalid model = %ls. File - %ls",
                              name->c_str(), m_sFileNameForLog.c_str());
            }
            else
            {
                QOR_LOG_ERROR("", L"CBaseTypeMeshLoader::LoadMeshFromFile. Invalid number model = %i. File - %ls",
                              number, m_sFileNameForLog.c_str());
            }
        }
        else if (name)
        {
            QOR_LOG_ERROR("", L"CBaseTypeMeshLoader::LoadMeshFromMemory. Invalid model = %ls", name->c_str());
        }
        else
        {
            QOR_LOG_ERROR("", L"CBaseTypeMeshLoader::LoadMeshFromMemory. Invalid number model = %i", number);
        }
        return false;
    }
    if (!stream && modelData > source.Size())
    {
        if (name)
        {
            QOR_LOG_ERROR("", L"CBaseTypeMeshLoader::LoadMeshFromMemory. Invalid run GoToModelFromMemory. Model = %ls",
                          name->c_str());
        }
        else
        {
            QOR_LOG_ERROR(
                "", L"CBaseTypeMeshLoader::LoadMeshFromMemory. Invalid run GoToModelFromMemory. Number model = %i",
                number);
        }
        return false;
    }
    const std::wstring operation =
        std::wstring(GetClassName()) + (stream ? L"::LoadMeshFromFileTempModel" : L"::LoadMeshFromMemoryTempModel");
    if (!LoadTempModel(source, modelData, record, flags, operation.c_str()))
    {
        return false;
    }
    record->m_iNumberModel = name ? found : number;
    return true;
}

bool CBaseTypeMeshLoader::LoadMeshFromFile(const FilePtr& file, SBaseMeshManagedInfo* record, const std::wstring& name,
                                           uint32_t flags)
{
    return LoadMeshFromFilePr(file, record, &name, 0, flags);
}

bool CBaseTypeMeshLoader::LoadMeshFromFile(const FilePtr& file, SBaseMeshManagedInfo* record, int32_t number,
                                           uint32_t flags)
{
    return LoadMeshFromFilePr(file, record, nullptr, number, flags);
}

bool CBaseTypeMeshLoader::LoadMeshFromFilePr(const FilePtr& file, SBaseMeshManagedInfo* record,
                                             const std::wstring* name, int32_t number, uint32_t flags)
{
    if (!file || !record)
    {
        return false;
    }
    CMeshFileSource source(file);
    const std::wstring previous = m_sFileNameForLog;
    if (m_sFileNameForLog.empty())
    {
        m_sFileNameForLog = file->GetFullName();
    }
    const bool loaded = LoadMeshPr(source, record, name, number, flags, true);
    m_sFileNameForLog = previous;
    return loaded;
}

bool CBaseTypeMeshLoader::LoadMeshFromMemory(const void* data, uint32_t size, SBaseMeshManagedInfo* record,
                                             const std::wstring& name, uint32_t flags)
{
    CMeshMemorySource source(static_cast<const uint8_t*>(data), size);
    return LoadMeshPr(source, record, &name, 0, flags, false);
}

bool CBaseTypeMeshLoader::LoadMeshFromMemory(const void* data, uint32_t size, SBaseMeshManagedInfo* record,
                                             int32_t number, uint32_t flags)
{
    CMeshMemorySource source(static_cast<const uint8_t*>(data), size);
    return LoadMeshPr(source, record, nullptr, number, flags, false);
}

bool CBaseTypeMeshLoader::ReLoadMeshFromFile(const FilePtr& file, SBaseMeshManagedInfo* record, uint32_t flags)
{
    CMeshFileSource source(file);
    const std::wstring operation = std::wstring(GetClassName()) + L"::ReLoadMeshFromFile";
    return ReLoadModel(source, record, flags, operation.c_str());
}

bool CBaseTypeMeshLoader::ReLoadMeshFromMemory(const void* data, uint32_t size, SBaseMeshManagedInfo* record,
                                               uint32_t flags)
{
    CMeshMemorySource source(static_cast<const uint8_t*>(data), size);
    const std::wstring operation = std::wstring(GetClassName()) + L"::ReLoadMeshFromMemory";
    return ReLoadModel(source, record, flags, operation.c_str());
}

} // namespace qorcore
