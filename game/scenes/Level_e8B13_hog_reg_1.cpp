// The flip tiles of back 13's hidden-object region 1: the shuffle, the pick, the turn and the win.
#include "scenes/Level_e8B13_hog_reg_1.h"

#include "objects/StaticObject3D.h"
#include "objects/TriangleObject3D.h"
#include "scene/SceneLinks.h"

namespace
{
// Half a turn, made from degrees as the turns of the other boards are.
constexpr float kHalfTurn = 180.0f * 0.0174532924f;
} // namespace

std::vector<int32_t> CLevel_e8B13_hog_reg_1::TileNeighbours(int32_t tile)
{
    std::vector<int32_t> neighbours;
    if (tile - 3 >= 0)
    {
        neighbours.push_back(tile - 3);
    }
    if (tile + 3 < kTiles)
    {
        neighbours.push_back(tile + 3);
    }
    if (tile % 3 != 0)
    {
        neighbours.push_back(tile - 1);
    }
    if (tile % 3 != 2)
    {
        neighbours.push_back(tile + 1);
    }
    return neighbours;
}

bool CLevel_e8B13_hog_reg_1::IsPlayable()
{
    CScenePanelLink* panel = GetSceneGamePanel();
    return !m_bWon && GetLogicValue(L"find", kGatingValue) == 1 && panel != nullptr && panel->GetPanelMode() == 2 &&
           GetCurrentEvent() != 3;
}

void CLevel_e8B13_hog_reg_1::OnBackStart()
{
    InitTiles();
    ShuffleTiles();
    SetAnchors({kEntry}, EAnchorMatch::Folded, false);
    if (GetLogicValue(L"find", kGatingValue) == 3)
    {
        m_bWon = true;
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
    if (m_bWon)
    {
        return;
    }
    PlaySound(L"b13hog_reg1_reset");
    ShuffleTiles();
}

void CLevel_e8B13_hog_reg_1::ForgetSceneObjects()
{
    m_Tiles.clear();
    m_PickedTile = -1;
    m_bAnimating = false;
}

void CLevel_e8B13_hog_reg_1::SetFaceAngles(STile& tile, float angle)
{
    for (qorgame::CStaticObject3D* face : {tile.frontModel, tile.backModel})
    {
        if (face != nullptr)
        {
            face->SetAngleAxisZ(angle);
        }
    }
}

void CLevel_e8B13_hog_reg_1::InitTiles()
{
    m_PickedTile = -1;
    m_bWon = false;
    m_bShuffling = false;
    m_bAnimating = false;
    m_FlipProgress = 0.0f;
    m_PickPoint = {0.0f, 0.0f, 0.0f};
    m_Tiles.assign(kTiles, STile());
    for (int32_t i = 0; i < kTiles; ++i)
    {
        STile& tile = m_Tiles[static_cast<size_t>(i)];
        tile.backModel = GetModel(FormatName(L"o_plitoshki4_0%d", i + 1));
        tile.frontModel = GetModel(FormatName(L"s_osminog%d", i + 1));
        tile.highlightModel = GetModel(L"s_selekt1");
        tile.pickMesh = GetTriangle(FormatName(L"tm_e8h13_pliposhka%d", i + 1));
        for (qorgame::CStaticObject3D* model : {tile.backModel, tile.frontModel, tile.highlightModel})
        {
            if (model != nullptr)
            {
                model->SetRender2D(false);
            }
        }
        if (tile.pickMesh != nullptr)
        {
            const qorgame::Vec3f at = tile.pickMesh->GetPosition3D();
            tile.centre = {at.x, 0.0f, at.z};
        }
    }
    for (int32_t i = 0; i < kTiles; ++i)
    {
        STile& tile = m_Tiles[static_cast<size_t>(i)];
        if (tile.backModel != nullptr)
        {
            tile.backModel->SetAngleAxisZ(kHalfTurn);
        }
        tile.neighbours = TileNeighbours(i);
    }
}

void CLevel_e8B13_hog_reg_1::ShuffleTiles()
{
    m_PickedTile = -1;
    m_bShuffling = true;
    m_bAnimating = false;
    m_FlipProgress = 0.0f;
    m_PickPoint = {0.0f, 0.0f, 0.0f};
    for (STile& tile : m_Tiles)
    {
        tile.hover = false;
        tile.flipping = false;
        tile.faceSwapped = false;
        tile.frontUp = true;
        tile.startAngle = tile.endAngle = tile.angle = 0.0f;
        SetFaceAngles(tile, 0.0f);
        if (tile.backModel != nullptr)
        {
            tile.backModel->SetAngleAxisZ(kHalfTurn);
        }
    }
    if (!m_Tiles.empty())
    {
        for (const int32_t index : kShuffle)
        {
            m_PickedTile = index;
            PickAndClick(nullptr);
        }
    }
    m_bShuffling = false;
}

void CLevel_e8B13_hog_reg_1::UpdatePuzzle(float seconds, qorgame::CMouseCursor* cursor)
{
    if (cursor == nullptr || m_Tiles.empty() || !IsPlayable())
    {
        return;
    }
    if (m_bAnimating)
    {
        StepTurn(seconds);
    }
    else
    {
        PickAndClick(cursor);
    }
}

int32_t CLevel_e8B13_hog_reg_1::NearestHitTile(const std::vector<bool>& hit, const std::vector<qorgame::Vec3f>& centres,
                                               const qorgame::Vec3f& point)
{
    int32_t picked = -1;
    float best = 1e8f;
    for (size_t i = 0; i < hit.size() && i < centres.size(); ++i)
    {
        if (!hit[i])
        {
            continue;
        }
        const float dx = centres[i].x - point.x;
        const float dz = centres[i].z - point.z;
        const float d = dx * dx + dz * dz;
        if (d < best)
        {
            best = d;
            picked = static_cast<int32_t>(i);
        }
    }
    return picked;
}

void CLevel_e8B13_hog_reg_1::PickAndClick(qorgame::CMouseCursor* cursor)
{
    if (!m_bShuffling)
    {
        const qorgame::Vec3f scenePoint = CursorScenePoint(cursor);
        // The centres are the tiles' own positions, so the point is compared where they lie: carried out of the
        // region's zoom and scroll (in an unzoomed scene the two are the same).
        m_PickPoint = ToLocalPoint(scenePoint);
        m_PickPoint.y = 0.0f;
        // Kept between frames so that the per-frame pick allocates nothing once the first frame has sized them.
        m_PickHits.assign(m_Tiles.size(), false);
        m_PickCentres.resize(m_Tiles.size());
        for (size_t i = 0; i < m_Tiles.size(); ++i)
        {
            const STile& tile = m_Tiles[i];
            m_PickHits[i] = tile.pickMesh != nullptr && tile.pickMesh->PickOrthoPointY(scenePoint, 0);
            m_PickCentres[i] = tile.centre;
        }
        m_PickedTile = NearestHitTile(m_PickHits, m_PickCentres, m_PickPoint);
    }
    if (m_PickedTile >= 0)
    {
        STile& picked = m_Tiles[static_cast<size_t>(m_PickedTile)];
        if (!m_bShuffling && !IsTouch())
        {
            ShowClickCursor(cursor);
            picked.hover = true;
        }
        if (m_bShuffling || IsClick())
        {
            picked.hover = false;
            std::vector<int32_t> turning = picked.neighbours;
            turning.push_back(m_PickedTile);
            for (const int32_t index : turning)
            {
                STile& tile = m_Tiles[static_cast<size_t>(index)];
                tile.startAngle = tile.angle;
                tile.endAngle = tile.angle + kHalfTurn;
                tile.flipping = true;
            }
            if (m_bShuffling)
            {
                StepTurn(2.0f);
            }
            else
            {
                PlaySound(L"b13hog_reg1_menyaem");
                m_bAnimating = true;
            }
        }
    }
    for (int32_t i = 0; i < kTiles; ++i)
    {
        if (i != m_PickedTile)
        {
            m_Tiles[static_cast<size_t>(i)].hover = false;
        }
    }
}

void CLevel_e8B13_hog_reg_1::StepTurn(float seconds)
{
    m_FlipProgress += kTurnRate * seconds;
    if (m_FlipProgress < 1.0f)
    {
        for (STile& tile : m_Tiles)
        {
            if (!tile.flipping)
            {
                continue;
            }
            if (m_FlipProgress >= 0.5f && !tile.faceSwapped)
            {
                tile.faceSwapped = true;
                tile.frontUp = !tile.frontUp;
            }
            tile.angle = (tile.endAngle - tile.startAngle) * m_FlipProgress + tile.startAngle;
            SetFaceAngles(tile, tile.angle);
        }
        return;
    }
    for (STile& tile : m_Tiles)
    {
        if (!tile.flipping)
        {
            continue;
        }
        if (!tile.faceSwapped)
        {
            tile.frontUp = !tile.frontUp;
        }
        tile.faceSwapped = false;
        tile.angle = tile.startAngle = tile.endAngle;
        SetFaceAngles(tile, tile.angle);
        tile.flipping = false;
    }
    m_FlipProgress = 0.0f;
    m_bAnimating = false;
    m_PickedTile = -1;
    if (m_bShuffling)
    {
        return;
    }
    for (const STile& tile : m_Tiles)
    {
        if (!tile.frontUp)
        {
            return;
        }
    }
    m_bWon = true;
    RunWin(kWinAction);
}

void CLevel_e8B13_hog_reg_1::ShowSolved()
{
    m_FlipProgress = 0.0f;
    m_bWon = true;
    // A turn cut short by the skip ends here too, so nothing keeps turning under the solved picture.
    m_bAnimating = false;
    m_PickedTile = -1;
    for (STile& tile : m_Tiles)
    {
        tile.hover = false;
        tile.flipping = false;
        tile.faceSwapped = false;
        tile.frontUp = true;
        tile.startAngle = tile.endAngle = tile.angle = 0.0f;
        SetFaceAngles(tile, 0.0f);
    }
}

void CLevel_e8B13_hog_reg_1::RenderAnchor(const SBackObject& record, size_t anchor)
{
    DrawRecord(record);
    for (STile& tile : m_Tiles)
    {
        qorgame::CStaticObject3D* below = tile.frontUp ? tile.backModel : tile.frontModel;
        qorgame::CStaticObject3D* above = tile.frontUp ? tile.frontModel : tile.backModel;
        for (qorgame::CStaticObject3D* face : {below, above})
        {
            if (face != nullptr)
            {
                face->Render();
            }
        }
    }
    if (m_PickedTile >= 0 && m_PickedTile < static_cast<int32_t>(m_Tiles.size()))
    {
        STile& tile = m_Tiles[static_cast<size_t>(m_PickedTile)];
        if (tile.highlightModel != nullptr && tile.hover)
        {
            tile.highlightModel->SetPosition3D(tile.centre);
            tile.highlightModel->Render();
        }
    }
}
