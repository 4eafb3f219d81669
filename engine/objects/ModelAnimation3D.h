#pragma once
// The frame-animated model: a geometry object that shows frame animations of the model-animation cache. It loads
// the animations it needs by name (each a record of its own from the cache), keeps a play queue and plays the
// request at the front: once (optionally holding the last frame), in a loop for a time, or in a loop until another
// request is queued; forwards or in reverse; from a chosen frame; optionally blending each frame into the next.
// Requests may carry a function called when they start and one called when they end. Only a playing object
// advances; a stopped or paused one keeps showing the current frame of its first entry.
//
// Drawing goes through the render system's mesh operations with the object's temp world matrix. A blending entry
// is blended by the render system when it can (its plain draw only; the other styles draw the current frame in
// their style), otherwise by the object on the processor into a private copy of the first frame.
//
// The object holds records that it must hand back exactly once, so it cannot be copied. A start or end function
// may change the queue (start another request, clear it); the object then stops working on the entry it was
// advancing. Main thread only.

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "core/Color.h"
#include "mesh/Mesh.h"
#include "objects/BaseGeometryObject.h"
#include "objects/ModelAnimationManager.h"
#include "render/Texture.h"

namespace qorgame
{

// Called with the animation's name when a request starts or ends.
using PfnAnimationEvent = void (*)(const wchar_t* name);

enum E_STATE_ANIMATION : int32_t
{
    E_SA_PLAY = 0,
    E_SA_PAUSE = 1,
    E_SA_STOP = 2,
};

// Kinds of play request.
constexpr int32_t kPlayOnce = 0;
constexpr int32_t kPlayLoopTime = 1;
constexpr int32_t kPlayLoopUntilNext = 2;

// States of a queued request.
constexpr int32_t kEntryEnded = -1;
constexpr int32_t kEntryPlaying = 0;
constexpr int32_t kEntryHolding = 1;
constexpr int32_t kEntryLoopTime = 2;
constexpr int32_t kEntryLoopUntilNext = 3;

// One play request.
struct SInfoPlayAnimModel
{
    // Empty for a request of an animation that was not loaded.
    std::wstring sNameAnimation;
    int32_t iIndexSlot = -1;
    int32_t iTypePlay = kPlayOnce;
    bool bReverse = false;
    int32_t iStatePlay = kEntryEnded;
    int32_t iCadr = -1;
    // The frame the current one blends into; -1 when none.
    int32_t iNextCadr = -1;
    // Time in the current frame; while holding, time held.
    float fTimeCadr = 0.0f;
    float fTimeHold = 0.0f;
    float fTimeLoop = 0.0f;
    float fDurationCadr = 0.0f;
    float fTimeLoopElapsed = 0.0f;
    // -1 for the natural first frame.
    int32_t iStartCadr = -1;
    bool bBlend = false;
    // The processor's blend target (a private copy of the first frame); empty when the render system blends.
    qorcore::CMesh meshBlend;
    PfnAnimationEvent pfnStart = nullptr;
    PfnAnimationEvent pfnEnd = nullptr;
};

class CModelAnimation3D : public CBaseGeometryObject
{
public:
    CModelAnimation3D();
    CModelAnimation3D(const CModelAnimation3D&) = delete;
    CModelAnimation3D& operator=(const CModelAnimation3D&) = delete;
    // Release (0).
    ~CModelAnimation3D() override;

protected:
    // The first free slot, or a new one.
    virtual int32_t FindFreeAnimation();
    // Advances the entry; false once it has ended.
    virtual bool UpdatePlayAnimation(SInfoPlayAnimModel& entry, float seconds);
    virtual void RenderAnimation(SInfoPlayAnimModel& entry);
    virtual void InitPlayAnimation(SInfoPlayAnimModel& entry);
    // Ends an entry's claim on its animation; hands the animation back when a deletion waits for it.
    virtual void DeletePlayAnimation(SInfoPlayAnimModel& entry);
    virtual void PlayAnim(SInfoPlayAnimModel& entry, bool replace);
    virtual int32_t GetNextCadrAnim(SInfoPlayAnimModel& entry);
    // The processor's blend of the current frame into the next, written into the entry's blend target.
    virtual void UpdateBlendMesh(SInfoPlayAnimModel& entry);
    virtual void RenderAnimationAsOverlay(SInfoPlayAnimModel& entry, float alpha);
    virtual void RenderAnimationAsOverlay(SInfoPlayAnimModel& entry, float alpha, SRGBColor color);
    virtual void RenderAnimationAsOverlayZ(SInfoPlayAnimModel& entry, float alpha);
    virtual void RenderAnimationAsOverlayZ(SInfoPlayAnimModel& entry, float alpha, SRGBColor color);
    virtual void RenderAnimationShadow(SInfoPlayAnimModel& entry, float alpha);
    virtual void RenderAnimationShadow(SInfoPlayAnimModel& entry, float alpha, SRGBColor color);
    virtual void RenderAnimationColor(SInfoPlayAnimModel& entry, SRGBColor color);
    virtual void RenderAnimationColor(SInfoPlayAnimModel& entry, float alpha, SRGBColor color);
    virtual void RenderAnimationTruncateTexture(SInfoPlayAnimModel& entry);
    virtual void RenderAnimationTruncateDiffuse(SInfoPlayAnimModel& entry);
    // The temp world matrix as the world transform (through SetTransform3DWorld2D in 2D mode).
    virtual void BindTransform();

    // The current frame mesh box of the first entry; all zero without one.
    qormath::AABBox3<float> GetAABBoxPr() override;

public:
    // Nothing is drawn while invisible or with an empty queue; each binds the transform first.
    bool Render() override;
    virtual void RenderAsOverlay(float alpha);
    virtual void RenderAsOverlay(float alpha, SRGBColor color);
    virtual void RenderAsOverlayZ(float alpha);
    virtual void RenderAsOverlayZ(float alpha, SRGBColor color);
    // The first entry once more, moved by (x, -0.25, z); the temp world matrix is restored afterwards.
    virtual void RenderShadow(float x, float z, float alpha);
    virtual void RenderShadow(float x, float z, float alpha, SRGBColor color);
    virtual void RenderColor(SRGBColor color);
    virtual void RenderColor(float alpha, SRGBColor color);
    virtual void RenderTruncateTexture();
    virtual void RenderTruncateDiffuse();

    // Takes the animation from the cache (made on first use) under its name; true when already loaded. False with
    // an error when the cache has no such animation.
    virtual bool LoadAnimation(const std::wstring& name, uint32_t flags);
    // Hands the animation back now, or when its queued plays end. False for a name not loaded.
    virtual bool DeleteAnimation(const std::wstring& name, int32_t remove);

    // Requests; all true. A name not loaded queues an empty entry that ends at its first update. Replace (or a
    // stopped object) empties the queue first. Hold and loop times: a negative hold is 0; a loop time of 0 or
    // less loops until another request is queued. A start frame outside the frames gives the natural first one.
    // Play (bool next): with next and two or more entries the first ends and the second starts, otherwise the
    // first starts again; false (stopped) with an empty queue.
    virtual bool Play(bool next);
    virtual bool Play(const std::wstring& name, bool replace, bool reverse, float timeHold,
                      PfnAnimationEvent start = nullptr, PfnAnimationEvent end = nullptr);
    virtual bool PlayCadr(const std::wstring& name, int32_t startCadr, bool replace, bool reverse, float timeHold,
                          PfnAnimationEvent start = nullptr, PfnAnimationEvent end = nullptr);
    virtual bool PlayLoop(const std::wstring& name, bool replace, bool reverse, float timeLoop,
                          PfnAnimationEvent start = nullptr, PfnAnimationEvent end = nullptr);
    virtual bool PlayCadrLoop(const std::wstring& name, int32_t startCadr, bool replace, bool reverse, float timeLoop,
                              PfnAnimationEvent start = nullptr, PfnAnimationEvent end = nullptr);
    virtual bool PlayBlend(const std::wstring& name, bool replace, bool reverse, float timeHold,
                           PfnAnimationEvent start = nullptr, PfnAnimationEvent end = nullptr);
    virtual bool PlayBlendCadr(const std::wstring& name, int32_t startCadr, bool replace, bool reverse, float timeHold,
                               PfnAnimationEvent start = nullptr, PfnAnimationEvent end = nullptr);
    virtual bool PlayBlendLoop(const std::wstring& name, bool replace, bool reverse, float timeLoop,
                               PfnAnimationEvent start = nullptr, PfnAnimationEvent end = nullptr);
    virtual bool PlayBlendCadrLoop(const std::wstring& name, int32_t startCadr, bool replace, bool reverse,
                                   float timeLoop, PfnAnimationEvent start = nullptr, PfnAnimationEvent end = nullptr);

    virtual E_STATE_ANIMATION IsState();
    // Names of the first and last entries; "" with an empty queue.
    virtual std::wstring GetTempAnimation();
    virtual std::wstring GetEndAnimation();
    // The first entry's frame; -1 with an empty queue or an empty entry.
    virtual int32_t GetTempAnimationCadr();
    // -1 for a name not loaded.
    virtual int32_t GetCountCadr(const std::wstring& name);
    virtual int32_t GetCountPlayListAnimation();
    // Stopped, every entry ended, the queue empty.
    virtual void Clear();

    // Settings of every frame of one loaded animation (nothing, or the default, for a name not loaded).
    virtual void SetAlpha(const std::wstring& name, float alpha);
    // The diffuse alpha of the first frame's first material; 1.
    virtual float GetAlpha(const std::wstring& name);
    // -1.
    virtual int32_t GetRenderSettings(const std::wstring& name);
    virtual void SetRenderSettings(const std::wstring& name, int32_t id);
    virtual void SetTypeSmooth(const std::wstring& name, uint32_t type);
    virtual void SetAllTypeSmooth(uint32_t type);
    // 1.
    virtual uint32_t GetTypeSmooth(const std::wstring& name);
    virtual void SetTextureClamp(const std::wstring& name, bool clamp);
    virtual void SetAllTextureClamp(bool clamp);
    // False.
    virtual bool GetTextureClamp(const std::wstring& name);
    using CBaseGeometryObject::GetAABBox;
    // The first frame's box, moved by the temp matrix when transformed is not 0 (corners not re-sorted).
    virtual qormath::AABBox3<float> GetAABBox(const std::wstring& name, int32_t transformed);
    // Identity.
    virtual Mat4f GetTransformFirstMesh(const std::wstring& name);
    virtual void SetTexture(const std::wstring& name, int32_t subMesh, const qorcore::CTexture& texture);

    // New display times for every frame of this object's animations; times already running stay.
    virtual void UpdateAnimationByNewValues(float minTime, float maxTime);

    // Advances the first entry while playing; 0. The cursor is not used.
    int32_t Update(float seconds, CMouseCursor* cursor) override;
    using CBaseGeometryObject::Load;
    // Every frame mesh and every blend target; true.
    bool Load(uint32_t flags) override;
    bool UnLoad(uint32_t flags) override;
    // Clear, every animation handed back with the flag, everything emptied; true.
    bool Release(int32_t remove) override;
    void SetAlpha(float alpha) override;
    float GetAlpha() override;
    void Stop(int32_t mode) override;
    void Pause() override;
    void UnPause() override;
    // The first entry's current frame box moved by the temp matrix meets the rectangle in x and z.
    bool InRect(qormath::Rect2<float> rect) override;
    // Also smoothing type 0 (2D) or 4 (3D) on every loaded animation.
    void SetRender2D(bool render2D) override;

    // For tests: the queue.
    const std::vector<SInfoPlayAnimModel>& GetPlayList() const { return m_listPlayAnim; }

protected:
    std::map<std::wstring, int32_t> m_mapIndexAnimation;
    std::vector<SInfoAnimModel*> m_listInfoAnim;
    std::vector<SInfoPlayAnimModel> m_listPlayAnim;
    E_STATE_ANIMATION m_eStateAnimation = E_SA_STOP;

private:
    // Builds and queues one request.
    void Request(const std::wstring& name, int32_t typePlay, int32_t startCadr, bool replace, bool reverse, float value,
                 bool blend, PfnAnimationEvent start, PfnAnimationEvent end);
    // The entry's record, null for an empty entry or a free slot.
    SInfoAnimModel* RecordOf(const SInfoPlayAnimModel& entry);
    // A loaded animation's record by name.
    SInfoAnimModel* RecordOf(const std::wstring& name);
    // The display time of a frame (random between its times when it says so).
    static float Duration(const SInfoCadr& frame);
    // Hands a slot's record back to the cache; a record the cache refuses is freed here.
    void HandBack(int32_t slot, int32_t remove);
    // Calls an event function with a copy of the name; true when the queue changed meanwhile.
    bool CallEvent(PfnAnimationEvent function, const std::wstring& name);
    // Advances a frame in the playing direction; true when it was the last one (nothing changes then).
    bool StepFrame(SInfoPlayAnimModel& entry, SInfoAnimModel& record, bool wrap);
    // One entry drawn by a style: the current frame, the blend, or the blend target.
    template <typename Draw> void DrawEntry(SInfoPlayAnimModel& entry, bool plain, Draw&& draw);
    // The public drawing steps: visibility, queue, transform, then the entry.
    template <typename Draw> void DrawFirst(Draw&& draw);

    // Grows with every change of the queue, so an event function that changes it is noticed.
    uint32_t m_uQueueChanges = 0;
};

} // namespace qorgame
