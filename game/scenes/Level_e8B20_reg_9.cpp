// The cannon of region 9 of back 20: parts taken, carried, dropped, placed in their order; the drawing at
// "a_toprender".
#include "scenes/Level_e8B20_reg_9.h"

#include <algorithm>

#include "core/TextCase.h"
#include "objects/StaticObject3D.h"
#include "objects/TriangleObject3D.h"

namespace
{

const wchar_t* const kCannonEntry = L"a_toprender";
const wchar_t* const kCannonActive = L"active_e8b20r9_mg";

qorgame::Vec3f CannonPositionOf(qorgame::CStaticObject3D* model)
{
    return model != nullptr ? model->GetPosition3D() : qorgame::Vec3f(0.0f, 0.0f, 0.0f);
}

} // namespace

// --- The part.

void CLevel_e8B20_reg_9::SPart::Setup(int32_t newId)
{
    hiddenWhileLocked = false;
    carried = false;
    moveTime = 0.0f;
    if (newId != -1)
    {
        id = newId;
        ownLyingPick = lyingPick;
        ownSelectionModel = selectionModel;
        ownLyingModel = lyingModel;
    }
    else
    {
        lyingPick = ownLyingPick;
        selectionModel = ownSelectionModel;
        lyingModel = ownLyingModel;
        state = kLocked;
        if (scene != nullptr && placedModel != nullptr)
        {
            scene->ShowSceneObject(FormatName(L"s_e8b20_predmet_sobr_%02i", id), false);
        }
    }
    if (lyingModel != nullptr && cursorModel != nullptr)
    {
        cursorModel->SetPosition3D(lyingModel->GetPosition3D());
    }
}

void CLevel_e8B20_reg_9::SPart::StartMove(bool toPlace)
{
    if (toPlace)
    {
        state = kFlying;
        target = CannonPositionOf(placedModel);
    }
    else
    {
        target = CannonPositionOf(lyingModel);
    }
    offset = qorgame::Sub(CannonPositionOf(cursorModel), target);
    offset.y = 0.0f;
    // A flight from or to a place that is no number would never count down: the part arrives at once instead.
    moveDuration = moveTime = SCannonBoard::FlightTime(offset.x, offset.z);
    if (moveTime != 0.0f)
    {
        pulse = 0.0f;
        selected = false;
    }
    else
    {
        Arrive();
        selected = false;
        pulse = SCannonBoard::MirrorPulse(pulse);
    }
}

void CLevel_e8B20_reg_9::SPart::Update(float seconds)
{
    pulse = SCannonBoard::StepPulse(pulse, selected, seconds);
    if (moveTime != 0.0f)
    {
        moveTime -= seconds;
        if (moveTime < 0.0f)
        {
            moveTime = 0.0f;
            Arrive();
        }
        const float share = moveDuration != 0.0f ? moveTime / moveDuration : 0.0f;
        PlaceIfAny(cursorModel, qorgame::Vec3f(target.x + offset.x * share, target.y + offset.y * share,
                                               target.z + offset.z * share));
    }
}

void CLevel_e8B20_reg_9::SPart::Arrive()
{
    carried = false;
    if (state != kFlying)
    {
        PlaySound(L"b20_reg9_brosaem");
        return;
    }
    state = kPlaced;
    if (scene != nullptr)
    {
        scene->OnPartPlaced(id);
        if (placedModel != nullptr)
        {
            scene->ShowSceneObject(FormatName(L"s_e8b20_predmet_sobr_%02i", id), true);
        }
    }
    if (const wchar_t* sound = SCannonBoard::PlacedSound(id))
    {
        PlaySound(sound);
    }
}

void CLevel_e8B20_reg_9::SPart::Drop(const qorgame::Vec3f& point)
{
    // The place picks answer in the region's frame: the point goes through the pick's own matrix first.
    const qorgame::Vec3f placed =
        placePick != nullptr ? qorgame::TransformPoint(point, placePick->GetWorldMatrix3D()) : point;
    if (placePick != nullptr && placePick->PickOrthoPointY(placed, 0))
    {
        StartMove(true);
        return;
    }
    if (partner != nullptr && partner->state == kAvailable && partner->placePick != nullptr &&
        partner->placePick->PickOrthoPointY(placed, 0))
    {
        // The partner goes onto its place from the drop point; this part takes the partner's lying place.
        lyingPick = partner->lyingPick;
        selectionModel = partner->selectionModel;
        lyingModel = partner->lyingModel;
        partner->carried = true;
        if (!selected)
        {
            PlaceIfAny(partner->cursorModel, point);
        }
        partner->StartMove(true);
        StartMove(false);
        Update(100.0f);
        return;
    }
    StartMove(false);
}

// --- The scene.

CLevel_e8B20_reg_9::CLevel_e8B20_reg_9()
{
    for (SPart& part : m_Parts)
    {
        part.Reset();
    }
}

CLevel_e8B20_reg_9::SPart* CLevel_e8B20_reg_9::FindPart(int32_t id)
{
    for (SPart& part : m_Parts)
    {
        if (part.id == id)
        {
            return &part;
        }
    }
    return nullptr;
}

void CLevel_e8B20_reg_9::MakeAvailable(int32_t id)
{
    SPart* part = FindPart(id);
    if (part == nullptr)
    {
        part = &m_Parts[0];
    }
    if (part->state == kLocked)
    {
        part->state = kAvailable;
        part->hiddenWhileLocked = false;
    }
}

void CLevel_e8B20_reg_9::MakeFirstPartsAvailable()
{
    for (int32_t id : SCannonBoard::kFirstParts)
    {
        MakeAvailable(id);
    }
}

void CLevel_e8B20_reg_9::RunSceneAction(const std::wstring& name)
{
    RunAction(name, 0, nullptr, static_cast<uint32_t>(-1), nullptr);
}

void CLevel_e8B20_reg_9::ShowSceneObject(const std::wstring& name, bool visible)
{
    SetObjectVisibleFlag(name, visible);
}

void CLevel_e8B20_reg_9::OnBackStart()
{
    SetAnchors({kCannonEntry}, EAnchorMatch::Exact, false);
    m_DrawOrder.clear();
    for (size_t i = 0; i < m_Parts.size(); ++i)
    {
        SPart& part = m_Parts[i];
        const int32_t id = SCannonBoard::kPartOrder[i];
        part.Reset();
        part.scene = this;
        part.lyingPick = GetTriangle(FormatName(L"t_e8b20_predmet_lejit_%02i", id));
        part.placePick = GetTriangle(FormatName(L"t_e8b20_predmet_sobr_%02i", id));
        part.selectionModel = GetModel(FormatName(L"s_e8b20_predmet_sel_%02i_sglaj", id));
        part.lyingModel = GetModel(FormatName(L"s_e8b20_predmet_lejit_%02i", id));
        part.cursorModel = GetModel(FormatName(L"s_e8b20_predmet_kursor_%02i", id));
        part.placedModel = GetModel(FormatName(L"s_e8b20_predmet_sobr_%02i", id));
        SetRender2DIfAny(part.selectionModel, false);
        part.Setup(id);
        m_DrawOrder.push_back(&part);
    }
    FindPart(SCannonBoard::kHiddenWhileLocked)->hiddenWhileLocked = true;
    for (SPart& part : m_Parts)
    {
        part.partner = FindPart(SCannonBoard::PartnerOf(part.id));
    }
    m_bTouchActive = false;
    m_bInputEnabled = true;
    m_bPressPending = m_bDragging = m_bPaused = false;
    m_pHeldPart = nullptr;
    m_bActive = GetLogicValue(L"find", kCannonActive) == 1;
}

void CLevel_e8B20_reg_9::OnSkip()
{
    m_bActive = false;
    for (SPart& part : m_Parts)
    {
        part.state = kPlaced;
    }
}

void CLevel_e8B20_reg_9::Reload()
{
    for (SPart& part : m_Parts)
    {
        part.Setup(-1);
    }
    if (SPart* cannon = FindPart(SCannonBoard::kHiddenWhileLocked))
    {
        cannon->hiddenWhileLocked = true;
    }
    MakeFirstPartsAvailable();
    ShowSceneObject(SCannonBoard::kCable, false);
    ShowSceneObject(SCannonBoard::kRope, false);
}

bool CLevel_e8B20_reg_9::OnOtherAction(const std::wstring& name, int32_t)
{
    const std::wstring folded = qorcore::FoldCase(name);
    if (folded == L"e8b20r9_mg_start")
    {
        m_bActive = true;
        MakeFirstPartsAvailable();
    }
    else if (folded == L"e8b20r9_mg_pause_on")
    {
        m_bPaused = true;
    }
    else if (folded == L"e8b20r9_mg_pause_off")
    {
        m_bPaused = false;
    }
    else if (folded == L"e8b20r9_part_3")
    {
        // The scene's data may run the step on an instance whose parts are not set up (before its start, after its
        // unload): no parts, nothing placed.
        if (FindPart(1) != nullptr && FindPart(6) != nullptr && SCannonBoard::FreesTheCannon(PlacedParts()))
        {
            RunSceneAction(SCannonBoard::kCannonSwap);
            MakeAvailable(3);
        }
    }
    else if (folded == L"e8b20r9_reload_minigame")
    {
        Reload();
    }
    return true;
}

SCannonBoard::Placed CLevel_e8B20_reg_9::PlacedParts() const
{
    SCannonBoard::Placed placed{};
    for (const SPart& part : m_Parts)
    {
        if (part.id >= 1 && part.id <= kPartCount)
        {
            placed[static_cast<size_t>(part.id)] = part.state == kPlaced;
        }
    }
    return placed;
}

void CLevel_e8B20_reg_9::OnPartPlaced(int32_t id)
{
    for (const SCannonBoard::SStep& step : SCannonBoard::PlacementSteps(id, PlacedParts()))
    {
        switch (step.kind)
        {
            case SCannonBoard::SStep::kFree:
                MakeAvailable(step.part);
                break;
            case SCannonBoard::SStep::kRun:
                RunSceneAction(step.name);
                break;
            case SCannonBoard::SStep::kShow:
                ShowSceneObject(step.name, true);
                break;
        }
    }
    if (std::all_of(m_Parts.begin(), m_Parts.end(), [](const SPart& part) { return part.state == kPlaced; }))
    {
        m_bActive = false;
        RunWin(L"a_win_e8b20r9_mg");
    }
}

void CLevel_e8B20_reg_9::UpdatePuzzle(float seconds, qorgame::CMouseCursor* cursor)
{
    for (SPart& part : m_Parts)
    {
        part.Update(seconds);
    }
    if (!m_bPaused && m_bActive && cursor != nullptr)
    {
        StepInput(cursor);
    }
}

void CLevel_e8B20_reg_9::StepInput(qorgame::CMouseCursor* cursor)
{
    // Parts move in the region's frame (the cursor carried back through the region's matrix); picks answer the
    // cursor where it is drawn.
    const qorgame::Vec3f c = CursorLocalPoint(cursor);
    qorgame::Vec3f p = CarryPoint(c);
    const bool touch = IsTouch();
    if (touch != m_bTouchActive)
    {
        m_bTouchActive = touch;
        m_vTouchOffset = touch ? qorgame::Vec3f(0.0f, 0.0f, SCannonBoard::kTouchLift) : qorgame::Vec3f(0.0f, 0.0f, 0.0f);
        p = CarryPoint(c);
        if (m_pHeldPart != nullptr && !m_bPressPending)
        {
            if (!touch || m_bDragging)
            {
                PlaceIfAny(m_pHeldPart->cursorModel, p);
                m_pHeldPart->selected = false;
                m_pHeldPart->pulse = SCannonBoard::MirrorPulse(m_pHeldPart->pulse);
            }
            else
            {
                PlaceIfAny(m_pHeldPart->cursorModel, m_vGrabOrigin);
                m_pHeldPart->selected = true;
                if (m_pHeldPart->pulse == 0.0f)
                {
                    m_pHeldPart->pulse = SCannonBoard::kPulse;
                }
            }
        }
    }

    if (m_bPressPending)
    {
        const float dx = p.x - m_vGrabOrigin.x - m_vTouchOffset.x;
        const float dz = p.z - m_vGrabOrigin.z - m_vTouchOffset.z;
        if (SCannonBoard::IsDrag(dx, dz))
        {
            m_pHeldPart->carried = true;
            m_bPressPending = false;
            m_bDragging = true;
        }
        else if (IsRelease())
        {
            if (!m_bTouchActive)
            {
                m_pHeldPart->carried = true;
            }
            else
            {
                m_pHeldPart->selected = true;
                if (m_pHeldPart->pulse == 0.0f)
                {
                    m_pHeldPart->pulse = SCannonBoard::kPulse;
                }
            }
            m_bPressPending = m_bDragging = false;
        }
    }
    else if (m_pHeldPart != nullptr && m_bTouchActive && !m_bDragging)
    {
        if (IsClick())
        {
            m_pHeldPart->carried = true;
            m_pHeldPart->Drop(qorgame::Sub(p, m_vTouchOffset));
            m_pHeldPart = nullptr;
        }
    }
    else if (m_pHeldPart != nullptr)
    {
        PlaceIfAny(m_pHeldPart->cursorModel, p);
        if ((!m_bDragging && IsClick()) || (m_bDragging && IsRelease()))
        {
            m_pHeldPart->Drop(p);
            m_pHeldPart = nullptr;
        }
    }
    else if (m_bInputEnabled && IsClick())
    {
        TakePartAt(CursorScenePoint(cursor), c);
    }
}

void CLevel_e8B20_reg_9::TakePartAt(const qorgame::Vec3f& cursor, const qorgame::Vec3f& local)
{
    for (auto it = m_DrawOrder.begin(); it != m_DrawOrder.end(); ++it)
    {
        SPart* part = *it;
        if (part->state != kAvailable || part->lyingPick == nullptr || !part->lyingPick->PickOrthoPointY(cursor, 0))
        {
            continue;
        }
        PlaySound(L"b20_reg9_berem");
        m_pHeldPart = part;
        m_bPressPending = true;
        m_vGrabOrigin = CannonPositionOf(part->cursorModel);
        m_vGrabOffset = qorgame::Sub(m_vGrabOrigin, local);
        m_DrawOrder.erase(it);
        m_DrawOrder.push_back(part);
        return;
    }
}

void CLevel_e8B20_reg_9::RenderAnchor(const SBackObject& record, size_t anchor)
{
    if (!m_bActive)
    {
        return;
    }
    for (SPart& part : m_Parts)
    {
        if (part.state == kLocked)
        {
            if (!part.hiddenWhileLocked)
            {
                RenderIfAny(part.lyingModel);
            }
        }
        else if (part.state == kAvailable || part.state == kFlying)
        {
            if ((part.selected || part.pulse != 0.0f) && part.selectionModel != nullptr)
            {
                RenderIfAny(part.lyingModel);
                part.selectionModel->SetAlpha(SCannonBoard::SelectionAlpha(part.pulse));
                part.selectionModel->Render();
            }
            else if (!part.carried)
            {
                RenderIfAny(part.lyingModel);
            }
        }
    }
    for (SPart* part : m_DrawOrder)
    {
        if (part->moveTime != 0.0f || part->carried)
        {
            RenderIfAny(part->cursorModel);
        }
    }
}

void CLevel_e8B20_reg_9::ForgetSceneObjects()
{
    m_pHeldPart = nullptr;
    m_DrawOrder.clear();
    for (SPart& part : m_Parts)
    {
        part.Reset();
    }
}
