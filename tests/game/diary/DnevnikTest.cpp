// The diary: its loading, the double page it shows, its states and fades, page turns, the ways it closes, zoom and
// pan in tap-move mode, its developer commands, and what the bonus parts leave out of its decorations.

#include <gtest/gtest.h>

#include "DiaryFixture.h"
#include "app/AppGlobals.h"
#include "effects/MaxAnim.h"
#include "gui/GUILabel.h"
#include "gui/GUIBackground.h"
#include "interface/BookKS.h"
#include "objects/MouseCursor.h"
#include "shell/PageName.h"
#include "support/LogCapture.h"
#include "window/VirtualKeys.h"

namespace
{

using diarytest::CDiaryBook;
using diarytest::DiaryTest;

std::shared_ptr<CDiaryBook>& DiaryTestBook()
{
    static std::shared_ptr<CDiaryBook> book;
    return book;
}

std::shared_ptr<CBookWindowLink> MakeDiaryTestBook()
{
    return DiaryTestBook();
}

class Dnevnik : public DiaryTest
{
protected:
    void SetUp() override
    {
        DiaryTest::SetUp();
        DiaryTestBook() = std::make_shared<CDiaryBook>();
        SetBookWindowMaker(&MakeDiaryTestBook);
        savedFovX = FovX;
        savedFovY = FovY;
        FovX = 1366.0f;
        FovY = 768.0f;
    }
    void TearDown() override
    {
        FovX = savedFovX;
        FovY = savedFovY;
        DiaryTestBook().reset();
        DiaryTest::TearDown();
    }
    CDiaryBook& Book() { return *DiaryTestBook(); }
    // A diary loaded from a form without children, the test's buttons and labels in place, its data written.
    std::unique_ptr<CDnevnik> MakeDiary(const std::string& anim = "")
    {
        const int32_t part = qorgame::GetCurrentPlayer().CurrentEpisode;
        WriteDiaryModels(part == 1 || part == 4 ? "projectdnevnik_ce.qorm" : "projectdnevnik.qorm");
        WriteDiaryForm();
        if (!anim.empty())
        {
            WritePart("interface/dnevnik/dnevnik_anim.xml", anim);
        }
        auto diary = std::make_unique<CDnevnik>();
        EXPECT_TRUE(LoadDiary(*diary));
        UseButtons(*diary);
        diary->m_pLPageLeft = &left;
        diary->m_pLPageRight = &right;
        return diary;
    }
    // Opened and faded in: open.
    std::unique_ptr<CDnevnik> OpenDiary()
    {
        auto diary = MakeDiary();
        diary->Open(&episode);
        while (!diary->UpdateFade(0.5f))
        {
        }
        return diary;
    }
    static std::string Text(qorgame::CGUILabel& label) { return guitest::Narrow(label.GetText()); }
    static std::string Enables(CDnevnik& d)
    {
        std::string out;
        for (qorgame::CGUIBaseObject* b : {d.m_pBLeft, d.m_pBLeftPage, d.m_pBRight, d.m_pBRightPage})
        {
            out += b->GetEnable() ? '1' : '0';
        }
        return out;
    }

    CRecordingSceneEpisode episode;
    qorgame::CGUILabel left;
    qorgame::CGUILabel right;
    qorgame::CMouseCursor cursor;
    float savedFovX = 0.0f;
    float savedFovY = 0.0f;
};

TEST_F(Dnevnik, LoadingTakesTheFormTheModelsTheDecorationsAndTheBook)
{
    WriteDiaryModels();
    WriteDiaryForm(R"(<Button Name="BClose"/><Button Name="BLeft"/><Background Name="BRightPage"/>)");
    WritePart("interface/dnevnik/dnevnik_anim.xml",
              R"(<Objects><Object Type="STATIC"><Properties NameModel="s_a"/></Object></Objects>)");
    scene.panel.portalBigZone = &zone;
    CDnevnik diary;
    ASSERT_TRUE(LoadDiary(diary));
    EXPECT_EQ(diary.m_pBClose, diary.GetChild(L"BClose"));
    EXPECT_NE(diary.m_pBLeft, nullptr);
    EXPECT_NE(diary.m_pBRightPage, nullptr);
    EXPECT_EQ(diary.m_pBRight, nullptr);
    EXPECT_EQ(diary.m_pLPageLeft, nullptr);
    ASSERT_NE(diary.m_pBackModel, nullptr);
    EXPECT_EQ(std::wstring(diary.m_pBackModel->GetMesh().GetNameModel()), L"po_dnevnikback");
    EXPECT_EQ(diary.m_pAnimation->GetStatics().size(), 1u);
    EXPECT_EQ(diary.GetBook(), DiaryTestBook());
    // Without touch or a pad, the big zone is the go-back zone.
    EXPECT_EQ(diary.m_pBackZone, &zone);

    // Without the model file and the decoration file both are left out; the load still succeeds.
    SetGamePart(1);
    WriteDiaryForm();
    CDnevnik bonus;
    ASSERT_TRUE(LoadDiary(bonus));
    EXPECT_EQ(bonus.m_pBackModel, nullptr);
    EXPECT_TRUE(bonus.m_pAnimation->GetStatics().empty());
    // The bonus parts take their models from the "_ce" file.
    WriteDiaryModels("projectdnevnik_ce.qorm");
    ASSERT_TRUE(LoadDiary(bonus));
    EXPECT_NE(bonus.m_pBackModel, nullptr);
}

TEST_F(Dnevnik, AFailingBookFailsTheLoadWithItsLine)
{
    Book().loads = false;
    WriteDiaryModels();
    WriteDiaryForm();
    CDnevnik diary;
    qortest::LogCapture log;
    EXPECT_FALSE(LoadDiary(diary));
    const std::string text = log.Text();
    EXPECT_NE(text.find("CDnevnik::LoadProperty. Load bookKS."), std::string::npos) << text;
    EXPECT_NE(text.find("GameSource\\Source\\Interface\\dnevnik\\Dnevnik"), std::string::npos) << text;
    EXPECT_NE(text.find("127"), std::string::npos) << text;
    EXPECT_EQ(diary.GetBook(), nullptr);

    // The stand-in loads the book's file as a plain form: without the file the diary fails as well.
    SetBookWindowMaker(nullptr);
    std::filesystem::remove(dir / "game/data/interface/bookks/bookkslevelmm.xml");
    qorfile::CGlobalResourcesManagerGetInstance()->ClearCache();
    CDnevnik standIn;
    EXPECT_FALSE(LoadDiary(standIn));
    WriteDiaryForm();
    ASSERT_TRUE(LoadDiary(standIn));
    EXPECT_EQ(standIn.GetBook()->GetViewMode(), 0);
}

TEST_F(Dnevnik, ShowsTheStoredDoublePageWithinTheList)
{
    struct Case
    {
        const char* name;
        std::vector<std::wstring> pages;
        int32_t current;
        bool enabled;
        int32_t part;
        const char* labels;
        const wchar_t* page; // the page form's name, empty for none
        const char* enables; // BLeft, BLeftPage, BRight, BRightPage
        int32_t stored;
    };
    const Case cases[] = {
        {"empty list", {}, 0, true, 0, "1 2", L"", "0000", 1},
        {"beyond the list", {L"p001", L"p002", L"p003"}, 7, true, 0, "5 6", L"p003", "1100", 3},
        {"zero", {L"p001", L"p002"}, 0, true, 0, "1 2", L"p001", "0011", 1},
        {"below zero", {L"p001", L"p002"}, -4, true, 0, "1 2", L"p001", "0011", 1},
        {"middle", {L"p001", L"p002", L"p003"}, 2, true, 3, "3 4", L"p002", "1111", 2},
        {"diary not available", {L"p001"}, 1, false, 0, "1 2", L"", "0000", 1},
        {"game part 2", {L"p001"}, 1, true, 2, "1 2", L"", "0000", 1},
        {"bonus part", {L"p001"}, 1, true, 4, "1 2", L"p001", "0000", 1},
        {"page without a file", {L"p001", L"p009"}, 2, true, 0, "3 4", L"", "1100", 2},
        // A name from a crafted save that would leave the page folder loads nothing.
        {"refused name", {L"..\\..\\..\\..\\p001"}, 1, true, 0, "1 2", L"", "0000", 1},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        SetGamePart(c.part);
        for (const char* page : {"p001", "p002", "p003"})
        {
            WritePage(page);
        }
        WriteData("dataepisode_08_0" + std::to_string(c.part) + "/p001.xml", "<Form Name=\"outside\"/>");
        auto diary = MakeDiary();
        SetPages(c.pages, c.current, c.enabled);
        qortest::LogCapture log;
        diary->ShowControls(true);
        const std::string text = log.Text();
        EXPECT_EQ(Text(left) + " " + Text(right), c.labels);
        EXPECT_EQ(diary->m_pPage ? std::wstring(diary->m_pPage->GetName()) : std::wstring(), c.page);
        EXPECT_EQ(Enables(*diary), c.enables);
        EXPECT_EQ(Record().DnevnikPage, c.stored);
        EXPECT_EQ(text.find("Refused page name") != std::string::npos, std::string(c.name) == "refused name") << text;
    }
}

TEST_F(Dnevnik, PageNamesThatStayInThePageFolder)
{
    struct Case
    {
        const wchar_t* name;
        bool safe;
    };
    const Case cases[] = {
        {L"p001", true},  {L"p.001", true},     {L"..p", true},      {L"", false},    {L"..", false},
        {L"a\\b", false}, {L"..\\p001", false}, {L"../p001", false}, {L"c:p", false}, {L"/etc/x", false},
    };
    for (const Case& c : cases)
    {
        EXPECT_EQ(IsPageNameSafe(c.name), c.safe) << guitest::Narrow(c.name);
    }
}

TEST_F(Dnevnik, OpensFadesClosesAndUnloadsAsATimeline)
{
    WritePage("p001");
    SetPages({L"p001"}, 1);
    auto diary = MakeDiary();
    diary->Open(&episode);
    EXPECT_EQ(diary->m_nState, CDnevnik::kStateOpening);
    EXPECT_EQ(Book().calls.back(), L"OnDiaryOpened");
    ASSERT_NE(diary->m_pPage, nullptr);

    // Opening: 0.3 s steps; the alpha is full half-way, the fourth step passes 1 and ends the fade.
    std::string timeline;
    std::vector<float> alphas;
    for (int step = 0; step < 5; ++step)
    {
        timeline += diary->UpdateFade(0.3f) ? 'E' : '.';
        alphas.push_back(diary->GetAlpha());
    }
    EXPECT_EQ(timeline, "...E.");
    EXPECT_FLOAT_EQ(alphas[0], 0.6f);
    EXPECT_FLOAT_EQ(alphas[1], 1.0f);
    EXPECT_FLOAT_EQ(diary->GetFade(), 1.0f);
    EXPECT_EQ(diary->m_nState, CDnevnik::kStateOpen);
    // The controls follow the cube of the alpha while opening: the page was at 0.6 after the first step.

    Frame();
    EXPECT_EQ(diary->Update(0.1f, nullptr), 0);
    diary->Close();
    EXPECT_EQ(diary->m_nState, CDnevnik::kStateCloseRequested);
    EXPECT_EQ(Book().calls.back(), L"RequestClose");
    EXPECT_EQ(scene.journal.back(), L"PlayDiaryCloseSound");
    EXPECT_EQ(diary->Update(0.1f, nullptr), 1);
    EXPECT_EQ(diary->m_nState, CDnevnik::kStateClosing);

    // Closing: invisible half-way, unloaded (the page form gone) when the fade passes 0.
    timeline.clear();
    alphas.clear();
    for (int step = 0; step < 5; ++step)
    {
        timeline += diary->UpdateFade(0.3f) ? 'E' : '.';
        alphas.push_back(diary->GetAlpha());
    }
    // The state stays closing: every later step reports the end again.
    EXPECT_EQ(timeline, "...EE");
    EXPECT_NEAR(alphas[0], 0.4f, 1e-5f);
    EXPECT_FLOAT_EQ(alphas[1], 0.0f);
    EXPECT_EQ(diary->m_pPage, nullptr);
    // Nothing is drawn below a fade of 0.01.
    Recorder().Take();
    diary->Render();
    EXPECT_EQ(Recorder().Take(), "");
}

TEST_F(Dnevnik, ATurnFadesTheOldPageOutAndTheNewOneIn)
{
    for (const char* page : {"p001", "p002", "p003"})
    {
        WritePage(page);
    }
    SetPages({L"p001", L"p002", L"p003"}, 1);
    auto diary = OpenDiary();
    bRight.clicked = true;
    Frame();
    // Frames of 1/40 s: the page's fade and the double page shown.
    std::string timeline;
    for (int frame = 0; frame < 7; ++frame)
    {
        diary->Update(0.025f, nullptr);
        char fade[16];
        std::snprintf(fade, sizeof(fade), "%.2f", static_cast<double>(diary->m_fPageFade));
        timeline += std::string(fade) + ":" + std::to_string(diary->m_nPage) + " ";
    }
    EXPECT_EQ(timeline, "0.55:1 0.10:1 0.00:2 0.45:2 0.90:2 1.35:2 1.35:2 ");
    EXPECT_EQ(std::wstring(diary->m_pPage->GetName()), L"p002");
    EXPECT_EQ(sounds.played, std::vector<std::wstring>{L"I_Perelistyvanie_R"});
    EXPECT_EQ(Record().DnevnikPage, 2);

    // Several turn widgets in one frame: the last one sets the direction.
    sounds.played.clear();
    bLeft.clicked = true;
    bRight.clicked = true;
    diary->Update(0.0f, nullptr);
    EXPECT_EQ(diary->m_nTurnDir, 1);
    EXPECT_EQ(sounds.played, (std::vector<std::wstring>{L"I_Perelistyvanie_L", L"I_Perelistyvanie_R"}));
}

TEST_F(Dnevnik, PadArrowsTurnOnlyWhileTheirArrowIsEnabled)
{
    SetPages({L"p001", L"p002"}, 1);
    auto diary = OpenDiary();
    // First double page: LEFT is refused, RIGHT turns.
    Frame(0, 0, {}, 21);
    diary->Update(0.0f, nullptr);
    EXPECT_EQ(diary->m_nTurnDir, 0);
    Frame(0, 0, {}, 23);
    diary->Update(0.0f, nullptr);
    EXPECT_EQ(diary->m_nTurnDir, 1);
    Frame();
    diary->Update(1.0f, nullptr);
    ASSERT_EQ(diary->m_nPage, 2);
    // A page without a file still turns; on the last double page RIGHT is refused.
    diary->Update(1.0f, nullptr);
    Frame(0, 0, {}, 23);
    diary->Update(0.0f, nullptr);
    EXPECT_EQ(diary->m_nTurnDir, 0);
    Frame(0, 0, {}, 21);
    diary->Update(0.0f, nullptr);
    EXPECT_EQ(diary->m_nTurnDir, -1);
}

TEST_F(Dnevnik, ClosesByItsButtonTheZoneEscapeAndThePad)
{
    struct Case
    {
        const char* name;
        bool button;
        bool inZone;
        int left;
        unsigned char key;
        int pad;
        int32_t bookMode;
        const char* results; // this frame's and the next frame's Update
    };
    const Case cases[] = {
        {"close button", true, false, 0, 0, 0, 1, "01"},
        {"press in the go-back zone", false, true, 1, 0, 0, 1, "1"},
        {"go-back zone while the book is open", false, true, 1, 0, 0, 3, "1"},
        {"pointer in the zone without a press", false, true, 0, 0, 0, 1, "00"},
        {"Escape", false, false, 0, qorplatform::kVkEscape, 0, 1, "1"},
        {"pad B", false, false, 0, 0, 2, 1, "1"},
        {"pad DOWN", false, false, 0, 0, 24, 1, "1"},
        {"pad MINUS", false, false, 0, 0, 20, 1, "1"},
        {"pad A", false, false, 0, 0, 1, 1, "00"},
        // The book takes all input while it opens, is open or closes.
        {"Escape while the book opens", false, false, 0, qorplatform::kVkEscape, 0, 2, "00"},
        {"close button while the book closes", true, false, 0, 0, 0, 4, "00"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        scene.journal.clear();
        auto diary = OpenDiary();
        Book().viewMode = c.bookMode;
        bClose.clicked = c.button;
        zone.inside = c.inZone;
        std::string results;
        if (c.key != 0)
        {
            Frame(c.left, 0, {c.key}, c.pad);
        }
        else
        {
            Frame(c.left, 0, {}, c.pad);
        }
        results += std::to_string(diary->Update(0.1f, &cursor));
        if (results != "1")
        {
            Frame();
            zone.inside = false;
            results += std::to_string(diary->Update(0.1f, &cursor));
        }
        EXPECT_EQ(results, c.results);
        if (results.back() == '1')
        {
            // Closed at once the diary stays "close requested", which the episode's closing fade takes as it is.
            EXPECT_EQ(diary->m_nState, c.button ? CDnevnik::kStateClosing : CDnevnik::kStateCloseRequested);
            EXPECT_FLOAT_EQ(diary->GetFade(), 1.0f);
        }
        else
        {
            EXPECT_EQ(diary->m_nState, CDnevnik::kStateOpen);
        }
        bClose.clicked = false;
    }
    // The pointer over the zone shows the portal cursor with the back model.
    auto diary = OpenDiary();
    zone.inside = true;
    Frame();
    scene.journal.clear();
    diary->Update(0.1f, &cursor);
    EXPECT_EQ(scene.panel.cursorShape, 6);
}

TEST_F(Dnevnik, AShownHintHoldsTheButtonsAndItsTickedBoxEndsTheTutorial)
{
    SetPages({L"p001", L"p002"}, 1);
    auto diary = OpenDiary();
    diarytest::CDiaryHintMenu& hint = scene.diaryHint;
    hint.shown = true;
    bClose.clicked = true;
    bRight.clicked = true;
    Frame();
    EXPECT_EQ(diary->Update(0.1f, nullptr), 0);
    EXPECT_EQ(diary->Update(0.1f, nullptr), 0);
    EXPECT_EQ(diary->m_nState, CDnevnik::kStateOpen);
    EXPECT_EQ(diary->m_nTurnDir, 0);
    EXPECT_EQ(bClose.updates, 0);

    // The box's tick ends the tutorial only once the menu has no message left.
    hint.checked = true;
    hint.answer = 0x02;
    diary->Update(0.1f, nullptr);
    EXPECT_TRUE(qorgame::GetCurrentPlayer().Difficulty.Tutor);
    hint.answer = 0x80;
    diary->Update(0.1f, nullptr);
    EXPECT_FALSE(qorgame::GetCurrentPlayer().Difficulty.Tutor);

    // Once the message is gone the buttons answer again; the hint menu draws over the diary.
    hint.shown = false;
    bClose.clicked = false;
    diary->Update(0.0f, nullptr);
    EXPECT_EQ(diary->m_nTurnDir, 1);
    hint.calls.clear();
    diary->Render();
    EXPECT_EQ(hint.calls, std::vector<std::wstring>{L"Render"});
}

TEST_F(Dnevnik, WheelZoomsAboutThePointerAndDragPansWithinTheView)
{
    scene.panel.tapMove = true;
    SetPages({L"p001"}, 1);
    WritePage("p001");
    auto diary = OpenDiary();
    cursor.SetPosition3D(qorgame::Vec3f(100.0f, 0.0f, 50.0f), false);
    const qorgame::Vec3f at = cursor.GetPosition3D(false);

    // One notch is a fifth; the page point under the pointer stays there.
    Frame(0, 120);
    diary->Update(0.1f, &cursor);
    EXPECT_FLOAT_EQ(diary->m_vZoom.x, 1.2f);
    EXPECT_FLOAT_EQ(diary->m_vZoom.z, 1.2f);
    EXPECT_NEAR(diary->m_vPan.x, at.x - 1.2f * at.x, 1e-3f);
    EXPECT_NEAR(diary->m_vPan.z, at.z - 1.2f * at.z, 1e-3f);
    // A second notch keeps the same page point under the pointer.
    const float pageX = (at.x - diary->m_vPan.x) / diary->m_vZoom.x;
    Frame(0, 120);
    diary->Update(0.1f, &cursor);
    EXPECT_NEAR(pageX * diary->m_vZoom.x + diary->m_vPan.x, at.x, 1e-3f);
    const qorgame::Mat4f world = diary->m_pPage->GetWorldMatrix3D();
    EXPECT_FLOAT_EQ(world.m[0][0], 1.4f);
    EXPECT_FLOAT_EQ(world.m[3][0], diary->m_vPan.x);
    EXPECT_FLOAT_EQ(Book().world.m[2][2], 1.4f);

    // Zoom between 1 and 2; at 1 nothing can be panned.
    Frame(0, 120 * 10);
    diary->Update(0.1f, &cursor);
    EXPECT_FLOAT_EQ(diary->m_vZoom.x, 2.0f);
    Frame(0, -120 * 20);
    diary->Update(0.1f, &cursor);
    EXPECT_FLOAT_EQ(diary->m_vZoom.x, 1.0f);
    EXPECT_FLOAT_EQ(diary->m_vPan.x, 0.0f);
    EXPECT_FLOAT_EQ(diary->m_vPan.z, 0.0f);

    // At zoom 2 a drag pans, within the view's half sizes (683 across; 384 up and down).
    Frame(0, 120 * 5);
    diary->Update(0.1f, &cursor);
    auto drag = [&](float dx, float dz)
    {
        const qorgame::Vec3f from = cursor.GetPosition3D(false);
        Frame(1);
        diary->Update(0.1f, &cursor);
        cursor.SetPosition3D(qorgame::Vec3f(from.x + dx, 0.0f, from.z + dz), false);
        Frame(2);
        diary->Update(0.1f, &cursor);
        Frame(4);
        diary->Update(0.1f, &cursor);
        return qorcore::CGlobalMouseGetInstance()->IsButton(0, 4);
    };
    diary->m_vPan = qorgame::Vec3f();
    const float startX = cursor.GetPosition3D(false).x;
    EXPECT_FALSE(drag(41.0f, 0.0f)) << "a drag's release is consumed";
    EXPECT_NEAR(diary->m_vPan.x, cursor.GetPosition3D(false).x - startX, 1e-3f);
    EXPECT_GT(diary->m_vPan.x, 40.0f);
    EXPECT_TRUE(drag(-39.0f, 0.0f)) << "a short move is a click";
    diary->m_vPan = qorgame::Vec3f(5000.0f, 0.0f, -5000.0f);
    Frame();
    diary->Update(0.1f, &cursor);
    EXPECT_FLOAT_EQ(diary->m_vPan.x, 683.0f);
    EXPECT_FLOAT_EQ(diary->m_vPan.z, -384.0f);

    // A zoom change above 0.1 between press and release is consumed too; 0.09 is not.
    auto zoomPress = [&](int wheel)
    {
        Frame(1);
        diary->Update(0.1f, &cursor);
        Frame(4, wheel);
        diary->Update(0.1f, &cursor);
        return qorcore::CGlobalMouseGetInstance()->IsButton(0, 4);
    };
    EXPECT_FALSE(zoomPress(-66));
    EXPECT_TRUE(zoomPress(-54));

    // With tap-move off nothing moves.
    scene.panel.tapMove = false;
    const qorgame::Vec3f zoom = diary->m_vZoom;
    Frame(0, 120);
    diary->Update(0.1f, &cursor);
    EXPECT_FLOAT_EQ(diary->m_vZoom.x, zoom.x);
}

TEST_F(Dnevnik, DeveloperCommandsRefillThePageList)
{
    struct Case
    {
        int32_t part;
        const wchar_t* first;
        size_t count;
    };
    for (const Case& c :
         {Case{0, L"p001", 11}, Case{3, L"p001", 11}, Case{1, L"p021", 5}, Case{4, L"p021", 5}, Case{2, L"", 0}})
    {
        SCOPED_TRACE(c.part);
        SetGamePart(c.part);
        auto diary = MakeDiary();
        SetPages({L"x"}, 3);
        EXPECT_FALSE(diary->ExecuteCommand({L"Open"}));
        EXPECT_FALSE(diary->ExecuteCommand({}));
        EXPECT_TRUE(diary->ExecuteCommand({L"open", L"now"}));
        ASSERT_EQ(Record().DnevnikPages.size(), c.count);
        if (c.count != 0)
        {
            EXPECT_EQ(Record().DnevnikPages.front(), c.first);
            EXPECT_EQ(diary->m_nPageCount, static_cast<int32_t>(c.count));
            EXPECT_EQ(diary->m_nPage, 3);
        }
    }

    // F1 held with End pressed gives 16 pages, in cheat mode only.
    SetGamePart(0);
    for (bool cheat : {false, true})
    {
        SCOPED_TRACE(cheat);
        CAppConfig::GetInstance()->SetCheatOn(cheat, true);
        SetPages({L"p001"}, 1);
        auto diary = OpenDiary();
        Frame(0, 0, {qorplatform::kVkF1});
        diary->Update(0.1f, nullptr);
        Frame(0, 0, {qorplatform::kVkF1, qorplatform::kVkEnd});
        diary->Update(0.1f, nullptr);
        EXPECT_EQ(Record().DnevnikPages.size(), cheat ? 16u : 1u);
        if (cheat)
        {
            EXPECT_EQ(Record().DnevnikPages.back(), L"p016");
            // Only the list changes: the shown count waits for the next opening.
            EXPECT_EQ(diary->m_nPageCount, 1);
        }
    }
}

TEST_F(Dnevnik, BonusPartsLeaveTheDecorationEffectsOut)
{
    const std::string anim = R"(<Objects><Object Type="MAX_ANIM"><Properties/></Object>
        <Object Type="STATIC"><Properties NameModel="s_a"/></Object>
        <Object Type="STATIC"><Properties NameModel="s_b"/></Object>
        <Object Type="STATIC"><Properties NameModel="s_c"/></Object></Objects>)";
    struct Case
    {
        int32_t part;
        bool effects;
    };
    for (const Case& c : {Case{0, true}, Case{3, true}, Case{1, false}, Case{2, false}, Case{4, false}})
    {
        SCOPED_TRACE(c.part);
        SetGamePart(c.part);
        auto diary = MakeDiary(anim);
        ASSERT_EQ(diary->m_pAnimation->GetStatics().size(), 3u);
        auto* maxAnim = static_cast<CMaxAnim*>(diary->m_pAnimation->GetEffects()[0].get());
        diary->Open(&episode);
        EXPECT_EQ(maxAnim->GetPlayMode(), c.effects ? 1 : 0);
        diary->UpdateFade(0.3f);
        EXPECT_FLOAT_EQ(diary->m_pAnimation->GetStatics()[0]->GetAlpha(), c.effects ? 0.6f : 1.0f);
        // Statics 1 and 2 are drawn over the controls in every part (the static 0 and the back model are not).
        Recorder().Take();
        diary->RenderControls();
        EXPECT_EQ(qortest::CountOf(Recorder().Take(), "mesh"), 2u);
    }
}

TEST_F(Dnevnik, TheTitleBookStaysHiddenInTheDiaryAndFadesOutWithIt)
{
    SetBookWindowMaker(&MakeBookKS);
    WriteDiaryModels();
    WriteDiaryForm();
    WriteData("data/interface/bookks/bookkslevelmm.xml",
              "<Form Name=\"book\"><Component><Background Name=\"BOpenBook\"/><Background Name=\"BCloseBook\"/>"
              "</Component></Form>");
    Record().BookPages = {L"p001", L"p002"};
    Record().BookPage = 2;
    CDnevnik diary;
    ASSERT_TRUE(LoadDiary(diary));
    auto* book = dynamic_cast<CBookKS*>(diary.GetBook().get());
    ASSERT_NE(book, nullptr);

    // Opened with the diary, the book is started without showing: nothing of it shows or takes input.
    diary.Open(&episode);
    while (!diary.UpdateFade(0.3f))
    {
    }
    Frame();
    diary.Update(0.1f, &cursor);
    EXPECT_EQ(book->GetViewMode(), 0);
    EXPECT_EQ(book->m_fadeState, CBookKS::kFadeOff);
    ASSERT_NE(book->m_closedBook, nullptr);
    EXPECT_FALSE(book->m_closedBook->GetVisible());
    EXPECT_FALSE(book->m_closeButton->GetVisible());
    EXPECT_EQ(book->GetSpreadIndex(), 1);

    // The diary's close request fades it out with the diary; the end unloads it.
    diary.Close();
    EXPECT_EQ(book->m_fadeState, CBookKS::kFadeOut);
    diary.Update(0.1f, &cursor);
    std::string timeline;
    for (int step = 0; step < 4; ++step)
    {
        diary.UpdateFade(0.1f);
        timeline += book->m_fadeState == CBookKS::kFadeOut ? 'o' : '-';
    }
    EXPECT_EQ(timeline, "oo--");
    EXPECT_EQ(book->GetViewMode(), 0);
}

} // namespace
