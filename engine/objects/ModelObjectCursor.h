#pragma once
// A cursor frame drawn as a mesh: one mesh per frame, the current one drawn in the mode where the 2D screen is the
// 3D x-z plane. The "Model" element: "File" (required), "CountCadr" (default 1), "Model" (the model name; frame n
// of several is that name followed by n, see CursorFrameModelName; one frame without a name is the file's first
// model) and an "Animation" child (see BaseObjectCursor.h). Copies share the meshes. Main thread only.

#include <memory>
#include <vector>

#include "mesh/Mesh.h"
#include "objects/BaseObjectCursor.h"

namespace qorgame
{

class CModelObjectCursor : public CBaseObjectCursor
{
public:
    CModelObjectCursor();
    CModelObjectCursor(const CModelObjectCursor&) = default;
    CModelObjectCursor& operator=(const CModelObjectCursor&) = default;
    ~CModelObjectCursor() override;

    // Release, then the meshes (load flags 1) and the sequence; false (logged) without an element, without "File",
    // without a "Model" name for several frames, or when a mesh does not load.
    bool Load(TiXmlElement* element) override;
    // Advances the sequence; a changed frame switches the current mesh. Always true.
    bool Update(float dt) override;
    void Play() override { m_Player.Play(); }
    // The translation (x - W/2, 0.2, H/2 - y), W and H the display mode's size.
    void SetPosition(const qormath::Vec2<float>& position) override;
    // The alpha of every frame mesh.
    void SetAlpha(float alpha) override;
    // The current mesh, when there is one; true.
    bool Render() override;
    void Release() override;

    const SCursorFramePlayer& GetPlayer() const { return m_Player; }
    const std::vector<std::shared_ptr<qorcore::CMesh>>& GetMeshes() const { return m_Meshes; }
    const std::shared_ptr<qorcore::CMesh>& GetCurrentMesh() const { return m_CurrentMesh; }
    const qormath::Mat4<float>& GetTransform() const { return m_Transform; }

protected:
    SCursorFramePlayer m_Player;
    qormath::Mat4<float> m_Transform;
    std::vector<std::shared_ptr<qorcore::CMesh>> m_Meshes;
    std::shared_ptr<qorcore::CMesh> m_CurrentMesh;
};

} // namespace qorgame
