// The library of back 11: the bays' layout, the camera's walk, the perspective drawing and the hint's jump.
#include "scenes/Level_e8B11_1.h"

#include <cmath>
#include <cstring>
#include <numbers>

#include "app/AppSettingsWinClassic.h"
#include "app/EngineGlobals.h"
#include "core/TextCase.h"
#include "effects/ROLuchi.h"
#include "effects/ROSimpleDerevo.h"
#include "mesh/SubMesh.h"
#include "objects/Camera.h"
#include "objects/ObjectRenderSystem.h"
#include "objects/StaticObject3D.h"
#include "render/BaseRenderSystem.h"
#include "scene/SceneLinks.h"

namespace
{
// The hint table: the first group with an open value (1) gives the bay.
struct SLibraryHintRow
{
    std::vector<const wchar_t*> values;
    int32_t section;
};

const std::vector<SLibraryHintRow>& LibraryHintRows()
{
    static const std::vector<SLibraryHintRow> rows = {
        {{L"e8b11_1_krystal", L"e8b11_1r9_first_open"}, 1},
        {{L"e8b11_1_spirit", L"e8b28podskazkaobelisk"}, 2},
        {{L"e8b11_1_portal", L"e8b100runkniga", L"e8b7spilka"}, 4},
        {{L"e8b11_1_pests", L"e8b100dihlofkniga"}, 5},
    };
    return rows;
}

constexpr float kLibraryFloorTurn = -1.570796f;
const qorgame::Vec3f kLibraryFloorPosition{0.0f, 149.0f, -325.0f};
const qorgame::Vec3f kLibraryFloorScale{2.52f, 1.0f, 6.3f};
const qorgame::Vec3f kLibraryModelShift{14.0f, -670.0f, 0.0f};
constexpr float kLibraryRepeatU = 6.0f;
constexpr float kLibraryRepeatV = 10.0f;
const wchar_t* const kRepeatingFloorSetting = L"MT_TEXTURE_SOLID_WRAP";
} // namespace

float CLevel_e8B11_1::SectionDepth(int32_t section)
{
    return kFirstDepth - kSectionDepth * static_cast<float>(section);
}

float CLevel_e8B11_1::BlurAlpha(float layerY, float cameraY)
{
    const float lower = cameraY + kFirstDepth;
    const float upper = lower + kSectionDepth;
    if (layerY < lower)
    {
        return 0.0f;
    }
    if (layerY > upper)
    {
        return 1.0f;
    }
    return (layerY - lower) / kSectionDepth;
}

qorgame::Vec3f CLevel_e8B11_1::EasedPosition(const qorgame::Vec3f& from, const qorgame::Vec3f& to, float progress)
{
    const float m = 0.5f - 0.5f * std::cos(progress * std::numbers::pi_v<float>);
    return qorgame::Lerp(to, from, m);
}

int32_t CLevel_e8B11_1::HintTargetSection()
{
    for (const SLibraryHintRow& row : LibraryHintRows())
    {
        for (const wchar_t* value : row.values)
        {
            if (GetLogicValue(L"find", value) == 1)
            {
                return row.section;
            }
        }
    }
    return -1;
}

const std::vector<const wchar_t*>& CLevel_e8B11_1::SectionObjects(int32_t section)
{
    static const std::vector<std::vector<const wchar_t*>> sections = {
        {L"e8back_11_1_sec1", L"s_sec1_arka", L"s_sec1_svitok", L"a_sec1_pautyna_07", L"a_sec1_pautyna_06",
         L"s_sec1_meb_pautyna_03", L"a_sec1_pautyna_05", L"a_sec1_pautyna_04", L"a_sec1_pautyna_03",
         L"s_sec1_meb_pautyna_01", L"a_sec1_pautyna_02", L"a_sec1_pautyna_01", L"s_sec1_viveska_history",
         L"e8back_11_1_sec1_blur", L"s_sec1_arka_blur", L"a_sec1_zasvet_over_right", L"a_sec1_zasvet_over_left",
         L"s_arka_big_blur_02", L"s_arka_big_blur_01"},
        {L"e8back_11_1_sec2", L"s_sec2_arka", L"a_sec2_pautyna_04", L"s_sec2_meb_pautyna_03", L"a_sec2_pautyna_03",
         L"a_sec2_pautyna_02", L"a_sec2_pautyna_01", L"s_sec2_meb_pautyna", L"s_sec2_kristall", L"s_sec2_svitok",
         L"po_e8b11_1sek2_e8b11_1sek3", L"po_e8b11_1sek2_e8b11_1sek1", L"e8back_11_1_sec2_blur", L"s_sec2_arka_blur",
         L"a_sec2_zasvet_over_right", L"a_sec2_zasvet_over_left"},
        {L"e8back_11_1_sec3", L"s_sec3_arka", L"s_sec3_svitok", L"a_sec3_pautyna_05", L"a_sec3_pautyna_04",
         L"a_sec3_pautyna_03", L"a_sec3_pautyna_02", L"a_sec3_pautyna_01", L"s_sec3_meb_pautyna_03", L"s_sec3_duh",
         L"po_e8b11_1sek3_e8b11_1sek4", L"po_e8b11_1sek3_e8b11_1sek2", L"e8back_11_1_sec3_blur", L"s_sec3_arka_blur",
         L"a_sec3_zasvet_over_right", L"a_sec3_zasvet_over_left"},
        {L"e8back_11_1_sec4", L"s_sec4_arka", L"s_sec4_svitok", L"a_sec4_pautyna_07", L"a_sec4_pautyna_06",
         L"s_sec4_meb_pautyna_03", L"a_sec4_pautyna_05", L"a_sec4_pautyna_04", L"a_sec4_pautyna_03",
         L"s_sec4_meb_pautyna_01", L"a_sec4_pautyna_02", L"a_sec4_pautyna_01", L"s_sec4_viveska_war",
         L"po_e8b11_1sek4_e8b11_1sek5", L"po_e8b11_1sek4_e8b11_1sek3", L"e8back_11_1_sec4_blur", L"s_sec4_arka_blur",
         L"a_sec4_zasvet_over_right", L"a_sec4_zasvet_over_left"},
        {L"e8back_11_1_sec5", L"s_sec5_arka", L"s_e8b7spilka", L"s_sec5_svitok", L"s_e8b7spilka_blur",
         L"a_sec5_pautyna_04", L"s_sec5_meb_pautyna_03", L"a_sec5_pautyna_03", L"a_sec5_pautyna_02",
         L"a_sec5_pautyna_01", L"s_sec5_meb_pautyna", L"s_sec5_portals", L"po_e8b11_1sek5_e8b11_1sek6",
         L"po_e8b11_1sek5_e8b11_1sek4", L"e8back_11_1_sec5_blur", L"s_sec5_arka_blur", L"a_sec5_zasvet_over_right",
         L"a_sec5_zasvet_over_left"},
        {L"e8back_11_1", L"e8back_11_1_sec6", L"s_sec6_arka", L"s_sec6_svitok", L"a_sec6_pautyna_05",
         L"a_sec6_pautyna_04", L"a_sec6_pautyna_03", L"a_sec6_pautyna_02", L"a_sec6_pautyna_01",
         L"s_sec6_meb_pautyna_03", L"s_sec6_sadovod", L"a_sec6_zasvet_over_left", L"a_sec6_zasvet_over_right"},
    };
    static const std::vector<const wchar_t*> none;
    return section >= 0 && section < kSections ? sections[static_cast<size_t>(section)] : none;
}

const std::vector<const wchar_t*>& CLevel_e8B11_1::BlurLayerNames()
{
    static const std::vector<const wchar_t*> names = {
        L"e8back_11_1_sec1_blur", L"s_sec1_arka_blur",      L"e8back_11_1_sec2_blur", L"s_sec2_arka_blur",
        L"e8back_11_1_sec3_blur", L"s_sec3_arka_blur",      L"e8back_11_1_sec4_blur", L"s_sec4_arka_blur",
        L"s_e8b7spilka_blur",     L"e8back_11_1_sec5_blur", L"s_sec5_arka_blur"};
    return names;
}

bool CLevel_e8B11_1::ReInit()
{
    qorcore::CBaseRenderSystem* render = qorgame::GetObjectRenderSystem();
    if (render != nullptr && render->GetSizeGraphicsX() > 0.0f && render->GetOrthoFovX() > 0.0f)
    {
        m_fovX = render->GetOrthoFovX() / render->GetSizeGraphicsX() * kDefaultFovX;
        m_fovY = render->GetOrthoFovY() / render->GetOrthoFovX() * m_fovX;
    }
    return CScenePuzzleLevel::ReInit();
}

void CLevel_e8B11_1::OnBackStart()
{
    SetAnchors({kBeginMarker, kEndMarker}, EAnchorMatch::Folded, false);
    m_moveProgress = 0.0f;
    m_cameraPos = {0.0f, 0.0f, 0.0f};
    m_moveFrom = m_moveTo = m_cameraPos;
    LayoutSections();
    m_section = 0;
}

void CLevel_e8B11_1::ForgetSceneObjects()
{
    m_blurLayers.clear();
    // The next load gives the scene model its file's place again.
    m_bModelBaseKept = false;
}

void CLevel_e8B11_1::PlaceObject(qorgame::CBaseGeometryObject* object, float depth)
{
    if (object == nullptr)
    {
        return;
    }
    qorgame::CBaseGeometryObject* moved = object;
    if (auto* rays = dynamic_cast<CROLuchi*>(object))
    {
        moved = rays->GetModel();
    }
    else if (auto* sway = dynamic_cast<CROSimpleDerevo*>(object))
    {
        moved = sway->GetModel();
    }
    if (moved == nullptr)
    {
        return;
    }
    const qorgame::Vec3f at = moved->GetPosition3D();
    moved->SetPosition3D({at.x, depth, at.z});
}

void CLevel_e8B11_1::LayoutSections()
{
    m_blurLayers.clear();
    for (const wchar_t* name : BlurLayerNames())
    {
        auto* layer = GetObject<qorgame::CBaseGeometryObject>(name);
        m_blurLayers.push_back(layer);
        SetAlphaIfAny(layer, 0.0f);
    }
    qorgame::CStaticObject3D* model = GetModel(L"e8back_11_1");
    if (model != nullptr && !m_bModelBaseKept)
    {
        m_modelBase = model->GetPosition3D();
        m_bModelBaseKept = true;
    }
    for (int32_t section = 0; section < kSections; ++section)
    {
        for (const wchar_t* name : SectionObjects(section))
        {
            PlaceObject(GetObject<qorgame::CBaseGeometryObject>(name), SectionDepth(section));
        }
    }
    // The scene model stands in the last bay, shifted from the place its file gives, never from where an earlier
    // start left it.
    if (model != nullptr)
    {
        model->SetPosition3D({m_modelBase.x + kLibraryModelShift.x, SectionDepth(kSections - 1) + kLibraryModelShift.y,
                              m_modelBase.z + kLibraryModelShift.z});
    }
    LayFloor();
}

void CLevel_e8B11_1::LayFloor()
{
    qorgame::CStaticObject3D* floor = GetModel(L"s_pol");
    if (floor == nullptr)
    {
        return;
    }
    floor->SetAngleAxisX(kLibraryFloorTurn);
    floor->SetPosition3D(kLibraryFloorPosition);
    floor->SetScale(kLibraryFloorScale);
    floor->SetRender2D(false);
    floor->GetMesh().SetTextureClamp(0, false);
    // Unclamped, a texture repeats only where its material's sampler says so: the floor takes the repeating twin
    // of its solid material.
    qorcore::CBaseRenderSystem* render = qorgame::GetObjectRenderSystem();
    const int32_t repeating = render != nullptr ? render->GetRenderSettingsID(kRepeatingFloorSetting) : -1;
    if (repeating >= 0)
    {
        floor->GetMesh().SetRenderSettings(0, repeating);
    }
    qorcore::CSubMesh sub;
    if (!floor->GetMesh().GetSubMesh(0, sub) || sub.m_listVertexBuffer.size() < 2 || sub.m_iCountVertex <= 0)
    {
        return;
    }
    qorcore::CVertexBuffer& stream = sub.m_listVertexBuffer[1];
    const uint32_t stride = stream.GetSizeElement();
    const auto count = static_cast<size_t>(sub.m_iCountVertex);
    void* data = nullptr;
    if (stride < 2 * sizeof(float) || stream.GetNumElements() < count || !stream.Lock(&data, 0) || data == nullptr)
    {
        return;
    }
    auto* bytes = static_cast<uint8_t*>(data);
    // The repeat is applied to the floor's own coordinates, kept from the first reading: the buffer is shared with
    // the model file's record and keeps what an earlier start wrote.
    if (m_floorTexCoords.size() != 2 * count)
    {
        m_floorTexCoords.resize(2 * count);
        for (size_t i = 0; i < count; ++i)
        {
            std::memcpy(&m_floorTexCoords[2 * i], bytes + i * stride, 2 * sizeof(float));
        }
    }
    for (size_t i = 0; i < count; ++i)
    {
        const float uv[2] = {m_floorTexCoords[2 * i] * kLibraryRepeatU, m_floorTexCoords[2 * i + 1] * kLibraryRepeatV};
        std::memcpy(bytes + i * stride, uv, sizeof(uv));
    }
    stream.Unlock();
}

void CLevel_e8B11_1::RunSectionAction()
{
    RunAction(FormatName(L"e8b11_1_sec_%i", m_section + 1), 0, nullptr, static_cast<uint32_t>(-1), nullptr);
}

void CLevel_e8B11_1::MoveSections(int32_t steps)
{
    if (steps == 0 || m_moveProgress != 0.0f)
    {
        return;
    }
    m_section += steps;
    PlaySound(kMoveSound);
    m_moveProgress = 1.0f;
    m_moveFrom = m_cameraPos;
    const float step = -kSectionDepth * static_cast<float>(steps);
    m_moveTo = {m_cameraPos.x, m_cameraPos.y + step, m_cameraPos.z};
    RunSectionAction();
    // An empty delayed action runs nothing: it only keeps the scene busy, and so deaf to clicks, for its time.
    AddDelayedAction(kInputBlockMs, L"");
    if (m_pEpisode == nullptr)
    {
        return;
    }
    if (m_section == kSections - 1)
    {
        m_pEpisode->DeleteSimpleTask(kPortalGroup, kPortalName);
    }
    else
    {
        m_pEpisode->AddSimpleTask(kPortalGroup, kPortalName, L"", L"", false, 0);
    }
}

bool CLevel_e8B11_1::OnOtherAction(const std::wstring& name, int32_t)
{
    const std::wstring folded = qorcore::FoldCase(name);
    if (folded == L"e8b11_1_forward")
    {
        // No upper bound here: the scene's data take the way forward away at the last bay.
        MoveSections(1);
    }
    else if (folded == L"e8b11_1_backward")
    {
        if (m_section == 0)
        {
            RunAction(kLeaveAction, 0, nullptr, static_cast<uint32_t>(-1), nullptr);
        }
        else
        {
            MoveSections(-1);
        }
    }
    return true;
}

void CLevel_e8B11_1::UpdatePuzzle(float seconds, qorgame::CMouseCursor*)
{
    for (qorgame::CBaseGeometryObject* layer : m_blurLayers)
    {
        if (layer != nullptr)
        {
            layer->SetAlpha(BlurAlpha(layer->GetPosition3D().y, m_cameraPos.y));
        }
    }
    if (m_moveProgress == 0.0f)
    {
        return;
    }
    m_moveProgress -= kMoveRate * seconds;
    if (m_moveProgress <= 0.0f)
    {
        m_moveProgress = 0.0f;
        m_cameraPos = m_moveTo;
        return;
    }
    m_cameraPos = EasedPosition(m_moveFrom, m_moveTo, m_moveProgress);
}

void CLevel_e8B11_1::RenderAnchor(const SBackObject& record, size_t anchor)
{
    if (anchor == 0)
    {
        qorcore::CBaseRenderSystem* render = qorgame::GetObjectRenderSystem();
        if (g_pCamera == nullptr || render == nullptr)
        {
            return;
        }
        const qormath::Vec3<float> position(m_cameraPos.x, m_cameraPos.y, m_cameraPos.z);
        const qormath::Vec3<float> direction(0.0f, -1.0f, 0.0f);
        const qormath::Vec3<float> up(0.0f, 0.0f, 1.0f);
        g_pCamera->SetProjectionType(qorgame::EPT_PERSPECTIVE);
        g_pCamera->SetFovX(m_fovX);
        g_pCamera->SetFovY(m_fovY);
        g_pCamera->SetFarDist(kFarDist);
        g_pCamera->SetNearDist(kNearDist);
        g_pCamera->SetPosition(&position);
        g_pCamera->SetDirection(&direction, &up);
        g_pCamera->Update(0.0f, nullptr);
        render->SetTransform(qorcore::QOR_TS_VIEW, g_pCamera->GetViewMatrix());
        render->SetTransform(qorcore::QOR_TS_PROJECTION, g_pCamera->GetProjectionMatrix(true));
    }
    else
    {
        ResetDefaultCamera();
    }
}

int32_t CLevel_e8B11_1::ProcessHint(int32_t flags)
{
    if (m_moveProgress != 0.0f)
    {
        return 0;
    }
    const int32_t target = HintTargetSection();
    // A query only answers: the camera stays and the episode's search is not entered again.
    if ((static_cast<uint32_t>(flags) & kHintSearchOnly) != 0)
    {
        if (target >= 0 && target != m_section)
        {
            return kHintInOtherSection;
        }
        return CScenePuzzleLevel::ProcessHint(flags);
    }
    if (target >= 0)
    {
        MoveSections(target - m_section);
    }
    if (m_moveProgress != 0.0f && m_pEpisode != nullptr)
    {
        m_pEpisode->FindHint(kHintAllFlags);
    }
    return CScenePuzzleLevel::ProcessHint(flags);
}

bool CLevel_e8B11_1::FindHint(int32_t refresh)
{
    return HintTargetSection() >= 0 || CScenePuzzleLevel::FindHint(refresh);
}

void CLevel_e8B11_1::OnUnPauseBack()
{
    CScenePuzzleLevel::OnUnPauseBack();
    RunSectionAction();
}
