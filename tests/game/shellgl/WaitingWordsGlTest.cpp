// The hint and skip buttons' words while they wait, in every language, drawn on Mesa's software renderer at the
// sizes the panel draws them (the interface scaled to fit the design screen's 1366 x 768 units into the window): an
// 800 x 600 window (0.59 pixels a unit), a 960 x 600 one (0.78) and a 1280 x 800 one (0.94), each at eight sub-pixel
// places. Every stroke of the word's picture (a run of inked columns, such as the i's stem) must show on screen at a
// quarter of the word's brightest at least (a stroke a pixel thin at 800 x 600 stands at a third or more): a picture
// drawn at less than half its size let the i's fall between the samples, down to a tenth ("Überspr ngen"). The
// frames are written as PNG files.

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

TEST_F(WaitingWordsGl, EveryStrokeOfTheWaitingWordsShowsAtEveryPanelSize)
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
        for (const char* name : {"gp_hint_idle.tga", "gp_skip_idle.tga"})
        {
            const std::filesystem::path file = root / "localization" / language / "textures" / name;
            const SPictureAlpha picture = ReadAlpha(file);
            ASSERT_GT(picture.width, 0) << file;
            const std::vector<std::array<int, 2>> strokes =
                Strokes(picture, static_cast<int>(kIconUnits * picture.width / kModelWidth));
            ASSERT_GE(strokes.size(), 3u) << file;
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
                                            std::string(name).substr(3, 4) + "-" + size.view + ".png";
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
                    const int wordBrightest = brightest(strokes.front()[0], strokes.back()[1]);
                    ASSERT_GT(wordBrightest, 150) << "no word drawn";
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
