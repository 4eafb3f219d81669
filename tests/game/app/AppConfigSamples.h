#pragma once
// Configuration and settings texts shared by the tests and the seeds of the configuration fuzz target: the
// children of a `Config` root for a first file and for a second file that adds to it, and a settings file.

namespace apptest
{

inline const char* const kFirstConfig = R"(
        <DefaultLanguage Name="en"/>
        <Path><Textures><Path Value="tex1"/><Path/></Textures><Models><Path Value="mod1"/></Models></Path>
        <RenderSetings><File Name="rs1.xml"/><File Name="rs1b.xml"/></RenderSetings>
        <Data><File Name="pack1.zip"/></Data>
        <DefFonts><Path Value="fonts"/>
          <Font FontName="Main"><SubFont FileFont="a.tga" FileMetrik="a.xml"/></Font>
          <Font FontName="Title"><SubFont FileFont="t.tga" FileMetrik="t.xml"/></Font>
        </DefFonts>
        <Text><File Name="texts1.xml"/><AddRoot Name="root1"/></Text>
        <Localisation><DefPath Value="loc"><TextPath Value="text"/><FontPath Value="font"/><TextFile Value="main.xml"/>
          <TexturesPath Value="tex"><Texture name="logo.tga"/><Texture name="sign.tga"/></TexturesPath></DefPath>
        </Localisation>
        <Logo TimePlus="1"/>
        <Languages><Language name="en"><Path Value="en"/>
          <Fonts><Font FontName="Main"><SubFont FileFont="m.tga" FileMetrik="m.xml"/></Font></Fonts>
          <Text><File Name="en1.xml"/></Text></Language></Languages>
        <GuideOn/><Guide URL="guide"/><Beta_Test/><Beta_Test URL="beta"/>)";

inline const char* const kSecondConfig = R"(
        <Path><Textures><Path Value="tex2"/></Textures></Path>
        <RenderSetings><File Name="rs2.xml"/></RenderSetings>
        <Data><File Name="pack2.zip"/></Data>
        <DefFonts><Font FontName="Main"><SubFont FileFont="b.tga" FileMetrik="b.xml"/></Font></DefFonts>
        <Text><File Name="texts2.xml"/></Text>
        <Localisation><Path Value="loc2"><TexturesPath Value="tex2"><Texture name="logo.tga"/></TexturesPath></Path>
        </Localisation>
        <Languages><Language name="en"><Fonts><Font FontName="Extra"><SubFont FileFont="x.tga" FileMetrik="x.xml"/>
          </Font></Fonts><Text><File Name="en2.xml"/></Text></Language>
          <Language name="fr"><Path Value="fr"/></Language><Language name="it"/></Languages>)";

inline const char* const kSettings = R"(<?xml version="1.0" encoding="utf-8" ?>
<Config>
    <Video>
        <FullScreen Value="0" />
        <Width Value="1280" />
        <Height Value="720" />
        <RefreshRate Value="60" />
        <Orientation Value="Portrait_flip" />
    </Video>
    <Game>
        <SoundVolume Value="0.500000" />
        <PlayerName Value="Anna" />
        <CursorWindows Value="1" />
    </Game>
    <Language>
        <TempLanguage Value="de" />
    </Language>
</Config>
)";

} // namespace apptest
