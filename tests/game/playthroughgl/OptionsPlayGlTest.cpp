// The pause menu's options in a running game, clicked by name: a volume dragged and then cancelled comes back, live
// and in the settings file; the language turned to "de" and applied changes the panel's menu button and the file,
// and is the language of the next start.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "GameWiring.h"
#include "app/AppGlobals.h"
#include "gui/GUIButton.h"
#include "gui/GUISlayder.h"
#include "menus/OptionsMenu.h"
#include "shell/GamePanel.h"
#include "shell/GamePanelLinks.h"
#include "support/DemoGame.h"
#include "support/PlayThrough.h"

#include "DemoSteps.h"

namespace
{
// The panel's reset button's words, which its texts give in the chosen language (the menu, hint and skip buttons show
// their words as pictures).
std::wstring ResetButtonText()
{
    auto* button =
        dynamic_cast<qorgame::CGUIButton*>(qortest::CPlayThrough::FindWidget(GetLogicGamePanel(), L"BReload"));
    return button != nullptr ? button->GetText() : L"";
}

// From the running game through the panel's menu button and the pause menu into the options.
void OpenOptions(qortest::CPlayThrough& play)
{
    ASSERT_TRUE(play.ClickWidget(GetLogicGamePanel(), L"BMenu"));
    ASSERT_TRUE(play.RunUntil(40, [] { return CGame::IsWindowOpen(L"EscWindow"); }));
    ASSERT_TRUE(play.Wait(20));
    ASSERT_TRUE(play.ClickWidget(L"EscWindow", L"BOptions"));
    ASSERT_TRUE(play.RunUntil(40, [] { return CGame::IsWindowOpen(qorgame::COptionsMenu::kWindowName); }));
    auto options = CGame::GetWindow<qorgame::COptionsMenu>(qorgame::COptionsMenu::kWindowName);
    ASSERT_TRUE(play.RunUntil(40, [&] { return options->GetShowState() == qorgame::COptionsMenu::kShowStill; }));
}

// Until the options window has gone and the pause menu is back, then the pause menu's Continue.
void CloseToGame(qortest::CPlayThrough& play)
{
    ASSERT_TRUE(play.RunUntil(60, [] { return CGame::IsWindowOpen(L"EscWindow"); }));
    ASSERT_TRUE(play.Wait(20));
    ASSERT_TRUE(play.ClickWidget(L"EscWindow", L"BContinue"));
    ASSERT_TRUE(play.RunUntil(60, [] { return !g_pGame->IsModalWindowOpen(); }));
}

// The value of the element `key` in the settings file's text, empty when missing.
std::string SettingValue(const std::string& settings, const std::string& key)
{
    const size_t name = settings.find("<" + key + " ");
    const size_t value = name == std::string::npos ? name : settings.find("Value=\"", name);
    if (value == std::string::npos)
    {
        return "";
    }
    const size_t start = value + 7;
    return settings.substr(start, settings.find('"', start) - start);
}
} // namespace

TEST(PlayThroughGl, OptionsVolumesCancelledAndLanguageApplied)
{
    const std::filesystem::path root = qortest::DataRootDir();
    ASSERT_FALSE(root.empty()) << "QOR_DATA_ROOT is not set";
    InstallGameWiring();
    {
        demoplay::CRunLog log;
        qortest::CPlayThrough play(root);
        ASSERT_TRUE(play.Start());
        ASSERT_TRUE(play.SkipToMainMenu());
        demoplay::PlayIntoHall(play, "");
        ASSERT_FALSE(HasFatalFailure());
        ASSERT_NE(GetLogicGamePanel(), nullptr);
        EXPECT_EQ(ResetButtonText(), L"Reset");

        // The music volume dragged to the slider's left end acts at once; Cancel puts it back.
        const float music = g_fMusikVolume;
        const float sound = g_fSoundVolume;
        ASSERT_GT(music, 0.2f);
        OpenOptions(play);
        ASSERT_FALSE(HasFatalFailure());
        auto* slider = dynamic_cast<qorgame::CGUISlayder*>(
            qortest::CPlayThrough::Widget(qorgame::COptionsMenu::kWindowName, L"SlayderMusik"));
        ASSERT_NE(slider, nullptr);
        const qortest::CPlayThrough::Point thumb = qortest::CPlayThrough::WidgetPoint(slider->GetBegunok());
        const qormath::Rect2<float> track = slider->GetRectTrigger(qorgame::kCoordUnits3D, 1);
        const qortest::CPlayThrough::Point left =
            qortest::CPlayThrough::PlanePoint(track.left - 40.0f, (track.top + track.bottom) / 2.0f);
        ASSERT_TRUE(play.Drag(thumb, left));
        EXPECT_LT(g_fMusikVolume, 0.05f) << "the music volume follows the slider";
        EXPECT_EQ(g_fSoundVolume, sound);
        play.Screen("playthrough-options-music-down.png");
        ASSERT_TRUE(play.ClickWidget(qorgame::COptionsMenu::kWindowName, L"BCancel"));
        CloseToGame(play);
        ASSERT_FALSE(HasFatalFailure());
        EXPECT_EQ(g_fMusikVolume, music);
        EXPECT_EQ(g_fSoundVolume, sound);
        // The window's closing writes the live volumes, which Cancel has put back.
        const std::string settings = qortest::ReadWholeFile(play.harness.UserFolder() / "gameini.xml");
        EXPECT_EQ(SettingValue(settings, "MusikVolume"), std::to_string(music)) << settings;
        EXPECT_EQ(SettingValue(settings, "SoundVolume"), std::to_string(sound)) << settings;
        play.Screen("playthrough-options-cancelled.png");

        // The language: an arrow turns it to "de"; Apply switches the texts and writes the setting.
        OpenOptions(play);
        ASSERT_FALSE(HasFatalFailure());
        play.Screen("playthrough-options-en.png");
        auto options = CGame::GetWindow<qorgame::COptionsMenu>(qorgame::COptionsMenu::kWindowName);
        const std::vector<std::wstring>& languages = options->GetLanguages();
        const auto german = std::find(languages.begin(), languages.end(), L"de");
        ASSERT_NE(german, languages.end());
        ASSERT_GE(options->GetLanguageIndex(), 0);
        ASSERT_EQ(languages.at(static_cast<size_t>(options->GetLanguageIndex())), L"en");
        // The arrow on the side where "de" stands in the configured order.
        const bool toTheLeft = german - languages.begin() < options->GetLanguageIndex();
        ASSERT_TRUE(play.ClickWidget(qorgame::COptionsMenu::kWindowName, toTheLeft ? L"BLangMinus" : L"BLangPlus"));
        EXPECT_EQ(options->GetLanguages().at(static_cast<size_t>(options->GetLanguageIndex())), L"de");
        play.Screen("playthrough-options-de-chosen.png");
        ASSERT_TRUE(play.ClickWidget(qorgame::COptionsMenu::kWindowName, L"BApply"));
        CloseToGame(play);
        ASSERT_FALSE(HasFatalFailure());
        EXPECT_EQ(g_sLanguage, L"de");
        EXPECT_EQ(ResetButtonText(), L"Neustart");
        play.Screen("playthrough-options-de-panel.png");
        EXPECT_EQ(SettingValue(qortest::ReadWholeFile(play.harness.UserFolder() / "gameini.xml"), "TempLanguage"),
                  "de");

        // The window belongs to the game, which releases it as the program stops.
        options.reset();
        play.harness.Stop();

        // The next start, on the same per-user folder, speaks the language chosen.
        ASSERT_TRUE(play.Start());
        EXPECT_EQ(g_sLanguage, L"de") << "the language chosen last, at the next start";
        ASSERT_TRUE(play.SkipToMainMenu());
        auto* playButton = dynamic_cast<qorgame::CGUIButton*>(
            qortest::CPlayThrough::Widget(qorgame::CMainMenu::kWindowName, L"B_play"));
        ASSERT_NE(playButton, nullptr);
        EXPECT_EQ(playButton->GetText(), L"Spielen");
        play.Screen("playthrough-options-de-restart.png");
        play.harness.Stop();
        log.Check();
    }
    RemoveGameWiring();
}
