#pragma once
// The plain OpenGL replay's frame walk (FrameReplay.h): a captured frame's calls followed one by one, the context's
// bindings kept as the GPU layer keeps them, and every draw's vertex stage worked out on the CPU, so that the plain
// side draws clip-space vertices with the simplest pixel programs. The same walk measures what a frame's draws cover
// (MeasureFrameFill). Benchmarks only.

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "BenchGl.h"
#include "FrameReplay.h"

namespace qorbench::plaingl
{

// What the engine's pixel shaders compute, as this baseline draws it.
enum EPixelKind
{
    kTextureTimesColour, // texture * colour
    kAlphaTest,          // texture * colour, pixels under alpha 0.5 discarded
    kSolidTexture,       // texture's colour * colour, alpha 1
    kAlphaColour,        // texture's colour * colour, the colour's alpha
    kColourModulate,     // the colour, alpha texture alpha * colour alpha
    kColour,             // the colour
    kPixelKinds
};

// The plain side's pixel program bodies, one a kind.
extern const char* const kPixelBodies[kPixelKinds];

// A vertex as this baseline's vertex shader takes it: the clip-space position, texture coordinates, colour.
struct SVertex
{
    float position[4];
    float uv[2];
    float colour[4];
};

struct SDraw
{
    GLint first = 0;
    GLsizei count = 0;
    EPixelKind kind = kColour;
    int32_t texture = -1;
    bool blend = false;
    // Added onto the target (source alpha, one) rather than blended over it (source alpha, one less source alpha).
    bool additive = false;
    // Blended over it by the source's alpha taken twice, a (2 - a): a two-sided quad's two blends made as one.
    bool twice = false;
    // For a person reading the draw list: what the engine asked and what the picture needs.
    std::string note;
    // The depth test's function, 0 without one.
    GLenum depthFunc = 0;
    bool depthWrite = false;
    GLint viewport[4] = {};
    // The scissor rectangle in GL's window coordinates (x, y from the bottom, width, height), when the test is on.
    bool scissor = false;
    GLint scissorBox[4] = {};
};

// One step of a frame: a draw (its index), or (draw -1) a clear of the colour, or (-2) a clear of the depth to
// colour[0] (when depthClear: one that no tested draw follows is left out), or an update of a texture's pixels or
// mip levels (the captured call).
constexpr int32_t kUpdateStep = -3;
constexpr int32_t kMipsStep = -4;
struct SStep
{
    int32_t draw = -1;
    bool depthClear = false;
    float colour[4] = {};
    const SCapturedCall* call = nullptr;
};
// A frame as the plain side draws it: its vertices in the draws' order, the draws, and the steps of a frame.
struct SWalkedFrame
{
    std::vector<SVertex> vertices;
    std::vector<SDraw> draws;
    std::vector<SStep> steps;
    // Draws the engine made that the plain side leaves out, and those it draws without blending.
    size_t skipped = 0;
    size_t unblended = 0;
    // One line a draw of the frame.
    std::vector<std::string> notes;
    // The textures' sampler states as the draws first meet them.
    std::map<int32_t, int32_t> samplerOf;
};

// The frame walked; false with `error` set for what the plain side does not draw.
bool WalkFrame(const SCapturedFrame& frame, SWalkedFrame& walked, std::string& error);

} // namespace qorbench::plaingl
