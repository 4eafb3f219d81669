#include "gui/GUIInput.h"

#include "input/ClipboardWinClassic.h"
#include "input/InputKeyboardWinClassic.h"

namespace qorgame
{

namespace
{

qorcore::CBaseInputKeyboard* g_pInstalledKeyboard = nullptr;
qorcore::CBaseClipboard* g_pInstalledClipboard = nullptr;

} // namespace

qorcore::CBaseInputKeyboard* GetGuiKeyboard()
{
    return g_pInstalledKeyboard != nullptr ? g_pInstalledKeyboard : qorcore::CGlobalKeyboardGetInstance();
}

void SetGuiKeyboard(qorcore::CBaseInputKeyboard* keyboard)
{
    g_pInstalledKeyboard = keyboard;
}

qorcore::CBaseClipboard* GetGuiClipboard()
{
    return g_pInstalledClipboard != nullptr ? g_pInstalledClipboard : qorcore::CGlobalClipboardGetInstance();
}

void SetGuiClipboard(qorcore::CBaseClipboard* clipboard)
{
    g_pInstalledClipboard = clipboard;
}

bool IsKeyPressedOrRepeat(qorcore::CBaseInputKeyboard* keyboard, unsigned char key)
{
    return keyboard->IsVKey(key, kKeyPressed) || keyboard->IsVKey(key, kKeyRepeat);
}

} // namespace qorgame
