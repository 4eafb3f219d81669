#pragma once
// The object tests that need meshes: mesh files made with the mesh writer below the resources root of the
// render-system fixture, and a render system that records, one line a call, how objects bind their world and which
// drawing operation they ask for (nothing is drawn):
//   "world2D x y z"  SetTransform3DWorld2D, with the matrix's translation
//   "world x y z"    SetTransform of the world state
//   "material"       SetMaterial
//   "settings ID"    BindRenderSettings
//   "<operation> <arguments>"  a mesh drawing, the switches written as 0 and 1 ("overlayEx 0.5 white 10101")

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "MeshWriter.h"
#include "ObjectsTestSupport.h"
#include "core/Color.h"
#include "mesh/Mesh.h"
#include "mesh/MeshTri.h"
#include "render/RenderSystemWinClassic.h"
#include "support/PointModel.h"

namespace objtest
{

inline std::string Num(float value)
{
    char text[32];
    std::snprintf(text, sizeof(text), "%g", static_cast<double>(value));
    return text;
}

inline std::string Colour(const SRGBColor& c)
{
    return "(" + Num(c.r) + "," + Num(c.g) + "," + Num(c.b) + "," + Num(c.a) + ")";
}

inline std::string Bits(std::initializer_list<bool> flags)
{
    std::string out;
    for (bool f : flags)
    {
        out += f ? '1' : '0';
    }
    return out;
}

class CRecordingObjectRenderSystem : public qorcore::CRenderSystemWinClassic
{
public:
    using Mesh = qorcore::CMesh;

    bool SetTransform(uint32_t state, const qormath::Mat4<float>* m) override
    {
        if (state == 256 && m != nullptr)
        {
            Log("world " + Translation(*m));
        }
        return CRenderSystemWinClassic::SetTransform(state, m);
    }
    bool SetTransform3DWorld2D(const qormath::Mat4<float>* m, bool addPixel) override
    {
        Log("world2D " + Translation(*m));
        return true;
    }
    bool SetMaterial(const SColorMaterial* material) override
    {
        Log("material");
        materials.push_back(material ? *material : SColorMaterial());
        return true;
    }
    bool BindRenderSettings(int32_t id, uint32_t smooth, bool alpha, bool clamp, bool force) override
    {
        Log("settings " + std::to_string(id) + " " + Bits({alpha, clamp, force}));
        return true;
    }
    bool RenderMesh(Mesh&, bool plain) override { return Log(std::string("mesh ") + (plain ? "plain" : "full")); }
    bool RenderMeshEx(Mesh&, bool b1, bool b2, bool b3, bool b4, bool b5) override
    {
        return Log("meshEx " + Bits({b1, b2, b3, b4, b5}));
    }
    bool RenderMeshEx(qorcore::CMeshTri&, bool b1) override { return Log("triangles " + Bits({b1})); }
    bool RenderAsOverlay(Mesh&, float a) override { return Log("overlay " + Num(a)); }
    bool RenderAsOverlay(Mesh&, float a, const SRGBColor& c) override { return Log("overlay " + Num(a) + Colour(c)); }
    bool RenderAsOverlayEx(Mesh&, float a, bool b1, bool b2, bool b3, bool b4, bool b5) override
    {
        return Log("overlayEx " + Num(a) + " " + Bits({b1, b2, b3, b4, b5}));
    }
    bool RenderAsOverlayEx(Mesh&, float a, const SRGBColor& c, bool b1, bool b2, bool b3, bool b4, bool b5) override
    {
        return Log("overlayEx " + Num(a) + Colour(c) + " " + Bits({b1, b2, b3, b4, b5}));
    }
    bool RenderAsOverlayZ(Mesh&, float a) override { return Log("overlayZ " + Num(a)); }
    bool RenderAsOverlayZ(Mesh&, float a, const SRGBColor& c) override { return Log("overlayZ " + Num(a) + Colour(c)); }
    bool RenderAsOverlayZEx(Mesh&, float a, bool b1, bool b2, bool b3, bool b4, bool b5) override
    {
        return Log("overlayZEx " + Num(a) + " " + Bits({b1, b2, b3, b4, b5}));
    }
    bool RenderAsOverlayZEx(Mesh&, float a, const SRGBColor& c, bool b1, bool b2, bool b3, bool b4, bool b5) override
    {
        return Log("overlayZEx " + Num(a) + Colour(c) + " " + Bits({b1, b2, b3, b4, b5}));
    }
    bool RenderShadow(Mesh&, float a) override { return Log("shadow " + Num(a)); }
    bool RenderShadow(Mesh&, float a, const SRGBColor& c) override { return Log("shadow " + Num(a) + Colour(c)); }
    bool RenderShadowEx(Mesh&, float a, bool b1, bool b2, bool b3, bool b4, bool b5) override
    {
        return Log("shadowEx " + Num(a) + " " + Bits({b1, b2, b3, b4, b5}));
    }
    bool RenderShadowEx(Mesh&, float a, const SRGBColor& c, bool b1, bool b2, bool b3, bool b4, bool b5) override
    {
        return Log("shadowEx " + Num(a) + Colour(c) + " " + Bits({b1, b2, b3, b4, b5}));
    }
    bool RenderColor(Mesh&, const SRGBColor& c) override { return Log("color " + Colour(c)); }
    bool RenderColor(Mesh&, float a, const SRGBColor& c) override { return Log("color " + Num(a) + Colour(c)); }
    bool RenderColorEx(Mesh&, const SRGBColor& c, bool b1, bool b2, bool b3, bool b4, bool b5) override
    {
        return Log("colorEx " + Colour(c) + " " + Bits({b1, b2, b3, b4, b5}));
    }
    bool RenderColorEx(Mesh&, float a, const SRGBColor& c, bool b1, bool b2, bool b3, bool b4, bool b5) override
    {
        return Log("colorEx " + Num(a) + Colour(c) + " " + Bits({b1, b2, b3, b4, b5}));
    }
    bool RenderTruncateTexture(Mesh&) override { return Log("truncTexture"); }
    bool RenderTruncateDiffuse(Mesh&) override { return Log("truncDiffuse"); }
    bool RenderTruncateTextureEx(Mesh&, bool b1, bool b2, bool b3, bool b4, bool b5) override
    {
        return Log("truncTextureEx " + Bits({b1, b2, b3, b4, b5}));
    }
    bool RenderTruncateDiffuseEx(Mesh&, bool b1, bool b2, bool b3, bool b4, bool b5) override
    {
        return Log("truncDiffuseEx " + Bits({b1, b2, b3, b4, b5}));
    }

    // The lines since the last call, joined with "; ".
    std::string Take()
    {
        std::string out;
        for (const std::string& line : journal)
        {
            out += (out.empty() ? "" : "; ") + line;
        }
        journal.clear();
        return out;
    }

    std::vector<std::string> journal;
    std::vector<SColorMaterial> materials;

private:
    bool Log(const std::string& line)
    {
        journal.push_back(line);
        return true;
    }
    static std::string Translation(const qormath::Mat4<float>& m)
    {
        return Num(m.m[3][0]) + " " + Num(m.m[3][1]) + " " + Num(m.m[3][2]);
    }
};

// The render-system fixture with the recording render system and mesh files written below its resources root.
class ObjectMeshTest : public RenderSystemTest
{
protected:
    std::unique_ptr<qorcore::CRenderSystemWinClassic> MakeRenderSystem() override
    {
        return std::make_unique<CRecordingObjectRenderSystem>();
    }
    CRecordingObjectRenderSystem& Recorder() { return static_cast<CRecordingObjectRenderSystem&>(*rs); }

    // Writes the file as "game/<name>" (found as the resource "<name>").
    void WriteMesh(const std::string& name, qormeshwriter::EMeshFormat format,
                   const std::vector<qormeshwriter::SModelDesc>& models)
    {
        const std::string path = dir / ("game/" + name);
        std::filesystem::create_directories(std::filesystem::path(path).parent_path());
        ASSERT_TRUE(qormeshwriter::WriteMeshFileTo(path, format, models));
        qorfile::CGlobalResourcesManagerGetInstance()->ClearCache();
    }
};

using qortest::PointModel;

// A one-triangle model with one untextured sub-mesh, placed by its stored transform at (x, y, z) and turned so
// that its Y axis (the second row) is the given direction.
inline qormeshwriter::SModelDesc OneTriangleModel(const std::string& name, const Vec3f& at = Vec3f(),
                                                  const Vec3f& yAxis = Vec3f(0, 1, 0))
{
    qormeshwriter::SModelDesc model;
    model.name = name;
    model.positions = {0, 0, 0, 1, 0, 0, 0, 0, 1};
    model.normals = {0, 1, 0, 0, 1, 0, 0, 1, 0};
    qormeshwriter::SSubMeshDesc sub;
    sub.triangles = 1;
    model.subMeshes.push_back(sub);
    model.transform[4] = yAxis.x;
    model.transform[5] = yAxis.y;
    model.transform[6] = yAxis.z;
    model.transform[12] = at.x;
    model.transform[13] = at.y;
    model.transform[14] = at.z;
    qormeshwriter::ComputeBox(model);
    return model;
}

} // namespace objtest
