// The sliding chips of back 35: board set-up, hover and drag, the player's slide, the computer's hop, the skip's
// stop, and drawing.
#include "minigames/Level_e8B35_mg2.h"

#include <cmath>

#include "objects/GeometryMath.h"
#include "objects/MouseCursor.h"
#include "objects/StaticObject3D.h"
#include "objects/TriangleObject3D.h"
#include "scene/BackObject.h"

namespace
{
// The chips' model names by colour (1 blue, 2 green, 3 red, 4 yellow); the shadow adds "_ten", the glow "_select".
constexpr std::array<const wchar_t*, 5> kSlidingChipModels = {L"", L"s_e8b35fishka2_blue", L"s_e8b35fishka4_green",
                                                              L"s_e8b35fishka3_red", L"s_e8b35fishka1_yellow"};

std::shared_ptr<qorgame::CStaticObject3D> LoadSlidingChipModel(const std::wstring& name)
{
    auto model = std::make_shared<qorgame::CStaticObject3D>();
    if (!model->LoadModel(CLevel_e8B35_mg2::kModelFile, name.c_str(), CLevel_e8B35_mg2::kModelFlags))
    {
        return nullptr;
    }
    model->SetRender2D(false);
    return model;
}

} // namespace

CLevel_e8B35_mg2::CLevel_e8B35_mg2() : CMiniGameLevel(kRow, kFit) {}

CLevel_e8B35_mg2::~CLevel_e8B35_mg2() = default;

bool CLevel_e8B35_mg2::InputOpen() const
{
    CScenePanelLink* panel = GetSceneGamePanel();
    return IsPlayOpen() && panel != nullptr && panel->GetPanelMode() == kPanelModeMiniGame;
}

qorgame::Vec3f CLevel_e8B35_mg2::SquarePosition(int32_t square) const
{
    const int32_t cell = SSlidingChipsBoard::CellOf(square);
    return cell < 0 ? qorgame::Vec3f(0.0f, 0.0f, 0.0f) : m_cells[static_cast<std::size_t>(cell)].m_position;
}

void CLevel_e8B35_mg2::PlaceChip(SChip& chip, const qorgame::Vec3f& position)
{
    chip.m_position = position;
    for (const auto& model : {chip.m_model, chip.m_shadow, chip.m_glow})
    {
        PlaceIfAny(model, position);
    }
}

void CLevel_e8B35_mg2::ForgetSceneObjects()
{
    for (SCell& cell : m_cells)
    {
        cell.m_zone = nullptr;
    }
}

void CLevel_e8B35_mg2::InitBoard()
{
    m_hoverChip = -1;
    m_computerChip = -1;
    m_Phase = EPhase::Idle;
    m_dragging = false;
    m_progress = 0.0f;
    m_cursorPos = qorgame::Vec3f(0.0f, 0.0f, 0.0f);
    m_pressPos = qorgame::Vec3f(0.0f, 0.0f, 0.0f);
    m_Board.Reset();
    for (int32_t square = 0; square < SSlidingChipsBoard::kSquares; ++square)
    {
        const int32_t cell = SSlidingChipsBoard::CellOf(square);
        if (cell < 0)
        {
            continue;
        }
        SCell& c = m_cells[static_cast<std::size_t>(cell)];
        c = SCell();
        c.m_zone = GetTriangle(
            FormatName(L"t_e8b35mg2_fishka%d", SSlidingChipsBoard::kBoard[static_cast<std::size_t>(square)].zone));
        if (c.m_zone != nullptr)
        {
            const qorgame::Vec3f p = c.m_zone->GetPosition3D();
            c.m_position = qorgame::Vec3f(p.x, 0.0f, p.z);
        }
    }
    for (int32_t i = 0; i < SSlidingChipsBoard::kChips; ++i)
    {
        SChip& chip = m_chips[static_cast<std::size_t>(i)];
        chip = SChip();
        chip.m_colour = SSlidingChipsBoard::ColourOf(i);
        const std::wstring name(kSlidingChipModels[static_cast<std::size_t>(chip.m_colour)]);
        chip.m_model = TrackOwnPiece(LoadSlidingChipModel(name));
        chip.m_shadow = TrackOwnPiece(LoadSlidingChipModel(name + L"_ten"));
        chip.m_glow = TrackOwnPiece(LoadSlidingChipModel(name + L"_select"));
        const qorgame::Vec3f home = SquarePosition(SSlidingChipsBoard::HomeSquareOf(i));
        PlaceChip(chip, home);
        chip.m_homePos = chip.m_from = chip.m_to = home;
    }
}

void CLevel_e8B35_mg2::RecomputeAtHome()
{
    for (int32_t i = 0; i < SSlidingChipsBoard::kChips; ++i)
    {
        m_chips[static_cast<std::size_t>(i)].m_atHome = m_Board.AtHome(i);
    }
}

void CLevel_e8B35_mg2::ResetGame()
{
    m_Phase = EPhase::Idle;
    m_dragging = false;
    m_computerChip = -1;
    m_progress = 0.0f;
    m_cursorPos = qorgame::Vec3f(0.0f, 0.0f, 0.0f);
    m_Board.Reset();
    for (int32_t i = 0; i < SSlidingChipsBoard::kChips; ++i)
    {
        SChip& chip = m_chips[static_cast<std::size_t>(i)];
        chip.m_highlight = 0.0f;
        const qorgame::Vec3f at = SquarePosition(m_Board.SquareOf(i));
        PlaceChip(chip, at);
        chip.m_from = chip.m_to = at;
    }
    RecomputeAtHome();
}

void CLevel_e8B35_mg2::PlaceHome()
{
    for (SChip& chip : m_chips)
    {
        chip.m_highlight = 0.0f;
        chip.m_atHome = true;
        PlaceChip(chip, chip.m_homePos);
        chip.m_from = chip.m_to = chip.m_homePos;
    }
}

void CLevel_e8B35_mg2::OnBackStart()
{
    InitBoard();
    ResetGame();
    FitForTapMove();
    SetAnchors({L"s_e8b35doska"}, EAnchorMatch::Folded, false);
    if (GetGatingValue() == 3)
    {
        m_Phase = EPhase::Won;
        PlaceHome();
    }
}

void CLevel_e8B35_mg2::OnReload()
{
    if (m_Phase == EPhase::Won)
    {
        return;
    }
    PlaySound(L"b35mg2_reset");
    ResetGame();
}

void CLevel_e8B35_mg2::OnSkip()
{
    AddReplayId();
    // The chips jump home while the board keeps its squares: any later slide would move chips by squares that no
    // longer match the picture, so the scene stops taking input until a reload or the next start.
    m_dragging = false;
    m_computerChip = -1;
    m_progress = 0.0f;
    // A board already won stays won.
    if (m_Phase != EPhase::Won)
    {
        m_Phase = EPhase::Skipped;
    }
    PlaceHome();
}

bool CLevel_e8B35_mg2::SlideChip(int32_t chip, int32_t direction)
{
    if (m_Phase != EPhase::Idle || chip < 0 || chip >= SSlidingChipsBoard::kChips)
    {
        return false;
    }
    const auto [from, to] = m_Board.Slide(chip, direction);
    if (from == to)
    {
        return false;
    }
    PlaySound(L"b35mg2_hod");
    m_chips[static_cast<std::size_t>(chip)].m_to = SquarePosition(to);
    m_Phase = EPhase::PlayerMoving;
    return true;
}

void CLevel_e8B35_mg2::UpdatePuzzle(float seconds, qorgame::CMouseCursor* cursor)
{
    if (cursor == nullptr || m_Phase == EPhase::Won || m_Phase == EPhase::Skipped || !InputOpen())
    {
        return;
    }
    m_cursorPos = CursorScenePoint(cursor);
    m_cursorPos.y = 0.0f;
    if (m_Phase == EPhase::PlayerMoving)
    {
        UpdatePlayerMove(seconds);
    }
    else if (m_Phase == EPhase::ComputerMoving)
    {
        UpdateComputerMove(seconds);
    }
    else if (!m_dragging)
    {
        UpdateHover(cursor, seconds);
    }
    else
    {
        UpdateDrag();
    }
    if (IsRelease())
    {
        m_dragging = false;
    }
}

void CLevel_e8B35_mg2::UpdateHover(qorgame::CMouseCursor* cursor, float seconds)
{
    m_hoverChip = -1;
    float best = 100000000.0f;
    for (int32_t square = 0; square < SSlidingChipsBoard::kSquares; ++square)
    {
        const int32_t cell = SSlidingChipsBoard::CellOf(square);
        if (cell < 0)
        {
            continue;
        }
        const SCell& c = m_cells[static_cast<std::size_t>(cell)];
        if (c.m_zone == nullptr || !c.m_zone->PickOrthoPointY(m_cursorPos, 0))
        {
            continue;
        }
        const float d2 = qorgame::FlatDistanceSquared(c.m_position, m_cursorPos);
        if (d2 < best)
        {
            best = d2;
            m_hoverChip = m_Board.squares[static_cast<std::size_t>(square)];
        }
    }
    int32_t lit = -1;
    if (m_hoverChip >= 0 && m_Board.CanMove(m_hoverChip))
    {
        lit = m_hoverChip;
        SChip& chip = m_chips[static_cast<std::size_t>(lit)];
        ShowCursor(cursor, L"cur_vzat");
        if (!IsTouch())
        {
            chip.m_highlight = qorgame::StepUp(chip.m_highlight, kMaxHighlight, seconds);
        }
        if (IsClick())
        {
            chip.m_highlight = IsTouch() ? 0.0f : kMaxHighlight;
            m_pressPos = m_cursorPos;
            m_dragging = true;
        }
    }
    for (int32_t i = 0; i < SSlidingChipsBoard::kChips; ++i)
    {
        if (i != lit)
        {
            SChip& chip = m_chips[static_cast<std::size_t>(i)];
            chip.m_highlight = qorgame::StepDown(chip.m_highlight, 0.0f, 2.0f * seconds);
        }
    }
}

void CLevel_e8B35_mg2::UpdateDrag()
{
    const int32_t direction =
        SSlidingChipsBoard::DragDirection(m_cursorPos.x - m_pressPos.x, m_cursorPos.z - m_pressPos.z);
    // A blocked direction keeps the drag, so it may go on another way.
    if (direction != 0)
    {
        SlideChip(m_hoverChip, direction);
    }
}

void CLevel_e8B35_mg2::SettleChips()
{
    for (SChip& chip : m_chips)
    {
        PlaceChip(chip, chip.m_to);
        chip.m_from = chip.m_to;
    }
    RecomputeAtHome();
    m_progress = 0.0f;
}

void CLevel_e8B35_mg2::UpdatePlayerMove(float seconds)
{
    m_progress += kMoveRate * seconds;
    if (m_progress < 1.0f)
    {
        for (SChip& chip : m_chips)
        {
            PlaceChip(chip, qorgame::Lerp(chip.m_from, chip.m_to, m_progress));
        }
        return;
    }
    SettleChips();
    m_Phase = EPhase::Idle;
    CheckWin();
    // A drag that goes on slides the same chip again from here.
    m_pressPos = m_cursorPos;
    if (m_Phase == EPhase::Won)
    {
        return;
    }
    SSlidingChipsBoard::ComputerMove move;
    if (!m_Board.CountPlayerMove(move) || !move.Moved())
    {
        return;
    }
    RunAction(L"a_chk_vis_helpchain_e8b35mg", 0, nullptr, static_cast<uint32_t>(-1), nullptr);
    m_Phase = EPhase::ComputerMoving;
    m_dragging = false;
    PlaySound(L"b35mg2_hod_drugogo_igroka");
    m_computerChip = move.chip;
    m_chips[static_cast<std::size_t>(move.chip)].m_to = SquarePosition(move.to);
}

void CLevel_e8B35_mg2::UpdateComputerMove(float seconds)
{
    m_progress += kMoveRate * seconds;
    if (m_progress < 1.0f)
    {
        for (SChip& chip : m_chips)
        {
            PlaceChip(chip, qorgame::HopLerp(chip.m_from, chip.m_to, m_progress, 1.5f));
        }
        return;
    }
    SettleChips();
    m_computerChip = -1;
    m_Phase = EPhase::Idle;
    CheckWin();
}

void CLevel_e8B35_mg2::CheckWin()
{
    for (const SChip& chip : m_chips)
    {
        if (!chip.m_atHome)
        {
            return;
        }
    }
    AddReplayId();
    m_Phase = EPhase::Won;
    RunWinAction();
}

void CLevel_e8B35_mg2::DrawChip(const SChip& chip)
{
    if (chip.m_model)
    {
        chip.m_model->Render();
        chip.m_model->RenderAsOverlay(chip.m_highlight);
    }
    if (chip.m_atHome && chip.m_glow)
    {
        chip.m_glow->Render();
    }
}

void CLevel_e8B35_mg2::RenderAnchor(const SBackObject& record, size_t anchor)
{
    DrawRecord(record);
    for (int32_t i = 0; i < SSlidingChipsBoard::kChips; ++i)
    {
        const SChip& chip = m_chips[static_cast<std::size_t>(i)];
        if (i != m_computerChip && chip.m_shadow)
        {
            chip.m_shadow->Render();
        }
    }
    for (int32_t i = 0; i < SSlidingChipsBoard::kChips; ++i)
    {
        if (i != m_computerChip)
        {
            DrawChip(m_chips[static_cast<std::size_t>(i)]);
        }
    }
    if (m_computerChip >= 0)
    {
        const SChip& chip = m_chips[static_cast<std::size_t>(m_computerChip)];
        RenderIfAny(chip.m_shadow);
        DrawChip(chip);
    }
}
