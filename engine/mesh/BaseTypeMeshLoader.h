#pragma once
// The base of the three mesh format readers (model meshes, triangle sets, point sets). A mesh file is a type code,
// a model count and named model records one after another; the base finds the model a call names (by number or by
// name), keeps it as the reader's current model and hands it to the reader's format-specific operation. Every
// operation exists in a memory form over a block that holds the whole file and a stream form over a file; both
// read through one bounds-checked source (MeshDataSource.h), so for one file they give the same result. Main
// thread only.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/QorMath.h"
#include "files/BaseFile.h"
#include "mesh/MeshManagedInfo.h"

namespace qorcore
{

class CMeshDataSource;

// Bytes of the file header (type code and model count) and of a model record's header (size and name).
constexpr uint32_t MESH_FILE_HEADER_SIZE = 8;
constexpr uint32_t MESH_MODEL_HEADER_SIZE = 54;
constexpr uint32_t MESH_MODEL_NAME_SIZE = 50;
// Room for the decoded model name of a record.
constexpr unsigned MESH_NAME_CAPACITY_RECORD = 2000;
// Type codes of the three formats: model meshes (two variants), triangle sets, point sets.
constexpr uint32_t MESH_TYPE_CODE_QORM = 3194;
constexpr uint32_t MESH_TYPE_CODE_QORM_VALUES = 11386;
constexpr uint32_t MESH_TYPE_CODE_QORT = 3195;
constexpr uint32_t MESH_TYPE_CODE_QORP = 3196;

class CBaseTypeMeshLoader
{
public:
    using FilePtr = std::shared_ptr<qorfile::CBaseFile>;

    CBaseTypeMeshLoader() = default;
    CBaseTypeMeshLoader(const CBaseTypeMeshLoader&) = default;
    CBaseTypeMeshLoader& operator=(const CBaseTypeMeshLoader&) = default;
    virtual ~CBaseTypeMeshLoader() = default;

    // The number of the first model with exactly this name (case-sensitive), -1 when there is none.
    virtual int32_t GetNumberModelFromFile(const FilePtr& file, const std::wstring& name);
    virtual int32_t GetNumberModelFromMemory(const void* data, uint32_t size, const std::wstring& name);
    // The model count of the header; 0 when it cannot be read (the stream form reports that).
    virtual uint32_t GetCountModelFromFile(const FilePtr& file);
    virtual uint32_t GetCountModelFromMemory(const void* data, uint32_t size);
    // Copies the name of model `number` into `buffer` (at most size - 1 characters and a terminator) and returns
    // the characters written; 0 (reported) when the names cannot be listed or the number is outside them.
    virtual uint32_t GetNameModelFromFile(const FilePtr& file, int32_t number, wchar_t* buffer, uint32_t size);
    virtual uint32_t GetNameModelFromMemory(const void* data, uint32_t size, int32_t number, wchar_t* buffer,
                                            uint32_t bufferSize);
    // A model's transform or bounding box; false (reported) when the model is not found or the field is missing.
    virtual bool GetMatrixTransformFromFile(const FilePtr& file, qormath::Mat4<float>& matrix,
                                            const std::wstring& name);
    virtual bool GetMatrixTransformFromFile(const FilePtr& file, qormath::Mat4<float>& matrix, int32_t number);
    virtual bool GetMatrixTransformFromMemory(const void* data, uint32_t size, qormath::Mat4<float>& matrix,
                                              const std::wstring& name);
    virtual bool GetMatrixTransformFromMemory(const void* data, uint32_t size, qormath::Mat4<float>& matrix,
                                              int32_t number);
    virtual bool GetAABBoxFromFile(const FilePtr& file, qormath::AABBox3<float>& box, const std::wstring& name);
    virtual bool GetAABBoxFromFile(const FilePtr& file, qormath::AABBox3<float>& box, int32_t number);
    virtual bool GetAABBoxFromMemory(const void* data, uint32_t size, qormath::AABBox3<float>& box,
                                     const std::wstring& name);
    virtual bool GetAABBoxFromMemory(const void* data, uint32_t size, qormath::AABBox3<float>& box, int32_t number);
    // Reads a model into a record of the reader's kind; on success the record's model number is set.
    virtual bool LoadMeshFromFile(const FilePtr& file, SBaseMeshManagedInfo* record, const std::wstring& name,
                                  uint32_t flags);
    virtual bool LoadMeshFromFile(const FilePtr& file, SBaseMeshManagedInfo* record, int32_t number, uint32_t flags);
    virtual bool LoadMeshFromMemory(const void* data, uint32_t size, SBaseMeshManagedInfo* record,
                                    const std::wstring& name, uint32_t flags);
    virtual bool LoadMeshFromMemory(const void* data, uint32_t size, SBaseMeshManagedInfo* record, int32_t number,
                                    uint32_t flags);
    // Reads again what the flags ask of a record that was read from this file before.
    virtual bool ReLoadMeshFromFile(const FilePtr& file, SBaseMeshManagedInfo* record, uint32_t flags);
    virtual bool ReLoadMeshFromMemory(const void* data, uint32_t size, SBaseMeshManagedInfo* record, uint32_t flags);
    // Whether the reader reads files of this type code (or extension, compared without regard to case); with a
    // record, only when the record is of the reader's kind.
    virtual bool IsSupportedTypeFile(uint32_t typeCode, const SBaseMeshManagedInfo* record);
    virtual bool IsSupportedExtensionTypeFile(const std::wstring& extension, const SBaseMeshManagedInfo* record);
    // The reader is chosen for a file of this type code: its name list is rebuilt on the next name query.
    virtual void SetReadTypeFile(uint32_t typeCode);
    // The file named in reports of refused data.
    void SetFileNameForLog(const std::wstring& name) { m_sFileNameForLog = name; }

    uint32_t GetTypeFile() const { return m_dwTypeFile; }
    const std::vector<std::wstring>& GetListNameModel() const { return m_listNameModel; }

protected:
    // The reader's class name at the start of its reports ("CTypeMeshLoaderQORM").
    virtual const wchar_t* GetClassName() const = 0;
    // What the reader accepts: its type codes, its extension (with the dot, lower case) and its record kind.
    virtual bool IsOwnTypeCode(uint32_t typeCode) const = 0;
    virtual const wchar_t* GetOwnExtension() const = 0;
    virtual bool IsOwnRecord(const SBaseMeshManagedInfo* record) const = 0;
    // The format-specific reading of the current model (data at `modelData`, the file offset of the record's
    // byte 54) into the record; `operation` names the form in reports.
    virtual bool LoadTempModel(CMeshDataSource& source, uint64_t modelData, SBaseMeshManagedInfo* record,
                               uint32_t flags, const wchar_t* operation) = 0;
    virtual bool ReLoadModel(CMeshDataSource& source, SBaseMeshManagedInfo* record, uint32_t flags,
                             const wchar_t* operation) = 0;
    // Record offsets of the current model's transform and box.
    virtual uint32_t GetTransformOffset() const = 0;
    virtual uint32_t GetBoxOffset() const = 0;

    // Locating the current model; the file offset of its data (record byte 54), or false. Memory and stream
    // sources give the same answer: a record header that fits the file is read, even when nothing follows it.
    bool GoToModel(CMeshDataSource& source, int32_t number, uint64_t& modelData);
    bool GoToModel(CMeshDataSource& source, const std::wstring& name, uint64_t& modelData, int32_t& number);
    // GoToModel by name, or by number when `name` is null, reporting a model not found as an error of `caller`
    // (naming the file when there is one).
    bool GoToModelReported(CMeshDataSource& source, const std::wstring* name, int32_t number, const FilePtr* file,
                           const wchar_t* caller, uint64_t& modelData);
    bool GetListNameModel(CMeshDataSource& source);
    bool GetMatrixTransformTempModel(CMeshDataSource& source, uint64_t modelData, qormath::Mat4<float>& matrix);
    bool GetAABBoxTempModel(CMeshDataSource& source, uint64_t modelData, qormath::AABBox3<float>& box);
    // The record as the reader's own kind; null, reported as an invalid mesh pointer of `operation`, when it is not.
    template <class TInfo> static TInfo* OwnRecord(SBaseMeshManagedInfo* record, const wchar_t* operation)
    {
        auto* info = dynamic_cast<TInfo*>(record);
        if (!info)
        {
            ReportInvalidRecord(operation);
        }
        return info;
    }
    static void ReportInvalidRecord(const wchar_t* operation);
    // The current model's place and name into the record, with `rec` the file offset where its record starts; false
    // when the model data lies before any record.
    bool TakeTempModel(uint64_t modelData, SBaseMeshManagedInfo& info, uint64_t& rec) const;
    // The current model's name decoded into at most `capacity` - 1 characters.
    std::wstring TempModelName(unsigned capacity) const;
    // Whether TempModelName(capacity) is `name`.
    bool TempModelNameIs(unsigned capacity, const std::wstring& name) const;
    // One error line for data the reader refuses: the operation, the reason, the file and the model.
    void ReportRefused(const wchar_t* operation, const wchar_t* reason, const std::wstring& model) const;

    uint32_t m_dwTypeFile = 0;
    std::vector<std::wstring> m_listNameModel;
    // The current model: its record size and raw name (the first 50 bytes; the rest stays zero).
    uint32_t m_dwSizeTempModel = 0;
    char m_szNameTempModel[260] = {};
    std::wstring m_sFileNameForLog;

private:
    // A decoded name has no more characters than the record's bytes: it is decoded on the stack.
    static constexpr unsigned kTempNameChars = sizeof(m_szNameTempModel) + 1;
    unsigned DecodeTempModelName(unsigned capacity, wchar_t (&wide)[kTempNameChars]) const;
    bool ReadModelHeader(CMeshDataSource& source, uint64_t record);
    bool LoadMeshPr(CMeshDataSource& source, SBaseMeshManagedInfo* record, const std::wstring* name, int32_t number,
                    uint32_t flags, bool stream);
    // LoadMeshPr on a file, whose name the reports use unless an outer load already named one.
    bool LoadMeshFromFilePr(const FilePtr& file, SBaseMeshManagedInfo* record, const std::wstring* name, int32_t number,
                            uint32_t flags);
};

} // namespace qorcore
