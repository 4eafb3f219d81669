// The older particle system as a scene uses it: the input's emitter file loaded into the state manager through the
// engine's files as "particles\emiters.xml", then a "PARTICLE" scene element loaded into a particle system over the
// render system on the null GPU layer (its emitters made by class name, with a model file and a texture beside
// them), one more emitter built in code as scenes build their highlights, and frames of updates and draws with the
// system's stop, play, alpha, placement and deletion calls in between. The control byte picks the stop kind, the
// code-built emitter's class and whether slot 0 is deleted; the frame byte the frame time.
#include <cstdint>
#include <string>

#include <tinyxml.h>

#include "ParticleSystemFiles.h"
#include "gpu/GpuPlatformNull.h"
#include "objects/StaticObject3D.h"
#include "particles/BaseParamInitEmiter.h"
#include "particles/EmiterParticleMesh.h"
#include "particles/EmiterParticleStaticObj3D.h"
#include "particles/ParticleEmiterStateManager.h"
#include "particles/ParticleSystem.h"
#include "render/RenderSystemWinClassic.h"
#include "resources/BaseResourcesManager.h"
#include "support/FuzzSupport.h"
#include "xml/XmlAccess.h"

namespace
{

constexpr int kSystemFrames = 16;

// A block of the class the control byte picks, for the state the scene element's first emitter names.
void AddCodeEmiter(qorgame::CParticleSystem& system, uint8_t control, const std::wstring& state,
                   qorgame::CStaticObject3D& object)
{
    qorgame::CParamInitEmiterMesh meshBlock;
    qorgame::CParamInitEmiterStaticObj3D objectBlock;
    qorgame::CBaseParamInitEmiter plainBlock;
    qorgame::CBaseParamInitEmiter* block = &plainBlock;
    switch ((control >> 4) & 3)
    {
        case 1:
            meshBlock.AddModel(object.GetMesh());
            block = &meshBlock;
            break;
        case 2:
            objectBlock.m_Objects = {&object, nullptr};
            objectBlock.m_StartAtObject = (control & 0x40) != 0;
            objectBlock.m_FollowObject = true;
            block = &objectBlock;
            break;
        case 3:
            // The static-object class with a block that has no objects: refused.
            plainBlock.m_EmiterClassName = L"TEmiterStaticObj3D";
            break;
        default:
            break;
    }
    block->m_StateName = state;
    block->m_MaxCount = 5;
    block->m_QuadRect[0] = block->m_QuadRect[1] = -8.0f;
    block->m_QuadRect[2] = block->m_QuadRect[3] = 8.0f;
    block->m_TextureFile = L"spark.tga";
    block->m_PictureCount = 4;
    block->m_RenderSettingsName = L"MT_PARTICLE_GAME";
    block->m_RenderCount = 2;
    block->AddPoint(qorgame::PPVec3(1, 0, 1));
    block->AddPoint(qorgame::PPVec3(-1, 0, 2));
    block->AddPoint2(qorgame::PPVec3(0, 0, 5));
    system.AddEmiter(block, 0.5f);
}

void Frames(qorgame::CParticleSystem& system, uint8_t control, float dt)
{
    for (int frame = 0; frame < kSystemFrames; ++frame)
    {
        switch (frame)
        {
            case 3:
                system.SetAlpha(0.5f);
                break;
            case 4:
                system.LoadTransformForMesh();
                break;
            case 5:
                system.SetPosition3D(qorgame::Vec3f(3, 0, -2));
                break;
            case 6:
                system.Stop(control & 3);
                break;
            case 9:
                system.Play((control & 4) != 0);
                break;
            case 11:
                system.SetEmiterPos(0, qorgame::PPVec3(1, 2, 3), true);
                system.SetEmiterDirection(0, qorgame::PPVec3(1, 0, 1));
                system.SetQualYParticleEmiter(0);
                if (control & 8)
                {
                    system.DeleteEmiter(0);
                }
                break;
            default:
                break;
        }
        system.Update(dt, nullptr);
        if (frame == 12)
        {
            system.RenderEmiter(0, false);
        }
        system.Render();
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    qorfuzz::CInput input(data, size);
    const uint8_t control = input.Byte();
    // 1/512 s to 0.5 s a frame.
    const float dt = static_cast<float>(input.Byte() + 1) / 512.0f;
    const uint8_t low = input.Byte();
    const size_t length = low | (static_cast<size_t>(input.Byte()) << 8);
    const std::string emiterFile = input.Take(length);
    const std::string element = input.Rest();
    if (qorfuzz::WriteScratch("psys/particles/emiters.xml", emiterFile).empty() ||
        qorfuzz::WriteScratch("psys/shapes.qorm", qorfuzz::ParticleShapesFile()).empty() ||
        qorfuzz::WriteScratch("psys/spark.tga", qorfuzz::ParticleTextureFile()).empty() ||
        qorfuzz::WriteScratch("psys/points.qorp", qorfuzz::ParticlePointsFile(false)).empty() ||
        qorfuzz::WriteScratch("psys/region.qort", qorfuzz::ParticlePointsFile(true)).empty())
    {
        return 0;
    }
    {
        qorplatform::CGpuPlatformNull platform;
        qorplatform::SetGpuPlatform(&platform);
        {
            qorfile::CBaseResourcesManager* resources = qorfile::CGlobalResourcesManagerGetInstance();
            resources->PushFolderResources(qorfuzz::ScratchPath("psys").c_str(), qorfile::RESOURCE_ALL);
            // The demo game's shaders and render settings: the particle declaration and settings exist.
            const std::string data = std::string(qorfuzz::SourceDir()) + "/data";
            resources->PushFolderResources(std::wstring(data.begin(), data.end()).c_str(), qorfile::RESOURCE_ALL);
            const std::string shaders = data + "/shaders";
            resources->PushFolderResources(std::wstring(shaders.begin(), shaders.end()).c_str(),
                                           qorfile::RESOURCE_SHADERS);
            qorcore::CRenderSystemWinClassic render;
            qorplatform::WindowHandle window = static_cast<qorplatform::WindowHandle>(7);
            qorcore::SDevInitParams params;
            params.iWidth = 32;
            params.iHeight = 24;
            params.iScreenOrientation = 1;
            TiXmlDocument document;
            if (render.Init(&window, params) &&
                render.LoadRenderSettingsFromXml(L"xml\\BaseSettings_WinClassic.xml", true) &&
                qorgame::CGlobalParticleEmiterStateManagerGetInstance()->Load(L"particles\\emiters.xml") &&
                qorfile::ParseXmlFileData(&document, element.data(), element.size()) && document.RootElement())
            {
                qorgame::CStaticObject3D object;
                object.LoadModel(L"shapes.qorm", L"b", 0x10009);
                qorgame::CParticleSystem system;
                if (system.Load(document.RootElement(), L"shapes.qorm", 0))
                {
                    std::wstring state;
                    qorgame::PPReadText(document.RootElement()->FirstChildElement(), "NameParameters", state);
                    AddCodeEmiter(system, control, state, object);
                    Frames(system, control, dt);
                    system.Clear();
                }
            }
            qorgame::GlobalParticleEmiterStateManagerDestroy();
        }
        qorplatform::SetGpuPlatform(nullptr);
    }
    qorfuzz::EndInput();
    return 0;
}
