// The credits over descriptions the test writes beside the form's widgets: which lines each page gets by language,
// publisher file and line kind, the window list, the paging both ways round by the page backgrounds, closing by the
// buttons and Escape, a language change that rebuilds the pages, and a window without pages that still opens and
// closes.

#include <gtest/gtest.h>

#include "MenusFixture.h"
#include "gui/GUIBackground.h"
#include "gui/GUIButton.h"
#include "menus/CreditsMenu.h"

using namespace menutest;

namespace
{

// A page background or button whose release the test sets.
template <class Base> class CClickable : public Base
{
public:
    explicit CClickable(const wchar_t* name) { this->SetName(name); }
    int32_t Update(float, qorgame::CMouseCursor*) override { return 0; }
    uint32_t GetEvent() override { return released ? qorgame::kGuiMouseUp : 0u; }
    bool released = false;
};

class CTestCreditsMenu : public qorgame::CCreditsMenu
{
public:
    std::vector<qorgame::SCreditsElement>& Elements() { return m_elements; }
};

// Labels for the text keys, the title rule, logos, a text logo of each class, a button under a key's name, and the
// page and close controls.
constexpr const char* kCreditsWidgets =
    "<Label Name='t_a'/><Label Name='t_b'/><Label Name='t_c'/><Label Name='t_Developer'/>"
    "<Label Name='t_DeveloperQOR'/><Background Name='Line'/><Background Name='logo'/><Background Name='logoCE'/>"
    "<Label Name='tl'/><Background Name='pic'/><Button Name='t_button'/><Button Name='BOk'/>"
    "<Background Name='BLeft'/>";

constexpr const char* kTexts = "<texts><group Name='k_credits'><phrase Name='t_a' text='A'/>"
                               "<phrase Name='t_b' text='B'/><phrase Name='t_c' text='C'/>"
                               "<phrase Name='t_Developer' text='Dev'/><phrase Name='t_DeveloperQOR' text='Pub'/>"
                               "<phrase Name='tl' text='TL'/></group></texts>";
constexpr const char* kTextsDe = "<texts><group Name='k_credits'><phrase Name='t_a' text='A-de'/>"
                                 "<phrase Name='t_b' text='B-de'/><phrase Name='t_c' text='C-de'/></group></texts>";

class Credits : public MenuWindows
{
protected:
    void SetUp() override
    {
        MenuWindows::SetUp();
        savedLanguage = g_sLanguage;
        g_sLanguage = L"en";
        LoadTexts(kTexts);
        SetShellWindowMaker<CTestCreditsMenu>(L"CreditsWindow");
        game.reset();
        game = std::make_unique<CGame>();
        ASSERT_TRUE(game->RegisterWindows());
    }
    void TearDown() override
    {
        g_sLanguage = savedLanguage;
        MenuWindows::TearDown();
    }

    static void LoadTexts(const char* xml)
    {
        TiXmlDocument document;
        document.Parse(xml);
        qorgame::CGlobalTextManagerGetInstance()->Release();
        qorgame::CGlobalTextManagerGetInstance()->Load(document.RootElement());
    }
    // The form file, which also holds the credits description (any text after the widgets).
    void WriteCredits(const std::string& description)
    {
        WriteFile("game/data/interface/windows/creditsmenu.xml",
                  "<Form Name='creditsmenu'><BaseProperty Default_Key_Text='k_credits'/><Component>" +
                      std::string(kCreditsWidgets) + "</Component>" + description + "</Form>");
    }
    void WriteFile(const std::string& relative, const std::string& content)
    {
        const std::string path = dir / relative;
        std::filesystem::create_directories(std::filesystem::path(path).parent_path());
        ASSERT_TRUE(qortest::WriteFileBytes(path, content));
        qorfile::CGlobalResourcesManagerGetInstance()->ClearCache();
    }
    // The window made and loaded through the game object.
    CTestCreditsMenu& Window()
    {
        if (!game->GetWindow(L"CreditsWindow"))
        {
            EXPECT_TRUE(game->LoadWindowPr(game->GetWindowInfo(L"CreditsWindow")));
        }
        return dynamic_cast<CTestCreditsMenu&>(*game->GetWindow(L"CreditsWindow"));
    }
    // Each page as its lines: kind, piece and text ("T t_a A|L logoCE|E").
    static std::vector<std::string> Pages(const qorgame::CCreditsMenu& menu)
    {
        std::vector<std::string> pages;
        for (const auto& page : menu.GetPages())
        {
            std::string text;
            for (const qorgame::SCreditsLine& line : page)
            {
                text += text.empty() ? "" : "|";
                const char* kinds[] = {"T", "X", "?", "?", "L", "TL", "E"};
                text += kinds[line.type];
                qorgame::CGUIBaseObject* piece =
                    line.label != nullptr ? static_cast<qorgame::CGUIBaseObject*>(line.label) : line.widget;
                if (piece != nullptr)
                {
                    text += " " + qorcore::WideToUtf8String(piece->GetName());
                }
                if (!line.text.empty())
                {
                    text += " " + qorcore::WideToUtf8String(line.text);
                }
            }
            pages.push_back(text);
        }
        return pages;
    }
    // The names of the pieces shown among those the descriptions use, in the form's order.
    static std::string Shown(qorgame::CCreditsMenu& menu,
                             std::initializer_list<const wchar_t*> names = {L"t_a", L"t_b", L"t_c", L"Line", L"logo",
                                                                            L"tl"})
    {
        std::string shown;
        for (const wchar_t* name : names)
        {
            if (menu.GetChild(name)->GetVisible())
            {
                shown += (shown.empty() ? "" : " ") + qorcore::WideToUtf8String(name);
            }
        }
        return shown;
    }

    std::wstring savedLanguage;
};

// Three pages: two titles; a text with the text logo; the logo.
constexpr const char* kThreePages =
    "<Window><Element Type='Background' Name='BLeft'/><Element Type='Button' Name='BOk'/></Window>"
    "<Pages><Page><Block><Title NameText='t_a'/><Title NameText='t_b'/></Block></Page>"
    "<Page><Block><Text NameText='t_c'/><TextLogo NameText='tl' Name='tl'/></Block></Page>"
    "<Page><Block><Logo Name='logo'/></Block></Page></Pages>";

} // namespace

TEST_F(Credits, PagesTakeTheLinesOfTheUsedBlocksByLanguagePublisherAndLineKind)
{
    struct Case
    {
        const char* what;
        const char* pages;
        const wchar_t* language;
        bool publisher;
        std::vector<std::string> expected;
        const wchar_t* otherLanguage = nullptr; // a widget only another language's block names
    };
    const Case cases[] = {
        {"default only in en", "<Page><x><Text NameText='t_a'/></x><y Value='de'><Text NameText='t_b'/></y></Page>",
         L"en", false, {"X t_a A"}, L"t_b"},
        {"both in de, document order",
         "<Page><y Value='DE'><Text NameText='t_b'/></y><x Value='default'><Text NameText='t_a'/></x></Page>", L"de",
         false, {"X t_b B|X t_a A"}},
        {"plain developer line",
         "<Page><x><Title NameText='t_Developer'/><Title NameText='t_DeveloperQOR'/><Text NameText='t_a'/></x></Page>",
         L"en", false, {"T t_Developer Dev|X t_a A"}},
        {"publisher's developer line",
         "<Page><x><Text NameText='t_Developer'/><Text NameText='t_DeveloperQOR'/><Text NameText='t_a'/></x></Page>",
         L"en", true, {"X t_DeveloperQOR Pub|X t_a A"}},
        {"logo kinds",
         "<Page><x><Logo Name='logo' NameCE='logoCE'/><Logo Name='logo'/><EmptyLine/><TextLogo NameText='tl' "
         "Name='tl'/><TextLogo NameText='tl' Name='pic'/></x></Page>",
         L"en", false, {"L logoCE|L logo|E|TL tl TL|TL pic TL"}},
        {"lines without their attributes or widgets",
         "<Page><x><Title/><Text Name='t_a'/><TextLogo NameText='tl'/><Logo/><Logo NameCE='none' Name='logo'/>"
         "<Text NameText='none'/><Text NameText='t_button'/><Title NameText='pic'/><Picture Name='logo'/>"
         "<Text NameText='t_c'/></x></Page>",
         L"en", false, {"X t_c C"}},
        {"pages without lines dropped",
         "<Page/><Page><x Value='fr'><Text NameText='t_a'/></x></Page><Page><x><EmptyLine/></x></Page>"
         "<Page><x><Bogus/></x></Page>",
         L"en", false, {"E"}, L"t_a"},
    };
    CTestCreditsMenu* menu = nullptr;
    // The data root's settings folder links to the demo data's: the publisher file gets a folder of its own instead.
    std::filesystem::remove(std::string(dir / "game/data/xml"));
    for (const Case& c : cases)
    {
        g_sLanguage = c.language;
        const std::string publisherFile = dir / "game/data/xml/qorcredits.xml";
        if (c.publisher)
        {
            WriteFile("game/data/xml/qorcredits.xml", "<Credits/>");
        }
        else
        {
            std::error_code ignored;
            std::filesystem::remove(publisherFile, ignored);
            qorfile::CGlobalResourcesManagerGetInstance()->ClearCache();
        }
        WriteCredits(std::string("<Pages>") + c.pages + "</Pages>");
        if (menu == nullptr)
        {
            menu = &Window();
        }
        else
        {
            menu->LoadCredits();
        }
        EXPECT_EQ(Pages(*menu), c.expected) << c.what;
        // Another language's widgets are hidden too, so they never show in this one.
        if (c.otherLanguage != nullptr)
        {
            EXPECT_FALSE(menu->GetChild(c.otherLanguage)->GetVisible()) << c.what;
        }
        // Every piece of a page starts hidden.
        for (const auto& page : menu->GetPages())
        {
            for (const qorgame::SCreditsLine& line : page)
            {
                for (qorgame::CGUIBaseObject* piece : {line.widget, line.lineWidget,
                                                       static_cast<qorgame::CGUIBaseObject*>(line.label)})
                {
                    EXPECT_TRUE(piece == nullptr || !piece->GetVisible()) << c.what;
                }
            }
        }
    }
}

TEST_F(Credits, WindowListKeepsElementsWhoseChildIsOfTheirType)
{
    WriteCredits("<Window><Element Type='Background' Name='BLeft'/><Element Type='Button' Name='BOk'/>"
                 "<Element Type='Label' Name='t_a'/><Element Type='Button' Name='BLeft'/>"
                 "<Element Type='background' Name='pic'/><Element Type='Label' Name='none'/>"
                 "<Element Name='t_b'/><Element Type='Background' Name='BOk'/></Window>");
    CTestCreditsMenu& menu = Window();
    const auto& elements = menu.GetElements();
    ASSERT_EQ(elements.size(), 4u);
    EXPECT_EQ(elements[0].background, static_cast<void*>(menu.GetChild(L"BLeft")));
    EXPECT_EQ(elements[1].button, static_cast<void*>(menu.GetChild(L"BOk")));
    EXPECT_EQ(elements[2].label, static_cast<void*>(menu.GetChild(L"t_a")));
    // A button is a background too.
    EXPECT_EQ(elements[3].background, static_cast<void*>(menu.GetChild(L"BOk")));
    EXPECT_TRUE(menu.GetPages().empty());
}

TEST_F(Credits, PageControlsTurnRoundBothWaysAndCloseButtonsAndEscapeClose)
{
    WriteCredits(kThreePages);
    CTestCreditsMenu& menu = Window();
    CClickable<qorgame::CGUIBackground> right(L"BRight");
    CClickable<qorgame::CGUIBackground> left(L"BLeft");
    CClickable<qorgame::CGUIButton> ok(L"BOk");
    CClickable<qorgame::CGUIButton> close(L"BClose");
    CClickable<qorgame::CGUIButton> other(L"BRight");
    menu.Elements().clear();
    for (auto* background : {&right, &left})
    {
        menu.Elements().push_back({background, nullptr, nullptr});
    }
    // A button named like a page control does not turn the page.
    menu.Elements().push_back({nullptr, nullptr, &other});
    other.released = true;

    ASSERT_TRUE(game->OpenModalWindow(L"CreditsWindow", L""));
    EXPECT_EQ(menu.GetPage(), 0);
    EXPECT_EQ(Shown(menu), "t_a t_b Line");
    // Escape and the controls wait for the window to stand still.
    for (int i = 0; i < kAppearFrames - 1; ++i)
    {
        Frame({qorplatform::kVkEscape});
        right.released = true;
        menu.Update(kFrame, &cursor);
        ASSERT_EQ(menu.GetShowState(), qorgame::CCreditsMenu::kShowAppearing) << i;
    }
    Run(menu, 1);
    EXPECT_EQ(menu.GetPage(), 0);

    const struct
    {
        CClickable<qorgame::CGUIBackground>* control;
        int page;
        const char* shown;
    } turns[] = {
        {&left, 2, "logo"}, {&left, 1, "t_c tl"}, {&right, 2, "logo"}, {&right, 0, "t_a t_b Line"},
        {&right, 1, "t_c tl"},
    };
    for (const auto& turn : turns)
    {
        right.released = false;
        left.released = false;
        turn.control->released = true;
        Run(menu, 1);
        EXPECT_EQ(menu.GetPage(), turn.page);
        EXPECT_EQ(Shown(menu), turn.shown) << turn.page;
    }
    EXPECT_EQ(menu.GetShowState(), qorgame::CCreditsMenu::kShowStill);
    EXPECT_TRUE(menu.Render());

    // Each way out closes the window after its disappear animation; the next opening starts at page 0.
    for (int way = 0; way < 3; ++way)
    {
        right.released = false;
        left.released = false;
        ASSERT_TRUE(game->OpenModalWindow(L"CreditsWindow", L""));
        EXPECT_EQ(Shown(menu), "t_a t_b Line") << way;
        Run(menu, kAppearFrames);
        sounds.played.clear();
        ok.released = way == 0;
        close.released = way == 1;
        menu.Elements().push_back({nullptr, nullptr, way == 0 ? &ok : &close});
        Frame(way == 2 ? std::initializer_list<unsigned char>{qorplatform::kVkEscape}
                       : std::initializer_list<unsigned char>{});
        menu.Update(kFrame, &cursor);
        menu.Elements().pop_back();
        EXPECT_EQ(menu.GetShowState(), qorgame::CCreditsMenu::kShowDisappearing) << way;
        EXPECT_EQ(sounds.played, std::vector<std::wstring>{L"I_Zakrytie_okna"}) << way;
        Run(menu, kDisappearFrames - 1);
        EXPECT_TRUE(IsOpen(L"CreditsWindow")) << way;
        Run(menu, 1);
        EXPECT_FALSE(IsOpen(L"CreditsWindow")) << way;
        EXPECT_FLOAT_EQ(menu.GetScaleX(), 0.2f);
        EXPECT_FLOAT_EQ(menu.GetPosition3D().x, -362.0f);
        EXPECT_FLOAT_EQ(menu.GetPosition3D().z, -64.0f);
    }
}

TEST_F(Credits, LanguageChangeRebuildsThePagesWithNewTextsAndClampsThePage)
{
    WriteCredits("<Pages><Page><x><Text NameText='t_a'/></x></Page>"
                 "<Page><x Value='de'><Text NameText='t_b'/></x></Page>"
                 "<Page><x><Text NameText='t_c'/></x></Page></Pages>");
    g_sLanguage = L"de";
    LoadTexts(kTextsDe);
    CTestCreditsMenu& menu = Window();
    ASSERT_TRUE(game->OpenModalWindow(L"CreditsWindow", L""));
    menu.PreviousPage();
    EXPECT_EQ(menu.GetPage(), 2);
    EXPECT_EQ(Pages(menu), (std::vector<std::string>{"X t_a A-de", "X t_b B-de", "X t_c C-de"}));
    menu.NextPage();
    menu.NextPage();
    EXPECT_EQ(menu.GetPage(), 1);

    // In English the second page is gone; the third becomes the second.
    g_sLanguage = L"en";
    LoadTexts(kTexts);
    menu.ReLoadTexts();
    EXPECT_EQ(Pages(menu), (std::vector<std::string>{"X t_a A", "X t_c C"}));
    EXPECT_EQ(menu.GetPage(), 1);
    EXPECT_EQ(Shown(menu, {L"t_a", L"t_b", L"t_c"}), "t_c");
    EXPECT_EQ(dynamic_cast<qorgame::CGUILabel*>(menu.GetChild(L"t_c"))->GetText(), L"C");
    menu.NextPage();
    menu.NextPage();
    menu.NextPage();
    EXPECT_EQ(menu.GetPage(), 0);
    // Past the end of a shorter list the page is clamped to its last.
    g_sLanguage = L"de";
    menu.NextPage();
    menu.ReLoadTexts();
    menu.PreviousPage();
    menu.PreviousPage();
    EXPECT_EQ(menu.GetPage(), 2);
    g_sLanguage = L"en";
    menu.ReLoadTexts();
    EXPECT_EQ(menu.GetPage(), 1);
    EXPECT_EQ(Shown(menu, {L"t_a", L"t_b", L"t_c"}), "t_c");
}

TEST_F(Credits, WithoutPagesTheWindowStillOpensPagesAndCloses)
{
    // The window's form stands elsewhere, so the description may be missing or not be a form.
    WriteFile("game/data/interface/windows/other.xml",
              "<Form Name='other'><BaseProperty Default_Key_Text='k_credits'/><Component>" +
                  std::string(kCreditsWidgets) + "</Component></Form>");
    const char* descriptions[] = {
        nullptr,
        "<Credits><Pages><Page><x><Text NameText='t_a'/></x></Page></Pages></Credits>",
        "<Form><Pages><Page/><Page><x Value='fr'><Text NameText='t_a'/></x></Page></Pages></Form>",
    };
    for (const char* description : descriptions)
    {
        const std::string what = description == nullptr ? "no description" : description;
        std::error_code ignored;
        std::filesystem::remove(std::string(dir / "game/data/interface/windows/creditsmenu.xml"), ignored);
        qorfile::CGlobalResourcesManagerGetInstance()->ClearCache();
        if (description != nullptr)
        {
            WriteFile("game/data/interface/windows/creditsmenu.xml", description);
        }
        CTestCreditsMenu menu;
        ASSERT_TRUE(menu.Load(L"data\\interface\\windows\\other.xml", 1)) << what;
        EXPECT_TRUE(menu.GetPages().empty()) << what;
        menu.Open();
        Run(menu, kAppearFrames);
        EXPECT_EQ(menu.GetShowState(), qorgame::CCreditsMenu::kShowStill) << what;
        for (int i = 0; i < 3; ++i)
        {
            menu.PreviousPage();
            EXPECT_TRUE(menu.Render()) << what;
            menu.ReLoadTexts();
            EXPECT_EQ(menu.GetPage(), 0) << what;
            menu.NextPage();
            menu.ShowOnlyPage(menu.GetPage());
            EXPECT_TRUE(menu.Render()) << what;
        }
        Frame({qorplatform::kVkEscape});
        menu.Update(kFrame, &cursor);
        EXPECT_EQ(menu.GetShowState(), qorgame::CCreditsMenu::kShowDisappearing) << what;
        Run(menu, kDisappearFrames);
        EXPECT_EQ(menu.GetShowState(), qorgame::CCreditsMenu::kShowStill) << what;
        EXPECT_FLOAT_EQ(menu.GetAlpha(), 0.0f) << what;
    }
}

TEST_F(Credits, ReleasedWindowDrawsNoLineOfItsFreedWidgets)
{
    WriteCredits(kThreePages);
    CTestCreditsMenu& menu = Window();
    ASSERT_TRUE(game->OpenModalWindow(L"CreditsWindow", L""));
    ASSERT_FALSE(menu.GetPages().empty());
    menu.Release(0);
    EXPECT_TRUE(menu.GetPages().empty());
    EXPECT_TRUE(menu.GetElements().empty());
    EXPECT_TRUE(menu.Render());
    menu.NextPage();
    menu.Update(kFrame, &cursor);
}
