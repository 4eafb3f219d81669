#pragma once
// Owns every mesh record of the engine: models, point sets and triangle sets. It lists each record, counts the
// handles that refer to it and the handles that hold its vertex data and textures loaded, and drops a private
// record with its last handle. Meshes are made in memory here (empty ones and flat rectangles); reading meshes from
// model files is not part of the engine yet, so the operations that read files report that and fail.

#include <cstdint>
#include <list>
#include <memory>
#include <string>

#include "core/QorMath.h"
#include "core/Rect2.h"
#include "mesh/Mesh.h"
#include "mesh/MeshManagedInfo.h"
#include "mesh/MeshTri.h"
#include "render/Texture.h"

namespace qorcore
{

class CBaseMeshManager
{
public:
    using InfoPtr = std::shared_ptr<SBaseMeshManagedInfo>;

    CBaseMeshManager() = default;
    CBaseMeshManager(const CBaseMeshManager&) = delete;
    CBaseMeshManager& operator=(const CBaseMeshManager&) = delete;

    // Records of a kind: null for an invalid record (reported with the operation's name) or one of another kind.
    virtual bool IsValidMeshPointer(const InfoPtr& info, const char* callerName);
    virtual SBaseMeshManagedInfo* GetBaseMeshManagedInfoPointer(const InfoPtr& info);
    virtual SMeshManagedInfo* GetMeshManagedInfoPointer(const InfoPtr& info);
    virtual SMeshTriManagedInfo* GetMeshTriManagedInfoPointer(const InfoPtr& info);
    virtual SMeshPointManagedInfo* GetMeshPointManagedInfoPointer(const InfoPtr& info);
    virtual std::shared_ptr<CSubMesh> GetSubMeshPointer(const InfoPtr& info, int32_t subMesh);
    // The triangle set's record with its position buffer, built on the first request.
    virtual SMeshTriManagedInfo* GetMeshTriManagedInfoPointerForRender(const InfoPtr& info);
    virtual void ClearMeshTempInfoForRender(const InfoPtr& info);

    // Queries of a handle's record.
    virtual const wchar_t* GetFullFileName(CBaseMesh& mesh);
    virtual const wchar_t* GetNameModel(CBaseMesh& mesh);
    virtual bool IsEmpty(CBaseMesh& mesh);
    virtual uint32_t GetTypeSmooth(CMesh& mesh, int32_t subMesh);
    virtual bool GetTextureClamp(CMesh& mesh, int32_t subMesh);

    // What a handle's Release asks: the handle gives back its counts and ends empty.
    virtual bool DeleteMesh(CMeshPoint& mesh, int32_t remove);
    virtual bool DeleteMesh(CMeshTri& mesh, int32_t remove);
    virtual bool DeleteMesh(CMesh& mesh, int32_t remove);

    // Models from files: not available yet; the handle ends empty and the result is false.
    virtual bool LoadMesh(const std::wstring& fileName, CMeshPoint& mesh, const std::wstring& nameModel,
                          uint32_t flags);
    virtual bool LoadMesh(const std::wstring& fileName, CMeshPoint& mesh, int32_t numberModel, uint32_t flags);
    virtual bool LoadMesh(const std::wstring& fileName, CMeshTri& mesh, const std::wstring& nameModel, uint32_t flags);
    virtual bool LoadMesh(const std::wstring& fileName, CMeshTri& mesh, int32_t numberModel, uint32_t flags);
    virtual bool LoadMesh(const std::wstring& fileName, CMesh& mesh, const std::wstring& nameModel, uint32_t flags);
    virtual bool LoadMesh(const std::wstring& fileName, CMesh& mesh, int32_t numberModel, uint32_t flags);

    // Meshes made in memory: private records, listed but never shared. A rectangle lies in the plane y = 0, a
    // point (x, z) of it at (x, 0, z).
    virtual bool CreateMesh(CMeshPoint& mesh);
    virtual bool CreateMesh(CMeshTri& mesh, const qormath::Rect2<float>& rect);
    virtual bool CreateMesh(CMeshTri& mesh);
    virtual bool CreateMesh(CMesh& mesh, const qormath::Rect2<float>& rect);
    virtual bool CreateMesh(CMesh& mesh, const qormath::Rect2<float>& rect, const std::wstring& textureName,
                            uint32_t flags);
    virtual bool CreateMesh(CMesh& mesh, const qormath::Rect2<float>& rect, CTexture& texture);
    virtual bool CreateMesh(CMesh& mesh);
    // Flags 0: the destination shares the source's record, holding what the source holds. Other flags: the
    // destination gets a private copy of the record (its creation flags the given ones; buffers cloned with
    // MESH_CLONE_BUFFERS, else shared). False for a source of another manager (no report) or without a valid
    // record; the destination is emptied first in every case.
    virtual bool CloneMesh(CMeshPoint& source, CMeshPoint& destination, uint32_t flags);
    virtual bool CloneMesh(CMeshTri& source, CMeshTri& destination, uint32_t flags);
    virtual bool CloneMesh(CMesh& source, CMesh& destination, uint32_t flags);

    // Questions about model files: not available yet (reported; 0 or false).
    virtual uint32_t GetCountModel(const std::wstring& fileName);
    virtual uint32_t GetNameModel(const std::wstring& fileName, int32_t numberModel, wchar_t* buffer, size_t size);
    virtual bool GetMatrixTransform(qormath::Mat4<float>& matrix, const std::wstring& fileName, int32_t numberModel);
    virtual bool GetMatrixTransform(qormath::Mat4<float>& matrix, const std::wstring& fileName,
                                    const std::wstring& nameModel);
    virtual bool GetAABBox(qormath::AABBox3<float>& box, const std::wstring& fileName, int32_t numberModel);
    virtual bool GetAABBox(qormath::AABBox3<float>& box, const std::wstring& fileName, const std::wstring& nameModel);
    virtual bool IsFileModel(const std::wstring& fileName, const std::wstring& nameModel);

    // Drops the records no handle refers to.
    virtual bool FreeNullMemory();
    // No model file is kept open or cached yet: nothing to do.
    virtual void CloseOpenFiles();
    virtual void ClearCache();
    virtual void Update(float seconds);
    // Drops every record; handles that still hold one keep it alive.
    virtual bool Release();
    virtual uint32_t GetSizeListManaged();
    virtual ~CBaseMeshManager();

    const std::list<InfoPtr>& GetListManagedInfo() const { return m_listManagedInfo; }

protected:
    // Lists a new record with one handle: names from the path, the file name being the text after its last
    // separator.
    virtual void AddMeshInfoToList(const std::wstring& fullFileName, const InfoPtr& info);
    // Points the handle at the record; its load marks follow the record's counts.
    virtual bool InitMeshPointInfo(CMeshPoint& mesh, const InfoPtr& info);
    virtual bool InitMeshTriInfo(CMeshTri& mesh, const InfoPtr& info);
    virtual bool InitMeshInfo(CMesh& mesh, const InfoPtr& info);

    std::list<InfoPtr> m_listManagedInfo;

private:
    // The counting part of DeleteMesh, common to the kinds; false when the record is of the wrong kind.
    bool DeleteMeshPr(CBaseMesh& mesh, int32_t remove, bool& result);
    void RemoveFromList(const InfoPtr& info);
    // Lists a new private record and binds the handle to it.
    bool ListCreated(CMeshPoint& mesh, const std::shared_ptr<SMeshPointManagedInfo>& info);
    bool ListCreated(CMesh& mesh, const std::shared_ptr<SMeshManagedInfo>& info);
    bool CloneMeshPr(CBaseMesh& source, CBaseMesh& destination, uint32_t flags, SBaseMeshManagedInfo* record,
                     const wchar_t* createError);
    bool ReportFileNotAvailable(const char* operation, const std::wstring& fileName);
};

} // namespace qorcore
