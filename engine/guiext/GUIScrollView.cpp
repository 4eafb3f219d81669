#include "guiext/GUIScrollView.h"

#include <algorithm>
#include <cmath>

#include "core/DebugLog.h"
#include "core/Timer.h"
#include "input/BaseInputMouse.h"
#include "objects/ObjectInput.h"
#include "objects/ObjectRenderSystem.h"
#include "render/BaseRenderSystem.h"

namespace qorgame
{

namespace
{

constexpr float kSnapTime = 0.3f;
constexpr float kMaxStep = 0.05f;
constexpr int32_t kEventClick = 0x2;
constexpr int32_t kEventHeld = 0x4;
constexpr int32_t kScrollEventRelease = 0x10;

// The steady counter in milliseconds: process CPU time would misfire under load or while the game waits.
int64_t NowMs()
{
    const int64_t frequency = qorcore::GetTimeCounterFrequency();
    return frequency > 0 ? qorcore::ReadTimeCounter() * 1000 / frequency : 0;
}

} // namespace

CGUIScrollView::CGUIScrollView() : CGUIScrollView(nullptr) {}

CGUIScrollView::CGUIScrollView(CGUIBaseObject* parent) : CGUIScrollableArea(parent) {}

CGUIScrollView::~CGUIScrollView()
{
    ClearChildren();
}

bool CGUIScrollView::Remaining() const
{
    return m_vRemaining.x != 0.0f || m_vRemaining.y != 0.0f || m_vRemaining.z != 0.0f;
}

void CGUIScrollView::AssignVisibility(CGUIBaseObject* child)
{
    const float margin = 0.9f * m_vPageStep.x;
    const float x = child->GetPosition3D().x;
    child->SetVisible(m_ViewRect.left - margin < x && x < m_ViewRect.right + margin);
}

void CGUIScrollView::MoveChildren(float dx, float dy, float dz)
{
    for (const auto& child : m_Children)
    {
        const Vec3f at = child->GetPosition3D();
        child->SetPosition3D(Vec3f(at.x + dx, at.y + dy, at.z + dz));
        AssignVisibility(child.get());
    }
}

void CGUIScrollView::AddChild(CGUIBaseObject* child)
{
    if (child == nullptr)
    {
        return;
    }
    CGUIBaseObject* added = CGUIBaseObject::AddChild(std::unique_ptr<CGUIBaseObject>(child));
    m_HomePositions.push_back(added->GetPosition3D());
    m_iLastPage = static_cast<int>(m_Children.size() - 1) / m_iChildrenPerPage;
    if (Remaining())
    {
        const Vec3f at = added->GetPosition3D();
        added->SetPosition3D(Vec3f(at.x - m_vRemaining.x, at.y - m_vRemaining.y, at.z - m_vRemaining.z));
        QOR_LOG_ERROR("", L"CGUIScrollView::AddChild - scrolling continuing");
    }
    AssignVisibility(added);
    added->SetAlpha(GetAlpha());
}

void CGUIScrollView::ClearChildren()
{
    m_Children.clear();
    m_mapChildren.clear();
    m_HomePositions.clear();
    m_Fades.clear();
    m_Scales.clear();
    m_vScrollOffset = Vec3f();
    m_iCurrentPage = 0;
    m_iLastPage = 0;
    m_vRemaining = Vec3f();
    m_vSpeed = Vec3f();
}

int CGUIScrollView::GetCurrentPage() const
{
    if (m_Children.empty() || m_HomePositions.empty() || m_vPageStep.x == 0.0f)
    {
        return 0;
    }
    const float x = m_Children.front()->GetPosition3D().x;
    return static_cast<int>((m_HomePositions.front().x - x + 0.5f * m_vPageStep.x) / m_vPageStep.x);
}

void CGUIScrollView::SetPage(int page, bool animated)
{
    if (page == m_iCurrentPage || m_HomePositions.empty())
    {
        return;
    }
    const int p = std::clamp(page, 0, m_iLastPage);
    if (!animated)
    {
        for (size_t i = 0; i < m_Children.size() && i < m_HomePositions.size(); ++i)
        {
            const Vec3f& home = m_HomePositions[i];
            m_Children[i]->SetPosition3D(
                Vec3f(home.x - p * m_vPageStep.x, home.y - p * m_vPageStep.y, home.z - p * m_vPageStep.z));
            AssignVisibility(m_Children[i].get());
        }
        m_iCurrentPage = p;
        m_vRemaining = Vec3f();
        m_vSpeed = Vec3f();
        m_fDeceleration = 0.0f;
    }
    else
    {
        m_iCurrentPage = p;
        const Vec3f& home = m_HomePositions.front();
        const Vec3f at = m_Children.front()->GetPosition3D();
        m_vRemaining = Vec3f(home.x - p * m_vPageStep.x - at.x, home.y - p * m_vPageStep.y - at.y,
                             home.z - p * m_vPageStep.z - at.z);
        m_vSpeed.x = m_vRemaining.x / kSnapTime;
        m_fDeceleration = std::fabs(m_vRemaining.x - m_vSpeed.x * kSnapTime) * 1.96f / (kSnapTime * kSnapTime);
    }
    m_bDragging = false;
    m_bPressed = false;
    m_vDragStart = Vec3f();
}

bool CGUIScrollView::IsNotMoving() const
{
    return !m_bDragging && std::fabs(m_vRemaining.x) < 1e-5f;
}

void CGUIScrollView::HideChild(int index, float time, bool hide)
{
    if (index < 0 || static_cast<size_t>(index) >= m_Children.size())
    {
        return;
    }
    if (time > 0.0f)
    {
        m_Fades.push_back(SFade{index, time, 0.0f, hide});
        m_Children[index]->SetMaxAlpha(1.0f);
    }
    else
    {
        m_Children[index]->SetMaxAlpha(hide ? 0.0f : 1.0f);
    }
}

void CGUIScrollView::ScaleUpDownChild(int index, float from, float peak, float to, float growTime, float shrinkTime)
{
    if (index < 0 || static_cast<size_t>(index) >= m_Children.size())
    {
        return;
    }
    CGUIBaseObject* child = m_Children[index].get();
    child->SetRender2D(false);
    child->SetScaleX(from);
    child->SetScaleZ(from);
    m_Scales.push_back(SScale{index, from, peak, to, std::max(growTime, 0.0f), std::max(shrinkTime, 0.0f), 0.0f, true});
}

void CGUIScrollView::UpdateHidingChilds(float dt)
{
    for (size_t i = 0; i < m_Fades.size();)
    {
        SFade& fade = m_Fades[i];
        fade.elapsed += dt;
        const bool finished = fade.elapsed >= fade.duration;
        if (finished)
        {
            fade.elapsed = fade.duration;
        }
        float f = fade.elapsed / fade.duration;
        if (fade.hide)
        {
            f = 1.0f - f;
        }
        if (static_cast<size_t>(fade.index) < m_Children.size())
        {
            m_Children[fade.index]->SetAlpha(f);
        }
        if (finished)
        {
            m_Fades.erase(m_Fades.begin() + static_cast<std::ptrdiff_t>(i));
        }
        else
        {
            ++i;
        }
    }
}

void CGUIScrollView::UpdateScalableChilds(float dt)
{
    for (size_t i = 0; i < m_Scales.size();)
    {
        SScale& pulse = m_Scales[i];
        pulse.elapsed += dt;
        CGUIBaseObject* child =
            static_cast<size_t>(pulse.index) < m_Children.size() ? m_Children[pulse.index].get() : nullptr;
        bool finished = false;
        float scale = 0.0f;
        if (pulse.growing)
        {
            if (pulse.elapsed >= pulse.growTime)
            {
                pulse.elapsed = pulse.growTime;
                pulse.growing = false;
            }
            // A phase of no length shows its end value instead of dividing zero by zero.
            scale = pulse.growTime > 0.0f ? ((pulse.growTime - pulse.elapsed) / pulse.growTime) * pulse.from +
                                                (pulse.elapsed * pulse.peak) / pulse.growTime
                                          : pulse.peak;
            if (!pulse.growing)
            {
                pulse.elapsed = 0.0f;
            }
        }
        else
        {
            if (pulse.elapsed >= pulse.shrinkTime)
            {
                pulse.elapsed = pulse.shrinkTime;
                finished = true;
                if (child != nullptr)
                {
                    child->SetRender2D(true);
                }
            }
            scale = pulse.shrinkTime > 0.0f ? ((pulse.shrinkTime - pulse.elapsed) / pulse.shrinkTime) * pulse.peak +
                                                  (pulse.elapsed * pulse.to) / pulse.shrinkTime
                                            : pulse.to;
        }
        if (child != nullptr)
        {
            child->SetScaleX(scale);
            child->SetScaleZ(scale);
        }
        if (finished)
        {
            m_Scales.erase(m_Scales.begin() + static_cast<std::ptrdiff_t>(i));
        }
        else
        {
            ++i;
        }
    }
}

Vec3f CGUIScrollView::CalcScrollSpeed(float dt)
{
    const float dv = std::copysign(dt * m_fDeceleration, m_vSpeed.x);
    if (std::fabs(m_vSpeed.x) < std::fabs(dv))
    {
        m_vRemaining = Vec3f();
        return Vec3f();
    }
    return Vec3f(m_vSpeed.x - dv, 0.0f, 0.0f);
}

void CGUIScrollView::ReleaseDrag(const Vec3f& position)
{
    int target = m_iCurrentPage;
    float t = kSnapTime;
    // Without a page step there is no page to fling to: the view snaps back.
    if (m_bDragging && m_vPageStep.x != 0.0f)
    {
        const float dx = position.x - m_vDragStart.x;
        const float a = 16.0f * m_vPageStep.x;
        const float half = 0.5f * m_vPageStep.x;
        const bool quick = NowMs() - m_iPressTimeMs < m_iQuickFlickMs && std::fabs(dx) > 5.0f * m_fDragThreshold;
        if (std::fabs(dx) > std::fabs(half) || quick)
        {
            const float s = std::copysign(m_vSpeed.x * m_vSpeed.x / (2.0f * a), dx);
            t = std::fabs(m_vSpeed.x / a);
            const int n = static_cast<int>((dx + s + std::copysign(half, dx)) / m_vPageStep.x);
            if (n != 0)
            {
                target = m_iCurrentPage - n;
            }
            else
            {
                target = dx < 0.0f ? m_iCurrentPage + 1 : m_iCurrentPage - 1;
            }
        }
    }
    m_iCurrentPage = std::clamp(target, 0, m_iLastPage);
    const Vec3f& home = m_HomePositions.front();
    const Vec3f at = m_Children.front()->GetPosition3D();
    m_vRemaining = Vec3f(home.x - m_iCurrentPage * m_vPageStep.x - at.x, home.y - at.y, home.z - at.z);
    // A glide of no duration (the speed died before the release) would divide by nothing, and without a page step
    // the drag speed may point away from home: both snap like a page that is out of reach.
    if ((m_vRemaining.x < 0.0f && target < 0) || (m_vRemaining.x > 0.0f && target > m_iLastPage) ||
        std::fabs(m_vRemaining.x) < std::fabs(m_vPageStep.x) || t <= 0.0f || m_vPageStep.x == 0.0f)
    {
        t = kSnapTime;
        m_vSpeed.x = m_vRemaining.x / kSnapTime;
    }
    m_bDragging = false;
    m_bPressed = false;
    m_vDragStart = Vec3f();
    m_fDeceleration = std::fabs(m_vRemaining.x - m_vSpeed.x * t) * 1.96f / (t * t);
}

int32_t CGUIScrollView::Update(float dt, CMouseCursor* cursor)
{
    if (!m_bVisible || m_Children.empty() || m_HomePositions.empty())
    {
        return 0;
    }
    const float step = std::min(dt, kMaxStep);
    // The pointer in interface units.
    qorcore::CBaseInputMouse* mouse = GetObjectMouse();
    Vec3f position;
    if (qorcore::CBaseRenderSystem* renderSystem = GetObjectRenderSystem())
    {
        const qormath::Vec2<float> pixel = GetCursorPosition(cursor);
        position = Vec3f(renderSystem->Convert2DToX3D(pixel.x, 0), 0.0f, renderSystem->Convert2DToZ3D(pixel.y, 0));
    }

    // While the view drags or glides it takes the left button from its children for this frame.
    int32_t flags = 0;
    bool tookRelease = false;
    bool tookHeld = false;
    if ((m_bDragging || Remaining()) && !m_bFreeze)
    {
        if (mouse->IsButton(0, 4))
        {
            mouse->ClearStateButton(0, 4);
            tookRelease = true;
            flags |= kScrollEventRelease;
        }
        if (mouse->IsButton(0, 2))
        {
            mouse->ClearStateButton(0, 2);
            tookHeld = true;
            flags |= kEventHeld;
        }
    }
    int32_t result = 0;
    if (position.x >= m_ViewRect.left && position.x <= m_ViewRect.right && position.z >= m_ViewRect.bottom &&
        position.z <= m_ViewRect.top)
    {
        result = CGUIBaseObject::Update(step, cursor);
    }
    flags |= static_cast<int32_t>(m_dwEvent);
    if (tookRelease)
    {
        mouse->SetStateButton(0, 4, true);
    }
    if (tookHeld)
    {
        mouse->SetStateButton(0, 2, true);
    }
    if (m_bFreeze)
    {
        return result;
    }

    if (!m_bPressed && (flags & kEventClick) != 0)
    {
        m_vPressPosition = position;
        m_iPressTimeMs = NowMs();
        m_bPressed = true;
        m_vSpeed = Vec3f();
        if (m_vRemaining.x != 0.0f && m_vPageStep.x != 0.0f)
        {
            m_iCurrentPage = GetCurrentPage();
        }
        m_vRemaining = Vec3f();
    }
    if (m_bPressed && (flags & kEventHeld) != 0)
    {
        if (m_bDragging || std::fabs(position.x - m_vPressPosition.x) > m_fDragThreshold)
        {
            if (!m_bDragging)
            {
                m_vLastDragPosition = m_vPressPosition;
                m_vDragStart = m_vPressPosition;
                m_bDragging = true;
            }
            const float dx = position.x - m_vLastDragPosition.x;
            m_vLastDragPosition = position;
            MoveChildren(dx, 0.0f, 0.0f);
            m_vSpeed = Vec3f(step > 0.0f ? dx / step : 0.0f, 0.0f, 0.0f);
        }
    }
    if ((flags & kScrollEventRelease) != 0 && (m_bPressed || m_bDragging))
    {
        ReleaseDrag(position);
    }

    if (!m_bPressed && !m_bDragging && Remaining())
    {
        Vec3f move(step * m_vSpeed.x, step * m_vSpeed.y, step * m_vSpeed.z);
        const Vec3f speed = CalcScrollSpeed(step);
        if (std::fabs(move.x) > std::fabs(m_vRemaining.x))
        {
            move.x = m_vRemaining.x;
        }
        MoveChildren(move.x, move.y, move.z);
        m_vRemaining = Vec3f(m_vRemaining.x - move.x, m_vRemaining.y - move.y, m_vRemaining.z - move.z);
        m_vSpeed = speed;
    }
    if (!m_Fades.empty())
    {
        UpdateHidingChilds(step);
    }
    if (!m_Scales.empty())
    {
        UpdateScalableChilds(step);
    }
    return result;
}

} // namespace qorgame
