// The widgets' font and text-style readers, installed for the hint cursor of the game objects when the engine
// library loads: the hint cursor reads its "Font" and "Text" children exactly as the widgets read theirs.

#include "font/Font.h"
#include "gui/InitInfoText.h"
#include "objects/HintCursorLink.h"

namespace qorgame
{

namespace
{

class CGuiHintCursorLink : public CHintCursorLink
{
public:
    bool CreateFont(const TiXmlElement* fontElement, qorcore::CFont& font, uint32_t flags) override
    {
        SInitInfoFont info;
        LoadInitInfoFont(info, fontElement);
        return CreateFontFromInitInfo(font, info, flags);
    }

    void LoadTextStyle(const TiXmlElement* textElement, SHintTextStyle& style) override
    {
        SInitInfoText info;
        LoadInitInfoTextWithModel(info, textElement, nullptr, nullptr);
        style.m_dwColor = info.m_dwColor;
        style.m_dwColorEffect = info.m_dwColorEffect;
        style.m_dwEffect = info.m_dwEffect;
    }
};

CGuiHintCursorLink g_GuiHintCursorLink;

struct SInstallHintCursorLink
{
    SInstallHintCursorLink() { SetHintCursorLink(&g_GuiHintCursorLink); }
} g_InstallHintCursorLink;

} // namespace

} // namespace qorgame
