// The bonus-game progress window over the recording render system: the counts from the profile's counters and book
// pages, the pieces the form names below its bonus element, what it draws and in which order, the morph icons'
// cross-fade over six seconds, the layout at two screen sizes, and the panel's calls.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/AppGlobals.h"
#include "engine/gui/GuiWidgetSupport.h"
#include "gui/GUILabel.h"
#include "interface/BonusGameWindow.h"
#include "saves/InfoPlayer.h"

using namespace guitest;
using qorgame::CBonusGameWindow;

namespace
{

// Every piece is a label with a text of its own, so that the drawing order shows in the recorded texts.
std::string Piece(const std::string& name, const std::string& text = "")
{
    return "<Label Name='" + name + "'><Font Name='Mono'/><Text Value='" + (text.empty() ? name : text) +
           "'/><BaseProperty><Transform><Position3D x='100' y='0' z='50'/></Transform></BaseProperty></Label>";
}

std::string FullForm()
{
    std::string pieces = Piece("Window", "W");
    std::string parts;
    for (int i = 1; i <= 7; ++i)
    {
        const std::string n = std::to_string(i);
        pieces += Piece("ico" + n) + Piece("count" + n);
        parts += "<Collection NameICO='ico" + n + "' NameLabel='count" + n + "'/>";
    }
    pieces += Piece("morph1") + Piece("morph2") + Piece("morphcount");
    return pieces + "<BonusParts>" + parts +
           "<morfing nameico='morph1' NameICO2='morph2' NAMELABEL='morphcount'/></BonusParts>";
}

class BonusGame : public GuiWidgetTest
{
protected:
    void SetUp() override
    {
        GuiWidgetTest::SetUp();
        saved[0] = FovX;
        saved[1] = FovY;
        FovX = MinViewWidth;
        FovY = MinViewHeight;
        qorgame::GetCurrentPlayer() = qorgame::SInfoPlayer();
    }
    void TearDown() override
    {
        qorgame::GetCurrentPlayer() = qorgame::SInfoPlayer();
        FovX = saved[0];
        FovY = saved[1];
        GuiWidgetTest::TearDown();
    }
    std::unique_ptr<CBonusGameWindow> Load(const std::string& components)
    {
        form.Clear();
        form.Parse(("<Form Name='bonus'><Component>" + components + "</Component></Form>").c_str());
        auto window = std::make_unique<CBonusGameWindow>();
        EXPECT_TRUE(window->Load(form.RootElement(), 0u));
        return window;
    }
    // The texts of the collections' labels, then the morph label's, joined with spaces.
    static std::string Counts(CBonusGameWindow& window)
    {
        std::string out;
        for (const qorgame::SBonusPart& part : window.GetParts())
        {
            out += (part.label != nullptr ? Narrow(part.label->GetText()) : "-") + " ";
        }
        return out + Narrow(window.GetMorphLabel()->GetText());
    }
    // The texts drawn by one Render, joined with spaces.
    std::string Drawn(CBonusGameWindow& window)
    {
        Widgets().journal.clear();
        EXPECT_TRUE(window.Render());
        std::string out;
        for (const std::string& line : Widgets().journal)
        {
            const size_t open = line.find('\'');
            if (line.rfind("text ", 0) == 0 && open != std::string::npos)
            {
                out += (out.empty() ? "" : " ") + line.substr(open + 1, line.find('\'', open + 1) - open - 1);
            }
        }
        return out;
    }
    static void Pages(size_t slot, size_t count)
    {
        std::vector<std::wstring>& pages = qorgame::GetCurrentPlayer().Episodes[slot].BookPages;
        pages.assign(count, L"page");
    }

    TiXmlDocument form;
    float saved[2] = {0.0f, 0.0f};
};

TEST_F(BonusGame, CountsFromTheCountersAndTheBookPages)
{
    struct Case
    {
        const char* name;
        int32_t counters[6]; // counters 0 to 5
        bool bookDone;
        size_t pagesSlot3, pagesSlot0;
        const char* counts;
    };
    const Case cases[] = {
        {"nothing yet", {0, 0, 0, 0, 0, 0}, false, 0, 0, "0/8 0/7 0/7 0/8 0/12 0/10  0/30"},
        // The counts are not capped.
        {"some", {31, 3, 7, 1, 9, 12}, false, 0, 0, "3/8 7/7 1/7 9/8 12/12 0/10  31/30"},
        // The book: the bonus slot's pages, the first slot's while the bonus slot has none, all once done.
        {"bonus slot pages", {0, 0, 0, 0, 0, 0}, false, 2, 4, "0/8 0/7 0/7 0/8 0/12 2/10  0/30"},
        {"first slot pages", {0, 0, 0, 0, 0, 0}, false, 0, 4, "0/8 0/7 0/7 0/8 0/12 4/10  0/30"},
        {"book done", {0, 0, 0, 0, 0, 0}, true, 3, 0, "0/8 0/7 0/7 0/8 0/12 10/10  0/30"},
    };
    std::unique_ptr<CBonusGameWindow> window = Load(FullForm());
    ASSERT_EQ(window->GetParts().size(), 7u);
    for (const Case& c : cases)
    {
        qorgame::SInfoPlayer& player = qorgame::GetCurrentPlayer();
        player = qorgame::SInfoPlayer();
        for (size_t i = 0; i < 6; ++i)
        {
            player.AchievementCounters[i].Value = c.counters[i];
        }
        player.AchievementCounters[10].Reached = c.bookDone;
        Pages(3, c.pagesSlot3);
        Pages(0, c.pagesSlot0);
        window->RefreshCounters();
        EXPECT_EQ(Counts(*window), c.counts) << c.name;
    }

    // The labels keep their text until the next count.
    qorgame::GetCurrentPlayer().AchievementCounters[1].Value = 5;
    EXPECT_EQ(Counts(*window), "0/8 0/7 0/7 0/8 0/12 10/10  0/30");
    window->ReLoadTexts();
    EXPECT_EQ(Counts(*window), "5/8 0/7 0/7 0/8 0/12 10/10  0/30");
}

TEST_F(BonusGame, PiecesAndWhatIsDrawn)
{
    std::unique_ptr<CBonusGameWindow> window = Load(FullForm());
    EXPECT_FALSE(window->GetVisible());
    EXPECT_EQ(Drawn(*window), "");
    window->Reset();
    EXPECT_TRUE(window->GetVisible());
    // The background, each collection's icon and label (the seventh label empty), the two morph icons and the
    // morph label.
    EXPECT_EQ(Drawn(*window), "W ico1 0/8 ico2 0/7 ico3 0/7 ico4 0/8 ico5 0/12 ico6 0/10 ico7  morph1 morph2 0/30");
    EXPECT_TRUE(window->HideWindow());
    EXPECT_FALSE(window->GetVisible());
    EXPECT_EQ(Drawn(*window), "");

    struct Case
    {
        const char* name;
        std::string components;
        const char* drawn;
        size_t parts;
    };
    const Case cases[] = {
        // Without the bonus element only the background is drawn, whatever else the form has.
        {"no bonus parts", Piece("Window", "W") + Piece("ico1"), "W", 0},
        {"names in another case",
         Piece("Window", "W") + Piece("ico1") + "<bonusparts><Collection NameICO='ico1'/></bonusparts>", "W", 0},
        // Names below it are found whatever their case; a missing attribute or child leaves that piece out.
        {"missing pieces",
         Piece("Window", "W") + Piece("ico1") + Piece("count2") + Piece("m") +
             "<BonusParts><COLLECTION nameico='ico1'/><Collection NameLabel='count2'/>"
             "<Collection NameICO='nothing' NameLabel='nolabel'/><Morfing NameICO2='m'/></BonusParts>",
         "W ico1 0/7 m", 3},
        {"no background", Piece("ico1") + "<BonusParts><Collection NameICO='ico1'/></BonusParts>", "ico1", 1},
    };
    for (const Case& c : cases)
    {
        std::unique_ptr<CBonusGameWindow> other = Load(c.components);
        EXPECT_EQ(other->GetParts().size(), c.parts) << c.name;
        other->ShowWindow();
        EXPECT_EQ(Drawn(*other), c.drawn) << c.name;
        other->Update(1.0f, nullptr);
        other->ReLoadTexts();
        other->ReInitChangeFov();
    }
}

TEST_F(BonusGame, MorphIconsCrossFadeOverSixSeconds)
{
    std::unique_ptr<CBonusGameWindow> window = Load(FullForm());
    // Hidden: the timer stands.
    window->Update(1.0f, nullptr);
    EXPECT_FLOAT_EQ(window->GetMorphTimer(), 0.0f);

    window->ShowWindow();
    struct Step
    {
        float seconds;
        float first, second;
    };
    const Step steps[] = {
        {0.0f, 1.0f, 0.0f}, {1.5f, 0.5f, 0.5f}, {3.0f, 0.0f, 1.0f}, {4.5f, 0.5f, 0.5f}, {6.0f, 1.0f, 0.0f}};
    float time = 0.0f;
    for (const Step& step : steps)
    {
        while (time < step.seconds - 0.001f)
        {
            EXPECT_EQ(window->Update(0.05f, nullptr), 0);
            time += 0.05f;
        }
        EXPECT_NEAR(window->GetMorphIcon()->GetAlpha(), step.first, 0.02f) << step.seconds;
        EXPECT_NEAR(window->GetMorphIcon2()->GetAlpha(), step.second, 0.02f) << step.seconds;
    }
    // The cycle starts over: a little later the first icon fades again.
    window->Update(0.3f, nullptr);
    EXPECT_NEAR(window->GetMorphIcon()->GetAlpha(), 0.9f, 0.02f);

    // Showing again starts from the first icon.
    for (int i = 0; i < 30; ++i)
    {
        window->Update(0.05f, nullptr);
    }
    window->Reset();
    EXPECT_FLOAT_EQ(window->GetMorphTimer(), 0.0f);
    EXPECT_FLOAT_EQ(window->GetMorphIcon()->GetAlpha(), 1.0f);
    EXPECT_FLOAT_EQ(window->GetMorphIcon2()->GetAlpha(), 0.0f);

    // One long frame runs both halves' steps in it and starts over.
    window->Update(3.3f, nullptr);
    EXPECT_FLOAT_EQ(window->GetMorphTimer(), 0.0f);
}

TEST_F(BonusGame, KeepsToTheTopRightCornerOfTheScreen)
{
    std::unique_ptr<CBonusGameWindow> window = Load(FullForm());
    std::vector<qorgame::CGUIBaseObject*> pieces = {window->GetWindowBackground(), window->GetMorphIcon(),
                                                    window->GetMorphIcon2(), window->GetMorphLabel()};
    for (const qorgame::SBonusPart& part : window->GetParts())
    {
        pieces.push_back(part.icon);
        pieces.push_back(part.label);
    }
    struct Case
    {
        float width, height;
        float x, z;
    };
    const Case cases[] = {
        {MinViewWidth, MinViewHeight, 100.0f, 50.0f},
        {MinViewWidth + 120.0f, MinViewHeight + 60.0f, 160.0f, 80.0f},
        // Past the largest view the room stops growing.
        {MaxViewWidth + 500.0f, MaxViewHeight + 500.0f, 100.0f + (MaxViewWidth - MinViewWidth) / 2.0f,
         50.0f + (MaxViewHeight - MinViewHeight) / 2.0f},
        {MinViewWidth, MinViewHeight, 100.0f, 50.0f},
    };
    for (const Case& c : cases)
    {
        FovX = c.width;
        FovY = c.height;
        EXPECT_TRUE(window->ReInitChangeFov());
        for (qorgame::CGUIBaseObject* piece : pieces)
        {
            ASSERT_NE(piece, nullptr);
            EXPECT_FLOAT_EQ(piece->GetPosition3D().x, c.x) << Narrow(piece->GetName()) << " at " << c.width;
            EXPECT_FLOAT_EQ(piece->GetPosition3D().z, c.z) << Narrow(piece->GetName()) << " at " << c.width;
        }
    }
    // Showing lays it out for the screen of the moment.
    FovX = MinViewWidth + 120.0f;
    window->ShowWindow();
    EXPECT_FLOAT_EQ(window->GetWindowBackground()->GetPosition3D().x, 160.0f);
}

// The pieces are children of the form: its release forgets them, so a frame or a count after it touches nothing.
TEST_F(BonusGame, ReleaseForgetsThePieces)
{
    std::unique_ptr<CBonusGameWindow> window = Load(FullForm());
    window->ShowWindow();
    EXPECT_TRUE(window->Release(0));
    EXPECT_TRUE(window->GetParts().empty());
    EXPECT_EQ(window->GetMorphIcon(), nullptr);
    window->SetVisible(true);
    window->Update(1.0f, nullptr);
    window->UpdateCounts();
    window->ReInitChangeFov();
    EXPECT_EQ(Drawn(*window), "");

    // A reload without morph pieces keeps none of the earlier ones.
    std::unique_ptr<CBonusGameWindow> reloaded = Load(FullForm());
    form.Clear();
    form.Parse("<Form Name='bonus'><Component><Label Name='Window'/></Component></Form>");
    ASSERT_TRUE(reloaded->Load(form.RootElement(), 0u));
    EXPECT_EQ(reloaded->GetMorphIcon(), nullptr);
    EXPECT_EQ(reloaded->GetMorphLabel(), nullptr);
    reloaded->ShowWindow();
    reloaded->Update(1.0f, nullptr);

    // ResetParts forgets the collections and the background only.
    std::unique_ptr<CBonusGameWindow> reset = Load(FullForm());
    reset->ResetParts();
    reset->ShowWindow();
    EXPECT_EQ(Drawn(*reset), "morph1 morph2 0/30");

    // The panel's maker.
    std::shared_ptr<CGamePanelBonusGame> made = qorgame::MakeBonusGameWindow();
    EXPECT_NE(std::dynamic_pointer_cast<CBonusGameWindow>(made), nullptr);
}

} // namespace
