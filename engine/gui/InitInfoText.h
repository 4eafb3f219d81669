#pragma once
// The style records every text-showing widget keeps: SInitInfoText (how a text is laid into its rectangle: effect,
// colours, alignment, rectangle, erase flag, wrapping and automatic scaling), SInitInfoFont (which font to create
// and how), and the text reference SInitInfoKeyText (group and key in the text manager, declared with the text
// manager). Their XML readers fill a missing attribute from the engine-wide default records (GetDefInitFont,
// GetDefInitText), which the application fills once from its configuration. Main thread only: the default records
// are unguarded process-wide data.
//
// Fixed text fields keep at most their room minus the terminator (99 characters of 100, 49 of 50); a longer value
// is cut there, never written past the field.

#include <cstddef>
#include <cstdint>
#include <cwchar>
#include <string>

#include "core/Rect2.h"
#include "text/TextManager.h"

class TiXmlElement;

namespace qorcore
{
class CFont;
}

namespace qorgame
{

// Copies at most N - 1 characters of the value and a terminator into the field.
template <size_t N> void CopyFixedText(wchar_t (&target)[N], const std::wstring& value)
{
    const size_t count = value.size() < N - 1 ? value.size() : N - 1;
    wmemcpy(target, value.data(), count);
    target[count] = L'\0';
}

// Alignment flags: horizontal plus vertical; the default 5 is centred both ways.
constexpr uint32_t kTextLeft = 0;
constexpr uint32_t kTextHCenter = 1;
constexpr uint32_t kTextRight = 2;
constexpr uint32_t kTextTop = 0;
constexpr uint32_t kTextVCenter = 4;
constexpr uint32_t kTextBottom = 8;

struct SInitInfoText
{
    // True when LoadInitInfoTextWithModel read a value of its own.
    bool m_bLoaded = false;
    uint32_t m_dwEffect = 0;
    // ARGB, alpha in the top byte.
    uint32_t m_dwColor = 0xFFFFFFFF;
    uint32_t m_dwColorEffect = 0xFFFFFFFF;
    uint32_t m_dwOrientation = kTextHCenter + kTextVCenter;
    // In 3D interface units, top the larger z.
    qormath::Rect2<float> m_Rect;
    bool m_bEraseRect = false;
    // 0 no wrapping, else the font's wrapping mode.
    int32_t m_iPerenos = 0;
    wchar_t m_PerenosString[100] = {};
    // 0 keep the font's scale, 1 shrink to fit, 2 shrink or grow to fit.
    int32_t m_iTypeScale = 0;
    float m_fMaxScale = 1.0f;
    float m_fMinScale = 0.0f;

    SInitInfoText() = default;
    // Every field; the rectangle's width and height recomputed from its corners.
    SInitInfoText(const SInitInfoText& other);
    SInitInfoText& operator=(const SInitInfoText& other);
    // The construction values, except effect 2.
    void Reset();
};

struct SInitInfoFontLanguage
{
    wchar_t m_Name[50] = {};
    float m_fScale = 0.0f;
    int32_t m_iIntervalX = 0;
    int32_t m_iIntervalY = 0;
};

struct SInitInfoFont
{
    static constexpr int kMaxLanguages = 20;
    // At most this many languages count; a further named entry lands in the last slot uncounted.
    static constexpr int kCountedLanguages = 19;

    wchar_t m_Name[100] = {};
    wchar_t m_RenderName[100] = L"RS_FONTRENDER";
    wchar_t m_RenderNameShadow[100] = L"RS_FONTRENDER";
    wchar_t m_RenderNameEffect[100] = L"RS_FONTRENDER";
    float m_fScaleX = 1.0f;
    float m_fScaleY = 1.0f;
    int32_t m_iIntervalX = 0;
    int32_t m_iIntervalY = 0;
    // Width, height, bold and resource are kept; font creation does not use them.
    int32_t m_iWidth = 0;
    int32_t m_iHeight = 0;
    bool m_bBold = true;
    int32_t m_iMaxChar = 100;
    bool m_bDynamic = false;
    bool m_bResource = false;
    bool m_bEnableRTLWriting = false;
    int32_t m_iScaleRaster = 1;
    SInitInfoFontLanguage m_Languages[kMaxLanguages];
    int32_t m_iCountLanguages = 0;

    // The construction values, except that the language entries keep their contents (only the count is 0).
    void Reset();
};

// The engine-wide defaults, alive for the process.
SInitInfoFont* GetDefInitFont();
SInitInfoText* GetDefInitText();

// Null leaves the record untouched. Otherwise reset, then each attribute or the default record's value ("Name"
// stays empty when missing; "Width" and "Height" 0; an empty render name takes the default's), then the
// "Language" children.
void LoadInitInfoFont(SInitInfoFont& info, const TiXmlElement* element);
// Creates the font through the render system, made on first use, and copies the record's settings into it. False,
// the font untouched, without a render system, with an empty font name, or when the font cannot be created.
bool CreateFontFromInitInfo(qorcore::CFont& font, const SInitInfoFont& info, uint32_t flags);
// Reset, then each attribute or the default record's value; the rectangle from "Rect" (else empty) and the
// alignment from the element. A null element gives a copy of the default record.
void LoadInitInfoText(SInitInfoText& info, const TiXmlElement* element);
// Not reset: each attribute or the default's value; the rectangle from "Rect", else the box of the "TriggerMouse"
// model, else the box of the named model of the model file; the loaded flag tells whether a value of the element's
// own was read.
void LoadInitInfoTextWithModel(SInitInfoText& info, const TiXmlElement* element, const wchar_t* modelFile,
                               const wchar_t* modelName);
// "HOrientation" ("LEFT" 0, "CENTER" 1, "RIGHT" 2) plus "VOrientation" ("TOP" 0, "CENTER" 4, "BOTTOM" 8), exact
// upper case; missing or other text counts as centre. 5 for a null element.
uint32_t LoadTextOrientation(const TiXmlElement* element);
// Group from "KeyText" (else the default group), key from "NameText"; both empty for a null element.
void LoadInitInfoKeyText(SInitInfoKeyText& info, const TiXmlElement* element, const wchar_t* defaultGroup);
// The application's defaults: the font record reset and read without fallbacks; the text record's effect, colours
// and erase flag where given, and its alignment always. Null is ignored.
void LoadDefaultInitFont(const TiXmlElement* element);
void LoadDefaultInitText(const TiXmlElement* element);

} // namespace qorgame
