#pragma once
// The progress timer: a circular countdown. A textured disc (a square of eight triangles fanned clockwise around its
// centre from twelve o'clock, drawn with a circle texture) from which a clockwise sweep removes the part that has
// run out: SetPercent (0) shows the whole disc, 0.5 the left half, 1 nothing. A background model is drawn behind
// the disc and a foreground model in front of it. The geometry lies in the X-Z plane (x right, z up, y 0). The
// timer owns its models and is not copied. Main thread only.

#include <array>
#include <cstdint>
#include <memory>

#include "core/Color.h"
#include "gui/GUIBaseObject.h"
#include "render/Texture.h"
#include "render/VertexBuffer.h"

namespace qorgame
{

class CStaticObject3D;

class CGUIProgressTimer : public CGUIBaseObject
{
public:
    static constexpr int NumTriangles = 8;
    static constexpr int NumVertexes = 24;
    static constexpr int kFloatsPerVertex = 5;
    static constexpr uint32_t kBufferBytes = NumVertexes * kFloatsPerVertex * sizeof(float);

    // Looks up "MT_TEXTURE_ALPHA" and "XYZTex1" (logging "Render setting is not found." or "Declaration setting is
    // not found."); the widget is built either way.
    explicit CGUIProgressTimer(CGUIBaseObject* parent = nullptr);
    CGUIProgressTimer(const CGUIProgressTimer&) = delete;
    CGUIProgressTimer& operator=(const CGUIProgressTimer&) = delete;
    ~CGUIProgressTimer() override;

protected:
    // The widget's XML, then the background ("LoadName" of the element), the disc measured on the trigger model
    // "<LoadName>_T", the "Foreground" model and the "Texture" circle. False when any of them fails.
    bool LoadProperty(TiXmlElement* element, bool root, uint32_t flags) override;
    // The disc of diameter d about the origin.
    virtual void InitVertexes(float diameter);
    void UpdateTempMatrix() override;

public:
    // Clamped to 0..1: the triangles before the sweep's end are dropped and the one it ends in is cut.
    virtual void SetPercent(float percent);
    bool Render() override;

    // Vertex i of the working disc (x, y, z, u, v) and the first vertex drawn.
    const float* GetVertex(int index) const { return m_Vertexes.data() + index * kFloatsPerVertex; }
    int32_t GetFirstVertex() const { return m_iFirstVertex; }
    CStaticObject3D* GetBackground() const { return m_pBackground.get(); }
    CStaticObject3D* GetForeground() const { return m_pForeground.get(); }

private:
    std::array<float, NumVertexes * kFloatsPerVertex> m_Template{};
    std::array<float, NumVertexes * kFloatsPerVertex> m_Vertexes{};
    qorcore::CVertexBuffer m_Buffer;
    int32_t m_iRenderSettings = -1;
    int32_t m_iDeclaration = -1;
    SColorMaterial m_Material;
    qorcore::CTexture m_Texture;
    std::array<float, NumTriangles> m_SectorEnds{0.125f, 0.25f, 0.375f, 0.5f, 0.625f, 0.75f, 0.875f, 1.0f};
    int32_t m_iFirstVertex = 0;
    std::unique_ptr<CStaticObject3D> m_pBackground;
    std::unique_ptr<CStaticObject3D> m_pForeground;
};

} // namespace qorgame
