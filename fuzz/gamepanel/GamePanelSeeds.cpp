// Seeds of the panel target: forms with and without the children the panel binds, point sets with as many, fewer
// or no points than lines, a panel model file with the panel's models, and near misses (an unclosed form, a point
// set cut short, a model file of another format).
#include <string>
#include <vector>

#include "MeshWriter.h"
#include "support/FuzzSupport.h"
#include "support/PointModel.h"
#include "support/SeedWriter.h"

namespace
{

std::string GamePanelSeed(uint8_t pick, const std::string& form, const std::string& points, const std::string& models)
{
    std::string bytes(1, static_cast<char>(pick));
    bytes += form;
    bytes += '\0';
    bytes += static_cast<char>(points.size() & 0xff);
    bytes += static_cast<char>((points.size() >> 8) & 0xff);
    return bytes + points + models;
}

qormeshwriter::SModelDesc GamePanelTriangle(const std::string& name, float x, float z)
{
    qormeshwriter::SModelDesc model;
    model.name = name;
    model.positions = {0, 0, 0, 10, 0, 0, 0, 0, 10};
    model.normals = {0, 1, 0, 0, 1, 0, 0, 1, 0};
    qormeshwriter::SSubMeshDesc sub;
    sub.triangles = 1;
    model.subMeshes.push_back(sub);
    model.transform[12] = x;
    model.transform[14] = z;
    qormeshwriter::ComputeBox(model);
    return model;
}

std::string GamePanelMarks(int count)
{
    std::vector<qormath::Vec3<float>> marks;
    for (int i = 0; i < count; ++i)
    {
        marks.emplace_back(-500.0f + 100.0f * static_cast<float>(i), 0.0f, -320.0f);
    }
    return qormeshwriter::WriteMeshFile(qormeshwriter::EMeshFormat::Points,
                                        {qortest::PointModel("markobjects", marks)});
}

} // namespace

void qorfuzz::MakeSeeds(CSeedWriter& seeds)
{
    const std::string form = "<Form Name='gamepanel'><Component><Background Name='BHint'/><Background Name='BMenu'/>"
                             "<Background Name='BSkip'/><Background Name='gp_bottom'/><Label Name='LHogName'/>"
                             "<Label Name='LHogListCount'/><Label Name='LTextMiniGame'/></Component></Form>";
    const std::string models = qormeshwriter::WriteMeshFile(
        qormeshwriter::EMeshFormat::Model,
        {GamePanelTriangle("B_Portal_def", 600, -300), GamePanelTriangle("s_podlogkamenu", -600, -340),
         GamePanelTriangle("s_podlogkahint", 560, -340), GamePanelTriangle("S_Hole", 0, 0),
         GamePanelTriangle("S_Line", 0, -300)});
    seeds.Add("panel", GamePanelSeed(0x51, form, GamePanelMarks(6), models));
    seeds.Add("fewer-marks", GamePanelSeed(0x92, form, GamePanelMarks(3), models));
    seeds.Add("no-marks", GamePanelSeed(0x0b, form, "", models));
    seeds.Add("bare-form", GamePanelSeed(0x33, "<Form Name='p'/>", GamePanelMarks(1), ""));
    seeds.Add("unclosed", GamePanelSeed(0x44, "<Form Name='p'><Component><Label", GamePanelMarks(6), models));
    const std::string marks = GamePanelMarks(6);
    seeds.Add("marks-cut", GamePanelSeed(0x55, form, marks.substr(0, marks.size() / 2), models));
    seeds.Add("marks-as-models", GamePanelSeed(0x66, form, models, marks));
}
