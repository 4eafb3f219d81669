#pragma once
// A hidden window shared by the tests of a suite, a device with its back buffer and depth buffer bound per test,
// and small helpers to draw with GLSL shaders and read pixels back.

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "gpu/GpuDevice.h"
#include "support/GlTestWindow.h"

namespace gputest
{

using qortest::SPixel;

// Transposes a row-major matrix, as callers do before they write one into a constant buffer.
std::vector<float> Transposed(const float matrix[16]);
extern const float kIdentity[16];

class GpuTest : public ::testing::Test
{
protected:
    static constexpr uint32_t kSize = 64;

    static void SetUpTestSuite();
    static void TearDownTestSuite();
    void SetUp() override;
    void TearDown() override;

    // Makes a device, its back-buffer and depth views, binds them and a full viewport.
    void CreateDevice();

    std::shared_ptr<qorplatform::CGpuBuffer> MakeBuffer(uint32_t bindFlags, const void* data, uint32_t bytes);
    std::shared_ptr<qorplatform::CGpuVertexShader> MakeVertexShader(const std::string& source);
    std::shared_ptr<qorplatform::CGpuPixelShader> MakePixelShader(const std::string& source);
    std::shared_ptr<qorplatform::CGpuInputLayout> MakeLayout(const std::string& declaration,
                                                             const std::string& vertexSource);

    // Binds the colour shaders (position, colour; matrix in vertex slot 0) and the matrix.
    void UseColorShaders(const float matrix[16] = kIdentity);
    // Draws a triangle list of x, y, z, r, g, b, a vertices.
    void DrawColored(const std::vector<float>& vertices);
    void Clear(float r, float g, float b, float a);
    std::vector<SPixel> ReadBack();
    SPixel At(const std::vector<SPixel>& pixels, uint32_t x, uint32_t y) { return pixels[y * kSize + x]; }

    static qorplatform::WindowHandle s_Window;

    std::shared_ptr<qorplatform::CGpuSwapChain> m_pSwapChain;
    std::shared_ptr<qorplatform::CGpuDevice> m_pDevice;
    std::shared_ptr<qorplatform::CGpuContext> m_pContext;
    std::shared_ptr<qorplatform::CGpuTexture2D> m_pBackBuffer;
    std::shared_ptr<qorplatform::CGpuRenderTargetView> m_pTarget;
    std::shared_ptr<qorplatform::CGpuDepthStencilView> m_pDepth;
    std::shared_ptr<qorplatform::CGpuBuffer> m_pMatrix;
    std::shared_ptr<qorplatform::CGpuVertexShader> m_pColorVertex;
    std::shared_ptr<qorplatform::CGpuPixelShader> m_pColorPixel;
    std::shared_ptr<qorplatform::CGpuInputLayout> m_pColorLayout;
};

// A vertex shader that reads every input of a named declaration, as the engine's declaration shaders do.
std::string DeclarationShaderSource(const std::string& declaration);

inline ::testing::AssertionResult Near(SPixel actual, SPixel expected)
{
    return qortest::Near(actual, expected, 2);
}

} // namespace gputest
