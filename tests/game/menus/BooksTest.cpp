// The achievements and tasks books over the menus' fixture: forms, slot points and piece models written in the test
// (each model's triangle count names it, so the render journal says which piece is drawn at which alpha), the test's
// buttons in place of the books' own, opened through the game object as the pause menu, the panel and the goal
// notice open them.

#include <cmath>
#include <cstring>

#include "MenusFixture.h"
#include "menus/Achievement.h"
#include "mesh/BaseMeshManager.h"
#include "menus/Tasks.h"
#include "shell/GamePanelCompanions.h"
#include "support/LogCapture.h"
#include "support/PlayLinkFakes.h"

namespace menutest
{
namespace
{

using qorgame::CAchievement;
using qorgame::CTasks;
using qorgame::SBookItem;

// A tenth of a second moves the fade by 0.15: appearing ends on the 7th frame, disappearing on the 7th.
constexpr float kStep = 0.1f;
constexpr int kFadeFrames = 7;

// The pieces, and their models: piece i has i + 2 triangles (the dim model has one).
const char* const kPieces[] = {"icofinbottom", "icofin", "ico", "icobottom", "icotop", "s_line"};

std::vector<qormeshwriter::SModelDesc> PieceModels()
{
    std::vector<qormeshwriter::SModelDesc> models;
    for (int i = 0; i < 6; ++i)
    {
        qormeshwriter::SModelDesc model = objtest::OneTriangleModel(kPieces[i]);
        const std::vector<float> positions = model.positions;
        const std::vector<float> normals = model.normals;
        for (int extra = 0; extra <= i; ++extra)
        {
            model.positions.insert(model.positions.end(), positions.begin(), positions.end());
            model.normals.insert(model.normals.end(), normals.begin(), normals.end());
        }
        model.subMeshes[0].triangles = static_cast<uint32_t>(i + 2);
        models.push_back(model);
    }
    return models;
}

// The object recorder with texts; each piece drawn as "<piece> <alpha>", each texture asked for by name and flags.
class CBookRecorder : public guitest::CTextRecorder
{
public:
    bool RenderMesh(Mesh& mesh, bool) override
    {
        const int32_t piece = mesh.GetCountVertex() / 3 - 2;
        if (piece >= 0 && piece < 6)
        {
            journal.push_back(std::string(kPieces[piece]) + " " + objtest::Num(mesh.GetAlphaAll()));
        }
        return true;
    }
    bool LoadTexture(const wchar_t* name, qorcore::CTexture& texture, uint32_t flags, ED3D_USAGE usage) override
    {
        char hex[16];
        std::snprintf(hex, sizeof(hex), "%x", flags);
        textures.push_back(guitest::Narrow(name) + " " + hex);
        return CTextRecorder::LoadTexture(name, texture, flags, usage);
    }
    std::vector<std::string> textures;
};

template <class Book> class CTestBook : public Book
{
public:
    void UseButtons(std::map<std::wstring, CMenuButton>& buttons)
    {
        this->m_closeButton = &buttons[L"close"];
        this->m_leftButton = &buttons[L"left"];
        this->m_rightButton = &buttons[L"right"];
    }
    using Book::GetLastLaidOutPage;
    // Each unload: its flags, whether the book was still visible and whether the pause menu was open.
    bool UnLoad(uint32_t flags) override
    {
        char line[64];
        std::snprintf(line, sizeof(line), "%x %d %d", flags, this->GetVisible() ? 1 : 0,
                      g_pGame != nullptr && g_pGame->IsInOrderList(L"EscWindow") ? 1 : 0);
        unloads.push_back(line);
        return Book::UnLoad(flags);
    }
    std::vector<std::string> unloads;
};
using CTestAchievement = CTestBook<CAchievement>;
using CTestTasks = CTestBook<CTasks>;

// The goal notice as the panel holds it: counts the cut-shorts.
class CCountingTaskNotice : public CGamePanelStandInTaskNotice
{
public:
    void ShortenToEnd() override { ++shortened; }
    int shortened = 0;
};

constexpr const char* kBookTexts = "<texts><group Name='k_achievement_window'>"
                               "<phrase Name='t_title_001' text='a1'/><phrase Name='t_text_001' text='b1'/>"
                               "<phrase Name='t_title_002' text='a2'/><phrase Name='t_text_002' text='b2'/>"
                               "</group><group Name='k_goal'>"
                               "<phrase Name='t_title_005' text='title5'/><phrase Name='t_text_005' text='text5'/>"
                               "</group></texts>";

class BooksTest : public MenuWindows
{
protected:
    std::unique_ptr<qorcore::CRenderSystemWinClassic> MakeRenderSystem() override
    {
        return std::make_unique<CBookRecorder>();
    }
    void SetUp() override
    {
        MenuWindows::SetUp();
        ASSERT_TRUE(qortest::WriteFileBytes(dir / "game/mono.xml",
                                            fonttest::MetricXml(fonttest::FixedWidthFont(L"abcdefghij 0123456789."))));
        ASSERT_TRUE(qortest::WriteFileBytes(dir / "game/mono.tga", fonttest::Tga(64, 64)));
        ASSERT_TRUE(rs->GetFontManager()->AddResourceFont(L"", L"mono.tga", L"mono.xml", L"en", 1.0f, 0));
        TiXmlDocument texts;
        texts.Parse(kBookTexts);
        qorgame::CGlobalTextManagerGetInstance()->Release();
        qorgame::CGlobalTextManagerGetInstance()->Load(texts.RootElement());
        WriteMesh("achievements_window.qorm", EMeshFormat::Model, PieceModels());
        WriteMesh("tasks_window.qorm", EMeshFormat::Model, PieceModels());
        WriteForm("escmenu.xml", "");
        AchievementForm(2, true);
        TaskForm("<TaskCount Count='4'/><TaskCECount Count='3'/>");
        SetShellWindowMaker<CTestAchievement>(L"AchievementWindow");
        SetShellWindowMaker<CTestTasks>(L"TasksWindow");
        NewGame();
    }

    // The achievements form with its two templates, the page label and the optional pieces when asked.
    void AchievementForm(int count, bool optional, const std::string& extra = "")
    {
        std::string children = "<Label Name='titleachievements'/><Label Name='textachievements'/>"
                               "<Label Name='numpagetext'/>";
        if (optional)
        {
            children += "<Background Name='icofinbottom'/><Background Name='icofin'/><Background Name='icobottom'/>"
                        "<Background Name='icotop'/>";
        }
        if (count >= 0)
        {
            children += "<AchievementCount Count='" + std::to_string(count) + "'/>";
        }
        WriteForm("achievementmenu.xml", children + extra);
    }
    void TaskForm(const std::string& counts)
    {
        WriteForm("taskmenu.xml",
                  "<Label Name='TitleGoal'/><Label Name='TextGoal'/><Label Name='NumPageText'/>" + counts);
    }
    // The slot point set of the file, one point a slot along x; a negative count writes no file.
    void Slots(const std::string& file, int count)
    {
        const std::string path = dir / ("game/" + file);
        std::filesystem::remove(path);
        if (count >= 0)
        {
            std::vector<qormath::Vec3<float>> points;
            for (int i = 0; i < count; ++i)
            {
                points.emplace_back(100.0f * static_cast<float>(i), 0.0f, 10.0f);
            }
            WriteMesh(file, EMeshFormat::Points, {qortest::PointModel("p_ico", points)});
        }
        qorfile::CGlobalResourcesManagerGetInstance()->ClearCache();
    }
    template <class W> W& Book(const wchar_t* name)
    {
        W& book = Prepared<W>(name);
        return book;
    }
    // Opened as the parameter asks, then run until it stands still.
    template <class W> W& Open(const wchar_t* name, const wchar_t* parameter)
    {
        W& book = Book<W>(name);
        EXPECT_TRUE(game->OpenModalWindow(name, parameter));
        Run(book, kFadeFrames, kStep);
        EXPECT_EQ(book.GetShowState(), 0);
        return book;
    }
    // The pieces drawn by one Render, with the label texts (text and alpha).
    std::string Drawn(qorgame::CGUIForm& book)
    {
        Recorder().journal.clear();
        book.Render();
        std::string out;
        for (const std::string& line : Recorder().journal)
        {
            std::string shown;
            if (line.rfind("text ", 0) == 0)
            {
                const size_t open = line.find('\'');
                const size_t close = line.find('\'', open + 1);
                shown = line.substr(open + 1, close - open - 1) + " " + line.substr(line.rfind(' ') + 1);
            }
            else if (line.find("world") == std::string::npos && line.find("2D") != 0 && line.find("material") != 0 &&
                     line.find("settings") != 0)
            {
                shown = line;
            }
            if (!shown.empty())
            {
                out += (out.empty() ? "" : ", ") + shown;
            }
        }
        return out;
    }
    CBookRecorder& Recorder() { return static_cast<CBookRecorder&>(*rs); }
    // A new game object with new windows, which read their files again (the mesh records of the old ones dropped).
    void NewGame()
    {
        game.reset();
        rs->GetMeshManager()->FreeNullMemory();
        rs->GetMeshManager()->ClearCache();
        game = std::make_unique<CGame>();
        game->m_globalDark = std::make_shared<qorgame::CStaticObject3D>();
        ASSERT_TRUE(game->RegisterWindows());
    }
    static void Goals(std::initializer_list<std::pair<const wchar_t*, int>> goals)
    {
        std::vector<qorgame::STaskSave>& list = qorgame::GetCurrentPlayer().GetCurrentEpisode().TaskList;
        list.clear();
        for (const auto& [name, status] : goals)
        {
            list.push_back({name, status});
        }
    }
    static std::vector<int> Pages(CAchievement& book)
    {
        std::vector<int> pages;
        for (size_t i = 0; i < book.GetBookItemCount(); ++i)
        {
            pages.push_back(book.GetBookItem(i).page);
        }
        return pages;
    }
    static bool Shown(const SBookItem& item)
    {
        for (qorgame::CBaseGeometryObject* piece : item.Pieces())
        {
            if (piece != nullptr && !piece->GetVisible())
            {
                return false;
            }
        }
        return true;
    }
    void Click(const wchar_t* button, qorgame::CGUIForm& book, std::initializer_list<unsigned char> keys = {})
    {
        buttons[button].released = true;
        Frame(keys);
        book.Update(kStep, &cursor);
    }
};

// Items over slots: the page of each item and the last page; without slots (no point file, or an empty set) every
// item stands on page 0, nothing is moved and paging stays on page 0.
TEST_F(BooksTest, LayoutPagesItemsSlotAfterSlot)
{
    struct SCase
    {
        int items;
        int slots; // -1: no point file
        std::vector<int> pages;
        int last;
    };
    const SCase cases[] = {
        {21, 6, {0, 0, 0, 0, 0, 0, 1, 1, 1, 1, 1, 1, 2, 2, 2, 2, 2, 2, 3, 3, 3}, 3},
        {21, 7, {0, 0, 0, 0, 0, 0, 0, 1, 1, 1, 1, 1, 1, 1, 2, 2, 2, 2, 2, 2, 2}, 2},
        {3, -1, {0, 0, 0}, 0},
        {3, 0, {0, 0, 0}, 0},
        {0, 6, {}, 0},
    };
    for (const SCase& c : cases)
    {
        SCOPED_TRACE(std::to_string(c.items) + " items, " + std::to_string(c.slots) + " slots");
        AchievementForm(c.items, true);
        Slots("achievements_window.qorp", c.slots);
        NewGame();
        qortest::LogCapture log;
        CTestAchievement& book = Open<CTestAchievement>(L"AchievementWindow", L"");
        const std::string text = log.Text();
        EXPECT_EQ(text.find("Load from achievements_window.qorp model p_ico") != std::string::npos, c.slots < 0);
        EXPECT_EQ(Pages(book), c.pages);
        EXPECT_EQ(book.GetLastPage(), c.last);
        EXPECT_EQ(book.GetItemCount(), c.items);
        if (c.slots > 0 && c.items > 0)
        {
            // Item 8 of 6 slots stands in slot 1 of its page.
            const size_t item = std::min<size_t>(7, static_cast<size_t>(c.items) - 1);
            const float x = 100.0f * static_cast<float>(item % static_cast<size_t>(c.slots));
            EXPECT_FLOAT_EQ(book.GetItems()[item].ico->GetPosition3D().x, x);
            EXPECT_FLOAT_EQ(book.GetItems()[item].titleLabel->GetPosition3D().x, x);
        }
        else if (c.items > 0)
        {
            EXPECT_FLOAT_EQ(book.GetItems()[2].ico->GetPosition3D().x, 0.0f);
        }
        // Forward and back: an unpaged book stays on page 0.
        Click(L"right", book);
        EXPECT_EQ(book.GetPage(), c.last == 0 ? 0 : 1);
        Click(L"left", book);
        EXPECT_EQ(book.GetPage(), 0);
    }
}

// Back and forward on the first, a middle and the last page, with their sounds and the page number; both wrap.
TEST_F(BooksTest, AchievementPagesWrapAtBothEnds)
{
    AchievementForm(21, true);
    Slots("achievements_window.qorp", 6);
    CTestAchievement& book = Open<CTestAchievement>(L"AchievementWindow", L"EscWindow");
    struct SCase
    {
        int from;
        const wchar_t* button;
        int to;
        const char* sound;
    };
    const SCase cases[] = {
        {0, L"left", 3, "I_Perelistyvanie_L"}, {0, L"right", 1, "I_Perelistyvanie_R"},
        {2, L"left", 1, "I_Perelistyvanie_L"}, {2, L"right", 3, "I_Perelistyvanie_R"},
        {3, L"left", 2, "I_Perelistyvanie_L"}, {3, L"right", 0, "I_Perelistyvanie_R"},
    };
    auto* number = dynamic_cast<qorgame::CGUILabel*>(book.GetChild(L"numpagetext"));
    ASSERT_NE(number, nullptr);
    for (const SCase& c : cases)
    {
        while (book.GetPage() != c.from)
        {
            Click(L"right", book);
        }
        sounds.played.clear();
        Click(c.button, book);
        EXPECT_EQ(book.GetPage(), c.to);
        EXPECT_EQ(number->GetText(), std::to_wstring(c.to + 1));
        EXPECT_EQ(sounds.played, std::vector<std::wstring>({std::wstring(c.sound, c.sound + std::strlen(c.sound))}));
        for (const qorgame::SAchievementItem& item : book.GetItems())
        {
            EXPECT_EQ(item.titleLabel->GetVisible(), item.page == c.to);
            EXPECT_EQ(item.textLabel->GetVisible(), item.page == c.to);
        }
    }
    // Both buttons in one frame: back, then forward.
    buttons[L"left"].released = true;
    Click(L"right", book);
    EXPECT_EQ(book.GetPage(), 0);
}

// Won items at full strength with the mark, the others faded without it; numbers beyond the count change nothing.
// The drawing order of one item: bottom, icon, top, line, title, text, mark backing, mark.
TEST_F(BooksTest, AchievementCompletionLightsAndDrawsItsItems)
{
    Slots("achievements_window.qorp", 6);
    struct SCase
    {
        std::vector<int32_t> earned;
        const char* drawn;
    };
    const char* const won = "icobottom 1, ico 1, icotop 1, s_line 1, a1 1, b1 1, icofinbottom 1, icofin 1";
    const char* const faded = "icobottom 1, ico 0.45, icotop 1, s_line 1, a1 0.55, b1 0.55, icofinbottom 1";
    const SCase cases[] = {
        {{1}, won}, {{2, 1}, won}, {{2}, faded}, {{3, 99}, faded}, {{}, faded},
    };
    for (const SCase& c : cases)
    {
        SCOPED_TRACE(::testing::PrintToString(c.earned));
        AchievementForm(1, true);
        NewGame();
        qorgame::GetCurrentPlayer().Achievements = c.earned;
        CTestAchievement& book = Open<CTestAchievement>(L"AchievementWindow", L"");
        const std::string drawn = Drawn(book);
        EXPECT_NE(drawn.find(c.drawn), std::string::npos) << drawn;
        EXPECT_EQ(drawn.substr(drawn.size() - std::strlen(c.drawn)), c.drawn) << drawn;
    }
    // Won after opening: shown at the next opening only.
    qorgame::GetCurrentPlayer().Achievements = {1};
    CTestAchievement& book = Book<CTestAchievement>(L"AchievementWindow");
    EXPECT_FALSE(book.GetItems()[0].completed);
}

// Optional pieces follow the form's children; the icon and the line are always made, each icon with its texture.
TEST_F(BooksTest, AchievementPiecesFollowTheForm)
{
    Slots("achievements_window.qorp", 6);
    AchievementForm(2, false, "<Background Name='icotop'/>");
    CTestAchievement& book = Book<CTestAchievement>(L"AchievementWindow");
    for (const qorgame::SAchievementItem& item : book.GetItems())
    {
        EXPECT_NE(item.ico, nullptr);
        EXPECT_NE(item.line, nullptr);
        EXPECT_NE(item.icoTop, nullptr);
        EXPECT_EQ(item.icoBottom, nullptr);
        EXPECT_EQ(item.icoFin, nullptr);
        EXPECT_EQ(item.icoFinBottom, nullptr);
    }
    EXPECT_EQ(book.GetItems()[1].titleKey, L"t_title_002");
    EXPECT_EQ(book.GetItems()[1].textLabel->GetText(), L"b2");
    EXPECT_NE(std::find(Recorder().textures.begin(), Recorder().textures.end(), "achievements_window_ico_2.tga 0"),
              Recorder().textures.end());
    EXPECT_FALSE(book.GetVisible());
    // Without the mark the won item draws no mark, and nothing fails.
    qorgame::GetCurrentPlayer().Achievements = {1};
    EXPECT_TRUE(game->OpenModalWindow(L"AchievementWindow", L""));
    Run(book, kFadeFrames, kStep);
    const std::string drawn = Drawn(book);
    const std::string items = "ico 1, icotop 1, s_line 1, a1 1, b1 1, ico 0.45, icotop 1, s_line 1, a2 0.55, b2 0.55";
    ASSERT_GE(drawn.size(), items.size()) << drawn;
    EXPECT_EQ(drawn.substr(drawn.size() - items.size()), items) << drawn;
}

// The fade as a timeline: opaque after a third of a second, still after the fade; Escape is read only while still;
// the fade-out hides, reopens the pause menu when the book came from it and closes the book.
TEST_F(BooksTest, FadeInAndOutWithTheirEndActions)
{
    Slots("achievements_window.qorp", 6);
    for (const wchar_t* parameter : {L"EscWindow", L"GamePanel"})
    {
        SCOPED_TRACE(guitest::Narrow(parameter));
        const bool fromPause = std::wstring(parameter) == L"EscWindow";
        CTestAchievement& book = Book<CTestAchievement>(L"AchievementWindow");
        ASSERT_TRUE(game->OpenModalWindow(L"EscWindow", L""));
        ASSERT_TRUE(game->OpenModalWindow(L"AchievementWindow", parameter));
        ASSERT_TRUE(game->CloseWindow(L"EscWindow"));
        EXPECT_EQ(book.GetOpenedFrom(), fromPause ? 1 : 0);
        EXPECT_FLOAT_EQ(book.GetAlpha(), 0.0f);
        const float appear[] = {0.3f, 0.6f, 0.9f, 1.0f, 1.0f, 1.0f, 1.0f};
        for (int i = 0; i < kFadeFrames; ++i)
        {
            Frame();
            Frame({qorplatform::kVkEscape});
            book.Update(kStep, &cursor);
            EXPECT_NEAR(book.GetAlpha(), appear[i], 1e-5f) << i;
            EXPECT_EQ(book.GetShowState(), i + 1 < kFadeFrames ? 1 : 0) << i;
        }
        EXPECT_NEAR(book.GetScreenDim()->GetAlpha(), 0.7f, 1e-5f);
        Frame();
        Frame({qorplatform::kVkEscape});
        book.Update(kStep, &cursor);
        EXPECT_EQ(book.GetShowState(), -1);
        const float disappear[] = {0.7f, 0.4f, 0.1f, 0.0f, 0.0f, 0.0f};
        for (int i = 0; i < 6; ++i)
        {
            Run(book, 1, kStep);
            EXPECT_NEAR(book.GetAlpha(), disappear[i], 1e-5f) << i;
            EXPECT_TRUE(book.GetVisible());
            EXPECT_TRUE(IsOpen(L"AchievementWindow"));
        }
        book.unloads.clear();
        Run(book, 1, kStep);
        // Unloaded while still shown and before the pause menu comes back.
        EXPECT_EQ(book.unloads, std::vector<std::string>({"10000 1 0"}));
        EXPECT_FALSE(book.GetVisible());
        EXPECT_FALSE(IsOpen(L"AchievementWindow"));
        EXPECT_EQ(IsOpen(L"EscWindow"), fromPause);
        if (fromPause)
        {
            ASSERT_TRUE(game->CloseWindow(L"EscWindow"));
        }
    }
    // Without the game object the book only hides.
    CTestAchievement& book = Open<CTestAchievement>(L"AchievementWindow", L"EscWindow");
    book.BeginClose();
    CGame* saved = g_pGame;
    g_pGame = nullptr;
    Run(book, kFadeFrames, kStep);
    g_pGame = saved;
    EXPECT_FALSE(book.GetVisible());
    EXPECT_TRUE(IsOpen(L"AchievementWindow"));
    EXPECT_FALSE(IsOpen(L"EscWindow"));
}

// A click on the close button closes at once and nothing else happens that frame.
TEST_F(BooksTest, CloseButtonEndsTheFrame)
{
    Slots("achievements_window.qorp", 1);
    CTestAchievement& book = Open<CTestAchievement>(L"AchievementWindow", L"");
    buttons[L"right"].released = true;
    sounds.played.clear();
    Click(L"close", book);
    EXPECT_EQ(book.GetShowState(), -1);
    EXPECT_EQ(book.GetPage(), 0);
    EXPECT_TRUE(sounds.played.empty());
    EXPECT_TRUE(buttons[L"right"].released);
}

// The logic's developer command awards every achievement the book lists.
TEST_F(BooksTest, DeveloperCommandAwardsEveryAchievement)
{
    AchievementForm(4, false);
    Slots("achievements_window.qorp", 6);
    Book<CTestAchievement>(L"AchievementWindow");
    qorgame::GetCurrentPlayer().Achievements = {9};
    logic->ExecuteDebugCommand({L"allach"});
    EXPECT_EQ(qorgame::GetCurrentPlayer().Achievements, std::vector<int32_t>({1, 2, 3, 4}));
}

// Counts outside 0 to 999 are refused with a warning and the default stays.
TEST_F(BooksTest, OutOfRangeCountsKeepTheDefaults)
{
    Slots("achievements_window.qorp", 6);
    Slots("tasks_window.qorp", 5);
    struct SCase
    {
        const char* achievements;
        const char* tasks;
        const char* bonusTasks;
        int achievementItems;
        int taskItems;
        int bonusTaskItems;
        int warnings;
    };
    const SCase cases[] = {
        {"-1", "-1", "1000", 21, 16, 7, 3},
        {"1000", "3", "2147483647", 21, 3, 7, 2},
        {"999", "0", "0", 999, 0, 0, 0},
        {"0", "2", "5", 0, 2, 5, 0},
    };
    for (const SCase& c : cases)
    {
        SCOPED_TRACE(std::string(c.achievements) + " " + c.tasks + " " + c.bonusTasks);
        WriteForm("achievementmenu.xml", std::string("<AchievementCount Count='") + c.achievements + "'/>");
        TaskForm(std::string("<TaskCount Count='") + c.tasks + "'/><TaskCECount Count='" + c.bonusTasks + "'/>");
        NewGame();
        qortest::LogCapture log;
        EXPECT_EQ(Book<CTestAchievement>(L"AchievementWindow").GetItemCount(), c.achievementItems);
        CTestTasks& tasks = Book<CTestTasks>(L"TasksWindow");
        const std::string text = log.Text();
        EXPECT_EQ(tasks.GetItemCount(), c.taskItems + c.bonusTaskItems);
        EXPECT_EQ(tasks.GetBonusTaskCount(), c.bonusTaskItems);
        EXPECT_EQ(tasks.GetBookItemCount(), static_cast<size_t>(c.taskItems + c.bonusTaskItems));
        EXPECT_EQ(qortest::CountOf(text, "is outside 0 to 999"), static_cast<size_t>(c.warnings)) << text;
    }
}

// The tasks book opens on the page of the last goal, done goals first, and pages without wrapping.
TEST_F(BooksTest, TasksOpenOnTheLastPageDoneGoalsFirst)
{
    Slots("tasks_window.qorp", 5);
    Goals({{L"g001", 1}, {L"g002", 2}, {L"g003", 1}, {L"g004", 1}, {L"g005", 2}, {L"g006", 1}, {L"g007", 1}});
    CTestTasks& book = Open<CTestTasks>(L"TasksWindow", L"GamePanel");
    const std::vector<int> pages = {0, 0, 0, 0, 0, 1, 1};
    // Slots: the done goals 2 and 5 first, then the given ones in list order.
    const std::vector<float> slots = {200, 0, 300, 400, 100, 0, 100};
    EXPECT_EQ(book.GetPage(), 1);
    for (size_t i = 0; i < 7; ++i)
    {
        EXPECT_EQ(book.GetBookItem(i).page, pages[i]) << i;
        EXPECT_FLOAT_EQ(book.GetBookItem(i).ico->GetPosition3D().x, slots[i]) << i;
        EXPECT_EQ(Shown(book.GetBookItem(i)), pages[i] == 1) << i;
    }
    EXPECT_TRUE(buttons[L"left"].GetEnable());
    EXPECT_FALSE(buttons[L"right"].GetEnable());

    // Back: page 0 with the done goals at half text alpha with their marks, the given ones without.
    Click(L"left", book);
    EXPECT_EQ(book.GetPage(), 0);
    EXPECT_FALSE(buttons[L"left"].GetEnable());
    EXPECT_TRUE(buttons[L"right"].GetEnable());
    const SBookItem& done = book.GetBookItem(4);
    EXPECT_FLOAT_EQ(done.titleLabel->GetAlpha(), 0.5f);
    EXPECT_FLOAT_EQ(done.textLabel->GetAlpha(), 0.5f);
    EXPECT_FLOAT_EQ(done.icoFin->GetAlpha(), 1.0f);
    EXPECT_EQ(done.titleLabel->GetText(), L"title5");
    EXPECT_EQ(done.textLabel->GetText(), L"text5");
    const SBookItem& given = book.GetBookItem(0);
    EXPECT_FLOAT_EQ(given.titleLabel->GetAlpha(), 1.0f);
    EXPECT_FLOAT_EQ(given.icoFin->GetAlpha(), 0.0f);
    EXPECT_FLOAT_EQ(given.ico->GetAlpha(), 1.0f);
    EXPECT_NE(std::find(Recorder().textures.begin(), Recorder().textures.end(), "Tasks_window_zadanie_05.tga 10000"),
              Recorder().textures.end());
    // Drawn in piece order; pieces of page 1 are hidden.
    const std::string drawn = Drawn(book);
    EXPECT_NE(drawn.find("icofinbottom 1, icofin 1, ico 1, icotop 1, s_line 1"), std::string::npos) << drawn;
    EXPECT_NE(drawn.find("icofinbottom 1, icofin 0, ico 1, icotop 1, s_line 1"), std::string::npos) << drawn;
    size_t lines = 0;
    for (size_t at = drawn.find("s_line"); at != std::string::npos; at = drawn.find("s_line", at + 1))
    {
        ++lines;
    }
    EXPECT_EQ(lines, 5u) << drawn;

    // Forward again; the disabled end is not crossed by a stray click.
    Click(L"right", book);
    Click(L"right", book);
    EXPECT_EQ(book.GetPage(), 1);
}

// Which page the book opens on: no goals, goals beyond the items, goals of no known status, no slot points.
TEST_F(BooksTest, TasksOpeningPageIsClampedToTheLaidOutPages)
{
    struct SCase
    {
        const char* name;
        std::string counts;
        int slots;
        std::vector<std::pair<const wchar_t*, int>> goals;
        int page;
        bool back;
        bool forward;
    };
    const std::vector<std::pair<const wchar_t*, int>> seven = {{L"g001", 1}, {L"g002", 1}, {L"g003", 1}, {L"g004", 1},
                                                               {L"g005", 1}, {L"g006", 1}, {L"g007", 1}};
    const SCase cases[] = {
        {"no goals", "", 5, {}, 0, false, false},
        {"goals beyond the items", "<TaskCount Count='2'/><TaskCECount Count='1'/>", 5, seven, 0, false, false},
        {"unknown statuses",
         "",
         5,
         {{L"g001", 1}, {L"g002", 3}, {L"g003", 0}, {L"g004", 1}, {L"g005", 7}, {L"g006", 1}},
         0,
         false,
         false},
        {"no slot points", "", -1, seven, 0, false, false},
        {"empty point set", "", 0, seven, 0, false, false},
        {"a full last page",
         "",
         5,
         {{L"g001", 1}, {L"g002", 1}, {L"g003", 1}, {L"g004", 1}, {L"g005", 1}},
         0,
         false,
         false},
    };
    for (const SCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        TaskForm(c.counts);
        Slots("tasks_window.qorp", c.slots);
        NewGame();
        std::vector<qorgame::STaskSave>& list = qorgame::GetCurrentPlayer().GetCurrentEpisode().TaskList;
        list.clear();
        for (const auto& [name, status] : c.goals)
        {
            list.push_back({name, status});
        }
        CTestTasks& book = Open<CTestTasks>(L"TasksWindow", L"TaskMove");
        EXPECT_EQ(book.GetPage(), c.page);
        EXPECT_EQ(buttons[L"left"].GetEnable(), c.back);
        EXPECT_EQ(buttons[L"right"].GetEnable(), c.forward);
        Click(L"left", book);
        Click(L"right", book);
        EXPECT_EQ(book.GetPage(), c.page);
    }
}

// Goal names from the save file: short ones show no texts, names that would not make a plain file name keep the
// load-time icon; each is reported.
TEST_F(BooksTest, HostileGoalNamesAreRefused)
{
    Slots("tasks_window.qorp", 5);
    struct SCase
    {
        const wchar_t* name;
        const char* warning;
        const wchar_t* title; // the title label's text
    };
    const SCase cases[] = {
        {L"g", "is shorter than two characters", L""},
        {L"", "is shorter than two characters", L""},
        {L"g0/../x", "gives no icon file name", L""},
        {L"g0\\05", "gives no icon file name", L""},
        {L"g0\x05", "gives no icon file name", L""},
        {L"g0", "gives no icon file name", L""},
        {L"g005", nullptr, L"title5"},
    };
    for (const SCase& c : cases)
    {
        SCOPED_TRACE(guitest::Narrow(c.name));
        Goals({{c.name, 1}});
        CTestTasks& book = Book<CTestTasks>(L"TasksWindow");
        Recorder().textures.clear();
        qortest::LogCapture log;
        ASSERT_TRUE(game->OpenModalWindow(L"TasksWindow", L""));
        const std::string text = log.Text();
        EXPECT_EQ(book.GetBookItem(0).titleLabel->GetText(), c.title);
        if (c.warning != nullptr)
        {
            EXPECT_NE(text.find(c.warning), std::string::npos) << text;
            EXPECT_TRUE(Recorder().textures.empty());
        }
        else
        {
            EXPECT_EQ(Recorder().textures, std::vector<std::string>({"Tasks_window_zadanie_05.tga 10000"}));
        }
        book.Close();
        Run(book, kFadeFrames, kStep);
    }
}

// The goal cheat refills the current part's goals in cheat mode only; slot 2 has none.
TEST_F(BooksTest, AllGoalsCommandFillsThePartsGoals)
{
    Slots("tasks_window.qorp", 5);
    TaskForm("");
    struct SCase
    {
        int32_t slot;
        int first;
        int last;
    };
    const SCase cases[] = {{0, 1, 16}, {3, 1, 16}, {1, 17, 23}, {4, 17, 23}, {2, 1, 0}};
    CTestTasks& book = Open<CTestTasks>(L"TasksWindow", L"");
    const std::wstring saved = PendingCommand;
    for (const bool cheat : {false, true})
    {
        CAppConfig::GetInstance()->SetCheatOn(cheat, true);
        for (const SCase& c : cases)
        {
            SCOPED_TRACE(std::to_string(c.slot) + (cheat ? " cheat" : ""));
            qorgame::GetCurrentPlayer().CurrentEpisode = c.slot;
            Goals({{L"g009", 2}});
            PendingCommand = L"ALLG";
            Run(book, 1, kStep);
            std::vector<qorgame::STaskSave> expected;
            if (!cheat)
            {
                expected.push_back({L"g009", 2});
            }
            for (int n = c.first; cheat && n <= c.last; ++n)
            {
                wchar_t name[8];
                std::swprintf(name, 8, L"g%.3d", n);
                expected.push_back({name, 1});
            }
            EXPECT_EQ(qorgame::GetCurrentPlayer().GetCurrentEpisode().TaskList, expected);
        }
    }
    PendingCommand = L"allgx";
    Goals({{L"g009", 2}});
    Run(book, 1, kStep);
    EXPECT_EQ(qorgame::GetCurrentPlayer().GetCurrentEpisode().TaskList.size(), 1u);
    PendingCommand = saved;
    qorgame::GetCurrentPlayer().CurrentEpisode = 0;
}

// From the pause menu, the panel and the goal notice: closing cuts the notice short once; the pause menu comes back
// only to the book it opened.
TEST_F(BooksTest, TasksCloseReachesTheGoalNotice)
{
    Slots("tasks_window.qorp", 5);
    std::vector<std::wstring> journal;
    auto panel = std::make_shared<CRecordingLogicGamePanel>(L"panel", &journal);
    auto notice = std::make_shared<CCountingTaskNotice>();
    panel->taskMove = notice;
    logic->m_pGamePanel = panel;
    for (const wchar_t* parameter : {L"EscWindow", L"GamePanel", L"TaskMove"})
    {
        SCOPED_TRACE(guitest::Narrow(parameter));
        notice->shortened = 0;
        CTestTasks& book = Open<CTestTasks>(L"TasksWindow", parameter);
        Frame();
        Frame({qorplatform::kVkEscape});
        book.Update(kStep, &cursor);
        EXPECT_EQ(book.GetShowState(), -1);
        EXPECT_EQ(book.GetGearPower(), 0.0f);
        Run(book, kFadeFrames, kStep);
        EXPECT_EQ(notice->shortened, 1);
        EXPECT_FALSE(IsOpen(L"TasksWindow"));
        EXPECT_EQ(IsOpen(L"EscWindow"), std::wstring(parameter) == L"EscWindow");
        game->CloseWindow(L"EscWindow");
    }
    logic->m_pGamePanel.reset();
}

} // namespace
} // namespace menutest
