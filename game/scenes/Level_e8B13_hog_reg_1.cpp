// The flip tiles of back 13's hidden-object region 1: the shuffle, the pick, the turn and the win.
#include "scenes/Level_e8B13_hog_reg_1.h"

#include <array>

#include "objects/StaticObject3D.h"
#include "objects/TriangleObject3D.h"
#include "scene/SceneLinks.h"

bool CLevel_e8B13_hog_reg_1::IsPlayable()
{
    CScenePanelLink* panel = GetSceneGamePanel();
    return !IsWinLatched() && GetLogicValue(L"find", kGatingValue) == 1 && panel != nullptr &&
           panel->GetPanelMode() == 2 && GetCurrentEvent() != 3;
}

void CLevel_e8B13_hog_reg_1::OnBackStart()
{
    InitTiles();
    ShuffleTiles();
    SetAnchors({kEntry}, EAnchorMatch::Folded, false);
    if (GetLogicValue(L"find", kGatingValue) == 3)
    {
        ShowSolved();
    }
}

void CLevel_e8B13_hog_reg_1::OnSkip()
{
    ShowSolved();
}

void CLevel_e8B13_hog_reg_1::OnReload()
{
    // Once solved (or skipped) the tiles stay as they are: a reshuffle would leave a board nobody can play.
    if (IsWinLatched())
    {
        return;
    }
    PlaySound(L"b13hog_reg1_reset");
    ShuffleTiles();
}

void CLevel_e8B13_hog_reg_1::ForgetSceneObjects()
{
    m_Faces.clear();
    m_Board.tiles.clear();
    m_Board.picked = -1;
    m_Board.animating = false;
}

void CLevel_e8B13_hog_reg_1::SetFaceAngles(const SFaces& faces, float angle)
{
    for (qorgame::CStaticObject3D* face : {faces.frontModel, faces.backModel})
    {
        if (face != nullptr)
        {
            face->SetAngleAxisZ(angle);
        }
    }
}

void CLevel_e8B13_hog_reg_1::InitTiles()
{
    m_PickPoint = {0.0f, 0.0f, 0.0f};
    m_Board.Init();
    m_Faces.assign(kTiles, SFaces());
    for (int32_t i = 0; i < kTiles; ++i)
    {
        SFaces& faces = m_Faces[static_cast<size_t>(i)];
        faces.backModel = GetModel(FormatName(L"o_plitoshki4_0%d", i + 1));
        faces.frontModel = GetModel(FormatName(L"s_osminog%d", i + 1));
        faces.highlightModel = GetModel(L"s_selekt1");
        faces.pickMesh = GetTriangle(FormatName(L"tm_e8h13_pliposhka%d", i + 1));
        for (qorgame::CStaticObject3D* model : {faces.backModel, faces.frontModel, faces.highlightModel})
        {
            SetRender2DIfAny(model, false);
        }
        if (faces.pickMesh != nullptr)
        {
            const qorgame::Vec3f at = faces.pickMesh->GetPosition3D();
            m_Board.tiles[static_cast<size_t>(i)].centre = {at.x, 0.0f, at.z};
        }
    }
    for (const SFaces& faces : m_Faces)
    {
        if (faces.backModel != nullptr)
        {
            faces.backModel->SetAngleAxisZ(SFlipTilesBoard::kHalfTurn);
        }
    }
}

void CLevel_e8B13_hog_reg_1::ShuffleTiles()
{
    m_PickPoint = {0.0f, 0.0f, 0.0f};
    for (const SFaces& faces : m_Faces)
    {
        SetFaceAngles(faces, 0.0f);
        if (faces.backModel != nullptr)
        {
            faces.backModel->SetAngleAxisZ(SFlipTilesBoard::kHalfTurn);
        }
    }
    m_Board.Shuffle();
    // The shuffle turns every tile, so both faces of each stand at its angle.
    for (size_t i = 0; i < m_Faces.size() && i < m_Board.tiles.size(); ++i)
    {
        SetFaceAngles(m_Faces[i], m_Board.tiles[i].angle);
    }
}

void CLevel_e8B13_hog_reg_1::UpdatePuzzle(float seconds, qorgame::CMouseCursor* cursor)
{
    if (cursor == nullptr || m_Board.tiles.empty() || !IsPlayable())
    {
        return;
    }
    if (m_Board.animating)
    {
        StepTurn(seconds);
    }
    else
    {
        PickAndClick(cursor);
    }
}

void CLevel_e8B13_hog_reg_1::PickAndClick(qorgame::CMouseCursor* cursor)
{
    const qorgame::Vec3f scenePoint = CursorScenePoint(cursor);
    // The centres are the tiles' own positions, so the point is compared where they lie: carried out of the
    // region's zoom and scroll (in an unzoomed scene the two are the same).
    m_PickPoint = ToLocalPoint(scenePoint);
    m_PickPoint.y = 0.0f;
    // Kept between frames so that the per-frame pick allocates nothing once the first frame has sized them.
    m_PickHits.assign(m_Faces.size(), false);
    m_PickCentres.resize(m_Faces.size());
    for (size_t i = 0; i < m_Faces.size(); ++i)
    {
        const SFaces& faces = m_Faces[i];
        m_PickHits[i] = faces.pickMesh != nullptr && faces.pickMesh->PickOrthoPointY(scenePoint, 0);
        m_PickCentres[i] = m_Board.tiles[i].centre;
    }
    const int32_t picked = SFlipTilesBoard::NearestHitTile(m_PickHits, m_PickCentres, m_PickPoint);
    m_Board.picked = picked;
    if (picked >= 0)
    {
        STile& tile = m_Board.tiles[static_cast<size_t>(picked)];
        if (!IsTouch())
        {
            ShowClickCursor(cursor);
            tile.hover = true;
        }
        if (IsClick())
        {
            m_Board.Click(picked);
            PlaySound(L"b13hog_reg1_menyaem");
        }
    }
    for (int32_t i = 0; i < kTiles; ++i)
    {
        if (i != picked)
        {
            m_Board.tiles[static_cast<size_t>(i)].hover = false;
        }
    }
}

void CLevel_e8B13_hog_reg_1::StepTurn(float seconds)
{
    std::array<bool, SFlipTilesBoard::kTiles> turning{};
    for (size_t i = 0; i < m_Board.tiles.size() && i < turning.size(); ++i)
    {
        turning[i] = m_Board.tiles[i].flipping;
    }
    const bool ended = m_Board.StepTurn(seconds);
    for (size_t i = 0; i < m_Faces.size() && i < turning.size(); ++i)
    {
        if (turning[i])
        {
            SetFaceAngles(m_Faces[i], m_Board.tiles[i].angle);
        }
    }
    if (ended && m_Board.AllFrontUp())
    {
        RunWin(kWinAction);
    }
}

void CLevel_e8B13_hog_reg_1::ShowSolved()
{
    // Solved before this visit or skipped: no later turn may win.
    LatchWin();
    // A turn cut short by the skip ends here too, so nothing keeps turning under the solved picture.
    m_Board.ShowSolved();
    for (const SFaces& faces : m_Faces)
    {
        SetFaceAngles(faces, 0.0f);
    }
}

void CLevel_e8B13_hog_reg_1::RenderAnchor(const SBackObject& record, size_t anchor)
{
    DrawRecord(record);
    for (size_t i = 0; i < m_Faces.size() && i < m_Board.tiles.size(); ++i)
    {
        const SFaces& faces = m_Faces[i];
        const bool frontUp = m_Board.tiles[i].frontUp;
        qorgame::CStaticObject3D* below = frontUp ? faces.backModel : faces.frontModel;
        qorgame::CStaticObject3D* above = frontUp ? faces.frontModel : faces.backModel;
        for (qorgame::CStaticObject3D* face : {below, above})
        {
            RenderIfAny(face);
        }
    }
    const int32_t picked = m_Board.picked;
    if (picked >= 0 && picked < static_cast<int32_t>(m_Faces.size()))
    {
        const STile& tile = m_Board.tiles[static_cast<size_t>(picked)];
        qorgame::CStaticObject3D* highlight = m_Faces[static_cast<size_t>(picked)].highlightModel;
        if (highlight != nullptr && tile.hover)
        {
            highlight->SetPosition3D(tile.centre);
            highlight->Render();
        }
    }
}
