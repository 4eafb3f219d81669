#pragma once
// What the hint cursor asks of the GUI widgets, which build on the game objects and so cannot be included here:
// building a font from a "Font" element and reading the colours and effect of a "Text" element, as the widgets read
// their own. The widgets' folder installs its readers when the engine library loads; without them no hint style
// gets a font (each is logged and dropped). Tests may install a stand-in. Main thread only.

#include <cstdint>
#include <memory>

#include "core/QorMath.h"
#include "core/Rect2.h"

class TiXmlElement;

namespace qorcore
{
class CFont;
}

namespace qorgame
{

// The part of the widgets' text style that a hint uses: ARGB colours (alpha in the top byte) and the effect.
struct SHintTextStyle
{
    uint32_t m_dwColor = 0xFFFFFFFF;
    uint32_t m_dwColorEffect = 0xFFFFFFFF;
    uint32_t m_dwEffect = 0;
};

class CHintCursorLink
{
public:
    virtual ~CHintCursorLink() = default;
    // The font the element describes, made with the load flags; false when it cannot be made.
    virtual bool CreateFont(const TiXmlElement* fontElement, qorcore::CFont& font, uint32_t flags) = 0;
    // Fills the style from a text element (null gives the defaults of the widgets).
    virtual void LoadTextStyle(const TiXmlElement* textElement, SHintTextStyle& style) = 0;
};

// Not owned; null removes it.
void SetHintCursorLink(CHintCursorLink* link);
CHintCursorLink* GetHintCursorLink();

// The balloon a hint style draws its text in (the dialogs' speech balloon, which builds on the widgets): the
// operations the hint cursor uses, with the balloon's own meanings.
class CHintBalloon
{
public:
    virtual ~CHintBalloon() = default;
    // Reads a balloon template; false when it does not load.
    virtual bool Load(TiXmlElement* element, uint32_t flags) = 0;
    virtual void SetFont(const qorcore::CFont& font) = 0;
    // Lays the text out, wrapping it by the mode, string and width.
    virtual void GenMislya(int32_t kind, const wchar_t* text, uint32_t hFlags, uint32_t vFlags, int32_t wrapMode,
                           const wchar_t* wrapString, float maxLength, float fixedWidth) = 0;
    virtual void StartMislya(float time, float scaleFrom, float scaleTo, float textAlphaFrom, float textAlphaTo,
                             float frameAlphaFrom, float frameAlphaTo) = 0;
    virtual void EndMislya(float time, float scaleTo, float textAlphaTo, float frameAlphaTo) = 0;
    // Horizontal 0 right of the anchor, 2 left of it; vertical 0 below, 8 above.
    virtual void ReOrientationMislya(uint32_t hFlags, uint32_t vFlags) = 0;
    virtual bool Render() = 0;
    virtual void SetAlpha(float alpha) = 0;
    // The geometry object's rectangle (its width and height are used) and placement.
    virtual qormath::Rect2<float> GetRect(int32_t kind, int32_t mode) = 0;
    virtual void SetPosition(const qormath::Vec3<float>& position, int32_t kind) = 0;
    virtual void SetScaleX(float x) = 0;
    virtual void SetScaleY(float y) = 0;
};

// Makes a new balloon, owned by the caller. The dialogs' folder installs its maker when the engine library loads;
// without one a style with a balloon template is logged and works without a balloon.
using HintBalloonMaker = std::unique_ptr<CHintBalloon> (*)();
void SetHintBalloonMaker(HintBalloonMaker maker);
HintBalloonMaker GetHintBalloonMaker();

} // namespace qorgame
