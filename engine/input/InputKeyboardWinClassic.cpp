#include "input/InputKeyboardWinClassic.h"

#include <cstring>

#include "input/DeviceBackLightWinClassic.h"
#include "input/InputPlatform.h"

namespace qorcore
{

CInputKeyboardWinClassic::CInputKeyboardWinClassic() = default;

CInputKeyboardWinClassic::~CInputKeyboardWinClassic()
{
    CInputKeyboardWinClassic::Release();
}

bool CInputKeyboardWinClassic::Init()
{
    return false;
}

bool CInputKeyboardWinClassic::ReInit()
{
    return CBaseInputKeyboard::Init();
}

long CInputKeyboardWinClassic::Update()
{
    std::memcpy(m_arKeysOld, m_arKeys, sizeof(m_arKeys));
    // The layer fills the whole table, a zero one when it cannot read the keyboard.
    qorplatform::GetInputPlatform()->GetKeyboardState(m_arKeys);
    // Codes 0xC8 to 0xD2 are reserved and never taken as keys.
    std::memset(m_arKeys + 0xC8, 0, 0xD2 - 0xC8 + 1);

    CBaseInputKeyboard::Update();

    if (IsAnyVKeys())
    {
        CGlobalDeviceBackLightGetInstance()->On();
    }
    return 0;
}

bool CInputKeyboardWinClassic::Release()
{
    return CBaseInputKeyboard::Release();
}

namespace
{
CInputKeyboardWinClassic* g_pKeyboard = nullptr;
}

CBaseInputKeyboard* CGlobalKeyboardGetInstance()
{
    return CGlobalKeyboardGetInstance2();
}

CInputKeyboardWinClassic* CGlobalKeyboardGetInstance2()
{
    if (g_pKeyboard == nullptr)
    {
        g_pKeyboard = new CInputKeyboardWinClassic();
    }
    return g_pKeyboard;
}

void GlobalKeyboardDestroy()
{
    delete g_pKeyboard;
    g_pKeyboard = nullptr;
}

} // namespace qorcore
