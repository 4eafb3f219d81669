// The wing's full-screen puzzles as a screen taller than the picture shows them: the picture is the design screen
// (1366 x 768 units round the scene's origin), and a window of another shape shows black bands beyond it, up to the
// largest view (1536 x 1024). Read from the model recipes, since the drawn extent of a still model is its points.

#include "DemoDataFixture.h"

using namespace qortest::demodata;

namespace
{

// A model's extent in the scene plane: x across, z up.
struct SExtent
{
    float x0 = 0.0f, x1 = 0.0f, z0 = 0.0f, z1 = 0.0f;
};

// The XML file parsed from its bytes; false when it cannot be read or parsed.
bool ParseFile(const std::filesystem::path& path, TiXmlDocument& document)
{
    std::ifstream in(path, std::ios::binary);
    if (!in)
    {
        return false;
    }
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    document.Parse(text.c_str());
    return !document.Error() && document.RootElement() != nullptr;
}

std::vector<float> Numbers(const char* text)
{
    std::vector<float> values;
    const char* at = text != nullptr ? text : "";
    char* end = nullptr;
    for (float value = std::strtof(at, &end); end != at; value = std::strtof(at, &end))
    {
        values.push_back(value);
        at = end;
    }
    return values;
}

// A mini-game scene's models and pick zones by name, with their file's lower-case name, in the order it lists them.
struct SSceneObject
{
    std::string scene, file, name;
};

std::vector<SSceneObject> MiniGameObjects(const std::filesystem::path& levels)
{
    std::vector<SSceneObject> objects;
    for (const auto& entry : std::filesystem::directory_iterator(levels))
    {
        const std::string name = entry.path().filename().string();
        if (name.rfind("e8back_", 0) != 0 || name.find("_mg") == std::string::npos)
        {
            continue;
        }
        TiXmlDocument scene;
        EXPECT_TRUE(ParseFile(entry.path(), scene)) << name;
        const TiXmlElement* level = scene.RootElement();
        const TiXmlElement* list = level != nullptr ? level->FirstChildElement("RenderObject") : nullptr;
        for (const TiXmlElement* object = list ? list->FirstChildElement("Object") : nullptr; object;
             object = object->NextSiblingElement("Object"))
        {
            for (const auto& [key, file] :
                 {std::pair{"NameModel", "FileRender"}, std::pair{"TriangleModel", "FileTriangle"}})
            {
                std::string fileName = Attribute(level, file);
                std::transform(fileName.begin(), fileName.end(), fileName.begin(),
                               [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
                if (!Attribute(object, key).empty())
                {
                    objects.push_back({name, fileName, Attribute(object, key)});
                }
            }
        }
    }
    return objects;
}

// A model or pick mesh of a recipe: its transform's translation on the scene plane, and where its points stand once
// moved by it (a turn in the transform is about the shape's own position, so it leaves that position on the shape).
struct SPlacedShape
{
    float x = 0.0f, z = 0.0f;
    SExtent extent;
    std::string type;
};

// Every model and pick mesh of every ".qorm" and ".qort" the recipes under `folder` write, by lower-case file name
// and model name.
std::map<std::pair<std::string, std::string>, SPlacedShape> RecipeShapes(const std::filesystem::path& folder)
{
    std::map<std::pair<std::string, std::string>, SPlacedShape> shapes;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder))
    {
        const std::string name = entry.path().filename().string();
        if (name.size() < 11 || name.compare(name.size() - 11, 11, ".meshes.xml") != 0)
        {
            continue;
        }
        TiXmlDocument recipe;
        EXPECT_TRUE(ParseFile(entry.path(), recipe)) << entry.path();
        const TiXmlElement* root = recipe.RootElement();
        for (const TiXmlElement* file = root ? root->FirstChildElement("File") : nullptr; file;
             file = file->NextSiblingElement("File"))
        {
            const std::string type = Attribute(file, "Type");
            if (type != "qorm" && type != "qorm2" && type != "qort")
            {
                continue;
            }
            std::string fileName = Attribute(file, "Name");
            std::transform(fileName.begin(), fileName.end(), fileName.begin(),
                           [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
            for (const TiXmlElement* model = file->FirstChildElement("Model"); model;
                 model = model->NextSiblingElement("Model"))
            {
                const TiXmlElement* points = model->FirstChildElement("Points");
                const std::vector<float> p = Numbers(points ? points->GetText() : nullptr);
                if (p.size() < 3)
                {
                    continue;
                }
                const TiXmlElement* transform = model->FirstChildElement("Transform");
                const std::vector<float> t = Numbers(transform ? transform->GetText() : nullptr);
                SPlacedShape shape;
                shape.type = type;
                shape.x = t.size() == 16 ? t[12] : 0.0f;
                shape.z = t.size() == 16 ? t[14] : 0.0f;
                shape.extent = {p[0] + shape.x, p[0] + shape.x, p[2] + shape.z, p[2] + shape.z};
                for (size_t i = 0; i + 2 < p.size(); i += 3)
                {
                    shape.extent.x0 = std::min(shape.extent.x0, p[i] + shape.x);
                    shape.extent.x1 = std::max(shape.extent.x1, p[i] + shape.x);
                    shape.extent.z0 = std::min(shape.extent.z0, p[i + 2] + shape.z);
                    shape.extent.z1 = std::max(shape.extent.z1, p[i + 2] + shape.z);
                }
                shapes[{fileName, Attribute(model, "Name")}] = shape;
            }
        }
    }
    return shapes;
}

// Every model of every ".qorm" the recipes under `folder` write, by lower-case file name and model name, placed by
// its transform's translation.
std::map<std::pair<std::string, std::string>, SExtent> RecipeExtents(const std::filesystem::path& folder)
{
    std::map<std::pair<std::string, std::string>, SExtent> extents;
    for (const auto& [key, shape] : RecipeShapes(folder))
    {
        if (shape.type == "qorm")
        {
            extents[key] = shape.extent;
        }
    }
    return extents;
}

} // namespace

// Every model a mini-game's scene file draws lies on the picture, or wholly beyond the largest view (a template
// parked out of sight); none reaches into the bands (the pond's cloud, the rings' plate and the light path's rim did).
TEST(DemoDataScenes, TheMiniGamesModelsStayOutOfTheBlackBands)
{
    constexpr float kHalfWidth = 683.0f, kHalfHeight = 384.0f, kViewHalfWidth = 768.0f, kViewHalfHeight = 512.0f;
    // A glow may stand two units past the edge; no band is that thin on any screen.
    constexpr float kSlack = 2.0f;
    // Models the class turns about the board's centre, so their still extent is not what is drawn: back 10's swords.
    const std::set<std::pair<std::string, std::string>> turned = {{"e8back_10_mg.qorm", "s_mechleft"},
                                                                  {"e8back_10_mg.qorm", "s_mechright"}};
    const std::filesystem::path recipes = QOR_DEMO_RECIPES_DIR;
    const auto extents = RecipeExtents(recipes);
    ASSERT_FALSE(extents.empty());
    int scenes = 0, models = 0;
    for (const auto& entry : std::filesystem::directory_iterator(recipes / "dataepisode_08_01" / "data" / "level"))
    {
        const std::string name = entry.path().filename().string();
        if (name.rfind("e8back_", 0) != 0 || name.find("_mg") == std::string::npos)
        {
            continue;
        }
        TiXmlDocument scene;
        ASSERT_TRUE(ParseFile(entry.path(), scene)) << name;
        const TiXmlElement* level = scene.RootElement();
        std::string render = Attribute(level, "FileRender");
        std::transform(render.begin(), render.end(), render.begin(),
                       [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
        const TiXmlElement* list = level != nullptr ? level->FirstChildElement("RenderObject") : nullptr;
        ++scenes;
        for (const TiXmlElement* object = list ? list->FirstChildElement("Object") : nullptr; object;
             object = object->NextSiblingElement("Object"))
        {
            const std::string model = Attribute(object, "NameModel");
            auto found = extents.find({render, model});
            if (model.empty() || found == extents.end() || turned.count({render, model}) != 0)
            {
                continue;
            }
            ++models;
            const SExtent& e = found->second;
            const bool onPicture = e.x0 >= -kHalfWidth - kSlack && e.x1 <= kHalfWidth + kSlack &&
                                   e.z0 >= -kHalfHeight - kSlack && e.z1 <= kHalfHeight + kSlack;
            const bool outOfSight = e.x0 >= kViewHalfWidth || e.x1 <= -kViewHalfWidth || e.z0 >= kViewHalfHeight ||
                                    e.z1 <= -kViewHalfHeight;
            EXPECT_TRUE(onPicture || outOfSight)
                << name << ": " << model << " spans x " << e.x0 << " to " << e.x1 << ", z " << e.z0 << " to " << e.z1;
        }
    }
    EXPECT_GE(scenes, 40);
    EXPECT_GE(models, 1000);
}

// At the walk's 960 x 600 the in-game panel's strip covers the picture below z -343, and its diary and map buttons
// stand over the picture's bottom corners: nothing a mini-game draws or takes clicks on lies under them (the rollers'
// tray sank under the strip, the ball track's furniture stood under the diary button).
TEST(DemoDataScenes, TheMiniGamesPiecesStayClearOfThePanel)
{
    struct SRect
    {
        const char* what;
        float x0, x1, z0, z1;
    };
    // The buttons' pick rectangles of the panel's form, lowered with the panel by half the extra height of a 16:10
    // screen (43 units).
    const SRect panel[] = {{"the panel's strip", -683.0f, 683.0f, -427.0f, -343.0f},
                           {"the diary button", -670.0f, -628.0f, -339.0f, -279.0f},
                           {"the map button", 594.0f, 674.0f, -309.0f, -249.0f}};
    // Placed by their class, not where their file puts them: back 10's swords turn about the board, back 6's bodies
    // drop into the columns.
    const std::set<std::pair<std::string, std::string>> excepted = {
        {"e8back_10_mg.xml", "s_mechleft"},  {"e8back_10_mg.xml", "s_mechright"}, {"e8back_10_mg.xml", "t_mechleft"},
        {"e8back_10_mg.xml", "t_mechright"}, {"e8back_6_mg.xml", "s_telo1"},      {"e8back_6_mg.xml", "s_telo2"},
        {"e8back_6_mg.xml", "s_telo3"},      {"e8back_6_mg.xml", "s_telo4"},      {"e8back_6_mg.xml", "s_telo1ten"},
        {"e8back_6_mg.xml", "s_telo2ten"},   {"e8back_6_mg.xml", "s_telo3ten"},   {"e8back_6_mg.xml", "s_telo4ten"}};
    const std::filesystem::path recipes = QOR_DEMO_RECIPES_DIR;
    const auto extents = RecipeExtents(recipes);
    int checked = 0;
    for (const SSceneObject& object : MiniGameObjects(recipes / "dataepisode_08_01" / "data" / "level"))
    {
        auto found = extents.find({object.file, object.name});
        if (found == extents.end() || excepted.count({object.scene, object.name}) != 0)
        {
            continue;
        }
        const SExtent& e = found->second;
        // The grounds under the whole picture, an effect's point, and what waits out of sight.
        if (e.x1 - e.x0 > 1300.0f || e.x1 - e.x0 < 8.0f || e.z1 < -512.0f || e.z0 > 512.0f || e.x0 > 768.0f ||
            e.x1 < -768.0f)
        {
            continue;
        }
        ++checked;
        for (const SRect& r : panel)
        {
            EXPECT_FALSE(e.x0 < r.x1 && e.x1 > r.x0 && e.z0 < r.z1 && e.z1 > r.z0)
                << object.scene << ": " << object.name << " under " << r.what << " (x " << e.x0 << " to " << e.x1
                << ", z " << e.z0 << " to " << e.z1 << ")";
        }
    }
    EXPECT_GE(checked, 1000);
}

// A hint leads to the position of the record it names: its model's, else its pick mesh's (a portal's hidden model is
// first placed on its zone). A model or pick mesh placed by no transform stands at the scene's origin, whatever its
// points draw, so the hint's sparks circled the screen's middle (the garden's stars, the tower room's finds). For
// every scene of every part, each record its "Info" offers to the hint search (and every transition zone "tr_"),
// the position of its model lies on the model's picture and that of its zone on the zone.
TEST(DemoDataScenes, EveryHintLeadsOntoTheObjectItNames)
{
    // A position on a picture's edge is still on it.
    constexpr float kSlack = 1.0f;
    // The portal zones meant to become the panel's back arrow, by scene and zone; the height under which one does.
    constexpr float kBackArrowBelow = -230.0f;
    const std::set<std::pair<std::string, std::string>> kBackArrows = {{"e8back_2_mg.xml", "TPO_e8b2mgb2"}};
    const std::filesystem::path recipes = QOR_DEMO_RECIPES_DIR;
    const auto shapes = RecipeShapes(recipes);
    ASSERT_FALSE(shapes.empty());
    const auto lower = [](std::string text)
    {
        std::transform(text.begin(), text.end(), text.begin(),
                       [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
        return text;
    };
    const auto onIt = [&](float x, float z, const SExtent& e)
    { return x >= e.x0 - kSlack && x <= e.x1 + kSlack && z >= e.z0 - kSlack && z <= e.z1 + kSlack; };
    std::set<std::string> scenes;
    int targets = 0;
    for (const auto& part : std::filesystem::directory_iterator(recipes))
    {
        const std::filesystem::path levels = part.path() / "data" / "level";
        if (!std::filesystem::is_directory(levels))
        {
            continue;
        }
        for (const auto& entry : std::filesystem::directory_iterator(levels))
        {
            const std::string name = entry.path().filename().string();
            TiXmlDocument scene;
            if (entry.path().extension() != ".xml" || !ParseFile(entry.path(), scene) ||
                scene.RootElement()->ValueStr() != "Level")
            {
                continue;
            }
            const TiXmlElement* level = scene.RootElement();
            const TiXmlElement* list = level->FirstChildElement("RenderObject");
            if (list == nullptr)
            {
                continue;
            }
            scenes.insert(name);
            std::vector<const TiXmlElement*> records;
            for (const TiXmlElement* object = list->FirstChildElement("Object"); object;
                 object = object->NextSiblingElement("Object"))
            {
                records.push_back(object);
            }
            // The records the hint search is offered, with the group that offers them.
            std::map<int, std::string> offered;
            const TiXmlElement* info = level->FirstChildElement("Info");
            for (const TiXmlElement* group = info ? info->FirstChildElement() : nullptr; group;
                 group = group->NextSiblingElement())
            {
                std::vector<const TiXmlElement*> open = {group};
                while (!open.empty())
                {
                    const TiXmlElement* at = open.back();
                    open.pop_back();
                    for (const TiXmlElement* child = at->FirstChildElement(); child;
                         child = child->NextSiblingElement())
                    {
                        int index = -1;
                        if (child->QueryIntAttribute("ind", &index) == TIXML_SUCCESS && index >= 0)
                        {
                            offered.emplace(index, group->ValueStr());
                        }
                        open.push_back(child);
                    }
                }
            }
            for (size_t i = 0; i < records.size(); ++i)
            {
                if (Attribute(records[i], "TriangleModel").rfind("tr_", 0) == 0)
                {
                    offered.emplace(static_cast<int>(i), "transition");
                }
            }
            for (const auto& [index, group] : offered)
            {
                ASSERT_LT(static_cast<size_t>(index), records.size()) << name << ": Info names record " << index;
                const TiXmlElement* record = records[static_cast<size_t>(index)];
                const std::string model = Attribute(record, "NameModel");
                const std::string zone = Attribute(record, "TriangleModel");
                const auto drawn = shapes.find({lower(Attribute(level, "FileRender")), model});
                const auto picked = shapes.find({lower(Attribute(level, "FileTriangle")), zone});
                const bool hasModel = !model.empty() && drawn != shapes.end();
                const bool hasZone = !zone.empty() && picked != shapes.end();
                if (!hasModel && !hasZone)
                {
                    continue;
                }
                ++targets;
                const std::string what = name + " record " + std::to_string(index) + " (" + group + ") ";
                if (hasModel && group != "portal")
                {
                    const SPlacedShape& s = drawn->second;
                    EXPECT_TRUE(onIt(s.x, s.z, s.extent))
                        << what << model << " stands at (" << s.x << ", " << s.z << ") but draws x " << s.extent.x0
                        << " to " << s.extent.x1 << ", z " << s.extent.z0 << " to " << s.extent.z1;
                }
                if (hasZone)
                {
                    const SPlacedShape& s = picked->second;
                    EXPECT_TRUE(onIt(s.x, s.z, s.extent))
                        << what << zone << " stands at (" << s.x << ", " << s.z << ") but takes clicks at x "
                        << s.extent.x0 << " to " << s.extent.x1 << ", z " << s.extent.z0 << " to " << s.extent.z1;
                    // A portal zone standing below z -230 is taken for a way back under the panel: the scene swaps
                    // it for the panel's back arrow, so the door drawn there takes no click. Only the ways back
                    // meant as that arrow stand so low.
                    if (group == "portal" && s.z < kBackArrowBelow)
                    {
                        EXPECT_TRUE(kBackArrows.count({name, zone}) != 0)
                            << what << zone << " stands at z " << s.z << ", so it becomes the panel's back arrow";
                    }
                }
            }
        }
    }
    // Every part's scenes: the hall, the garden and the wing, the wing's puzzles, the bonus chapter's tower room.
    for (const char* scene : {"demo_hall.xml", "demo_garden.xml", "demo_wing.xml", "demo_tower.xml", "e8back_mm.xml",
                              "e8back_36.xml", "e8back_8_hog.xml"})
    {
        EXPECT_EQ(scenes.count(scene), 1u) << scene;
    }
    EXPECT_GE(scenes.size(), 80u);
    EXPECT_GE(targets, 150);
}

// A mini-game's record closes where it was played when the panel leaves the mini-game's face there. The episode runs
// a scene's "a_back_end" as the player leaves it by any way (the map, the pause menu's Magic machine, a portal), so
// every full-screen scene whose actions put the panel into a mini-game face gives it its plain face ("push") in that
// action; without it the scene warned "Started, but not finished minigame" and the next scene "Finished MiniGame
// without name" (back 19's and back 5's set their face through an action of their own).
TEST(DemoDataScenes, EveryFullScreenMiniGameLeavesThePanelPlainWhenLeft)
{
    const std::filesystem::path part = std::filesystem::path(QOR_DEMO_RECIPES_DIR) / "dataepisode_08_01" / "data";
    TiXmlDocument levels;
    ASSERT_TRUE(ParseFile(part / "level" / "Levels.xml", levels));
    std::set<std::string> regions;
    for (const TiXmlElement* level = levels.RootElement()->FirstChildElement("Level"); level;
         level = level->NextSiblingElement("Level"))
    {
        if (!Attribute(level, "TypeReg").empty())
        {
            regions.insert(Attribute(level, "Xml"));
        }
    }
    TiXmlDocument episode;
    ASSERT_TRUE(ParseFile(part / "episodes" / "1.xml", episode));
    // Whether a record under `element` sets the panel's face named `mode` (a prefix: "minigame" takes its kinds).
    const std::function<bool(const TiXmlElement*, const std::string&)> setsPanel =
        [&](const TiXmlElement* element, const std::string& mode)
    {
        for (const TiXmlElement* child = element->FirstChildElement(); child; child = child->NextSiblingElement())
        {
            if ((child->ValueStr() == "Visible" && Attribute(child, "Type") == "GamePanel" &&
                 Attribute(child, "par1").rfind(mode, 0) == 0 && Attribute(child, "time").empty()) ||
                setsPanel(child, mode))
            {
                return true;
            }
        }
        return false;
    };
    int miniGames = 0;
    for (const TiXmlElement* back = episode.RootElement()->FirstChildElement("Back"); back;
         back = back->NextSiblingElement("Back"))
    {
        const std::string scene = Attribute(back, "Name");
        if (regions.count(scene) != 0 || !setsPanel(back, "minigame"))
        {
            continue;
        }
        ++miniGames;
        const TiXmlElement* leave = nullptr;
        const TiXmlElement* actions = back->FirstChildElement("Actions");
        for (const TiXmlElement* action = actions ? actions->FirstChildElement("Action") : nullptr; action;
             action = action->NextSiblingElement("Action"))
        {
            leave = Attribute(action, "Name") == "a_back_end" ? action : leave;
        }
        EXPECT_TRUE(leave != nullptr && setsPanel(leave, "push")) << scene << ": no plain face when left";
    }
    EXPECT_GE(miniGames, 30);
}
