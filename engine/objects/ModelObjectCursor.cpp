#include "objects/ModelObjectCursor.h"

#include <tinyxml.h>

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

constexpr uint32_t kMeshLoadFlags = 1;

} // namespace

CModelObjectCursor::CModelObjectCursor()
{
    m_Transform.Identity();
}

CModelObjectCursor::~CModelObjectCursor() = default;

void CModelObjectCursor::Release()
{
    m_Meshes.clear();
    m_CurrentMesh.reset();
    m_Player = SCursorFramePlayer();
    m_Player.m_CountCadr = 0;
    m_Transform.Identity();
}

bool CModelObjectCursor::Load(TiXmlElement* element)
{
    Release();
    if (element == nullptr)
    {
        QOR_LOG_ERROR("", L"CModelObjectCursor::Load. Null xml element.");
        return false;
    }
    const TiXmlAttribute* fileAttribute = FindAttributeUpper(element, "File");
    if (fileAttribute == nullptr)
    {
        QOR_LOG_ERROR("", L"CModelObjectCursor::Load. No find attribute <File>");
        return false;
    }
    const std::wstring file = ValueUnicode(fileAttribute);
    int32_t count = 1;
    if (const TiXmlAttribute* attribute = FindAttributeUpper(element, "CountCadr"))
    {
        count = IntValue(attribute);
    }
    count = count < 1 ? 1 : count;
    const TiXmlAttribute* modelAttribute = FindAttributeUpper(element, "Model");
    const std::wstring model = modelAttribute != nullptr ? ValueUnicode(modelAttribute) : std::wstring();
    qorcore::CBaseRenderSystem* rs = GetObjectRenderSystem();

    if (count > 1)
    {
        if (model.empty())
        {
            QOR_LOG_ERROR("", L"CModelObjectCursor::Load. No find attribute <Model>");
            return false;
        }
        for (int32_t n = 1; n <= count; ++n)
        {
            auto mesh = std::make_shared<qorcore::CMesh>();
            if (rs == nullptr || !rs->LoadMesh(file, *mesh, CursorFrameModelName(model, n, count), kMeshLoadFlags))
            {
                QOR_LOG_ERROR("", L"CModelObjectCursor::Load. Load model cadr %i cursor.", n);
                m_Meshes.clear();
                return false;
            }
            m_Meshes.push_back(mesh);
        }
    }
    else
    {
        auto mesh = std::make_shared<qorcore::CMesh>();
        const bool loaded =
            rs != nullptr && (modelAttribute != nullptr ? rs->LoadMesh(file, *mesh, model, kMeshLoadFlags)
                                                        : rs->LoadMesh(file, *mesh, 0, kMeshLoadFlags));
        if (!loaded)
        {
            QOR_LOG_ERROR("", L"CModelObjectCursor::Load. Load model cursor.");
            return false;
        }
        m_Meshes.push_back(mesh);
    }
    m_Player.m_CountCadr = count;
    if (count > 1)
    {
        m_Player.m_Steps = BuildCursorFrameSequence(FirstChildElementUpper(element, "Animation"), count);
    }
    m_CurrentMesh = m_Meshes.front();
    Update(0.0f);
    return true;
}

bool CModelObjectCursor::Update(float dt)
{
    const int32_t frame = m_Player.Advance(dt);
    if (frame >= 0 && frame < static_cast<int32_t>(m_Meshes.size()))
    {
        m_CurrentMesh = m_Meshes[static_cast<size_t>(frame)];
    }
    return true;
}

void CModelObjectCursor::SetPosition(const qormath::Vec2<float>& position)
{
    qorcore::CBaseRenderSystem* rs = GetObjectRenderSystem();
    const float width = rs != nullptr ? static_cast<float>(rs->GetModeWidth()) : 0.0f;
    const float height = rs != nullptr ? static_cast<float>(rs->GetModeHeight()) : 0.0f;
    m_Transform.Identity();
    m_Transform.m[3][0] = position.x - width * 0.5f;
    m_Transform.m[3][1] = 0.2f;
    m_Transform.m[3][2] = height * 0.5f - position.y;
}

void CModelObjectCursor::SetAlpha(float alpha)
{
    for (const auto& mesh : m_Meshes)
    {
        mesh->SetAlphaMaterialAll(alpha);
    }
}

bool CModelObjectCursor::Render()
{
    qorcore::CBaseRenderSystem* rs = GetObjectRenderSystem();
    if (!m_CurrentMesh || rs == nullptr)
    {
        return true;
    }
    rs->Begin2DDraw3DXZ(false);
    rs->SetTransform(qorcore::QOR_TS_WORLD, &m_Transform);
    if (!rs->RenderMesh(*m_CurrentMesh, false))
    {
        QOR_LOG_ERROR("", L"CModelObjectCursor::Render. Draw model mouse cursor.");
    }
    rs->End2DDraw3DXZ(false);
    return true;
}

} // namespace qorgame
