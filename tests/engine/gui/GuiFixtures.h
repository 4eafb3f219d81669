#pragma once
// Widget trees as XML text, shared by the GUI tests and the seeds of the GUI fuzz target. Children are "Child"
// elements; positions and trigger rectangles are absolute interface units.

#include <string>
#include <utility>
#include <vector>

namespace guitest
{

// The form spans x -200..200, z -150..150; the panel x 20..180, z -80..80; the button x 130..170, z -20..20.
// The button's notify flag is off, so its bits reach the panel unconsumed; the panel's is on.
inline const char* DispatchTree()
{
    return R"(
<Form Name="form">
  <Child Name="panel">
    <Child Name="button">
      <BaseProperty Notify="false">
        <Transform><Position3D x="150" y="0" z="0"/></Transform>
        <Sounds><Click Name="snd_click"/><Up Name="snd_up"/><DbClick Name="snd_dbl"/></Sounds>
        <Event>
          <EMouseMove NameFunc="move"/><EMouseClick NameFunc="click" GPKey="A"/><EMouseUp NameFunc="up" GPKey="X"/>
          <EMousePressed NameFunc="pressed"/><EMousePressedTime NameFunc="time"/><EMouseDBClick NameFunc="dbclick"/>
          <EMouseClickNoClient NameFunc="outside"/><ENoFocus NameFunc="nofocus"/><EMouseRUp NameFunc="rup"/>
          <EMouseClickDisable NameFunc="disabled"/><EButDelete NameFunc="delete"/>
        </Event>
        <TriggerMouse3D><Rect x="130" y="20" w="40" h="40"/></TriggerMouse3D>
      </BaseProperty>
    </Child>
    <BaseProperty>
      <Transform><Position3D x="100" y="0" z="0"/></Transform>
      <Event>
        <EMouseMove NameFunc="move"/><EMouseClick NameFunc="click"/><EMouseUp NameFunc="up"/>
        <EMouseClickNoClient NameFunc="outside"/><ENoFocus NameFunc="nofocus"/>
        <EMouseClickDisable NameFunc="disabled"/>
      </Event>
      <TriggerMouse><Rect x="20" y="80" w="160" h="160"/></TriggerMouse>
    </BaseProperty>
  </Child>
  <BaseProperty>
    <Event><EMouseMove NameFunc="move"/><EMouseClick NameFunc="click"/><EMouseClickDisable NameFunc="disabled"/></Event>
    <TriggerMouse3D><Rect x="-200" y="150" w="400" h="300"/></TriggerMouse3D>
  </BaseProperty>
</Form>)";
}

// A few more trees: every property, a transform from a model name, style records and a deep chain.
inline std::vector<std::pair<std::string, std::string>> SampleTrees()
{
    return {
        {"dispatch", DispatchTree()},
        {"properties",
         R"(<W Name="w" LoadName="ln" Visible="1"><BaseProperty Enable="false" Notify="0" TextRender3D="5" Alpha="0.5"
  MaxAlpha="0.5" FOVPropX="RIGHT" FOVPropZ="BOTTOM" Default_FileName_Model="m.qorm" Default_Key_Text="menu">
  <Transform ModelNameTransform="named" FileLoadTransform="m.qorm"><Direction x="0" y="0" z="-1"/></Transform>
  <Sounds><Click Name="c"/><DbClick/></Sounds>
  <Event><EMouseClick GPNameKey="accept" NameFunc="f"/><EMouseUp GPKey="nothing"/><ECheckChange NameFunc="x"/></Event>
  </BaseProperty><Child Name="c"><BaseProperty MaxAlpha="0.25"/></Child></W>)"},
        {"styles",
         R"(<W Name="s"><Text Color="0x80FF0010" Effect="3" HOrientation="RIGHT" VOrientation="BOTTOM" fPerenos="1"
  PerenosString="-" TypeScale="2" MaxScale="0" MinScale="-1" fEraseRect="1"><Rect left="1" top="2" right="3" bottom="0"/>
  </Text><Font Name="Mono" ScaleX="2" Scale="3" MaxChar="0x80" RenderName="" Dynamic="1">
  <Language Name="en" Scale="1.5" IntervalX="2"/><Language Scale="4"/></Font>
  <Key KeyText="menu" NameText="start"/><Text><TriggerMouse ModelName="area"/></Text></W>)"},
        {"chain",
         R"(<A Name="a"><Child Name="b"><Child Name="c"><Child Name="d"><BaseProperty><TriggerMouse3D>
  <Rect x="-1" y="1" w="2" h="2"/></TriggerMouse3D></BaseProperty></Child></Child></Child><BaseProperty Alpha="0.5">
  <TriggerMouse><Rect left="-5" top="5" right="5" bottom="-5"/></TriggerMouse></BaseProperty></A>)"},
    };
}

// Form files with every kind of component the engine builds, and one it refuses.
inline std::vector<std::pair<std::string, std::string>> SampleForms()
{
    return {
        {"form-kinds",
         R"(<?xml version="1.0"?>
<Form Name="window"><BaseProperty Default_FileName_Model="m.qorm" Default_Key_Text="menu">
  <TriggerMouse3D><Rect x="-200" y="150" w="400" h="300"/></TriggerMouse3D></BaseProperty>
  <Component>
    <Background Name="back" LoadName="back"><Property><BackImage TextureLock="1">
      <Default><Static3D NameModel="back_def"/></Default><Default><Static3D NameModel="back"/></Default>
    </BackImage></Property></Background>
    <Label Name="title"><Font Name="Mono" Scale="2"/><Text Value="Options" fPerenos="1" TypeScale="1">
      <Rect x="-100" y="140" w="200" h="20"/></Text></Label>
    <Button Name="ok" LoadName="ok"><BaseProperty><Event><EMouseUp NameFunc="ok" GPKey="A"/></Event>
      <TriggerMouse3D><Rect x="-20" y="-100" w="40" h="20"/></TriggerMouse3D></BaseProperty>
      <Property><Text KeyText="menu" NameText="ok"><Default Color="0xff102030"/><Down Color="0xff405060"/></Text></Property>
    </Button>
    <CheckBox Name="music"><BaseProperty><TriggerMouse3D><Rect x="-150" y="50" w="20" h="20"/></TriggerMouse3D>
      </BaseProperty><Property><Check LoadName="mark"/><Title><Text Value="Music" HOrientation="LEFT"/></Title>
      </Property></CheckBox>
    <Slayder Name="volume"><BaseProperty><TriggerMouse3D><Rect x="-50" y="10" w="100" h="20"/></TriggerMouse3D>
      </BaseProperty><Property Point="5" PointMin="10" PointMax="0" ButtonStep="1" OrientationX="1">
      <Begunok><BaseProperty><TriggerMouse3D><Rect x="-5" y="5" w="10" h="10"/></TriggerMouse3D></BaseProperty>
      </Begunok><ButtonPlus/><ButtonMinus/></Property></Slayder>
    <Button Name="ok"/>
    <EditBox Name="name"/>
  </Component>
</Form>)"},
        {"form-vertical",
         R"(<Form><Component><Slayder Name="v"><BaseProperty><TriggerMouse><Rect x="-10" y="50" w="20" h="100"/>
  </TriggerMouse></BaseProperty><Property OrientationX="false" PointMax="3"><Begunok><BaseProperty><TriggerMouse>
  <Rect x="-5" y="5" w="10" h="10"/></TriggerMouse></BaseProperty></Begunok></Property></Slayder></Component></Form>)"},
    };
}

} // namespace guitest
