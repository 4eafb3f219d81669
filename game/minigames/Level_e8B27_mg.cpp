// The flute and its tiles of back 27: the mouths and tiles, the notes and their order, the fade of a wrong order, the
// skip, the closing sequence and the drawing after the flute and the background.
#include "minigames/Level_e8B27_mg.h"

#include <array>
#include <utility>

#include "core/TextCase.h"
#include "effects/ROLuchi.h"
#include "effects/SimpleFrameAnim.h"
#include "objects/StaticObject3D.h"
#include "objects/TriangleObject3D.h"
#include "particles/ParticleEffect.h"
#include "scene/BackObject.h"
#include "scene/SceneLinks.h"

namespace
{
// Where the tile's particles stand from the tile.
const qorgame::Vec3f kFluteEffectOffset(-4.0f, 0.0f, 190.0f);

// The light given to a tile's glow model and rays (a missing one skipped).
void FluteShowLight(const std::shared_ptr<qorgame::CStaticObject3D>& model, const std::shared_ptr<CROLuchi>& rays,
                    float value)
{
    CScenePuzzleLevel::SetAlphaIfAny(model, value);
    CScenePuzzleLevel::SetAlphaIfAny(rays, value);
}
} // namespace

// --- A tile

qorgame::Vec3f CLevel_e8B27_mg::Block::ReferencePosition()
{
    if (m_pModel)
    {
        return m_pModel->GetPosition3D();
    }
    if (m_pAnim)
    {
        return m_pAnim->GetPosition3D();
    }
    if (m_pEffect)
    {
        return m_pEffect->GetPosition3D();
    }
    return qorgame::Vec3f(0.0f, 0.0f, 0.0f);
}

void CLevel_e8B27_mg::Block::SetPosition(const qorgame::Vec3f& point, bool relative)
{
    if (relative)
    {
        const qorgame::Vec3f base = ReferencePosition();
        SetPosition(qorgame::Vec3f(base.x + point.x, base.y + point.y, base.z + point.z), false);
        return;
    }
    PlaceIfAny(m_pModel, point);
    PlaceIfAny(m_pAnim, point);
    if (m_pRays && m_pRays->GetModel() != nullptr)
    {
        // The rays object stands where its ray model stands (it carries the model along), so the tile's point is
        // its place: the model keeps its offset from the object, none here.
        m_pRays->SetPosition3D(point);
    }
    if (m_pEffect)
    {
        m_pEffect->SetPosition3D(qorgame::Vec3f(point.x - kFluteEffectOffset.x, point.y - kFluteEffectOffset.y,
                                                point.z - kFluteEffectOffset.z));
    }
}

void CLevel_e8B27_mg::Block::ShowLight(float value)
{
    FluteShowLight(m_pModel, m_pRays, value);
}

void CLevel_e8B27_mg::Block::Update(float dt)
{
    if (m_pAnim)
    {
        m_pAnim->Update(dt, nullptr);
    }
    if (m_pRays)
    {
        m_pRays->Update(dt, nullptr);
    }
    if (m_pEffect)
    {
        m_pEffect->Update(dt, nullptr);
    }
    m_pLight->UpdateOneWay(dt);
    ShowLight(Light());
}

// --- The scene

CLevel_e8B27_mg::CLevel_e8B27_mg() : CMiniGameLevel(kRow, kFit)
{
    ClearGame();
}

CLevel_e8B27_mg::~CLevel_e8B27_mg()
{
    m_mouths.clear();
    m_blocks.clear();
}

void CLevel_e8B27_mg::ClearGame()
{
    m_mouths.clear();
    m_blocks.clear();
    m_bPending = false;
    m_bFading = false;
    m_Phase = EPhase::Playing;
    m_pClickedBlock = nullptr;
    m_Board = SFluteBoard();
}

void CLevel_e8B27_mg::OnBackStart()
{
    ClearGame();
    if (qorgame::CStaticObject3D* shade = GetModel(L"s_e8b27plitka_ten_mebel"))
    {
        shade->SetPosition3D(qorgame::Vec3f(251.0f, 67.0f, 253.0f));
        shade->SetScale(1.01f, 1.0f, 1.01f);
    }
    BuildElements();
    PlaceBlocks();
    FitForTapMove();
    SetAnchors({L"s_e8b37fleyta", L"back_jpeg"}, EAnchorMatch::Folded, true);
}

void CLevel_e8B27_mg::OnSkip()
{
    PlaySound(L"b27mg_skip");
    if (m_Phase == EPhase::Playing)
    {
        m_Phase = EPhase::Skipped;
    }
    AddReplayId();
}

void CLevel_e8B27_mg::OnReload()
{
    FadeOutBlocks(true);
}

bool CLevel_e8B27_mg::OnOtherAction(const std::wstring& name, int32_t /*mode*/)
{
    if (qorcore::FoldCase(name) == L"a_set_anim_end_blocks_e8b27_mg")
    {
        m_bEndState = true;
    }
    return true;
}

void CLevel_e8B27_mg::BuildElements()
{
    for (int32_t n = 1; n <= kCount; ++n)
    {
        auto mouth = std::make_shared<Mouth>();
        mouth->m_pModel = GetModel(FormatName(L"a_e8b37fleyta_eff%.d", n));
        mouth->m_pZone = GetTriangle(FormatName(L"t_e8b37fleyta_eff%.d", n));
        mouth->m_sNote = FormatName(L"b27mg_nota_%.2d", n);
        m_mouths.push_back(std::move(mouth));
    }
    const CROLuchi* raysTemplate = GetObject<CROLuchi>(L"a_e8b27plitka_eff_overlay");
    const CSimpleFrameAnim* animTemplate = GetObject<CSimpleFrameAnim>(L"o_e8b27plitka1");
    for (int32_t i = 0; i < kCount; ++i)
    {
        m_blocks.push_back(BuildBlock(raysTemplate, animTemplate));
    }
}

std::shared_ptr<CLevel_e8B27_mg::Block> CLevel_e8B27_mg::BuildBlock(const CROLuchi* raysTemplate,
                                                                    const CSimpleFrameAnim* animTemplate)
{
    auto block = std::make_shared<Block>();
    auto glow = std::make_shared<qorgame::CStaticObject3D>();
    if (glow->LoadModel(kModelFile, L"a_e8b27plitka_eff", kModelFlags))
    {
        block->m_pModel = TrackOwnPiece(glow);
    }
    if (raysTemplate != nullptr)
    {
        qorgame::CStaticObject3D model;
        if (model.LoadModel(kModelFile, L"a_e8b27plitka_eff_overlay", kModelFlags))
        {
            auto rays = std::make_shared<CROLuchi>();
            rays->SetModel(&model);
            // The first four parameters one by one, the curves rebuilt after each; the other four as they are.
            for (int32_t p = 0; p < 4; ++p)
            {
                rays->m_arCurveParams[static_cast<size_t>(p)] = raysTemplate->m_arCurveParams[static_cast<size_t>(p)];
                rays->InitCurves();
            }
            for (int32_t p = 4; p < CROLuchi::kCurveParamCount; ++p)
            {
                rays->m_arCurveParams[static_cast<size_t>(p)] = raysTemplate->m_arCurveParams[static_cast<size_t>(p)];
            }
            rays->m_bOverlay = raysTemplate->m_bOverlay;
            rays->SetRender2DFlag(raysTemplate->m_bRender2DFlag);
            rays->SetAlphaMaterial();
            block->m_pRays = TrackOwnPiece(rays);
        }
    }
    if (animTemplate != nullptr)
    {
        auto anim = std::make_shared<CSimpleFrameAnim>();
        for (int32_t f = 0; f < animTemplate->GetFrameCount(); ++f)
        {
            anim->AddFrame(animTemplate->GetFrame(f));
        }
        anim->m_fSpeed = animTemplate->m_fSpeed;
        anim->m_fPosition = animTemplate->m_fPosition;
        anim->m_bPlayState = animTemplate->m_bPlayState;
        block->m_pAnim = TrackOwnPiece(anim);
    }
    auto effect = std::make_shared<ParticleEngine::CParticleEffect>();
    if (effect->LoadEffect(kEffectFolder, false, nullptr, kModelFlags, 1.0f))
    {
        effect->Stop(0);
        block->m_pEffect = TrackOwnPiece(effect);
    }
    return block;
}

void CLevel_e8B27_mg::PlaceBlocks()
{
    for (int32_t n = 0; n < static_cast<int32_t>(m_mouths.size()); ++n)
    {
        Mouth& mouth = *m_mouths[static_cast<size_t>(n)];
        const size_t tile = static_cast<size_t>(SFluteBoard::kMouthTile[n]);
        if (mouth.m_pBlock == nullptr && tile < m_blocks.size())
        {
            mouth.m_pBlock = m_blocks[tile].get();
        }
    }
    for (int32_t i = 0; i < static_cast<int32_t>(m_blocks.size()); ++i)
    {
        Block& block = *m_blocks[static_cast<size_t>(i)];
        block.SetPosition(qorgame::Vec3f(SFluteBoard::TileX(i), 0.0f, 0.0f), true);
        block.Update(0.0f);
    }
    if (m_bEndState)
    {
        m_bEndState = false;
        for (const std::shared_ptr<Block>& block : m_blocks)
        {
            block->m_bShowGlow = false;
            if (block->m_pAnim)
            {
                block->m_pAnim->Stop(1, 0);
            }
            block->Update(0.0f);
        }
    }
}

void CLevel_e8B27_mg::FadeOutBlocks(bool sound)
{
    if (m_bFading)
    {
        return;
    }
    if (sound)
    {
        PlaySound(L"b27mg_reset");
    }
    for (const std::shared_ptr<Block>& block : m_blocks)
    {
        PropertyInterpolator<float>& light = *block->m_pLight;
        if (!block->IsLit() && !light.m_forward)
        {
            continue;
        }
        std::swap(light.m_start, light.m_end);
        light.m_progress = 1.0f - light.m_progress;
        if (!light.m_forward)
        {
            light.m_progress = 0.0f;
            *light.m_current = *light.m_start;
            light.m_forward = true;
        }
        block->m_bFading = true;
        m_bFading = true;
    }
    if (m_bFading)
    {
        // A note still lighting goes dark with the others: it is no longer waiting to be judged, or the mouths
        // would stay closed for good.
        m_bPending = false;
        m_pClickedBlock = nullptr;
    }
}

void CLevel_e8B27_mg::UpdatePuzzle(float seconds, qorgame::CMouseCursor* cursor)
{
    if (cursor != nullptr)
    {
        UpdateGame(seconds, cursor);
    }
}

void CLevel_e8B27_mg::UpdateGame(float dt, qorgame::CMouseCursor* cursor)
{
    // Read before the step, which may finish the puzzle.
    const bool open = IsPlayOpen();
    UpdateFinal(dt);
    if (m_bFading)
    {
        UpdateFading(dt);
    }
    else if (m_Phase == EPhase::Playing)
    {
        for (const std::shared_ptr<Block>& block : m_blocks)
        {
            block->Update(dt);
        }
        CheckOrder();
    }
    else
    {
        if (m_Phase == EPhase::SkipLit)
        {
            for (const std::shared_ptr<Block>& block : m_blocks)
            {
                block->Update(dt);
            }
        }
        else
        {
            UpdateSkip(dt);
        }
    }
    UpdateMouths(dt, cursor, open);
}

void CLevel_e8B27_mg::UpdateFinal(float dt)
{
    const int32_t tile = m_Board.closing.Step(dt);
    if (tile >= 0)
    {
        StartTileAnimation(tile);
    }
}

void CLevel_e8B27_mg::StartTileAnimation(int32_t index)
{
    if (index < 0 || index >= static_cast<int32_t>(m_blocks.size()))
    {
        return;
    }
    Block& block = *m_blocks[static_cast<size_t>(index)];
    if (block.m_pAnim)
    {
        block.m_pAnim->Play();
    }
    block.m_bShowGlow = false;
}

// The dimming tiles run their reversed light; a tile that has arrived gets its tween back the right way round, dark.
void CLevel_e8B27_mg::UpdateFading(float dt)
{
    bool any = false;
    for (const std::shared_ptr<Block>& block : m_blocks)
    {
        if (!block->m_bFading)
        {
            continue;
        }
        PropertyInterpolator<float>& light = *block->m_pLight;
        light.UpdateOneWay(dt);
        block->ShowLight(block->Light());
        if (light.m_forward)
        {
            any = true;
            continue;
        }
        block->m_bFading = false;
        std::swap(light.m_start, light.m_end);
        light.m_progress = 0.0f;
        *light.m_current = *light.m_start;
    }
    if (!any)
    {
        m_bFading = false;
    }
}

// The skip over the frames: the dark tiles start lighting, then the tiles update until every one is lit, and the
// closing starts.
void CLevel_e8B27_mg::UpdateSkip(float dt)
{
    if (m_Phase == EPhase::Skipped)
    {
        m_Phase = EPhase::SkipLighting;
        for (const std::shared_ptr<Block>& block : m_blocks)
        {
            if (!block->IsLit())
            {
                block->m_pLight->m_forward = true;
            }
        }
        return;
    }
    for (const std::shared_ptr<Block>& block : m_blocks)
    {
        block->Update(dt);
    }
    bool allLit = true;
    for (const std::shared_ptr<Block>& block : m_blocks)
    {
        allLit = allLit && block->IsLit();
    }
    if (!allLit)
    {
        return;
    }
    m_Phase = EPhase::SkipLit;
    StartFinal();
}

void CLevel_e8B27_mg::UpdateMouths(float dt, qorgame::CMouseCursor* cursor, bool open)
{
    const qorgame::Vec3f point = CursorScenePoint(cursor);
    CScenePanelLink* panel = GetSceneGamePanel();
    const bool overPanel = panel != nullptr && panel->CapturesCursor(cursor, 1, 1, 1);
    for (const std::shared_ptr<Mouth>& mouth : m_mouths)
    {
        if (mouth->m_pModel == nullptr)
        {
            continue;
        }
        const bool active = !m_bFading && !m_bPending && open;
        bool hovered = false;
        if (!overPanel && active && mouth->m_pZone != nullptr && mouth->m_pZone->PickOrthoPointY(point, 0))
        {
            if (!IsTouch())
            {
                ShowClickCursor(cursor);
                hovered = true;
            }
            if (IsClick())
            {
                m_bPending = true;
                m_pClickedBlock = mouth->m_pBlock;
                if (m_pClickedBlock != nullptr && !m_pClickedBlock->IsLit())
                {
                    m_pClickedBlock->m_pLight->m_forward = true;
                    PlaySound(mouth->m_sNote);
                }
                else
                {
                    m_bPending = false;
                    m_pClickedBlock = nullptr;
                }
            }
        }
        if (hovered)
        {
            mouth->m_pGlow->m_forward = true;
        }
        mouth->m_pGlow->Update(dt, active);
    }
}

void CLevel_e8B27_mg::CheckOrder()
{
    if (!m_bPending || m_pClickedBlock == nullptr || !m_pClickedBlock->IsLit())
    {
        return;
    }
    std::array<bool, SFluteBoard::kCount> lit{};
    int32_t clicked = SFluteBoard::kCount;
    for (size_t i = 0; i < m_blocks.size() && i < lit.size(); ++i)
    {
        lit[i] = m_blocks[i]->IsLit();
        if (m_blocks[i].get() == m_pClickedBlock)
        {
            clicked = static_cast<int32_t>(i);
        }
    }
    const SFluteBoard::EJudgement judgement = SFluteBoard::Judge(lit, clicked);
    if (judgement == SFluteBoard::kRight)
    {
        PlaySound(L"b27mg_pravilno");
    }
    else if (judgement == SFluteBoard::kWrong)
    {
        FadeOutBlocks(false);
    }
    else
    {
        RunWinAction();
        StartFinal();
        AddReplayId();
    }
    m_bPending = false;
    m_pClickedBlock = nullptr;
    for (const std::shared_ptr<Mouth>& mouth : m_mouths)
    {
        mouth->m_pGlow->m_forward = false;
    }
}

void CLevel_e8B27_mg::StartFinal()
{
    for (const std::shared_ptr<Block>& block : m_blocks)
    {
        if (block->m_pEffect)
        {
            block->m_pEffect->Start(true, 0.0f);
        }
    }
    m_Board.closing.Start();
}

void CLevel_e8B27_mg::RenderAnchor(const SBackObject& record, size_t anchor)
{
    DrawRecord(record);
    if (anchor == 0)
    {
        const float alpha = record.m_pModel != nullptr ? record.m_pModel->GetAlpha() : 1.0f;
        for (const std::shared_ptr<Mouth>& mouth : m_mouths)
        {
            if (mouth->m_pModel != nullptr)
            {
                mouth->m_pModel->SetAlpha(alpha * *mouth->m_pGlow->m_current);
                mouth->m_pModel->Render();
            }
        }
    }
    else
    {
        for (const std::shared_ptr<Block>& block : m_blocks)
        {
            RenderIfAny(block->m_pAnim);
            if (block->m_bShowGlow)
            {
                RenderIfAny(block->m_pModel);
                RenderIfAny(block->m_pRays);
            }
            RenderIfAny(block->m_pEffect);
        }
    }
}

void CLevel_e8B27_mg::ForgetSceneObjects()
{
    for (const std::shared_ptr<Mouth>& mouth : m_mouths)
    {
        mouth->m_pModel = nullptr;
        mouth->m_pZone = nullptr;
    }
}
