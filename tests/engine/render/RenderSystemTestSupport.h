#pragma once
// A recording platform render system over recording managers. Every call that reaches the device or a binding
// call of a manager is written into one journal, so tests read the order in which the render system draws:
//   "material"                       SetMaterial (the colours go into Materials())
//   "settings ID s<smooth> a<alpha> c<clamp>"   the render settings manager's BindRenderSettings
//   "alpha 0|1"                      SetAlphaMaterial
//   "declaration NAME"               the vertex buffer manager's BindDeclaration
//   "stream K +OFFSET"               the vertex buffer manager's SetVertexBuffer
//   "texture STAGE LABEL", "empty texture STAGE"   the texture manager's binds
//   "draw FIRST COUNT"               DrawPrimitive (the world at that moment goes into Worlds())

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "FakeTextureManager.h"
#include "FakeVertexBufferManager.h"
#include "RenderTestSupport.h"
#include "core/TextConvert.h"
#include "font/BaseFontManager.h"
#include "mesh/BaseMeshManager.h"
#include "render/BaseLightManager.h"
#include "render/BaseRenderSettingsManager.h"
#include "render/BaseRenderSystem.h"

namespace rstest
{

// A rectangle from its four edges.
inline qormath::Rect2<float> Rect(float left, float top, float right, float bottom)
{
    qormath::Rect2<float> rect;
    rect.left = left;
    rect.top = top;
    rect.right = right;
    rect.bottom = bottom;
    return rect;
}

using Journal = std::vector<std::string>;

inline std::string Num(float value)
{
    char text[32];
    std::snprintf(text, sizeof(text), "%g", static_cast<double>(value));
    return text;
}

class CRecordingVertexBufferManager : public rendertest::CFakeVertexBufferManager
{
public:
    explicit CRecordingVertexBufferManager(Journal* journal) : m_pJournal(journal)
    {
        RegisterDeclarations({L"XYZ", L"XYZTex1", L"XYZNormal", L"XYZNormal_Tex1", L"XYZ_Tex1"});
    }
    ~CRecordingVertexBufferManager() override { m_pJournal->push_back("~vertex buffers"); }

    bool SetVertexBuffer(uint32_t stage, const qorcore::CVertexBuffer& buffer, uint32_t offset) override
    {
        m_pJournal->push_back("stream " + std::to_string(stage) + " +" + std::to_string(offset));
        return m_bFailStreams ? false : CBaseVertexBufferManager::SetVertexBuffer(stage, buffer, offset);
    }
    bool BindDeclaration(int32_t id) override
    {
        const bool known = id >= 0 && static_cast<size_t>(id) < m_Declarations.size();
        m_pJournal->push_back("declaration " +
                              (known ? qorcore::WideToUtf8String(m_Declarations[id].Name) : std::to_string(id)));
        return CBaseVertexBufferManager::BindDeclaration(id);
    }
    int32_t GetDeclarationID(const std::wstring& name) override
    {
        m_Lookups.push_back(qorcore::WideToUtf8String(name));
        return CBaseVertexBufferManager::GetDeclarationID(name);
    }
    bool CreateVertexBuffer(uint32_t length, uint32_t sizeElement, ED3D_USAGE usage, uint32_t fvf, const void* data,
                            qorcore::CVertexBuffer& buffer, bool pooled) override
    {
        m_Creates.push_back(std::to_string(length) + "/" + std::to_string(sizeElement) + " usage " +
                            std::to_string(usage) + " fvf " + std::to_string(fvf) + (pooled ? " pooled" : ""));
        return CBaseVertexBufferManager::CreateVertexBuffer(length, sizeElement, usage, fvf, data, buffer, pooled);
    }
    bool FreeNullMemory() override
    {
        m_pJournal->push_back("free vertex buffers");
        return CBaseVertexBufferManager::FreeNullMemory();
    }
    bool DeleteNullPoint() override
    {
        m_pJournal->push_back("compact vertex buffers");
        return CBaseVertexBufferManager::DeleteNullPoint();
    }
    void ClearTempInfo() override
    {
        if (m_bJournalClears)
        {
            m_pJournal->push_back("clear vertex buffers");
        }
        CBaseVertexBufferManager::ClearTempInfo();
    }

    std::vector<std::string> m_Lookups;
    std::vector<std::string> m_Creates;
    bool m_bFailStreams = false;
    bool m_bJournalClears = false;

private:
    Journal* m_pJournal;
};

class CRecordingTextureManager : public rendertest::CFakeTextureManager
{
public:
    explicit CRecordingTextureManager(Journal* journal) : m_pJournal(journal) {}
    ~CRecordingTextureManager() override { m_pJournal->push_back("~textures"); }

    bool BindTexture(uint32_t stage, qorcore::CTexture& texture) override
    {
        m_pJournal->push_back("texture " + std::to_string(stage) + " " + Label(texture));
        if (m_bFailBind)
        {
            return false;
        }
        return CBaseTextureManager::BindTexture(stage, texture);
    }
    bool BindEmptyTexture(uint32_t stage) override
    {
        m_pJournal->push_back("empty texture " + std::to_string(stage));
        return m_bFailBind ? false : CBaseTextureManager::BindEmptyTexture(stage);
    }
    bool FreeNullMemory() override
    {
        m_pJournal->push_back("free textures");
        return CBaseTextureManager::FreeNullMemory();
    }
    void CloseOpenFiles() override
    {
        m_pJournal->push_back("close texture files");
        CBaseTextureManager::CloseOpenFiles();
    }
    void Update(float seconds) override
    {
        m_pJournal->push_back("update textures " + Num(seconds));
        CBaseTextureManager::Update(seconds);
    }
    void ClearTempInfo(bool flag) override
    {
        if (m_bJournalClears)
        {
            m_pJournal->push_back(std::string("clear textures ") + (flag ? "1" : "0"));
        }
        CBaseTextureManager::ClearTempInfo(flag);
    }
    bool Load(qorcore::CTexture& texture, uint32_t flags) override
    {
        m_pJournal->push_back("load " + Label(texture) + " " + std::to_string(flags));
        return CBaseTextureManager::Load(texture, flags);
    }
    bool UnLoad(qorcore::CTexture& texture, uint32_t flags) override
    {
        m_pJournal->push_back("unload " + Label(texture) + " " + std::to_string(flags));
        return CBaseTextureManager::UnLoad(texture, flags);
    }
    bool SaveTexture(const wchar_t* path, uint32_t type, qorcore::CTexture& texture, int32_t quality) override
    {
        m_pJournal->push_back("save " + qorcore::WideToUtf8String(path) + " type " + std::to_string(type) +
                              " quality " + std::to_string(quality));
        return m_bSaveOk;
    }
    // Handles give their textures back with 0 all the time; only a deletion that frees at once is journalled.
    bool DeleteTexture(qorcore::CTexture& texture, int32_t freeNow) override
    {
        if (freeNow != 0)
        {
            m_pJournal->push_back("delete texture " + std::to_string(freeNow));
        }
        return CBaseTextureManager::DeleteTexture(texture, freeNow);
    }

    // A texture made in memory, labelled for the journal.
    void Make(qorcore::CTexture& texture, const std::string& label)
    {
        SetNextLabel(label);
        CreateTexture(texture, 4, 4, qorcore::QOR_IMAGE_FORMAT_B8G8R8A8, nullptr, QOR_USAGE_DEFAULT, false, false);
    }

    static std::string Label(const qorcore::CTexture& texture)
    {
        const auto& info = texture.GetTextureInfo();
        rendertest::CFakeTexturePlatform* platform = info ? rendertest::Fake(info->pPlatformTexture) : nullptr;
        return platform ? platform->m_Label : "-";
    }

    bool m_bFailBind = false;
    bool m_bSaveOk = true;
    bool m_bJournalClears = false;

private:
    Journal* m_pJournal;
};

// Render settings registered under the names the render system binds, in this order (the ID is the index).
inline const std::vector<std::wstring>& SettingNames()
{
    static const std::vector<std::wstring> names = {L"MT_RENDER_RECT",
                                                    L"MT_TEXTURE_ALPHA_OVERLAY2_SR_SMOOTH",
                                                    L"MT_TEXTURE_ALPHA_OVERLAY2_Z_SR_SMOOTH",
                                                    L"MT_TEXTURE_ALPHA_COLOR_MODULATE_SR_SMOOTH",
                                                    L"MT_TRUNCATE_ALPHA2",
                                                    L"MT_TRUNCATE_ALPHA",
                                                    L"MT_MATERIAL",
                                                    L"MT_FONT_TEXT",
                                                    L"MT_FONT_EFFECT",
                                                    L"MT_FONT_SHADOW"};
    return names;
}

class CRecordingRenderSettingsManager : public qorcore::CBaseRenderSettingsManager
{
public:
    explicit CRecordingRenderSettingsManager(Journal* journal) : m_pJournal(journal)
    {
        for (const std::wstring& name : SettingNames())
        {
            AddRenderSettings(new qorcore::CBaseRenderSettings(name));
        }
    }
    ~CRecordingRenderSettingsManager() override
    {
        m_pJournal->push_back("~render settings");
        Release();
    }

    void DeletePlatformRenderSettings(qorcore::CBaseRenderSettings** settings) override
    {
        delete *settings;
        *settings = nullptr;
    }
    bool LoadSettingsFromXml(const wchar_t* path, bool clearFirst) override
    {
        m_pJournal->push_back("load settings " + qorcore::WideToUtf8String(path) + (clearFirst ? " clear" : ""));
        return true;
    }
    void SetZWriteEnable(bool) override {}
    void PreDraw(SPreDrawInfo&, bool) override {}
    int32_t GetRenderSettingsID(const std::wstring& name) override
    {
        m_Lookups.push_back(qorcore::WideToUtf8String(name));
        return CBaseRenderSettingsManager::GetRenderSettingsID(name);
    }
    bool BindRenderSettings(int32_t id, uint32_t smoothingFlags, bool alpha, bool clamp, bool force) override
    {
        m_pJournal->push_back("settings " + std::to_string(id) + " s" + std::to_string(smoothingFlags) + " a" +
                              (alpha ? "1" : "0") + " c" + (clamp ? "1" : "0") + (force ? " force" : ""));
        return CBaseRenderSettingsManager::BindRenderSettings(id, smoothingFlags, alpha, clamp, force);
    }
    void SetAlphaMaterial(bool alpha) override
    {
        m_pJournal->push_back(std::string("alpha ") + (alpha ? "1" : "0"));
        CBaseRenderSettingsManager::SetAlphaMaterial(alpha);
    }
    void ClearTempInfo() override
    {
        if (m_bJournalClears)
        {
            m_pJournal->push_back("clear render settings");
        }
        CBaseRenderSettingsManager::ClearTempInfo();
    }

    std::vector<std::string> m_Lookups;
    bool m_bJournalClears = false;

private:
    Journal* m_pJournal;
};

class CRecordingLightManager : public qorcore::CBaseLightManager
{
public:
    explicit CRecordingLightManager(Journal* journal) : m_pJournal(journal) {}
    ~CRecordingLightManager() override { m_pJournal->push_back("~lights"); }
    bool SetLightPlatform(int32_t, const SD3DLight* light) override { return light != nullptr; }
    bool LightEnablePlatform(int32_t, bool) override { return true; }

private:
    Journal* m_pJournal;
};

class CRecordingMeshManager : public qorcore::CBaseMeshManager
{
public:
    explicit CRecordingMeshManager(Journal* journal) : m_pJournal(journal) {}
    ~CRecordingMeshManager() override { m_pJournal->push_back("~meshes"); }

    bool FreeNullMemory() override
    {
        m_pJournal->push_back("free meshes");
        return CBaseMeshManager::FreeNullMemory();
    }
    void CloseOpenFiles() override { m_pJournal->push_back("close mesh files"); }
    void ClearCache() override { m_pJournal->push_back("clear mesh cache"); }
    void Update(float seconds) override { m_pJournal->push_back("update meshes " + Num(seconds)); }

    // Lists a model record as a loaded model would be and binds the handle to it.
    void Bind(qorcore::CMesh& mesh, const std::shared_ptr<qorcore::SMeshManagedInfo>& info)
    {
        info->m_sNameModel = L"Tree";
        info->iLoadVertex = 1;
        AddMeshInfoToList(L"models\\tree.qorm", info);
        InitMeshInfo(mesh, info);
    }

    // A second handle on a listed record, holding its data as the first does.
    void Join(qorcore::CMesh& mesh, const std::shared_ptr<qorcore::SMeshManagedInfo>& info)
    {
        ++info->iCountRef;
        ++info->iLoadVertex;
        ++info->iLoadTexture;
        InitMeshInfo(mesh, info);
    }

    using CBaseMeshManager::AddMeshInfoToList;
    using CBaseMeshManager::InitMeshTriInfo;

private:
    Journal* m_pJournal;
};

// The layout a font manager "makes": the glyph count and the page ranges it writes into the handle.
struct SScriptedLayout
{
    int32_t iGlyphs = 0;
    std::vector<qorcore::SFontTextureRange> Ranges;
    bool bOk = true;
};

class CRecordingFontManager : public qorcore::CBaseFontManager
{
public:
    explicit CRecordingFontManager(Journal* journal) : m_pJournal(journal) {}
    ~CRecordingFontManager() override { m_pJournal->push_back("~fonts"); }

    bool Init() override
    {
        m_pJournal->push_back("font init");
        return m_bInitOk && CBaseFontManager::Init();
    }
    void CalculateKoef() override
    {
        m_pJournal->push_back("font koef");
        CBaseFontManager::CalculateKoef();
    }
    // Writes the scripted layout and records the colours it was given.
    bool RenderText(qorcore::CFont& font, int32_t renderType, int32_t coordType, const qormath::Rect2<float>& rect,
                    const std::wstring& text, bool clip, const qormath::Rect2<float>& clipRect, uint32_t color,
                    uint32_t effectType, uint32_t effectColor, uint32_t flags) override
    {
        char line[160];
        std::snprintf(line, sizeof(line), "layout rt%d ct%d %g,%g-%g,%g clip%d %g,%g color %08X effect %u %08X f%u",
                      renderType, coordType, rect.left, rect.top, rect.right, rect.bottom, clip ? 1 : 0, clipRect.left,
                      clipRect.right, color, effectType, effectColor, flags);
        m_pJournal->push_back(line);
        font.m_iCountDrawSymbols = m_Layout.iGlyphs;
        font.m_vTextureRanges = m_Layout.Ranges;
        // The scripted glyphs are the text's first characters, in order.
        font.m_vCharQuads.assign(text.size(), -1);
        for (size_t i = 0; i < text.size() && static_cast<int>(i) < m_Layout.iGlyphs; ++i)
        {
            font.m_vCharQuads[i] = static_cast<int32_t>(6 * i);
        }
        return m_Layout.bOk;
    }

    // Registers a font with `pages` glyph textures (labelled glyphN) and, with effects, effect textures (effectN)
    // on the pages listed.
    void AddFont(const std::wstring& name, CRecordingTextureManager& textures, int pages,
                 const std::vector<int>& effectPages = {})
    {
        auto info = std::make_shared<qorcore::SFontManagedInfo>();
        info->m_sName = name;
        info->m_vTextures.resize(pages);
        for (int i = 0; i < pages; ++i)
        {
            textures.Make(info->m_vTextures[i].m_Texture, "glyph" + std::to_string(i));
        }
        for (int i : effectPages)
        {
            textures.Make(info->m_vTextures[i].m_TextureEffect, "effect" + std::to_string(i));
        }
        info->m_fMaxHeight = 20.0f;
        m_mapFonts[name] = info;
        m_listFonts.push_back(info);
    }

    std::shared_ptr<qorcore::SFontManagedInfo> Find(const std::wstring& name) { return m_mapFonts[name]; }

    SScriptedLayout m_Layout;
    bool m_bInitOk = true;

private:
    Journal* m_pJournal;
};

class CFakeRenderSystem : public qorcore::CBaseRenderSystem
{
public:
    explicit CFakeRenderSystem(Journal* journal) : m_pJournal(journal) {}
    ~CFakeRenderSystem() override { Release(); }

    // What the platform's Init does around the base's.
    bool Init(qorplatform::WindowHandle* window, qorcore::SDevInitParams& params) override
    {
        Release();
        m_iModeWidth = params.iWidth;
        m_iModeHeight = params.iHeight;
        m_mWorld.Identity();
        if (!NewMemoryForManagers())
        {
            return false;
        }
        return CBaseRenderSystem::Init(window, params);
    }

    bool NewMemoryForManagers() override
    {
        m_pVertexBufferManager = new CRecordingVertexBufferManager(m_pJournal);
        m_pTextureManager = new CRecordingTextureManager(m_pJournal);
        m_pRenderSettingsManager = new CRecordingRenderSettingsManager(m_pJournal);
        m_pMeshManager = new CRecordingMeshManager(m_pJournal);
        m_pLightManager = new CRecordingLightManager(m_pJournal);
        auto* fonts = new CRecordingFontManager(m_pJournal);
        fonts->m_bInitOk = m_bFontInitOk;
        m_pFontManager = fonts;
        return m_pFontManager->Init();
    }

    void InitDefaultMatrix() override
    {
        m_pJournal->push_back("default matrices");
        CBaseRenderSystem::InitDefaultMatrix();
        // The platform's 2D view: pixels, origin top-left, y down.
        m_mView2D.m[1][1] = -1.0f;
        m_mView2D.m[3][0] = -static_cast<float>(m_iModeWidth) / 2.0f;
        m_mView2D.m[3][1] = static_cast<float>(m_iModeHeight) / 2.0f;
    }
    void PreDrawTransform(SPreDrawInfo&) override {}
    void PreDrawMaterial() override {}
    bool SetMaterial(const SColorMaterial* material) override
    {
        m_pJournal->push_back("material");
        m_Materials.push_back(material ? *material : SColorMaterial());
        return true;
    }
    bool DrawPrimitive(ED3D_PRIMITIVETYPE type, uint32_t firstVertex, uint32_t primitiveCount) override
    {
        m_pJournal->push_back("draw " + std::to_string(firstVertex) + " " + std::to_string(primitiveCount) +
                              (type == QOR_PT_TRIANGLELIST ? "" : " type " + std::to_string(type)));
        m_Worlds.push_back(m_mWorld);
        m_Levels2D.push_back(m_i2DLevel);
        return true;
    }
    void SetGlobalAmbient(SRGBColor color) override
    {
        m_pJournal->push_back("ambient " + Num(color.r) + " " + Num(color.g) + " " + Num(color.b));
        CBaseRenderSystem::SetGlobalAmbient(color);
    }
    bool IsHardwareTweenBlending() override { return false; }
    uint32_t GetScreenOrientation() override { return 1; }
    bool CreateScreenShot(qorcore::CTexture& texture, uint32_t fileType) override
    {
        m_pJournal->push_back("read back " + std::to_string(fileType));
        if (m_bShotOk && m_bShotFills && Textures())
        {
            Textures()->Make(texture, "shot");
        }
        return m_bShotOk;
    }
    using CBaseRenderSystem::CreateScreenShot;
    int32_t BeginRender() override { return 1; }
    bool EndRender(const qormath::Rect2<int>&) override { return true; }
    bool EndRender() override { return true; }

    CRecordingVertexBufferManager* VertexBuffers()
    {
        return static_cast<CRecordingVertexBufferManager*>(m_pVertexBufferManager);
    }
    CRecordingTextureManager* Textures() { return static_cast<CRecordingTextureManager*>(m_pTextureManager); }
    CRecordingRenderSettingsManager* Settings()
    {
        return static_cast<CRecordingRenderSettingsManager*>(m_pRenderSettingsManager);
    }
    CRecordingMeshManager* Meshes() { return static_cast<CRecordingMeshManager*>(m_pMeshManager); }
    CRecordingFontManager* Fonts() { return static_cast<CRecordingFontManager*>(m_pFontManager); }

    // The base's state, readable by the tests.
    using CBaseRenderSystem::m_bMaterialChanged;
    using CBaseRenderSystem::m_bProjectionChanged;
    using CBaseRenderSystem::m_bTextureStageChanged;
    using CBaseRenderSystem::m_bViewChanged;
    using CBaseRenderSystem::m_bWorldChanged;
    using CBaseRenderSystem::m_bWorldIdentity;
    using CBaseRenderSystem::m_DebugMaterial;
    using CBaseRenderSystem::m_DevInitParams;
    using CBaseRenderSystem::m_i2DLevel;
    using CBaseRenderSystem::m_iDeclarationXYZ;
    using CBaseRenderSystem::m_iDeclarationXYZNormal;
    using CBaseRenderSystem::m_iDeclarationXYZNormalTex1;
    using CBaseRenderSystem::m_iDeclarationXYZTex1;
    using CBaseRenderSystem::m_iModeHeight;
    using CBaseRenderSystem::m_iModeWidth;
    using CBaseRenderSystem::m_iXZLevel;
    using CBaseRenderSystem::m_mProjection;
    using CBaseRenderSystem::m_mProjection2D;
    using CBaseRenderSystem::m_mProjection2DNoWide;
    using CBaseRenderSystem::m_mProjectionXZ;
    using CBaseRenderSystem::m_mSceneProjection;
    using CBaseRenderSystem::m_mSceneView;
    using CBaseRenderSystem::m_mTextureStage;
    using CBaseRenderSystem::m_mView;
    using CBaseRenderSystem::m_mView2D;
    using CBaseRenderSystem::m_mViewXZ;
    using CBaseRenderSystem::m_mWorld;
    using CBaseRenderSystem::m_pRenderRectBuffer;
    using CBaseRenderSystem::RenderSymbolPr;
    using CBaseRenderSystem::RenderTextPr;

    std::vector<SColorMaterial> m_Materials;
    std::vector<qormath::Mat4<float>> m_Worlds;
    std::vector<int32_t> m_Levels2D;
    bool m_bFontInitOk = true;
    bool m_bShotOk = true;
    bool m_bShotFills = true;

private:
    Journal* m_pJournal;
};

// The render system the managers reach through the accessor while a test runs.
inline CFakeRenderSystem*& CurrentRenderSystem()
{
    static CFakeRenderSystem* current = nullptr;
    return current;
}

inline qorcore::CBaseRenderSystem* CurrentRenderSystemAccessor()
{
    return CurrentRenderSystem();
}

// A render system brought up at 1920 x 1080 with every manager, installed as the process's render system.
class RenderSystemTest : public rendertest::LoggedTest
{
protected:
    void SetUp() override
    {
        rendertest::LoggedTest::SetUp();
        m_pSystem = std::make_unique<CFakeRenderSystem>(&m_Journal);
        CurrentRenderSystem() = m_pSystem.get();
        qorcore::SetRenderSystemAccessor(&CurrentRenderSystemAccessor);
    }
    void TearDown() override
    {
        m_pSystem.reset();
        qorcore::SetRenderSystemAccessor(nullptr);
        CurrentRenderSystem() = nullptr;
        rendertest::LoggedTest::TearDown();
    }

    void Start(int32_t width = 1920, int32_t height = 1080)
    {
        qorcore::SDevInitParams params;
        params.iWidth = width;
        params.iHeight = height;
        ASSERT_TRUE(m_pSystem->Init(nullptr, params));
        m_Journal.clear();
    }

    // What happened since the last call.
    Journal Take()
    {
        Journal taken;
        taken.swap(m_Journal);
        return taken;
    }

    CFakeRenderSystem& System() { return *m_pSystem; }

    Journal m_Journal;
    std::unique_ptr<CFakeRenderSystem> m_pSystem;
};

} // namespace rstest
