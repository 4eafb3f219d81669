// The turning jug of back 26's hidden-object region 2: the drag, the facing test, the hint turn and the drawing.
#include "scenes/Level_e8B26_hog_reg_2.h"

#include "core/TextCase.h"
#include "objects/StaticObject3D.h"
#include "objects/TriangleObject3D.h"
#include "render/BaseRenderSystem.h"

void CLevel_e8B26_hog_reg_2::OnBackStart()
{
    InitVase();
    SetAnchors({kEntry}, EAnchorMatch::Folded, false);
}

bool CLevel_e8B26_hog_reg_2::OnOtherAction(const std::wstring& name, int32_t /*mode*/)
{
    if (qorcore::FoldCase(name) == kHalfTurnAction)
    {
        m_Turn.StartHalfTurn();
    }
    return true;
}

void CLevel_e8B26_hog_reg_2::ForgetSceneObjects()
{
    m_Vase = SVase();
    m_bHasVase = false;
    m_bDragging = false;
    m_Turn = SJugTurn();
}

void CLevel_e8B26_hog_reg_2::InitVase()
{
    m_Vase = SVase();
    m_Vase.jug = GetModel(L"s_kyvshun");
    m_Vase.mask = GetModel(L"s_alfa");
    m_Vase.hook = GetModel(L"s_kryjok");
    m_Vase.grabMesh = GetTriangle(L"tm_e8h26r2_text1");
    for (int32_t i = 0; i < kPieces; ++i)
    {
        m_Vase.pieceMeshes[static_cast<size_t>(i)] = GetTriangle(kPieceTriangles[static_cast<size_t>(i)]);
        m_Vase.pieceModels[static_cast<size_t>(i)] = GetModel(kPieceModels[static_cast<size_t>(i)]);
    }
    // The jug's parts turn in 3D about the jug's axis.
    for (qorgame::CStaticObject3D* model : {m_Vase.jug, m_Vase.mask, m_Vase.hook})
    {
        SetRender2DIfAny(model, false);
    }
    for (qorgame::CStaticObject3D* model : m_Vase.pieceModels)
    {
        SetRender2DIfAny(model, false);
    }
    m_bHasVase = true;
    m_bDragging = false;
    m_Turn = SJugTurn();
    // The turn is not saved but the flags are: a resumed game restores the flags of the turned jug while the pieces
    // stand as the file lays them out, so the flags follow the pieces from the start, not from the first frame.
    SyncPieces();
}

void CLevel_e8B26_hog_reg_2::RefreshFound()
{
    for (int32_t i = 0; i < kPieces; ++i)
    {
        m_Vase.found[static_cast<size_t>(i)] = GetLogicValue(L"find", kFoundValues[static_cast<size_t>(i)]) == 1;
    }
}

void CLevel_e8B26_hog_reg_2::TurnVase(float angle)
{
    if (!m_bHasVase || angle == 0.0f)
    {
        return;
    }
    auto turn = [angle](qorgame::CBaseGeometryObject* object)
    {
        if (object != nullptr)
        {
            object->SetUp3D(SJugTurn::TurnUp(object->GetUp3D(), angle));
        }
    };
    turn(m_Vase.jug);
    turn(m_Vase.hook);
    for (int32_t i = 0; i < kPieces; ++i)
    {
        turn(m_Vase.pieceModels[static_cast<size_t>(i)]);
        turn(m_Vase.pieceMeshes[static_cast<size_t>(i)]);
    }
}

void CLevel_e8B26_hog_reg_2::UpdatePuzzle(float seconds, qorgame::CMouseCursor* cursor)
{
    if (cursor == nullptr || !m_bHasVase)
    {
        return;
    }
    if (m_Turn.firstTurn)
    {
        TurnVase(m_Turn.Step(seconds));
    }
    if (m_Turn.autoTurning)
    {
        // A hint turn runs alone: no drag this frame.
        TurnVase(m_Turn.Step(seconds));
    }
    else
    {
        const qorgame::Vec3f p = CursorScenePoint(cursor);
        if (m_bDragging)
        {
            TurnVase(SJugTurn::DragAngle(m_LastCursor.x, p.x));
            m_LastCursor = {p.x, 0.0f, p.z};
            if (IsRelease())
            {
                PlaySound(L"b26hog_reg2_vazu_otpuskaem");
                m_bDragging = false;
            }
        }
        else if (m_Vase.grabMesh != nullptr && m_Vase.grabMesh->PickOrthoPointY(p, 0) && IsClick())
        {
            PlaySound(L"b26hog_reg2_vazu_berem");
            m_LastCursor = {p.x, 0.0f, p.z};
            m_bDragging = true;
        }
    }
    SyncPieces();
}

void CLevel_e8B26_hog_reg_2::SyncPieces()
{
    RefreshFound();
    for (int32_t i = 0; i < kPieces; ++i)
    {
        qorgame::CStaticObject3D* model = m_Vase.pieceModels[static_cast<size_t>(i)];
        const bool active = model != nullptr && SJugTurn::FacesFront(model->GetUp3D());
        SetTriangleActive(kPieceTriangles[static_cast<size_t>(i)], active);
    }
}

void CLevel_e8B26_hog_reg_2::SetTriangleActive(const std::wstring& name, bool active)
{
    const int32_t index = FindTriangleIndex(name, true);
    if (index < 0 || index >= static_cast<int32_t>(m_arObjects.size()))
    {
        return;
    }
    SBackObject& record = m_arObjects[static_cast<size_t>(index)];
    record.m_bActive = active ? 1 : 0;
    SetSaveActive(index, active);
}

int32_t CLevel_e8B26_hog_reg_2::ProcessHint(int32_t flags)
{
    const bool searchOnly = (static_cast<uint32_t>(flags) & kHintSearchOnly) != 0;
    // A hint ends a drag first, also when every piece is found and the base serves it.
    if (!searchOnly)
    {
        m_bDragging = false;
    }
    if (m_bHasVase)
    {
        RefreshFound();
    }
    int32_t piece = -1;
    for (int32_t i = 0; m_bHasVase && i < kPieces; ++i)
    {
        if (!m_Vase.found[static_cast<size_t>(i)])
        {
            piece = i;
            break;
        }
    }
    if (piece < 0)
    {
        return CRegionPuzzleLevel::ProcessHint(flags);
    }
    qorgame::CTriangleObject3D* mesh = m_Vase.pieceMeshes[static_cast<size_t>(piece)];
    const int32_t index = mesh != nullptr ? FindTriangleIndex(kPieceTriangles[static_cast<size_t>(piece)], true) : -1;
    // A query whether a hint exists only answers: the jug stays, a drag goes on and no pointer shows.
    if (searchOnly)
    {
        return index < 0 ? CRegionPuzzleLevel::ProcessHint(flags) : kHintGiven;
    }
    qorgame::CStaticObject3D* model = m_Vase.pieceModels[static_cast<size_t>(piece)];
    const qorgame::Vec3f up = model != nullptr ? model->GetUp3D() : qorgame::Vec3f{0.0f, 0.0f, 0.0f};
    m_Turn.StartHintTurn(SJugTurn::FrontAngle(up));
    if (index < 0)
    {
        return CRegionPuzzleLevel::ProcessHint(flags);
    }
    PointHintAt(index, mesh, 0, true);
    return kHintGiven;
}

void CLevel_e8B26_hog_reg_2::RenderAnchor(const SBackObject& record, size_t anchor)
{
    DrawRecord(record);
    if (!m_bHasVase)
    {
        return;
    }
    qorcore::CBaseRenderSystem* rs = qorcore::GetRenderSystem();
    // The mask's silhouette goes into the depth buffer first, so what turns behind the jug's axis is hidden.
    if (rs != nullptr)
    {
        rs->SetGlobalZEnable(true, true);
    }
    if (m_Vase.mask != nullptr)
    {
        m_Vase.mask->RenderTruncateTexture();
    }
    for (qorgame::CStaticObject3D* model : {m_Vase.hook, m_Vase.jug})
    {
        RenderIfAny(model);
    }
    for (int32_t i = 0; i < kPieces; ++i)
    {
        qorgame::CStaticObject3D* piece = m_Vase.pieceModels[static_cast<size_t>(i)];
        if (piece != nullptr && !m_Vase.found[static_cast<size_t>(i)])
        {
            piece->Render();
        }
    }
    if (rs != nullptr)
    {
        rs->PopGlobalZEnable();
    }
}
