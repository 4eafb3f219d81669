// The recording backend: what engine tests rely on when they run without a context.

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "gpu/GpuPlatformNull.h"

using namespace qorplatform;

TEST(GpuNull, RecordsCallsKeepsBytesAndFailsOnRequest)
{
    CGpuPlatformNull platform;
    std::shared_ptr<CGpuSwapChain> swapChain;
    std::shared_ptr<CGpuDevice> device;
    std::shared_ptr<CGpuContext> context;
    platform.refusedDrivers.insert(EGpuDriverType::Hardware);
    SGpuSwapChainDesc desc;
    desc.width = 4;
    desc.height = 2;
    EXPECT_EQ(platform.CreateDeviceAndSwapChain(EGpuDriverType::Hardware, desc, swapChain, device, context),
              kGpuErrorUnsupported);
    ASSERT_EQ(platform.CreateDeviceAndSwapChain(EGpuDriverType::Software, desc, swapChain, device, context), kGpuOk);

    SGpuBufferDesc bufferDesc;
    bufferDesc.byteWidth = 4;
    bufferDesc.bindFlags = kGpuBindVertexBuffer;
    const uint8_t bytes[4] = {1, 2, 3, 4};
    std::shared_ptr<CGpuBuffer> buffer;
    ASSERT_EQ(device->CreateBuffer(bufferDesc, nullptr, buffer), kGpuOk);
    context->UpdateSubresource(buffer.get(), bytes);
    EXPECT_EQ(static_cast<CGpuBufferNull*>(buffer.get())->data, std::vector<uint8_t>(bytes, bytes + 4));
    EXPECT_EQ(platform.journal->calls.back(), "UpdateSubresource buffer " + std::to_string(buffer->GetId()) + " 4");

    // A range writes its bytes only and says so; a bad one writes nothing and is journalled as refused.
    const SGpuBox middle{1, 0, 3, 1};
    const uint8_t two[2] = {9, 8};
    context->UpdateSubresource(buffer.get(), &middle, two);
    EXPECT_EQ(static_cast<CGpuBufferNull*>(buffer.get())->data, (std::vector<uint8_t>{1, 9, 8, 4}));
    EXPECT_EQ(platform.journal->calls.back(), "UpdateSubresource buffer " + std::to_string(buffer->GetId()) + " range 1 3");
    const SGpuBox bad[] = {{2, 0, 2, 1}, {3, 0, 1, 1}, {2, 0, 5, 1}, {4, 0, 5, 1}};
    for (const SGpuBox& box : bad)
    {
        context->UpdateSubresource(buffer.get(), &box, two);
        EXPECT_EQ(platform.journal->calls.back(), "UpdateSubresource buffer " + std::to_string(buffer->GetId()) + " refused");
    }
    context->UpdateSubresource(buffer.get(), nullptr, two);
    context->UpdateSubresource(buffer.get(), &middle, nullptr);
    EXPECT_EQ(static_cast<CGpuBufferNull*>(buffer.get())->data, (std::vector<uint8_t>{1, 9, 8, 4}));
    EXPECT_NE(device->GetLastMessage().find("buffer update"), std::string::npos);
    context->UpdateSubresource(buffer.get(), bytes);

    // A cleared back buffer reads back in its colour.
    std::shared_ptr<CGpuTexture2D> back;
    std::shared_ptr<CGpuRenderTargetView> target;
    ASSERT_EQ(swapChain->GetBuffer(0, back), kGpuOk);
    ASSERT_EQ(device->CreateRenderTargetView(back, target), kGpuOk);
    const float red[4] = {1, 0, 0, 1};
    context->ClearRenderTargetView(target.get(), red);
    uint8_t pixels[4 * 4 * 2] = {};
    ASSERT_EQ(context->ReadTexture2D(back.get(), 0, pixels, 16), kGpuOk);
    EXPECT_EQ(pixels[28], 0);
    EXPECT_EQ(pixels[30], 255);

    // The scissor rectangle is recorded as set, and its release as "none".
    const SGpuRect scissor{1, 0, 3, 2};
    context->RSSetScissorRect(&scissor);
    EXPECT_EQ(platform.journal->calls.back(), "RSSetScissorRect 1 0 3 2");
    context->RSSetScissorRect(nullptr);
    EXPECT_EQ(platform.journal->calls.back(), "RSSetScissorRect none");

    // With recording off the calls still act (bytes kept, failures answered) but write no line.
    const size_t lines = platform.journal->calls.size();
    platform.journal->recording = false;
    const uint8_t other[4] = {5, 6, 7, 8};
    context->UpdateSubresource(buffer.get(), other);
    EXPECT_EQ(static_cast<CGpuBufferNull*>(buffer.get())->data, std::vector<uint8_t>(other, other + 4));
    context->Draw(3, 0);
    platform.journal->failing.insert("CreateBuffer");
    EXPECT_EQ(device->CreateBuffer(bufferDesc, nullptr, buffer), kGpuErrorOutOfMemory);
    EXPECT_EQ(platform.journal->calls.size(), lines);
    platform.journal->recording = true;
    EXPECT_EQ(device->CreateBuffer(bufferDesc, nullptr, buffer), kGpuErrorOutOfMemory);
    EXPECT_EQ(platform.journal->calls.size(), lines + 1);
    platform.journal->failing.clear();
    device->ForceDeviceLoss();
    EXPECT_EQ(swapChain->Present(0, kGpuPresentTest), kGpuErrorDeviceRemoved);
    EXPECT_EQ(device->CreateBuffer(bufferDesc, nullptr, buffer), kGpuErrorDeviceRemoved);
    EXPECT_EQ(platform.journal->Count("Present"), 1u);
}

TEST(GpuNull, ModeListAnswersLikeADisplayOutput)
{
    CGpuPlatformNull platform;
    platform.modes.resize(3);
    std::shared_ptr<CGpuAdapter> adapter;
    std::shared_ptr<CGpuOutput> output;
    ASSERT_EQ(platform.EnumAdapters(0, adapter), kGpuOk);
    EXPECT_EQ(platform.EnumAdapters(1, adapter), kGpuErrorNotFound);
    ASSERT_EQ(platform.EnumAdapters(0, adapter), kGpuOk);
    ASSERT_EQ(adapter->EnumOutputs(0, output), kGpuOk);
    uint32_t count = 2;
    SGpuModeDesc modes[3];
    EXPECT_EQ(output->GetDisplayModeList(EGpuFormat::B8G8R8A8Unorm, 0, count, modes), kGpuErrorMoreData);
    EXPECT_EQ(count, 2u);
    EXPECT_EQ(output->GetDisplayModeList(EGpuFormat::B8G8R8A8Unorm, 0, count, nullptr), kGpuOk);
    EXPECT_EQ(count, 3u);
    EXPECT_EQ(output->GetDisplayModeList(EGpuFormat::B8G8R8A8Unorm, 0, count, modes), kGpuOk);
}

TEST(GpuNull, ALargeTextureMadeAfterAnotherIsDestroyedStartsZeroedOrWithItsOwnPixels)
{
    CGpuPlatformNull platform;
    std::shared_ptr<CGpuSwapChain> swapChain;
    std::shared_ptr<CGpuDevice> device;
    std::shared_ptr<CGpuContext> context;
    SGpuSwapChainDesc chain;
    chain.width = 4;
    chain.height = 4;
    ASSERT_EQ(platform.CreateDeviceAndSwapChain(EGpuDriverType::Software, chain, swapChain, device, context), kGpuOk);
    SGpuTexture2DDesc desc;
    desc.width = 512;
    desc.height = 256;
    desc.format = EGpuFormat::B8G8R8A8Unorm;
    const size_t bytes = size_t(512) * 256 * 4;
    const std::vector<uint8_t> given(bytes, 5);
    const SGpuSubresourceData initial{given.data(), 512 * 4};
    // Each texture leaves pixels of its own behind; the next one of its size shows none of them.
    for (const SGpuSubresourceData* data : {&initial, static_cast<const SGpuSubresourceData*>(nullptr), &initial})
    {
        std::shared_ptr<CGpuTexture2D> texture;
        ASSERT_EQ(device->CreateTexture2D(desc, data, texture), kGpuOk);
        std::vector<uint8_t>& level = static_cast<CGpuTexture2DNull*>(texture.get())->levels[0];
        EXPECT_EQ(level, data != nullptr ? given : std::vector<uint8_t>(bytes, 0));
        std::fill(level.begin(), level.end(), 7);
    }
}
