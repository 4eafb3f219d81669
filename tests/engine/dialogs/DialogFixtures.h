#pragma once
// Dialog files for the dialog tests and the fuzz seeds: a file whose parts are fields with working defaults, so a
// test changes one part in one line.

#include <string>

namespace dialogtest
{

// Frame pieces: left 10, centre 20 x 8, right 12, top and bottom rows 6; margins x 3, top 4, bottom 2.
constexpr const char* kTemplate = R"(<Mislya><Property RamkaWidthLeft="10" RamkaWidthCenter="20"
    RamkaWidthRight="12" RamkaHeightTop="6" RamkaHeightCenter="8" TextIntervalX="3" TextIntervalY="2"
    TextIntervalTop="4" T_du_left="0.25" T_du_center="0.25" T_du_right="0.25" T_du="0.1" T_dv_top="0.25"
    T_dv_center="0.25" T_dv_bottom="0.25" T_dv="0.1"><Font Name="Mono"/><Text Color="0xFF102030"/></Property>
    </Mislya>)";

struct SDialogFile
{
    std::string root = R"(Def_Text_Key="menu" WidthScreen="800" HeightScreen="600")";
    std::string positions = R"(<Position Name="left" x="-100" z="50" HOrientation="LEFT" VOrientation="BOTTOM"/>
        <Position Name="right" x="100" z="50" HOrientation="RIGHT"/>)";
    std::string begMoves = R"(<Move Name="Default" Time="0.5"/>)";
    std::string endMoves = R"(<Move Name="Default" Time="0.5"/>)";
    std::string mislya = kTemplate;
    // Two balloons at once, a click; one balloon and a timed wait; a message at an unknown place that is dropped,
    // one more, and a stop that waits for NextMessage.
    std::string dialogs = R"(<Dialog Name="talk">
        <Message PositionName="left"><Text Value="ab"/></Message>
        <Message PositionName="right"><Text NameText="start"/></Message>
        <Click/>
        <Message PositionName="left"><Text Value="cd"/></Message>
        <Time Value="1"/>
        <Message PositionName="nowhere"><Text Value="x"/></Message>
        <Message PositionName="right"><Text Value="ef"/></Message>
        <Stop/>
      </Dialog>)";
};

inline std::string DialogXml(const SDialogFile& f = SDialogFile())
{
    return "<Dialogs " + f.root + "><Positions>" + f.positions + "</Positions><MoveBegMessage>" + f.begMoves +
           "</MoveBegMessage><MoveEndMessage>" + f.endMoves + "</MoveEndMessage>" + f.mislya + f.dialogs +
           "</Dialogs>";
}

} // namespace dialogtest
