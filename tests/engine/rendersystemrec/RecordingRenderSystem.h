#pragma once
// The render system over the recording GPU layer, with managers that note every step of the device protocol in one
// journal ("lights PreReset", "~fonts"), and a fixture that finds the demo game's settings and shaders.

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "core/DebugLog.h"
#include "files/BaseGlobalFilesManager.h"
#include "font/BaseFontManager.h"
#include "gpu/GpuPlatformNull.h"
#include "mesh/BaseMeshManager.h"
#include "render/LightManagerWinClassic.h"
#include "render/RenderSettingsManagerWinClassic.h"
#include "render/RenderSystemWinClassic.h"
#include "render/TextureManagerWinClassic.h"
#include "render/VertexBufferManagerWinClassic.h"
#include "resources/BaseResourcesManager.h"
#include "support/LogCapture.h"
#include "support/RenderSystemFixture.h"

namespace rsrec
{

struct SJournal
{
    std::vector<std::string> steps;
    // Steps that answer false ("lights PreReInit").
    std::set<std::string> failing;

    bool Note(const std::string& step)
    {
        steps.push_back(step);
        return failing.count(step) == 0;
    }
};

// One of the four managers with the whole device protocol.
template <typename Base> class CRecordingManager : public Base
{
public:
    CRecordingManager(SJournal* journal, std::string name) : m_pJournal(journal), m_Name(std::move(name))
    {
        m_pJournal->Note("new " + m_Name);
    }
    ~CRecordingManager() override { m_pJournal->Note("~" + m_Name); }

    bool PreReInit() override { return Base::PreReInit() && m_pJournal->Note(m_Name + " PreReInit"); }
    bool ReInit() override { return Base::ReInit() && m_pJournal->Note(m_Name + " ReInit"); }
    bool PreReset() override { return Base::PreReset() && m_pJournal->Note(m_Name + " PreReset"); }
    bool Reset() override { return Base::Reset() && m_pJournal->Note(m_Name + " Reset"); }

private:
    SJournal* m_pJournal;
    std::string m_Name;
};

class CRecordingMeshManager : public qorcore::CBaseMeshManager
{
public:
    explicit CRecordingMeshManager(SJournal* journal) : m_pJournal(journal) { m_pJournal->Note("new meshes"); }
    ~CRecordingMeshManager() override { m_pJournal->Note("~meshes"); }

private:
    SJournal* m_pJournal;
};

class CRecordingFontManager : public qorcore::CBaseFontManager
{
public:
    explicit CRecordingFontManager(SJournal* journal) : m_pJournal(journal) { m_pJournal->Note("new fonts"); }
    ~CRecordingFontManager() override { m_pJournal->Note("~fonts"); }
    bool Init() override { return CBaseFontManager::Init() && m_pJournal->Note("fonts Init"); }
    bool PreReInit() override { return CBaseFontManager::PreReInit() && m_pJournal->Note("fonts PreReInit"); }
    bool ReInit() override { return CBaseFontManager::ReInit() && m_pJournal->Note("fonts ReInit"); }

private:
    SJournal* m_pJournal;
};

class CRecordingRenderSystem : public qorcore::CRenderSystemWinClassic
{
public:
    explicit CRecordingRenderSystem(SJournal* journal) : m_pJournal(journal) {}

protected:
    qorcore::CBaseVertexBufferManager* NewVertexBufferManager() override
    {
        return new CRecordingManager<qorcore::CVertexBufferManagerWinClassic>(m_pJournal, "vertex buffers");
    }
    qorcore::CBaseTextureManager* NewTextureManager() override
    {
        return new CRecordingManager<qorcore::CTextureManagerWinClassic>(m_pJournal, "textures");
    }
    qorcore::CBaseRenderSettingsManager* NewRenderSettingsManager() override
    {
        return new CRecordingManager<qorcore::CRenderSettingsManagerWinClassic>(m_pJournal, "render settings");
    }
    qorcore::CBaseMeshManager* NewMeshManager() override { return new CRecordingMeshManager(m_pJournal); }
    qorcore::CBaseLightManager* NewLightManager() override
    {
        return new CRecordingManager<qorcore::CLightManagerWinClassic>(m_pJournal, "lights");
    }
    qorcore::CBaseFontManager* NewFontManager() override { return new CRecordingFontManager(m_pJournal); }

private:
    SJournal* m_pJournal;
};

using LogCapture = qortest::LogCapture;

class RecordingRenderSystemTest : public qortest::NullGpuDemoTest
{
protected:
    void SetUp() override
    {
        qortest::NullGpuDemoTest::SetUp();
        rs = std::make_unique<CRecordingRenderSystem>(&journal);
        params.iWidth = 32;
        params.iHeight = 24;
        params.iScreenOrientation = 1;
    }
    void TearDown() override
    {
        rs.reset();
        qortest::NullGpuDemoTest::TearDown();
    }

    std::vector<std::string>& Gpu() { return platform.journal->calls; }
    // The GPU calls from `from` on whose line starts with `prefix`.
    size_t CountGpu(const std::string& prefix, size_t from) const
    {
        size_t count = 0;
        for (size_t i = from; i < platform.journal->calls.size(); ++i)
        {
            count += platform.journal->calls[i].compare(0, prefix.size(), prefix) == 0 ? 1 : 0;
        }
        return count;
    }
    // The steps noted from `from` on.
    std::vector<std::string> StepsFrom(size_t from) const
    {
        return std::vector<std::string>(journal.steps.begin() + static_cast<long>(from), journal.steps.end());
    }
    qorplatform::WindowHandle* Window() { return &window; }

    SJournal journal;
    std::unique_ptr<CRecordingRenderSystem> rs;
    qorcore::SDevInitParams params;
};

} // namespace rsrec
