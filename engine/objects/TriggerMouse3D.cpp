#include "objects/TriggerMouse3D.h"

#include <tinyxml.h>

#include "core/DebugLog.h"
#include "objects/MouseCursor.h"
#include "objects/ObjectInput.h"
#include "objects/ObjectModelLoad.h"
#include "objects/ObjectRenderSystem.h"
#include "objects/XmlValueReaders.h"
#include "xml/XmlAttributeAccess.h"
#include "xml/XmlElementAccess.h"
#include "xml/XmlNodeAccess.h"

namespace qorgame
{

namespace
{

// The world-transform state of the render system.
constexpr uint32_t kTriggerTransformWorld = 256;

} // namespace

CTriggerMouse3D::CTriggerMouse3D() = default;

CTriggerMouse3D::CTriggerMouse3D(const CTriggerMouse3D& other) : CBaseTriggerObject(other) {}

CTriggerMouse3D& CTriggerMouse3D::operator=(const CTriggerMouse3D& other)
{
    CBaseTriggerObject::operator=(other);
    return *this;
}

CTriggerMouse3D::~CTriggerMouse3D()
{
    CTriggerMouse3D::Release(1);
}

CTriggerMouse3D* CTriggerMouse3D::Clone() const
{
    CTriggerMouse3D* copy = new CTriggerMouse3D();
    *copy = *this;
    return copy;
}

qormath::AABBox3<float> CTriggerMouse3D::GetAABBoxPr()
{
    return m_TriggerMesh.GetBox();
}

bool CTriggerMouse3D::Load(TiXmlElement* element, const wchar_t* file, const wchar_t* defaultNameModel, uint32_t flags)
{
    Release(1);
    return LoadElement(element, file, defaultNameModel, flags);
}

bool CTriggerMouse3D::Load(TiXmlElement* element, const std::wstring& file, uint32_t flags)
{
    return Load(element, file.c_str(), L"", flags);
}

bool CTriggerMouse3D::Load(TiXmlElement* element, uint32_t flags)
{
    return Load(element, L"", L"", flags);
}

bool CTriggerMouse3D::LoadModel(const wchar_t* path, const wchar_t* nameModel, uint32_t flags)
{
    return LoadObjectModel(*this, m_TriggerMesh, path, nameModel, flags, false, [this] { Release(1); });
}

bool CTriggerMouse3D::LoadModel(const wchar_t* path, int32_t numberModel, uint32_t flags)
{
    return LoadObjectModel(*this, m_TriggerMesh, path, numberModel, flags, false, [this] { Release(1); });
}

bool CTriggerMouse3D::LoadElement(TiXmlElement* element, const wchar_t* file, const wchar_t* defaultNameModel,
                                  uint32_t flags)
{
    if (element == nullptr)
    {
        QOR_LOG_ERROR("", L"Null xml elemnt.");
        return false;
    }
    if (!LoadProperty(element, flags))
    {
        QOR_LOG_ERROR("", L"Load baseobject xml.");
    }
    qorcore::CBaseRenderSystem* renderSystem = GetObjectRenderSystem();
    const auto [fileName, nameModel, numberModel] = ReadModelAttributes(element);

    // The names to try: the element's own, or the default name with its two trigger suffixes.
    std::vector<std::wstring> candidates;
    if (!nameModel.empty())
    {
        candidates.push_back(nameModel);
    }
    else if (defaultNameModel != nullptr && defaultNameModel[0] != L'\0')
    {
        const std::wstring name = defaultNameModel;
        candidates = {name, name + L"_T", name + L"_t"};
    }
    const std::wstring modelFile = !fileName.empty() ? fileName : std::wstring(file != nullptr ? file : L"");
    bool loaded = false;
    if (!candidates.empty() && !modelFile.empty() && renderSystem != nullptr)
    {
        for (const std::wstring& candidate : candidates)
        {
            if (renderSystem->IsFileModel(modelFile, candidate) &&
                renderSystem->LoadMesh(modelFile, m_TriggerMesh, candidate, flags))
            {
                loaded = true;
                break;
            }
        }
        if (!loaded)
        {
            if (candidates.size() == 1)
            {
                ReportModelNotLoaded(modelFile.c_str(), candidates[0].c_str());
            }
            else
            {
                QOR_LOG_ERROR("", L"LoadModel. File : %ls NameModel = %ls or %ls.", modelFile.c_str(),
                              candidates[1].c_str(), candidates[2].c_str());
            }
        }
        else if ((flags & kLoadPlacementFromModel) != 0)
        {
            const Mat4f transform = m_TriggerMesh.GetTransform();
            SetPosition3D(MatrixRow(transform, 3));
            SetDirection3D(MatrixRow(transform, 1));
        }
    }
    if (!loaded)
    {
        bool numbered = false;
        if (numberModel != -1 && !fileName.empty() && renderSystem != nullptr)
        {
            numbered = renderSystem->LoadMesh(fileName, m_TriggerMesh, numberModel, flags);
            if (!numbered)
            {
                ReportModelNotLoaded(fileName.c_str(), numberModel);
            }
        }
        if (!numbered && renderSystem != nullptr)
        {
            if (const TiXmlElement* rect = FirstChildElementUpper(element, "Rect"))
            {
                renderSystem->CreateMesh(m_TriggerMesh, LoadRect2(rect));
            }
        }
    }
    LoadPlacement(element, flags);
    LoadSoundsAndCommands(element);
    return true;
}

void CTriggerMouse3D::LoadPlacement(TiXmlElement* element, uint32_t flags)
{
    LoadElementPosition(*this, element);
    if ((flags & kLoadPlacementFromModel) != 0)
    {
        SetLocationMatrix3D(m_TriggerMesh.GetTransform());
    }
}

void CTriggerMouse3D::LoadSoundsAndCommands(TiXmlElement* element)
{
    if (const TiXmlElement* sounds = FirstChildElementUpper(element, "Sounds"))
    {
        LoadEventSoundName(sounds, L"Click", m_sSoundClick);
        LoadEventSoundName(sounds, L"Up", m_sSoundUp);
        LoadEventSoundName(sounds, L"DbClick", m_sSoundDBClick);
    }
    const TiXmlElement* events = FirstChildElementUpper(element, "Event");
    if (events == nullptr)
    {
        return;
    }
    for (const TiXmlElement* child = events->FirstChildElement(); child != nullptr; child = child->NextSiblingElement())
    {
        for (int i = 0; i < kCountEvents; ++i)
        {
            if (qorfile::CXmlName(kEventNames[i]).EqualsNoCase(child->ValueStr()))
            {
                if (const TiXmlAttribute* function = FindAttributeUpper(child, "NameFunc"))
                {
                    m_sCommands[i] = ValueUnicode(function);
                }
                break;
            }
        }
    }
}

bool CTriggerMouse3D::Render()
{
    return RenderEx(true, true);
}

bool CTriggerMouse3D::RenderEx(bool setMaterial, bool bindSettings)
{
    qorcore::CBaseRenderSystem* renderSystem = GetObjectRenderSystem();
    if (!m_bVisible || renderSystem == nullptr)
    {
        return true;
    }
    renderSystem->SetTransform(kTriggerTransformWorld, &m_matTemp);
    if (setMaterial)
    {
        renderSystem->SetMaterial(&m_DebugMaterial);
    }
    return renderSystem->RenderMeshEx(m_TriggerMesh, bindSettings);
}

int32_t CTriggerMouse3D::Update(float seconds, CMouseCursor* cursor)
{
    m_dwEvent = 0;
    const qormath::Vec2<float> point = GetCursorPosition(cursor);
    Vec3f position(point.x, point.y, 0.0f);
    return static_cast<int32_t>(HandleMouse(position));
}

uint32_t CTriggerMouse3D::HandleMouse(Vec3f& position)
{
    const bool wasOver = m_bOver;
    m_dwEvent = 0;
    if (!m_bVisible)
    {
        return 0;
    }
    qorcore::CBaseInputMouse* mouse = GetObjectMouse();
    if (Pick2D(kCoordScreen, qormath::Vec2<float>(position.x, position.y), kPickModeFromMouse))
    {
        m_bOver = true;
        m_dwEvent |= kTriggerMouseMove;
        MouseMove(this, position);
        if (mouse->IsButton(0, 1) && !mouse->IsButton(0, 5))
        {
            m_dwEvent |= kTriggerMouseClick;
            m_bPressed = true;
            MouseClick(this, position);
        }
        if (m_bPressed && mouse->IsButton(0, 2))
        {
            m_dwEvent |= kTriggerMousePressed;
            MousePressed(this, position);
        }
        if (m_bPressed && mouse->IsButton(0, 3))
        {
            m_dwEvent |= kTriggerMousePressedTime;
            MousePressedTime(this, position);
        }
        if (m_bPressed && mouse->IsButton(0, 4))
        {
            m_dwEvent |= kTriggerMouseUp;
            m_bPressed = false;
            MouseUp(this, position);
        }
        if (mouse->IsButton(1, 4))
        {
            m_dwEvent |= kTriggerMouseRUp;
            m_bPressed = false;
            MouseRUp(this, position);
        }
        if (mouse->IsButton(0, 5))
        {
            m_dwEvent |= kTriggerMouseDBClick;
            MouseDBClick(this, position);
        }
    }
    else
    {
        m_bOver = false;
        if (mouse->IsButton(0, 1))
        {
            m_dwEvent |= kTriggerMouseClickNoClient;
            MouseClickNoClient(this, position);
        }
        m_bPressed = false;
        if (wasOver)
        {
            m_dwEvent |= kTriggerMouseLeave;
        }
    }
    return m_dwEvent;
}

bool CTriggerMouse3D::PickMesh(EPickAxis axis, const Vec3f& point, float* result, int32_t mode)
{
    return PickMeshTriangles(axis, point, mode, m_matTemp, m_TriggerMesh, result);
}

bool CTriggerMouse3D::Pick2D(int32_t kind, const qormath::Vec2<float>& point, int32_t mode)
{
    qorcore::CBaseRenderSystem* renderSystem = GetObjectRenderSystem();
    if (renderSystem == nullptr)
    {
        return false;
    }
    const Vec3f p(renderSystem->Convert2DToX3D(point.x, kind), 0.0f, renderSystem->Convert2DToZ3D(point.y, kind));
    return PickMesh(EPA_Y, p, nullptr, mode);
}

bool CTriggerMouse3D::Pick3D(const Vec3f& point, int32_t mode)
{
    return PickOrthoPointY(point, mode);
}

bool CTriggerMouse3D::Pick3D(const Vec3f& point, float& result, int32_t mode)
{
    return PickOrthoPointY(point, result, mode);
}

bool CTriggerMouse3D::PickOrthoPointX(const Vec3f& point, int32_t mode)
{
    return PickMesh(EPA_X, point, nullptr, mode);
}

bool CTriggerMouse3D::PickOrthoPointX(const Vec3f& point, float& result, int32_t mode)
{
    return PickMesh(EPA_X, point, &result, mode);
}

bool CTriggerMouse3D::PickOrthoPointY(const Vec3f& point, int32_t mode)
{
    return PickMesh(EPA_Y, point, nullptr, mode);
}

bool CTriggerMouse3D::PickOrthoPointY(const Vec3f& point, float& result, int32_t mode)
{
    return PickMesh(EPA_Y, point, &result, mode);
}

bool CTriggerMouse3D::PickOrthoPointZ(const Vec3f& point, int32_t mode)
{
    return PickMesh(EPA_Z, point, nullptr, mode);
}

bool CTriggerMouse3D::PickOrthoPointZ(const Vec3f& point, float& result, int32_t mode)
{
    return PickMesh(EPA_Z, point, &result, mode);
}

bool CTriggerMouse3D::Release(int32_t mode)
{
    return CBaseTriggerObject::Release(mode);
}

} // namespace qorgame
