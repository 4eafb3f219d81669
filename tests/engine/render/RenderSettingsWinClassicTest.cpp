// The render settings of this platform over the recording GPU layer: the settings file, the state caches and what
// each draw puts on the context.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "GpuManagerTestSupport.h"
#include "render/RenderSettingsManagerWinClassic.h"

using namespace qorcore;
using rendertest::LogCapture;
using ::testing::HasSubstr;
using ::testing::Not;

namespace
{

// Shader groups and maps shared by the tests: group "G" with all four variants (the lit ones read MaterialLight),
// pixel shaders "ps_tex" (one sampler), "ps_alpha" (two) and "ps_plain", maps "Tex" (with an alpha colour shader)
// and "Plain".
const char* kShaders = R"(
  <Shaders>
    <Vertex>
      <Shaders Name="G">
        <Shader File="directionlight"><Constant Number="0" Name="MulWorldProjView"/><Constant Number="1" Name="MaterialLight"/></Shader>
        <Shader File="blend_directionlight"><Constant Number="0" Name="MulWorldProjView"/></Shader>
        <Shader File="disablelight"><Constant Number="0" Name="MulWorldProjView"/><Constant Number="2" Name="Helpers"/></Shader>
        <Shader File="blend_disablelight"><Constant Number="0" Name="MulWorldProjView"/></Shader>
      </Shaders>
    </Vertex>
    <Pixel>
      <Shader File="ps_tex" SamplerCount="1"><Constant Number="0" Name="MaterialGlobal"/></Shader>
      <Shader File="ps_alpha" SamplerCount="2"/>
      <Shader File="ps_plain"/>
      <Shaders>
        <Shader Name="Tex"><Default File="ps_tex"/><AlphaColor File="ps_alpha"/></Shader>
        <Shader Name="Plain"><Default File="ps_plain"/></Shader>
      </Shaders>
    </Pixel>
  </Shaders>
)";

class RenderSettingsGpu : public rendertest::GpuManagerTest
{
protected:
    void SetUp() override
    {
        rendertest::GpuManagerTest::SetUp();
        std::filesystem::create_directories(dir / "shaders");
        for (const char* name : {"G_directionlight", "G_blend_directionlight", "G_disablelight", "G_blend_disablelight",
                                 "G_sideways", "ps_tex", "ps_alpha", "ps_plain", "ps_extra"})
        {
            qortest::WriteFileBytes(dir / ("shaders/" + std::string(name) + ".cso"), std::string("// ") + name + "\n");
        }
        qorfile::CGlobalResourcesManagerGetInstance()->PushFolderResources(dir.Wide("shaders").c_str(),
                                                                           qorfile::RESOURCE_SHADERS);
        manager = std::make_unique<CRenderSettingsManagerWinClassic>();
    }
    void TearDown() override
    {
        manager.reset();
        rendertest::GpuManagerTest::TearDown();
    }

    // Writes a settings file with the shared shaders (unless `shaders` replaces them) and loads it.
    bool LoadXml(const std::string& materials, const char* shaders = kShaders)
    {
        qortest::WriteFileBytes(dir / "settings.xml", std::string("<Render>") + shaders + materials + "</Render>");
        return manager->LoadSettingsFromXml(dir.Wide("settings.xml").c_str(), true);
    }
    CRenderSettingsWinClassic* Named(const wchar_t* name)
    {
        return manager->GetSettings(manager->GetRenderSettingsID(name));
    }
    // Binds the setting and runs the manager's part of a draw; returns the context calls it made (state objects
    // made on the device meanwhile are left out).
    std::vector<std::string> Draw(const wchar_t* name, bool alpha = false, bool clamp = false)
    {
        if (name != nullptr)
        {
            manager->BindRenderSettings(manager->GetRenderSettingsID(name), 0, alpha, clamp, false);
        }
        link->Calls().clear();
        manager->PreDraw(info, false);
        std::vector<std::string> calls;
        for (const std::string& call : link->Calls())
        {
            if (call.compare(0, 6, "Create") != 0)
            {
                calls.push_back(call);
            }
        }
        return calls;
    }
    static size_t Starting(const std::vector<std::string>& calls, const std::string& prefix)
    {
        return static_cast<size_t>(std::count_if(calls.begin(), calls.end(),
                                                 [&](const std::string& call)
                                                 { return call.compare(0, prefix.size(), prefix) == 0; }));
    }

    std::unique_ptr<CRenderSettingsManagerWinClassic> manager;
    SPreDrawInfo info;
};

} // namespace

TEST_F(RenderSettingsGpu, MaterialsTakeConsecutiveIdsWithTheirSmoothTwins)
{
    ASSERT_TRUE(LoadXml(R"(
      <MATERIAL_DEFAULT><Depth><Func>ALWAYS</Func></Depth></MATERIAL_DEFAULT>
      <Material Name="Smooth"><VertexShader>G</VertexShader><PixelShader>Tex</PixelShader>
        <Rasterezier><RSSmooth>true</RSSmooth></Rasterezier></Material>
      <Material><Depth><Enable>FALSE</Enable></Depth></Material>
      <Material Name="Plain"><VertexShader>G</VertexShader><PixelShader>Plain</PixelShader></Material>
      <Material Name="Plain"><Depth><Write>FALSE</Write></Depth></Material>
      <material name="lower"/>
    )"));
    EXPECT_EQ(manager->GetCountRenderSettings(), 7u);
    EXPECT_EQ(manager->GetRenderSettingsID(L"Smooth"), 0);
    EXPECT_EQ(manager->GetRenderSettingsID(L"Plain"), 1);
    EXPECT_EQ(manager->GetRenderSettingsID(L"Plain_SR_SMOOTH"), 2);
    EXPECT_EQ(manager->GetRenderSettingsID(L"lower_SR_SMOOTH"), 6);
    EXPECT_FALSE(manager->IsExistRenderSettings(L"Smooth_SR_SMOOTH"));
    // The second "Plain" takes IDs but the name finds the first. The template's depth function reaches every
    // material; the nameless material was read into nothing and its candidate went to the next one.
    EXPECT_EQ(manager->GetSettings(3)->m_DepthDesc.depthWriteMask, qorplatform::kGpuDepthWriteZero);
    EXPECT_EQ(Named(L"Plain")->m_DepthDesc.depthFunc, qorplatform::kGpuComparisonAlways);
    EXPECT_TRUE(Named(L"Plain")->m_DepthDesc.depthEnable);
    EXPECT_TRUE(Named(L"Plain_SR_SMOOTH")->m_Smooth);
    EXPECT_EQ(Named(L"Plain_SR_SMOOTH")->m_PixelShaderMap, Named(L"Plain")->m_PixelShaderMap);

    const SVertexShaderGroup* group = manager->FindVertexShaderGroup(L"G");
    ASSERT_NE(group, nullptr);
    ASSERT_TRUE(group->Shaders[VS_DIRECTIONLIGHT]);
    EXPECT_EQ(group->Shaders[VS_DIRECTIONLIGHT]->ConstantSlots.size(), 2u);
    EXPECT_EQ(group->Shaders[VS_DIRECTIONLIGHT]->ConstantSlots[1].iSlot, 1);
    EXPECT_EQ(group->Shaders[VS_DIRECTIONLIGHT]->ConstantSlots[1].iIndex, 5);
    EXPECT_THAT(group->Shaders[VS_DISABLELIGHT]->Path, ::testing::EndsWith(L"G_disablelight.cso"));
    const SPixelShaderMap* map = manager->FindPixelShaderMap(L"Plain");
    ASSERT_NE(map, nullptr);
    EXPECT_EQ(map->pAlphaColor, map->pDefault);
    EXPECT_FALSE(manager->IsEmptyListShaders());
}

TEST_F(RenderSettingsGpu, ShaderListsReportWhatTheyCannotUse)
{
    const char* shaders = R"(
      <Shaders>
        <Vertex>
          <Shaders Name="G">
            <Shader File="directionlight">
              <Constant Name="Helpers"/><Constant Number="-1" Name="Helpers"/><Constant Number="1"/>
              <Constant Number="2" Name="helpers"/><Constant Number="3" Name="TransformTexture8"/>
            </Shader>
            <Shader File="sideways"/>
            <Shader File="blend_disablelight"/>
          </Shaders>
          <Shaders Name="G"><Shader File="disablelight"/></Shaders>
          <Shaders Name="Missing"><Shader File="disablelight"/></Shaders>
        </Vertex>
        <Pixel>
          <Shader File="ps_tex" SamplerCount="12"/>
          <Shader File="ps_alpha" SamplerCount="-3"/>
          <Shader File="ps_tex"/>
          <Shader File="ps_none"/>
          <Shaders>
            <Shader Name="NoDefault"/>
            <Shader Name="NoFile"><Default/></Shader>
            <Shader Name="Unloaded"><Default File="ps_none"/></Shader>
            <Shader Name="Tex"><Default File="ps_tex"/><AlphaColor File="ps_none"/></Shader>
            <Shader Name="Tex"><Default File="ps_alpha"/></Shader>
          </Shaders>
        </Pixel>
      </Shaders>
    )";
    LogCapture log;
    ASSERT_TRUE(LoadXml("", shaders));
    const std::string text = log.Text();
    for (const char* expected : {
             "LoadVertexShaders. Not find attribute Number - shader name G in shader directionlight",
             "LoadVertexShaders. Invalid number slot constant shader name G in shader directionlight",
             "LoadVertexShaders. Not find attribute Name - shader name G in shader directionlight",
             "LoadVertexShaders. Not find constant name helpers - name G in shader directionlight",
             "LoadVertexShaders. Invalid shader name G in shader sideways",
             "LoadVertexShaders. Duplicate shader name G",
             "LoadVertexShaders. Not find file Missing_disablelight.cso",
             "LoadPixelShaders. SamplerCount 12 above 8 - shader name ps_tex",
             "LoadPixelShaders. Duplicate shader name ps_tex",
             "LoadPixelShaders. Not find file ps_none.cso",
             "LoadPixelShaders. Not Default shader. Name shader map NoFile",
             "LoadPixelShaders. Not load Default shader. Name shader map Unloaded",
             "LoadPixelShaders. Duplicate shader map name Tex",
         })
    {
        EXPECT_THAT(text, HasSubstr(std::string("CRenderSettingsManagerWinClassic::") + expected));
    }
    EXPECT_THAT(text, HasSubstr("WARNING: "));
    EXPECT_THAT(text, Not(HasSubstr("ERROR: ")));

    const SVertexShaderGroup* group = manager->FindVertexShaderGroup(L"G");
    ASSERT_NE(group, nullptr);
    EXPECT_TRUE(group->Shaders[VS_BLEND_DISABLELIGHT]);
    EXPECT_FALSE(group->Shaders[VS_DISABLELIGHT]);
    ASSERT_EQ(group->Shaders[VS_DIRECTIONLIGHT]->ConstantSlots.size(), 1u);
    EXPECT_EQ(group->Shaders[VS_DIRECTIONLIGHT]->ConstantSlots[0].iIndex, 27);
    EXPECT_EQ(manager->FindPixelShader(L"ps_tex")->iSamplerCount, 8);
    EXPECT_EQ(manager->FindPixelShader(L"ps_alpha")->iSamplerCount, 0);
    const SPixelShaderMap* noDefault = manager->FindPixelShaderMap(L"NoDefault");
    ASSERT_NE(noDefault, nullptr);
    EXPECT_EQ(noDefault->pDefault, nullptr);
    EXPECT_EQ(manager->FindPixelShaderMap(L"Tex")->pAlphaColor, manager->FindPixelShader(L"ps_tex"));
    EXPECT_EQ(manager->FindPixelShaderMap(L"NoFile"), nullptr);
}

TEST_F(RenderSettingsGpu, MaterialValuesAsTheFileSpellsThem)
{
    ASSERT_TRUE(LoadXml(R"(
      <MATERIAL_DEFAULT>
        <Rasterezier><Fill>WIREFRAME</Fill></Rasterezier>
        <Stage Num="3"><AddressU>Wrap</AddressU></Stage>
      </MATERIAL_DEFAULT>
      <Material Name="A"><PixelShader>Tex</PixelShader>
        <Rasterezier><Cull>front</Cull><Fill>dotted</Fill><Lighting>True</Lighting></Rasterezier>
        <Blend><Enable>TRUE</Enable><SrcBlend>src_alpha</SrcBlend><DestBlend>nothing</DestBlend>
          <BlendOp>rev_subtract</BlendOp><AlphaTest>TRUE</AlphaTest><AlphaTestFunc>sometimes</AlphaTestFunc>
          <AlphaTestMask>128</AlphaTestMask></Blend>
        <Depth><Func>whatever</Func></Depth>
        <Stage Num="0"><MipFilter>POINT</MipFilter></Stage>
        <Stage Num="0"><AddressU>Wrap</AddressU></Stage>
        <Stage Num="1"><Unknown>1</Unknown></Stage>
        <Stage Num="x"><AddressU>Wrap</AddressU></Stage>
      </Material>
      <Material Name="B"><PixelShader>Tex</PixelShader>
        <Rasterezier><Cull>NONE</Cull></Rasterezier><Blend><AlphaTestMask>300</AlphaTestMask></Blend>
        <Stage Num="0"><AddressU>Clamp</AddressU><AddressV>Mirror</AddressV></Stage>
        <Stage Num="5"><AddressU>Wrap</AddressU></Stage>
      </Material>
      <Material Name="C"><Blend><AlphaTestMask></AlphaTestMask></Blend><Stage Num="0"><AddressU>Wrap</AddressU></Stage></Material>
      <Material Name="D"><PixelShader>Wide</PixelShader></Material>
    )"));
    CRenderSettingsWinClassic* a = Named(L"A");
    EXPECT_EQ(a->m_RasterizerDesc.cullMode, qorplatform::kGpuCullFront);
    EXPECT_EQ(a->m_RasterizerDesc.fillMode, qorplatform::kGpuFillWireframe);
    EXPECT_TRUE(a->m_Lighting);
    EXPECT_TRUE(a->m_BlendDesc.renderTarget[0].blendEnable);
    EXPECT_EQ(a->m_BlendDesc.renderTarget[0].srcBlend, qorplatform::kGpuBlendSrcAlpha);
    EXPECT_EQ(a->m_BlendDesc.renderTarget[0].destBlend, qorplatform::kGpuBlendZero);
    EXPECT_EQ(a->m_BlendDesc.renderTarget[0].blendOp, qorplatform::kGpuBlendOpRevSubtract);
    EXPECT_TRUE(a->m_AlphaTest);
    EXPECT_EQ(a->m_AlphaTestFunc, qorplatform::kGpuComparisonLessEqual);
    EXPECT_FLOAT_EQ(a->m_AlphaRef, 0.5f);
    EXPECT_EQ(a->m_DepthDesc.depthFunc, qorplatform::kGpuComparisonLessEqual);
    // The "Tex" map reads two samplers at most: stages 0 and 1, the first one given (the first record of its
    // number, the filter still linear), the second a default.
    ASSERT_EQ(a->m_Stages.size(), 2u);
    EXPECT_EQ(a->m_Stages[0].Desc.filter, qorplatform::kGpuFilterMinMagMipLinear);
    EXPECT_EQ(a->m_Stages[0].Desc.addressU, qorplatform::kGpuAddressClamp);
    EXPECT_EQ(a->m_Stages[1].iStage, 1);
    EXPECT_EQ(a->m_Stages[1].Desc.maxAnisotropy, 16u);

    CRenderSettingsWinClassic* b = Named(L"B");
    EXPECT_EQ(b->m_RasterizerDesc.cullMode, qorplatform::kGpuCullNone);
    EXPECT_FLOAT_EQ(b->m_AlphaRef, 1.0f);
    EXPECT_EQ(b->m_Stages[0].Desc.addressU, qorplatform::kGpuAddressClamp);
    EXPECT_EQ(b->m_Stages[0].Desc.addressV, qorplatform::kGpuAddressClamp);
    EXPECT_EQ(b->m_Stages.size(), 2u);

    // Without a pixel shader map a material has no stages.
    CRenderSettingsWinClassic* c = Named(L"C");
    EXPECT_FLOAT_EQ(c->m_AlphaRef, 0.0f);
    EXPECT_TRUE(c->m_Stages.empty());
}

TEST_F(RenderSettingsGpu, TemplateStagesReachMaterialsByNumber)
{
    const char* shaders = R"(
      <Shaders><Pixel>
        <Shader File="ps_extra" SamplerCount="4"/>
        <Shaders><Shader Name="Four"><Default File="ps_extra"/></Shader></Shaders>
      </Pixel></Shaders>
    )";
    ASSERT_TRUE(LoadXml(R"(
      <MATERIAL_DEFAULT><Stage Num="3"><AddressU>Wrap</AddressU></Stage></MATERIAL_DEFAULT>
      <Material Name="M"><PixelShader>Four</PixelShader><Stage Num="1"><AddressV>Wrap</AddressV></Stage></Material>
    )",
                        shaders));
    CRenderSettingsWinClassic* m = Named(L"M");
    ASSERT_EQ(m->m_Stages.size(), 4u);
    for (int k = 0; k < 4; ++k)
    {
        EXPECT_EQ(m->m_Stages[k].iStage, k);
    }
    EXPECT_EQ(m->m_Stages[1].Desc.addressV, qorplatform::kGpuAddressWrap);
    EXPECT_EQ(m->m_Stages[3].Desc.addressU, qorplatform::kGpuAddressWrap);
    EXPECT_EQ(m->m_Stages[2].Desc.addressU, qorplatform::kGpuAddressClamp);
}

TEST_F(RenderSettingsGpu, FilesThatCannotBeRead)
{
    LogCapture log;
    EXPECT_FALSE(manager->LoadSettingsFromXml(dir.Wide("missing.xml").c_str(), true));
    qortest::WriteFileBytes(dir / "other.xml", "<Other/>");
    EXPECT_FALSE(manager->LoadSettingsFromXml(dir.Wide("other.xml").c_str(), true));
    const std::string text = log.Text();
    EXPECT_THAT(text, HasSubstr("LoadSettingsFromXml. Load render setings from xml file "));
    EXPECT_THAT(text, HasSubstr("LoadSettingsFromXml. No find teg <Render>."));
    EXPECT_TRUE(manager->IsEmptyListShaders());

    // Without a device no shader is made: the settings load all the same.
    link->bNoDevice = true;
    ASSERT_TRUE(LoadXml("<Material Name=\"A\"><VertexShader>G</VertexShader></Material>"));
    EXPECT_TRUE(manager->IsEmptyListShaders());
    EXPECT_EQ(manager->GetRenderSettingsID(L"A"), 0);
}

TEST_F(RenderSettingsGpu, DrawsBindOnlyWhatChanged)
{
    ASSERT_TRUE(LoadXml(R"(
      <Material Name="A"><VertexShader>G</VertexShader><PixelShader>Tex</PixelShader>
        <Stage Num="0"><AddressU>Wrap</AddressU></Stage></Material>
      <Material Name="B"><VertexShader>G</VertexShader><PixelShader>Tex</PixelShader>
        <Depth><Enable>FALSE</Enable></Depth></Material>
    )"));
    info.iLastStage = 0;
    info.iTextureSlots[0] = 1;

    // Nothing bound: no device call, and the alpha material flag is dropped.
    manager->SetAlphaMaterial(true);
    EXPECT_TRUE(Draw(nullptr).empty());
    EXPECT_FALSE(manager->GetAlphaFlag());

    const std::vector<std::string> first = Draw(L"A");
    for (const char* call :
         {"OMSetDepthStencilState", "RSSetState", "OMSetBlendState", "VSSetShader", "PSSetShader", "PSSetSamplers 0"})
    {
        EXPECT_EQ(Starting(first, call), 1u) << call;
    }
    EXPECT_EQ(info.pVertexShader, manager->FindVertexShaderGroup(L"G")->Shaders[VS_DISABLELIGHT].get());
    EXPECT_EQ(info.pPixelShader, manager->FindPixelShader(L"ps_tex"));
    EXPECT_EQ(manager->GetCountBindRenderSettingsForFrame(), 1);
    EXPECT_EQ(manager->GetCountBindVSShadersForFrame(), 1);
    // Global culling is off at first: the back-culling setting is drawn without culling.
    EXPECT_FLOAT_EQ(info.fCull, 0.0f);

    // The same setting again: nothing. Its twin shares every state and shader: nothing either.
    EXPECT_TRUE(Draw(L"A").empty());
    EXPECT_TRUE(Draw(L"A_SR_SMOOTH").empty());
    EXPECT_EQ(manager->GetCountBindRenderSettingsForFrame(), 2);
    // Another setting that only differs in depth: only the depth state, and the sampler of its stage.
    const std::vector<std::string> depthOnly = Draw(L"B");
    EXPECT_EQ(Starting(depthOnly, "OMSetDepthStencilState"), 1u);
    EXPECT_EQ(Starting(depthOnly, "PSSetSamplers 0"), 1u);
    EXPECT_EQ(depthOnly.size(), 2u);

    // The alpha material flag: the alpha-blended variant and the map's alpha colour shader.
    const std::vector<std::string> alpha = Draw(L"B", true);
    EXPECT_EQ(Starting(alpha, "OMSetBlendState"), 1u);
    EXPECT_EQ(Starting(alpha, "PSSetShader"), 1u);
    EXPECT_EQ(info.pPixelShader, manager->FindPixelShader(L"ps_alpha"));
    // Vertex blending takes the group's blend variant.
    manager->SetEnableVertexBlend(true);
    const std::vector<std::string> blend = Draw(nullptr);
    EXPECT_THAT(blend, ::testing::ElementsAre(::testing::StartsWith("VSSetShader")));
    EXPECT_EQ(info.pVertexShader, manager->FindVertexShaderGroup(L"G")->Shaders[VS_BLEND_DISABLELIGHT].get());
    EXPECT_EQ(info.bVertexBlend, 1);
    // A change of the textures' slot layout walks the samplers again.
    info.iPrevTextureSlots[0] = 0;
    EXPECT_TRUE(Draw(nullptr).empty());

    // The frame's ClearTempInfo forgets what the context holds: the bound setting goes on it again in full.
    manager->ClearTempInfo();
    const std::vector<std::string> again = Draw(nullptr);
    for (const char* call : {"OMSetDepthStencilState", "RSSetState", "OMSetBlendState", "VSSetShader", "PSSetShader"})
    {
        EXPECT_EQ(Starting(again, call), 1u) << call;
    }
}

TEST_F(RenderSettingsGpu, ClampFlagSamplesWithClampedAddresses)
{
    ASSERT_TRUE(LoadXml(R"(
      <Material Name="A"><VertexShader>G</VertexShader><PixelShader>Tex</PixelShader>
        <Stage Num="0"><AddressU>Wrap</AddressU><AddressV>Wrap</AddressV></Stage></Material>
    )"));
    info.iLastStage = 0;
    info.iTextureSlots[0] = 1;
    info.iPrevTextureSlots[0] = 1;
    Draw(L"A");
    EXPECT_EQ(manager->GetCurrentSampler(0).Desc.addressU, qorplatform::kGpuAddressWrap);
    const std::vector<std::string> clamped = Draw(L"A", false, true);
    EXPECT_THAT(clamped, ::testing::ElementsAre(::testing::StartsWith("PSSetSamplers 0")));
    EXPECT_EQ(manager->GetCurrentSampler(0).Desc.addressU, qorplatform::kGpuAddressClamp);
    EXPECT_EQ(manager->GetCurrentSampler(0).Desc.addressV, qorplatform::kGpuAddressClamp);
    EXPECT_EQ(manager->GetCurrentSampler(0).Desc.addressW, qorplatform::kGpuAddressClamp);
    // States are shared through the caches: wrap and clamp samplers, one of each other state.
    EXPECT_EQ(manager->GetCountCachedStates(), 5u);
}

TEST_F(RenderSettingsGpu, HelperConstantsFollowCullLightingAndVertexBlending)
{
    ASSERT_TRUE(LoadXml(R"(
      <Material Name="Unlit"><VertexShader>G</VertexShader><PixelShader>Tex</PixelShader></Material>
      <Material Name="Lit"><VertexShader>G</VertexShader><PixelShader>Tex</PixelShader>
        <Rasterezier><Lighting>TRUE</Lighting></Rasterezier></Material>
      <Material Name="Front"><VertexShader>G</VertexShader><PixelShader>Tex</PixelShader>
        <Rasterezier><Cull>FRONT</Cull></Rasterezier></Material>
    )"));
    manager->SetGlobalCullModeEnable(true, false);
    info.iCountLights = 1;
    Draw(L"Unlit");
    link->stale.clear();
    // Both settings share one rasterizer state; the lighting still reaches the helper constants.
    Draw(L"Lit");
    EXPECT_THAT(link->stale, ::testing::ElementsAre(kConstantBufferHelpers));
    EXPECT_FLOAT_EQ(info.fLighting, 1.0f);
    EXPECT_EQ(info.pVertexShader, manager->FindVertexShaderGroup(L"G")->Shaders[VS_DIRECTIONLIGHT].get());
    link->stale.clear();
    Draw(L"Front");
    EXPECT_EQ(std::count(link->stale.begin(), link->stale.end(), kConstantBufferHelpers), 1);
    EXPECT_FLOAT_EQ(info.fCull, 1.0f);
    EXPECT_FLOAT_EQ(info.fLighting, 0.0f);

    // Any change of the blend factor, clamped or not, reaches the helper constants; the same factor does not.
    struct SCase
    {
        float given;
        float stored;
        size_t marks;
    };
    const SCase cases[] = {{0.25f, 0.25f, 1}, {0.25f, 0.25f, 0}, {1.5f, 1.0f, 1}, {-2.0f, 0.0f, 1}};
    for (const SCase& c : cases)
    {
        link->stale.clear();
        manager->SetVertexBlendFactor(c.given);
        EXPECT_FLOAT_EQ(manager->GetVertexBlendFactor(), c.stored);
        EXPECT_EQ(link->stale.size(), c.marks) << c.given;
    }
    link->stale.clear();
    manager->SetEnableVertexBlend(true);
    EXPECT_THAT(link->stale, ::testing::ElementsAre(kConstantBufferHelpers));
}

TEST_F(RenderSettingsGpu, DepthSwitchBindsOnceAndTheNextBindReappliesTheSetting)
{
    ASSERT_TRUE(
        LoadXml(R"(<Material Name="A"><VertexShader>G</VertexShader><PixelShader>Tex</PixelShader></Material>)"));
    Draw(L"A");
    link->Calls().clear();
    manager->SetZWriteEnable(false);
    manager->SetZWriteEnable(false);
    EXPECT_EQ(Starting(link->Calls(), "OMSetDepthStencilState"), 1u);
    EXPECT_FALSE(manager->GetCurrentDepthDesc().depthEnable);
    const std::vector<std::string> again = Draw(L"A");
    EXPECT_EQ(Starting(again, "OMSetDepthStencilState"), 1u);
    EXPECT_TRUE(manager->GetCurrentDepthDesc().depthEnable);
}

TEST_F(RenderSettingsGpu, MissingShadersAreReportedWhenTheSettingIsApplied)
{
    const char* shaders = R"(
      <Shaders><Vertex><Shaders Name="G"><Shader File="disablelight"/></Shaders></Vertex>
      <Pixel><Shader File="ps_plain"/><Shaders><Shader Name="Plain"><Default File="ps_plain"/></Shader>
        <Shader Name="Empty"/></Shaders></Pixel></Shaders>
    )";
    ASSERT_TRUE(LoadXml(R"(
      <Material Name="A"><VertexShader>G</VertexShader><PixelShader>Plain</PixelShader></Material>
      <Material Name="NoShaders"><Rasterezier><Lighting>TRUE</Lighting></Rasterezier><PixelShader>Empty</PixelShader></Material>
    )",
                        shaders));
    Draw(L"A");
    info.iCountLights = 1;
    LogCapture log;
    const std::vector<std::string> calls = Draw(L"NoShaders");
    const std::string text = log.Text();
    EXPECT_THAT(text, HasSubstr("CRenderSettingsManagerWinClassic::PreDraw. Null vertex shader for render settings "
                                "name NoShaders"));
    EXPECT_THAT(text, HasSubstr("CRenderSettingsManagerWinClassic::PreDraw. Null pixel shader for render settings "
                                "name NoShaders"));
    EXPECT_EQ(Starting(calls, "VSSetShader"), 0u);
    EXPECT_EQ(Starting(calls, "PSSetShader"), 0u);
}

TEST_F(RenderSettingsGpu, DeviceLossReleasesAndRemakesShadersAndStates)
{
    ASSERT_TRUE(
        LoadXml(R"(<Material Name="A"><VertexShader>G</VertexShader><PixelShader>Tex</PixelShader></Material>)"));
    manager->BindRenderSettings(manager->GetRenderSettingsID(L"A"), 0, false, false, false);
    Draw(nullptr);
    ASSERT_TRUE(manager->PreReInit());
    EXPECT_EQ(manager->GetCountCachedStates(), 0u);
    EXPECT_FALSE(manager->FindPixelShader(L"ps_tex")->pShader);
    EXPECT_EQ(Named(L"A")->m_DepthState, nullptr);

    link->NewDevice();
    link->Calls().clear();
    ASSERT_TRUE(manager->ReInit());
    EXPECT_EQ(Starting(link->Calls(), "CreatePixelShader"), 3u);
    EXPECT_EQ(Starting(link->Calls(), "CreateVertexShader"), 4u);
    EXPECT_TRUE(manager->FindPixelShader(L"ps_tex")->pShader);
    // The bound setting goes on the new context in full at the next draw.
    const std::vector<std::string> calls = Draw(nullptr);
    EXPECT_EQ(Starting(calls, "OMSetDepthStencilState"), 1u);
    EXPECT_EQ(Starting(calls, "VSSetShader"), 1u);

    // Without a device nothing is made, and that is no failure.
    ASSERT_TRUE(manager->PreReInit());
    link->bNoDevice = true;
    link->Calls().clear();
    EXPECT_TRUE(manager->ReInit());
    EXPECT_EQ(Starting(link->Calls(), "Create"), 0u);
}
