// Seeds of the levels target: level lists with every kind of scene, forms, a duplicate, a missing and a broken scene,
// each in both modes (control byte 0 and 1).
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
}
