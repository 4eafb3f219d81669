// Seeds of the hub's list reading: the demo's list of back 30 as it ships, and crafted lists: names of elements and
// attributes in other cases, a colour's name in the wrong case (no match), an entry without "NameObj" before the
// match, a match without "Properties", rays on a model the file lacks, no "Objects", and text that is no XML.
#include <fstream>
#include <sstream>
#include <string>

#include "support/FuzzSupport.h"
#include "support/SeedWriter.h"

void qorfuzz::MakeSeeds(CSeedWriter& seeds)
{
    std::ifstream demo(std::string(qorfuzz::SourceDir()) + "/data/dataepisode_08_01/data/level/e8back_30_anim.xml",
                       std::ios::binary);
    std::ostringstream text;
    text << demo.rdbuf();
    seeds.Add("demo_list", text.str());
    seeds.Add("mixed_case",
              "<OBJECTS><object nameobj=\"s_progress_sel_blue\"><PROPERTIES NameModel=\"alpha\" Overlay=\"1\"/>"
              "</object><Object NAMEOBJ=\"s_progress_sel_red\"><properties namemodel=\"beta\" Render2D=\"1\"/>"
              "</Object></OBJECTS>");
    seeds.Add("wrong_name",
              "<Objects><Object NameObj=\"S_Progress_Sel_Green\"><Properties NameModel=\"alpha\"/></Object>"
              "<Object NameObj=\"s_progress_sel_green \"><Properties NameModel=\"alpha\"/></Object></Objects>");
    seeds.Add("no_nameobj",
              "<Objects><Object><Properties NameModel=\"alpha\"/></Object><Object Name=\"s_progress_sel_yellow\"/>"
              "<Object NameObj=\"s_progress_sel_yellow\"><Properties NameModel=\"beta\" TimeMin=\"0\" "
              "TimeMax=\"0\"/></Object></Objects>");
    seeds.Add("no_properties",
              "<Objects><Object NameObj=\"s_progress_sel_blue\"><Props NameModel=\"alpha\"/></Object>"
              "<Object NameObj=\"s_progress_sel_blue\"><Properties NameModel=\"alpha\"/></Object></Objects>");
    seeds.Add("missing_model",
              "<Objects><Object NameObj=\"s_progress_sel_green\"><Properties NameModel=\"lost\"/></Object></Objects>");
    seeds.Add("no_objects", "<Level><Object NameObj=\"s_progress_sel_red\"><Properties/></Object></Level>");
    seeds.Add("not_xml", "<Objects><Object NameObj=\"s_progress_sel_red\"><Properties");
}
