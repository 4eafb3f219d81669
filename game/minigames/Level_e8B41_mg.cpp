// The rollers and rope of back 41: set-up, the player's input (rollers carried or tapped into slots, the rope
// taken and hooked), the rollers' flights and glow, the rope's steps, the win test, pause, reload, skip and drawing.
#include "minigames/Level_e8B41_mg.h"

#include <algorithm>

#include "core/TextCase.h"
#include "objects/GeometryMath.h"
#include "objects/MouseCursor.h"
#include "objects/StaticObject3D.h"
#include "objects/TriangleObject3D.h"
#include "scene/BackObject.h"
#include "scene/SceneClip.h"

namespace
{
qorgame::Vec3f RollerFlat(const qorgame::Vec3f& v)
{
    return qorgame::Vec3f(v.x, 0.0f, v.z);
}

void RollerFace(qorgame::CStaticObject3D* model, const qorgame::Vec3f& direction)
{
    // A zero direction has no facing: the model keeps the one it has.
    if (model != nullptr && (direction.x != 0.0f || direction.z != 0.0f))
    {
        model->SetDirection3D(direction);
    }
}
} // namespace

const qorgame::Vec3f CLevel_e8B41_mg::kAnchor(-560.0f, 0.0f, 42.0f);
const std::array<int32_t, CLevel_e8B41_mg::kRollers> CLevel_e8B41_mg::kTypes = {0, 1, 2, 2, 2, 2, 2, 2};
const std::array<qorgame::Vec3f, CLevel_e8B41_mg::kRollers> CLevel_e8B41_mg::kSlotPositions = {{
    {-65.65f, 0.0f, -20.33f},
    {62.39f, 0.0f, 112.67f},
    {-466.35f, 0.0f, 241.05f},
    {465.95f, 0.0f, 244.78f},
    {346.58f, 0.0f, 105.23f},
    {463.81f, 0.0f, -151.16f},
    {-467.87f, 0.0f, -151.48f},
    {-345.07f, 0.0f, -15.09f},
}};
const std::array<qorgame::Vec3f, 17> CLevel_e8B41_mg::kSkipPath = {{
    {252.0f, 0.0f, 37.0f},
    {274.0f, 0.0f, 245.0f},
    {569.0f, 0.0f, 111.0f},
    {586.0f, 0.0f, 355.0f},
    {-536.0f, 0.0f, 355.0f},
    {-556.0f, 0.0f, 150.0f},
    {183.0f, 0.0f, 264.0f},
    {164.0f, 0.0f, -48.0f},
    {-205.0f, 0.0f, 152.0f},
    {-180.0f, 0.0f, -130.0f},
    {557.0f, 0.0f, -42.0f},
    {584.0f, 0.0f, -243.0f},
    {-588.0f, 0.0f, -243.0f},
    {-561.0f, 0.0f, -16.0f},
    {-235.0f, 0.0f, -190.0f},
    {-240.0f, 0.0f, 75.0f},
    {-550.0f, 0.0f, 42.0f},
}};
const std::array<int32_t, CLevel_e8B41_mg::kRollers> CLevel_e8B41_mg::kWinOrder = {4, 3, 2, 1, 0, 5, 6, 7};

CLevel_e8B41_mg::CLevel_e8B41_mg() : CMiniGameLevel(kRow, kFit)
{
    for (SRoller& roller : m_rollers)
    {
        roller.m_type = -1;
    }
    m_rope.SetSlots(m_slots.data());
    m_rope.SetStrip(kModelFile, kStripModel);
}

CLevel_e8B41_mg::~CLevel_e8B41_mg()
{
    m_grabbedPoint.reset();
    m_drawOrder.clear();
}

// ---------------------------------------------------------------------------------------------------------------
// Actions

void CLevel_e8B41_mg::OnBackStart()
{
    FitForTapMove();
    SetAnchors({kRenderRecord}, EAnchorMatch::Folded, true);
    m_drawOrder.clear();
    for (int32_t k = 1; k <= kRollers; ++k)
    {
        SSlot& slot = m_slots[static_cast<size_t>(k - 1)];
        slot.m_roller = nullptr;
        slot.m_position = kSlotPositions[static_cast<size_t>(k - 1)];
        SRoller& roller = m_rollers[static_cast<size_t>(k - 1)];
        roller = SRoller();
        roller.m_type = kTypes[static_cast<size_t>(k - 1)];
        roller.m_startZone = GetTriangle(FormatName(L"t_rolik_start_%02i", k));
        roller.m_startGlow = GetModel(FormatName(L"s_rolik_start_sel_%02i", k));
        roller.m_slotGlow = GetModel(FormatName(L"s_rolik_sel_%02i", k));
        roller.m_startModel = GetModel(FormatName(L"s_rolik_start_%02i", k));
        roller.m_body = GetModel(FormatName(L"s_rolik_%02i", k));
        roller.m_startShadow = GetModel(FormatName(L"s_rolik_start_shad_%02i", k));
        roller.m_slotShadow = GetModel(FormatName(L"s_rolik_shad_%02i", k));
        if (roller.m_body != nullptr)
        {
            roller.m_body->SetRender2D(false);
            if (roller.m_startModel != nullptr)
            {
                roller.m_body->SetPosition3D(roller.m_startModel->GetPosition3D());
            }
        }
        m_drawOrder.push_back(&roller);
    }
    if (qorgame::CStaticObject3D* left = GetModel(L"s_verevka_left"))
    {
        left->AddPositionZ3D(-18.0f);
    }
    qorgame::CStaticObject3D* corner = GetModel(L"s_verevka_ugol");
    SetRender2DIfAny(corner, false);
    m_rope.SetModels(corner, GetModel(L"s_meb_01"), GetModel(L"s_karabin_02"));
    m_rope.SetWorldMatrix(m_matWorld);
    m_rope.Reset();
    m_hookBase = GetModel(L"s_meb_karabin_01");
    m_hook = GetModel(L"s_karabin_01");
    for (qorgame::CStaticObject3D* model : {m_hookBase, m_hook})
    {
        if (model != nullptr)
        {
            model->SetPosition3D(kAnchor);
            RollerFace(model, qorgame::Vec3f(1.0f, 0.0f, 0.0f));
        }
    }
    m_lastTouch = false;
    m_isActive = IsPlayOpen();
    m_Phase = EPhase::Playing;
    m_isLifted = false;
    m_isMoved = false;
    m_isPaused = false;
    m_isHooked = false;
    m_canGrabRope = true;
    m_draggedRoller = nullptr;
    m_grabbedPoint.reset();
    m_grabOffset = qorgame::Vec3f(0.0f, 0.0f, 0.0f);
    m_touchOffset = qorgame::Vec3f(0.0f, 0.0f, 0.0f);
    m_lastList.clear();
}

bool CLevel_e8B41_mg::OnOtherAction(const std::wstring& name, int32_t mode)
{
    if (mode == 16)
    {
        return true;
    }
    const std::wstring folded = qorcore::FoldCase(name);
    if (folded == L"e8b41_mg_pause_on")
    {
        m_isPaused = true;
        m_grabOffset = qorgame::Vec3f(0.0f, 0.0f, 0.0f);
        if (m_draggedRoller != nullptr)
        {
            ToTop(m_draggedRoller);
            m_draggedRoller->ReturnToStart();
        }
        EmptyHand();
    }
    else if (folded == L"e8b41_mg_pause_off")
    {
        m_isPaused = false;
    }
    else if (folded == L"e8b41_mg_start")
    {
        m_isActive = true;
    }
    return true;
}

void CLevel_e8B41_mg::OnReload()
{
    PlaySound(L"b41mg_reset");
    if (m_isHooked)
    {
        Unhook();
    }
    m_rope.Reset();
    // The rope point in hand belonged to the rope just reset: hooking it would drag the guide to the anchor.
    if (m_grabbedPoint)
    {
        m_grabbedPoint->m_isFixed = false;
        m_grabbedPoint.reset();
    }
    for (SSlot& slot : m_slots)
    {
        slot.m_roller = nullptr;
    }
    for (size_t i = 0; i < m_rollers.size(); ++i)
    {
        SRoller& roller = m_rollers[i];
        roller.m_type = kTypes[i];
        roller.m_moveTime = 0.0f;
        if (roller.m_body != nullptr && roller.m_startModel != nullptr)
        {
            roller.m_body->SetPosition3D(roller.m_startModel->GetPosition3D());
        }
        roller.m_inSlot = false;
    }
}

void CLevel_e8B41_mg::OnSkip()
{
    PlaySound(L"b41mg_skip");
    m_isActive = false;
    m_Phase = EPhase::Won;
    m_isHooked = true;
    for (SSlot& slot : m_slots)
    {
        slot.m_roller = nullptr;
    }
    for (size_t k = 0; k < m_slots.size(); ++k)
    {
        m_slots[k].Insert(&m_rollers[k]);
    }
    m_rope.Reset();
    m_rope.AppendPoints(kSkipPath);
    UpdateGame(kSkipStep, nullptr);
}

// ---------------------------------------------------------------------------------------------------------------
// The step

void CLevel_e8B41_mg::UpdatePuzzle(float seconds, qorgame::CMouseCursor* cursor)
{
    UpdateGame(seconds, cursor);
    if (m_Phase == EPhase::WinPending)
    {
        m_Phase = EPhase::Won;
        RunWinAction();
    }
}

void CLevel_e8B41_mg::UpdateGame(float dt, qorgame::CMouseCursor* cursor)
{
    if (!m_isPaused && m_isActive && cursor != nullptr)
    {
        UpdateInput(cursor);
    }
    AnimateRollers(dt);
    UpdateRope(dt);
    if (m_isHooked && IsSolvedList(m_lastList))
    {
        // Run while the hooked rope keeps the solved path; the win action itself runs once a start.
        m_Phase = EPhase::WinPending;
        m_isActive = false;
    }
}

void CLevel_e8B41_mg::UpdateInput(qorgame::CMouseCursor* cursor)
{
    const qorgame::Vec3f local = RollerFlat(CursorLocalPoint(cursor));
    qorgame::Vec3f target = qorgame::Add(qorgame::Add(local, m_touchOffset), m_grabOffset);
    const bool touch = IsTouch();
    if (touch != m_lastTouch)
    {
        m_lastTouch = touch;
        m_touchOffset = qorgame::Vec3f(0.0f, 0.0f, touch ? kTouchLift : 0.0f);
        // Through the inverse world matrix as above, so that a carried roller keeps its place in a scrolled scene.
        target = qorgame::Add(qorgame::Add(local, m_touchOffset), m_grabOffset);
        if (m_draggedRoller != nullptr && !m_isLifted)
        {
            if (touch && !m_isMoved)
            {
                m_draggedRoller->PlaceBody(m_press.pressPoint);
                m_draggedRoller->SetGlow(true);
            }
            else
            {
                m_draggedRoller->PlaceBody(target);
                m_draggedRoller->SetGlow(false);
            }
        }
    }
    if (m_grabbedPoint)
    {
        if (IsRelease())
        {
            if (qorgame::FlatDistanceSquared(target, kAnchor) < kHookReach2)
            {
                m_isHooked = true;
                PlaySound(L"b41mg_vstavlyaem");
            }
            else
            {
                m_grabbedPoint->m_isFixed = false;
            }
            m_grabbedPoint.reset();
        }
        else
        {
            m_grabbedPoint->m_position = RollerFlat(target);
        }
        return;
    }
    if (m_isLifted)
    {
        if (m_press.Beyond(target))
        {
            m_draggedRoller->m_inSlot = true;
            m_isLifted = false;
            m_isMoved = true;
        }
        else if (IsRelease())
        {
            if (!touch)
            {
                m_draggedRoller->m_inSlot = true;
            }
            m_isLifted = false;
            m_isMoved = false;
            if (touch)
            {
                m_draggedRoller->SetGlow(true);
            }
        }
        return;
    }
    if (m_draggedRoller != nullptr)
    {
        if (touch && !m_isMoved)
        {
            if (IsClick())
            {
                m_draggedRoller->SetGlow(false);
                m_draggedRoller->m_inSlot = true;
                DropRoller(target);
            }
            return;
        }
        m_draggedRoller->PlaceBody(target);
        if ((m_isMoved && IsRelease()) || (!m_isMoved && IsClick()))
        {
            DropRoller(qorgame::Add(target, qorgame::Vec3f(0.0f, 0.0f, GetDepthShift())));
        }
        return;
    }
    if (m_canGrabRope && IsClick())
    {
        TakeAt(cursor, target);
    }
}

void CLevel_e8B41_mg::TakeAt(qorgame::CMouseCursor* cursor, const qorgame::Vec3f& target)
{
    SRoller* taken = nullptr;
    const qorgame::Vec3f scene = CursorScenePoint(cursor);
    for (auto it = m_drawOrder.rbegin(); it != m_drawOrder.rend() && taken == nullptr; ++it)
    {
        SRoller* roller = *it;
        if (!roller->m_inSlot && roller->m_startZone != nullptr && roller->m_startZone->PickOrthoPointY(scene, 0))
        {
            taken = roller;
        }
    }
    for (size_t s = 0; s < m_slots.size() && taken == nullptr; ++s)
    {
        SSlot& slot = m_slots[s];
        if (slot.m_roller == nullptr)
        {
            continue;
        }
        const float r = slot.m_roller->Radius();
        if (qorgame::FlatDistanceSquared(slot.m_roller->BodyPosition(), target) < r * r)
        {
            taken = slot.m_roller;
            slot.m_roller = nullptr;
            m_rope.ForgetSlot(&slot);
        }
    }
    if (taken != nullptr)
    {
        PlaySound(L"b41mg_berem");
        m_draggedRoller = taken;
        m_isLifted = true;
        m_press.Press(taken->BodyPosition());
        m_grabOffset = qorgame::Sub(m_press.pressPoint, target);
        ToTop(taken);
        return;
    }
    m_grabOffset = qorgame::Vec3f(0.0f, 0.0f, 0.0f);
    m_grabbedPoint = m_rope.GrabAt(target);
    if (m_grabbedPoint)
    {
        PlaySound(L"b41mg_berem");
        if (m_isHooked)
        {
            Unhook();
        }
    }
}

void CLevel_e8B41_mg::DropRoller(const qorgame::Vec3f& point)
{
    if (m_draggedRoller == nullptr)
    {
        return;
    }
    SRoller* roller = m_draggedRoller;
    ToTop(roller);
    bool placed = false;
    for (SSlot& slot : m_slots)
    {
        if (qorgame::FlatDistanceSquared(slot.m_position, point) < kDropReach2)
        {
            SRoller* before = slot.Insert(roller);
            if (before != nullptr && before != roller)
            {
                m_rope.ForgetSlot(&slot);
                before->ReturnToStart();
                ToTop(before);
            }
            placed = true;
            break;
        }
    }
    if (!placed)
    {
        roller->ReturnToStart();
    }
    EmptyHand();
    m_grabOffset = qorgame::Vec3f(0.0f, 0.0f, 0.0f);
}

bool CLevel_e8B41_mg::IsSolvedList(const CRope::SlotList& list) const
{
    if (list.size() != kWinOrder.size() + 1 || list.back() != nullptr)
    {
        return false;
    }
    for (size_t i = 0; i < kWinOrder.size(); ++i)
    {
        if (list[i] != &m_slots[static_cast<size_t>(kWinOrder[i])])
        {
            return false;
        }
    }
    return m_slots[1].m_roller != nullptr && m_slots[1].m_roller->m_type == 1 && m_slots[0].m_roller != nullptr &&
           m_slots[0].m_roller->m_type == 0;
}

void CLevel_e8B41_mg::AnimateRollers(float dt)
{
    for (SRoller& roller : m_rollers)
    {
        if (roller.m_glowTime != 0.0f || roller.m_glowOn)
        {
            roller.m_glowTime -= dt;
            if (roller.m_glowTime <= 0.0f)
            {
                roller.m_glowTime = roller.m_glowOn ? roller.m_glowTime + SRoller::kGlowPeriod : 0.0f;
            }
        }
        if (roller.m_moveTime == 0.0f)
        {
            continue;
        }
        roller.m_moveTime -= dt;
        if (roller.m_moveTime <= 0.0f)
        {
            roller.m_moveTime = 0.0f;
            PlaySound(roller.m_inSlot ? L"b41mg_vstavlyaem" : L"b41mg_brosaem");
        }
        const float share = roller.m_moveDuration > 0.0f ? roller.m_moveTime / roller.m_moveDuration : 0.0f;
        roller.PlaceBody(qorgame::Add(
            roller.m_moveTarget, qorgame::Vec3f(roller.m_moveOffset.x * share, 0.0f, roller.m_moveOffset.z * share)));
    }
}

void CLevel_e8B41_mg::UpdateRope(float dt)
{
    if (!m_isHooked)
    {
        m_lastList = m_rope.Relax(dt, 0.0f);
        return;
    }
    m_rope.SetEndPoint(kAnchor);
    m_lastList = m_rope.Relax(dt, kHookLength);
    const std::vector<CRope::PointPtr>& points = m_rope.GetPoints();
    qorgame::Vec3f d(0.0f, 0.0f, 0.0f);
    if (points.size() >= 2)
    {
        d = qorgame::Normalised(RollerFlat(qorgame::Sub(points[points.size() - 2]->m_position, kAnchor)));
    }
    RollerFace(m_hook, d);
    RollerFace(m_hookBase, d);
    m_rope.SetEndPoint(qorgame::Add(kAnchor, qorgame::Vec3f(d.x * kHookLength, 0.0f, d.z * kHookLength)));
}

void CLevel_e8B41_mg::ToTop(SRoller* roller)
{
    m_drawOrder.remove(roller);
    m_drawOrder.push_back(roller);
}

void CLevel_e8B41_mg::Unhook()
{
    m_isHooked = false;
    RollerFace(m_hook, qorgame::Vec3f(1.0f, 0.0f, 0.0f));
    RollerFace(m_hookBase, qorgame::Vec3f(1.0f, 0.0f, 0.0f));
}

void CLevel_e8B41_mg::EmptyHand()
{
    m_draggedRoller = nullptr;
    m_isLifted = false;
    m_isMoved = false;
    if (m_grabbedPoint)
    {
        // The rope runs back from where it was let go.
        m_grabbedPoint->m_isFixed = false;
        m_grabbedPoint.reset();
    }
}

// ---------------------------------------------------------------------------------------------------------------
// World matrix and drawing

void CLevel_e8B41_mg::RenderAnchor(const SBackObject& record, size_t anchor)
{
    {
        // The rope runs out past the board's right edge to its reel, and a carried roller may be held past any edge:
        // on a screen wider or taller than the picture that would show over the bands.
        const CSceneClip clip(GetModel(kBoard));
        DrawBoard();
    }
    DrawRecord(record);
}

void CLevel_e8B41_mg::DrawBoard()
{
    auto inHandOrFlying = [this](const SRoller* roller) { return roller == m_draggedRoller || roller->IsFlying(); };
    if (m_isActive || m_Phase != EPhase::Playing)
    {
        for (const SRoller& roller : m_rollers)
        {
            if (!roller.IsFlying() && !roller.m_inSlot && roller.m_startShadow != nullptr)
            {
                roller.m_startShadow->Render();
            }
        }
        for (const SSlot& slot : m_slots)
        {
            if (slot.m_roller != nullptr && !slot.m_roller->IsFlying() && slot.m_roller->m_slotShadow != nullptr)
            {
                slot.m_roller->m_slotShadow->Render();
            }
        }
        for (const SRoller* roller : m_drawOrder)
        {
            if (!inHandOrFlying(roller))
            {
                roller->Draw();
            }
        }
    }
    RenderIfAny(m_hook);
    if (m_hookBase != nullptr)
    {
        // The rope's strips come and go as it is cut and wound, so it takes the scene's matrix as it is drawn.
        m_rope.SetWorldMatrix(m_matWorld);
        if (m_isHooked)
        {
            m_rope.Render();
            m_hookBase->Render();
        }
        else
        {
            m_hookBase->Render();
            m_rope.Render();
        }
    }
    for (const SRoller* roller : m_drawOrder)
    {
        if (!inHandOrFlying(roller))
        {
            continue;
        }
        // In hand while still resting in the tray, the roller shows as its tray model.
        qorgame::CStaticObject3D* model =
            !roller->IsFlying() && !roller->m_inSlot ? roller->m_startModel : roller->m_body;
        RenderIfAny(model);
        if (roller->m_glowTime != 0.0f)
        {
            qorgame::CStaticObject3D* glow = roller->m_inSlot ? roller->m_slotGlow : roller->m_startGlow;
            if (glow != nullptr)
            {
                glow->SetAlpha(roller->GlowAlpha());
                glow->Render();
            }
        }
    }
}

void CLevel_e8B41_mg::ForgetSceneObjects()
{
    for (SRoller& roller : m_rollers)
    {
        const int32_t type = roller.m_type;
        roller = SRoller();
        roller.m_type = type;
    }
    for (SSlot& slot : m_slots)
    {
        slot.m_roller = nullptr;
    }
    m_drawOrder.clear();
    m_draggedRoller = nullptr;
    m_grabbedPoint.reset();
    m_rope.SetModels(nullptr, nullptr, nullptr);
    // The scene unloads: no strip is loaded again until the next start resets the rope.
    m_rope.Clear();
    m_hook = nullptr;
    m_hookBase = nullptr;
}
