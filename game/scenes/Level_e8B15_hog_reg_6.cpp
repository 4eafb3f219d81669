// The chip board and ball run of hidden-object region 6 of back 15: the board, the trace and the ball's roll.
#include "scenes/Level_e8B15_hog_reg_6.h"

#include <cmath>

#include "core/Color.h"
#include "core/TextCase.h"
#include "effects/ROLuchi.h"
#include "objects/StaticObject3D.h"
#include "objects/TriangleObject3D.h"
#include "render/RenderSystemWinClassic.h"

namespace
{
const wchar_t* const kReg6Entry = L"e8back_15_hog_reg_6_1";
const wchar_t* const kReg6Value = L"active_mg_e8h15r6";
constexpr float kReg6HalfTurn = 3.14159265f;
} // namespace

CLevel_e8B15_hog_reg_6::MgElem::MgElem() : model(std::make_shared<qorgame::CStaticObject3D>()) {}

bool CLevel_e8B15_hog_reg_6::MgElem::LoadModel(const wchar_t* name)
{
    loaded = name != nullptr && model->LoadModel(kModelFile, name, kOwnModelFlags);
    if (loaded)
    {
        model->SetRender2D(false);
    }
    return loaded;
}

void CLevel_e8B15_hog_reg_6::MgElem::Render(float alpha)
{
    if (loaded)
    {
        model->SetAlpha(alpha);
        model->Render();
    }
}

void CLevel_e8B15_hog_reg_6::MgElem::SetPosition(const qorgame::Vec3f& position)
{
    model->SetPosition3D(position);
}

const wchar_t* CLevel_e8B15_hog_reg_6::ChipModelName(int32_t type)
{
    const int32_t piece = type >= 221 && type <= 226 ? type - 121 : type;
    if ((type >= 1 && type <= 20) || type == 220)
    {
        return L"s_fishka_08";
    }
    switch (piece)
    {
        case 100:
            return L"s_fishka_06";
        case 101:
            return L"s_fishka_07";
        case 102:
            return L"s_fishka_03";
        case 103:
            return L"s_fishka_02";
        case 104:
            return L"s_fishka_04";
        case 105:
            return L"s_fishka_05";
        default:
            return chipball::IsStart(type) ? L"s_fishka_01" : nullptr;
    }
}

void CLevel_e8B15_hog_reg_6::Block::Setup(int32_t chipType)
{
    type = chipType;
    LoadModel(ChipModelName(chipType));
    fixed = chipball::IsFixed(chipType);
    // The start chip's model leaves downwards; the others are it turned about the vertical.
    if (chipType == 200)
    {
        model->SetAngleAxisY(kReg6HalfTurn);
    }
    else if (chipType == 202)
    {
        model->SetAngleAxisY(4.712389f);
    }
    else if (chipType == 203)
    {
        model->SetAngleAxisY(1.570796f);
    }
}

void CLevel_e8B15_hog_reg_6::Block::Render(float alpha)
{
    if (!loaded)
    {
        return;
    }
    model->SetAlpha(alpha);
    model->Render();
    if (fixed)
    {
        model->RenderColor(SRGBColor(0.4f, 0.2f, 0.2f, 0.8f * alpha));
    }
    else
    {
        model->RenderAsOverlay(alpha * *highlightTween->m_current * 0.5f);
    }
}

void CLevel_e8B15_hog_reg_6::Block::SetPosition(const qorgame::Vec3f& position)
{
    model->SetPosition3D(position);
    PlaceIfAny(pickMesh, position);
}

void CLevel_e8B15_hog_reg_6::Ball::Render(float alpha)
{
    if (loaded)
    {
        model->SetAlpha(alpha);
        model->RenderShadowEx(2.5f, -2.5f, 0.7f * alpha, false, false, false, false, false, false);
        model->Render();
    }
    if (glint != nullptr)
    {
        glint->SetAlpha(alpha);
        glint->Render();
    }
}

void CLevel_e8B15_hog_reg_6::Ball::SetPosition(const qorgame::Vec3f& position)
{
    model->SetPosition3D(position);
    PlaceIfAny(glint, qorgame::Add(position, kGlintOffset));
}

CLevel_e8B15_hog_reg_6::~CLevel_e8B15_hog_reg_6() = default;

void CLevel_e8B15_hog_reg_6::ResetPuzzle()
{
    m_blocks.clear();
    m_ball = std::make_shared<Ball>();
    m_alphaMask = nullptr;
    m_cells.clear();
    m_route.clear();
    ForgetOwnPieces();
}

void CLevel_e8B15_hog_reg_6::ForgetSceneObjects()
{
    // The glint and the mask belong to the scene's table, which the unload deletes.
    if (m_ball != nullptr)
    {
        m_ball->glint = nullptr;
    }
    m_alphaMask = nullptr;
}

void CLevel_e8B15_hog_reg_6::OnBackStart()
{
    ResetPuzzle();
    for (int32_t cell = 0; cell < chipball::kCells; ++cell)
    {
        m_cells.push_back(chipball::CellCentre(cell));
    }
    InitBoard();
    SetAnchors({kReg6Entry}, EAnchorMatch::Folded, true);
}

void CLevel_e8B15_hog_reg_6::InitBoard()
{
    const std::array<int32_t, chipball::kCells>& layout = chipball::Layout();
    for (int32_t cell = 0; cell < chipball::kCells; ++cell)
    {
        const int32_t type = layout[static_cast<size_t>(cell)];
        if (type == 0)
        {
            continue;
        }
        auto block = std::make_shared<Block>();
        m_blocks.push_back(block);
        block->Setup(type);
        // A chip's model is kept even when empty: its place is the chip's place.
        TrackOwnPiece(block->model);
        block->pickMesh = LoadOwnPick(L"t_plashka", kPickFile);
        block->SetPosition(m_cells[static_cast<size_t>(cell)]);
        block->cell = cell;
    }
    if (m_ball->LoadModel(L"s_shar_01"))
    {
        m_ball->model->SetRender2D(false);
    }
    TrackOwnPiece(m_ball->model);
    m_ball->glint = GetObject<CROLuchi>(L"s_blick");
    for (const auto& block : m_blocks)
    {
        if (chipball::IsStart(block->type))
        {
            m_ball->SetPosition(block->loaded ? block->model->GetPosition3D() : qorgame::Vec3f(0.0f, 0.0f, 0.0f));
            break;
        }
    }
    m_alphaMask = GetModel(L"alpha");
}

std::vector<chipball::SChip> CLevel_e8B15_hog_reg_6::RuleChips() const
{
    std::vector<chipball::SChip> chips;
    for (const auto& block : m_blocks)
    {
        chips.push_back(chipball::SChip{block->type, block->cell, block->model->GetPosition3D()});
    }
    return chips;
}

void CLevel_e8B15_hog_reg_6::TraceRoute()
{
    m_route.clear();
    for (int32_t index : chipball::TraceRoute(RuleChips()))
    {
        m_route.push_back(m_blocks[static_cast<size_t>(index)].get());
    }
}

void CLevel_e8B15_hog_reg_6::BuildBallPath()
{
    std::vector<chipball::SChip> chips;
    std::vector<int32_t> route;
    for (Block* block : m_route)
    {
        route.push_back(static_cast<int32_t>(chips.size()));
        chips.push_back(chipball::SChip{block->type, block->cell, block->model->GetPosition3D()});
    }
    m_ball->path = chipball::BuildBallPath(chips, route);
    PropertyInterpolator<float>& travel = *m_ball->travel;
    travel.m_progress = 0.0f;
    *travel.m_start = 0.0f;
    *travel.m_current = 0.0f;
    const size_t n = m_ball->path.size();
    // A path of fewer than two points has no way to roll: the ball stays where it is.
    if (n < 2)
    {
        *travel.m_end = 0.0f;
        travel.m_forward = false;
        return;
    }
    *travel.m_end = static_cast<float>(n - 1);
    travel.m_speed = chipball::kBallPointsPerSecond / static_cast<float>(n - 1);
    travel.m_forward = true;
    m_ball->SetPosition(m_ball->path.front());
}

bool CLevel_e8B15_hog_reg_6::OnOtherAction(const std::wstring& name, int32_t mode)
{
    if (qorcore::FoldCase(name) == L"a_skip_e8h15r6" && m_ball != nullptr)
    {
        TraceRoute();
        BuildBallPath();
        RunAction(L"a_final_minigame_e1b6_mg2", 0, nullptr, static_cast<uint32_t>(-1), nullptr);
    }
    return true;
}

void CLevel_e8B15_hog_reg_6::UpdatePuzzle(float seconds, qorgame::CMouseCursor* cursor)
{
    StepBall(seconds);
    if (m_ball != nullptr && m_ball->glint != nullptr)
    {
        m_ball->glint->Update(seconds, nullptr);
    }
}

void CLevel_e8B15_hog_reg_6::StepBall(float seconds)
{
    if (m_ball == nullptr || !m_ball->travel->m_forward)
    {
        return;
    }
    const int32_t value = GetLogicValue(L"find", kReg6Value);
    if (value != 1 && value != 3)
    {
        return;
    }
    PropertyInterpolator<float>& travel = *m_ball->travel;
    travel.UpdateOneWay(seconds);
    const std::vector<qorgame::Vec3f>& path = m_ball->path;
    if (path.size() < 2)
    {
        return;
    }
    const float v = std::max(0.0f, *travel.m_current);
    const size_t k = static_cast<size_t>(v);
    if (k + 1 < path.size())
    {
        const float t = v - static_cast<float>(k);
        const qorgame::Vec3f& a = path[k];
        const qorgame::Vec3f& b = path[k + 1];
        m_ball->SetPosition(qorgame::Lerp(a, b, t));
    }
    else
    {
        m_ball->SetPosition(path.back());
    }
}

void CLevel_e8B15_hog_reg_6::RenderAnchor(const SBackObject& entry, size_t anchor)
{
    DrawRecord(entry);
    if (m_ball == nullptr)
    {
        return;
    }
    const float alpha = EntryAlpha(entry);
    const int32_t value = GetLogicValue(L"find", kReg6Value);
    for (const auto& block : m_blocks)
    {
        if (value == 0 && chipball::IsStart(block->type))
        {
            continue;
        }
        block->Render(alpha);
    }
    if (value == 0)
    {
        return;
    }
    // The mask writes its depth where it is opaque, so the ball behind it is hidden there.
    qorcore::CRenderSystemWinClassic* rs = qorcore::CGlobalRenderSystemGetInstance2();
    rs->SetGlobalZEnable(true, true);
    if (m_alphaMask != nullptr)
    {
        m_alphaMask->RenderTruncateTexture();
    }
    m_ball->Render(alpha);
    rs->PopGlobalZEnable();
}
