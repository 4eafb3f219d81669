#include "interface/PanelPredmetMenu.h"

namespace qorgame
{

CPanelPredmetMenu::CPanelPredmetMenu() : m_window(std::make_unique<CPredmetMenu>()) {}

CPanelPredmetMenu::~CPanelPredmetMenu() = default;

bool CPanelPredmetMenu::Load(const wchar_t* file, uint32_t flags)
{
    return m_window->Load(file, flags);
}

int32_t CPanelPredmetMenu::Update(float dt, CMouseCursor* cursor)
{
    return m_window->Update(dt, cursor);
}

bool CPanelPredmetMenu::Render()
{
    return m_window->Render();
}

bool CPanelPredmetMenu::ReInit()
{
    return m_window->ReInit();
}

bool CPanelPredmetMenu::ReInitChangeFov()
{
    return m_window->ReInitChangeFov();
}

void CPanelPredmetMenu::ReLoadTexts()
{
    m_window->ReLoadTexts();
}

bool CPanelPredmetMenu::GetVisible()
{
    return m_window->GetVisible();
}

bool CPanelPredmetMenu::Release(int32_t mode)
{
    CGamePanelPredmetMenu::Release(mode);
    return m_window->ReleaseWindow(mode);
}

bool CPanelPredmetMenu::StartItem(const std::wstring& item, int32_t number)
{
    return m_window->SetPredmet(item, number);
}

Vec3f CPanelPredmetMenu::GetItemPicturePosition(const std::wstring&)
{
    return m_window->GetObjectPlace();
}

std::unique_ptr<CGamePanelPredmetMenu> MakePredmetMenu()
{
    return std::make_unique<CPanelPredmetMenu>();
}

} // namespace qorgame
