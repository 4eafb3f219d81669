#include <SDL2/SDL.h>

#include <cctype>
#include <cstring>

#include "gpu/GpuGl.h"
#include "system/FrameCode.h"
#include "window/WindowPlatformSdl.h"

namespace qorplatform
{

namespace
{
// The number at the end of a name ("Texture3", "cb1", "Lights[0]" is "Lights"): the slot it asks for, 0 without.
GLuint TrailingNumber(const char* name)
{
    size_t end = std::strlen(name);
    const char* bracket = std::strchr(name, '[');
    if (bracket != nullptr)
    {
        end = static_cast<size_t>(bracket - name);
    }
    size_t begin = end;
    while (begin > 0 && name[begin - 1] >= '0' && name[begin - 1] <= '9')
    {
        --begin;
    }
    GLuint value = 0;
    for (size_t i = begin; i < end && value < 1000; ++i)
    {
        value = value * 10 + static_cast<GLuint>(name[i] - '0');
    }
    return value;
}

bool IsSamplerType(GLenum type)
{
    switch (type)
    {
        case GL_SAMPLER_2D:
        case GL_SAMPLER_2D_SHADOW:
        case GL_SAMPLER_CUBE:
        case GL_SAMPLER_3D:
        case GL_INT_SAMPLER_2D:
        case GL_UNSIGNED_INT_SAMPLER_2D:
            return true;
        default:
            return false;
    }
}
} // namespace

bool SGlFunctions::Load()
{
    bool complete = true;
#define QOR_GL_LOAD(type, name)                                                                                        \
    name = reinterpret_cast<type>(SDL_GL_GetProcAddress(#name));                                                       \
    complete = complete && name != nullptr;
    QOR_GL_FUNCTIONS(QOR_GL_LOAD)
#undef QOR_GL_LOAD
    glClipControl = reinterpret_cast<PFNGLCLIPCONTROLPROC>(SDL_GL_GetProcAddress("glClipControl"));
    return complete;
}

CGlCore::CGlCore(SDL_GLContext context, WindowHandle window_) : glContext(context), window(window_)
{
    m_bVideo = SDL_InitSubSystem(SDL_INIT_VIDEO) == 0;
}

CGlCore::~CGlCore()
{
    if (gl.glDeleteFramebuffers != nullptr && MakeCurrent())
    {
        for (const SFramebuffer& entry : m_Framebuffers)
        {
            gl.glDeleteFramebuffers(1, &entry.framebuffer);
        }
        for (const SProgram& entry : m_Programs)
        {
            if (entry.program != 0)
            {
                gl.glDeleteProgram(entry.program);
            }
        }
        if (vertexArray != 0)
        {
            gl.glDeleteVertexArrays(1, &vertexArray);
        }
    }
    if (glContext != nullptr)
    {
        SDL_GL_DeleteContext(glContext);
    }
    if (m_bVideo)
    {
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }
}

QOR_FRAME_CODE bool CGlCore::MakeCurrent()
{
    if (SDL_GL_GetCurrentContext() == glContext)
    {
        return true;
    }
    SDL_Window* sdlWindow = SdlWindowFromHandle(window);
    return sdlWindow != nullptr && SDL_GL_MakeCurrent(sdlWindow, glContext) == 0;
}

bool CGlCore::Init()
{
    if (!gl.Load())
    {
        lastMessage = "OpenGL entry points missing";
        return false;
    }
    GLint major = 0, minor = 0;
    gl.glGetIntegerv(GL_MAJOR_VERSION, &major);
    gl.glGetIntegerv(GL_MINOR_VERSION, &minor);
    if (major < 3 || (major == 3 && minor < 3))
    {
        lastMessage = "OpenGL 3.3 core is not available";
        return false;
    }
    GLint count = 0;
    gl.glGetIntegerv(GL_NUM_EXTENSIONS, &count);
    bool clipExtension = major > 4 || (major == 4 && minor >= 5);
    for (GLint i = 0; i < count; ++i)
    {
        const char* name = reinterpret_cast<const char*>(gl.glGetStringi(GL_EXTENSIONS, static_cast<GLuint>(i)));
        if (name == nullptr)
        {
            continue;
        }
        if (std::strcmp(name, "GL_ARB_clip_control") == 0)
        {
            clipExtension = true;
        }
        else if (std::strcmp(name, "GL_EXT_texture_filter_anisotropic") == 0 ||
                 std::strcmp(name, "GL_ARB_texture_filter_anisotropic") == 0)
        {
            bAnisotropic = true;
        }
    }
    bClipControl = clipExtension && gl.glClipControl != nullptr;
    if (bClipControl)
    {
        gl.glClipControl(GL_LOWER_LEFT, GL_ZERO_TO_ONE);
    }
    if (bAnisotropic)
    {
        GLfloat largest = 1.0f;
        gl.glGetFloatv(GL_MAX_TEXTURE_MAX_ANISOTROPY, &largest);
        fMaxAnisotropy = largest;
    }
    gl.glGenVertexArrays(1, &vertexArray);
    gl.glBindVertexArray(vertexArray);
    // Texture rows are packed as given.
    gl.glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    gl.glPixelStorei(GL_PACK_ALIGNMENT, 1);
    while (gl.glGetError() != GL_NO_ERROR)
    {
    }
    return true;
}

bool CGlCore::IsSoftwareRenderer()
{
    const char* renderer = reinterpret_cast<const char*>(gl.glGetString(GL_RENDERER));
    if (renderer == nullptr)
    {
        return true;
    }
    return std::strstr(renderer, "llvmpipe") != nullptr || std::strstr(renderer, "softpipe") != nullptr ||
           std::strstr(renderer, "swrast") != nullptr || std::strstr(renderer, "Software") != nullptr;
}

QOR_FRAME_CODE GLuint CGlCore::GetFramebuffer(GLuint colorTexture, GLuint depthTexture)
{
    if (windowColor != 0 &&
        (colorTexture == windowColor || (colorTexture == 0 && depthTexture != 0 && depthTexture == windowDepth)))
    {
        return kGlWindowFramebuffer;
    }
    return GetTextureFramebuffer(colorTexture, depthTexture);
}

GLuint CGlCore::GetTextureFramebuffer(GLuint colorTexture, GLuint depthTexture)
{
    for (const SFramebuffer& entry : m_Framebuffers)
    {
        if (entry.color == colorTexture && entry.depth == depthTexture)
        {
            return entry.framebuffer;
        }
    }
    GLuint framebuffer = 0;
    gl.glGenFramebuffers(1, &framebuffer);
    gl.glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    if (colorTexture != 0)
    {
        gl.glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, colorTexture, 0);
        gl.glDrawBuffer(GL_COLOR_ATTACHMENT0);
        gl.glReadBuffer(GL_COLOR_ATTACHMENT0);
    }
    else
    {
        gl.glDrawBuffer(GL_NONE);
        gl.glReadBuffer(GL_NONE);
    }
    if (depthTexture != 0)
    {
        gl.glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_TEXTURE_2D, depthTexture, 0);
    }
    GLenum status = gl.glCheckFramebufferStatus(GL_FRAMEBUFFER);
    BindFramebufferTo(GL_FRAMEBUFFER, boundFramebuffer);
    if (status != GL_FRAMEBUFFER_COMPLETE)
    {
        gl.glDeleteFramebuffers(1, &framebuffer);
        return 0;
    }
    m_Framebuffers.push_back({colorTexture, depthTexture, framebuffer});
    return framebuffer;
}

void CGlCore::BindFramebuffer(GLuint framebuffer)
{
    if (boundFramebuffer != framebuffer)
    {
        BindFramebufferTo(GL_FRAMEBUFFER, framebuffer);
        boundFramebuffer = framebuffer;
    }
}

void CGlCore::BindFramebufferTo(GLenum target, GLuint framebuffer)
{
    gl.glBindFramebuffer(target, framebuffer == kGlWindowFramebuffer ? 0 : framebuffer);
}

bool CGlCore::CanDrawToWindow()
{
    GLint drawBuffer = GL_BACK;
    gl.glGetIntegerv(GL_DRAW_BUFFER, &drawBuffer);
    const GLenum colour = drawBuffer == GL_FRONT ? GL_FRONT_LEFT : GL_BACK_LEFT;
    auto bits = [this](GLenum attachment, GLenum size)
    {
        GLint value = 0;
        gl.glGetFramebufferAttachmentParameteriv(GL_FRAMEBUFFER, attachment, size, &value);
        return value;
    };
    GLuint bound = boundFramebuffer;
    BindFramebufferTo(GL_FRAMEBUFFER, 0);
    // Read-backs of the window read the buffer that is drawn into (some surfaces start reading the front one).
    gl.glReadBuffer(static_cast<GLenum>(drawBuffer));
    // Blending with the destination's alpha and the stencil tests need them as the texture has them.
    const bool enough = bits(colour, GL_FRAMEBUFFER_ATTACHMENT_RED_SIZE) == 8 &&
                        bits(colour, GL_FRAMEBUFFER_ATTACHMENT_ALPHA_SIZE) == 8 &&
                        bits(GL_DEPTH, GL_FRAMEBUFFER_ATTACHMENT_DEPTH_SIZE) >= 24 &&
                        bits(GL_STENCIL, GL_FRAMEBUFFER_ATTACHMENT_STENCIL_SIZE) >= 8;
    BindFramebufferTo(GL_FRAMEBUFFER, bound);
    while (gl.glGetError() != GL_NO_ERROR)
    {
    }
    return enough;
}

QOR_FRAME_CODE void CGlCore::PairWindowDepth(GLuint depthTexture, GLint width, GLint height)
{
    if (depthTexture == windowDepth || windowColor == 0)
    {
        return;
    }
    // The texture that stood for the window's depth gets its content back; the new one gives the window its own
    // (a clear made before the pairing, say). Both have the back buffer's size.
    auto copy = [this, width, height](GLuint from, GLuint to)
    {
        BindFramebufferTo(GL_READ_FRAMEBUFFER, from);
        BindFramebufferTo(GL_DRAW_FRAMEBUFFER, to);
        const bool scissor = bScissorTest;
        SetScissorTest(false);
        gl.glBlitFramebuffer(0, 0, width, height, 0, 0, width, height, GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT,
                             GL_NEAREST);
        SetScissorTest(scissor);
    };
    if (windowDepth != 0)
    {
        if (GLuint previous = GetTextureFramebuffer(0, windowDepth))
        {
            copy(kGlWindowFramebuffer, previous);
        }
    }
    windowDepth = 0;
    if (depthTexture != 0)
    {
        if (GLuint source = GetTextureFramebuffer(0, depthTexture))
        {
            copy(source, kGlWindowFramebuffer);
        }
    }
    BindFramebufferTo(GL_FRAMEBUFFER, boundFramebuffer);
    windowDepth = depthTexture;
}

QOR_FRAME_CODE void CGlCore::SetScissorTest(bool on)
{
    if (on == bScissorTest)
    {
        return;
    }
    bScissorTest = on;
    if (on)
    {
        gl.glEnable(GL_SCISSOR_TEST);
    }
    else
    {
        gl.glDisable(GL_SCISSOR_TEST);
    }
}

void CGlCore::KeepPresented(GLint width, GLint height)
{
    bPresentedKept = false;
    const GLuint kept = windowColor != 0 ? GetTextureFramebuffer(windowColor, 0) : 0;
    if (kept == 0)
    {
        return;
    }
    BindFramebufferTo(GL_READ_FRAMEBUFFER, kGlWindowFramebuffer);
    BindFramebufferTo(GL_DRAW_FRAMEBUFFER, kept);
    const bool scissor = bScissorTest;
    SetScissorTest(false);
    gl.glBlitFramebuffer(0, 0, width, height, 0, 0, width, height, GL_COLOR_BUFFER_BIT, GL_NEAREST);
    SetScissorTest(scissor);
    BindFramebufferTo(GL_FRAMEBUFFER, boundFramebuffer);
    bPresentedKept = true;
}

void CGlCore::RestorePresented(GLint width, GLint height)
{
    const GLuint kept = bPresentedKept && windowColor != 0 ? GetTextureFramebuffer(windowColor, 0) : 0;
    if (kept == 0)
    {
        return;
    }
    BindFramebufferTo(GL_READ_FRAMEBUFFER, kept);
    BindFramebufferTo(GL_DRAW_FRAMEBUFFER, kGlWindowFramebuffer);
    const bool scissor = bScissorTest;
    SetScissorTest(false);
    gl.glBlitFramebuffer(0, 0, width, height, 0, 0, width, height, GL_COLOR_BUFFER_BIT, GL_NEAREST);
    SetScissorTest(scissor);
    BindFramebufferTo(GL_FRAMEBUFFER, boundFramebuffer);
}

void CGlCore::ForgetTexture(GLuint texture)
{
    if (texture == windowColor)
    {
        bPresentedKept = false;
        windowColor = 0;
        windowDepth = 0;
        if (boundFramebuffer == kGlWindowFramebuffer)
        {
            boundFramebuffer = 0;
        }
    }
    if (texture == windowDepth)
    {
        windowDepth = 0;
    }
    for (auto it = m_Framebuffers.begin(); it != m_Framebuffers.end();)
    {
        if (it->color == texture || it->depth == texture)
        {
            if (boundFramebuffer == it->framebuffer)
            {
                boundFramebuffer = 0;
            }
            gl.glDeleteFramebuffers(1, &it->framebuffer);
            it = m_Framebuffers.erase(it);
        }
        else
        {
            ++it;
        }
    }
    for (GLuint& bound : unitTextures)
    {
        if (bound == texture)
        {
            bound = 0;
        }
    }
}

void CGlCore::BindSemanticLocations(GLuint program)
{
    for (int32_t location = 0; location < kGpuSemanticLocations; ++location)
    {
        const char* name = GpuSemanticInputName(location);
        if (name != nullptr)
        {
            gl.glBindAttribLocation(program, static_cast<GLuint>(location), name);
        }
    }
}

GLuint CGlCore::GetProgram(uint64_t vertexId, GLuint vertexShader, uint64_t pixelId, GLuint pixelShader, bool twice,
                           const std::string& output)
{
    for (const SProgram& entry : m_Programs)
    {
        if (entry.vertexId == vertexId && entry.pixelId == pixelId && entry.twice == twice)
        {
            return entry.program;
        }
    }
    if (pixelShader == 0)
    {
        m_Programs.push_back({vertexId, pixelId, twice, 0});
        return 0;
    }
    GLuint program = gl.glCreateProgram();
    gl.glAttachShader(program, vertexShader);
    gl.glAttachShader(program, pixelShader);
    BindSemanticLocations(program);
    if (twice)
    {
        // The second output is placed by its own layout; the colour is the first source of location 0.
        gl.glBindFragDataLocationIndexed(program, 0, 0, output.c_str());
    }
    gl.glLinkProgram(program);
    GLint linked = GL_FALSE;
    gl.glGetProgramiv(program, GL_LINK_STATUS, &linked);
    gl.glDetachShader(program, vertexShader);
    gl.glDetachShader(program, pixelShader);
    if (linked != GL_TRUE)
    {
        GLint length = 0;
        gl.glGetProgramiv(program, GL_INFO_LOG_LENGTH, &length);
        std::string log(static_cast<size_t>(length > 0 ? length : 1), '\0');
        gl.glGetProgramInfoLog(program, static_cast<GLsizei>(log.size()), nullptr, log.data());
        lastMessage = "link: " + std::string(log.c_str());
        gl.glDeleteProgram(program);
        // Remembered as failed, so that a broken pair is not linked again at every draw.
        m_Programs.push_back({vertexId, pixelId, twice, 0});
        return 0;
    }
    SetUpProgramSlots(program);
    m_Programs.push_back({vertexId, pixelId, twice, program});
    return program;
}

void CGlCore::SetUpProgramSlots(GLuint program)
{
    UseProgram(program);
    GLint uniforms = 0;
    gl.glGetProgramiv(program, GL_ACTIVE_UNIFORMS, &uniforms);
    for (GLint i = 0; i < uniforms; ++i)
    {
        char name[256] = {};
        GLint size = 0;
        GLenum type = 0;
        gl.glGetActiveUniform(program, static_cast<GLuint>(i), sizeof(name), nullptr, &size, &type, name);
        if (!IsSamplerType(type))
        {
            continue;
        }
        GLint location = gl.glGetUniformLocation(program, name);
        GLuint unit = TrailingNumber(name);
        if (location >= 0 && unit < kGpuSamplerSlots)
        {
            gl.glUniform1i(location, static_cast<GLint>(unit));
        }
    }
    GLint blocks = 0;
    gl.glGetProgramiv(program, GL_ACTIVE_UNIFORM_BLOCKS, &blocks);
    for (GLint i = 0; i < blocks; ++i)
    {
        char name[256] = {};
        gl.glGetActiveUniformBlockName(program, static_cast<GLuint>(i), sizeof(name), nullptr, name);
        GLint byVertex = GL_FALSE;
        gl.glGetActiveUniformBlockiv(program, static_cast<GLuint>(i), GL_UNIFORM_BLOCK_REFERENCED_BY_VERTEX_SHADER,
                                     &byVertex);
        GLuint slot = TrailingNumber(name);
        if (slot >= kGpuConstantBufferSlots)
        {
            continue;
        }
        gl.glUniformBlockBinding(program, static_cast<GLuint>(i), byVertex ? slot : kGlPixelConstantBase + slot);
    }
}

void CGlCore::ForgetShader(uint64_t id)
{
    for (auto it = m_Programs.begin(); it != m_Programs.end();)
    {
        if (it->vertexId == id || it->pixelId == id)
        {
            if (it->program != 0)
            {
                if (currentProgram == it->program)
                {
                    gl.glUseProgram(0);
                    currentProgram = 0;
                }
                gl.glDeleteProgram(it->program);
            }
            it = m_Programs.erase(it);
        }
        else
        {
            ++it;
        }
    }
}

void CGlCore::UseProgram(GLuint program)
{
    if (currentProgram != program)
    {
        gl.glUseProgram(program);
        currentProgram = program;
    }
}

void CGlCore::BindTexture(GLuint unit, GLuint texture)
{
    if (unitTextures[unit] == texture)
    {
        return;
    }
    if (activeUnit != unit)
    {
        gl.glActiveTexture(GL_TEXTURE0 + unit);
        activeUnit = unit;
    }
    gl.glBindTexture(GL_TEXTURE_2D, texture);
    unitTextures[unit] = texture;
}

void CGlCore::BindScratchTexture(GLuint texture)
{
    BindTexture(kGlScratchUnit, texture);
    if (activeUnit != kGlScratchUnit)
    {
        gl.glActiveTexture(GL_TEXTURE0 + kGlScratchUnit);
        activeUnit = kGlScratchUnit;
    }
}

void CGlCore::BindArrayBuffer(GLuint buffer)
{
    if (arrayBuffer != buffer)
    {
        gl.glBindBuffer(GL_ARRAY_BUFFER, buffer);
        arrayBuffer = buffer;
    }
}

std::string CGlCore::PrepareSource(const void* code, size_t size, bool vertex) const
{
    std::string text(static_cast<const char*>(code), size);
    while (!text.empty() && text.back() == '\0')
    {
        text.pop_back();
    }
    size_t version = text.find("#version");
    size_t bodyLine = 1;
    if (version == std::string::npos)
    {
        text.insert(0, "#version 330 core\n#line 1\n");
        version = 0;
    }
    if (vertex && !bClipControl)
    {
        // Without clip control GL clips depth at -1..1: the stage's own main runs first, then its depth is
        // moved from 0..1 into GL's range.
        size_t lineEnd = text.find('\n', version);
        if (lineEnd == std::string::npos)
        {
            text.push_back('\n');
            lineEnd = text.size() - 1;
        }
        for (size_t i = 0; i < lineEnd; ++i)
        {
            if (text[i] == '\n')
            {
                ++bodyLine;
            }
        }
        text.insert(lineEnd + 1, "#define main qor_stage_main\n#line " + std::to_string(bodyLine + 1) + "\n");
        text += "\n#undef main\nvoid main()\n{\n    qor_stage_main();\n"
                "    gl_Position.z = 2.0 * gl_Position.z - gl_Position.w;\n}\n";
    }
    return text;
}

std::string CGlCore::ColourOutput(const std::string& source)
{
    // Declarations "out vec4 <name>;" (function parameters end otherwise); any other "out" of the stage's global
    // scope is not looked for: a second colour output would fail the link of the variant, which is then not used.
    std::string found;
    size_t at = 0;
    int count = 0;
    const auto word = [](char c) { return std::isalnum(static_cast<unsigned char>(c)) != 0 || c == '_'; };
    while ((at = source.find("out", at)) != std::string::npos)
    {
        const size_t start = at;
        at += 3;
        if ((start > 0 && word(source[start - 1])) || at >= source.size() || word(source[at]))
        {
            continue;
        }
        size_t i = at;
        const auto spaces = [&]()
        {
            const size_t from = i;
            while (i < source.size() && std::isspace(static_cast<unsigned char>(source[i])) != 0)
            {
                ++i;
            }
            return i > from;
        };
        if (!spaces() || source.compare(i, 4, "vec4") != 0)
        {
            continue;
        }
        i += 4;
        if (!spaces())
        {
            continue;
        }
        const size_t nameStart = i;
        while (i < source.size() && word(source[i]))
        {
            ++i;
        }
        const std::string name = source.substr(nameStart, i - nameStart);
        spaces();
        if (name.empty() || i >= source.size() || source[i] != ';')
        {
            continue;
        }
        found = name;
        ++count;
    }
    return count == 1 ? found : std::string();
}

GLuint CGlCore::CompileTwiceShader(const std::string& source)
{
    const std::string output = ColourOutput(source);
    if (output.empty())
    {
        return 0;
    }
    std::string text = PrepareSource(source.data(), source.size(), false);
    const size_t version = text.find("#version");
    size_t lineEnd = text.find('\n', version);
    if (lineEnd == std::string::npos)
    {
        text.push_back('\n');
        lineEnd = text.size() - 1;
    }
    size_t bodyLine = 1;
    for (size_t i = 0; i < lineEnd; ++i)
    {
        bodyLine += text[i] == '\n' ? 1 : 0;
    }
    // Blending clamps the source to 0..1 before it weighs anything: the second output is worked out from the
    // clamped alpha, so that both factors come from the alpha the plain blend would have seen.
    text.insert(lineEnd + 1, "#define main qor_stage_main\n#line " + std::to_string(bodyLine + 1) + "\n");
    text += "\n#undef main\nlayout(location = 0, index = 1) out vec4 qor_twice;\nvoid main()\n{\n"
            "    qor_stage_main();\n    float a = clamp(" +
            output + ".a, 0.0, 1.0);\n    qor_twice = vec4(a * (2.0 - a));\n}\n";
    return CompileShader(GL_FRAGMENT_SHADER, text.data(), text.size());
}

GLuint CGlCore::CompileShader(GLenum stage, const void* code, size_t size)
{
    std::string text = PrepareSource(code, size, stage == GL_VERTEX_SHADER);
    GLuint shader = gl.glCreateShader(stage);
    const GLchar* source = text.c_str();
    GLint length = static_cast<GLint>(text.size());
    gl.glShaderSource(shader, 1, &source, &length);
    gl.glCompileShader(shader);
    GLint compiled = GL_FALSE;
    gl.glGetShaderiv(shader, GL_COMPILE_STATUS, &compiled);
    if (compiled != GL_TRUE)
    {
        GLint logLength = 0;
        gl.glGetShaderiv(shader, GL_INFO_LOG_LENGTH, &logLength);
        std::string log(static_cast<size_t>(logLength > 0 ? logLength : 1), '\0');
        gl.glGetShaderInfoLog(shader, static_cast<GLsizei>(log.size()), nullptr, log.data());
        lastMessage = "compile: " + std::string(log.c_str());
        gl.glDeleteShader(shader);
        return 0;
    }
    return shader;
}

CGpuBufferGl::CGpuBufferGl(const SGpuBufferDesc& desc, GlCorePtr core_, GLuint name_)
    : CGpuBuffer(desc), core(std::move(core_)), name(name_)
{
}

CGpuBufferGl::~CGpuBufferGl()
{
    if (core->MakeCurrent())
    {
        if (core->arrayBuffer == name)
        {
            core->arrayBuffer = 0;
        }
        core->gl.glDeleteBuffers(1, &name);
    }
}

CGpuTexture2DGl::CGpuTexture2DGl(const SGpuTexture2DDesc& desc, GlCorePtr core_, GLuint name_)
    : CGpuTexture2D(desc), core(std::move(core_)), name(name_)
{
}

CGpuTexture2DGl::~CGpuTexture2DGl()
{
    if (core->MakeCurrent())
    {
        core->ForgetTexture(name);
        core->gl.glDeleteTextures(1, &name);
    }
}

CGpuSamplerStateGl::CGpuSamplerStateGl(const SGpuSamplerDesc& desc, GlCorePtr core_, GLuint name_)
    : CGpuSamplerState(desc), core(std::move(core_)), name(name_)
{
}

CGpuSamplerStateGl::~CGpuSamplerStateGl()
{
    if (core->MakeCurrent())
    {
        core->gl.glDeleteSamplers(1, &name);
    }
}

CGpuVertexShaderGl::CGpuVertexShaderGl(GlCorePtr core_, GLuint name_) : core(std::move(core_)), name(name_) {}

CGpuVertexShaderGl::~CGpuVertexShaderGl()
{
    if (core->MakeCurrent())
    {
        core->ForgetShader(GetId());
        core->gl.glDeleteShader(name);
    }
}

CGpuPixelShaderGl::CGpuPixelShaderGl(GlCorePtr core_, GLuint name_, std::string source_)
    : core(std::move(core_)), name(name_), source(std::move(source_))
{
}

CGpuPixelShaderGl::~CGpuPixelShaderGl()
{
    if (core->MakeCurrent())
    {
        core->ForgetShader(GetId());
        core->gl.glDeleteShader(name);
        if (twiceName != 0)
        {
            core->gl.glDeleteShader(twiceName);
        }
    }
}

GLuint CGpuPixelShaderGl::TwiceName()
{
    if (!bTwiceTried)
    {
        bTwiceTried = true;
        output = CGlCore::ColourOutput(source);
        // A failed variant leaves the compiler's words for the shader that failed, not for this one's draw.
        const std::string kept = core->lastMessage;
        twiceName = core->CompileTwiceShader(source);
        if (twiceName == 0)
        {
            core->lastMessage = kept;
        }
    }
    return twiceName;
}

GLuint GlName(const CGlCore* core, CGpuBuffer* buffer)
{
    auto* gl = dynamic_cast<CGpuBufferGl*>(buffer);
    return (gl != nullptr && gl->core.get() == core) ? gl->name : 0;
}

QOR_FRAME_CODE GLuint GlName(const CGlCore* core, CGpuTexture2D* texture)
{
    auto* gl = dynamic_cast<CGpuTexture2DGl*>(texture);
    return (gl != nullptr && gl->core.get() == core) ? gl->name : 0;
}

GLuint GlName(const CGlCore* core, CGpuTextureView* view)
{
    return view != nullptr ? GlName(core, view->GetTexture()) : 0;
}

GLuint GlName(const CGlCore* core, CGpuSamplerState* sampler)
{
    auto* gl = dynamic_cast<CGpuSamplerStateGl*>(sampler);
    return (gl != nullptr && gl->core.get() == core) ? gl->name : 0;
}

} // namespace qorplatform
