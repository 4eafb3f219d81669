// The demo's texts: every language folder holds the same keys, and every key that a form, the hint menu, the help,
// the panel, a cut-scene, the guide or a book names is in every language.

#include "DemoDataFixture.h"

using namespace qortest::demodata;

TEST_F(DemoData, EveryLanguageFolderHoldsTheSameTextKeys)
{
    const std::vector<std::string> folders = LanguageFolders(config);
    std::vector<std::string> configured = config.languages;
    std::sort(configured.begin(), configured.end());
    EXPECT_EQ(folders, configured) << "each configured language has its folder, and only those";
    ASSERT_FALSE(config.textFile.empty());
    ASSERT_FALSE(config.addTextFiles.empty());

    std::map<std::string, std::set<std::string>> keysByLanguage;
    for (const std::string& language : folders)
    {
        qorgame::CTextManager texts;
        std::vector<std::string> files = {config.textFile};
        files.insert(files.end(), config.addTextFiles.begin(), config.addTextFiles.end());
        for (const std::string& file : files)
        {
            const std::string name = config.defPath + "\\" + language + "\\" + config.textPath + "\\" + file;
            EXPECT_TRUE(texts.Load(Utf8ToWideString(name).c_str())) << name;
            // The reader keeps one phrase a name, so a name written twice in a group silently loses one text.
            TiXmlDocumentW document(Utf8ToWideString(name));
            ASSERT_TRUE(document.LoadFile()) << name;
            std::function<void(const TiXmlElement*)> checkGroup = [&](const TiXmlElement* group)
            {
                std::set<std::string> names;
                for (const TiXmlElement* child = group->FirstChildElement(); child != nullptr;
                     child = child->NextSiblingElement())
                {
                    if (std::string(child->Value()) == "group")
                    {
                        checkGroup(child);
                    }
                    else if (std::string(child->Value()) == "phrase")
                    {
                        EXPECT_TRUE(names.insert(Attribute(child, "Name")).second)
                            << name << ": " << Attribute(group, "Name") << "/" << Attribute(child, "Name") << " twice";
                    }
                }
            };
            checkGroup(document.RootElement());
        }
        std::set<std::string>& keys = keysByLanguage[language];
        for (const auto& group : texts.GetGroups())
        {
            for (const auto& [key, phrase] : group.m_Phrases)
            {
                keys.insert(WideToUtf8String(group.m_Name) + "/" + WideToUtf8String(key));
                EXPECT_FALSE(phrase.m_Text.empty()) << language << ": " << WideToUtf8String(key) << " has no text";
            }
        }
        EXPECT_TRUE(texts.IsHaveText(L"default", L"window_app_name_CE")) << language << ": the window title";
    }
    for (const auto& [language, keys] : keysByLanguage)
    {
        EXPECT_EQ(keys, keysByLanguage.begin()->second) << language << " and " << keysByLanguage.begin()->first;
    }
}

namespace
{

// A text that a reader of the demo's files looks up: the groups it tries in order (an empty name is the default
// group), the key, and the file and reader that name it.
struct STextUse
{
    std::vector<std::string> groups;
    std::string key;
    std::string where;
};

bool SameNoCase(const std::string& a, const std::string& b)
{
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(),
                                              [](char x, char y) {
                                                  return std::tolower(static_cast<unsigned char>(x)) ==
                                                         std::tolower(static_cast<unsigned char>(y));
                                              });
}

// The readers look element and attribute names up without regard to case.
const char* FindAttribute(const TiXmlElement* element, const char* name)
{
    for (const TiXmlAttribute* a = element->FirstAttribute(); a != nullptr; a = a->Next())
    {
        if (SameNoCase(a->Name(), name))
        {
            return a->Value();
        }
    }
    return nullptr;
}

std::string AttributeNoCase(const TiXmlElement* element, const char* name)
{
    const char* value = FindAttribute(element, name);
    return value != nullptr ? value : "";
}

std::vector<const TiXmlElement*> Children(const TiXmlElement* parent, const char* name = nullptr)
{
    std::vector<const TiXmlElement*> found;
    for (const TiXmlElement* child = parent != nullptr ? parent->FirstChildElement() : nullptr; child != nullptr;
         child = child->NextSiblingElement())
    {
        if (name == nullptr || SameNoCase(child->ValueStr(), name))
        {
            found.push_back(child);
        }
    }
    return found;
}

const TiXmlElement* Child(const TiXmlElement* parent, const char* name)
{
    const std::vector<const TiXmlElement*> found = Children(parent, name);
    return found.empty() ? nullptr : found.front();
}

// The help window looks a message of its own group up in the cut-down group first.
std::vector<std::string> HelpGroups(const std::string& group)
{
    if (group.empty() || group == "k_help_message_window")
    {
        return {"k_help_message_window_cut", "k_help_message_window"};
    }
    return {group};
}

// A cut-scene's subtitle lines.
void RolikKeys(const TiXmlElement* rolik, const std::string& where, std::vector<STextUse>& uses)
{
    for (const TiXmlElement* text : Children(rolik, "Text"))
    {
        uses.push_back({{"Video"}, AttributeNoCase(text, "Key"), where});
    }
}

// A form's widgets: a "NameText" in the group of its "KeyText", or else in the default group that the nearest
// "BaseProperty" with "Default_Key_Text" sets for its element and everything inside it. Lines of the credits' pages
// read the same way; a main-menu "Rolik" holds subtitle lines.
void FormKeys(const TiXmlElement* element, std::string group, const std::string& where, std::vector<STextUse>& uses)
{
    if (const TiXmlElement* base = Child(element, "BaseProperty"))
    {
        if (const char* named = FindAttribute(base, "Default_Key_Text"))
        {
            group = named;
        }
    }
    if (SameNoCase(element->ValueStr(), "Rolik"))
    {
        RolikKeys(element, where, uses);
        return;
    }
    const std::string name = AttributeNoCase(element, "NameText");
    if (!name.empty())
    {
        const std::string key = AttributeNoCase(element, "KeyText");
        uses.push_back({{key.empty() ? group : key}, name, where});
    }
    for (const TiXmlElement* child : Children(element))
    {
        FormKeys(child, group, where, uses);
    }
}

// Every text key the demo's data files name, each resolved as the reader of that file resolves it; `readers`
// counts what each reader found (keys by the files' root elements, files for the guide and the books).
std::vector<STextUse> TextUses(std::map<std::string, int>& readers)
{
    std::vector<STextUse> uses;
    // The data folders of the root (the program's own build folders beside them are no data).
    std::vector<std::filesystem::path> files;
    for (const auto& folder : std::filesystem::directory_iterator(kRoot))
    {
        const std::string name = folder.path().filename().string();
        if (!folder.is_directory() || (name != "data" && name != "dataunpack" && name.rfind("dataepisode", 0) != 0))
        {
            continue;
        }
        for (const auto& entry : std::filesystem::recursive_directory_iterator(folder.path()))
        {
            if (entry.is_regular_file() && entry.path().extension() == ".xml")
            {
                files.push_back(entry.path());
            }
        }
    }
    std::sort(files.begin(), files.end());
    for (const std::filesystem::path& path : files)
    {
        // Read through the engine's files, from the data root the fixture mounts.
        const std::string file = path.lexically_relative(kRoot).generic_string();
        TiXmlDocumentW document(Utf8ToWideString(file));
        if (!document.LoadFile() || document.RootElement() == nullptr)
        {
            continue;
        }
        const TiXmlElement* root = document.RootElement();
        const std::string kind = root->ValueStr();
        const size_t before = uses.size();
        if (SameNoCase(kind, "Form"))
        {
            FormKeys(root, "", file, uses);
        }
        if (SameNoCase(kind, "Form") && SameNoCase(path.filename().string(), "fullguidepage.xml"))
        {
            // A page's text is its "Text" key, or its "ID"; every line starts with the marker.
            uses.push_back({{"k_guide"}, "t_Marker", file});
            for (const TiXmlElement* page : Children(Child(root, "Component"), "Page"))
            {
                const char* text = FindAttribute(page, "Text");
                uses.push_back({{"k_guide"}, text != nullptr ? text : AttributeNoCase(page, "ID"), file});
            }
            readers["guide"] += 1;
        }
        if (SameNoCase(kind, "Form") && SameNoCase(path.filename().string(), "achievementmenu.xml"))
        {
            // The book lists its count of achievements, the extras page 22 of them; the notice shows one's title.
            const TiXmlElement* count = Child(Child(root, "Component"), "AchievementCount");
            const int listed = std::max(count != nullptr ? std::atoi(AttributeNoCase(count, "Count").c_str()) : 21, 22);
            for (int n = 1; n <= listed; ++n)
            {
                uses.push_back({{"k_achievement_window"}, Numbered("t_title_%.3d", n), file});
                uses.push_back({{"k_achievement_window"}, Numbered("t_text_%.3d", n), file});
            }
            readers["books"] += 1;
        }
        if (SameNoCase(kind, "Form") && SameNoCase(path.filename().string(), "taskmenu.xml"))
        {
            // The goals of both chapters, as the goal cheat gives them, and the goal notice's two headings.
            const TiXmlElement* component = Child(root, "Component");
            const TiXmlElement* main = Child(component, "TaskCount");
            const TiXmlElement* bonus = Child(component, "TaskCECount");
            const int listed = (main != nullptr ? std::atoi(AttributeNoCase(main, "Count").c_str()) : 16) +
                               (bonus != nullptr ? std::atoi(AttributeNoCase(bonus, "Count").c_str()) : 7);
            for (int n = 1; n <= listed; ++n)
            {
                uses.push_back({{"k_goal"}, Numbered("t_title_%.3d", n), file});
                uses.push_back({{"k_goal"}, Numbered("t_text_%.3d", n), file});
            }
            uses.push_back({{"k_goal"}, "t_goal_new", file});
            uses.push_back({{"k_goal"}, "t_goal_chek", file});
            readers["books"] += 1;
        }
        if (SameNoCase(kind, "HintMenu"))
        {
            // The message box is a form; the messages take its default group unless they name one.
            const TiXmlElement* box = Child(root, "MessageBox");
            if (box == nullptr)
            {
                ADD_FAILURE() << file << ": no message box";
                continue;
            }
            FormKeys(box, "", file, uses);
            const TiXmlElement* base = Child(box, "BaseProperty");
            const std::string group = base != nullptr ? AttributeNoCase(base, "Default_Key_Text") : "";
            for (const TiXmlElement* text : Children(root, "Text"))
            {
                const std::string key = AttributeNoCase(text, "KeyText");
                if (FindAttribute(text, "Value") == nullptr && FindAttribute(text, "NameText") != nullptr)
                {
                    uses.push_back({{key.empty() ? group : key}, AttributeNoCase(text, "NameText"), file});
                }
                if (FindAttribute(text, "Title") == nullptr && FindAttribute(text, "NameTitle") != nullptr)
                {
                    uses.push_back({{group}, AttributeNoCase(text, "NameTitle"), file});
                }
            }
        }
        if (SameNoCase(kind, "Dialogs"))
        {
            // The panel's dialogue scenes: a line without its own "Value" names a key.
            const std::string group = AttributeNoCase(root, "Def_Text_Key");
            for (const TiXmlElement* dialog : Children(root, "Dialog"))
            {
                for (const TiXmlElement* message : Children(dialog, "Message"))
                {
                    const TiXmlElement* text = Child(message, "Text");
                    if (text != nullptr && FindAttribute(text, "Value") == nullptr &&
                        !AttributeNoCase(text, "NameText").empty())
                    {
                        const std::string key = AttributeNoCase(text, "KeyText");
                        uses.push_back({{key.empty() ? group : key}, AttributeNoCase(text, "NameText"), file});
                    }
                }
            }
        }
        if (SameNoCase(kind, "Dialog"))
        {
            // A character dialogue's lines: the first of the dialogue groups that holds the key.
            for (const TiXmlElement* text : Children(root, "Text"))
            {
                if (FindAttribute(text, "Text") != nullptr)
                {
                    uses.push_back({{"k_dialog_cut", "k_dialog_for_translation", "k_dialog"},
                                    AttributeNoCase(text, "Text"),
                                    file});
                }
            }
        }
        if (SameNoCase(kind, "HelpMessages"))
        {
            const std::string group = AttributeNoCase(root, "Def_Key_Text");
            for (const TiXmlElement* chain : Children(root, "HelpMessageChain"))
            {
                for (const TiXmlElement* message : Children(chain, "Message"))
                {
                    const char* own = FindAttribute(message, "TextGroup");
                    if (!AttributeNoCase(message, "TextName").empty())
                    {
                        uses.push_back(
                            {HelpGroups(own != nullptr ? own : group), AttributeNoCase(message, "TextName"), file});
                    }
                }
            }
        }
        if (SameNoCase(kind, "Panel"))
        {
            // The items: the panel's name, the hint and the wrong-place texts, each in the list's group for it.
            const TiXmlElement* list = Child(root, "Predmets");
            const std::pair<const char*, const char*> texts[] = {
                {"TextPanel", "Def_Key_Text"},
                {"TextLevelHint", "Def_Key_Text_Hint"},
                {"TextLevelHintCursorWrongPredmet", "Def_Key_Text_CursorWrongPredmet"}};
            for (const TiXmlElement* item : Children(list))
            {
                for (const auto& [attribute, group] : texts)
                {
                    if (!AttributeNoCase(item, attribute).empty())
                    {
                        uses.push_back({{AttributeNoCase(list, group)}, AttributeNoCase(item, attribute), file});
                    }
                }
            }
        }
        if (SameNoCase(kind, "Predmets"))
        {
            // The hidden-object lists' items.
            const std::string group = AttributeNoCase(root, "DefKeyValue");
            for (const TiXmlElement* item : Children(root, "Predmet"))
            {
                const std::string key = AttributeNoCase(item, "KeyText");
                if (FindAttribute(item, "Name") != nullptr && FindAttribute(item, "NameText") != nullptr)
                {
                    uses.push_back({{key.empty() ? group : key}, AttributeNoCase(item, "NameText"), file});
                }
            }
        }
        if (SameNoCase(kind, "Rolik"))
        {
            RolikKeys(root, file, uses);
        }
        if (SameNoCase(kind, "Episode"))
        {
            // The actions that show texts: help messages, top texts and tips, and the goals and achievements they
            // give, whose titles and texts the books and notices show.
            std::vector<const TiXmlElement*> stack = {root};
            while (!stack.empty())
            {
                const TiXmlElement* action = stack.back();
                stack.pop_back();
                const std::vector<const TiXmlElement*> inner = Children(action);
                stack.insert(stack.end(), inner.begin(), inner.end());
                const std::string type = AttributeNoCase(action, "Type");
                const std::string verb = action->ValueStr();
                const std::string par1 = AttributeNoCase(action, "par1");
                const std::string par2 = AttributeNoCase(action, "par2");
                if (!AttributeNoCase(action, "key_tips").empty())
                {
                    uses.push_back({{"k_game_text"}, AttributeNoCase(action, "key_tips"), file});
                }
                if (SameNoCase(type, "HelpMessage") && SameNoCase(verb, "Visible") && !par2.empty())
                {
                    uses.push_back({HelpGroups(AttributeNoCase(action, "par5")), par2, file});
                }
                if (SameNoCase(type, "TopText") && !par1.empty())
                {
                    uses.push_back({{par2.empty() ? "k_game_text" : par2}, par1, file});
                }
                const std::string goal = par2.empty() ? par1 : par2;
                if (SameNoCase(type, "Goal") && SameNoCase(verb, "Open") && par1 != "clear" && goal.size() >= 2)
                {
                    uses.push_back({{"k_goal"}, "t_title_" + goal.substr(1), file});
                    uses.push_back({{"k_goal"}, "t_text_" + goal.substr(1), file});
                }
                if (SameNoCase(type, "Achievement") && SameNoCase(verb, "Open"))
                {
                    const int number = std::atoi(AttributeNoCase(action, "par_i1").c_str());
                    uses.push_back({{"k_achievement_window"}, Numbered("t_title_%.3d", number), file});
                }
            }
        }
        readers[kind] += static_cast<int>(uses.size() - before);
    }
    return uses;
}

// The text's width and height as the label lays it out (wrapped and fitted by its text settings), in interface units.
std::pair<float, float> LaidOut(qorgame::CGUILabel& label, const std::wstring& text)
{
    label.SetText(text.c_str());
    float width = 0.0f;
    float height = 0.0f;
    label.GetTextLenght(qorgame::kCoordUnits3D, width, height);
    return {width, height};
}

// Loads every text file of one language, the main one and the added ones, as the frame does.
void LoadLanguageTexts(const SConfig& config, const std::string& language, qorgame::CTextManager& texts)
{
    std::vector<std::string> files = {config.textFile};
    files.insert(files.end(), config.addTextFiles.begin(), config.addTextFiles.end());
    for (const std::string& file : files)
    {
        const std::string name = config.defPath + "\\" + language + "\\" + config.textPath + "\\" + file;
        ASSERT_TRUE(texts.Load(Utf8ToWideString(name).c_str())) << name;
    }
}

} // namespace

TEST_F(DemoData, EveryTextKeyTheFilesNameIsInEveryLanguage)
{
    std::map<std::string, int> readers;
    const std::vector<STextUse> uses = TextUses(readers);
    // The readers whose files the demo has name keys; a reader that finds none has lost its files.
    for (const char* reader : {"Form", "HintMenu", "HelpMessages", "Panel", "Rolik", "guide", "books"})
    {
        EXPECT_GT(readers[reader], 0) << reader;
    }
    for (const std::string& language : LanguageFolders(config))
    {
        qorgame::CTextManager texts;
        LoadLanguageTexts(config, language, texts);
        ASSERT_FALSE(HasFatalFailure());
        ASSERT_FALSE(texts.GetGroups().empty());
        const std::wstring defaultGroup = texts.GetGroups().front().m_Name;
        for (const STextUse& use : uses)
        {
            bool found = false;
            for (const std::string& group : use.groups)
            {
                const std::wstring name = group.empty() ? defaultGroup : Utf8ToWideString(group);
                found = found || texts.IsHaveText(name.c_str(), Utf8ToWideString(use.key).c_str());
            }
            EXPECT_TRUE(found) << language << ": " << use.where << " names \"" << use.key << "\" in \""
                               << use.groups.front() << "\"";
        }
    }
}

// The texts a window sets by name in its code, not through its form: each is in its group in every language (a
// key in the wrong group shows an empty label, as the start-over question once did).
TEST_F(DemoData, EveryTextAWindowSetsByNameIsInEveryLanguage)
{
    struct Case
    {
        const char* group;
        const char* key;
        const char* where;
    };
    const Case cases[] = {
        // The start-over question, by the part it starts over.
        {"k_game_start_over", "t_start_main_game", "the start-over question, main game"},
        {"k_game_start_over", "t_start_bonus_game", "the start-over question, bonus chapter"},
    };
    for (const std::string& language : LanguageFolders(config))
    {
        qorgame::CTextManager texts;
        LoadLanguageTexts(config, language, texts);
        ASSERT_FALSE(HasFatalFailure());
        for (const Case& c : cases)
        {
            EXPECT_TRUE(texts.IsHaveText(Utf8ToWideString(c.group).c_str(), Utf8ToWideString(c.key).c_str()))
                << language << ": " << c.where << " (" << c.group << "/" << c.key << ")";
        }
    }
}

// The panel's caption labels draw at most their font's letter count; every mini-game and region caption of every
// language fits whole, so none is cut mid-word.
TEST_F(DemoData, EveryPanelCaptionFitsItsLabelInEveryLanguage)
{
    TiXmlDocumentW form(L"data\\interface\\gamepanel\\gamepanel.xml");
    ASSERT_TRUE(form.LoadFile());
    int32_t limit = -1;
    for (const TiXmlElement* label = form.RootElement()->FirstChildElement("Component")->FirstChildElement("Label");
         label != nullptr; label = label->NextSiblingElement("Label"))
    {
        const std::string name = Attribute(label, "Name");
        if (name == "LTextMiniGame" || name == "LTextMiniGamePush")
        {
            qorgame::SInitInfoFont font;
            qorgame::LoadInitInfoFont(font, label->FirstChildElement("Font"));
            limit = limit < 0 ? font.m_iMaxChar : std::min(limit, font.m_iMaxChar);
        }
    }
    ASSERT_GT(limit, 0) << "the panel's caption labels";
    for (const std::string& language : LanguageFolders(config))
    {
        qorgame::CTextManager texts;
        const std::string name = config.defPath + "\\" + language + "\\" + config.textPath + "\\" + config.textFile;
        ASSERT_TRUE(texts.Load(Utf8ToWideString(name).c_str())) << name;
        int captions = 0;
        for (const auto& group : texts.GetGroups())
        {
            if (group.m_Name != L"k_minigame")
            {
                continue;
            }
            for (const auto& [key, phrase] : group.m_Phrases)
            {
                ++captions;
                EXPECT_LE(static_cast<int32_t>(phrase.m_Text.size()), limit)
                    << language << ": " << WideToUtf8String(key) << " \"" << WideToUtf8String(phrase.m_Text) << "\"";
            }
        }
        EXPECT_GT(captions, 0) << language << ": no mini-game captions";
    }
}

// The mini-game captions, as their labels lay them out (wrapped, and shrunk only as far as their minimum scale
// allows), stay inside their rectangles for every caption of every language, and the rectangles end left of the
// reload button's area: a long caption never runs into the word "Reset" beside it. Both labels are held: the plain
// mini-game's and the one the panel shows in its push mode (back 36's arrow switches), which once took a caption
// wider than its rectangle over "Reset".
TEST_F(DemoData, EveryMiniGameCaptionStaysLeftOfTheReloadButton)
{
    RegisterFonts();
    qorgame::CGUIForm form;
    ASSERT_TRUE(form.Load(L"data\\interface\\gamepanel\\gamepanel.xml", 0x90009));
    // The reload button's area, as the form gives it.
    TiXmlDocumentW document(L"data\\interface\\gamepanel\\gamepanel.xml");
    ASSERT_TRUE(document.LoadFile());
    float reloadLeft = 0.0f;
    bool reloadFound = false;
    for (const TiXmlElement* button =
             document.RootElement()->FirstChildElement("Component")->FirstChildElement("Button");
         button != nullptr; button = button->NextSiblingElement("Button"))
    {
        if (Attribute(button, "Name") == "BReload")
        {
            const TiXmlElement* rect = button->FirstChildElement("BaseProperty")
                                           ->FirstChildElement("TriggerMouse3D")
                                           ->FirstChildElement("Rect");
            reloadLeft = std::stof(Attribute(rect, "x"));
            reloadFound = true;
        }
    }
    ASSERT_TRUE(reloadFound);
    std::vector<std::pair<std::string, std::wstring>> captions;
    for (const std::string& language : LanguageFolders(config))
    {
        qorgame::CTextManager texts;
        const std::string name = config.defPath + "\\" + language + "\\" + config.textPath + "\\" + config.textFile;
        ASSERT_TRUE(texts.Load(Utf8ToWideString(name).c_str())) << name;
        for (const auto& group : texts.GetGroups())
        {
            if (group.m_Name == L"k_minigame")
            {
                for (const auto& [key, phrase] : group.m_Phrases)
                {
                    captions.emplace_back(language + ": " + WideToUtf8String(key), phrase.m_Text);
                }
            }
        }
    }
    ASSERT_FALSE(captions.empty());
    for (const wchar_t* labelName : {L"LTextMiniGame", L"LTextMiniGamePush"})
    {
        SCOPED_TRACE(WideToUtf8String(labelName));
        auto* label = dynamic_cast<qorgame::CGUILabel*>(form.GetChild(labelName));
        ASSERT_NE(label, nullptr);
        const qormath::Rect2<float> box = label->GetInfoText().m_Rect;
        EXPECT_LT(box.right, reloadLeft) << "the caption's rectangle reaches the reload button";
        for (const auto& [key, caption] : captions)
        {
            const auto [width, height] = LaidOut(*label, caption);
            EXPECT_LE(width, box.width + 0.5f) << key;
            EXPECT_LE(height, box.height + 0.5f) << key;
        }
    }
    form.Release(0);
}

// The slide-in notices' texts, as their labels lay them out (shrunk as far as their minimum scale allows, the titles
// wrapped), stay inside their rectangles in every language, but for the 2% by which the shrinking lets a line stand
// over: the notices stand in the narrow side margins beside the regions' frames, where a longer text would run off
// the plate or under its close mark.
TEST_F(DemoData, EveryNoticeTextFitsItsLabelInEveryLanguage)
{
    RegisterFonts();
    struct SLabelTexts
    {
        const wchar_t* form;
        const wchar_t* label;
        const wchar_t* group;
        std::wstring key; // a whole key, or a prefix ending in '_'
    };
    const std::wstring folder = L"data\\interface\\sidebarwindow\\";
    const SLabelTexts labels[] = {
        {L"collectionmovemenu.xml", L"CollectionText", L"k_collection", L"t_text"},
        {L"ghostobjectmovemenu.xml", L"GhostText", L"k_ghost_window", L"t_text"},
        {L"bookksmovemenu.xml", L"bookkstext", L"k_kvbook", L"t_text"},
        {L"magicmachinemovemenu.xml", L"MagicMachineText", L"k_mm_bonus", L"t_text"},
        {L"achievementmovemenu.xml", L"textachievement", L"k_achievement_window", L"t_new_achievement"},
        {L"achievementmovemenu.xml", L"titleachievements", L"k_achievement_window", L"t_title_"},
        {L"taskmovemenu.xml", L"TaskText", L"k_goal", L"t_goal_new"},
        {L"taskmovemenu.xml", L"TaskText", L"k_goal", L"t_goal_chek"},
        {L"taskmovemenu.xml", L"TaskTitle", L"k_goal", L"t_title_"},
    };
    for (const std::string& language : LanguageFolders(config))
    {
        qorgame::CTextManager texts;
        const std::string name = config.defPath + "\\" + language + "\\" + config.textPath + "\\" + config.textFile;
        ASSERT_TRUE(texts.Load(Utf8ToWideString(name).c_str())) << name;
        for (const SLabelTexts& entry : labels)
        {
            SCOPED_TRACE(language + " " + WideToUtf8String(entry.form) + " " + WideToUtf8String(entry.label));
            qorgame::CGUIForm form;
            ASSERT_TRUE(form.Load((folder + entry.form).c_str(), 0x90009));
            auto* label = dynamic_cast<qorgame::CGUILabel*>(form.GetChild(entry.label));
            ASSERT_NE(label, nullptr);
            const qormath::Rect2<float> box = label->GetInfoText().m_Rect;
            const bool prefix = entry.key.back() == L'_';
            int measured = 0;
            for (const auto& group : texts.GetGroups())
            {
                if (group.m_Name != entry.group)
                {
                    continue;
                }
                for (const auto& [key, phrase] : group.m_Phrases)
                {
                    if (prefix ? key.rfind(entry.key, 0) != 0 : key != entry.key)
                    {
                        continue;
                    }
                    ++measured;
                    const auto [width, height] = LaidOut(*label, phrase.m_Text);
                    EXPECT_LE(width, box.width / 0.98f + 0.5f) << WideToUtf8String(key);
                    EXPECT_LE(height, box.height + 0.5f) << WideToUtf8String(key);
                }
            }
            EXPECT_GT(measured, 0) << "no text measured";
            form.Release(0);
        }
    }
}
