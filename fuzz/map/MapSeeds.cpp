// Seeds of the map target: a map with its settings and levels on and off the map, regions, anchors, conditions and a
// previous-page way; an icon file with every section; a legend and pages with tabs, pick meshes and arrows; saved
// link changes, parents and map levels naming known and unknown locations; each game part; scenes answering the
// searches and frames of pointer input, with and without the map; and near misses (an unclosed map, an anchor loop,
// empty files).
#include <string>

#include "support/FuzzSupport.h"
#include "support/SeedWriter.h"

void qorfuzz::MakeSeeds(CSeedWriter& seeds)
{
    const std::string map =
        "<Form Name='map'><Component><Label Name='LLocation'/></Component>"
        "<MiniatureLocations Name='_mini'/><OpenLocations Name='_open'/><WayLocations Name='_way'/>"
        "<Set2DWay Value='true'/><PartPlayerLoc Name='fx'/><DefTriLocations Name='_t'/>"
        "<PlayerTriLocations Name='_pt'/>"
        "<Level Name='a' AtionBackOpen='a_act'><ZOffset Value='35'/><NumPage Value='2'/><ZeroLengthOfWay Value='1'/>"
        "<Sosed Name='b' Portal='tr_x_y'/><Sosed Name='a_reg_1' Portal='po_door'/><EntryPoint Name='e'/>"
        "<CloseLocationCondition Condition='c' Text='t'/></Level>"
        "<Level Name='b' StrModel='b'><ModelOnCurrentPage Name='a_way'/><ConnectPrewLocName Name='a'/>"
        "<ModelOnPrewPage Name='arrow'/><NumPrevPage Value='1'/><Sosed Name='a_reg_1' Portal='plain'/></Level>"
        "<Level Name='r'><InMap Value='0'/><ParentBack Name='a'/><InMapParentBack Name='b'/></Level>"
        "<Level Name='c'><EntryPoint Name='Empty'/></Level></Form>";
    const std::string anim =
        "<Objects><Collection><FrameAnim><Properties/></FrameAnim><Static NameModel='icon'/></Collection>"
        "<Morf><Morfing><Properties/></Morfing><Static NameModel='icon' Render2D=''/></Morf>"
        "<Player><Static NameModel='icon'/></Player><Object Type='STATIC'><Properties NameModel='icon'/></Object>"
        "</Objects>";
    const std::string help = "<Form Name='help'><Component><Button Name='HelpOpen'/><Button Name='HelpClose'/>"
                             "<Background Name='BottomShadow'/><Label Name='LMorf'/><Label Name='PointActive'/>"
                             "</Component></Form>";
    const std::string page =
        "<Form Name='pages'><BaseProperty Default_FileName_Model='projectmap.qorm' "
        "Default_FileName_Trigger='projectmap.qort'/><Component><Button Name='BClose'/><Button Name='Tab1'/>"
        "<Page><Button Name='Tab1'/><List Name='list'/><TopList Name='list'/><PointActive Name='point'/>"
        "<PointActiveMark Name='point'/><PointMorf Name='point'/><PointCollection Name='point'/>"
        "<MinSize SizeX='0.5'/><AdditionalArrow Name='arrow' NameClose='arrow' StartLocation='a' EndLocation='b' "
        "Set2DWay='1'/></Page><Page><AdditionalArrow Name='arrow' StartLocation='b' EndLocation='c'/></Page>"
        "</Component></Form>";
    const std::string saves = "S a,c,po_c,1\nS a,b,,0\nS ghost,a,,1\nS A,B,tr_b_1,1\nP r,c\nP ghost,a\nL a,2\n"
                              "L b,3\nL c,5\nL zz,2\n";
    // Scenes that answer the searches (the first is the episode's top scene), and frames of pointer input.
    const std::string searches = saves + "L a_reg_1,2\nA b,96\nA a_reg_1,3\nA c,4\nA a,120\nI 0,0,1,4,0,8\n";
    const std::string clicks = saves + "A a,129\nA b,1\nI 0,1,2,4,16,8\n";
    const std::string zero(1, '\0');
    auto seed = [&](const char* name, uint8_t pick, const std::string& m, const std::string& a, const std::string& h,
                    const std::string& p, const std::string& s)
    { seeds.Add(name, std::string(1, static_cast<char>(pick)) + m + zero + a + zero + h + zero + p + zero + s); };
    seed("part0", 16 | 32, map, anim, help, page, saves);
    seed("part0-touch", 8 | 16, map, anim, help, page, saves);
    seed("part1", 1 | 16 | 32, map, anim, help, page, saves);
    seed("part2", 2, map, anim, help, page, "");
    seed("part4", 4 | 32, map, anim, help, page, saves);
    seed("anchor-loop", 16,
         "<Form Name='m'><Level Name='x'><InMap Value='0'/><InMapParentBack Name='y'/></Level>"
         "<Level Name='y'><InMap Value='0'/><InMapParentBack Name='x'/></Level></Form>",
         anim, help, page, "S x,y,,1\nL x,2\n");
    seed("unclosed-map", 16, "<Form Name='m'><Level Name='a'><Sosed", anim, help, page, saves);
    seed("empty-files", 0, "", "", "", "", "");
    seed("searches", 64 | 16 | 32, map, anim, help, page, searches);
    seed("searches-no-map", 16, map, anim, help, page, searches);
    seed("clicks-part1", 1 | 64 | 16, map, anim, help, page, clicks);
}
