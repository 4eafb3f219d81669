// The animation caches' readers. The first byte picks the reader and options. Bit 0 clear: the input is an
// animations XML beside a small valid model file; every animation it defines is handed out by the cache, loaded
// into a frame-animated model and played through a few frames (plain and blending requests, forwards and in
// reverse) and drawn in every style, with the render system blending frames itself (bit 1 clear) or the object
// blending on the processor (bit 1 set). Bit 0 set: the input is a skinned track file, registered under two
// names, read whole and deleted with its file. Everything runs over the null GPU layer.
#include <cstdint>
#include <string>

#include "MeshWriter.h"
#include "gpu/GpuPlatformNull.h"
#include "mesh/MeshManagedInfo.h"
#include "objects/ModelAnimation3D.h"
#include "objects/ModelAnimationManager.h"
#include "objects/SkinnedAnimationManager.h"
#include "render/RenderSystemWinClassic.h"
#include "resources/BaseResourcesManager.h"
#include "support/FuzzSupport.h"

namespace
{

class CFuzzRenderSystem : public qorcore::CRenderSystemWinClassic
{
public:
    explicit CFuzzRenderSystem(bool hardware) : m_bHardware(hardware) {}
    bool IsHardwareTweenBlending() override { return m_bHardware; }

private:
    bool m_bHardware;
};

std::string ModelFile()
{
    std::vector<qormeshwriter::SModelDesc> models;
    for (int i = 0; i < 2; ++i)
    {
        qormeshwriter::SModelDesc model;
        model.name = "f" + std::to_string(i);
        model.positions = {0, 0, 0, 1, 0, static_cast<float>(i), 0, 0, 1};
        model.normals = {0, 1, 0, 0, 1, 0, 0, 1, 0};
        qormeshwriter::SSubMeshDesc sub;
        sub.triangles = 1;
        model.subMeshes.push_back(sub);
        qormeshwriter::ComputeBox(model);
        models.push_back(model);
    }
    return qormeshwriter::WriteMeshFile(qormeshwriter::EMeshFormat::Model, models);
}

void DrawEverything(qorgame::CModelAnimation3D& model)
{
    const SRGBColor colour(0.5f, 0.25f, 1.0f, 1.0f);
    model.Render();
    model.RenderAsOverlay(0.5f);
    model.RenderAsOverlayZ(0.5f, colour);
    model.RenderShadow(1.0f, 2.0f, 0.5f);
    model.RenderColor(colour);
    model.RenderTruncateTexture();
    model.RenderTruncateDiffuse();
    qormath::Rect2<float> rect;
    rect.left = -10, rect.top = 10, rect.right = 10, rect.bottom = -10;
    model.InRect(rect);
    model.GetAABBox(0);
}

void PlayAnimations(const std::string& xml, bool hardware)
{
    if (qorfuzz::WriteScratch("data/anim.xml", xml).empty() ||
        qorfuzz::WriteScratch("data/m/frames.qorm", ModelFile()).empty())
    {
        return;
    }
    qorfile::CBaseResourcesManager* resources = qorfile::CGlobalResourcesManagerGetInstance();
    resources->PushFolderResources(qorfuzz::ScratchPath("data").c_str(), qorfile::RESOURCE_ALL);
    // The demo shaders give the render system its vertex declarations.
    const std::string shaders = std::string(qorfuzz::SourceDir()) + "/data/data/shaders";
    resources->PushFolderResources(std::wstring(shaders.begin(), shaders.end()).c_str(), qorfile::RESOURCE_SHADERS);
    CFuzzRenderSystem render(hardware);
    qorplatform::WindowHandle window = static_cast<qorplatform::WindowHandle>(7);
    qorcore::SDevInitParams params;
    params.iWidth = 32;
    params.iHeight = 24;
    params.iScreenOrientation = 1;
    if (!render.Init(&window, params))
    {
        return;
    }
    qorgame::CModelAnimationManager* cache = qorgame::CGlobalModelAnimationManagerGetInstance();
    cache->LoadAnimations(L"anim.xml");
    {
        qorgame::CModelAnimation3D model;
        const uint32_t flags = qorcore::MESH_LOAD_VERTEX | qorcore::MESH_COLOR_FILE;
        for (int32_t index = 0; index < 8; ++index)
        {
            const qorgame::SAnimModelDesc* desc = cache->GetDesc(index);
            if (desc == nullptr)
            {
                break;
            }
            const std::wstring name = desc->sName;
            if (!model.LoadAnimation(name, flags))
            {
                continue;
            }
            model.PlayBlend(name, true, false, 0.1f);
            model.PlayCadrLoop(name, 1, false, true, 0.3f);
            model.PlayBlendLoop(name, false, (index & 1) != 0, 0.0f);
            for (float dt : {0.016f, 0.05f, 0.3f, 7.0f, 0.016f})
            {
                model.Update(dt, nullptr);
                DrawEverything(model);
            }
            model.UpdateAnimationByNewValues(0.0f, 0.01f);
            model.Play(L"", false, false, 0.0f);
            model.Update(1.0f, nullptr);
            model.Update(1.0f, nullptr);
            model.DeleteAnimation(name, index & 1);
        }
        model.Release(1);
    }
    cache->DeleteFreeAnimations();
    qorgame::GlobalModelAnimationManagerDestroy();
}

float SumOfTracks(const qorgame::AnimationList& list)
{
    float sum = 0.0f;
    for (const qorgame::SNodeTrack& track : list.listTrack)
    {
        for (uint32_t f = 0; f < track.iCountFrames; ++f)
        {
            sum += track.pMatrices[f].m[3][3];
        }
    }
    return sum;
}

// Two holders of one name while other names of its file come and go, are forgotten unclaimed and the name is
// registered to another file and given back with its file: what each holder got stays readable while its claim
// is out.
void HoldTracksWhileNamesChange(const std::string& file)
{
    if (qorfuzz::WriteScratch("data/b.trk", file).empty())
    {
        return;
    }
    qorgame::CSkinnedAnimationManager* cache = qorgame::CGlobalSkinnedAnimationManagerGetInstance();
    qorgame::AnimationList* first = nullptr;
    if (cache->LoadAnimation(L"a.trk", L"walk"))
    {
        first = cache->GetAnimation(L"walk");
    }
    for (int i = 0; i < 3; ++i)
    {
        cache->LoadAnimation(L"a.trk", L"jump");
    }
    cache->LoadAnimation(L"b.trk", L"walk");
    qorgame::AnimationList* second = cache->GetAnimation(L"walk");
    cache->LoadAnimation(L"a.trk", L"run");
    cache->DeleteAnimationWithCountRefZero();
    cache->LoadAnimation(L"b.trk", L"walk");
    cache->DeleteAnimationWithCountRefZero();
    cache->DeleteAnimation(L"walk", true);
    float sum = 0.0f;
    for (const qorgame::AnimationList* list : {first, second})
    {
        if (list != nullptr)
        {
            sum += SumOfTracks(*list);
        }
    }
    static_cast<void>(sum);
    qorgame::GlobalSkinnedAnimationManagerDestroy();
}

void ReadTracks(const std::string& file)
{
    if (qorfuzz::WriteScratch("data/a.trk", file).empty())
    {
        return;
    }
    qorfile::CGlobalResourcesManagerGetInstance()->PushFolderResources(qorfuzz::ScratchPath("data").c_str(),
                                                                       qorfile::RESOURCE_ALL);
    qorgame::CSkinnedAnimationManager* cache = qorgame::CGlobalSkinnedAnimationManagerGetInstance();
    if (cache->LoadAnimation(L"a.trk", L"first") && cache->LoadAnimation(L"a.trk", L"second"))
    {
        if (qorgame::AnimationList* list = cache->GetAnimation(L"first"))
        {
            float sum = 0.0f;
            for (const qorgame::SNodeTrack& track : list->listTrack)
            {
                for (uint32_t f = 0; f < track.iCountFrames; ++f)
                {
                    sum += track.pMatrices[f].m[3][3];
                }
            }
            static_cast<void>(sum);
            cache->DeleteAnimation(L"first", false);
        }
        cache->DeleteAnimation(L"first", true);
        cache->GetAnimation(L"second");
        cache->DeleteAnimationWithCountRefZero();
    }
    qorgame::GlobalSkinnedAnimationManagerDestroy();
    HoldTracksWhileNamesChange(file);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    qorfuzz::CInput input(data, size);
    const uint8_t pick = input.Byte();
    const std::string rest = input.Rest();
    {
        qorplatform::CGpuPlatformNull platform;
        qorplatform::SetGpuPlatform(&platform);
        if ((pick & 1) != 0)
        {
            ReadTracks(rest);
        }
        else
        {
            PlayAnimations(rest, (pick & 2) == 0);
        }
        qorplatform::SetGpuPlatform(nullptr);
    }
    qorfuzz::EndInput();
    return 0;
}
