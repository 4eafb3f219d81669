// The goal notice over the recording render system: its countdown as a timeline, the clicks, what it draws for new
// and completed goals, its texts and icon, the bottom-left anchoring and the refusals. Widgets and animations are
// test objects made by the notice's own loading; everything else is the notice's code.

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "app/AppGlobals.h"
#include "core/DebugLog.h"
#include "engine/gui/GuiTestSupport.h"
#include "input/InputMouseWinClassic.h"
#include "input/InputPlatformNull.h"
#include "interface/TaskMove.h"
#include "logic/LogicGlobals.h"
#include "play/Logic.h"
#include "shell/Game.h"
#include "shell/ShellWindows.h"
#include "sound/GameSoundSystem.h"
#include "support/LogCapture.h"
#include "text/TextManager.h"

using namespace guitest;
using qorgame::CTaskMove;

namespace
{

constexpr float kGoalWindowWidth = 300.0f;

class CGoalSounds : public qorgame::CGameSoundSystem
{
public:
    bool Play(const std::wstring& name, float, bool) override
    {
        played.push_back(Narrow(name));
        return true;
    }
    std::vector<std::string> played;
};

// Reports the window's width and the click the test sets, until its state is cleared.
class CGoalBack : public qorgame::CGUIBackground
{
public:
    using CGUIBackground::CGUIBackground;
    qormath::Rect2<float> GetRectRender(int32_t, int32_t) override
    {
        qormath::Rect2<float> rect;
        rect.width = NameOf(this) == "Window" ? kGoalWindowWidth : 40.0f;
        return rect;
    }
    bool Render() override
    {
        Journal().push_back("back " + NameOf(this));
        return true;
    }
    int32_t Update(float, qorgame::CMouseCursor*) override { return 0; }
    uint32_t GetEvent() override { return clicked ? qorgame::kGuiMouseUp : 0u; }
    void ClearState() override { clicked = false; }
    bool clicked = false;
};

class CGoalLabel : public qorgame::CGUILabel
{
public:
    using CGUILabel::CGUILabel;
    bool Render() override
    {
        Journal().push_back("label " + NameOf(this));
        return true;
    }
};

// An animation that loads unless its properties say fail='1', and notes what the notice does with it.
class CGoalAnim : public CMaxAnim2
{
public:
    bool Load(TiXmlElement* properties, const std::wstring& path, uint32_t) override
    {
        file = Narrow(path);
        const char* fail = properties->Attribute("fail");
        return fail == nullptr;
    }
    void Play(int32_t mode, int32_t flag, bool first, bool second) override
    {
        EXPECT_EQ(mode, 0);
        EXPECT_EQ(flag, 0);
        EXPECT_TRUE(first && second);
        ++plays;
    }
    int32_t Update(float, qorgame::CMouseCursor* cursor) override
    {
        EXPECT_EQ(cursor, nullptr);
        ++updates;
        return 0;
    }
    bool Render() override
    {
        Journal().push_back("anim");
        return true;
    }
    void SetModelTexture(int32_t, int32_t, const qorcore::CTexture&) override { ++textures; }
    std::string file;
    int plays = 0;
    int updates = 0;
    int textures = 0;
};

class CTestTaskMove : public CTaskMove
{
public:
    CGoalAnim& Anim(size_t element) { return static_cast<CGoalAnim&>(*GetItems()[element].pAnim); }

protected:
    std::unique_ptr<CMaxAnim2> MakeAnimation() override { return std::make_unique<CGoalAnim>(); }
    qorgame::CGUIBaseObject* MakeGUIElement(TiXmlElement* element, bool root, uint32_t flags) override
    {
        std::unique_ptr<qorgame::CGUIBaseObject> widget;
        if (element->ValueStr() == "Background")
        {
            widget = std::make_unique<CGoalBack>(this);
        }
        else if (element->ValueStr() == "Label")
        {
            widget = std::make_unique<CGoalLabel>(this);
        }
        else
        {
            return CTaskMove::MakeGUIElement(element, root, flags);
        }
        return widget->Load(element, L"", L"", L"", flags) ? widget.release() : nullptr;
    }
};

// A goal book that notes how it was opened.
class CGoalBook : public qorgame::CGUIForm, public CShellShowFlagWindow
{
public:
    void Show(bool flag) override
    {
        ++shown;
        lastFlag = flag;
    }
    static inline int shown = 0;
    static inline bool lastFlag = true;
};

const char* const kGoalWidgets =
    "<Background Name='Window'/><Background Name='ICO'/><Background Name='CloseWindow'/><Label Name='TaskText'/>"
    "<Label Name='TaskTitle'/><Background Name='ICOTop'/><Background Name='ICOFin'/>";
const wchar_t* const kGoalPath = L"data\\interface\\sidebarwindow\\taskmovemenu.xml";

std::string GoalAnims(const std::vector<std::string>& names)
{
    std::string xml = "<Objects>";
    for (const std::string& name : names)
    {
        xml += name == "fail" ? "<MaxAnim2 Name='fail'><Properties fail='1'/></MaxAnim2>"
                              : "<MaxAnim2 Name='" + name + "'><Properties/></MaxAnim2>";
    }
    return xml + "</Objects>";
}

class GoalNotice : public GuiTest
{
protected:
    std::unique_ptr<qorcore::CRenderSystemWinClassic> MakeRenderSystem() override
    {
        return std::make_unique<CTextureNotes>();
    }
    // The recording render system that also notes the textures asked for.
    class CTextureNotes : public objtest::CRecordingObjectRenderSystem
    {
    public:
        using CRecordingObjectRenderSystem::LoadTexture;
        bool LoadTexture(const wchar_t* name, qorcore::CTexture& texture, uint32_t flags, ED3D_USAGE usage) override
        {
            textures.push_back(Narrow(name) + " " + std::to_string(flags));
            return CRecordingObjectRenderSystem::LoadTexture(name, texture, flags, usage);
        }
        std::vector<std::string> textures;
    };

    void SetUp() override
    {
        qorcore::InitAllDebugSystemForConsole();
        qorplatform::SetInputPlatform(&input);
        GuiTest::SetUp();
        saved[0] = FovX;
        saved[1] = FovY;
        savedInsets = ScreenInsets;
        Screen(1366.0f, 768.0f);
        ScreenInsets.left = 85.0f;
        SetLogicGameSoundSystem(&sounds);
        WriteGoalForm(GoalAnims({"ICO", "ICOFin", "fail", "a4"}));
        std::string xml = "<texts><group Name='k_goal'>";
        for (const char* key : {"t_goal_new", "t_goal_chek", "t_title_005"})
        {
            xml += std::string("<phrase Name='") + key + "' text='" + key + " en'/>";
        }
        TiXmlDocument document;
        document.Parse((xml + "</group></texts>").c_str());
        qorgame::CGlobalTextManagerGetInstance()->Release();
        qorgame::CGlobalTextManagerGetInstance()->Load(document.RootElement());
        CGoalBook::shown = 0;
    }
    void TearDown() override
    {
        qorgame::DebugSkipMode = 0;
        SetLogicGameSoundSystem(nullptr);
        FovX = saved[0];
        FovY = saved[1];
        ScreenInsets = savedInsets;
        qorgame::CGlobalTextManagerGetInstance()->Release();
        qorcore::GlobalMouseDestroy();
        GuiTest::TearDown();
        qorplatform::SetInputPlatform(nullptr);
    }
    static void Screen(float width, float height)
    {
        FovX = width;
        FovY = height;
    }
    void WriteGoalForm(const std::string& objects)
    {
        const std::filesystem::path path = dir / "game/data/interface/sidebarwindow/taskmovemenu.xml";
        std::filesystem::create_directories(path.parent_path());
        ASSERT_TRUE(qortest::WriteFileBytes(path.string(), std::string("<Form Name='taskmovemenu.xml'><Component>") +
                                                               kGoalWidgets + "</Component>" + objects + "</Form>"));
        qorfile::CGlobalResourcesManagerGetInstance()->ClearCache();
    }
    std::unique_ptr<CTestTaskMove> Load()
    {
        auto notice = std::make_unique<CTestTaskMove>();
        EXPECT_TRUE(notice->Load(kGoalPath, 0x1));
        return notice;
    }
    static CGoalBack& Back(qorgame::CGUIForm& form, const wchar_t* name)
    {
        return dynamic_cast<CGoalBack&>(*form.GetChild(name));
    }
    static std::string LabelText(qorgame::CGUIForm& form, const wchar_t* name)
    {
        return Narrow(dynamic_cast<qorgame::CGUILabel&>(*form.GetChild(name)).GetText());
    }
    CTextureNotes& Textures() { return static_cast<CTextureNotes&>(*rs); }

    qorplatform::CInputPlatformNull input;
    CGoalSounds sounds;
    float saved[2] = {0.0f, 0.0f};
    SScreenInsets savedInsets;
};

TEST_F(GoalNotice, CountdownTimelineAtTwentyStepsASecond)
{
    auto notice = Load();
    ASSERT_TRUE(notice->ShowGoal(L"g005", true));
    // The time of the first step that saw each event.
    float slidIn = -1.0f, opened = -1.0f, closed = -1.0f, animated = -1.0f, hidden = -1.0f;
    const float shownX = notice->GetNotice().m_vecElements[0].vShown.x;
    for (int step = 1; step <= 100 && hidden < 0.0f; ++step)
    {
        const float t = step * 0.05f;
        notice->UpdateNotice(0.05f, nullptr, L"");
        for (const std::string& sound : sounds.played)
        {
            (sound == "I_Zadanie_open" ? opened : closed) = t;
        }
        sounds.played.clear();
        if (slidIn < 0.0f && std::fabs(Back(*notice, L"Window").GetPosition3D().x - shownX) < 1e-3f)
        {
            slidIn = t;
        }
        if (animated < 0.0f && notice->Anim(7).plays > 0)
        {
            animated = t;
        }
        if (!notice->GetVisible())
        {
            hidden = t;
        }
    }
    const float step = 0.05f + 1e-4f;
    EXPECT_NEAR(opened, 1.0f / 3.0f, step);
    EXPECT_NEAR(slidIn, 2.0f / 3.0f, step);
    EXPECT_NEAR(closed, 8.0f / 3.0f, step);
    EXPECT_NEAR(animated, 10.0f / 3.0f, step);
    EXPECT_NEAR(hidden, 4.0f, step);
    // Every loaded animation started once and ran every step of its band; the one that failed to load is gone.
    for (size_t element : {7u, 8u, 10u})
    {
        EXPECT_EQ(notice->Anim(element).plays, 1);
        EXPECT_GE(notice->Anim(element).updates, 8);
        EXPECT_EQ(notice->Anim(element).file, "game_panel_task.qorm");
    }
    EXPECT_FALSE(notice->GetItems()[9].pAnim);
    EXPECT_EQ(notice->GetItems()[9].sKind, L"fail");
    EXPECT_FLOAT_EQ(notice->GetTimeLeft(), 0.0f);
    // Hidden: further steps do nothing.
    notice->UpdateNotice(0.05f, nullptr, L"");
    EXPECT_TRUE(sounds.played.empty());
}

TEST_F(GoalNotice, ClicksOnlyBetweenOneAndFiveAndNotUnderAHintOrFastPlay)
{
    CGame game;
    game.m_windowFactory.RegisterObject<CGoalBook>(CTaskMove::kGoalBook);
    ASSERT_TRUE(game.RegisterWindowPr(CTaskMove::kGoalBook, kGoalPath, 0x90009, 0, 0));
    struct Case
    {
        const char* name;
        bool isNew;
        float timeLeft; // before the step of 0.05 s (0.075 of countdown)
        const wchar_t* hint;
        int32_t skipMode;
        bool opens;
        float after; // the remaining time after the click's step
    };
    const Case cases[] = {
        {"new, standing", true, 3.0f, L"", 0, true, 2.925f},
        {"new, still sliding in", true, 5.5f, L"", 0, false, 5.425f},
        {"new, just past five", true, 5.08f, L"", 0, false, 5.005f},
        {"new, about to animate", true, 1.07f, L"", 0, false, 0.995f},
        {"new, under a hint", true, 3.0f, L"m_hint", 0, false, 2.925f},
        {"new, fast play", true, 3.0f, L"", 2, false, 2.925f},
        {"new, skip mode 1", true, 3.0f, L"", 1, false, 2.925f},
        {"completed, standing", false, 3.0f, L"", 0, false, 1.075f},
        {"completed, under a hint", false, 3.0f, L"m_hint", 0, false, 2.925f},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        game.CloseWindow(CTaskMove::kGoalBook);
        CGoalBook::shown = 0;
        auto notice = Load();
        ASSERT_TRUE(notice->ShowGoal(L"g005", c.isNew));
        notice->SetTimeLeft(c.timeLeft);
        qorgame::DebugSkipMode = c.skipMode;
        Back(*notice, L"ICO").clicked = true;
        Back(*notice, L"Window").clicked = true;
        notice->UpdateNotice(0.05f, nullptr, c.hint);
        qorgame::DebugSkipMode = 0;
        EXPECT_EQ(CGoalBook::shown, c.opens ? 1 : 0);
        EXPECT_EQ(CGame::IsWindowOpen(CTaskMove::kGoalBook), c.opens);
        EXPECT_NEAR(notice->GetTimeLeft(), c.after, 1e-4f);
    }
    EXPECT_FALSE(CGoalBook::lastFlag);

    // A completed goal's click lands in the animation band on the next step.
    auto notice = Load();
    ASSERT_TRUE(notice->ShowGoal(L"g005", false));
    notice->SetTimeLeft(3.0f);
    Back(*notice, L"ICO").clicked = true;
    notice->UpdateNotice(0.05f, nullptr, L"");
    EXPECT_EQ(notice->Anim(7).plays, 0);
    notice->UpdateNotice(0.05f, nullptr, L"");
    EXPECT_EQ(notice->Anim(7).plays, 1);
}

TEST_F(GoalNotice, FinishMarkOnlyForCompletedGoals)
{
    for (bool isNew : {true, false})
    {
        SCOPED_TRACE(isNew ? "new" : "completed");
        auto notice = Load();
        ASSERT_TRUE(notice->ShowGoal(L"g005", isNew));
        TakeJournal();
        notice->Render();
        const std::string standing = TakeJournal();
        EXPECT_NE(standing.find("back Window"), std::string::npos);
        EXPECT_NE(standing.find("label TaskTitle"), std::string::npos);
        EXPECT_EQ(standing.find("back ICOFin") != std::string::npos, !isNew) << standing;
        EXPECT_EQ(standing.find("anim"), std::string::npos);

        notice->SetTimeLeft(0.5f);
        notice->Render();
        const std::string animating = TakeJournal();
        EXPECT_EQ(animating.find("back"), std::string::npos);
        // ICO, ICOFin and a4 loaded; the finish mark's animation draws for completed goals only.
        size_t anims = 0;
        for (size_t at = animating.find("anim"); at != std::string::npos; at = animating.find("anim", at + 1))
        {
            ++anims;
        }
        EXPECT_EQ(anims, isNew ? 2u : 3u) << animating;

        notice->Hide();
        notice->Render();
        EXPECT_TRUE(TakeJournal().empty());
    }
}

TEST_F(GoalNotice, TextsIconAndCountdownControl)
{
    auto notice = Load();
    ASSERT_TRUE(notice->ShowGoal(L"g005", true));
    EXPECT_EQ(LabelText(*notice, L"TaskTitle"), "t_title_005 en");
    EXPECT_EQ(LabelText(*notice, L"TaskText"), "t_goal_new en");
    ASSERT_FALSE(Textures().textures.empty());
    EXPECT_EQ(Textures().textures.back(), "tasks_window_zadanie_05.tga 65536");
    // The animation named "ICO" shows the icon too.
    EXPECT_EQ(notice->Anim(7).textures, 1);
    EXPECT_EQ(notice->Anim(10).textures, 0);

    // ShortenToEnd cuts a longer time to 2.0 and leaves a shorter one.
    notice->SetTimeLeft(5.0f);
    notice->ShortenToEnd();
    EXPECT_FLOAT_EQ(notice->GetTimeLeft(), 2.0f);
    notice->SetTimeLeft(1.5f);
    notice->ShortenToEnd();
    EXPECT_FLOAT_EQ(notice->GetTimeLeft(), 1.5f);

    // A second goal restarts the countdown with its own texts.
    notice->ShowGoal(L"g005", false);
    EXPECT_FLOAT_EQ(notice->GetTimeLeft(), 6.0f);
    EXPECT_FALSE(notice->IsNew());
    EXPECT_EQ(LabelText(*notice, L"TaskText"), "t_goal_chek en");

    // A one-character name is refused and changes nothing.
    notice->SetTimeLeft(3.0f);
    qortest::LogCapture log;
    EXPECT_FALSE(notice->ShowGoal(L"g", true));
    notice->Show(L"", true);
    const std::string text = log.Text();
    EXPECT_NE(text.find("shorter than two characters"), std::string::npos) << text;
    EXPECT_FLOAT_EQ(notice->GetTimeLeft(), 3.0f);
    EXPECT_FALSE(notice->IsNew());
    EXPECT_EQ(LabelText(*notice, L"TaskText"), "t_goal_chek en");
}

TEST_F(GoalNotice, AnchorsToTheBottomLeftCorner)
{
    struct Case
    {
        float width, height;
        float hiddenX, shownX, z, windowX;
    };
    // The "Window" background loads at x 0 and starts one width (300) to the left; the left margin is 85.
    const Case cases[] = {
        {1366.0f, 768.0f, -215.0f, 85.0f, 0.0f, -300.0f},
        {1440.0f, 900.0f, -252.0f, 48.0f, -66.0f, -337.0f},
        {1536.0f, 1024.0f, -300.0f, 0.0f, -128.0f, -385.0f},
        {1920.0f, 1200.0f, -300.0f, 0.0f, -128.0f, -385.0f},
    };
    auto notice = Load();
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.width);
        Screen(c.width, c.height);
        notice->ReInitChangeFov();
        const qorgame::SNoticeElement& window = notice->GetNotice().m_vecElements[0];
        EXPECT_FLOAT_EQ(window.vHidden.x, c.hiddenX);
        EXPECT_FLOAT_EQ(window.vShown.x, c.shownX);
        EXPECT_FLOAT_EQ(window.vHidden.z, c.z);
        EXPECT_FLOAT_EQ(window.vShown.z, c.z);
        EXPECT_FLOAT_EQ(Back(*notice, L"Window").GetPosition3D().x, c.windowX);
    }
}

TEST_F(GoalNotice, FormsWithTooManyAnimationsUseTheFirstFour)
{
    WriteGoalForm(GoalAnims({"a1", "a2", "a3", "a4", "a5", "a6"}));
    qortest::LogCapture log;
    auto notice = Load();
    const std::string text = log.Text();
    EXPECT_NE(text.find("taskmovemenu.xml has more than four MaxAnim2 entries"), std::string::npos) << text;
    const size_t first = text.find("more than four");
    EXPECT_EQ(text.find("more than four", first + 1), std::string::npos);
    EXPECT_EQ(notice->GetItems()[10].sKind, L"a4");
    EXPECT_EQ(notice->GetItems().size(), CTaskMove::kElementCount);

    // Without animations the countdown still ends.
    WriteGoalForm("");
    auto bare = Load();
    ASSERT_TRUE(bare->ShowGoal(L"g005", true));
    for (int i = 0; i < 100 && bare->GetVisible(); ++i)
    {
        bare->UpdateNotice(0.05f, nullptr, L"");
    }
    EXPECT_FALSE(bare->GetVisible());
}

} // namespace
