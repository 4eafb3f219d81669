#pragma once
// The scene effect object of the type word "FRAME_ANIM": a row of frame models shown one at a time. The play
// position runs from 0 (first frame) to 1 (last frame), advanced by dt x speed, and the frame nearest to it is
// shown; the play state says how it runs. Moving the object carries its frames along (see effects/EffectModel.h).
//
// "Properties": "Speed" (1), "PlayState" (0, see EPlayState) and one child "Frame" a frame, in order, each
// naming its model with the model attributes. Without frames it loads and draws nothing. Main thread only.
//
// The action numbers of PlayOperation: 0 Play, 1 PlayLoop, 2 PlayLoopBack, 3 PlayBack, 4 play on forward once from
// where it stands, 5 play on backward once from where it stands, 6 Stop (1) at the last frame, 7 Stop (2) at the
// first frame, 8 Stop where it stands.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "effects/EffectModel.h"
#include "objects/BaseGeometryObject.h"
#include "objects/StaticObject3D.h"

class CSimpleFrameAnim : public qorgame::CBaseGeometryObject
{
public:
    enum EPlayState : uint8_t
    {
        kStopped = 0,
        kOnce = 1,
        kLoop = 2,
        kLoopBack = 3,
        kOnceBack = 4,
    };

    CSimpleFrameAnim();
    ~CSimpleFrameAnim() override;

    using CBaseGeometryObject::Load;
    // The name, the frames and the play values; false only for a null element.
    bool Load(TiXmlElement* element, const std::wstring& path, uint32_t flags) override;
    bool Load(uint32_t flags) override;
    bool UnLoad(uint32_t flags) override;
    // The current frame.
    bool Render() override;
    // Moves the position by dt x speed as the play state says and picks the nearest frame; 0.
    int32_t Update(float seconds, qorgame::CMouseCursor* cursor) override;
    bool Release(int32_t mode) override;
    void SetAlpha(float alpha) override;
    float GetAlpha() override { return m_fAlpha; }

    // Forward once from the first frame.
    void Play();
    // Forward in a loop, from where it stands (the position wraps from 1 to 0).
    void PlayLoop();
    // Backward in a loop, from where it stands.
    void PlayLoopBack();
    // Backward once from the last frame.
    void PlayBack();
    // Frame n (clamped to the frames), stopped; its position is n / (count - 1), 0 with a single frame.
    void SetFrame(int32_t frame);
    // Stops: mode 1 on the last frame, 2 on the first, 3 on the given frame, otherwise where it stands.
    using CBaseObject::Stop;
    virtual void Stop(int32_t mode, int32_t frame);
    // The action numbers 0 to 8 (see above); any other number does nothing.
    virtual void PlayOperation(int32_t number);
    void SetSpeed(float speed) { m_fSpeed = speed; }

    // A copy of the model becomes the last frame.
    void AddFrame(const qorgame::CStaticObject3D* model);
    int32_t GetFrameCount() const { return static_cast<int32_t>(m_vecFrames.size()); }
    qorgame::CStaticObject3D* GetFrame(int32_t index) const;
    bool IsPlaying() const { return m_bPlayState != kStopped; }

    // The play values and the flag byte (a copy takes them from its template), and the frame shown.
    float m_fSpeed = 1.0f;
    float m_fPosition = 0.0f;
    uint8_t m_bPlayState = kStopped;
    int32_t m_iCurrentFrame = 0;

protected:
    void UpdateTempMatrix() override;
    // A scene reloads a shown record's placement: the effect has no mesh of its own, so the reset of its own place
    // must not carry its model to the origin; it stands where its model stands again.
    void LoadTransformForMesh() override;
    void FillListNameModels(std::vector<std::wstring>& list) override;

private:
    // The frame nearest to the position.
    void PickFrame();

    std::vector<std::unique_ptr<qorgame::CStaticObject3D>> m_vecFrames;
    CEffectCarry m_carry;
    float m_fAlpha = 1.0f;
};
