#include "objects/TextureObjectCursor.h"

#include <tinyxml.h>

#include <cstring>

#include "core/DebugLog.h"
#include "objects/ObjectRenderSystem.h"
#include "render/BaseRenderSystem.h"
#include "xml/XmlAttributeAccess.h"
#include "xml/XmlElementAccess.h"
#include "xml/XmlNodeAccess.h"

namespace qorgame
{

namespace
{

constexpr uint32_t kTextureLoadNow = 0x10000;
// Position and one set of texture coordinates.
constexpr uint32_t kQuadFormat = 0x102;
constexpr uint32_t kQuadRoom = 160;
constexpr uint32_t kQuadBytes = 4 * sizeof(CTextureObjectCursor::SVertex);
constexpr float kQuadDepth = 0.1f;
static_assert(sizeof(CTextureObjectCursor::SVertex) == 20, "the quad's vertex is position and one UV pair");

SColorMaterial WhiteMaterial()
{
    SColorMaterial material;
    material.diffuse = SRGBColor(1.0f, 1.0f, 1.0f, 1.0f);
    material.ambient = SRGBColor(1.0f, 1.0f, 1.0f, 1.0f);
    return material;
}

std::wstring TextOf(const TiXmlElement* element, const char* name, bool& found)
{
    const TiXmlAttribute* attribute = FindAttributeUpper(element, name);
    found = attribute != nullptr;
    return found ? ValueUnicode(attribute) : std::wstring();
}

} // namespace

CTextureObjectCursor::CTextureObjectCursor() : m_Material(WhiteMaterial())
{
    m_Transform.Identity();
}

CTextureObjectCursor::~CTextureObjectCursor() = default;

void CTextureObjectCursor::Release()
{
    m_Texture.Release();
    m_VertexBuffer.Release();
    m_Player = SCursorFramePlayer();
    m_Player.m_CountCadr = 0;
    m_HotSpot = qormath::Vec2<float>();
    m_TextureSize = qormath::Vec2<float>();
    for (SVertex& vertex : m_Vertices)
    {
        vertex = SVertex();
    }
    m_DeclarationID = -1;
    m_RenderSettingsID = -1;
    m_Material = WhiteMaterial();
    m_Transform.Identity();
}

bool CTextureObjectCursor::Load(TiXmlElement* element)
{
    Release();
    if (element == nullptr)
    {
        QOR_LOG_ERROR("", L"CTextureObjectCursor::Load. Null xml element.");
        return false;
    }
    bool hasFile = false;
    const std::wstring file = TextOf(element, "File", hasFile);
    if (!hasFile)
    {
        QOR_LOG_ERROR("", L"CTextureObjectCursor::Load. No find attribute <File>");
        return false;
    }
    qorcore::CBaseRenderSystem* rs = GetObjectRenderSystem();
    if (rs == nullptr || !rs->LoadTexture(file.c_str(), m_Texture, kTextureLoadNow, QOR_USAGE_DEFAULT))
    {
        QOR_LOG_ERROR("", L"CTextureObjectCursor::Load. Load texture cursor.");
        return false;
    }
    int32_t count = 1;
    if (const TiXmlAttribute* attribute = FindAttributeUpper(element, "CountCadr"))
    {
        count = IntValue(attribute);
    }
    m_Player.m_CountCadr = count < 1 ? 1 : count;
    m_TextureSize =
        qormath::Vec2<float>(static_cast<float>(m_Texture.GetWidth()), static_cast<float>(m_Texture.GetHeight()));
    const float frameWidth = m_TextureSize.x / static_cast<float>(m_Player.m_CountCadr);

    if (const TiXmlElement* point = FirstChildElementUpper(element, "Point"))
    {
        bool found = false;
        const std::wstring x = TextOf(point, "XOrientation", found);
        if (x == L"CENTER")
        {
            m_HotSpot.x = frameWidth * 0.5f;
        }
        else if (x == L"RIGHT")
        {
            m_HotSpot.x = frameWidth;
        }
        const std::wstring y = TextOf(point, "YOrientation", found);
        if (y == L"CENTER")
        {
            m_HotSpot.y = m_TextureSize.y * 0.5f;
        }
        else if (y == L"BOTTOM")
        {
            m_HotSpot.y = m_TextureSize.y;
        }
        if (const TiXmlElement* pos = FirstChildElementUpper(point, "Pos"))
        {
            if (const TiXmlAttribute* px = FindAttributeUpper(pos, "X"))
            {
                m_HotSpot.x = static_cast<float>(IntValue(px));
            }
            if (const TiXmlAttribute* py = FindAttributeUpper(pos, "Y"))
            {
                m_HotSpot.y = static_cast<float>(IntValue(py));
            }
        }
    }
    if (m_Player.m_CountCadr > 1)
    {
        m_Player.m_Steps = BuildCursorFrameSequence(FirstChildElementUpper(element, "Animation"), m_Player.m_CountCadr);
    }

    bool hasRenderName = false;
    const std::wstring renderName = TextOf(element, "RenderName", hasRenderName);
    m_RenderSettingsID = rs->GetRenderSettingsID(hasRenderName ? renderName : std::wstring(L"MT_MOUSE_CURSOR"));
    if (m_RenderSettingsID < 0)
    {
        if (hasRenderName)
        {
            QOR_LOG_ERROR("", L"CTextureObjectCursor::Load. Invalid name render cursor %ls.", renderName.c_str());
        }
        else
        {
            QOR_LOG_ERROR("", L"CTextureObjectCursor::Load. Invalid name render cursor MT_MOUSE_CURSOR.");
        }
    }
    m_DeclarationID = rs->GetDeclarationID(L"XYZTex1");
    if (m_DeclarationID < 0)
    {
        QOR_LOG_ERROR("", L"CTextureObjectCursor::Load. Invalid declaration render cursor.");
    }

    const float hx = m_HotSpot.x, hy = m_HotSpot.y, height = m_TextureSize.y;
    m_Vertices[0] = {frameWidth - hx, -hy, kQuadDepth, 1.0f, 0.0f};
    m_Vertices[1] = {-hx, -hy, kQuadDepth, 0.0f, 0.0f};
    m_Vertices[2] = {frameWidth - hx, height - hy, kQuadDepth, 1.0f, 1.0f};
    m_Vertices[3] = {-hx, height - hy, kQuadDepth, 0.0f, 1.0f};
    if (m_Player.m_CountCadr >= 2 && !m_Player.m_Steps.empty() &&
        m_Player.m_Steps[0].m_Kind == SCursorFrameStep::kShowFrame && m_Player.m_Steps[0].m_Frame >= 0 &&
        m_Player.m_Steps[0].m_Frame < m_Player.m_CountCadr)
    {
        const float n = static_cast<float>(m_Player.m_CountCadr);
        const float u0 = static_cast<float>(m_Player.m_Steps[0].m_Frame) / n;
        SetU(u0, u0 + 1.0f / n);
    }

    uint8_t room[kQuadRoom] = {};
    std::memcpy(room, m_Vertices, kQuadBytes);
    if (!rs->CreateVertexBuffer(kQuadRoom, sizeof(SVertex), QOR_USAGE_REWRITTEN, kQuadFormat, room, m_VertexBuffer))
    {
        QOR_LOG_ERROR("", L"CTextureObjectCursor::Load. Create vertex buffer for mouse cursor.");
        return false;
    }
    Update(0.0f);
    return true;
}

void CTextureObjectCursor::SetU(float u0, float u1)
{
    m_Vertices[0].u = u1;
    m_Vertices[1].u = u0;
    m_Vertices[2].u = u1;
    m_Vertices[3].u = u0;
    m_Vertices[0].v = m_Vertices[1].v = 0.0f;
    m_Vertices[2].v = m_Vertices[3].v = 1.0f;
}

void CTextureObjectCursor::ShowFrame(int32_t frame)
{
    const float n = static_cast<float>(m_Player.m_CountCadr);
    const float u0 = static_cast<float>(frame) / n;
    SetU(u0, u0 + 1.0f / n);
    m_VertexBuffer.SetData(0, m_Vertices, kQuadBytes);
}

bool CTextureObjectCursor::Update(float dt)
{
    const int32_t frame = m_Player.Advance(dt);
    if (frame >= 0)
    {
        ShowFrame(frame);
    }
    return true;
}

void CTextureObjectCursor::SetPosition(const qormath::Vec2<float>& position)
{
    m_Transform.Identity();
    m_Transform.m[3][0] = position.x;
    m_Transform.m[3][1] = position.y;
    m_Transform.m[3][2] = 0.2f;
}

void CTextureObjectCursor::SetAlpha(float alpha)
{
    m_Material.diffuse.a = alpha;
    m_Material.ambient.a = alpha;
}

bool CTextureObjectCursor::Render()
{
    qorcore::CBaseRenderSystem* rs = GetObjectRenderSystem();
    if (rs == nullptr)
    {
        return true;
    }
    rs->Begin2DDrawNoWide();
    rs->SetTransform(qorcore::QOR_TS_WORLD, &m_Transform);
    if (!rs->BindDeclaration(m_DeclarationID))
    {
        QOR_LOG_ERROR("", L"CTextureObjectCursor::Render. Bind mouse cursor declaration.");
    }
    if (!rs->BindRenderSettings(m_RenderSettingsID, 0, false, true, false))
    {
        QOR_LOG_ERROR("", L"CTextureObjectCursor::Render. Bind render setings mouse cursor");
    }
    if (!rs->SetMaterial(&m_Material))
    {
        QOR_LOG_ERROR("", L"CTextureObjectCursor::Render. SetMaterial mouse cursor.");
    }
    rs->SetVertexBuffer(0, m_VertexBuffer, 0);
    rs->BindTexture(0, m_Texture);
    if (!rs->DrawPrimitive(QOR_PT_TRIANGLESTRIP, 0, 2))
    {
        QOR_LOG_ERROR("", L"CTextureObjectCursor::Render. Draw primitive mouse cursor.");
    }
    rs->End2DDrawNoWide();
    return true;
}

} // namespace qorgame
