// The whole-program tests' GPU layer that draws only the frames read back: each scenario runs once drawing every
// frame as it comes and once deferred, and both must read back the same pixels.

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <memory>
#include <vector>

#include "GpuTestSupport.h"
#include "gpu/GpuPlatformNull.h"
#include "support/DeferredDrawGpu.h"

using namespace qorplatform;

namespace gputest
{
namespace
{

const char* kTexturedVertex = R"(#version 330 core
in vec3 POSITION0;
in vec2 TEXCOORD0;
out vec2 vTex;
void main() { gl_Position = vec4(POSITION0, 1.0); vTex = TEXCOORD0; }
)";
const char* kTexturedPixel = R"(#version 330 core
in vec2 vTex;
uniform sampler2D Texture0;
out vec4 outColor;
void main() { outColor = texture(Texture0, vTex); }
)";

// Half a unit to the left and to the right (row vectors: the move is in the last row).
const float kLeft[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, -0.5f, 0, 0, 1};
const float kRight[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0.5f, 0, 0, 1};

// A triangle around the origin, half a unit wide, in one colour.
std::vector<float> Triangle(float r, float g, float b)
{
    return {-0.25f, -0.25f, 0.5f, r, g, b, 1, 0, 0.25f, 0.5f, r, g, b, 1, 0.25f, -0.25f, 0.5f, r, g, b, 1};
}

class DeferredDrawTest : public GpuTest
{
protected:
    void SetUp() override {}
    void TearDown() override
    {
        GpuTest::TearDown();
        SetGpuPlatform(nullptr);
    }

    // The scenario on a new device of the layer, drawing every frame or not; what it returns is its picture.
    std::vector<SPixel> Run(bool drawEveryPass, const std::function<std::vector<SPixel>()>& scenario)
    {
        m_pColorVertex.reset();
        m_pColorPixel.reset();
        m_pColorLayout.reset();
        m_pMatrix.reset();
        m_pVertices.reset();
        m_pTexturedVertex.reset();
        m_pTexturedPixel.reset();
        m_pTexturedLayout.reset();
        m_pSampler.reset();
        m_pQuad.reset();
        m_pPlatform = std::make_unique<qortest::CDeferredDrawPlatform>(drawEveryPass);
        SetGpuPlatform(m_pPlatform.get());
        CreateDevice();
        return scenario();
    }

    // Draws a triangle list from one vertex buffer that is rewritten before each draw.
    void DrawFromUpdatedBuffer(const std::vector<float>& vertices)
    {
        if (!m_pVertices)
        {
            m_pVertices = MakeBuffer(kGpuBindVertexBuffer, nullptr, static_cast<uint32_t>(vertices.size() * 4));
        }
        m_pContext->UpdateSubresource(m_pVertices.get(), vertices.data());
        CGpuBuffer* raw = m_pVertices.get();
        const uint32_t stride = 28, offset = 0;
        m_pContext->IASetVertexBuffers(0, 1, &raw, &stride, &offset);
        m_pContext->Draw(static_cast<uint32_t>(vertices.size() / 7), 0);
    }

    // Binds the textured shaders and a point sampler, and draws the whole target from `view`.
    void DrawTextured(CGpuShaderResourceView* view)
    {
        if (!m_pTexturedVertex)
        {
            m_pTexturedVertex = MakeVertexShader(kTexturedVertex);
            m_pTexturedPixel = MakePixelShader(kTexturedPixel);
            m_pTexturedLayout = MakeLayout("XYZTex1", kTexturedVertex);
            SGpuSamplerDesc samplerDesc;
            samplerDesc.filter = kGpuFilterMinMagMipPoint;
            EXPECT_EQ(m_pDevice->CreateSamplerState(samplerDesc, m_pSampler), kGpuOk);
            const std::vector<float> quad = {-1, 1,  0.5f, 0, 0, 1,  1,  0.5f, 1, 0, 1,  -1, 0.5f, 1, 1,
                                             -1, 1,  0.5f, 0, 0, 1,  -1, 0.5f, 1, 1, -1, -1, 0.5f, 0, 1};
            m_pQuad = MakeBuffer(kGpuBindVertexBuffer, quad.data(), static_cast<uint32_t>(quad.size() * 4));
        }
        CGpuBuffer* raw = m_pQuad.get();
        const uint32_t stride = 20, offset = 0;
        m_pContext->IASetVertexBuffers(0, 1, &raw, &stride, &offset);
        m_pContext->IASetInputLayout(m_pTexturedLayout.get());
        m_pContext->IASetPrimitiveTopology(EGpuTopology::TriangleList);
        m_pContext->VSSetShader(m_pTexturedVertex.get());
        m_pContext->PSSetShader(m_pTexturedPixel.get());
        CGpuSamplerState* sampler = m_pSampler.get();
        m_pContext->PSSetShaderResources(0, 1, &view);
        m_pContext->PSSetSamplers(0, 1, &sampler);
        m_pContext->Draw(6, 0);
    }

    std::shared_ptr<CGpuTexture2D> MakeTexture(uint32_t bindFlags, const uint8_t* texel)
    {
        SGpuTexture2DDesc desc;
        desc.width = texel != nullptr ? 1 : kSize;
        desc.height = desc.width;
        desc.format = EGpuFormat::B8G8R8A8Unorm;
        desc.bindFlags = bindFlags;
        SGpuSubresourceData data{texel, 4};
        std::shared_ptr<CGpuTexture2D> texture;
        EXPECT_EQ(m_pDevice->CreateTexture2D(desc, texel != nullptr ? &data : nullptr, texture), kGpuOk);
        return texture;
    }

    void ClearFrame(float r, float g, float b)
    {
        Clear(r, g, b, 1);
        m_pContext->ClearDepthStencilView(m_pDepth.get(), kGpuClearDepth, 1.0f, 0);
    }
    void Present() { EXPECT_EQ(m_pSwapChain->Present(0, 0), kGpuOk); }
    const qortest::SDeferredDrawCounts& Counts() const { return m_pPlatform->Counts(); }

    std::unique_ptr<qortest::CDeferredDrawPlatform> m_pPlatform;
    std::shared_ptr<CGpuBuffer> m_pVertices;
    std::shared_ptr<CGpuVertexShader> m_pTexturedVertex;
    std::shared_ptr<CGpuPixelShader> m_pTexturedPixel;
    std::shared_ptr<CGpuInputLayout> m_pTexturedLayout;
    std::shared_ptr<CGpuSamplerState> m_pSampler;
    std::shared_ptr<CGpuBuffer> m_pQuad;
};

const SPixel kBlackOnly{0, 0, 0, 255};
const SPixel kRedOnly{0, 0, 255, 255};
const SPixel kGreenOnly{0, 255, 0, 255};
const SPixel kBlueOnly{255, 0, 0, 255};

// Every byte equal; otherwise how many pixels differ.
::testing::AssertionResult SamePixels(const std::vector<SPixel>& actual, const std::vector<SPixel>& expected)
{
    if (actual.size() != expected.size())
    {
        return ::testing::AssertionFailure() << actual.size() << " pixels, not " << expected.size();
    }
    size_t differing = 0;
    for (size_t i = 0; i < actual.size(); ++i)
    {
        differing += std::memcmp(&actual[i], &expected[i], sizeof(SPixel)) != 0 ? 1 : 0;
    }
    if (differing != 0)
    {
        return ::testing::AssertionFailure() << differing << " of " << actual.size() << " pixels differ";
    }
    return ::testing::AssertionSuccess();
}

TEST_F(DeferredDrawTest, BuffersUpdatedBetweenDrawsAndAfterThePresentReplayWithTheBytesEachDrawSaw)
{
    auto scenario = [this]
    {
        // One constant buffer and one vertex buffer, each rewritten between the two draws of the frame.
        ClearFrame(0, 0, 0);
        UseColorShaders(kLeft);
        DrawFromUpdatedBuffer(Triangle(1, 0, 0));
        UseColorShaders(kRight);
        DrawFromUpdatedBuffer(Triangle(0, 1, 0));
        Present();
        // Both are rewritten again before the read: the picture read is still the one presented.
        UseColorShaders(kIdentity);
        m_pContext->UpdateSubresource(m_pVertices.get(), Triangle(0, 0, 1).data());
        std::vector<SPixel> pixels = ReadBack();
        // A frame read in its middle draws with the newest bytes, then with bytes written during the frame.
        ClearFrame(0, 0, 0);
        CGpuBuffer* raw = m_pVertices.get();
        const uint32_t stride = 28, offset = 0;
        m_pContext->IASetVertexBuffers(0, 1, &raw, &stride, &offset);
        m_pContext->Draw(3, 0);
        UseColorShaders(kLeft);
        DrawFromUpdatedBuffer(Triangle(1, 0, 0));
        std::vector<SPixel> middle = ReadBack();
        Present();
        pixels.insert(pixels.end(), middle.begin(), middle.end());
        return pixels;
    };
    const std::vector<SPixel> eager = Run(true, scenario);
    const std::vector<SPixel> deferred = Run(false, scenario);
    EXPECT_TRUE(SamePixels(deferred, eager));
    const std::vector<SPixel> first(eager.begin(), eager.begin() + kSize * kSize);
    const std::vector<SPixel> second(eager.begin() + kSize * kSize, eager.end());
    EXPECT_TRUE(Near(At(first, 16, 32), kRedOnly));
    EXPECT_TRUE(Near(At(first, 48, 32), kGreenOnly));
    EXPECT_TRUE(Near(At(first, 32, 32), kBlackOnly));
    EXPECT_TRUE(Near(At(second, 16, 32), kRedOnly));
    EXPECT_TRUE(Near(At(second, 32, 32), kBlueOnly));
    EXPECT_EQ(Counts().framesEager, 1);
    EXPECT_EQ(Counts().framesReplayed, 1);
}

TEST_F(DeferredDrawTest, RangeUpdatesBetweenDrawsReplayWithTheBytesEachDrawSaw)
{
    // Two triangles in one buffer; the first one's bytes are rewritten by ranges, the second's only in frame 1 and
    // after frame 4.
    const uint32_t triangleBytes = 3 * 28;
    auto updateFirst = [&](float r, float g, float b)
    {
        const SGpuBox first{0, 0, triangleBytes, 1};
        m_pContext->UpdateSubresource(m_pVertices.get(), &first, Triangle(r, g, b).data());
    };
    auto drawFirst = [&](const float* matrix)
    {
        UseColorShaders(matrix);
        CGpuBuffer* raw = m_pVertices.get();
        const uint32_t stride = 28, offset = 0;
        m_pContext->IASetVertexBuffers(0, 1, &raw, &stride, &offset);
        m_pContext->Draw(3, 0);
    };
    auto drawBoth = [&]
    {
        drawFirst(kLeft);
        UseColorShaders(kRight);
        m_pContext->Draw(3, 3);
    };
    auto scenario = [&]
    {
        std::vector<float> both = Triangle(1, 1, 1);
        const std::vector<float> second = Triangle(0, 1, 0);
        both.insert(both.end(), second.begin(), second.end());
        m_pVertices = MakeBuffer(kGpuBindVertexBuffer, both.data(), 2 * triangleBytes);
        // Frame 1: the second triangle's range alone, drawn on the right.
        ClearFrame(0, 0, 0);
        const SGpuBox secondRange{triangleBytes, 0, 2 * triangleBytes, 1};
        m_pContext->UpdateSubresource(m_pVertices.get(), &secondRange, Triangle(0, 0, 1).data());
        UseColorShaders(kRight);
        CGpuBuffer* raw = m_pVertices.get();
        const uint32_t stride = 28, offset = 0;
        m_pContext->IASetVertexBuffers(0, 1, &raw, &stride, &offset);
        m_pContext->Draw(3, 3);
        updateFirst(0, 0, 1);
        Present();
        // Frame 2: the first triangle as it was before the frame, then twice rewritten, each drawn elsewhere; a
        // range written after the present must not reach the picture read.
        ClearFrame(0, 0, 0);
        drawFirst(kLeft);
        updateFirst(1, 0, 0);
        drawFirst(kIdentity);
        updateFirst(0, 1, 0);
        drawFirst(kRight);
        Present();
        updateFirst(1, 1, 1);
        std::vector<SPixel> pixels = ReadBack();
        // Frame 3, read in its middle: it draws with the newest bytes.
        ClearFrame(0, 0, 0);
        drawFirst(kLeft);
        std::vector<SPixel> middle = ReadBack();
        Present();
        pixels.insert(pixels.end(), middle.begin(), middle.end());
        // Frame 4 draws both triangles; both ranges are rewritten after its present, in a pass that draws nothing
        // (its updates are kept in no frame's list): frame 4 read then sees neither, and frame 5, read in its
        // middle, both.
        ClearFrame(0, 0, 0);
        drawBoth();
        Present();
        updateFirst(0, 1, 0);
        m_pContext->UpdateSubresource(m_pVertices.get(), &secondRange, Triangle(1, 0, 0).data());
        Present();
        middle = ReadBack();
        pixels.insert(pixels.end(), middle.begin(), middle.end());
        ClearFrame(0, 0, 0);
        drawBoth();
        middle = ReadBack();
        Present();
        pixels.insert(pixels.end(), middle.begin(), middle.end());
        return pixels;
    };
    const std::vector<SPixel> eager = Run(true, scenario);
    const std::vector<SPixel> deferred = Run(false, scenario);
    EXPECT_TRUE(SamePixels(deferred, eager));
    const auto picture = [&eager](size_t index)
    { return std::vector<SPixel>(eager.begin() + index * kSize * kSize, eager.begin() + (index + 1) * kSize * kSize); };
    const std::vector<SPixel> second = picture(0);
    const std::vector<SPixel> third = picture(1);
    EXPECT_TRUE(Near(At(second, 16, 32), kBlueOnly));
    EXPECT_TRUE(Near(At(second, 32, 32), kRedOnly));
    EXPECT_TRUE(Near(At(second, 48, 32), kGreenOnly));
    EXPECT_TRUE(Near(At(third, 16, 32), SPixel{255, 255, 255, 255}));
    const std::vector<SPixel> fourth = picture(2);
    const std::vector<SPixel> fifth = picture(3);
    EXPECT_TRUE(Near(At(fourth, 16, 32), SPixel{255, 255, 255, 255}));
    EXPECT_TRUE(Near(At(fourth, 48, 32), kBlueOnly));
    EXPECT_TRUE(Near(At(fifth, 16, 32), kGreenOnly));
    EXPECT_TRUE(Near(At(fifth, 48, 32), kRedOnly));
    EXPECT_EQ(Counts().framesReplayed, 2);
    EXPECT_EQ(Counts().framesEager, 2);
}

TEST_F(DeferredDrawTest, ASkippedFramesBindingsReachTheNextFrameAndReadsDrawOnlyTheLastOne)
{
    auto scenario = [this]
    {
        // Everything is bound in the first frame; the second binds nothing and the third presents nothing.
        ClearFrame(0, 0, 1);
        UseColorShaders(kLeft);
        DrawColored(Triangle(1, 0, 0));
        Present();
        ClearFrame(0, 1, 0);
        m_pContext->Draw(3, 0);
        Present();
        Present();
        return ReadBack();
    };
    const std::vector<SPixel> eager = Run(true, scenario);
    const std::vector<SPixel> deferred = Run(false, scenario);
    EXPECT_TRUE(SamePixels(deferred, eager));
    EXPECT_TRUE(Near(At(eager, 16, 32), kRedOnly));
    EXPECT_TRUE(Near(At(eager, 48, 32), kGreenOnly));
    EXPECT_EQ(Counts().framesPresented, 3);
    EXPECT_EQ(Counts().framesEager, 0);
    EXPECT_EQ(Counts().framesReplayed, 1);
}

TEST_F(DeferredDrawTest, ARenderToTextureFrameIsDrawnAsItComes)
{
    auto scenario = [this]
    {
        std::shared_ptr<CGpuTexture2D> canvas = MakeTexture(kGpuBindRenderTarget | kGpuBindShaderResource, nullptr);
        std::shared_ptr<CGpuRenderTargetView> canvasTarget;
        std::shared_ptr<CGpuShaderResourceView> canvasView;
        EXPECT_EQ(m_pDevice->CreateRenderTargetView(canvas, canvasTarget), kGpuOk);
        EXPECT_EQ(m_pDevice->CreateShaderResourceView(canvas, canvasView), kGpuOk);
        // Frame one paints the canvas, then shows it; frame two only shows it.
        m_pContext->OMSetRenderTargets(canvasTarget.get(), nullptr);
        const float blue[4] = {0, 0, 1, 1};
        m_pContext->ClearRenderTargetView(canvasTarget.get(), blue);
        UseColorShaders(kRight);
        DrawColored(Triangle(1, 0, 0));
        m_pContext->OMSetRenderTargets(m_pTarget.get(), m_pDepth.get());
        ClearFrame(0, 0, 0);
        DrawTextured(canvasView.get());
        Present();
        ClearFrame(0, 0, 0);
        DrawTextured(canvasView.get());
        Present();
        return ReadBack();
    };
    const std::vector<SPixel> eager = Run(true, scenario);
    const std::vector<SPixel> deferred = Run(false, scenario);
    EXPECT_TRUE(SamePixels(deferred, eager));
    EXPECT_TRUE(Near(At(eager, 48, 32), kRedOnly));
    EXPECT_TRUE(Near(At(eager, 16, 32), kBlueOnly));
    EXPECT_EQ(Counts().framesEager, 1);
    EXPECT_EQ(Counts().framesReplayed, 1);
}

TEST_F(DeferredDrawTest, TheLastFrameIsDrawnBeforeATextureItReadsChanges)
{
    auto scenario = [this]
    {
        const uint8_t red[4] = {0, 0, 255, 255};
        const uint8_t green[4] = {0, 255, 0, 255};
        std::shared_ptr<CGpuTexture2D> texture = MakeTexture(kGpuBindShaderResource, red);
        std::shared_ptr<CGpuShaderResourceView> view;
        EXPECT_EQ(m_pDevice->CreateShaderResourceView(texture, view), kGpuOk);
        ClearFrame(0, 0, 0);
        DrawTextured(view.get());
        Present();
        m_pContext->UpdateSubresource(texture.get(), 0, nullptr, green, 4);
        return ReadBack();
    };
    const std::vector<SPixel> eager = Run(true, scenario);
    const std::vector<SPixel> deferred = Run(false, scenario);
    EXPECT_TRUE(SamePixels(deferred, eager));
    EXPECT_TRUE(Near(At(eager, 32, 32), kRedOnly));
    EXPECT_EQ(Counts().framesReplayed, 1);
}

TEST(DeferredDrawNull, FramesNobodyReadsAreNeverDrawn)
{
    CGpuPlatformNull null;
    qortest::CDeferredDrawPlatform platform(false, &null);
    SGpuSwapChainDesc desc;
    desc.width = 4;
    desc.height = 4;
    std::shared_ptr<CGpuSwapChain> chain;
    std::shared_ptr<CGpuDevice> device;
    std::shared_ptr<CGpuContext> context;
    ASSERT_EQ(platform.CreateDeviceAndSwapChain(EGpuDriverType::Software, desc, chain, device, context), kGpuOk);
    std::shared_ptr<CGpuTexture2D> back;
    std::shared_ptr<CGpuRenderTargetView> target;
    ASSERT_EQ(chain->GetBuffer(0, back), kGpuOk);
    ASSERT_EQ(device->CreateRenderTargetView(back, target), kGpuOk);
    context->OMSetRenderTargets(target.get(), nullptr);
    for (int frame = 0; frame < 5; ++frame)
    {
        const float grey[4] = {0.1f * static_cast<float>(frame), 0, 0, 1};
        context->ClearRenderTargetView(target.get(), grey);
        context->Draw(3, 0);
        context->Draw(6, 0);
        EXPECT_EQ(chain->Present(0, 0), kGpuOk);
    }
    EXPECT_EQ(null.journal->Count("Draw"), 0u);
    EXPECT_EQ(null.journal->Count("ClearRenderTargetView"), 0u);
    uint8_t pixels[4 * 4 * 4] = {};
    ASSERT_EQ(context->ReadTexture2D(back.get(), 0, pixels, 16), kGpuOk);
    EXPECT_EQ(null.journal->Count("Draw"), 2u);
    EXPECT_EQ(null.journal->Count("ClearRenderTargetView"), 1u);
    EXPECT_EQ(pixels[2], 102);
    // A second read finds the frame drawn already.
    ASSERT_EQ(context->ReadTexture2D(back.get(), 0, pixels, 16), kGpuOk);
    EXPECT_EQ(null.journal->Count("Draw"), 2u);
    EXPECT_EQ(null.journal->Count("Present 0 0"), 0u);
    EXPECT_EQ(platform.Counts().framesPresented, 5);
}

} // namespace
} // namespace gputest
