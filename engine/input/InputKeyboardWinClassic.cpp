#include "input/InputKeyboardWinClassic.h"

#include <cstring>

#include "core/GlobalInstance.h"
#include "input/DeviceBackLightWinClassic.h"
#include "input/InputPlatform.h"
#include "system/FrameCode.h"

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

QOR_FRAME_CODE long CInputKeyboardWinClassic::Update()
{
    // After a quiet update the old table's down bits and the table's are all clear, as a copy would leave them; the
    // layer then writes the table only when it differs from the one it names.
    const bool quiet = IsQuietUpdate();
    if (!quiet)
    {
        std::memcpy(m_arKeysOld, m_arKeys, sizeof(m_arKeys));
        m_uTableVersion = 0;
    }
    // The layer fills the whole table, a zero one when it cannot read the keyboard.
    if (!qorplatform::GetInputPlatform()->ReadKeyboardStateIfChanged(m_arKeys, m_uTableVersion) && quiet)
    {
        UpdateQuiet();
        return 0;
    }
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
    m_uTableVersion = 0;
    return CBaseInputKeyboard::Release();
}

namespace
{
CInputKeyboardWinClassic* g_pKeyboard = nullptr;
}

QOR_FRAME_CODE CBaseInputKeyboard* CGlobalKeyboardGetInstance()
{
    return CGlobalKeyboardGetInstance2();
}

QOR_FRAME_CODE CInputKeyboardWinClassic* CGlobalKeyboardGetInstance2()
{
    return qorcore::GlobalInstance(g_pKeyboard);
}

void GlobalKeyboardDestroy()
{
    delete g_pKeyboard;
    g_pKeyboard = nullptr;
}

} // namespace qorcore
