// The chips on the marks of back 32: set-up, pick-up, drag and drop, the glide and the win, the reload's and the
// skip's hops, and drawing.
#include "minigames/Level_e8B32_mg.h"

#include <cmath>

#include "core/DebugLog.h"
#include "objects/GeometryMath.h"
#include "objects/MouseCursor.h"
#include "objects/PointObject3D.h"
#include "objects/StaticObject3D.h"
#include "objects/TriangleObject3D.h"
#include "scene/BackObject.h"

namespace
{
SMarkChipsBoard::SPoint MarkChipsPoint(const qorgame::Vec3f& v)
{
    return {v.x, v.y, v.z};
}

qorgame::Vec3f MarkChipsVec(const SMarkChipsBoard::SPoint& p)
{
    return qorgame::Vec3f(p.x, p.y, p.z);
}

// A move tween parked at `at`: stopped, progress 0.
void MarkChipsPark(PropertyInterpolator<qorgame::Vec3f>& tween, const qorgame::Vec3f& at)
{
    *tween.m_start = at;
    *tween.m_current = at;
    *tween.m_end = at;
    tween.m_forward = false;
    tween.m_progress = 0.0f;
}
} // namespace

CLevel_e8B32_mg::CLevel_e8B32_mg() : CMiniGameLevel(kRow, kFit)
{
    ResetPuzzle();
}

CLevel_e8B32_mg::~CLevel_e8B32_mg()
{
    m_glide.reset();
    m_chips.clear();
}

qorgame::Vec3f CLevel_e8B32_mg::ChipPosition(int32_t chip) const
{
    if (chip < 0 || chip >= static_cast<int32_t>(m_chips.size()) || !m_chips[static_cast<size_t>(chip)].model)
    {
        return qorgame::Vec3f(0.0f, 0.0f, 0.0f);
    }
    return m_chips[static_cast<size_t>(chip)].model->GetPosition3D();
}

qorgame::Vec3f CLevel_e8B32_mg::MarkPosition(int32_t mark) const
{
    if (mark < 0 || mark >= SMarkChipsBoard::kMarks)
    {
        return qorgame::Vec3f(0.0f, 0.0f, 0.0f);
    }
    return MarkChipsVec(m_board.positions[static_cast<size_t>(mark)]);
}

bool CLevel_e8B32_mg::IsSettled() const
{
    if (m_glide->m_forward || m_board.holding)
    {
        return false;
    }
    for (const MgElem& chip : m_chips)
    {
        if (chip.reload->m_forward || chip.skip->m_forward)
        {
            return false;
        }
    }
    return true;
}

void CLevel_e8B32_mg::ResetPuzzle()
{
    // Each chip made on its own, so that no two share a tween.
    m_chips.clear();
    m_chips.resize(SMarkChipsBoard::kChips);
    for (MgElem& chip : m_chips)
    {
        chip.model = std::make_shared<qorgame::CStaticObject3D>();
        chip.zone = std::make_shared<qorgame::CTriangleObject3D>();
    }
    m_board = SMarkChipsBoard();
    m_glide = std::make_shared<PropertyInterpolator<qorgame::Vec3f>>();
    m_fGlideLength = 0.0f;
    m_iGlideChip = -1;
    m_bReloading = false;
    m_bSkipping = false;
}

void CLevel_e8B32_mg::LoadPieces()
{
    for (int32_t i = 0; i < SMarkChipsBoard::kChips; ++i)
    {
        MgElem& chip = m_chips[static_cast<size_t>(i)];
        chip.set = SMarkChipsBoard::ChipSet(i);
        const std::wstring name = FormatName(L"s_fishka%.1i_%.2i", chip.set, SMarkChipsBoard::ChipModelIndex(i));
        if (chip.model->LoadModel(kModelFile, name.c_str(), kModelFlags))
        {
            chip.model->SetRender2D(false);
        }
        chip.zone->LoadModel(kZoneFile, kZoneName, kZoneFlags);
        TrackOwnPiece(chip.model);
        TrackOwnPiece(chip.zone);
    }
    // Each point set fills its own marks, so one that does not load leaves only its marks at the origin.
    for (int32_t set = 1; set <= SMarkChipsBoard::kPointSets; ++set)
    {
        const std::wstring name = FormatName(L"p_mark%.1i", set);
        qorgame::CPointObject3D points;
        if (!points.LoadModel(kPointFile, name.c_str(), kPointFlags))
        {
            QOR_LOG_WARNING("", L"CLevel_e8B32_mg. No point set %ls in %ls; its marks stay at the origin", name.c_str(),
                            kPointFile);
            continue;
        }
        for (int32_t p = 0; p < SMarkChipsBoard::kSetSize; ++p)
        {
            const int32_t mark = SMarkChipsBoard::MarkOfPoint(set, p);
            if (mark >= 0)
            {
                m_board.positions[static_cast<size_t>(mark)] =
                    MarkChipsPoint(points.GetPoint(static_cast<uint32_t>(p), false));
            }
        }
    }
}

void CLevel_e8B32_mg::PlaceChips()
{
    for (int32_t i = 0; i < SMarkChipsBoard::kChips; ++i)
    {
        m_chips[static_cast<size_t>(i)].number = SMarkChipsBoard::ChipNumber(i);
    }
    m_board.Reset();
    for (int32_t mark = 0; mark < SMarkChipsBoard::kMarks; ++mark)
    {
        const int32_t chip = m_board.marks[static_cast<size_t>(mark)];
        if (chip >= 0)
        {
            MgElem& c = m_chips[static_cast<size_t>(chip)];
            PlaceChip(c, MarkPosition(mark));
            MarkChipsPark(*c.reload, MarkPosition(mark));
            MarkChipsPark(*c.skip, MarkPosition(mark));
        }
    }
}

void CLevel_e8B32_mg::PlaceChip(MgElem& chip, const qorgame::Vec3f& at)
{
    PlaceIfAny(chip.model, at);
    PlaceIfAny(chip.zone, at);
}

void CLevel_e8B32_mg::OnBackStart()
{
    ResetPuzzle();
    LoadPieces();
    PlaceChips();
    FitForTapMove();
    SetAnchors({L"back", L"s_mebel"}, EAnchorMatch::Folded, true);
}

void CLevel_e8B32_mg::StartHops(bool skip)
{
    for (int32_t mark = 0; mark < SMarkChipsBoard::kMarks; ++mark)
    {
        const int32_t chip = m_board.marks[static_cast<size_t>(mark)];
        if (chip < 0)
        {
            continue;
        }
        MgElem& c = m_chips[static_cast<size_t>(chip)];
        const qorgame::Vec3f from = ChipPosition(chip);
        const qorgame::Vec3f to = MarkPosition(mark);
        if (qorgame::FlatDistance(from, to) <= 1.0f)
        {
            continue;
        }
        PropertyInterpolator<qorgame::Vec3f>& hop = skip ? *c.skip : *c.reload;
        *hop.m_start = from;
        *hop.m_current = from;
        *hop.m_end = to;
        hop.m_speed = kHopRate;
        hop.m_progress = 0.0f;
        hop.m_forward = true;
    }
}

void CLevel_e8B32_mg::OnReload()
{
    if (m_bReloading)
    {
        return;
    }
    PlaySound(L"b32mg_reset");
    m_bReloading = true;
    m_board.Reload();
    StartHops(false);
    m_glide->m_forward = false;
    m_glide->m_progress = 0.0f;
    *m_glide->m_current = *m_glide->m_start;
    m_iGlideChip = -1;
}

void CLevel_e8B32_mg::OnSkip()
{
    SkipPuzzle();
}

void CLevel_e8B32_mg::SkipPuzzle()
{
    PlaySound(L"b32mg_skip");
    m_bSkipping = true;
    // A chip kept held by a click goes back to its mark first, so the skip finds every chip on the field.
    if (m_board.holding)
    {
        m_board.releasedOnce = true;
        m_board.Release(m_board.pickUp, m_board.positions[static_cast<size_t>(m_board.heldMark)]);
    }
    m_glide->m_forward = false;
    m_iGlideChip = -1;
    m_board.Skip();
    StartHops(true);
    AddReplayId();
}

bool CLevel_e8B32_mg::UpdateHop(MgElem& chip, PropertyInterpolator<qorgame::Vec3f>& hop, float dt)
{
    if (!hop.m_forward)
    {
        return false;
    }
    hop.UpdateOneWay(dt);
    qorgame::Vec3f at = *hop.m_current;
    const float t = hop.m_progress;
    const float length = qorgame::VectorLength(qorgame::Sub(*hop.m_end, *hop.m_start));
    at.z += kHopHeight * length * (t - t * t);
    PlaceChip(chip, at);
    return hop.m_forward;
}

void CLevel_e8B32_mg::UpdateReload(float dt)
{
    bool running = false;
    for (MgElem& chip : m_chips)
    {
        running = UpdateHop(chip, *chip.reload, dt) || running;
    }
    m_bReloading = running;
}

qorgame::Vec3f CLevel_e8B32_mg::CursorPoint(qorgame::CMouseCursor* cursor)
{
    // The chips stand in the scene's unscrolled space; the pointer is measured there too.
    return ToLocalPoint(CursorScenePoint(cursor));
}

void CLevel_e8B32_mg::UpdatePuzzle(float seconds, qorgame::CMouseCursor* cursor)
{
    if (cursor == nullptr || m_chips.size() != static_cast<size_t>(SMarkChipsBoard::kChips))
    {
        return;
    }
    // Won, nothing moves any more; a skip and a reload take the place of input.
    if (IsWinLatched())
    {
        // no puzzle step
    }
    else if (m_bSkipping)
    {
        for (MgElem& chip : m_chips)
        {
            UpdateHop(chip, *chip.skip, seconds);
        }
    }
    else if (m_bReloading)
    {
        UpdateReload(seconds);
    }
    else if (IsPlayOpen())
    {
        if (m_glide->m_forward)
        {
            UpdateGlide(seconds);
        }
        else
        {
            HandleInput(cursor);
            if (m_board.holding)
            {
                DragChip(cursor);
            }
        }
    }
    const bool glowing = !m_bReloading && !m_bSkipping && !IsWinLatched();
    for (MgElem& chip : m_chips)
    {
        chip.glow->Update(seconds, glowing);
    }
}

void CLevel_e8B32_mg::HandleInput(qorgame::CMouseCursor* cursor)
{
    const qorgame::Vec3f scene = CursorScenePoint(cursor);
    const qorgame::Vec3f local = CursorPoint(cursor);
    for (int32_t i = 0; i < SMarkChipsBoard::kChips; ++i)
    {
        MgElem& chip = m_chips[static_cast<size_t>(i)];
        if (!chip.zone || !chip.zone->PickOrthoPointY(scene, 0))
        {
            continue;
        }
        if (!IsTouch() && !m_board.holding)
        {
            ShowCursor(cursor, L"cur_vzat");
            chip.glow->m_forward = true;
        }
        if (IsClick() && !m_board.holding && m_board.PickUp(i, MarkChipsPoint(local), MarkChipsPoint(ChipPosition(i))))
        {
            PlaySound(L"b32mg_berem");
        }
        break;
    }
    if (!IsRelease() || !m_board.holding)
    {
        return;
    }
    const int32_t chip = m_board.heldChip;
    const int32_t mark = m_board.Release(MarkChipsPoint(local), MarkChipsPoint(ChipPosition(chip)));
    if (mark >= 0)
    {
        PlaySound(L"b32mg_otpuskaem");
        m_iGlideChip = chip;
        DropChip(mark);
    }
}

void CLevel_e8B32_mg::DragChip(qorgame::CMouseCursor* cursor)
{
    MgElem& chip = m_chips[static_cast<size_t>(m_board.heldChip)];
    chip.glow->m_forward = true;
    SMarkChipsBoard::SPoint at;
    if (m_board.Drag(MarkChipsPoint(CursorPoint(cursor)), at))
    {
        PlaceChip(chip, MarkChipsVec(at));
    }
}

void CLevel_e8B32_mg::DropChip(int32_t mark)
{
    const qorgame::Vec3f from = ChipPosition(m_iGlideChip);
    const qorgame::Vec3f to = MarkPosition(mark);
    *m_glide->m_start = from;
    *m_glide->m_current = from;
    *m_glide->m_end = to;
    m_glide->m_progress = 0.0f;
    m_glide->m_forward = true;
    m_fGlideLength = qorgame::VectorLength(qorgame::Sub(to, from));
}

void CLevel_e8B32_mg::UpdateGlide(float dt)
{
    // A glide runs at a fixed speed; one of no length ends at once.
    m_glide->m_speed = 1.0f;
    m_glide->UpdateOneWay(SMarkChipsBoard::GlideStep(m_fGlideLength, dt));
    if (m_iGlideChip >= 0)
    {
        PlaceChip(m_chips[static_cast<size_t>(m_iGlideChip)], *m_glide->m_current);
    }
    if (m_glide->m_forward)
    {
        return;
    }
    m_iGlideChip = -1;
    if (m_bSkipping || !m_board.IsSolved())
    {
        return;
    }
    if (m_board.EarnsAchievement())
    {
        AddAchievement(kAchievement);
    }
    AddReplayId();
    RunWinAction();
}

void CLevel_e8B32_mg::DrawChip(MgElem& chip)
{
    if (chip.model)
    {
        chip.model->Render();
        chip.model->RenderAsOverlay(*chip.glow->m_current);
    }
}

void CLevel_e8B32_mg::RenderAnchor(const SBackObject& record, size_t anchor)
{
    DrawRecord(record);
    const bool back = anchor == 0;
    // Resting and gliding chips lie on the board; hopping ones pass over the furniture.
    for (MgElem& chip : m_chips)
    {
        const bool hopping = chip.reload->m_forward || chip.skip->m_forward;
        if (hopping != back)
        {
            DrawChip(chip);
        }
    }
}
