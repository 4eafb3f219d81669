// Seeds of the GUI target: the widget trees and form files of the GUI tests, each behind a pick byte, and near misses
// (an unclosed tree, a tree of bare children, a form without components).
#include <string>

#include "engine/gui/GuiFixtures.h"
#include "engine/gui/GuiWidgetFixtures.h"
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
    for (const auto& [name, xml] : guitest::SampleForms())
    {
        seeds.Add(name, std::string(1, static_cast<char>(16 + (pick & 7))) + xml);
        pick = static_cast<char>(pick + 5);
    }
    for (const auto& [name, xml] : guitest::TextWidgetForms())
    {
        seeds.Add(name, std::string(1, static_cast<char>(16 + (pick & 7))) + xml);
        pick = static_cast<char>(pick + 3);
    }
    seeds.Add("form-bare", std::string(1, '\x10') + "<Form Name='f'><BaseProperty Alpha='0.5'/></Form>");
    seeds.Add("unclosed", std::string(1, '\x03') + "<W><BaseProperty><TriggerMouse><Rect x='1'");
    seeds.Add("bare-children", std::string(1, '\x00') + "<W><Child/><Child><Child/></Child></W>");
}
