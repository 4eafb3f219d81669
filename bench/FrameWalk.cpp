#include "FrameWalk.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <iterator>

namespace qorbench
{

using namespace qorplatform;

namespace plaingl
{

const char* const kPixelBodies[kPixelKinds] = {
    "outColor = texture(Texture0, vTexCoord0) * vColor;\n",
    "vec4 color = texture(Texture0, vTexCoord0) * vColor;\n    if (color.a < 0.5) discard;\n    outColor = color;\n",
    "vec4 texel = texture(Texture0, vTexCoord0);\n    outColor = vec4(texel.rgb * vColor.rgb, 1.0);\n",
    "vec4 texel = texture(Texture0, vTexCoord0);\n    outColor = vec4(texel.rgb * vColor.rgb, vColor.a);\n",
    "outColor = vec4(vColor.rgb, texture(Texture0, vTexCoord0).a * vColor.a);\n",
    "outColor = vColor;\n",
};

namespace
{

bool ReadsTexture(EPixelKind kind)
{
    return kind != kColour;
}
// Whether the pixel's alpha is the texture's alpha times the colour's (else the colour's alone, or 1 when solid).
bool AlphaFromTexture(EPixelKind kind)
{
    return kind == kTextureTimesColour || kind == kAlphaTest || kind == kColourModulate;
}

// The engine's pixel shader by what its body computes; false for one this baseline does not know.
bool PixelKindOf(const std::string& source, EPixelKind& kind)
{
    std::string body = source.substr(std::min(source.size(), source.find("main()")));
    body.erase(std::remove_if(body.begin(), body.end(), [](char c) { return c == ' ' || c == '\n'; }), body.end());
    struct SForm
    {
        const char* text;
        EPixelKind kind;
    };
    const SForm forms[] = {
        {"discard", kAlphaTest},
        {"outColor=texture(Texture0,vTexCoord0)*vColor;", kTextureTimesColour},
        {"outColor=vec4(texel.rgb*vColor.rgb,1.0);", kSolidTexture},
        {"outColor=vec4(texel.rgb*vColor.rgb,vColor.a);", kAlphaColour},
        {"outColor=vec4(vColor.rgb,texture(Texture0,vTexCoord0).a*vColor.a);", kColourModulate},
        {"outColor=vColor;", kColour},
    };
    for (const SForm& form : forms)
    {
        if (body.find(form.text) != std::string::npos)
        {
            kind = form.kind;
            return true;
        }
    }
    return false;
}

// x times a matrix read as the engine's shaders read their uniform blocks (vec4 * mat4 with columns in order).
void Transform(const float (&x)[4], const float* m, float (&out)[4])
{
    for (int j = 0; j < 4; ++j)
    {
        out[j] = x[0] * m[4 * j] + x[1] * m[4 * j + 1] + x[2] * m[4 * j + 2] + x[3] * m[4 * j + 3];
    }
}


// The frame's draws worked out on the CPU: the context's bindings followed call by call, every draw's vertices
// through the engine's vertex stage. False with `error` set for what this baseline does not draw.
class CFrameWalk
{
public:
    // With `fill`, the walk only measures what the engine's draws cover (MeasureFrameFill) and keeps no draw.
    explicit CFrameWalk(const SCapturedFrame& frame, SFrameFill* fill = nullptr) : m_Frame(frame), m_pFill(fill)
    {
        for (const SCapturedBuffer& buffer : frame.buffers)
        {
            m_Bytes.push_back(buffer.bytes);
        }
        ResetBindings();
    }

    // One line a draw of the frame.
    std::vector<std::string> m_Notes;
    // The textures' sampler states as the draws first meet them.
    std::map<int32_t, int32_t> samplerOf;

    bool Walk(std::vector<SVertex>& vertices, std::vector<SDraw>& draws, std::vector<SStep>& steps, size_t& skipped,
              size_t& unblended, std::string& error)
    {
        for (const SCapturedCall& call : m_Frame.calls)
        {
            switch (call.kind)
            {
                case SCapturedCall::InputLayout:
                    m_iLayout = call.object;
                    break;
                case SCapturedCall::VertexBuffer:
                    m_VertexBuffers[call.a] = {call.object, call.b, call.c};
                    break;
                case SCapturedCall::Topology:
                    m_uiTopology = call.a;
                    break;
                case SCapturedCall::VertexShader:
                    m_iVertexShader = call.object;
                    break;
                case SCapturedCall::PixelShader:
                    m_iPixelShader = call.object;
                    break;
                case SCapturedCall::VSConstantBuffer:
                    m_Constants[call.a] = call.object;
                    break;
                case SCapturedCall::PSConstantBuffer:
                    break;
                case SCapturedCall::ShaderResource:
                    m_Resources[call.a] = call.object;
                    break;
                case SCapturedCall::Sampler:
                    m_Samplers[call.a] = call.object;
                    break;
                case SCapturedCall::DepthState:
                    m_iDepth = call.object;
                    break;
                case SCapturedCall::RasterizerState:
                    m_iRasterizer = call.object;
                    break;
                case SCapturedCall::BlendState:
                    m_iBlend = call.object;
                    break;
                case SCapturedCall::RenderTargets:
                    if (m_pFill == nullptr &&
                        (call.object < 0 || !m_Frame.textures[m_Frame.views[call.object].texture].backBuffer))
                    {
                        error = "a frame drawn into a texture";
                        return false;
                    }
                    break;
                case SCapturedCall::Viewport:
                    std::memcpy(m_Viewport, call.values, sizeof(m_Viewport));
                    break;
                case SCapturedCall::ClearTarget:
                {
                    SStep step;
                    std::memcpy(step.colour, call.values, sizeof(step.colour));
                    steps.push_back(step);
                    break;
                }
                case SCapturedCall::ClearDepth:
                    if ((call.a & kGpuClearDepth) != 0)
                    {
                        SStep step;
                        step.draw = -2;
                        step.colour[0] = call.values[0];
                        m_iPendingDepthClear = static_cast<int32_t>(steps.size());
                        steps.push_back(step);
                    }
                    break;
                case SCapturedCall::UpdateBuffer:
                {
                    std::vector<uint8_t>& bytes = m_Bytes.at(static_cast<size_t>(call.object));
                    // A range update starts at its box's left byte; the capture keeps only ranges that fit.
                    const size_t start = call.hasBox ? std::min<size_t>(call.box.left, bytes.size()) : 0;
                    std::memcpy(bytes.data() + start, m_Frame.payload.data() + call.dataOffset,
                                std::min(bytes.size() - start, call.dataSize));
                    break;
                }
                case SCapturedCall::Draw:
                {
                    SDraw draw;
                    bool drawn = false;
                    if (!MakeDraw(call.a, call.b, vertices, steps, draw, drawn, error))
                    {
                        return false;
                    }
                    if (!drawn)
                    {
                        ++skipped;
                        break;
                    }
                    unblended += (!draw.blend && BlendOn()) ? 1 : 0;
                    SStep step;
                    step.draw = static_cast<int32_t>(draws.size());
                    draws.push_back(draw);
                    steps.push_back(step);
                    break;
                }
                case SCapturedCall::ClearState:
                    ResetBindings();
                    break;
                case SCapturedCall::UpdateTexture:
                case SCapturedCall::GenerateMips:
                {
                    // Done where the engine does it, for a texture a draw of the frame reads.
                    SStep step;
                    step.draw = call.kind == SCapturedCall::UpdateTexture ? kUpdateStep : kMipsStep;
                    step.call = &call;
                    steps.push_back(step);
                    break;
                }
                case SCapturedCall::Flush:
                    break;
                case SCapturedCall::Scissor:
                    m_bScissor = call.a != 0;
                    m_Scissor = call.rect;
                    break;
            }
        }
        return true;
    }

private:
    struct SSlot
    {
        int32_t buffer = -1;
        uint32_t stride = 0;
        uint32_t offset = 0;
    };

    void ResetBindings()
    {
        m_iLayout = -1;
        std::fill(std::begin(m_VertexBuffers), std::end(m_VertexBuffers), SSlot());
        m_uiTopology = static_cast<uint32_t>(EGpuTopology::TriangleList);
        m_iVertexShader = -1;
        m_iPixelShader = -1;
        std::fill(std::begin(m_Constants), std::end(m_Constants), -1);
        std::fill(std::begin(m_Resources), std::end(m_Resources), -1);
        std::fill(std::begin(m_Samplers), std::end(m_Samplers), -1);
        m_iDepth = -1;
        m_iRasterizer = -1;
        m_iBlend = -1;
        std::fill(std::begin(m_Viewport), std::end(m_Viewport), 0.0f);
        m_bScissor = false;
    }

    bool BlendOn() const { return m_iBlend >= 0 && m_Frame.blendStates[m_iBlend].renderTarget[0].blendEnable; }

    // The constant buffer of a vertex-stage slot as floats, or null when it is too short.
    const float* Constants(uint32_t slot, size_t floats) const
    {
        const int32_t buffer = m_Constants[slot];
        if (buffer < 0 || m_Bytes[buffer].size() < floats * sizeof(float))
        {
            return nullptr;
        }
        return reinterpret_cast<const float*>(m_Bytes[buffer].data());
    }

    bool MakeDraw(uint32_t count, uint32_t first, std::vector<SVertex>& vertices, std::vector<SStep>& steps,
                  SDraw& draw, bool& drawn, std::string& error)
    {
        if (m_iVertexShader < 0 || m_iPixelShader < 0 || m_iLayout < 0)
        {
            error = "a draw without shaders or layout";
            return false;
        }
        if (m_pFill == nullptr && !PixelKindOf(m_Frame.pixelShaders[m_iPixelShader], draw.kind))
        {
            error = "a pixel shader the baseline does not know";
            return false;
        }
        std::vector<SVertex> drawVertices;
        if (!VertexStage(count, first, drawVertices, error))
        {
            if (m_pFill == nullptr)
            {
                return false;
            }
            // Measured without it: counted, so the figure says it is short.
            ++m_pFill->unread;
            error.clear();
            drawn = false;
            return true;
        }
        // Triangles out of the topology, the culled ones left out.
        std::vector<SVertex> triangles;
        const bool strip = m_uiTopology == static_cast<uint32_t>(EGpuTopology::TriangleStrip);
        if (!strip && m_uiTopology != static_cast<uint32_t>(EGpuTopology::TriangleList))
        {
            error = "a topology other than triangles";
            return false;
        }
        const SGpuRasterizerDesc raster =
            m_iRasterizer >= 0 ? m_Frame.rasterizerStates[m_iRasterizer] : SGpuRasterizerDesc();
        for (size_t i = 0; i + 2 < drawVertices.size(); i += strip ? 1 : 3)
        {
            // A strip's odd triangles run the other way round.
            const bool flip = strip && (i % 2) == 1;
            const SVertex& a = drawVertices[i];
            const SVertex& b = drawVertices[flip ? i + 2 : i + 1];
            const SVertex& c = drawVertices[flip ? i + 1 : i + 2];
            if (!Kept(a, b, c, raster))
            {
                continue;
            }
            triangles.insert(triangles.end(), {a, b, c});
        }
        if (m_pFill != nullptr)
        {
            double area = 0.0;
            for (size_t i = 0; i + 2 < triangles.size(); i += 3)
            {
                area += ScreenArea(triangles[i], triangles[i + 1], triangles[i + 2]);
            }
            ++m_pFill->draws;
            m_pFill->shaded += area;
            m_pFill->blended += BlendOn() ? area : 0.0;
            m_pFill->each.push_back({area, BlendOn(), m_Resources[0] >= 0 ? m_Frame.views[m_Resources[0]].texture : -1});
            drawn = false;
            return true;
        }
        // Depth as the engine tests it; the frame clears the depth buffer only where a tested draw follows.
        if (m_iDepth >= 0 && m_Frame.depthStates[m_iDepth].depthEnable)
        {
            const SGpuDepthStencilDesc& depth = m_Frame.depthStates[m_iDepth];
            if (depth.depthFunc < kGpuComparisonNever || depth.depthFunc > kGpuComparisonAlways ||
                m_Viewport[4] != 0.0f || m_Viewport[5] != 1.0f || depth.stencilEnable)
            {
                error = "a depth test the baseline does not know";
                return false;
            }
            draw.depthFunc = GL_NEVER + (depth.depthFunc - kGpuComparisonNever);
            draw.depthWrite = depth.depthWriteMask != kGpuDepthWriteZero;
            if (m_iPendingDepthClear >= 0)
            {
                steps[static_cast<size_t>(m_iPendingDepthClear)].depthClear = true;
                m_iPendingDepthClear = -1;
            }
        }
        if (BlendOn())
        {
            const SGpuRenderTargetBlendDesc& blend = m_Frame.blendStates[m_iBlend].renderTarget[0];
            const bool twice = blend.srcBlend == kGpuBlendSrcAlphaTwice && blend.destBlend == kGpuBlendInvSrcAlphaTwice;
            if (!twice && (blend.srcBlend != kGpuBlendSrcAlpha ||
                           (blend.destBlend != kGpuBlendInvSrcAlpha && blend.destBlend != kGpuBlendOne)))
            {
                error = "a blend other than by source alpha";
                return false;
            }
            if (blend.blendOp != kGpuBlendOpAdd)
            {
                error = "a blend other than by source alpha";
                return false;
            }
            draw.additive = blend.destBlend == kGpuBlendOne;
            draw.twice = twice;
        }
        if (ReadsTexture(draw.kind))
        {
            draw.texture = m_Resources[0] >= 0 ? m_Frame.views[m_Resources[0]].texture : -1;
            if (draw.texture < 0 || m_Frame.textures[draw.texture].backBuffer)
            {
                error = "a draw without a texture it can read";
                return false;
            }
            const auto known = samplerOf.find(draw.texture);
            if (known == samplerOf.end())
            {
                samplerOf[draw.texture] = m_Samplers[0];
            }
            else if (known->second != m_Samplers[0] &&
                     !(m_Frame.samplers[known->second] == m_Frame.samplers[m_Samplers[0]]))
            {
                error = "a texture read through two samplers";
                return false;
            }
        }
        // What the picture needs of blending: none where every pixel is opaque, no draw where every pixel has
        // alpha 0.
        draw.blend = BlendOn();
        if (draw.blend && draw.kind != kSolidTexture)
        {
            bool allOpaque = true;
            bool allClear = true;
            for (const SVertex& v : triangles)
            {
                allOpaque = allOpaque && v.colour[3] >= 1.0f;
                allClear = allClear && v.colour[3] <= 0.0f;
            }
            if (allClear)
            {
                m_Notes.push_back("left out: blended, alpha 0, pixel kind " + std::to_string(draw.kind) + ", " +
                                  std::to_string(triangles.size() / 3) + " triangles, " +
                                  std::to_string(ClipArea(triangles)) + " pixels");
                drawn = false;
                return true;
            }
            // An added draw changes the target however opaque it is.
            draw.blend = draw.additive || !(allOpaque && (!AlphaFromTexture(draw.kind) || TextureOpaque(draw.texture)));
        }
        else if (draw.blend && !draw.additive)
        {
            draw.blend = false;
        }
        // The scissor as the draw meets it: a draw it hides wholly is left out, one it does not cut draws without it.
        SGpuRect visible;
        if (!VisibleRect(visible))
        {
            m_Notes.push_back("left out: outside its scissor rectangle");
            triangles.clear();
        }
        else if (m_bScissor &&
                 (visible.left > 0 || visible.top > 0 || visible.right < static_cast<int32_t>(m_Frame.width) ||
                  visible.bottom < static_cast<int32_t>(m_Frame.height)))
        {
            draw.scissor = true;
            draw.scissorBox[0] = visible.left;
            draw.scissorBox[1] = static_cast<GLint>(m_Frame.height) - visible.bottom;
            draw.scissorBox[2] = visible.right - visible.left;
            draw.scissorBox[3] = visible.bottom - visible.top;
        }
        if (triangles.empty())
        {
            drawn = false;
            return true;
        }
        const float bottom = static_cast<float>(m_Frame.height) - (m_Viewport[1] + m_Viewport[3]);
        draw.viewport[0] = static_cast<GLint>(std::lround(m_Viewport[0]));
        draw.viewport[1] = static_cast<GLint>(std::lround(bottom));
        draw.viewport[2] = static_cast<GLint>(std::lround(m_Viewport[2]));
        draw.viewport[3] = static_cast<GLint>(std::lround(m_Viewport[3]));
        // The GPU layer's clip-space depth runs from 0 to w, OpenGL's from -w to w.
        for (SVertex& v : triangles)
        {
            v.position[2] = 2.0f * v.position[2] - v.position[3];
        }
        float alpha[2] = {1, 0};
        for (const SVertex& v : triangles)
        {
            alpha[0] = std::min(alpha[0], v.colour[3]);
            alpha[1] = std::max(alpha[1], v.colour[3]);
        }
        const int pixels = ClipArea(triangles);
        draw.note = "pixel kind " + std::to_string(draw.kind) + ", " + std::to_string(std::max(0, pixels)) +
                    " pixels, alpha " + std::to_string(alpha[0]) + ".." + std::to_string(alpha[1]) + ", blend " +
                    (BlendOn() ? "on" : "off") + " -> " + (draw.blend ? "on" : "off") +
                    (draw.texture >= 0 ? ", texture " + std::to_string(m_Frame.textures[draw.texture].desc.width) +
                                             "x" + std::to_string(m_Frame.textures[draw.texture].desc.height) +
                                             (TextureOpaque(draw.texture) ? " opaque" : " with alpha")
                                       : std::string()) +
                    (draw.depthFunc != 0 ? ", depth tested" : "");
        m_Notes.push_back(draw.note);
        draw.first = static_cast<GLint>(vertices.size());
        draw.count = static_cast<GLsizei>(triangles.size());
        vertices.insert(vertices.end(), triangles.begin(), triangles.end());
        drawn = true;
        return true;
    }

    // The pixels the triangles' box covers on the screen.
    int ClipArea(const std::vector<SVertex>& triangles) const
    {
        float box[4] = {1, 1, -1, -1};
        for (const SVertex& v : triangles)
        {
            box[0] = std::min(box[0], v.position[0] / v.position[3]);
            box[1] = std::min(box[1], v.position[1] / v.position[3]);
            box[2] = std::max(box[2], v.position[0] / v.position[3]);
            box[3] = std::max(box[3], v.position[1] / v.position[3]);
        }
        const float w = (std::min(box[2], 1.0f) - std::max(box[0], -1.0f)) * 0.5f * static_cast<float>(m_Frame.width);
        const float h = (std::min(box[3], 1.0f) - std::max(box[1], -1.0f)) * 0.5f * static_cast<float>(m_Frame.height);
        return w > 0.0f && h > 0.0f ? static_cast<int>(w * h) : 0;
    }

    // The part of the frame a draw may touch, pixels from the top left: the frame, cut to the scissor rectangle when
    // the test is on; false when nothing is left.
    bool VisibleRect(SGpuRect& visible) const
    {
        visible = SGpuRect{0, 0, static_cast<int32_t>(m_Frame.width), static_cast<int32_t>(m_Frame.height)};
        if (m_bScissor)
        {
            visible.left = std::max(visible.left, m_Scissor.left);
            visible.top = std::max(visible.top, m_Scissor.top);
            visible.right = std::min(visible.right, m_Scissor.right);
            visible.bottom = std::min(visible.bottom, m_Scissor.bottom);
        }
        return visible.right > visible.left && visible.bottom > visible.top;
    }

    // A triangle's area in pixels inside the frame and its scissor rectangle: cut at the near plane (clip z at 0, as the engine's projection
    // and the rasterizer have it) before the division, so that a model reaching behind the eye counts only what shows.
    double ScreenArea(const SVertex& a, const SVertex& b, const SVertex& c) const
    {
        const double width = m_Frame.width;
        const double height = m_Frame.height;
        SGpuRect visible;
        if (!VisibleRect(visible))
        {
            return 0.0;
        }
        std::vector<std::array<double, 4>> near;
        const SVertex* corners[3] = {&a, &b, &c};
        for (size_t i = 0; i < 3; ++i)
        {
            const float* p = corners[i]->position;
            const float* q = corners[(i + 1) % 3]->position;
            const bool pIn = p[2] >= 0.0f && p[3] > 0.0f;
            const bool qIn = q[2] >= 0.0f && q[3] > 0.0f;
            if (pIn)
            {
                near.push_back({p[0], p[1], p[2], p[3]});
            }
            if (pIn != qIn)
            {
                const double t = static_cast<double>(p[2]) / (static_cast<double>(p[2]) - q[2]);
                std::array<double, 4> cut{};
                for (size_t k = 0; k < 4; ++k)
                {
                    cut[k] = p[k] + t * (static_cast<double>(q[k]) - p[k]);
                }
                if (cut[3] > 0.0)
                {
                    near.push_back(cut);
                }
            }
        }
        std::vector<std::pair<double, double>> polygon;
        for (const std::array<double, 4>& v : near)
        {
            polygon.emplace_back((v[0] / v[3] + 1.0) * 0.5 * width, (v[1] / v[3] + 1.0) * 0.5 * height);
        }
        // Clipped to the frame edge by edge.
        const auto clip = [&](auto inside, auto cut)
        {
            std::vector<std::pair<double, double>> out;
            for (size_t i = 0; i < polygon.size(); ++i)
            {
                const auto& p = polygon[i];
                const auto& q = polygon[(i + 1) % polygon.size()];
                if (inside(p))
                {
                    out.push_back(p);
                }
                if (inside(p) != inside(q))
                {
                    out.push_back(cut(p, q));
                }
            }
            polygon = std::move(out);
        };
        const auto atX = [](double x)
        {
            return [x](const std::pair<double, double>& p, const std::pair<double, double>& q)
            {
                const double t = (x - p.first) / (q.first - p.first);
                return std::make_pair(x, p.second + t * (q.second - p.second));
            };
        };
        const auto atY = [](double y)
        {
            return [y](const std::pair<double, double>& p, const std::pair<double, double>& q)
            {
                const double t = (y - p.second) / (q.second - p.second);
                return std::make_pair(p.first + t * (q.first - p.first), y);
            };
        };
        // Rows of the polygon run up from the frame's bottom, the rectangle's down from its top.
        const double left = visible.left;
        const double right = visible.right;
        const double low = height - visible.bottom;
        const double high = height - visible.top;
        clip([&](const auto& p) { return p.first >= left; }, atX(left));
        clip([&](const auto& p) { return p.first <= right; }, atX(right));
        clip([&](const auto& p) { return p.second >= low; }, atY(low));
        clip([&](const auto& p) { return p.second <= high; }, atY(high));
        double twice = 0.0;
        for (size_t i = 0; i < polygon.size(); ++i)
        {
            const auto& p = polygon[i];
            const auto& q = polygon[(i + 1) % polygon.size()];
            twice += p.first * q.second - q.first * p.second;
        }
        return std::abs(twice) * 0.5;
    }

    bool TextureOpaque(int32_t texture) const
    {
        for (const std::vector<uint8_t>& level : m_Frame.textures[texture].levels)
        {
            for (size_t i = 3; i < level.size(); i += 4)
            {
                if (level[i] != 255)
                {
                    return false;
                }
            }
        }
        return true;
    }

    // Whether the rasterizer keeps the triangle: clockwise on the screen faces the viewer unless the state says
    // counter-clockwise.
    static bool Kept(const SVertex& a, const SVertex& b, const SVertex& c, const SGpuRasterizerDesc& raster)
    {
        if (raster.cullMode == kGpuCullNone)
        {
            return true;
        }
        auto x = [](const SVertex& v) { return v.position[0] / v.position[3]; };
        auto y = [](const SVertex& v) { return v.position[1] / v.position[3]; };
        // Counter-clockwise with y up is clockwise on the screen, whose rows run down.
        const float area = (x(b) - x(a)) * (y(c) - y(a)) - (x(c) - x(a)) * (y(b) - y(a));
        const bool clockwiseOnScreen = area > 0.0f;
        const bool front = raster.frontCounterClockwise ? !clockwiseOnScreen : clockwiseOnScreen;
        if (area == 0.0f)
        {
            return false;
        }
        return raster.cullMode == kGpuCullBack ? front : !front;
    }

    // The engine's vertex stage: the position through the world-view-projection, texture coordinates as they are,
    // the colour either the material's or its light's. Which one the shader's opening comment names.
    bool VertexStage(uint32_t count, uint32_t first, std::vector<SVertex>& out, std::string& error) const
    {
        const std::string& source = m_Frame.vertexShaders[m_iVertexShader];
        const bool textured = source.find("group \"Tex\"") != std::string::npos;
        const bool coloured = source.find("group \"Color\"") != std::string::npos;
        const bool unlit = source.find("variant disablelight") != std::string::npos;
        const bool lit = source.find("variant directionlight") != std::string::npos;
        if (!(textured || coloured) || !(unlit || lit))
        {
            error = "a vertex shader the baseline does not know";
            return false;
        }
        const float* worldViewProj = Constants(0, 16);
        const float* world = lit ? Constants(1, 16) : nullptr;
        const float* material = lit ? Constants(3, 8) : Constants(2, 4);
        const float* direction = lit ? Constants(4, 4) : nullptr;
        if (worldViewProj == nullptr || material == nullptr || (lit && (world == nullptr || direction == nullptr)))
        {
            error = "a draw without the constant buffers its vertex shader reads";
            return false;
        }
        const SCapturedLayout& layout = m_Frame.layouts[m_iLayout];
        std::vector<SGpuInputElementDesc> elements = layout.elements;
        for (size_t i = 0; i < elements.size(); ++i)
        {
            elements[i].semanticName = layout.semantics[i].c_str();
        }
        std::vector<CGpuInputLayout::SElement> resolved;
        if (GpuFailed(ResolveGpuInputElements(elements.data(), static_cast<uint32_t>(elements.size()), resolved)))
        {
            error = "a layout that does not resolve";
            return false;
        }
        for (uint32_t index = first; index < first + count; ++index)
        {
            float position[4] = {0, 0, 0, 1};
            float normal[4] = {0, 0, 0, 0};
            float uv[2] = {0, 0};
            for (const CGpuInputLayout::SElement& element : resolved)
            {
                const SSlot& slot = m_VertexSlots(element.inputSlot);
                const uint32_t floats = GpuFormatSize(element.format) / 4;
                if (slot.buffer < 0)
                {
                    continue;
                }
                const std::vector<uint8_t>& bytes = m_Bytes[slot.buffer];
                const size_t at = slot.offset + static_cast<size_t>(index) * slot.stride + element.offset;
                if (at + floats * sizeof(float) > bytes.size())
                {
                    error = "a draw past its vertex buffer's end";
                    return false;
                }
                const char* name = GpuSemanticInputName(element.location);
                float* target = std::strcmp(name, "POSITION0") == 0   ? position
                                : std::strcmp(name, "NORMAL0") == 0   ? normal
                                : std::strcmp(name, "TEXCOORD0") == 0 ? uv
                                                                      : nullptr;
                if (target != nullptr)
                {
                    std::memcpy(target, bytes.data() + at, std::min<uint32_t>(floats, target == uv ? 2 : 3) * 4);
                }
            }
            SVertex v{};
            Transform(position, worldViewProj, v.position);
            v.uv[0] = textured ? uv[0] : 0.0f;
            v.uv[1] = textured ? uv[1] : 0.0f;
            if (lit)
            {
                float worldNormal[4];
                Transform(normal, world, worldNormal);
                const float length = std::sqrt(worldNormal[0] * worldNormal[0] + worldNormal[1] * worldNormal[1] +
                                               worldNormal[2] * worldNormal[2]);
                float diffuse = 0.0f;
                if (length > 0.0f)
                {
                    diffuse = -(worldNormal[0] * direction[0] + worldNormal[1] * direction[1] +
                                worldNormal[2] * direction[2]) /
                              length;
                }
                diffuse = std::max(diffuse, 0.0f);
                for (int c = 0; c < 3; ++c)
                {
                    v.colour[c] = material[4 + c] + material[c] * diffuse;
                }
                v.colour[3] = material[3];
            }
            else
            {
                std::memcpy(v.colour, material, sizeof(v.colour));
            }
            out.push_back(v);
        }
        return true;
    }

    const SSlot& m_VertexSlots(uint32_t slot) const
    {
        return m_VertexBuffers[std::min(slot, kGpuVertexBufferSlots - 1)];
    }

    const SCapturedFrame& m_Frame;
    SFrameFill* m_pFill = nullptr;
    std::vector<std::vector<uint8_t>> m_Bytes;
    int32_t m_iLayout = -1;
    SSlot m_VertexBuffers[kGpuVertexBufferSlots];
    uint32_t m_uiTopology = static_cast<uint32_t>(EGpuTopology::TriangleList);
    int32_t m_iVertexShader = -1;
    int32_t m_iPixelShader = -1;
    int32_t m_Constants[kGpuConstantBufferSlots] = {};
    int32_t m_Resources[kGpuShaderResourceSlots] = {};
    int32_t m_Samplers[kGpuSamplerSlots] = {};
    int32_t m_iDepth = -1;
    int32_t m_iRasterizer = -1;
    int32_t m_iBlend = -1;
    float m_Viewport[6] = {};
    bool m_bScissor = false;
    SGpuRect m_Scissor;
    // The step of the last depth clear while no tested draw has followed it.
    int32_t m_iPendingDepthClear = -1;
};

} // namespace

bool WalkFrame(const SCapturedFrame& frame, SWalkedFrame& walked, std::string& error)
{
    CFrameWalk walk(frame);
    const bool done = walk.Walk(walked.vertices, walked.draws, walked.steps, walked.skipped, walked.unblended, error);
    walked.notes = std::move(walk.m_Notes);
    walked.samplerOf = std::move(walk.samplerOf);
    return done;
}

} // namespace plaingl

bool MeasureFrameFill(const SCapturedFrame& frame, SFrameFill& fill, std::string& error)
{
    fill = SFrameFill();
    plaingl::CFrameWalk walk(frame, &fill);
    std::vector<plaingl::SVertex> vertices;
    std::vector<plaingl::SDraw> draws;
    std::vector<plaingl::SStep> steps;
    size_t skipped = 0;
    size_t unblended = 0;
    return walk.Walk(vertices, draws, steps, skipped, unblended, error);
}

} // namespace qorbench
