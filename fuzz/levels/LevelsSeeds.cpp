// Seeds of the levels target: level lists with every kind of scene, forms, a duplicate, a missing and a broken scene,
// each in both modes (control byte 0 and 1); cut-scene XMLs with every element, subtitles and odd sizes, with and
// without a window (control byte 2 and 3).
#include <string>

#include "support/SeedWriter.h"

namespace
{

const char kLevelsFull[] =
    "<?xml version=\"1.0\"?>\n<Levels>\n<Level Xml=\"a.xml\"/>\n"
    "<Level Xml=\"reg.xml\" LoadFrom=\"other\" TypeReg=\"reg\" AlwaysActive=\"1\" NameRamka=\"r\" Form=\"f.xml\"/>\n"
    "<level xml=\"a.xml\" typereg=\"RegBig\"/>\n<Level Xml=\"a.xml\" TypeReg=\"global\" Form=\"f.xml\"/>\n"
    "<Level Xml=\"a.xml\" TypeReg=\"globalback\" Form=\"f.xml\"/>\n<Level Xml=\"a.xml\" TypeReg=\"zone\"/>\n"
    "<Level Xml=\"e8back_1.xml\" LoadFrom=\"level\"/>\n<Level/>\n</Levels>\n";
const char kLevelsMissing[] = "<Levels><Level Xml=\"a.xml\"/><Level Xml=\"missing.xml\" TypeReg=\"reg\"/>"
                              "<Level Xml=\"a.xml\"/></Levels>";
const char kLevelsBroken[] = "<Levels><Level Xml=\"broken.xml\"/><Level Xml=\"a.xml\" TypeReg=\"reg\" "
                             "Form=\"none.xml\"/><Level Xml=\"a.xml\"/></Levels>";

const char kLevelsRolik[] =
    "<?xml version=\"1.0\"?>\n<Rolik>\n<Video Name=\"intro\" File=\"intro.ogv\" Width=\"1280\" Height=\"720\"/>\n"
    "<Sound Name=\"track\"/><Music Name=\"tune\"/><Voiceover Name=\"voice\"/><TimeEnd Value=\"12\"/>"
    "<TimeEnd2 Value=\"3\"/><HideOnLevel Value=\"1\"/><TimeToHide Value=\"2\"/><BlackEnd Value=\"0\"/>"
    "<Loop Value=\"0\"/><LastRolik Value=\"1\"/><RateRolik Value=\"0\"/><VolumeAmbienBack Value=\"0.5\"/>"
    "<PlayMusic Value=\"1\"/>\n<Text Key=\"line1\" Time1=\"0.2\" Time2=\"1.5\"/><Text Key=\"line2\" Time1=\"1\"/>"
    "<Text/>\n<SkipGrop Name=\"Video\"/><SkipName Name=\"skip\"/>\n</Rolik>\n";
const char kLevelsRolikOdd[] = "<Rolik><Video Width=\"nan\" Height=\"-3\"/><Text Time2=\"inf\"/>"
                               "<Text Key=\"x\" Time1=\"-1\"/><Loop Value=\"1\"/></Rolik>";

} // namespace

void qorfuzz::MakeSeeds(CSeedWriter& seeds)
{
    const std::pair<const char*, const char*> lists[] = {
        {"full", kLevelsFull},
        {"missing", kLevelsMissing},
        {"broken", kLevelsBroken},
        {"no-root", "<Other/>"},
        {"cut", "<Levels><Level Xml=\"a.xml\" TypeReg="},
    };
    for (const auto& [name, list] : lists)
    {
        seeds.Add(std::string("strict-") + name, std::string(1, '\0') + list);
        seeds.Add(std::string("skip-") + name, std::string(1, '\1') + list);
    }
    for (const auto& [name, rolik] :
         {std::pair{"full", kLevelsRolik}, std::pair{"odd", kLevelsRolikOdd}, std::pair{"no-root", "<Video/>"}})
    {
        seeds.Add(std::string("rolik-window-") + name, std::string(1, '\2') + rolik);
        seeds.Add(std::string("rolik-alone-") + name, std::string(1, '\3') + rolik);
    }
}
