#include "interface/RegionFormWindow.h"

#include "gui/GUIBackground.h"

namespace qorgame
{

CRegionFormWindow::CRegionFormWindow() : m_window(std::make_unique<CBaseWindowAnimation>()) {}

CRegionFormWindow::~CRegionFormWindow() = default;

bool CRegionFormWindow::LoadForm(const std::wstring& file, uint32_t flags)
{
    return m_window->Load(file.c_str(), flags);
}

bool CRegionFormWindow::ReInit()
{
    return m_window->ReInit();
}

bool CRegionFormWindow::ReInitChangeFov()
{
    return m_window->ReInitChangeFov();
}

void CRegionFormWindow::SetAppearState(int32_t state)
{
    m_window->Show(state);
}

void CRegionFormWindow::SetWindowAlpha(float alpha, float shadowAlpha)
{
    m_window->SetAlphaWithDim(alpha, shadowAlpha);
}

void CRegionFormWindow::SetWorldMatrix(const Mat4f& world)
{
    m_window->SetWorldMatrix3D(world);
}

void CRegionFormWindow::Update(float seconds, CMouseCursor* cursor)
{
    m_window->Update(seconds, cursor);
}

void CRegionFormWindow::Render()
{
    m_window->Render();
}

void CRegionFormWindow::Release(int32_t mode)
{
    m_window->Release(mode);
}

void CRegionFormWindow::ReLoadTexts()
{
    m_window->ReLoadTexts();
}

CGUIBaseObject* CRegionFormWindow::GetChild(const wchar_t* name)
{
    return m_window->GetChild(name);
}

CStaticObject3D* CRegionFormWindow::GetChildModel(const wchar_t* name)
{
    auto* background = dynamic_cast<CGUIBackground*>(m_window->GetChild(name));
    return background != nullptr ? dynamic_cast<CStaticObject3D*>(background->GetModel(0, false)) : nullptr;
}

std::unique_ptr<CLogicRegionFormLink> MakeRegionFormWindow()
{
    return std::make_unique<CRegionFormWindow>();
}

} // namespace qorgame
