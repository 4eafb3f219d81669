// The title book over the recording render system, sound system and input layer, with its form, the dim model and
// three spread forms written by the tests: the spread shown for the pages and the saved spread, the fades and open
// states as timelines, turns by click and pad, the alphas, the screen scale, the model lists, the drawing order,
// and its release paths.

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "MessageWindowsFixture.h"
#include "gui/GUIBackground.h"
#include "interface/BookKS.h"
#include "objects/StaticObject3D.h"
#include "support/LogCapture.h"
#include "support/MathNear.h"

using guitest::Narrow;
using qormeshwriter::EMeshFormat;

namespace
{

// A frame of a 64th of a second: the whole fade takes 16 frames, opening 13 and a turn 4 out and 4 in.
constexpr float kBookFrame = 1.0f / 64.0f;

const wchar_t* const kBookFile = L"data\\interface\\bookks\\bookkslevelmm.xml";

// A button clicked on its next update when the test sets the click (a click it is not updated for is lost, as with
// the mouse); its updates are counted.
class CBookButton : public qorgame::CGUIBackground
{
public:
    int32_t Update(float, qorgame::CMouseCursor*) override
    {
        ++updates;
        event = clicked ? 0x10u : 0u;
        clicked = false;
        return 0;
    }
    uint32_t GetEvent() override { return event; }
    void ClearState() override { event = 0; }
    void SetAlpha(float value) override { alpha = value; }
    float GetAlpha() override { return alpha; }
    bool clicked = false;
    float alpha = 1.0f;
    uint32_t event = 0;
    int updates = 0;
};

class TitleBook : public msgtest::MessageWindows
{
protected:
    void SetUp() override
    {
        MessageWindows::SetUp();
        savedFovY = FovY;
        FovY = 768.0f;
        // Each model sits at its own x, so the render journal names what is drawn ("world2D <x> ...").
        std::vector<qormeshwriter::SModelDesc> models;
        int x = 1;
        for (const char* name :
             {"closed", "close", "back", "backpage", "fwd", "fwdpage", "bottomnum", "under", "over", "spread"})
        {
            models.push_back(objtest::OneTriangleModel(name, qorgame::Vec3f(static_cast<float>(x++), 0, 0)));
        }
        WriteMesh("book.qorm", EMeshFormat::Model, models);
        WriteBook(kBookComponents);
        for (const char* page : {"p001", "p002", "p003"})
        {
            WriteBookData(std::string("page/") + page + ".xml",
                          std::string("<Form Name='") + page +
                              "'><BaseProperty Default_FileName_Model='book.qorm'/><Component>"
                              "<Background Name='pic' LoadName='spread'/></Component></Form>");
        }
    }
    void TearDown() override
    {
        FovY = savedFovY;
        MessageWindows::TearDown();
    }

    static constexpr const char* kBookComponents =
        "<Background Name='BOpenBook' LoadName='closed'/><Background Name='BCloseBook' LoadName='close'/>"
        "<Background Name='BLeftBook' LoadName='back'/><Background Name='BLeftBookPage' LoadName='backpage'/>"
        "<Background Name='BRightBook' LoadName='fwd'/><Background Name='BRightBookPage' LoadName='fwdpage'/>"
        "<Background Name='BookNumerationBottom' LoadName='bottomnum'/>"
        "<Label Name='BookNumerationLeft'/><Label Name='BookNumerationRight'/>"
        "<Background Name='under' LoadName='under'/><Background Name='over' LoadName='over'/>"
        "<bottommodel name='under'/><BottomModel Name='missing'/><TOPMODEL NAME='over'/><TopModel/>";

    void WriteBookData(const std::string& file, const std::string& text)
    {
        const std::filesystem::path path = dir / ("game/data/interface/bookks/" + file);
        std::filesystem::create_directories(path.parent_path());
        ASSERT_TRUE(qortest::WriteFileBytes(path.string(), text));
        qorfile::CGlobalResourcesManagerGetInstance()->ClearCache();
    }
    void WriteBook(const std::string& components)
    {
        WriteBookData("bookkslevelmm.xml", "<Form Name='book'><BaseProperty Default_FileName_Model='book.qorm'/>"
                                           "<Component>" +
                                               components + "</Component></Form>");
    }
    std::unique_ptr<CBookKS> LoadBook()
    {
        auto book = std::make_unique<CBookKS>();
        EXPECT_TRUE(book->Load(kBookFile, 0x10001));
        return book;
    }
    static void Pages(std::vector<std::wstring> pages, int32_t saved)
    {
        qorgame::SEpisodeSaveInfo& record = qorgame::GetCurrentPlayer().GetCurrentEpisode();
        record.BookPages = std::move(pages);
        record.BookPage = saved;
    }
    static int32_t Saved() { return qorgame::GetCurrentPlayer().GetCurrentEpisode().BookPage; }

    // The test's buttons in place of the closed book, the close button and the four turning buttons.
    void UseButtons(CBookKS& book)
    {
        auto closed = std::make_unique<CBookButton>();
        closedBook = closed.get();
        book.m_closedBook = std::move(closed);
        book.m_closeButton = &close;
        book.m_backButton = &back;
        book.m_backPageButton = &backPage;
        book.m_forwardButton = &forward;
        book.m_forwardPageButton = &forwardPage;
    }
    // One state a frame: '-' faded off, 'f' fading in, 'o' fading out, else the open state.
    static char StateOf(const CBookKS& book)
    {
        switch (book.m_fadeState)
        {
            case CBookKS::kFadeOff:
                return '-';
            case CBookKS::kFadeAppearing:
                return 'f';
            case CBookKS::kFadeOut:
                return 'o';
            default:
                return static_cast<char>('0' + book.m_openState);
        }
    }
    std::string Run(CBookKS& book, int frames)
    {
        std::string timeline;
        for (int i = 0; i < frames; ++i)
        {
            book.Update(kBookFrame, &cursor);
            timeline += StateOf(book);
            Frame();
        }
        return timeline;
    }
    // Started with showing, faded in, clicked open: open on the saved spread.
    void OpenBook(CBookKS& book)
    {
        book.Start(nullptr, true, false);
        Run(book, 17);
        closedBook->clicked = true;
        Run(book, 15);
        ASSERT_EQ(book.m_openState, CBookKS::kOpenOpen);
    }

    // The models drawn since the last call, named by the x they sit at; the dim model is the one drawn in 3D.
    std::string Drawn()
    {
        static const char* const kNames[] = {"dim",     "closed",    "close", "back", "backpage", "fwd",
                                             "fwdpage", "bottomnum", "under", "over", "spread"};
        std::string out;
        std::string placed;
        const std::string journal = Recorder().Take() + "; ";
        for (size_t at = 0, end = journal.find("; "); end != std::string::npos;
             at = end + 2, end = journal.find("; ", at))
        {
            const std::string line = journal.substr(at, end - at);
            if (line.rfind("world", 0) == 0)
            {
                placed = line;
            }
            else if (line.rfind("mesh", 0) == 0)
            {
                const bool flat = placed.rfind("world2D ", 0) == 0;
                const int x = flat ? std::atoi(placed.c_str() + 8) : 0;
                out += (out.empty() ? "" : " ") + std::string(x >= 0 && x <= 10 ? kNames[x] : "?");
            }
        }
        return out;
    }

    float savedFovY = 0.0f;
    CBookButton* closedBook = nullptr;
    CBookButton close;
    CBookButton back;
    CBookButton backPage;
    CBookButton forward;
    CBookButton forwardPage;
};

std::string BookText(qorgame::CGUILabel* label)
{
    return label != nullptr ? Narrow(label->GetText()) : "(none)";
}

std::string BookEnables(const CBookKS& book)
{
    std::string out;
    for (qorgame::CGUIBaseObject* b :
         {book.m_backButton, book.m_backPageButton, book.m_forwardButton, book.m_forwardPageButton})
    {
        out += b->GetEnable() ? '1' : '0';
    }
    return out;
}

TEST_F(TitleBook, LoadingFindsTheChildrenTheClosedBookTheDimAndTheModelLists)
{
    auto book = LoadBook();
    EXPECT_EQ(Narrow(book->m_closeButton->GetName()), "BCloseBook");
    EXPECT_EQ(Narrow(book->m_forwardPageButton->GetName()), "BRightBookPage");
    ASSERT_NE(book->m_numberLeft, nullptr);
    ASSERT_NE(book->m_numberRight, nullptr);
    // The closed book is a copy; the child itself is hidden.
    ASSERT_NE(book->m_closedBook, nullptr);
    EXPECT_NE(book->m_closedBook.get(), book->GetChild(L"BOpenBook"));
    EXPECT_FALSE(book->GetChild(L"BOpenBook")->GetVisible());
    ASSERT_NE(book->m_screenDim, nullptr);
    EXPECT_FALSE(book->m_screenDim->GetMesh().IsEmpty());
    // Element and attribute names in any case; a name without a child, or no name, is skipped.
    ASSERT_EQ(book->m_bottomModels.size(), 1u);
    EXPECT_EQ(book->m_bottomModels[0], book->GetChild(L"under"));
    ASSERT_EQ(book->m_topModels.size(), 1u);
    EXPECT_EQ(book->m_topModels[0], book->GetChild(L"over"));
    EXPECT_EQ(book->m_fadeState, 0);
    EXPECT_EQ(book->GetViewMode(), 0);
}

TEST_F(TitleBook, WithoutTheDimModelTheBookLogsAndStillWorks)
{
    std::filesystem::remove(dir / "game/i_game_panel.qorm");
    qorfile::CGlobalResourcesManagerGetInstance()->ClearCache();
    Pages({L"p001", L"p002"}, 1);
    qortest::LogCapture log;
    auto book = LoadBook();
    const std::string text = log.Text();
    EXPECT_NE(text.find("Load game panel S_ScreenAlpha"), std::string::npos) << text;
    UseButtons(*book);
    OpenBook(*book);
    forward.clicked = true;
    Run(*book, 8);
    EXPECT_EQ(book->GetSpreadIndex(), 1);
    EXPECT_TRUE(book->RenderOpenBook());
}

TEST_F(TitleBook, ShowSpreadClampsNumbersButtonsStoresAndLoads)
{
    struct Case
    {
        const char* name;
        std::vector<std::wstring> pages;
        int32_t saved;
        bool rightLabel;
        const char* left;
        const char* right;
        const char* enables; // back, back page, forward, forward page
        int32_t stored;
        bool form;
        const char* error; // empty: none expected
    };
    const std::vector<std::wstring> three = {L"p001", L"p002", L"p003"};
    const Case cases[] = {
        // Two book pages a spread; the ends disable their side's buttons.
        {"first of three", three, 1, true, "1", "2", "0011", 1, true, ""},
        {"middle of three", three, 2, true, "3", "4", "1111", 2, true, ""},
        {"last of three", three, 3, true, "5", "6", "1100", 3, true, ""},
        {"only the left label", three, 2, false, "2", "(none)", "1111", 2, true, ""},
        // Saved spreads out of range.
        {"saved beyond the pages", three, 7, true, "5", "6", "1100", 3, true, ""},
        {"saved 0", three, 0, true, "1", "2", "0011", 1, true, ""},
        {"saved negative", three, -4, true, "1", "2", "0011", 1, true, ""},
        {"no pages", {}, 3, true, "1", "2", "0000", 1, false, ""},
        // Names from the save that would leave the page folder, or name no file.
        // (Joined unchecked, this one would load the book's own form as a spread.)
        {"parent folder", {L"..\\bookkslevelmm"}, 1, true, "1", "2", "0000", 1, false, "page name ..\\bookkslevelmm"},
        {"empty name", {L"p001", L""}, 2, true, "3", "4", "1100", 2, false, "CBookKS::ShowSpread. Refused page name"},
        {"missing file", {L"p001", L"p009"}, 2, true, "3", "4", "1100", 2, false, ""},
    };
    for (const Case& c : cases)
    {
        auto book = LoadBook();
        if (!c.rightLabel)
        {
            book->m_numberRight = nullptr;
        }
        Pages(c.pages, c.saved);
        qortest::LogCapture log;
        book->Start(nullptr, true, false);
        const std::string text = log.Text();
        EXPECT_EQ(BookText(book->m_numberLeft), c.left) << c.name;
        EXPECT_EQ(BookText(book->m_numberRight), c.right) << c.name;
        EXPECT_EQ(BookEnables(*book), c.enables) << c.name;
        EXPECT_EQ(Saved(), c.stored) << c.name;
        EXPECT_EQ(book->GetSpreadIndex(), c.stored - 1) << c.name;
        EXPECT_EQ(book->m_spreadForm != nullptr, c.form) << c.name;
        if (c.form)
        {
            EXPECT_EQ(Narrow(book->m_spreadForm->GetName()), Narrow(c.pages[static_cast<size_t>(c.stored - 1)]))
                << c.name;
        }
        EXPECT_EQ(text.find("Refused page name") != std::string::npos, *c.error != '\0') << c.name << "\n" << text;
        EXPECT_NE(text.find(c.error), std::string::npos) << c.name << "\n" << text;
    }
}

TEST_F(TitleBook, FadesAndOpenStatesAsTimelines)
{
    Pages({L"p001", L"p002", L"p003"}, 2);
    auto book = LoadBook();
    UseButtons(*book);
    EXPECT_EQ(book->Update(kBookFrame, &cursor), 0) << "not started";

    // The closed book alone fades in over a quarter of a second.
    book->Start(nullptr, true, false);
    EXPECT_EQ(StateOf(*book), 'f');
    EXPECT_TRUE(closedBook->GetVisible());
    EXPECT_FALSE(close.GetVisible());
    EXPECT_FALSE(book->m_spreadForm->GetVisible());
    EXPECT_EQ(Run(*book, 4), "ffff");
    EXPECT_FLOAT_EQ(closedBook->GetAlpha(), 0.25f);
    EXPECT_FLOAT_EQ(close.GetAlpha(), 0.0f);
    EXPECT_EQ(Run(*book, 13), "ffffffffffff1");
    EXPECT_EQ(book->Update(kBookFrame, &cursor), 1);

    // A click opens it with a cross-fade at 5 a second; the first frame that finds it at 1 makes it open.
    closedBook->clicked = true;
    EXPECT_EQ(Run(*book, 5), "22222");
    EXPECT_TRUE(close.GetVisible());
    EXPECT_FLOAT_EQ(closedBook->GetAlpha(), 1.0f - 0.3125f);
    EXPECT_FLOAT_EQ(book->m_spreadForm->GetAlpha(), 0.3125f);
    EXPECT_FLOAT_EQ(close.GetAlpha(), 0.3125f);
    EXPECT_FLOAT_EQ(book->m_screenDim->GetAlpha(), 0.3125f / 1.33f);
    EXPECT_EQ(book->GetViewMode(), 2);
    EXPECT_EQ(Run(*book, 10), "2222222223");
    EXPECT_FALSE(closedBook->GetVisible());
    EXPECT_TRUE(book->m_spreadForm->GetVisible());
    EXPECT_FLOAT_EQ(book->m_spreadForm->GetAlpha(), 1.0f);
    EXPECT_EQ(book->GetSpreadIndex(), 1);

    // The close button folds it back; so does pad B, released.
    close.clicked = true;
    EXPECT_EQ(Run(*book, 15), "444444444444441");
    EXPECT_TRUE(closedBook->GetVisible());
    EXPECT_FALSE(close.GetVisible());
    closedBook->clicked = true;
    Run(*book, 15);
    EXPECT_EQ(Run(*book, 2), "33");
    Frame({}, 2);
    EXPECT_EQ(Run(*book, 15), "444444444444441");

    // A fade-out in the middle of the opening starts from the opening's progress; its end unloads the book.
    closedBook->clicked = true;
    EXPECT_EQ(Run(*book, 7), "2222222");
    book->FadeOut();
    EXPECT_FLOAT_EQ(book->m_fadeProgress, 0.46875f);
    EXPECT_EQ(Run(*book, 1), "o");
    EXPECT_FLOAT_EQ(closedBook->GetAlpha(), 0.40625f);
    EXPECT_FLOAT_EQ(close.GetAlpha(), 0.40625f);
    EXPECT_EQ(Run(*book, 7), "oooooo-");
    EXPECT_EQ(book->m_openState, 0);
    EXPECT_EQ(book->m_spreadForm, nullptr);
    EXPECT_EQ(book->Update(kBookFrame, &cursor), 0);

    // Locked: the click is ignored, the fades still run; a fade-out from the closed book starts at 1.
    book->Start(nullptr, true, true);
    EXPECT_EQ(Run(*book, 17), "ffffffffffffffff1");
    const int updates = closedBook->updates;
    closedBook->clicked = true;
    EXPECT_EQ(Run(*book, 3), "111");
    EXPECT_EQ(closedBook->updates, updates);
    book->FadeOut();
    EXPECT_EQ(Run(*book, 17), "oooooooooooooooo-");

    // A hidden form stands still.
    book->Start(nullptr, true, false);
    book->SetVisible(false);
    EXPECT_EQ(book->Update(kBookFrame, &cursor), 0);
    EXPECT_EQ(Run(*book, 20), std::string(20, 'f'));
    EXPECT_FLOAT_EQ(book->m_fadeProgress, 0.0f);
}

TEST_F(TitleBook, TurnsByClickAndPadWithOneSoundEach)
{
    Pages({L"p001", L"p002", L"p003"}, 1);
    auto book = LoadBook();
    UseButtons(*book);
    OpenBook(*book);
    sounds.played.clear();

    // The old spread fades out in four frames (about 0.06 s), the new one in as fast; a click during it is lost.
    std::string spreads;
    std::vector<float> alphas;
    for (int i = 0; i < 9; ++i)
    {
        forward.clicked = i < 2;
        book->Update(kBookFrame, &cursor);
        spreads += static_cast<char>('1' + book->GetSpreadIndex());
        alphas.push_back(book->m_spreadForm->GetAlpha());
        Frame();
    }
    EXPECT_EQ(spreads, "111222222");
    const float expected[] = {0.71875f, 0.4375f, 0.15625f, 0.0f, 0.28125f, 0.5625f, 0.84375f, 1.0f, 1.0f};
    for (size_t i = 0; i < std::size(expected); ++i)
    {
        EXPECT_FLOAT_EQ(alphas[i], expected[i]) << "frame " << i;
    }
    EXPECT_EQ(Narrow(book->m_spreadForm->GetName()), "p002");
    EXPECT_EQ(BookText(book->m_numberLeft), "3");
    EXPECT_EQ(Saved(), 2);
    EXPECT_EQ(sounds.played, std::vector<std::wstring>{L"I_Perelistyvanie_R"});

    // Pad 21 and 23 turn through enabled buttons only; both buttons of a side answer, for one turn.
    struct Step
    {
        int pad; // 0: click the button below
        CBookButton* button;
        int spread;
        const char* sound; // empty: none
    };
    const Step steps[] = {
        {23, nullptr, 3, "I_Perelistyvanie_R"},  {23, nullptr, 3, ""}, {21, nullptr, 2, "I_Perelistyvanie_L"},
        {0, &backPage, 1, "I_Perelistyvanie_L"}, {21, nullptr, 1, ""}, {0, &forwardPage, 2, "I_Perelistyvanie_R"},
    };
    for (const Step& step : steps)
    {
        sounds.played.clear();
        if (step.button != nullptr)
        {
            step.button->clicked = true;
        }
        Frame({}, step.pad);
        Run(*book, 9);
        EXPECT_EQ(book->GetSpreadIndex() + 1, step.spread) << "pad " << step.pad;
        const std::vector<std::wstring> sound =
            *step.sound != '\0' ? std::vector<std::wstring>{std::wstring(step.sound, step.sound + strlen(step.sound))}
                                : std::vector<std::wstring>{};
        EXPECT_EQ(sounds.played, sound) << "pad " << step.pad;
    }

    // Closed and opened again, the book shows the spread last shown.
    close.clicked = true;
    Run(*book, 15);
    closedBook->clicked = true;
    Run(*book, 15);
    EXPECT_EQ(book->GetSpreadIndex(), 1);
    EXPECT_EQ(Narrow(book->m_spreadForm->GetName()), "p002");
}

TEST_F(TitleBook, AlphasWithTheDimShareAndTheCapOfAnInterruptedTurn)
{
    Pages({L"p001", L"p002", L"p003"}, 1);
    {
        auto book = LoadBook();
        book->Start(nullptr, true, false);
        struct Case
        {
            float closed;
            float open;
            float cap;
            float spread;
        };
        const Case cases[] = {
            {1.0f, 0.0f, 0.0f, 0.0f},
            {0.25f, 0.75f, 0.0f, 0.75f},
            // The cap holds the spread below the rest of the open book, and only there.
            {0.0f, 1.0f, 0.4f, 0.4f},
            {0.0f, 0.3f, 0.4f, 0.3f},
        };
        for (const Case& c : cases)
        {
            book->m_spreadAlphaCap = c.cap;
            book->SetBookAlpha(c.closed, c.open);
            const std::string row =
                std::to_string(c.closed) + " " + std::to_string(c.open) + " " + std::to_string(c.cap);
            EXPECT_FLOAT_EQ(book->m_closedBook->GetAlpha(), c.closed) << row;
            EXPECT_FLOAT_EQ(book->m_screenDim->GetAlpha(), c.open / 1.33f) << row;
            for (qorgame::CBaseObject* widget :
                 {book->m_closeButton, book->m_backButton, book->m_forwardPageButton, book->m_numberBottom,
                  static_cast<qorgame::CGUIBaseObject*>(book->m_numberLeft),
                  static_cast<qorgame::CGUIBaseObject*>(book->m_numberRight), book->m_bottomModels[0],
                  book->m_topModels[0]})
            {
                EXPECT_FLOAT_EQ(widget->GetAlpha(), c.open) << row << " " << Narrow(widget->GetName());
            }
            EXPECT_FLOAT_EQ(book->m_spreadForm->GetAlpha(), c.spread) << row;
        }
    }

    // Closing in the middle of a turn: the spread keeps the alpha it had reached as its cap while the book closes.
    auto book = LoadBook();
    UseButtons(*book);
    OpenBook(*book);
    forward.clicked = true;
    Run(*book, 1);
    close.clicked = true;
    Run(*book, 1);
    EXPECT_FLOAT_EQ(book->m_spreadAlphaCap, 0.71875f);
    EXPECT_FLOAT_EQ(book->m_spreadForm->GetAlpha(), 0.71875f);
    Run(*book, 1);
    EXPECT_FLOAT_EQ(close.GetAlpha(), 1.0f - 0.078125f);
    EXPECT_FLOAT_EQ(book->m_spreadForm->GetAlpha(), 0.71875f);
    Run(*book, 7);
    EXPECT_FLOAT_EQ(book->m_spreadForm->GetAlpha(), 0.375f);
    EXPECT_EQ(Run(*book, 6), "444441");
    EXPECT_FLOAT_EQ(book->m_spreadAlphaCap, 0.0f);
    EXPECT_EQ(book->GetSpreadIndex(), 0) << "the interrupted turn is dropped";
}

TEST_F(TitleBook, ScaleForTheScreenAndLoadedPositions)
{
    Pages({L"p001"}, 1);
    auto book = LoadBook();
    book->Start(nullptr, true, false);
    const qorgame::Vec3f spreadHome = book->m_spreadForm->GetSavePos();
    const qorgame::Vec3f closedHome = book->m_closedBook->GetSavePos();
    for (const auto& [height, scale] : {std::pair{768.0f, 1.0f}, {740.0f, 1.0f}, {720.0f, 0.86f}})
    {
        FovY = height;
        book->SetPosition3D(qorgame::Vec3f(5, 6, 7));
        book->m_spreadForm->SetPosition3D(qorgame::Vec3f(8, 9, 10));
        book->m_closedBook->SetPosition3D(qorgame::Vec3f(11, 12, 13));
        EXPECT_TRUE(book->ReInitChangeFov());
        EXPECT_FLOAT_EQ(book->GetScaleX(), scale) << height;
        EXPECT_FLOAT_EQ(book->GetScaleZ(), scale) << height;
        EXPECT_FLOAT_EQ(book->m_spreadForm->GetScaleX(), scale) << height;
        EXPECT_FLOAT_EQ(book->m_spreadForm->GetScaleZ(), scale) << height;
        EXPECT_TRUE(qortest::VecNear(book->GetPosition3D(), qorgame::Vec3f(0, 0, 0))) << height;
        EXPECT_TRUE(qortest::VecNear(book->m_spreadForm->GetPosition3D(), spreadHome)) << height;
        EXPECT_TRUE(qortest::VecNear(book->m_closedBook->GetPosition3D(), closedHome)) << height;
    }

    // The world matrix reaches the book, its spread and the closed book.
    qorgame::Mat4f world;
    world.m[3][0] = 40.0f;
    book->SetWorldMatrix(world);
    EXPECT_FLOAT_EQ(book->GetWorldMatrix3D().m[3][0], 40.0f);
    EXPECT_FLOAT_EQ(book->m_spreadForm->GetWorldMatrix3D().m[3][0], 40.0f);
    EXPECT_FLOAT_EQ(book->m_closedBook->GetWorldMatrix3D().m[3][0], 40.0f);
}

TEST_F(TitleBook, DrawsTheOpenBookInItsOrderAndTheClosedBookAlone)
{
    Pages({L"p001", L"p002"}, 1);
    auto book = LoadBook();
    Recorder().Take();
    EXPECT_TRUE(book->RenderOpenBook());
    EXPECT_TRUE(book->RenderClosedBook());
    EXPECT_EQ(Drawn(), "") << "not started";
    book->Start(nullptr, true, false);
    Run(*book, 17);
    Recorder().Take();
    EXPECT_TRUE(book->Render());
    EXPECT_EQ(Drawn(), "") << "its own Render draws nothing";
    EXPECT_TRUE(book->RenderClosedBook());
    EXPECT_TRUE(book->RenderOpenBook());
    EXPECT_EQ(Drawn(), "closed");

    // Open (the numbers are labels without a font: they draw no mesh).
    book->SetBookViews(false, true);
    EXPECT_TRUE(book->RenderClosedBook());
    EXPECT_TRUE(book->RenderOpenBook());
    EXPECT_EQ(Drawn(), "dim under spread close bottomnum back backpage fwd fwdpage over");
    book->SetVisible(false);
    EXPECT_TRUE(book->RenderOpenBook());
    EXPECT_EQ(Drawn(), "") << "hidden";
}

TEST_F(TitleBook, ReleaseAndUnloadFreeEachPartOnce)
{
    Pages({L"p001", L"p002"}, 1);
    {
        auto book = LoadBook();
        book->Start(nullptr, true, false);
        EXPECT_TRUE(book->Release(0));
        // Nothing of the released form is reached again.
        EXPECT_EQ(book->Update(kBookFrame, &cursor), 1);
        EXPECT_TRUE(book->RenderOpenBook());
        EXPECT_TRUE(book->RenderClosedBook());
        book->SetBookAlpha(1.0f, 1.0f);
        EXPECT_TRUE(book->Release(0));
    }
    {
        auto book = LoadBook();
        book->Start(nullptr, true, false);
        EXPECT_TRUE(book->UnLoad(0x10000));
        EXPECT_EQ(book->m_spreadForm, nullptr);
        EXPECT_TRUE(book->Release(0));
    }
}

TEST_F(TitleBook, ReloadedTextsRestoreTheViewsOfTheOpenState)
{
    Pages({L"p001", L"p002"}, 2);
    auto book = LoadBook();
    UseButtons(*book);
    book->Start(nullptr, true, false);
    const struct
    {
        int32_t openState;
        bool closedVisible;
        bool openVisible;
    } cases[] = {{0, false, false}, {1, true, false}, {3, true, true}};
    for (const auto& c : cases)
    {
        book->m_openState = c.openState;
        book->m_numberLeft->SetText(L"x");
        book->ReLoadTexts();
        EXPECT_EQ(closedBook->GetVisible(), c.closedVisible) << c.openState;
        EXPECT_EQ(close.GetVisible(), c.openVisible) << c.openState;
        EXPECT_EQ(book->m_spreadForm->GetVisible(), c.openVisible) << c.openState;
        EXPECT_EQ(BookText(book->m_numberLeft), "3") << c.openState;
    }

    // Without pages nothing changes, not even the numbers.
    Pages({}, 1);
    qorgame::CGUIForm* spread = book->m_spreadForm.get();
    book->m_numberLeft->SetText(L"x");
    book->ReLoadTexts();
    EXPECT_EQ(book->m_spreadForm.get(), spread);
    EXPECT_EQ(BookText(book->m_numberLeft), "x");
    EXPECT_EQ(book->GetSpreadIndex(), 1);
}

} // namespace
