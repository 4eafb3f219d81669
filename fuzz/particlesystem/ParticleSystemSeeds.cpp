// Seeds of the particle-system target: the emitter files of the particle tests (every entry of the format, looping
// adds, one packed) with scene elements that hold each emitter class: quads with textures, render settings, point
// files and the model template, mesh emitters with their models, a static-object emitter (refused from XML), and
// elements with the faults the loader reports (no "MaxCount", unknown classes and states).
#include <string>

#include "ParticleSystemFiles.h"
#include "engine/particles/EmiterStateFixture.h"
#include "support/SeedWriter.h"
#include "xml/XmlFileText.h"

void qorfuzz::MakeSeeds(CSeedWriter& seeds)
{
    using qortest::EmiterFileText;
    using qortest::EmiterStateText;
    const std::string burst = EmiterStateText(
        "burst", "<Add Name='a' mi='2' ma='4'><Index rd='1'/><PosArray dt='1'/><PosRegion/>"
                 "<Impulse x='0' y='0' z='3' mi='1' ma='2' ami='-0.5' ama='0.5'/><DeltaPos mi='1'><DirFromImpulse/>"
                 "</DeltaPos></Add><Move><Emiter><Start><Pos x='1'/><Sila z='-1'/><KS mi='0.2'/></Start>"
                 "<Time mi='0.1'><Add Name='a'/><PosArray beg='0' inter='1'/></Time>"
                 "<Time mi='0.2'><Add Name='a'/><PosArray beg='1'/><Sila z='-9' inter='1'/></Time><Loop/></Emiter>"
                 "<Particles><Start><Scale mi='1'/><Alpha mi='1'/><S_Angle mi='2'/></Start><Time mi='0.5'>"
                 "<Alpha mi='0' inter='1'/><Scale mi='3' inter='1'/><S_VAngle mi='1'/><S_WAngle mi='0.5'/>"
                 "<Index beg='3'/></Time><TimeIndex mi='0'><Index beg='0'/></TimeIndex>"
                 "<TimeIndex mi='0.1'><Index beg='1'/></TimeIndex></Particles></Move>");
    const std::string states =
        EmiterFileText({burst, qortest::FullStateText("full"), qortest::LoopingAddStateText("loop", 0.25f, 3, -1)});
    const std::string quads = "<Object Name='fire' MaxCount='40'>"
                              "<TBaseEmiter NameParameters='burst' MaxCount='12' Layer='1' Infinity='1'>"
                              "<Texture File='spark.tga' CountCadr='4'/><Render Name='MT_PARTICLE' Count='2'/>"
                              "<Pos File='points.qorp' Name='p'/><AddPos File='points.qorp'/>"
                              "<AddPosRegion File='region.qort' Name='p'/></TBaseEmiter>"
                              "<TBaseEmiter NameParameters='full' MaxCount='30' fNoDelete='0' Layer='0.5'>"
                              "<Model Name='b'/></TBaseEmiter>"
                              "<TBaseEmiter NameParameters='loop' MaxCount='4'/></Object>";
    const std::string meshes = "<Object Name='stones' MaxCount='0'>"
                               "<TEmiterMesh NameParameters='loop' MaxCount='6'><Models><Model Name='a'/>"
                               "<Model File='shapes.qorm' Name='c'/><Model/></Models></TEmiterMesh>"
                               "<TEmiterMesh NameParameters='burst'/>"
                               "<TEmiterStaticObj3D NameParameters='burst'/></Object>";
    const std::string faults = "<Object Name='bad' maxcount='-3'><TSmoke NameParameters='loop'/>"
                               "<TBaseEmiter NameParameters='nosuch'/><TBaseEmiter/></Object>";
    seeds.Add("quads", ParticleSystemInput(0x10, 20, states, quads));
    seeds.Add("quads-stop", ParticleSystemInput(0x27, 12, states, quads));
    seeds.Add("quads-packed", ParticleSystemInput(0x0b, 25, qorfile::PackXmlText(states), quads));
    seeds.Add("meshes", ParticleSystemInput(0x15, 8, states, meshes));
    seeds.Add("objects", ParticleSystemInput(0x62, 30, states, meshes));
    seeds.Add("faults", ParticleSystemInput(0x33, 3, states, faults));
    seeds.Add("no-maxcount", ParticleSystemInput(0, 9, states, "<Object Name='x'><TBaseEmiter/></Object>"));
}
