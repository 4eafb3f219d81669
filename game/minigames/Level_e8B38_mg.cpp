// The stained-glass window of back 38: the pieces' homes read from the scene, the picks that turn input into the
// board's moves, the pieces placed and faded as the board says, the win and the drawing under the window's frame.
#include "minigames/Level_e8B38_mg.h"

#include "core/Random.h"
#include "core/TextCase.h"
#include "input/InputMouseWinClassic.h"
#include "objects/MouseCursor.h"
#include "objects/StaticObject3D.h"
#include "objects/TriangleObject3D.h"
#include "scene/BackObject.h"

namespace
{
// The pointer inside the window (no mouse: inside).
bool GlassCursorInWindow()
{
    qorcore::CInputMouseWinClassic* mouse = qorcore::CGlobalMouseGetInstance2();
    return mouse == nullptr || mouse->IsCursorInWindow();
}
} // namespace

CLevel_e8B38_mg::CLevel_e8B38_mg() : CMiniGameLevel(kRow, kFit)
{
    m_Board.ResetState();
}

CLevel_e8B38_mg::~CLevel_e8B38_mg() = default;

void CLevel_e8B38_mg::PlacePieces()
{
    for (SPiece& piece : m_Board.pieces)
    {
        PlaceIfAny(piece.m_pModel, piece.m_vAt);
        PlaceIfAny(piece.m_pPick, piece.m_vAt);
    }
}

void CLevel_e8B38_mg::PlaySoundOf(SStainedGlassBoard::ESound sound)
{
    switch (sound)
    {
        case SStainedGlassBoard::ESound::Take:
            PlaySound(L"b38mg_berem");
            break;
        case SStainedGlassBoard::ESound::Release:
            PlaySound(L"b38mg_otpuskaem");
            break;
        case SStainedGlassBoard::ESound::Insert:
            PlaySound(L"b38mg_vstavlyaem");
            break;
        case SStainedGlassBoard::ESound::None:
            break;
    }
}

void CLevel_e8B38_mg::OnBackStart()
{
    m_Board.ResetState();
    SetupPieces();
    SetAnchors({kFrameEntry}, EAnchorMatch::Folded, false);
    FitForTapMove();
}

void CLevel_e8B38_mg::SetupPieces()
{
    // The floor lies in the unscrolled space, like the pieces, whatever the scroll at set-up.
    if (qorgame::CTriangleObject3D* floor = GetTriangle(kFloorObject))
    {
        m_Board.minZ = ToLocalPoint(floor->GetAABBox(qorgame::kBoxDrawn).vMax).z;
    }
    std::vector<qorgame::CStaticObject3D*> models;
    std::vector<qorgame::CTriangleObject3D*> picks;
    std::vector<qorgame::Vec3f> homes;
    for (int32_t number = 1; number <= kPieces; ++number)
    {
        qorgame::CStaticObject3D* model = GetModel(FormatName(number < 10 ? L"s_steklo%.1i" : L"s_steklo%.2i", number));
        models.push_back(model);
        picks.push_back(GetTriangle(FormatName(number < 10 ? L"t_steklo%.1i" : L"t_steklo%.2i", number)));
        if (model != nullptr)
        {
            model->SetPositionY3D(0.0f);
        }
        homes.push_back(model != nullptr ? model->GetPosition3D() : qorgame::Vec3f(0.0f, 0.0f, 0.0f));
    }
    m_Board.Setup(homes, &qorcore::Rand);
    for (size_t i = 0; i < m_Board.pieces.size(); ++i)
    {
        SPiece& piece = m_Board.pieces[i];
        piece.m_pModel = models[i];
        piece.m_pPick = picks[i];
        SetAlphaIfAny(piece.m_pModel, 0.0f);
    }
    PlacePieces();
    if (IsPlayOpen())
    {
        m_Board.StartFadeIn();
    }
}

void CLevel_e8B38_mg::OnSkip()
{
    PlaySound(L"b38mg_skip");
    m_Board.StartSkip();
    AddReplayId();
}

void CLevel_e8B38_mg::OnReload()
{
    if (m_Board.reloading)
    {
        return;
    }
    PlaySound(L"b38mg_reset");
    m_Board.StartReload();
}

bool CLevel_e8B38_mg::OnOtherAction(const std::wstring& name, int32_t mode)
{
    if (qorcore::FoldCase(name) == L"del_push_e8b38_detal_vitrazh")
    {
        m_Board.StartFadeIn();
    }
    return true;
}

void CLevel_e8B38_mg::UpdatePuzzle(float seconds, qorgame::CMouseCursor* cursor)
{
    if (cursor == nullptr)
    {
        return;
    }
    m_Board.hover = -1;
    if (m_Board.finished)
    {
        return;
    }
    if (m_Board.skipping)
    {
        m_Board.StepSkip(seconds);
        PlacePieces();
        return;
    }
    if (m_Board.fadeIn)
    {
        const float alpha = m_Board.StepFadeIn(seconds);
        for (SPiece& piece : m_Board.pieces)
        {
            SetAlphaIfAny(piece.m_pModel, alpha);
        }
        return;
    }
    if (!IsPlayOpen())
    {
        return;
    }
    if (m_Board.reloading)
    {
        m_Board.StepReload(seconds);
    }
    else if (m_Board.pressing)
    {
        UpdatePressed(cursor);
    }
    else if (m_Board.dragging)
    {
        UpdateDrag(cursor);
    }
    else if (m_Board.flying)
    {
        if (m_Board.StepFlight(seconds))
        {
            CheckWin();
        }
    }
    else
    {
        UpdateIdle(cursor);
    }
    m_Board.StepFloats(seconds, &qorcore::Rand);
    PlacePieces();
}

void CLevel_e8B38_mg::UpdateIdle(qorgame::CMouseCursor* cursor)
{
    const qorgame::Vec3f at = CursorScenePoint(cursor);
    if (m_Board.lifted >= 0)
    {
        SPiece& piece = m_Board.pieces[static_cast<size_t>(m_Board.lifted)];
        const bool onItself = piece.m_pPick != nullptr && piece.m_pPick->PickOrthoPointY(at, 0);
        if (onItself)
        {
            ShowClickCursor(cursor);
        }
        if (!IsClick())
        {
            return;
        }
        if (onItself)
        {
            if (m_Board.DropLiftedOnItself())
            {
                CheckWin();
            }
            return;
        }
        // Whether the click hit the piece's home: its click area tried there.
        bool home = false;
        if (piece.m_pPick != nullptr)
        {
            const qorgame::Vec3f was = piece.m_pPick->GetPosition3D();
            piece.m_pPick->SetPosition3D(piece.m_vHome);
            home = piece.m_pPick->PickOrthoPointY(at, 0);
            piece.m_pPick->SetPosition3D(was);
        }
        PlaySoundOf(m_Board.SendLifted(home, ToLocalPoint(at)));
        return;
    }
    for (const int32_t index : m_Board.PickOrder())
    {
        const SPiece& piece = m_Board.pieces[static_cast<size_t>(index)];
        if (piece.m_pPick == nullptr || !piece.m_pPick->PickOrthoPointY(at, 0))
        {
            continue;
        }
        if (m_Board.hover < 0)
        {
            m_Board.hover = index;
        }
        ShowClickCursor(cursor);
        if (IsClick())
        {
            m_Board.Press(index, at);
            return;
        }
    }
}

void CLevel_e8B38_mg::UpdatePressed(qorgame::CMouseCursor* cursor)
{
    if (m_Board.pressed < 0)
    {
        m_Board.pressing = false;
        return;
    }
    const qorgame::Vec3f at = CursorScenePoint(cursor);
    if (IsHold())
    {
        if (m_Board.DragBegins(at))
        {
            PlaySoundOf(m_Board.BeginDrag(ToLocalPoint(at)));
        }
        return;
    }
    // Let go near the press: a click, which lifts the piece.
    m_Board.LiftPressed(at);
}

void CLevel_e8B38_mg::UpdateDrag(qorgame::CMouseCursor* cursor)
{
    if (m_Board.carried < 0)
    {
        m_Board.dragging = false;
        return;
    }
    if (!IsHold())
    {
        PlaySoundOf(m_Board.ReleaseDrag());
    }
    else if (GlassCursorInWindow())
    {
        m_Board.DragTo(CursorLocalPoint(cursor));
    }
    else
    {
        PlaySoundOf(m_Board.DragLeftWindow());
    }
}

void CLevel_e8B38_mg::CheckWin()
{
    if (!m_Board.AllPlaced())
    {
        return;
    }
    RunWinAction();
    m_Board.finished = true;
    AddReplayId();
}

void CLevel_e8B38_mg::RenderAnchor(const SBackObject& record, size_t anchor)
{
    const SPiece* carried = GetCarried();
    for (const bool inserted : {true, false})
    {
        for (const int32_t i : m_Board.order)
        {
            const SPiece& piece = m_Board.pieces[static_cast<size_t>(i)];
            if (piece.m_bInserted == inserted && &piece != carried && piece.m_pModel != nullptr)
            {
                piece.m_pModel->Render();
            }
        }
    }
    if (carried != nullptr && carried->m_pModel != nullptr)
    {
        carried->m_pModel->Render();
    }
    const SPiece* lifted = GetLifted();
    if (lifted != nullptr && lifted->m_pModel != nullptr)
    {
        lifted->m_pModel->RenderAsOverlay(0.5f);
    }
    const SPiece* highlighted = GetHover() != nullptr ? GetHover() : GetPressed();
    if (highlighted != nullptr && highlighted->m_pModel != nullptr)
    {
        highlighted->m_pModel->RenderAsOverlay(0.25f);
    }
    DrawRecord(record);
}

void CLevel_e8B38_mg::ForgetSceneObjects()
{
    m_Board.ResetState();
    for (SPiece& piece : m_Board.pieces)
    {
        piece.m_pModel = nullptr;
        piece.m_pPick = nullptr;
    }
}
