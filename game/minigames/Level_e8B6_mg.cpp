// The falling heads of back 6: the board's build, the buttons, the shift, the heads' drop, the reset, the skip, the
// highlights and drawing.
#include "minigames/Level_e8B6_mg.h"

#include <algorithm>
#include <cmath>

#include "objects/GeometryMath.h"
#include "objects/MouseCursor.h"
#include "objects/StaticObject3D.h"
#include "objects/TriangleObject3D.h"
#include "scene/BackObject.h"

namespace
{
std::shared_ptr<qorgame::CStaticObject3D> FallingHeadsLoad(const std::wstring& name)
{
    auto object = std::make_shared<qorgame::CStaticObject3D>();
    if (!object->LoadModel(CLevel_e8B6_mg::kModelFile, name.c_str(), CLevel_e8B6_mg::kModelFlags))
    {
        return nullptr;
    }
    object->SetPositionY3D(0.0f);
    object->SetRender2D(false);
    return object;
}
} // namespace

CLevel_e8B6_mg::CLevel_e8B6_mg() : CMiniGameLevel(kRow, kFit) {}

CLevel_e8B6_mg::~CLevel_e8B6_mg()
{
    m_Falling.clear();
    m_Buttons.clear();
    m_Pieces.clear();
}

qorgame::Vec3f CLevel_e8B6_mg::PiecePosition(int32_t piece) const
{
    const SPiece& p = m_Pieces[static_cast<size_t>(piece)];
    return p.model ? p.model->GetPosition3D() : qorgame::Vec3f(0.0f, 0.0f, 0.0f);
}

qorgame::Vec3f CLevel_e8B6_mg::CellCentre(int32_t column, int32_t row) const
{
    return qorgame::Vec3f(m_Board.ColumnX(column), 0.0f, SFallingHeadsBoard::RowZ(row));
}

bool CLevel_e8B6_mg::IsLastLevel() const
{
    return GetLogicValue(L"find", L"e8back_6_mg1_current_level_03") == 1;
}

void CLevel_e8B6_mg::MovePiece(SPiece& piece, const qorgame::Vec3f& at)
{
    PlaceIfAny(piece.model, at);
    PlaceIfAny(piece.shadow, qorgame::Add(at, piece.shadowOffset));
}

void CLevel_e8B6_mg::ClearState()
{
    m_Falling.clear();
    m_HoverButton = -1;
    m_PressedButton = -1;
    m_MovedRow = -1;
    m_Phase = EPhase::Idle;
    m_bHeadLost = false;
    m_Time = 0.0f;
}

void CLevel_e8B6_mg::OnBackStart()
{
    FitForTapMove();
    ClearState();
    BuildBoard();
    SetAnchors({kEntryName}, EAnchorMatch::Folded, false);
}

void CLevel_e8B6_mg::BuildBoard()
{
    m_Buttons.assign(kButtons, SButton());
    for (int32_t n = 1; n <= kButtons; ++n)
    {
        SButton& button = m_Buttons[static_cast<size_t>(n - 1)];
        button.highlight = GetModel(FormatName(L"s_knopka%.1i_selekt", n));
        button.hitMesh = GetTriangle(FormatName(L"tm_e8b6mgs_knopka%.1i", n));
        button.leftward = n > 4;
        button.row = (n - 1) % 4;
        button.alpha = 0.0f;
        SetAlphaIfAny(button.highlight, 0.0f);
    }
    m_Pieces.assign(SFallingHeadsBoard::kPieces, SPiece());
    for (int32_t n = 1; n <= SFallingHeadsBoard::kHeads; ++n)
    {
        SPiece& head = m_Pieces[static_cast<size_t>(n - 1)];
        head.model = TrackOwnPiece(FallingHeadsLoad(FormatName(L"s_figyrka%.1i", n)));
        head.shadow = TrackOwnPiece(FallingHeadsLoad(FormatName(L"s_figyrka%.1iten", n)));
    }
    for (int32_t i = SFallingHeadsBoard::kHeads; i < SFallingHeadsBoard::kPieces; ++i)
    {
        SPiece& block = m_Pieces[static_cast<size_t>(i)];
        block.model = TrackOwnPiece(FallingHeadsLoad(L"s_knopka1_1"));
        block.shadow = TrackOwnPiece(FallingHeadsLoad(L"s_knopka1ten"));
        for (const auto& model : {block.model, block.shadow})
        {
            if (model)
            {
                model->SetScale(0.95f, 1.0f, 0.95f);
            }
        }
    }
    m_Board.Reset(SFallingHeadsBoard::LevelOf(GetLogicValue(L"find", L"e8back_6_mg1_current_level_02"),
                                              GetLogicValue(L"find", L"e8back_6_mg1_current_level_03")));
    for (int32_t i = 0; i < SFallingHeadsBoard::kPieces; ++i)
    {
        SPiece& piece = m_Pieces[static_cast<size_t>(i)];
        // A head's seat on its body is where the model file puts it.
        piece.seatZ = piece.model ? piece.model->GetPosition3D().z : 0.0f;
        piece.home = CellCentre(m_Board.pieces[static_cast<size_t>(i)].column, m_Board.RowOf(i));
        MovePiece(piece, piece.home);
    }
    m_Pieces[2].shadowOffset = qorgame::Vec3f(-1.0f, 0.0f, -5.0f);
    for (int32_t k = 1; k <= SFallingHeadsBoard::kHeads; ++k)
    {
        qorgame::CStaticObject3D* body = GetModel(FormatName(L"s_telo%.1i", k));
        qorgame::CStaticObject3D* shadow = GetModel(FormatName(L"s_telo%.1iten", k));
        if (body == nullptr || shadow == nullptr)
        {
            continue;
        }
        const float x = m_Board.ColumnX(m_Board.BodyColumn(k - 1)) + (k == 1 ? 8.0f : 0.0f);
        body->SetPositionX3D(x);
        shadow->SetPositionX3D(x);
    }
    m_Body3 = GetModel(L"s_telo3");
}

void CLevel_e8B6_mg::OnSkip()
{
    PlaySound(L"b6mg_skip");
    m_Time = 0.0f;
    if (m_Phase != EPhase::Finished)
    {
        m_Phase = EPhase::Skipping;
    }
    for (int32_t head = 0; head < SFallingHeadsBoard::kHeads && head < static_cast<int32_t>(m_Pieces.size()); ++head)
    {
        SPiece& piece = m_Pieces[static_cast<size_t>(head)];
        piece.start = PiecePosition(head);
        piece.target = qorgame::Vec3f(m_Board.ColumnX(m_Board.BodyColumn(head)), 0.0f, piece.seatZ);
    }
    if (IsLastLevel())
    {
        AddReplayId();
    }
}

void CLevel_e8B6_mg::OnReload()
{
    StartReset();
}

void CLevel_e8B6_mg::StartReset()
{
    PlaySound(L"b6mg_nepravilno_ili_reset");
    // A skip under way or a finished board is not reset (the pieces' ends and the clock are set all the same).
    if (m_Phase != EPhase::Skipping && m_Phase != EPhase::Finished)
    {
        m_Phase = EPhase::Resetting;
    }
    m_Time = 0.0f;
    for (int32_t i = 0; i < static_cast<int32_t>(m_Pieces.size()); ++i)
    {
        SPiece& piece = m_Pieces[static_cast<size_t>(i)];
        piece.start = PiecePosition(i);
        piece.target = piece.home;
    }
}

void CLevel_e8B6_mg::UpdatePuzzle(float seconds, qorgame::CMouseCursor* cursor)
{
    if (cursor == nullptr || m_Phase == EPhase::Finished || m_Pieces.size() != SFallingHeadsBoard::kPieces)
    {
        return;
    }
    m_HoverButton = -1;
    if (m_Phase == EPhase::Skipping)
    {
        UpdateSkip(seconds);
    }
    else if (IsPlayOpen())
    {
        if (m_Phase == EPhase::Resetting)
        {
            UpdateReset(seconds);
        }
        else if (m_Phase == EPhase::Shifting)
        {
            UpdateShift(seconds);
        }
        else if (m_Phase == EPhase::Dropping)
        {
            UpdateDrop(seconds);
        }
        else
        {
            UpdateIdle(cursor);
        }
    }
    if (m_Phase != EPhase::Finished)
    {
        UpdateButtonHighlights(seconds);
    }
}

void CLevel_e8B6_mg::UpdateIdle(qorgame::CMouseCursor* cursor)
{
    const qorgame::Vec3f scene = CursorScenePoint(cursor);
    for (int32_t i = 0; i < kButtons; ++i)
    {
        const SButton& button = m_Buttons[static_cast<size_t>(i)];
        if (button.hitMesh != nullptr && button.hitMesh->PickOrthoPointY(scene, 0))
        {
            m_HoverButton = i;
            break;
        }
    }
    if (m_HoverButton < 0)
    {
        return;
    }
    ShowClickCursor(cursor);
    if (!IsClick())
    {
        return;
    }
    const SButton& button = m_Buttons[static_cast<size_t>(m_HoverButton)];
    PlaySound(L"b6mg_nazhimaem_knopku");
    m_MovedRow = button.row;
    if (!m_Board.CanShift(button.row, button.leftward))
    {
        return;
    }
    m_Board.Shift(button.row, button.leftward);
    for (int32_t piece : m_Board.rows[static_cast<size_t>(button.row)])
    {
        SPiece& p = m_Pieces[static_cast<size_t>(piece)];
        p.start = PiecePosition(piece);
        p.target = CellCentre(m_Board.pieces[static_cast<size_t>(piece)].column, button.row);
    }
    PlaySound(L"b6mg_kvadratiki_smeschayutsya");
    m_Phase = EPhase::Shifting;
    m_Time = 0.0f;
    m_PressedButton = m_HoverButton;
}

void CLevel_e8B6_mg::UpdateShift(float dt)
{
    const std::vector<int32_t>& row = m_Board.rows[static_cast<size_t>(m_MovedRow)];
    m_Time += dt * kShiftRate;
    if (m_Time < 1.0f)
    {
        for (int32_t piece : row)
        {
            SPiece& p = m_Pieces[static_cast<size_t>(piece)];
            MovePiece(p, qorgame::Lerp(p.start, p.target, qorgame::EaseOutSine(m_Time)));
        }
        return;
    }
    m_PressedButton = -1;
    for (int32_t piece : row)
    {
        MovePiece(m_Pieces[static_cast<size_t>(piece)], m_Pieces[static_cast<size_t>(piece)].target);
    }
    m_Falling.clear();
    m_Phase = EPhase::Idle;
    m_bHeadLost = false;
    for (const SFallingHeadsBoard::SDrop& drop : m_Board.Settle(m_MovedRow))
    {
        SPiece& head = m_Pieces[static_cast<size_t>(drop.head)];
        head.start = PiecePosition(drop.head);
        const float x = m_Board.ColumnX(drop.column);
        if (drop.toRow >= 0)
        {
            head.target = CellCentre(drop.column, drop.toRow);
        }
        else if (drop.placed)
        {
            head.target = qorgame::Vec3f(x, 0.0f, head.seatZ);
        }
        else
        {
            head.target = qorgame::Vec3f(x, 0.0f, SFallingHeadsBoard::RowZ(SFallingHeadsBoard::kLostRow));
            m_bHeadLost = true;
        }
        m_Falling.push_back(drop.head);
    }
    if (!m_Falling.empty())
    {
        PlaySound(L"b6mg_golovy_padayut");
        m_Phase = EPhase::Dropping;
        m_Time = 0.0f;
    }
}

void CLevel_e8B6_mg::UpdateDrop(float dt)
{
    m_Time += dt * kDropRate;
    if (m_Time < 1.0f)
    {
        for (int32_t piece : m_Falling)
        {
            SPiece& p = m_Pieces[static_cast<size_t>(piece)];
            MovePiece(p, qorgame::Lerp(p.start, p.target, qorgame::EaseOutSine(m_Time)));
        }
        return;
    }
    bool seated = false;
    for (int32_t piece : m_Falling)
    {
        MovePiece(m_Pieces[static_cast<size_t>(piece)], m_Pieces[static_cast<size_t>(piece)].target);
        seated = seated || m_Board.pieces[static_cast<size_t>(piece)].placed;
    }
    m_Phase = EPhase::Idle;
    if (seated)
    {
        PlaySound(L"b6mg_golovy_vstavlyayutsya");
    }
    if (m_bHeadLost)
    {
        StartReset();
        return;
    }
    for (SButton& button : m_Buttons)
    {
        button.alpha = 0.0f;
        SetAlphaIfAny(button.highlight, 0.0f);
    }
    if (m_Board.AllPlaced())
    {
        RunWinAction();
        m_Phase = EPhase::Finished;
        if (IsLastLevel())
        {
            AddReplayId();
        }
    }
}

void CLevel_e8B6_mg::MoveHome(float t, bool blocks)
{
    for (int32_t i = 0; i < static_cast<int32_t>(m_Pieces.size()); ++i)
    {
        const bool head = SFallingHeadsBoard::IsHead(i);
        if (!head && !blocks)
        {
            continue;
        }
        SPiece& piece = m_Pieces[static_cast<size_t>(i)];
        MovePiece(piece, head ? qorgame::HopLerp(piece.start, piece.target, t, kHop)
                              : qorgame::Lerp(piece.start, piece.target, t));
    }
}

void CLevel_e8B6_mg::UpdateReset(float dt)
{
    m_Time += dt * kResetRate;
    if (m_Time < 1.0f)
    {
        MoveHome(m_Time, true);
        return;
    }
    MoveHome(1.0f, true);
    ClearState();
    m_Board.Reset(m_Board.level);
}

void CLevel_e8B6_mg::UpdateSkip(float dt)
{
    m_Time += dt * kResetRate;
    if (m_Time < 1.0f)
    {
        MoveHome(m_Time, false);
        return;
    }
    MoveHome(1.0f, false);
    for (int32_t head = 0; head < SFallingHeadsBoard::kHeads; ++head)
    {
        m_Board.pieces[static_cast<size_t>(head)].placed = false;
    }
    m_Phase = EPhase::Finished;
}

void CLevel_e8B6_mg::UpdateButtonHighlights(float dt)
{
    const float step = dt * kHighlightRate;
    const bool fade = m_Phase == EPhase::Skipping || IsTouch();
    for (int32_t i = 0; i < static_cast<int32_t>(m_Buttons.size()); ++i)
    {
        SButton& button = m_Buttons[static_cast<size_t>(i)];
        if (fade || (i != m_PressedButton && i != m_HoverButton))
        {
            button.alpha = qorgame::StepDown(button.alpha, 0.0f, step);
        }
        else if (i == m_PressedButton)
        {
            button.alpha = qorgame::StepUp(button.alpha, 1.0f, step);
        }
        else
        {
            button.alpha = qorgame::StepToward(button.alpha, kHoverAlpha, step);
        }
        SetAlphaIfAny(button.highlight, button.alpha);
    }
}

void CLevel_e8B6_mg::RenderAnchor(const SBackObject& record, size_t anchor)
{
    // Blocks first, then the heads over them, each shadow under its piece.
    for (bool heads : {false, true})
    {
        for (int32_t i = 0; i < static_cast<int32_t>(m_Pieces.size()); ++i)
        {
            if (SFallingHeadsBoard::IsHead(i) != heads)
            {
                continue;
            }
            for (const auto& model : {m_Pieces[static_cast<size_t>(i)].shadow, m_Pieces[static_cast<size_t>(i)].model})
            {
                RenderIfAny(model);
            }
        }
    }
    RenderIfAny(m_Body3);
    DrawRecord(record);
}

void CLevel_e8B6_mg::ForgetSceneObjects()
{
    m_Body3 = nullptr;
    for (SButton& button : m_Buttons)
    {
        button.highlight = nullptr;
        button.hitMesh = nullptr;
    }
}
