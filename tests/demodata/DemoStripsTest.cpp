// The demo's pictures that are drawn as strips over their drawn parts (a frame, a border, shelves, a turnstile's arms)
// instead of one quad over their clear middle: the strips must reach every texel that the texture's filtering can
// bring into the picture, and must not overlap, or the picture changes (a gap cuts an edge, an overlap blends twice).

#include "DemoDataFixture.h"

#include <iterator>
#include <sstream>

using namespace qortest::demodata;

namespace
{

struct SRect
{
    double x0, y0, x1, y1; // texels, rows from the top
};

std::string ReadText(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

std::vector<double> Numbers(const std::string& text)
{
    std::vector<double> values;
    std::istringstream in(text);
    for (double value = 0.0; in >> value;)
    {
        values.push_back(value);
    }
    return values;
}

// The model's quads in texels of a picture of `width` x `height`: every four texture coordinates of the recipe are
// one quad's corners.
std::vector<SRect> Quads(const std::string& recipe, const std::string& model, int width, int height)
{
    const std::regex element("<Model Name=\"" + model + "\">[\\s\\S]*?<TexCoords>([^<]*)</TexCoords>");
    std::smatch match;
    std::vector<SRect> quads;
    if (!std::regex_search(recipe, match, element))
    {
        return quads;
    }
    const std::vector<double> uv = Numbers(match[1].str());
    for (size_t i = 0; i + 8 <= uv.size(); i += 8)
    {
        SRect quad{1e9, 1e9, -1e9, -1e9};
        for (size_t k = 0; k < 8; k += 2)
        {
            quad.x0 = std::min(quad.x0, uv[i + k] * width);
            quad.x1 = std::max(quad.x1, uv[i + k] * width);
            quad.y0 = std::min(quad.y0, uv[i + k + 1] * height);
            quad.y1 = std::max(quad.y1, uv[i + k + 1] * height);
        }
        quads.push_back(quad);
    }
    return quads;
}

bool Inside(const SRect& r, double x, double y)
{
    return x > r.x0 && x < r.x1 && y > r.y0 && y < r.y1;
}

} // namespace

TEST(DemoDataStrips, StripsCoverEveryTexelTheFilterReachesAndNeverOverlap)
{
    struct SCase
    {
        const char* recipe; // under the recipes' folder
        const char* model;
        const char* picture; // under the data root
    };
    // Texels around a drawn one that the strips must cover: the filter's reach, a level down when minified.
    constexpr int kReach = 2;
    const SCase cases[] = {
        {"dataepisode_08_01/data/models/e8back_25_mg.meshes.xml", "s_krytilka",
         "dataepisode_08_01/data/textures/b25mg_turnstile2.tga"},
        {"dataepisode_08_01/data/models/e8back_25_mg.meshes.xml", "s_krytilka_ten",
         "dataepisode_08_01/data/textures/b25mg_turnstile2_shadow.tga"},
        {"dataepisode_08_01/data/models/e8back_25_mg.meshes.xml", "s_krytilka2",
         "dataepisode_08_01/data/textures/b25mg_turnstile1.tga"},
        {"dataepisode_08_01/data/models/e8back_25_mg.meshes.xml", "s_krytilka2ten",
         "dataepisode_08_01/data/textures/b25mg_turnstile1_shadow.tga"},
        {"dataepisode_08_01/data/models/e8back_41_mg.meshes.xml", "a_puhletaet_01",
         "dataepisode_08_01/data/textures/b41mg_frame.tga"},
        {"dataepisode_08_01/data/models/e8back_6_mg2.meshes.xml", "s_fishka_dvijetsya_8",
         "dataepisode_08_01/data/textures/b6mg2_rim.tga"},
        {"dataepisode_08_01/data/models/e8back_6_mg2.meshes.xml", "s_fishka6",
         "dataepisode_08_01/data/textures/b6mg2_rim_fixed.tga"},
        {"dataepisode_08_01/data/models/e8back_18.meshes.xml", "s_alfa",
         "dataepisode_08_01/data/textures/b18r1_frame.tga"},
        {"dataepisode_08_01/data/models/e8back_8_hog.meshes.xml", "s_e8b8back_mebel",
         "dataepisode_08_01/data/textures/b8hog_reg1_mebel.tga"},
        {"dataepisode_08_01/data/models/e8back_7_mg.meshes.xml", "Model_Name",
         "dataepisode_08_01/data/textures/b7mg_frame.tga"},
        {"dataepisode_08_01/data/models/e8back_22_mg.meshes.xml", "d_listoshek28ten_01",
         "dataepisode_08_01/data/textures/b22mg_leaves.tga"},
        {"data/models/e8back_32_mg.meshes.xml", "s_mebel", "data/textures/b32mg_frame.tga"},
        {"dataepisode_08_01/data/models/demo_hog.meshes.xml", "shelf_frame",
         "dataepisode_08_01/data/textures/demo_shelf_frame.tga"},
    };
    for (const SCase& c : cases)
    {
        SCOPED_TRACE(c.model);
        // The picture as the picture writer stores it: 18 bytes of header, then 32-bit texels from the top row.
        const std::string tga = ReadText(kRoot / c.picture);
        ASSERT_GE(tga.size(), 18u) << c.picture;
        const int width = static_cast<uint8_t>(tga[12]) | (static_cast<uint8_t>(tga[13]) << 8);
        const int height = static_cast<uint8_t>(tga[14]) | (static_cast<uint8_t>(tga[15]) << 8);
        ASSERT_EQ(tga[16], 32) << c.picture;
        ASSERT_NE(tga[17] & 0x20, 0) << c.picture << ": rows from the bottom";
        ASSERT_EQ(tga.size(), 18u + static_cast<size_t>(width) * height * 4) << c.picture;
        const auto alpha = [&](int x, int y) { return static_cast<uint8_t>(tga[18 + (y * width + x) * 4 + 3]); };

        const std::vector<SRect> quads =
            Quads(ReadText(std::filesystem::path(QOR_DEMO_RECIPES_DIR) / c.recipe), c.model, width, height);
        ASSERT_GE(quads.size(), 2u) << c.recipe << ": not drawn as strips";
        for (size_t i = 0; i < quads.size(); ++i)
        {
            for (size_t j = i + 1; j < quads.size(); ++j)
            {
                const SRect& a = quads[i];
                const SRect& b = quads[j];
                EXPECT_FALSE(std::min(a.x1, b.x1) > std::max(a.x0, b.x0) && std::min(a.y1, b.y1) > std::max(a.y0, b.y0))
                    << "strips " << i << " and " << j << " overlap";
            }
        }
        int missed = 0;
        for (int y = 0; y < height; ++y)
        {
            for (int x = 0; x < width; ++x)
            {
                bool near = false;
                for (int dy = -kReach; dy <= kReach && !near; ++dy)
                {
                    for (int dx = -kReach; dx <= kReach && !near; ++dx)
                    {
                        const int sx = x + dx, sy = y + dy;
                        near = sx >= 0 && sy >= 0 && sx < width && sy < height && alpha(sx, sy) != 0;
                    }
                }
                const bool covered = std::any_of(quads.begin(), quads.end(),
                                                 [&](const SRect& q) { return Inside(q, x + 0.5, y + 0.5); });
                if (near && !covered && ++missed <= 3)
                {
                    ADD_FAILURE() << "texel (" << x << ", " << y << ") is within " << kReach
                                  << " of a drawn texel but under no strip";
                }
            }
        }
        EXPECT_EQ(missed, 0);
    }
}
