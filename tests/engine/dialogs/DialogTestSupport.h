#pragma once
// The balloon and dialog tests: the GUI text fixture (the font "Mono", every character 8 wide, a text group
// "menu") over a recorder that also notes the frame's draw calls and texture bindings, and the balloon template
// the tests share.

#include <gtest/gtest.h>
#include <tinyxml.h>

#include <string>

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

// Frame pieces: left 10, centre 20 x 8, right 12, top and bottom rows 6; margins x 3, top 4, bottom 2.
constexpr const char* kTemplate = R"(<Mislya><Property RamkaWidthLeft="10" RamkaWidthCenter="20"
    RamkaWidthRight="12" RamkaHeightTop="6" RamkaHeightCenter="8" TextIntervalX="3" TextIntervalY="2"
    TextIntervalTop="4" T_du_left="0.25" T_du_center="0.25" T_du_right="0.25" T_du="0.1" T_dv_top="0.25"
    T_dv_center="0.25" T_dv_bottom="0.25" T_dv="0.1"><Font Name="Mono"/><Text Color="0xFF102030"/></Property>
    </Mislya>)";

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
