// Form files and widget trees: the input is a form file, loaded by the form through the engine's files (bit 4 of the
// first byte), or a widget's XML parsed from memory and loaded by the widget base as a root widget whose "Child"
// elements become children, over the platform render system on the null GPU layer, so trigger rectangles become
// meshes and picks run. Every element is also read as a text style, a text style measured on a model, a font
// record (made into a font when it names one) and a text reference. The widgets then run a few frames of a
// scripted mouse (over, press, hold, release, double click, right button, away) and are copied, drawn with both
// debug flags, measured and re-initialised. The first byte also picks the pointer's path (bits 0 to 2) and the
// load flags (bit 3: 0x8).
#include <cstdint>
#include <memory>
#include <string>

#include "engine/objects/ScriptedMouse.h"
#include "font/Font.h"
#include "gui/GUIBaseObject.h"
#include "gui/GUIForm.h"
#include "gui/GUIGlobals.h"
#include "gui/InitInfoText.h"
#include "input/BaseInputGamepad.h"
#include "objects/ScriptFunctions.h"
#include "support/FontRenderSystem.h"
#include "support/FuzzSupport.h"
#include "xml/XmlNodeAccess.h"

namespace
{

class CFuzzWidget : public qorgame::CGUIBaseObject
{
public:
    explicit CFuzzWidget(CGUIBaseObject* parent = nullptr) : CGUIBaseObject(parent) {}
    using CGUIBaseObject::Load;

    bool LoadProperty(TiXmlElement* element, bool root, uint32_t flags) override
    {
        if (element != nullptr)
        {
            for (TiXmlElement* c = FirstChildElementUpper(element, "Child"); c != nullptr;
                 c = NextSiblingElementUpper(c, "Child"))
            {
                auto child = std::make_unique<CFuzzWidget>(this);
                child->Load(c, m_sDefaultFileModel.c_str(), m_sDefaultTriggerModel.c_str(), m_sDefaultKeyText.c_str(),
                            flags);
                AddChild(std::move(child));
            }
        }
        return CGUIBaseObject::LoadProperty(element, root, flags);
    }
};

// Every element read as each style record the widgets keep.
void ReadStyles(const TiXmlElement* element, const std::wstring& model)
{
    for (const TiXmlElement* e = element; e != nullptr; e = e->NextSiblingElement())
    {
        qorgame::SInitInfoText text;
        qorgame::LoadInitInfoText(text, e);
        qorgame::SInitInfoText copy(text);
        qorgame::LoadInitInfoTextWithModel(copy, e, model.c_str(), L"area");
        qorgame::SInitInfoFont font;
        qorgame::LoadInitInfoFont(font, e);
        qorcore::CFont handle;
        qorgame::CreateFontFromInitInfo(handle, font, 0);
        qorgame::SInitInfoKeyText key;
        qorgame::LoadInitInfoKeyText(key, e, L"group");
        ReadStyles(e->FirstChildElement(), model);
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    qorfuzz::CInput input(data, size);
    const uint8_t pick = input.Byte();
    const std::string xml = input.Rest();
    const bool asForm = (pick & 16) != 0;
    if (asForm && qorfuzz::WriteScratch("form.xml", xml).empty())
    {
        return 0;
    }
    {
        qorfuzz::CFontRenderSystem rs(nullptr);
        if (rs.Get() != nullptr)
        {
            qorcore::CGlobalGamepadGetInstance()->Init(1);
            TiXmlDocument document;
            document.Parse(xml.c_str());
            TiXmlElement* root = document.RootElement();
            ReadStyles(root, L"m.qorm");
            std::unique_ptr<qorgame::CGUIBaseObject> loaded;
            if (asForm)
            {
                auto form = std::make_unique<qorgame::CGUIForm>();
                form->Load(L"form.xml", (pick & 8) != 0 ? 0x9u : 0x1u);
                loaded = std::move(form);
            }
            else
            {
                auto tree = std::make_unique<CFuzzWidget>();
                tree->Load(root, (pick & 8) != 0 ? 0x8u : 0u);
                loaded = std::move(tree);
            }
            qorgame::CGUIBaseObject& widget = *loaded;
            objtest::CScriptedMouse mouse;
            const char* const frames[] = {"", "1", "23", "4", "15", "r", "1", ""};
            for (int i = 0; i < 8; ++i)
            {
                mouse.position = qormath::Vec3<float>(static_cast<float>((pick & 7) * 8 + i), 24.0f, 0.0f);
                mouse.frame = frames[i];
                widget.Update(0.016f, nullptr);
            }
            qorgame::CGUIBaseObject copy;
            copy = widget;
            copy.Update(0.016f, nullptr);
            qorgame::SetRenderRectTrigger(true);
            qorgame::SetRenderRectTextLabel(true);
            widget.Render();
            qorgame::SetRenderRectTrigger(false);
            qorgame::SetRenderRectTextLabel(false);
            widget.ReLoadTexts();
            widget.GetRectRender(0, 1);
            widget.GetRectTrigger(2, 2);
            widget.GetAABBox(1);
            widget.GetCountModels();
            widget.ReInit();
            widget.Release(0);
        }
    }
    qorcore::GlobalGamepadDestroy();
    qorgame::GlobalScriptSystemDestroy();
    qorfuzz::EndInput();
    return 0;
}
