#pragma once
// The platform-neutral half of the render settings: named materials found by name and bound by ID, the four
// global switches with their stacks, and the pending binding with change flags that the platform applies just
// before a draw.

#include <cstddef>
#include <cstdint>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "render/PreDrawInfo.h"

namespace qorcore
{

// One render setting; the platform derives its own with the device states.
class CBaseRenderSettings
{
public:
    CBaseRenderSettings() = default;
    explicit CBaseRenderSettings(std::wstring name) : m_Name(std::move(name)) {}
    virtual ~CBaseRenderSettings() = default;

    const std::wstring& GetName() const { return m_Name; }
    void SetName(const std::wstring& name) { m_Name = name; }

protected:
    std::wstring m_Name;
};

class CBaseRenderSettingsManager
{
public:
    CBaseRenderSettingsManager();
    CBaseRenderSettingsManager(const CBaseRenderSettingsManager&) = delete;
    CBaseRenderSettingsManager& operator=(const CBaseRenderSettingsManager&) = delete;

    // A valid ID names an existing, non-null setting; otherwise a warning names the caller.
    virtual bool IsValidRenderSettingsID(int32_t id, const char* callerName);
    // Destroys the setting with its device states and nulls the pointer.
    virtual void DeletePlatformRenderSettings(CBaseRenderSettings** settings) = 0;
    virtual void ClearMap();
    virtual bool ReInit();
    virtual bool PreReInit();
    virtual bool LoadSettingsFromXml(const wchar_t* path, bool clearFirst) = 0;

    // The ID mapped to the exact name (letter case matters), -1 with a warning when none.
    virtual int32_t GetRenderSettingsID(const std::wstring& name);
    virtual bool IsExistRenderSettings(const std::wstring& name);
    // Copies the setting's name into `buffer` of `size` characters: at most size - 1 characters and a zero.
    virtual bool GetNameRenderSettings(int32_t id, wchar_t* buffer, size_t size);
    virtual int32_t GetTempRenderSettingsID();
    virtual bool BindRenderSettings(int32_t id, uint32_t smoothingFlags, bool alpha, bool clamp, bool force);
    virtual void SetAlphaMaterial(bool alpha);

    virtual void SetGlobalZEnable(bool value, bool push);
    virtual void SetGlobalCullModeEnable(bool value, bool push);
    virtual void SetGlobalBlendEnable(bool value, bool push);
    virtual void SetGlobalAlphaTestEnable(bool value, bool push);
    virtual bool GetGlobalZEnable();
    virtual bool GetGlobalCullModeEnable();
    virtual bool GetGlobalBlendEnable();
    virtual bool GetGlobalAlphaTestEnable();
    virtual bool PopGlobalZEnable();
    virtual bool PopGlobalCullModeEnable();
    virtual bool PopGlobalBlendEnable();
    virtual bool PopGlobalAlphaTestEnable();

    virtual void SetZWriteEnable(bool on) = 0;
    virtual void SetEnableTransformTexture(uint32_t stage, bool on);
    virtual void SetTextureCoordIndex(uint32_t stage, uint32_t index);
    virtual void SetEnableVertexBlend(bool on);
    virtual bool GetEnableVertexBlend();
    virtual void SetVertexBlendFactor(float factor);
    virtual float GetVertexBlendFactor();

    virtual bool PreReset();
    virtual bool Reset();
    virtual bool Release();
    virtual void PreDraw(SPreDrawInfo& info, bool force) = 0;
    // True when the state the last PreDraw put on the context blends colours by the source's alpha (the source by
    // its alpha, the target by one minus it or by one, added, every colour written): pixels of alpha 0 then leave
    // the target's colours as they were. False here: the base puts no state on a context.
    virtual bool IsBoundBlendBySourceAlpha() const { return false; }
    // For a pixel drawn twice in one draw, by two triangles that differ only in their winding and normals, which
    // drawing the state the last PreDraw put on the context leaves in the target: 2 the second (nothing culled,
    // blended or stencilled), 0 when it cannot be told. Blended, when the state blends the source over the target by
    // its alpha and both triangles give one colour, nothing culled or stencilled: kRepeatTwice, the colour of two
    // blends, which one blend by the source's alpha taken twice (BindTwiceBlend) gives, as long as no other triangle
    // of the draw blends between the two. Both triangles give one colour unlit, and lit when `normalsShow` is false:
    // the lit shaders' colour is the ambient term plus the light's diffuse term by the normal, which a diffuse of
    // black leaves out. Never under a depth test that can fail or an alpha test: the two windings are rasterised from
    // their corners in another order and their depths and colours may differ in the last bits; blended, never where
    // depth is written (the one winding drawn would leave its own). 0 here.
    static constexpr int32_t kRepeatTwice = 3;
    virtual int32_t BoundRepeatSurvivor(bool /*normalsShow*/ = true) const { return 0; }
    // Puts on, for the next draw alone, the bound blend with the source's alpha taken twice (kGpuBlendSrcAlphaTwice
    // and its inverse for the source's alpha and one minus it); false, with nothing changed, when it cannot be made.
    // EndTwiceBlend puts the bound blend back.
    virtual bool BindTwiceBlend() { return false; }
    virtual void EndTwiceBlend() {}
    // Before a draw, after PreDraw: a state PreDraw put on that blends the source over the target by its alpha is
    // put off for this draw when every pixel the draw makes is opaque, and back on for a draw that is not. A pixel
    // is opaque when its colour comes with alpha `colourAlpha` (the material's) and no alpha per vertex, and the
    // pixel shader samples only the first `stages` texture stages, which `texturesOpaque` says all show textures
    // of alpha 255 alone: every pixel shader's alpha is 1, the colour's alpha, or a product of it with the
    // sampled texels' alphas. Blending such a pixel over the target writes the pixel itself, so the picture is the
    // same without the blend. Nothing here: the base puts no state on a context.
    virtual void BlendForDraw(float /*colourAlpha*/, bool /*texturesOpaque*/, int32_t /*stages*/) {}
    virtual void ClearTempInfo();
    virtual int32_t GetCountBindRenderSettingsForFrame();
    virtual void ClearCountBindRenderSettingsForFrame();
    virtual ~CBaseRenderSettingsManager();

    // The pending state, read by the platform when it applies it.
    size_t GetCountRenderSettings() const { return m_Settings.size(); }
    CBaseRenderSettings* GetRenderSettings(int32_t id) const;
    bool IsSettingsChanged() const { return m_bSettingsChanged; }
    bool IsReapplyPending() const { return m_bReapplyPending; }
    uint32_t GetSmoothingFlags() const { return m_uiSmoothingFlags; }
    bool GetAlphaFlag() const { return m_bAlpha; }
    bool GetClampFlag() const { return m_bClamp; }
    bool IsSmoothingChanged() const { return m_bSmoothingChanged; }
    bool IsAlphaChanged() const { return m_bAlphaChanged; }
    bool IsClampChanged() const { return m_bClampChanged; }
    bool IsVertexBlendChanged() const { return m_bVertexBlendChanged; }
    const std::vector<std::pair<uint32_t, uint32_t>>& GetTextureCoordIndices() const { return m_TextureCoordIndices; }

protected:
    // Appends a setting made by the platform's loader: its ID is its index, and its name is mapped to that ID
    // unless the name is mapped already (the first one keeps it). Returns the ID.
    int32_t AddRenderSettings(CBaseRenderSettings* settings);

    std::map<std::wstring, int32_t> m_NameMap;
    std::vector<CBaseRenderSettings*> m_Settings;
    int32_t m_iCurrentID;
    bool m_bSettingsChanged;
    // Set by the platform when a state it overrides changed, so that binding the same ID again counts.
    bool m_bReapplyPending;
    uint32_t m_uiSmoothingFlags;
    bool m_bAlpha;
    bool m_bClamp;
    bool m_bSmoothingChanged;
    bool m_bAlphaChanged;
    bool m_bClampChanged;
    bool m_bZEnable;
    bool m_bCullModeEnable;
    bool m_bBlendEnable;
    bool m_bAlphaTestEnable;
    bool m_bVertexBlend;
    bool m_bVertexBlendChanged;
    float m_fVertexBlendFactor;
    std::vector<bool> m_ZEnableStack;
    std::vector<bool> m_CullModeEnableStack;
    std::vector<bool> m_BlendEnableStack;
    std::vector<bool> m_AlphaTestEnableStack;
    std::vector<std::pair<uint32_t, uint32_t>> m_TextureCoordIndices;
    int32_t m_iCountBindForFrame;

private:
    void SetGlobalSwitch(bool& value, std::vector<bool>& stack, bool newValue, bool push);
    bool PopGlobalSwitch(bool& value, std::vector<bool>& stack);
    void ClearTempInfoBase();
    void DeleteAllSettings(bool throughPlatform);
};

} // namespace qorcore
