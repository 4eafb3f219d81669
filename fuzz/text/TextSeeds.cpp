// Seeds of the text target: the text manager tests' files (where phrases land, link chains) and a few near misses,
// each after its pick byte (bit 0: "k_root" is a group root, bit 1: the file loads twice).
#include <string>

#include "engine/text/TextFixture.h"
#include "support/SeedWriter.h"

void qorfuzz::MakeSeeds(CSeedWriter& seeds)
{
    seeds.Add("main", std::string(1, '\1') + textstest::kMainTexts);
    seeds.Add("main-twice", std::string(1, '\2') + textstest::kMainTexts);
    seeds.Add("links", std::string(1, '\0') + textstest::LinksXml());
    seeds.Add("flat",
              std::string(1, '\0') + R"(<texts><group Name="k_one"><phrase Name="t_one" text="one"/></group></texts>)");
    seeds.Add("no-root", std::string(1, '\0') + R"(<strings><phrase Name="t" text="x"/></strings>)");
    seeds.Add("cut", std::string(1, '\0') + R"(<texts><group><phrase Name="t" te)");
}
