#pragma once
// The per-draw record: the render system fills it while it draws and hands it to the PreDraw of every manager.
// The platform-neutral managers pass it through without reading it; the platform managers write and read the
// fields below.

#include <cstdint>

#include "render/Light.h"

namespace qorcore
{
struct SVertexShaderInfo;
struct SPixelShaderInfo;
} // namespace qorcore

struct SPreDrawInfo
{
    static constexpr int kTextureStages = 8;
    static constexpr int kMaxLights = 3;

    int32_t iTextureSlots[kTextureStages] = {};
    int32_t iPrevTextureSlots[kTextureStages] = {};
    int32_t iTextureFlag[kTextureStages] = {};
    int32_t iLastStage = -1;
    int32_t iPrevLastStage = -1;
    const qorcore::SPixelShaderInfo* pPixelShader = nullptr;
    const qorcore::SVertexShaderInfo* pVertexShader = nullptr;
    const SD3DLight* pLights[kMaxLights] = {};
    int32_t iCountLights = 0;
    float fVertexBlendFactor = 0.0f;
    int32_t bVertexBlend = 0;
    float fCull = 0.0f;
    float fLighting = 0.0f;
};
