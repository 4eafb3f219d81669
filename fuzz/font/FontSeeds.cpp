// Seeds of the font target: metric files made by the font tests' fixture (a fixed-width font, one with effect
// rectangles, one in the left/top/right/bottom notation with a Rect child) and near misses, each after its pick byte
// (bit 0 effect texture, bit 1 the caller's font name, bit 2 a second language, bit 3 textures loaded at once,
// bit 4 the glyph-rectangle switch).
#include <string>

#include "engine/font/FontFixture.h"
#include "support/SeedWriter.h"

namespace
{

std::string FontSeed(int pick, const std::string& file)
{
    return std::string(1, static_cast<char>(pick)) + file;
}

} // namespace

void qorfuzz::MakeSeeds(CSeedWriter& seeds)
{
    seeds.Add("fixed", FontSeed(4 | 8 | 16, fonttest::MetricXml(fonttest::FixedWidthFont(L"ab c\u25A1"))));
    fonttest::SMetric effect = fonttest::FixedWidthFont(L"xy");
    for (fonttest::SGlyph& g : effect.glyphs)
    {
        g.inner = R"(<RectE x="-1" y="-1" w="9" h="9"/>)";
    }
    effect.attributes = R"( DTop="1" IntervalX="2" Ivrit="true")";
    seeds.Add("effect", FontSeed(1 | 2 | 4, fonttest::MetricXml(effect)));
    seeds.Add("rects", FontSeed(0, R"(<Font Name="R" Width="64" Height="32" MaxH="9" EnableRTLWriting="1">
<Symbol Char="A"><Rect left="0" top="0" right="7" bottom="8"/></Symbol>
<Symbol Char="B" left="17" top="8" right="8" bottom="0"/><Symbol Char="" x="1"/><Symbol y="2"/></Font>)"));
    seeds.Add("no-symbol", FontSeed(0, R"(<Font Name="N" Width="8" Height="8" MaxH="8"/>)"));
    seeds.Add("zero-height", FontSeed(0, R"(<Font Name="N" Width="8" Height="8" MaxH="0"><Symbol Char="a"/></Font>)"));
}
