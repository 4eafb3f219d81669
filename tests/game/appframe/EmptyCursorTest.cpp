#include <gtest/gtest.h>

#include <filesystem>

#include "AppFrameFixture.h"
#include "app/EmptyCursor.h"
#include "input/BaseInputMouse.h"
#include "objects/ObjectInput.h"
#include "support/RenderSystemFixture.h"

namespace
{
// A mouse that stands where the test puts it.
class COutsideMouse : public qorcore::CBaseInputMouse
{
public:
    COutsideMouse() { qorgame::SetObjectMouse(this); }
    ~COutsideMouse() override { qorgame::SetObjectMouse(nullptr); }
    qormath::Vec3<float> GetMousePositionf() override { return position; }
    void SetPosition(const qormath::Vec2<float>& p) override { position = qormath::Vec3<float>(p.x, p.y, 0.0f); }
    void SetPosition(const qormath::Vec3<float>& p) override { position = p; }
    bool IsCursorInWindow() override { return false; }

    qormath::Vec3<float> position;
};

class EmptyCursorTest : public qortest::RenderSystemTest
{
protected:
    void SetUp() override
    {
        qortest::RenderSystemTest::SetUp();
        std::filesystem::create_directories(dir / "game/data/cursors");
        ASSERT_TRUE(qortest::WriteFileBytes(dir / "game/data/cursors/cursors.xml",
                                            "<Cursors><GameCursor Name=\"cur_def\"><Cursor><Texture "
                                            "File=\"data\\cursors\\one.tga\"/></Cursor></GameCursor></Cursors>"));
        ASSERT_TRUE(qortest::WriteFileBytes(dir / "game/data/cursors/one.tga", apptest::TgaBytes(8, 8)));
        ASSERT_TRUE(rs->LoadRenderSettingsFromXml(L"Data/XML/BaseSettings_WinClassic.xml", true));
    }
    // Loads the cursor, puts it on the stack and shows it with the pointer outside the window; the draws of one
    // Render.
    size_t DrawsOutsideTheWindow(qorgame::CMouseCursor& cursor)
    {
        EXPECT_TRUE(cursor.Load(L"data\\cursors\\cursors.xml"));
        EXPECT_TRUE(cursor.SetRenderCursor(L"cur_def", false));
        cursor.SetVisible(true);
        cursor.SetPosition2D(100.0f, 100.0f, true);
        mouse.position = qormath::Vec3<float>(-50.0f, -50.0f, 0.0f);
        cursor.UpdatePosition();
        const size_t before = platform.journal->Count("Draw");
        EXPECT_TRUE(cursor.Render());
        return platform.journal->Count("Draw") - before;
    }

    COutsideMouse mouse;
};
} // namespace

TEST_F(EmptyCursorTest, DrawsWhereItWasPutWithThePointerOutsideTheWindow)
{
    qorgame::CMouseCursor engineCursor;
    EXPECT_EQ(DrawsOutsideTheWindow(engineCursor), 0u);
    EXPECT_FALSE(engineCursor.IsWindow());

    CEmptyCursor cursor;
    EXPECT_GT(DrawsOutsideTheWindow(cursor), 0u);
    EXPECT_TRUE(cursor.IsWindow());
    // It never follows the mouse.
    EXPECT_EQ(cursor.GetPosition2D(false).x, 100.0f);
    EXPECT_EQ(cursor.GetPosition2D(false).y, 100.0f);
    EXPECT_EQ(mouse.position.x, -50.0f);
    EXPECT_TRUE(rs->GetGlobalZEnable());

    cursor.SetVisible(false);
    const size_t before = platform.journal->Count("Draw");
    EXPECT_TRUE(cursor.Render());
    EXPECT_EQ(platform.journal->Count("Draw"), before);
}
