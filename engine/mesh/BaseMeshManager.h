#pragma once
// Owns every mesh record of the engine: models, point sets and triangle sets. A model of a file is read once through
// the mesh loader and shared by every handle that asks for the same model of the same file with the same sharing
// options (the colour and texture options of MESH_FLAGS_SHARE_KEY); records are found by kind, file name (or full
// path), model name (or number) and sharing key. The manager counts the handles that refer to a record and,
// separately, those that hold its vertex data and its textures loaded; the data go with the last holder and are read
// again from the file on the next request. A handle whose options diverge, or which edits the mesh, first gets a
// record of its own (separation). Shared records whose last handle went stay cached until FreeNullMemory. Meshes are
// also made in memory (empty ones and flat rectangles) and copied from handle to handle.
//
// Registry keys: a name with a separator of either kind is keyed with '/' separators, so "models\tree.qorm" and
// "models/tree.qorm" are one key; a full path on this system starts with '/'. Main thread only.

#include <cstdint>
#include <list>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "core/QorMath.h"
#include "core/Rect2.h"
#include "mesh/BaseMeshLoader.h"
#include "mesh/Mesh.h"
#include "mesh/MeshManagedInfo.h"
#include "mesh/MeshTri.h"
#include "mesh/Triangle3.h"
#include "render/Texture.h"

namespace qorcore
{

class CBaseMeshManager
{
public:
    using InfoPtr = std::shared_ptr<SBaseMeshManagedInfo>;
    // Records of one model by sharing key.
    using KeyMap = std::map<uint32_t, InfoPtr>;
    struct SMeshFileModels
    {
        std::map<std::wstring, KeyMap> mapNameModel;
        std::map<int32_t, KeyMap> mapNumberModel;
    };
    using FileMap = std::map<std::wstring, SMeshFileModels>;

    // Makes the loader and registers its readers.
    CBaseMeshManager();
    CBaseMeshManager(const CBaseMeshManager&) = delete;
    CBaseMeshManager& operator=(const CBaseMeshManager&) = delete;
    // Release, then deletes the loader.
    virtual ~CBaseMeshManager();

    // Loads a model of a file into the handle (emptied first): shared with the handles that loaded the same model
    // with the same sharing options, private with a MESH_FLAGS_PRIVATE bit. False (reported) when the file or model
    // cannot be read; the handle stays empty.
    virtual bool LoadMesh(const std::wstring& fileName, CMeshPoint& mesh, const std::wstring& nameModel,
                          uint32_t flags);
    virtual bool LoadMesh(const std::wstring& fileName, CMeshPoint& mesh, int32_t numberModel, uint32_t flags);
    virtual bool LoadMesh(const std::wstring& fileName, CMeshTri& mesh, const std::wstring& nameModel, uint32_t flags);
    virtual bool LoadMesh(const std::wstring& fileName, CMeshTri& mesh, int32_t numberModel, uint32_t flags);
    virtual bool LoadMesh(const std::wstring& fileName, CMesh& mesh, const std::wstring& nameModel, uint32_t flags);
    virtual bool LoadMesh(const std::wstring& fileName, CMesh& mesh, int32_t numberModel, uint32_t flags);

    // What a handle's Release asks: the handle gives back its counts and ends empty. A shared record whose last
    // handle goes with `remove` 0 stays cached; a private one is dropped. True (reported, nothing changed) for a
    // handle of another manager.
    virtual bool DeleteMesh(CMeshPoint& mesh, int32_t remove);
    virtual bool DeleteMesh(CMeshTri& mesh, int32_t remove);
    virtual bool DeleteMesh(CMesh& mesh, int32_t remove);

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

    // Questions about model files, answered by the loader (0 or false when it cannot answer).
    virtual uint32_t GetCountModel(const std::wstring& fileName);
    virtual uint32_t GetNameModel(const std::wstring& fileName, int32_t numberModel, wchar_t* buffer, size_t size);
    virtual bool GetMatrixTransform(qormath::Mat4<float>& matrix, const std::wstring& fileName, int32_t numberModel);
    virtual bool GetMatrixTransform(qormath::Mat4<float>& matrix, const std::wstring& fileName,
                                    const std::wstring& nameModel);
    virtual bool GetAABBox(qormath::AABBox3<float>& box, const std::wstring& fileName, int32_t numberModel);
    virtual bool GetAABBox(qormath::AABBox3<float>& box, const std::wstring& fileName, const std::wstring& nameModel);
    virtual bool IsFileModel(const std::wstring& fileName, const std::wstring& nameModel);
    // 0: unknown file names are looked up through the resources manager first; anything else (the default, 1)
    // hands names to the loader as given.
    virtual void SetTypeManagedFiles(uint32_t type) { m_dwTypeManagedFiles = type; }

    // Drops the records no handle refers to.
    virtual bool FreeNullMemory();
    // The loader's current file goes into its read cache; ClearCache also closes every cached file; Update ages them.
    virtual void CloseOpenFiles();
    virtual void ClearCache();
    virtual void Update(float seconds);
    // Drops every record and empties the maps; handles that still hold one keep it alive.
    virtual bool Release();
    virtual uint32_t GetSizeListManaged();

    const std::list<InfoPtr>& GetListManagedInfo() const { return m_listManagedInfo; }
    CBaseMeshLoader* GetMeshLoader() const { return m_pMeshLoader; }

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

    // Queries of a handle's record (neutral values, reported, for an invalid one).
    virtual qormath::AABBox3<float> GetAABBox(CBaseMesh& mesh);
    virtual qormath::Mat4<float> GetTransform(CBaseMesh& mesh);
    virtual const wchar_t* GetFileName(CBaseMesh& mesh);
    virtual uint32_t GetFileName(CBaseMesh& mesh, wchar_t* buffer, uint32_t size);
    virtual const wchar_t* GetFullFileName(CBaseMesh& mesh);
    virtual uint32_t GetFullFileName(CBaseMesh& mesh, wchar_t* buffer, uint32_t size);
    virtual const wchar_t* GetNameModel(CBaseMesh& mesh);
    virtual uint32_t GetNameModel(CBaseMesh& mesh, wchar_t* buffer, uint32_t size);
    virtual int32_t GetNumberModel(CBaseMesh& mesh);
    virtual bool IsEmpty(CBaseMesh& mesh);
    virtual int32_t GetCountVertex(CMesh& mesh);
    virtual int32_t GetCountFaces(CMesh& mesh);
    // A copy of the sub-mesh sharing its buffers and textures; marks the record changed.
    virtual bool GetSubMesh(CMesh& mesh, int32_t subMesh, CSubMesh& out);
    // Editing: the handle first gets a record of its own.
    virtual bool SetSubMesh(CMesh& mesh, int32_t subMesh, const CSubMesh& sub);
    virtual bool AddSubMesh(CMesh& mesh, const CSubMesh& sub);
    virtual int32_t GetCountSubMeshes(CMesh& mesh);
    virtual int32_t GetRenderSettings(CMesh& mesh, int32_t subMesh);
    virtual bool SetRenderSettings(CMesh& mesh, int32_t subMesh, int32_t id);
    virtual uint32_t GetTypeSmooth(CMesh& mesh, int32_t subMesh);
    virtual bool SetTypeSmooth(CMesh& mesh, int32_t subMesh, uint32_t type);
    virtual bool SetAllTypeSmooth(CMesh& mesh, uint32_t type);
    virtual bool GetTextureClamp(CMesh& mesh, int32_t subMesh);
    virtual bool SetTextureClamp(CMesh& mesh, int32_t subMesh, bool clamp);
    virtual bool SetAllTextureClamp(CMesh& mesh, bool clamp);
    virtual bool GetTexture(CMesh& mesh, int32_t subMesh, int32_t index, CTexture& texture);
    virtual bool SetTexture(CMesh& mesh, int32_t subMesh, int32_t index, const CTexture& texture);
    virtual bool PushTexture(CMesh& mesh, int32_t subMesh, const CTexture& texture);
    virtual bool PopTexture(CMesh& mesh, int32_t subMesh);
    virtual SColorMaterial GetD3DMaterial(CMesh& mesh, int32_t subMesh);
    virtual bool SetD3DMaterial(CMesh& mesh, int32_t subMesh, const SColorMaterial& material);
    virtual bool SetAlphaMaterial(CMesh& mesh, int32_t subMesh, float alpha);
    virtual bool SetAlphaAll(CMesh& mesh, float alpha);
    virtual uint32_t GetCountPoints(CMeshPoint& mesh);
    // With `transform` the point is multiplied by the record's transform.
    virtual qormath::Vec3<float> GetPoint(CMeshPoint& mesh, uint32_t index, bool transform);
    virtual void SetPoint(CMeshPoint& mesh, uint32_t index, const qormath::Vec3<float>& point);
    virtual uint32_t GetListPoints(CMeshPoint& mesh, qormath::Vec3<float>* points, uint32_t count, bool transform);
    virtual uint32_t GetCountTriangles(CMeshTri& mesh);
    virtual qormath::Triangle3<float> GetTriangle(CMeshTri& mesh, uint32_t index, bool transform);
    virtual uint32_t GetListTriangles(CMeshTri& mesh, qormath::Triangle3<float>* triangles, uint32_t count,
                                      bool transform);
    virtual STriangleIndex GetTriangleIndexPoint(CMeshTri& mesh, uint32_t index);
    virtual uint32_t GetListTrianglesIndexPoint(CMeshTri& mesh, STriangleIndex* indices, uint32_t count);

protected:
    friend class CBaseMesh;
    friend class CMeshPoint;
    friend class CMeshTri;
    friend class CMesh;

    // Registry.
    virtual InfoPtr NewMemoryMeshManagedInfo(int32_t kind);
    virtual InfoPtr FindMeshFileName(int32_t kind, const std::wstring& fileName, const std::wstring* nameModel,
                                     int32_t numberModel, uint32_t flags);
    virtual InfoPtr FindMeshFullFileName(int32_t kind, const std::wstring& fileName, const std::wstring* nameModel,
                                         int32_t numberModel, uint32_t flags);
    virtual void AddMeshInfoToMapes(int32_t kind, const InfoPtr& info, uint32_t flags);
    virtual bool AddMeshInfoToNameMap(int32_t kind, const std::wstring& name, const InfoPtr& info, uint32_t flags,
                                      bool check);
    virtual bool AddMeshInfoToFullNameMap(int32_t kind, const std::wstring& name, const InfoPtr& info, uint32_t flags,
                                          bool check);
    virtual void ChangeMeshInfoInNameMap(int32_t kind, const std::wstring& name, const InfoPtr& info, uint32_t flags);
    virtual void ChangeMeshInfoInFullNameMap(int32_t kind, const std::wstring& name, const InfoPtr& info,
                                             uint32_t flags);
    virtual bool DeleteMeshInfoFromNameMap(int32_t kind, const std::wstring& name, const InfoPtr& info);
    virtual bool DeleteMeshInfoFromFullNameMap(int32_t kind, const std::wstring& name, const InfoPtr& info);
    // Lists a new record with one handle: names from the path, the file name being the text after its last
    // separator.
    virtual void AddMeshInfoToList(const std::wstring& fullFileName, const InfoPtr& info);

    // The load road.
    virtual bool LoadMeshEx(int32_t kind, const std::wstring& fileName, CBaseMesh& mesh, const std::wstring* nameModel,
                            int32_t numberModel, uint32_t flags);
    virtual bool InitMeshManagedInfo(int32_t kind, CBaseMesh& mesh, const InfoPtr& info, uint32_t flags);
    virtual bool InitMeshManagedInfo(int32_t kind, CBaseMesh& mesh, const InfoPtr& info);
    // Binding: with flags the handle takes references on data already loaded; without, its marks follow the counts.
    virtual bool InitMeshPointInfo(CMeshPoint& mesh, const InfoPtr& info, uint32_t flags);
    virtual bool InitMeshPointInfo(CMeshPoint& mesh, const InfoPtr& info);
    virtual bool InitMeshTriInfo(CMeshTri& mesh, const InfoPtr& info, uint32_t flags);
    virtual bool InitMeshTriInfo(CMeshTri& mesh, const InfoPtr& info);
    virtual bool InitMeshInfo(CMesh& mesh, const InfoPtr& info, uint32_t flags);
    virtual bool InitMeshInfo(CMesh& mesh, const InfoPtr& info);
    virtual bool LoadMeshManagedInfo(int32_t kind, CBaseMesh& mesh, uint32_t flags);
    virtual bool LoadMeshPointInfo(CMeshPoint& mesh, uint32_t flags);
    virtual bool LoadMeshTriInfo(CMeshTri& mesh, uint32_t flags);
    virtual bool LoadMeshInfo(CMesh& mesh, uint32_t flags);
    virtual bool UnloadMeshPointInfo(CMeshPoint& mesh, uint32_t flags);
    virtual bool UnloadMeshTriInfo(CMeshTri& mesh, uint32_t flags);
    virtual bool UnloadMeshInfo(CMesh& mesh, uint32_t flags);
    virtual bool DeleteMesh(int32_t kind, CBaseMesh& mesh, int32_t remove);
    // Gives the handle a record no other handle shares (a copy, or its own record made private in place); null
    // (reported) when it cannot.
    virtual SMeshManagedInfo* SeparateMesh(CMesh& mesh, uint32_t flags);
    // A handle's Load and UnLoad.
    virtual bool LoadMesh(CMesh& mesh, uint32_t flags);
    virtual bool LoadMesh(CMeshTri& mesh, uint32_t flags);
    virtual bool LoadMesh(CMeshPoint& mesh, uint32_t flags);
    virtual bool UnloadMesh(CMesh& mesh, uint32_t flags);
    virtual bool UnloadMesh(CMeshTri& mesh, uint32_t flags);
    virtual bool UnloadMesh(CMeshPoint& mesh, uint32_t flags);

    CBaseMeshLoader* m_pMeshLoader = nullptr;
    std::list<InfoPtr> m_listManagedInfo;
    FileMap m_mapFileName[3];
    FileMap m_mapFullFileName[3];
    uint32_t m_dwTypeManagedFiles = 1;

private:
    // The counting part of DeleteMesh, common to the kinds; false when the record is of the wrong kind.
    bool DeleteMeshPr(CBaseMesh& mesh, int32_t remove, bool& result);
    // DeleteMesh of a point or triangle set handle whose record must be a TInfo.
    template <class TInfo> bool DeleteVertexSet(CBaseMesh& mesh, int32_t remove);
    // The model handle's record for a load or unload: null without a loader or a record, and null (reported as an
    // invalid type under `operation`) for a record of another kind.
    SMeshManagedInfo* ModelRecord(CMesh& mesh, const wchar_t* operation);
    void RemoveFromList(const InfoPtr& info);
    // Removes a registered record from both maps of its kind.
    void Unregister(const InfoPtr& info);
    bool IsListed(const InfoPtr& info) const;
    // Lists a new private record and binds the handle to it.
    bool ListCreated(CMeshPoint& mesh, const std::shared_ptr<SMeshPointManagedInfo>& info);
    bool ListCreated(CMesh& mesh, const std::shared_ptr<SMeshManagedInfo>& info);
    // A flat rectangle in the x-z plane as one sub-mesh of two triangles; with a texture, also texture coordinates
    // spanning it and the texture in its material.
    bool CreateRectangle(CMesh& mesh, const qormath::Rect2<float>& rect, CTexture* texture);
    bool CloneMeshPr(CBaseMesh& source, CBaseMesh& destination, uint32_t flags, SBaseMeshManagedInfo* record,
                     const wchar_t* createError);
    // The sub-mesh to edit after separating the handle; null after reporting `lookup` or `separate`.
    std::shared_ptr<CSubMesh> EditSubMesh(CMesh& mesh, int32_t subMesh, const wchar_t* lookup, const wchar_t* separate);
    // Binds the handle to `info` when it is a TInfo (null otherwise): with `flags`, the handle takes a vertex
    // reference only on data already loaded; without, its mark follows the record's count.
    template <class TInfo> TInfo* BindHandle(CBaseMesh& mesh, const InfoPtr& info, const uint32_t* flags);
    // What a handle's load or unload request answers before it reaches the record: true (nothing to do) for a
    // handle without a record or a manager, false for another manager's handle or one made in memory; nothing when
    // the request goes on.
    std::optional<bool> SettleHandleRequest(const CBaseMesh& mesh) const;
    // A point or triangle set handle's load or unload request: nothing to do without MESH_LOAD_VERTEX, then
    // SettleHandleRequest, then `step` on the record.
    template <class TMesh>
    bool VertexSetRequest(TMesh& mesh, uint32_t flags, bool (CBaseMeshManager::*step)(TMesh&, uint32_t));
    // Re-keys the handle's record under new option bits (a model handle's load and unload requests).
    void ReKey(SBaseMeshManagedInfo* info, const InfoPtr& ptr, uint32_t flags);
    void SumCounts(SMeshManagedInfo& info);
};

} // namespace qorcore
