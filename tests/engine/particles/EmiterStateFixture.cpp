#include "engine/particles/EmiterStateFixture.h"

#include <cstdio>

namespace qortest
{

std::string EmiterFileText(const std::vector<std::string>& states)
{
    std::string text = "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<Emiters>\n";
    for (const std::string& state : states)
    {
        text += state;
    }
    return text + "</Emiters>\n";
}

std::string EmiterStateText(const std::string& name, const std::string& body)
{
    return "<EmiterParameters Name=\"" + name + "\">\n" + body + "</EmiterParameters>\n";
}

std::string LoopingAddStateText(const std::string& name, float duration, int count, int loopCount)
{
    char body[512];
    std::snprintf(body, sizeof(body),
                  "<Add Name=\"a\" mi=\"%d\"/>\n"
                  "<Move>\n"
                  " <Emiter><Time mi=\"%g\"><Add Name=\"a\"/></Time><Loop Count=\"%d\"/></Emiter>\n"
                  " <Particles><Time mi=\"1\"><Alpha mi=\"1\"/></Time></Particles>\n"
                  "</Move>\n",
                  count, duration, loopCount);
    return EmiterStateText(name, body);
}

std::string FullStateText(const std::string& name)
{
    const std::string body =
        "<add name=\"burst\" move=\"sparks\" MI=\"1\" ma=\"4\" dt=\"0\" dtzero=\"1\">\n"
        " <PosArray rd=\"1\"/>\n"
        " <PosRegion/>\n"
        " <index dt=\"1\" beg=\"2\" dtzero=\"0\"/>\n"
        " <Impulse mi=\"2\" ma=\"5\" ami=\"0.1\" ama=\"0.5\"><Beg x=\"0\" y=\"0\" z=\"1\"/><End x=\"1\" y=\"0\" "
        "z=\"1\"/></Impulse>\n"
        " <DeltaPos b=\"3\" adt=\"0.25\"><DirFromImpulse/></DeltaPos>\n"
        "</add>\n"
        "<Add Name=\"trickle\" b=\"1\" e=\"9\" dt=\"2\">\n"
        " <PosArray dt=\"1\" val=\"0\"/>\n"
        " <Impulse x=\"0\" y=\"2\" z=\"0\" mi=\"3\"/>\n"
        " <DeltaPos dt=\"0.5\"><Dir x=\"0\" y=\"0\" z=\"1\"/></DeltaPos>\n"
        "</Add>\n"
        "<MOVE>\n"
        " <emiter>\n"
        "  <Start><Add Name=\"trickle\"/><Pos x=\"1\" y=\"0\" z=\"0\"/><PosArray beg=\"0\"/>"
        "<Sila z=\"-1\"/><KS mi=\"0.5\"/></Start>\n"
        "  <Time mi=\"0.25\" start=\"\"><Add Name=\"burst\"/><Pos x=\"2\" inter=\"1\"/>"
        "<PosArray beg=\"1\" inter=\"1\"/></Time>\n"
        "  <Time b=\"0.1\" e=\"0.3\"><Add Name=\"trickle\"/><Sila z=\"-9.8\" inter=\"1\"/>"
        "<KS mi=\"0.1\" ma=\"0.2\"/></Time>\n"
        "  <Time mi=\"0.5\"/>\n"
        "  <Time mi=\"0.2\" dt=\"0.1\" dtzero=\"0\"><Add Name=\"nobody\"/><Sila><Dir z=\"-2\"/></Sila></Time>\n"
        "  <Loop Count=\"3\"/>\n"
        " </emiter>\n"
        " <Particles Name=\"sparks\">\n"
        "  <Start><Scale mi=\"0.5\"/><Alpha mi=\"0\"/><Angle mi=\"0\"/><S_Angle mi=\"1\"/><S_VAngle mi=\"0\"/>"
        "<S_WAngle mi=\"0\"/><Index beg=\"0\"/></Start>\n"
        "  <Time mi=\"0.3\"><Scale mi=\"1\" inter=\"1\"/><Alpha mi=\"1\" inter=\"1\"/><Index beg=\"1\"/></Time>\n"
        "  <Time mi=\"0.6\"><ScaleX mi=\"2\" inter=\"1\"/><ScaleY mi=\"3\"/><Alpha mi=\"0\" inter=\"1\"/>"
        "<Angle b=\"0\" e=\"3.14\"/><S_Angle mi=\"0\"/><S_VAngle mi=\"0.5\"/><S_WAngle mi=\"0.2\"/>"
        "<Index rd=\"1\" beg=\"0\"/></Time>\n"
        "  <Loop Count=\"1\"/>\n"
        "  <LoopIndex Count=\"2\"/>\n"
        "  <TimeIndex mi=\"0\"><Index beg=\"0\"/></TimeIndex>\n"
        "  <TimeIndex mi=\"0.1\"><Index beg=\"1\"/></TimeIndex>\n"
        "  <TimeIndex mi=\"0.1\"><Index dt=\"1\" beg=\"2\"/></TimeIndex>\n"
        "  <TimeIndex mi=\"0.1\"/>\n"
        " </Particles>\n"
        " <Particles><Time mi=\"0.5\"><ScaleX mi=\"1\"/></Time></Particles>\n"
        " <Particles Name=\"sparks\"><Time mi=\"9\"/></Particles>\n"
        " <Unknown/>\n"
        "</MOVE>\n";
    return EmiterStateText(name, body);
}

} // namespace qortest
