// The scene-object types the game object registers in the engine's object factory at start-up, and the defaults
// of the objects their makers create.

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <typeinfo>

#include "ShellFixture.h"
#include "app/AppGlobals.h"
#include "app/EngineGlobals.h"
#include "audio/AudioPlatformNull.h"
#include "effects/AnimObject3D.h"
#include "effects/AnimTexture3D.h"
#include "effects/Blesk.h"
#include "effects/Fire.h"
#include "effects/FirePart.h"
#include "effects/Glaza.h"
#include "effects/Lampa.h"
#include "effects/LuchiPil.h"
#include "effects/MaxAnim.h"
#include "effects/MaxAnim2.h"
#include "effects/Meduza.h"
#include "effects/MolniiElektr.h"
#include "effects/Morfing.h"
#include "effects/MoveMask.h"
#include "effects/Oblaka.h"
#include "effects/ROAnimModelLoop.h"
#include "effects/ROAnimTextureLoop.h"
#include "effects/ROBliki.h"
#include "effects/ROListopad.h"
#include "effects/ROLuchi.h"
#include "effects/ROModelAnimatoinList.h"
#include "effects/ROMolnia.h"
#include "effects/ROMoveSpline.h"
#include "effects/ROMoveTexture.h"
#include "effects/ROOtragenie.h"
#include "effects/ROPlavaet.h"
#include "effects/RORain.h"
#include "effects/ROSimpleDerevo.h"
#include "effects/SimpleFrameAnim.h"
#include "effects/Struya.h"
#include "files/BaseGlobalFilesManager.h"
#include "files/CacheFilesOpenWriteToBuffer.h"
#include "particles/ParticleEffect.h"
#include "particles/ParticleSystem.h"
#include "resources/BaseResourcesManager.h"
#include "sound/SoundSystemWinClassic.h"
#include "support/LogCapture.h"
#include "support/TempDir.h"
#include "video/VideoObject3D.h"
#include "video/VideoPlayer.h"

using shelltest::Narrow;
using shelltest::ShellTest;

namespace
{

// Reads an object's update priority, which the object base keeps to itself.
struct SShellPriorityProbe : qorgame::CBaseObject
{
    static qorgame::EObjectPriority Of(qorgame::CBaseObject* object)
    {
        return object->*(&SShellPriorityProbe::m_ePriority);
    }
};

// The game object started up in a temporary per-user folder, with the engine's object factory made.
class ShellTypesTest : public ShellTest
{
protected:
    void SetUp() override
    {
        ShellTest::SetUp();
        savedSettingsPath = g_sUserSettingsPath;
        g_sUserSettingsPath = dir.Wide("gameini.xml");
        std::filesystem::create_directories(dir / "user");
        qorfile::CGlobalResourcesManagerGetInstance()->SetRootSavePath(dir.Wide("user").c_str());
        qorplatform::SetAudioPlatform(&audio);
        qorsound::CBaseInitParamSoundSystem params;
        params.SetMaxIndexVolume(5);
        ASSERT_TRUE(qorsound::CGlobalSoundSystemGetInstance2()->Init(&params));
        qorsound::CGlobalSoundSystemGetInstance2()->StopWorkLoop();
        g_pFabrikObject = new qorgame::CFabrikObject<qorgame::CBaseObject>();
    }
    void TearDown() override
    {
        game.reset();
        delete g_pFabrikObject;
        g_pFabrikObject = nullptr;
        qorvideo::GlobalVideoSystemDestroy();
        qorsound::GlobalSoundSystemDestroy();
        qorplatform::SetAudioPlatform(nullptr);
        g_sUserSettingsPath = savedSettingsPath;
        g_fSoundVolume = g_fMusikVolume = g_fEffectVolume = g_fVoiceoverVolume = 0.8f;
        ShellTest::TearDown();
        qorfile::GlobalResourcesManagerDestroy();
        qorfile::GlobalFilesManagerDestroy();
        qorfile::GlobalCacheFilesOpenWriteToBufferDestroy();
    }
    void Init()
    {
        qortest::LogCapture log;
        ASSERT_TRUE(game->Init());
    }
    std::unique_ptr<qorgame::CBaseObject> Create(const wchar_t* word)
    {
        return std::unique_ptr<qorgame::CBaseObject>(g_pFabrikObject->CreateObject(word));
    }

    qortest::TempDir dir;
    qorplatform::CAudioPlatformNull audio;
    std::wstring savedSettingsPath;
};

} // namespace

TEST_F(ShellTypesTest, InitRegistersTheThirtyThreeTypeWords)
{
    struct Row
    {
        const wchar_t* word;
        const std::type_info& type;
    };
    const Row rows[] = {
        {L"FIRE", typeid(CFire)},
        {L"MOLNII_ELEKTR", typeid(CMolniiElektr)},
        {L"LUCHIPIL", typeid(CLuchiPil)},
        {L"PARTICLE", typeid(qorgame::CParticleSystem)},
        {L"STRUYA", typeid(CStruya)},
        {L"OBLAKA", typeid(COblaka)},
        {L"ANIMATION3D", typeid(CAnimObject3D)},
        {L"ANIMTEXTURE3D", typeid(CAnimTexture3D)},
        {L"LAMPA", typeid(CLampa)},
        {L"BLESK", typeid(CBlesk)},
        {L"KACHANIE", typeid(CROSimpleDerevo)},
        {L"MOVE_SPLINE", typeid(CROMoveSpline)},
        {L"ANIM_TEXTURE_LOOP", typeid(CROAnimTextureLoop)},
        {L"ROBLIKI", typeid(CROBliki)},
        {L"MODEL_ANIMATOIN_LIST", typeid(CROModelAnimatoinList)},
        {L"LUCHI", typeid(CROLuchi)},
        {L"GLAZA", typeid(CGlaza)},
        {L"ANIM_MODEL_LOOP", typeid(CROAnimModelLoop)},
        {L"FRAME_ANIM", typeid(CSimpleFrameAnim)},
        {L"MOLNIA", typeid(CROMolnia)},
        {L"RAIN", typeid(CRORain)},
        {L"OTRAGENIE", typeid(CROOtragenie)},
        {L"FIRE_PART", typeid(CFirePart)},
        {L"PLAVAET", typeid(CROPlavaet)},
        {L"LISTOPAD", typeid(CROListopad)},
        {L"MAX_ANIM", typeid(CMaxAnim)},
        {L"MAX_ANIM2", typeid(CMaxAnim2)},
        {L"VIDEO_OBJ", typeid(qorgame::CVideoObject3D)},
        {L"PARTICLE_EFFECT", typeid(ParticleEngine::CParticleEffect)},
        {L"MORFING", typeid(CMorfing)},
        {L"MEDUZA_ANIM", typeid(CMeduza)},
        {L"MOVE_TEXTURE", typeid(CROMoveTexture)},
        {L"MOVE_MASK", typeid(CMoveMask)},
    };
    Init();
    EXPECT_EQ(g_pFabrikObject->GetCount(), std::size(rows));
    for (const Row& row : rows)
    {
        std::unique_ptr<qorgame::CBaseObject> first = Create(row.word);
        std::unique_ptr<qorgame::CBaseObject> second = Create(row.word);
        ASSERT_TRUE(first && second) << Narrow(row.word);
        const qorgame::CBaseObject& firstObject = *first;
        const qorgame::CBaseObject& secondObject = *second;
        EXPECT_EQ(typeid(firstObject), row.type) << Narrow(row.word);
        EXPECT_EQ(typeid(secondObject), row.type) << Narrow(row.word);
        EXPECT_NE(first.get(), second.get()) << Narrow(row.word);
    }
    EXPECT_EQ(Create(L"fire"), nullptr) << "type words keep their letter case";
    EXPECT_EQ(Create(L"MODEL_ANIMATION_LIST"), nullptr);
    // A second registration keeps every maker and reports none as added.
    EXPECT_EQ(CGame::RegisterObjectTypes(g_pFabrikObject), 0);
    EXPECT_EQ(g_pFabrikObject->GetCount(), std::size(rows));
    EXPECT_EQ(CGame::RegisterObjectTypes(nullptr), 0);
    game->Release();
}

TEST_F(ShellTypesTest, MakersCreateObjectsWithTheirDefaults)
{
    ASSERT_EQ(CGame::RegisterObjectTypes(g_pFabrikObject), 33);
    using Value = std::function<double(qorgame::CBaseObject*)>;
    struct Case
    {
        const wchar_t* word;
        const char* what;
        Value value;
        double expected;
    };
    // Each reads one member of an object of its word.
    const Case cases[] = {
        {L"GLAZA", "double-blink minimum",
         [](qorgame::CBaseObject* o) { return dynamic_cast<CGlaza&>(*o).m_fTimeDoubleBlinkMin; }, 4.0},
        {L"GLAZA", "double-blink maximum",
         [](qorgame::CBaseObject* o) { return dynamic_cast<CGlaza&>(*o).m_fTimeDoubleBlinkMax; }, 3.0},
        {L"GLAZA", "running blink timer",
         [](qorgame::CBaseObject* o) { return dynamic_cast<CGlaza&>(*o).m_fTimeBlink; }, 1.0},
        {L"LUCHIPIL", "update priority",
         [](qorgame::CBaseObject* o) { return static_cast<double>(SShellPriorityProbe::Of(o)); },
         qorgame::EOP_VERY_LOW},
        {L"LUCHIPIL", "alpha multiplier",
         [](qorgame::CBaseObject* o) { return dynamic_cast<CLuchiPil&>(*o).m_fAlphaMul; }, 1.0},
        {L"LUCHIPIL", "material power",
         [](qorgame::CBaseObject* o) { return dynamic_cast<CLuchiPil&>(*o).m_Material.power; }, 0.0},
        {L"FIRE", "a class of its own keeps the engine's priority",
         [](qorgame::CBaseObject* o) { return static_cast<double>(SShellPriorityProbe::Of(o)); }, qorgame::EOP_NORMAL},
        {L"MEDUZA_ANIM", "screen height",
         [](qorgame::CBaseObject* o) { return dynamic_cast<CMeduza&>(*o).m_fScreenHeight; }, 768.0},
        {L"MEDUZA_ANIM", "step", [](qorgame::CBaseObject* o) { return dynamic_cast<CMeduza&>(*o).m_iStep; }, 100},
        {L"FIRE_PART", "F z", [](qorgame::CBaseObject* o) { return dynamic_cast<CFirePart&>(*o).m_vF.z; }, 20.0},
        {L"FIRE_PART", "overlay DTime",
         [](qorgame::CBaseObject* o) { return dynamic_cast<CFirePart&>(*o).m_fOverlayDTime; }, 0.15},
        {L"RAIN", "Xmin", [](qorgame::CBaseObject* o) { return dynamic_cast<CRORain&>(*o).m_fXmin; }, -650.0},
        {L"RAIN", "VzMax", [](qorgame::CBaseObject* o) { return dynamic_cast<CRORain&>(*o).m_fVzMax; }, 1200.0},
        {L"ANIM_MODEL_LOOP", "Infinity",
         [](qorgame::CBaseObject* o) { return dynamic_cast<CROAnimModelLoop&>(*o).m_bInfinity; }, 1},
        {L"MODEL_ANIMATOIN_LIST", "current animation",
         [](qorgame::CBaseObject* o) { return dynamic_cast<CROModelAnimatoinList&>(*o).m_iCurrentAnimation; }, -1},
        {L"MODEL_ANIMATOIN_LIST", "T2",
         [](qorgame::CBaseObject* o) { return dynamic_cast<CROModelAnimatoinList&>(*o).m_fT2; }, 2.0},
        {L"ROBLIKI", "visible fraction",
         [](qorgame::CBaseObject* o) { return dynamic_cast<CROBliki&>(*o).m_fProcentVisible; }, 0.5},
        {L"ROBLIKI", "render setting",
         [](qorgame::CBaseObject* o) { return dynamic_cast<CROBliki&>(*o).m_iRenderSetting; }, -1},
        {L"MOVE_SPLINE", "play state",
         [](qorgame::CBaseObject* o) { return dynamic_cast<CROMoveSpline&>(*o).m_iPlayState; }, 2},
        {L"MOVE_SPLINE", "Rand", [](qorgame::CBaseObject* o) { return dynamic_cast<CROMoveSpline&>(*o).m_bRand; }, 1},
        {L"BLESK", "Point BaseScale", [](qorgame::CBaseObject* o) { return dynamic_cast<CBlesk&>(*o).m_fBaseScale; },
         0.1},
        {L"BLESK", "End MaxSpeed", [](qorgame::CBaseObject* o) { return dynamic_cast<CBlesk&>(*o).m_fEndMaxSpeed; },
         1.0},
        {L"LAMPA", "current alpha", [](qorgame::CBaseObject* o) { return dynamic_cast<CLampa&>(*o).m_fCurrentAlpha; },
         1.0},
        {L"LAMPA", "render setting", [](qorgame::CBaseObject* o) { return dynamic_cast<CLampa&>(*o).m_iRenderSetting; },
         -1},
        {L"ANIMATION3D", "transform diagonal",
         [](qorgame::CBaseObject* o) { return dynamic_cast<CAnimObject3D&>(*o).m_mTransform.m[3][3]; }, 1.0},
        {L"ANIMATION3D", "transform off the diagonal",
         [](qorgame::CBaseObject* o) { return dynamic_cast<CAnimObject3D&>(*o).m_mTransform.m[0][1]; }, 0.0},
        {L"OBLAKA", "emitter area's second factor",
         [](qorgame::CBaseObject* o) { return dynamic_cast<COblaka&>(*o).m_rEmitterArea.factor2; }, 1.0},
        {L"STRUYA", "alpha multiplier", [](qorgame::CBaseObject* o) { return dynamic_cast<CStruya&>(*o).m_fAlphaMul; },
         1.0},
        {L"STRUYA", "a matrix's diagonal (zero)",
         [](qorgame::CBaseObject* o) { return dynamic_cast<CStruya&>(*o).m_arMatrices[1].m[2][2]; }, 0.0},
        {L"MOLNII_ELEKTR", "koef_rand",
         [](qorgame::CBaseObject* o) { return dynamic_cast<CMolniiElektr&>(*o).m_fKoefRand; }, 1.0},
        {L"MOLNII_ELEKTR", "glow switch",
         [](qorgame::CBaseObject* o) { return dynamic_cast<CMolniiElektr&>(*o).m_iGlow; }, 1},
    };
    for (const Case& row : cases)
    {
        // Two objects of a word, each with the defaults.
        for (int copy = 0; copy < 2; ++copy)
        {
            std::unique_ptr<qorgame::CBaseObject> object = Create(row.word);
            ASSERT_TRUE(object) << Narrow(row.word);
            EXPECT_NEAR(row.value(object.get()), row.expected, 1e-6) << Narrow(row.word) << " " << row.what;
        }
    }

    // The clouds keep their alpha multiplier between 0 and 1.
    std::unique_ptr<qorgame::CBaseObject> clouds = Create(L"OBLAKA");
    clouds->SetAlpha(2.0f);
    EXPECT_FLOAT_EQ(clouds->GetAlpha(), 1.0f);
    clouds->SetAlpha(-0.5f);
    EXPECT_FLOAT_EQ(clouds->GetAlpha(), 0.0f);
    clouds->SetAlpha(0.25f);
    EXPECT_FLOAT_EQ(clouds->GetAlpha(), 0.25f);
}
