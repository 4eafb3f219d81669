// The recharge picture of the hint and skip buttons: a loader bar that fills as a mask in front of it moves aside,
// with a glow over the last second.

#include <cmath>

#include "objects/ObjectRenderSystem.h"
#include "objects/StaticObject3D.h"
#include "render/BaseRenderSystem.h"
#include "shell/GamePanelAnim.h"

namespace
{

constexpr float kPi = 3.14159265358979f;

void RenderModel(qorgame::CStaticObject3D* model)
{
    if (model != nullptr)
    {
        model->Render();
    }
}

} // namespace

CGamePanelAnim::SHintSkip::SHintSkip() = default;

CGamePanelAnim::SHintSkip::~SHintSkip() = default;

void CGamePanelAnim::SHintSkip::Init(uint32_t flags, const std::array<std::wstring, kModelCount>& names,
                                     float fillWidth)
{
    m_fFillWidth = fillWidth;
    for (size_t i = 0; i < names.size(); ++i)
    {
        m_apModels[i].reset();
        if (names[i].empty())
        {
            continue;
        }
        auto model = std::make_unique<qorgame::CStaticObject3D>();
        if (model->LoadModel(L"i_game_panel.qorm", names[i].c_str(), flags))
        {
            // Kept as the design position, so that every layout starts from it.
            model->SavePos();
            m_apModels[i] = std::move(model);
        }
    }
}

void CGamePanelAnim::SHintSkip::SetDepth(float y)
{
    if (qorgame::CStaticObject3D* bar = Model(kBar))
    {
        bar->SetPositionY3D(y);
        bar->SavePos();
    }
    if (qorgame::CStaticObject3D* mask = Model(kMask))
    {
        mask->SetPositionY3D(y + 5.0f);
        mask->SetRender2D(false);
        mask->SavePos();
    }
}

void CGamePanelAnim::SHintSkip::SetReady()
{
    for (EModel which : {kMask, kMarker})
    {
        if (qorgame::CStaticObject3D* model = Model(which))
        {
            model->SetPositionX3D(m_fFillBaseX);
        }
    }
}

void CGamePanelAnim::SHintSkip::SetFill(float f)
{
    const float x = (1.0f - f) * m_fFillWidth + m_fFillBaseX;
    if (qorgame::CStaticObject3D* mask = Model(kMask))
    {
        mask->SetPositionX3D(x);
    }
    if (qorgame::CStaticObject3D* marker = Model(kMarker))
    {
        marker->SetPositionX3D(x + m_fMarkerOffset);
    }
}

void CGamePanelAnim::SHintSkip::RegisterSlide(CGamePanelAnim& owner, int32_t sign)
{
    for (auto& model : m_apModels)
    {
        owner.AddSlideObject(model.get(), sign);
    }
}

void CGamePanelAnim::SHintSkip::Render(bool show, qorgame::CBaseObject* readyButton, float total, float elapsed)
{
    if (!show)
    {
        RenderIdle();
    }
    else if (total > elapsed)
    {
        RenderCharging(total, elapsed);
    }
    else if (readyButton != nullptr)
    {
        if (readyButton->GetVisible())
        {
            readyButton->Render();
        }
        else
        {
            RenderIdle();
        }
    }
}

void CGamePanelAnim::SHintSkip::RenderIdle()
{
    RenderModel(Model(kPlate));
    RenderModel(Model(kFrame));
    RenderModel(Model(kIcon));
}

void CGamePanelAnim::SHintSkip::RenderCharging(float total, float elapsed)
{
    RenderModel(Model(kPlate));
    // The depth test lets the mask in front hide the part of the bar behind it.
    qorcore::CBaseRenderSystem* rs = qorgame::GetObjectRenderSystem();
    if (rs != nullptr)
    {
        rs->SetGlobalZEnable(true, true);
    }
    if (qorgame::CStaticObject3D* mask = Model(kMask))
    {
        mask->RenderTruncateTexture();
    }
    RenderModel(Model(kBar));
    if (rs != nullptr)
    {
        rs->PopGlobalZEnable();
    }
    RenderModel(Model(kFrame));
    RenderModel(Model(kIcon));
    const float left = total - elapsed;
    if (left < 1.0f)
    {
        const float glow = std::sin(left * kPi) / 1.5f;
        for (EModel which : {kBar, kIcon})
        {
            if (qorgame::CStaticObject3D* model = Model(which))
            {
                model->RenderAsOverlay(glow);
            }
        }
    }
    RenderModel(Model(kMarker));
}

void CGamePanelAnim::SHintSkip::Layout(float sideX, float sideZ)
{
    for (auto& model : m_apModels)
    {
        if (model)
        {
            AnchorObject(model.get(), sideX, sideZ);
        }
    }
    qorgame::CStaticObject3D* mask = Model(kMask);
    m_fFillBaseX = mask != nullptr ? mask->GetPosition3D().x : 0.0f;
    qorgame::CStaticObject3D* bar = Model(kBar);
    qorgame::CStaticObject3D* marker = Model(kMarker);
    m_fMarkerOffset = bar != nullptr && marker != nullptr ? marker->GetPosition3D().x - bar->GetPosition3D().x : 0.0f;
}

void CGamePanelAnim::SHintSkip::Release()
{
    for (auto& model : m_apModels)
    {
        model.reset();
    }
}
