// Init, release, reset, re-initialisation and recovery of the render system, read from the order of its manager
// steps, its GPU calls and its log.

#include <gtest/gtest.h>

#include "RecordingRenderSystem.h"

using namespace qorcore;
using namespace qorplatform;
using rsrec::LogCapture;
using Steps = std::vector<std::string>;

namespace
{

const Steps kReInitSteps = {"fonts PreReInit",
                            "lights PreReInit",
                            "render settings PreReInit",
                            "vertex buffers PreReInit",
                            "textures PreReInit",
                            "fonts ReInit",
                            "lights ReInit",
                            "render settings ReInit",
                            "vertex buffers ReInit",
                            "textures ReInit"};
const Steps kResetSteps = {
    "lights PreReset", "vertex buffers PreReset", "textures PreReset", "render settings PreReset",
    "lights Reset",    "vertex buffers Reset",    "textures Reset",    "render settings Reset"};

class RenderSystemLifeCycle : public rsrec::RecordingRenderSystemTest
{
};

} // namespace

TEST_F(RenderSystemLifeCycle, InitMakesTheDeviceItsBuffersAndTheManagersInOrder)
{
    LogCapture log;
    ASSERT_TRUE(rs->Init(Window(), params));
    const std::string text = log.Text();

    EXPECT_EQ(journal.steps, (Steps{"new vertex buffers", "new textures", "new render settings", "new meshes",
                                    "new lights", "new fonts", "fonts Init"}));
    ASSERT_FALSE(Gpu().empty());
    EXPECT_EQ(Gpu()[0], "CreateDeviceAndSwapChain 1 32 24");
    // The constant buffers, in their creation order by position: 0, 1, 2, 8 to 15, 4, 5, 3, 6, 7.
    std::vector<std::string> constantBuffers;
    for (const std::string& call : Gpu())
    {
        if (call.compare(0, 13, "CreateBuffer ") == 0 && call.size() > 2 && call.substr(call.size() - 2) == " 4")
        {
            constantBuffers.push_back(call);
        }
    }
    EXPECT_EQ(constantBuffers,
              (Steps{"CreateBuffer 64 4", "CreateBuffer 192 4", "CreateBuffer 64 4", "CreateBuffer 80 4",
                     "CreateBuffer 160 4", "CreateBuffer 240 4", "CreateBuffer 320 4", "CreateBuffer 400 4",
                     "CreateBuffer 480 4", "CreateBuffer 560 4", "CreateBuffer 640 4", "CreateBuffer 32 4",
                     "CreateBuffer 32 4", "CreateBuffer 16 4", "CreateBuffer 16 4", "CreateBuffer 16 4"}));
    EXPECT_EQ(CountGpu("RSSetViewports 0 0 32 24 0 1", 0), 1u);
    EXPECT_NE(text.find("Init. ModeWidth: 32, ModeHeight: 24"), std::string::npos) << text;
    EXPECT_EQ(text.find("ERROR"), std::string::npos) << text;

    EXPECT_EQ(rs->GetModeWidth(), 32);
    EXPECT_EQ(rs->GetScreenOrientation(), 1u);
    EXPECT_EQ(rs->GetDriverType(), EGpuDriverType::Hardware);
    EXPECT_EQ(rs->GetSwapChainDesc().window, window);
    EXPECT_EQ(GetRenderSystem(), rs.get());
    EXPECT_EQ(GetRenderSystemLink(), rs.get());
    EXPECT_NE(rs->GetDeclarationID(L"XYZTex1"), -1) << "the declarations were made on the device";
}

TEST_F(RenderSystemLifeCycle, ReleaseDeletesTheManagersInOrderAndTearsTheDeviceDown)
{
    ASSERT_TRUE(rs->Init(Window(), params));
    rs->SetSyncInterval(false);
    const size_t steps = journal.steps.size();
    const size_t calls = Gpu().size();
    ASSERT_TRUE(rs->Release());
    EXPECT_EQ(StepsFrom(steps),
              (Steps{"~fonts", "~meshes", "~render settings", "~vertex buffers", "~textures", "~lights"}));
    EXPECT_EQ(CountGpu("ClearState", calls), 1u);
    EXPECT_EQ(CountGpu("Flush", calls), 1u);
    EXPECT_EQ(rs->GetDevice(), nullptr);
    EXPECT_EQ(rs->GetDeviceContext(), nullptr);
    EXPECT_EQ(rs->GetConstantBuffer(0), nullptr);
    EXPECT_TRUE(rs->GetSyncInterval());
    EXPECT_EQ(rs->GetModeWidth(), 0);
    EXPECT_EQ(rs->BeginRender(), 0);
    EXPECT_FALSE(rs->EndRender());
    EXPECT_FALSE(rs->DrawPrimitive(QOR_PT_TRIANGLELIST, 0, 1));
    CTexture texture;
    EXPECT_FALSE(rs->CreateScreenShot(texture, 0)) << "nothing to read";

    // Init starts over from a released state.
    ASSERT_TRUE(rs->Init(Window(), params));
    EXPECT_EQ(rs->BeginRender(), 1);
}

TEST_F(RenderSystemLifeCycle, BeforeInitNothingIsDrawnOrPresented)
{
    EXPECT_EQ(rs->BeginRender(), 0);
    EXPECT_FALSE(rs->EndRender());
    EXPECT_TRUE(rs->Clear());
    EXPECT_TRUE(rs->GetSyncInterval());
    EXPECT_TRUE(Gpu().empty());
}

TEST_F(RenderSystemLifeCycle, ZeroSidesGiveOnePixelBuffers)
{
    params.iWidth = 0;
    params.iHeight = 0;
    ASSERT_TRUE(rs->Init(Window(), params));
    EXPECT_EQ(Gpu()[0], "CreateDeviceAndSwapChain 1 1 1");
    EXPECT_EQ(rs->GetSwapChainDesc().width, 1u);
    EXPECT_EQ(rs->GetSwapChainDesc().height, 1u);
}

TEST_F(RenderSystemLifeCycle, DriverKindsAreTriedInOrderAndNoneFailsInit)
{
    platform.refusedDrivers = {EGpuDriverType::Hardware};
    ASSERT_TRUE(rs->Init(Window(), params));
    EXPECT_EQ(rs->GetDriverType(), EGpuDriverType::Software);

    platform.refusedDrivers = {EGpuDriverType::Hardware, EGpuDriverType::Software, EGpuDriverType::Reference};
    const size_t calls = Gpu().size();
    LogCapture log;
    EXPECT_FALSE(rs->Init(Window(), params));
    const std::string text = log.Text();
    EXPECT_EQ(CountGpu("CreateDeviceAndSwapChain 1 ", calls), 1u);
    EXPECT_EQ(CountGpu("CreateDeviceAndSwapChain 5 ", calls), 1u);
    EXPECT_EQ(CountGpu("CreateDeviceAndSwapChain 2 ", calls), 1u);
    EXPECT_NE(text.find("CRenderSystemWinClassic::CreateDeviceResource. Create device or context."), std::string::npos);
    EXPECT_NE(text.find("CRenderSystemWinClassic::Init. Create device resources."), std::string::npos);
    EXPECT_EQ(rs->GetVertexBufferManager(), nullptr);
}

TEST_F(RenderSystemLifeCycle, AConstantBufferThatCannotBeMadeDoesNotStopInit)
{
    platform.journal->failing = {"CreateBuffer"};
    LogCapture log;
    ASSERT_TRUE(rs->Init(Window(), params));
    const std::string text = log.Text();
    EXPECT_EQ(rs->GetConstantBuffer(kConstantBufferMulWorldProjView), nullptr);
    EXPECT_NE(text.find("CreateBuffer m_pBufferMulWorldProjView."), std::string::npos);
    EXPECT_NE(text.find("CreateBuffer m_pvBuffersTransformTexture[7]."), std::string::npos);
    EXPECT_NE(text.find("CreateBuffer m_pBufferHelpers."), std::string::npos);
    // A shader that asks for it gets none bound.
    const size_t calls = Gpu().size();
    EXPECT_TRUE(rs->UpdateShaderConstBuffer(0, 0, 1, false));
    EXPECT_EQ(CountGpu("VSSetConstantBuffers 0 0", calls), 1u);
}

TEST_F(RenderSystemLifeCycle, AResizeWithTheSameOrientationResetsTheManagersInOrder)
{
    ASSERT_TRUE(rs->Init(Window(), params));
    CGpuDevice* device = rs->GetDevice();
    const size_t steps = journal.steps.size();
    const size_t calls = Gpu().size();
    LogCapture log;
    SDevInitParams resized = params;
    resized.iWidth = 40;
    resized.iHeight = 30;
    ASSERT_TRUE(rs->ReInitChangeSizeWindow(Window(), resized));
    const std::string text = log.Text();

    EXPECT_EQ(StepsFrom(steps), kResetSteps);
    EXPECT_EQ(rs->GetDevice(), device);
    EXPECT_EQ(CountGpu("ResizeBuffers 2 40 30", calls), 1u);
    EXPECT_EQ(CountGpu("RSSetViewports 0 0 40 30 0 1", calls), 1u);
    EXPECT_EQ(rs->GetModeWidth(), 40);
    EXPECT_EQ(rs->GetModeHeight(), 30);
    EXPECT_EQ(resized.iWidth, 40);
    const size_t begin = text.find("CRenderSystemWinClassic::Reset. Begin.");
    const size_t size = text.find("CRenderSystemWinClassic::Reset. SwapChain sizebuffer w = 40 h = 30");
    const size_t ok = text.find("CRenderSystemWinClassic::Reset: [OK]!");
    EXPECT_TRUE(begin != std::string::npos && begin < size && size < ok && ok != std::string::npos) << text;
}

TEST_F(RenderSystemLifeCycle, AResizeThatCannotResizeFallsBackToANewDevice)
{
    ASSERT_TRUE(rs->Init(Window(), params));
    platform.journal->failing = {"ResizeBuffers"};
    const size_t steps = journal.steps.size();
    SDevInitParams resized = params;
    resized.iWidth = 40;
    ASSERT_TRUE(rs->ReInitChangeSizeWindow(Window(), resized));
    Steps expected(kResetSteps.begin(), kResetSteps.begin() + 4);
    expected.insert(expected.end(), kReInitSteps.begin(), kReInitSteps.end());
    EXPECT_EQ(StepsFrom(steps), expected);
    EXPECT_EQ(rs->GetSwapChainDesc().width, 40u);
    EXPECT_EQ(rs->GetModeWidth(), 40);
}

TEST_F(RenderSystemLifeCycle, AnOrientationChangeOrALostDeviceMakesANewDeviceAndReInitsTheManagersInOrder)
{
    ASSERT_TRUE(rs->Init(Window(), params));

    // Another orientation.
    CGpuDevice* device = rs->GetDevice();
    size_t steps = journal.steps.size();
    SDevInitParams turned = params;
    turned.iScreenOrientation = 2;
    LogCapture log;
    ASSERT_TRUE(rs->ReInitChangeSizeWindow(Window(), turned));
    const std::string text = log.Text();
    EXPECT_EQ(StepsFrom(steps), kReInitSteps);
    EXPECT_NE(rs->GetDevice(), device);
    EXPECT_EQ(rs->GetScreenOrientation(), 2u);
    const size_t begin = text.find("CRenderSystemWinClassic::ReInit. Beg.");
    const size_t ok = text.find("CRenderSystemWinClassic::ReInit: [OK]!");
    EXPECT_TRUE(begin != std::string::npos && ok != std::string::npos && begin < ok) << text;

    // A loss found by the probe of BeginRender.
    steps = journal.steps.size();
    rs->GetDevice()->ForceDeviceLoss();
    EXPECT_TRUE(rs->Clear());
    EXPECT_EQ(rs->BeginRender(), 1);
    EXPECT_EQ(StepsFrom(steps), kReInitSteps);
    EXPECT_FALSE(rs->IsDeviceLost());
    EXPECT_TRUE(rs->EndRender());

    // A loss reported by the present of EndRender: the result is the recovery's.
    steps = journal.steps.size();
    rs->GetDevice()->ForceDeviceLoss();
    EXPECT_TRUE(rs->EndRender());
    EXPECT_EQ(StepsFrom(steps), kReInitSteps);
    EXPECT_EQ(rs->BeginRender(), 1);
}

TEST_F(RenderSystemLifeCycle, AFailingManagerStepIsReportedAndTheOthersGoOn)
{
    ASSERT_TRUE(rs->Init(Window(), params));
    journal.failing = {"lights PreReInit", "textures ReInit", "vertex buffers PreReset"};
    const size_t steps = journal.steps.size();
    SDevInitParams turned = params;
    turned.iScreenOrientation = 4;
    LogCapture log;
    ASSERT_TRUE(rs->ReInitChangeSizeWindow(Window(), turned));
    turned.iWidth = 48;
    ASSERT_TRUE(rs->ReInitChangeSizeWindow(Window(), turned));
    const std::string text = log.Text();
    Steps expected = kReInitSteps;
    expected.insert(expected.end(), kResetSteps.begin(), kResetSteps.end());
    EXPECT_EQ(StepsFrom(steps), expected);
    EXPECT_NE(text.find("CRenderSystemWinClassic::ReInit. PreReInit Light Manager."), std::string::npos);
    EXPECT_NE(text.find("CRenderSystemWinClassic::ReInit. ReInit Texture Manager."), std::string::npos);
    EXPECT_NE(text.find("CRenderSystemWinClassic::Reset. PreReset Vertex Buffer Manager."), std::string::npos);
}

TEST_F(RenderSystemLifeCycle, AFailedRecoveryIsRetriedLaterAndAResizeRebuildsWithoutLosingTheManagers)
{
    ASSERT_TRUE(rs->Init(Window(), params));
    CBaseTextureManager* textures = rs->GetTextureManager();
    CTexture texture;
    const uint32_t pixel = 0xFF00FF00u;
    ASSERT_TRUE(rs->CreateTexture(texture, 1, 1, QOR_IMAGE_FORMAT_B8G8R8A8, &pixel, QOR_USAGE_DEFAULT, false, false));

    platform.journal->failing = {"CreateDeviceAndSwapChain"};
    rs->GetDevice()->ForceDeviceLoss();
    {
        LogCapture log;
        EXPECT_EQ(rs->BeginRender(), -1);
        log.Text();
    }
    EXPECT_TRUE(rs->IsDeviceLost());
    EXPECT_TRUE(rs->Clear());
    EXPECT_FALSE(rs->EndRender());

    // Waiting frames, then a retry that fails again, then one that succeeds.
    for (int32_t frame = 1; frame < CRenderSystemWinClassic::kRecoveryRetryFrames; ++frame)
    {
        ASSERT_EQ(rs->BeginRender(), 0) << frame;
    }
    {
        LogCapture log;
        EXPECT_EQ(rs->BeginRender(), -1);
        EXPECT_NE(log.Text().find("CRenderSystemWinClassic::BeginRender. Retry device recovery."), std::string::npos);
    }
    platform.journal->failing.clear();
    const size_t steps = journal.steps.size();
    int32_t result = 0;
    for (int32_t frame = 0; frame < CRenderSystemWinClassic::kRecoveryRetryFrames && result == 0; ++frame)
    {
        result = rs->BeginRender();
    }
    EXPECT_EQ(result, 1);
    EXPECT_EQ(StepsFrom(steps), Steps(kReInitSteps.begin() + 5, kReInitSteps.end()))
        << "the managers gave their device objects up once";
    EXPECT_FALSE(rs->IsDeviceLost());
    EXPECT_EQ(rs->GetTextureManager(), textures);

    // Lost again with no device to be had; the game's resize makes it again for the same managers.
    platform.journal->failing = {"CreateDeviceAndSwapChain"};
    rs->GetDevice()->ForceDeviceLoss();
    EXPECT_EQ(rs->BeginRender(), -1);
    EXPECT_EQ(rs->GetDevice(), nullptr);
    platform.journal->failing.clear();
    ASSERT_TRUE(rs->ReInitChangeSizeWindow(Window(), params));
    EXPECT_EQ(rs->GetTextureManager(), textures) << "no new Init: handles keep their manager";
    EXPECT_EQ(rs->BeginRender(), 1);
    EXPECT_EQ(texture.GetWidth(), 1);
    texture.Release(1);
}

TEST_F(RenderSystemLifeCycle, TheSingletonIsMadeOnceAndDestroyTwiceIsSafe)
{
    rs.reset();
    CRenderSystemWinClassic* first = CGlobalRenderSystemGetInstance2();
    EXPECT_EQ(CGlobalRenderSystemGetInstance(), first);
    EXPECT_EQ(GetRenderSystem(), first);
    EXPECT_EQ(GetRenderSystemLink(), first);
    GlobalRenderSystemDestroy();
    GlobalRenderSystemDestroy();
    EXPECT_EQ(GetRenderSystem(), nullptr);
    EXPECT_EQ(GetRenderSystemLink(), nullptr);
}
