#pragma once
// Quads that carry both windings, as every quad of the demo's models does: a triangle list of each quad's triangles
// (0 1 2) (0 2 3), then all of them again wound the other way, (2 1 0) (3 2 0); and render settings over the demo
// settings' shader groups for the draws that the engine makes by one winding, and for those it must not (the
// unblended "TW_SOLID..." ones; "TW_DEPTH_EQUAL" draws only where the depth buffer holds the draw's own depth).

#include <array>
#include <vector>

namespace qortest
{

struct SCorner
{
    float x, y, z;
};
using SQuadCorners = std::array<SCorner, 4>;

// Positions alone (the "XYZ" declaration), three floats a vertex.
inline std::vector<float> TwoWindingQuads(const std::vector<SQuadCorners>& quads)
{
    std::vector<float> out;
    const auto add = [&](const SQuadCorners& q, std::initializer_list<int> order)
    {
        for (const int c : order)
        {
            out.insert(out.end(), {q[c].x, q[c].y, q[c].z});
        }
    };
    for (const SQuadCorners& q : quads)
    {
        add(q, {0, 1, 2, 0, 2, 3});
    }
    for (const SQuadCorners& q : quads)
    {
        add(q, {2, 1, 0, 3, 2, 0});
    }
    return out;
}

// Materials coloured by the material alone (the demo's "Color" vertex shaders and "Diffuse" pixel shader), each
// blending the source over the target by its alpha unless said otherwise. Loaded after the demo settings, without
// clearing them.
inline const char* TwoWindingMaterialsXml()
{
    return R"(<?xml version="1.0" encoding="utf-8"?>
<Render>
  <MATERIAL_DEFAULT>
    <Depth><Enable>TRUE</Enable><Write>FALSE</Write><Func>LESS_EQUAL</Func></Depth>
    <Rasterezier><Cull>NONE</Cull><Fill>SOLID</Fill><Lighting>FALSE</Lighting></Rasterezier>
    <Blend><Enable>TRUE</Enable><BlendOp>Add</BlendOp><SrcBlend>Src_Alpha</SrcBlend><DestBlend>Inv_Src_Alpha</DestBlend></Blend>
  </MATERIAL_DEFAULT>
  <Material Name="TW_OVER"><VertexShader>Color</VertexShader><PixelShader>Diffuse</PixelShader></Material>
  <Material Name="TW_OVER_NO_DEPTH"><VertexShader>Color</VertexShader><PixelShader>Diffuse</PixelShader><Depth><Enable>FALSE</Enable></Depth></Material>
  <Material Name="TW_OVER_DEPTH_WRITTEN"><VertexShader>Color</VertexShader><PixelShader>Diffuse</PixelShader><Depth><Write>TRUE</Write></Depth></Material>
  <Material Name="TW_OVER_STRICT"><VertexShader>Color</VertexShader><PixelShader>Diffuse</PixelShader><Depth><Write>TRUE</Write><Func>LESS</Func></Depth></Material>
  <Material Name="TW_OVER_CULLED"><VertexShader>Color</VertexShader><PixelShader>Diffuse</PixelShader><Rasterezier><Cull>BACK</Cull></Rasterezier></Material>
  <Material Name="TW_OVER_LIT"><VertexShader>Color</VertexShader><PixelShader>Diffuse</PixelShader><Rasterezier><Lighting>TRUE</Lighting></Rasterezier></Material>
  <Material Name="TW_ADDED"><VertexShader>Color</VertexShader><PixelShader>Diffuse</PixelShader><Blend><DestBlend>One</DestBlend></Blend></Material>
  <Material Name="TW_OVER_ALWAYS"><VertexShader>Color</VertexShader><PixelShader>Diffuse</PixelShader><Depth><Func>ALWAYS</Func></Depth></Material>
  <Material Name="TW_OVER_ALWAYS_WRITTEN"><VertexShader>Color</VertexShader><PixelShader>Diffuse</PixelShader><Depth><Write>TRUE</Write><Func>ALWAYS</Func></Depth></Material>
  <Material Name="TW_SOLID"><VertexShader>Color</VertexShader><PixelShader>Diffuse</PixelShader><Blend><Enable>FALSE</Enable></Blend><Depth><Write>TRUE</Write></Depth></Material>
  <Material Name="TW_SOLID_STRICT"><VertexShader>Color</VertexShader><PixelShader>Diffuse</PixelShader><Blend><Enable>FALSE</Enable></Blend><Depth><Write>TRUE</Write><Func>LESS</Func></Depth></Material>
  <Material Name="TW_SOLID_NOT_WRITTEN"><VertexShader>Color</VertexShader><PixelShader>Diffuse</PixelShader><Blend><Enable>FALSE</Enable></Blend></Material>
  <Material Name="TW_SOLID_NO_DEPTH"><VertexShader>Color</VertexShader><PixelShader>Diffuse</PixelShader><Blend><Enable>FALSE</Enable></Blend><Depth><Enable>FALSE</Enable></Depth></Material>
  <Material Name="TW_SOLID_ALWAYS_WRITTEN"><VertexShader>Color</VertexShader><PixelShader>Diffuse</PixelShader><Blend><Enable>FALSE</Enable></Blend><Depth><Write>TRUE</Write><Func>ALWAYS</Func></Depth></Material>
  <Material Name="TW_DEPTH_EQUAL"><VertexShader>Color</VertexShader><PixelShader>Diffuse</PixelShader><Blend><Enable>FALSE</Enable></Blend><Depth><Func>EQUAL</Func></Depth></Material>
</Render>
)";
}

} // namespace qortest
