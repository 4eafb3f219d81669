// The scrolling and picking widgets from XML: the input is a scrollable area's, a scroll view's, a combo box's or a
// tree view's element (chosen by the first byte's bits 0 and 1), parsed from memory and loaded over the platform render
// system on the null GPU layer. The widget then gets items or children, scrolls, runs a few frames of a scripted mouse
// (press, drag, release, glide), selects and is drawn and released; a tree view gets rows three levels deep, expanded
// and collapsed, clicked, scrolled, drawn and cleared. Bits 2 to 4 of the first byte move the pointer.
#include <tinyxml.h>

#include <cstdint>
#include <memory>
#include <string>

#include "engine/objects/ScriptedMouse.h"
#include "guiext/GUIComboBox.h"
#include "guiext/GUIScrollView.h"
#include "guiext/GUITreeView.h"
#include "input/BaseInputGamepad.h"
#include "objects/ScriptFunctions.h"
#include "render/Texture.h"
#include "support/FontRenderSystem.h"
#include "support/FuzzSupport.h"

namespace
{

void Hint(const qorgame::SComboItem*) {}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    qorfuzz::CInput input(data, size);
    const uint8_t pick = input.Byte();
    const std::string xml = input.Rest();
    {
        qorfuzz::CFontRenderSystem rs(nullptr);
        if (rs.Get() != nullptr)
        {
            qorcore::CGlobalGamepadGetInstance()->Init(1);
            qorgame::CGlobalScriptSystemGetInstance()->AddRecordCommand(L"hint", Hint);
            TiXmlDocument document;
            document.Parse(xml.c_str());
            TiXmlElement* root = document.RootElement();
            objtest::CScriptedMouse mouse;
            const char* const frames[] = {"1", "2", "2", "4", "", "", "1", "4"};
            qorcore::CTexture textures[3];
            const int kind = pick & 3;
            if (kind == 2)
            {
                qorgame::CGUIComboBox combo;
                combo.Load(root, 0u, 0u);
                for (int i = 0; i < 7; ++i)
                {
                    combo.AddRow(i, &textures[i % 3]);
                }
                combo.ExpandList(true);
                for (int i = 0; i < 8; ++i)
                {
                    mouse.position = qormath::Vec3<float>(static_cast<float>(((pick >> 2) & 7) * 8 + i), 24, 0);
                    mouse.frame = frames[i];
                    combo.Update(0.016f, nullptr);
                }
                combo.SelectElementAt(pick >> 5);
                combo.SetSelectedElement(3);
                combo.PickMouseCursor();
                combo.SetPosition(qormath::Vec3<float>(1, 0, 1));
                combo.Render();
                combo.Clear();
            }
            else if (kind == 3)
            {
                qorgame::CGUITreeView tree;
                tree.Load(root, 0u);
                if (qorgame::TreeViewNode* top = tree.GetRootNode())
                {
                    qorgame::TreeViewNode* a = top->AddChild();
                    a->AddChild()->AddChild()->AddChild();
                    a->InsertAfter()->AddChild();
                    a->InsertBefore();
                    top->ExpandAll();
                    tree.SetSelectedNode(a->NextNode());
                    a->Collapse();
                }
                for (int i = 0; i < 8; ++i)
                {
                    mouse.position = qormath::Vec3<float>(32, static_cast<float>(((pick >> 2) & 7) * 4 + i), 0);
                    mouse.frame = frames[i];
                    tree.Update(0.016f, nullptr);
                }
                tree.SetScrollZ(static_cast<float>(pick >> 5) / 7.0f);
                tree.Render();
                tree.Clear();
                tree.Render();
            }
            else
            {
                qorgame::CGUIScrollView view;
                view.Load(root, 0u);
                view.SetDistanceBetweenElements(static_cast<float>(pick >> 4) * 10.0f);
                view.SetMaxChildOnPage(pick >> 6);
                if (kind == 1)
                {
                    for (int i = 0; i < 3; ++i)
                    {
                        view.AddChild(new qorgame::CGUIBaseObject(&view));
                    }
                    view.HideChild(0, 0.02f, true);
                    view.ScaleUpDownChild(1, 1, 2, 1, 0.0f, 0.02f);
                }
                view.SetScrollX(0.5f);
                view.SetScrollZ(2.0f);
                view.SetPage(2, (pick & 4) != 0);
                for (int i = 0; i < 8; ++i)
                {
                    mouse.position = qormath::Vec3<float>(static_cast<float>(32 - i * 4), 24, 0);
                    mouse.frame = frames[i];
                    view.Update(0.016f, nullptr);
                }
                view.GetCurrentPage();
                view.Render();
                view.ClearChildren();
            }
        }
    }
    qorcore::GlobalGamepadDestroy();
    qorgame::GlobalScriptSystemDestroy();
    qorfuzz::EndInput();
    return 0;
}
