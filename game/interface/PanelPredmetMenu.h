#pragma once
// The found-object counter as the in-game panel holds it. The panel knows its side windows as plain forms with a few
// calls of their own, while the counter stands on the animated window base; this small holder owns one counter and
// passes the panel's calls on to it: the form's load, frame, drawing, re-initialisation and texts, the show request
// (SetPredmet) and the picture's place (GetObjectPlace, the same for every item). Its own form stays empty. Main
// thread only.

#include <cstdint>
#include <memory>
#include <string>

#include "interface/PredmetMenu.h"
#include "shell/GamePanelCompanions.h"

namespace qorgame
{

class CPanelPredmetMenu : public CGamePanelPredmetMenu
{
public:
    CPanelPredmetMenu();
    ~CPanelPredmetMenu() override;

    using CGamePanelPredmetMenu::Load;
    bool Load(const wchar_t* file, uint32_t flags) override;
    int32_t Update(float dt, CMouseCursor* cursor) override;
    bool Render() override;
    bool ReInit() override;
    bool ReInitChangeFov() override;
    void ReLoadTexts() override;
    bool GetVisible() override;
    bool Release(int32_t mode) override;

    bool StartItem(const std::wstring& item, int32_t number) override;
    Vec3f GetItemPicturePosition(const std::wstring& item) override;

    CPredmetMenu& GetWindow() { return *m_window; }

private:
    std::unique_ptr<CPredmetMenu> m_window;
};

// The maker the program installs for the panel.
std::unique_ptr<CGamePanelPredmetMenu> MakePredmetMenu();

} // namespace qorgame
