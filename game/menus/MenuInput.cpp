#include "menus/MenuInput.h"

#include "app/AppConfig.h"
#include "input/BaseInputGamepad.h"
#include "input/InputKeyboardWinClassic.h"
#include "objects/MouseCursor.h"
#include "play/LogicFlow.h"
#include "shell/Game.h"

namespace qorgame
{

namespace
{
constexpr int kMenuKeyPressed = 1;
constexpr uint8_t kMenuStickFirst = 11;
constexpr uint8_t kMenuPadFirst = 21;
} // namespace

void StepMenuPadRepeat(float& repeat, float dt)
{
    if (repeat < 0.0f)
    {
        repeat = 0.0f;
    }
    if (repeat > 0.0f)
    {
        repeat -= dt;
    }
}

bool MenuPadDirection(EMenuDirection direction, float repeat)
{
    qorcore::CBaseInputGamepad* pad = qorcore::CGlobalGamepadGetInstance();
    if (pad == nullptr)
    {
        return false;
    }
    const auto offset = static_cast<uint8_t>(direction);
    if (pad->IsButton(static_cast<uint8_t>(kMenuPadFirst + offset), kMenuPadReleased))
    {
        return true;
    }
    return repeat <= 0.0f && pad->IsButton(static_cast<uint8_t>(kMenuStickFirst + offset), kMenuPadHeld);
}

bool MenuPadReleased(uint8_t button)
{
    qorcore::CBaseInputGamepad* pad = qorcore::CGlobalGamepadGetInstance();
    return pad != nullptr && pad->IsButton(button, kMenuPadReleased);
}

void MenuPadTookOver(float& repeat, CMouseCursor* cursor, float height)
{
    if (qorcore::CBaseInputGamepad* pad = qorcore::CGlobalGamepadGetInstance())
    {
        pad->SetIsInterfaceControl(true);
    }
    repeat = kMenuPadRepeat;
    if (cursor != nullptr)
    {
        qormath::Vec3<float> position = cursor->GetPosition3D(true);
        position.z = height;
        cursor->SetPosition3D(position, true);
    }
}

bool MenuPadHasInterfaceControl()
{
    qorcore::CBaseInputGamepad* pad = qorcore::CGlobalGamepadGetInstance();
    return pad != nullptr && pad->IsInterfaceControl();
}

bool MenuKeyPressed(uint8_t key)
{
    qorcore::CBaseInputKeyboard* keyboard = qorcore::CGlobalKeyboardGetInstance();
    return keyboard != nullptr && keyboard->IsVKey(key, kMenuKeyPressed);
}

bool MenuCheatOn()
{
    CAppConfig* config = CAppConfig::GetExisting();
    return config != nullptr && config->IsCheatOn();
}

void MenuDriveDarkOverlay(float phase)
{
    if (g_pGame != nullptr)
    {
        LogicSetDimOverlay(phase);
    }
}

} // namespace qorgame
