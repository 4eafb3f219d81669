// The logic's XML readers. The first byte picks one (its value modulo 8): 0 an actions element parsed from memory
// into a map, once emptying it and once adding to it, whose groups are then written and read back in their full
// form; 1 the top file of an episode, with a fixed include that includes it back; 2 that include, read twice by a
// fixed top file that also includes itself and a missing file; 3 the logic file's episode list over the fixed
// episode files, the cache switch off; 4 the item list beside model files of one and of twelve models, over the
// process's render system on the null GPU layer; 5 the hidden-object names; 6 the step list; 7 the cut-scene list,
// each cut-scene then loaded. Every input is also read as the help-message chains; everything read is cleared.
#include <cstdint>
#include <string>
#include <vector>

#include <tinyxml.h>

#include "MeshWriter.h"
#include "files/FieldStream.h"
#include "gpu/GpuPlatformNull.h"
#include "play/Logic.h"
#include "render/RenderSystemWinClassic.h"
#include "resources/BaseResourcesManager.h"
#include "scene/BaseRolik.h"
#include "support/FuzzSupport.h"

namespace
{

const char kLogicXmlInclude[] = "<E><Actions><Action Name=\"inc\"><Run Type=\"Sound\"/></Action></Actions>"
                                "<Level LoadFrom=\"ep\\\" File=\"top.xml\"/><Back Name=\"b\"><Region Name=\"r\">"
                                "<End Value=\"1\"/></Region></Back><Region Name=\"g\"/></E>";
const char kLogicXmlTop[] = "<Episode Name=\"ep\"><End Value=\"1\"/><Level LoadFrom=\"ep\\\" File=\"inc.xml\"/>"
                            "<Level LoadFrom=\"ep\\\" File=\"inc.xml\"/><Level File=\"none.xml\"/>"
                            "<GlobalRegion File=\"ep\\top.xml\"/><Back Name=\"a\"/></Episode>";

qormeshwriter::SModelDesc LogicXmlModel(const std::string& name)
{
    qormeshwriter::SModelDesc model;
    model.name = name;
    model.positions = {0, 0, 0, 1, 0, 0, 0, 0, 1};
    model.normals = {0, 1, 0, 0, 1, 0, 0, 1, 0};
    qormeshwriter::SSubMeshDesc sub;
    sub.triangles = 1;
    model.subMeshes.push_back(sub);
    return model;
}

// "m\gem.qorm": "F_gem" and eleven pieces "K_gem_01" .. "K_gem_011"; "m\one.qorm": "F_cup".
bool LogicXmlWriteModels()
{
    std::vector<qormeshwriter::SModelDesc> gem = {LogicXmlModel("F_gem")};
    for (int i = 1; i <= 11; ++i)
    {
        gem.push_back(LogicXmlModel("K_gem_0" + std::to_string(i)));
    }
    return !qorfuzz::WriteScratch("data/m/gem.qorm",
                                  qormeshwriter::WriteMeshFile(qormeshwriter::EMeshFormat::Model, gem))
                .empty() &&
           !qorfuzz::WriteScratch("data/m/one.qorm", qormeshwriter::WriteMeshFile(qormeshwriter::EMeshFormat::Model,
                                                                                   {LogicXmlModel("F_cup")}))
                .empty();
}

void LogicXmlActions(CLogic& logic, const std::string& text)
{
    TiXmlDocument document;
    document.Parse(text.c_str());
    qorgame::SLogicActionMap map;
    qorgame::SLogicPredmetInfo items;
    CLogic::NameMap<std::list<std::wstring>> files;
    logic.LoadActions(document.RootElement(), map, L"f.xml", items, true, &files);
    logic.LoadActions(document.RootElement(), map, L"g.xml", items, false, &files);
    qorfile::CFieldWriter writer;
    if (qorgame::WriteActionGroups(map, writer))
    {
        qorgame::SLogicActionMap back;
        qorfile::CFieldReader reader(writer.Bytes().data(), writer.Bytes().size());
        qorgame::ReadActionGroups(back, reader, &items);
    }
}

void LogicXmlItems(CLogic& logic)
{
    qorplatform::CGpuPlatformNull platform;
    qorplatform::SetGpuPlatform(&platform);
    qorplatform::WindowHandle window = static_cast<qorplatform::WindowHandle>(7);
    qorcore::SDevInitParams params;
    params.iWidth = 32;
    params.iHeight = 24;
    params.iScreenOrientation = 1;
    if (qorcore::CGlobalRenderSystemGetInstance2()->Init(&window, params))
    {
        logic.LoadPredmets(L"logic\\predmets.xml");
        logic.ReLoadTexts();
        logic.Clear();
    }
    qorcore::GlobalRenderSystemDestroy();
    qorplatform::SetGpuPlatform(nullptr);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    qorfuzz::CInput input(data, size);
    const int choice = input.Byte() % 8;
    const std::string text = input.Rest();
    const char* const names[] = {nullptr,
                                 "data/ep/top.xml",
                                 "data/ep/inc.xml",
                                 "data/logic/logic.xml",
                                 "data/logic/predmets.xml",
                                 "data/logic/hog_predmets.xml",
                                 "data/logic/steps.xml",
                                 "data/text/roliki/roliki.xml"};
    bool written = !qorfuzz::WriteScratch("data/ep/top.xml", kLogicXmlTop).empty() &&
                   !qorfuzz::WriteScratch("data/ep/inc.xml", kLogicXmlInclude).empty() &&
                   !qorfuzz::WriteScratch("data/text/help_message/help_message_chain.xml", text).empty() &&
                   !qorfuzz::WriteScratch("data/rolik.xml", "<Rolik><TimeEnd Value=\"1\"/></Rolik>").empty();
    if (names[choice] != nullptr)
    {
        written = written && !qorfuzz::WriteScratch(names[choice], text).empty();
    }
    if (choice == 4)
    {
        written = written && LogicXmlWriteModels();
    }
    if (!written)
    {
        return 0;
    }
    qorfile::CGlobalResourcesManagerGetInstance()->PushFolderResources(qorfuzz::ScratchPath("data").c_str(),
                                                                       qorfile::RESOURCE_ALL);
    {
        CLogic logic;
        logic.m_GamePart = 1;
        switch (choice)
        {
            case 0:
                LogicXmlActions(logic, text);
                break;
            case 1:
            case 2:
            {
                SEpisodInfo* episode = new SEpisodInfo();
                logic.LoadEpisodeFromXml(L"ep\\top.xml", episode);
                break;
            }
            case 3:
                logic.LoadEpisodes(L"logic\\logic.xml", false);
                break;
            case 4:
                LogicXmlItems(logic);
                break;
            case 5:
                logic.LoadHogPredmets(L"logic\\hog_predmets.xml");
                logic.ReLoadTexts();
                break;
            case 6:
            {
                std::vector<SLogicStep> steps;
                logic.LoadSteps(L"logic\\steps.xml", steps);
                break;
            }
            default:
                if (logic.LoadRoliki(L"text\\roliki\\roliki.xml"))
                {
                    for (const auto& entry : logic.m_Roliki)
                    {
                        entry.second->LoadFromXML(0);
                    }
                }
                break;
        }
        logic.LoadHelpMessageChain(L"text\\help_message\\help_message_chain.xml");
        logic.Clear();
    }
    qorfuzz::EndInput();
    return 0;
}
