#include "effects/ROLuchi.h"

#include <algorithm>

#include "objects/ObjectRenderSystem.h"
#include "render/BaseRenderSystem.h"

namespace
{

// One blended key whose duration and value are drawn from their pairs on every round, repeating for ever.
void LuchiRestartCurve(qorgame::CPPValueCurve& curve, float timeMin, float timeMax, float valueMin, float valueMax)
{
    curve.Clear();
    qorgame::CPPValueCurve::SKey key;
    key.duration.SetRange(timeMin, timeMax, true);
    key.value.SetRange(valueMin, valueMax, true);
    key.inter = 1;
    curve.AddKey(key);
    curve.SetRepeatCount(-1);
    curve.Start();
}

void LuchiAdvance(qorgame::CPPValueCurve& curve, float seconds)
{
    curve.Push(0, seconds);
    curve.Update(0);
}

const char* const kLuchiParamNames[CROLuchi::kCurveParamCount] = {
    "TimeMin", "TimeMax", "AlphaMin", "AlphaMax", "OverlayTimeMin", "OverlayTimeMax", "OverlayMin", "OverlayMax"};

} // namespace

CROLuchi::CROLuchi()
{
    InitCurves();
}

CROLuchi::~CROLuchi() = default;

bool CROLuchi::Load(TiXmlElement* element, const std::wstring& path, uint32_t flags)
{
    if (!LoadProperty(element, flags))
    {
        return false;
    }
    m_pModel = LoadEffectModel(element, path, flags);
    m_carry.Place(*this, m_pModel.get());
    for (int i = 0; i < kCurveParamCount; ++i)
    {
        ReadEffectFloat(element, kLuchiParamNames[i], m_arCurveParams[static_cast<size_t>(i)]);
    }
    ReadEffectBool(element, "Overlay", m_bOverlay);
    bool render2D = m_bRender2DFlag;
    ReadEffectBool(element, "Render2D", render2D);
    SetRender2DFlag(render2D);
    InitCurves();
    return true;
}

bool CROLuchi::Load(uint32_t flags)
{
    return m_pModel ? m_pModel->Load(flags) : true;
}

bool CROLuchi::UnLoad(uint32_t flags)
{
    return m_pModel ? m_pModel->UnLoad(flags) : true;
}

bool CROLuchi::Render()
{
    if (!m_pModel || m_fAlpha <= 0.0f)
    {
        return true;
    }
    m_pModel->SetAlpha(m_alphaCurve.GetValue(0) * m_fAlpha);
    m_pModel->Render();
    const float overlay = m_overlayCurve.GetValue(0) * m_fAlpha;
    if (m_bOverlay && overlay > 0.0f)
    {
        m_pModel->RenderAsOverlay(overlay);
    }
    return true;
}

int32_t CROLuchi::Update(float seconds, qorgame::CMouseCursor*)
{
    LuchiAdvance(m_alphaCurve, seconds);
    LuchiAdvance(m_overlayCurve, seconds);
    return 0;
}

bool CROLuchi::Release(int32_t mode)
{
    m_carry.Stop();
    m_pModel.reset();
    return CBaseGeometryObject::Release(mode);
}

void CROLuchi::SetAlpha(float alpha)
{
    // Written so that a NaN counts as 0.
    m_fAlpha = alpha > 0.0f ? std::min(alpha, 1.0f) : 0.0f;
}

void CROLuchi::InitCurves()
{
    const auto& p = m_arCurveParams;
    LuchiRestartCurve(m_alphaCurve, p[kAlphaTimeMin], p[kAlphaTimeMax], p[kAlphaMin], p[kAlphaMax]);
    LuchiRestartCurve(m_overlayCurve, p[kOverlayTimeMin], p[kOverlayTimeMax], p[kOverlayMin], p[kOverlayMax]);
}

void CROLuchi::SetModel(const qorgame::CStaticObject3D* model)
{
    m_pModel.reset();
    if (model != nullptr)
    {
        m_pModel = CopyEffectModel(model);
        m_pModel->SavePos();
    }
    m_carry.Place(*this, m_pModel.get());
    InitCurves();
}

void CROLuchi::SetAlphaMaterial()
{
    if (!m_pModel)
    {
        return;
    }
    qorcore::CBaseRenderSystem* renderSystem = qorgame::GetObjectRenderSystem();
    const int32_t id = renderSystem != nullptr ? renderSystem->GetRenderSettingsID(L"MT_TEXTURE_ALPHA_SR_SMOOTH") : -1;
    qorcore::CMesh& mesh = m_pModel->GetMesh();
    const int32_t count = mesh.GetCountSubMeshes();
    for (int32_t i = 0; id >= 0 && i < count; ++i)
    {
        mesh.SetRenderSettings(i, id);
    }
    m_pModel->SetRender2D(false);
}

void CROLuchi::SetRender2DFlag(bool flag)
{
    m_bRender2DFlag = flag;
    if (m_pModel)
    {
        m_pModel->SetRender2D(!flag);
    }
}

void CROLuchi::LoadTransformForMesh()
{
    m_carry.Stop();
    CBaseGeometryObject::LoadTransformForMesh();
    m_carry.Place(*this, m_pModel.get());
}

void CROLuchi::UpdateTempMatrix()
{
    CBaseGeometryObject::UpdateTempMatrix();
    CEffectCarry::Carry(*this, m_pModel.get(), m_carry.Moved(*this));
}

void CROLuchi::FillListNameModels(std::vector<std::wstring>& list)
{
    AppendEffectModelNames(m_pModel.get(), list);
}
