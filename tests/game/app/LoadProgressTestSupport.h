#pragma once
// What the loading-screen tests share: a clock they move by hand, the per-user and program folders of a stand-in
// application, the recording window, input and GPU layers, and the demo game's settings and shaders mounted under a
// root folder "game" where a test adds its layout, models and logos. Fixture files are made here: progress files
// from their float values, logo pictures through the picture writer and models through the mesh writer.

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "MeshWriter.h"
#include "PictureWriter.h"
#include "app/LoadProgressHost.h"
#include "app/ProgressTracker.h"
#include "core/DebugLog.h"
#include "core/Timer.h"
#include "files/BaseGlobalFilesManager.h"
#include "gpu/GpuPlatformNull.h"
#include "input/BaseInputGamepad.h"
#include "input/InputKeyboardWinClassic.h"
#include "input/InputMouseWinClassic.h"
#include "input/InputPlatformNull.h"
#include "render/RenderSystemWinClassic.h"
#include "resources/BaseResourcesManager.h"
#include "support/DemoGame.h"
#include "support/LoadProgressHostStandIn.h"
#include "support/TempDir.h"
#include "window/WindowPlatformNull.h"

namespace loadprogresstest
{

inline int64_t g_nowMicroseconds = 0;

inline int64_t ManualClock()
{
    return g_nowMicroseconds;
}

// The bytes of a progress file: each value as a little-endian 32-bit float.
inline std::string ProgressFile(const std::vector<float>& values)
{
    std::string bytes;
    for (float value : values)
    {
        uint32_t bits = 0;
        std::memcpy(&bits, &value, 4);
        for (int i = 0; i < 4; ++i)
        {
            bytes.push_back(static_cast<char>((bits >> (8 * i)) & 0xFF));
        }
    }
    return bytes;
}

// A flat picture of that size and colour, as a JPEG or a 32-bit TGA.
inline std::string Picture(int width, int height, bool jpeg, qorpicturewriter::SColour colour = {1, 1, 1, 1})
{
    qorpicturewriter::CCanvas canvas(width, height);
    canvas.Fill(colour);
    return jpeg ? qorpicturewriter::EncodeJpeg(canvas, 95) : qorpicturewriter::EncodeTga(canvas);
}

// A rectangle in the interface plane (x across, z up), seen from above (y), with texture coordinates; both windings,
// so that it shows whatever the culling.
inline qormeshwriter::SModelDesc Rectangle(const std::string& name, float left, float bottom, float right, float top,
                                           float y, const std::string& texture)
{
    qormeshwriter::SModelDesc model;
    model.name = name;
    const float corners[4][5] = {{left, bottom, 0, 1}, {right, bottom, 1, 1}, {right, top, 1, 0}, {left, top, 0, 0}};
    for (int index : {0, 1, 2, 0, 2, 3, 2, 1, 0, 3, 2, 0})
    {
        model.positions.insert(model.positions.end(), {corners[index][0], y, corners[index][1]});
        model.normals.insert(model.normals.end(), {0.0f, 1.0f, 0.0f});
        model.texCoords.insert(model.texCoords.end(), {corners[index][2], corners[index][3]});
    }
    qormeshwriter::SSubMeshDesc sub;
    sub.triangles = 4;
    sub.texture = texture;
    model.subMeshes.push_back(sub);
    qormeshwriter::ComputeBox(model);
    return model;
}

class LoadProgressTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        g_nowMicroseconds = 0;
        qorcore::SetTimeCounter(&ManualClock, 1000000);
        qorplatform::SetWindowPlatform(&windowPlatform);
        qorplatform::SetInputPlatform(&input);
        qorplatform::SetGpuPlatform(&gpu);
        qorcore::DestroyGlobalDebugLogs();
        qorcore::InitAllDebugSystemForConsole();
        std::filesystem::create_directories(dir / "user");
        std::filesystem::create_directories(dir / "app");
        host.userFolder = dir.Wide("user");
        host.appFolder = dir.Wide("app");
        SetLoadProgressHost(&host);
        g_bFirstLaunch = true;
        qortest::MountDemoGame(dir);
    }
    void TearDown() override
    {
        SetLoadProgressHost(nullptr);
        qorcore::GlobalRenderSystemDestroy();
        qorcore::GlobalMouseDestroy();
        qorcore::GlobalKeyboardDestroy();
        qorcore::GlobalGamepadDestroy();
        qorfile::GlobalCacheFilesOpenWriteToBufferDestroy();
        qorfile::GlobalResourcesManagerDestroy();
        qorfile::GlobalFilesManagerDestroy();
        qorplatform::SetGpuPlatform(nullptr);
        qorplatform::SetInputPlatform(nullptr);
        qorplatform::SetWindowPlatform(nullptr);
        qorcore::SetTimeCounter(nullptr, 0);
        qorcore::DestroyGlobalDebugLogs();
    }

    // Starts the process's render system on the recording GPU layer with the demo game's settings.
    void StartRenderSystem(bool withSettings = true)
    {
        qorcore::CRenderSystemWinClassic* rs = qorcore::CGlobalRenderSystemGetInstance2();
        qorcore::SDevInitParams params;
        params.iWidth = 1024;
        params.iHeight = 768;
        params.iScreenOrientation = 1;
        ASSERT_TRUE(rs->Init(&window, params));
        if (withSettings)
        {
            ASSERT_TRUE(rs->LoadRenderSettingsFromXml(L"Data/XML/BaseSettings_WinClassic.xml", true));
        }
    }

    static void Advance(double seconds) { g_nowMicroseconds += static_cast<int64_t>(seconds * 1000000.0 + 0.5); }
    // Writes a file under the game's root folder, making its folders.
    void WriteGameFile(const std::string& name, const std::string& bytes)
    {
        const std::filesystem::path path = dir / ("game/" + name);
        std::filesystem::create_directories(path.parent_path());
        ASSERT_TRUE(qortest::WriteFileBytes(path.string(), bytes));
    }

    qortest::TempDir dir;
    qorplatform::CWindowPlatformNull windowPlatform;
    qorplatform::CInputPlatformNull input;
    qorplatform::CGpuPlatformNull gpu;
    qorplatform::WindowHandle window = static_cast<qorplatform::WindowHandle>(7);
    qortest::CLoadProgressHostStandIn host;
};

} // namespace loadprogresstest
