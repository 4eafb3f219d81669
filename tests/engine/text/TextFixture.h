#pragma once
// Text files made by the tests and the fuzz seeds.

#include <string>

namespace textstest
{

// One file exercising where phrases land. "k_root" is registered as a group root before it loads.
inline const char* const kMainTexts = R"(<texts>
 <group>
  <group Name="PC">
   <group Name="k_menu"><phrase Name="t_order" text="from PC"/></group>
   <phrase Name="t_pc" text="pc default"/>
   <phrase Name="t_direct" text="from PC"/>
  </group>
  <group Name="k_Menu">
   <phrase Name="t_start" text="Start"/>
   <phrase Name="t_Start" text="Upper"/>
   <group Name="ignored name"><phrase Name="t_nested" text="Nested"/><phrase Name="t_over" text="inner"/></group>
   <phrase Name="t_over" text="outer"/>
   <phrase Name="t_order" text="from group"/>
   <phrase Name="t_talk" text="first" Character="Bob"/>
   <phrase Name="" text="ignored"/>
  </group>
  <group Name="k_root">
   <phrase Name="t_direct" text="from root"/>
   <group Name="k_menu"><phrase Name="t_rooted" text="root group"/></group>
  </group>
  <group Name=""><phrase Name="t_unnamed" text="x"/></group>
  <group Name="k_empty"><phrase Name="t_x"/></group>
  <phrase Name="t_hello" text="Hello" Character="Ann"/>
  <phrase Name="t_hello+tap" text="Tap hello"/>
  <phrase Name="+tap" text="short"/>
  <phrase Name="" text="empty key"/>
  <phrase text="no name"/>
  <phrase Name="t_none" Character="X"/>
  <phrase Name="t_direct" text="direct"/>
  <phrase Name="t_both" text="own" LinkName="t_hello"/>
  <phrase Name="t_lonely" text="own" LinkName="nobody"/>
  <phrase Name="t_gone" LinkName="nobody"/>
  <phrase Name="t_cross" LinkGroup="K_MENU" LinkName="t_start"/>
  <phrase Name="t_nogroup" text="own" LinkGroup="k_nowhere" LinkName="t_start"/>
  <phrase Name="t_taplink" LinkName="t_hello+tap"/>
 </group>
 <group Name="k_sibling"><phrase Name="t_s" text="sibling"/></group>
</texts>)";

// Link chains: in "k_chain" a0 -> a1 -> ... -> a11 ("end"), so a1 is ten hops from its text and a0 eleven; through
// named groups n0/p -> n1/p -> ... -> n6/p ("far"), so n1 is five hops away and n0 six; "loop1" and "loop2" stand
// for each other.
inline std::string LinksXml()
{
    std::string xml = "<texts><group>";
    // a0 -> a1 -> ... -> a11 in one group: from a1 ten hops, from a0 eleven.
    xml += "<group Name=\"k_chain\">";
    for (int i = 0; i < 11; ++i)
    {
        xml += "<phrase Name=\"a" + std::to_string(i) + "\" LinkName=\"a" + std::to_string(i + 1) + "\"/>";
    }
    xml += "<phrase Name=\"a11\" text=\"end\"/></group>";
    // n0/p -> n1/p -> ... -> n6/p through named groups: from n1 five hops, from n0 six.
    for (int i = 0; i < 6; ++i)
    {
        xml += "<group Name=\"n" + std::to_string(i) + "\"><phrase Name=\"p\" LinkGroup=\"N" + std::to_string(i + 1) +
               "\" LinkName=\"p\"/></group>";
    }
    xml += R"(<group Name="n6"><phrase Name="p" text="far"/></group>)";
    // Two phrases that stand for each other.
    xml += R"(<phrase Name="loop1" text="one" LinkName="loop2"/><phrase Name="loop2" text="two" LinkName="loop1"/>)";
    xml += "</group></texts>";

    return xml;
}

} // namespace textstest
