#include "guiext/GUIProgressTimer.h"

#include <tinyxml.h>

#include <algorithm>
#include <cmath>

#include "core/DebugLog.h"
#include "objects/ObjectRenderSystem.h"
#include "objects/StaticObject3D.h"
#include "objects/TriangleObject3D.h"
#include "xml/XmlAttributeAccess.h"
#include "xml/XmlElementAccess.h"
#include "xml/XmlNodeAccess.h"

namespace qorgame
{

namespace
{

constexpr uint32_t kTimerModelFlags = 0x10009;

} // namespace

CGUIProgressTimer::CGUIProgressTimer(CGUIBaseObject* parent) : CGUIBaseObject(parent)
{
    m_Material.diffuse = SRGBColor(1.0f, 1.0f, 1.0f, 1.0f);
    m_Material.ambient = SRGBColor(1.0f, 1.0f, 1.0f, 1.0f);
    qorcore::CBaseRenderSystem* rs = GetObjectRenderSystem();
    m_iRenderSettings = rs->GetRenderSettingsID(L"MT_TEXTURE_ALPHA");
    if (m_iRenderSettings < 0)
    {
        QOR_LOG_ERROR("", L"Render setting is not found.");
    }
    m_iDeclaration = rs->GetDeclarationID(L"XYZTex1");
    if (m_iDeclaration < 0)
    {
        QOR_LOG_ERROR("", L"Declaration setting is not found.");
    }
}

CGUIProgressTimer::~CGUIProgressTimer()
{
    m_pBackground.reset();
    m_pForeground.reset();
    m_Buffer.Release(0);
    m_Texture.Release(0);
}

bool CGUIProgressTimer::LoadProperty(TiXmlElement* element, bool root, uint32_t flags)
{
    bool result = CGUIBaseObject::LoadProperty(element, root, flags);
    if (element == nullptr)
    {
        return false;
    }
    qorcore::CBaseRenderSystem* rs = GetObjectRenderSystem();
    if (const TiXmlAttribute* nameAttribute = FindAttributeUpper(element, "LoadName"))
    {
        const std::wstring name = ValueUnicode(nameAttribute);
        m_pBackground = std::make_unique<CStaticObject3D>();
        if (!m_pBackground->LoadModel(m_sDefaultFileModel.c_str(), name.c_str(), kTimerModelFlags))
        {
            m_pBackground.reset();
            QOR_LOG_ERROR("", L"ProgressTimer. Can't load background.");
            result = false;
        }
        auto measure = std::make_unique<CTriangleObject3D>();
        const std::wstring measureName = name + L"_T";
        if (measure->LoadModel(m_sDefaultTriggerModel.c_str(), measureName.c_str(), 1))
        {
            const qormath::AABBox3<float> box = measure->GetAABBox(kBoxDrawn);
            InitVertexes(box.vMax.x - box.vMin.x);
            m_Vertexes = m_Template;
            m_Buffer.Release(0);
            if (!rs->CreateVertexBuffer(kBufferBytes, kFloatsPerVertex * sizeof(float), QOR_USAGE_REWRITTEN, 0x102,
                                        m_Vertexes.data(), m_Buffer))
            {
                QOR_LOG_ERROR("", L"ReInit. Create vertex buffer for cursor.");
                return false;
            }
        }
        else
        {
            QOR_LOG_ERROR("", L"ProgressTimer. Triangle is not loaded. %ls", name.c_str());
            result = false;
        }
    }
    else
    {
        result = false;
    }
    if (TiXmlElement* foreground = FirstChildElementUpper(element, "Foreground"))
    {
        if (const TiXmlAttribute* a = FindAttributeUpper(foreground, "LoadName"))
        {
            const std::wstring name = ValueUnicode(a);
            m_pForeground = std::make_unique<CStaticObject3D>();
            if (!m_pForeground->LoadModel(m_sDefaultFileModel.c_str(), name.c_str(), kTimerModelFlags))
            {
                m_pForeground.reset();
                QOR_LOG_ERROR("", L"ProgressTimer. Foreground is not loaded. %ls", name.c_str());
                result = false;
            }
        }
        else
        {
            result = false;
        }
    }
    TiXmlElement* texture = FirstChildElementUpper(element, "Texture");
    const TiXmlAttribute* file = texture != nullptr ? FindAttributeUpper(texture, "FileName") : nullptr;
    if (file == nullptr)
    {
        return false;
    }
    const std::wstring fileName = ValueUnicode(file);
    if (!rs->LoadTexture(fileName.c_str(), m_Texture, 0x10000, QOR_USAGE_DEFAULT))
    {
        QOR_LOG_ERROR("", L"ProgressTimer. Load texture circle error. %ls", fileName.c_str());
        result = false;
    }
    UpdateTempMatrix();
    return result;
}

void CGUIProgressTimer::InitVertexes(float diameter)
{
    const float r = diameter / 2.0f;
    // The rim points clockwise from twelve o'clock, (x, z, u, v); triangle i runs from rim point i to i + 1.
    const float rim[9][4] = {{0, r, 0.5f, 0}, {r, r, 1, 0},     {r, 0, 1, 0.5f}, {r, -r, 1, 1},  {0, -r, 0.5f, 1},
                             {-r, -r, 0, 1},  {-r, 0, 0, 0.5f}, {-r, r, 0, 0},   {0, r, 0.5f, 0}};
    float* out = m_Template.data();
    for (int i = 0; i < NumTriangles; ++i)
    {
        const float corners[3][4] = {{rim[i][0], rim[i][1], rim[i][2], rim[i][3]},
                                     {rim[i + 1][0], rim[i + 1][1], rim[i + 1][2], rim[i + 1][3]},
                                     {0.0f, 0.0f, 0.5f, 0.5f}};
        for (const auto& c : corners)
        {
            *out++ = c[0];
            *out++ = 0.0f;
            *out++ = c[1];
            *out++ = c[2];
            *out++ = c[3];
        }
    }
}

void CGUIProgressTimer::SetPercent(float percent)
{
    const float p = std::min(std::max(percent, 0.0f), 1.0f);
    m_Vertexes = m_Template;
    const int c = p < 1.0f ? static_cast<int>(std::floor(8.0f * p)) : 7;
    m_iFirstVertex = 3 * c;
    const float theta = -(p - (m_SectorEnds[static_cast<size_t>(c)] - 0.125f)) * 8.0f * 0.7853982f;
    if (theta != 0.0f)
    {
        float* v = m_Vertexes.data() + m_iFirstVertex * kFloatsPerVertex;
        const float x = v[0];
        const float z = v[2];
        v[0] = x * std::cos(theta) - z * std::sin(theta);
        v[2] = z * std::cos(theta) + x * std::sin(theta);
    }
    if (!m_Buffer.Empty())
    {
        m_Buffer.SetData(0, m_Vertexes.data(), kBufferBytes);
    }
}

void CGUIProgressTimer::UpdateTempMatrix()
{
    CGUIBaseObject::UpdateTempMatrix();
    for (CStaticObject3D* model : {m_pBackground.get(), m_pForeground.get()})
    {
        if (model != nullptr)
        {
            model->SetWorldMatrix3D(m_matTemp);
        }
    }
}

bool CGUIProgressTimer::Render()
{
    if (!m_bVisible)
    {
        return true;
    }
    if (m_pBackground)
    {
        m_pBackground->Render();
    }
    qorcore::CBaseRenderSystem* rs = GetObjectRenderSystem();
    rs->SetTransform3DWorld2D(&m_matTempWorld, true);
    rs->SetMaterial(&m_Material);
    if (!rs->BindDeclaration(m_iDeclaration))
    {
        QOR_LOG_ERROR("", L"Bind declaration circle.");
        return false;
    }
    if (!rs->BindTexture(0, m_Texture))
    {
        QOR_LOG_ERROR("", L"Bind texture circle.");
        return false;
    }
    if (!rs->SetVertexBuffer(0, m_Buffer, 0))
    {
        QOR_LOG_ERROR("", L"Set vertex buffer circle.");
        return false;
    }
    if (!rs->BindRenderSettings(m_iRenderSettings, 0, false, true, false))
    {
        QOR_LOG_ERROR("", L"Bind render seting circle");
        return false;
    }
    if (!rs->DrawPrimitive(QOR_PT_TRIANGLELIST, static_cast<uint32_t>(m_iFirstVertex),
                           static_cast<uint32_t>((NumVertexes - m_iFirstVertex) / 3)))
    {
        QOR_LOG_ERROR("", L"Draw primitive circle");
    }
    if (m_pForeground)
    {
        m_pForeground->Render();
    }
    return true;
}

} // namespace qorgame
