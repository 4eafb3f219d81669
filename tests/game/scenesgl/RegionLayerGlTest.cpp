// The region layer's own pieces on the offscreen GL context: a model and a pick mesh loaded by name follow the
// scene's world matrix (as the puzzle frame keeps them, while the class keeps them), the model fades with the record
// it is drawn at, and missing names give nothing but a logged error. The view puts x across and z up the screen, one
// unit a pixel, the origin in the middle of 32 x 32 pixels.

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "MeshWriter.h"
#include "objects/GeometryMath.h"
#include "objects/StaticObject3D.h"
#include "objects/TriangleObject3D.h"
#include "scenes/RegionPuzzleLevel.h"
#include "support/GlRenderSystem.h"
#include "support/GlTestWindow.h"
#include "support/LogCapture.h"
#include "support/PointModel.h"
#include "support/SolidTga.h"

namespace
{

using qortest::SPixel;

// A region whose files are the test's own; the world matrix is set by hand as the region frame would set it.
class CRegionLayerProbe : public CRegionPuzzleLevel
{
public:
    CRegionLayerProbe()
    {
        m_sFileRender = L"layer.qorm";
        m_sFileTriangle = L"layer.qort";
    }
    void SetWorld(const qorgame::Mat4f& world) { m_matWorld = world; }
};

class RegionLayerGl : public qortest::GlRenderSystemTest
{
protected:
    static void SetUpTestSuite() { qortest::OpenHiddenWindow("Region layer test", "regionlayer", 32, 32, s_Window); }
    static void TearDownTestSuite() { qortest::CloseHiddenWindow("Region layer test", s_Window); }

    void SetUp() override
    {
        GlRenderSystemTest::SetUp();
        ASSERT_TRUE(qortest::WriteFileBytes(dir / "game/red.tga", qortest::SolidTga(4, 4, 0xFFFF0000u)));
        ASSERT_TRUE(qormeshwriter::WriteMeshFileTo(
            dir / "game/layer.qorm", qormeshwriter::EMeshFormat::Model,
            {qortest::TexturedRectangle("s_square", -4, 4, -4, 4, "red.tga"),
             qortest::TexturedRectangle("s_entry", -1, 1, -1, 1, "red.tga")}));
        ASSERT_TRUE(qormeshwriter::WriteMeshFileTo(
            dir / "game/layer.qort", qormeshwriter::EMeshFormat::Triangles,
            {qortest::PointModel("t_square", {{-4, 0, -4}, {4, 0, -4}, {4, 0, 4}, {-4, 0, 4}}, {0, 1, 2, 0, 2, 3})}));
        ASSERT_NO_FATAL_FAILURE(qortest::StartRenderSystem(rs, &s_Window, 32, 32));
        rs->SetColorClear(0xFF000000u);
    }

    // One frame of the model, read back and saved; the red channel at (x, z) of the view.
    std::function<int(int, int)> Draw(qorgame::CStaticObject3D& model, const char* png)
    {
        EXPECT_EQ(qortest::BeginTopDownFrame(rs, 32.0f), 1);
        model.Render();
        EXPECT_EQ(rs->GetDevice()->GetLastMessage(), "") << png;
        EXPECT_TRUE(rs->EndRender());
        uint32_t width = 0;
        uint32_t height = 0;
        pixels = qortest::ReadBackAndSave(rs, png, width, height);
        return [this, width](int x, int z)
        { return pixels.empty() ? -1 : pixels[static_cast<size_t>(16 - z) * width + static_cast<size_t>(16 + x)].r; };
    }

    static qorplatform::WindowHandle s_Window;
    std::vector<SPixel> pixels;
};

qorplatform::WindowHandle RegionLayerGl::s_Window = qorplatform::WindowHandle::None;

} // namespace

TEST_F(RegionLayerGl, OwnPiecesFollowTheWorldMatrixAndMissingNamesGiveNothing)
{
    CRegionLayerProbe region;
    region.SetWorld(qorgame::TranslationMatrix({8.0f, 0.0f, 0.0f}));
    std::shared_ptr<qorgame::CStaticObject3D> model = region.LoadOwnModel(L"s_square");
    std::shared_ptr<qorgame::CTriangleObject3D> pick = region.LoadOwnPick(L"t_square");
    ASSERT_NE(model, nullptr);
    ASSERT_NE(pick, nullptr);
    EXPECT_FALSE(model->GetRender2D()) << "own models are drawn in 3D";
    EXPECT_EQ(region.OwnPieceCount(), 2u);

    // Loaded after the matrix was set, the pieces take it at once.
    auto shifted = Draw(*model, "regionlayer_shifted.png");
    EXPECT_GT(shifted(8, 0), 200);
    EXPECT_LT(shifted(-2, 0), 30);
    EXPECT_TRUE(pick->PickOrthoPointY({8.0f, 0.0f, 0.0f}, 0));

    // The scene's matrix changes (a scroll, the region frame's zoom): applying it carries the own pieces along.
    region.SetWorld(qorgame::TranslationMatrix({-8.0f, 0.0f, 0.0f}));
    region.ApplyWorldMatrix();
    auto back = Draw(*model, "regionlayer_back.png");
    EXPECT_GT(back(-8, 0), 200);
    EXPECT_LT(back(8, 0), 30);
    EXPECT_TRUE(pick->PickOrthoPointY({-8.0f, 0.0f, 0.0f}, 0));
    EXPECT_FALSE(pick->PickOrthoPointY({8.0f, 0.0f, 0.0f}, 0));

    // Forgotten pieces keep the matrix they had.
    region.ForgetOwnPieces();
    region.SetWorld(qorgame::TranslationMatrix({8.0f, 0.0f, 0.0f}));
    region.ApplyWorldMatrix();
    EXPECT_TRUE(pick->PickOrthoPointY({-8.0f, 0.0f, 0.0f}, 0));

    // A missing name, a missing file and a null name give null; the first two are logged.
    qortest::LogCapture log;
    EXPECT_EQ(region.LoadOwnModel(L"s_absent"), nullptr);
    EXPECT_EQ(region.LoadOwnPick(L"t_square", L"absent.qort"), nullptr);
    EXPECT_EQ(region.LoadOwnModel(nullptr), nullptr);
    EXPECT_EQ(CRegionPuzzleLevel::LoadOwnPoints(nullptr, L"p_any"), nullptr);
    EXPECT_EQ(region.OwnPieceCount(), 0u) << "nothing that failed is kept";
    const std::string errors = qortest::ErrorLines(log.Text());
    EXPECT_NE(errors.find("s_absent"), std::string::npos) << errors;
    EXPECT_NE(errors.find("absent.qort"), std::string::npos) << errors;
}

TEST_F(RegionLayerGl, PiecesAreFollowedWhileTheClassKeepsThemOnceEachAndAgainAtAStart)
{
    CRegionLayerProbe region;
    region.SetWorld(qorgame::TranslationMatrix({8.0f, 0.0f, 0.0f}));
    std::shared_ptr<qorgame::CTriangleObject3D> kept = region.LoadOwnPick(L"t_square");
    std::shared_ptr<qorgame::CTriangleObject3D> dropped = region.LoadOwnPick(L"t_square");
    // A piece the class made itself takes the matrix when handed in; handed in again at a later start it stands
    // in the list once.
    auto made = std::make_shared<qorgame::CTriangleObject3D>();
    ASSERT_TRUE(made->LoadModel(L"layer.qort", L"t_square", CRegionPuzzleLevel::kOwnPickFlags));
    EXPECT_EQ(region.TrackOwnPiece(made), made);
    EXPECT_TRUE(made->PickOrthoPointY({8.0f, 0.0f, 0.0f}, 0));
    region.TrackOwnPiece(made);
    EXPECT_EQ(region.TrackOwnPiece(std::shared_ptr<qorgame::CTriangleObject3D>()), nullptr);
    EXPECT_EQ(region.OwnPieceCount(), 3u);

    // The frame does not keep a piece alive: one the class lets go (an earlier start's) is no longer counted.
    ASSERT_NE(dropped, nullptr);
    dropped.reset();
    EXPECT_EQ(region.OwnPieceCount(), 2u);
    region.SetWorld(qorgame::TranslationMatrix({-8.0f, 0.0f, 0.0f}));
    region.ApplyWorldMatrix();
    ASSERT_NE(kept, nullptr);
    EXPECT_TRUE(kept->PickOrthoPointY({-8.0f, 0.0f, 0.0f}, 0));

    // A new visit starts from its own matrix; the start hands it to pieces kept from before.
    region.SetWorld(qorgame::TranslationMatrix({8.0f, 0.0f, 0.0f}));
    EXPECT_TRUE(region.OnAction(L"a_back_start", 0));
    EXPECT_TRUE(kept->PickOrthoPointY({8.0f, 0.0f, 0.0f}, 0));
    EXPECT_TRUE(made->PickOrthoPointY({8.0f, 0.0f, 0.0f}, 0));
}

TEST_F(RegionLayerGl, PiecesFadeWithTheirEntry)
{
    CRegionLayerProbe region;
    region.SetWorld(qorgame::IdentityMatrix());
    std::shared_ptr<qorgame::CStaticObject3D> entryModel = region.LoadOwnModel(L"s_entry");
    std::shared_ptr<qorgame::CStaticObject3D> model = region.LoadOwnModel(L"s_square");
    ASSERT_NE(entryModel, nullptr);
    ASSERT_NE(model, nullptr);
    SBackObject entry;
    EXPECT_FLOAT_EQ(CRegionPuzzleLevel::EntryAlpha(entry), 1.0f) << "a record without a model";
    entry.m_pModel = entryModel.get();
    entryModel->SetAlpha(0.5f);
    EXPECT_FLOAT_EQ(CRegionPuzzleLevel::EntryAlpha(entry), 0.5f);

    // The region opening: its pieces drawn with the entry's alpha blend into the black behind.
    model->SetAlpha(CRegionPuzzleLevel::EntryAlpha(entry));
    auto half = Draw(*model, "regionlayer_half.png");
    EXPECT_NEAR(half(0, 0), 128, 24);
}
