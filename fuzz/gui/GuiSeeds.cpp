// Seeds of the GUI target: the widget trees of the GUI tests, each behind a pick byte, and two near misses (an
// unclosed tree, a tree of bare children).
#include <string>

#include "engine/gui/GuiFixtures.h"
#include "support/FuzzSupport.h"
#include "support/SeedWriter.h"

void qorfuzz::MakeSeeds(CSeedWriter& seeds)
{
    char pick = 0;
    for (const auto& [name, xml] : guitest::SampleTrees())
    {
        seeds.Add(name, std::string(1, pick) + xml);
        pick = static_cast<char>(pick + 9);
    }
    seeds.Add("unclosed", std::string(1, '\x03') + "<W><BaseProperty><TriggerMouse><Rect x='1'");
    seeds.Add("bare-children", std::string(1, '\x00') + "<W><Child/><Child><Child/></Child></W>");
}
