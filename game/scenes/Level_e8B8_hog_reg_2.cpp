// The key hooks of back 8's hidden-object region 2: the scene's keys and hooks looked up by name, the board's
// frame step fed from the mouse and the pick meshes, the keys moved and drawn.
#include "scenes/Level_e8B8_hog_reg_2.h"

#include "core/Random.h"
#include "effects/MaxAnim2.h"
#include "input/InputMouseWinClassic.h"
#include "objects/StaticObject3D.h"
#include "objects/TriangleObject3D.h"

class CLevel_e8B8_hog_reg_2::CScenePicks : public SKeyHooksBoard::IPicks
{
public:
    CScenePicks(const CLevel_e8B8_hog_reg_2& level, const Mat4f& world) : m_Level(level), m_World(world) {}

    bool KeyHit(int32_t key, const qorgame::Vec3f& point) const override
    {
        qorgame::CTriangleObject3D* triangle = m_Level.m_KeyParts[static_cast<size_t>(key)].triangle;
        return triangle != nullptr && triangle->PickOrthoPointY(point, 0);
    }
    bool HookHit(int32_t hook, const qorgame::Vec3f& point) const override
    {
        qorgame::CTriangleObject3D* triangle = m_Level.m_HookParts[static_cast<size_t>(hook)].triangle;
        return triangle != nullptr && triangle->PickOrthoPointY(point, 0);
    }
    qorgame::Vec3f ToWorld(const qorgame::Vec3f& local) const override
    {
        return qorgame::TransformPoint(local, m_World);
    }

private:
    const CLevel_e8B8_hog_reg_2& m_Level;
    Mat4f m_World;
};

qorgame::CStaticObject3D* CLevel_e8B8_hog_reg_2::GetHangingModel(int32_t key) const
{
    return key >= 0 && key < SKeyHooksBoard::kKeys ? m_KeyParts[static_cast<size_t>(key)].hanging : nullptr;
}

qorgame::CStaticObject3D* CLevel_e8B8_hog_reg_2::GetLyingModel(int32_t key) const
{
    return key >= 0 && key < SKeyHooksBoard::kKeys ? m_KeyParts[static_cast<size_t>(key)].lying : nullptr;
}

qorgame::CStaticObject3D* CLevel_e8B8_hog_reg_2::GetHookModel(int32_t hook) const
{
    return hook >= 0 && hook < SKeyHooksBoard::kKeys ? m_HookParts[static_cast<size_t>(hook)].model : nullptr;
}

void CLevel_e8B8_hog_reg_2::OnBackStart()
{
    m_Board.Reset();
    InitKeysAndHooks();
    SetAnchors({kKeysEntry, kCarryEntry}, EAnchorMatch::Folded, false);
}

void CLevel_e8B8_hog_reg_2::ForgetSceneObjects()
{
    m_KeyParts = {};
    m_HookParts = {};
    m_Board = SKeyHooksBoard();
    m_bReady = false;
}

void CLevel_e8B8_hog_reg_2::InitKeysAndHooks()
{
    m_Board = SKeyHooksBoard();
    for (int32_t i = 0; i < SKeyHooksBoard::kKeys; ++i)
    {
        SKeyParts& parts = m_KeyParts[static_cast<size_t>(i)];
        parts.hanging = GetModel(FormatName(L"s_e8b8kluch%d_1", i + 1));
        parts.lying = GetModel(FormatName(L"s_e8b8kluch%d", i + 1));
        parts.triangle = GetTriangle(FormatName(L"t_e8b8kluch%d", i + 1));
        SKeyHooksBoard::SKey& key = m_Board.keys[static_cast<size_t>(i)];
        if (parts.hanging != nullptr)
        {
            key.hanging = parts.hanging->GetPosition3D();
        }
        if (parts.lying != nullptr)
        {
            key.lying = parts.lying->GetPosition3D();
        }
        key.pickable = parts.triangle != nullptr;
    }
    for (int32_t j = 0; j < SKeyHooksBoard::kKeys; ++j)
    {
        SHookParts& parts = m_HookParts[static_cast<size_t>(j)];
        parts.model = GetModel(SKeyHooksBoard::kHookModels[static_cast<size_t>(j)]);
        parts.triangle = GetTriangle(FormatName(L"t_e8h8kluch%d_veshaem", j + 1));
        qorgame::CBaseGeometryObject* target = nullptr;
        if (CMaxAnim2* animation = GetObject<CMaxAnim2>(FormatName(L"a_e8b8kluch%d_1", j + 1)))
        {
            target = animation->GetTargetObject();
        }
        if (target != nullptr)
        {
            // The scene's loading leaves an animation object's model at the origin; its place is the model file's.
            target->LoadTransformForMesh();
        }
        const qorgame::Vec3f targetPosition = target != nullptr ? target->GetPosition3D() : qorgame::Vec3f();
        SKeyHooksBoard::SHook& hook = m_Board.hooks[static_cast<size_t>(j)];
        hook.position = SKeyHooksBoard::HookPosition(j, target != nullptr ? &targetPosition : nullptr);
        hook.pickable = parts.triangle != nullptr;
    }
    if (GetLogicValue(L"find", kCompleteValue) == 1)
    {
        m_Board.ShowSolved();
    }
    m_bReady = true;
    PlaceKeys();
    ApplyAlphas();
}

void CLevel_e8B8_hog_reg_2::OnSkip()
{
    PlaySound(L"b8hog_reg2_skip");
    m_Board.Reset();
    m_Board.ShowSolved();
    // A skip is a finish: no later move may run the win.
    LatchWin();
    PlaceKeys();
    ApplyAlphas();
}

void CLevel_e8B8_hog_reg_2::OnReload()
{
    PlaySound(L"b8hog_reg2_reset");
    m_Board.Reset();
    m_Board.Reload();
    PlaceKeys();
    ApplyAlphas();
}

void CLevel_e8B8_hog_reg_2::UpdatePuzzle(float seconds, qorgame::CMouseCursor* cursor)
{
    if (cursor == nullptr || !m_bReady || m_Board.solved || GetLogicValue(L"find", kActiveValue) != 1)
    {
        return;
    }
    SKeyHooksBoard::SInput input;
    input.cursor = CursorScenePoint(cursor);
    input.local = ToLocalPoint(input.cursor);
    input.click = IsClick();
    input.hold = IsHold();
    input.touch = IsTouch();
    input.inWindow = qorcore::CGlobalMouseGetInstance2()->IsCursorInWindow();
    SKeyHooksBoard::SOutput out;
    m_Board.Step(seconds, input, CScenePicks(*this, m_matWorld), out, &qorcore::Rand);
    for (const wchar_t* sound : out.sounds)
    {
        PlaySound(sound);
    }
    if (out.cursor != nullptr)
    {
        ShowCursor(cursor, out.cursor);
    }
    PlaceKeys();
    if (out.win)
    {
        RunWin(kWinAction);
    }
}

void CLevel_e8B8_hog_reg_2::PlaceKeys()
{
    for (int32_t i = 0; i < SKeyHooksBoard::kKeys; ++i)
    {
        qorgame::CStaticObject3D* hanging = m_KeyParts[static_cast<size_t>(i)].hanging;
        if (hanging != nullptr)
        {
            const SKeyHooksBoard::SKey& key = m_Board.keys[static_cast<size_t>(i)];
            hanging->SetPosition3D(key.hanging);
            hanging->SetAngleAxisY(key.angle);
        }
    }
}

void CLevel_e8B8_hog_reg_2::ApplyAlphas()
{
    for (int32_t i = 0; i < SKeyHooksBoard::kKeys; ++i)
    {
        const SKeyParts& parts = m_KeyParts[static_cast<size_t>(i)];
        const SKeyHooksBoard::SKey& key = m_Board.keys[static_cast<size_t>(i)];
        SetAlphaIfAny(parts.hanging, key.alpha);
        SetAlphaIfAny(parts.lying, key.lyingAlpha);
    }
    for (int32_t j = 0; j < SKeyHooksBoard::kKeys; ++j)
    {
        if (qorgame::CStaticObject3D* model = m_HookParts[static_cast<size_t>(j)].model)
        {
            model->SetAlpha(m_Board.hooks[static_cast<size_t>(j)].alpha);
        }
    }
}

void CLevel_e8B8_hog_reg_2::RenderAnchor(const SBackObject& record, size_t anchor)
{
    const bool keysEntry = anchor == 0;
    DrawRecord(record);
    if (!m_bReady)
    {
        return;
    }
    // The region's fade lowers what is drawn now; the keys' and hooks' own alphas stay as the play left them.
    const float a = EntryAlpha(record);
    auto drawKey = [&](int32_t i)
    {
        const SKeyHooksBoard::SKey& key = m_Board.keys[static_cast<size_t>(i)];
        if (qorgame::CStaticObject3D* hanging = m_KeyParts[static_cast<size_t>(i)].hanging)
        {
            hanging->SetAlpha(SKeyHooksBoard::DrawAlpha(key.alpha, a));
            hanging->Render();
        }
    };
    if (!keysEntry)
    {
        if (m_Board.carriedKey >= 0)
        {
            drawKey(m_Board.carriedKey);
        }
        return;
    }
    // The lying keys are the scene's own records after this one: they take their alpha from the play here.
    for (int32_t i = 0; i < SKeyHooksBoard::kKeys; ++i)
    {
        if (qorgame::CStaticObject3D* lying = m_KeyParts[static_cast<size_t>(i)].lying)
        {
            lying->SetAlpha(SKeyHooksBoard::DrawAlpha(m_Board.keys[static_cast<size_t>(i)].lyingAlpha, a));
        }
    }
    if (!m_Board.solved)
    {
        for (int32_t i = 0; i < SKeyHooksBoard::kKeys; ++i)
        {
            if (i != m_Board.carriedKey)
            {
                drawKey(i);
            }
        }
    }
    const int32_t selected = m_Board.selectedKey;
    if (GetRegionState() == 1 && selected >= 0)
    {
        const SKeyParts& parts = m_KeyParts[static_cast<size_t>(selected)];
        qorgame::CStaticObject3D* model =
            m_Board.keys[static_cast<size_t>(selected)].inPlace ? parts.lying : parts.hanging;
        if (model != nullptr)
        {
            model->RenderAsOverlay(m_Board.blinkAlpha);
        }
    }
    for (int32_t j = 0; j < SKeyHooksBoard::kKeys; ++j)
    {
        if (qorgame::CStaticObject3D* model = m_HookParts[static_cast<size_t>(j)].model)
        {
            model->SetAlpha(SKeyHooksBoard::DrawAlpha(m_Board.hooks[static_cast<size_t>(j)].alpha, a));
            model->Render();
        }
    }
}
