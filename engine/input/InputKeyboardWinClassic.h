#pragma once
// The keyboard over the platform's key-state table, read once per update.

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
};

CBaseInputKeyboard* CGlobalKeyboardGetInstance();
CInputKeyboardWinClassic* CGlobalKeyboardGetInstance2();
void GlobalKeyboardDestroy();

} // namespace qorcore
