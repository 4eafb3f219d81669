// The hint and skip buttons' words while they wait, in every language, drawn on Mesa's software renderer at the
// sizes the panel draws them (the interface scaled to fit the design screen's 1366 x 768 units into the window): an
// 800 x 600 window (0.59 pixels a unit), a 960 x 600 one (0.78) and a 1280 x 800 one (0.94), each at eight sub-pixel
// places. Every stroke of the word's picture (a run of inked columns, such as the i's stem) must show on screen at a
// quarter of the word's brightest at least (a stroke a pixel thin at 800 x 600 stands at a third or more): a picture
// drawn at less than half its size let the i's fall between the samples, down to a tenth ("Überspr ngen"). Every mark
// (an i's dot, an umlaut's dot) stays apart from its letter and its twin. The ready buttons' words are pictures of the
// same recipe in the ready captions' colour and are checked alike. The frames are written as PNG files.

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "MeshWriter.h"
#include "mesh/MeshManagedInfo.h"
#include "objects/StaticObject3D.h"
#include "support/DemoGame.h"
#include "support/GlRenderSystem.h"
#include "support/GlTestWindow.h"
#include "support/PointModel.h"

namespace
{

using qortest::SPixel;

constexpr int kTarget = 256;
// The buttons' waiting models, 183 by 33 units; their icon fills the first 30 units.
constexpr float kModelWidth = 183.0f;
constexpr float kModelHeight = 33.0f;
constexpr float kIconUnits = 32.0f;

// A 32-bit top-left picture as the picture writer makes it: its size and each pixel's alpha.
struct SPictureAlpha
{
    int width = 0;
    int height = 0;
    std::vector<uint8_t> alpha;
};

SPictureAlpha ReadAlpha(const std::filesystem::path& file)
{
    std::ifstream in(file, std::ios::binary);
    const std::string data((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    SPictureAlpha picture;
    if (data.size() < 18 || data[2] != 2 || static_cast<uint8_t>(data[16]) != 32)
    {
        return picture;
    }
    picture.width = static_cast<uint8_t>(data[12]) | (static_cast<uint8_t>(data[13]) << 8);
    picture.height = static_cast<uint8_t>(data[14]) | (static_cast<uint8_t>(data[15]) << 8);
    const size_t first = 18 + static_cast<uint8_t>(data[0]);
    if (data.size() < first + static_cast<size_t>(picture.width) * picture.height * 4)
    {
        return SPictureAlpha{};
    }
    for (size_t i = 0; i < static_cast<size_t>(picture.width) * picture.height; ++i)
    {
        picture.alpha.push_back(static_cast<uint8_t>(data[first + i * 4 + 3]));
    }
    return picture;
}

// The word's strokes: runs of columns right of `fromColumn` whose strongest pixel is at least half opaque.
std::vector<std::array<int, 2>> Strokes(const SPictureAlpha& picture, int fromColumn)
{
    std::vector<std::array<int, 2>> runs;
    for (int x = fromColumn; x < picture.width; ++x)
    {
        uint8_t strongest = 0;
        for (int y = 0; y < picture.height; ++y)
        {
            strongest = std::max(strongest, picture.alpha[static_cast<size_t>(y) * picture.width + x]);
        }
        if (strongest < 128)
        {
            continue;
        }
        if (!runs.empty() && runs.back()[1] == x - 1)
        {
            runs.back()[1] = x;
        }
        else
        {
            runs.push_back({x, x});
        }
    }
    return runs;
}

// A part of the word's picture: a 4-connected patch of pixels at least a quarter opaque, its box in picture pixels.
struct SInkPatch
{
    int x0 = 0, x1 = 0, y0 = 0, y1 = 0, pixels = 0;
};

std::vector<SInkPatch> InkPatches(const SPictureAlpha& picture, int fromColumn)
{
    std::vector<SInkPatch> patches;
    std::vector<int> seen(picture.alpha.size(), 0);
    const auto inked = [&](int x, int y)
    {
        return x >= fromColumn && x < picture.width && y >= 0 && y < picture.height &&
               picture.alpha[static_cast<size_t>(y) * picture.width + x] >= 64;
    };
    for (int y = 0; y < picture.height; ++y)
    {
        for (int x = fromColumn; x < picture.width; ++x)
        {
            if (!inked(x, y) || seen[static_cast<size_t>(y) * picture.width + x] != 0)
            {
                continue;
            }
            SInkPatch patch{x, x, y, y, 0};
            std::vector<std::array<int, 2>> open = {{x, y}};
            seen[static_cast<size_t>(y) * picture.width + x] = 1;
            while (!open.empty())
            {
                const auto [px, py] = open.back();
                open.pop_back();
                ++patch.pixels;
                patch.x0 = std::min(patch.x0, px);
                patch.x1 = std::max(patch.x1, px);
                patch.y0 = std::min(patch.y0, py);
                patch.y1 = std::max(patch.y1, py);
                for (const auto& [dx, dy] : {std::array<int, 2>{1, 0}, {-1, 0}, {0, 1}, {0, -1}})
                {
                    const int nx = px + dx;
                    const int ny = py + dy;
                    if (inked(nx, ny) && seen[static_cast<size_t>(ny) * picture.width + nx] == 0)
                    {
                        seen[static_cast<size_t>(ny) * picture.width + nx] = 1;
                        open.push_back({nx, ny});
                    }
                }
            }
            patches.push_back(patch);
        }
    }
    return patches;
}

// A letter's mark (an i's dot, one of an umlaut's dots) and the part of the word beside it, a few pixels apart
// across `across` (0: side by side, 1: one above the other), overlapping along the other axis.
struct SMarkGap
{
    SInkPatch mark, other;
    int across = 0;
};

// A mark is a small patch wholly above the small letters' tops (the middle top row of the larger patches), so that a
// thin piece of a letter that the threshold cuts off is none.
std::vector<SMarkGap> MarkGaps(const std::vector<SInkPatch>& patches)
{
    std::vector<int> tops;
    for (const SInkPatch& patch : patches)
    {
        if (patch.pixels > 12)
        {
            tops.push_back(patch.y0);
        }
    }
    std::sort(tops.begin(), tops.end());
    const int smallLetters = tops.empty() ? 0 : tops[tops.size() / 2];
    std::vector<SMarkGap> gaps;
    for (size_t m = 0; m < patches.size(); ++m)
    {
        const SInkPatch& mark = patches[m];
        if (mark.pixels > 12 || mark.y1 - mark.y0 > 3 || mark.x1 - mark.x0 > 3 || mark.y1 >= smallLetters)
        {
            continue;
        }
        for (size_t o = 0; o < patches.size(); ++o)
        {
            const SInkPatch& other = patches[o];
            if (o == m)
            {
                continue;
            }
            const bool rows = mark.y0 <= other.y1 && other.y0 <= mark.y1;
            const bool columns = mark.x0 <= other.x1 && other.x0 <= mark.x1;
            if (rows && other.x0 > mark.x1 && other.x0 - mark.x1 <= 4)
            {
                gaps.push_back({mark, other, 0});
            }
            if (columns && other.y0 > mark.y1 && other.y0 - mark.y1 <= 4)
            {
                gaps.push_back({mark, other, 1});
            }
        }
    }
    return gaps;
}

class WaitingWordsGl : public qortest::GlRenderSystemTest
{
protected:
    static void SetUpTestSuite()
    {
        qortest::OpenHiddenWindow("Waiting words test", "words", kTarget, kTarget, s_Window);
    }
    static void TearDownTestSuite() { qortest::CloseHiddenWindow("Waiting words test", s_Window); }

    static qorplatform::WindowHandle s_Window;
};

qorplatform::WindowHandle WaitingWordsGl::s_Window = qorplatform::WindowHandle::None;

} // namespace

TEST_F(WaitingWordsGl, EveryStrokeAndMarkOfTheWaitingAndReadyWordsShowsAtEveryPanelSize)
{
    const std::filesystem::path root = qortest::DataRootDir();
    ASSERT_FALSE(root.empty()) << "QOR_DATA_ROOT is not set";
    ASSERT_NO_FATAL_FAILURE(qortest::StartRenderSystem(rs, &s_Window, kTarget, kTarget));
    rs->SetColorClear(0xFF000000u);
    const struct
    {
        float pixelsPerUnit;
        const char* view;
    } sizes[] = {{800.0f / 1366.0f, "800x600"}, {600.0f / 768.0f, "960x600"}, {1280.0f / 1366.0f, "1280x800"}};
    int checked = 0;
    for (const char* language : {"en", "de"})
    {
        // The waiting words, then the ready buttons' words, which are drawn from the same recipe in the ready
        // captions' colour (the panel's font drew the ready captions and lost their marks at 800 x 600), and the
        // menu button's word, drawn alike (the font ran the German ü's dots into one bar on the u).
        for (const char* name : {"gp_hint_idle.tga", "gp_skip_idle.tga", "gp_hint_ready_word.tga",
                                 "gp_skip_ready_word.tga", "gp_menu_word.tga"})
        {
            const bool german = std::string(language) == "de";
            const bool menu = std::string(name) == "gp_menu_word.tga";
            const std::filesystem::path file = root / "localization" / language / "textures" / name;
            const SPictureAlpha picture = ReadAlpha(file);
            ASSERT_GT(picture.width, 0) << file;
            const std::vector<std::array<int, 2>> strokes =
                Strokes(picture, static_cast<int>(kIconUnits * picture.width / kModelWidth));
            ASSERT_GE(strokes.size(), 3u) << file;
            const std::vector<SMarkGap> marks =
                MarkGaps(InkPatches(picture, static_cast<int>(kIconUnits * picture.width / kModelWidth)));
            // Every hint and skip word has an i; the German words have two of them, or an umlaut's two dots beside
            // an i. The English menu word has no mark, the German one the ü's two dots.
            EXPECT_GE(marks.size(), german ? 2u : menu ? 0u : 1u) << file << ": a mark not found";
            // The picture under a name of its own, so that each language's copy is loaded anew.
            const std::string copy = std::string(language) + "_" + name;
            std::filesystem::copy_file(file, dir / ("game/" + copy), std::filesystem::copy_options::overwrite_existing);
            for (const auto& size : sizes)
            {
                for (const float shift : {0.0f, 0.125f, 0.25f, 0.375f, 0.5f, 0.625f, 0.75f, 0.875f})
                {
                    const std::string where = std::string(language) + " " + name + " " + size.view + " +" +
                                              std::to_string(shift).substr(0, 4);
                    SCOPED_TRACE(where);
                    const float width = kModelWidth * size.pixelsPerUnit;
                    const float height = kModelHeight * size.pixelsPerUnit;
                    const float left = -width / 2.0f + shift;
                    qormeshwriter::SModelDesc model = qortest::TexturedRectangle(
                        "Word", left, left + width, -height / 2.0f + shift, height / 2.0f + shift, copy.c_str());
                    model.subMeshes[0].alphaTexture = 1;
                    const std::string mesh = "wordBrightest" + std::to_string(checked) + ".qorm";
                    ASSERT_TRUE(qormeshwriter::WriteMeshFileTo(dir / ("game/" + mesh),
                                                               qormeshwriter::EMeshFormat::Model, {model}));
                    qorgame::CStaticObject3D word;
                    ASSERT_TRUE(word.LoadModel(std::wstring(mesh.begin(), mesh.end()).c_str(), L"Word",
                                               qorcore::MESH_LOAD_VERTEX | qorcore::MESH_LOAD_TEXTURE));
                    word.SetRender2D(false);
                    ASSERT_EQ(qortest::BeginTopDownFrame(rs, static_cast<float>(kTarget)), 1);
                    word.Render();
                    ASSERT_TRUE(rs->EndRender());
                    uint32_t frameWidth = 0;
                    uint32_t frameHeight = 0;
                    const std::string png = "waiting-word-" + std::string(language) + "-" +
                                            std::string(name).substr(3, std::string(name).find('.') - 3) + "-" + size.view + ".png";
                    const std::vector<SPixel> pixels = qortest::ReadBackAndSave(
                        rs, shift == 0.0f ? png.c_str() : "waiting-word-shifted.png", frameWidth, frameHeight);
                    ASSERT_EQ(frameWidth, static_cast<uint32_t>(kTarget));
                    word.Release(1);
                    ++checked;
                    // The brightest pixel of the screen columns over picture columns [from, to], across the word.
                    const auto brightest = [&](int from, int to)
                    {
                        const float columnWidth = width / static_cast<float>(picture.width);
                        const int x0 = static_cast<int>(kTarget / 2 + left + from * columnWidth);
                        const int x1 = static_cast<int>(kTarget / 2 + left + (to + 1) * columnWidth);
                        int best = 0;
                        for (int y = 0; y < kTarget; ++y)
                        {
                            for (int x = std::max(x0, 0); x <= std::min(x1, kTarget - 1); ++x)
                            {
                                const SPixel& p = pixels[static_cast<size_t>(y) * kTarget + x];
                                best = std::max(best, p.r + p.g + p.b);
                            }
                        }
                        return best;
                    };
                    // The screen pixel under a picture pixel's middle; the picture's top row is the model's top.
                    const auto screenX = [&](float column)
                    { return static_cast<int>(kTarget / 2 + left + (column + 0.5f) * width / picture.width); };
                    const auto screenY = [&](float row) {
                        return static_cast<int>(kTarget / 2 - (height / 2.0f + shift) +
                                                (row + 0.5f) * height / picture.height);
                    };
                    const auto at = [&](int x, int y)
                    {
                        const SPixel& p = pixels[static_cast<size_t>(std::clamp(y, 0, kTarget - 1)) * kTarget +
                                                 std::clamp(x, 0, kTarget - 1)];
                        return p.r + p.g + p.b;
                    };
                    const int wordBrightest = brightest(strokes.front()[0], strokes.back()[1]);
                    ASSERT_GT(wordBrightest, 150) << "no word drawn";
                    // Each mark stays apart from its neighbour on screen: between the two, along the line from one
                    // to the other, the ink falls to half of the fainter one's brightest at most (the German skip
                    // word's umlaut dots ran into one bar at 800 x 600: "Oberspringen").
                    for (const SMarkGap& gap : marks)
                    {
                        const bool sideBySide = gap.across == 0;
                        // The band both parts share, in screen pixels across the line.
                        const int from = sideBySide ? screenY(static_cast<float>(std::max(gap.mark.y0, gap.other.y0)))
                                                    : screenX(static_cast<float>(std::max(gap.mark.x0, gap.other.x0)));
                        const int to = sideBySide ? screenY(static_cast<float>(std::min(gap.mark.y1, gap.other.y1)))
                                                  : screenX(static_cast<float>(std::min(gap.mark.x1, gap.other.x1)));
                        const auto profile = [&](int along)
                        {
                            int best = 0;
                            for (int across = from - 1; across <= to + 1; ++across)
                            {
                                best = std::max(best, sideBySide ? at(along, across) : at(across, along));
                            }
                            return best;
                        };
                        const auto peak = [&](int a, int b)
                        {
                            int best = 0;
                            for (int along = std::min(a, b); along <= std::max(a, b); ++along)
                            {
                                best = std::max(best, profile(along));
                            }
                            return best;
                        };
                        const auto screen = [&](int picturePixel) {
                            return sideBySide ? screenX(static_cast<float>(picturePixel))
                                              : screenY(static_cast<float>(picturePixel));
                        };
                        const int markEnd = sideBySide ? gap.mark.x1 : gap.mark.y1;
                        const int otherStart = sideBySide ? gap.other.x0 : gap.other.y0;
                        const int markPeak = peak(screen(sideBySide ? gap.mark.x0 : gap.mark.y0), screen(markEnd));
                        const int otherPeak = peak(screen(otherStart), screen(otherStart + 1));
                        int valley = std::min(markPeak, otherPeak);
                        for (int along = screen(markEnd); along <= screen(otherStart); ++along)
                        {
                            valley = std::min(valley, profile(along));
                        }
                        // The mark shows at all, as a stroke does: a dot one picture row tall fell between
                        // the samples at 800 x 600 where the word stood (the German skip word's i in a region's
                        // panel kept a tenth of its stem: "Überspr|ngen").
                        EXPECT_GE(markPeak * 4, wordBrightest)
                            << "the mark at picture pixels (" << gap.mark.x0 << ", " << gap.mark.y0
                            << ") fades out: " << markPeak << ", the word's brightest " << wordBrightest;
                        EXPECT_LE(valley * 2, std::min(markPeak, otherPeak))
                            << "the mark at picture pixels (" << gap.mark.x0 << ", " << gap.mark.y0 << ") runs into "
                            << (sideBySide ? "the part right of it" : "the part below it") << " (" << gap.other.x0
                            << ", " << gap.other.y0 << "): between them " << valley << ", the mark " << markPeak
                            << ", the other " << otherPeak;
                    }
                    for (const auto& stroke : strokes)
                    {
                        EXPECT_GE(brightest(stroke[0], stroke[1]), wordBrightest / 4)
                            << "the stroke of picture columns " << stroke[0] << " to " << stroke[1]
                            << " fades out (the word's brightest " << wordBrightest << ")";
                    }
                }
            }
        }
    }
}
