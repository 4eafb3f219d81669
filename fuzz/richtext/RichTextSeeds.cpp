// Seeds of the rich text target: the sample boxes of the rich text tests behind pick bytes (from memory and as a
// file), and near misses (an unclosed box, a box of unknown blocks, a style without a name).
#include <string>

#include "engine/guiext/RichTextFixtures.h"
#include "support/FuzzSupport.h"
#include "support/SeedWriter.h"

void qorfuzz::MakeSeeds(CSeedWriter& seeds)
{
    char pick = 0;
    for (const auto& [name, xml] : guitest::SampleRichTextBoxes())
    {
        seeds.Add(name, std::string(1, pick) + xml);
        seeds.Add(name + "-file", std::string(1, static_cast<char>(pick | 16)) + xml);
        pick = static_cast<char>(pick + 5);
    }
    seeds.Add("unclosed", std::string(1, '\x02') + "<RichTextBox><Content><TextBlock><Text Value='a");
    seeds.Add("unknown-blocks", std::string(1, '\x01') + "<RichTextBox><Content><X/><NewLineBlock/><Y/></Content></RichTextBox>");
    seeds.Add("unnamed-style", std::string(1, '\x07') +
                                   "<RichTextBox><Style><DefFont Name='Mono'/><Color DefValue='1'/></Style></RichTextBox>");
}
