#pragma once
// The cursor tests' fixture: the recording object renderer (full screen or windowed as the test says), a
// mouse that the test moves and that remembers where the cursor warped it, a client rectangle the test chooses,
// cursor textures written below the resources root, and a second root "cur" holding "data\cursors\cursors.xml".

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "ObjectMeshSupport.h"
#include "engine/font/FontFixture.h"
#include "objects/MouseCursor.h"
#include "objects/ObjectInput.h"
#include "resources/BaseResourcesManager.h"
#include "support/TempDir.h"

namespace objtest
{

class CCursorMouse : public qorcore::CBaseInputMouse
{
public:
    CCursorMouse() { qorgame::SetObjectMouse(this); }
    ~CCursorMouse() override { qorgame::SetObjectMouse(nullptr); }
    qormath::Vec3<float> GetMousePositionf() override { return position; }
    float GetRadiusTouchPick() override { return radius; }
    void SetPosition(const qormath::Vec2<float>& p) override
    {
        position = qormath::Vec3<float>(p.x, p.y, 0.0f);
        ++warps;
    }
    void SetPosition(const qormath::Vec3<float>& p) override { SetPosition(qormath::Vec2<float>(p.x, p.y)); }
    bool IsCursorInWindow() override { return true; }

    qormath::Vec3<float> position;
    float radius = 20.0f;
    int warps = 0;
};

class CCursorRecorder : public CRecordingObjectRenderSystem
{
public:
    bool GetFullScreen() override { return fullScreen; }
    bool fullScreen = false;
};

class CursorTest : public ObjectMeshTest
{
protected:
    std::unique_ptr<qorcore::CRenderSystemWinClassic> MakeRenderSystem() override
    {
        return std::make_unique<CCursorRecorder>();
    }
    void SetUp() override
    {
        ObjectMeshTest::SetUp();
        qormath::Rect2<int> client;
        qorgame::SetObjectClientRect(&client);
        // Two strips of 4 frames of 16 x 8 pixels, and a single picture.
        Write("game/strip.tga", fonttest::Tga(64, 8));
        Write("game/one.tga", fonttest::Tga(10, 20));
        std::filesystem::create_directories(dir / "cur/data/cursors");
        qorfile::CGlobalResourcesManagerGetInstance()->PushFolderResources(dir.Wide("cur").c_str(),
                                                                           qorfile::RESOURCE_ALL);
    }
    void TearDown() override
    {
        qorgame::SetObjectClientRect(nullptr);
        ObjectMeshTest::TearDown();
    }
    void Write(const std::string& path, const std::string& bytes)
    {
        std::filesystem::create_directories(std::filesystem::path(dir / path).parent_path());
        ASSERT_TRUE(qortest::WriteFileBytes(dir / path, bytes));
        qorfile::CGlobalResourcesManagerGetInstance()->ClearCache();
    }
    // Writes the cursors file where the game looks for it and loads it.
    bool LoadCursors(qorgame::CMouseCursor& cursor, const std::string& xml)
    {
        Write("cur/data/cursors/cursors.xml", xml);
        return cursor.Load(L"data\\cursors\\cursors.xml");
    }
    void SetClient(int left, int top)
    {
        qormath::Rect2<int> client;
        client.left = left;
        client.top = top;
        qorgame::SetObjectClientRect(&client);
    }
    CCursorRecorder& Cursors() { return static_cast<CCursorRecorder&>(*rs); }

    CCursorMouse mouse;
};

// One named cursor of one texture frame.
inline std::string GameCursor(const std::string& name, const std::string& file = "one.tga",
                              const std::string& child = "Cursor")
{
    return "<GameCursor Name=\"" + name + "\"><" + child + "><Texture File=\"" + file + "\"/></" + child +
           "></GameCursor>";
}

} // namespace objtest
