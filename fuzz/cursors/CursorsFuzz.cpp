// Cursors files: the input is the game's "data\cursors\cursors.xml", loaded by a mouse cursor over the platform
// render system on the null GPU layer, with a strip texture, a single texture (no mesh: model frames fail to load) and
// the font "Mono" beside it. The loaded cursor then runs a few frames as the application runs it: the names the samples
// use are set, stacked on top and under, deleted; the pointer moves in and out of the window (or is clamped in full
// screen); hint texts are set by name, by index and at scene points; the frames advance and everything is drawn,
// with the touch circle and the system-cursor mode as picked; the cursor is copied and released. The first byte
// picks full screen (bit 0), the touch circle (bit 1), the system-cursor mode (bit 2) and restarts (bit 3).
#include <cstdint>
#include <string>

#include "engine/font/FontFixture.h"
#include "engine/objects/ScriptedMouse.h"
#include "objects/MouseCursor.h"
#include "objects/ObjectInput.h"
#include "resources/BaseResourcesManager.h"
#include "support/FontRenderSystem.h"
#include "support/FuzzSupport.h"

namespace
{

void RunFrames(qorgame::CMouseCursor& cursor, objtest::CScriptedMouse& mouse, uint8_t pick)
{
    const wchar_t* const names[] = {L"cur_def", L"busy", L"sys", L"hand", L"a", L"x"};
    const float points[][2] = {{5, 5}, {-20, 30}, {60, 40}, {64, 48}, {63, 47}, {200, -3}};
    const bool restart = (pick & 8) != 0;
    cursor.SetVisible(true);
    cursor.SetWindowsCursor((pick & 4) != 0);
    for (int frame = 0; frame < 12; ++frame)
    {
        const wchar_t* name = names[frame % 6];
        mouse.position = qormath::Vec3<float>(points[frame % 6][0], points[frame % 6][1], 0.0f);
        cursor.SetRenderCursor(L"cur_def", restart);
        cursor.AddRenderCursorTop(name, restart);
        cursor.AddRenderCursorBottom(names[(frame + 1) % 6], !restart);
        cursor.UpdatePosition();
        if (frame % 5 == 4)
        {
            cursor.DelRenderCursor(name);
        }
        if (frame < 8)
        {
            cursor.SetHint(L"tip", frame < 4 ? L"abc" : L"a b\nc");
            cursor.SetHint(frame % 3, L"xyz");
            cursor.SetHint(qormath::Vec3<float>(frame * 10.0f, 5.0f, -frame * 3.0f), L"say", L"hello there", frame & 2,
                           frame & 8);
        }
        cursor.SetAlpha(frame * 0.2f - 0.3f);
        cursor.Update(0.04f * static_cast<float>(frame % 4));
        cursor.IsExistRenderCursorSystemState();
        cursor.Render();
        cursor.RenderHint();
        cursor.GetPosition3D(true);
    }
    cursor.SetPosition2D(10.5f, -2.5f, true);
    cursor.SetPosition3D(qormath::Vec3<float>(1.0f, 2.0f, 3.0f), true);
    cursor.ClearHint();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    qorfuzz::CInput input(data, size);
    const uint8_t pick = input.Byte();
    if (qorfuzz::WriteScratch("data/cursors/cursors.xml", input.Rest()).empty() ||
        qorfuzz::WriteScratch("strip.tga", fonttest::Tga(16, 4)).empty() ||
        qorfuzz::WriteScratch("one.tga", fonttest::Tga(3, 5)).empty())
    {
        return 0;
    }
    {
        qorfuzz::CFontRenderSystem rs(L"abcxyz helotr", (pick & 1) != 0);
        const std::string demo = std::string(qorfuzz::SourceDir()) + "/data";
        qorfile::CGlobalResourcesManagerGetInstance()->PushFolderResources(
            std::wstring(demo.begin(), demo.end()).c_str(), qorfile::RESOURCE_ALL);
        if (rs.Get() != nullptr)
        {
            qormath::Rect2<int> client;
            client.left = 4;
            client.top = 2;
            qorgame::SetObjectClientRect(&client);
            objtest::CScriptedMouse mouse;
            mouse.radius = 6.0f;
            qorgame::SetRenderCircleTouch((pick & 2) != 0);
            {
                qorgame::CMouseCursor cursor;
                cursor.Load(L"data\\cursors\\cursors.xml");
                RunFrames(cursor, mouse, pick);
                qorgame::CMouseCursor copy(cursor);
                copy.Update(0.1f);
                copy.Render();
                cursor.Release(0);
                copy.Render();
            }
            qorgame::SetRenderCircleTouch(false);
            qorgame::SetObjectClientRect(nullptr);
        }
    }
    qorfuzz::EndInput();
    return 0;
}
