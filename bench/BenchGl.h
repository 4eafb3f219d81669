#pragma once
// The OpenGL entry points the benchmarks' plain-GL baselines call, loaded for the context current when Load runs
// (a CGlBaselineContext of their own), and the few steps every such baseline takes (compile a program, make a BGRA
// texture). Benchmarks only: the engine reaches OpenGL through the GPU layer alone.

#include <GL/glcorearb.h>

#include "gpu/GpuGlBaseline.h"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace qorbench
{

#define QOR_BENCH_GL_FUNCTIONS(X)                                                                                      \
    X(PFNGLVIEWPORTPROC, glViewport)                                                                                   \
    X(PFNGLSCISSORPROC, glScissor)                                                                                     \
    X(PFNGLENABLEPROC, glEnable)                                                                                       \
    X(PFNGLDISABLEPROC, glDisable)                                                                                     \
    X(PFNGLCLEARCOLORPROC, glClearColor)                                                                               \
    X(PFNGLCLEARPROC, glClear)                                                                                         \
    X(PFNGLBLENDFUNCPROC, glBlendFunc)                                                                                 \
    X(PFNGLDEPTHFUNCPROC, glDepthFunc)                                                                                 \
    X(PFNGLDEPTHMASKPROC, glDepthMask)                                                                                 \
    X(PFNGLCLEARDEPTHPROC, glClearDepth)                                                                               \
    X(PFNGLPIXELSTOREIPROC, glPixelStorei)                                                                             \
    X(PFNGLREADPIXELSPROC, glReadPixels)                                                                               \
    X(PFNGLGENBUFFERSPROC, glGenBuffers)                                                                               \
    X(PFNGLDELETEBUFFERSPROC, glDeleteBuffers)                                                                         \
    X(PFNGLBINDBUFFERPROC, glBindBuffer)                                                                               \
    X(PFNGLBUFFERDATAPROC, glBufferData)                                                                               \
    X(PFNGLBUFFERSUBDATAPROC, glBufferSubData)                                                                         \
    X(PFNGLBINDBUFFERBASEPROC, glBindBufferBase)                                                                       \
    X(PFNGLGENTEXTURESPROC, glGenTextures)                                                                             \
    X(PFNGLDELETETEXTURESPROC, glDeleteTextures)                                                                       \
    X(PFNGLBINDTEXTUREPROC, glBindTexture)                                                                             \
    X(PFNGLACTIVETEXTUREPROC, glActiveTexture)                                                                         \
    X(PFNGLTEXIMAGE2DPROC, glTexImage2D)                                                                               \
    X(PFNGLTEXSUBIMAGE2DPROC, glTexSubImage2D)                                                                         \
    X(PFNGLTEXPARAMETERIPROC, glTexParameteri)                                                                         \
    X(PFNGLGENERATEMIPMAPPROC, glGenerateMipmap)                                                                       \
    X(PFNGLBINDFRAMEBUFFERPROC, glBindFramebuffer)                                                                     \
    X(PFNGLCREATESHADERPROC, glCreateShader)                                                                           \
    X(PFNGLSHADERSOURCEPROC, glShaderSource)                                                                           \
    X(PFNGLCOMPILESHADERPROC, glCompileShader)                                                                         \
    X(PFNGLGETSHADERIVPROC, glGetShaderiv)                                                                             \
    X(PFNGLDELETESHADERPROC, glDeleteShader)                                                                           \
    X(PFNGLCREATEPROGRAMPROC, glCreateProgram)                                                                         \
    X(PFNGLATTACHSHADERPROC, glAttachShader)                                                                           \
    X(PFNGLBINDATTRIBLOCATIONPROC, glBindAttribLocation)                                                               \
    X(PFNGLLINKPROGRAMPROC, glLinkProgram)                                                                             \
    X(PFNGLGETPROGRAMIVPROC, glGetProgramiv)                                                                           \
    X(PFNGLUSEPROGRAMPROC, glUseProgram)                                                                               \
    X(PFNGLGETUNIFORMLOCATIONPROC, glGetUniformLocation)                                                               \
    X(PFNGLUNIFORM1IPROC, glUniform1i)                                                                                 \
    X(PFNGLGETUNIFORMBLOCKINDEXPROC, glGetUniformBlockIndex)                                                           \
    X(PFNGLUNIFORMBLOCKBINDINGPROC, glUniformBlockBinding)                                                             \
    X(PFNGLGENVERTEXARRAYSPROC, glGenVertexArrays)                                                                     \
    X(PFNGLBINDVERTEXARRAYPROC, glBindVertexArray)                                                                     \
    X(PFNGLVERTEXATTRIBPOINTERPROC, glVertexAttribPointer)                                                             \
    X(PFNGLENABLEVERTEXATTRIBARRAYPROC, glEnableVertexAttribArray)                                                     \
    X(PFNGLDRAWARRAYSPROC, glDrawArrays)                                                                               \
    X(PFNGLFLUSHPROC, glFlush)                                                                                         \
    X(PFNGLFINISHPROC, glFinish)

struct SBenchGl
{
#define QOR_BENCH_GL_DECLARE(type, name) type name = nullptr;
    QOR_BENCH_GL_FUNCTIONS(QOR_BENCH_GL_DECLARE)
#undef QOR_BENCH_GL_DECLARE

    // Loads every entry point; false when one is missing.
    bool Load()
    {
        bool complete = true;
#define QOR_BENCH_GL_LOAD(type, name)                                                                                  \
    name = reinterpret_cast<type>(qorplatform::CGlBaselineContext::GetProcAddress(#name));                             \
    complete = complete && name != nullptr;
        QOR_BENCH_GL_FUNCTIONS(QOR_BENCH_GL_LOAD)
#undef QOR_BENCH_GL_LOAD
        return complete;
    }

    // A program of two GLSL sources with the given attribute names at locations 0, 1, ...; 0 when it fails.
    GLuint Program(const std::string& vertex, const std::string& pixel, std::initializer_list<const char*> attributes)
    {
        auto compile = [this](GLenum stage, const std::string& source) -> GLuint
        {
            GLuint shader = glCreateShader(stage);
            const char* text = source.c_str();
            glShaderSource(shader, 1, &text, nullptr);
            glCompileShader(shader);
            GLint ok = 0;
            glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
            return ok ? shader : 0;
        };
        GLuint vs = compile(GL_VERTEX_SHADER, vertex);
        GLuint ps = compile(GL_FRAGMENT_SHADER, pixel);
        if (vs == 0 || ps == 0)
        {
            return 0;
        }
        GLuint program = glCreateProgram();
        glAttachShader(program, vs);
        glAttachShader(program, ps);
        GLuint location = 0;
        for (const char* name : attributes)
        {
            glBindAttribLocation(program, location++, name);
        }
        glLinkProgram(program);
        glDeleteShader(vs);
        glDeleteShader(ps);
        GLint ok = 0;
        glGetProgramiv(program, GL_LINK_STATUS, &ok);
        return ok ? program : 0;
    }

    // A linear-filtered BGRA texture of one level, its rows as given. The base RGBA format lets a software driver
    // keep the texels in the order they arrive (the sized RGBA8 makes it reorder each one), as the GPU layer does.
    GLuint Texture(int width, int height, const void* pixels)
    {
        GLuint texture = 0;
        glGenTextures(1, &texture);
        glBindTexture(GL_TEXTURE_2D, texture);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, 0);
        glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, width, height, 0, GL_BGRA, GL_UNSIGNED_INT_8_8_8_8_REV, pixels);
        return texture;
    }
};

// The scene of a frame benchmark, made by the first benchmark that asks and kept to the end of the process: the
// benchmarks run their bodies several times, and the library's main gives no hook after the last one, so the
// window and the device go with the process. Null (with the benchmark skipped) when the scene could not start.
template <typename TScene> TScene* KeptScene(benchmark::State& state)
{
    static TScene* scene = nullptr;
    if (scene == nullptr)
    {
        scene = new TScene();
        if (!scene->Start())
        {
            state.SkipWithError(scene->error.c_str());
            return nullptr;
        }
    }
    if (!scene->error.empty())
    {
        state.SkipWithError(scene->error.c_str());
        return nullptr;
    }
    return scene;
}


// The plain-GL side of a 2D frame benchmark: a context of its own on the engine's window (so that neither side sees
// the other's state) and one program that draws textured triangles from one vertex buffer (X, Y, Z, U, V) with the
// engine's 2D projection of a square window, a colour and a linear-filtered texture, blended by source alpha, depth
// test and culling off: program, buffers and texture are bound once at the start, a frame is the clear, the draws
// and the swap.
struct SPlainGlQuads
{
    std::unique_ptr<qorplatform::CGlBaselineContext> context;
    SBenchGl gl;
    GLuint program = 0;
    GLuint vertexArray = 0;
    GLuint vertexBuffer = 0;
    GLuint blocks[2] = {};
    GLuint texture = 0;
    int side = 0;
    // First vertex and vertex count of each draw of a frame.
    std::vector<std::pair<GLint, GLsizei>> draws;

    // `vertexCode` and `pixelCode` are the GLSL sources, `vertices` five floats a vertex, `colour` RGBA, `pixels`
    // the texture's BGRA rows.
    bool Start(qorplatform::WindowHandle window, int windowSide, const std::string& vertexCode,
               const std::string& pixelCode, const std::vector<float>& vertices, const float (&colour)[4],
               int textureWidth, int textureHeight, const void* pixels, std::string& error)
    {
        side = windowSide;
        context = std::make_unique<qorplatform::CGlBaselineContext>(window);
        if (!context->IsValid() || !gl.Load())
        {
            error = "plain GL context";
            return false;
        }
        program = gl.Program(vertexCode, pixelCode, {"POSITION0", "TEXCOORD0"});
        if (program == 0)
        {
            error = "plain GL program";
            return false;
        }
        gl.glUseProgram(program);
        gl.glUniform1i(gl.glGetUniformLocation(program, "Texture0"), 0);
        // Pixels to clip space, as the engine's 2D projection gives it (depth left as it is: no depth test).
        const float size = static_cast<float>(side);
        const float mvp[16] = {2.0f / size, 0, 0, -1, 0, -2.0f / size, 0, 1, 0, 0, 1, 0, 0, 0, 0, 1};
        const char* names[2] = {"MulWorldProjView_0", "MaterialGlobal_2"};
        const void* values[2] = {mvp, colour};
        const GLsizeiptr sizes[2] = {sizeof(mvp), sizeof(colour)};
        gl.glGenBuffers(2, blocks);
        for (GLuint i = 0; i < 2; ++i)
        {
            gl.glBindBuffer(GL_UNIFORM_BUFFER, blocks[i]);
            gl.glBufferData(GL_UNIFORM_BUFFER, sizes[i], values[i], GL_STATIC_DRAW);
            gl.glUniformBlockBinding(program, gl.glGetUniformBlockIndex(program, names[i]), i);
            gl.glBindBufferBase(GL_UNIFORM_BUFFER, i, blocks[i]);
        }
        gl.glGenVertexArrays(1, &vertexArray);
        gl.glBindVertexArray(vertexArray);
        gl.glGenBuffers(1, &vertexBuffer);
        gl.glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer);
        gl.glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(float)), vertices.data(),
                        GL_STATIC_DRAW);
        gl.glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, 20, nullptr);
        gl.glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, 20, reinterpret_cast<void*>(12));
        gl.glEnableVertexAttribArray(0);
        gl.glEnableVertexAttribArray(1);
        gl.glActiveTexture(GL_TEXTURE0);
        texture = gl.Texture(textureWidth, textureHeight, pixels);
        gl.glEnable(GL_BLEND);
        gl.glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
        gl.glDisable(GL_DEPTH_TEST);
        gl.glDisable(GL_CULL_FACE);
        gl.glViewport(0, 0, side, side);
        return true;
    }

    // Draws a frame; with `check`, reads the window back before the swap and answers what `check` says of it,
    // given the colour (0xRRGGBB) at a pixel counted from the top left.
    bool Frame(const std::function<bool(const std::function<uint32_t(int, int)>&)>& check = nullptr)
    {
        gl.glBindFramebuffer(GL_FRAMEBUFFER, 0);
        gl.glClearColor(0, 0, 0, 1);
        gl.glClear(GL_COLOR_BUFFER_BIT);
        for (const auto& draw : draws)
        {
            gl.glDrawArrays(GL_TRIANGLES, draw.first, draw.second);
        }
        bool drawn = true;
        if (check)
        {
            std::vector<uint32_t> back(static_cast<size_t>(side) * side);
            gl.glPixelStorei(GL_PACK_ALIGNMENT, 4);
            gl.glReadPixels(0, 0, side, side, GL_BGRA, GL_UNSIGNED_INT_8_8_8_8_REV, back.data());
            // OpenGL's rows run from the bottom.
            drawn = check([&back, this](int x, int y)
                          { return back[static_cast<size_t>(side - 1 - y) * side + x] & 0x00FFFFFFu; });
        }
        context->Swap();
        return drawn;
    }
};

// The timed loop of a plain-GL frame benchmark on a kept scene: the baseline is made once by `start` (false with
// `error` set when it cannot be), its first frame must pass `check` (else the comparison means nothing), then its
// frames are timed. `what` names what the frame draws, for the error line.
template <typename TScene>
void RunPlainGlQuads(benchmark::State& state, TScene* scene,
                     const std::function<bool(TScene&, SPlainGlQuads&, std::string&)>& start,
                     const std::function<bool(const std::function<uint32_t(int, int)>&)>& check, const char* what)
{
    if (scene == nullptr)
    {
        return;
    }
    // Kept to the end of the process, as the scene is.
    static SPlainGlQuads* plain = nullptr;
    if (plain == nullptr)
    {
        auto made = std::make_unique<SPlainGlQuads>();
        std::string error;
        if (!start(*scene, *made, error))
        {
            state.SkipWithError(error.c_str());
            return;
        }
        plain = made.release();
    }
    // The render system makes its own context current again at its next call.
    if (!plain->context->MakeCurrent() || !plain->Frame(check))
    {
        state.SkipWithError((std::string("the plain GL baseline drew no ") + what).c_str());
        return;
    }
    for (auto _ : state)
    {
        plain->Frame();
    }
}

} // namespace qorbench
