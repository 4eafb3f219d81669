// Seeds of the loading-screen target: progress files of the tests (a previous run, an empty file, one cut short, a
// last value of 0, many points) in either folder, the demo game's layout and a few near misses, and both together.
#include <string>
#include <vector>

#include "game/app/LoadProgressFixtures.h"
#include "support/SeedWriter.h"

namespace
{
const char* const kLayout = R"(<LoadProgress><Models qorm="data\interface\windows\screen.qorm">
<Model NameCE="back" Name="none"/><Model Name="bar" Alpha="1" Render2D="0" XMove="2" ZMove="-1"/><Model/>
<Model Name="missing"/></Models></LoadProgress>)";

std::string Both(const std::string& progress, const std::string& layout)
{
    return std::string(1, '\2') + static_cast<char>(progress.size() & 0xFF) +
           static_cast<char>((progress.size() >> 8) & 0xFF) + progress + layout;
}
} // namespace

void qorfuzz::MakeSeeds(CSeedWriter& seeds)
{
    using loadprogresstest::ProgressFile;
    seeds.Add("previous-run", std::string(1, '\0') + ProgressFile({0.01f, 0.05f, 0.1f, 0.3f, 0.6f}));
    seeds.Add("shipped", std::string(1, '\4') + ProgressFile({1, 2, 3}));
    seeds.Add("empty", std::string(1, '\0'));
    seeds.Add("cut", std::string(1, '\0') + ProgressFile({1, 2}) + "\x01\x02");
    seeds.Add("last-zero", std::string(1, '\0') + ProgressFile({1, 0}));
    std::vector<float> many;
    for (int i = 1; i <= 210; ++i)
    {
        many.push_back(0.001f * static_cast<float>(i));
    }
    seeds.Add("many", std::string(1, '\0') + ProgressFile(many));
    seeds.Add("layout", std::string(1, '\1') + kLayout);
    seeds.Add("layout-no-models", std::string(1, '\1') + "<LoadProgress/>");
    seeds.Add("layout-cut", std::string(1, '\1') + std::string(kLayout).substr(0, 90));
    seeds.Add("both", Both(ProgressFile({0.02f, 0.04f, 0.5f}), kLayout));
}
