// Seeds of the multi-segment bars: a masked bar with every part and three segments, one with missing models, a
// side-by-side bar whole, with a one-point spline and with a failing bar, each behind a pick byte and progress bytes.
#include <string>

#include "support/FuzzSupport.h"
#include "support/SeedWriter.h"

void qorfuzz::MakeSeeds(CSeedWriter& seeds)
{
    // Total 100; pairs (0, 30), (1, 20), (-1, 5), (2, 40), (1, 10).
    const std::string progress = std::string("\x64\x00\x1e\x01\x14\xff\x05\x02\x28\x01\x0a", 11);
    const std::string head = R"(<MultiProgressBar Name="m"><BaseProperty Default_FileName_Model="bar.qorm"/>)";
    seeds.Add("masked", std::string(1, '\x10') + progress + head +
                            R"(<Property Render2D="1"><ProgressBack LoadName="back"/><FillingModel LoadName="s0"/>
        <FillingModel LoadName="s1"/><FillingModel LoadName="s2"/><AplhaRight LoadName="mask"/>
        <SplineAlhpa LoadName="p"/><Style Name="t"/></Property></MultiProgressBar>)");
    seeds.Add("masked-missing", std::string(1, '\x00') + progress + head +
                                    R"(<Property><FillingModel LoadName="none"/><AplhaRight LoadName="none"/>
        <SplineAlhpa LoadName="none"/></Property></MultiProgressBar>)");
    seeds.Add("side", std::string(1, '\x81') + progress + head +
                          R"(<Property><Background LoadName="f"/><Bar LoadName="b0"/><Bar LoadName="b1"/>
        <SplineMaxSize LoadName="p"/></Property></MultiProgressBar>)");
    seeds.Add("side-one-point", std::string(1, '\x41') + progress + head +
                                    R"(<Property><Background LoadName="f"/><Bar LoadName="b0"/>
        <SplineMaxSize LoadName="q"/></Property></MultiProgressBar>)");
    seeds.Add("side-failing",
              std::string(1, '\x03') + progress + head +
                  R"(<Property><Bar LoadName="b0"/><Bar LoadName="none"/></Property></MultiProgressBar>)");
}
