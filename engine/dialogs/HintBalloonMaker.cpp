// The speech balloon as the hint cursor's balloon, installed for the game objects when the engine library loads:
// a hint style with a balloon template ("Podlogka") lays its text out and draws it in one of these.

#include <memory>

#include "dialogs/Mislya.h"
#include "objects/HintCursorLink.h"

namespace qorgame
{

namespace
{

class CMislyaHintBalloon : public CHintBalloon
{
public:
    bool Load(TiXmlElement* element, uint32_t flags) override { return m_Balloon.Load(element, flags); }
    void SetFont(const qorcore::CFont& font) override { m_Balloon.SetFont(font); }
    void GenMislya(int32_t kind, const wchar_t* text, uint32_t hFlags, uint32_t vFlags, int32_t wrapMode,
                   const wchar_t* wrapString, float maxLength, float fixedWidth) override
    {
        m_Balloon.GenMislya(kind, text, hFlags, vFlags, wrapMode, wrapString, maxLength, fixedWidth);
    }
    void StartMislya(float time, float scaleFrom, float scaleTo, float textAlphaFrom, float textAlphaTo,
                     float frameAlphaFrom, float frameAlphaTo) override
    {
        m_Balloon.StartMislya(time, scaleFrom, scaleTo, textAlphaFrom, textAlphaTo, frameAlphaFrom, frameAlphaTo);
    }
    void EndMislya(float time, float scaleTo, float textAlphaTo, float frameAlphaTo) override
    {
        m_Balloon.EndMislya(time, scaleTo, textAlphaTo, frameAlphaTo);
    }
    void ReOrientationMislya(uint32_t hFlags, uint32_t vFlags) override
    {
        m_Balloon.ReOrientationMislya(hFlags, vFlags);
    }
    bool Render() override { return m_Balloon.Render(); }
    void SetAlpha(float alpha) override { m_Balloon.SetAlpha(alpha); }
    qormath::Rect2<float> GetRect(int32_t kind, int32_t mode) override { return m_Balloon.GetRect(kind, mode); }
    void SetPosition(const qormath::Vec3<float>& position, int32_t kind) override
    {
        m_Balloon.SetPosition(position, kind);
    }
    void SetScaleX(float x) override { m_Balloon.SetScaleX(x); }
    void SetScaleY(float y) override { m_Balloon.SetScaleY(y); }

private:
    CMislya m_Balloon;
};

std::unique_ptr<CHintBalloon> MakeMislyaHintBalloon()
{
    return std::make_unique<CMislyaHintBalloon>();
}

struct SInstallHintBalloonMaker
{
    SInstallHintBalloonMaker() { SetHintBalloonMaker(&MakeMislyaHintBalloon); }
} g_InstallHintBalloonMaker;

} // namespace

} // namespace qorgame
