// The multi-segment progress bars from XML: the input is a "MultiProgressBar" element for the masked bar or the
// side-by-side bar (the first byte's bit 0), parsed from memory and loaded over the platform render system on the null
// GPU layer, with a model file and its point file beside it (segments, mask, frame pieces, bars, splines of 3 and
// of 1 point). The next bytes give the total and five (segment, value) pairs; the bar is placed, drawn with them and
// with a total of 0, copied, assigned and drawn again.
#include <tinyxml.h>

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "MeshWriter.h"
#include "guiext/GUIMultiProgressBar.h"
#include "guiext/GUIMultiProgressBarEx.h"
#include "resources/BaseResourcesManager.h"
#include "support/FontRenderSystem.h"
#include "support/FuzzSupport.h"

namespace
{

std::string MultiProgressModelFile()
{
    std::vector<qormeshwriter::SModelDesc> models;
    for (const char* name : {"back", "s0", "s1", "s2", "s3", "s4", "mask", "f_L", "f_M", "f_R", "b0", "b1"})
    {
        qormeshwriter::SModelDesc model;
        model.name = name;
        model.positions = {0, 0, 0, 1, 0, 0, 0, 0, 1};
        model.normals = {0, 1, 0, 0, 1, 0, 0, 1, 0};
        qormeshwriter::SSubMeshDesc sub;
        sub.triangles = 1;
        model.subMeshes.push_back(sub);
        qormeshwriter::ComputeBox(model);
        models.push_back(model);
    }
    return qormeshwriter::WriteMeshFile(qormeshwriter::EMeshFormat::Model, models);
}

std::string PointFile()
{
    qormeshwriter::SModelDesc three;
    three.name = "p";
    three.positions = {0, 0, 0, -20, 0, 0, 30, 0, 0};
    qormeshwriter::ComputeBox(three);
    qormeshwriter::SModelDesc one;
    one.name = "q";
    one.positions = {5, 0, 0};
    qormeshwriter::ComputeBox(one);
    return qormeshwriter::WriteMeshFile(qormeshwriter::EMeshFormat::Points, {three, one});
}

int Signed(uint8_t byte)
{
    return static_cast<int>(static_cast<int8_t>(byte));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    qorfuzz::CInput input(data, size);
    const uint8_t pick = input.Byte();
    qorgame::MultiProgress progress;
    progress.total = Signed(input.Byte());
    for (auto& pair : progress.pairs)
    {
        pair.index = Signed(input.Byte()) % 8;
        pair.value = Signed(input.Byte());
    }
    const std::string xml = input.Rest();
    if (qorfuzz::WriteScratch("mpb/bar.qorm", MultiProgressModelFile()).empty() ||
        qorfuzz::WriteScratch("mpb/bar.qorp", PointFile()).empty())
    {
        return 0;
    }
    {
        qorfuzz::CFontRenderSystem rs(nullptr);
        qorfile::CGlobalResourcesManagerGetInstance()->PushFolderResources(qorfuzz::ScratchPath("mpb").c_str(),
                                                                           qorfile::RESOURCE_ALL);
        if (rs.Get() != nullptr)
        {
            TiXmlDocument document;
            document.Parse(xml.c_str());
            TiXmlElement* root = document.RootElement();
            const qorgame::Vec3f at(static_cast<float>(Signed(static_cast<uint8_t>(pick >> 1))), 0.0f, 2.0f);
            if ((pick & 1) == 0)
            {
                qorgame::CGUIMultiProgressBar bar;
                bar.Load(root, 1u);
                bar.SetPosition3D(at);
                bar.SetProgress(progress);
                bar.Render();
                qorgame::CGUIMultiProgressBar copy(bar);
                copy.Render();
                bar.Load(root, 1u);
                copy = bar;
                progress.total = 0;
                copy.SetProgress(progress);
                copy.Render();
            }
            else
            {
                qorgame::CGUIMultiProgressBarEx bar;
                bar.Load(root, 1u);
                bar.SetPosition3D(at);
                std::vector<std::pair<int, unsigned int>> entries;
                for (const auto& pair : progress.pairs)
                {
                    entries.emplace_back(pair.index, static_cast<unsigned int>(pair.value & 0xFF));
                }
                bar.SetProgress(entries, progress.total, static_cast<float>(pick >> 4) / 8.0f);
                bar.Render();
                qorgame::CGUIMultiProgressBarEx copy(bar);
                copy.Render();
                bar.Load(root, 1u);
                copy = bar;
                copy.SetProgress(entries, 0, 1.0f);
                copy.Render();
            }
        }
    }
    qorfuzz::EndInput();
    return 0;
}
