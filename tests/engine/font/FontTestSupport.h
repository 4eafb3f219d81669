#pragma once
// The platform render system over the recording GPU layer with a resource folder, into which tests write the
// fonts of FontFixture.h and register them.

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "FontFixture.h"
#include "core/DebugLog.h"
#include "core/TextConvert.h"
#include "files/BaseGlobalFilesManager.h"
#include "font/BaseFontManager.h"
#include "gpu/GpuPlatformNull.h"
#include "render/RenderSystemWinClassic.h"
#include "resources/BaseResourcesManager.h"
#include "support/DemoGame.h"
#include "support/LogCapture.h"
#include "support/TempDir.h"

namespace fonttest
{

using qortest::LogCapture;

// The platform render system over the recording GPU layer, with a resource folder for the tests' files and the
// demo game's shaders and settings beside it.
class FontSystemTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        qorcore::DestroyGlobalDebugLogs();
        qorcore::InitAllDebugSystemForConsole();
        qortest::MountDemoGame(dir);
        qorplatform::SetGpuPlatform(&platform);
        rs = std::make_unique<qorcore::CRenderSystemWinClassic>();
        qorcore::SDevInitParams params;
        params.iWidth = 64;
        params.iHeight = 48;
        params.iScreenOrientation = 1;
        ASSERT_TRUE(rs->Init(&window, params));
    }
    void TearDown() override
    {
        if (rs)
        {
            rs->Release();
        }
        rs.reset();
        qorplatform::SetGpuPlatform(nullptr);
        qorfile::GlobalResourcesManagerDestroy();
        qorfile::GlobalFilesManagerDestroy();
        qorcore::DestroyGlobalDebugLogs();
    }

    qorcore::CBaseFontManager& Fonts() { return *rs->GetFontManager(); }
    void Write(const std::string& name, const std::string& bytes)
    {
        ASSERT_TRUE(qortest::WriteFileBytes(dir / ("game/" + name), bytes)) << name;
    }
    // Writes "<file>.xml" and, unless it exists, "<texture>" (64 x 64), and registers the font.
    bool Register(const SMetric& metric, const std::wstring& language = L"en", const std::string& file = "mono",
                  const std::string& texture = "mono.tga", const std::wstring& fontName = L"")
    {
        Write(file + ".xml", MetricXml(metric));
        if (!qortest::FileExists(dir / ("game/" + texture)))
        {
            Write(texture, Tga(64, 64));
        }
        return Fonts().AddResourceFont(fontName, qorcore::Utf8ToWideString(texture),
                                       qorcore::Utf8ToWideString(file + ".xml"), language, 1.0f, 0);
    }
    std::shared_ptr<qorcore::SFontManagedInfo> Info(const std::wstring& name)
    {
        for (const auto& info : Fonts().GetListFonts())
        {
            if (info && info->m_sName == name)
            {
                return info;
            }
        }
        return nullptr;
    }

    qortest::TempDir dir;
    qorplatform::CGpuPlatformNull platform;
    std::unique_ptr<qorcore::CRenderSystemWinClassic> rs;
    qorplatform::WindowHandle window = static_cast<qorplatform::WindowHandle>(7);
};

} // namespace fonttest
