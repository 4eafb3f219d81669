// The scene-object types: the type words that scene files give their effect and animation objects, each with the
// class its maker creates. Scene files must spell the words exactly as here ("MODEL_ANIMATOIN_LIST" included): the
// factory compares them with their letter case.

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
#include "particles/ParticleEffect.h"
#include "particles/ParticleSystem.h"
#include "shell/Game.h"
#include "video/VideoObject3D.h"

int32_t CGame::RegisterObjectTypes(qorgame::CFabrikObject<qorgame::CBaseObject>* factory)
{
    if (factory == nullptr)
    {
        return 0;
    }
    // Each maker creates its object value-initialised, with the defaults the class gives its members.
    const bool added[] = {
        factory->RegisterObject<CFire>(L"FIRE"),
        factory->RegisterObject<CMolniiElektr>(L"MOLNII_ELEKTR"),
        factory->RegisterObject<CLuchiPil>(L"LUCHIPIL"),
        factory->RegisterObject<qorgame::CParticleSystem>(L"PARTICLE"),
        factory->RegisterObject<CStruya>(L"STRUYA"),
        factory->RegisterObject<COblaka>(L"OBLAKA"),
        factory->RegisterObject<CAnimObject3D>(L"ANIMATION3D"),
        factory->RegisterObject<CAnimTexture3D>(L"ANIMTEXTURE3D"),
        factory->RegisterObject<CLampa>(L"LAMPA"),
        factory->RegisterObject<CBlesk>(L"BLESK"),
        factory->RegisterObject<CROSimpleDerevo>(L"KACHANIE"),
        factory->RegisterObject<CROMoveSpline>(L"MOVE_SPLINE"),
        factory->RegisterObject<CROAnimTextureLoop>(L"ANIM_TEXTURE_LOOP"),
        factory->RegisterObject<CROBliki>(L"ROBLIKI"),
        factory->RegisterObject<CROModelAnimatoinList>(L"MODEL_ANIMATOIN_LIST"),
        factory->RegisterObject<CROLuchi>(L"LUCHI"),
        factory->RegisterObject<CGlaza>(L"GLAZA"),
        factory->RegisterObject<CROAnimModelLoop>(L"ANIM_MODEL_LOOP"),
        factory->RegisterObject<CSimpleFrameAnim>(L"FRAME_ANIM"),
        factory->RegisterObject<CROMolnia>(L"MOLNIA"),
        factory->RegisterObject<CRORain>(L"RAIN"),
        factory->RegisterObject<CROOtragenie>(L"OTRAGENIE"),
        factory->RegisterObject<CFirePart>(L"FIRE_PART"),
        factory->RegisterObject<CROPlavaet>(L"PLAVAET"),
        factory->RegisterObject<CROListopad>(L"LISTOPAD"),
        factory->RegisterObject<CMaxAnim>(L"MAX_ANIM"),
        factory->RegisterObject<CMaxAnim2>(L"MAX_ANIM2"),
        factory->RegisterObject<qorgame::CVideoObject3D>(L"VIDEO_OBJ"),
        factory->RegisterObject<ParticleEngine::CParticleEffect>(L"PARTICLE_EFFECT"),
        factory->RegisterObject<CMorfing>(L"MORFING"),
        factory->RegisterObject<CMeduza>(L"MEDUZA_ANIM"),
        factory->RegisterObject<CROMoveTexture>(L"MOVE_TEXTURE"),
        factory->RegisterObject<CMoveMask>(L"MOVE_MASK"),
    };
    int32_t count = 0;
    for (bool one : added)
    {
        count += one ? 1 : 0;
    }
    return count;
}
