// Seeds of the emitter-state target: the state files of the particle tests (every entry of the format, a looping
// add, blending key systems, a time-index curve, duplicate names, states without a timeline or a name), one packed.
// The first byte of each seed is the target's frame time (byte + 1) / 512 s.
#include <string>

#include "engine/particles/EmiterStateFixture.h"
#include "support/SeedWriter.h"
#include "xml/XmlFileText.h"

namespace
{

std::string Seed(int frameByte, const std::string& file)
{
    return std::string(1, static_cast<char>(frameByte)) + file;
}

} // namespace

void qorfuzz::MakeSeeds(CSeedWriter& seeds)
{
    using qortest::EmiterFileText;
    using qortest::EmiterStateText;
    const std::string full = EmiterFileText({qortest::FullStateText("full")});
    seeds.Add("full", Seed(8, full));
    seeds.Add("full-packed", Seed(25, qorfile::PackXmlText(full)));
    seeds.Add("looping", Seed(63, EmiterFileText({qortest::LoopingAddStateText("loop", 0.5f, 2, -1),
                                                  qortest::LoopingAddStateText("once", 0.25f, 1, 0)})));
    seeds.Add("blend", Seed(127, EmiterFileText({EmiterStateText(
                                     "ks", "<Move><Emiter><Start><Pos x='1'/><PosArray beg='0'/></Start>"
                                           "<Time mi='1'><KS mi='0' inter='1'/><Pos x='3' inter='1'/>"
                                           "<PosArray beg='2' inter='1'/></Time>"
                                           "<Time mi='1'><KS mi='10' inter='1'/><Pos x='5'/><PosArray beg='4'/></Time>"
                                           "<Loop Count='-1'/></Emiter></Move>")})));
    seeds.Add("curve", Seed(15, EmiterFileText({EmiterStateText(
                                    "curve", "<Add Name='a' mi='2'/><Move><Emiter><Time mi='0.1'><Add Name='a'/>"
                                             "</Time><Loop/></Emiter><Particles><Time mi='0.5'/><LoopIndex Count='2'/>"
                                             "<TimeIndex mi='0'><Index beg='0'/></TimeIndex>"
                                             "<TimeIndex mi='0.125'><Index rd='1'/></TimeIndex>"
                                             "<TimeIndex mi='0.125'><Index dt='1' beg='2'/></TimeIndex>"
                                             "</Particles></Move>")})));
    seeds.Add("names", Seed(3, EmiterFileText({EmiterStateText("dup", "<Add Name='a' mi='1'/><Add Name='a' mi='7'/>"
                                                                      "<Move><Particles Name='p'/><Particles Name='p'/>"
                                                                      "</Move>"),
                                               EmiterStateText("dup", "<Add/>"),
                                               "<EmiterParameters><Add Name='x'/></EmiterParameters>\n",
                                               EmiterStateText("adds only", "<Add Name='a' mi='3'/>")})));
    seeds.Add("broken", Seed(0, "<Emiters><EmiterParameters Name='x'><Move><Emiter><Time mi='1'>"));
}
