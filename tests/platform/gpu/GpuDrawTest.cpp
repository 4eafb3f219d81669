// The OpenGL backend on the software renderer: what is drawn lands where the layer's conventions say.

#include "GpuTestSupport.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "gpu/GpuVertexDeclarations.h"

using namespace qorplatform;

namespace gputest
{

namespace
{
const SPixel kRed{0, 0, 255, 255};
const SPixel kGreen{0, 255, 0, 255};
const SPixel kBlue{255, 0, 0, 255};
const SPixel kBlack{0, 0, 0, 255};

// A rectangle of two triangles, clockwise on the screen, at depth z.
std::vector<float> Quad(float left, float top, float right, float bottom, float z, float r, float g, float b,
                        float a = 1.0f)
{
    return {left, top, z, r, g, b, a, right, top,    z, r, g, b, a, right, bottom, z, r, g, b, a,
            left, top, z, r, g, b, a, right, bottom, z, r, g, b, a, left,  bottom, z, r, g, b, a};
}
} // namespace

TEST_F(GpuTest, ClearedBackBufferReadsBackAsBgraRowsFromTheTop)
{
    Clear(1.0f, 0.5f, 0.0f, 1.0f);
    std::vector<SPixel> pixels = ReadBack();
    EXPECT_TRUE(Near(At(pixels, 0, 0), SPixel{0, 128, 255, 255}));
    EXPECT_TRUE(Near(At(pixels, kSize - 1, kSize - 1), SPixel{0, 128, 255, 255}));
    EXPECT_EQ(m_pSwapChain->Present(0, 0), kGpuOk);
    EXPECT_EQ(m_pSwapChain->Present(0, kGpuPresentTest), kGpuOk);
    // The back buffer keeps its picture after presenting.
    EXPECT_TRUE(Near(At(ReadBack(), 5, 5), SPixel{0, 128, 255, 255}));
}

TEST_F(GpuTest, TriangleLandsWhereTheRowVectorMatrixPutsIt)
{
    Clear(0, 0, 0, 1);
    UseColorShaders();
    // The top-left quarter of the screen in clip space.
    DrawColored(Quad(-1.0f, 1.0f, 0.0f, 0.0f, 0.5f, 1, 0, 0));
    std::vector<SPixel> pixels = ReadBack();
    EXPECT_TRUE(Near(At(pixels, 8, 8), kRed));
    EXPECT_TRUE(Near(At(pixels, 56, 8), kBlack));
    EXPECT_TRUE(Near(At(pixels, 8, 56), kBlack));

    // The translation sits in the fourth row: the same quad moves to the bottom-right quarter.
    Clear(0, 0, 0, 1);
    const float move[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 1, -1, 0, 1};
    UseColorShaders(move);
    DrawColored(Quad(-1.0f, 1.0f, 0.0f, 0.0f, 0.5f, 0, 1, 0));
    pixels = ReadBack();
    EXPECT_TRUE(Near(At(pixels, 56, 56), kGreen));
    EXPECT_TRUE(Near(At(pixels, 8, 8), kBlack));
}

// A read lands in the caller's rows at the caller's pitch, top row first, and leaves the bytes between rows alone:
// from the frame being drawn, from the picture kept after a present, and from a texture's own storage.
TEST_F(GpuTest, ReadingBackKeepsTheCallersPitchAndRowOrder)
{
    Clear(0, 0, 0, 1);
    UseColorShaders();
    DrawColored(Quad(-1.0f, 1.0f, 0.0f, 0.0f, 0.5f, 1, 0, 0));
    DrawColored(Quad(0.0f, 0.0f, 1.0f, -1.0f, 0.5f, 0, 1, 0));

    std::vector<uint8_t> texels(kSize * kSize * 4);
    for (uint32_t y = 0; y < kSize; ++y)
    {
        for (uint32_t x = 0; x < kSize; ++x)
        {
            uint8_t* t = &texels[(y * kSize + x) * 4];
            t[0] = static_cast<uint8_t>(y);
            t[1] = static_cast<uint8_t>(x);
            t[2] = 7;
            t[3] = 255;
        }
    }
    SGpuTexture2DDesc desc;
    desc.width = kSize;
    desc.height = kSize;
    desc.format = EGpuFormat::B8G8R8A8Unorm;
    std::shared_ptr<CGpuTexture2D> texture;
    ASSERT_EQ(m_pDevice->CreateTexture2D(desc, nullptr, texture), kGpuOk);
    m_pContext->UpdateSubresource(texture.get(), 0, nullptr, texels.data(), kSize * 4);

    const uint32_t rowBytes = kSize * 4;
    for (const bool presented : {false, true})
    {
        if (presented)
        {
            ASSERT_EQ(m_pSwapChain->Present(0, 0), kGpuOk);
        }
        for (const uint32_t pitch : {rowBytes, rowBytes + 8, rowBytes + 3})
        {
            SCOPED_TRACE((presented ? "presented, pitch " : "drawing, pitch ") + std::to_string(pitch));
            std::vector<uint8_t> read(pitch * kSize, 0xAB);
            ASSERT_EQ(m_pContext->ReadTexture2D(m_pBackBuffer.get(), 0, read.data(), pitch), kGpuOk);
            const auto pixel = [&](uint32_t x, uint32_t y)
            {
                const uint8_t* p = &read[y * pitch + x * 4];
                return SPixel{p[0], p[1], p[2], p[3]};
            };
            EXPECT_TRUE(Near(pixel(8, 8), kRed));
            EXPECT_TRUE(Near(pixel(56, 56), kGreen));
            EXPECT_TRUE(Near(pixel(56, 8), kBlack));
            EXPECT_TRUE(Near(pixel(8, 56), kBlack));
            for (uint32_t y = 0; y < kSize; ++y)
            {
                ASSERT_TRUE(std::all_of(read.begin() + y * pitch + rowBytes, read.begin() + (y + 1) * pitch,
                                        [](uint8_t b) { return b == 0xAB; }))
                    << "the gap after row " << y;
            }
        }
    }
    for (const uint32_t pitch : {rowBytes, rowBytes + 8, rowBytes + 3})
    {
        SCOPED_TRACE("texture, pitch " + std::to_string(pitch));
        std::vector<uint8_t> read(pitch * kSize, 0xAB);
        ASSERT_EQ(m_pContext->ReadTexture2D(texture.get(), 0, read.data(), pitch), kGpuOk);
        for (uint32_t y = 0; y < kSize; ++y)
        {
            ASSERT_EQ(0, std::memcmp(&read[y * pitch], &texels[y * rowBytes], rowBytes)) << "row " << y;
            ASSERT_TRUE(std::all_of(read.begin() + y * pitch + rowBytes, read.begin() + (y + 1) * pitch,
                                    [](uint8_t b) { return b == 0xAB; }))
                << "the gap after row " << y;
        }
    }
}

TEST_F(GpuTest, ViewportCountsFromTheTop)
{
    Clear(0, 0, 0, 1);
    SGpuViewport viewport;
    viewport.topLeftX = 0;
    viewport.topLeftY = 0;
    viewport.width = kSize / 2;
    viewport.height = kSize / 2;
    m_pContext->RSSetViewports(1, &viewport);
    UseColorShaders();
    DrawColored(Quad(-1, 1, 1, -1, 0.5f, 0, 0, 1));
    std::vector<SPixel> pixels = ReadBack();
    EXPECT_TRUE(Near(At(pixels, 10, 10), kBlue));
    EXPECT_TRUE(Near(At(pixels, 10, 50), kBlack));
    EXPECT_TRUE(Near(At(pixels, 50, 10), kBlack));
}

// The scissor rectangle counts from the top like the viewport, keeps draws inside it, and leaves clears and the
// present whole; released, draws reach everywhere again.
TEST_F(GpuTest, ScissorKeepsDrawsInsideItsRectangleButNotClears)
{
    Clear(0, 0, 0, 1);
    const SGpuRect scissor{8, 4, 24, 12};
    m_pContext->RSSetScissorRect(&scissor);
    UseColorShaders();
    DrawColored(Quad(-1, 1, 1, -1, 0.5f, 0, 0, 1));
    std::vector<SPixel> pixels = ReadBack();
    EXPECT_TRUE(Near(At(pixels, 8, 4), kBlue));
    EXPECT_TRUE(Near(At(pixels, 23, 11), kBlue));
    EXPECT_TRUE(Near(At(pixels, 7, 8), kBlack));
    EXPECT_TRUE(Near(At(pixels, 24, 8), kBlack));
    EXPECT_TRUE(Near(At(pixels, 16, 3), kBlack));
    EXPECT_TRUE(Near(At(pixels, 16, 12), kBlack));
    EXPECT_TRUE(Near(At(pixels, 56, 56), kBlack));

    // A clear and a present while it is set still cover the whole target.
    Clear(1, 0, 0, 1);
    EXPECT_EQ(m_pSwapChain->Present(0, 0), kGpuOk);
    pixels = ReadBack();
    EXPECT_TRUE(Near(At(pixels, 56, 56), kRed));
    EXPECT_TRUE(Near(At(pixels, 2, 2), kRed));

    m_pContext->RSSetScissorRect(nullptr);
    DrawColored(Quad(-1, 1, 1, -1, 0.5f, 0, 1, 0));
    pixels = ReadBack();
    EXPECT_TRUE(Near(At(pixels, 56, 56), kGreen));
    EXPECT_TRUE(Near(At(pixels, 2, 2), kGreen));
}

TEST_F(GpuTest, ClipDepthRunsFromZeroToOne)
{
    Clear(0, 0, 0, 1);
    UseColorShaders();
    DrawColored(Quad(-1, 1, 1, -1, 0.6f, 0, 1, 0));
    DrawColored(Quad(-1, 1, 0, -1, 0.4f, 1, 0, 0)); // nearer: drawn over the left half
    DrawColored(Quad(-1, 1, 1, -1, 0.5f, 0, 0, 1)); // behind the red half, in front of the green one
    DrawColored(Quad(-1, 1, 1, 0, -0.2f, 1, 1, 1)); // in front of the near plane: clipped
    std::vector<SPixel> pixels = ReadBack();
    EXPECT_TRUE(Near(At(pixels, 10, 10), kRed));
    EXPECT_TRUE(Near(At(pixels, 50, 10), kBlue));
    EXPECT_TRUE(Near(At(pixels, 50, 50), kBlue));
}

// The back buffer here has the window's size, so frames go straight into the window and the depth texture bound
// with it stands for the window's depth: a depth texture bound in its place must bring its content, and the one
// it replaces must keep what was drawn.
TEST_F(GpuTest, DepthTexturesTakeTurnsStandingForTheWindowsDepth)
{
    SGpuTexture2DDesc depthDesc;
    depthDesc.width = kSize;
    depthDesc.height = kSize;
    depthDesc.format = EGpuFormat::D24UnormS8Uint;
    depthDesc.bindFlags = kGpuBindDepthStencil;
    std::shared_ptr<CGpuTexture2D> otherTexture;
    std::shared_ptr<CGpuDepthStencilView> other;
    ASSERT_EQ(m_pDevice->CreateTexture2D(depthDesc, nullptr, otherTexture), kGpuOk);
    ASSERT_EQ(m_pDevice->CreateDepthStencilView(otherTexture, other), kGpuOk);
    // Cleared to the nearest depth while not bound: bound, it holds everything back.
    m_pContext->ClearDepthStencilView(other.get(), kGpuClearDepth, 0.0f, 0);
    m_pContext->OMSetRenderTargets(m_pTarget.get(), other.get());
    Clear(0, 0, 0, 1);
    UseColorShaders();
    DrawColored(Quad(-1, 1, 1, -1, 0.5f, 1, 0, 0));
    EXPECT_TRUE(Near(At(ReadBack(), 32, 32), kBlack));
    // Cleared while bound, it lets the left half in at 0.5.
    m_pContext->ClearDepthStencilView(other.get(), kGpuClearDepth, 1.0f, 0);
    DrawColored(Quad(-1, 1, 0, -1, 0.5f, 1, 0, 0));
    EXPECT_TRUE(Near(At(ReadBack(), 16, 32), kRed));

    // The first depth buffer comes back as it was left (cleared to 1 when the test began)...
    m_pContext->OMSetRenderTargets(m_pTarget.get(), m_pDepth.get());
    DrawColored(Quad(-1, 1, 1, -1, 0.7f, 0, 0, 1));
    std::vector<SPixel> pixels = ReadBack();
    EXPECT_TRUE(Near(At(pixels, 16, 32), kBlue));
    EXPECT_TRUE(Near(At(pixels, 48, 32), kBlue));
    // ...and so does the second: its left half holds 0.5, its right half 1.
    m_pContext->OMSetRenderTargets(m_pTarget.get(), other.get());
    DrawColored(Quad(-1, 1, 1, -1, 0.6f, 0, 1, 0));
    pixels = ReadBack();
    EXPECT_TRUE(Near(At(pixels, 16, 32), kBlue));
    EXPECT_TRUE(Near(At(pixels, 48, 32), kGreen));
}

// A clear of depth alone may take the stencil with it only while nothing reads the stencil: once a frame sets it
// on purpose, the stencil outlives later clears of depth.
TEST_F(GpuTest, ClearingDepthAloneKeepsAStencilSetOnPurpose)
{
    Clear(0, 0, 0, 1);
    UseColorShaders();
    m_pContext->ClearDepthStencilView(m_pDepth.get(), kGpuClearDepth, 1.0f, 0);
    m_pContext->ClearDepthStencilView(m_pDepth.get(), kGpuClearStencil, 1.0f, 1);
    m_pContext->ClearDepthStencilView(m_pDepth.get(), kGpuClearDepth, 1.0f, 0);
    SGpuDepthStencilDesc desc;
    desc.stencilEnable = true;
    desc.frontFace.func = kGpuComparisonEqual;
    desc.backFace.func = kGpuComparisonEqual;
    std::shared_ptr<CGpuDepthStencilState> state;
    ASSERT_EQ(m_pDevice->CreateDepthStencilState(desc, state), kGpuOk);
    m_pContext->OMSetDepthStencilState(state.get(), 1);
    DrawColored(Quad(-1, 1, 0, -1, 0.5f, 1, 0, 0)); // the stencil holds 1: let in
    m_pContext->OMSetDepthStencilState(state.get(), 0);
    DrawColored(Quad(0, 1, 1, -1, 0.5f, 0, 1, 0)); // 1 is not 0: held back
    m_pContext->OMSetDepthStencilState(nullptr, 0);
    std::vector<SPixel> pixels = ReadBack();
    EXPECT_TRUE(Near(At(pixels, 16, 32), kRed));
    EXPECT_TRUE(Near(At(pixels, 48, 32), kBlack));
    // Depth itself was cleared: a draw at 0.5 still passes where nothing was drawn.
    DrawColored(Quad(0, 1, 1, -1, 0.5f, 0, 0, 1));
    EXPECT_TRUE(Near(At(ReadBack(), 48, 32), kBlue));
}

TEST_F(GpuTest, ClockwiseTrianglesFaceTheViewer)
{
    Clear(0, 0, 0, 1);
    UseColorShaders();
    // Top-right half, clockwise on the screen: drawn under the default back-face culling.
    DrawColored({-1, 1, 0.5f, 1, 0, 0, 1, 1, 1, 0.5f, 1, 0, 0, 1, 1, -1, 0.5f, 1, 0, 0, 1});
    // Bottom-left half, counter-clockwise: culled.
    DrawColored({-1, 1, 0.5f, 0, 1, 0, 1, -1, -1, 0.5f, 0, 1, 0, 1, 1, -1, 0.5f, 0, 1, 0, 1});
    std::vector<SPixel> pixels = ReadBack();
    EXPECT_TRUE(Near(At(pixels, 56, 8), kRed));
    EXPECT_TRUE(Near(At(pixels, 8, 56), kBlack));

    SGpuRasterizerDesc noCull;
    noCull.cullMode = kGpuCullNone;
    std::shared_ptr<CGpuRasterizerState> state;
    ASSERT_EQ(m_pDevice->CreateRasterizerState(noCull, state), kGpuOk);
    m_pContext->RSSetState(state.get());
    DrawColored({-1, 1, 0.4f, 0, 1, 0, 1, -1, -1, 0.4f, 0, 1, 0, 1, 1, -1, 0.4f, 0, 1, 0, 1});
    EXPECT_TRUE(Near(At(ReadBack(), 8, 56), kGreen));
}

TEST_F(GpuTest, AlphaBlendingMixesWithTheTarget)
{
    Clear(0, 0, 1, 1);
    UseColorShaders();
    SGpuBlendDesc desc;
    desc.renderTarget[0].blendEnable = true;
    desc.renderTarget[0].srcBlend = kGpuBlendSrcAlpha;
    desc.renderTarget[0].destBlend = kGpuBlendInvSrcAlpha;
    std::shared_ptr<CGpuBlendState> blend;
    ASSERT_EQ(m_pDevice->CreateBlendState(desc, blend), kGpuOk);
    const float factor[4] = {1, 1, 1, 1};
    m_pContext->OMSetBlendState(blend.get(), factor, 0xFFFFFFFF);
    DrawColored(Quad(-1, 1, 1, -1, 0.5f, 1, 0, 0, 0.5f));
    EXPECT_TRUE(Near(At(ReadBack(), 32, 32), SPixel{128, 0, 128, 128}, 3));
}

TEST_F(GpuTest, TexturesKeepTheirFirstRowAtTheTopAndTheirBytesInBgraOrder)
{
    const char* vertex = R"(#version 330 core
in vec3 POSITION0;
in vec2 TEXCOORD0;
out vec2 vTex;
void main() { gl_Position = vec4(POSITION0, 1.0); vTex = TEXCOORD0; }
)";
    const char* pixel = R"(#version 330 core
in vec2 vTex;
uniform sampler2D Texture1;
layout(std140) uniform Tint0 { vec4 Tint; };
out vec4 outColor;
void main() { outColor = texture(Texture1, vTex) * Tint; }
)";
    // Rows from the top: blue, green / red, white with alpha 0 (a format without alpha reads it as 1).
    const uint8_t texels[16] = {255, 0, 0, 255, 0, 255, 0, 255, 0, 0, 255, 255, 255, 255, 255, 0};
    SGpuTexture2DDesc desc;
    desc.width = 2;
    desc.height = 2;
    desc.format = EGpuFormat::B8G8R8X8Unorm;
    SGpuSubresourceData data{texels, 8};
    std::shared_ptr<CGpuTexture2D> texture;
    ASSERT_EQ(m_pDevice->CreateTexture2D(desc, &data, texture), kGpuOk);
    std::shared_ptr<CGpuShaderResourceView> view;
    ASSERT_EQ(m_pDevice->CreateShaderResourceView(texture, view), kGpuOk);
    SGpuSamplerDesc samplerDesc;
    samplerDesc.filter = kGpuFilterMinMagMipPoint;
    std::shared_ptr<CGpuSamplerState> sampler;
    ASSERT_EQ(m_pDevice->CreateSamplerState(samplerDesc, sampler), kGpuOk);

    auto vs = MakeVertexShader(vertex);
    auto ps = MakePixelShader(pixel);
    auto layout = MakeLayout("XYZTex1", vertex);
    const float tint[4] = {1, 1, 1, 1};
    auto tintBuffer = MakeBuffer(kGpuBindConstantBuffer, tint, 16);
    // Slot 0 of the vertex stage holds another buffer: the stages' slots are apart.
    const float zeros[16] = {};
    auto other = MakeBuffer(kGpuBindConstantBuffer, zeros, 64);
    const std::vector<float> quad = {-1, 1, 0.5f, 0, 0, 1, 1,  0.5f, 1, 0, 1,  -1, 0.5f, 1, 1,
                                     -1, 1, 0.5f, 0, 0, 1, -1, 0.5f, 1, 1, -1, -1, 0.5f, 0, 1};
    auto vertices = MakeBuffer(kGpuBindVertexBuffer, quad.data(), static_cast<uint32_t>(quad.size() * 4));

    CGpuBuffer* raw = vertices.get();
    const uint32_t stride = 20, offset = 0;
    m_pContext->IASetVertexBuffers(0, 1, &raw, &stride, &offset);
    m_pContext->IASetInputLayout(layout.get());
    m_pContext->IASetPrimitiveTopology(EGpuTopology::TriangleList);
    m_pContext->VSSetShader(vs.get());
    m_pContext->PSSetShader(ps.get());
    CGpuBuffer* tintRaw = tintBuffer.get();
    CGpuBuffer* otherRaw = other.get();
    m_pContext->PSSetConstantBuffers(0, 1, &tintRaw);
    m_pContext->VSSetConstantBuffers(0, 1, &otherRaw);
    CGpuShaderResourceView* rawView = view.get();
    CGpuSamplerState* rawSampler = sampler.get();
    m_pContext->PSSetShaderResources(1, 1, &rawView);
    m_pContext->PSSetSamplers(1, 1, &rawSampler);
    m_pContext->Draw(6, 0);

    std::vector<SPixel> pixels = ReadBack();
    EXPECT_TRUE(Near(At(pixels, 10, 10), kBlue));
    EXPECT_TRUE(Near(At(pixels, 50, 10), kGreen));
    EXPECT_TRUE(Near(At(pixels, 10, 50), kRed));
    EXPECT_TRUE(Near(At(pixels, 50, 50), SPixel{255, 255, 255, 255}));

    // A box of the level is replaced; the texture reads back as stored.
    const uint8_t black[4] = {0, 0, 0, 0};
    SGpuBox box{1, 1, 2, 2};
    m_pContext->UpdateSubresource(texture.get(), 0, &box, black, 4);
    uint8_t back[16] = {};
    ASSERT_EQ(m_pContext->ReadTexture2D(texture.get(), 0, back, 8), kGpuOk);
    EXPECT_EQ(back[0], 255); // blue stays at the top-left
    EXPECT_EQ(back[12], 0);
    EXPECT_EQ(back[13], 0);
    m_pContext->ClearDepthStencilView(m_pDepth.get(), kGpuClearDepth, 1.0f, 0);
    m_pContext->Draw(6, 0);
    EXPECT_TRUE(Near(At(ReadBack(), 50, 50), kBlack));
}

TEST_F(GpuTest, MipLevelsAreGeneratedFromTheTopLevel)
{
    std::vector<uint8_t> texels(4 * 4 * 4);
    for (size_t i = 0; i < texels.size(); i += 4)
    {
        texels[i] = 200; // blue
        texels[i + 3] = 255;
    }
    SGpuTexture2DDesc desc;
    desc.width = 4;
    desc.height = 4;
    desc.mipLevels = 0;
    desc.format = EGpuFormat::B8G8R8A8Unorm;
    desc.miscFlags = kGpuMiscGenerateMips;
    std::shared_ptr<CGpuTexture2D> texture;
    ASSERT_EQ(m_pDevice->CreateTexture2D(desc, nullptr, texture), kGpuOk);
    EXPECT_EQ(texture->GetDesc().mipLevels, 3u);
    m_pContext->UpdateSubresource(texture.get(), 0, nullptr, texels.data(), 16);
    std::shared_ptr<CGpuShaderResourceView> view;
    ASSERT_EQ(m_pDevice->CreateShaderResourceView(texture, view), kGpuOk);
    m_pContext->GenerateMips(view.get());
    uint8_t smallest[4] = {};
    ASSERT_EQ(m_pContext->ReadTexture2D(texture.get(), 2, smallest, 4), kGpuOk);
    EXPECT_NEAR(smallest[0], 200, 2);
    EXPECT_EQ(smallest[3], 255);
}

TEST_F(GpuTest, InputLayoutsMustGiveEveryInputTheShaderReads)
{
    const std::string reader = DeclarationShaderSource("XYZNormalDiffuse");
    const SGpuVertexDeclaration* small = FindGpuVertexDeclaration("XYZNormal");
    std::shared_ptr<CGpuInputLayout> layout;
    EXPECT_EQ(m_pDevice->CreateInputLayout(small->elements.data(), static_cast<uint32_t>(small->elements.size()),
                                           reader.data(), reader.size(), layout),
              kGpuErrorInvalidArg);
    EXPECT_FALSE(layout);
    EXPECT_NE(m_pDevice->GetLastMessage().find("COLOR0"), std::string::npos);

    SGpuInputElementDesc unknown{"TANGENT", 0, EGpuFormat::R32G32B32Float, 0, 0, kGpuInputPerVertexData, 0};
    EXPECT_EQ(m_pDevice->CreateInputLayout(&unknown, 1, reader.data(), reader.size(), layout), kGpuErrorInvalidArg);

    // Every declaration of the engine makes a layout against a shader that reads all of its inputs.
    for (const SGpuVertexDeclaration& declaration : GetGpuVertexDeclarations())
    {
        const std::string source = DeclarationShaderSource(declaration.name);
        EXPECT_EQ(m_pDevice->CreateInputLayout(declaration.elements.data(),
                                               static_cast<uint32_t>(declaration.elements.size()), source.data(),
                                               source.size(), layout),
                  kGpuOk)
            << declaration.name << ": " << m_pDevice->GetLastMessage();
    }
}

TEST_F(GpuTest, ShaderThatDoesNotCompileIsRefusedWithTheCompilersWords)
{
    const std::string broken = "#version 330 core\nvoid main() { gl_Position = undefinedThing; }\n";
    std::shared_ptr<CGpuVertexShader> shader;
    EXPECT_EQ(m_pDevice->CreateVertexShader(broken.data(), broken.size(), shader), kGpuErrorInvalidArg);
    EXPECT_FALSE(shader);
    EXPECT_NE(m_pDevice->GetLastMessage().find("undefinedThing"), std::string::npos);
}

TEST_F(GpuTest, ForcedLossFailsPresentAndCreationUntilANewDeviceIsMade)
{
    m_pDevice->ForceDeviceLoss();
    EXPECT_EQ(m_pDevice->GetDeviceRemovedReason(), kGpuErrorDeviceRemoved);
    EXPECT_EQ(m_pSwapChain->Present(0, kGpuPresentTest), kGpuErrorDeviceRemoved);
    EXPECT_EQ(m_pSwapChain->Present(1, 0), kGpuErrorDeviceRemoved);
    EXPECT_EQ(m_pSwapChain->ResizeBuffers(2, 32, 32, EGpuFormat::B8G8R8A8Unorm, 0), kGpuErrorDeviceRemoved);
    std::shared_ptr<CGpuBuffer> buffer;
    SGpuBufferDesc desc;
    desc.byteWidth = 16;
    desc.bindFlags = kGpuBindVertexBuffer;
    EXPECT_EQ(m_pDevice->CreateBuffer(desc, nullptr, buffer), kGpuErrorDeviceRemoved);

    // Objects of the lost device go away with it; a new device on the same window draws again.
    m_pColorVertex.reset();
    m_pColorPixel.reset();
    m_pColorLayout.reset();
    m_pMatrix.reset();
    m_pContext->ClearState();
    m_pTarget.reset();
    m_pDepth.reset();
    m_pBackBuffer.reset();
    m_pSwapChain.reset();
    m_pContext.reset();
    m_pDevice.reset();
    CreateDevice();
    Clear(0, 0, 0, 1);
    UseColorShaders();
    DrawColored(Quad(-1, 1, 1, -1, 0.5f, 1, 0, 0));
    EXPECT_TRUE(Near(At(ReadBack(), 32, 32), kRed));
}

TEST_F(GpuTest, ResizeMakesANewBackBuffer)
{
    ASSERT_EQ(m_pSwapChain->ResizeBuffers(2, 32, 16, EGpuFormat::Unknown, 0), kGpuOk);
    std::shared_ptr<CGpuTexture2D> buffer;
    ASSERT_EQ(m_pSwapChain->GetBuffer(0, buffer), kGpuOk);
    EXPECT_NE(buffer, m_pBackBuffer);
    EXPECT_EQ(buffer->GetDesc().width, 32u);
    EXPECT_EQ(buffer->GetDesc().height, 16u);
    // A size of 0 takes the window's.
    ASSERT_EQ(m_pSwapChain->ResizeBuffers(2, 0, 0, EGpuFormat::Unknown, 0), kGpuOk);
    SGpuSwapChainDesc desc;
    m_pSwapChain->GetDesc(desc);
    EXPECT_EQ(desc.width, kSize);
    EXPECT_EQ(desc.height, kSize);
}

// One blend by the source's alpha taken twice leaves, in every byte of the target (its colour and its alpha), what
// two blends of the same draw leave, whichever way the alpha channel is blended, in the back buffer and in a render
// target; within two levels of rounding (the two blends round twice, the one blend once). The quad's corners carry
// alphas 0 to 1, so that its pixels see many. A pixel shader whose colour output cannot be told is drawn twice by the
// plain blend.
TEST_F(GpuTest, BlendingBySourceAlphaTakenTwiceLeavesWhatTwoBlendsLeave)
{
    UseColorShaders();
    // Corners top-left, top-right, bottom-right, bottom-left, each with its own colour and alpha.
    const float corner[4][7] = {{-1, 1, 0.5f, 1.0f, 0.2f, 0.0f, 0.0f},
                                {1, 1, 0.5f, 0.1f, 0.9f, 0.3f, 0.35f},
                                {1, -1, 0.5f, 0.6f, 0.4f, 1.0f, 1.0f},
                                {-1, -1, 0.5f, 0.0f, 0.7f, 0.8f, 0.7f}};
    std::vector<float> quad;
    for (const int c : {0, 1, 2, 0, 2, 3})
    {
        quad.insert(quad.end(), corner[c], corner[c] + 7);
    }
    std::shared_ptr<CGpuTexture2D> canvas;
    SGpuTexture2DDesc canvasDesc;
    canvasDesc.width = kSize;
    canvasDesc.height = kSize;
    canvasDesc.format = EGpuFormat::B8G8R8A8Unorm;
    canvasDesc.bindFlags = kGpuBindRenderTarget | kGpuBindShaderResource;
    ASSERT_EQ(m_pDevice->CreateTexture2D(canvasDesc, nullptr, canvas), kGpuOk);
    std::shared_ptr<CGpuRenderTargetView> canvasTarget;
    ASSERT_EQ(m_pDevice->CreateRenderTargetView(canvas, canvasTarget), kGpuOk);
    // Two colour outputs: not one that the variant can be made for.
    std::shared_ptr<CGpuPixelShader> twoOutputs = MakePixelShader(R"(#version 330 core
in vec4 vColor;
layout(location = 0) out vec4 outColor;
layout(location = 1) out vec4 spare;
void main()
{
    outColor = vColor;
    spare = vec4(0.0);
}
)");
    ASSERT_TRUE(twoOutputs);

    struct SAlphaBlend
    {
        const char* name;
        uint32_t src, dest;
        uint8_t mask;
        // How far the alpha channel may round apart: set, kept or not written, it is the same byte.
        int alphaTolerance;
    };
    const SAlphaBlend alphaBlends[] = {
        {"alpha set to the source's", kGpuBlendOne, kGpuBlendZero, kGpuColorWriteAll, 0},
        {"alpha kept", kGpuBlendZero, kGpuBlendOne, kGpuColorWriteAll, 0},
        {"alpha blended as the colours", kGpuBlendSrcAlpha, kGpuBlendInvSrcAlpha, kGpuColorWriteAll, 2},
        {"alpha not written", kGpuBlendOne, kGpuBlendZero, 0x7, 0},
    };
    const float factor[4] = {1, 1, 1, 1};
    const float background[4] = {0.2f, 0.6f, 0.9f, 0.35f};
    // Both draws of a pair reach every pixel.
    SGpuDepthStencilDesc noDepth;
    noDepth.depthEnable = false;
    std::shared_ptr<CGpuDepthStencilState> depthOff;
    ASSERT_EQ(m_pDevice->CreateDepthStencilState(noDepth, depthOff), kGpuOk);
    m_pContext->OMSetDepthStencilState(depthOff.get(), 0);
    for (const SAlphaBlend& alpha : alphaBlends)
    {
        SGpuBlendDesc once;
        once.renderTarget[0].blendEnable = true;
        once.renderTarget[0].srcBlend = kGpuBlendSrcAlpha;
        once.renderTarget[0].destBlend = kGpuBlendInvSrcAlpha;
        once.renderTarget[0].srcBlendAlpha = alpha.src;
        once.renderTarget[0].destBlendAlpha = alpha.dest;
        once.renderTarget[0].renderTargetWriteMask = alpha.mask;
        SGpuBlendDesc twice = once;
        const auto taken = [](uint32_t f) {
            return f == kGpuBlendSrcAlpha      ? kGpuBlendSrcAlphaTwice
                   : f == kGpuBlendInvSrcAlpha ? kGpuBlendInvSrcAlphaTwice
                                               : f;
        };
        twice.renderTarget[0].srcBlend = taken(once.renderTarget[0].srcBlend);
        twice.renderTarget[0].destBlend = taken(once.renderTarget[0].destBlend);
        twice.renderTarget[0].srcBlendAlpha = taken(once.renderTarget[0].srcBlendAlpha);
        twice.renderTarget[0].destBlendAlpha = taken(once.renderTarget[0].destBlendAlpha);
        std::shared_ptr<CGpuBlendState> onceState, twiceState;
        ASSERT_EQ(m_pDevice->CreateBlendState(once, onceState), kGpuOk);
        ASSERT_EQ(m_pDevice->CreateBlendState(twice, twiceState), kGpuOk);

        for (const bool backBuffer : {true, false})
        {
            CGpuRenderTargetView* target = backBuffer ? m_pTarget.get() : canvasTarget.get();
            CGpuTexture2D* texture = backBuffer ? m_pBackBuffer.get() : canvas.get();
            const auto picture = [&](CGpuBlendState* state, int draws, CGpuPixelShader* pixel)
            {
                m_pContext->OMSetRenderTargets(target, backBuffer ? m_pDepth.get() : nullptr);
                m_pContext->ClearRenderTargetView(target, background);
                m_pContext->OMSetBlendState(state, factor, 0xFFFFFFFF);
                m_pContext->PSSetShader(pixel);
                for (int i = 0; i < draws; ++i)
                {
                    DrawColored(quad);
                }
                std::vector<SPixel> pixels(kSize * kSize);
                EXPECT_EQ(m_pContext->ReadTexture2D(texture, 0, pixels.data(), kSize * 4), kGpuOk);
                return pixels;
            };
            const std::string where = std::string(alpha.name) + (backBuffer ? ", back buffer" : ", render target");
            const std::vector<SPixel> two = picture(onceState.get(), 2, m_pColorPixel.get());
            const std::vector<SPixel> one = picture(twiceState.get(), 1, m_pColorPixel.get());
            const std::vector<SPixel> single = picture(onceState.get(), 1, m_pColorPixel.get());
            const std::vector<SPixel> fallback = picture(twiceState.get(), 1, twoOutputs.get());
            int largest[4] = {};
            int apartFromSingle = 0;
            for (size_t i = 0; i < two.size(); ++i)
            {
                const uint8_t* a = &two[i].b;
                const uint8_t* b = &one[i].b;
                const uint8_t* c = &single[i].b;
                for (int k = 0; k < 4; ++k)
                {
                    largest[k] = std::max(largest[k], std::abs(a[k] - b[k]));
                    apartFromSingle = std::max(apartFromSingle, std::abs(a[k] - c[k]));
                }
                ASSERT_EQ(std::memcmp(&fallback[i], &two[i], 4), 0) << where << ": fallback, pixel " << i;
            }
            EXPECT_LE(std::max({largest[0], largest[1], largest[2]}), 2) << where;
            EXPECT_LE(largest[3], alpha.alphaTolerance) << where;
            EXPECT_GT(apartFromSingle, 20) << where << ": two blends differ from one";
        }
    }
    m_pContext->OMSetRenderTargets(m_pTarget.get(), m_pDepth.get());
    m_pContext->OMSetDepthStencilState(nullptr, 0);
    EXPECT_EQ(m_pDevice->GetLastMessage(), "");
}

// A range update writes its bytes and no others, and draws as a whole update of the same content does; ranges
// that are empty, reach past the end or come without data change nothing.
TEST_F(GpuTest, ARangeUpdateDrawsAsTheWholeUpdateOfTheSameBytes)
{
    UseColorShaders();
    std::vector<float> vertices = Quad(-1.0f, 1.0f, 0.0f, 0.0f, 0.5f, 1, 0, 0);
    const std::vector<float> second = Quad(0.0f, 0.0f, 1.0f, -1.0f, 0.5f, 0, 1, 0);
    vertices.insert(vertices.end(), second.begin(), second.end());
    const uint32_t bytes = static_cast<uint32_t>(vertices.size() * sizeof(float));
    std::shared_ptr<CGpuBuffer> buffer = MakeBuffer(kGpuBindVertexBuffer, vertices.data(), bytes);
    const auto draw = [&](CGpuBuffer* from)
    {
        Clear(0, 0, 0, 1);
        m_pContext->ClearDepthStencilView(m_pDepth.get(), kGpuClearDepth, 1.0f, 0);
        const uint32_t stride = 28, offset = 0;
        m_pContext->IASetVertexBuffers(0, 1, &from, &stride, &offset);
        m_pContext->Draw(12, 0);
        return ReadBack();
    };
    const auto same = [](const std::vector<SPixel>& a, const std::vector<SPixel>& b)
    { return a.size() == b.size() && std::memcmp(a.data(), b.data(), a.size() * sizeof(SPixel)) == 0; };
    const std::vector<SPixel> before = draw(buffer.get());
    ASSERT_TRUE(Near(At(before, 8, 8), kRed));
    ASSERT_TRUE(Near(At(before, 56, 56), kGreen));

    const SGpuBox bad[] = {{0, 0, 0, 1}, {96, 0, 40, 1}, {0, 0, bytes + 4, 1}, {bytes, 0, bytes + 1, 1}};
    for (const SGpuBox& box : bad)
    {
        m_pContext->UpdateSubresource(buffer.get(), &box, vertices.data());
    }
    m_pContext->UpdateSubresource(buffer.get(), nullptr, vertices.data());
    const SGpuBox fine{0, 0, 4, 1};
    m_pContext->UpdateSubresource(buffer.get(), &fine, nullptr);
    EXPECT_NE(m_pDevice->GetLastMessage().find("buffer update"), std::string::npos);
    EXPECT_TRUE(same(draw(buffer.get()), before));

    // The second quad moves to the top right and turns blue: its six vertices, the second half of the buffer.
    const std::vector<float> moved = Quad(0.0f, 1.0f, 1.0f, 0.0f, 0.5f, 0, 0, 1);
    std::copy(moved.begin(), moved.end(), vertices.begin() + 42);
    const SGpuBox half{bytes / 2, 0, bytes, 1};
    m_pContext->UpdateSubresource(buffer.get(), &half, vertices.data() + 42);
    const std::vector<SPixel> ranged = draw(buffer.get());
    EXPECT_TRUE(Near(At(ranged, 8, 8), kRed));
    EXPECT_TRUE(Near(At(ranged, 56, 8), kBlue));
    EXPECT_TRUE(Near(At(ranged, 56, 56), kBlack));
    std::shared_ptr<CGpuBuffer> whole = MakeBuffer(kGpuBindVertexBuffer, nullptr, bytes);
    m_pContext->UpdateSubresource(whole.get(), vertices.data());
    EXPECT_TRUE(same(draw(whole.get()), ranged));
}

} // namespace gputest
