// The dialog window over the recording render system with a recording balloon: the line fed every frame, the
// skip button's one press per opening, the sliding panel and the dark bars as timelines, the end of a line, the
// anchoring by interface height and margins, the bar sizes as the form writes them, the touch pick radius and the
// clones' ownership across loads.

#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "app/AppGlobals.h"
#include "engine/gui/GuiWidgetSupport.h"
#include "gui/GUIButton.h"
#include "interface/DialogInterface.h"
#include "play/Dialog.h"
#include "support/LogCapture.h"
#include "support/RecordingBalloon.h"

using namespace guitest;

namespace
{

// A frame's time: an eighth of a second keeps the timelines exact.
constexpr float kDialogFrame = 0.125f;

class CTestDialogInterface : public CDialogInterface
{
public:
    explicit CTestDialogInterface(std::vector<std::string>& journal) : m_journal(journal) {}
    bool balloonLoads = true;

protected:
    std::unique_ptr<qorgame::CMislya> NewBalloon() override
    {
        return std::make_unique<CRecordingBalloon>(m_journal, balloonLoads);
    }

private:
    std::vector<std::string>& m_journal;
};

// A mouse that notes every change of the touch pick radius.
class CTouchMouse : public objtest::CScriptedMouse
{
public:
    void SetRadiusTouchPick(float value, bool) override
    {
        radius = value;
        radii.push_back(value);
    }
    std::vector<float> radii;
};

// The skip button is a 40 x 20 button around (0, 0) with a caption and a skin (so its alpha reads back); the panel and the bars are backgrounds placed
// by the form, the panel with a model 80 units high. Bottom size 2, top size 3.
const char* const kDialogComponents = R"(
  <Button Name="BSkip" LoadName="skip"><BaseProperty Notify="false"><TriggerMouse3D><Rect x="-20" y="10" w="40" h="20"/>
    </TriggerMouse3D></BaseProperty><Property><Text Value="Skip"/></Property></Button>
  <Background Name="BottomSubstrate" LoadName="substrate"><BaseProperty><Transform><Position3D x="0" y="0" z="-300"/></Transform>
    </BaseProperty></Background>
  <Background Name="Bottom"><BaseProperty><Transform><Position3D x="0" y="0" z="-350"/></Transform>
    </BaseProperty></Background>
  <Background Name="Top"><BaseProperty><Transform><Position3D x="0" y="0" z="350"/></Transform>
    </BaseProperty></Background>
  <Label Name="LDialogText"/>)";

class DialogInterface : public GuiWidgetTest
{
protected:
    void SetUp() override
    {
        GuiWidgetTest::SetUp();
        qorcore::InitAllDebugSystemForConsole();
        savedFovX = FovX;
        savedFovY = FovY;
        savedInsets = ScreenInsets;
        // The base layout: nothing moves towards the edges.
        FovX = 1366.0f;
        FovY = 768.0f;
        ScreenInsets = SScreenInsets();
        qormeshwriter::SModelDesc substrate = objtest::OneTriangleModel("substrate");
        substrate.positions = {-100, 0, -40, 100, 0, -40, 0, 0, 40};
        qormeshwriter::ComputeBox(substrate);
        WriteMesh("m/dialog.qorm", qormeshwriter::EMeshFormat::Model, {substrate, objtest::OneTriangleModel("skip")});
        touch = std::make_unique<CTouchMouse>();
        window = std::make_unique<CTestDialogInterface>(journal);
    }
    void TearDown() override
    {
        window.reset();
        touch.reset();
        FovX = savedFovX;
        FovY = savedFovY;
        ScreenInsets = savedInsets;
        GuiWidgetTest::TearDown();
    }
    bool LoadForm(const std::string& components, const std::string& extra = R"(<DefultBottomSizeZ Value="2"/>
      <DefultTopSizeZ Value="3"/><Mislya/>)")
    {
        std::ofstream(dir / "game/dialoginterface.xml")
            << "<Form Name=\"DialogInterface\"><BaseProperty Default_FileName_Model=\"m/dialog.qorm\"/><Component>" + components + extra + "</Component></Form>";
        qorfile::CGlobalResourcesManagerGetInstance()->ClearCache();
        return window->Load(L"dialoginterface.xml", 0x1u);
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
    // One frame with a click (press and release) on the skip button A; the result of IsSkipped after it.
    bool ClickSkip()
    {
        const Vec3f at = Pixel(0.0f, 0.0f);
        touch->position = at;
        touch->frame = "1";
        window->Update(0.0f, nullptr);
        touch->frame = "4";
        window->Update(kDialogFrame, nullptr);
        touch->frame = "";
        return window->IsSkipped();
    }

    float savedFovX = 0.0f;
    float savedFovY = 0.0f;
    SScreenInsets savedInsets;
    std::vector<std::string> journal;
    std::unique_ptr<CTouchMouse> touch;
    std::unique_ptr<CTestDialogInterface> window;
};

TEST_F(DialogInterface, LoadClonesTheTemplatesAndHidesTheWindow)
{
    ASSERT_TRUE(LoadForm(kDialogComponents));
    EXPECT_FALSE(window->GetVisible());
    EXPECT_EQ(CRecordingBalloon::alive, 1);
    EXPECT_FLOAT_EQ(window->GetBottomSize(), 2.0f);
    EXPECT_FLOAT_EQ(window->GetTopSize(), 3.0f);
    // The copies are new objects, never the form's own children.
    for (qorgame::CGUIBaseObject* copy : {window->GetSkipButtonA(), window->GetSkipButtonB(), window->GetSlidePanel(),
                                          window->GetBottomBar(), window->GetTopBar()})
    {
        ASSERT_NE(copy, nullptr);
        EXPECT_NE(copy, window->GetChild(copy->GetName()));
    }
    EXPECT_NE(window->GetSkipButtonA(), window->GetSkipButtonB());
    EXPECT_FLOAT_EQ(window->GetSlideHeight(), 80.0f);

    // A second load replaces everything; the sanitizer sees any copy or balloon left behind.
    ASSERT_TRUE(LoadForm(kDialogComponents));
    EXPECT_EQ(CRecordingBalloon::alive, 1);
    EXPECT_NE(window->GetSkipButtonA(), nullptr);

    window->Release(0);
    EXPECT_EQ(CRecordingBalloon::alive, 0);
    EXPECT_EQ(window->GetSkipButtonA(), nullptr);
    EXPECT_EQ(window->GetBalloon(), nullptr);
}

TEST_F(DialogInterface, BarSizesAndBalloonAsTheComponentWritesThem)
{
    struct Case
    {
        const char* what;
        const char* extra;
        float bottom;
        float top;
        bool balloon;
    };
    const Case cases[] = {
        {"both in order", R"(<DefultBottomSizeZ Value="2"/><DefultTopSizeZ Value="3"/><Mislya/>)", 2, 3, true},
        {"top written first", R"(<DefultTopSizeZ Value="3"/><DefultBottomSizeZ Value="2"/><Mislya/>)", 2, 0, true},
        {"top alone", R"(<DefultTopSizeZ Value="3"/><Mislya/>)", 0, 3, true},
        {"none, no balloon", "", 0, 0, false},
    };
    for (const Case& c : cases)
    {
        window = std::make_unique<CTestDialogInterface>(journal);
        qortest::LogCapture log;
        ASSERT_TRUE(LoadForm(kDialogComponents, c.extra)) << c.what;
        const std::string text = log.Text();
        EXPECT_FLOAT_EQ(window->GetBottomSize(), c.bottom) << c.what;
        EXPECT_FLOAT_EQ(window->GetTopSize(), c.top) << c.what;
        EXPECT_EQ(window->GetBalloon() != nullptr, c.balloon) << c.what;
        const bool logged = text.find("Load mislya.") != std::string::npos &&
                            text.find("GameSource\\Source\\Interface\\text\\DialogInterface") != std::string::npos;
        EXPECT_EQ(logged, !c.balloon) << c.what << "\n" << text;
    }

    // Without a Component the window keeps no balloon and stays as the form left it.
    window = std::make_unique<CTestDialogInterface>(journal);
    std::ofstream(dir / "game/bare.xml") << "<Form Name=\"DialogInterface\"/>";
    qorfile::CGlobalResourcesManagerGetInstance()->ClearCache();
    EXPECT_TRUE(window->Load(L"bare.xml", 0x1u));
    EXPECT_EQ(window->GetBalloon(), nullptr);
    EXPECT_EQ(window->GetSkipButtonA(), nullptr);
    window->Open(0);
    window->SetText(L"line", 1);
    EXPECT_EQ(window->Update(kDialogFrame, nullptr), 0);
    EXPECT_TRUE(window->Render());
    EXPECT_FALSE(window->IsSkipped());
}

TEST_F(DialogInterface, LineFedEveryFrameBuildsTheBalloonOnce)
{
    ASSERT_TRUE(LoadForm(kDialogComponents));
    EXPECT_TRUE(window->Open(0));
    EXPECT_TRUE(window->GetVisible());
    EXPECT_EQ(Take(), "Stop 0");

    window->SetText(L"", 0);
    EXPECT_EQ(Take(), "") << "an empty line with none shown does nothing";

    for (int frame = 0; frame < 3; ++frame)
    {
        window->SetText(L"Hello", 4);
    }
    EXPECT_EQ(Take(), "Stop 0|Dock 320 1366 768|Gen 2 Hello 1 8 1 '' 1297.7 0|Start 0.05 1 1 0.5 1 0.5 0.5|"
                      "At 0 0 -374");
    EXPECT_EQ(window->GetCurrentLine(), L"Hello");
    EXPECT_EQ(window->GetSpeaker(), 4);

    window->SetText(L"", 0);
    window->SetText(L"", 0);
    EXPECT_EQ(Take(), "End 0.5 1 0 0") << "an empty line closes the balloon over half a second, once";
    EXPECT_EQ(window->GetSpeaker(), 0);

    // Other modes ignore lines.
    window->Open(5);
    Take();
    window->SetText(L"Other", 1);
    EXPECT_EQ(Take(), "");
    EXPECT_EQ(window->GetCurrentLine(), L"");

    // The next opening in mode 0 starts clean.
    window->Open(0);
    window->SetText(L"Hello", 1);
    EXPECT_NE(Take().find("Gen 2 Hello"), std::string::npos);
}

TEST_F(DialogInterface, EndLineOnlyBetweenLines)
{
    ASSERT_TRUE(LoadForm(kDialogComponents));
    window->Open(0);
    Take();
    auto dialog = std::make_shared<CDialog>();
    const struct
    {
        float pause;
        const char* expected;
    } cases[] = {{0.0f, "End 0.05 1 0 0"}, {0.01f, ""}, {-0.01f, ""}};
    for (const auto& c : cases)
    {
        dialog->m_CueFlash = c.pause;
        window->EndLine(dialog);
        EXPECT_EQ(Take(), c.expected) << c.pause;
    }
    window->EndLine(nullptr);
    EXPECT_EQ(Take(), "");
}

TEST_F(DialogInterface, SkipTakesOnePressPerOpening)
{
    ASSERT_TRUE(LoadForm(kDialogComponents));
    window->Update(kDialogFrame, nullptr);
    EXPECT_EQ(Take(), "") << "hidden: nothing";

    for (int mode : {0, 5})
    {
        window->Open(mode);
        EXPECT_TRUE(ClickSkip()) << mode;
        EXPECT_TRUE(window->IsFinished()) << "the panel's link reads the same";
        EXPECT_TRUE(window->IsSkipUsed());
        window->Update(kDialogFrame, nullptr);
        EXPECT_FALSE(window->IsSkipped()) << mode << ": true for one update only";
        EXPECT_FALSE(ClickSkip()) << mode << ": a second press in the same opening is ignored";
    }
    // A new opening takes a press again.
    window->Open(0);
    EXPECT_TRUE(ClickSkip());
    // Mode 0 updates the balloon; mode 5 does not.
    Take();
    window->Update(kDialogFrame, nullptr);
    EXPECT_EQ(Take(), "Update");
    window->Open(5);
    Take();
    window->Update(kDialogFrame, nullptr);
    EXPECT_EQ(Take(), "");
}

TEST_F(DialogInterface, TouchPickRadiusTripledThenZero)
{
    ASSERT_TRUE(LoadForm(kDialogComponents));
    window->Open(0);
    touch->radius = 10.0f;
    touch->radii.clear();
    window->Update(kDialogFrame, nullptr);
    EXPECT_EQ(touch->radii, (std::vector<float>{30.0f, 0.0f}));
    // The bars and the panel leave it alone.
    window->Open(3);
    touch->radii.clear();
    window->Update(kDialogFrame, nullptr);
    EXPECT_TRUE(touch->radii.empty());
}

TEST_F(DialogInterface, BarsAndSlideAsTimelines)
{
    ASSERT_TRUE(LoadForm(kDialogComponents));
    qorgame::CGUIBaseObject* bottom = window->GetBottomBar();
    qorgame::CGUIBaseObject* top = window->GetTopBar();

    // Mode 2 shows the open bars at once and keeps them.
    window->Open(2);
    window->Update(0.5f, nullptr);
    EXPECT_FLOAT_EQ(bottom->GetScaleZ(), 2.0f);
    EXPECT_FLOAT_EQ(top->GetScaleZ(), 3.0f);

    // Mode 3 grows them over a second, mode 4 shrinks them over another; both stop at the end.
    const struct
    {
        int mode;
        float seconds;
        float share;
    } steps[] = {{3, 0.0f, 0.0f}, {3, 0.25f, 0.25f}, {3, 0.5f, 0.75f}, {3, 0.5f, 1.0f}, {3, 1.0f, 1.0f},
                 {4, 0.0f, 1.0f}, {4, 0.25f, 0.75f}, {4, 0.75f, 0.0f}, {4, 1.0f, 0.0f}};
    int opened = -1;
    for (const auto& s : steps)
    {
        if (s.mode != opened)
        {
            window->Open(s.mode);
            opened = s.mode;
        }
        window->Update(s.seconds, nullptr);
        EXPECT_FLOAT_EQ(bottom->GetScaleZ(), s.share * 2.0f) << s.mode << " +" << s.seconds;
        EXPECT_FLOAT_EQ(top->GetScaleZ(), s.share * 3.0f) << s.mode << " +" << s.seconds;
    }

    // Mode 1: the panel rises one panel height to its resting place; skip button B fades in with it.
    window->Open(1);
    qorgame::CGUIBaseObject* slide = window->GetSlidePanel();
    const float rest = slide->GetPosition3D().z;
    const float height = window->GetSlideHeight();
    EXPECT_FLOAT_EQ(window->GetSkipButtonB()->GetAlpha(), 0.0f);
    for (float phase : {0.25f, 0.75f, 1.0f})
    {
        window->Update(phase == 0.25f ? 0.25f : 0.5f, nullptr);
        EXPECT_FLOAT_EQ(slide->GetPosition3D().z, rest - (1.0f - phase) * height) << phase;
        EXPECT_FLOAT_EQ(window->GetSkipButtonB()->GetAlpha(), phase) << phase;
    }
}

TEST_F(DialogInterface, DrawsThePiecesOfItsMode)
{
    ASSERT_TRUE(LoadForm(kDialogComponents));
    EXPECT_TRUE(window->Render());
    EXPECT_EQ(Take(), "") << "hidden: nothing";
    window->Open(0);
    Take();
    EXPECT_TRUE(window->Render());
    EXPECT_EQ(Take(), "Render balloon");
    for (int mode : {1, 2, 5})
    {
        window->Open(mode);
        Take();
        window->Render();
        EXPECT_EQ(Take(), "") << mode << ": no balloon";
    }
    EXPECT_TRUE(window->Close());
    EXPECT_FALSE(window->GetVisible());
}

TEST_F(DialogInterface, AnchoringByInterfaceHeightAndMargins)
{
    ASSERT_TRUE(LoadForm(kDialogComponents));
    const struct
    {
        float height;
        float bottomMargin;
        float topMargin;
        float offset;
    } cases[] = {
        {768.0f, 0.0f, 0.0f, 0.0f},
        {900.0f, 0.0f, 0.0f, 66.0f},
        {1100.0f, 0.0f, 0.0f, 128.0f},
        {900.0f, 16.0f, 6.0f, 66.0f},
    };
    for (const auto& c : cases)
    {
        FovY = c.height;
        ScreenInsets.bottom = c.bottomMargin;
        ScreenInsets.top = c.topMargin;
        // Twice: the stored places are the start, so the move never adds up.
        window->ReInitChangeFov();
        EXPECT_TRUE(window->ReInitChangeFov());
        EXPECT_FLOAT_EQ(window->GetBottomBar()->GetPosition3D().z, -350.0f - (c.offset - c.bottomMargin))
            << c.height;
        EXPECT_FLOAT_EQ(window->GetSlidePanel()->GetPosition3D().z, -300.0f - (c.offset - c.bottomMargin))
            << c.height;
        EXPECT_FLOAT_EQ(window->GetTopBar()->GetPosition3D().z, 350.0f + (c.offset - c.topMargin)) << c.height;
    }
    // An opening in mode 1 takes the moved panel as its resting place.
    window->Open(1);
    window->Update(1.0f, nullptr);
    EXPECT_FLOAT_EQ(window->GetSlidePanel()->GetPosition3D().z, -300.0f - (66.0f - 16.0f));
}

TEST_F(DialogInterface, ReInitAndTexts)
{
    ASSERT_TRUE(LoadForm(kDialogComponents));
    Take();
    {
        qortest::LogCapture log;
        static_cast<CRecordingBalloon*>(window->GetBalloon())->reInitResult = false;
        window->ReInit();
        EXPECT_NE(log.Text().find("CDialogInterface::ReInit. ReInit mislya."), std::string::npos);
    }
    EXPECT_EQ(Take(), "Dock 320 1366 768|ReInit");

    // The skip buttons take the form's own caption.
    auto* child = dynamic_cast<qorgame::CGUIButton*>(window->GetChild(L"BSkip"));
    ASSERT_NE(child, nullptr);
    child->SetText(L"Skip it");
    window->ReLoadTexts();
    EXPECT_EQ(dynamic_cast<qorgame::CGUIButton*>(window->GetSkipButtonA())->GetText(), L"Skip it");
    EXPECT_EQ(dynamic_cast<qorgame::CGUIButton*>(window->GetSkipButtonB())->GetText(), L"Skip it");
}

} // namespace
