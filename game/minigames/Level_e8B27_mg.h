#pragma once
// The flute and its tiles of back 27 ("e8back_27_mg.xml"): seven mouths of a flute, each playing its note and lighting
// one tile of a row of seven, which must light from left to right (the order and the closing's timeline are
// SFluteBoard's rules); a wrong note puts out every lit tile, silently. With all seven lit the win runs, every
// tile's particles start, and the closing plays the tiles' animations.
// A skip lights the rest and runs the same closing. The mouths are the scene's models, drawn after the flute
// "s_e8b37fleyta"; the tiles (a glow model, light rays copied from the scene's rays template, a frame animation
// copied from the scene's animation template and a particle effect) are the class's own, drawn after "back_jpeg".
// "a_set_anim_end_blocks_e8b27_mg" makes the next start show the tiles at their last frame without glow. Main
// thread only.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "minigames/FluteBoard.h"
#include "minigames/MiniGameLevel.h"
#include "objects/GeometryMath.h"
#include "scenes/PropertyTween.h"

class CROLuchi;
class CSimpleFrameAnim;

namespace qorgame
{
class CStaticObject3D;
class CTriangleObject3D;
} // namespace qorgame

namespace ParticleEngine
{
class CParticleEffect;
}

class CLevel_e8B27_mg : public CMiniGameLevel
{
public:
    static constexpr const SMiniGameRow& kRow = MiniGameRowOf(L"CLevel_e8B27_mg");
    static constexpr SMiniGameFit kFit = {0.0f, false, 740.0f, 740.0f};
    static constexpr int32_t kCount = SFluteBoard::kCount;
    static constexpr const wchar_t* kModelFile = L"e8back_27_mg.qorm";
    static constexpr uint32_t kModelFlags = 0x10009;
    static constexpr const wchar_t* kEffectFolder =
        L"dataepisode_08_01\\data\\particles\\ks8_e8back_27_mg_final_victory";
    static constexpr const int32_t (&kMouthTile)[kCount] = SFluteBoard::kMouthTile;
    // Tween rates: the mouth's glow (1/6 s) and the tile's light (0.4 s).
    static constexpr float kGlowSpeed = 6.0f;
    static constexpr float kLightSpeed = 2.5f;

    class Block
    {
    public:
        // With relative, the point counts from the tile's reference position (its glow model's, else its
        // animation's, else its particles', else the origin).
        void SetPosition(const qorgame::Vec3f& point, bool relative);
        // The animation, rays and particles stepped; the light's run one way; the light given to glow and rays.
        void Update(float dt);
        qorgame::Vec3f ReferencePosition();
        float Light() const { return *m_pLight->m_current; }
        // The light stands at its end (the tile is lit).
        bool IsLit() const { return *m_pLight->m_current == *m_pLight->m_end; }
        void ShowLight(float value);

        std::shared_ptr<qorgame::CStaticObject3D> m_pModel;
        std::shared_ptr<CROLuchi> m_pRays;
        std::shared_ptr<CSimpleFrameAnim> m_pAnim;
        std::shared_ptr<ParticleEngine::CParticleEffect> m_pEffect;
        std::shared_ptr<PropertyInterpolator<float>> m_pLight =
            std::make_shared<PropertyInterpolator<float>>(0.0f, 1.0f, kLightSpeed);
        bool m_bFading = false;
        bool m_bShowGlow = true;
    };
    class Mouth
    {
    public:
        // The scene's, not owned.
        qorgame::CStaticObject3D* m_pModel = nullptr;
        qorgame::CTriangleObject3D* m_pZone = nullptr;
        std::shared_ptr<PropertyInterpolator<float>> m_pGlow =
            std::make_shared<PropertyInterpolator<float>>(0.0f, 1.0f, kGlowSpeed);
        // One of m_blocks, not owned.
        Block* m_pBlock = nullptr;
        std::wstring m_sNote;
    };

    CLevel_e8B27_mg();
    ~CLevel_e8B27_mg() override;

    const std::vector<std::shared_ptr<Mouth>>& GetMouths() const { return m_mouths; }
    const std::vector<std::shared_ptr<Block>>& GetBlocks() const { return m_blocks; }
    bool IsPending() const { return m_bPending; }
    bool IsFading() const { return m_bFading; }
    bool IsSkipped() const { return m_Phase != EPhase::Playing; }
    bool IsFinalWaiting() const { return m_Board.closing.waiting; }
    bool IsFinalPlaying() const { return m_Board.closing.playing; }
    int32_t GetFinalIndex() const { return m_Board.closing.index; }
    bool IsEndStatePending() const { return m_bEndState; }

    void RenderAnchor(const SBackObject& record, size_t anchor) override;

protected:
    void OnBackStart() override;
    void OnSkip() override;
    void OnReload() override;
    bool OnOtherAction(const std::wstring& name, int32_t mode) override;
    void UpdatePuzzle(float seconds, qorgame::CMouseCursor* cursor) override;
    void ForgetSceneObjects() override;

private:
    // Playing until a skip. Skipped: the skip waits for the next frame. SkipLighting: the dark tiles light up.
    // SkipLit: every tile is lit and the closing runs.
    enum class EPhase : uint8_t
    {
        Playing,
        Skipped,
        SkipLighting,
        SkipLit,
    };

    void ClearGame();
    void BuildElements();
    std::shared_ptr<Block> BuildBlock(const CROLuchi* raysTemplate, const CSimpleFrameAnim* animTemplate);
    void PlaceBlocks();
    void FadeOutBlocks(bool sound);
    void UpdateGame(float dt, qorgame::CMouseCursor* cursor);
    void UpdateFading(float dt);
    void UpdateSkip(float dt);
    void UpdateMouths(float dt, qorgame::CMouseCursor* cursor, bool open);
    void CheckOrder();
    void StartFinal();
    void UpdateFinal(float dt);
    void StartTileAnimation(int32_t index);

    std::vector<std::shared_ptr<Mouth>> m_mouths;
    std::vector<std::shared_ptr<Block>> m_blocks;
    bool m_bPending = false;
    Block* m_pClickedBlock = nullptr;
    bool m_bFading = false;
    EPhase m_Phase = EPhase::Playing;
    SFluteBoard m_Board;
    bool m_bEndState = false;
};
