#pragma once
// What the tests of the game's windows share: the recording render system with the windows' forms written below its
// data root (the dim model among them), a logic published as the current one, the recording sound system and input
// layer, the settings file in the temporary folder, and the game object with the test's window makers, registered
// from the shell's table so that the shell binds the windows' commands. The pointer is a mouse. A fixture adds its
// forms and texts, its makers and what it installs around the game through the hooks.

#include <gtest/gtest.h>

#include <filesystem>
#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

#include "app/AppGlobals.h"
#include "core/DebugLog.h"
#include "engine/gui/GuiTestSupport.h"
#include "input/BaseInputGamepad.h"
#include "input/InputKeyboardWinClassic.h"
#include "input/InputMouseWinClassic.h"
#include "input/InputPlatformNull.h"
#include "logic/LogicGlobals.h"
#include "objects/MouseCursor.h"
#include "play/Logic.h"
#include "resources/BaseResourcesManager.h"
#include "saves/InfoPlayer.h"
#include "shell/Game.h"
#include "shell/ShellWindows.h"
#include "sound/GameSoundSystem.h"
#include "support/TempDir.h"
#include "text/TextManager.h"

namespace wintest
{

// A frame: a hundredth of a second, so the appear animation takes 63 frames and the disappear animation 45.
constexpr float kFrame = 0.01f;
constexpr int kAppearFrames = 63;
constexpr int kDisappearFrames = 45;

// The sounds played, by name.
class CRecordingWindowSounds : public qorgame::CGameSoundSystem
{
public:
    bool Play(const std::wstring& name, float, bool) override
    {
        played.push_back(name);
        return true;
    }
    std::vector<std::wstring> played;
};

class WindowsTest : public guitest::GuiTest
{
protected:
    void SetUp() override
    {
        qorplatform::SetInputPlatform(&input);
        GuiTest::SetUp();
        qorcore::InitAllDebugSystemForConsole();
        WriteMesh("i_game_panel.qorm", qormeshwriter::EMeshFormat::Model, {objtest::OneTriangleModel("S_ScreenAlpha")});
        WriteWindowData();
        qorgame::GetCurrentPlayer().Clear();
        logic = std::make_unique<CLogic>();
        g_pCurrentLogic = logic.get();
        SetLogicGameSoundSystem(&sounds);
        savedSettingsPath = g_sUserSettingsPath;
        g_sUserSettingsPath = dir.Wide("gameini.xml");
        BeforeGame();

        game = std::make_unique<CGame>();
        InstallMakers();
        ASSERT_TRUE(game->RegisterWindows());
        qorcore::CBaseInputMouse* mouse = qorcore::CGlobalMouseGetInstance();
        qorcore::SUpdatePointerInfo info{0, 0, 0, qorcore::kPointerRelease};
        mouse->OnPointer(&info);
        mouse->Update();
        mouse->ClearStateButtons(true);
        BeforeFirstFrame();
        Frame();
    }
    void TearDown() override
    {
        game.reset();
        AfterGame();
        GetShellWindowMakers().clear();
        g_pCurrentLogic = nullptr;
        logic.reset();
        SetLogicGameSoundSystem(nullptr);
        g_sUserSettingsPath = savedSettingsPath;
        qorgame::GetCurrentPlayer().Clear();
        qorgame::CGlobalTextManagerGetInstance()->Release();
        qorcore::GlobalMouseDestroy();
        qorcore::GlobalKeyboardDestroy();
        ReleaseInput();
        GuiTest::TearDown();
        qorplatform::SetInputPlatform(nullptr);
        qorcore::DestroyGlobalDebugLogs();
    }

    // The hooks, in the order they run: the forms and texts; what stands before the game is made; the makers (the
    // game exists); the input before the first frame. At the end: what goes once the game is gone, and the input
    // devices beside the mouse and keyboard.
    virtual void WriteWindowData() {}
    virtual void BeforeGame() {}
    virtual void InstallMakers() = 0;
    virtual void BeforeFirstFrame() {}
    virtual void AfterGame() {}
    virtual void ReleaseInput() {}

    // A form below "data\interface\windows" with these components, after the fixture's form properties.
    void WriteForm(const std::string& file, const std::string& components)
    {
        const std::string path = dir / ("game/data/interface/windows/" + file);
        std::filesystem::create_directories(std::filesystem::path(path).parent_path());
        ASSERT_TRUE(qortest::WriteFileBytes(path, "<Form Name='" + file + "'>" + formProperties + "<Component>" +
                                                      components + "</Component></Form>"));
        qorfile::CGlobalResourcesManagerGetInstance()->ClearCache();
    }
    // The text manager holds only these texts.
    static void LoadTexts(const std::string& xml)
    {
        TiXmlDocument document;
        document.Parse(xml.c_str());
        qorgame::CGlobalTextManagerGetInstance()->Release();
        qorgame::CGlobalTextManagerGetInstance()->Load(document.RootElement());
    }

    // One input frame: keys that went down, a pad button released and a pad button held.
    void Frame(std::initializer_list<unsigned char> keys = {}, int padReleased = 0, int padHeld = 0)
    {
        input.keys.fill(0);
        for (unsigned char key : keys)
        {
            input.keys[key] = 0x80;
        }
        qorcore::CGlobalKeyboardGetInstance()->PreCallbacksUpdate();
        qorcore::CGlobalKeyboardGetInstance()->Update();
        qorcore::CBaseInputGamepad* gamepad = qorcore::CGlobalGamepadGetInstance();
        gamepad->ClearStateButtons(true);
        if (padReleased != 0)
        {
            gamepad->SetStateButton(static_cast<unsigned char>(padReleased), 4, true);
        }
        if (padHeld != 0)
        {
            gamepad->SetStateButton(static_cast<unsigned char>(padHeld), 2, true);
        }
    }
    // Frames of a window with the cursor and no input.
    void Run(qorgame::CGUIForm& window, int frames, float dt = kFrame)
    {
        Frame();
        for (int i = 0; i < frames; ++i)
        {
            window.Update(dt, &cursor);
        }
    }

    std::string formProperties;
    qorplatform::CInputPlatformNull input;
    std::unique_ptr<CLogic> logic;
    std::unique_ptr<CGame> game;
    CRecordingWindowSounds sounds;
    qorgame::CMouseCursor cursor;
    std::wstring savedSettingsPath;
};

} // namespace wintest
