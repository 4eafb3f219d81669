// "RichTextBox" elements: the input is a box's XML, parsed from memory and loaded from the element, or loaded by
// the box from a file through the engine's files (bit 4 of the first byte), over the platform render system on the
// null GPU layer with the fixed-width font "Mono" registered from the scratch folder. The box is then laid out
// again under narrow, zero and wide rectangles with wrapping, cutting and adapt size switched (bits 0 to 2 pick the
// order), scrolled by lines and percent, edited for a few frames of a scripted keyboard (typing, Enter, arrows,
// Home, End, Backspace, Delete) after a mouse press focuses it, drawn, cloned and cleared.
#include <cstdint>
#include <map>
#include <memory>
#include <string>

#include "engine/objects/ScriptedMouse.h"
#include "gui/GUIInput.h"
#include "guiext/GUIRichTextBox.h"
#include "input/BaseInputGamepad.h"
#include "objects/ScriptFunctions.h"
#include "support/FontRenderSystem.h"
#include "support/FuzzSupport.h"

namespace
{

// The keys of one frame and the characters typed in it.
class CFuzzKeyboard : public qorcore::CBaseInputKeyboard
{
public:
    CFuzzKeyboard() { qorgame::SetGuiKeyboard(this); }
    ~CFuzzKeyboard() override { qorgame::SetGuiKeyboard(nullptr); }
    bool IsVKey(unsigned char key, int state) override { return state == 1 && key == down; }
    wchar_t GetChar() override
    {
        if (typed.empty())
        {
            return 0;
        }
        const wchar_t c = typed.front();
        typed.erase(typed.begin());
        return c;
    }
    unsigned char down = 0;
    std::wstring typed;
};

qormath::Rect2<float> Rect(float left, float top, float width, float height)
{
    qormath::Rect2<float> r;
    r.left = left;
    r.top = top;
    r.right = left + width;
    r.bottom = top - height;
    r.width = width;
    r.height = height;
    return r;
}

void Drive(qorgame::CGUIRichTextBox& box, uint8_t pick)
{
    const float widths[] = {0.0f, 8.0f, 30.0f, 1000.0f};
    for (int i = 0; i < 4; ++i)
    {
        const float width = widths[(i + pick) & 3];
        box.SetWordWrap((pick & 1) != 0 || i == 1);
        box.SetWordCut((pick & 2) != 0 && i == 2);
        box.SetMultiline(i != 3 || (pick & 4) != 0);
        box.SetRect(Rect(-40.0f, 20.0f, width, 25.0f));
        box.Scroll(2, false, true);
        box.Scroll(1, true, true);
        box.Scroll(50);
        box.ScrollDown();
        box.GetScrollPercent();
        std::wstring text;
        box.GetTextFromLines(0, box.GetLinesCount(), text);
        box.GetTextFromLines(1, 0, text);
        box.Render();
    }
    box.SetAdaptSize(true);
    box.SetMaxRect(Rect(0.0f, 0.0f, 24.0f, 30.0f));
    box.SetAdaptSize(false);

    objtest::CScriptedMouse mouse;
    CFuzzKeyboard keyboard;
    const unsigned char keys[] = {0, 0x0D, 0x25, 0x08, 0x2E, 0x24, 0x23, 0x27, 0x26, 0x0D, 0x08, 0x08, 0x2E};
    const wchar_t* const typed[] = {L"ab c", L"", L"9", L"", L"", L"\t.", L"", L"d", L"", L"", L"", L"", L""};
    for (size_t i = 0; i < sizeof(keys); ++i)
    {
        mouse.frame = i == 0 ? "1" : "";
        mouse.position = qormath::Vec3<float>(32.0f, 24.0f, 0.0f);
        keyboard.down = keys[(i + pick) % sizeof(keys)];
        keyboard.typed = typed[i];
        box.Update(0.4f, nullptr);
        if (i == 0)
        {
            box.SetFocus(true);
        }
        box.Render();
    }
    box.SetAlpha(0.5f);
    std::unique_ptr<qorgame::CGUIRichTextBox> copy(box.Clone());
    copy->SetText(3.5f);
    copy->Render();
    box.GetText();
    box.Clear();
    box.Render();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    qorfuzz::CInput input(data, size);
    const uint8_t pick = input.Byte();
    const std::string xml = input.Rest();
    const bool asFile = (pick & 16) != 0;
    if (asFile && qorfuzz::WriteScratch("rich.xml", xml).empty())
    {
        return 0;
    }
    {
        qorfuzz::CFontRenderSystem rs;
        if (rs.Get() != nullptr)
        {
            qorcore::CGlobalGamepadGetInstance()->Init(1);
            auto box = std::make_unique<qorgame::CGUIRichTextBox>();
            if (asFile)
            {
                box->Load(L"rich.xml", 0u);
            }
            else
            {
                TiXmlDocument document;
                document.Parse(xml.c_str());
                box->Load(document.RootElement(), 0u);
            }
            Drive(*box, pick);
        }
    }
    qorcore::GlobalGamepadDestroy();
    qorgame::GlobalScriptSystemDestroy();
    qorfuzz::EndInput();
    return 0;
}
