// The action executor's entry steps and its first dispatch: the verbs on the scene's own objects (visibility,
// per-frame update, 2D and top drawing, masks, world matrices, and the playing and stopping of the animated,
// particle, spline, texture and video objects). Each verb family is one function that answers whether it carried
// the record out; a record none of them carries goes on to ExecuteStateAction (the scene's flow, sounds and game
// state), which also does nothing for a pair no verb table names. A missing object, object of another type, episode
// or sub-scene is silent.

#include <algorithm>
#include <string>

#include "core/Random.h"
#include "effects/AnimObject3D.h"
#include "effects/MaxAnim.h"
#include "effects/MaxAnim2.h"
#include "effects/Morfing.h"
#include "effects/ROAnimModelLoop.h"
#include "effects/ROModelAnimatoinList.h"
#include "effects/ROMoveSpline.h"
#include "effects/ROMoveTexture.h"
#include "effects/SimpleFrameAnim.h"
#include "logic/LogicVocabulary.h"
#include "objects/StaticObject3D.h"
#include "particles/ParticleEffect.h"
#include "particles/ParticleSystem.h"
#include "scene/BaseBack.h"
#include "video/VideoObject3D.h"

namespace
{

// Run modes the entry steps tell apart.
constexpr int32_t kExecModeRun = 0;
constexpr int32_t kExecModeQuery = 1;
constexpr int32_t kExecModeQuiet = 2;
constexpr int32_t kExecModeCheck = 4;
constexpr int32_t kExecModeCollect = 16;

// Target types this dispatch carries out.
enum EExecTarget : int32_t
{
    EXEC_TARGET_OBJ_TRI = 0,
    EXEC_TARGET_OBJ = 1,
    EXEC_TARGET_SADANIE_SIMPLE = 2,
    EXEC_TARGET_SADANIE_COMPLEX = 3,
    EXEC_TARGET_ACTION = 13,
    EXEC_TARGET_ACTION_E = 14,
    EXEC_TARGET_PARTICLE = 18,
    EXEC_TARGET_MOVE_TEXTURE = 19,
    EXEC_TARGET_ANIM_MODEL_LOOP = 20,
    EXEC_TARGET_ANIMATION = 22,
    EXEC_TARGET_VIDEO_OBJ = 29,
    EXEC_TARGET_MAX_ANIM = 30,
    EXEC_TARGET_PARTICLE_EFFECT = 32,
    EXEC_TARGET_ANIMATION_LIST = 33,
    EXEC_TARGET_MUSIC = 36,
    EXEC_TARGET_MORF = 37,
    EXEC_TARGET_TRUNCATE_ALPHA = 40,
    EXEC_TARGET_FRAME_ANIM = 41,
    EXEC_TARGET_MOVE_SPLINE = 42,
    EXEC_TARGET_MOVE_OBJECT = 55,
    EXEC_TARGET_MAX_ANIM2 = 61,
    EXEC_TARGET_WORLD_MATRIX = 67,
};

// A particle effect shown late is first run ahead by its time, at most this long, in steps of a tenth of a second.
constexpr float kExecEffectAdvanceMax = 10.0f;
constexpr float kExecEffectAdvanceStep = 0.1f;

// A music fade shorter than this takes one second.
constexpr float kExecMusicFadeMin = 0.01f;

// The load flags of a texture load by action.
constexpr uint32_t kExecLoadTextureFlags = 0x10000;

bool ExecIsRunActionRecord(const qorgame::SLogicAction& record)
{
    return record.verb == qorgame::LOGIC_VERB_RUN &&
           (record.type == EXEC_TARGET_ACTION || record.type == EXEC_TARGET_ACTION_E);
}

bool ExecSet(int32_t value)
{
    return value != 0;
}

bool ExecVisible(CBaseBack& back, qorgame::SLogicAction& action)
{
    switch (action.type)
    {
        case EXEC_TARGET_OBJ:
            if (!action.par3.empty())
            {
                // par3 names another scene, or par4 a region of it, which is addressed as a scene of its own.
                if (back.m_pEpisode != nullptr)
                {
                    const std::wstring& scene = action.par4.empty() ? action.par3 : action.par4;
                    back.m_pEpisode->SetObjectVisibleInScene(scene, std::wstring(), action.par1, ExecSet(action.par_i1),
                                                             action.par2, ExecSet(action.par_i2));
                }
            }
            else if (!action.par4.empty())
            {
                back.SetObjectVisibleIn(action.par4.c_str(), action.par1, ExecSet(action.par_i1), action.par2,
                                        ExecSet(action.par_i2));
            }
            else
            {
                back.SetObjectVisible(action.par1, ExecSet(action.par_i1), action.par2, ExecSet(action.par_i2));
            }
            return true;
        case EXEC_TARGET_OBJ_TRI:
            if (!action.par2.empty())
            {
                if (back.m_pEpisode != nullptr)
                {
                    const std::wstring& scene = action.par3.empty() ? action.par2 : action.par3;
                    back.m_pEpisode->SetTriangleVisibleInScene(scene, std::wstring(), action.par1,
                                                               ExecSet(action.par_i1));
                }
            }
            else if (!action.par3.empty())
            {
                back.SetTriangleVisibleIn(action.par3.c_str(), action.par1, ExecSet(action.par_i1));
            }
            else
            {
                back.SetTriangleVisible(action.par1, ExecSet(action.par_i1));
            }
            return true;
        case EXEC_TARGET_SADANIE_SIMPLE:
            back.SetSimpleTaskVisible(action.par1, action.par2, ExecSet(action.par_i1), action.par3,
                                      ExecSet(action.par_i2));
            return true;
        case EXEC_TARGET_SADANIE_COMPLEX:
            back.SetComplexTaskVisible(action.par1, action.par2, ExecSet(action.par_i1), action.par3,
                                       ExecSet(action.par_i2));
            return true;
        default:
            return false;
    }
}

bool ExecVisibleMask(CBaseBack& back, qorgame::SLogicAction& action)
{
    if (action.type == EXEC_TARGET_OBJ)
    {
        const bool flag = ExecSet(action.par_i1);
        const bool reload = ExecSet(action.par_i2);
        if (!action.par3.empty())
        {
            if (back.m_pEpisode != nullptr)
            {
                back.m_pEpisode->SetObjectVisibleMaskInScene(action.par3, action.par4, action.par1, flag, action.par2,
                                                             reload, action.par_i3, action.par_i4);
            }
        }
        else if (!action.par4.empty())
        {
            back.SetObjectVisibleMaskIn(action.par4.c_str(), action.par1, flag, action.par2, reload, action.par_i3,
                                        action.par_i4);
        }
        else
        {
            back.SetObjectVisibleMask(action.par1, flag, action.par2, reload, action.par_i3, action.par_i4);
        }
        return true;
    }
    if (action.type == EXEC_TARGET_OBJ_TRI)
    {
        const bool value = ExecSet(action.par_i1);
        if (!action.par2.empty())
        {
            if (back.m_pEpisode != nullptr)
            {
                back.m_pEpisode->SetTriangleVisibleMaskInScene(action.par2, action.par3, action.par1, value,
                                                               action.par_i2, action.par_i3);
            }
        }
        else if (!action.par3.empty())
        {
            back.SetTriangleVisibleMaskIn(action.par3.c_str(), action.par1, value, action.par_i2, action.par_i3);
        }
        else
        {
            back.SetTriangleVisibleMask(action.par1, value, action.par_i2, action.par_i3);
        }
        return true;
    }
    // The verb has no other targets.
    return true;
}

bool ExecUpdateOther(CBaseBack& back, qorgame::SLogicAction& action)
{
    switch (action.type)
    {
        case EXEC_TARGET_WORLD_MATRIX:
        {
            int32_t index = back.FindObjectIndex(action.par1, true);
            if (index == -1)
            {
                index = back.FindTriangleIndex(action.par1, true);
            }
            if (index >= 0 && index < static_cast<int32_t>(back.m_arObjects.size()))
            {
                // 0 gives the record its own transform, 1 the scene's world matrix; other values are kept as they are.
                int32_t keep = action.par_i1;
                if (keep == 0)
                {
                    keep = 1;
                }
                else if (keep == 1)
                {
                    keep = 0;
                }
                back.m_arObjects[index].m_iKeepMatrix = keep;
            }
            return true;
        }
        case EXEC_TARGET_MAX_ANIM:
            if (CMaxAnim* anim = back.GetObject<CMaxAnim>(action.par1))
            {
                anim->SetRenderTarget(ExecSet(action.par_i1) ? 1 : 0);
            }
            return true;
        case EXEC_TARGET_MAX_ANIM2:
            if (CMaxAnim2* anim = back.GetObject<CMaxAnim2>(action.par1))
            {
                anim->SetMode(action.par_i1);
            }
            return true;
        case EXEC_TARGET_PARTICLE_EFFECT:
            if (action.par_f1 > 0.0f)
            {
                if (auto* effect = back.GetObject<ParticleEngine::CParticleEffect>(action.par1))
                {
                    float remaining = std::min(action.par_f1, kExecEffectAdvanceMax);
                    while (remaining > 0.0f)
                    {
                        effect->Update(kExecEffectAdvanceStep, nullptr);
                        remaining -= kExecEffectAdvanceStep;
                    }
                }
            }
            return true;
        case EXEC_TARGET_MUSIC:
            if (back.m_pEpisode != nullptr)
            {
                back.m_pEpisode->FadeMusic(action.par_f1, action.par_f2 < kExecMusicFadeMin ? 1.0f : action.par_f2);
            }
            return true;
        default:
            return false;
    }
}

bool ExecLiveFlag(CBaseBack& back, qorgame::SLogicAction& action)
{
    // Which of the four live flags, or another target of Update.
    enum class Flag
    {
        ObjectUpdate,
        TriangleUpdate,
        Render2D,
        TopRender
    };
    Flag flag;
    if (action.verb == qorgame::LOGIC_VERB_UPDATE && action.type == EXEC_TARGET_OBJ)
    {
        flag = Flag::ObjectUpdate;
    }
    else if (action.verb == qorgame::LOGIC_VERB_UPDATE && action.type == EXEC_TARGET_OBJ_TRI)
    {
        flag = Flag::TriangleUpdate;
    }
    else if (action.verb == qorgame::LOGIC_VERB_RENDER_2D && action.type == EXEC_TARGET_OBJ)
    {
        flag = Flag::Render2D;
    }
    else if (action.verb == qorgame::LOGIC_VERB_TOP_RENDER && action.type == EXEC_TARGET_OBJ)
    {
        flag = Flag::TopRender;
    }
    else if (action.verb == qorgame::LOGIC_VERB_UPDATE)
    {
        return ExecUpdateOther(back, action);
    }
    else
    {
        return false;
    }

    const std::wstring& name = action.par1;
    const bool value = ExecSet(action.par_i1);
    if (!action.par2.empty())
    {
        if (back.m_pEpisode == nullptr)
        {
            return true;
        }
        const std::wstring& scene = action.par2;
        const std::wstring& sub = action.par3;
        switch (flag)
        {
            case Flag::ObjectUpdate:
                back.m_pEpisode->SetObjectUpdateInScene(scene, sub, name, value);
                break;
            case Flag::TriangleUpdate:
                back.m_pEpisode->SetTriangleUpdateInScene(scene, sub, name, value);
                break;
            case Flag::Render2D:
                back.m_pEpisode->SetObjectRender2DInScene(scene, sub, name, value);
                break;
            case Flag::TopRender:
                back.m_pEpisode->SetObjectTopRenderInScene(scene, sub, name, action.par_i1);
                break;
        }
    }
    else if (!action.par3.empty())
    {
        const wchar_t* sub = action.par3.c_str();
        switch (flag)
        {
            case Flag::ObjectUpdate:
                back.SetObjectUpdateIn(sub, name, value);
                break;
            case Flag::TriangleUpdate:
                back.SetTriangleUpdateIn(sub, name, value);
                break;
            case Flag::Render2D:
                back.SetObjectRender2DIn(sub, name, value);
                break;
            case Flag::TopRender:
                back.SetObjectTopRenderIn(sub, name, action.par_i1);
                break;
        }
    }
    else
    {
        switch (flag)
        {
            case Flag::ObjectUpdate:
                back.SetObjectUpdate(name, value);
                break;
            case Flag::TriangleUpdate:
                back.SetTriangleUpdate(name, value);
                break;
            case Flag::Render2D:
                back.SetObjectRender2D(name, value);
                break;
            case Flag::TopRender:
                back.SetObjectTopRender(name, action.par_i1);
                break;
        }
    }
    return true;
}

bool ExecRun(CBaseBack& back, qorgame::SLogicAction& action)
{
    const std::wstring& name = action.par1;
    switch (action.type)
    {
        case EXEC_TARGET_PARTICLE:
            if (auto* particles = back.GetObject<qorgame::CParticleSystem>(name))
            {
                back.SetObjectVisibleFlag(name, true);
                particles->Play(ExecSet(action.par_i1));
            }
            return true;
        case EXEC_TARGET_MOVE_TEXTURE:
            if (CROMoveTexture* texture = back.GetObject<CROMoveTexture>(name))
            {
                texture->Start(ExecSet(action.par_i1));
            }
            return true;
        case EXEC_TARGET_MOVE_SPLINE:
            if (CROMoveSpline* spline = back.GetObject<CROMoveSpline>(name))
            {
                if (!action.par2.empty())
                {
                    spline->SetTargetObject(back.GetObject<qorgame::CBaseGeometryObject>(action.par2));
                }
                spline->Play(action.par_i1);
            }
            return true;
        case EXEC_TARGET_ANIM_MODEL_LOOP:
            if (CROAnimModelLoop* loop = back.GetObject<CROAnimModelLoop>(name))
            {
                loop->Start(ExecSet(action.par_i1));
            }
            return true;
        case EXEC_TARGET_ANIMATION_LIST:
            if (CROModelAnimatoinList* list = back.GetObject<CROModelAnimatoinList>(name))
            {
                list->RestartCurrent();
            }
            return true;
        case EXEC_TARGET_FRAME_ANIM:
            if (CSimpleFrameAnim* frames = back.GetObject<CSimpleFrameAnim>(name))
            {
                if (action.par_i1 >= 0 && action.par_i1 <= 8)
                {
                    frames->PlayOperation(action.par_i1);
                }
            }
            return true;
        case EXEC_TARGET_ANIMATION:
            if (CAnimObject3D* anim = back.GetObject<CAnimObject3D>(name))
            {
                back.SetObjectVisibleFlag(name, true);
                switch (action.par_i1)
                {
                    case 0:
                        anim->Play();
                        break;
                    case 1:
                        anim->PlayOnce();
                        break;
                    case 2:
                        anim->PlayLoop();
                        break;
                    case 3:
                        anim->PlayBlend();
                        break;
                    case 4:
                        anim->PlayBlendLoop();
                        break;
                    default:
                        break;
                }
            }
            return true;
        case EXEC_TARGET_VIDEO_OBJ:
            if (auto* video = back.GetObject<qorgame::CVideoObject3D>(name))
            {
                if (action.par_i1 == 0)
                {
                    video->Play(0.0f);
                }
                else if (action.par_i1 == 1)
                {
                    video->PlayLoop(0.0f);
                }
            }
            return true;
        case EXEC_TARGET_MAX_ANIM:
            if (CMaxAnim* anim = back.GetObject<CMaxAnim>(name))
            {
                if (!action.par2.empty())
                {
                    anim->SetTargetObject(back.GetObject<qorgame::CBaseGeometryObject>(action.par2));
                }
                anim->SetPlayMode(action.par_i1);
            }
            return true;
        case EXEC_TARGET_MAX_ANIM2:
            if (CMaxAnim2* anim = back.GetObject<CMaxAnim2>(name))
            {
                if (!action.par2.empty())
                {
                    anim->SetTargetObject(back.GetObject<qorgame::CBaseGeometryObject>(action.par2), -1, true);
                }
                anim->Play(action.par_i1, ExecSet(action.par_i2) ? 1 : 0, true, true);
            }
            return true;
        case EXEC_TARGET_PARTICLE_EFFECT:
            if (auto* effect = back.GetObject<ParticleEngine::CParticleEffect>(name))
            {
                effect->Start(ExecSet(action.par_i1), 0.0f);
            }
            return true;
        case EXEC_TARGET_MOVE_OBJECT:
            back.SetObjectMotion(name, action.par_f1, action.par_f2, action.par_f3, action.par_f4);
            return true;
        default:
            return false;
    }
}

bool ExecStop(CBaseBack& back, qorgame::SLogicAction& action)
{
    const std::wstring& name = action.par1;
    qorgame::CBaseObject* plain = nullptr;
    switch (action.type)
    {
        case EXEC_TARGET_PARTICLE:
            plain = back.GetObject<qorgame::CParticleSystem>(name);
            break;
        case EXEC_TARGET_MOVE_TEXTURE:
            plain = back.GetObject<CROMoveTexture>(name);
            break;
        case EXEC_TARGET_MOVE_SPLINE:
            plain = back.GetObject<CROMoveSpline>(name);
            break;
        case EXEC_TARGET_ANIM_MODEL_LOOP:
            plain = back.GetObject<CROAnimModelLoop>(name);
            break;
        case EXEC_TARGET_ANIMATION_LIST:
            plain = back.GetObject<CROModelAnimatoinList>(name);
            break;
        case EXEC_TARGET_ANIMATION:
            plain = back.GetObject<CAnimObject3D>(name);
            break;
        case EXEC_TARGET_PARTICLE_EFFECT:
            plain = back.GetObject<ParticleEngine::CParticleEffect>(name);
            break;
        case EXEC_TARGET_FRAME_ANIM:
            if (CSimpleFrameAnim* frames = back.GetObject<CSimpleFrameAnim>(name))
            {
                frames->Stop(action.par_i1, action.par_i2);
            }
            return true;
        case EXEC_TARGET_VIDEO_OBJ:
            if (auto* video = back.GetObject<qorgame::CVideoObject3D>(name))
            {
                if (action.par_i2 == 0)
                {
                    if (action.par4.empty())
                    {
                        back.SetObjectVisible(name, false, action.par2, ExecSet(action.par_i3));
                    }
                    else
                    {
                        back.SetObjectVisibleIn(action.par4.c_str(), name, false, action.par2, ExecSet(action.par_i3));
                    }
                }
                video->Stop(action.par_i1);
            }
            return true;
        case EXEC_TARGET_MAX_ANIM:
            if (CMaxAnim* anim = back.GetObject<CMaxAnim>(name))
            {
                anim->Stop(0);
            }
            return true;
        case EXEC_TARGET_MAX_ANIM2:
            if (CMaxAnim2* anim = back.GetObject<CMaxAnim2>(name))
            {
                if (action.par_i2 == 1)
                {
                    anim->Stop(1);
                    anim->SetFrame(action.par_i3);
                }
                else
                {
                    anim->Stop(action.par_i1);
                }
            }
            return true;
        default:
            return false;
    }
    if (plain != nullptr)
    {
        plain->Stop(action.par_i1);
    }
    return true;
}

bool ExecAdd(CBaseBack& back, qorgame::SLogicAction& action)
{
    switch (action.type)
    {
        case EXEC_TARGET_TRUNCATE_ALPHA:
        {
            int32_t index = back.FindObjectIndex(action.par1, true);
            if (index == -1)
            {
                index = back.FindTriangleIndex(action.par1, true);
            }
            if (index < 0 || index >= static_cast<int32_t>(back.m_arObjects.size()))
            {
                return true;
            }
            SBackObject& record = back.m_arObjects[index];
            if (action.par_i1 == 1)
            {
                record.m_pTruncateMaxAnim = back.GetObject<CMaxAnim>(action.par2);
            }
            else if (action.par_i1 == 2)
            {
                record.m_pTruncateMaxAnim2 = back.GetObject<CMaxAnim2>(action.par2);
            }
            else
            {
                record.m_pTruncateModel = back.GetObject<qorgame::CStaticObject3D>(action.par2);
            }
            return true;
        }
        case EXEC_TARGET_MAX_ANIM2:
            if (CMaxAnim2* anim = back.GetObject<CMaxAnim2>(action.par1))
            {
                if (!action.par2.empty())
                {
                    anim->SetTargetObject(back.GetObject<qorgame::CBaseGeometryObject>(action.par2), -1, true);
                }
            }
            return true;
        case EXEC_TARGET_MORF:
            if (auto* morph = dynamic_cast<CMorfing*>(back.GetObjectByName(action.par1)))
            {
                if (!action.par2.empty())
                {
                    morph->SetMorphTarget(back.GetObject<qorgame::CBaseGeometryObject>(action.par2), action.par_i1);
                }
            }
            return true;
        default:
            return false;
    }
}

bool ExecLoad(CBaseBack& back, qorgame::SLogicAction& action)
{
    if (action.verb == qorgame::LOGIC_VERB_SINHRONIZE && action.type == EXEC_TARGET_PARTICLE_EFFECT)
    {
        if (auto* effect = back.GetObject<ParticleEngine::CParticleEffect>(action.par1))
        {
            effect->SetSinhronizeUpdateRender(ExecSet(action.par_i1));
        }
        return true;
    }
    if (action.verb == qorgame::LOGIC_VERB_LOAD_TEXTURE && action.type == EXEC_TARGET_OBJ)
    {
        if (qorgame::CBaseObject* object = back.GetObjectByName(action.par1))
        {
            object->Load(kExecLoadTextureFlags);
        }
        return true;
    }
    return false;
}

} // namespace

bool CBaseBack::ExecuteAction(qorgame::SLogicAction& action, int32_t mode, bool rollDelay)
{
    if (mode == kExecModeQuery)
    {
        return true;
    }
    if (rollDelay)
    {
        const double part = static_cast<double>(qorcore::Rand()) / static_cast<double>(qorcore::kRandMax);
        action.delay = static_cast<float>(action.time + part * action.time2);
    }
    if ((mode == kExecModeRun || mode == kExecModeQuiet) && action.delay > 0.0f)
    {
        // A scene the episode does not show cannot wait for its frames: the record runs at once.
        const bool hidden = m_pEpisode != nullptr && !m_pEpisode->IsLevelActive(GetName());
        if (!hidden)
        {
            STimedAction timed;
            timed.action = action;
            timed.actionName = m_arRunStack.empty() ? std::wstring() : m_arRunStack.back();
            m_arTimedActions.push_back(std::move(timed));
            return true;
        }
    }
    if (mode == kExecModeCheck)
    {
        return true;
    }
    if (mode == kExecModeCollect && !ExecIsRunActionRecord(action))
    {
        m_arCollectedActions.push_back(action);
        return false;
    }

    bool done = false;
    switch (action.verb)
    {
        case qorgame::LOGIC_VERB_VISIBLE:
            done = ExecVisible(*this, action);
            break;
        case qorgame::LOGIC_VERB_VISIBLE_MASK:
            done = ExecVisibleMask(*this, action);
            break;
        case qorgame::LOGIC_VERB_UPDATE:
        case qorgame::LOGIC_VERB_RENDER_2D:
        case qorgame::LOGIC_VERB_TOP_RENDER:
            done = ExecLiveFlag(*this, action);
            break;
        case qorgame::LOGIC_VERB_RUN:
            done = ExecRun(*this, action);
            break;
        case qorgame::LOGIC_VERB_STOP:
            done = ExecStop(*this, action);
            break;
        case qorgame::LOGIC_VERB_ADD:
            done = ExecAdd(*this, action);
            break;
        case qorgame::LOGIC_VERB_SINHRONIZE:
        case qorgame::LOGIC_VERB_LOAD_TEXTURE:
            done = ExecLoad(*this, action);
            break;
        default:
            break;
    }
    if (done)
    {
        return true;
    }
    return ExecuteStateAction(action, mode);
}
