// Seeds of the configuration target: the tests' first and second configuration files, alone and merged, a few
// near misses (another root, a cut file, fonts and languages without their names), and the tests' settings file
// with variants (another root, values that are not numbers, volumes out of range, nested too deep to parse).
#include <string>

#include "game/app/AppConfigSamples.h"
#include "support/SeedWriter.h"

namespace
{
std::string Config(const std::string& children)
{
    return "<?xml version=\"1.0\" ?>\n<Config>" + children + "</Config>\n";
}
} // namespace

void qorfuzz::MakeSeeds(CSeedWriter& seeds)
{
    seeds.Add("first", std::string(1, '\0') + Config(apptest::kFirstConfig));
    seeds.Add("merged", std::string(1, '\1') + Config(apptest::kFirstConfig) + std::string(1, '\0') +
                            Config(apptest::kSecondConfig));
    seeds.Add("second-kept", std::string(1, '\4') + Config(apptest::kSecondConfig));
    seeds.Add("languages", std::string(1, '\0') + Config(R"(<DefaultLanguage Name="ZH-HANS"/>
        <EmbargoLanguages><Language Name="de"/></EmbargoLanguages>
        <Localisation><DefPath Value="loc"><TextPath Value="text"/><TextFile Value="main.xml"/>
          <AddTextFile Value="missing.xml"/><TexturesPath Value="tex"><Texture name="logo.tga"/></TexturesPath>
        </DefPath><Path/><Other><FontPath Value="f"/></Other></Localisation>
        <Languages><Language name="en"><Path Value="en"/><Fonts><Font FontName="A"/><Font FileFont="x"/>
          <Font FontName="B"><SubFont FileFont="b.tga" FileEffect="be.tga" FileMetrik="b.xml" Scale="-1"/></Font>
          </Fonts></Language><Language/><Language name="it"/></Languages>
        <AnalyticsKeys><Key name="key" value="v"/><Key name="key"/></AnalyticsKeys>)"));
    seeds.Add("other-root", std::string(1, '\0') + "<Settings><DefaultLanguage Name=\"en\"/></Settings>");
    seeds.Add("cut", std::string(1, '\0') + Config(apptest::kFirstConfig).substr(0, 200));
    seeds.Add("settings", std::string(1, '\2') + apptest::kSettings);
    seeds.Add("settings-foreign", std::string(1, '\2') + "<Options><Video><Width Value=\"1\"/></Video></Options>");
    seeds.Add("settings-odd", std::string(1, '\3') +
                                  "<Config><video><width Value=\"wide\"/><FullScreen Value=\"\"/>"
                                  "<Orientation Value=\"PORTRAIT\"/></video><Game><PlayerName/></Game></Config>");
    seeds.Add("settings-volumes", std::string(1, '\2') +
                                      "<Config><Game><SoundVolume Value=\"-5\"/><MusikVolume Value=\"1e30\"/>"
                                      "<EffectVolume value=\"nan\"/><VoiceoverVolume Value=\"-inf\"/></Game></Config>");
    std::string deep = "<Config><Game><SoundVolume Value=\"0.5\"/></Game>";
    for (int i = 0; i < 20000; ++i)
    {
        deep += "<a>";
    }
    seeds.Add("settings-deep", std::string(1, '\2') + deep);
}
