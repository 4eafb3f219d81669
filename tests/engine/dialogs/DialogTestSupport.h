#pragma once
// The balloon and dialog tests: the GUI text fixture (the font "Mono", every character 8 wide, a text group
// "menu") over a recorder that also notes the frame's draw calls and texture bindings, and the balloon template
// the tests share.

#include <gtest/gtest.h>
#include <tinyxml.h>

#include <string>

#include "DialogFixtures.h"
#include "engine/gui/GuiTestSupport.h"

namespace dialogtest
{

class CBalloonRecorder : public guitest::CTextRecorder
{
public:
    bool DrawPrimitive(ED3D_PRIMITIVETYPE type, uint32_t first, uint32_t count) override
    {
        journal.push_back("draw " + std::to_string(type) + " " + std::to_string(first) + " " + std::to_string(count));
        return true;
    }
};

class DialogTest : public guitest::GuiTextTest
{
protected:
    std::unique_ptr<qorcore::CRenderSystemWinClassic> MakeRenderSystem() override
    {
        return std::make_unique<CBalloonRecorder>();
    }
    CBalloonRecorder& Journal() { return static_cast<CBalloonRecorder&>(*rs); }

    // The measured size of a text in the balloon's font.
    void Measure(const std::wstring& text, float& width, float& height)
    {
        qorcore::CFont font;
        qorgame::SInitInfoFont info;
        qorgame::CopyFixedText(info.m_Name, std::wstring(L"Mono"));
        ASSERT_TRUE(qorgame::CreateFontFromInitInfo(font, info, 0));
        font.GetTextLength(0, qorgame::kCoordUnits3D, text, width, height);
    }
};

} // namespace dialogtest
