// The table of the engine's 44 vertex layouts and the semantic locations that shaders read them by.

#include <gtest/gtest.h>

#include <string>

#include "gpu/GpuDevice.h"
#include "gpu/GpuVertexDeclarations.h"

using namespace qorplatform;

namespace
{
std::string Describe(const SGpuInputElementDesc& e)
{
    return std::string(e.semanticName) + std::to_string(e.semanticIndex) + "@" + std::to_string(e.inputSlot) + "+" +
           std::to_string(e.alignedByteOffset) + "/" + std::to_string(GpuFormatSize(e.format));
}

std::string DescribeAll(const std::string& name)
{
    const SGpuVertexDeclaration* declaration = FindGpuVertexDeclaration(name);
    if (declaration == nullptr)
    {
        return "missing";
    }
    std::string text;
    for (const SGpuInputElementDesc& e : declaration->elements)
    {
        text += (text.empty() ? "" : " ") + Describe(e);
    }
    text += " |";
    for (uint32_t stride : declaration->strides)
    {
        text += " " + std::to_string(stride);
    }
    return text;
}
} // namespace

TEST(GpuDeclarations, BuildOrderPairsEachPlainLayoutWithItsTwinThenTheBlendWeightLayouts)
{
    const auto& all = GetGpuVertexDeclarations();
    ASSERT_EQ(all.size(), 44u);
    EXPECT_EQ(all[0].name, "XYZ");
    EXPECT_EQ(all[1].name, "XYZ_Blend");
    EXPECT_EQ(all[8].name, "XYZTex1");
    EXPECT_EQ(all[22].name, "XYZNormal_Tex1");
    EXPECT_EQ(all[23].name, "XYZNormal_Tex1_Blend");
    EXPECT_EQ(all[37].name, "XYZNormal_Diffuse_Tex3_Blend");
    EXPECT_EQ(all[38].name, "XYZB1Normal");
    EXPECT_EQ(all[43].name, "XYZB3Normal_Tex1");
    for (size_t i = 38; i < all.size(); ++i)
    {
        EXPECT_EQ(FindGpuVertexDeclaration(all[i].name + "_Blend"), nullptr) << all[i].name;
    }
}

TEST(GpuDeclarations, ElementsOffsetsAndStrides)
{
    struct SCase
    {
        const char* name;
        const char* expected;
    };
    const SCase cases[] = {
        {"XYZ", "POSITION0@0+0/12 | 12"},
        {"XYZNormalDiffuseTex2",
         "POSITION0@0+0/12 NORMAL0@0+12/12 COLOR0@0+24/16 TEXCOORD0@0+40/8 TEXCOORD1@0+48/8 | 56"},
        {"XYZDiffuseTex1", "POSITION0@0+0/12 COLOR0@0+12/16 TEXCOORD0@0+28/8 | 36"},
        {"XYZNormal_Diffuse_Tex2",
         "POSITION0@0+0/12 NORMAL0@0+12/12 COLOR0@1+0/16 TEXCOORD0@2+0/8 TEXCOORD1@3+0/8 | 24 16 8 8"},
        {"XYZB3Normal_Tex1",
         "POSITION0@0+0/12 BLENDWEIGHT0@0+12/4 BLENDWEIGHT1@0+16/4 BLENDWEIGHT2@0+20/4 NORMAL0@0+24/12 "
         "TEXCOORD0@1+0/8 | 36 8"},
        // Twins: stream 0, the same again one semantic index up in stream 1, the rest one stream up.
        {"XYZNormal_Tex1_Blend", "POSITION0@0+0/12 NORMAL0@0+12/12 POSITION1@1+0/12 NORMAL1@1+12/12 TEXCOORD0@2+0/8 "
                                 "| 24 24 8"},
        {"XYZNormalTex2_Blend", "POSITION0@0+0/12 NORMAL0@0+12/12 TEXCOORD0@0+24/8 TEXCOORD1@0+32/8 "
                                "POSITION1@1+0/12 NORMAL1@1+12/12 TEXCOORD2@1+24/8 TEXCOORD3@1+32/8 | 40 40"},
        {"XYZTex1_Diffuse_Blend",
         "POSITION0@0+0/12 TEXCOORD0@0+12/8 POSITION1@1+0/12 TEXCOORD1@1+12/8 COLOR0@2+0/16 | 20 20 16"},
        {"XYZNormal_Diffuse_Tex3_Blend",
         "POSITION0@0+0/12 NORMAL0@0+12/12 POSITION1@1+0/12 NORMAL1@1+12/12 COLOR0@2+0/16 TEXCOORD0@3+0/8 "
         "TEXCOORD1@4+0/8 TEXCOORD2@5+0/8 | 24 24 16 8 8 8"},
    };
    for (const SCase& c : cases)
    {
        EXPECT_EQ(DescribeAll(c.name), c.expected) << c.name;
    }
}

TEST(GpuDeclarations, EverySemanticOfTheTableHasItsOwnShaderInput)
{
    for (const SGpuVertexDeclaration& declaration : GetGpuVertexDeclarations())
    {
        std::vector<CGpuInputLayout::SElement> resolved;
        EXPECT_EQ(ResolveGpuInputElements(declaration.elements.data(),
                                          static_cast<uint32_t>(declaration.elements.size()), resolved),
                  kGpuOk)
            << declaration.name;
    }
    EXPECT_STREQ(GpuSemanticInputName(GpuSemanticLocation("texcoord", 3)), "TEXCOORD3");
    EXPECT_EQ(GpuSemanticLocation("TEXCOORD", 4), -1);
    EXPECT_EQ(GpuSemanticLocation(nullptr, 0), -1);
}
