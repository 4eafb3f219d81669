// Seeds of the panel target: forms with and without the children the panel binds, point sets with as many, fewer
// or no points than lines, a panel model file with the panel's models, and near misses (an unclosed form, a point
// set cut short, a model file of another format).
#include <cstdio>
#include <string>
#include <vector>

#include "MeshWriter.h"
#include "support/FuzzSupport.h"
#include "support/PointModel.h"
#include "support/SeedWriter.h"

namespace
{

std::string GamePanelSeed(uint8_t pick, const std::string& form, const std::string& points, const std::string& models,
                          const std::string& decorations = std::string(), const std::string& strip = std::string())
{
    std::string bytes(1, static_cast<char>(pick));
    bytes += form;
    bytes += '\0';
    bytes += decorations;
    bytes += '\0';
    bytes += static_cast<char>(points.size() & 0xff);
    bytes += static_cast<char>((points.size() >> 8) & 0xff);
    bytes += points;
    bytes += static_cast<char>(strip.size() & 0xff);
    bytes += static_cast<char>((strip.size() >> 8) & 0xff);
    return bytes + strip + models;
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

// A saved inventory of `count` records named "i0", "i1", ... (every fourth a region, every fifth a scene entry), with
// those counts and totals, followed by the frames.
std::string GamePanelStrip(int count, int8_t itemCount, int8_t total, const std::string& frames)
{
    std::string bytes(1, static_cast<char>(count));
    for (int i = 0; i < count; ++i)
    {
        const std::string name = "i" + std::to_string(i);
        bytes += static_cast<char>(i % 4 == 3 ? 1 : i % 5 == 4 ? 2 : 0);
        bytes += static_cast<char>(name.size());
        bytes += name;
        bytes += static_cast<char>(itemCount + (i % 3));
        bytes += static_cast<char>(total);
    }
    return bytes + frames;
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

    // The animated buttons: their widgets in the form, their models and the decoration file.
    const std::string buttonsForm =
        "<Form Name='gamepanel'><Component><Background Name='BHint'/><Background Name='BSkip'/>"
        "<Background Name='BDnevnik'><BaseProperty><TriggerMouse3D><Rect x='-20' y='20' w='40' h='40'/>"
        "</TriggerMouse3D></BaseProperty></Background><Background Name='BDnevnikClose'/>"
        "<Label Name='BDnevnikName'/><Background Name='BMap'/><Background Name='BMapClose'/><Label Name='BMapName'/>"
        "<Background Name='BTasks'/><Background Name='BStrategy'/><Background Name='gp_left_side'/>"
        "<Background Name='gp_right_side_decor_shadow'/><Background Name='gp_left_side_top'/>"
        "<Background Name='HintSkipSizeModel'><BaseProperty><TriggerMouse3D><Rect x='0' y='5' w='60' h='10'/>"
        "</TriggerMouse3D></BaseProperty></Background></Component></Form>";
    std::vector<qormeshwriter::SModelDesc> buttonModels = {
        GamePanelTriangle("S_RightPanelTop", 450, -330), GamePanelTriangle("S_Hint", 450, -330),
        GamePanelTriangle("S_HintLoader", 440, -330),    GamePanelTriangle("S_HintAlpha", 440, -330),
        GamePanelTriangle("S_Skip", 520, -330),          GamePanelTriangle("S_SkipLoader", 510, -330),
        GamePanelTriangle("S_SkipAlpha", 510, -330)};
    for (int i = 1; i <= 24; i += (i < 5 ? 1 : 7))
    {
        char name[32];
        std::snprintf(name, sizeof(name), "O_DnevnikAnim_%02d", i);
        buttonModels.push_back(GamePanelTriangle(name, -600, -300));
    }
    const std::string buttonMeshes = qormeshwriter::WriteMeshFile(qormeshwriter::EMeshFormat::Model, buttonModels);
    const std::string decorations = "<Objects><Object><Properties Name='a' Side='Left'/></Object>"
                                    "<Object><Properties Name='b' Side='right'/></Object>"
                                    "<Object><Properties Name='c'/></Object><Object/>"
                                    "<MaxAnim2><Properties Name='d'/></MaxAnim2>"
                                    "<MaxAnim2 TypeSel='1'><Properties Name='e'/></MaxAnim2>"
                                    "<MapMaxAnim2><Properties Name='f'/></MapMaxAnim2></Objects>";
    seeds.Add("buttons", GamePanelSeed(0x50, buttonsForm, GamePanelMarks(6), buttonMeshes, decorations));
    seeds.Add("buttons-touch", GamePanelSeed(0x09, buttonsForm, GamePanelMarks(2), buttonMeshes, decorations));
    seeds.Add("buttons-no-objects", GamePanelSeed(0x12, buttonsForm, "", buttonMeshes, "<Things/>"));
    seeds.Add("buttons-unclosed", GamePanelSeed(0x23, buttonsForm, "", buttonMeshes, "<Objects><MaxAnim2><Prop"));

    // The inventory strip: take with a left press over slots, put back with a right release, pad steps and X, removals,
    // mode changes and a dropped scene object; then more records than the strip holds with negative counts.
    const std::string frames = {'\x21', '\x02', '\x61', '\x00', '\x05', '\x3a', '\x22', '\x60', '\x00', '\xa0',
                                '\xb8', '\xa8', '\xd1', '\xc9', '\xf1', '\xe3', '\x43', '\xf0', '\x27', '\x80'};
    seeds.Add("strip", GamePanelSeed(0x00, "<Form Name='p'/>", "", "", "", GamePanelStrip(10, 1, 3, frames)));
    seeds.Add("strip-too-many",
              GamePanelSeed(0x06, "<Form Name='p'/>", "", "", "", GamePanelStrip(60, -2, -5, frames)));
    seeds.Add("strip-cut",
              GamePanelSeed(0x02, "<Form Name='p'/>", "", "", "", GamePanelStrip(9, 2, 0, "").substr(0, 20)));
    // The same bytes as a script: "hog" for a list, a scene object taken, sent home, taken and forgotten, push-list
    // additions, a dialogue face with clicks, a mini-game word, every object sent home and the slide back up.
    const std::string script = std::string("\x08\x05" "knife" "\x09\x03" "cup" "\x0a" "\x09\x03" "cup" "\x06"
                                           "\x0b\x05" "knife" "\x1b\x04" "rope" "\x0c\x04" "coin" "\x38\x00"
                                           "\x27\x27" "\x18\x01" "a" "\x05" "\x68\x00" "\x0f\x0f",
                                           50);
    seeds.Add("script", GamePanelSeed(0x00, "<Form Name='p'/>", "", "", "", script));
    // Hidden-object groups (a line of three, a line filled later, a group without a line), found reports with and
    // without an object, marks at a target and at the hint origin, an item hint, frames in and out of play, and new
    // lists in each list face, one unknown.
    const std::string hog = std::string("\x03" "\x01\x03\x01\x02\x03\x00\x10" "\x02\x01\x04\x01\x05\xd0"
                                        "\x00\x01\x06\x02\x07\x08\x10"
                                        "\x00\x02" "\x01\x40\x10\x20" "\x08\x01" "\x0a\x12\x42\x86"
                                        "\x05\x00\x00\x00" "\x0a\x0a" "\x0d\x10\xf0\x00" "\x7e\x7e\x7e"
                                        "\x03\x09" "\x07\x00" "\x13\x05" "\x0b\x02" "\x23\x0f" "\x7e",
                                        57);
    seeds.Add("hog-lists", GamePanelSeed(0x00, "<Form Name='p'/>", "", "", "", hog));
}
