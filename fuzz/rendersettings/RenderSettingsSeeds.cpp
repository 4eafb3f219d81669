// Seeds of the render settings target: the demo game's settings file, and its shader section with a few materials
// that use every element the reader knows (a template, depth, rasterizer, blend, alpha test and sampler stages).
#include <string>

#include "support/FuzzSupport.h"
#include "support/SeedWriter.h"
#include "support/TempDir.h"

void qorfuzz::MakeSeeds(CSeedWriter& seeds)
{
    const std::string demo = qortest::ReadFileBytes(std::string(SourceDir()) + "/data/data/xml/BaseSettings_WinClassic.xml");
    seeds.Add("demo-settings", demo);
    const size_t materials = demo.find("<Material");
    const size_t shadersEnd = demo.rfind("</Shaders>", materials);
    if (materials == std::string::npos || shadersEnd == std::string::npos)
    {
        return;
    }
    const std::string head = demo.substr(0, shadersEnd + 10);
    seeds.Add("every-element", head + R"(
  <MATERIAL_DEFAULT><Depth><Func>LESS_EQUAL</Func></Depth><Stage Num="1"><AddressU>Clamp</AddressU></Stage>
  </MATERIAL_DEFAULT>
  <Material Name="A"><VertexShader>Tex</VertexShader><PixelShader>Texture</PixelShader>
    <Depth><Enable>TRUE</Enable><Write>FALSE</Write><Func>GREATER</Func></Depth>
    <Rasterezier><Cull>FRONT</Cull><Fill>WIREFRAME</Fill><Lighting>TRUE</Lighting><RSSmooth>FALSE</RSSmooth></Rasterezier>
    <Blend><Enable>TRUE</Enable><SrcBlend>Src_Alpha</SrcBlend><DestBlend>Inv_Src_Alpha</DestBlend><BlendOp>Rev_Subtract</BlendOp>
      <AlphaTest>TRUE</AlphaTest><AlphaTestFunc>GREATER_EQUAL</AlphaTestFunc><AlphaTestMask>128</AlphaTestMask></Blend>
    <Stage Num="0"><MagFilter>Point</MagFilter><MinFilter>Linear</MinFilter><MipFilter>None</MipFilter>
      <AddressU>Wrap</AddressU><AddressV>Wrap</AddressV></Stage><Stage Num="7"/></Material>
  <Material Name="B"><VertexShader>Color</VertexShader><PixelShader>Diffuse</PixelShader>
    <Rasterezier><Cull>NONE</Cull><RSSmooth>TRUE</RSSmooth></Rasterezier></Material>
</Render>
)");
}
