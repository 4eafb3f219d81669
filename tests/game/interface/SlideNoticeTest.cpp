// The slide-in notices over the recording render system: the timeline as a table of steps, the early close by a
// click, the placement on screens of several sizes and sides, and the achievement notice with its queue, texts,
// icon, drawing order and the game's raising of it. The notices' widgets are test widgets made by the forms (they
// draw into the journal, report a width and a click the test sets); everything else is the notices' own code.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/AppGlobals.h"
#include "engine/gui/GuiTestSupport.h"
#include "input/InputMouseWinClassic.h"
#include "input/InputPlatformNull.h"
#include "interface/AchievementMove.h"
#include "interface/SlideNotice.h"
#include "logic/LogicGlobals.h"
#include "play/Logic.h"
#include "render/Texture.h"
#include "shell/Game.h"
#include "sound/GameSoundSystem.h"
#include "text/TextManager.h"

using namespace guitest;
using qorgame::CAchievementMove;
using qorgame::CSlideNotice;
using qorgame::SNoticeElement;
using qormeshwriter::EMeshFormat;

namespace
{

constexpr float kNoticeWindowWidth = 300.0f;

class CNoticeSounds : public qorgame::CGameSoundSystem
{
public:
    bool Play(const std::wstring& name, float fadeIn, bool restart) override
    {
        played += (played.empty() ? "" : " ") + Narrow(name) + (fadeIn == 0.0f && restart ? "" : "?");
        return true;
    }
    std::string Take()
    {
        std::string out;
        out.swap(played);
        return out;
    }
    std::string played;
};

// A background that reports a width ("window" and "Window" the notice's width), draws into the journal, counts its
// updates and reports the click the test sets until its state is cleared.
class CNoticeBack : public qorgame::CGUIBackground
{
public:
    using CGUIBackground::CGUIBackground;
    qormath::Rect2<float> GetRectRender(int32_t, int32_t) override
    {
        qormath::Rect2<float> rect;
        rect.width = width;
        return rect;
    }
    bool Render() override
    {
        Journal().push_back("back " + NameOf(this));
        return true;
    }
    int32_t Update(float, qorgame::CMouseCursor*) override
    {
        ++updates;
        return 0;
    }
    uint32_t GetEvent() override { return clicked ? qorgame::kGuiMouseUp : 0u; }
    void ClearState() override { clicked = false; }
    float width = 40.0f;
    bool clicked = false;
    int updates = 0;
};

class CNoticeLabel : public qorgame::CGUILabel
{
public:
    using CGUILabel::CGUILabel;
    bool Render() override
    {
        Journal().push_back("label " + NameOf(this));
        return true;
    }
};

class CNoticeModel : public qorgame::CStaticObject3D
{
public:
    bool Render() override
    {
        Journal().push_back("model");
        return true;
    }
};

// The notice form N with the test widgets in place of backgrounds and labels.
template <class N> class CNoticeTestWidgets : public N
{
public:
    using N::N;

protected:
    qorgame::CGUIBaseObject* MakeGUIElement(TiXmlElement* element, bool root, uint32_t flags) override
    {
        std::unique_ptr<qorgame::CGUIBaseObject> widget;
        if (element->ValueStr() == "Background")
        {
            widget = std::make_unique<CNoticeBack>(this);
        }
        else if (element->ValueStr() == "Label")
        {
            widget = std::make_unique<CNoticeLabel>(this);
        }
        else
        {
            return N::MakeGUIElement(element, root, flags);
        }
        if (!widget->Load(element, L"", L"", L"", flags))
        {
            return nullptr;
        }
        const std::string name = NameOf(widget.get());
        if (name == "window" || name == "Window")
        {
            static_cast<CNoticeBack*>(widget.get())->width = kNoticeWindowWidth;
        }
        return widget.release();
    }
};

// A notice built on the shared part only: "Window", a label and a second background; two opening sounds.
class CPlainNotice : public qorgame::CGUIForm
{
public:
    explicit CPlainNotice(bool left = false) : m_notice(*this, Look(left)) {}
    static qorgame::SSlideNoticeLook Look(bool left)
    {
        qorgame::SSlideNoticeLook look;
        look.windowChild = L"Window";
        look.leftSide = left;
        look.openSounds = {L"open_item", L"open"};
        look.closeSound = L"close";
        look.frozenBy = L"BeyondWindow";
        return look;
    }
    bool Render() override
    {
        if (GetVisible())
        {
            m_notice.RenderAll();
        }
        return true;
    }
    int32_t Update(float dt, qorgame::CMouseCursor* cursor) override
    {
        if (m_notice.Update(dt, cursor) == CSlideNotice::EStep::Ended)
        {
            SetVisible(false);
            ClearState();
        }
        return 0;
    }
    bool ReInitChangeFov() override
    {
        m_notice.ReInitChangeFov();
        return true;
    }
    void Show()
    {
        m_notice.Start();
        m_notice.ReInitChangeFov();
        SetVisible(true);
    }
    CSlideNotice m_notice;

protected:
    bool LoadProperty(TiXmlElement* element, bool root, uint32_t flags) override
    {
        const bool result = CGUIForm::LoadProperty(element, root, flags);
        m_notice.BeginLoad(3);
        m_notice.m_vecElements[0].pBack = m_notice.m_pWindow;
        m_notice.m_vecElements[1].pLabel = m_notice.FindLabel(L"text");
        m_notice.m_vecElements[2].pBack = m_notice.FindBack(L"other");
        m_notice.EndLoad();
        return result;
    }
    using CGUIForm::LoadProperty;
};

using CTestPlainNotice = CNoticeTestWidgets<CPlainNotice>;

// A window that freezes a notice while it is open.
class CNoticeFreezingWindow : public qorgame::CGUIForm, public CShellShowWindow
{
public:
    void Show() override {}
};
using CTestAchievement = CNoticeTestWidgets<CAchievementMove>;

// The recording render system that also notes the textures asked for.
class CNoticeRenderSystem : public objtest::CRecordingObjectRenderSystem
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

const char* const kAchievementNoticeForm =
    "<Background Name='window'/><Background Name='icotop'/><Background Name='icobottom'/>"
    "<Background Name='closewindow'/><Label Name='textachievement'/><Label Name='titleachievements'/>";
const wchar_t* const kAchievementNoticePath = L"data\\interface\\sidebarwindow\\achievementmovemenu.xml";
const wchar_t* const kPlainNoticePath = L"data\\interface\\sidebarwindow\\plain.xml";

class SlideNotices : public GuiTest
{
protected:
    std::unique_ptr<qorcore::CRenderSystemWinClassic> MakeRenderSystem() override
    {
        return std::make_unique<CNoticeRenderSystem>();
    }
    void SetUp() override
    {
        qorplatform::SetInputPlatform(&input);
        GuiTest::SetUp();
        savedFov[0] = FovX;
        savedFov[1] = FovY;
        Screen(1366.0f, 768.0f);
        SetLogicGameSoundSystem(&sounds);
        WriteMesh("achievement_move_window.qorm", EMeshFormat::Model, {objtest::OneTriangleModel("ico")});
        WriteForm("achievementmovemenu.xml", kAchievementNoticeForm);
        WriteForm("plain.xml", "<Background Name='Window'/><Label Name='text'/><Background Name='other'/>");
        Language("en");
    }
    void TearDown() override
    {
        SetLogicGameSoundSystem(nullptr);
        FovX = savedFov[0];
        FovY = savedFov[1];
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
    void WriteForm(const std::string& file, const std::string& components)
    {
        const std::string path = dir / ("game/data/interface/sidebarwindow/" + file);
        std::filesystem::create_directories(std::filesystem::path(path).parent_path());
        ASSERT_TRUE(qortest::WriteFileBytes(path, "<Form Name='" + file + "'><Component>" + components +
                                                      "</Component></Form>"));
        qorfile::CGlobalResourcesManagerGetInstance()->ClearCache();
    }
    // The notice's texts: each text its key and the language ("t_title_005 en").
    static void Language(const std::string& language)
    {
        std::string xml = "<texts><group Name='k_achievement_window'>";
        for (const char* key : {"t_new_achievement", "t_title_005", "t_title_012", "t_title_007"})
        {
            xml += std::string("<phrase Name='") + key + "' text='" + key + " " + language + "'/>";
        }
        xml += "</group></texts>";
        TiXmlDocument document;
        document.Parse(xml.c_str());
        qorgame::CGlobalTextManagerGetInstance()->Release();
        qorgame::CGlobalTextManagerGetInstance()->Load(document.RootElement());
    }
    std::unique_ptr<CTestAchievement> LoadAchievement()
    {
        auto notice = std::make_unique<CTestAchievement>();
        EXPECT_TRUE(notice->Load(kAchievementNoticePath, 0x1));
        return notice;
    }
    static CNoticeBack& Back(qorgame::CGUIForm& form, const wchar_t* name)
    {
        return dynamic_cast<CNoticeBack&>(*form.GetChild(name));
    }
    static std::string LabelText(qorgame::CGUIForm& form, const wchar_t* name)
    {
        return Narrow(dynamic_cast<qorgame::CGUILabel&>(*form.GetChild(name)).GetText());
    }
    CNoticeRenderSystem& Textures() { return static_cast<CNoticeRenderSystem&>(*rs); }
    // Presses the left button in this input frame.
    static void PressLeft()
    {
        qorcore::CBaseInputMouse* mouse = qorcore::CGlobalMouseGetInstance();
        for (uint8_t action : {qorcore::kPointerRelease, qorcore::kPointerPress})
        {
            qorcore::SUpdatePointerInfo info{0, 0, 0, action};
            mouse->OnPointer(&info);
            mouse->Update();
        }
    }

    qorplatform::CInputPlatformNull input;
    CNoticeSounds sounds;
    float savedFov[2] = {0.0f, 0.0f};
};

// --- The shared part.

TEST_F(SlideNotices, TimelineStepsByThePhaseBeforeTheStep)
{
    struct Case
    {
        float before;
        float dt;
        float after; // 0 with the notice hidden
        float x;     // of every element; for the hiding step, the place before it
        const char* sounds;
    };
    // Right side on the design screen: shown at x 0, hidden one window width (300) to the right.
    const Case cases[] = {
        // Steps of 0.1 s.
        {0.0f, 0.1f, 0.1f, 270.0f, "open_item open"},
        {0.005f, 0.1f, 0.105f, 268.5f, "open_item open"},
        {0.01f, 0.1f, 0.11f, 267.0f, ""},
        {0.95f, 0.1f, 1.05f, 0.0f, ""}, // sliding in: clamped at the shown place
        {1.0f, 0.1f, 1.1f, 0.0f, ""},
        {3.95f, 0.1f, 4.05f, 0.0f, "close"}, // standing band, yet it reaches 4.01
        {4.0f, 0.1f, 4.1f, 30.0f, "close"},
        {4.01f, 0.1f, 4.11f, 33.0f, ""},
        {4.95f, 0.1f, 5.05f, 315.0f, ""}, // sliding out: not clamped
        {5.0f, 0.1f, 0.0f, 315.0f, ""},   // done: hides, nothing moves
        // Steps of 0.37 s.
        {0.0f, 0.37f, 0.37f, 189.0f, "open_item open"},
        {0.74f, 0.37f, 1.11f, 0.0f, ""},
        {3.7f, 0.37f, 4.07f, 0.0f, "close"},
        {4.07f, 0.37f, 4.44f, 132.0f, ""},
        {4.81f, 0.37f, 5.18f, 354.0f, ""},
        {5.18f, 0.37f, 0.0f, 354.0f, ""},
    };
    CTestPlainNotice notice;
    ASSERT_TRUE(notice.Load(kPlainNoticePath, 0x1));
    float lastX = 0.0f;
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.before << " + " << c.dt);
        notice.Show();
        notice.m_notice.m_fPhase = c.before;
        for (SNoticeElement& element : notice.m_notice.m_vecElements)
        {
            // The hiding step must leave the elements where the previous step put them.
            if (element.pBack != nullptr)
            {
                element.pBack->SetPositionX3D(lastX);
            }
            if (element.pLabel != nullptr)
            {
                element.pLabel->SetPositionX3D(lastX);
            }
        }
        sounds.Take();
        notice.Update(c.dt, nullptr);
        EXPECT_NEAR(notice.m_notice.m_fPhase, c.after, 1e-4f);
        EXPECT_EQ(notice.GetVisible(), c.after != 0.0f);
        EXPECT_NEAR(notice.GetChild(L"Window")->GetPosition3D().x, c.x, 1e-3f);
        EXPECT_NEAR(notice.GetChild(L"text")->GetPosition3D().x, c.x, 1e-3f);
        EXPECT_NEAR(notice.GetChild(L"other")->GetPosition3D().x, c.x, 1e-3f);
        EXPECT_EQ(sounds.Take(), c.sounds);
        lastX = c.x;
    }
}

TEST_F(SlideNotices, AClickWhileStandingEndsItEarlyAndStaysWithTheNotice)
{
    struct Case
    {
        float phase;
        bool taken;
    };
    const Case cases[] = {{1.0f, false}, {1.001f, true}, {2.0f, true}, {3.89f, true}, {3.9f, false}, {4.5f, false}};
    CTestPlainNotice notice;
    ASSERT_TRUE(notice.Load(kPlainNoticePath, 0x1));
    CNoticeBack& window = Back(notice, L"Window");
    CNoticeBack& other = Back(notice, L"other");
    qorcore::CBaseInputMouse* mouse = qorcore::CGlobalMouseGetInstance();
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.phase);
        notice.Show();
        notice.m_notice.m_fPhase = c.phase;
        window.updates = other.updates = 0;
        other.clicked = true;
        PressLeft();
        ASSERT_TRUE(mouse->IsButton(0, 1));
        notice.Update(0.0f, nullptr);
        EXPECT_NEAR(notice.m_notice.m_fPhase, c.taken ? 3.9f : c.phase, 1e-6f);
        EXPECT_EQ(mouse->IsButton(0, 1), !c.taken) << "the scene behind sees the click";
        EXPECT_EQ(other.clicked, !c.taken);
        // Outside the window no background sees the pointer; inside, the first background that clicks ends it.
        EXPECT_EQ(window.updates, c.phase > 1.0f && c.phase < 3.9f ? 1 : 0);
    }

    // After the jump the notice stands 0.1 s more; the closing sound comes when 4.01 is reached.
    notice.Show();
    notice.m_notice.m_fPhase = 2.0f;
    other.clicked = true;
    sounds.Take();
    notice.Update(0.0f, nullptr);
    notice.Update(0.1f, nullptr);
    EXPECT_EQ(sounds.Take(), "");
    EXPECT_NEAR(notice.GetChild(L"Window")->GetPosition3D().x, 0.0f, 1e-3f);
    notice.Update(0.02f, nullptr);
    EXPECT_EQ(sounds.Take(), "close");
}

TEST_F(SlideNotices, PlacementFollowsTheScreenAndTheSide)
{
    struct Case
    {
        float width, height;
        bool left;
        float hiddenX, shownX, z;
    };
    // offX = (min(width, 1536) - 1366) / 2, offZ = (min(height, 1024) - 768) / 2; every widget stands at x 0, z 0.
    const Case cases[] = {
        {1366, 768, false, 300, 0, 0},  {1600, 900, false, 385, 85, 66},  {1280, 720, false, 257, -43, -24},
        {1366, 768, true, -300, 0, 0},  {1600, 900, true, -385, -85, 66}, {1280, 720, true, -257, 43, -24},
        {2560, 1440, false, 385, 85, 128},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.width << "x" << c.height << (c.left ? " left" : " right"));
        Screen(c.width, c.height);
        CTestPlainNotice notice(c.left);
        ASSERT_TRUE(notice.Load(kPlainNoticePath, 0x1));
        EXPECT_FALSE(notice.GetVisible());
        for (const SNoticeElement& element : notice.m_notice.m_vecElements)
        {
            EXPECT_FLOAT_EQ(element.vHidden.x, c.hiddenX);
            EXPECT_FLOAT_EQ(element.vShown.x, c.shownX);
            EXPECT_FLOAT_EQ(element.vHidden.z, c.z);
            EXPECT_FLOAT_EQ(element.vShown.z, c.z);
        }
        // Loaded, the widgets wait at the hidden place; standing, they are at the shown one.
        EXPECT_FLOAT_EQ(notice.GetChild(L"text")->GetPosition3D().x, c.hiddenX);
        EXPECT_FLOAT_EQ(notice.GetChild(L"text")->GetPosition3D().z, c.z);
        notice.Show();
        notice.Update(1.5f, nullptr);
        notice.Update(0.1f, nullptr);
        EXPECT_FLOAT_EQ(notice.GetChild(L"text")->GetPosition3D().x, c.shownX);
    }
}

TEST_F(SlideNotices, AScreenChangeWhileShowingMovesBothPlacesAtOnce)
{
    CTestPlainNotice notice;
    ASSERT_TRUE(notice.Load(kPlainNoticePath, 0x1));
    notice.Show();
    notice.Update(2.0f, nullptr);
    notice.Update(0.1f, nullptr);
    Screen(1600.0f, 900.0f);
    notice.ReInitChangeFov();
    EXPECT_FLOAT_EQ(notice.m_notice.m_vecElements[1].vHidden.x, 385.0f);
    EXPECT_FLOAT_EQ(notice.m_notice.m_vecElements[1].vShown.x, 85.0f);
    notice.Update(0.1f, nullptr);
    EXPECT_FLOAT_EQ(notice.GetChild(L"text")->GetPosition3D().x, 85.0f);
    EXPECT_FLOAT_EQ(notice.GetChild(L"text")->GetPosition3D().z, 66.0f);
}

TEST_F(SlideNotices, WithoutItsWindowANoticeShowsInPlaceAndStillRunsItsTimeline)
{
    WriteForm("plain.xml", "<Label Name='text'/>");
    CTestPlainNotice notice;
    ASSERT_TRUE(notice.Load(kPlainNoticePath, 0x1));
    EXPECT_EQ(notice.m_notice.m_pWindow, nullptr);
    EXPECT_FLOAT_EQ(notice.m_notice.m_fSlide, 0.0f);
    notice.Show();
    int steps = 0;
    while (notice.GetVisible() && steps < 100)
    {
        notice.Update(0.25f, nullptr);
        EXPECT_FLOAT_EQ(notice.GetChild(L"text")->GetPosition3D().x, 0.0f);
        ++steps;
    }
    EXPECT_EQ(steps, 21);
    EXPECT_EQ(sounds.Take(), "open_item open close");
    // Nothing is drawn while hidden; the missing widgets are skipped.
    Journal().clear();
    notice.Render();
    EXPECT_EQ(TakeJournal(), "");
}

// --- The achievement notice.

TEST_F(SlideNotices, QueuedAchievementsShowInTurnEachWithAFullSlide)
{
    auto notice = LoadAchievement();
    EXPECT_FALSE(notice->ShowNext()) << "nothing queued";
    for (int32_t number : {5, 12, 7})
    {
        notice->Queue(number);
    }
    // The game's part: whenever the notice is hidden it raises the next one.
    std::vector<int32_t> shown;
    std::vector<int> frames;
    for (int frame = 0; frame < 200; ++frame)
    {
        if (notice->ShowNext())
        {
            shown.push_back(notice->GetNumber());
            frames.push_back(0);
            EXPECT_FALSE(notice->ShowNext()) << "showing";
        }
        if (notice->GetVisible())
        {
            ++frames.back();
            if (shown.size() == 2 && frames.back() == 20)
            {
                Back(*notice, L"closewindow").clicked = true;
            }
        }
        notice->Update(0.1f, nullptr);
    }
    EXPECT_EQ(shown, (std::vector<int32_t>{5, 12, 7}));
    ASSERT_EQ(frames.size(), 3u);
    // 0.1 s steps: 50 steps to 5 s and the hiding step; the clicked one jumps from 2 s to 3.9 s.
    EXPECT_NEAR(frames[0], 51, 1);
    EXPECT_NEAR(frames[1], 32, 1);
    EXPECT_NEAR(frames[2], 51, 1);
    EXPECT_EQ(sounds.Take(), "I_AchievementMoveMenu I_AchievementMoveMenu_close I_AchievementMoveMenu "
                             "I_AchievementMoveMenu_close I_AchievementMoveMenu I_AchievementMoveMenu_close");
    EXPECT_EQ(notice->GetQueueSize(), 0u);
    EXPECT_FALSE(notice->ShowNext());
}

TEST_F(SlideNotices, AchievementTextsAndIconFollowTheNumber)
{
    struct Case
    {
        int32_t number;
        const char* icon;
        const char* title;
    };
    const Case cases[] = {
        {5, "achievements_window_ico_5.tga 65536", "t_title_005 en"},
        {12, "achievements_window_ico_12.tga 65536", "t_title_012 en"},
        {123, "achievements_window_ico_123.tga 65536", ""}, // no text of that key
    };
    auto notice = LoadAchievement();
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.number);
        notice->Hide();
        Textures().textures.clear();
        notice->Queue(c.number);
        ASSERT_TRUE(notice->ShowNext());
        EXPECT_EQ(Textures().textures, std::vector<std::string>{c.icon});
        EXPECT_EQ(LabelText(*notice, L"textachievement"), "t_new_achievement en");
        EXPECT_EQ(LabelText(*notice, L"titleachievements"), c.title);
    }

    // A language change replaces both texts and leaves the icon alone.
    notice->Hide();
    notice->Queue(12);
    ASSERT_TRUE(notice->ShowNext());
    Textures().textures.clear();
    Language("de");
    notice->ReLoadTexts();
    EXPECT_EQ(LabelText(*notice, L"textachievement"), "t_new_achievement de");
    EXPECT_EQ(LabelText(*notice, L"titleachievements"), "t_title_012 de");
    EXPECT_TRUE(Textures().textures.empty());

    // The icon files do not exist here: the notice slides all the same.
    int steps = 0;
    while (notice->GetVisible() && steps < 100)
    {
        notice->Update(0.5f, nullptr);
        ++steps;
    }
    EXPECT_EQ(steps, 11);
}

TEST_F(SlideNotices, AchievementDrawsTheIconTopLast)
{
    auto notice = LoadAchievement();
    ASSERT_TRUE(notice->GetNotice().m_vecElements[6].pModel);
    notice->GetNotice().m_vecElements[6].pModel = std::make_unique<CNoticeModel>();
    Journal().clear();
    notice->Render();
    EXPECT_EQ(TakeJournal(), "") << "hidden";
    notice->Queue(5);
    ASSERT_TRUE(notice->ShowNext());
    notice->Render();
    EXPECT_EQ(TakeJournal(), "back window, back icobottom, back closewindow, label textachievement, "
                             "label titleachievements, model, back icotop");
}

TEST_F(SlideNotices, AchievementReleaseLetsGoOfTheFormsWidgets)
{
    auto notice = LoadAchievement();
    // Loaded twice: the first load's model goes (the leak check would see it otherwise).
    ASSERT_TRUE(notice->Load(kAchievementNoticePath, 0x1));
    notice->Queue(5);
    ASSERT_TRUE(notice->ShowNext());
    notice->Release(0);
    EXPECT_FALSE(notice->GetVisible());
    for (const SNoticeElement& element : notice->GetNotice().m_vecElements)
    {
        EXPECT_EQ(element.pBack, nullptr);
        EXPECT_EQ(element.pLabel, nullptr);
        EXPECT_FALSE(element.pModel);
    }
    // Nothing of the released widgets is touched again.
    notice->SetVisible(true);
    notice->Update(0.5f, nullptr);
    notice->Render();
    EXPECT_FALSE(notice->IsCursorOverItems(nullptr));
}

TEST_F(SlideNotices, TheGameRaisesQueuedAchievementsOnlyInTheMenuAndInPlay)
{
    CGame game;
    game.m_windowFactory.RegisterObject<CTestAchievement>(CAchievementMove::kWindowName);
    ASSERT_TRUE(game.RegisterWindowPr(CAchievementMove::kWindowName, kAchievementNoticePath, 0x90009, 0, 0));
    ASSERT_TRUE(game.LoadWindowPr(game.GetWindowInfo(CAchievementMove::kWindowName)));
    auto notice = std::dynamic_pointer_cast<CAchievementMove>(game.GetWindow(CAchievementMove::kWindowName));
    ASSERT_TRUE(notice);
    game.AddAchievement(5);
    EXPECT_EQ(notice->GetQueueSize(), 1u);

    game.m_state = 2;
    EXPECT_TRUE(game.Update(0.1f));
    EXPECT_FALSE(notice->GetVisible());
    EXPECT_FALSE(CGame::IsWindowOpen(CAchievementMove::kWindowName));

    game.m_state = 4;
    EXPECT_TRUE(game.Update(0.1f));
    EXPECT_TRUE(notice->GetVisible());
    EXPECT_EQ(notice->GetNumber(), 5);
    EXPECT_TRUE(CGame::IsWindowOpen(CAchievementMove::kWindowName));

    // The game's window update runs the timeline; at its end the notice closes its window.
    for (int i = 0; i < 60 && notice->GetVisible(); ++i)
    {
        game.Update(0.1f);
    }
    EXPECT_FALSE(notice->GetVisible());
    EXPECT_FALSE(CGame::IsWindowOpen(CAchievementMove::kWindowName));
}

TEST_F(SlideNotices, AFreezingWindowHoldsTheNoticeStill)
{
    CGame game;
    game.m_windowFactory.RegisterObject<CNoticeFreezingWindow>(L"BeyondWindow");
    ASSERT_TRUE(game.RegisterWindowPr(L"BeyondWindow", kPlainNoticePath, 0x90009, 0, 0));
    CTestPlainNotice notice;
    ASSERT_TRUE(notice.Load(kPlainNoticePath, 0x1));
    notice.Show();
    notice.Update(0.5f, nullptr);
    ASSERT_TRUE(game.OpenWindow(L"BeyondWindow", L""));
    notice.Update(0.5f, nullptr);
    EXPECT_FLOAT_EQ(notice.m_notice.m_fPhase, 0.5f);
    game.CloseWindow(L"BeyondWindow");
    notice.Update(0.5f, nullptr);
    EXPECT_FLOAT_EQ(notice.m_notice.m_fPhase, 1.0f);
}

} // namespace
