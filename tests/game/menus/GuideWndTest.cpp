// The strategy guide as the game object loads and opens it: the page file (chapter marks in the comment before a
// page, keys, pictures, broken IDs and marks), the layouts for 0 to 6 screenshots, the marked text, paging and the
// page kept across openings, the zoom to a big picture and back, the drop-in with the pictures following the window,
// the pause menu's return, and the gamepad.

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "MenusFixture.h"
#include "gui/GUIButton.h"
#include "menus/GuideWnd.h"
#include "objects/ScriptFunctions.h"

using namespace menutest;
using qorgame::CGuideWnd;
using qorgame::Vec3f;

namespace
{

// The layout slots L1 to L6 and the big picture's home; the small pictures are 1 x 1, the big one 4 wide, 2 high.
const Vec3f kSlots[6] = {{100, 0, 100}, {200, 0, 100}, {100, 0, 200}, {200, 0, 200}, {100, 0, 300}, {200, 0, 300}};
const Vec3f kBigHome(500, 0, 400); // 500 units from L1: the zoom takes 0.2 s

constexpr const char* kGuideForm =
    "<Button Name='Guide_BtMenu'/><Button Name='Guide_BtNextImg'/><Button Name='Guide_BtPrevImg'/>"
    "<Button Name='Guide_BtOpenContent'/><Button Name='Guide_BtChapter0'/><Button Name='Guide_BtChapter1'/>"
    "<Button Name='Guide_BtChapter2'/><Background Name='Guide_BgSubstratePage'/>"
    "<Background Name='Guide_BkgRamkaBottom'/>"
    // A label stands in for the backdrop model: its alpha is its own.
    "<Label Name='Guide_BkgBlackModel'/>"
    "<Label Name='Guide_LPage'/><Label Name='Guide_LGuideText'/><Label Name='Guide_LGuideTextSmall'/>"
    "<Label Name='Guide_LSmallPic1'/><Label Name='Guide_LSmallPic2'/><Label Name='Guide_LSmallPic3'/>"
    "<Label Name='Guide_LSmallPic4'/><Label Name='Guide_LSmallPic5'/><Label Name='Guide_LSmallPic6'/>"
    "<Label Name='Guide_LCloseBigPic'/>";

// Seven pages, chapter 1 from page 3 and chapter 2 from page 6; page 5 has five pictures.
constexpr const char* kSevenPages =
    "<Page ID='1' Text='t_p1' scr1='1'/><Page ID='2' scr1='2' scr2='3'/><!--Chapter1--><Page ID='3'/>"
    "<Page ID='4'/><Page ID='5' scr1='1' scr2='2' scr3='3' scr4='4' scr5='5'/><!--Chapter2--><Page ID='6'/>"
    "<Page ID='7'/>";

bool Near(const Vec3f& a, const Vec3f& b)
{
    return std::fabs(a.x - b.x) < 1e-3f && std::fabs(a.y - b.y) < 1e-3f && std::fabs(a.z - b.z) < 1e-3f;
}

std::string Str(const Vec3f& v)
{
    return std::to_string(v.x) + "," + std::to_string(v.y) + "," + std::to_string(v.z);
}

class GuideWindow : public MenuWindows
{
protected:
    void SetUp() override
    {
        MenuWindows::SetUp();
        CGuideWnd::s_lastGuidePage = -1;
        WriteModels(kBigHome);
        WriteForm("guidewnd.xml", kGuideForm);
        WriteForm("escmenu.xml", "");
        WritePages(kSevenPages);
        TiXmlDocument document;
        document.Parse("<texts><group Name='k_guide'><phrase Name='t_Marker' text='* '/>"
                       "<phrase Name='t_p1' text='first&#10;&#10;second'/><phrase Name='2' text='two'/></group>"
                       "<group Name='k_extras'><phrase Name='t_extr_menu_continue_game' text='back'/></group>"
                       "</texts>");
        qorgame::CGlobalTextManagerGetInstance()->Release();
        qorgame::CGlobalTextManagerGetInstance()->Load(document.RootElement());
    }
    void TearDown() override
    {
        CGuideWnd::s_lastGuidePage = -1;
        MenuWindows::TearDown();
    }

    void WriteModels(const Vec3f& bigHome)
    {
        std::vector<qormeshwriter::SModelDesc> models;
        for (int i = 0; i < 6; ++i)
        {
            models.push_back(objtest::OneTriangleModel("b_screen_small_0" + std::to_string(i + 1), kSlots[i]));
        }
        qormeshwriter::SModelDesc big = objtest::OneTriangleModel("s_screen_big", bigHome);
        big.positions = {0, 0, 0, 4, 0, 0, 0, 0, 2};
        qormeshwriter::ComputeBox(big);
        models.push_back(big);
        WriteMesh("guide_window.qorm", EMeshFormat::Model, models);
    }
    void WritePages(const std::string& pages) { WriteForm("fullguidepage.xml", pages); }

    // The guide made and loaded afresh from the files as they are now.
    CGuideWnd& Loaded()
    {
        EXPECT_TRUE(game->LoadWindowPr(game->GetWindowInfo(CGuideWnd::kWindowName)));
        auto* guide = dynamic_cast<CGuideWnd*>(game->GetWindow(CGuideWnd::kWindowName).get());
        EXPECT_NE(guide, nullptr);
        return *guide;
    }
    // The guide opened through the shell and standing still.
    CGuideWnd& Opened(const wchar_t* parameter = L"")
    {
        if (!game->GetWindow(CGuideWnd::kWindowName))
        {
            Loaded();
        }
        auto& guide = *dynamic_cast<CGuideWnd*>(game->GetWindow(CGuideWnd::kWindowName).get());
        EXPECT_TRUE(game->OpenModalWindow(CGuideWnd::kWindowName, parameter));
        Run(guide, kAppearFrames);
        EXPECT_EQ(guide.GetShowState(), CGuideWnd::kShowStill);
        return guide;
    }
    static void Command(const wchar_t* name) { qorgame::CGlobalScriptSystemGetInstance()->ExecuteCommandVoid(name); }
    static bool Shown(CGuideWnd& guide, const wchar_t* child)
    {
        qorgame::CGUIBaseObject* widget = guide.GetChild(child);
        return widget != nullptr && widget->GetVisible();
    }
    static std::wstring TextOf(CGuideWnd& guide, const wchar_t* child)
    {
        qorgame::CGUIBaseObject* widget = guide.GetChild(child);
        if (auto* label = dynamic_cast<qorgame::CGUILabel*>(widget))
        {
            return label->GetText();
        }
        auto* button = dynamic_cast<qorgame::CGUIButton*>(widget);
        return button != nullptr ? button->GetText() : L"<none>";
    }
    // Whether the page view (and not the contents) is up.
    static bool OnPage(CGuideWnd& guide)
    {
        return Shown(guide, L"Guide_LGuideText") || Shown(guide, L"Guide_LGuideTextSmall");
    }
};

} // namespace

TEST_F(GuideWindow, PageFileGivesPagesKeysPicturesAndChapterMarks)
{
    struct Case
    {
        const char* what;
        std::string file; // the page file's whole text; "-" for none
        std::vector<int32_t> ids;
        std::vector<std::wstring> keys;
        std::vector<int32_t> firstPictures; // scr1 of each page
        std::map<int32_t, int32_t> chapters;
        size_t chapterButtons;
    };
    const std::string longKey(60, 'k');
    const Case cases[] = {
        {"marks", "<Form><Component><Page ID='1'/><!--Chapter3--><Page ID='2'/><!--Chapterx--><Page ID='3'/>"
                  "</Component></Form>",
         {1, 2, 3}, {L"1", L"2", L"3"}, {0, 0, 0}, {{3, 2}}, 4},
        {"mark before the first page", "<Form><Component><!--Chapter1--><Page ID='1'/></Component></Form>",
         {1}, {L"1"}, {0}, {{1, 1}}, 2},
        {"indented file", "<Form>\n  <Component>\n    <Page ID='1'/>\n    <!--Chapter2-->\n    <Page ID='2'/>\n"
                          "  </Component>\n</Form>\n",
         {1, 2}, {L"1", L"2"}, {0, 0}, {{2, 2}}, 3},
        {"nothing before the first page", "<Form><!--Chapter1--><Component><Page ID='1'/></Component></Form>",
         {1}, {L"1"}, {0}, {}, 1},
        {"text key and its bound", "<Form><Component><Page ID='1' Text='t_a' scr1='7'/><Page ID='2' Text='" + longKey +
                                       "' scr1='0'/></Component></Form>",
         {1, 2}, {L"t_a", std::wstring(49, L'k')}, {7, 0}, {}, 1},
        {"page without a numeric ID", "<Form><Component><Page Text='a'/><Page ID='x'/><Page ID='2'/></Component></Form>",
         {2}, {L"2"}, {0}, {}, 1},
        {"duplicate ID", "<Form><Component><Page ID='1' scr1='4'/><Page ID='1' scr1='5'/></Component></Form>",
         {1, 1}, {L"1", L"1"}, {4, 5}, {}, 1},
        {"hostile chapter", "<Form><Component><Page ID='1'/><!--Chapter999999999--><Page ID='2'/></Component></Form>",
         {1, 2}, {L"1", L"2"}, {0, 0}, {}, 1},
        {"no form", "<Pages><Component><Page ID='1'/></Component></Pages>", {}, {}, {}, {}, 0},
        {"no file", "-", {}, {}, {}, {}, 0},
    };
    for (const Case& c : cases)
    {
        const std::string path = dir / "game/data/interface/windows/fullguidepage.xml";
        std::filesystem::remove(path);
        if (c.file != "-")
        {
            ASSERT_TRUE(qortest::WriteFileBytes(path, c.file));
        }
        qorfile::CGlobalResourcesManagerGetInstance()->ClearCache();
        CGuideWnd& guide = Loaded();
        std::vector<int32_t> ids;
        std::vector<std::wstring> keys;
        std::vector<int32_t> pictures;
        for (const qorgame::SGuidePage& page : guide.GetPages())
        {
            ids.push_back(page.id);
            keys.emplace_back(page.textKey.data());
            pictures.push_back(page.pictures[0]);
        }
        EXPECT_EQ(ids, c.ids) << c.what;
        EXPECT_EQ(keys, c.keys) << c.what;
        EXPECT_EQ(pictures, c.firstPictures) << c.what;
        EXPECT_EQ(guide.GetChapterPages(), c.chapters) << c.what;
        EXPECT_EQ(guide.GetChapterButtons().size(), c.chapterButtons) << c.what;
        EXPECT_EQ(guide.GetLastPage(), c.ids.empty() ? 0 : c.ids.back()) << c.what;
        EXPECT_FALSE(guide.GetVisible()) << c.what;
    }
}

TEST_F(GuideWindow, ModelsGiveSlotsHomeAndStartScales)
{
    CGuideWnd& guide = Loaded();
    for (int i = 0; i < 6; ++i)
    {
        EXPECT_TRUE(Near(guide.GetLayoutPosition(i), kSlots[i])) << i << " " << Str(guide.GetLayoutPosition(i));
    }
    EXPECT_TRUE(Near(guide.GetBigHome(), kBigHome)) << Str(guide.GetBigHome());
    // X pairs with the Z extents (1 / 2) and Z with the X extents (1 / 4).
    EXPECT_FLOAT_EQ(guide.GetZoomStartScaleX(), 0.5f);
    EXPECT_FLOAT_EQ(guide.GetZoomStartScaleZ(), 0.25f);
}

TEST_F(GuideWindow, LayoutFollowsThePictureCount)
{
    const Vec3f mid56((kSlots[4].x + kSlots[5].x) / 2, 0, (kSlots[4].z + kSlots[5].z) / 2);
    struct Case
    {
        int count;
        bool smallText;
        std::vector<Vec3f> places;
    };
    const Case cases[] = {
        {0, false, {}},
        {1, false, {kSlots[0]}},
        {2, false, {kSlots[0], kSlots[2]}},
        {3, false, {kSlots[0], kSlots[2], kSlots[4]}},
        {4, true, {kSlots[1], kSlots[0], kSlots[3], kSlots[2]}},
        {5, true, {kSlots[1], kSlots[0], kSlots[3], kSlots[2], mid56}},
        {6, true, {kSlots[1], kSlots[0], kSlots[3], kSlots[2], kSlots[5], kSlots[4]}},
    };
    std::string file;
    for (const Case& c : cases)
    {
        file += "<Page ID='" + std::to_string(c.count + 1) + "'";
        for (int k = 1; k <= c.count; ++k)
        {
            file += " scr" + std::to_string(k) + "='" + std::to_string(k) + "'";
        }
        file += "/>";
    }
    WritePages(file);
    CGuideWnd& guide = Opened();
    for (const Case& c : cases)
    {
        guide.SetCurrentPage(c.count + 1);
        guide.ShowPage();
        EXPECT_EQ(Shown(guide, L"Guide_LGuideTextSmall"), c.smallText) << c.count;
        EXPECT_EQ(Shown(guide, L"Guide_LGuideText"), !c.smallText) << c.count;
        for (int k = 0; k < 6; ++k)
        {
            const bool placed = k < c.count;
            EXPECT_EQ(guide.GetSmallPicture(k)->GetVisible(), placed) << c.count << " picture " << k;
            const std::wstring label = L"Guide_LSmallPic" + std::to_wstring(k + 1);
            EXPECT_EQ(Shown(guide, label.c_str()), placed) << c.count << " label " << k;
            if (placed)
            {
                EXPECT_TRUE(Near(guide.GetHomePosition(k), c.places[static_cast<size_t>(k)]))
                    << c.count << " picture " << k << " home " << Str(guide.GetHomePosition(k));
                EXPECT_TRUE(Near(guide.GetSmallPicture(k)->GetPosition3D(), c.places[static_cast<size_t>(k)]))
                    << c.count << " picture " << k;
                EXPECT_TRUE(Near(guide.GetChild(label.c_str())->GetPosition3D(), c.places[static_cast<size_t>(k)]))
                    << c.count << " label " << k;
            }
        }
    }
}

TEST(GuideText, EveryNonEmptyLineBeginsWithTheMarker)
{
    struct Case
    {
        const wchar_t* text;
        const wchar_t* shown;
    };
    const Case cases[] = {
        {L"", L""},
        {L"one", L"* one"},
        {L"first\n\nsecond", L"* first\n* second"},
        {L"\nfirst\n", L"* first"},
    };
    for (const Case& c : cases)
    {
        EXPECT_EQ(CGuideWnd::MarkText(c.text, L"* "), c.shown) << c.text;
    }
}

TEST_F(GuideWindow, PagesShowNumberMarkedTextAndPageThrough)
{
    CGuideWnd& guide = Opened();
    EXPECT_FALSE(OnPage(guide));
    EXPECT_TRUE(Shown(guide, L"Guide_BtChapter0"));
    EXPECT_EQ(TextOf(guide, L"Guide_BtMenu"), L"back");

    Command(L"Guide_OpenChapter0");
    EXPECT_EQ(guide.GetCurrentPage(), 1);
    EXPECT_EQ(TextOf(guide, L"Guide_LPage"), L"1");
    EXPECT_EQ(TextOf(guide, L"Guide_LGuideText"), L"* first\n* second");
    EXPECT_FALSE(Shown(guide, L"Guide_BtChapter0"));
    // Prev on the first page keeps it.
    Command(L"Guide_PrevImg");
    EXPECT_EQ(guide.GetCurrentPage(), 1);
    EXPECT_FALSE(guide.GetChild(L"Guide_BtPrevImg")->GetEnable());
    Command(L"Guide_NextImg");
    EXPECT_EQ(guide.GetCurrentPage(), 2);
    // Without "Text" the ID is the key.
    EXPECT_EQ(TextOf(guide, L"Guide_LGuideText"), L"* two");
    EXPECT_TRUE(guide.GetChild(L"Guide_BtPrevImg")->GetEnable());

    Command(L"Guide_OpenChapter2");
    EXPECT_EQ(guide.GetCurrentPage(), 6);
    // Every chapter's button leaves the page, the last mark's one included.
    EXPECT_FALSE(Shown(guide, L"Guide_BtChapter2"));
    Command(L"Guide_NextImg");
    Command(L"Guide_NextImg");
    // Next on the last page keeps it and is disabled.
    EXPECT_EQ(guide.GetCurrentPage(), 7);
    EXPECT_FALSE(guide.GetChild(L"Guide_BtNextImg")->GetEnable());
    // A chapter without a mark does nothing.
    Command(L"Guide_OpenChapter5");
    Command(L"Guide_OpenBonusLevel1");
    EXPECT_EQ(guide.GetCurrentPage(), 7);
    EXPECT_TRUE(OnPage(guide));
    Command(L"Guide_OpenContent");
    EXPECT_FALSE(OnPage(guide));
    EXPECT_TRUE(Shown(guide, L"Guide_BtChapter1"));
    EXPECT_TRUE(Shown(guide, L"Guide_BtChapter2"));
    // The arrows do nothing on the contents.
    Command(L"Guide_NextImg");
    EXPECT_FALSE(OnPage(guide));
}

TEST_F(GuideWindow, ReopensOnThePageLeftOrTheContents)
{
    CGuideWnd& guide = Opened();
    Command(L"Guide_OpenChapter1");
    Command(L"Guide_NextImg");
    Command(L"Guide_NextImg");
    EXPECT_EQ(guide.GetCurrentPage(), 5);
    Command(L"Guide_CloseWindow");
    Run(guide, kDisappearFrames);
    EXPECT_FALSE(IsOpen(CGuideWnd::kWindowName));

    Opened();
    EXPECT_EQ(guide.GetCurrentPage(), 5);
    EXPECT_TRUE(Shown(guide, L"Guide_LGuideTextSmall"));
    EXPECT_EQ(TextOf(guide, L"Guide_LPage"), L"5");

    Command(L"Guide_OpenContent");
    Command(L"Guide_CloseWindow");
    Run(guide, kDisappearFrames);
    Opened();
    EXPECT_FALSE(OnPage(guide));
    EXPECT_EQ(CGuideWnd::s_lastGuidePage, -1);
}

TEST_F(GuideWindow, MissingPagesFallBackToTheContents)
{
    // Page 3 is missing: paging back from 4 lands on the gap, and a remembered page 3 reopens on the contents.
    WritePages("<Page ID='1'/><Page ID='2'/><!--Chapter1--><Page ID='4'/>");
    CGuideWnd& guide = Opened();
    Command(L"Guide_OpenChapter1");
    EXPECT_EQ(TextOf(guide, L"Guide_LPage"), L"4");
    Command(L"Guide_PrevImg");
    EXPECT_FALSE(OnPage(guide));
    EXPECT_EQ(CGuideWnd::s_lastGuidePage, -1);

    Command(L"Guide_CloseWindow");
    Run(guide, kDisappearFrames);
    CGuideWnd::s_lastGuidePage = 3;
    Opened();
    EXPECT_FALSE(OnPage(guide));
    EXPECT_TRUE(Shown(guide, L"Guide_BtChapter0"));

    // Without a page file there is no page to open at all, and texts reload without one.
    Command(L"Guide_CloseWindow");
    Run(guide, kDisappearFrames);
    std::filesystem::remove(dir / "game/data/interface/windows/fullguidepage.xml");
    qorfile::CGlobalResourcesManagerGetInstance()->ClearCache();
    CGuideWnd& empty = Loaded();
    EXPECT_TRUE(game->OpenModalWindow(CGuideWnd::kWindowName, L""));
    Command(L"Guide_OpenChapter0");
    EXPECT_FALSE(OnPage(empty));
    empty.SetCurrentPage(2);
    empty.ReLoadTexts();
    EXPECT_EQ(TextOf(empty, L"Guide_LPage"), L"");
}

TEST_F(GuideWindow, ReloadedTextsFindThePageByItsId)
{
    WritePages("<Page ID='1'/><Page ID='3' Text='t_p1'/>");
    CGuideWnd& guide = Opened();
    guide.SetCurrentPage(3);
    guide.ShowPage();
    TiXmlDocument document;
    document.Parse("<texts><group Name='k_guide'><phrase Name='t_Marker' text='- '/>"
                   "<phrase Name='t_p1' text='new'/><phrase Name='1' text='wrong'/></group></texts>");
    qorgame::CGlobalTextManagerGetInstance()->Release();
    qorgame::CGlobalTextManagerGetInstance()->Load(document.RootElement());
    guide.ReLoadTexts();
    EXPECT_EQ(TextOf(guide, L"Guide_LGuideText"), L"- new");
    EXPECT_EQ(TextOf(guide, L"Guide_LPage"), L"3");
}

TEST_F(GuideWindow, ScreenshotZoomsToTheBigViewAndBack)
{
    CGuideWnd& guide = Opened();
    Command(L"Guide_OpenChapter0");
    Command(L"Guide_OpenSmallPic1");
    qorgame::CStaticObject3D* big = guide.GetBigPicture();
    qorgame::CGUIBaseObject* backdrop = guide.GetChild(L"Guide_BkgBlackModel");
    EXPECT_TRUE(big->GetVisible());
    EXPECT_TRUE(backdrop->GetVisible());
    EXPECT_TRUE(Shown(guide, L"Guide_LCloseBigPic"));
    EXPECT_FLOAT_EQ(big->GetScaleX(), 0.0f);

    // 500 units at 2500 a second: a twentieth a frame of 0.01 s, while the pointer stays over the big view.
    auto step = [&] {
        Command(L"Guide_MouseOverBigPick");
        guide.Update(kFrame, &cursor);
    };
    auto expectAt = [&](float z, const std::string& when) {
        EXPECT_NEAR(guide.GetZoom(), z, 1e-4f) << when;
        const Vec3f home = kSlots[0];
        EXPECT_TRUE(Near(big->GetPosition3D(), Vec3f(z * kBigHome.x + (1 - z) * home.x, 0,
                                                     z * kBigHome.z + (1 - z) * home.z)))
            << when << " " << Str(big->GetPosition3D());
        EXPECT_NEAR(big->GetScaleX(), (1 - z) * 0.5f + z, 1e-4f) << when;
        EXPECT_NEAR(big->GetScaleZ(), (1 - z) * 0.25f + z, 1e-4f) << when;
        EXPECT_NEAR(backdrop->GetAlpha(), z, 1e-4f) << when;
    };
    step();
    expectAt(0.05f, "first step");
    EXPECT_FALSE(guide.GetSmallPicture(0)->GetVisible());
    // Closing in the first tenth is ignored.
    Command(L"Guide_CloseBigPic");
    EXPECT_FALSE(guide.IsZoomingOut());
    // Without the pointer over it the zoom waits.
    guide.Update(kFrame, &cursor);
    expectAt(0.05f, "pointer away");
    step();
    step();
    expectAt(0.15f, "third step");
    for (int i = 0; i < 20; ++i)
    {
        step();
    }
    EXPECT_FLOAT_EQ(guide.GetZoom(), 1.0f);
    EXPECT_TRUE(Near(big->GetPosition3D(), kBigHome));
    EXPECT_FLOAT_EQ(big->GetScaleX(), 1.0f);
    EXPECT_FLOAT_EQ(big->GetScaleZ(), 1.0f);

    // Back at the same speed.
    Command(L"Guide_CloseBigPic");
    EXPECT_TRUE(guide.IsZoomingOut());
    for (int i = 0; i < 3; ++i)
    {
        step();
    }
    expectAt(0.85f, "shrinking");
    for (int i = 0; i < 17; ++i)
    {
        step();
    }
    EXPECT_FLOAT_EQ(guide.GetZoom(), 0.0f);
    EXPECT_FALSE(big->GetVisible());
    EXPECT_FALSE(backdrop->GetVisible());
    EXPECT_FALSE(Shown(guide, L"Guide_LCloseBigPic"));
    EXPECT_TRUE(guide.GetSmallPicture(0)->GetVisible());
    EXPECT_EQ(guide.GetZoomPicture(), -1);
    EXPECT_FALSE(guide.IsZoomingOut());
}

TEST_F(GuideWindow, BigViewUnderThePointerTakesTheInputAlone)
{
    CGuideWnd& guide = Opened();
    Command(L"Guide_OpenChapter0");
    Command(L"Guide_OpenSmallPic1");
    Command(L"Guide_MouseOverBigPick");
    Frame({}, kPadB);
    guide.Update(kFrame, &cursor);
    EXPECT_TRUE(OnPage(guide));
    // Away from it, B goes back to the contents, and the zoom goes with the page.
    Frame({}, kPadB);
    guide.Update(kFrame, &cursor);
    EXPECT_FALSE(OnPage(guide));
    EXPECT_FALSE(guide.GetBigPicture()->GetVisible());
    EXPECT_FALSE(guide.GetChild(L"Guide_BkgBlackModel")->GetVisible());
    EXPECT_FALSE(Shown(guide, L"Guide_LCloseBigPic"));
}

TEST_F(GuideWindow, AnotherPictureTakenDuringAZoomStartsAfresh)
{
    CGuideWnd& guide = Opened();
    Command(L"Guide_OpenChapter0");
    Command(L"Guide_NextImg");
    Command(L"Guide_OpenSmallPic1");
    for (int i = 0; i < 4; ++i)
    {
        Command(L"Guide_MouseOverBigPick");
        guide.Update(kFrame, &cursor);
    }
    Command(L"Guide_CloseBigPic");
    Command(L"Guide_MouseOverBigPick");
    guide.Update(kFrame, &cursor);
    ASSERT_TRUE(guide.IsZoomingOut());
    Command(L"Guide_OpenSmallPic2");
    EXPECT_TRUE(guide.GetSmallPicture(0)->GetVisible());
    EXPECT_FALSE(guide.IsZoomingOut());
    Command(L"Guide_MouseOverBigPick");
    guide.Update(kFrame, &cursor);
    EXPECT_GT(guide.GetZoom(), 0.0f);
    EXPECT_EQ(guide.GetZoomPicture(), 1);
    EXPECT_FALSE(guide.GetSmallPicture(1)->GetVisible());
}

TEST_F(GuideWindow, ZoomWithoutDistanceEndsInOneStep)
{
    WriteModels(kSlots[0]);
    CGuideWnd& guide = Loaded();
    Opened();
    Command(L"Guide_OpenChapter0");
    Command(L"Guide_OpenSmallPic1");
    Command(L"Guide_MouseOverBigPick");
    guide.Update(kFrame, &cursor);
    EXPECT_FLOAT_EQ(guide.GetZoom(), 1.0f);
    Command(L"Guide_CloseBigPic");
    Command(L"Guide_MouseOverBigPick");
    guide.Update(kFrame, &cursor);
    EXPECT_FLOAT_EQ(guide.GetZoom(), 0.0f);
    EXPECT_FALSE(guide.GetBigPicture()->GetVisible());
}

TEST_F(GuideWindow, SmallPicturesFollowTheWindowInAndOut)
{
    CGuideWnd& guide = Opened();
    Command(L"Guide_OpenChapter1");
    Command(L"Guide_NextImg");
    Command(L"Guide_NextImg");
    Command(L"Guide_CloseWindow");
    Run(guide, kDisappearFrames);
    ASSERT_TRUE(game->OpenModalWindow(CGuideWnd::kWindowName, L""));
    for (int frame = 0; frame < kAppearFrames + kDisappearFrames + 2; ++frame)
    {
        if (frame == kAppearFrames + 1)
        {
            Command(L"Guide_CloseWindow");
        }
        const std::string when = "frame " + std::to_string(frame);
        const Vec3f at = guide.GetPosition3D();
        const float scale = guide.GetScaleX();
        for (int k = 0; k < 5; ++k)
        {
            const Vec3f home = guide.GetHomePosition(k);
            qorgame::CStaticObject3D* picture = guide.GetSmallPicture(k);
            EXPECT_NEAR(picture->GetScaleX(), scale, 1e-4f) << when;
            EXPECT_NEAR(picture->GetPosition3D().x, scale * home.x + at.x, 1e-3f) << when;
            EXPECT_NEAR(picture->GetPosition3D().z, scale * home.z + at.z, 1e-3f) << when;
        }
        if (frame == 0)
        {
            // It drops in from above.
            EXPECT_GT(at.z, 500.0f);
            EXPECT_NEAR(guide.GetSmallPicture(0)->GetAlpha(), 0.0f, 1e-4f);
        }
        guide.Update(kFrame, &cursor);
    }
    EXPECT_LT(guide.GetPosition3D().x, -500.0f);
    EXPECT_FALSE(IsOpen(CGuideWnd::kWindowName));
}

TEST_F(GuideWindow, PauseMenuComesBackOnlyWhenItOpenedTheGuide)
{
    for (const wchar_t* parameter : {L"EscWindow", L""})
    {
        CGuideWnd& guide = Opened(parameter);
        EXPECT_EQ(guide.GetOpenedFrom(), parameter[0] != 0 ? 1 : 0);
        sounds.played.clear();
        Command(L"Guide_CloseWindow");
        EXPECT_EQ(sounds.played, std::vector<std::wstring>{L"I_Zakrytie_okna"});
        Run(guide, kDisappearFrames);
        EXPECT_FALSE(IsOpen(CGuideWnd::kWindowName));
        EXPECT_EQ(IsOpen(L"EscWindow"), parameter[0] != 0) << parameter;
        game->CloseWindow(L"EscWindow");
    }
}

TEST_F(GuideWindow, GamepadBackLeavesThePageThenTheGuide)
{
    CGuideWnd& guide = Opened();
    Command(L"Guide_OpenChapter0");
    Frame({}, kPadB);
    guide.Update(kFrame, &cursor);
    EXPECT_FALSE(OnPage(guide));
    EXPECT_EQ(guide.GetShowState(), CGuideWnd::kShowStill);
    Frame({}, kPadB);
    guide.Update(kFrame, &cursor);
    EXPECT_EQ(guide.GetShowState(), CGuideWnd::kShowDisappearing);
}

TEST_F(GuideWindow, GamepadDirectionsOnTheContentsTakeInterfaceControl)
{
    for (const uint8_t direction : {kPadUp, kPadDown})
    {
        CGuideWnd& guide = Opened();
        pad->SetIsInterfaceControl(false);
        cursor.SetPosition3D(qormath::Vec3<float>(40.0f, 0.0f, -100.0f), true);
        Frame({}, direction);
        guide.Update(kFrame, &cursor);
        EXPECT_TRUE(pad->IsInterfaceControl()) << int(direction);
        EXPECT_NEAR(cursor.GetPosition3D(true).z, 350.0f, 1.0f) << int(direction);
        // Escape closes it.
        Frame({qorplatform::kVkEscape});
        guide.Update(kFrame, &cursor);
        EXPECT_EQ(guide.GetShowState(), CGuideWnd::kShowDisappearing);
        Run(guide, kDisappearFrames);
    }
}

TEST_F(GuideWindow, HoveredPictureIsDrawnOnceMoreForOneFrame)
{
    CGuideWnd& guide = Opened();
    Command(L"Guide_OpenChapter0");
    auto overlays = [&] {
        Recorder().journal.clear();
        EXPECT_TRUE(guide.Render());
        return std::count_if(Recorder().journal.begin(), Recorder().journal.end(),
                             [](const std::string& line) { return line.rfind("overlay ", 0) == 0; });
    };
    Command(L"Guide_SelectSmallPic1");
    EXPECT_EQ(overlays(), 1);
    EXPECT_EQ(overlays(), 0);
    // A hidden guide draws nothing.
    guide.SetVisible(false);
    Recorder().journal.clear();
    EXPECT_TRUE(guide.Render());
    EXPECT_TRUE(Recorder().journal.empty());
}
