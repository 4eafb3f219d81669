#include "app/BaseLogoApp.h"

#include "core/Color.h"
#include "core/DebugLog.h"
#include "input/InputMouseWinClassic.h"
#include "render/RenderSystemWinClassic.h"
#include "resources/BaseResourcesManager.h"

namespace
{

// Vertex format: position, diffuse colour, one texture-coordinate set.
constexpr uint32_t kLogoVertexFormat = 0x142;
// Texture load flags of a logo picture.
constexpr uint32_t kLogoTextureFlags = 0xd0000;

// Takes the picture when the resources know it and the render system loads it.
bool LoadLogoPicture(const std::wstring& name, qorcore::CTexture& texture)
{
    qorfile::CBaseResourcesManager* resources = qorfile::CGlobalResourcesManagerGetInstance();
    return resources->IsExistResource(name.c_str(), qorfile::RESOURCE_ALL, true) &&
           qorcore::CGlobalRenderSystemGetInstance2()->LoadTexture(name.c_str(), texture, kLogoTextureFlags,
                                                                   QOR_USAGE_DEFAULT);
}

} // namespace

CBaseLogoApp::CBaseLogoApp(float timePlus, float timeVisible, float timeMinus, bool skip)
    : m_fTimePlus(timePlus), m_fTimeMinus(timeMinus), m_fTimeVisible(timeVisible), m_bSkip(skip)
{
}

CBaseLogoApp::~CBaseLogoApp()
{
    Release();
}

bool CBaseLogoApp::Load(const std::wstring& folder)
{
    Release();
    for (int n = 1; n <= kMaxLogos; ++n)
    {
        const std::wstring stem = folder + L"/logo00" + std::to_wstring(n);
        SLogoTexture logo;
        if (!LoadLogoPicture(stem + L".jpg", logo.m_texture) && !LoadLogoPicture(stem + L".tga", logo.m_texture))
        {
            break;
        }
        logo.m_fWidth = static_cast<float>(logo.m_texture.GetRealWidth());
        logo.m_fHeight = static_cast<float>(logo.m_texture.GetRealHeight());
        logo.m_fMaxU = logo.m_texture.GetMaxU();
        logo.m_fMaxV = logo.m_texture.GetMaxV();
        m_arLogos.push_back(logo);
    }
    qorcore::CRenderSystemWinClassic* renderSystem = qorcore::CGlobalRenderSystemGetInstance2();
    m_iDeclaration = renderSystem->GetDeclarationID(L"XYZDiffuseTex1");
    if (m_iDeclaration == -1)
    {
        QOR_LOG_ERROR("", L"CBaseLogoApp. No find declaration XYZDiffuseTex1");
        return false;
    }
    m_iRenderSettings = renderSystem->GetRenderSettingsID(L"MT_TEXTURE_ALPHA_LOGO");
    if (m_iRenderSettings == -1)
    {
        QOR_LOG_ERROR("", L"CBaseLogoApp. No find render setings MT_TEXTURE_ALPHA_LOGO");
        return false;
    }
    m_iPhase = 1;
    m_fPhaseTime = 0.0f;
    m_iIndex = 0;
    if (!renderSystem->CreateVertexBuffer(sizeof(m_arVertices), kVertexFloats * sizeof(float),
                                          QOR_USAGE_REWRITTEN, kLogoVertexFormat, nullptr, m_vb))
    {
        QOR_LOG_ERROR("", L"CBaseLogoApp. Crezte vertex buffer.");
        return false;
    }
    BuildQuad(0);
    return true;
}

void CBaseLogoApp::BuildQuad(int index)
{
    if (index < 0 || static_cast<size_t>(index) >= m_arLogos.size())
    {
        return;
    }
    SLogoTexture& logo = m_arLogos[static_cast<size_t>(index)];
    const float textureWidth = static_cast<float>(logo.m_texture.GetWidth());
    const float textureHeight = static_cast<float>(logo.m_texture.GetHeight());
    if (logo.m_fWidth == 0.0f || logo.m_fWidth > textureWidth)
    {
        logo.m_fWidth = textureWidth;
    }
    if (logo.m_fHeight == 0.0f || logo.m_fHeight > textureHeight)
    {
        logo.m_fHeight = textureHeight;
    }
    const float w = logo.m_fWidth / 2.0f;
    const float h = logo.m_fHeight / 2.0f;
    const float u = logo.m_fMaxU;
    const float v = logo.m_fMaxV;
    const float corners[kVertexCount][5] = {{-w, -h, 0.0f, v}, {w, -h, u, v}, {-w, h, 0.0f, 0.0f}, {w, h, u, 0.0f}};
    for (int i = 0; i < kVertexCount; ++i)
    {
        float* vertex = m_arVertices + i * kVertexFloats;
        const float values[kVertexFloats] = {corners[i][0], 0.0f, corners[i][1], 1.0f, 1.0f,
                                             1.0f,          1.0f, corners[i][2], corners[i][3]};
        std::copy(values, values + kVertexFloats, vertex);
    }
    UploadVertices();
}

void CBaseLogoApp::UploadVertices()
{
    if (!m_vb.Empty())
    {
        m_vb.SetData(0, m_arVertices, sizeof(m_arVertices));
    }
}

bool CBaseLogoApp::Update(float dt)
{
    if (m_iIndex >= static_cast<int>(m_arLogos.size()))
    {
        return false;
    }
    qorcore::CBaseInputMouse* mouse = qorcore::CGlobalMouseGetInstance2();
    if (m_bSkip && mouse != nullptr && mouse->IsButton(0, 1) && m_iPhase != -1)
    {
        m_iPhase = -1;
        m_fPhaseTime = 0.0f;
        m_fAlpha = 1.0f;
    }
    // A step that ends a phase counts whole in the next phase as well.
    bool hold = m_iPhase == 0;
    bool fadeOut = m_iPhase == -1;
    if (m_iPhase == 1)
    {
        m_fPhaseTime += dt;
        if (m_fPhaseTime >= m_fTimePlus)
        {
            m_iPhase = 0;
            m_fPhaseTime = 0.0f;
            m_fAlpha = 1.0f;
            hold = true;
        }
        else
        {
            const float t = m_fPhaseTime / m_fTimePlus;
            m_fAlpha = t * t;
        }
    }
    if (hold)
    {
        m_fPhaseTime += dt;
        if (m_fPhaseTime >= m_fTimeVisible)
        {
            m_iPhase = -1;
            m_fPhaseTime = 0.0f;
            fadeOut = true;
        }
    }
    if (fadeOut)
    {
        m_fPhaseTime += dt;
        if (m_fPhaseTime >= m_fTimeMinus)
        {
            ++m_iIndex;
            m_fAlpha = 0.0f;
            m_iPhase = 1;
            m_fPhaseTime = 0.0f;
            BuildQuad(m_iIndex);
        }
        else
        {
            const float t = m_fPhaseTime / m_fTimeMinus;
            m_fAlpha = 1.0f - t * t;
        }
    }
    if (m_iIndex >= static_cast<int>(m_arLogos.size()))
    {
        return false;
    }
    for (int i = 0; i < kVertexCount; ++i)
    {
        m_arVertices[i * kVertexFloats + 6] = m_fAlpha;
    }
    UploadVertices();
    return true;
}

bool CBaseLogoApp::Render()
{
    if (m_iIndex < 0 || m_iIndex >= static_cast<int>(m_arLogos.size()))
    {
        return false;
    }
    qorcore::CRenderSystemWinClassic* renderSystem = qorcore::CGlobalRenderSystemGetInstance2();
    renderSystem->SetGlobalCullModeEnable(false, false);
    renderSystem->SetTransformIdentity(qorcore::QOR_TS_WORLD);
    SColorMaterial material;
    material.diffuse = SRGBColor{1.0f, 1.0f, 1.0f, 1.0f};
    material.ambient = SRGBColor{1.0f, 1.0f, 1.0f, 1.0f};
    material.specular = SRGBColor{0.0f, 0.0f, 0.0f, 0.0f};
    material.emissive = SRGBColor{0.0f, 0.0f, 0.0f, 0.0f};
    material.power = 0.0f;
    renderSystem->SetMaterial(&material);
    renderSystem->BindDeclaration(m_iDeclaration);
    renderSystem->BindRenderSettings(m_iRenderSettings, 0, false, true, false);
    renderSystem->SetVertexBuffer(0, m_vb, 0);
    renderSystem->BindTexture(0, m_arLogos[static_cast<size_t>(m_iIndex)].m_texture);
    renderSystem->DrawPrimitive(QOR_PT_TRIANGLESTRIP, 0, 2);
    return true;
}

bool CBaseLogoApp::Release()
{
    for (SLogoTexture& logo : m_arLogos)
    {
        logo.m_texture.Release();
    }
    m_arLogos.clear();
    m_vb.Release();
    return true;
}
