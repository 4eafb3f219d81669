#pragma once
// The keyboard over the platform's key-state table, read once per update.

#include <cstdint>

#include "input/BaseInputKeyboard.h"

namespace qorcore
{

class CInputKeyboardWinClassic : public CBaseInputKeyboard
{
public:
    CInputKeyboardWinClassic();
    // Does nothing and answers false: the keyboard is ready from construction, ReInit restarts it.
    bool Init() override;
    bool ReInit() override;
    long Update() override;
    bool Release() override;
    ~CInputKeyboardWinClassic() override;

private:
    // The layer's number of the table in m_arKeys (0: none known).
    uint32_t m_uTableVersion = 0;
};

CBaseInputKeyboard* CGlobalKeyboardGetInstance();
CInputKeyboardWinClassic* CGlobalKeyboardGetInstance2();
void GlobalKeyboardDestroy();

} // namespace qorcore
