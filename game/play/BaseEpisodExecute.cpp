// The episode's executor: one action record turned into an episode operation (scenes, tasks, objects, sounds,
// music, cut-scenes, the fade back to the menus and the rest of the logic's verbs).

#include <memory>

#include "app/StringPathHelpers.h"
#include "core/Random.h"
#include "objects/StaticObject3D.h"
#include "play/BaseEpisod.h"
#include "play/BaseEpisodActionsCommon.h"
#include "play/Logic.h"
#include "saves/InfoPlayer.h"
#include "scene/BaseLevel.h"

namespace
{
using namespace episodactions;

float ActVolume(const qorgame::SLogicAction& action)
{
    return action.par_i1 > 0 ? static_cast<float>(action.par_i1) / 100.0f : 1.0f;
}

// The logic's fade back to the menus, with the shell's dim overlay shown from opacity 0.
void ActStartBackToMenus()
{
    if (g_pCurrentLogic == nullptr)
    {
        return;
    }
    g_pCurrentLogic->m_FadeMode = 1;
    g_pCurrentLogic->m_Fade = 0.0f;
    CLogicGameLink* game = GetLogicGameLink();
    if (game == nullptr)
    {
        return;
    }
    game->SetGlobalDarkVisible(0.0f);
    if (qorgame::CStaticObject3D* dark = game->GetGlobalDark())
    {
        dark->SetAlpha(0.0f);
        game->SetGlobalDarkVisible(1.0f);
    }
}

} // namespace

bool CBaseEpisod::DoAction(qorgame::SLogicAction& action, int32_t mode, bool randomize)
{
    return ExecuteAction(action, mode, randomize);
}

bool CBaseEpisod::ExecuteAction(qorgame::SLogicAction& action, int32_t mode, bool randomize)
{
    if (mode == kEpisodRunTest)
    {
        return true;
    }
    if (randomize)
    {
        action.delay =
            static_cast<float>(qorcore::Rand()) / static_cast<float>(qorcore::kRandMax) * action.time2 + action.time;
    }
    if ((mode == kEpisodRunNormal || mode == kEpisodRunFlush) && action.delay > 0.0f)
    {
        SDelayedAction delayed;
        delayed.action = action;
        delayed.context = vRunningActions.empty() ? std::wstring() : vRunningActions.back();
        vDelayedActions.push_back(std::move(delayed));
        return true;
    }
    if (mode == kEpisodRunProbe && !ActIsRunOnAction(action))
    {
        return false;
    }

    const qorgame::SLogicAction& a = action;
    // Sound and music wait for a scene that is shown: a flush or a scene off the stack skips them.
    const bool quiet = mode == kEpisodRunFlush || mode == kEpisodRunOffStack;
    const std::shared_ptr<CLogicGamePanelLink> panel = ActPanel();
    switch (a.verb)
    {
        case qorgame::LOGIC_VERB_VISIBLE:
            switch (a.type)
            {
                case kActTypeObjTri:
                    SetTriangleVisible(a.par3.empty() ? a.par2 : a.par3, L"", a.par1, a.par_i1 != 0);
                    break;
                case kActTypeObj:
                    SetObjectVisible(a.par4.empty() ? a.par3 : a.par4, L"", a.par1, a.par_i1 != 0, a.par2,
                                     a.par_i2 != 0);
                    break;
                case kActTypeSimple:
                    SetSimpleTaskVisible(a.par1, a.par2, a.par_i1 != 0, a.par3, a.par_i2 != 0);
                    break;
                case kActTypeComplex:
                    SetComplexTaskVisible(a.par1, a.par2, a.par_i1 != 0, a.par3, a.par_i2 != 0);
                    break;
                default:
                    break;
            }
            break;
        case qorgame::LOGIC_VERB_OPEN:
        case qorgame::LOGIC_VERB_OPEN_ALWAYS_PICK:
        {
            const bool alwaysPick = a.verb == qorgame::LOGIC_VERB_OPEN_ALWAYS_PICK;
            if (a.type == kActTypeSimple)
            {
                AddSimpleObject(a.par1, a.par2, a.key_tips, a.par3, alwaysPick, 0);
            }
            else if (a.type == kActTypeComplex)
            {
                AddComplexObject(a.par1, a.par2, a.key_tips, a.par3, alwaysPick, a.par_i1 == 1);
            }
            else if (a.type == kActTypeLevel && a.verb == qorgame::LOGIC_VERB_OPEN)
            {
                if (ActNoCase(a.par2, L"global") && panel)
                {
                    if (CBaseEpisod* bound = panel->GetEpisod())
                    {
                        bound->GoToLevel(a.par1);
                    }
                }
                else if (!OpenLevel(a.par1, a.par2, true))
                {
                    iNextState = 0;
                }
            }
            break;
        }
        case qorgame::LOGIC_VERB_ADD:
            switch (a.type)
            {
                case kActTypePredmet:
                    if (AddPredmet(a.par1, a.par_i1, a.par_i2))
                    {
                        ShowAddedPredmet(a.par1, a.par_i1, a.par_i2, a.par2, quiet);
                    }
                    break;
                case kActTypeMusic:
                    AddMusic(a.par1);
                    break;
                case kActTypeGlobalAmbientSound:
                    AddLoopSound(a.par1);
                    break;
                case kActTypeInteractivePredmet:
                    AddInteractivePredmet(a.par1, a.par4, a.par2, a.par3);
                    break;
                default:
                    break;
            }
            break;
        case qorgame::LOGIC_VERB_DELETE:
            switch (a.type)
            {
                case kActTypeSimple:
                    DelSimpleObject(a.par1, a.par2);
                    break;
                case kActTypeComplex:
                    DelComplexObject(a.par1, a.par2);
                    break;
                case kActTypePredmet:
                    if (panel)
                    {
                        panel->RemovePredmet(a.par1, a.par_i1);
                    }
                    break;
                case kActTypeKusok:
                    QueueDelKusok(a.par1, a.par2, a.par_i1);
                    break;
                case kActTypeInteractivePredmet:
                    DelInteractivePredmet(a.par1, a.par4, a.par2, a.par3);
                    break;
                default:
                    break;
            }
            break;
        case qorgame::LOGIC_VERB_RUN:
            switch (a.type)
            {
                case kActTypeEnd:
                    if (a.par1.empty() || ActNoCase(a.par1, L"Episode"))
                    {
                        qorgame::CountDown(ActSlot().LogicInfo.episodeEnd);
                    }
                    else
                    {
                        DecLevelEnd(a.par1, a.par2);
                    }
                    break;
                case kActTypeAction:
                {
                    const bool result =
                        RunLevelAction(a.par2, a.par3, a.par1, mode, nullptr, kActNoMatchFlags, nullptr);
                    return mode == kEpisodRunProbe ? result : true;
                }
                case kActTypeActionE:
                {
                    const bool result =
                        RunLevelActionChecked(a.par2, a.par3, a.par1, mode, nullptr, kActNoMatchFlags, nullptr);
                    return mode == kEpisodRunProbe ? result : true;
                }
                case kActTypeRegion:
                    OpenLevel(a.par1, qorgame::Vec3f(a.par_f1, a.par_f2, a.par_f3), a.par1, L"");
                    break;
                case kActTypeBeg:
                    if (!a.par1.empty())
                    {
                        DecLevelBeg(a.par1, a.par2);
                    }
                    break;
                case kActTypeRolik:
                    SetTempRolik(a.par1, false, false);
                    break;
                case kActTypeAmbientSound:
                    if (!quiet)
                    {
                        AddAmbientSound(a.par1, ActVolume(a), a.par_f1, a.par_i2 != 0, a.par_f2, a.par_f3);
                    }
                    break;
                case kActTypeSound:
                    if (!quiet)
                    {
                        AddSound(a.par1, ActVolume(a), a.par_f1, a.par_i2 == 1);
                    }
                    break;
                case kActTypeMusik:
                    if (!quiet)
                    {
                        AddGlobalAmbientSound(a.par1, ActVolume(a), a.par_f1, a.par_i2 != 0, a.par_f2, a.par_f3);
                    }
                    break;
                case kActTypeMusic:
                    if (!quiet)
                    {
                        PlayMusic(a.par1);
                    }
                    break;
                case kActTypeBackMainMenu:
                    ActStartBackToMenus();
                    break;
                case kActTypeLoadPackage:
                    if (!a.par1.empty())
                    {
                        ActSlot().WaitingAction2 = L"a_after_loading_package_" + a.par1;
                        if (GetLogicGameLink() != nullptr)
                        {
                            ActSlot().AddLoadedPackage(a.par1);
                            qorgame::GetCurrentPlayer().AddActivePackage(a.par1);
                        }
                    }
                    break;
                default:
                    break;
            }
            break;
        case qorgame::LOGIC_VERB_CURSOR:
            if (!panel)
            {
                break;
            }
            if (a.type == kActTypePredmet && ActNoCase(a.par1, L"Clear"))
            {
                panel->ClearHeldItem(a.par_i1);
            }
            else if (a.type == kActTypeSetType)
            {
                panel->SetItemType(a.par1);
            }
            else if (a.type == kActTypeSetPredmet)
            {
                if (a.par1.empty())
                {
                    panel->ClearHeldItem(0);
                }
                else
                {
                    panel->PutItemInHand(a.par1);
                }
            }
            break;
        case qorgame::LOGIC_VERB_UPDATE:
            if (a.type == kActTypeObjTri)
            {
                SetTriangleUpdate(a.par2, a.par3, a.par1, a.par_i1 != 0);
            }
            else if (a.type == kActTypeObj)
            {
                SetObjectUpdate(a.par2, a.par3, a.par1, a.par_i1 != 0);
            }
            else if (a.type == kActTypeMusic)
            {
                SetMusicVolume(a.par_f1, a.par_f2);
            }
            break;
        case qorgame::LOGIC_VERB_VISIBLE_MASK:
            if (a.type == kActTypeObjTri)
            {
                SetTriangleVisibleMask(a.par2, a.par3, a.par1, a.par_i1 != 0, a.par_i2, a.par_i3);
            }
            else if (a.type == kActTypeObj)
            {
                SetObjectVisibleMask(a.par3, a.par4, a.par1, a.par_i1 != 0, a.par2, a.par_i2 != 0, a.par_i3, a.par_i4);
            }
            break;
        case qorgame::LOGIC_VERB_STOP:
            if (a.type == kActTypeAmbientSound && !quiet)
            {
                DelAmbientSound(a.par1, a.par_f1);
            }
            else if (a.type == kActTypeMusik && !quiet)
            {
                DelGlobalAmbientSound(a.par1, a.par_f1);
            }
            else if (a.type == kActTypeMusic)
            {
                StopMusic(a.par_f1, true);
            }
            break;
        case qorgame::LOGIC_VERB_RENDER_2D:
            if (a.type == kActTypeObj)
            {
                SetObjectRender2D(a.par2, a.par3, a.par1, a.par_i1 != 0);
            }
            break;
        case qorgame::LOGIC_VERB_TOP_RENDER:
            if (a.type == kActTypeObj)
            {
                SetObjectTopRender(a.par2, a.par3, a.par1, a.par_i1);
            }
            break;
        case qorgame::LOGIC_VERB_SET_TEXT_TIPS:
            if (a.type == kActTypeSimple)
            {
                SetValueText(a.par1, a.par2, a.key_tips);
            }
            else if (a.type == kActTypeComplex)
            {
                SetSadanieText(a.par1, a.par2, a.key_tips);
            }
            else if (a.type == kActTypeKusok)
            {
                SetKusokText(a.par1, a.par2, a.par_i1, a.key_tips);
            }
            break;
        default:
            break;
    }
    return true;
}
