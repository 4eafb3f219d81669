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

// Every model of every ".qorm" the recipes under `folder` write, by lower-case file name and model name, placed by
// its transform's translation.
std::map<std::pair<std::string, std::string>, SExtent> RecipeExtents(const std::filesystem::path& folder)
{
    std::map<std::pair<std::string, std::string>, SExtent> extents;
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
            if (Attribute(file, "Type") != "qorm")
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
                const float tx = t.size() == 16 ? t[12] : 0.0f;
                const float tz = t.size() == 16 ? t[14] : 0.0f;
                SExtent e{p[0] + tx, p[0] + tx, p[2] + tz, p[2] + tz};
                for (size_t i = 0; i + 2 < p.size(); i += 3)
                {
                    e.x0 = std::min(e.x0, p[i] + tx);
                    e.x1 = std::max(e.x1, p[i] + tx);
                    e.z0 = std::min(e.z0, p[i + 2] + tz);
                    e.z1 = std::max(e.z1, p[i + 2] + tz);
                }
                extents[{fileName, Attribute(model, "Name")}] = e;
            }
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
            const bool outOfSight =
                e.x0 >= kViewHalfWidth || e.x1 <= -kViewHalfWidth || e.z0 >= kViewHalfHeight || e.z1 <= -kViewHalfHeight;
            EXPECT_TRUE(onPicture || outOfSight) << name << ": " << model << " spans x " << e.x0 << " to " << e.x1
                                                 << ", z " << e.z0 << " to " << e.z1;
        }
    }
    EXPECT_GE(scenes, 40);
    EXPECT_GE(models, 1000);
}
