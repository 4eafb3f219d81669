#include "GpuTestSupport.h"

#include "gpu/GpuVertexDeclarations.h"
#include "window/WindowPlatform.h"

using namespace qorplatform;

namespace gputest
{

const float kIdentity[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};

WindowHandle GpuTest::s_Window = WindowHandle::None;

namespace
{
const char* kColorVertex = R"(#version 330 core
in vec3 POSITION0;
in vec4 COLOR0;
layout(std140) uniform Transform0
{
    mat4 WorldViewProj;
};
out vec4 vColor;
void main()
{
    gl_Position = vec4(POSITION0, 1.0) * WorldViewProj;
    vColor = COLOR0;
}
)";

const char* kColorPixel = R"(#version 330 core
in vec4 vColor;
out vec4 outColor;
void main()
{
    outColor = vColor;
}
)";
} // namespace

std::vector<float> Transposed(const float matrix[16])
{
    std::vector<float> result(16);
    for (int r = 0; r < 4; ++r)
    {
        for (int c = 0; c < 4; ++c)
        {
            result[c * 4 + r] = matrix[r * 4 + c];
        }
    }
    return result;
}

void GpuTest::SetUpTestSuite()
{
    qortest::OpenHiddenWindow("Gpu test", "gpu", kSize, kSize, s_Window);
}

void GpuTest::TearDownTestSuite()
{
    qortest::CloseHiddenWindow("Gpu test", s_Window);
}

void GpuTest::SetUp()
{
    CreateDevice();
}

void GpuTest::TearDown()
{
    if (m_pContext)
    {
        m_pContext->ClearState();
    }
}

void GpuTest::CreateDevice()
{
    SGpuSwapChainDesc desc;
    desc.width = kSize;
    desc.height = kSize;
    desc.window = s_Window;
    // Mesa's software renderer: the hardware kind is refused, the software kind taken.
    ASSERT_EQ(
        GetGpuPlatform()->CreateDeviceAndSwapChain(EGpuDriverType::Software, desc, m_pSwapChain, m_pDevice, m_pContext),
        kGpuOk);
    ASSERT_EQ(m_pSwapChain->GetBuffer(0, m_pBackBuffer), kGpuOk);
    ASSERT_EQ(m_pDevice->CreateRenderTargetView(m_pBackBuffer, m_pTarget), kGpuOk);
    SGpuTexture2DDesc depthDesc;
    depthDesc.width = kSize;
    depthDesc.height = kSize;
    depthDesc.format = EGpuFormat::D24UnormS8Uint;
    depthDesc.bindFlags = kGpuBindDepthStencil;
    std::shared_ptr<CGpuTexture2D> depth;
    ASSERT_EQ(m_pDevice->CreateTexture2D(depthDesc, nullptr, depth), kGpuOk);
    ASSERT_EQ(m_pDevice->CreateDepthStencilView(depth, m_pDepth), kGpuOk);
    m_pContext->OMSetRenderTargets(m_pTarget.get(), m_pDepth.get());
    SGpuViewport viewport;
    viewport.width = kSize;
    viewport.height = kSize;
    m_pContext->RSSetViewports(1, &viewport);
    m_pContext->ClearDepthStencilView(m_pDepth.get(), kGpuClearDepth | kGpuClearStencil, 1.0f, 0);
}

std::shared_ptr<CGpuBuffer> GpuTest::MakeBuffer(uint32_t bindFlags, const void* data, uint32_t bytes)
{
    SGpuBufferDesc desc;
    desc.byteWidth = bytes;
    desc.bindFlags = bindFlags;
    std::shared_ptr<CGpuBuffer> buffer;
    EXPECT_EQ(m_pDevice->CreateBuffer(desc, data, buffer), kGpuOk);
    return buffer;
}

std::shared_ptr<CGpuVertexShader> GpuTest::MakeVertexShader(const std::string& source)
{
    std::shared_ptr<CGpuVertexShader> shader;
    EXPECT_EQ(m_pDevice->CreateVertexShader(source.data(), source.size(), shader), kGpuOk)
        << m_pDevice->GetLastMessage();
    return shader;
}

std::shared_ptr<CGpuPixelShader> GpuTest::MakePixelShader(const std::string& source)
{
    std::shared_ptr<CGpuPixelShader> shader;
    EXPECT_EQ(m_pDevice->CreatePixelShader(source.data(), source.size(), shader), kGpuOk)
        << m_pDevice->GetLastMessage();
    return shader;
}

std::shared_ptr<CGpuInputLayout> GpuTest::MakeLayout(const std::string& declaration, const std::string& vertexSource)
{
    const SGpuVertexDeclaration* found = FindGpuVertexDeclaration(declaration);
    EXPECT_NE(found, nullptr);
    std::shared_ptr<CGpuInputLayout> layout;
    if (found != nullptr)
    {
        EXPECT_EQ(m_pDevice->CreateInputLayout(found->elements.data(), static_cast<uint32_t>(found->elements.size()),
                                               vertexSource.data(), vertexSource.size(), layout),
                  kGpuOk)
            << m_pDevice->GetLastMessage();
    }
    return layout;
}

void GpuTest::UseColorShaders(const float matrix[16])
{
    if (!m_pColorVertex)
    {
        m_pColorVertex = MakeVertexShader(kColorVertex);
        m_pColorPixel = MakePixelShader(kColorPixel);
        m_pColorLayout = MakeLayout("XYZDiffuse", kColorVertex);
        m_pMatrix = MakeBuffer(kGpuBindConstantBuffer, nullptr, 64);
    }
    std::vector<float> transposed = Transposed(matrix);
    m_pContext->UpdateSubresource(m_pMatrix.get(), transposed.data());
    CGpuBuffer* constants = m_pMatrix.get();
    m_pContext->VSSetConstantBuffers(0, 1, &constants);
    m_pContext->VSSetShader(m_pColorVertex.get());
    m_pContext->PSSetShader(m_pColorPixel.get());
    m_pContext->IASetInputLayout(m_pColorLayout.get());
    m_pContext->IASetPrimitiveTopology(EGpuTopology::TriangleList);
}

void GpuTest::DrawColored(const std::vector<float>& vertices)
{
    std::shared_ptr<CGpuBuffer> buffer =
        MakeBuffer(kGpuBindVertexBuffer, vertices.data(), static_cast<uint32_t>(vertices.size() * sizeof(float)));
    CGpuBuffer* raw = buffer.get();
    const uint32_t stride = 28, offset = 0;
    m_pContext->IASetVertexBuffers(0, 1, &raw, &stride, &offset);
    m_pContext->Draw(static_cast<uint32_t>(vertices.size() / 7), 0);
}

void GpuTest::Clear(float r, float g, float b, float a)
{
    const float color[4] = {r, g, b, a};
    m_pContext->ClearRenderTargetView(m_pTarget.get(), color);
}

std::vector<SPixel> GpuTest::ReadBack()
{
    std::vector<SPixel> pixels(kSize * kSize);
    EXPECT_EQ(m_pContext->ReadTexture2D(m_pBackBuffer.get(), 0, pixels.data(), kSize * 4), kGpuOk);
    return pixels;
}

std::string DeclarationShaderSource(const std::string& declaration)
{
    const SGpuVertexDeclaration* found = FindGpuVertexDeclaration(declaration);
    std::string inputs;
    std::string sum = "    float s = 0.0;\n";
    if (found != nullptr)
    {
        for (const SGpuInputElementDesc& element : found->elements)
        {
            std::string name = std::string(element.semanticName) + std::to_string(element.semanticIndex);
            static const char* kTypes[] = {"float", "vec2", "vec3", "vec4"};
            const uint32_t components = GpuFormatSize(element.format) / 4;
            inputs += std::string("in ") + kTypes[components - 1] + " " + name + ";\n";
            sum += components == 1 ? "    s += " + name + ";\n"
                                   : "    s += dot(" + name + ", " + kTypes[components - 1] + "(1.0));\n";
        }
    }
    return "#version 330 core\n" + inputs + "void main()\n{\n" + sum +
           "    gl_Position = vec4(POSITION0 + vec3(s), 1.0);\n}\n";
}

} // namespace gputest
