#include "gui/InitInfoText.h"

#include <tinyxml.h>

#include <cmath>

#include "font/Font.h"
#include "objects/ObjectRenderSystem.h"
#include "objects/XmlValueReaders.h"
#include "xml/XmlAttributeAccess.h"
#include "xml/XmlElementAccess.h"
#include "xml/XmlNodeAccess.h"

namespace qorgame
{

namespace
{

SInitInfoFont g_DefInitFont;
SInitInfoText g_DefInitText;

const TiXmlAttribute* Find(const TiXmlElement* element, const char* name)
{
    return element != nullptr ? FindAttributeUpper(element, name) : nullptr;
}

// Each reader writes the target only when the attribute is there, and says whether it was.
bool ReadDword(const TiXmlElement* element, const char* name, uint32_t& target)
{
    const TiXmlAttribute* a = Find(element, name);
    if (a != nullptr)
    {
        target = DwordValue(a);
    }
    return a != nullptr;
}

bool ReadInt(const TiXmlElement* element, const char* name, int32_t& target)
{
    const TiXmlAttribute* a = Find(element, name);
    if (a != nullptr)
    {
        target = IntValue(a);
    }
    return a != nullptr;
}

bool ReadFlagInt(const TiXmlElement* element, const char* name, int32_t& target)
{
    const TiXmlAttribute* a = Find(element, name);
    if (a != nullptr)
    {
        target = static_cast<int32_t>(DwordValue(a));
    }
    return a != nullptr;
}

bool ReadInfoFloat(const TiXmlElement* element, const char* name, float& target)
{
    const TiXmlAttribute* a = Find(element, name);
    if (a != nullptr)
    {
        target = FloatValue(a);
    }
    return a != nullptr;
}

bool ReadBool(const TiXmlElement* element, const char* name, bool& target)
{
    const TiXmlAttribute* a = Find(element, name);
    if (a != nullptr)
    {
        target = BoolValue(a);
    }
    return a != nullptr;
}

template <size_t N> bool ReadText(const TiXmlElement* element, const char* name, wchar_t (&target)[N])
{
    const TiXmlAttribute* a = Find(element, name);
    if (a != nullptr)
    {
        CopyFixedText(target, ValueUnicode(a));
    }
    return a != nullptr;
}

template <size_t N> void CopyField(wchar_t (&target)[N], const wchar_t (&source)[N])
{
    CopyFixedText(target, std::wstring(source));
}

void RecomputeInfoSize(qormath::Rect2<float>& rect)
{
    rect.width = std::fabs(rect.right - rect.left);
    rect.height = std::fabs(rect.bottom - rect.top);
}

// The box of a model seen in the X-Z plane: top is the larger z.
bool RectFromModel(qormath::Rect2<float>& rect, const std::wstring& file, const std::wstring& model)
{
    qorcore::CBaseRenderSystem* renderSystem = GetObjectRenderSystem();
    qormath::AABBox3<float> box;
    if (renderSystem == nullptr || !renderSystem->GetAABBox(box, file, model))
    {
        return false;
    }
    rect.left = box.vMin.x;
    rect.right = box.vMax.x;
    rect.top = box.vMax.z;
    rect.bottom = box.vMin.z;
    RecomputeInfoSize(rect);
    return true;
}

// The "Language" children: at most 19 count; the twentieth named one is read into the last slot uncounted.
void LoadLanguages(SInitInfoFont& info, const TiXmlElement* element)
{
    for (const TiXmlElement* child = FirstChildElementUpper(element, "Language"); child != nullptr;
         child = NextSiblingElementUpper(child, "Language"))
    {
        const TiXmlAttribute* name = FindAttributeUpper(child, "Name");
        if (name == nullptr)
        {
            continue;
        }
        const int index = info.m_iCountLanguages < SInitInfoFont::kMaxLanguages - 1 ? info.m_iCountLanguages
                                                                                    : SInitInfoFont::kMaxLanguages - 1;
        SInitInfoFontLanguage& entry = info.m_Languages[index];
        CopyFixedText(entry.m_Name, ValueUnicode(name));
        entry.m_fScale = 1.0f;
        entry.m_iIntervalX = 0;
        entry.m_iIntervalY = 0;
        ReadInfoFloat(child, "Scale", entry.m_fScale);
        ReadInt(child, "IntervalX", entry.m_iIntervalX);
        ReadInt(child, "IntervalY", entry.m_iIntervalY);
        if (++info.m_iCountLanguages > SInitInfoFont::kCountedLanguages)
        {
            info.m_iCountLanguages = SInitInfoFont::kCountedLanguages;
            return;
        }
    }
}

// The font attributes; with fallback, a missing attribute takes the default record's value and an empty render
// name the default's name; without, missing attributes keep the reset values.
void ReadFont(SInitInfoFont& info, const TiXmlElement* element, const SInitInfoFont* fallback)
{
    ReadText(element, "Name", info.m_Name);
    if (!ReadInfoFloat(element, "ScaleX", info.m_fScaleX) && fallback)
    {
        info.m_fScaleX = fallback->m_fScaleX;
    }
    if (!ReadInfoFloat(element, "ScaleY", info.m_fScaleY) && fallback)
    {
        info.m_fScaleY = fallback->m_fScaleY;
    }
    float scale = 0.0f;
    if (ReadInfoFloat(element, "Scale", scale))
    {
        info.m_fScaleX = scale;
        info.m_fScaleY = scale;
    }
    if (!ReadInt(element, "IntervalX", info.m_iIntervalX) && fallback)
    {
        info.m_iIntervalX = fallback->m_iIntervalX;
    }
    if (!ReadInt(element, "IntervalY", info.m_iIntervalY) && fallback)
    {
        info.m_iIntervalY = fallback->m_iIntervalY;
    }
    ReadInt(element, "Width", info.m_iWidth);
    ReadInt(element, "Height", info.m_iHeight);
    if (!ReadBool(element, "Bold", info.m_bBold) && fallback)
    {
        info.m_bBold = fallback->m_bBold;
    }
    if (!ReadFlagInt(element, "MaxChar", info.m_iMaxChar) && fallback)
    {
        info.m_iMaxChar = fallback->m_iMaxChar;
    }
    if (!ReadBool(element, "Dynamic", info.m_bDynamic) && fallback)
    {
        info.m_bDynamic = fallback->m_bDynamic;
    }
    if (!ReadBool(element, "Resource", info.m_bResource) && fallback)
    {
        info.m_bResource = fallback->m_bResource;
    }
    if (!ReadBool(element, "EnableRTLWriting", info.m_bEnableRTLWriting) && fallback)
    {
        info.m_bEnableRTLWriting = fallback->m_bEnableRTLWriting;
    }
    if (!ReadInt(element, "ScaleRaster", info.m_iScaleRaster) && fallback)
    {
        info.m_iScaleRaster = fallback->m_iScaleRaster;
    }
    if ((!ReadText(element, "RenderName", info.m_RenderName) || info.m_RenderName[0] == L'\0') && fallback)
    {
        CopyField(info.m_RenderName, fallback->m_RenderName);
    }
    if ((!ReadText(element, "RenderNameShadow", info.m_RenderNameShadow) || info.m_RenderNameShadow[0] == L'\0') &&
        fallback)
    {
        CopyField(info.m_RenderNameShadow, fallback->m_RenderNameShadow);
    }
    if ((!ReadText(element, "RenderNameEffect", info.m_RenderNameEffect) || info.m_RenderNameEffect[0] == L'\0') &&
        fallback)
    {
        CopyField(info.m_RenderNameEffect, fallback->m_RenderNameEffect);
    }
    LoadLanguages(info, element);
}

uint32_t OrientationValue(const TiXmlElement* element, const char* name, const char* const (&texts)[3],
                          const uint32_t (&flags)[3], uint32_t centre)
{
    const TiXmlAttribute* a = Find(element, name);
    if (a == nullptr)
    {
        return centre;
    }
    const std::string value = a->ValueStr();
    for (int i = 0; i < 3; ++i)
    {
        if (value == texts[i])
        {
            return flags[i];
        }
    }
    return centre;
}

} // namespace

SInitInfoText::SInitInfoText(const SInitInfoText& other)
{
    *this = other;
}

SInitInfoText& SInitInfoText::operator=(const SInitInfoText& other)
{
    if (this == &other)
    {
        return *this;
    }
    m_bLoaded = other.m_bLoaded;
    m_dwEffect = other.m_dwEffect;
    m_dwColor = other.m_dwColor;
    m_dwColorEffect = other.m_dwColorEffect;
    m_dwOrientation = other.m_dwOrientation;
    m_Rect = other.m_Rect;
    RecomputeInfoSize(m_Rect);
    m_bEraseRect = other.m_bEraseRect;
    m_iPerenos = other.m_iPerenos;
    CopyField(m_PerenosString, other.m_PerenosString);
    m_iTypeScale = other.m_iTypeScale;
    m_fMaxScale = other.m_fMaxScale;
    m_fMinScale = other.m_fMinScale;
    return *this;
}

void SInitInfoText::Reset()
{
    *this = SInitInfoText();
    m_dwEffect = 2;
}

void SInitInfoFont::Reset()
{
    SInitInfoFontLanguage languages[kMaxLanguages];
    for (int i = 0; i < kMaxLanguages; ++i)
    {
        languages[i] = m_Languages[i];
    }
    *this = SInitInfoFont();
    for (int i = 0; i < kMaxLanguages; ++i)
    {
        m_Languages[i] = languages[i];
    }
}

SInitInfoFont* GetDefInitFont()
{
    return &g_DefInitFont;
}

SInitInfoText* GetDefInitText()
{
    return &g_DefInitText;
}

void LoadInitInfoFont(SInitInfoFont& info, const TiXmlElement* element)
{
    if (element == nullptr)
    {
        return;
    }
    info.Reset();
    ReadFont(info, element, &g_DefInitFont);
}

bool CreateFontFromInitInfo(qorcore::CFont& font, const SInitInfoFont& info, uint32_t flags)
{
    qorcore::CBaseRenderSystem* renderSystem = GetObjectRenderSystem();
    if (renderSystem == nullptr || info.m_Name[0] == L'\0')
    {
        return false;
    }
    if (!renderSystem->CreateFontW(font, info.m_Name, info.m_bDynamic, static_cast<uint32_t>(info.m_iMaxChar), flags))
    {
        return false;
    }
    font.SetRenderSettingsID(renderSystem->GetRenderSettingsID(info.m_RenderName));
    font.SetShadowRenderSettingsID(renderSystem->GetRenderSettingsID(info.m_RenderNameShadow));
    font.SetEffectRenderSettingsID(renderSystem->GetRenderSettingsID(info.m_RenderNameEffect));
    // The setters mark the font changed only when the value differs, so its metrics are measured again then.
    font.SetScaleX(info.m_fScaleX);
    font.SetScaleY(info.m_fScaleY);
    font.SetIntervalX(info.m_iIntervalX);
    font.SetIntervalY(info.m_iIntervalY);
    font.SetScaleRaster(info.m_iScaleRaster);
    font.SetEnableRTLWriting(info.m_bEnableRTLWriting);
    for (int i = 0; i < info.m_iCountLanguages && i < SInitInfoFont::kMaxLanguages; ++i)
    {
        const SInitInfoFontLanguage& language = info.m_Languages[i];
        font.SetScaleLanguage(language.m_Name, language.m_fScale);
        font.SetIntervalXLanguage(language.m_Name, language.m_iIntervalX);
        font.SetIntervalYLanguage(language.m_Name, language.m_iIntervalY);
    }
    return true;
}

void LoadInitInfoText(SInitInfoText& info, const TiXmlElement* element)
{
    info.Reset();
    if (element == nullptr)
    {
        info = g_DefInitText;
        return;
    }
    const SInitInfoText& def = g_DefInitText;
    if (!ReadDword(element, "Effect", info.m_dwEffect))
    {
        info.m_dwEffect = def.m_dwEffect;
    }
    if (!ReadDword(element, "Color", info.m_dwColor))
    {
        info.m_dwColor = def.m_dwColor;
    }
    if (!ReadDword(element, "ColorEffect", info.m_dwColorEffect))
    {
        info.m_dwColorEffect = def.m_dwColorEffect;
    }
    if (!ReadBool(element, "fEraseRect", info.m_bEraseRect))
    {
        info.m_bEraseRect = def.m_bEraseRect;
    }
    if (!ReadInt(element, "fPerenos", info.m_iPerenos))
    {
        info.m_iPerenos = def.m_iPerenos;
    }
    if (!ReadInt(element, "TypeScale", info.m_iTypeScale))
    {
        info.m_iTypeScale = def.m_iTypeScale;
    }
    if (ReadInfoFloat(element, "MaxScale", info.m_fMaxScale))
    {
        info.m_fMaxScale = std::fmax(info.m_fMaxScale, 0.01f);
    }
    else
    {
        info.m_fMaxScale = def.m_fMaxScale;
    }
    if (ReadInfoFloat(element, "MinScale", info.m_fMinScale))
    {
        info.m_fMinScale = std::fmax(info.m_fMinScale, 0.0f);
    }
    else
    {
        info.m_fMinScale = def.m_fMinScale;
    }
    if (!ReadText(element, "PerenosString", info.m_PerenosString))
    {
        CopyField(info.m_PerenosString, def.m_PerenosString);
    }
    if (const TiXmlElement* rect = FirstChildElementUpper(element, "Rect"))
    {
        info.m_Rect = LoadRect2(rect);
    }
    info.m_dwOrientation = LoadTextOrientation(element);
}

void LoadInitInfoTextWithModel(SInitInfoText& info, const TiXmlElement* element, const wchar_t* modelFile,
                               const wchar_t* modelName)
{
    const SInitInfoText& def = g_DefInitText;
    bool read = false;
    if (ReadDword(element, "Effect", info.m_dwEffect))
    {
        read = true;
    }
    else
    {
        info.m_dwEffect = def.m_dwEffect;
    }
    if (ReadDword(element, "Color", info.m_dwColor))
    {
        read = true;
    }
    else
    {
        info.m_dwColor = def.m_dwColor;
    }
    if (ReadDword(element, "ColorEffect", info.m_dwColorEffect))
    {
        read = true;
    }
    else
    {
        info.m_dwColorEffect = def.m_dwColorEffect;
    }
    // A wrap type of 0 and an empty wrap string are read but say nothing of the element's own.
    if (ReadInt(element, "fPerenos", info.m_iPerenos))
    {
        read = read || info.m_iPerenos != 0;
    }
    else
    {
        info.m_iPerenos = def.m_iPerenos;
    }
    if (ReadText(element, "PerenosString", info.m_PerenosString))
    {
        read = read || info.m_PerenosString[0] != L'\0';
    }
    else
    {
        CopyField(info.m_PerenosString, def.m_PerenosString);
    }
    if (ReadBool(element, "fEraseRect", info.m_bEraseRect))
    {
        read = true;
    }
    else
    {
        info.m_bEraseRect = def.m_bEraseRect;
    }
    if (ReadInt(element, "TypeScale", info.m_iTypeScale))
    {
        read = true;
    }
    else
    {
        info.m_iTypeScale = def.m_iTypeScale;
    }
    if (ReadInfoFloat(element, "MaxScale", info.m_fMaxScale))
    {
        info.m_fMaxScale = std::fmax(info.m_fMaxScale, 0.01f);
        read = true;
    }
    else
    {
        info.m_fMaxScale = def.m_fMaxScale;
    }
    if (ReadInfoFloat(element, "MinScale", info.m_fMinScale))
    {
        info.m_fMinScale = std::fmax(info.m_fMinScale, 0.0f);
        read = true;
    }
    else
    {
        info.m_fMinScale = def.m_fMinScale;
    }

    const std::wstring file = modelFile != nullptr ? modelFile : L"";
    const TiXmlElement* rect = element != nullptr ? FirstChildElementUpper(element, "Rect") : nullptr;
    const TiXmlElement* trigger = element != nullptr ? FirstChildElementUpper(element, "TriggerMouse") : nullptr;
    if (rect != nullptr)
    {
        info.m_Rect = LoadRect2(rect);
    }
    else if (trigger != nullptr)
    {
        const TiXmlAttribute* fileName = FindAttributeUpper(trigger, "FileName");
        const TiXmlAttribute* model = FindAttributeUpper(trigger, "ModelName");
        const std::wstring triggerFile = fileName != nullptr ? ValueUnicode(fileName) : file;
        if (!triggerFile.empty() &&
            RectFromModel(info.m_Rect, triggerFile, model != nullptr ? ValueUnicode(model) : std::wstring()))
        {
            read = true;
        }
    }
    else if (modelName != nullptr && modelName[0] != L'\0')
    {
        qorcore::CBaseRenderSystem* renderSystem = GetObjectRenderSystem();
        if (renderSystem != nullptr && renderSystem->IsFileModel(file, modelName))
        {
            RectFromModel(info.m_Rect, file, modelName);
        }
    }
    if (element != nullptr)
    {
        info.m_dwOrientation = LoadTextOrientation(element);
    }
    info.m_bLoaded = read;
}

uint32_t LoadTextOrientation(const TiXmlElement* element)
{
    static const char* const kHorizontal[3] = {"LEFT", "CENTER", "RIGHT"};
    static const uint32_t kHorizontalFlags[3] = {kTextLeft, kTextHCenter, kTextRight};
    static const char* const kVertical[3] = {"TOP", "CENTER", "BOTTOM"};
    static const uint32_t kVerticalFlags[3] = {kTextTop, kTextVCenter, kTextBottom};
    return OrientationValue(element, "HOrientation", kHorizontal, kHorizontalFlags, kTextHCenter) +
           OrientationValue(element, "VOrientation", kVertical, kVerticalFlags, kTextVCenter);
}

void LoadInitInfoKeyText(SInitInfoKeyText& info, const TiXmlElement* element, const wchar_t* defaultGroup)
{
    info.m_KeyText[0] = L'\0';
    info.m_NameText[0] = L'\0';
    if (element == nullptr)
    {
        return;
    }
    ReadText(element, "KeyText", info.m_KeyText);
    if (info.m_KeyText[0] == L'\0' && defaultGroup != nullptr)
    {
        CopyFixedText(info.m_KeyText, std::wstring(defaultGroup));
    }
    ReadText(element, "NameText", info.m_NameText);
}

void LoadDefaultInitFont(const TiXmlElement* element)
{
    if (element == nullptr)
    {
        return;
    }
    g_DefInitFont.Reset();
    ReadFont(g_DefInitFont, element, nullptr);
}

void LoadDefaultInitText(const TiXmlElement* element)
{
    if (element == nullptr)
    {
        return;
    }
    ReadDword(element, "Effect", g_DefInitText.m_dwEffect);
    ReadDword(element, "Color", g_DefInitText.m_dwColor);
    ReadDword(element, "ColorEffect", g_DefInitText.m_dwColorEffect);
    ReadBool(element, "fEraseRect", g_DefInitText.m_bEraseRect);
    g_DefInitText.m_dwOrientation = LoadTextOrientation(element);
}

} // namespace qorgame
