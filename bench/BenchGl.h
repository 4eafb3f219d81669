#pragma once
// The OpenGL entry points the benchmarks' plain-GL baselines call, loaded for the context current when Load runs
// (a CGlBaselineContext of their own), and the few steps every such baseline takes (compile a program, make a BGRA
// texture). Benchmarks only: the engine reaches OpenGL through the GPU layer alone.

#include <GL/glcorearb.h>

#include "gpu/GpuGlBaseline.h"

#include <benchmark/benchmark.h>

#include <initializer_list>
#include <string>

namespace qorbench
{

#define QOR_BENCH_GL_FUNCTIONS(X)                                                                                      \
    X(PFNGLVIEWPORTPROC, glViewport)                                                                                   \
    X(PFNGLENABLEPROC, glEnable)                                                                                       \
    X(PFNGLDISABLEPROC, glDisable)                                                                                     \
    X(PFNGLCLEARCOLORPROC, glClearColor)                                                                               \
    X(PFNGLCLEARPROC, glClear)                                                                                         \
    X(PFNGLBLENDFUNCPROC, glBlendFunc)                                                                                 \
    X(PFNGLPIXELSTOREIPROC, glPixelStorei)                                                                             \
    X(PFNGLREADPIXELSPROC, glReadPixels)                                                                               \
    X(PFNGLGENBUFFERSPROC, glGenBuffers)                                                                               \
    X(PFNGLDELETEBUFFERSPROC, glDeleteBuffers)                                                                         \
    X(PFNGLBINDBUFFERPROC, glBindBuffer)                                                                               \
    X(PFNGLBUFFERDATAPROC, glBufferData)                                                                               \
    X(PFNGLBINDBUFFERBASEPROC, glBindBufferBase)                                                                       \
    X(PFNGLGENTEXTURESPROC, glGenTextures)                                                                             \
    X(PFNGLDELETETEXTURESPROC, glDeleteTextures)                                                                       \
    X(PFNGLBINDTEXTUREPROC, glBindTexture)                                                                             \
    X(PFNGLACTIVETEXTUREPROC, glActiveTexture)                                                                         \
    X(PFNGLTEXIMAGE2DPROC, glTexImage2D)                                                                               \
    X(PFNGLTEXSUBIMAGE2DPROC, glTexSubImage2D)                                                                         \
    X(PFNGLTEXPARAMETERIPROC, glTexParameteri)                                                                         \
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

} // namespace qorbench
