// The special cursors the scenes ask for: the gear over something to use, the hand over something to take, the
// click, the eye, the magnifier and the go-back arrow, which is a scene object that swings at the pointer.

#include <cmath>
#include <cwctype>

#include "core/TextCase.h"
#include "input/BaseInputMouse.h"
#include "objects/MouseCursor.h"
#include "objects/ObjectInput.h"
#include "objects/TriangleObject3D.h"
#include "saves/InfoPlayer.h"
#include "scene/BaseBack.h"
#include "shell/GamePanel.h"
#include "shell/GamePanelFrame.h"

using namespace gamepanelframe;

namespace
{

struct SCursorName
{
    const wchar_t* name;
    int32_t kind;
};

constexpr SCursorName kCursorNames[] = {{L"shesterni", 1}, {L"push", 2}, {L"click", 3}, {L"glaz", 4},
                                        {L"lupa", 5},      {L"portal", 6}, {L"fixed", 7}};

bool SameNoCase(const std::wstring& a, const wchar_t* b)
{
    const std::wstring other(b);
    if (a.size() != other.size())
    {
        return false;
    }
    for (size_t i = 0; i < a.size(); ++i)
    {
        if (std::towlower(a[i]) != std::towlower(other[i]))
        {
            return false;
        }
    }
    return true;
}

} // namespace

namespace gamepanelframe
{

qorgame::Vec3f FlatDirection(const qorgame::Vec3f& from, const qorgame::Vec3f& to)
{
    const float dx = to.x - from.x;
    const float dz = to.z - from.z;
    const float length = std::sqrt(dx * dx + dz * dz);
    if (length <= 0.0f)
    {
        return qorgame::Vec3f(0.0f, 0.0f, 1.0f);
    }
    return qorgame::Vec3f(dx / length, 0.0f, dz / length);
}

} // namespace gamepanelframe

int32_t CGamePanel::GetCursorKind()
{
    return m_eCursorKind;
}

int32_t CGamePanel::GetPrevCursorKind()
{
    return m_ePrevCursorKind;
}

void CGamePanel::SetCursorKindByName(const std::wstring& name, qorgame::CBaseObject* object,
                                     qorgame::CBaseObject* zone)
{
    int32_t kind = 0;
    for (const SCursorName& entry : kCursorNames)
    {
        if (SameNoCase(name, entry.name))
        {
            kind = entry.kind;
            break;
        }
    }
    if (kind == 6)
    {
        SetCursorKind(kind, object, zone);
    }
    else
    {
        SetCursorKind(kind, nullptr, nullptr);
    }
}

void CGamePanel::SetCursorKind(int32_t kind, qorgame::CBaseObject* object, qorgame::CBaseObject* zone)
{
    m_eCursorKind = kind;
    if (kind == 6)
    {
        m_vArrowDir = qorgame::Vec3f(0.0f, 0.0f, 1.0f);
        m_pArrowObject = object;
        auto* arrow = dynamic_cast<qorgame::CBaseGeometryObject*>(object);
        if (arrow != nullptr)
        {
            arrow->SetRender2D(false);
            ApplyArrowTexture(arrow);
        }
        auto* target = dynamic_cast<qorgame::CBaseGeometryObject*>(zone);
        if (target != nullptr)
        {
            const bool backZone = zone == m_pPortalZone.get() || zone == m_pPortalBigZone.get() ||
                                  (g_pBackArrowZone != nullptr && zone == g_pBackArrowZone);
            if (backZone)
            {
                m_vArrowDir = qorgame::Vec3f(0.0f, 0.0f, -1.0f);
            }
            else if (arrow != nullptr)
            {
                m_vArrowDir = FlatDirection(arrow->GetPosition3D(), target->GetPosition3D());
            }
        }
    }
    else
    {
        m_pArrowObject = nullptr;
        if (!qorgame::GetCurrentPlayer().Difficulty.MorphHover)
        {
            m_eCursorKind = 0;
        }
    }
    UpdateCursor(0.0f, nullptr);
}

void CGamePanel::UpdateCursor(float dt, qorgame::CMouseCursor* cursor)
{
    m_fCursorPhase += 4.0f * dt;
    if (m_fCursorPhase >= kPanelTwoPi)
    {
        m_fCursorPhase = std::fmod(m_fCursorPhase, kPanelTwoPi);
    }
    if (cursor == nullptr)
    {
        return;
    }
    m_vCursorPos = cursor->GetPosition3D(true);
    const wchar_t* picture = nullptr;
    switch (m_eCursorKind)
    {
    case 1:
        picture = IsGamepad() && m_nItems == 0 ? L"cur_click" : L"cur_shesternya";
        break;
    case 2:
        picture = L"cur_vzat";
        break;
    case 3:
        picture = L"cur_click";
        break;
    case 4:
        picture = L"cur_glaz";
        break;
    case 5:
        picture = L"cur_lupa";
        break;
    case 8:
        picture = L"cur_shesternya";
        break;
    default:
        break;
    }
    if (picture != nullptr)
    {
        // Every frame: the application puts the default cursor back before each game update. The picture's
        // animation restarts only when the kind changes.
        cursor->SetRenderCursor(picture, m_ePrevCursorKind != m_eCursorKind);
        m_ePrevCursorKind = m_eCursorKind;
    }
    else if (m_eCursorKind == 6)
    {
        cursor->SetVisible(false);
        if (qorcore::CBaseInputMouse* mouse = qorgame::GetObjectMouse())
        {
            mouse->ShowSystemCursor(false);
        }
        m_ePrevCursorKind = m_eCursorKind;
    }
    else
    {
        m_ePrevCursorKind = 0;
    }
    if (m_eCursorKind == 6 && m_bShowExits == 0)
    {
        if (auto* arrow = dynamic_cast<qorgame::CBaseGeometryObject*>(m_pArrowObject))
        {
            const float swing = 5.0f * std::sin(m_fArrowPhase) + (IsGamepad() ? 20.0f : 0.0f);
            qorgame::Vec3f at(m_vCursorPos.x + m_vArrowDir.x * swing, 249.0f, m_vCursorPos.z + m_vArrowDir.z * swing);
            arrow->SetPosition3D(at);
        }
    }
}
