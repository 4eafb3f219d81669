#pragma once
// Forms of the text widgets (edit box, memo, list box, scrolling label) as XML text, shared by the seeds of the GUI
// fuzz target: every property the widgets read, and near misses (blink lengths that are refused, rows of no
// height, a file-name box).

#include <string>
#include <utility>
#include <vector>

namespace guitest
{

inline std::vector<std::pair<std::string, std::string>> TextWidgetForms()
{
    return {
        {"form-text-widgets",
         R"(<Form Name="w"><BaseProperty Default_FileName_Model="m.qorm"/><Component>
  <EditBox Name="name" LoadName="name"><BaseProperty><Event><EEnter NameFunc="enter"/><ELostFocus NameFunc="lost"/>
    </Event><TriggerMouse3D><Rect x="-50" y="10" w="100" h="20"/></TriggerMouse3D></BaseProperty>
    <Property Password="1" CharPassword="#"><Font Name="Mono"/><Text Value="abc" MaxChar="8" EnableSymbol="abc"
      OnlySymbolFileSystem="1"><Default HOrientation="RIGHT"><Rect x="-40" y="10" w="80" h="20"/></Default>
      <Focus Color="0xff00ff00"/></Text><Cursor ColorEnable="0xffffffff" TimeEnable="0.25" TimeDisable="0">
      <Rect x="0" y="8" w="2" h="16"/></Cursor></Property></EditBox>
  <EditMemo Name="memo"><BaseProperty><TriggerMouse3D><Rect x="-20" y="12" w="40" h="24"/></TriggerMouse3D>
    </BaseProperty><Property><Font Name="Mono"/><Text Value="one two&#13;&#10;three"><Default>
    <Rect x="-20" y="12" w="40" h="24"/></Default></Text><Slayder/></Property></EditMemo>
  <ListBox Name="list" LoadName="list"><BaseProperty><TriggerMouse3D><Rect x="-50" y="40" w="100" h="80"/>
    </TriggerMouse3D></BaseProperty><Property TextIntervalY="-20" ImageInterval="10" ImageOrientation="RIGHT"
    SelectRenderTop="1"><Font Name="Mono"/><Text><Default><Rect x="-40" y="10" w="80" h="20"/></Default>
    <Active Color="0xff222222"/></Text><Select><Static3D NameModel="mark"/></Select><Images><Image><Default>
    <Static3D NameModel="icon"/></Default><Focus><Static NameModel="icon"/></Focus></Image></Images>
    </Property></ListBox>
  <ScrollingLabel Name="scroll"><BaseProperty><TriggerMouse3D><Rect x="-20" y="10" w="40" h="20"/></TriggerMouse3D>
    </BaseProperty><Font Name="Mono"/><Text fPerenos="1" Value="abcd efgh ij abcd efgh ij">
    <Rect x="-20" y="10" w="40" h="20"/></Text><Additional><WideLabel LoadName="wide"/><Slayder/></Additional>
    </ScrollingLabel>
</Component></Form>)"},
        {"form-text-bare",
         R"(<Form><Component><EditBox/><EditMemo/><ListBox><Property/></ListBox><ScrollingLabel/>
  <ListBox Name="l"><Property><Text><Default/></Text></Property></ListBox></Component></Form>)"},
    };
}

} // namespace guitest
