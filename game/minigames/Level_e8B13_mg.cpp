// The crystal beams of back 13: the beams and glows built from the model file, the picks and swaps, the gate without
// the clue, the fades, the skip's arcs and the drawing after the crystal.
#include "minigames/Level_e8B13_mg.h"

#include <algorithm>
#include <cmath>

#include "core/Color.h"
#include "core/TextCase.h"
#include "objects/GeometryMath.h"
#include "objects/MouseCursor.h"
#include "objects/StaticObject3D.h"
#include "objects/TriangleObject3D.h"
#include "scene/BackObject.h"

namespace
{
// The model loaded from the class's file and drawn in 3D; null when it failed.
CLevel_e8B13_mg::ModelPtr CrystalBeamsModel(const wchar_t* name)
{
    CLevel_e8B13_mg::ModelPtr model = CMiniGameLevel::LoadOwnObject<qorgame::CStaticObject3D>(
        CLevel_e8B13_mg::kModelFile, name, CLevel_e8B13_mg::kModelFlags);
    CScenePuzzleLevel::SetRender2DIfAny(model, false);
    return model;
}
} // namespace

CLevel_e8B13_mg::CLevel_e8B13_mg() : CMiniGameLevel(kRow, kFit) {}

CLevel_e8B13_mg::~CLevel_e8B13_mg()
{
    m_Places.clear();
    m_Glows.clear();
    m_Beams.clear();
}

bool CLevel_e8B13_mg::IsOpen() const
{
    return SCrystalBeamsBoard::IsOpen(GetGatingValue(), GetLogicValue(L"find", kClueValue), m_SwapsWithoutClue);
}

qorgame::Vec3f CLevel_e8B13_mg::PlacePosition(int32_t place) const
{
    if (place < 0 || static_cast<size_t>(place) >= m_Places.size() || m_Places[place].zone == nullptr)
    {
        return {0.0f, 0.0f, 0.0f};
    }
    return m_Places[place].zone->GetPosition3D();
}

void CLevel_e8B13_mg::OnBackStart()
{
    FitForTapMove();
    Build();
    SetAnchors({kEntry}, EAnchorMatch::Folded, true);
}

void CLevel_e8B13_mg::Build()
{
    m_Beams.assign(SCrystalBeamsBoard::kBeams, SBeam());
    m_Glows.assign(SCrystalBeamsBoard::kPlaces, SGlow());
    m_Places.assign(SCrystalBeamsBoard::kPlaces, SCrystalPlace());
    for (int32_t place = 0; place < SCrystalBeamsBoard::kPlaces; ++place)
    {
        m_Places[place].zone = GetTriangle(SCrystalBeamsBoard::ZoneName(place));
    }
    for (int32_t i = 0; i < SCrystalBeamsBoard::kBeams; ++i)
    {
        const SCrystalBeamsBoard::SBeamRow& row = SCrystalBeamsBoard::kBeamTable[static_cast<size_t>(i)];
        SBeam& beam = m_Beams[i];
        beam.model = TrackOwnPiece(CrystalBeamsModel(row.model));
        if (beam.model)
        {
            const qormath::AABBox3<float> box = beam.model->GetAABBox(qorgame::kBoxDrawn);
            beam.baseLength = std::fabs(box.vMax.x - box.vMin.x);
        }
        beam.colour = row.colour;
        beam.fromGlow = row.fromGlow;
        beam.toGlow = row.toGlow;
    }
    for (SGlow& glow : m_Glows)
    {
        glow.model = TrackOwnPiece(CrystalBeamsModel(kGlowModel));
    }
    Reset();
}

void CLevel_e8B13_mg::Reset()
{
    m_Phase = EPhase::Playing;
    m_bFadingIn = false;
    m_SelectedGlow = -1;
    m_OtherGlow = -1;
    m_SelectedPlace = -1;
    m_OtherPlace = -1;
    m_SwapsWithoutClue = 0;
    m_Progress = 0.0f;
    m_PauseProgress = 0.0f;
    m_Board.Reset();
    for (int32_t place = 0; place < static_cast<int32_t>(m_Places.size()); ++place)
    {
        const int32_t glow = m_Board.glowOnPlace[static_cast<size_t>(place)];
        if (m_Places[place].zone != nullptr && static_cast<size_t>(glow) < m_Glows.size())
        {
            PlaceGlow(m_Glows[glow], m_Places[place].zone->GetPosition3D());
        }
    }
    PlaceBeams();
    if (GetLogicValue(L"find", kClueValue) == 1 || IsPlayOpen())
    {
        for (SBeam& beam : m_Beams)
        {
            beam.alpha = 1.0f;
        }
        for (SGlow& glow : m_Glows)
        {
            glow.alpha = 1.0f;
        }
    }
    ApplyAlphas();
}

void CLevel_e8B13_mg::PlaceGlow(SGlow& glow, const qorgame::Vec3f& at)
{
    glow.position = at;
    PlaceIfAny(glow.model, at);
}

void CLevel_e8B13_mg::PlaceBeams()
{
    for (SBeam& beam : m_Beams)
    {
        if (beam.fromGlow < 0 || static_cast<size_t>(beam.fromGlow) >= m_Glows.size() || beam.toGlow < 0 ||
            static_cast<size_t>(beam.toGlow) >= m_Glows.size())
        {
            continue;
        }
        beam.start = m_Glows[beam.fromGlow].position;
        beam.end = m_Glows[beam.toGlow].position;
        const SCrystalBeamsBoard::SBeamPlacement placement =
            SCrystalBeamsBoard::PlaceBeam(beam.start, beam.end, beam.baseLength);
        beam.start = placement.position;
        beam.end.y = 0.0f;
        if (beam.model)
        {
            beam.model->SetPosition3D(placement.position);
            beam.model->SetDirection3D(placement.direction);
            beam.model->SetScaleX(placement.scaleX);
        }
    }
}

void CLevel_e8B13_mg::ApplyAlphas()
{
    for (SBeam& beam : m_Beams)
    {
        SetAlphaIfAny(beam.model, beam.alpha);
    }
    for (SGlow& glow : m_Glows)
    {
        SetAlphaIfAny(glow.model, glow.alpha);
    }
}

void CLevel_e8B13_mg::OnReload()
{
    PlaySound(L"b13mg_reset");
    Reset();
}

void CLevel_e8B13_mg::OnSkip()
{
    PlaySound(L"b13mg_skip");
    // A pick or a swap in progress ends here: the skip's flight takes every glow from where it stands, and nothing
    // stays drawn as selected through the fade-out.
    m_SelectedGlow = -1;
    m_OtherGlow = -1;
    m_SelectedPlace = -1;
    m_OtherPlace = -1;
    // A board already solved or skipped goes on closing (the glows' ends and the clock are set all the same).
    if (m_Phase == EPhase::Playing || m_Phase == EPhase::Swapping)
    {
        m_Phase = EPhase::Skipping;
    }
    m_Progress = 0.0f;
    for (int32_t j = 0; j < static_cast<int32_t>(m_Glows.size()); ++j)
    {
        SGlow& glow = m_Glows[j];
        if (glow.model)
        {
            glow.moveStart = glow.model->GetPosition3D();
        }
        if (static_cast<size_t>(j) < m_Places.size() && m_Places[j].zone != nullptr)
        {
            glow.moveEnd = m_Places[j].zone->GetPosition3D();
        }
    }
}

bool CLevel_e8B13_mg::OnOtherAction(const std::wstring& name, int32_t mode)
{
    if (qorcore::FoldCase(name) == kFadeInAction)
    {
        PlaySound(L"b13mg_aktivatciya");
        m_bFadingIn = true;
    }
    return true;
}

void CLevel_e8B13_mg::ForgetSceneObjects()
{
    for (SCrystalPlace& place : m_Places)
    {
        place.zone = nullptr;
    }
}

bool CLevel_e8B13_mg::OverPlace(int32_t place, const qorgame::Vec3f& at) const
{
    qorgame::CTriangleObject3D* zone = m_Places[place].zone;
    return zone != nullptr && zone->PickOrthoPointY(at, 0);
}

void CLevel_e8B13_mg::UpdatePuzzle(float seconds, qorgame::CMouseCursor* cursor)
{
    if (cursor == nullptr || m_Glows.empty())
    {
        return;
    }
    if (!IsOpen())
    {
        if (GetLogicValue(L"find", kClueValue) == 1 && m_SwapsWithoutClue >= kSwapsWithoutClue)
        {
            m_SelectedGlow = -1;
            m_OtherGlow = -1;
            m_SelectedPlace = -1;
            m_OtherPlace = -1;
            if (IsClick())
            {
                ShowTips(kLockedTip);
            }
        }
        else if (m_Phase == EPhase::ClosingPause)
        {
            UpdateClosingPause(seconds);
        }
        else if (m_Phase == EPhase::FadingOut)
        {
            UpdateFadeOut(seconds);
        }
        return;
    }
    if (m_Phase == EPhase::ClosingPause)
    {
        UpdateClosingPause(seconds);
    }
    else if (m_Phase == EPhase::FadingOut)
    {
        UpdateFadeOut(seconds);
    }
    else if (m_Phase == EPhase::Skipping)
    {
        UpdateSkip(seconds);
    }
    else if (m_bFadingIn)
    {
        UpdateFadeIn(seconds);
    }
    else if (m_Phase == EPhase::Swapping)
    {
        UpdateSwap(seconds);
    }
    else
    {
        UpdateInput(cursor);
    }
    PlaceBeams();
}

void CLevel_e8B13_mg::UpdateInput(qorgame::CMouseCursor* cursor)
{
    const qorgame::Vec3f at = CursorScenePoint(cursor);
    const bool touch = IsTouch();
    for (int32_t place = 0; place < static_cast<int32_t>(m_Places.size()); ++place)
    {
        if (place == m_SelectedPlace || !OverPlace(place, at))
        {
            continue;
        }
        if (!touch)
        {
            ShowClickCursor(cursor);
        }
        if (!IsClick())
        {
            return;
        }
        const int32_t glow = m_Board.glowOnPlace[static_cast<size_t>(place)];
        if (m_SelectedPlace < 0)
        {
            PlaySound(L"b13mg_nazhimaem");
            m_SelectedGlow = glow;
            m_SelectedPlace = place;
            return;
        }
        PlaySound(L"b13mg_menyaem");
        m_Phase = EPhase::Swapping;
        m_Progress = 0.0f;
        m_OtherGlow = glow;
        m_OtherPlace = place;
        m_Board.Swap(m_SelectedPlace, m_OtherPlace);
        SGlow& a = m_Glows[m_SelectedGlow];
        SGlow& b = m_Glows[m_OtherGlow];
        a.moveStart = a.position;
        a.moveEnd = b.position;
        b.moveStart = b.position;
        b.moveEnd = a.position;
        return;
    }
}

void CLevel_e8B13_mg::UpdateSwap(float seconds)
{
    m_Progress += kSwapRate * seconds;
    SGlow& a = m_Glows[m_SelectedGlow];
    SGlow& b = m_Glows[m_OtherGlow];
    if (m_Progress < 1.0f)
    {
        PlaceGlow(a, qorgame::Lerp(a.moveStart, a.moveEnd, m_Progress));
        PlaceGlow(b, qorgame::Lerp(b.moveStart, b.moveEnd, m_Progress));
        return;
    }
    PlaceGlow(a, a.moveEnd);
    PlaceGlow(b, b.moveEnd);
    m_SelectedGlow = -1;
    m_OtherGlow = -1;
    m_SelectedPlace = -1;
    m_OtherPlace = -1;
    m_Progress = 0.0f;
    m_Phase = EPhase::Playing;
    if (GetLogicValue(L"find", kClueValue) == 1)
    {
        ++m_SwapsWithoutClue;
    }
    else
    {
        TestWin();
    }
}

void CLevel_e8B13_mg::TestWin()
{
    if (!m_Board.IsSolved())
    {
        return;
    }
    RunWinAction();
    m_Phase = EPhase::ClosingPause;
}

void CLevel_e8B13_mg::UpdateSkip(float seconds)
{
    m_Progress += kSkipRate * seconds;
    if (m_Progress < 1.0f)
    {
        for (SGlow& glow : m_Glows)
        {
            if (glow.model)
            {
                const qorgame::Vec3f now = glow.model->GetPosition3D();
                if (now.x == glow.moveEnd.x && now.y == glow.moveEnd.y && now.z == glow.moveEnd.z)
                {
                    continue;
                }
            }
            qorgame::Vec3f at = qorgame::Lerp(glow.moveStart, glow.moveEnd, m_Progress);
            at.z += SCrystalBeamsBoard::SkipLift(m_Progress,
                                                 qorgame::VectorLength(qorgame::Sub(glow.moveEnd, glow.moveStart)));
            PlaceGlow(glow, at);
        }
        return;
    }
    for (SGlow& glow : m_Glows)
    {
        PlaceGlow(glow, glow.moveEnd);
    }
    // The places now hold the glows the skip put on them: glow j on place j.
    for (int32_t place = 0; place < SCrystalBeamsBoard::kPlaces; ++place)
    {
        m_Board.glowOnPlace[static_cast<size_t>(place)] = place;
    }
    m_Progress = 0.0f;
    m_Phase = EPhase::ClosingPause;
}

void CLevel_e8B13_mg::UpdateFadeIn(float seconds)
{
    const float step = kFadeRate * seconds;
    bool allShown = true;
    for (SBeam& beam : m_Beams)
    {
        beam.alpha = qorgame::StepUp(beam.alpha, 1.0f, step);
        allShown = allShown && beam.alpha == 1.0f;
    }
    for (SGlow& glow : m_Glows)
    {
        glow.alpha = qorgame::StepUp(glow.alpha, 1.0f, step);
    }
    ApplyAlphas();
    if (allShown)
    {
        m_bFadingIn = false;
    }
}

void CLevel_e8B13_mg::UpdateFadeOut(float seconds)
{
    const float step = kFadeRate * seconds;
    for (SBeam& beam : m_Beams)
    {
        beam.alpha = qorgame::StepDown(beam.alpha, 0.0f, step);
    }
    for (SGlow& glow : m_Glows)
    {
        glow.alpha = qorgame::StepDown(glow.alpha, 0.0f, step);
    }
    ApplyAlphas();
}

void CLevel_e8B13_mg::UpdateClosingPause(float seconds)
{
    m_PauseProgress += kPauseRate * seconds;
    if (m_PauseProgress >= 1.0f)
    {
        m_Phase = EPhase::FadingOut;
    }
}

void CLevel_e8B13_mg::RenderAnchor(const SBackObject& record, size_t anchor)
{
    DrawRecord(record);
    auto draw = [](const ModelPtr& model) { RenderIfAny(model); };
    auto glowModel = [this](int32_t glow) -> ModelPtr
    { return glow >= 0 && static_cast<size_t>(glow) < m_Glows.size() ? m_Glows[glow].model : nullptr; };
    for (const SBeam& beam : m_Beams)
    {
        draw(beam.model);
    }
    for (const SGlow& glow : m_Glows)
    {
        draw(glow.model);
    }
    if (m_Phase == EPhase::Swapping)
    {
        for (const SBeam& beam : m_Beams)
        {
            const bool moving = beam.fromGlow == m_SelectedGlow || beam.fromGlow == m_OtherGlow ||
                                beam.toGlow == m_SelectedGlow || beam.toGlow == m_OtherGlow;
            if (moving)
            {
                draw(beam.model);
                draw(glowModel(beam.fromGlow));
                draw(glowModel(beam.toGlow));
            }
        }
    }
    for (const int32_t glow : {m_SelectedGlow, m_OtherGlow})
    {
        const ModelPtr model = glowModel(glow);
        if (model)
        {
            model->Render();
            model->RenderColor(model->GetAlpha(), SRGBColor(1.0f, 0.0f, 0.0f, 1.0f));
        }
    }
}
