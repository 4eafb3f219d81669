#pragma once
// The scene effect object of the type word "MAX_ANIM2": a key-frame animation of a placement. Its keys give, at a
// play position from 0 to 1, an offset, a turn about y (degrees), a scale and an alpha; between keys the values
// are blended. The position advances by dt x speed while it plays (a 240 s animation has the speed 1/240): mode 1
// repeats, any other mode plays once and holds the last frame. What it moves is its target: the object attached
// with SetTargetObject, else its own model; the keys count from the placement the target had when it became the
// target. It moves the target only while playing with its drive flag (SetMode) on, and SetFrame or SetPlayState (0)
// show a frame once; stopped, it leaves the target alone, so a scene may turn or move the target itself. Moving the
// object carries its own model along (see effects/EffectModel.h).
//
// "Properties": the model attributes, "Speed" (1), "Alpha" (the own alpha factor, 1), "Truncate" (false: its model
// takes part in the alpha-truncation pass), and one child "Key" a key with "Time" (0 to 1), "X", "Y", "Z" (0),
// "Turn" (0), "Scale" (1) and "Alpha" (1). Without a model it loads and draws nothing. Main thread only.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "effects/EffectModel.h"
#include "objects/BaseGeometryObject.h"
#include "objects/StaticObject3D.h"
#include "render/Texture.h"

class CMaxAnim2 : public qorgame::CBaseGeometryObject
{
public:
    struct SKey
    {
        float time = 0.0f;
        qorgame::Vec3f offset;
        float turn = 0.0f; // degrees about y
        float scale = 1.0f;
        float alpha = 1.0f;
    };

    CMaxAnim2();
    ~CMaxAnim2() override;

    using CBaseGeometryObject::Load;
    // The name, the model, the values and keys; false only for a null element.
    bool Load(TiXmlElement* element, const std::wstring& path, uint32_t flags) override;
    bool Load(uint32_t flags) override;
    bool UnLoad(uint32_t flags) override;
    // Its own model.
    bool Render() override;
    // One step of the play (see above); 0.
    int32_t Update(float seconds, qorgame::CMouseCursor* cursor) override;
    bool Release(int32_t mode) override;
    // Alpha kept between 0 and 1, times the own factor (and the keys' alpha while it plays), to its model.
    void SetAlpha(float alpha) override;
    float GetAlpha() override { return m_fAlpha; }
    // Stops where it stands, whatever the mode.
    void Stop(int32_t mode) override;

    // The object the animation moves (not owned; null goes back to its own model), with the index and flag an
    // action passes (-1, true). Its placement now is what the keys count from.
    virtual void SetTargetObject(qorgame::CBaseGeometryObject* object, int32_t index, bool flag);
    // The attached object, else its own model; null when it has neither.
    qorgame::CBaseGeometryObject* GetTargetObject() const;
    // Starts from the first frame: mode 1 repeats, another mode plays once and holds (scenes pass (mode, 0, true,
    // true)).
    virtual void Play(int32_t mode, int32_t flag, bool first, bool second);
    // False while stopped or holding the last frame after a single play.
    bool IsPlaying() const { return m_bPlaying; }
    // 0 stops and shows the first frame; another state plays on from where it stands.
    void SetPlayState(int32_t state);
    // Negative (or not a number) becomes 0.
    void SetSpeed(float speed);
    float GetSpeed() const { return m_fSpeed; }
    float GetPlayPosition() const { return m_fPosition; }
    // The drive flag: 0 leaves the target alone even while playing.
    virtual void SetMode(int32_t mode);
    int32_t GetMode() const { return m_iMode; }
    // Shows key `frame` (clamped to the keys), as a stopping action asks after its stop.
    virtual void SetFrame(int32_t frame);
    int32_t GetFrame() const { return m_iFrame; }
    // Its model once more as an overlay: strength up to 1, times its alpha and factor.
    void RenderOverlay(float strength);
    // The alpha-truncation pass of its model, when its truncation is on.
    virtual void RenderTruncateTexture();
    // Gives texture `slot` of sub-mesh `model` of its model.
    virtual void SetModelTexture(int32_t model, int32_t slot, const qorcore::CTexture& texture);
    qorgame::CStaticObject3D* GetModel() const { return m_pModel.get(); }
    const std::vector<SKey>& GetKeys() const { return m_vecKeys; }

    float m_fAlphaFactor = 1.0f;
    bool m_bTruncate = false;

protected:
    void UpdateTempMatrix() override;
    // A scene reloads a shown record's placement: the effect has no mesh of its own, so the reset of its own place
    // must not carry its model to the origin; it stands where its model stands again.
    void LoadTransformForMesh() override;
    void FillListNameModels(std::vector<std::wstring>& list) override;

    qorgame::CBaseGeometryObject* m_pTargetObject = nullptr;
    int32_t m_iMode = 1;
    int32_t m_iFrame = 0;

private:
    // The blended key at the play position.
    SKey KeyAt(float position) const;
    // The target at the play position, from its base placement.
    void PlaceTarget();
    void ApplyAlpha(float keyAlpha);

    std::unique_ptr<qorgame::CStaticObject3D> m_pModel;
    CEffectCarry m_carry;
    std::vector<SKey> m_vecKeys;
    qorgame::Mat4f m_matBase;
    int32_t m_iPlayMode = 1;
    float m_fPosition = 0.0f;
    float m_fSpeed = 1.0f;
    float m_fAlpha = 1.0f;
    bool m_bPlaying = false;
};
