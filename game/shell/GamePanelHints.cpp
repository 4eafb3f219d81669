// The hint and skip buttons with their recharge, the two hint marks (sparks that fly from the hint button to the
// target and circle it, with a ghost of the target), the item hint on the inventory, the panel's vertical slide and
// the positions the tutorial arrows and the side windows fly to.

#include <algorithm>
#include <cmath>

#include "input/InputKeyboardWinClassic.h"
#include "logic/LogicGlobals.h"
#include "objects/BaseGeometryObject.h"
#include "objects/MouseCursor.h"
#include "objects/StaticObject3D.h"
#include "objects/TriangleObject3D.h"
#include "particles/ParticleEffect.h"
#include "play/BaseEpisod.h"
#include "play/Logic.h"
#include "play/PlayLinks.h"
#include "saves/InfoPlayer.h"
#include "scene/BaseBack.h"
#include "scene/BaseLevel.h"
#include "shell/GamePanel.h"
#include "shell/GamePanelAnim.h"
#include "shell/GamePanelCompanions.h"
#include "shell/GamePanelFrame.h"
#include "shell/GamePanelItemsShared.h"

using namespace gamepanelframe;

namespace
{

constexpr float kSlideAccel = 2500.0f;
constexpr float kSparkSpeed = 900.0f;
constexpr float kSparkLag = 0.2618f;
constexpr float kMarkLife = 3.5f;
constexpr float kSecondMarkDelay = 0.75f;
constexpr float kItemHintLife = 4.7f;
constexpr float kItemHintWait = 0.5f;
// Below this the target sits on the hint origin and has no direction to fly in.
constexpr float kMinFlight = 1e-3f;
constexpr unsigned char kKeyH = 'H';
constexpr unsigned char kKeyS = 'S';
constexpr int kKeyReleased = 4;
constexpr const wchar_t* kReadySound = L"I_Podskazka_gotova";
constexpr const wchar_t* kMarkSound = L"I_Poyavlenie_podskazki_1";

bool KeyReleased(unsigned char key)
{
    qorcore::CBaseInputKeyboard* keyboard = qorcore::CGlobalKeyboardGetInstance();
    return keyboard != nullptr && keyboard->IsVKey(key, kKeyReleased);
}

float FlatDistance(const qorgame::Vec3f& a, const qorgame::Vec3f& b)
{
    return std::hypot(a.x - b.x, a.z - b.z);
}

qorgame::Vec3f PositionOf(qorgame::CBaseObject* object)
{
    auto* geometry = dynamic_cast<qorgame::CBaseGeometryObject*>(object);
    return geometry != nullptr ? geometry->GetPosition3D() : qorgame::Vec3f();
}

// The transform a follow object gives the sparks: a scene object's world matrix, or the scene's own.
qorgame::Mat4f WorldOf(qorgame::CBaseObject* object)
{
    if (auto* geometry = dynamic_cast<qorgame::CBaseGeometryObject*>(object))
    {
        return geometry->GetWorldMatrix3D();
    }
    if (auto* scene = dynamic_cast<CBaseBack*>(object))
    {
        return scene->GetWorldMatrix();
    }
    return qorgame::IdentityMatrix();
}

qorgame::Mat4f BlendFromIdentity(const qorgame::Mat4f& to, float f)
{
    qorgame::Mat4f out = qorgame::IdentityMatrix();
    for (int i = 0; i < 4; ++i)
    {
        for (int j = 0; j < 4; ++j)
        {
            out.m[i][j] += (to.m[i][j] - out.m[i][j]) * f;
        }
    }
    return out;
}

// (x, z) turned by the angle on the x-z plane.
qorgame::Vec3f TurnXZ(const qorgame::Vec3f& v, float angle)
{
    const float c = std::cos(angle);
    const float s = std::sin(angle);
    return qorgame::Vec3f(v.x * c - v.z * s, v.y, v.x * s + v.z * c);
}

// Whether the object under the pointer lies on the hint target.
bool PointerOnTarget(const qorgame::Vec3f& target)
{
    return qorgame::PickedObject != nullptr && FlatDistance(PositionOf(qorgame::PickedObject), target) <= 1.0f;
}

// One button's recharge in the modes it serves.
struct SRechargeBlock
{
    float& timer;
    float maximum;
    qorgame::CGUIBaseObject* button;
    unsigned char key;
    bool optionOn;
    // The hint stays hidden with its option off; the skip goes on but stays silent.
    bool stopsWhenOff;
    void (CGamePanelAnim::*ready)();
    void (CGamePanelAnim::*fill)(float);
};

} // namespace

void CGamePanel::UpdateRecharge(float dt)
{
    const qorgame::SDifficultyInfo& difficulty = qorgame::GetCurrentPlayer().Difficulty;
    auto run = [this, dt](const SRechargeBlock& block) {
        if (IsCheatOn() && KeyReleased(block.key))
        {
            block.timer = block.maximum;
        }
        if (block.button != nullptr)
        {
            block.button->SetVisible(false);
        }
        block.timer += dt;
        m_bRecharging = 0;
        if (!block.optionOn && block.stopsWhenOff)
        {
            return;
        }
        // A maximum of 0 or less (a damaged profile's time) counts as ready, so the fill never divides by it.
        if (block.maximum <= 0.0f || block.timer > block.maximum)
        {
            if (block.timer < block.maximum + 0.5f && block.optionOn)
            {
                gamepanelitems::PlaySound(kReadySound);
            }
            if (block.button != nullptr)
            {
                block.button->SetVisible(true);
            }
            if (m_pAnim)
            {
                (m_pAnim.get()->*block.ready)();
            }
            block.timer = block.maximum + 1.0f;
            return;
        }
        m_bRecharging = 1;
        if (m_pAnim)
        {
            (m_pAnim.get()->*block.fill)(1.0f - block.timer / block.maximum * 0.95f);
        }
    };
    if (m_eMode == 0 || m_eMode == 12)
    {
        run({g_fHintRechargeTimer, m_fHintRecharge, m_pBHint, kKeyH, difficulty.Hint, true,
             &CGamePanelAnim::SetHintReady, &CGamePanelAnim::SetHintFill});
    }
    if (IsHogMode(m_eMode))
    {
        run({g_fHogHintRechargeTimer, m_fHogHintRecharge, m_pBHint, kKeyH, difficulty.Hint, true,
             &CGamePanelAnim::SetHintReady, &CGamePanelAnim::SetHintFill});
    }
    if (m_eMode == 2 || m_eMode == 11)
    {
        run({g_fSkipRechargeTimer, m_fSkipRecharge, m_pBSkip, kKeyS, difficulty.Skip, false,
             &CGamePanelAnim::SetSkipReady, &CGamePanelAnim::SetSkipFill});
    }
}

bool CGamePanel::OnHintButton(const std::wstring& name, bool)
{
    m_fNotReadyHintTime = 0.0f;
    g_fTimeSinceHint = 0.0f;
    const int32_t part = GamePart();
    const int32_t mask = part == 3 || part == 4 ? 0x3000004 : 0xffffff;
    CBaseEpisod* episode = Episod(m_pEpisode);
    const int32_t result = episode != nullptr ? episode->FindHint(mask) : 0;
    const bool found = (result & 0x2fffff) != 0;
    gamepanelitems::PlainRun(*this, L"a_delete_hint_button_hint");
    if (episode != nullptr)
    {
        episode->ClickHint();
    }
    if (!IsFastPlay())
    {
        const bool hog = IsHogMode(m_eMode);
        if (part == 0)
        {
            qorgame::HintUsedPart0 = 1;
            qorgame::HintUsedHogPart0 = hog ? 1 : qorgame::HintUsedHogPart0;
        }
        else if (part == 1)
        {
            qorgame::HintUsedPart1 = 1;
            qorgame::HintUsedHogPart1 = hog ? 1 : qorgame::HintUsedHogPart1;
        }
    }
    if (found)
    {
        if (IsHogMode(m_eMode))
        {
            g_fHogHintRechargeTimer = 0.0f;
        }
        else if (m_eMode == 0 || m_eMode == 12)
        {
            g_fHintRechargeTimer = 0.0f;
        }
    }
    if (name == L"HintHint")
    {
        gamepanelitems::PlainRun(*this, L"a_end_Hint");
    }
    else if (name == L"HintHintHOG")
    {
        gamepanelitems::PlainRun(*this, L"a_end_HintHintHOG");
    }
    return found;
}

bool CGamePanel::OnSkipButton(bool)
{
    qorgame::MiniGameSkipped = 1;
    g_fTimeSinceHint = 0.0f;
    m_fNotReadySkipTime = 0.0f;
    g_fSkipRechargeTimer = 0.0f;
    if (CBaseLevel* scene = CurrentScene(Episod(m_pEpisode)))
    {
        scene->RunAction(L"a_skip", 0, nullptr, static_cast<uint32_t>(-1), nullptr);
    }
    return true;
}

// The mark's sparks start from the hint button; in the developer's fast play they stay dark.
static void StartMarkEffects(CGamePanel::SHintMark& mark, const qorgame::Vec3f& origin)
{
    for (auto& effect : mark.apEffects)
    {
        if (!effect)
        {
            continue;
        }
        if (IsFastPlay())
        {
            effect->Clear(false);
            effect->Stop(0);
            continue;
        }
        effect->SetPosition3D(origin);
        effect->Clear(false);
        effect->Start(true, 0.0f);
        effect->Update(0.0f, nullptr);
    }
}

void CGamePanel::StartHintMark(const qorgame::Vec3f& pos, qorgame::CBaseObject* target, uint32_t index,
                               qorgame::CBaseObject* follow)
{
    if (index > 1)
    {
        return;
    }
    SHintMark& mark = m_aHintMarks[index];
    mark.pTarget = follow;
    mark.vPos = pos;
    mark.bRunning = 1;
    mark.fTime = 0.0f;
    mark.eState = IsFastPlay() ? 1 : 0;
    gamepanelitems::PlaySound(kMarkSound);
    m_pHintTarget = target;
    if (target != nullptr)
    {
        m_vHintTargetPos = PositionOf(target);
        if (IsFastPlay() && PointerOnTarget(m_vHintTargetPos))
        {
            mark.eState = 2;
        }
    }
    StartMarkEffects(mark, m_vHintOrigin);
}

void CGamePanel::StartHintMarkAt(const qorgame::Vec3f& pos, qorgame::CBaseObject* target, uint32_t index)
{
    if (index > 1)
    {
        return;
    }
    StartHintMark(pos, target, index, nullptr);
    if (IsFastPlay())
    {
        m_aHintMarks[index].eState = 2;
    }
}

void CGamePanel::ShowItemHint(const std::wstring& name)
{
    gamepanelitems::PlaySound(kMarkSound);
    const qorgame::Vec3f at = GetItemPosition(name, true);
    struct SList
    {
        const std::array<std::unique_ptr<SPanelItem>, kListSize>& items;
        int32_t count;
    };
    for (const SList& list : {SList{m_apItems, m_nItems}, SList{m_apHpush, m_nHpush}, SList{m_apHog2Push, m_nHog2Push}})
    {
        for (int32_t i = 0; i < std::clamp(list.count, 0, kListSize); ++i)
        {
            const SPanelItem& item = *list.items[static_cast<size_t>(i)];
            if (item.eState == 4 && item.sName == name)
            {
                return;
            }
        }
    }
    m_bItemHintRun = 1;
    m_fItemHintTime = 0.0f;
    SHintMark& mark = m_aHintMarks[0];
    mark.vPos = at;
    mark.bRunning = 1;
    mark.fTime = 0.0f;
    mark.pTarget = nullptr;
    mark.eState = IsFastPlay() ? 2 : 0;
    StartMarkEffects(mark, m_vHintOrigin);
}

void CGamePanel::ClearHintMarks()
{
    for (SHintMark& mark : m_aHintMarks)
    {
        mark.bRunning = 0;
        mark.fTime = 0.0f;
        for (auto& effect : mark.apEffects)
        {
            if (effect)
            {
                effect->Clear(false);
            }
        }
    }
}

void CGamePanel::UpdateMotion(float dt, qorgame::CMouseCursor* cursor)
{
    if (m_pAnim)
    {
        m_pAnim->Update(dt, cursor);
    }
    CBaseEpisod* episode = Episod(m_pEpisode);
    const int32_t state = episode != nullptr ? episode->GetState() : 0;
    float a = m_fSlideAccel;
    if (cursor != nullptr)
    {
        a = -kSlideAccel;
        if (g_bItemTakenWithGamepad || IsTouch() || InZone(m_pZoneUp.get(), cursor) ||
            InZone(m_pZoneCenter.get(), cursor))
        {
            a = kSlideAccel;
        }
        if (IsGamepad())
        {
            a = m_sHeldName.empty() || IsHoldingSceneObject() ? -kSlideAccel : kSlideAccel;
        }
        else if (InZone(m_pZoneCenter.get(), cursor))
        {
            a = kSlideAccel;
        }
        if (m_bIsMenuScene != 0 || IsOneOf(state, {7, 8, 9, 12, 13, 14, 19, 20, 21}))
        {
            a = -kSlideAccel;
        }
        std::wstring message;
        if (g_pCurrentLogic != nullptr && g_pCurrentLogic->m_pHintMenu)
        {
            message = g_pCurrentLogic->m_pHintMenu->GetShownMessageName();
        }
        if (IsOneOf(m_eMode, {2, 11, 12, 1, 4, 5, 6, 10}) || m_bItemHintRun != 0 ||
            message == L"hint_take_kustores" || message == L"hint_craft" ||
            message == L"hint_hog_hpush_take_predmet")
        {
            a = kSlideAccel;
        }
        // The mini-game's hide flag is the hint logic's push-list wait: the modes clear it on the way into a
        // hidden-object face, and the panel keeps no second copy of it.
        if ((episode != nullptr && !IsOneOf(state, {1, 2, 3, 15, 16, 17, 18})) ||
            (m_eMode == 2 && qorgame::HintPushListOpen != 0))
        {
            a = -kSlideAccel;
        }
    }
    float extra = 0.0f;
    if (m_eMode == 8)
    {
        a = -kSlideAccel;
        extra = m_fSlideDistance;
        m_eSlideState = 2;
    }
    else if (m_eMode == 9)
    {
        a = kSlideAccel;
        extra = m_fSlideDistance;
        m_eSlideState = 1;
    }
    else
    {
        m_eSlideState = a < 0.0f ? 2 : 1;
    }
    m_fSlideAccel = a;
    m_fSlideVel += a * dt;
    m_fSlideY += m_fSlideVel * dt;

    const float bottomOffset = GetPanelBottomOffset();
    const float depth = static_cast<float>(g_nPanelSlideDepth);
    auto stopAt = [this](float y) {
        m_fSlideY = y;
        m_fSlideVel = 0.0f;
        m_eSlideState = 0;
    };
    if (m_eMode == 9 && !g_bItemTakenWithGamepad)
    {
        if (m_fSlideY >= -depth - bottomOffset)
        {
            stopAt(-depth - bottomOffset);
        }
    }
    else if (m_fSlideY >= -bottomOffset)
    {
        stopAt(-bottomOffset);
    }
    else if (m_fSlideY <= -depth - extra - bottomOffset)
    {
        stopAt(-depth - extra - bottomOffset);
    }

    for (qorgame::CTriangleObject3D* zone : {m_pZoneCenter.get(), m_pZoneCenterHog.get()})
    {
        if (zone != nullptr)
        {
            zone->SetPosition3D(qorgame::Vec3f(0.0f, 0.0f, m_fSlideY));
        }
    }
    if (m_pBReload != nullptr && m_pBReload->GetVisible())
    {
        const qorgame::Vec3f home = m_pBReload->GetSavePos();
        m_pBReload->SetPosition3D(qorgame::Vec3f(home.x, home.y, home.z + m_fSlideY));
    }
    m_eSlideStatePrev = m_eSlideState;
    m_bHeldVisible = 0;

    // The hint marks.
    const bool pointedAt = m_pHintTarget != nullptr && PointerOnTarget(m_vHintTargetPos);
    const float radius = m_fHintSpeed;
    for (size_t i = 0; i < m_aHintMarks.size(); ++i)
    {
        SHintMark& mark = m_aHintMarks[i];
        bool waiting = false;
        if (mark.bRunning != 0)
        {
            waiting = m_bItemHintRun != 0 && m_fItemHintTime <= kItemHintWait;
            const SHintMark& first = m_aHintMarks[0];
            if (i == 1 && first.bRunning != 0 && first.fTime < kSecondMarkDelay)
            {
                waiting = true;
                mark.fTime = 0.0f;
            }
            if (!waiting)
            {
                mark.fTime += dt;
            }
            if (mark.fTime > kMarkLife)
            {
                mark.bRunning = 0;
                for (auto& effect : mark.apEffects)
                {
                    if (effect)
                    {
                        effect->Stop(2);
                    }
                }
            }
        }
        for (size_t e = 0; e < 2; ++e)
        {
            ParticleEngine::CParticleEffect* effect = mark.apEffects[e].get();
            if (effect == nullptr)
            {
                continue;
            }
            const float t = mark.fTime - static_cast<float>(e) * kSparkLag;
            if (mark.bRunning != 0 && t > 0.0f)
            {
                const qorgame::Vec3f origin = m_vHintOrigin;
                const qorgame::Vec3f target = mark.vPos;
                const float length = FlatDistance(target, origin);
                qorgame::Vec3f meet;
                if (length < kMinFlight)
                {
                    meet = qorgame::Vec3f(target.x + radius, target.y, target.z);
                }
                else
                {
                    const qorgame::Vec3f u((target.x - origin.x) / length, 0.0f, (target.z - origin.z) / length);
                    const float ratio = radius / length;
                    const float turn = ratio >= 1.0f ? 0.0f : ratio <= -1.0f ? 3.14159265f : std::acos(ratio);
                    const qorgame::Vec3f dir = TurnXZ(u, turn);
                    meet = qorgame::Vec3f(target.x + radius * dir.x, target.y, target.z + radius * dir.z);
                }
                const float flight = std::sqrt((meet.x - origin.x) * (meet.x - origin.x) +
                                               (meet.y - origin.y) * (meet.y - origin.y) +
                                               (meet.z - origin.z) * (meet.z - origin.z)) /
                                     kSparkSpeed;
                const float fraction = flight > 0.0f ? std::min(1.0f, t / flight) : 1.0f;
                qorgame::Vec3f at;
                if (fraction < 1.0f)
                {
                    at = qorgame::Vec3f(origin.x + (meet.x - origin.x) * fraction,
                                        origin.y + (meet.y - origin.y) * fraction,
                                        origin.z + (meet.z - origin.z) * fraction);
                }
                else if (radius > 0.0f)
                {
                    const float angle = -(t - flight) * kSparkSpeed / radius;
                    const qorgame::Vec3f offset =
                        TurnXZ(qorgame::Vec3f(meet.x - target.x, 0.0f, meet.z - target.z), angle);
                    at = qorgame::Vec3f(target.x + offset.x, meet.y, target.z + offset.z);
                }
                else
                {
                    at = meet;
                }
                effect->SetPosition3D(at);
                if (!pointedAt && mark.pTarget != nullptr)
                {
                    effect->SetWorldMatrix3D(BlendFromIdentity(WorldOf(mark.pTarget), fraction));
                }
                else
                {
                    effect->SetWorldMatrix3D(qorgame::IdentityMatrix());
                }
            }
            if (t > 0.01f && !waiting)
            {
                effect->Update(dt, nullptr);
            }
        }
    }

    if (m_bItemHintRun != 0)
    {
        m_fItemHintTime += dt;
        if (m_fItemHintTime > kItemHintLife)
        {
            m_bItemHintRun = 0;
        }
    }

    if (m_pGhostObjectMove)
    {
        m_pGhostObjectMove->UpdateEffect(dt);
    }
    if (m_pCollectionMove)
    {
        m_pCollectionMove->UpdateEffect(dt);
    }

    const qorgame::SDifficultyInfo& difficulty = qorgame::GetCurrentPlayer().Difficulty;
    auto glow = [dt](float& level, bool rising) { level = std::clamp(level + (rising ? dt : -dt), 0.0f, 1.0f); };
    glow(m_fHintGlow, difficulty.Hint && m_pBHint != nullptr && m_pBHint->GetVisible());
    glow(m_fSkipGlow, difficulty.Skip && m_pBSkip != nullptr && m_pBSkip->GetVisible());
}

float CGamePanel::HintGhostAlpha(float t)
{
    if (t <= 3.0f)
    {
        return 0.6f * std::min(1.0f, t / 0.7f);
    }
    return std::max(0.0f, 0.6f * (1.0f - (t - 3.0f) * 2.0f));
}

bool CGamePanel::RenderHintTargets()
{
    if (m_aHintMarks[0].bRunning == 0 && m_aHintMarks[1].bRunning == 0)
    {
        return false;
    }
    auto* target = dynamic_cast<qorgame::CBaseGeometryObject*>(m_pHintTarget);
    if (target == nullptr)
    {
        return true;
    }
    const bool pointedAt = PointerOnTarget(m_vHintTargetPos);
    float lift = 0.0f;
    if (m_pPortalDef)
    {
        const qormath::AABBox3<float> box = m_pPortalDef->GetAABBox(qorgame::kBoxPlaced);
        lift = (box.vMax.z - box.vMin.z) * 0.5f;
    }
    for (const SHintMark& mark : m_aHintMarks)
    {
        const float alpha = HintGhostAlpha(mark.fTime);
        if (alpha <= 0.01f)
        {
            continue;
        }
        const qorgame::Vec3f home = target->GetPosition3D();
        const qorgame::Mat4f world = target->GetWorldMatrix3D();
        target->SetPosition3D(qorgame::Vec3f(m_vHintTargetPos.x, m_vHintTargetPos.y, m_vHintTargetPos.z + lift));
        target->SetAlpha(alpha);
        if (!pointedAt && mark.pTarget != nullptr)
        {
            target->SetWorldMatrix3D(WorldOf(mark.pTarget));
        }
        target->Render();
        target->SetPosition3D(home);
        target->SetAlpha(1.0f);
        target->SetWorldMatrix3D(world);
    }
    return true;
}

qorgame::Vec3f CGamePanel::GetDiaryButtonPosition()
{
    return m_pAnim ? m_pAnim->GetDiaryButtonPosition() : qorgame::Vec3f();
}

qorgame::Vec3f CGamePanel::GetHintOrigin()
{
    return m_vHintOrigin;
}

qorgame::Vec3f CGamePanel::GetMapButtonPosition()
{
    return m_pAnim ? m_pAnim->GetMapButtonPosition() : qorgame::Vec3f();
}

qorgame::Vec3f CGamePanel::GetPortalZonePosition()
{
    return m_pPortalZone ? m_pPortalZone->GetPosition3D() : qorgame::Vec3f();
}
