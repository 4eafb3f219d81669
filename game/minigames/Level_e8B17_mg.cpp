// The heap of back 17: building the elements, the reset, clicks, removals with their flights, flashes, the win and
// the drawing behind the two grass entries.
#include "minigames/Level_e8B17_mg.h"

#include <algorithm>

#include "objects/MouseCursor.h"
#include "objects/StaticObject3D.h"
#include "objects/TriangleObject3D.h"
#include "scene/BackObject.h"
#include "scene/SceneLinks.h"

namespace
{
using Pairs17 = SStackedPairsBoard;

const wchar_t* const kGrassUnder17 = L"d_e8b17trava_01";
const wchar_t* const kGrassOver17 = L"d_e8b17trava_02";
// Update step that brings a flight to its end at once.
constexpr float kSettle17 = 10.0f;
} // namespace

CLevel_e8B17_mg::CLevel_e8B17_mg() : CMiniGameLevel(kRow, kFit)
{
    m_Board.Reset();
}

CLevel_e8B17_mg::~CLevel_e8B17_mg()
{
    m_DrawOrder.clear();
}

qorgame::Vec3f CLevel_e8B17_mg::ZonePosition(int32_t element) const
{
    if (element < 0 || element >= Pairs17::kElements || m_Elements[element].zone == nullptr)
    {
        return {0.0f, 0.0f, 0.0f};
    }
    return m_Elements[element].zone->GetPosition3D();
}

bool CLevel_e8B17_mg::TakesClicks() const
{
    CScenePanelLink* panel = GetSceneGamePanel();
    if (panel != nullptr && !panel->IsHandEmpty())
    {
        return false;
    }
    if (m_pEpisode != nullptr && m_pEpisode->IsTopLevelGlobal())
    {
        return false;
    }
    return m_bActive;
}

void CLevel_e8B17_mg::BuildElements()
{
    for (int32_t i = 0; i < Pairs17::kElements; ++i)
    {
        const Pairs17::SElementId& id = Pairs17::kIds[i];
        SElement& element = m_Elements[i];
        element = SElement();
        element.index = i;
        if (id.wall != 0)
        {
            element.zone = GetTriangle(FormatName(L"t_e8b17kusoksteni1_%i", id.wall));
            element.wrongOverlay = GetModel(FormatName(L"s_e8b17kusoksteni1_%i_no", id.wall));
            element.wallPiece = GetModel(FormatName(L"s_e8b17kusoksteni1_%i", id.wall));
            element.model = GetModel(FormatName(L"s_e8b17kusoksteni2_%i", id.wall));
        }
        else
        {
            element.zone = GetTriangle(FormatName(L"t_e8b17predmet%i_%i", id.kind, id.copy));
            element.rightOverlay = GetModel(FormatName(L"s_e8b17predmet%i_%i_yes", id.kind, id.copy));
            element.wrongOverlay = GetModel(FormatName(L"s_e8b17predmet%i_%i_no", id.kind, id.copy));
            element.model = GetModel(FormatName(L"s_e8b17predmet%i_%i", id.kind, id.copy));
        }
    }
    // The flights, from the places the scene file gives.
    for (int32_t i = 0; i < Pairs17::kElements; ++i)
    {
        SElement& element = m_Elements[i];
        if (element.model != nullptr)
        {
            element.flightStart = element.model->GetPosition3D();
            element.flightEnd = element.flightStart;
        }
        if (element.wallPiece != nullptr)
        {
            // The fallen copy starts in the wall and lands where the scene stands it.
            element.flightStart = element.wallPiece->GetPosition3D();
        }
        else if (Pairs17::Partner(i) >= 0)
        {
            const SElement& partner = m_Elements[Pairs17::Partner(i)];
            const bool further = element.zone != nullptr && partner.zone != nullptr &&
                                 element.zone->GetPosition3D().x > partner.zone->GetPosition3D().x;
            element.flightEnd.x = element.flightStart.x + (further ? Pairs17::kFlightReach : -Pairs17::kFlightReach);
        }
        element.curve = Pairs17::FlightCurve(element.flightStart, element.flightEnd);
    }
    m_bBuilt = true;
}

void CLevel_e8B17_mg::ResetBoard()
{
    m_DrawOrder.clear();
    for (SElement& element : m_Elements)
    {
        if (element.model != nullptr)
        {
            element.model->SetPosition3D(element.flightStart);
            element.model->SetAlpha(1.0f);
        }
        element.fadingSelection = false;
        element.flash = 0.0f;
        element.flight = 0.0f;
        m_DrawOrder.push_back(element.index);
    }
    m_Board.Reset();
    SElement& fallen = m_Elements[Pairs17::WallElement(Pairs17::kFallenAtStart)];
    RemoveElement(fallen);
    UpdateElement(fallen, kSettle17);
}

void CLevel_e8B17_mg::OnBackStart()
{
    FitForTapMove();
    SetAnchors({kGrassUnder17, kGrassOver17}, EAnchorMatch::Folded, true);
    if (!m_bBuilt)
    {
        BuildElements();
    }
    ResetBoard();
    m_bActive = IsPlayOpen();
    if (GetLogicValue(L"find", L"active_mg_e8b15mgreghands") == 1)
    {
        for (SElement& element : m_Elements)
        {
            RemoveElement(element);
            UpdateElement(element, kSettle17);
        }
    }
}

void CLevel_e8B17_mg::OnReload()
{
    PlaySound(L"b17mg_reset");
    if (m_bBuilt)
    {
        ResetBoard();
    }
}

void CLevel_e8B17_mg::OnSkip()
{
    PlaySound(L"b17mg_skip");
    if (!m_bBuilt)
    {
        return;
    }
    for (SElement& element : m_Elements)
    {
        RemoveElement(element);
    }
}

void CLevel_e8B17_mg::ForgetSceneObjects()
{
    for (SElement& element : m_Elements)
    {
        element = SElement();
    }
    m_DrawOrder.clear();
    m_Board.Reset();
    m_bActive = false;
    m_bBuilt = false;
}

void CLevel_e8B17_mg::RemoveElement(SElement& element)
{
    const int32_t i = element.index;
    if (i < 0 || m_Board.states[i] == Pairs17::kRemoved)
    {
        return;
    }
    element.flight = 1.0f;
    m_Board.Remove(i);
    element.flash = 0.0f;
    if (m_Board.selected == i)
    {
        m_Board.selected = -1;
    }
    const auto at = std::find(m_DrawOrder.begin(), m_DrawOrder.end(), i);
    if (at != m_DrawOrder.end())
    {
        m_DrawOrder.erase(at);
    }
    m_DrawOrder.push_back(i);
}

void CLevel_e8B17_mg::UpdateElement(SElement& element, float seconds)
{
    if (element.flash != 0.0f)
    {
        element.flash =
            Pairs17::StepFlash(element.flash, m_Board.selected == element.index, element.fadingSelection, seconds);
        if (element.flash == 0.0f)
        {
            element.fadingSelection = false;
        }
    }
    if (element.flight == 0.0f)
    {
        return;
    }
    element.flight = std::max(0.0f, element.flight - Pairs17::kFlightRate * seconds);
    if (element.model == nullptr)
    {
        return;
    }
    element.model->SetPosition3D(
        Pairs17::FlightPoint(element.curve, element.flightStart, element.flightEnd, element.flight));
    if (Pairs17::Partner(element.index) >= 0)
    {
        element.model->SetAlpha(Pairs17::FlightAlpha(element.flight));
    }
}

void CLevel_e8B17_mg::UncoverElement(int32_t element)
{
    // The last pair uncovers twice; only the first finds the puzzle active, and the latch keeps the win to one run.
    if (m_Board.Uncover(element) && m_bActive)
    {
        m_bActive = false;
        RunWinAction();
    }
}

bool CLevel_e8B17_mg::ClickAt(const qorgame::Vec3f& at)
{
    for (int32_t i = Pairs17::kElements - 1; i >= 0; --i)
    {
        SElement& element = m_Elements[i];
        if (m_Board.states[i] == Pairs17::kRemoved || element.zone == nullptr || !element.zone->PickOrthoPointY(at, 0))
        {
            continue;
        }
        ApplyClick(element);
        return true;
    }
    return false;
}

void CLevel_e8B17_mg::ApplyClick(SElement& element)
{
    const int32_t i = element.index;
    switch (m_Board.ClickOn(i))
    {
        case Pairs17::EClick::None:
            break;
        case Pairs17::EClick::Flash:
            element.flash = Pairs17::kFlashStart;
            break;
        case Pairs17::EClick::Wrong:
            PlaySound(L"b17mg_vydelyaem_nepravilno");
            element.flash = Pairs17::kFlashStart;
            break;
        case Pairs17::EClick::RemoveWall:
            RemoveElement(element);
            UncoverElement(i);
            break;
        case Pairs17::EClick::RemovePair:
        {
            PlaySound(L"b17mg_predmety_uletayut");
            const int32_t partner = Pairs17::Partner(i);
            RemoveElement(element);
            RemoveElement(m_Elements[partner]);
            UncoverElement(i);
            UncoverElement(partner);
            m_Board.selected = -1;
            break;
        }
        case Pairs17::EClick::Select:
            PlaySound(L"b17mg_vydelyaem_pravilno");
            m_Board.selected = i;
            if (element.flash == 0.0f)
            {
                element.flash = Pairs17::kFlashStart;
            }
            break;
        case Pairs17::EClick::Deselect:
            PlaySound(L"b17mg_snimaem_vydelenie");
            m_Board.selected = -1;
            element.fadingSelection = true;
            if (element.flash > 1.0f)
            {
                element.flash = 2.0f - element.flash;
            }
            break;
    }
}

void CLevel_e8B17_mg::UpdatePuzzle(float seconds, qorgame::CMouseCursor* cursor)
{
    if (!m_bBuilt)
    {
        return;
    }
    if (TakesClicks() && cursor != nullptr && IsClick())
    {
        ClickAt(CursorScenePoint(cursor));
    }
    for (SElement& element : m_Elements)
    {
        UpdateElement(element, seconds);
    }
}

void CLevel_e8B17_mg::DrawOverlay(const SElement& element)
{
    const bool selected = m_Board.selected == element.index;
    if (!selected && element.flash == 0.0f)
    {
        return;
    }
    qorgame::CStaticObject3D* overlay =
        selected || element.fadingSelection ? element.rightOverlay : element.wrongOverlay;
    if (overlay != nullptr)
    {
        overlay->SetAlpha(Pairs17::OverlayAlpha(element.flash));
        overlay->Render();
    }
}

void CLevel_e8B17_mg::RenderAnchor(const SBackObject& record, size_t anchor)
{
    const bool under = anchor == 0;
    if (!m_bBuilt)
    {
        DrawRecord(record);
        return;
    }
    const auto removed = [this](int32_t i) { return m_Board.states[i] == Pairs17::kRemoved; };
    if (under)
    {
        for (int32_t i = Pairs17::kElements - 1; i >= 0; --i)
        {
            const SElement& element = m_Elements[i];
            if (Pairs17::IsWall(i) && removed(i) && element.flight == 0.0f)
            {
                RenderIfAny(element.model);
            }
        }
        for (int32_t i : m_DrawOrder)
        {
            const SElement& element = m_Elements[i];
            if (Pairs17::IsWall(i) && removed(i) && element.flight > 0.0f && element.flight < 0.5f)
            {
                RenderIfAny(element.model);
            }
        }
        DrawRecord(record);
        return;
    }
    DrawRecord(record);
    for (int32_t i : m_DrawOrder)
    {
        const SElement& element = m_Elements[i];
        if (removed(i) && element.flight < 0.5f)
        {
            continue;
        }
        if (Pairs17::IsWall(i))
        {
            RenderIfAny(removed(i) ? element.model : element.wallPiece);
        }
        else
        {
            RenderIfAny(element.model);
        }
        DrawOverlay(element);
    }
}
