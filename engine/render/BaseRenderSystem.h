#pragma once
// The platform-neutral render system. It owns the six managers of rendering (vertex buffers, render settings,
// textures, meshes, fonts, lights), keeps every transform the renderer uses with the 2D drawing modes, the screen
// sizes and the interface factors that convert between pixels, interface units and scene units, the clear colour
// and the global ambient colour, and offers the engine's whole drawing interface. Most of it keeps state here or
// forwards to a manager; meshes, text and outlines are drawn here on top of SetMaterial, DrawPrimitive and the
// managers' binding calls. The device itself (creation, present, primitives, shader constants) belongs to the one
// platform subclass.

#include <cstddef>
#include <cstdint>
#include <string>

#include "core/Color.h"
#include "core/QorMath.h"
#include "core/Rect2.h"
#include "render/BaseAddapterInfo.h"
#include "render/PreDrawInfo.h"
#include "render/RenderTypes.h"
#include "render/TextureManagedInfo.h"
#include "window/WindowTypes.h"

// Primitive types (the numbering of the classic primitive types, equal to the topologies of the device).
enum ED3D_PRIMITIVETYPE : int32_t
{
    QOR_PT_POINTLIST = 1,
    QOR_PT_LINELIST = 2,
    QOR_PT_LINESTRIP = 3,
    QOR_PT_TRIANGLELIST = 4,
    QOR_PT_TRIANGLESTRIP = 5,
};

namespace qorcore
{

class CBaseVertexBufferManager;
class CBaseRenderSettingsManager;
class CBaseTextureManager;
class CBaseMeshManager;
class CBaseFontManager;
class CBaseLightManager;
class CVertexBuffer;
class CTexture;
class CLight;
class CMaterial;
class CMesh;
class CMeshPoint;
class CMeshTri;
class CFont;

// Transform states (the numbering of the classic transform states).
constexpr uint32_t QOR_TS_VIEW = 2;
constexpr uint32_t QOR_TS_PROJECTION = 3;
constexpr uint32_t QOR_TS_TEXTURE0 = 16;
constexpr uint32_t QOR_TS_TEXTURE7 = 23;
constexpr uint32_t QOR_TS_WORLD = 256;

// Clear flags: bit 0 the colour target, bit 1 the depth buffer.
constexpr uint32_t QOR_CLEAR_TARGET = 0x1;
constexpr uint32_t QOR_CLEAR_ZBUFFER = 0x2;

// The vertex format code of plain positions, with which the render system's own buffers are made.
constexpr uint32_t QOR_FVF_XYZ = 2;

// The device parameters given to Init; the game fills the full-screen flag, the width and the height.
struct SDevInitParams
{
    bool bFullScreen = false;
    int32_t iWidth = 0;
    int32_t iHeight = 0;
    int32_t iRefreshRate = 0;
    int32_t iFormat = 0;
    // 1 landscape, 2 portrait, 4 landscape turned over, 8 portrait turned over; a change forces a full
    // re-initialisation on a resize.
    int32_t iScreenOrientation = 0;
    bool bFlag = false;
    uint32_t uiFlags = 0;
};

// A clip as the device holds it: off, or a rectangle in pixels of the back buffer from its top left (right and
// bottom past the last column and row).
struct SClipPixels
{
    bool bOn = false;
    int32_t iLeft = 0;
    int32_t iTop = 0;
    int32_t iRight = 0;
    int32_t iBottom = 0;
};

class CBaseRenderSystem
{
public:
    static constexpr int kTextureStages = 8;

    CBaseRenderSystem();
    CBaseRenderSystem(const CBaseRenderSystem&) = delete;
    CBaseRenderSystem& operator=(const CBaseRenderSystem&) = delete;

protected:
    // Creates the six managers, in the order vertex buffers, textures, render settings, meshes, lights, fonts.
    virtual bool NewMemoryForManagers() = 0;

public:
    // The default matrices from the mode size.
    virtual void InitDefaultMatrix();

protected:
    // Consume the change flags of the transforms and the material before a draw.
    virtual void PreDrawTransform(SPreDrawInfo& info) = 0;
    virtual void PreDrawMaterial() = 0;
    // Text and single glyphs: the font manager lays the text out, then it is drawn page by page.
    virtual bool RenderTextPr(CFont& font, int32_t renderType, int32_t coordType, const qormath::Rect2<float>& rect,
                              const std::wstring& text, bool flag, const qormath::Rect2<float>& clip, uint32_t color,
                              uint32_t effectType, uint32_t effectColor, uint32_t fontFlags, float alpha);
    virtual bool RenderSymbolPr(int32_t index, CFont& font, int32_t renderType, int32_t coordType,
                                const qormath::Rect2<float>& rect, const std::wstring& text, bool flag,
                                const qormath::Rect2<float>& clip, uint32_t color, uint32_t effectType,
                                uint32_t effectColor, uint32_t fontFlags, float alpha);

public:
    // Called by the platform's Init once the device and the managers exist.
    virtual bool Init(qorplatform::WindowHandle* window, SDevInitParams& params);
    // Stores the parameters with the mode size in effect.
    virtual bool ReInitChangeSizeWindow(qorplatform::WindowHandle* window, SDevInitParams& params);
    virtual bool Reset(SDevInitParams& params);
    virtual bool Reset();
    virtual bool ReInit(SDevInitParams& params);

    // Null before Init and after Release. There is no accessor for the light manager.
    virtual CBaseVertexBufferManager* GetVertexBufferManager();
    virtual CBaseRenderSettingsManager* GetRenderSettingsManager();
    virtual CBaseTextureManager* GetTextureManager();
    virtual CBaseMeshManager* GetMeshManager();
    virtual CBaseFontManager* GetFontManager();

    virtual void SetColorClear(const SRGBColor& color);
    // 0xAARRGGBB, each byte divided by 255.
    virtual void SetColorClear(uint32_t argb);
    virtual SRGBColor GetColorClear();
    virtual void SetFlagClear(uint32_t flags);
    virtual uint32_t GetFlagClear();

    // The 2D mode: back-buffer pixels, origin top-left, y down. Nested Begin/End pairs without force switch the
    // matrices only at the outermost level; the scene matrices come back when the mode ends.
    virtual bool Begin2DDraw(bool force);
    virtual bool End2DDraw(bool force);
    virtual bool Clear2DDraw();
    // The mode in which the screen shows the scene's XZ plane.
    virtual bool Begin2DDraw3DXZ(bool force);
    virtual bool End2DDraw3DXZ(bool force);
    virtual bool Clear2DDraw3DXZ();
    // The 2D view with the projection without wide margins; no nesting count.
    virtual bool Begin2DDrawNoWide();
    virtual bool End2DDrawNoWide();

    virtual void SetSizeDesktop(int32_t width, int32_t height);
    virtual int32_t GetWidthDesktop();
    virtual int32_t GetHeightDesktop();
    // A new list from the adapter info (the caller gives it back through the adapter info's ReleaseMode).
    virtual SDisplayModes* FindMode(const SFindModeParams& params);
    virtual bool IsFindMode(const SDisplayMode& mode);

    virtual bool CreateVertexBuffer(uint32_t size, uint32_t sizeElement, ED3D_USAGE usage, uint32_t fvf,
                                    const void* data, CVertexBuffer& buffer);
    virtual bool SetVertexBuffer(uint32_t stream, const CVertexBuffer& buffer, uint32_t offset);
    virtual void AddInfoVertexBuffer(ED3D_USAGE usage, uint32_t fvf, uint32_t heapLength);
    virtual void AddLogInfoForBuffers();
    // The current material's diffuse and ambient colours; null sets the white default.
    virtual bool SetMaterial(const SColorMaterial* material) = 0;

    // Transform states: 2 view, 3 projection, 16 to 23 texture stages 0 to 7, 256 world; other numbers are
    // accepted and change nothing.
    virtual bool SetTransform(uint32_t state, const qormath::Mat4<float>* matrix);
    // The world, with its translation snapped to whole pixels: for a world used in the XZ mode, and for a 2D world.
    virtual bool SetTransform3DWorld2D(const qormath::Mat4<float>* matrix, bool addPixel);
    virtual bool SetTransform2DWorld2D(const qormath::Mat4<float>* matrix, bool addPixel);
    virtual bool SetTransformIdentity(uint32_t state);
    virtual bool GetTransform(uint32_t state, qormath::Mat4<float>* matrix);
    // Keeps the pixels of the draws that follow inside the screen rectangle that the box (world units) covers under
    // the current view and projection (a box that covers no pixel keeps them out altogether); null lets them draw
    // anywhere again. False, and the clip left as it was, when the mode has no size.
    virtual bool SetClipBox(const qormath::AABBox3<float>* box);
    // The clip the last SetClipBox or SetClip put on; off until one does.
    SClipPixels GetClip() const { return m_Clip; }
    // Puts a clip GetClip answered back on, in its own pixels, whatever the view and projection are now.
    void SetClip(const SClipPixels& clip);

    virtual void SetGlobalZEnable(bool value, bool push);
    virtual void SetGlobalCullModeEnable(bool value, bool push);
    virtual void SetGlobalBlendEnable(bool value, bool push);
    virtual bool GetGlobalZEnable();
    virtual bool GetGlobalCullModeEnable();
    virtual bool GetGlobalBlendEnable();
    virtual bool PopGlobalZEnable();
    virtual bool PopGlobalCullModeEnable();
    virtual bool PopGlobalBlendEnable();

    virtual bool LoadTexture(const wchar_t* name, const void* data, uint32_t length, CTexture& texture, uint32_t flags,
                             ED3D_USAGE usage);
    virtual bool LoadTexture(const wchar_t* name, CTexture& texture, uint32_t flags, ED3D_USAGE usage);
    virtual bool GetTextureRealSize(const wchar_t* name, int32_t& width, int32_t& height);
    virtual bool CreateTexture(CTexture& texture, int32_t width, int32_t height, EImageFormat format, const void* data,
                               ED3D_USAGE usage, bool pow2, bool mipmaps);
    virtual bool BindTexture(uint32_t stage, CTexture& texture);
    virtual bool BindEmptyTexture(uint32_t stage);
    virtual bool SaveTexture(const wchar_t* path, uint32_t type, CTexture& texture, int32_t quality);
    virtual void ReLoadTexturesLanguage();
    // Asks for a log of the textures bound in the next frame.
    virtual void AddLogInfoTexturesFrame();
    virtual void AddLogInfoLoadedTextures();
    virtual int32_t GetCountBindTexturesForFrame();
    virtual int32_t GetCountBindRenderSettingsForFrame();

    virtual bool LoadRenderSettingsFromXml(const wchar_t* path, bool clearFirst);
    virtual int32_t GetRenderSettingsID(const std::wstring& name);
    virtual bool IsExistRenderSettings(const std::wstring& name);
    // Copies the name into `buffer` of `size` characters.
    virtual bool GetNameRenderSettings(int32_t id, wchar_t* buffer, size_t size);
    virtual int32_t GetDeclarationID(const std::wstring& name);
    virtual bool GetNameDeclaration(int32_t id, wchar_t* buffer, size_t size);
    virtual int32_t GetTempRenderSettingsID();
    virtual bool BindDeclaration(int32_t id);
    // Binds a material: its declaration, its colours (alpha scaled), its render setting and its textures.
    virtual bool BindMaterial(CMaterial& material, uint32_t smoothingFlags, float alpha, bool bindSettings,
                              bool bindTextures, bool setMaterial, bool useClamp);
    virtual bool BindMaterial(CMaterial& material, float alpha, bool bindSettings, bool bindTextures, bool setMaterial,
                              bool useTypeSmooth, bool useClamp);
    virtual bool BindRenderSettings(int32_t id, uint32_t smoothingFlags, bool alpha, bool clamp, bool force);
    virtual void SetAlphaMaterial(bool alpha);
    virtual void SetEnableTransformTexture(uint32_t stage, bool on);
    virtual void SetTextureCoordIndex(uint32_t stage, uint32_t index);
    virtual bool DrawPrimitive(ED3D_PRIMITIVETYPE type, uint32_t firstVertex, uint32_t primitiveCount) = 0;

    virtual bool LoadMesh(const std::wstring& fileName, CMeshPoint& mesh, const std::wstring& nameModel,
                          uint32_t flags);
    virtual bool LoadMesh(const std::wstring& fileName, CMeshPoint& mesh, int32_t numberModel, uint32_t flags);
    virtual bool LoadMesh(const std::wstring& fileName, CMeshTri& mesh, const std::wstring& nameModel, uint32_t flags);
    virtual bool LoadMesh(const std::wstring& fileName, CMeshTri& mesh, int32_t numberModel, uint32_t flags);
    virtual bool LoadMesh(const std::wstring& fileName, CMesh& mesh, const std::wstring& nameModel, uint32_t flags);
    virtual bool LoadMesh(const std::wstring& fileName, CMesh& mesh, int32_t numberModel, uint32_t flags);

    virtual bool CreateMesh(CMeshPoint& mesh);
    virtual bool CreateMesh(CMeshTri& mesh, const qormath::Rect2<float>& rect);
    virtual bool CreateMesh(CMeshTri& mesh);
    virtual bool CreateMesh(CMesh& mesh, const qormath::Rect2<float>& rect);
    virtual bool CreateMesh(CMesh& mesh, const qormath::Rect2<float>& rect, const std::wstring& textureName,
                            uint32_t flags);
    virtual bool CreateMesh(CMesh& mesh, const qormath::Rect2<float>& rect, CTexture& texture);
    virtual bool CreateMesh(CMesh& mesh);

    // Meshes draw in the current transforms and leave any 2D mode first.
    virtual bool RenderMesh(CMeshTri& mesh);
    // Plain: the geometry only; otherwise each sub-mesh's material is bound fully.
    virtual bool RenderMesh(CMesh& mesh, bool plain);
    virtual bool RenderMeshEx(CMeshTri& mesh, bool bindSettings);
    virtual bool RenderMeshEx(CMesh& mesh, bool bindSettings, bool bindTextures, bool setMaterial, bool typeSmooth,
                              bool useClamp);

    // The special modes: a colour material from the colour (white when absent) and the alpha, a named setting.
    virtual bool RenderAsOverlay(CMesh& mesh, float alpha);
    virtual bool RenderAsOverlay(CMesh& mesh, float alpha, const SRGBColor& color);
    virtual bool RenderAsOverlayEx(CMesh& mesh, float alpha, bool bindSettings, bool bindTextures, bool setMaterial,
                                   bool typeSmooth, bool useClamp);
    virtual bool RenderAsOverlayEx(CMesh& mesh, float alpha, const SRGBColor& color, bool bindSettings,
                                   bool bindTextures, bool setMaterial, bool typeSmooth, bool useClamp);
    virtual bool RenderAsOverlayZ(CMesh& mesh, float alpha);
    virtual bool RenderAsOverlayZ(CMesh& mesh, float alpha, const SRGBColor& color);
    virtual bool RenderAsOverlayZEx(CMesh& mesh, float alpha, bool bindSettings, bool bindTextures, bool setMaterial,
                                    bool typeSmooth, bool useClamp);
    virtual bool RenderAsOverlayZEx(CMesh& mesh, float alpha, const SRGBColor& color, bool bindSettings,
                                    bool bindTextures, bool setMaterial, bool typeSmooth, bool useClamp);
    virtual bool RenderShadow(CMesh& mesh, float alpha);
    virtual bool RenderShadow(CMesh& mesh, float alpha, const SRGBColor& color);
    virtual bool RenderShadowEx(CMesh& mesh, float alpha, bool bindSettings, bool bindTextures, bool setMaterial,
                                bool typeSmooth, bool useClamp);
    virtual bool RenderShadowEx(CMesh& mesh, float alpha, const SRGBColor& color, bool bindSettings, bool bindTextures,
                                bool setMaterial, bool typeSmooth, bool useClamp);
    virtual bool RenderColor(CMeshTri& mesh, const SRGBColor& color);
    virtual bool RenderColor(CMeshTri& mesh, float alpha, const SRGBColor& color);
    virtual bool RenderColor(CMesh& mesh, const SRGBColor& color);
    virtual bool RenderColor(CMesh& mesh, float alpha, const SRGBColor& color);
    virtual bool RenderColorEx(CMeshTri& mesh, const SRGBColor& color, bool bindSettings);
    virtual bool RenderColorEx(CMeshTri& mesh, float alpha, const SRGBColor& color, bool bindSettings);
    virtual bool RenderColorEx(CMesh& mesh, const SRGBColor& color, bool bindSettings, bool bindTextures,
                               bool setMaterial, bool typeSmooth, bool useClamp);
    virtual bool RenderColorEx(CMesh& mesh, float alpha, const SRGBColor& color, bool bindSettings, bool bindTextures,
                               bool setMaterial, bool typeSmooth, bool useClamp);
    virtual bool RenderTruncateTexture(CMesh& mesh);
    virtual bool RenderTruncateDiffuse(CMesh& mesh);
    virtual bool RenderTruncateTextureEx(CMesh& mesh, bool bindSettings, bool bindTextures, bool setMaterial,
                                         bool typeSmooth, bool useClamp);
    virtual bool RenderTruncateDiffuseEx(CMesh& mesh, bool bindSettings, bool bindTextures, bool setMaterial,
                                         bool typeSmooth, bool useClamp);
    // The first mesh blended towards the second by the factor; the platform draws it, the base draws nothing.
    virtual bool RenderBlendingMesh(CMesh& first, CMesh& second, float factor);

    virtual uint32_t GetCountModel(const std::wstring& fileName);
    virtual uint32_t GetNameModel(const std::wstring& fileName, int32_t numberModel, wchar_t* buffer, size_t size);
    virtual bool GetMatrixTransform(qormath::Mat4<float>& matrix, const std::wstring& fileName, int32_t numberModel);
    virtual bool GetMatrixTransform(qormath::Mat4<float>& matrix, const std::wstring& fileName,
                                    const std::wstring& nameModel);
    virtual bool GetAABBox(qormath::AABBox3<float>& box, const std::wstring& fileName, int32_t numberModel);
    virtual bool GetAABBox(qormath::AABBox3<float>& box, const std::wstring& fileName, const std::wstring& nameModel);
    virtual bool IsFileModel(const std::wstring& fileName, const std::wstring& nameModel);

    virtual bool AddResourceFont(const wchar_t* fontName, const wchar_t* texture, const wchar_t* metricFile,
                                 const wchar_t* language, float scale, uint32_t flags);
    virtual bool AddResourceFont(const wchar_t* texture, const wchar_t* metricFile, const wchar_t* language,
                                 float scale, uint32_t flags);
    virtual bool AddResourceFontEffect(const wchar_t* fontName, const wchar_t* texture, const wchar_t* textureEffect,
                                       const wchar_t* metricFile, const wchar_t* language, float scale, uint32_t flags);
    virtual bool AddResourceFontEffect(const wchar_t* texture, const wchar_t* textureEffect, const wchar_t* metricFile,
                                       const wchar_t* language, float scale, uint32_t flags);
    virtual bool DeleteResourceFont(const wchar_t* fontName);
    virtual bool DeleteLanguageFont(const wchar_t* fontName, const wchar_t* language);
    virtual bool DeleteLanguageFontAll(const wchar_t* language);
    virtual bool CreateFontW(CFont& font, const wchar_t* fontName, bool dynamic, uint32_t maxSymbols, uint32_t flags);
    virtual void SetTempLanguage(const wchar_t* language);
    virtual void LoadTexturesFont(const wchar_t* fontName, uint32_t flags);
    virtual void UnLoadTexturesFont(const wchar_t* fontName, uint32_t flags);
    virtual void LoadAllTexturesFonts(uint32_t flags);
    virtual void UnLoadAllTexturesFonts(uint32_t flags);

    // Text: render type 0 the 2D mode, other values the current 3D transforms (1 the XZ plane); coordinate type
    // 0 pixels, 1 interface units, 2 scene units. Colours are 0xAARRGGBB; effect type 1 adds a shadow pass, 2 an
    // effect pass. An alpha below 1 replaces the alpha of both colours.
    virtual bool RenderText(CFont& font, int32_t renderType, int32_t coordType, float x, float y,
                            const std::wstring& text, uint32_t color, uint32_t effectType, uint32_t effectColor,
                            float alpha);
    virtual bool RenderText(CFont& font, int32_t renderType, int32_t coordType, const qormath::Rect2<float>& rect,
                            const std::wstring& text, const qormath::Rect2<float>& clip, uint32_t color,
                            uint32_t fontFlags, float alpha);
    virtual bool RenderText(CFont& font, int32_t renderType, int32_t coordType, const qormath::Rect2<float>& rect,
                            const std::wstring& text, const qormath::Rect2<float>& clip, uint32_t color,
                            uint32_t effectType, uint32_t effectColor, uint32_t fontFlags, float alpha);
    virtual bool RenderText(CFont& font, int32_t renderType, int32_t coordType, const qormath::Rect2<float>& rect,
                            const std::wstring& text, bool flag, uint32_t color, uint32_t fontFlags, float alpha);
    virtual bool RenderText(CFont& font, int32_t renderType, int32_t coordType, const qormath::Rect2<float>& rect,
                            const std::wstring& text, bool flag, uint32_t color, uint32_t effectType,
                            uint32_t effectColor, uint32_t fontFlags, float alpha);
    // One glyph of the laid-out text, by its index in the text.
    virtual bool RenderSymbol(int32_t index, CFont& font, int32_t renderType, int32_t coordType, float x, float y,
                              const std::wstring& text, uint32_t color, uint32_t effectType, uint32_t effectColor,
                              float alpha);
    virtual bool RenderSymbol(int32_t index, CFont& font, int32_t renderType, int32_t coordType,
                              const qormath::Rect2<float>& rect, const std::wstring& text,
                              const qormath::Rect2<float>& clip, uint32_t color, uint32_t fontFlags, float alpha);
    virtual bool RenderSymbol(int32_t index, CFont& font, int32_t renderType, int32_t coordType,
                              const qormath::Rect2<float>& rect, const std::wstring& text,
                              const qormath::Rect2<float>& clip, uint32_t color, uint32_t effectType,
                              uint32_t effectColor, uint32_t fontFlags, float alpha);
    virtual bool RenderSymbol(int32_t index, CFont& font, int32_t renderType, int32_t coordType,
                              const qormath::Rect2<float>& rect, const std::wstring& text, bool flag, uint32_t color,
                              uint32_t fontFlags, float alpha);
    virtual bool RenderSymbol(int32_t index, CFont& font, int32_t renderType, int32_t coordType,
                              const qormath::Rect2<float>& rect, const std::wstring& text, bool flag, uint32_t color,
                              uint32_t effectType, uint32_t effectColor, uint32_t fontFlags, float alpha);
    // The centre of a glyph of the laid-out text, in the output unit kind.
    virtual bool GetCenterSymbol(CFont& font, int32_t renderType, int32_t unitIn, int32_t unitOut,
                                 const qormath::Rect2<float>& rect, const std::wstring& text,
                                 const qormath::Rect2<float>& clip, uint32_t fontFlags, int32_t index,
                                 qormath::Vec3<float>& center);
    virtual bool GetCenterSymbol(CFont& font, int32_t renderType, int32_t unitIn, int32_t unitOut,
                                 const qormath::Rect2<float>& rect, const std::wstring& text, bool flag,
                                 uint32_t fontFlags, int32_t index, qormath::Vec3<float>& center);
    // An outline rectangle (left, top)-(right, bottom) with the debug material; render type 1 lies in y = 0.
    virtual bool RenderRect(int32_t renderType, int32_t coordType, const qormath::Rect2<float>& rect, bool bindSettings,
                            bool setMaterial);
    virtual bool RenderAABBoxXY(int32_t renderType, const qormath::AABBox3<float>& box, bool bindSettings,
                                bool setMaterial);
    virtual bool RenderAABBoxXZ(int32_t renderType, const qormath::AABBox3<float>& box, bool bindSettings,
                                bool setMaterial);
    virtual bool RenderAABBoxYZ(int32_t renderType, const qormath::AABBox3<float>& box, bool bindSettings,
                                bool setMaterial);

    virtual bool CreateLight(CLight& light);
    virtual void DisableAllLights(bool platformToo);
    virtual bool DeleteLight(CLight& light);
    virtual void SetGlobalAmbient(SRGBColor color);
    // Sends the stored global ambient colour again.
    virtual void ReInitGlobalAmbient();
    virtual bool IsHardwareTweenBlending() = 0;

    virtual bool FreeNullTexture();
    virtual bool FreeNullBuffer();
    virtual bool FreeNullMesh();
    virtual bool FreeNullMemory();

    virtual int32_t GetModeWidth();
    virtual int32_t GetModeHeight();
    virtual bool GetFullScreen();
    virtual uint32_t GetScreenOrientation() = 0;
    // The logical size of the interface; the default matrices follow it.
    virtual void Set2DOrthoInfo(float x, float y);
    // The logical size of the content area, whose centre is the scene origin.
    virtual void Set2DSizeInfo(float x, float y);
    virtual void SetSizeGraphicsInfo(float x, float y);
    virtual float GetOrthoFovX();
    virtual float GetOrthoFovY();
    virtual float GetSize2DX();
    virtual float GetSize2DY();
    virtual float GetSizeGraphicsX();
    virtual float GetSizeGraphicsY();

    // Scene units to 2D (pixels for an interface-units flag of 0, interface units otherwise) and back.
    virtual float Convert3DToX2D(float x, int32_t interfaceUnits);
    virtual float Convert3DToY2D(float z, int32_t interfaceUnits);
    virtual float Convert2DToX3D(float x, int32_t interfaceUnits);
    virtual float Convert2DToZ3D(float y, int32_t interfaceUnits);
    virtual qormath::Vec3<float> Convert3DTo2D(const qormath::Vec3<float>& v, int32_t interfaceUnits);
    virtual qormath::Vec3<float> Convert2DTo3D(const qormath::Vec3<float>& v, int32_t interfaceUnits);
    // KW and KH, pixels per interface unit, from the mode size and the ortho fov.
    virtual void CalculateInterfaceKoef();
    virtual float GetKW();
    virtual float GetKH();
    virtual float GetPixelAddX();
    virtual float GetPixelAddY();
    virtual void SetPixelAddX(float x);
    virtual void SetPixelAddY(float y);

    // The back buffer into the texture, then written to the path; true only when it was written.
    virtual bool CreateScreenShot(const wchar_t* path, uint32_t fileType, CTexture& texture);
    // The platform fills the texture with the back buffer.
    virtual bool CreateScreenShot(CTexture& texture, uint32_t fileType) = 0;
    virtual bool CreateScreenShot(const wchar_t* path, uint32_t fileType);

    virtual void CloseOpenFiles();
    virtual void ClearCache();
    // Once a frame with the frame time: the texture and mesh managers.
    virtual void Update(float seconds);
    virtual bool Release();
    // The start of a frame's drawing: the managers' per-frame state is cleared, every matrix counts as changed.
    virtual bool Clear();
    // 1 ready, 0 not ready, -1 a lost device could not be made again.
    virtual int32_t BeginRender() = 0;
    virtual bool EndRender(const qormath::Rect2<int>& presentRect) = 0;
    virtual bool EndRender() = 0;
    virtual bool IsDeviceLost();
    virtual void SetLostDevice(bool lost);
    virtual uint32_t GetUseTextureMemory();
    virtual uint32_t GetUseVertexMemory();
    virtual uint32_t GetSizeListManagedMeshes();
    virtual bool IsActiveReInitRender();
    virtual ~CBaseRenderSystem();

    // Created by the platform constructor, deleted by the destructor; the game reads it directly.
    CBaseAddapterInfo* m_pAddapterInfo = nullptr;

protected:
    // The one body of both BindMaterial forms.
    bool BindMaterialPr(CMaterial& material, uint32_t smoothingFlags, float alpha, bool bindSettings, bool bindTextures,
                        bool setMaterial, bool useClamp);
    // A cached render settings ID, looked up by name while it is unknown.
    int32_t CachedRenderSettingsID(int32_t& id, const wchar_t* name);
    // The colour material of the special modes: diffuse and ambient (c, alpha), specular (c, 1).
    static SColorMaterial ColorMaterial(const SRGBColor& color, float alpha);
    // Without an alpha: diffuse, ambient and specular all the colour.
    static SColorMaterial ColorMaterial(const SRGBColor& color);
    // The named setting of a special mode, bound with the mesh's own smoothing and clamp.
    void BindModeSettings(int32_t& id, const wchar_t* name, CMesh& mesh, uint32_t smoothingFlags, bool clamp);
    // The pages of a laid-out text, or one glyph of it.
    bool DrawFontPages(CFont& font, bool effectTextures);
    bool DrawFontGlyph(CFont& font, int32_t index, bool effectTexture);
    // Restores the scene matrices as the current ones.
    void RestoreSceneMatrices();
    // Puts the clip of SetClipBox on the device, in pixels of the back buffer from its top left (right and bottom
    // past the last column and row); off when `on` is false. Nothing here: only a platform with a device clips.
    virtual void SetClipPixels(bool on, int32_t left, int32_t top, int32_t right, int32_t bottom);
    // What GetClip answers.
    SClipPixels m_Clip;

    CBaseVertexBufferManager* m_pVertexBufferManager = nullptr;
    CBaseRenderSettingsManager* m_pRenderSettingsManager = nullptr;
    CBaseTextureManager* m_pTextureManager = nullptr;
    CBaseMeshManager* m_pMeshManager = nullptr;
    CBaseFontManager* m_pFontManager = nullptr;
    CBaseLightManager* m_pLightManager = nullptr;

    uint32_t m_uiFlagClear = QOR_CLEAR_TARGET | QOR_CLEAR_ZBUFFER;

    qormath::Mat4<float> m_mProjection2D;
    qormath::Mat4<float> m_mProjection2DNoWide;
    qormath::Mat4<float> m_mView2D;
    qormath::Mat4<float> m_mProjectionXZ;
    qormath::Mat4<float> m_mViewXZ;
    qormath::Mat4<float> m_mIdentity;
    // The last matrices given for the view and projection states.
    qormath::Mat4<float> m_mSceneProjection;
    qormath::Mat4<float> m_mSceneView;
    qormath::Mat4<float> m_mWorld;
    // What drawing uses: the scene matrices outside the 2D modes.
    qormath::Mat4<float> m_mProjection;
    qormath::Mat4<float> m_mView;
    qormath::Mat4<float> m_mTextureStage[kTextureStages];

    bool m_bWorldChanged = false;
    bool m_bWorldIdentity = false;
    bool m_bProjectionChanged = false;
    bool m_bViewChanged = false;
    bool m_bTextureStageChanged[kTextureStages] = {};

    int32_t m_i2DLevel = 0;
    int32_t m_iXZLevel = 0;

    SRGBColor m_ColorClear{0.0f, 0.0f, 0.0f, 1.0f};
    int32_t m_iModeWidth = 0;
    int32_t m_iModeHeight = 0;

    int32_t m_iDeclarationXYZTex1 = -1;
    int32_t m_iDeclarationXYZNormalTex1 = -1;
    int32_t m_iDeclarationXYZNormal = -1;
    int32_t m_iDeclarationXYZ = -1;

    SDevInitParams m_DevInitParams;

    float m_fOrthoFovX = 1024.0f;
    float m_fOrthoFovY = 768.0f;
    float m_fSize2DX = 1024.0f;
    float m_fSize2DY = 768.0f;
    float m_fSizeGraphicsX = 1024.0f;
    float m_fSizeGraphicsY = 768.0f;
    float m_fPixelAddX = 0.0f;
    float m_fPixelAddY = 0.0f;
    float m_fKW = 1.0f;
    float m_fKH = 1.0f;
    int32_t m_iDesktopWidth = 0;
    int32_t m_iDesktopHeight = 0;

    int32_t m_iRSTextureAlphaOverlay2 = -1;
    int32_t m_iRSTextureAlphaOverlay2Z = -1;
    int32_t m_iRSTextureAlphaColorModulate = -1;
    int32_t m_iRSTruncateAlpha2 = -1;
    int32_t m_iRSTruncateAlpha = -1;
    int32_t m_iRSRenderRect = -1;

    SColorMaterial m_Material;
    bool m_bMaterialChanged = true;
    SRGBColor m_GlobalAmbient{1.0f, 1.0f, 1.0f, 1.0f};
    bool m_bDeviceLost = false;
    // The shared six-vertex buffer of every outline rectangle, made on first use.
    CVertexBuffer* m_pRenderRectBuffer = nullptr;
    // Semi-transparent red, for glyph and rectangle outlines.
    SColorMaterial m_DebugMaterial;
    bool m_bTextureFrameLog = false;
};

// The glyph-rectangle debug switch: while it is on, text layout also fills a rectangle buffer per font, and text
// drawing outlines every glyph.
void SetRenderRectCharFont(bool on);
bool GetRenderRectCharFont();

// The process's render system, as its platform half provides it (made on its first request). The managers that
// need the render system reach it here; without an installed accessor there is none.
using RenderSystemAccessor = CBaseRenderSystem* (*)();
void SetRenderSystemAccessor(RenderSystemAccessor accessor);
CBaseRenderSystem* GetRenderSystem();

} // namespace qorcore
