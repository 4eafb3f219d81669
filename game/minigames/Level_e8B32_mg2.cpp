// The items sorted between the zones of back 32: set-up and the solved board, selection and the move's two halves,
// the glows, the recorded result, the skip's two phases and drawing.
#include "minigames/Level_e8B32_mg2.h"

#include <algorithm>
#include <cmath>

#include "core/TextCase.h"
#include "core/TextConvert.h"
#include "objects/GeometryMath.h"
#include "objects/MouseCursor.h"
#include "objects/StaticObject3D.h"
#include "objects/TriangleObject3D.h"
#include "saves/InfoPlayer.h"
#include "scene/BackObject.h"
#include "scene/SceneLinks.h"

namespace
{
std::wstring ZoneSortWide(const std::string& name)
{
    return std::wstring(name.begin(), name.end());
}

bool ZoneSortIsZero(const qorgame::Vec3f& v)
{
    return v.x == 0.0f && v.y == 0.0f && v.z == 0.0f;
}

} // namespace

CLevel_e8B32_mg2::CLevel_e8B32_mg2() : CMiniGameLevel(kRow, kFit)
{
    // A reload after a win makes the puzzle playable again, and a later win counts again.
    m_bRepeatWin = true;
}

CLevel_e8B32_mg2::~CLevel_e8B32_mg2()
{
    m_skipList.clear();
    m_items.clear();
    m_zones.clear();
}

void CLevel_e8B32_mg2::ClearState()
{
    m_board.selected = -1;
    m_iHoverZone = -1;
    m_iHoverItem = -1;
    m_iTargetZone = -1;
    m_Phase = EPhase::Idle;
    m_fTimer = 0.0f;
}

void CLevel_e8B32_mg2::OnBackStart()
{
    ClearState();
    InitBoard();
    SetAnchors({kDrawEntry}, EAnchorMatch::Folded, true);
}

void CLevel_e8B32_mg2::InitBoard()
{
    m_items.assign(SZoneSortBoard::kItems, SItem());
    m_board = SZoneSortBoard();
    for (int32_t i = 0; i < SZoneSortBoard::kItems; ++i)
    {
        SItem& item = m_items[static_cast<size_t>(i)];
        for (int32_t z = 0; z < SZoneSortBoard::kZones; ++z)
        {
            const size_t zi = static_cast<size_t>(z);
            item.models[zi] = GetModel(ZoneSortWide(SZoneSortBoard::ModelName(i, z)));
            item.selections[zi] = GetModel(ZoneSortWide(SZoneSortBoard::SelectionName(i, z)));
            item.shadows[zi] = GetModel(ZoneSortWide(SZoneSortBoard::ShadowName(i, z)));
            item.clickZones[zi] = GetTriangle(ZoneSortWide(SZoneSortBoard::ClickZoneName(i, z)));
            for (qorgame::CStaticObject3D* picture : {item.models[zi], item.shadows[zi]})
            {
                SetAlphaIfAny(picture, 1.0f);
            }
        }
    }
    m_zones.assign(SZoneSortBoard::kZones, SZone());
    for (int32_t z = 0; z < SZoneSortBoard::kZones; ++z)
    {
        SZone& zone = m_zones[static_cast<size_t>(z)];
        zone.highlight = GetModel(ZoneSortWide(SZoneSortBoard::ZoneHighlightName(z)));
        zone.clickZone = GetTriangle(ZoneSortWide(SZoneSortBoard::ZoneClickName(z)));
        SetAlphaIfAny(zone.highlight, 0.0f);
    }
    for (SItem& item : m_items)
    {
        for (size_t z = 0; z < item.spots.size(); ++z)
        {
            item.spots[z] =
                item.models[z] != nullptr ? item.models[z]->GetPosition3D() : qorgame::Vec3f(0.0f, 0.0f, 0.0f);
        }
    }
    ResetItems();
    m_board.shown[SZoneSortBoard::kWolf] = GetLogicValue(L"push", L"e8b32_totem") == 3;
    m_board.shown[SZoneSortBoard::kBread] = GetLogicValue(L"push", L"e8b32_hleb") == 3;
    m_bResultRecorded = GetLogicValue(L"find", kCompleteValue) == 1;
    if (!m_bResultRecorded)
    {
        return;
    }
    // An earlier result: the board as it was left, the sorted items gone.
    m_Phase = EPhase::Won;
    std::array<bool, SZoneSortBoard::kPlacements.size()> values{};
    for (size_t p = 0; p < values.size(); ++p)
    {
        values[p] = GetLogicValue(L"find", qorcore::Utf8ToWideString(SZoneSortBoard::kPlacements[p].value)) == 1;
    }
    const bool shellFound = GetLogicValue(L"find", kShellFoundValue) == 1;
    if (m_board.ShowSolved(values, shellFound))
    {
        const qorgame::Vec3f spot = m_items[SZoneSortBoard::kShell].spots[2];
        if (!ZoneSortIsZero(spot))
        {
            if (qorgame::CTriangleObject3D* zone = GetTriangle(L"tf_e8b102_rakushka"))
            {
                zone->SetPosition3D(spot);
            }
            if (qorgame::CStaticObject3D* model = GetModel(L"f_e8b102_rakushka"))
            {
                model->SetPosition3D(spot);
            }
        }
    }
    for (int32_t i = 0; i < SZoneSortBoard::kItems; ++i)
    {
        ShowInItsZone(i);
    }
}

void CLevel_e8B32_mg2::ShowInItsZone(int32_t item)
{
    SItem& it = m_items[static_cast<size_t>(item)];
    const size_t present = static_cast<size_t>(m_board.zones[static_cast<size_t>(item)]);
    for (size_t z = 0; z < it.models.size(); ++z)
    {
        for (qorgame::CStaticObject3D* picture : {it.models[z], it.selections[z], it.shadows[z]})
        {
            SetAlphaIfAny(picture, z == present && picture != it.selections[z] ? 1.0f : 0.0f);
        }
    }
}

bool CLevel_e8B32_mg2::IsReady() const
{
    return m_items.size() == static_cast<size_t>(SZoneSortBoard::kItems) &&
           m_zones.size() == static_cast<size_t>(SZoneSortBoard::kZones);
}

void CLevel_e8B32_mg2::ResetItems()
{
    m_board.Reset();
    if (!IsReady())
    {
        return;
    }
    for (int32_t i = 0; i < SZoneSortBoard::kItems; ++i)
    {
        SItem& item = m_items[static_cast<size_t>(i)];
        for (int32_t z = 0; z < SZoneSortBoard::kZones; ++z)
        {
            PlaceItem(i, z, item.spots[static_cast<size_t>(z)], -1.0f);
        }
        ShowInItsZone(i);
    }
}

void CLevel_e8B32_mg2::PlaceItem(int32_t item, int32_t zone, const qorgame::Vec3f& at, float alpha)
{
    SItem& it = m_items[static_cast<size_t>(item)];
    const size_t z = static_cast<size_t>(zone);
    for (qorgame::CStaticObject3D* picture : {it.models[z], it.selections[z], it.shadows[z]})
    {
        PlaceIfAny(picture, at);
    }
    if (alpha < 0.0f)
    {
        return;
    }
    for (qorgame::CStaticObject3D* picture : {it.models[z], it.shadows[z]})
    {
        SetAlphaIfAny(picture, alpha);
    }
}

float CLevel_e8B32_mg2::ModelAlpha(int32_t item) const
{
    const qorgame::CStaticObject3D* model =
        m_items[static_cast<size_t>(item)].models[static_cast<size_t>(m_board.zones[static_cast<size_t>(item)])];
    return model != nullptr ? const_cast<qorgame::CStaticObject3D*>(model)->GetAlpha() : 0.0f;
}

void CLevel_e8B32_mg2::OnReload()
{
    PlaySound(L"b32mg2_reset");
    ClearState();
    ResetItems();
    for (SZone& zone : m_zones)
    {
        zone.highlightAlpha = 0.0f;
        SetAlphaIfAny(zone.highlight, 0.0f);
    }
    for (SItem& item : m_items)
    {
        item.selectionAlpha = 0.0f;
        for (qorgame::CStaticObject3D* selection : item.selections)
        {
            SetAlphaIfAny(selection, 0.0f);
        }
    }
}

void CLevel_e8B32_mg2::OnSkip()
{
    StartSkip();
}

bool CLevel_e8B32_mg2::OnOtherAction(const std::wstring& name, int32_t)
{
    const std::wstring folded = qorcore::FoldCase(name);
    if (folded == L"stop_render_b32mg2")
    {
        m_board.HideSortedItems();
    }
    else if (folded == L"del_push_e8b32_totem")
    {
        m_board.shown[SZoneSortBoard::kWolf] = true;
    }
    else if (folded == L"del_push_e8b32_hleb")
    {
        m_board.shown[SZoneSortBoard::kBread] = true;
    }
    return true;
}

void CLevel_e8B32_mg2::UpdatePuzzle(float seconds, qorgame::CMouseCursor* cursor)
{
    if (cursor == nullptr || m_Phase == EPhase::Won || !IsReady())
    {
        return;
    }
    m_iHoverZone = -1;
    m_iHoverItem = -1;
    if (m_Phase == EPhase::SkipOut)
    {
        UpdateSkipOut(seconds);
    }
    else if (m_Phase == EPhase::SkipIn)
    {
        UpdateSkipIn(seconds);
    }
    else if (IsPlayOpen())
    {
        if (m_Phase == EPhase::Lifting)
        {
            UpdateLift(seconds);
        }
        else if (m_Phase == EPhase::Dropping)
        {
            UpdateDrop(seconds);
        }
        else
        {
            UpdateInput(cursor);
        }
    }
    UpdateItemGlows(seconds);
}

void CLevel_e8B32_mg2::UpdateInput(qorgame::CMouseCursor* cursor)
{
    const qorgame::Vec3f scene = CursorScenePoint(cursor);
    auto hits = [&scene](qorgame::CTriangleObject3D* zone)
    { return zone != nullptr && zone->PickOrthoPointY(scene, 0); };
    if (m_board.selected < 0)
    {
        const int32_t item =
            m_board.PickItem([&](int32_t i, int32_t z)
                             { return hits(m_items[static_cast<size_t>(i)].clickZones[static_cast<size_t>(z)]); });
        if (item < 0)
        {
            return;
        }
        m_iHoverItem = item;
        ShowClickCursor(cursor);
        if (IsClick())
        {
            PlaySound(L"b32mg2_vydelyaem");
            m_board.selected = item;
        }
        return;
    }
    const int32_t selected = m_board.selected;
    const int32_t present = m_board.zones[static_cast<size_t>(selected)];
    std::array<bool, SZoneSortBoard::kZones> zoneHit{};
    for (int32_t z = 0; z < SZoneSortBoard::kZones; ++z)
    {
        zoneHit[static_cast<size_t>(z)] = hits(m_zones[static_cast<size_t>(z)].clickZone);
    }
    const bool ownHit = hits(m_items[static_cast<size_t>(selected)].clickZones[static_cast<size_t>(present)]);
    const SZoneSortBoard::SClick click = m_board.ClickWithSelection(zoneHit, ownHit);
    if (click.kind == SZoneSortBoard::EClick::None)
    {
        return;
    }
    ShowClickCursor(cursor);
    if (click.kind == SZoneSortBoard::EClick::Deselect)
    {
        if (IsClick())
        {
            PlaySound(L"b32mg2_snimaem_vydelenie");
            m_board.selected = -1;
        }
        return;
    }
    m_iHoverZone = click.zone;
    if (!IsClick())
    {
        return;
    }
    PlaySound(L"b32mg2_perekladyvaem");
    SItem& item = m_items[static_cast<size_t>(selected)];
    m_iTargetZone = click.zone;
    m_Phase = EPhase::Lifting;
    m_fTimer = 0.0f;
    item.moveStart = item.spots[static_cast<size_t>(present)];
    item.moveEnd = qorgame::Add(item.moveStart, qorgame::Vec3f(0.0f, 0.0f, kLift));
}

void CLevel_e8B32_mg2::UpdateLift(float dt)
{
    const int32_t selected = m_board.selected;
    SItem& item = m_items[static_cast<size_t>(selected)];
    const int32_t present = m_board.zones[static_cast<size_t>(selected)];
    m_fTimer += kMoveRate * dt;
    if (m_fTimer < 1.0f)
    {
        const float f = qorgame::EaseOutSine(m_fTimer);
        PlaceItem(selected, present, qorgame::Lerp(item.moveStart, item.moveEnd, f), 1.0f - m_fTimer);
        return;
    }
    PlaceItem(selected, present, item.moveEnd, 0.0f);
    m_fTimer = 0.0f;
    m_board.zones[static_cast<size_t>(selected)] = m_iTargetZone;
    m_Phase = EPhase::Dropping;
    const qorgame::Vec3f spot = item.spots[static_cast<size_t>(m_iTargetZone)];
    item.moveStart = qorgame::Add(spot, qorgame::Vec3f(0.0f, 0.0f, kLift));
    item.moveEnd = spot;
}

void CLevel_e8B32_mg2::UpdateDrop(float dt)
{
    const int32_t selected = m_board.selected;
    SItem& item = m_items[static_cast<size_t>(selected)];
    const int32_t present = m_board.zones[static_cast<size_t>(selected)];
    m_fTimer += kMoveRate * dt;
    if (m_fTimer < 1.0f)
    {
        const float f = qorgame::EaseOutSine(m_fTimer);
        PlaceItem(selected, present, qorgame::Lerp(item.moveStart, item.moveEnd, f), m_fTimer);
        return;
    }
    PlaceItem(selected, present, item.moveEnd, 1.0f);
    m_Phase = EPhase::Idle;
    m_fTimer = 0.0f;
    m_board.selected = -1;
    m_iTargetZone = -1;
    if (!m_board.IsSolved())
    {
        return;
    }
    RunWinAction();
    m_Phase = EPhase::Won;
    RecordPlacement(false);
}

void CLevel_e8B32_mg2::UpdateItemGlows(float dt)
{
    const float step = kGlowRate * dt;
    const bool plain = !IsSkipping() && !IsTouch();
    const bool moving = IsMoving();
    for (int32_t i = 0; i < SZoneSortBoard::kItems; ++i)
    {
        SItem& item = m_items[static_cast<size_t>(i)];
        if (plain && !moving && i == m_iHoverItem)
        {
            item.selectionAlpha = qorgame::StepUp(item.selectionAlpha, kHoverGlow, step);
        }
        else if (i == m_board.selected && !(plain && moving))
        {
            item.selectionAlpha = qorgame::StepUp(item.selectionAlpha, kSelectedGlow, step);
        }
        else
        {
            item.selectionAlpha = qorgame::StepDown(item.selectionAlpha, 0.0f, step);
        }
        qorgame::CStaticObject3D* selection =
            item.selections[static_cast<size_t>(m_board.zones[static_cast<size_t>(i)])];
        SetAlphaIfAny(selection, item.selectionAlpha);
    }
    for (int32_t z = 0; z < SZoneSortBoard::kZones; ++z)
    {
        SZone& zone = m_zones[static_cast<size_t>(z)];
        zone.highlightAlpha = plain && z == m_iHoverZone ? qorgame::StepUp(zone.highlightAlpha, kZoneGlow, step)
                                                         : qorgame::StepDown(zone.highlightAlpha, 0.0f, step);
        SetAlphaIfAny(zone.highlight, zone.highlightAlpha);
    }
}

void CLevel_e8B32_mg2::RecordPlacement(bool skipped)
{
    const std::array<int32_t, SZoneSortBoard::kItems> finals = m_board.FinalZones(skipped);
    for (int32_t i = 0; i < SZoneSortBoard::kItems; ++i)
    {
        m_items[static_cast<size_t>(i)].finalZone = finals[static_cast<size_t>(i)];
    }
    const SZoneSortBoard::SRecord record = SZoneSortBoard::Record(finals, m_bResultRecorded);
    m_bResultRecorded = true;
    for (const auto& [name, set] : record.values)
    {
        const std::wstring value = qorcore::Utf8ToWideString(name);
        if (set && m_pEpisode != nullptr)
        {
            m_pEpisode->AddSimpleTask(L"find", value, L"", L"", false, 0);
        }
        else if (!set)
        {
            qorgame::GetCurrentPlayer().GetCurrentEpisode().LogicInfo.DeleteValue(L"find", value);
        }
    }
    for (const auto& [name, visible] : record.objects)
    {
        if (m_pEpisode != nullptr)
        {
            m_pEpisode->SetObjectVisibleInScene(qorcore::Utf8ToWideString(SZoneSortBoard::kMainScene), L"",
                                                qorcore::Utf8ToWideString(name), visible, L"", false);
        }
    }
}

void CLevel_e8B32_mg2::StartSkip()
{
    PlaySound(L"b32mg2_skip");
    if (!IsReady())
    {
        return;
    }
    RecordPlacement(true);
    ClearState();
    m_Phase = EPhase::SkipOut;
    m_skipList.clear();
    for (int32_t i = 0; i < SZoneSortBoard::kItems; ++i)
    {
        SItem& item = m_items[static_cast<size_t>(i)];
        const size_t present = static_cast<size_t>(m_board.zones[static_cast<size_t>(i)]);
        qorgame::CStaticObject3D* model = item.models[present];
        const qorgame::Vec3f at = model != nullptr ? model->GetPosition3D() : item.spots[present];
        const float alpha = ModelAlpha(i);
        if (!m_board.OnItsSide(i))
        {
            item.moveStart = at;
            item.moveEnd = qorgame::Add(at, qorgame::Vec3f(0.0f, 0.0f, kLift * alpha));
        }
        else if (model == nullptr || alpha != 1.0f)
        {
            item.moveStart = at;
            item.moveEnd = qorgame::Add(item.spots[present], qorgame::Vec3f(0.0f, 0.0f, kLift));
        }
        else
        {
            continue;
        }
        m_skipList.push_back(i);
    }
}

void CLevel_e8B32_mg2::UpdateSkipOut(float dt)
{
    m_fTimer += kSkipRate * dt;
    if (m_fTimer < 1.0f)
    {
        for (const int32_t i : m_skipList)
        {
            SItem& item = m_items[static_cast<size_t>(i)];
            const int32_t present = m_board.zones[static_cast<size_t>(i)];
            PlaceItem(i, present, qorgame::Lerp(item.moveStart, item.moveEnd, m_fTimer),
                      qorgame::StepDown(ModelAlpha(i), 0.0f, kGlowRate * dt));
        }
        return;
    }
    for (const int32_t i : m_skipList)
    {
        SItem& item = m_items[static_cast<size_t>(i)];
        const int32_t present = m_board.zones[static_cast<size_t>(i)];
        PlaceItem(i, present, item.spots[static_cast<size_t>(present)], 0.0f);
        // The zone the result recorded: an item already on its side stays where it lies.
        const int32_t zone = m_board.SkipZone(i);
        m_board.zones[static_cast<size_t>(i)] = zone;
        const qorgame::Vec3f spot = item.spots[static_cast<size_t>(zone)];
        item.moveStart = qorgame::Add(spot, qorgame::Vec3f(0.0f, 0.0f, kLift));
        item.moveEnd = spot;
        PlaceItem(i, zone, item.moveStart, 0.0f);
    }
    m_Phase = EPhase::SkipIn;
    m_fTimer = 0.0f;
}

void CLevel_e8B32_mg2::UpdateSkipIn(float dt)
{
    m_fTimer += kSkipRate * dt;
    if (m_fTimer < 1.0f)
    {
        for (const int32_t i : m_skipList)
        {
            SItem& item = m_items[static_cast<size_t>(i)];
            PlaceItem(i, m_board.zones[static_cast<size_t>(i)], qorgame::Lerp(item.moveStart, item.moveEnd, m_fTimer),
                      qorgame::StepUp(ModelAlpha(i), 1.0f, kGlowRate * dt));
        }
        return;
    }
    for (const int32_t i : m_skipList)
    {
        PlaceItem(i, m_board.zones[static_cast<size_t>(i)], m_items[static_cast<size_t>(i)].moveEnd, 1.0f);
    }
    m_Phase = EPhase::Won;
}

void CLevel_e8B32_mg2::RenderAnchor(const SBackObject& record, size_t anchor)
{
    DrawRecord(record);
    if (!IsReady())
    {
        return;
    }
    for (int32_t z = 0; z < SZoneSortBoard::kZones; ++z)
    {
        const size_t zi = static_cast<size_t>(z);
        RenderIfAny(m_zones[zi].highlight);
        const auto& order = SZoneSortBoard::kDrawOrders[zi];
        for (auto it = order.rbegin(); it != order.rend(); ++it)
        {
            const size_t i = static_cast<size_t>(*it);
            if (m_board.zones[i] != z || !m_board.shown[i])
            {
                continue;
            }
            for (qorgame::CStaticObject3D* picture :
                 {m_items[i].shadows[zi], m_items[i].models[zi], m_items[i].selections[zi]})
            {
                RenderIfAny(picture);
            }
        }
    }
}

void CLevel_e8B32_mg2::ForgetSceneObjects()
{
    m_items.clear();
    m_zones.clear();
    m_skipList.clear();
    m_board.selected = -1;
}
