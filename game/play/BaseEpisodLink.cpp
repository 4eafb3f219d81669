// The scene framework's episode link: the names the scenes call the episode by, each handed to the episode operation
// of the same behaviour.

#include "play/BaseEpisod.h"
#include "scene/BaseLevel.h"

int32_t CBaseEpisod::GetActiveScenePlace(const std::wstring& name)
{
    return GetActiveLevelIndex(name);
}

int32_t CBaseEpisod::GetActiveSceneRegionType(const std::wstring& name)
{
    CBaseLevel* level = FindActiveLevel(name);
    return level != nullptr ? level->GetRegionType() : 0;
}

void CBaseEpisod::SetObjectVisibleInScene(const std::wstring& scene, const std::wstring& subScene,
                                          const std::wstring& name, bool flag, const std::wstring& effect, bool reload)
{
    SetObjectVisible(scene, subScene, name, flag, effect, reload);
}

void CBaseEpisod::SetTriangleVisibleInScene(const std::wstring& scene, const std::wstring& subScene,
                                            const std::wstring& name, bool value)
{
    SetTriangleVisible(scene, subScene, name, value);
}

void CBaseEpisod::SetObjectVisibleMaskInScene(const std::wstring& scene, const std::wstring& subScene,
                                              const std::wstring& prefix, bool flag, const std::wstring& effect,
                                              bool reload, int32_t first, int32_t last)
{
    SetObjectVisibleMask(scene, subScene, prefix, flag, effect, reload, first, last);
}

void CBaseEpisod::SetTriangleVisibleMaskInScene(const std::wstring& scene, const std::wstring& subScene,
                                                const std::wstring& prefix, bool value, int32_t first, int32_t last)
{
    SetTriangleVisibleMask(scene, subScene, prefix, value, first, last);
}

void CBaseEpisod::SetObjectUpdateInScene(const std::wstring& scene, const std::wstring& subScene,
                                         const std::wstring& name, bool value)
{
    SetObjectUpdate(scene, subScene, name, value);
}

void CBaseEpisod::SetTriangleUpdateInScene(const std::wstring& scene, const std::wstring& subScene,
                                           const std::wstring& name, bool value)
{
    SetTriangleUpdate(scene, subScene, name, value);
}

void CBaseEpisod::SetObjectRender2DInScene(const std::wstring& scene, const std::wstring& subScene,
                                           const std::wstring& name, bool value)
{
    SetObjectRender2D(scene, subScene, name, value);
}

void CBaseEpisod::SetObjectTopRenderInScene(const std::wstring& scene, const std::wstring& subScene,
                                            const std::wstring& name, int32_t mode)
{
    SetObjectTopRender(scene, subScene, name, mode);
}

bool CBaseEpisod::IsObjectUpdateInScene(const std::wstring& scene, const std::wstring& subScene,
                                        const std::wstring& name)
{
    return IsObjectUpdate(scene, subScene, name);
}

bool CBaseEpisod::IsTriangleUpdateInScene(const std::wstring& scene, const std::wstring& subScene,
                                          const std::wstring& name)
{
    return IsTriangleUpdate(scene, subScene, name);
}

bool CBaseEpisod::IsObjectVisibleInScene(const std::wstring& scene, const std::wstring& subScene,
                                         const std::wstring& name)
{
    return IsObjectVisible(scene, subScene, name);
}

bool CBaseEpisod::IsTriangleVisibleInScene(const std::wstring& scene, const std::wstring& subScene,
                                           const std::wstring& name)
{
    return IsTriangleVisible(scene, subScene, name);
}

bool CBaseEpisod::IsSimpleTaskVisible(const std::wstring& group, const std::wstring& name)
{
    return IsSimpleVisible(group, name);
}

bool CBaseEpisod::IsComplexTaskVisible(const std::wstring& group, const std::wstring& name)
{
    return IsComplexVisible(group, name);
}

bool CBaseEpisod::IsSimpleTaskOpen(const std::wstring& group, const std::wstring& name)
{
    return IsSimpleOpen(group, name);
}

bool CBaseEpisod::IsComplexTaskOpen(const std::wstring& group, const std::wstring& name)
{
    return IsComplexOpen(group, name);
}

bool CBaseEpisod::IsSimpleTaskDone(const std::wstring& group, const std::wstring& name)
{
    return IsSimpleDone(group, name);
}

bool CBaseEpisod::IsComplexTaskDone(const std::wstring& group, const std::wstring& name)
{
    return IsComplexDone(group, name);
}

bool CBaseEpisod::IsPieceOpen(const std::wstring& group, const std::wstring& name, int32_t piece)
{
    return IsKusokOpen(group, name, piece);
}

bool CBaseEpisod::CountRestPieces(const std::wstring& group, const std::wstring& name, int32_t number)
{
    return CountRestKus(group, name, number);
}

bool CBaseEpisod::IsInTaskList(const std::wstring& group, const std::wstring& name)
{
    return IsHogItemOpen(group, name);
}

void CBaseEpisod::FadeMusic(float level, float seconds)
{
    SetMusicVolume(level, seconds);
}

void CBaseEpisod::RunPendingDeletions(int32_t mode)
{
    ProcessDelKusok(mode);
}

void CBaseEpisod::ShowItemMenu(const std::wstring& item, int32_t x, int32_t y, const std::wstring& menu, bool quiet)
{
    ShowAddedPredmet(item, x, y, menu, quiet);
}

bool CBaseEpisod::RunActionInScene(const std::wstring& scene, const std::wstring& subScene, const std::wstring& name,
                                   int32_t mode, const qorgame::SLogicAction* match, uint32_t mask,
                                   qorgame::SLogicAction* out)
{
    return RunLevelAction(scene, subScene, name, mode, match, mask, out);
}

bool CBaseEpisod::RunActionInScenePr(const std::wstring& scene, const std::wstring& subScene, const std::wstring& name,
                                     int32_t mode, const qorgame::SLogicAction* match, uint32_t mask,
                                     qorgame::SLogicAction* out)
{
    return RunLevelActionChecked(scene, subScene, name, mode, match, mask, out);
}

void CBaseEpisod::DecBeginCountInScene(const std::wstring& scene, const std::wstring& region)
{
    DecLevelBeg(scene, region);
}

void CBaseEpisod::DecActiveCountInScene(const std::wstring& scene, const std::wstring& region)
{
    DecLevelEnd(scene, region);
}

void CBaseEpisod::SetNamedValueInScene(const std::wstring& name, float value, const std::wstring& scene)
{
    SetLevelLoopSoundVolume(name, value, scene);
}

void CBaseEpisod::RemoveNamedValueInScene(const std::wstring& name, const std::wstring& scene)
{
    DelLevelLoopSound(name, scene);
}

void CBaseEpisod::StartCutScene(const std::wstring& name, bool flag1, bool flag2)
{
    SetTempRolik(name, flag1, flag2);
}

void CBaseEpisod::StopEpisodeSounds()
{
    StopGlobalAmbientSounds();
}

void CBaseEpisod::StopMusic(float fade)
{
    StopMusic(fade, false);
}

void CBaseEpisod::AddSimpleTask(const std::wstring& group, const std::wstring& name, const std::wstring& keyTips,
                                const std::wstring& effect, bool reload, int32_t flag)
{
    AddSimpleObject(group, name, keyTips, effect, reload, flag);
}

void CBaseEpisod::DeleteSimpleTask(const std::wstring& group, const std::wstring& name)
{
    DelSimpleObject(group, name);
}

void CBaseEpisod::DeleteComplexTask(const std::wstring& group, const std::wstring& name)
{
    DelComplexObject(group, name);
}

void CBaseEpisod::DeleteComplexPiece(const std::wstring& group, const std::wstring& name, int32_t piece)
{
    QueueDelKusok(group, name, piece);
}

void CBaseEpisod::SetSimpleTaskTips(const std::wstring& group, const std::wstring& name, const std::wstring& key)
{
    SetValueText(group, name, key);
}

void CBaseEpisod::SetComplexTaskTips(const std::wstring& group, const std::wstring& name, const std::wstring& key)
{
    SetSadanieText(group, name, key);
}

void CBaseEpisod::SetPieceTips(const std::wstring& group, const std::wstring& name, int32_t piece,
                               const std::wstring& key)
{
    SetKusokText(group, name, piece, key);
}

void CBaseEpisod::AddPendingGift(const std::wstring& name, int32_t count, int32_t total)
{
    AddItemRecord(name, count, total);
}

bool CBaseEpisod::DeleteInteractivePredmet(const std::wstring& name, const std::wstring& second,
                                           const std::wstring& group, const std::wstring& scene)
{
    return DelInteractivePredmet(name, second, group, scene);
}

void CBaseEpisod::MarkSolved(const std::wstring& group, const std::wstring& name, qorgame::CBaseObject* model,
                             bool count)
{
    OnObjectFound(group, name, 0, count);
}

bool CBaseEpisod::TakeComplexPiece(const std::wstring& group, const std::wstring& name, int32_t number,
                                   CBaseBack* scene, qorgame::CBaseObject* model, bool count)
{
    // The scene and its model only locate the piece on screen; the panel's two numbers are not known here.
    return OnKusokFound(group, name, number, 0, 0, count);
}

bool CBaseEpisod::CanTakePiece(const std::wstring& group, const std::wstring& name, int32_t number)
{
    return false;
}

std::wstring CBaseEpisod::GetTopLevelName()
{
    CBaseLevel* top = GetTopLevel();
    return top != nullptr ? std::wstring(top->GetName()) : std::wstring();
}

bool CBaseEpisod::OpenRegion(const std::wstring& name, const qorgame::Vec3f& point, const std::wstring& region,
                             const std::wstring& extra)
{
    return OpenLevel(name, point, region, extra);
}
