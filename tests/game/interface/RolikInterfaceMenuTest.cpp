// The cut-scene interface over the recording render system with a recording balloon and dim overlay: a fresh start
// by itself and through the cut-scene object's link, trailer lines, the skip press and the developer skip with the
// part's skipped mark, the closing fade and its drawing, the skip caption and the touch pick radius.

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "app/AppGlobals.h"
#include "engine/gui/GuiWidgetSupport.h"
#include "gui/GUIButton.h"
#include "interface/RolikInterfaceMenu.h"
#include "logic/LogicGlobals.h"
#include "objects/StaticObject3D.h"
#include "play/Logic.h"
#include "saves/InfoPlayer.h"
#include "scene/BaseRolik.h"
#include "support/LogCapture.h"
#include "support/RecordingBalloon.h"

using namespace guitest;

namespace
{

constexpr float kRolikFrame = 0.125f;

// The dim overlay: loads when told to, notes its alpha and its drawing.
class CRecordingDim : public qorgame::CStaticObject3D
{
public:
    CRecordingDim(std::vector<std::string>& journal, bool loads) : m_journal(journal), m_loads(loads) {}
    using CStaticObject3D::LoadModel;
    bool LoadModel(const wchar_t* path, const wchar_t* name, uint32_t) override
    {
        file = path;
        model = name;
        return m_loads;
    }
    void SetAlpha(float alpha) override { m_journal.push_back("Dim " + objtest::Num(alpha)); }
    bool Render() override
    {
        m_journal.push_back("Render dim");
        return true;
    }
    std::wstring file;
    std::wstring model;

private:
    std::vector<std::string>& m_journal;
    bool m_loads;
};

class CTestRolikInterface : public CRolikInterfaceMenu
{
public:
    explicit CTestRolikInterface(std::vector<std::string>& journal) : m_journal(journal) {}
    bool balloonLoads = true;
    bool dimLoads = true;

protected:
    std::unique_ptr<qorgame::CMislya> NewBalloon() override
    {
        return std::make_unique<CRecordingBalloon>(m_journal, balloonLoads);
    }
    std::unique_ptr<qorgame::CStaticObject3D> NewDimOverlay() override
    {
        return std::make_unique<CRecordingDim>(m_journal, dimLoads);
    }

private:
    std::vector<std::string>& m_journal;
};

class CRolikTouchMouse : public objtest::CScriptedMouse
{
public:
    void SetRadiusTouchPick(float value, bool) override
    {
        radius = value;
        radii.push_back(value);
    }
    std::vector<float> radii;
};

const char* const kRolikTexts = R"(<texts><group Name="Video"><phrase Name="skip" text="Skip video"/>
  <phrase Name="intro" text="Skip intro"/></group>
  <group Name="Cine"><phrase Name="skip" text="Cine skip"/><phrase Name="next" text="Next"/></group></texts>)";

// A skip button of 40 x 20 around (0, 0) with a skin, and the balloon.
const char* const kRolikForm = R"(<Form Name="RolikInterface"><BaseProperty Default_FileName_Model="m/rolik.qorm"/>
  <Component>
  <Button Name="BSkip" LoadName="skip"><BaseProperty Notify="false"><TriggerMouse3D>
    <Rect x="-20" y="10" w="40" h="20"/></TriggerMouse3D></BaseProperty></Button>
  <Mislya/></Component></Form>)";

class RolikInterface : public GuiWidgetTest
{
protected:
    void SetUp() override
    {
        GuiWidgetTest::SetUp();
        qorcore::InitAllDebugSystemForConsole();
        savedFovX = FovX;
        savedFovY = FovY;
        FovX = 1366.0f;
        FovY = 768.0f;
        WriteMesh("m/rolik.qorm", qormeshwriter::EMeshFormat::Model, {objtest::OneTriangleModel("skip")});
        TiXmlDocument texts;
        texts.Parse(kRolikTexts);
        qorgame::CGlobalTextManagerGetInstance()->Release();
        qorgame::CGlobalTextManagerGetInstance()->Load(texts.RootElement());
        qorgame::GetCurrentPlayer().GameCompleted = false;
        qorgame::GetCurrentPlayer().TipFlags.fill(false);
        qorgame::DebugSkipMode = 0;
        touch = std::make_unique<CRolikTouchMouse>();
        window = std::make_shared<CTestRolikInterface>(journal);
    }
    void TearDown() override
    {
        window.reset();
        touch.reset();
        g_pCurrentLogic = nullptr;
        logic.reset();
        qorgame::DebugSkipMode = 0;
        qorgame::GetCurrentPlayer().CurrentEpisode = 0;
        qorgame::GetCurrentPlayer().GameCompleted = false;
        qorgame::GetCurrentPlayer().TipFlags.fill(false);
        FovX = savedFovX;
        FovY = savedFovY;
        GuiWidgetTest::TearDown();
    }
    bool LoadForm(const std::string& xml = kRolikForm)
    {
        std::ofstream(dir / "game/rolikinterfacemenu.xml") << xml;
        qorfile::CGlobalResourcesManagerGetInstance()->ClearCache();
        return window->Load(L"rolikinterfacemenu.xml", 0x1u);
    }
    std::string Take()
    {
        std::string out;
        for (const std::string& line : journal)
        {
            out += (out.empty() ? "" : "|") + line;
        }
        journal.clear();
        return out;
    }
    // One press and release on the skip button; the update result of the release frame.
    int32_t ClickSkip(float dt = kRolikFrame)
    {
        touch->position = Pixel(0.0f, 0.0f);
        touch->frame = "1";
        int32_t result = window->Update(0.0f, nullptr);
        touch->frame = "4";
        result |= window->Update(dt, nullptr);
        touch->frame = "";
        return result;
    }
    // The profile's slot; the logic mounts that slot's data folder (1 for slots 0 and 3), which is not the part.
    void UseLogic(int32_t part)
    {
        logic = std::make_unique<CLogic>();
        qorgame::GetCurrentPlayer().CurrentEpisode = part;
        logic->m_GamePart = part % 3 + 1;
        g_pCurrentLogic = logic.get();
    }
    qorgame::CGUIButton* Skip() { return dynamic_cast<qorgame::CGUIButton*>(window->GetSkipButton()); }

    float savedFovX = 0.0f;
    float savedFovY = 0.0f;
    std::vector<std::string> journal;
    std::unique_ptr<CRolikTouchMouse> touch;
    std::unique_ptr<CLogic> logic;
    std::shared_ptr<CTestRolikInterface> window;
};

TEST_F(RolikInterface, LoadFindsItsPartsAndReleaseDropsThem)
{
    ASSERT_TRUE(LoadForm());
    ASSERT_NE(window->GetSkipButton(), nullptr);
    EXPECT_EQ(window->GetSkipButton(), window->GetChild(L"BSkip")) << "the form's own button, not a copy";
    auto* dim = dynamic_cast<CRecordingDim*>(window->GetDimOverlay());
    ASSERT_NE(dim, nullptr);
    EXPECT_EQ(dim->file, L"dialog_interface.qorm");
    EXPECT_EQ(dim->model, L"s_globaldark");
    EXPECT_EQ(CRecordingBalloon::alive, 1);
    ASSERT_TRUE(LoadForm()) << "a second load replaces the balloon";
    EXPECT_EQ(CRecordingBalloon::alive, 1);

    EXPECT_TRUE(window->Release(0));
    EXPECT_EQ(CRecordingBalloon::alive, 0);
    EXPECT_EQ(window->GetDimOverlay(), nullptr);
    EXPECT_EQ(window->GetSkipButton(), nullptr);

    // Failures: the balloon is dropped after its message, a missing overlay leaves none.
    window = std::make_shared<CTestRolikInterface>(journal);
    window->balloonLoads = false;
    window->dimLoads = false;
    qortest::LogCapture log;
    EXPECT_TRUE(LoadForm());
    const std::string text = log.Text();
    EXPECT_NE(text.find("Load mislya."), std::string::npos) << text;
    EXPECT_NE(text.find("GameSource\\Source\\Interface\\text\\RolikInterface"), std::string::npos) << text;
    EXPECT_EQ(window->GetBalloon(), nullptr);
    EXPECT_EQ(window->GetDimOverlay(), nullptr);
    // Still timed and drawn without them.
    window->Start(L"", L"");
    window->SetText(L"line", false);
    window->StartClosing();
    window->Update(2.0f, nullptr);
    EXPECT_TRUE(window->IsDark());
    EXPECT_TRUE(window->Render());
}

TEST_F(RolikInterface, StartResetsEverythingDirectlyAndThroughTheCutSceneLink)
{
    ASSERT_TRUE(LoadForm());
    EXPECT_EQ(CRolikInterfaceMenu::GetSceneLink(nullptr), nullptr);
    EXPECT_EQ(GetRolikWindowLink(), nullptr) << "no game object, no registered window";
    const std::shared_ptr<CSceneRolikWindowLink> link = CRolikInterfaceMenu::GetSceneLink(window);
    ASSERT_NE(link, nullptr);
    for (int how = 0; how < 2; ++how)
    {
        // A finished cut-scene: a line shown, skipped, dark.
        window->Start(L"", L"");
        window->SetText(L"old line", false);
        EXPECT_EQ(ClickSkip(), 1);
        window->Update(2.0f, nullptr);
        window->GetSkipButton()->SetAlpha(0.25f);
        ASSERT_TRUE(window->IsDark());
        Take();

        if (how == 0)
        {
            window->Start(L"Cine", L"next");
        }
        else
        {
            CBaseRolik rolik;
            rolik.m_SkipGroup = L"Cine";
            rolik.m_SkipName = L"next";
            rolik.Start(link);
            EXPECT_FLOAT_EQ(link->GetClosingFade(), 1.0f);
            EXPECT_FALSE(link->IsClosingFadeStarted());
            rolik.Release(0);
        }
        EXPECT_EQ(Take(), "Stop 0") << how << ": the balloon stops; the emptied line closes nothing more";
        EXPECT_EQ(window->GetSkipGroup(), L"Cine") << how;
        EXPECT_EQ(window->GetSkipKey(), L"next") << how;
        EXPECT_EQ(Skip()->GetText(), L"Next") << how;
        EXPECT_FLOAT_EQ(window->GetSkipButton()->GetAlpha(), 1.0f) << how;
        EXPECT_EQ(window->GetCurrentLine(), L"") << how;
        EXPECT_TRUE(window->IsSkipAllowed()) << how;
        EXPECT_FLOAT_EQ(window->GetFade(), 1.0f) << how;
        EXPECT_FALSE(window->IsClosing()) << how;
        EXPECT_FALSE(window->IsDark()) << how;
        // The fade at 1 runs back to 0 at twice the frame time while not closing.
        window->Update(0.25f, nullptr);
        EXPECT_FLOAT_EQ(window->GetFade(), 0.5f) << how;
        window->Update(1.0f, nullptr);
        EXPECT_FLOAT_EQ(window->GetFade(), 0.0f) << how;
    }
}

TEST_F(RolikInterface, LinesAndTrailerLines)
{
    ASSERT_TRUE(LoadForm());
    window->Start(L"", L"");
    Take();
    window->SetText(L"Hello", false);
    window->SetText(L"Hello", false);
    EXPECT_EQ(Take(), "Stop 0|Dock 320 1024 768|Gen 2 Hello 1 8 1 '' 980 0|Start 0.05 1 1 0.5 1 0.5 0.5|At 0 0 -374");
    window->SetText(L"", false);
    window->SetText(L"", false);
    EXPECT_EQ(Take(), "End 0.5 1 0 0");

    // A trailer line is an empty line until the game has been completed.
    window->SetText(L"Coming soon", true);
    EXPECT_EQ(Take(), "");
    EXPECT_EQ(window->GetCurrentLine(), L"");
    qorgame::GetCurrentPlayer().GameCompleted = true;
    window->SetText(L"Coming soon", true);
    EXPECT_NE(Take().find("Gen 2 Coming soon"), std::string::npos);
    qorgame::GetCurrentPlayer().GameCompleted = false;
    window->SetText(L"Coming soon", true);
    EXPECT_EQ(Take(), "End 0.5 1 0 0") << "hidden again, so the balloon closes";

    // The cut-scene object's text is never a trailer line.
    CRolikInterfaceMenu::GetSceneLink(window)->SetText(L"From the scene");
    EXPECT_NE(Take().find("Gen 2 From the scene"), std::string::npos);
}

TEST_F(RolikInterface, PressSkipsOnceAndMarksThePart)
{
    ASSERT_TRUE(LoadForm());
    const struct
    {
        int32_t part;
        bool logic;
        std::array<bool, 2> marks;
    } cases[] = {{0, true, {true, false}},  {1, true, {false, true}},   {2, true, {false, false}},
                 {3, true, {false, false}}, {4, true, {false, false}}, {0, false, {false, false}}};
    for (const auto& c : cases)
    {
        qorgame::GetCurrentPlayer().TipFlags.fill(false);
        g_pCurrentLogic = nullptr;
        logic.reset();
        if (c.logic)
        {
            UseLogic(c.part);
        }
        window->Start(L"", L"");
        EXPECT_EQ(ClickSkip(), 1) << c.part;
        EXPECT_TRUE(window->IsClosing());
        EXPECT_FLOAT_EQ(window->GetFade(), 0.0f);
        EXPECT_EQ(qorgame::GetCurrentPlayer().TipFlags[4], c.marks[0]) << c.part << " " << c.logic;
        EXPECT_EQ(qorgame::GetCurrentPlayer().TipFlags[5], c.marks[1]) << c.part << " " << c.logic;
        EXPECT_EQ(ClickSkip(), 0) << "closing: a second press is ignored";
        EXPECT_FLOAT_EQ(window->GetFade(), kRolikFrame);
    }
}

TEST_F(RolikInterface, DeveloperSkipModes)
{
    ASSERT_TRUE(LoadForm());
    const struct
    {
        int32_t mode;
        int32_t result;
    } cases[] = {{0, 0}, {5, 0}, {1, 1}, {2, 1}, {4, 1}};
    for (const auto& c : cases)
    {
        window->Start(L"", L"");
        qorgame::DebugSkipMode = c.mode;
        EXPECT_EQ(window->Update(kRolikFrame, nullptr), c.result) << c.mode;
        EXPECT_EQ(window->IsClosing(), c.result == 1) << c.mode;
    }

    // Without a skip button nothing skips.
    window = std::make_shared<CTestRolikInterface>(journal);
    ASSERT_TRUE(LoadForm(R"(<Form Name="RolikInterface"><Component><Mislya/></Component></Form>)"));
    window->Start(L"", L"");
    qorgame::DebugSkipMode = 2;
    EXPECT_EQ(window->Update(kRolikFrame, nullptr), 0);
}

TEST_F(RolikInterface, SkipInTheFirstFrameStillDarkensOverTheFullSecond)
{
    ASSERT_TRUE(LoadForm());
    const std::shared_ptr<CSceneRolikWindowLink> link = CRolikInterfaceMenu::GetSceneLink(window);
    window->Start(L"", L"");
    window->SetText(L"line", false);
    EXPECT_EQ(ClickSkip(), 1);
    EXPECT_TRUE(link->IsClosingFadeStarted());
    Take();
    // Eight frames make exactly one second: not dark yet; the ninth is past it.
    for (int frame = 1; frame <= 9; ++frame)
    {
        EXPECT_EQ(link->Update(kRolikFrame, nullptr), 0);
        const float fade = static_cast<float>(frame) * kRolikFrame;
        EXPECT_FLOAT_EQ(link->GetClosingFade(), fade);
        EXPECT_EQ(window->IsDark(), frame == 9) << frame;

        // Drawing: the skip button at full alpha, the overlay at the fade up to 1, the balloon closed once dark.
        window->GetSkipButton()->SetAlpha(0.5f);
        Take();
        link->Render();
        const std::string drawn = Take();
        EXPECT_FLOAT_EQ(window->GetSkipButton()->GetAlpha(), 1.0f) << frame;
        EXPECT_NE(drawn.find("Dim " + objtest::Num(std::min(fade, 1.0f)) + "|Render dim"), std::string::npos)
            << frame << " " << drawn;
        EXPECT_EQ(drawn.find("End 0.5 1 0 0") != std::string::npos, frame == 9) << frame << " " << drawn;
    }

    // Without the dim: no overlay, no closing, the fade as it was.
    link->RenderWithoutBlackEnd();
    EXPECT_EQ(Take(), "Render balloon");
    EXPECT_FLOAT_EQ(window->GetFade(), 9.0f * kRolikFrame);

    // The cut-scene object's own start of the fade; StartClosing keeps a fade already running.
    link->SetClosingFade(0.0f, true, true);
    window->StartClosing();
    window->Update(0.5f, nullptr);
    EXPECT_FLOAT_EQ(link->GetClosingFade(), 0.5f);
    // No overlay while not closing, nor at a fade that does not show yet.
    link->SetClosingFade(0.005f, true, true);
    Take();
    window->Render();
    EXPECT_EQ(Take(), "Render balloon");
    link->SetClosingFade(1.0f, false, true);
    window->Render();
    EXPECT_EQ(Take(), "Render balloon");
}

TEST_F(RolikInterface, TheCutSceneObjectSeesTheDarkScreenAfterASkip)
{
    ASSERT_TRUE(LoadForm());
    CBaseRolik rolik;
    rolik.Start(CRolikInterfaceMenu::GetSceneLink(window));
    qorgame::DebugSkipMode = 2;
    int frames = 0;
    while (!rolik.m_bFadeDone && frames < 100)
    {
        rolik.Update(kRolikFrame, nullptr);
        ++frames;
    }
    EXPECT_TRUE(rolik.m_bSkipped);
    EXPECT_TRUE(rolik.m_bFadeDone);
    EXPECT_TRUE(window->IsDark());
    // The skip of the first frame starts the fade at 0 at once; it passes 1 nine frames (1.125 s) later.
    EXPECT_EQ(frames, 10);
    rolik.Release(0);
}

TEST_F(RolikInterface, SkipCaption)
{
    ASSERT_TRUE(LoadForm());
    const struct
    {
        const wchar_t* group;
        const wchar_t* key;
        const wchar_t* caption;
    } cases[] = {
        {L"", L"intro", L"Skip intro"},   // no group: "Video"
        {L"", L"missing", L"Skip video"}, // no text for the key: the group's "skip"
        {L"Cine", L"next", L"Next"},
        {L"Cine", L"missing", L"Cine skip"},
        {L"Cine", L"", L"Own"}, // no key: the button's own caption stays
    };
    for (const auto& c : cases)
    {
        Skip()->SetText(L"Own");
        window->Start(c.group, c.key);
        EXPECT_EQ(Skip()->GetText(), c.caption) << Narrow(c.group) << " " << Narrow(c.key);
    }
    // A change of language reads it again.
    window->Start(L"Cine", L"next");
    Skip()->SetText(L"Own");
    window->ReLoadTexts();
    EXPECT_EQ(Skip()->GetText(), L"Next");
}

TEST_F(RolikInterface, TouchPickRadiusPutBack)
{
    ASSERT_TRUE(LoadForm());
    window->Start(L"", L"");
    touch->radius = 10.0f;
    window->Update(kRolikFrame, nullptr);
    EXPECT_EQ(touch->radii, (std::vector<float>{30.0f, 10.0f}));
    window->StartClosing();
    touch->radii.clear();
    window->Update(kRolikFrame, nullptr);
    EXPECT_TRUE(touch->radii.empty()) << "the skip button takes no input while closing";
}

} // namespace
