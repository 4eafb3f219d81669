#pragma once
// What the tests of the in-game panel's frame share: a journal of what the scripted widgets, models, zones, cursor,
// labels, scene, episode, animation, dialogue window and notices were asked, and the panel over them with the
// recording logic windows and a game object with recording windows.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <functional>
#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

#include "app/AppConfig.h"
#include "app/EngineGlobals.h"
#include "engine/gui/GuiTestSupport.h"
#include "engine/objects/ScriptedMouse.h"
#include "gui/GUILabel.h"
#include "input/BaseInputGamepad.h"
#include "input/InputKeyboardWinClassic.h"
#include "logic/LogicGlobals.h"
#include "objects/ObjectRenderSystem.h"
#include "objects/StaticObject3D.h"
#include "objects/TriangleObject3D.h"
#include "play/Logic.h"
#include "render/BaseRenderSystem.h"
#include "render/Texture.h"
#include "saves/InfoPlayer.h"
#include "scene/BaseBack.h"
#include "shell/Game.h"
#include "shell/GamePanel.h"
#include "shell/GamePanelAnim.h"
#include "shell/GamePanelCompanions.h"
#include "support/EpisodFakes.h"
#include "support/PlayLinkFakes.h"
#include "support/RecordingBonusGame.h"
#include "support/RecordingShellWindow.h"

namespace frametest
{

using qorgame::Vec3f;


inline std::vector<std::string>& FrameJournal()
{
    static std::vector<std::string> journal;
    return journal;
}

inline std::string FrameNarrow(const std::wstring& text)
{
    return std::string(text.begin(), text.end());
}

inline void JournalNote(const std::string& line)
{
    FrameJournal().push_back(line);
}

// The journal since the last call, joined with "; ".
inline std::string FrameTake()
{
    std::string out;
    for (const std::string& line : FrameJournal())
    {
        out += (out.empty() ? "" : "; ") + line;
    }
    FrameJournal().clear();
    return out;
}

// Two blank arrow pictures for the panel and a textured mesh for each model, so that the picture a model is
// given can be read back from it.
inline void GiveArrowPictures(CGamePanel& panel, qorcore::CTexture& own,
                       std::initializer_list<qorgame::CStaticObject3D*> models)
{
    qorcore::CBaseRenderSystem* rs = qorgame::GetObjectRenderSystem();
    ASSERT_NE(rs, nullptr);
    // Each model starts with a picture of its own (own), as a loaded model does.
    for (qorcore::CTexture* texture : {panel.m_texArrows.get(), panel.m_texArrowsSystem.get(), &own})
    {
        ASSERT_TRUE(rs->CreateTexture(*texture, 2, 2, qorcore::QOR_IMAGE_FORMAT_B8G8R8A8, nullptr, QOR_USAGE_DEFAULT, false,
                                      false));
    }
    qormath::Rect2<float> rect;
    rect.right = 2.0f;
    rect.bottom = -1.0f;
    for (qorgame::CStaticObject3D* model : models)
    {
        ASSERT_TRUE(rs->CreateMesh(model->GetMesh(), rect, own));
    }
}

// Whether the model's first picture is that texture.
inline bool HasPicture(qorgame::CStaticObject3D& model, const qorcore::CTexture& texture)
{
    qorcore::CTexture shown;
    return model.GetMesh().GetTexture(0, 0, shown) && shown.Equal(texture);
}

inline bool FrameHas(const std::string& text, const std::string& part)
{
    return text.find(part) != std::string::npos;
}

// A widget whose click and pick the test sets; updates, draws (with opacity) and state clears are journalled.
class CFrameWidget : public qorgame::CGUIBaseObject
{
public:
    explicit CFrameWidget(const wchar_t* name) { SetName(name); }
    bool Render() override
    {
        char alpha[16];
        std::snprintf(alpha, sizeof(alpha), "%.2f", static_cast<double>(m_alpha));
        JournalNote("draw " + FrameNarrow(GetName()) + (m_alpha < 1.0f ? std::string(" ") + alpha : ""));
        return true;
    }
    int32_t Update(float, qorgame::CMouseCursor*) override
    {
        JournalNote("update " + FrameNarrow(GetName()));
        return 0;
    }
    uint32_t GetEvent() override { return clicked ? 0x10u : 0u; }
    void ClearState() override { clicked = false; }
    bool TestPickCursor(qorgame::CMouseCursor*, bool, int32_t) override { return picked; }
    void SetAlpha(float alpha) override { m_alpha = alpha; }

    bool clicked = false;
    bool picked = false;
    float m_alpha = 1.0f;
};

class CFrameModel : public qorgame::CStaticObject3D
{
public:
    explicit CFrameModel(const wchar_t* name) { SetName(name); }
    bool Render() override
    {
        JournalNote("draw " + FrameNarrow(GetName()));
        return true;
    }
};

// A zone whose hit the test sets.
class CFrameZone : public qorgame::CTriangleObject3D
{
public:
    bool PickOrthoPointY(const Vec3f&, int32_t) override { return hit; }
    bool hit = false;
};

// As the game's cursor: the picture last set is the one shown, and a set with `play` restarts its animation
// ("cursor <name>" in the journal). `Frame` models the application's frame: the default cursor back before the
// game update, then the panel's cursor update.
class CFrameCursor : public qorgame::CMouseCursor
{
public:
    bool SetRenderCursor(const wchar_t* name, bool play) override
    {
        shown = FrameNarrow(name);
        if (play)
        {
            JournalNote("cursor " + shown);
        }
        return true;
    }
    std::string Frame(CGamePanel& panel, float dt)
    {
        SetRenderCursor(L"cur_def", false);
        panel.UpdateCursor(dt, this);
        return shown;
    }
    std::string shown;
    void SetVisible(bool visible) override { JournalNote(visible ? "cursor shown" : "cursor hidden"); }
    qormath::Vec3<float> GetPosition3D(bool) override { return position; }
    qormath::Vec3<float> position{100.0f, 0.0f, -200.0f};
};

class CFrameLabel : public qorgame::CGUILabel
{
public:
    bool Render() override
    {
        char alpha[16];
        std::snprintf(alpha, sizeof(alpha), "%.2f", static_cast<double>(m_alpha));
        JournalNote("draw " + FrameNarrow(GetName()) + (m_alpha < 1.0f ? std::string(" ") + alpha : ""));
        return true;
    }
    void SetAlpha(float alpha) override { m_alpha = alpha; }
    float m_alpha = 1.0f;
    bool SetText(const wchar_t* text) override
    {
        shown = text;
        return true;
    }
    bool SetColorText(const SRGBColor& value) override
    {
        colour = value;
        return true;
    }
    std::wstring shown;
    SRGBColor colour{0.0f, 0.0f, 0.0f, 0.0f};
};

class CFrameScene : public qortest::CRecordingEpisodLevel
{
public:
    CFrameScene() : CRecordingEpisodLevel(L"e8back.xml", nullptr) {}
    bool RunAction(const std::wstring& name, int32_t, const qorgame::SLogicAction*, uint32_t,
                   qorgame::SLogicAction*) override
    {
        JournalNote("scene " + FrameNarrow(name));
        return true;
    }
    bool TestCloseButton(qorgame::CMouseCursor*) override { return overClose; }
    bool GetHeldItemOffset(float& offset) override
    {
        offset = heldOffset;
        return heldOffset != 0.0f;
    }
    bool overClose = false;
    float heldOffset = 0.0f;
};

class CFrameEpisod : public qortest::CRecordingEpisod
{
public:
    CFrameEpisod() : CRecordingEpisod(nullptr) {}
    int32_t GetState() override { return state; }
    int32_t GetNextState() override { return next < 0 ? state : next; }
    bool IsTopLevelUnlocked() override { return allowsHints; }
    int32_t GetActiveLevelsCount() override { return scenes; }
    bool DrawsHeldItem() override { return drawsHeld; }
    bool drawsHeld = false;
    int32_t state = 1;
    int32_t next = -1;
    bool allowsHints = true;
    int32_t scenes = 1;
};

// The animated buttons as the panel drives them.
class CFrameAnim : public CGamePanelAnim
{
public:
    bool IsCursorOverButtons(qorgame::CMouseCursor*, bool, bool, bool, CSceneEpisodeLink*) override { return over; }
    void UpdateButtons(float, qorgame::CMouseCursor*, CSceneEpisodeLink*, const std::wstring& target, bool,
                       int32_t) override
    {
        JournalNote("buttons [" + FrameNarrow(target) + "]");
    }
    void UpdateSwayObjects(float) override {}
    void RenderBack() override { JournalNote("anim"); }
    void RenderTop() override {}
    void RenderDiaryButton(CSceneEpisodeLink*) override {}
    void RenderMapButton(CSceneEpisodeLink*) override {}
    void RenderHintDisplay(bool show, qorgame::CBaseObject*, float total, float) override
    {
        JournalNote(std::string("hint display ") + (show ? "on " : "off ") + std::to_string(static_cast<int>(total)));
    }
    void RenderSkipDisplay(bool show, qorgame::CBaseObject*, float total, float) override
    {
        JournalNote(std::string("skip display ") + (show ? "on " : "off ") + std::to_string(static_cast<int>(total)));
    }
    bool over = false;
};

// The dialogue window: its frame and drawing are journalled.
class CFrameDialogWindow : public qortest::CRecordingShellWindow, public CShellDialogWindow
{
public:
    void SetLook(int32_t) override {}
    void ShowCue(const std::wstring&, int32_t) override {}
    void TakeDialog(const std::shared_ptr<CDialog>&) override {}
    bool IsFinished() override { return false; }
    int32_t Update(float, qorgame::CMouseCursor*) override
    {
        JournalNote("dialog update");
        return 0;
    }
    bool Render() override
    {
        JournalNote("dialog draw");
        return true;
    }
};

class CFrameNotice : public CGamePanelStandInMagicMachineNotice
{
public:
    bool IsCursorOverItems(qorgame::CMouseCursor*) override { return over; }
    bool over = false;
};

class CFrameRadiusMouse : public objtest::CScriptedMouse
{
public:
    void SetRadiusTouchPick(float value, bool) override { radius = value; }
};

class GamePanelFrameTest : public guitest::GuiTest
{
protected:
    void SetUp() override
    {
        GuiTest::SetUp();
        FrameJournal().clear();
        logic = std::make_unique<CLogic>();
        g_pCurrentLogic = logic.get();
        logic->m_pDnevnik = diary = std::make_shared<CRecordingLogicDnevnik>(L"diary", &logicJournal);
        logic->m_pHintMenu = hintMenu = std::make_shared<CRecordingLogicHintMenu>(&logicJournal);
        logic->m_pHelpMessageWindow = help =
            std::make_shared<CRecordingLogicHelpMessageWindow>(L"help", &logicJournal);

        panel = std::make_unique<CGamePanel>();
        panel->m_pBMenu = &menu;
        panel->m_pBHint = &hint;
        panel->m_pBHintDisable = &hintOff;
        panel->m_pBSkip = &skip;
        panel->m_pBSkipDisable = &skipOff;
        panel->m_pBReload = &reload;
        panel->m_pBMove = &move;
        panel->m_pNotReadyHint = &notReadyHint;
        panel->m_pNotReadySkip = &notReadySkip;
        panel->m_fGearRate = 18.0f;
        episode.vPtrActiveLevels.push_back(&scene);
        panel->SetEpisode(&episode);
        qorgame::GetCurrentPlayer().Difficulty = qorgame::SDifficultyInfo();
        // Fully recharged.
        g_fHintRechargeTimer = g_fHogHintRechargeTimer = g_fSkipRechargeTimer = 1000.0f;
    }
    void TearDown() override
    {
        episode.vPtrActiveLevels.clear();
        panel.reset();
        game.reset();
        qortest::ShellWindowJournal() = nullptr;
        g_pCurrentLogic = nullptr;
        logic.reset();
        g_pBackArrowZone = nullptr;
        g_pCurrentCursor = nullptr;
        qorgame::DebugSkipMode = 0;
        g_fHintRechargeTimer = g_fHogHintRechargeTimer = g_fSkipRechargeTimer = 0.0f;
        g_fTimeSinceHint = 1000.0f;
        g_bSimulatedClick = false;
        qorgame::GetCurrentPlayer().Clear();
        GuiTest::TearDown();
    }

    // A game object with recording windows for the message, the pause menu and the dialogue.
    void MakeGame()
    {
        qortest::ShellWindowJournal() = &windows;
        g_pCurrentLogic = nullptr;
        game = std::make_unique<CGame>();
        g_pCurrentLogic = logic.get();
        for (const wchar_t* name : {L"GameMsgWindow", L"EscWindow"})
        {
            game->m_windowFactory.RegisterObject<qortest::CRecordingShellWindow>(name);
            ASSERT_TRUE(game->RegisterWindowPr(name, name, 0x90009, 0, 0));
            ASSERT_TRUE(game->LoadWindowPr(game->GetWindowInfo(name)));
        }
        game->m_windowFactory.RegisterObject<CFrameDialogWindow>(L"DialogInterface");
        ASSERT_TRUE(game->RegisterWindowPr(L"DialogInterface", L"DialogInterface", 0x90009, 0, 0));
        ASSERT_TRUE(game->LoadWindowPr(game->GetWindowInfo(L"DialogInterface")));
    }
    std::string WindowLines()
    {
        std::string out;
        for (const std::wstring& line : windows.lines)
        {
            if (line.find(L"SetKeys") != std::wstring::npos)
            {
                out += FrameNarrow(line) + "; ";
            }
        }
        windows.lines.clear();
        return out;
    }
    void CloseAll()
    {
        for (const wchar_t* name : {L"GameMsgWindow", L"EscWindow"})
        {
            game->CloseWindow(name);
        }
    }

    std::unique_ptr<CLogic> logic;
    std::vector<std::wstring> logicJournal;
    std::shared_ptr<CRecordingLogicDnevnik> diary;
    std::shared_ptr<CRecordingLogicHintMenu> hintMenu;
    std::shared_ptr<CRecordingLogicHelpMessageWindow> help;
    std::unique_ptr<CGame> game;
    qortest::SShellWindowJournal windows;
    CFrameWidget menu{L"BMenu"}, hint{L"BHint"}, hintOff{L"BHintDisable"}, skip{L"BSkip"}, skipOff{L"BSkipDisable"};
    CFrameWidget reload{L"BReload"}, move{L"B_Move"}, notReadyHint{L"NotReadyHint"}, notReadySkip{L"NotReadySkip"};
    CFrameScene scene;
    CFrameEpisod episode;
    std::unique_ptr<CGamePanel> panel;
};

} // namespace frametest
