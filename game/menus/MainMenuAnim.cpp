#include "menus/MainMenuAnim.h"

#include <cmath>
#include <cstring>
#include <optional>

#include "core/DebugLog.h"
#include "core/Random.h"
#include "core/TextCase.h"
#include "effects/MaxAnim.h"
#include "effects/MaxAnim2.h"
#include "effects/ROAnimTextureLoop.h"
#include "effects/ROListopad.h"
#include "effects/ROLuchi.h"
#include "effects/ROMolnia.h"
#include "effects/ROMoveTexture.h"
#include "effects/ROOtragenie.h"
#include "effects/ROPlavaet.h"
#include "effects/ROSimpleDerevo.h"
#include "input/InputMouseWinClassic.h"
#include "objects/MouseCursor.h"
#include "objects/ObjectInput.h"
#include "objects/ObjectRenderSystem.h"
#include "objects/StaticObject3D.h"
#include "objects/TriangleObject3D.h"
#include "particles/ParticleEffect.h"
#include "render/BaseRenderSystem.h"
#include "saves/InfoPlayer.h"
#include "video/VideoObject3D.h"
#include "xml/XmlAccess.h"
#include "xml/XmlDocumentFile.h"

namespace qorgame
{
namespace
{

constexpr float kMenuAnimPi = 3.1415927f;
constexpr float kMenuAnimTwoPi = 6.2831855f;
// The first start of a recurring effect and the first toggle of a blink model come after this plus a random share.
constexpr float kMenuAnimFirstWait = 1.17f;
// Particle effects load with these flags, whatever the scene's own load flags are.
constexpr uint32_t kMenuAnimParticleFlags = 0x10009;
constexpr int32_t kMenuAnimParticlePriority = 5;
// A particle effect that starts mid-scene is run ahead so it does not appear from nothing.
constexpr int kMenuAnimWarmUpSteps = 15;
constexpr uint32_t kMenuAnimUnloadStopsVideos = 0x10000;
constexpr int kMenuAnimMouseLeft = 0;
constexpr int kMenuAnimMouseWentDown = 1;
// Click-video events.
constexpr int32_t kMenuAnimClickNone = 0;
constexpr int32_t kMenuAnimClickStart = 1;
constexpr int32_t kMenuAnimClickEnd = 2;

float MenuAnimDraw()
{
    return static_cast<float>(qorcore::Rand()) / 32767.0f;
}

// Reads an attribute into the field only when it is present, so an absent value keeps the field's initial value.
template <typename T> void MenuAnimRead(const TiXmlElement* element, const char* name, T& field)
{
    T value{};
    if (AttributeUpper(element, name, &value) != nullptr)
    {
        field = value;
    }
}

void MenuAnimRead(const TiXmlElement* element, const char* name, uint8_t& field)
{
    bool value = false;
    if (AttributeUpper(element, name, &value) != nullptr)
    {
        field = value ? 1 : 0;
    }
}

std::wstring MenuAnimText(const TiXmlElement* element, const wchar_t* name)
{
    return AttributeUpper(element, name).value_or(std::wstring());
}

template <typename T> bool MenuAnimIsKind(CBaseGeometryObject* object)
{
    return dynamic_cast<T*>(object) != nullptr;
}

bool MenuAnimIsVideo(CBaseGeometryObject* object)
{
    return MenuAnimIsKind<CVideoObject3D>(object);
}

bool MenuAnimNotPlainStatic(CBaseGeometryObject* object)
{
    return !MenuAnimIsKind<CStaticObject3D>(object) || MenuAnimIsVideo(object);
}

struct SMenuAnimSwitchWord
{
    const wchar_t* on;
    const wchar_t* off;
    bool (*isOfKind)(CBaseGeometryObject*);
};

const SMenuAnimSwitchWord kMenuAnimSwitchWords[] = {
    {L"nstaton", L"nstatoff", &MenuAnimNotPlainStatic},
    {L"parton", L"partoff", &MenuAnimIsKind<ParticleEngine::CParticleEffect>},
    {L"molnia_on", L"molnia_off", &MenuAnimIsKind<CROMolnia>},
    {L"luchi_on", L"luchi_off", &MenuAnimIsKind<CROLuchi>},
    {L"listopadon", L"listopadoff", &MenuAnimIsKind<CROListopad>},
    {L"plavaeton", L"plavaetoff", &MenuAnimIsKind<CROPlavaet>},
    {L"otragenieon", L"otragenieoff", &MenuAnimIsKind<CROOtragenie>},
    {L"animtextloop_on", L"animtextloopoff", &MenuAnimIsKind<CROAnimTextureLoop>},
    {L"kachanieon", L"kachanieoff", &MenuAnimIsKind<CROSimpleDerevo>},
    {L"movetextureon", L"movetextureoff", &MenuAnimIsKind<CROMoveTexture>},
    {L"videoon", L"videooff", &MenuAnimIsVideo},
};

bool MenuAnimIsParticleWord(const std::string& type)
{
    return type == "PARTICLE_EFFECT" || type == "RANDOM_PARTICLE_EFFECT";
}

bool MenuAnimIsRandomWord(const std::string& type)
{
    return type == "RANDOM_MAX_ANIM" || type == "RANDOM_MAX_ANIM2" || type == "RANDOM_PARTICLE_EFFECT";
}

// Starts or stops a main or recurring object by its kind; other kinds are left alone.
void MenuAnimStartLooping(CBaseGeometryObject* object)
{
    if (auto* particles = dynamic_cast<ParticleEngine::CParticleEffect*>(object))
    {
        particles->Start(true, 0.0f);
    }
    else if (auto* anim = dynamic_cast<CMaxAnim*>(object))
    {
        anim->SetPlayMode(1);
    }
    else if (auto* anim2 = dynamic_cast<CMaxAnim2*>(object))
    {
        anim2->SetMode(1);
    }
}

void MenuAnimStopRecurring(CBaseGeometryObject* object, int32_t particleMode)
{
    if (auto* particles = dynamic_cast<ParticleEngine::CParticleEffect*>(object))
    {
        particles->Stop(particleMode);
    }
    else if (MenuAnimIsKind<CMaxAnim>(object) || MenuAnimIsKind<CMaxAnim2>(object))
    {
        object->Stop(0);
    }
}

} // namespace

SMenuSceneObject::SMenuSceneObject() = default;
SMenuSceneObject::SMenuSceneObject(SMenuSceneObject&&) noexcept = default;
SMenuSceneObject& SMenuSceneObject::operator=(SMenuSceneObject&&) noexcept = default;
SMenuSceneObject::~SMenuSceneObject() = default;

CMainMenuAnim::CMainMenuAnim() = default;

CMainMenuAnim::~CMainMenuAnim()
{
    Release();
}

std::unique_ptr<CStaticObject3D> CMainMenuAnim::NewStatic()
{
    return std::make_unique<CStaticObject3D>();
}

std::unique_ptr<CVideoObject3D> CMainMenuAnim::NewVideo()
{
    return std::make_unique<CVideoObject3D>();
}

std::unique_ptr<CTriangleObject3D> CMainMenuAnim::NewClickMesh()
{
    return std::make_unique<CTriangleObject3D>();
}

std::unique_ptr<CBaseGeometryObject> CMainMenuAnim::NewEffect(const std::string& type)
{
    if (type == "MAX_ANIM" || type == "RANDOM_MAX_ANIM")
    {
        return std::make_unique<CMaxAnim>();
    }
    if (type == "MAX_ANIM2" || type == "RANDOM_MAX_ANIM2")
    {
        return std::make_unique<CMaxAnim2>();
    }
    if (MenuAnimIsParticleWord(type))
    {
        return std::make_unique<ParticleEngine::CParticleEffect>();
    }
    if (type == "LUCHI")
    {
        return std::make_unique<CROLuchi>();
    }
    if (type == "MOLNIA")
    {
        return std::make_unique<CROMolnia>();
    }
    if (type == "LISTOPAD")
    {
        return std::make_unique<CROListopad>();
    }
    if (type == "KACHANIE")
    {
        return std::make_unique<CROSimpleDerevo>();
    }
    if (type == "OTRAGENIE")
    {
        return std::make_unique<CROOtragenie>();
    }
    if (type == "PLAVAET")
    {
        return std::make_unique<CROPlavaet>();
    }
    if (type == "ANIM_TEXTURE_LOOP")
    {
        return std::make_unique<CROAnimTextureLoop>();
    }
    if (type == "MOVE_TEXTURE")
    {
        return std::make_unique<CROMoveTexture>();
    }
    return nullptr;
}

void CMainMenuAnim::Load(uint32_t flags)
{
    TiXmlDocument document;
    if (!qorfile::LoadFile(document, kSceneFile))
    {
        return;
    }
    TiXmlElement* root = FirstChildElementUpper(&document, "Objects");
    if (root == nullptr)
    {
        return;
    }
    m_vecFloaters.clear();
    for (TiXmlElement* element = FirstChildElementUpper(root, "ButtonAnim"); element != nullptr;
         element = NextSiblingElementUpper(element, "ButtonAnim"))
    {
        LoadFloater(element);
    }
    m_vecObjects.clear();
    for (TiXmlElement* element = FirstChildElementUpper(root, "Object"); element != nullptr;
         element = NextSiblingElementUpper(element, "Object"))
    {
        m_vecObjects.push_back(LoadObject(element, flags));
    }
}

void CMainMenuAnim::LoadFloater(TiXmlElement* element)
{
    SMenuButtonFloat floater;
    floater.sName = MenuAnimText(element, L"NameObj");
    if (TiXmlElement* properties = FirstChildElementUpper(element, "Properties"))
    {
        MenuAnimRead(properties, "PosX", floater.vPosition.x);
        MenuAnimRead(properties, "PosZ", floater.vPosition.z);
        MenuAnimRead(properties, "AmplitudaX", floater.vAmplitude.x);
        MenuAnimRead(properties, "AmplitudaZ", floater.vAmplitude.z);
        MenuAnimRead(properties, "ChastotaX", floater.vFrequency.x);
        MenuAnimRead(properties, "ChastotaZ", floater.vFrequency.z);
    }
    // The phase offset is a random time along one period. A frequency of 0 has no period: that axis stands still
    // instead of dividing by zero. Both draws are made all the same, so later records draw what they always did.
    const float drawX = MenuAnimDraw();
    const float drawZ = MenuAnimDraw();
    floater.vPhaseOffset.x = floater.vFrequency.x != 0.0f ? drawX * 2.0f * kMenuAnimPi / floater.vFrequency.x : 0.0f;
    floater.vPhaseOffset.z = floater.vFrequency.z != 0.0f ? drawZ * 2.0f * kMenuAnimPi / floater.vFrequency.z : 0.0f;
    if (floater.vFrequency.x == 0.0f || floater.vFrequency.z == 0.0f)
    {
        QOR_LOG_WARNING("", L"CMainMenuAnim::Load. ButtonAnim %ls has a frequency of 0; it does not float on that axis",
                        floater.sName.c_str());
    }
    m_vecFloaters.push_back(std::move(floater));
}

SMenuSceneObject CMainMenuAnim::LoadObject(TiXmlElement* element, uint32_t flags)
{
    SMenuSceneObject record;
    record.sName = MenuAnimText(element, L"NameObj");
    record.sCondition = MenuAnimText(element, L"TempPlayerCondition");
    MenuAnimRead(element, "Delete", record.bDelete);
    const char* typeText = AttributeUpper(element, "Type");
    const std::string type = typeText != nullptr ? typeText : "";

    if (type == "CLIC_VIDEO")
    {
        LoadClickVideo(element, flags);
        return record;
    }
    TiXmlElement* properties = FirstChildElementUpper(element, "Properties");
    if (properties == nullptr)
    {
        return record;
    }
    if (type == "STATIC")
    {
        std::unique_ptr<CStaticObject3D> model = LoadStatic(properties, flags);
        if (model)
        {
            bool render2D = false;
            MenuAnimRead(properties, "Render2D", render2D);
            if (render2D)
            {
                model->SetRender2D(false);
            }
            float overlay = 0.0f;
            MenuAnimRead(properties, "Overlay", overlay);
            if (overlay > 0.0f)
            {
                record.fOverlay = overlay;
            }
            float rotate = 0.0f;
            MenuAnimRead(properties, "RotateDir", rotate);
            if (rotate != 0.0f)
            {
                record.fRotateSpeed = rotate;
            }
            record.pObject = std::move(model);
        }
    }
    else if (type == "RANDOM_STATIC")
    {
        record.pBlinkModel = LoadStatic(properties, flags);
        MenuAnimRead(properties, "TimeRestart", record.fBlinkWaitBase);
        MenuAnimRead(properties, "TimeRestart2", record.fBlinkWaitRand);
        record.fBlinkWait = kMenuAnimFirstWait + MenuAnimDraw() * record.fBlinkWaitRand;
    }
    else if (type == "VIDEO_OBJ")
    {
        record.pObject = LoadVideo(properties, record);
    }
    else if (MenuAnimIsRandomWord(type))
    {
        SMenuRandomEffect& random = record.random;
        random.pObject = LoadEffect(type, properties, record.sName, flags);
        MenuAnimRead(properties, "TimeStop", random.fActiveBase);
        MenuAnimRead(properties, "TimeStop2", random.fActiveRand);
        MenuAnimRead(properties, "TimeRestart", random.fWaitBase);
        MenuAnimRead(properties, "TimeRestart2", random.fWaitRand);
        random.fWait = kMenuAnimFirstWait + MenuAnimDraw() * random.fWaitRand;
        random.fActiveLeft = random.fActiveBase + MenuAnimDraw() * random.fActiveRand;
    }
    else
    {
        // Every other known word makes a main object; an unknown word makes none.
        record.pObject = LoadEffect(type, properties, record.sName, flags);
    }
    return record;
}

std::unique_ptr<CStaticObject3D> CMainMenuAnim::LoadStatic(TiXmlElement* properties, uint32_t flags)
{
    std::unique_ptr<CStaticObject3D> model = NewStatic();
    const std::wstring name = MenuAnimText(properties, L"NameModel");
    if (!model || !model->LoadModel(kModelFile, name.c_str(), flags))
    {
        return nullptr;
    }
    return model;
}

std::unique_ptr<CBaseGeometryObject> CMainMenuAnim::LoadEffect(const std::string& type, TiXmlElement* properties,
                                                               const std::wstring& name, uint32_t flags)
{
    std::unique_ptr<CBaseGeometryObject> object = NewEffect(type);
    if (!object)
    {
        return nullptr;
    }
    if (!MenuAnimIsParticleWord(type))
    {
        if (!object->Load(properties, kModelFile, flags))
        {
            return nullptr;
        }
        return object;
    }

    auto* particles = dynamic_cast<ParticleEngine::CParticleEffect*>(object.get());
    const bool loaded = particles != nullptr && particles->LoadEffect(MenuAnimText(properties, L"Path"), false, nullptr,
                                                                      kMenuAnimParticleFlags, 1.0f);
    int placeAtNode = 0;
    MenuAnimRead(properties, "fPosT", placeAtNode);
    qorcore::CBaseRenderSystem* render = GetObjectRenderSystem();
    if (placeAtNode != 0 && render != nullptr)
    {
        qormath::Mat4<float> matrix;
        if (render->GetMatrixTransform(matrix, kModelFile, name))
        {
            if (loaded)
            {
                particles->SetLocationMatrix3D(matrix);
            }
        }
        else
        {
            QOR_LOG_ERROR("", L"Load PARTICLE_EFFECT. Load matrix transform. File = %ls ModelName = %ls", kModelFile,
                          name.c_str());
        }
    }
    if (!loaded)
    {
        return nullptr;
    }
    particles->SetPriority(static_cast<EObjectPriority>(kMenuAnimParticlePriority));
    return object;
}

std::unique_ptr<CVideoObject3D> CMainMenuAnim::LoadVideo(TiXmlElement* properties, SMenuSceneObject& record)
{
    std::wstring clip;
    std::wstring file;
    std::wstring alphaFile;
    int sizeX = 0;
    int sizeZ = 0;
    float anchorX = 0.0f;
    float anchorZ = 0.0f;
    if (TiXmlElement* video = FirstChildElementUpper(properties, "Video"))
    {
        clip = MenuAnimText(video, L"Name");
        file = MenuAnimText(video, L"File");
        alphaFile = MenuAnimText(video, L"FileAlpha");
    }
    if (TiXmlElement* size = FirstChildElementUpper(properties, "Size"))
    {
        MenuAnimRead(size, "SizeX", sizeX);
        MenuAnimRead(size, "SizeZ", sizeZ);
    }
    if (TiXmlElement* anchor = FirstChildElementUpper(properties, "OpornPoint"))
    {
        MenuAnimRead(anchor, "ValueX", anchorX);
        MenuAnimRead(anchor, "ValueZ", anchorZ);
    }
    if (TiXmlElement* active = FirstChildElementUpper(properties, "Active"))
    {
        MenuAnimRead(active, "Value", record.bVideoActive);
    }
    std::unique_ptr<CVideoObject3D> object = NewVideo();
    if (!object || !object->CreateClip(sizeX, sizeZ, clip.c_str(), file.c_str(), alphaFile.c_str()))
    {
        return nullptr;
    }
    object->AddPosition3D(Vec3f(anchorX, 0.0f, anchorZ));
    object->SetRender2D(false);
    return object;
}

void CMainMenuAnim::LoadClickVideo(TiXmlElement* element, uint32_t flags)
{
    MenuAnimRead(element, "VideoTime", m_fClickVideoTime);
    std::unique_ptr<CTriangleObject3D> mesh = NewClickMesh();
    const std::wstring meshName = MenuAnimText(element, L"NameTri");
    if (mesh && mesh->LoadModel(kClickMeshFile, meshName.c_str(), flags))
    {
        m_pClickMesh = std::move(mesh);
    }
    // Only the records before this element are searched: a video listed after it is never found.
    const std::wstring idle = MenuAnimText(element, L"NameObj");
    const std::wstring click = MenuAnimText(element, L"NameObj2");
    for (size_t i = 0; i < m_vecObjects.size(); ++i)
    {
        if (!MenuAnimIsVideo(m_vecObjects[i].pObject.get()))
        {
            continue;
        }
        if (m_vecObjects[i].sName == idle)
        {
            m_nIdleVideo = static_cast<int32_t>(i);
        }
        else if (m_vecObjects[i].sName == click)
        {
            m_nClickVideo = static_cast<int32_t>(i);
        }
    }
}

void CMainMenuAnim::LoadObjects(uint32_t flags)
{
    for (SMenuSceneObject& record : m_vecObjects)
    {
        if (record.pObject)
        {
            record.pObject->Load(flags);
        }
        if (record.random.pObject)
        {
            record.random.pObject->Load(flags);
        }
        if (record.pBlinkModel)
        {
            record.pBlinkModel->Load(flags);
        }
    }
}

void CMainMenuAnim::UnLoadObjects(uint32_t flags)
{
    for (SMenuSceneObject& record : m_vecObjects)
    {
        if (record.random.pObject)
        {
            record.random.pObject->UnLoad(flags);
        }
        if (record.pBlinkModel)
        {
            record.pBlinkModel->UnLoad(flags);
        }
        if (!record.pObject)
        {
            continue;
        }
        // A video keeps its clip; a resource unload only stops it.
        if (MenuAnimIsVideo(record.pObject.get()))
        {
            if ((flags & kMenuAnimUnloadStopsVideos) != 0)
            {
                record.pObject->Stop(1);
            }
        }
        else
        {
            record.pObject->UnLoad(flags);
        }
    }
}

int32_t CMainMenuAnim::Update(float dt, CMouseCursor* cursor)
{
    if (m_nClickState != -1)
    {
        int32_t event = kMenuAnimClickNone;
        qorcore::CBaseInputMouse* mouse = GetObjectMouse();
        if (m_bClickRunning == 0 && cursor != nullptr && m_pClickMesh &&
            m_pClickMesh->PickOrthoPointY(cursor->GetPosition3D(true), 0) && mouse != nullptr &&
            mouse->IsButton(kMenuAnimMouseLeft, kMenuAnimMouseWentDown))
        {
            m_bClickRunning = 1;
            m_fClickTimer = m_fClickVideoTime;
            event = kMenuAnimClickStart;
        }
        else if (m_bClickRunning == 1)
        {
            if (m_fClickTimer > 0.0f)
            {
                m_fClickTimer -= dt;
                if (m_fClickTimer <= 0.0f)
                {
                    m_bClickRunning = 0;
                    m_fClickTimer = 0.0f;
                    event = kMenuAnimClickEnd;
                }
            }
            else
            {
                m_bClickRunning = 0;
                m_fClickTimer = 0.0f;
                event = kMenuAnimClickEnd;
            }
        }
        OnClickVideo(event);
    }

    for (SMenuSceneObject& record : m_vecObjects)
    {
        if (record.bOff != 0)
        {
            continue;
        }
        CBaseGeometryObject* object = record.pObject.get();
        if (object != nullptr && ((MenuAnimIsVideo(object) && record.bVideoActive == 1) || PassesCondition(record)))
        {
            object->Update(dt, cursor);
        }
        if (record.random.pObject)
        {
            StepRandom(record.random, dt, cursor);
        }
        if (record.pBlinkModel)
        {
            if (record.fBlinkWait > 0.0f)
            {
                record.fBlinkWait -= dt;
            }
            else
            {
                record.bBlinkVisible = record.bBlinkVisible != 0 ? 0 : 1;
                record.fBlinkWait = record.fBlinkWaitBase + MenuAnimDraw() * record.fBlinkWaitRand;
            }
        }
    }
    PostUpdate(dt);
    return 0;
}

void CMainMenuAnim::StepRandom(SMenuRandomEffect& effect, float dt, CMouseCursor* cursor)
{
    CBaseGeometryObject* object = effect.pObject.get();
    if (effect.fWait <= 0.0f)
    {
        effect.fWait = effect.fWaitBase + MenuAnimDraw() * effect.fWaitRand;
        effect.bActive = 1;
        effect.fActiveLeft = effect.fActiveBase + MenuAnimDraw() * effect.fActiveRand;
        if (auto* particles = dynamic_cast<ParticleEngine::CParticleEffect*>(object))
        {
            particles->Start(true, 0.0f);
            for (int step = 0; step < kMenuAnimWarmUpSteps; ++step)
            {
                particles->Update(dt, cursor);
            }
        }
        else if (auto* anim = dynamic_cast<CMaxAnim*>(object))
        {
            anim->SetPlayMode(0);
        }
        else if (auto* anim2 = dynamic_cast<CMaxAnim2*>(object))
        {
            anim2->SetMode(0);
        }
    }
    else
    {
        effect.fWait -= dt;
        effect.fActiveLeft -= dt;
        if (effect.fActiveLeft <= 0.0f)
        {
            if (effect.bActive == 1)
            {
                MenuAnimStopRecurring(object, 3);
                effect.bActive = 0;
            }
            effect.fActiveLeft = 0.0f;
        }
    }
    object->Update(dt, cursor);
}

void CMainMenuAnim::PostUpdate(float dt)
{
    if (m_nWaitClickVideoEnd == 1)
    {
        CVideoObject3D* video = VideoAt(m_nClickVideo);
        if (video != nullptr && video->IsStopped())
        {
            m_nWaitClickVideoEnd = 0;
            m_fClickTimer = 0.0f;
        }
    }
    // Turning goes on for switched-off records, so they show a new angle when switched on again.
    for (SMenuSceneObject& record : m_vecObjects)
    {
        if (record.fRotateSpeed == 0.0f)
        {
            continue;
        }
        if (auto* model = dynamic_cast<CStaticObject3D*>(record.pObject.get()))
        {
            model->RotateAxisY(dt * record.fRotateSpeed);
        }
    }
}

CVideoObject3D* CMainMenuAnim::VideoAt(int32_t index) const
{
    if (index < 0 || static_cast<size_t>(index) >= m_vecObjects.size())
    {
        return nullptr;
    }
    return dynamic_cast<CVideoObject3D*>(m_vecObjects[static_cast<size_t>(index)].pObject.get());
}

void CMainMenuAnim::OnClickVideo(int32_t event)
{
    const auto inRange = [this](int32_t index)
    { return index >= 0 && static_cast<size_t>(index) < m_vecObjects.size(); };
    if (!inRange(m_nIdleVideo) || !inRange(m_nClickVideo))
    {
        return;
    }
    SMenuSceneObject& idle = m_vecObjects[static_cast<size_t>(m_nIdleVideo)];
    SMenuSceneObject& click = m_vecObjects[static_cast<size_t>(m_nClickVideo)];
    CVideoObject3D* idleVideo = VideoAt(m_nIdleVideo);
    CVideoObject3D* clickVideo = VideoAt(m_nClickVideo);
    if (event == kMenuAnimClickStart)
    {
        if (idleVideo != nullptr)
        {
            idleVideo->Stop(1);
        }
        idle.bVideoActive = 0;
        if (clickVideo != nullptr)
        {
            clickVideo->Stop(1);
            clickVideo->Play(0.0f);
        }
        click.bVideoActive = 1;
        m_nWaitClickVideoEnd = 1;
    }
    else if (event == kMenuAnimClickEnd)
    {
        if (clickVideo != nullptr)
        {
            clickVideo->Stop(1);
        }
        click.bVideoActive = 0;
        if (idleVideo != nullptr)
        {
            idleVideo->Stop(1);
            idleVideo->PlayLoop(0.0f);
        }
        idle.bVideoActive = 1;
    }
}

void CMainMenuAnim::SetClickState(int32_t state)
{
    m_nClickState = state;
    m_nWaitClickVideoEnd = 0;
}

void CMainMenuAnim::StartAnimations()
{
    for (SMenuSceneObject& record : m_vecObjects)
    {
        MenuAnimStartLooping(record.pObject.get());
        if (record.random.pObject)
        {
            MenuAnimStopRecurring(record.random.pObject.get(), 1);
        }
    }
}

void CMainMenuAnim::PlayVideos()
{
    for (SMenuSceneObject& record : m_vecObjects)
    {
        if (auto* video = dynamic_cast<CVideoObject3D*>(record.pObject.get()))
        {
            video->PlayLoop(0.0f);
        }
    }
}

void CMainMenuAnim::PauseVideos()
{
    for (SMenuSceneObject& record : m_vecObjects)
    {
        if (auto* video = dynamic_cast<CVideoObject3D*>(record.pObject.get()))
        {
            video->Pause();
        }
    }
}

void CMainMenuAnim::ResumeVideos()
{
    for (SMenuSceneObject& record : m_vecObjects)
    {
        auto* video = dynamic_cast<CVideoObject3D*>(record.pObject.get());
        if (video != nullptr && video->IsPaused())
        {
            video->UnPause();
        }
    }
}

void CMainMenuAnim::DeleteMarkedObjects()
{
    for (SMenuSceneObject& record : m_vecObjects)
    {
        if (record.bDelete == 1)
        {
            record.pObject.reset();
            record.random.pObject.reset();
            record.pBlinkModel.reset();
        }
    }
}

bool CMainMenuAnim::PassesCondition(const SMenuSceneObject& record) const
{
    // The main game's values decide, whatever game part is current.
    return record.sCondition.empty() ||
           GetCurrentPlayer().Episodes[0].LogicInfo.GetValue(L"find", record.sCondition) == 1;
}

bool CMainMenuAnim::Render()
{
    for (SMenuSceneObject& record : m_vecObjects)
    {
        if (record.bOff != 0)
        {
            continue;
        }
        if (auto* model = dynamic_cast<CStaticObject3D*>(record.pObject.get()))
        {
            model->Render();
            if (record.fOverlay > 0.0f)
            {
                model->RenderAsOverlay(record.fOverlay);
            }
        }
        else if (record.pObject && PassesCondition(record))
        {
            record.pObject->Render();
        }
        if (record.random.pObject)
        {
            record.random.pObject->Render();
        }
        if (record.pBlinkModel && record.bBlinkVisible == 1)
        {
            record.pBlinkModel->Render();
        }
    }
    return true;
}

qormath::Vec3<float> CMainMenuAnim::GetFloatingPosition(const std::wstring& name, float dt,
                                                        qormath::Vec3<float> fallback)
{
    for (SMenuButtonFloat& floater : m_vecFloaters)
    {
        if (floater.sName != name)
        {
            continue;
        }
        floater.vPhase.x += dt * floater.vFrequency.x;
        floater.vPhase.z += dt * floater.vFrequency.z;
        if (floater.vPhase.x > kMenuAnimTwoPi)
        {
            floater.vPhase.x -= kMenuAnimTwoPi;
        }
        if (floater.vPhase.z > kMenuAnimTwoPi)
        {
            floater.vPhase.z -= kMenuAnimTwoPi;
        }
        return qormath::Vec3<float>(
            floater.vPosition.x + floater.vAmplitude.x * std::sin(floater.vPhase.x + floater.vPhaseOffset.x),
            floater.vPosition.y,
            floater.vPosition.z + floater.vAmplitude.z * std::sin(floater.vPhase.z + floater.vPhaseOffset.z));
    }
    return fallback;
}

bool CMainMenuAnim::ExecuteCommand(const std::vector<std::wstring>& words)
{
    if (words.empty())
    {
        return false;
    }
    const std::wstring word = qorcore::FoldCase(words.front());
    for (const SMenuAnimSwitchWord& entry : kMenuAnimSwitchWords)
    {
        const bool on = word == entry.on;
        if (!on && word != entry.off)
        {
            continue;
        }
        for (SMenuSceneObject& record : m_vecObjects)
        {
            if (record.pObject && entry.isOfKind(record.pObject.get()))
            {
                record.bOff = on ? 0 : 1;
            }
        }
        return true;
    }
    return false;
}

bool CMainMenuAnim::Release()
{
    for (SMenuSceneObject& record : m_vecObjects)
    {
        record.pObject.reset();
        record.random.pObject.reset();
        record.pBlinkModel.reset();
    }
    m_pClickMesh.reset();
    return true;
}

} // namespace qorgame
