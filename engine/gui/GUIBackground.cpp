#include "gui/GUIBackground.h"

#include <tinyxml.h>

#include <cmath>

#include "core/DebugLog.h"
#include "input/BaseInputGamepad.h"
#include "objects/ObjectInput.h"
#include "objects/ObjectRenderSystem.h"
#include "objects/StaticObject3D.h"
#include "render/Texture.h"
#include "xml/TiXmlDocumentW.h"
#include "xml/XmlAttributeAccess.h"
#include "xml/XmlElementAccess.h"
#include "xml/XmlName.h"
#include "xml/XmlNodeAccess.h"

namespace qorgame
{

namespace
{

constexpr uint32_t kLockTexture = 0x20000;
constexpr uint32_t kLockMaterial = 0x200;
constexpr uint32_t kLockVertex = 0x100;

// The "BackImage" children in the order they are matched, with their slots and failure messages.
struct SSkinEntry
{
    const char* element;
    ETypeTexture type;
    const wchar_t* failure;
};
constexpr SSkinEntry kSkinEntries[] = {
    {"Default", TT_DEFAULT, L"Load model default background"},
    {"Active", TT_ACTIVE, L"Load model active background"},
    {"Down", TT_DOWN, L"Load model down background"},
    {"Disable", TT_DISABLE, L"Load model disbale background"},
    {"Focus", TT_FOCUS, L"Load model focus background"},
};

bool IsZeroBox(const qormath::AABBox3<float>& box)
{
    return box.vMin.x == 0.0f && box.vMin.y == 0.0f && box.vMin.z == 0.0f && box.vMax.x == 0.0f && box.vMax.y == 0.0f &&
           box.vMax.z == 0.0f;
}

void MergeBox(qormath::AABBox3<float>& into, const qormath::AABBox3<float>& box)
{
    if (IsZeroBox(into))
    {
        into = box;
        return;
    }
    if (IsZeroBox(box))
    {
        return;
    }
    into.vMin = Vec3f(std::fmin(into.vMin.x, box.vMin.x), std::fmin(into.vMin.y, box.vMin.y),
                      std::fmin(into.vMin.z, box.vMin.z));
    into.vMax = Vec3f(std::fmax(into.vMax.x, box.vMax.x), std::fmax(into.vMax.y, box.vMax.y),
                      std::fmax(into.vMax.z, box.vMax.z));
}

uint32_t LockFlag(const TiXmlElement* backImage, const char* name, uint32_t flag)
{
    const TiXmlAttribute* a = FindAttributeUpper(backImage, name);
    return a != nullptr && IntValue(a) != 0 ? flag : 0;
}

// A copy of an engine flat model in its own drawing mode; a skin of another class the game set is not copied.
std::unique_ptr<CBaseStaticObject> CloneSkin(CBaseStaticObject* skin)
{
    auto* model = dynamic_cast<CStaticObject3D*>(skin);
    if (model == nullptr)
    {
        return nullptr;
    }
    auto copy = std::make_unique<CStaticObject3D>(*model);
    copy->SetRender2D(model->GetRender2D());
    return copy;
}

} // namespace

CGUIBackground::CGUIBackground() : CGUIBackground(nullptr) {}

CGUIBackground::CGUIBackground(CGUIBaseObject* parent) : CGUIBaseObject(parent) {}

CGUIBackground::CGUIBackground(const CGUIBackground& other) : CGUIBackground(nullptr)
{
    *this = other;
}

CGUIBackground& CGUIBackground::operator=(const CGUIBackground& other)
{
    if (this == &other)
    {
        return *this;
    }
    CGUIBaseObject::operator=(other);
    for (int i = 0; i < kCountSkins; ++i)
    {
        m_pSkins[i].reset();
        m_pGPSkins[i].reset();
        // Only the engine's flat models can be cloned; a skin of another class the game set stays with the source.
        m_pSkins[i] = CloneSkin(other.m_pSkins[i].get());
        m_pGPSkins[i] = CloneSkin(other.m_pGPSkins[i].get());
    }
    return *this;
}

CGUIBackground::~CGUIBackground()
{
    for (int i = 0; i < kCountSkins; ++i)
    {
        m_pSkins[i].reset();
        m_pGPSkins[i].reset();
    }
}

std::unique_ptr<CBaseStaticObject>* CGUIBackground::Slot(int32_t type, bool gp)
{
    if (type < 0 || type >= kCountSkins)
    {
        return nullptr;
    }
    return gp ? &m_pGPSkins[type] : &m_pSkins[type];
}

bool CGUIBackground::LoadProperty(TiXmlElement* element, bool root, uint32_t flags)
{
    if (element == nullptr)
    {
        QOR_LOG_ERROR("", L"Load label property.");
        return false;
    }
    if (!CGUIBaseObject::LoadProperty(element, false, flags))
    {
        QOR_LOG_ERROR("", L"Init base class.");
        return false;
    }
    uint32_t skinFlags = flags;
    TiXmlElement* property = FirstChildElementUpper(element, "Property");
    TiXmlElement* backImage = property != nullptr ? FirstChildElementUpper(property, "BackImage") : nullptr;
    if (backImage != nullptr)
    {
        skinFlags |= LockFlag(backImage, "TextureLock", kLockTexture) |
                     LockFlag(backImage, "MaterialLock", kLockMaterial) |
                     LockFlag(backImage, "VertexLock", kLockVertex);
        for (TiXmlElement* child = backImage->FirstChildElement(); child != nullptr;
             child = child->NextSiblingElement())
        {
            TiXmlElement* model = FirstChildElementUpper(child, "Static3D");
            if (model == nullptr)
            {
                continue;
            }
            for (const SSkinEntry& entry : kSkinEntries)
            {
                if (qorfile::CXmlName(entry.element).EqualsNoCase(child->ValueStr()))
                {
                    if (!LoadImageW(model, m_pSkins[entry.type], skinFlags))
                    {
                        QOR_LOG_ERROR("", L"%ls", entry.failure);
                    }
                    break;
                }
            }
        }
    }
    if (!m_sLoadName.empty() && !m_sDefaultFileModel.empty())
    {
        if (!m_pSkins[TT_DEFAULT])
        {
            LoadImageW(m_sLoadName + L"_def", m_pSkins[TT_DEFAULT], skinFlags);
        }
        if (!m_pSkins[TT_DEFAULT])
        {
            LoadImageW(m_sLoadName, m_pSkins[TT_DEFAULT], skinFlags);
        }
        const struct
        {
            ETypeTexture type;
            const wchar_t* suffix;
        } named[] = {{TT_ACTIVE, L"_sel"}, {TT_DOWN, L"_down"}, {TT_DISABLE, L"_dis"}, {TT_FOCUS, L"_foc"}};
        for (const auto& n : named)
        {
            if (!m_pSkins[n.type])
            {
                LoadImageW(m_sLoadName + n.suffix, m_pSkins[n.type], skinFlags);
            }
        }
    }
    UpdateTempMatrix();
    if (root)
    {
        KorectOpornPoint(Vec3f(), this);
    }
    SetAlpha(m_fAlpha);
    CGUIBackground::SetAlpha(m_fAlpha);
    return true;
}

bool CGUIBackground::LoadImageW(TiXmlElement* element, std::unique_ptr<CBaseStaticObject>& slot, uint32_t flags)
{
    if (element == nullptr || !qorfile::CXmlName("Static3D").EqualsNoCase(element->ValueStr()))
    {
        QOR_LOG_ERROR("", L"Invalid name tag.");
        return false;
    }
    // A second entry for the same state replaces the first, which is freed here.
    slot = std::make_unique<CStaticObject3D>();
    slot->SetRender2D(true);
    return static_cast<CStaticObject3D*>(slot.get())
        ->Load(element, m_sDefaultFileModel, flags | kGuiLoadPlacementFromModel);
}

bool CGUIBackground::LoadImageW(const std::wstring& name, std::unique_ptr<CBaseStaticObject>& slot, uint32_t flags)
{
    qorcore::CBaseRenderSystem* renderSystem = GetObjectRenderSystem();
    if (renderSystem == nullptr || !renderSystem->IsFileModel(m_sDefaultFileModel, name))
    {
        return false;
    }
    auto skin = std::make_unique<CStaticObject3D>();
    skin->SetRender2D(true);
    if (!skin->LoadModel(m_sDefaultFileModel.c_str(), name.c_str(), flags | kGuiLoadPlacementFromModel))
    {
        slot.reset();
        return false;
    }
    slot = std::move(skin);
    return true;
}

bool CGUIBackground::Load(uint32_t flags)
{
    ForEachSkin([flags](CBaseStaticObject& skin) { skin.Load(flags); });
    return CGUIBaseObject::Load(flags);
}

bool CGUIBackground::UnLoad(uint32_t flags)
{
    ForEachSkin([flags](CBaseStaticObject& skin) { skin.UnLoad(flags); });
    return CGUIBaseObject::UnLoad(flags);
}

bool CGUIBackground::Load(const wchar_t* file, uint32_t flags)
{
    TiXmlDocumentW document;
    if (file == nullptr || !document.LoadFile(file))
    {
        QOR_LOG_ERROR("", L"No load file xml %ls.", file != nullptr ? file : L"");
        return false;
    }
    return Load(FirstChildElementUpper(&document, "Background"), flags);
}

bool CGUIBackground::ReInit()
{
    ForEachSkin([](CBaseStaticObject& skin) { skin.ReInit(); });
    return CGUIBaseObject::ReInit();
}

bool CGUIBackground::Release(int32_t mode)
{
    for (int i = 0; i < kCountSkins; ++i)
    {
        m_pSkins[i].reset();
        m_pGPSkins[i].reset();
    }
    return CGUIBaseObject::Release(mode);
}

void CGUIBackground::UpdateTempMatrix()
{
    CGUIBaseObject::UpdateTempMatrix();
    ForEachSkin([this](CBaseStaticObject& skin) { skin.SetWorldMatrix3D(m_matTemp); });
}

void CGUIBackground::SetRender2D(bool render2D)
{
    CGUIBaseObject::SetRender2D(render2D);
    ForEachSkin([render2D](CBaseStaticObject& skin) { skin.SetRender2D(render2D); });
}

void CGUIBackground::SetAllTypeSmooth(uint32_t smooth)
{
    CGUIBaseObject::SetAllTypeSmooth(smooth);
    ForEachSkin([smooth](CBaseStaticObject& skin) { skin.GetMesh().SetAllTypeSmooth(smooth); });
}

void CGUIBackground::SetAllTextureClamp(bool clamp)
{
    CGUIBaseObject::SetAllTextureClamp(clamp);
    ForEachSkin([clamp](CBaseStaticObject& skin) { skin.GetMesh().SetAllTextureClamp(clamp); });
}

void CGUIBackground::KorectOpornPoint(const Vec3f& v, CGUIBaseObject* parent)
{
    ForEachSkin([this](CBaseStaticObject& skin) { skin.SetNewOpornPoint3D(m_vPosition, false); });
    CGUIBaseObject::KorectOpornPoint(v, parent);
}

void CGUIBackground::KorectOpornPoint(int32_t coordType, const Vec3f& v, bool move)
{
    ForEachSkin([&](CBaseStaticObject& skin) { skin.SetNewOpornPoint(v, coordType, move); });
    CGUIBaseObject::KorectOpornPoint(coordType, v, move);
}

void CGUIBackground::FillListNameModels(std::vector<std::wstring>& list)
{
    ForEachSkin(
        [&list](CBaseStaticObject& skin)
        {
            const uint32_t count = skin.GetCountModels();
            for (uint32_t i = 0; i < count; ++i)
            {
                wchar_t buffer[260];
                if (skin.GetNameModel(i, buffer, 260) != 0)
                {
                    list.emplace_back(buffer);
                }
            }
        });
    CGUIBaseObject::FillListNameModels(list);
}

qormath::AABBox3<float> CGUIBackground::GetAABBoxPr()
{
    qormath::AABBox3<float> box = CGUIBaseObject::GetAABBoxPr();
    ForEachSkin([&box](CBaseStaticObject& skin) { MergeBox(box, skin.GetAABBox(kBoxPlaced)); });
    return box;
}

CBaseStaticObject* CGUIBackground::ChooseSkin()
{
    const bool gamepad = qorcore::CGlobalGamepadGetInstance()->IsActive();
    auto pick = [this, gamepad](ETypeTexture type) -> CBaseStaticObject*
    {
        if (gamepad && m_pGPSkins[type])
        {
            return m_pGPSkins[type].get();
        }
        return m_pSkins[type].get();
    };
    CBaseStaticObject* skin = nullptr;
    if (!m_bEnable)
    {
        skin = pick(TT_DISABLE);
    }
    else
    {
        if (m_bDown)
        {
            skin = pick(TT_DOWN);
        }
        if (skin == nullptr && m_bActive && !GetObjectMouse()->IsActiveTouch())
        {
            skin = pick(TT_ACTIVE);
        }
        if (skin == nullptr && m_bFocus)
        {
            skin = pick(TT_FOCUS);
            if (skin == nullptr && qorcore::CGlobalGamepadGetInstance()->IsInterfaceControl())
            {
                skin = pick(TT_ACTIVE);
            }
        }
    }
    return skin != nullptr ? skin : pick(TT_DEFAULT);
}

bool CGUIBackground::Render()
{
    if (!m_bVisible)
    {
        return true;
    }
    if (CBaseStaticObject* skin = ChooseSkin())
    {
        skin->Render();
    }
    return CGUIBaseObject::Render();
}

void CGUIBackground::SetAlpha(float alpha)
{
    CGUIBaseObject::SetAlpha(alpha);
    const float drawn = m_fMaxAlpha * alpha;
    ForEachSkin([drawn](CBaseStaticObject& skin) { skin.SetAlpha(drawn); });
}

float CGUIBackground::GetAlpha()
{
    static const ETypeTexture kOrder[] = {TT_DEFAULT, TT_DOWN, TT_ACTIVE, TT_DISABLE, TT_FOCUS};
    for (auto* set : {m_pSkins, m_pGPSkins})
    {
        for (ETypeTexture type : kOrder)
        {
            if (set[type])
            {
                return set[type]->GetAlpha();
            }
        }
    }
    return 1.0f;
}

qormath::Rect2<float> CGUIBackground::GetRectRender(int32_t coordType, int32_t mode)
{
    if (coordType == kCoordScreen || coordType == kCoordUnits2D)
    {
        return GetRect2DPr(coordType, GetRectRender(kCoordUnits3D, mode), 0);
    }
    qormath::Rect2<float> rect;
    if (coordType != kCoordUnits3D)
    {
        return rect;
    }
    rect.left = 10000.0f;
    rect.top = -10000.0f;
    rect.right = -10000.0f;
    rect.bottom = 10000.0f;
    ForEachSkin(
        [&rect, mode](CBaseStaticObject& skin)
        {
            const qormath::AABBox3<float> box = skin.GetAABBox(mode != 0 ? mode : kBoxPlaced);
            rect.left = std::fmin(rect.left, box.vMin.x);
            rect.right = std::fmax(rect.right, box.vMax.x);
            rect.top = std::fmax(rect.top, box.vMax.z);
            rect.bottom = std::fmin(rect.bottom, box.vMin.z);
        });
    if (rect.left == 10000.0f)
    {
        return qormath::Rect2<float>();
    }
    rect.width = std::fabs(rect.right - rect.left);
    rect.height = std::fabs(rect.bottom - rect.top);
    return rect;
}

std::wstring CGUIBackground::GetFirstNameModel()
{
    std::wstring name = CGUIBaseObject::GetFirstNameModel();
    if (!name.empty())
    {
        return name;
    }
    for (auto* set : {m_pSkins, m_pGPSkins})
    {
        for (int i = 0; i < kCountSkins; ++i)
        {
            if (set[i])
            {
                const wchar_t* model = set[i]->GetMesh().GetNameModel();
                return model != nullptr ? std::wstring(model) : std::wstring();
            }
        }
    }
    return std::wstring();
}

CBaseStaticObject* CGUIBackground::GetModel(int32_t type, bool gp)
{
    std::unique_ptr<CBaseStaticObject>* slot = Slot(type, gp);
    return slot != nullptr ? slot->get() : nullptr;
}

bool CGUIBackground::SetModel(int32_t type, CBaseStaticObject* model, bool gp, bool deleteOld)
{
    std::unique_ptr<CBaseStaticObject>* slot = Slot(type, gp);
    if (slot == nullptr)
    {
        return true;
    }
    if (!deleteOld)
    {
        // The caller keeps the skin it took out with GetModel.
        (void)slot->release();
    }
    slot->reset(model);
    if (model != nullptr)
    {
        // The 2D form of the matrix, as the 2D kind expects it.
        model->SetWorldMatrix(GetTempMatrix(kCoordUnits2D), kCoordUnits2D);
    }
    return true;
}

bool CGUIBackground::SetTexture(int32_t type, const qorcore::CTexture& texture, bool gp)
{
    if (CBaseStaticObject* skin = GetModel(type, gp))
    {
        skin->GetMesh().SetTexture(0, 0, texture);
    }
    return true;
}

bool CGUIBackground::SetTexture(int32_t type, const wchar_t* file, bool gp)
{
    qorcore::CBaseRenderSystem* renderSystem = GetObjectRenderSystem();
    if (renderSystem == nullptr)
    {
        QOR_LOG_ERROR("", L"Null memory\n");
        return false;
    }
    qorcore::CTexture texture;
    if (file == nullptr || !renderSystem->LoadTexture(file, texture, 0x10000, static_cast<ED3D_USAGE>(0)))
    {
        QOR_LOG_ERROR("", L"Load texture background.");
        texture.Release(0);
        return false;
    }
    const bool result = SetTexture(type, texture, gp);
    texture.Release(0);
    return result;
}

bool CGUIBackground::SetRenderSettings(int32_t type, int32_t id, bool gp)
{
    if (CBaseStaticObject* skin = GetModel(type, gp))
    {
        skin->GetMesh().SetRenderSettings(0, id);
    }
    return true;
}

bool CGUIBackground::SetRenderSettings(int32_t type, const wchar_t* name, bool gp)
{
    qorcore::CBaseRenderSystem* renderSystem = GetObjectRenderSystem();
    if (renderSystem == nullptr)
    {
        QOR_LOG_ERROR("", L"Null memory\n");
        return false;
    }
    return SetRenderSettings(type, renderSystem->GetRenderSettingsID(name != nullptr ? name : L""), gp);
}

} // namespace qorgame
