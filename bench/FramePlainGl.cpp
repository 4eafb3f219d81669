// The plain OpenGL side of the frame replay benchmarks (see FrameReplay.h); the frame's walk is FrameWalk.h.
#include <algorithm>
#include <cstring>
#include <map>

#include "BenchGl.h"
#include "FrameReplay.h"
#include "FrameWalk.h"
#include "gpu/GpuGlBaseline.h"

namespace qorbench
{

using namespace qorplatform;
using namespace plaingl;

struct CPlainGlReplay::SState
{
    std::unique_ptr<CGlBaselineContext> context;
    SBenchGl gl;
    // Each kind, then each kind with its alpha taken twice (a two-sided quad's two blends made as one).
    GLuint programs[2 * kPixelKinds] = {};
    GLuint vertexArray = 0;
    GLuint vertexBuffer = 0;
    std::map<int32_t, GLuint> textures;
    plaingl::SWalkedFrame walked;
    int width = 0;
    int height = 0;
    std::string description;
    const SCapturedFrame* frame = nullptr;
};

CPlainGlReplay::CPlainGlReplay() : m_pState(std::make_unique<SState>()) {}

CPlainGlReplay::~CPlainGlReplay() = default;

size_t CPlainGlReplay::SkippedDraws() const
{
    return m_pState->walked.skipped;
}

const std::string& CPlainGlReplay::Description() const
{
    return m_pState->description;
}

size_t CPlainGlReplay::UnblendedDraws() const
{
    return m_pState->walked.unblended;
}

namespace
{

GLint GlAddress(uint32_t mode)
{
    return mode == kGpuAddressWrap ? GL_REPEAT : mode == kGpuAddressMirror ? GL_MIRRORED_REPEAT : GL_CLAMP_TO_EDGE;
}

} // namespace

bool CPlainGlReplay::Start(WindowHandle window, const SCapturedFrame& frame, std::string& error)
{
    SState& s = *m_pState;
    s.frame = &frame;
    s.width = static_cast<int>(frame.width);
    s.height = static_cast<int>(frame.height);
    const bool walked = WalkFrame(frame, s.walked, error);
    for (const std::string& note : s.walked.notes)
    {
        s.description += note + "\n";
    }
    if (!walked)
    {
        return false;
    }
    s.context = std::make_unique<CGlBaselineContext>(window);
    if (!s.context->IsValid() || !s.gl.Load())
    {
        error = "plain GL context";
        return false;
    }
    SBenchGl& gl = s.gl;
    const std::string vertexCode = "#version 330 core\n"
                                   "in vec4 Position;\n"
                                   "in vec2 TexCoord;\n"
                                   "in vec4 Colour;\n"
                                   "out vec2 vTexCoord0;\n"
                                   "out vec4 vColor;\n"
                                   "void main()\n"
                                   "{\n"
                                   "    gl_Position = Position;\n"
                                   "    vTexCoord0 = TexCoord;\n"
                                   "    vColor = Colour;\n"
                                   "}\n";
    for (int kind = 0; kind < 2 * kPixelKinds; ++kind)
    {
        const bool twice = kind >= kPixelKinds;
        const std::string pixelCode = std::string("#version 330 core\n"
                                                  "uniform sampler2D Texture0;\n"
                                                  "in vec2 vTexCoord0;\n"
                                                  "in vec4 vColor;\n"
                                                  "out vec4 outColor;\n"
                                                  "void main()\n"
                                                  "{\n    ") +
                                      kPixelBodies[kind % kPixelKinds] +
                                      (twice ? "    float a = clamp(outColor.a, 0.0, 1.0);\n"
                                               "    outColor.a = a * (2.0 - a);\n"
                                             : "") +
                                      "}\n";
        s.programs[kind] = gl.Program(vertexCode, pixelCode, {"Position", "TexCoord", "Colour"});
        if (s.programs[kind] == 0)
        {
            error = "plain GL program";
            return false;
        }
        gl.glUseProgram(s.programs[kind]);
        gl.glUniform1i(gl.glGetUniformLocation(s.programs[kind], "Texture0"), 0);
    }
    gl.glGenVertexArrays(1, &s.vertexArray);
    gl.glBindVertexArray(s.vertexArray);
    gl.glGenBuffers(1, &s.vertexBuffer);
    gl.glBindBuffer(GL_ARRAY_BUFFER, s.vertexBuffer);
    gl.glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(s.walked.vertices.size() * sizeof(SVertex)), nullptr,
                    GL_DYNAMIC_DRAW);
    gl.glVertexAttribPointer(0, 4, GL_FLOAT, GL_FALSE, sizeof(SVertex), nullptr);
    gl.glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, sizeof(SVertex), reinterpret_cast<void*>(offsetof(SVertex, uv)));
    gl.glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, sizeof(SVertex),
                             reinterpret_cast<void*>(offsetof(SVertex, colour)));
    for (GLuint location = 0; location < 3; ++location)
    {
        gl.glEnableVertexAttribArray(location);
    }
    gl.glActiveTexture(GL_TEXTURE0);
    for (const auto& [texture, sampler] : s.walked.samplerOf)
    {
        const SCapturedTexture& kept = frame.textures[texture];
        GLuint name = 0;
        gl.glGenTextures(1, &name);
        gl.glBindTexture(GL_TEXTURE_2D, name);
        const SGpuSamplerDesc desc = sampler >= 0 ? frame.samplers[sampler] : SGpuSamplerDesc();
        const bool mips = kept.levels.size() > 1;
        const bool linearMin = (desc.filter & 0x10) != 0 || desc.filter == kGpuFilterAnisotropic;
        const bool linearMag = (desc.filter & 0x04) != 0 || desc.filter == kGpuFilterAnisotropic;
        const bool linearMip = (desc.filter & 0x01) != 0;
        const GLint minFilter = !mips
                                    ? (linearMin ? GL_LINEAR : GL_NEAREST)
                                    : (linearMin ? (linearMip ? GL_LINEAR_MIPMAP_LINEAR : GL_LINEAR_MIPMAP_NEAREST)
                                                 : (linearMip ? GL_NEAREST_MIPMAP_LINEAR : GL_NEAREST_MIPMAP_NEAREST));
        gl.glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, minFilter);
        gl.glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, linearMag ? GL_LINEAR : GL_NEAREST);
        gl.glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GlAddress(desc.addressU));
        gl.glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GlAddress(desc.addressV));
        gl.glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, static_cast<GLint>(kept.levels.size()) - 1);
        gl.glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
        for (size_t level = 0; level < kept.levels.size(); ++level)
        {
            gl.glTexImage2D(GL_TEXTURE_2D, static_cast<GLint>(level), GL_RGBA,
                            static_cast<GLsizei>(std::max(1u, kept.desc.width >> level)),
                            static_cast<GLsizei>(std::max(1u, kept.desc.height >> level)), 0, GL_BGRA,
                            GL_UNSIGNED_INT_8_8_8_8_REV, kept.levels[level].data());
        }
        s.textures[texture] = name;
    }
    gl.glDisable(GL_DEPTH_TEST);
    gl.glDepthFunc(GL_LESS);
    gl.glDisable(GL_CULL_FACE);
    gl.glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    return true;
}

void CPlainGlReplay::Frame(bool swap)
{
    SState& s = *m_pState;
    SBenchGl& gl = s.gl;
    s.context->MakeCurrent();
    gl.glBindFramebuffer(GL_FRAMEBUFFER, 0);
    // The frame's vertices, as a game feeds a frame's.
    gl.glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(s.walked.vertices.size() * sizeof(SVertex)),
                       s.walked.vertices.data());
    GLuint program = 0;
    GLuint texture = 0;
    int blend = -1;
    GLenum depthFunc = 0;
    int depthWrite = -1;
    GLint viewport[4] = {-1, -1, -1, -1};
    // Clears fill the whole target, as the GPU layer's do: the scissor test is on only around the draws that need it.
    bool scissor = false;
    GLint scissorBox[4] = {-1, -1, -1, -1};
    const auto setScissor = [&](bool on)
    {
        if (on != scissor)
        {
            on ? gl.glEnable(GL_SCISSOR_TEST) : gl.glDisable(GL_SCISSOR_TEST);
            scissor = on;
        }
    };
    for (const SStep& step : s.walked.steps)
    {
        if (step.draw == kUpdateStep || step.draw == kMipsStep)
        {
            const SCapturedCall& call = *step.call;
            const SCapturedView* view = call.kind == SCapturedCall::GenerateMips && call.object >= 0
                                            ? &s.frame->views[static_cast<size_t>(call.object)]
                                            : nullptr;
            const int32_t index = view != nullptr ? view->texture : call.object;
            const auto found = s.textures.find(index);
            if (found == s.textures.end())
            {
                continue;
            }
            texture = found->second;
            gl.glBindTexture(GL_TEXTURE_2D, texture);
            if (step.draw == kMipsStep)
            {
                gl.glGenerateMipmap(GL_TEXTURE_2D);
                continue;
            }
            gl.glPixelStorei(GL_UNPACK_ROW_LENGTH, static_cast<GLint>(call.c / 4));
            gl.glTexSubImage2D(GL_TEXTURE_2D, static_cast<GLint>(call.a), static_cast<GLint>(call.box.left),
                               static_cast<GLint>(call.box.top), static_cast<GLsizei>(call.box.right - call.box.left),
                               static_cast<GLsizei>(call.box.bottom - call.box.top), GL_BGRA,
                               GL_UNSIGNED_INT_8_8_8_8_REV, s.frame->payload.data() + call.dataOffset);
            gl.glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
            continue;
        }
        if (step.draw == -2)
        {
            if (step.depthClear)
            {
                setScissor(false);
                gl.glDepthMask(GL_TRUE);
                depthWrite = 1;
                gl.glClearDepth(step.colour[0]);
                // The stencil goes with it: nothing here reads it, and a clear of depth alone on a depth-stencil
                // buffer costs the software renderer a rewrite of every value around the stencil bits.
                gl.glClear(GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
            }
            continue;
        }
        if (step.draw < 0)
        {
            setScissor(false);
            gl.glClearColor(step.colour[0], step.colour[1], step.colour[2], step.colour[3]);
            gl.glClear(GL_COLOR_BUFFER_BIT);
            continue;
        }
        const SDraw& draw = s.walked.draws[static_cast<size_t>(step.draw)];
        if (std::memcmp(viewport, draw.viewport, sizeof(viewport)) != 0)
        {
            std::memcpy(viewport, draw.viewport, sizeof(viewport));
            gl.glViewport(viewport[0], viewport[1], viewport[2], viewport[3]);
        }
        setScissor(draw.scissor);
        if (draw.scissor && std::memcmp(scissorBox, draw.scissorBox, sizeof(scissorBox)) != 0)
        {
            std::memcpy(scissorBox, draw.scissorBox, sizeof(scissorBox));
            gl.glScissor(scissorBox[0], scissorBox[1], scissorBox[2], scissorBox[3]);
        }
        const int kindProgram = draw.kind + (draw.twice ? kPixelKinds : 0);
        if (s.programs[kindProgram] != program)
        {
            program = s.programs[kindProgram];
            gl.glUseProgram(program);
        }
        if (draw.texture >= 0 && s.textures[draw.texture] != texture)
        {
            texture = s.textures[draw.texture];
            gl.glBindTexture(GL_TEXTURE_2D, texture);
        }
        if (draw.depthFunc != depthFunc)
        {
            draw.depthFunc != 0 ? gl.glEnable(GL_DEPTH_TEST) : gl.glDisable(GL_DEPTH_TEST);
            if (draw.depthFunc != 0)
            {
                gl.glDepthFunc(draw.depthFunc);
            }
            depthFunc = draw.depthFunc;
        }
        if (draw.depthFunc != 0 && static_cast<int>(draw.depthWrite) != depthWrite)
        {
            depthWrite = draw.depthWrite ? 1 : 0;
            gl.glDepthMask(draw.depthWrite ? GL_TRUE : GL_FALSE);
        }
        const int wanted = !draw.blend ? 0 : (draw.additive ? 2 : 1);
        if (wanted != blend)
        {
            wanted != 0 ? gl.glEnable(GL_BLEND) : gl.glDisable(GL_BLEND);
            if (wanted != 0)
            {
                gl.glBlendFunc(GL_SRC_ALPHA, wanted == 2 ? GL_ONE : GL_ONE_MINUS_SRC_ALPHA);
            }
            blend = wanted;
        }
        gl.glDrawArrays(GL_TRIANGLES, draw.first, draw.count);
    }
    setScissor(false);
    if (swap)
    {
        // As on the engine's side: the frame is rasterised within it, as a swap to a real window makes it.
        gl.glFlush();
        s.context->Swap();
    }
}

bool CPlainGlReplay::ReadBack(std::vector<uint32_t>& pixels)
{
    SState& s = *m_pState;
    std::vector<uint32_t> rows(static_cast<size_t>(s.width) * s.height);
    s.gl.glPixelStorei(GL_PACK_ALIGNMENT, 4);
    s.gl.glReadPixels(0, 0, s.width, s.height, GL_BGRA, GL_UNSIGNED_INT_8_8_8_8_REV, rows.data());
    // OpenGL's rows run from the bottom.
    pixels.resize(rows.size());
    for (int y = 0; y < s.height; ++y)
    {
        std::memcpy(pixels.data() + static_cast<size_t>(y) * s.width,
                    rows.data() + static_cast<size_t>(s.height - 1 - y) * s.width, static_cast<size_t>(s.width) * 4);
    }
    return true;
}

void FinishCurrentGl()
{
    static SBenchGl* gl = nullptr;
    if (gl == nullptr)
    {
        gl = new SBenchGl();
        if (!gl->Load())
        {
            return;
        }
    }
    if (gl->glFinish != nullptr)
    {
        gl->glFinish();
    }
}

size_t CountDifferentPixels(const std::vector<uint32_t>& a, const std::vector<uint32_t>& b, int tolerance)
{
    if (a.size() != b.size())
    {
        return std::max(a.size(), b.size());
    }
    size_t count = 0;
    for (size_t i = 0; i < a.size(); ++i)
    {
        for (int shift = 0; shift < 24; shift += 8)
        {
            const int d = static_cast<int>((a[i] >> shift) & 0xFF) - static_cast<int>((b[i] >> shift) & 0xFF);
            if (d > tolerance || d < -tolerance)
            {
                ++count;
                break;
            }
        }
    }
    return count;
}

} // namespace qorbench
