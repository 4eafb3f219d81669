#pragma once
// Small "RichTextBox" elements, shared by the rich text tests and the seeds of the fuzz target: each names the
// font "Mono" (which the caller registers) and covers one family of settings.

#include <string>
#include <utility>
#include <vector>

namespace guitest
{

inline std::vector<std::pair<std::string, std::string>> SampleRichTextBoxes()
{
    const std::string trigger =
        R"(<BaseProperty><TriggerMouse3D><Rect x="-40" y="20" w="80" h="40"/></TriggerMouse3D></BaseProperty>)";
    const std::string style = R"(<Style Name="s"><DefFont Name="Mono"/><SelFont Name="Mono"/>
        <Color DefValue="0xFF102030" SelValue="0xFF405060" DefEffectColor="0x1" Effect="2"/></Style>)";
    const std::string content = R"(<Content><TextBlock>)" + style + R"(<Text Value="abc def ghij"/></TextBlock>
        <NewLineBlock/><TextBlock>)" + style + R"(<Text Value="0123 456"/></TextBlock></Content>)";
    return {
        {"wrap", "<RichTextBox Name=\"w\">" + trigger + style +
                     R"(<Properties MultiLine="true" WordWrap="true" HOrientation="LEFT" VOrientation="TOP"/>)" +
                     content + "</RichTextBox>"},
        {"cut-centre", "<RichTextBox Name=\"c\">" + trigger + style +
                           R"(<Properties MultiLine="true" WordCut="1" HOrientation="CENTER" VOrientation="CENTER"/>)" +
                           content + "</RichTextBox>"},
        {"adapt-bottom", "<RichTextBox Name=\"a\">" + trigger + style +
                             R"(<Properties MultiLine="true" AdaptSize="true" Editable="false" HOrientation="RIGHT"
                             VOrientation="BOTTOM"/>)" +
                             content + "</RichTextBox>"},
        {"plain", R"(<RichTextBox Name="p"><Content><TextBlock><Text Value="ab"/></TextBlock></Content></RichTextBox>)"},
    };
}

} // namespace guitest
