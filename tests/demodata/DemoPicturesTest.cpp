// The demo's cursors, the frame's and the loading screen's models, the logos and the pictures with words in them,
// which come from the language folder.

#include "DemoDataFixture.h"

using namespace qortest::demodata;

TEST_F(DemoData, CursorsModelsAndPicturesLoad)
{
    RegisterFonts();
    qortest::LogCapture log;
    qorgame::CMouseCursor cursor;
    ASSERT_TRUE(cursor.Load(L"data\\cursors\\cursors.xml"));
    for (const wchar_t* name : {L"cur_def", L"cur_shesternya", L"cur_vzat", L"cur_click", L"cur_glaz", L"cur_lupa"})
    {
        EXPECT_NE(cursor.FindCursor(name), nullptr) << WideToUtf8String(name) << ": no frame loaded";
    }
    EXPECT_EQ(cursor.GetCountCursors(), 6u);
    EXPECT_NE(cursor.GetHintCursor(), nullptr);
    cursor.Release(1);

    // The frame's own models, with the names and load flags it uses; the edge model is as large as the largest view.
    struct Model
    {
        const wchar_t* file;
        const wchar_t* name;
        uint32_t flags;
    };
    const Model models[] = {{L"darkness.qorm", L"dark", 0x209},
                            {L"obrezka_screen.qorm", nullptr, 0x1000D},
                            {L"pause.qorm", L"pause", 9},
                            {L"dialog_interface.qorm", L"s_globaldark", 9}};
    for (const Model& m : models)
    {
        qorgame::CStaticObject3D object;
        EXPECT_TRUE(m.name ? object.LoadModel(m.file, m.name, m.flags) : object.LoadModel(m.file, 0, m.flags))
            << WideToUtf8String(m.file);
        if (m.name != nullptr && std::wstring(m.name) == L"dark")
        {
            const qormath::AABBox3<float> box = object.GetAABBox(0);
            EXPECT_FLOAT_EQ(box.vMax.x - box.vMin.x, 1536.0f);
            EXPECT_FLOAT_EQ(box.vMax.z - box.vMin.z, 1024.0f);
        }
        object.Release(1);
    }

    // The loading screen: every model its file lists loads from the mesh file it names; one is the bar.
    TiXmlDocumentW screen(L"data/interface/windows/loadprogress.xml");
    ASSERT_TRUE(screen.LoadFile());
    const TiXmlElement* list = screen.RootElement()->FirstChildElement("Models");
    ASSERT_NE(list, nullptr);
    const std::wstring meshFile = Utf8ToWideString(Attribute(list, "qorm"));
    int count = 0, bars = 0;
    for (const TiXmlElement* model = list->FirstChildElement("Model"); model; model = model->NextSiblingElement())
    {
        qorgame::CStaticObject3D object;
        EXPECT_TRUE(object.LoadModel(meshFile.c_str(), Utf8ToWideString(Attribute(model, "Name")).c_str(), 0x10009))
            << Attribute(model, "Name");
        object.Release(1);
        ++count;
        bars += Attribute(model, "Alpha") == "1" ? 1 : 0;
    }
    EXPECT_EQ(count, 4);
    EXPECT_EQ(bars, 1);
    // Every texture the cursors and models name is found.
    const std::string text = log.Text();
    EXPECT_EQ(text.find("ERROR"), std::string::npos) << text;
    EXPECT_EQ(text.find("WARNING"), std::string::npos) << text;

    // The logos as the logo screen looks for them (a JPEG and a TGA, then nothing), and the caption in every
    // language folder.
    const std::vector<std::pair<std::wstring, bool>> pictures = {{L"DataUnpack/Logo/logo001.jpg", true},
                                                                 {L"DataUnpack/Logo/logo002.tga", true},
                                                                 {L"DataUnpack/Logo/logo003.jpg", false},
                                                                 {L"DataUnpack/Logo/logo003.tga", false}};
    std::vector<std::pair<std::wstring, bool>> all = pictures;
    for (const std::string& language : LanguageFolders(config))
    {
        for (size_t i = 0; i < config.localisedTextures.size(); ++i)
        {
            all.emplace_back(Utf8ToWideString(config.defPath + "\\" + language + "\\" + config.texturesPath[i] + "\\" +
                                              config.localisedTextures[i]),
                             true);
        }
    }
    for (const auto& [name, exists] : all)
    {
        qorcore::CTexture texture;
        EXPECT_EQ(rs->LoadTexture(name.c_str(), texture, 0xd0000, QOR_USAGE_DEFAULT), exists) << WideToUtf8String(name);
    }
}

// Pictures with words lie in the language folders, and only there: the configuration registers each, so the models
// that name them (the start screen's plate, the panel's hint and skip while they wait) show the current language's
// words from their first bind on, and the other language's after a change.
TEST_F(DemoData, PicturesWithWordsComeFromTheLanguageFolder)
{
    const std::set<std::string> registered(config.localisedTextures.begin(), config.localisedTextures.end());
    const std::vector<std::string> languages = LanguageFolders(config);
    for (const std::string& language : languages)
    {
        for (const auto& entry : std::filesystem::directory_iterator(kRoot / config.defPath / language / "textures"))
        {
            const std::string name = entry.path().filename().string();
            const std::string extension = entry.path().extension().string();
            if (extension == ".tga" || extension == ".jpg")
            {
                EXPECT_EQ(registered.count(name), 1u) << language << ": " << name << " is not a localised texture";
                for (const char* folder : {"data/textures", "dataepisode_08_01/data/textures"})
                {
                    EXPECT_FALSE(std::filesystem::exists(kRoot / folder / name)) << name << " in " << folder;
                }
            }
        }
    }

    const struct
    {
        const wchar_t* file;
        const wchar_t* model;
        const char* picture;
    } models[] = {{L"main_menu.qorm", L"mm_start_caption", "main_menu_start.tga"},
                  {L"i_game_panel.qorm", L"S_Hint", "gp_hint_idle.tga"},
                  {L"i_game_panel.qorm", L"S_Skip", "gp_skip_idle.tga"}};
    qorfile::CBaseResourcesManager* resources = qorfile::CGlobalResourcesManagerGetInstance();
    std::vector<qorcore::CTexture> textures(std::size(models));
    for (const std::string& language : languages)
    {
        resources->SetTempLanguage(language.c_str());
        rs->ReLoadTexturesLanguage();
        for (size_t i = 0; i < std::size(models); ++i)
        {
            // As the menu and the panel load them: the models first, their pictures read when first drawn.
            qortest::LogCapture log;
            qorgame::CStaticObject3D object;
            const bool loaded = object.LoadModel(models[i].file, models[i].model, 9);
            object.Release(1);
            const bool created =
                textures[i].GetTextureInfo() != nullptr ||
                rs->LoadTexture(Utf8ToWideString(models[i].picture).c_str(), textures[i], 0, QOR_USAGE_DEFAULT);
            const bool bound = created && rs->BindTexture(0, textures[i]);
            const std::string text = log.Text();
            EXPECT_TRUE(loaded && created && bound) << language << ": " << models[i].picture;
            EXPECT_EQ(text.find("ERROR"), std::string::npos) << text;
            const std::shared_ptr<qorcore::STextureManagedInfo>& info = textures[i].GetTextureInfo();
            ASSERT_NE(info, nullptr);
            std::string fullName = WideToUtf8String(info->FullName);
            std::replace(fullName.begin(), fullName.end(), '\\', '/');
            const std::filesystem::path expected =
                kRoot / config.defPath / language / config.texturesPath.front() / models[i].picture;
            EXPECT_EQ(std::filesystem::path(fullName).lexically_normal(), expected.lexically_normal())
                << language << ": " << models[i].picture;
            EXPECT_TRUE(info->uiFlags & qorcore::TEXTURE_INFO_LOCALIZED) << language << ": " << models[i].picture;
        }
    }
}

// Words drawn into a picture are words of one language: outside the language folders no recipe writes any (the
// titles of three locations and the sign over back 41's rope showed in English in German play). Roman numerals, the
// game's name on its logos and single letters are no words of a language.
TEST_F(DemoData, NoPictureOutsideTheLanguageFoldersCarriesWords)
{
    const std::filesystem::path recipes = QOR_DEMO_RECIPES_DIR;
    const std::regex text("<Text [^>]*>([^<]*)</Text>");
    const std::regex word("[A-Za-z]{3,}");
    const std::regex numeral("[IVXLC]+");
    int scanned = 0;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(recipes))
    {
        const std::string path = entry.path().lexically_relative(recipes).generic_string();
        const std::string name = entry.path().filename().string();
        const bool recipe = name.ends_with(".pictures.xml") || name.ends_with(".clips.xml");
        if (!recipe || path.starts_with("localization/") || path.starts_with("dataunpack/logo/"))
        {
            continue;
        }
        ++scanned;
        std::ifstream in(entry.path(), std::ios::binary);
        const std::string xml((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        for (auto t = std::sregex_iterator(xml.begin(), xml.end(), text); t != std::sregex_iterator(); ++t)
        {
            const std::string words = (*t)[1].str();
            bool language = false;
            for (auto w = std::sregex_iterator(words.begin(), words.end(), word); w != std::sregex_iterator(); ++w)
            {
                language = language || !std::regex_match(w->str(), numeral);
            }
            EXPECT_FALSE(language) << path << ": \"" << words << "\"";
        }
    }
    EXPECT_GE(scanned, 50);
}

namespace
{
// The width in pixels of an uncompressed picture; 0 when it cannot be read.
int PictureWidth(const std::filesystem::path& file)
{
    std::ifstream in(file, std::ios::binary);
    std::array<char, 18> header{};
    if (!in.read(header.data(), header.size()))
    {
        return 0;
    }
    return static_cast<uint8_t>(header[12]) | (static_cast<uint8_t>(header[13]) << 8);
}

// The rows and columns that carry ink (alpha above 0) right of `fromX` in a 32-bit, top-left TGA as the picture
// writer makes them: {top, bottom, left, right}, all -1 without ink.
std::array<int, 4> InkBox(const std::filesystem::path& file, int fromX)
{
    std::ifstream in(file, std::ios::binary);
    const std::string data((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::array<int, 4> box{-1, -1, -1, -1};
    if (data.size() < 18 || data[2] != 2 || static_cast<uint8_t>(data[16]) != 32)
    {
        ADD_FAILURE() << file << ": not an uncompressed 32-bit picture";
        return box;
    }
    const int width = static_cast<uint8_t>(data[12]) | (static_cast<uint8_t>(data[13]) << 8);
    const int height = static_cast<uint8_t>(data[14]) | (static_cast<uint8_t>(data[15]) << 8);
    const size_t pixels = 18 + static_cast<uint8_t>(data[0]);
    for (int y = 0; y < height; ++y)
    {
        for (int x = fromX; x < width; ++x)
        {
            const size_t at = pixels + (static_cast<size_t>(y) * width + x) * 4 + 3;
            if (at < data.size() && static_cast<uint8_t>(data[at]) != 0)
            {
                box[0] = box[0] < 0 ? y : box[0];
                box[1] = y;
                box[2] = box[2] < 0 ? x : std::min(box[2], x);
                box[3] = std::max(box[3], x);
            }
        }
    }
    return box;
}

// The first picture column right of a waiting button's icon, which fills the model's first 30 units.
int WordsFrom(int columns, const qormath::AABBox3<float>& button)
{
    return static_cast<int>(32.0f * static_cast<float>(columns) / (button.vMax.x - button.vMin.x));
}

// The height in pixels of an uncompressed picture; 0 when it cannot be read.
int PictureHeight(const std::filesystem::path& file)
{
    std::ifstream in(file, std::ios::binary);
    std::array<char, 18> header{};
    if (!in.read(header.data(), header.size()))
    {
        return 0;
    }
    return static_cast<uint8_t>(header[14]) | (static_cast<uint8_t>(header[15]) << 8);
}
} // namespace

// The hint and skip buttons' words while they wait are as tall in every language as in English and stand whole in
// their picture: a long word is not shrunk to fit (the German skip word was drawn at two thirds of the size). The
// panel's back arrow, drawn over the buttons' left end where a scene has a way back, leaves the word whole (it hid
// the first letter of the German skip word).
TEST_F(DemoData, TheWaitingButtonsWordsKeepTheirSizeInEveryLanguage)
{
    const std::filesystem::path folder = kRoot / config.defPath;
    const auto boxOf = [](const wchar_t* name)
    {
        qorgame::CStaticObject3D model;
        EXPECT_TRUE(model.LoadModel(L"i_game_panel.qorm", name, 9)) << qorcore::WideToUtf8String(name);
        const qormath::AABBox3<float> box = model.GetAABBox(0);
        model.Release(1);
        return box;
    };
    const qormath::AABBox3<float> arrow = boxOf(L"B_Portal_def");
    for (const auto& [picture, model] : {std::pair{"gp_hint_idle.tga", L"S_Hint"}, std::pair{"gp_skip_idle.tga", L"S_Skip"}})
    {
        // The arrow's right edge in the picture's columns (the picture's width over the button's).
        const qormath::AABBox3<float> button = boxOf(model);
        ASSERT_GT(button.vMax.x, button.vMin.x) << picture;
        const std::filesystem::path englishPicture = folder / "en" / config.texturesPath.front() / picture;
        const int columns = PictureWidth(englishPicture);
        ASSERT_GT(columns, 0) << picture;
        const int wordsFrom = WordsFrom(columns, button);
        const float arrowEnd =
            (arrow.vMax.x - button.vMin.x) * static_cast<float>(columns) / (button.vMax.x - button.vMin.x);
        const std::array<int, 4> english = InkBox(englishPicture, wordsFrom);
        ASSERT_GE(english[0], 0) << picture;
        for (const std::string& language : LanguageFolders(config))
        {
            const std::array<int, 4> words =
                InkBox(folder / language / config.texturesPath.front() / picture, wordsFrom);
            ASSERT_GE(words[0], 0) << language << ": " << picture;
            EXPECT_GE(words[1] - words[0], english[1] - english[0]) << language << ": " << picture << " as tall";
            EXPECT_GT(words[2], wordsFrom) << language << ": " << picture << " clear of the icon";
            EXPECT_EQ(PictureWidth(folder / language / config.texturesPath.front() / picture), columns)
                << language << ": " << picture;
            EXPECT_LT(words[3], columns - 2) << language << ": " << picture << " not cut at the right edge";
            EXPECT_GT(static_cast<float>(words[2]), arrowEnd) << language << ": " << picture << " under the back arrow";
        }
    }
}

namespace
{
// The ink rows of a word as the font's atlas draws it, one unit a pixel: the span from the highest to the lowest
// inked row over the word's glyph cells, each cell read from its own top; -1 when a glyph is missing.
int AtlasInkHeight(const std::filesystem::path& metrics, const std::filesystem::path& atlas, const std::string& word)
{
    TiXmlDocument font;
    std::ifstream in(metrics, std::ios::binary);
    const std::string xml((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    font.Parse(xml.c_str());
    std::ifstream picture(atlas, std::ios::binary);
    const std::string data((std::istreambuf_iterator<char>(picture)), std::istreambuf_iterator<char>());
    if (font.RootElement() == nullptr || data.size() < 18)
    {
        return -1;
    }
    const int width = static_cast<uint8_t>(data[12]) | (static_cast<uint8_t>(data[13]) << 8);
    const size_t pixels = 18 + static_cast<uint8_t>(data[0]);
    int top = -1, bottom = -1;
    for (const char c : word)
    {
        const TiXmlElement* glyph = font.RootElement()->FirstChildElement("Symbol");
        while (glyph != nullptr && Attribute(glyph, "Char") != std::string(1, c))
        {
            glyph = glyph->NextSiblingElement("Symbol");
        }
        if (glyph == nullptr)
        {
            return -1;
        }
        const int gx = std::atoi(Attribute(glyph, "x").c_str()), gy = std::atoi(Attribute(glyph, "y").c_str());
        const int gw = std::atoi(Attribute(glyph, "w").c_str()), gh = std::atoi(Attribute(glyph, "h").c_str());
        for (int y = 0; y < gh; ++y)
        {
            for (int x = 0; x < gw; ++x)
            {
                const size_t at = pixels + (static_cast<size_t>(gy + y) * width + gx + x) * 4 + 3;
                if (at < data.size() && static_cast<uint8_t>(data[at]) > 64)
                {
                    top = top < 0 ? y : std::min(top, y);
                    bottom = std::max(bottom, y);
                }
            }
        }
    }
    return top < 0 ? -1 : bottom - top + 1;
}
} // namespace

// The hint and skip buttons' words while they wait stand as tall on the panel as the ready buttons' captions, which
// the panel's font draws one unit a pixel: the waiting words were a quarter smaller (about 8 pixels against 11 at
// 960 x 600).
TEST_F(DemoData, TheWaitingButtonsWordsAreAsTallAsTheReadyCaptions)
{
    const std::filesystem::path folder = kRoot / config.defPath / "en" / config.texturesPath.front();
    std::string fontFolder = config.defFontsPath;
    std::replace(fontFolder.begin(), fontFolder.end(), '\\', '/');
    const std::filesystem::path fonts = kRoot / fontFolder;
    struct SWaiting
    {
        const char* picture;
        const wchar_t* model;
        const char* word;
    };
    for (const SWaiting& w : {SWaiting{"gp_hint_idle.tga", L"S_Hint", "Hint"}, SWaiting{"gp_skip_idle.tga", L"S_Skip", "Skip"}})
    {
        qorgame::CStaticObject3D model;
        ASSERT_TRUE(model.LoadModel(L"i_game_panel.qorm", w.model, 9)) << w.picture;
        const qormath::AABBox3<float> box = model.GetAABBox(0);
        model.Release(1);
        const int pictureWidth = PictureWidth(folder / w.picture);
        ASSERT_GT(pictureWidth, 0);
        const std::array<int, 4> ink = InkBox(folder / w.picture, WordsFrom(pictureWidth, box));
        ASSERT_GE(ink[0], 0) << w.picture;
        const float waiting = static_cast<float>(ink[1] - ink[0] + 1) * (box.vMax.x - box.vMin.x) / pictureWidth;
        const int ready = AtlasInkHeight(fonts / "sans16.xml", fonts / "sans16.tga", w.word);
        ASSERT_GT(ready, 0) << w.word;
        // Two units more than a pixel's rounding: the waiting word's i-dots stand two rows higher than the font's,
        // three clear rows above their stems, so that they stay apart at 800 x 600.
        EXPECT_NEAR(waiting, static_cast<float>(ready), 2.5f) << w.picture << ": the waiting word against the caption";
    }
}

// The hint and skip buttons' words while they wait stand where the ready buttons draw their captions, inside the
// ready buttons' click rectangles: the skip word jumped 24 units up when the button became ready, and a click where
// the waiting word had been missed the button; across, in every language, the word is centred where the caption is.
// Both are anchored alike (right side, bottom edge), so their design places compare.
TEST_F(DemoData, TheWaitingButtonsWordsStandWhereTheReadyCaptionsStand)
{
    const std::filesystem::path folder = kRoot / config.defPath / "en" / config.texturesPath.front();
    qorgame::CGUIForm panel;
    ASSERT_TRUE(panel.Load(L"data\\interface\\gamepanel\\gamepanel.xml", 0x90009));
    struct SButton
    {
        const char* picture;
        const wchar_t* model;
        const wchar_t* ready;
    };
    for (const SButton& b :
         {SButton{"gp_hint_idle.tga", L"S_Hint", L"BHint"}, SButton{"gp_skip_idle.tga", L"S_Skip", L"BSkip"}})
    {
        qorgame::CStaticObject3D model;
        ASSERT_TRUE(model.LoadModel(L"i_game_panel.qorm", b.model, 9)) << b.picture;
        const qormath::AABBox3<float> box = model.GetAABBox(0);
        model.Release(1);
        const int wordsFrom = WordsFrom(PictureWidth(folder / b.picture), box);
        const std::array<int, 4> ink = InkBox(folder / b.picture, wordsFrom);
        ASSERT_GE(ink[0], 0) << b.picture;
        // The picture's rows run down the model from its top edge.
        const int rows = PictureHeight(folder / b.picture);
        ASSERT_GT(rows, 0) << b.picture;
        const float unitsPerRow = (box.vMax.z - box.vMin.z) / static_cast<float>(rows);
        const float word = box.vMax.z - (static_cast<float>(ink[0] + ink[1]) + 1.0f) / 2.0f * unitsPerRow;
        qorgame::CGUIBaseObject* button = panel.GetChild(b.ready);
        ASSERT_NE(button, nullptr) << b.picture;
        const qormath::Rect2<float> click = button->GetRectTrigger(qorgame::kCoordUnits3D, 0);
        const float caption = (click.top + click.bottom) / 2.0f;
        EXPECT_NEAR(word, caption, 3.0f) << b.picture << ": the waiting word against the ready caption";
        EXPECT_TRUE(word > std::min(click.top, click.bottom) && word < std::max(click.top, click.bottom))
            << b.picture << ": the waiting word outside the ready button";
        // Across, every language's waiting word is centred where the ready caption is centred, in the middle of the
        // click rectangle (the words stood 6 to 17 units left of it and moved right as the button became ready).
        const float middle = (click.left + click.right) / 2.0f;
        for (const std::string& language : LanguageFolders(config))
        {
            const std::filesystem::path picture =
                kRoot / config.defPath / language / config.texturesPath.front() / b.picture;
            const std::array<int, 4> across = InkBox(picture, wordsFrom);
            ASSERT_GE(across[2], 0) << language << ": " << b.picture;
            const int columns = PictureWidth(picture);
            ASSERT_GT(columns, 0) << language << ": " << b.picture;
            const float unitsPerColumn = (box.vMax.x - box.vMin.x) / static_cast<float>(columns);
            const float centre =
                box.vMin.x + (static_cast<float>(across[2] + across[3]) + 1.0f) / 2.0f * unitsPerColumn;
            EXPECT_NEAR(centre, middle, 1.5f) << language << ": " << b.picture << ": the waiting word across";
        }
    }
    panel.Release(0);
}

namespace
{
// The alpha of every pixel of an uncompressed 32-bit, top-left TGA right of `fromX`, row by row; empty when it cannot
// be read.
std::vector<uint8_t> AlphaFrom(const std::filesystem::path& file, int fromX)
{
    std::ifstream in(file, std::ios::binary);
    const std::string data((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::vector<uint8_t> alpha;
    if (data.size() < 18 || data[2] != 2 || static_cast<uint8_t>(data[16]) != 32)
    {
        return alpha;
    }
    const int width = static_cast<uint8_t>(data[12]) | (static_cast<uint8_t>(data[13]) << 8);
    const int height = static_cast<uint8_t>(data[14]) | (static_cast<uint8_t>(data[15]) << 8);
    const size_t pixels = 18 + static_cast<uint8_t>(data[0]);
    if (data.size() < pixels + static_cast<size_t>(width) * height * 4)
    {
        return alpha;
    }
    for (int y = 0; y < height; ++y)
    {
        for (int x = fromX; x < width; ++x)
        {
            alpha.push_back(static_cast<uint8_t>(data[pixels + (static_cast<size_t>(y) * width + x) * 4 + 3]));
        }
    }
    return alpha;
}
} // namespace

// The ready hint and skip buttons show their words as the waiting buttons do, from pictures rather than the panel's
// font, whose caption lost its marks at small window sizes (no i-dots in "Hinweis" at 800 x 600, the Ü's dots run
// into the U): each ready button carries no text of its own, its skin spans the waiting word's place, and in every
// language its word is the waiting word's very shape (the same ink, pixel for pixel), so its marks stay apart where
// the waiting word's do and the word keeps its shape when the button becomes ready.
TEST_F(DemoData, TheReadyButtonsShowTheWaitingWordsShapeInEveryLanguage)
{
    // The panel's texts, so that a button naming a caption has one.
    ASSERT_TRUE(qorgame::CGlobalTextManagerGetInstance()->Load(L"localization\\en\\text\\text.xml"));
    qorgame::CGUIForm panel;
    ASSERT_TRUE(panel.Load(L"data\\interface\\gamepanel\\gamepanel.xml", 0x90009));
    struct SButton
    {
        const wchar_t* ready;
        const wchar_t* waiting;
        const char* waitingPicture;
        const char* readyPicture;
    };
    for (const SButton& b : {SButton{L"BHint", L"S_Hint", "gp_hint_idle.tga", "gp_hint_ready_word.tga"},
                             SButton{L"BSkip", L"S_Skip", "gp_skip_idle.tga", "gp_skip_ready_word.tga"}})
    {
        SCOPED_TRACE(b.readyPicture);
        auto* button = dynamic_cast<qorgame::CGUIButton*>(panel.GetChild(b.ready));
        ASSERT_NE(button, nullptr);
        EXPECT_EQ(qorcore::WideToUtf8String(button->GetText()), "") << "the ready button draws a caption of its own";
        // The skin reaches over the waiting word's place.
        qorgame::CStaticObject3D waiting;
        qorgame::CStaticObject3D skin;
        ASSERT_TRUE(waiting.LoadModel(L"i_game_panel.qorm", b.waiting, 9));
        ASSERT_TRUE(skin.LoadModel(L"i_game_panel.qorm", b.ready, 9));
        const qormath::AABBox3<float> word = waiting.GetAABBox(0);
        const qormath::AABBox3<float> ready = skin.GetAABBox(0);
        waiting.Release(1);
        skin.Release(1);
        EXPECT_LE(ready.vMin.x, word.vMin.x);
        EXPECT_GE(ready.vMax.x, word.vMax.x);
        EXPECT_LE(ready.vMin.z, word.vMin.z);
        EXPECT_GE(ready.vMax.z, word.vMax.z);
        for (const std::string& language : LanguageFolders(config))
        {
            const std::filesystem::path folder = kRoot / config.defPath / language / config.texturesPath.front();
            const int columns = PictureWidth(folder / b.waitingPicture);
            ASSERT_GT(columns, 0) << language;
            EXPECT_EQ(PictureWidth(folder / b.readyPicture), columns) << language;
            const int from = WordsFrom(columns, word);
            const std::vector<uint8_t> waitingInk = AlphaFrom(folder / b.waitingPicture, from);
            const std::vector<uint8_t> readyInk = AlphaFrom(folder / b.readyPicture, from);
            ASSERT_FALSE(readyInk.empty()) << language;
            EXPECT_TRUE(readyInk == waitingInk)
                << language << ": the ready word's shape differs from the waiting one's";
            // Nothing but the word: the icon stays the skin's plate's.
            EXPECT_EQ(InkBox(folder / b.readyPicture, 0)[2], InkBox(folder / b.waitingPicture, from)[2]) << language;
        }
    }
    panel.Release(0);
    qorgame::CGlobalTextManagerGetInstance()->Release();
}

// The panel's menu button shows its word from a picture of each language, as the ready hint and skip buttons do,
// rather than in the panel's font, which ran the German ü's dots into one bar on the u at 800 x 600 and 960 x 600:
// the button carries no text of its own, its skin draws the word centred where the button is, and the word is there
// in every language.
TEST_F(DemoData, TheMenuButtonShowsItsWordFromAPictureInEveryLanguage)
{
    ASSERT_TRUE(qorgame::CGlobalTextManagerGetInstance()->Load(L"localization\\en\\text\\text.xml"));
    qorgame::CGUIForm panel;
    ASSERT_TRUE(panel.Load(L"data\\interface\\gamepanel\\gamepanel.xml", 0x90009));
    auto* button = dynamic_cast<qorgame::CGUIButton*>(panel.GetChild(L"BMenu"));
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(qorcore::WideToUtf8String(button->GetText()), "") << "the menu button draws a caption of its own";
    const qormath::Rect2<float> click = button->GetRectTrigger(qorgame::kCoordUnits3D, 0);
    qorgame::CStaticObject3D skin;
    ASSERT_TRUE(skin.LoadModel(L"i_game_panel.qorm", L"BMenu", 9)) << "the menu button has no skin";
    const qormath::AABBox3<float> box = skin.GetAABBox(0);
    skin.Release(1);
    for (const std::string& language : LanguageFolders(config))
    {
        const std::filesystem::path folder = kRoot / config.defPath / language / config.texturesPath.front();
        const int columns = PictureWidth(folder / "gp_menu_word.tga");
        const int rows = PictureHeight(folder / "gp_menu_word.tga");
        ASSERT_GT(columns, 0) << language;
        ASSERT_GT(rows, 0) << language;
        const std::array<int, 4> ink = InkBox(folder / "gp_menu_word.tga", 0);
        ASSERT_GE(ink[0], 0) << language << ": no word";
        // The word's middle in the middle of the click rectangle, where the button centred its caption.
        const float unitsPerColumn = (box.vMax.x - box.vMin.x) / static_cast<float>(columns);
        const float unitsPerRow = (box.vMax.z - box.vMin.z) / static_cast<float>(rows);
        const float across = box.vMin.x + (static_cast<float>(ink[2] + ink[3]) + 1.0f) / 2.0f * unitsPerColumn;
        const float up = box.vMax.z - (static_cast<float>(ink[0] + ink[1]) + 1.0f) / 2.0f * unitsPerRow;
        EXPECT_NEAR(across, (click.left + click.right) / 2.0f, 3.0f) << language;
        EXPECT_NEAR(up, (click.top + click.bottom) / 2.0f, 3.0f) << language;
    }
    panel.Release(0);
    qorgame::CGlobalTextManagerGetInstance()->Release();
}
