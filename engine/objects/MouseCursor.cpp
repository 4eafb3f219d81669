#include "objects/MouseCursor.h"

#include <tinyxml.h>

#include <algorithm>
#include <cmath>

#include "core/DebugLog.h"
#include "objects/HintMouseCursor.h"
#include "objects/ModelObjectCursor.h"
#include "objects/ObjectInput.h"
#include "objects/ObjectRenderSystem.h"
#include "objects/TextureObjectCursor.h"
#include "render/BaseRenderSystem.h"
#include "render/VertexBuffer.h"
#include "xml/TiXmlDocumentW.h"
#include "xml/XmlAttributeAccess.h"
#include "xml/XmlElementAccess.h"
#include "xml/XmlNodeAccess.h"

namespace qorgame
{

namespace
{

bool g_bRenderCircleTouch = false;

constexpr int kCircleTriangles = 30;
constexpr uint32_t kCircleStride = 12;
constexpr uint32_t kCircleBytes = kCircleTriangles * 3 * kCircleStride;
// Position only.
constexpr uint32_t kCircleFormat = 2;
constexpr float kTwoPi = 6.28318530717958647692f;

SColorMaterial CircleMaterial()
{
    SColorMaterial material;
    material.diffuse = SRGBColor(0.0f, 1.0f, 0.0f, 0.4f);
    material.ambient = SRGBColor(0.0f, 1.0f, 0.0f, 0.4f);
    return material;
}

// Nearest whole number, exact halves toward zero.
float RoundHalfTowardZero(float value)
{
    const float whole = std::trunc(value);
    const float rest = std::fabs(value - whole);
    if (rest > 0.5f)
    {
        return whole + (value < 0.0f ? -1.0f : 1.0f);
    }
    return whole;
}

void RenderFrames(const std::vector<std::shared_ptr<CBaseObjectCursor>>& frames)
{
    for (const auto& frame : frames)
    {
        frame->Render();
    }
}

// The element's name equals the upper-case name, ignoring ASCII letter case.
bool NameIs(const TiXmlElement* element, const char* upper)
{
    const std::string& name = element->ValueStr();
    size_t i = 0;
    for (; i < name.size() && upper[i] != '\0'; ++i)
    {
        const char c = (name[i] >= 'a' && name[i] <= 'z') ? static_cast<char>(name[i] - 'a' + 'A') : name[i];
        if (c != upper[i])
        {
            return false;
        }
    }
    return i == name.size() && upper[i] == '\0';
}

template <typename F> void ForEachFrame(CMouseCursor::SCursor& cursor, F&& f)
{
    for (const auto& frame : cursor.m_Frames)
    {
        f(*frame);
    }
    for (const auto& frame : cursor.m_SysFrames)
    {
        f(*frame);
    }
}

} // namespace

void SetRenderCircleTouch(bool render)
{
    g_bRenderCircleTouch = render;
}

bool GetRenderCircleTouch()
{
    return g_bRenderCircleTouch;
}

CMouseCursor::CMouseCursor() : m_CircleMaterial(CircleMaterial()) {}

CMouseCursor::~CMouseCursor() = default;

bool CMouseCursor::Release(int32_t)
{
    m_Cursors.clear();
    m_RenderCursors.clear();
    m_HintCursor.reset();
    m_Visible = false;
    m_InWindow = true;
    m_WindowsCursor = false;
    m_Alpha = 1.0f;
    m_RenderPosition = qormath::Vec2<float>();
    return true;
}

bool CMouseCursor::Load(const wchar_t* fileName)
{
    Release(0);
    TiXmlDocumentW document(fileName != nullptr ? fileName : L"");
    if (fileName == nullptr || !document.LoadFile())
    {
        QOR_LOG_ERROR("", L"Load cursors info. No open xml file %ls", fileName != nullptr ? fileName : L"");
        return false;
    }
    // The root is looked for among the document's elements; a file without it is refused rather than taken as an
    // empty set of cursors, so a wrong file shows in the log.
    TiXmlElement* root = FirstChildElementUpper(&document, "Cursors");
    if (root == nullptr)
    {
        QOR_LOG_ERROR("", L"Load cursors info. No open xml file %ls", fileName);
        return false;
    }
    return Load(root);
}

void CMouseCursor::LoadGameCursor(TiXmlElement* element)
{
    const TiXmlAttribute* nameAttribute = FindAttributeUpper(element, "Name");
    const std::wstring name = nameAttribute != nullptr ? ValueUnicode(nameAttribute) : std::wstring();
    if (name.empty() || m_Cursors.count(name) != 0)
    {
        return;
    }
    auto cursor = std::make_shared<SCursor>();
    cursor->m_Name = name;
    TiXmlElement* frames = FirstChildElementUpper(element, "Cursor");
    std::vector<std::shared_ptr<CBaseObjectCursor>>* target = &cursor->m_Frames;
    if (frames == nullptr)
    {
        frames = FirstChildElementUpper(element, "SysCursor");
        target = &cursor->m_SysFrames;
    }
    if (frames == nullptr)
    {
        return;
    }
    for (TiXmlElement* child = frames->FirstChildElement(); child != nullptr; child = child->NextSiblingElement())
    {
        std::shared_ptr<CBaseObjectCursor> frame;
        if (NameIs(child, "TEXTURE"))
        {
            frame = std::make_shared<CTextureObjectCursor>();
        }
        else if (NameIs(child, "MODEL"))
        {
            frame = std::make_shared<CModelObjectCursor>();
        }
        if (frame && frame->Load(child))
        {
            target->push_back(frame);
        }
    }
    if (!target->empty())
    {
        m_Cursors.emplace(name, cursor);
    }
}

bool CMouseCursor::Load(TiXmlElement* element)
{
    if (element == nullptr)
    {
        return true;
    }
    for (TiXmlElement* gameCursor = FirstChildElementUpper(element, "GameCursor"); gameCursor != nullptr;
         gameCursor = NextSiblingElementUpper(gameCursor, "GameCursor"))
    {
        LoadGameCursor(gameCursor);
    }
    m_InWindow = true;
    m_Visible = false;
    m_WindowsCursor = false;
    SetPosition2D(1.0f, 1.0f, true);
    m_HintCursor = std::make_shared<CHintMouseCursor>();
    m_HintCursor->Load(element);
    return true;
}

std::shared_ptr<CMouseCursor::SCursor> CMouseCursor::FindCursor(const std::wstring& name) const
{
    const auto found = m_Cursors.find(name);
    return found != m_Cursors.end() ? found->second : nullptr;
}

std::shared_ptr<CMouseCursor::SCursor> CMouseCursor::PrepareCursor(const wchar_t* name, bool play)
{
    std::shared_ptr<SCursor> cursor = name != nullptr ? FindCursor(name) : nullptr;
    if (!cursor)
    {
        return nullptr;
    }
    ForEachFrame(*cursor,
                 [&](CBaseObjectCursor& frame)
                 {
                     if (play)
                     {
                         frame.Play();
                     }
                     frame.SetPosition(m_RenderPosition);
                     frame.SetAlpha(m_Alpha);
                 });
    return cursor;
}

bool CMouseCursor::SetRenderCursor(const wchar_t* name, bool play)
{
    if (!play && name != nullptr && m_RenderCursors.size() == 1 && m_RenderCursors[0]->m_Name == name)
    {
        return true;
    }
    m_RenderCursors.clear();
    std::shared_ptr<SCursor> cursor = PrepareCursor(name, play);
    if (!cursor)
    {
        return false;
    }
    m_RenderCursors.push_back(cursor);
    return true;
}

bool CMouseCursor::AddRenderCursorTop(const wchar_t* name, bool play)
{
    if (m_RenderCursors.empty())
    {
        return SetRenderCursor(name, play);
    }
    std::shared_ptr<SCursor> cursor = PrepareCursor(name, play);
    if (!cursor)
    {
        return false;
    }
    m_RenderCursors.insert(m_RenderCursors.begin(), cursor);
    return true;
}

bool CMouseCursor::AddRenderCursorBottom(const wchar_t* name, bool play)
{
    if (m_RenderCursors.empty())
    {
        return SetRenderCursor(name, play);
    }
    std::shared_ptr<SCursor> cursor = PrepareCursor(name, play);
    if (!cursor)
    {
        return false;
    }
    m_RenderCursors.push_back(cursor);
    return true;
}

bool CMouseCursor::DelRenderCursor(const wchar_t* name)
{
    if (name == nullptr)
    {
        return false;
    }
    const size_t before = m_RenderCursors.size();
    std::erase_if(m_RenderCursors, [name](const std::shared_ptr<SCursor>& cursor) { return cursor->m_Name == name; });
    return m_RenderCursors.size() != before;
}

bool CMouseCursor::IsExistRenderCursorSystemState()
{
    if (m_RenderCursors.empty())
    {
        return false;
    }
    return std::all_of(m_RenderCursors.begin(), m_RenderCursors.end(),
                       [](const std::shared_ptr<SCursor>& cursor) { return !cursor->m_SysFrames.empty(); });
}

bool CMouseCursor::Render()
{
    if (!m_InWindow || !m_Visible)
    {
        return true;
    }
    if (GetRenderCircleTouch())
    {
        RenderCircleTouch();
    }
    if (m_RenderCursors.empty())
    {
        return true;
    }
    qorcore::CBaseRenderSystem* rs = GetObjectRenderSystem();
    rs->SetGlobalZEnable(false, false);
    for (auto it = m_RenderCursors.rbegin(); it != m_RenderCursors.rend(); ++it)
    {
        const SCursor& cursor = **it;
        if (m_WindowsCursor)
        {
            RenderFrames(!cursor.m_SysFrames.empty() ? cursor.m_SysFrames : cursor.m_Frames);
        }
        else
        {
            RenderFrames(!cursor.m_Frames.empty() ? cursor.m_Frames : cursor.m_SysFrames);
        }
    }
    rs->SetGlobalZEnable(true, false);
    return true;
}

bool CMouseCursor::RenderCircleTouch()
{
    qorcore::CBaseRenderSystem* rs = GetObjectRenderSystem();
    if (!m_CircleBuffer)
    {
        auto buffer = std::make_shared<qorcore::CVertexBuffer>();
        if (!rs->CreateVertexBuffer(kCircleBytes, kCircleStride, QOR_USAGE_REWRITTEN, kCircleFormat, nullptr, *buffer))
        {
            QOR_LOG_ERROR("", L"CMouseCursor::RenderCircleTouch. Create vertex buffer for render circle.");
            return false;
        }
        void* data = nullptr;
        if (!buffer->Lock(&data, 0) || data == nullptr)
        {
            QOR_LOG_ERROR("", L"CMouseCursor::RenderCircleTouch. Lock vertex for render circle.");
            return false;
        }
        const float radius = GetObjectMouse()->GetRadiusTouchPick();
        float* out = static_cast<float*>(data);
        for (int i = 0; i < kCircleTriangles; ++i)
        {
            const float a0 = static_cast<float>(i) * kTwoPi / kCircleTriangles;
            const float a1 = static_cast<float>(i + 1) * kTwoPi / kCircleTriangles;
            const float triangle[9] = {0.0f,
                                       0.0f,
                                       0.0f,
                                       radius * std::cos(a0),
                                       0.0f,
                                       radius * std::sin(a0),
                                       radius * std::cos(a1),
                                       0.0f,
                                       radius * std::sin(a1)};
            std::copy(triangle, triangle + 9, out);
            out += 9;
        }
        if (!buffer->Unlock())
        {
            QOR_LOG_ERROR("", L"CMouseCursor::RenderCircleTouch. Unlock vertex for render circle.");
            return false;
        }
        m_CircleBuffer = buffer;
    }
    const qormath::Vec3<float> position = GetPosition3D(true);
    qormath::Mat4<float> world;
    world.Identity();
    world.m[3][0] = position.x;
    world.m[3][2] = position.z;
    rs->SetTransform(qorcore::QOR_TS_WORLD, &world);
    rs->SetMaterial(&m_CircleMaterial);
    if (m_CircleRenderSettingsID < 0)
    {
        m_CircleRenderSettingsID = rs->GetRenderSettingsID(L"MT_RENDER_RECT");
    }
    if (m_CircleDeclarationID < 0)
    {
        m_CircleDeclarationID = rs->GetDeclarationID(L"XYZ");
    }
    if (!rs->BindRenderSettings(m_CircleRenderSettingsID, 0, false, true, false) ||
        !rs->BindDeclaration(m_CircleDeclarationID) || !rs->SetVertexBuffer(0, *m_CircleBuffer, 0))
    {
        return false;
    }
    return rs->DrawPrimitive(QOR_PT_TRIANGLELIST, 0, kCircleTriangles);
}

bool CMouseCursor::RenderHint()
{
    if (m_HintCursor)
    {
        m_HintCursor->Render();
    }
    return true;
}

int32_t CMouseCursor::Update(float dt)
{
    if (!m_InWindow)
    {
        if (m_HintCursor)
        {
            m_HintCursor->Clear();
        }
        return 0;
    }
    for (const auto& cursor : m_RenderCursors)
    {
        ForEachFrame(*cursor, [dt](CBaseObjectCursor& frame) { frame.Update(dt); });
    }
    if (m_HintCursor)
    {
        m_HintCursor->Update(dt);
    }
    return 0;
}

void CMouseCursor::UpdatePosition()
{
    const qormath::Vec3<float> mouse = GetObjectMouse()->GetMousePositionf();
    const float mx = std::trunc(mouse.x), my = std::trunc(mouse.y);
    qorcore::CBaseRenderSystem* rs = GetObjectRenderSystem();
    const float width = static_cast<float>(rs->GetModeWidth());
    const float height = static_cast<float>(rs->GetModeHeight());
    if (rs->GetFullScreen())
    {
        m_RenderPosition =
            qormath::Vec2<float>(std::min(width, std::max(mx, 0.0f)), std::min(height, std::max(my, 0.0f)));
        UpdateRenderPositionPr();
        m_InWindow = true;
        return;
    }
    const qormath::Rect2<int> client = GetObjectClientRect();
    const float left = static_cast<float>(client.left), top = static_cast<float>(client.top);
    if (m_InWindow)
    {
        if (mx < left || mx > width || my < top || my > height)
        {
            m_InWindow = false;
            return;
        }
    }
    else
    {
        if (!(left < mx && mx < width && top < my && my < height))
        {
            return;
        }
        m_InWindow = true;
    }
    // A window whose client origin reaches the display mode's size (or a mode without a size) gives no scale;
    // the pointer's own pixels are taken then instead of dividing by zero.
    const float spanX = width - left, spanY = height - top;
    m_RenderPosition =
        qormath::Vec2<float>(spanX > 0.0f ? mx * width / spanX : mx, spanY > 0.0f ? my * height / spanY : my);
    UpdateRenderPositionPr();
}

void CMouseCursor::UpdateRenderPositionPr()
{
    for (const auto& cursor : m_RenderCursors)
    {
        ForEachFrame(*cursor, [this](CBaseObjectCursor& frame) { frame.SetPosition(m_RenderPosition); });
    }
    if (m_HintCursor && m_HintCursor->IsShowHint())
    {
        m_HintCursor->UpdatePosition(m_RenderPosition);
    }
}

void CMouseCursor::UpdateAlphaRenderPr()
{
    for (const auto& cursor : m_RenderCursors)
    {
        ForEachFrame(*cursor, [this](CBaseObjectCursor& frame) { frame.SetAlpha(m_Alpha); });
    }
}

void CMouseCursor::SetAlpha(float alpha)
{
    m_Alpha = std::clamp(alpha, 0.0f, 1.0f);
    UpdateAlphaRenderPr();
}

void CMouseCursor::SetPosition2D(const qormath::Vec2<float>& position, bool)
{
    GetObjectMouse()->SetPosition(position);
    UpdatePosition();
}

void CMouseCursor::SetPosition2D(float x, float y, bool unused)
{
    SetPosition2D(qormath::Vec2<float>(RoundHalfTowardZero(x), RoundHalfTowardZero(y)), unused);
}

void CMouseCursor::SetPosition3D(const qormath::Vec3<float>& position, bool unused)
{
    qorcore::CBaseRenderSystem* rs = GetObjectRenderSystem();
    SetPosition2D(qormath::Vec2<float>(rs->Convert3DToX2D(position.x, 0), rs->Convert3DToY2D(position.z, 0)), unused);
}

qormath::Vec3<float> CMouseCursor::GetPosition3D(bool)
{
    qorcore::CBaseRenderSystem* rs = GetObjectRenderSystem();
    return qormath::Vec3<float>(rs->Convert2DToX3D(m_RenderPosition.x, 0), 0.0f,
                                rs->Convert2DToZ3D(m_RenderPosition.y, 0));
}

qormath::Vec2<float> CMouseCursor::GetPosition2D(bool)
{
    return m_RenderPosition;
}

void CMouseCursor::SetHint(const qormath::Vec3<float>& point, int32_t index, const wchar_t* text, unsigned long h,
                           unsigned long v)
{
    if (m_HintCursor)
    {
        m_HintCursor->SetText(point, index, text, static_cast<uint32_t>(h), static_cast<uint32_t>(v));
    }
}

void CMouseCursor::SetHint(const qormath::Vec3<float>& point, const wchar_t* name, const wchar_t* text, unsigned long h,
                           unsigned long v)
{
    if (m_HintCursor)
    {
        m_HintCursor->SetText(point, name, text, static_cast<uint32_t>(h), static_cast<uint32_t>(v));
    }
}

void CMouseCursor::SetHint(int32_t index, const wchar_t* text)
{
    if (m_HintCursor)
    {
        m_HintCursor->SetText(index, text);
    }
}

void CMouseCursor::SetHint(const wchar_t* name, const wchar_t* text)
{
    if (m_HintCursor)
    {
        m_HintCursor->SetText(name, text);
    }
}

void CMouseCursor::ClearHint()
{
    if (m_HintCursor)
    {
        m_HintCursor->Clear();
    }
}

} // namespace qorgame
