#pragma once
// The mesh manager's access to mesh files. It opens a file by path through a read cache (the whole file read into
// memory), reads its type code, picks the format reader that supports the file and the target record, and hands
// every question about the file (model count, names, numbers, transform, box) and every load or reload to that
// reader: the reader's memory form for a file held in memory, its stream form otherwise. The current file stays open
// after a call, so the manager's usual sequence on one file reads it once; it goes into the read cache when another
// path is opened, and the cache closes it for good 10 seconds later or when six newer files wait. Main thread only;
// the read cache locks its own mutex.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/QorMath.h"
#include "files/BaseFile.h"
#include "mesh/BaseTypeMeshLoader.h"
#include "mesh/MeshManagedInfo.h"

namespace qorfile
{
class CCacheFilesOpenRead;
}

namespace qorcore
{

class CBaseMeshLoader
{
public:
    // No file, type code -1, an empty reader list and a read cache of 6 files kept for 10 seconds.
    CBaseMeshLoader();
    CBaseMeshLoader(const CBaseMeshLoader&) = delete;
    CBaseMeshLoader& operator=(const CBaseMeshLoader&) = delete;
    // Release, then drops the read cache.
    virtual ~CBaseMeshLoader();

    // Registers the model-mesh, triangle-set and point-set readers, in this order.
    virtual bool RegisterTypeLoaders();
    // Reads a model into a fresh record; the record's full file name is set whatever the result.
    virtual bool LoadMesh(const std::wstring& path, SBaseMeshManagedInfo* record, const std::wstring& nameModel,
                          uint32_t flags);
    virtual bool LoadMesh(const std::wstring& path, SBaseMeshManagedInfo* record, int32_t numberModel, uint32_t flags);
    // The model's number, -1 when the file or the model is not found.
    virtual int32_t GetNumberModelFromName(const std::wstring& path, const std::wstring& nameModel);
    // 0 when the file cannot be read.
    virtual uint32_t GetCountModel(const std::wstring& path);
    // Characters written into `buffer` (at most size - 1 and a terminator); 0 on failure.
    virtual uint32_t GetNameModel(const std::wstring& path, int32_t numberModel, wchar_t* buffer, uint32_t size);
    virtual bool GetMatrixTransform(qormath::Mat4<float>& matrix, const std::wstring& path, int32_t numberModel);
    virtual bool GetMatrixTransform(qormath::Mat4<float>& matrix, const std::wstring& path,
                                    const std::wstring& nameModel);
    virtual bool GetAABBox(qormath::AABBox3<float>& box, const std::wstring& path, int32_t numberModel);
    virtual bool GetAABBox(qormath::AABBox3<float>& box, const std::wstring& path, const std::wstring& nameModel);
    virtual bool IsFileModel(const std::wstring& path, const std::wstring& nameModel);
    // The current file goes into the read cache; no file afterwards.
    virtual void CloseOpenFiles();
    // CloseOpenFiles, and the read cache closes every file it keeps.
    virtual void ClearCache();
    // Ages the files of the read cache.
    virtual void Update(float seconds);
    virtual bool Release();

    uint32_t GetTypeFile() const { return m_dwTypeFile; }
    uint32_t GetSizeFile() const { return m_dwSizeFile; }
    const std::shared_ptr<qorfile::CBaseFile>& GetFile() const { return m_pFile; }
    const std::shared_ptr<CBaseTypeMeshLoader>& GetTypeLoader() const { return m_pTypeLoader; }
    const std::shared_ptr<qorfile::CCacheFilesOpenRead>& GetCacheFiles() const { return m_pCacheFiles; }

protected:
    friend class CBaseMeshManager;

    // Makes `path` the current file and chooses its reader (for `record`'s kind when one is given).
    virtual bool OpenFile(const std::wstring& path, const SBaseMeshManagedInfo* record);
    // Reads again what the flags ask of a record that was read from `path` before.
    virtual bool ReLoadMesh(const std::wstring& path, SBaseMeshManagedInfo* record, uint32_t flags);

    uint32_t m_dwTypeFile = 0xFFFFFFFFu;
    uint32_t m_dwSizeFile = 0;
    std::shared_ptr<qorfile::CBaseFile> m_pFile;
    std::shared_ptr<CBaseTypeMeshLoader> m_pTypeLoader;
    std::vector<std::shared_ptr<CBaseTypeMeshLoader>> m_listTypeLoaders;
    std::shared_ptr<qorfile::CCacheFilesOpenRead> m_pCacheFiles;

private:
    // Runs `memory` on the locked bytes of a file held in memory, else `stream` on the file.
    template <typename Memory, typename Stream> auto WithFile(Memory memory, Stream stream);
    bool LoadMeshPr(const std::wstring& path, SBaseMeshManagedInfo* record, const std::wstring* nameModel,
                    int32_t numberModel, uint32_t flags);
};

} // namespace qorcore
