// Presenting on the OpenGL backend: every present reaches the screen by itself, and read-backs between frames still
// find the presented picture.
//
// SDL's offscreen windows are single-buffered, so a swap neither shows nor loses anything there. On that driver this
// program's windows pass for double-buffered ones: it answers the buffering query so, and after recording the
// picture each swap hands to the screen it leaves the back buffer as a double-buffered window may (here filled with
// magenta), before it passes the call on to SDL. On a window system's own double-buffered windows (SDL's x11 driver
// under a virtual X server, a CTest entry of its own) the swap is the window system's: only the picture is recorded,
// so that the GPU layer's rule for which swaps keep the back buffer meets the real one.

#include "GpuTestSupport.h"

#include "gpu/GpuGl.h"

#include <GL/gl.h>
#include <SDL2/SDL.h>
#include <dlfcn.h>

#include <cstring>
#include <vector>

using namespace qorplatform;

namespace gputest
{
namespace
{

struct SSwapWatch
{
    int swaps = 0;
    std::vector<SPixel> shown; // rows from the top
};

SSwapWatch g_Watch;

template <typename F> F Gl(const char* name)
{
    return reinterpret_cast<F>(SDL_GL_GetProcAddress(name));
}

// Whether the windows only pass for double-buffered ones (SDL's offscreen driver).
bool PretendDoubleBuffered()
{
    const char* driver = SDL_GetCurrentVideoDriver();
    return driver != nullptr && std::strcmp(driver, "offscreen") == 0;
}

void WatchSwap(SDL_Window* window)
{
    using GetIntegerv = void (*)(GLenum, GLint*);
    using GetFloatv = void (*)(GLenum, GLfloat*);
    using GetBooleanv = void (*)(GLenum, GLboolean*);
    using BindFramebuffer = void (*)(GLenum, GLuint);
    using ReadPixels = void (*)(GLint, GLint, GLsizei, GLsizei, GLenum, GLenum, void*);
    using ClearColor = void (*)(GLfloat, GLfloat, GLfloat, GLfloat);
    using ColorMask = void (*)(GLboolean, GLboolean, GLboolean, GLboolean);
    using Clear = void (*)(GLbitfield);
    int width = 0, height = 0;
    SDL_GL_GetDrawableSize(window, &width, &height);
    GLint read = 0, draw = 0;
    GLfloat clear[4] = {};
    GLboolean mask[4] = {};
    Gl<GetIntegerv>("glGetIntegerv")(GL_READ_FRAMEBUFFER_BINDING, &read);
    Gl<GetIntegerv>("glGetIntegerv")(GL_DRAW_FRAMEBUFFER_BINDING, &draw);
    Gl<GetFloatv>("glGetFloatv")(GL_COLOR_CLEAR_VALUE, clear);
    Gl<GetBooleanv>("glGetBooleanv")(GL_COLOR_WRITEMASK, mask);
    std::vector<SPixel> rows(static_cast<size_t>(width) * height);
    Gl<BindFramebuffer>("glBindFramebuffer")(GL_FRAMEBUFFER, 0);
    Gl<ReadPixels>("glReadPixels")(0, 0, width, height, GL_BGRA, GL_UNSIGNED_BYTE, rows.data());
    g_Watch.shown.resize(rows.size());
    for (int y = 0; y < height; ++y)
    {
        std::copy_n(rows.begin() + static_cast<ptrdiff_t>(height - 1 - y) * width, width,
                    g_Watch.shown.begin() + static_cast<ptrdiff_t>(y) * width);
    }
    ++g_Watch.swaps;
    if (PretendDoubleBuffered())
    {
        Gl<ColorMask>("glColorMask")(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
        Gl<ClearColor>("glClearColor")(1.0f, 0.0f, 1.0f, 1.0f);
        Gl<Clear>("glClear")(GL_COLOR_BUFFER_BIT);
        Gl<ColorMask>("glColorMask")(mask[0], mask[1], mask[2], mask[3]);
        Gl<ClearColor>("glClearColor")(clear[0], clear[1], clear[2], clear[3]);
    }
    Gl<BindFramebuffer>("glBindFramebuffer")(GL_READ_FRAMEBUFFER, static_cast<GLuint>(read));
    Gl<BindFramebuffer>("glBindFramebuffer")(GL_DRAW_FRAMEBUFFER, static_cast<GLuint>(draw));
}

const SPixel kShownRed{0, 0, 255, 255};
const SPixel kShownGreen{0, 255, 0, 255};
const SPixel kShownBlue{255, 0, 0, 255};

} // namespace
} // namespace gputest

// Every swap of this program's windows comes here first.
extern "C" void SDL_GL_SwapWindow(SDL_Window* window)
{
    static const auto real = reinterpret_cast<void (*)(SDL_Window*)>(dlsym(RTLD_NEXT, "SDL_GL_SwapWindow"));
    gputest::WatchSwap(window);
    if (real != nullptr)
    {
        real(window);
    }
}

extern "C" int SDL_GL_GetAttribute(SDL_GLattr attribute, int* value)
{
    static const auto real = reinterpret_cast<int (*)(SDL_GLattr, int*)>(dlsym(RTLD_NEXT, "SDL_GL_GetAttribute"));
    if (attribute == SDL_GL_DOUBLEBUFFER && value != nullptr && gputest::PretendDoubleBuffered())
    {
        *value = 1;
        return 0;
    }
    return real != nullptr ? real(attribute, value) : -1;
}

namespace gputest
{

TEST_F(GpuTest, EveryPresentIsShownAtOnceAndReadBacksKeepThePresentedPicture)
{
    // A frame presented with nothing drawn after it (a loading screen before a long load) is on the screen.
    UseColorShaders();
    Clear(0, 0, 1, 1);
    DrawColored({-1, 1, 0.5f, 1, 0, 0, 1, 0, 1, 0.5f, 1, 0, 0, 1, 0,  0, 0.5f, 1, 0, 0, 1,
                 -1, 1, 0.5f, 1, 0, 0, 1, 0, 0, 0.5f, 1, 0, 0, 1, -1, 0, 0.5f, 1, 0, 0, 1});
    const int before = g_Watch.swaps;
    ASSERT_EQ(m_pSwapChain->Present(0, 0), kGpuOk);
    ASSERT_EQ(g_Watch.swaps, before + 1);
    ASSERT_EQ(g_Watch.shown.size(), static_cast<size_t>(kSize * kSize));
    EXPECT_TRUE(Near(At(g_Watch.shown, 8, 8), kShownRed));
    EXPECT_TRUE(Near(At(g_Watch.shown, 56, 56), kShownBlue));
    // The swap left the window's back buffer undefined; a read-back (a screenshot) still gives the presented frame.
    std::vector<SPixel> pixels = ReadBack();
    EXPECT_TRUE(Near(At(pixels, 8, 8), kShownRed));
    EXPECT_TRUE(Near(At(pixels, 56, 56), kShownBlue));
    // Presenting again without drawing shows the same frame, not what the swap left behind.
    ASSERT_EQ(m_pSwapChain->Present(0, 0), kGpuOk);
    ASSERT_EQ(g_Watch.swaps, before + 2);
    EXPECT_TRUE(Near(At(g_Watch.shown, 8, 8), kShownRed));
    EXPECT_TRUE(Near(At(g_Watch.shown, 56, 56), kShownBlue));
    // A test present shows nothing.
    ASSERT_EQ(m_pSwapChain->Present(0, kGpuPresentTest), kGpuOk);
    EXPECT_EQ(g_Watch.swaps, before + 2);

    // The next frame is read back as it is drawn, and shown by its own present.
    Clear(0, 1, 0, 1);
    EXPECT_TRUE(Near(At(ReadBack(), 8, 8), kShownGreen));
    ASSERT_EQ(m_pSwapChain->Present(0, 0), kGpuOk);
    EXPECT_EQ(g_Watch.swaps, before + 3);
    EXPECT_TRUE(Near(At(g_Watch.shown, 8, 8), kShownGreen));
    EXPECT_TRUE(Near(At(ReadBack(), 56, 56), kShownGreen));
}

// A present copies the window's back buffer for later read-backs unless the swap is known to leave it as it was.
TEST(GpuPresentKeep, OnlySingleBufferedSurfacesAndTheSoftwareRasterisersOnX11KeepTheBackBuffer)
{
    struct SCase
    {
        bool doubleBuffered;
        const char* driver;
        const char* renderer;
        bool keeps;
    };
    const SCase cases[] = {
        {false, "offscreen", "llvmpipe (LLVM 15.0.6, 256 bits)", true},
        {false, nullptr, nullptr, true},
        {true, "x11", "llvmpipe (LLVM 15.0.6, 256 bits)", true},
        {true, "x11", "softpipe", true},
        {true, "wayland", "llvmpipe (LLVM 15.0.6, 256 bits)", false},
        {true, "offscreen", "llvmpipe (LLVM 15.0.6, 256 bits)", false},
        {true, "x11", "Mesa Intel(R) UHD Graphics 620 (KBL GT2)", false},
        {true, "x11", "zink (llvmpipe (LLVM 15.0.6, 256 bits))", false},
        {true, "x11", nullptr, false},
        {true, nullptr, "llvmpipe", false},
    };
    for (const SCase& c : cases)
    {
        EXPECT_EQ(GlSwapKeepsBackBuffer(c.doubleBuffered, c.driver, c.renderer), c.keeps)
            << c.doubleBuffered << " " << (c.driver ? c.driver : "(null)") << " "
            << (c.renderer ? c.renderer : "(null)");
    }
}

TEST_F(GpuTest, DisplayModesAreSdlsSizesEachWithARefreshRate)
{
    std::shared_ptr<CGpuAdapter> adapter;
    std::shared_ptr<CGpuOutput> output;
    ASSERT_EQ(GetGpuPlatform()->EnumAdapters(0, adapter), kGpuOk);
    ASSERT_EQ(adapter->EnumOutputs(0, output), kGpuOk);
    uint32_t count = 0;
    ASSERT_EQ(output->GetDisplayModeList(EGpuFormat::B8G8R8A8Unorm, 0, count, nullptr), kGpuOk);
    ASSERT_EQ(static_cast<int>(count), SDL_GetNumDisplayModes(0));
    ASSERT_GT(count, 0u);
    std::vector<SGpuModeDesc> modes(count);
    ASSERT_EQ(output->GetDisplayModeList(EGpuFormat::B8G8R8A8Unorm, 0, count, modes.data()), kGpuOk);
    for (uint32_t i = 0; i < count; ++i)
    {
        SDL_DisplayMode mode;
        ASSERT_EQ(SDL_GetDisplayMode(0, static_cast<int>(i), &mode), 0);
        EXPECT_EQ(modes[i].width, static_cast<uint32_t>(mode.w));
        EXPECT_EQ(modes[i].height, static_cast<uint32_t>(mode.h));
        // A rate SDL cannot tell (0, as virtual servers report) still makes the mode one the engine takes.
        EXPECT_EQ(modes[i].refreshNumerator, mode.refresh_rate > 0 ? static_cast<uint32_t>(mode.refresh_rate) : 60u);
        EXPECT_EQ(modes[i].refreshDenominator, 1u);
    }
}

} // namespace gputest
