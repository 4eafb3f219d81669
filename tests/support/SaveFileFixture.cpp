#include "SaveFileFixture.h"

#include "files/FieldStream.h"
#include "logic/WideStringStream.h"

namespace qortest
{

namespace
{
using namespace qorgame;

class CHandWriter
{
public:
    void I32(int32_t v) { m_w.WriteI32(v); }
    void F32(float v) { m_w.WriteF32(v); }
    void Byte(uint8_t v) { m_w.WriteU8(v); }
    void Text(const std::wstring& text) { WriteWString(m_w, text); }
    template <class List> void Texts(const List& texts)
    {
        I32(static_cast<int32_t>(texts.size()));
        for (const std::wstring& text : texts)
        {
            Text(text);
        }
    }
    void Tasks(const std::vector<STaskSave>& tasks)
    {
        I32(static_cast<int32_t>(tasks.size()));
        for (const STaskSave& task : tasks)
        {
            Text(task.Name);
            I32(task.Value);
        }
    }
    qorfile::CFieldWriter& Raw() { return m_w; }

private:
    qorfile::CFieldWriter m_w;
};

void WriteRecord(CHandWriter& w, const SEpisodeSaveInfo& r, int version, std::optional<int32_t> predmetCount)
{
    w.Text(r.StepName);
    w.Text(r.EpisodeName);
    w.I32(static_cast<int32_t>(r.PendingPredmets.size()));
    for (const SPendingPredmet& p : r.PendingPredmets)
    {
        w.Text(p.Name);
        w.I32(p.Value1);
        w.I32(p.Value2);
        w.Text(p.SceneName);
    }
    w.Text(r.WaitingAction1);
    w.Text(r.WaitingAction2);
    w.Text(r.WaitingAction3);
    r.LogicInfo.Write(w.Raw());
    w.I32(static_cast<int32_t>(r.BackSaves.size()));
    for (const auto& [scene, info] : r.BackSaves)
    {
        w.Text(scene);
        WriteBackSaveInfo(info, w.Raw());
    }
    w.I32(static_cast<int32_t>(r.GlobalSaves.size()));
    for (const auto& [name, info] : r.GlobalSaves)
    {
        w.Text(name);
        info.Write(w.Raw());
    }
    w.I32(predmetCount.value_or(static_cast<int32_t>(r.Predmets.size())));
    for (const SPredmetSave& p : r.Predmets)
    {
        w.Text(p.Name);
        w.I32(p.Count);
        w.I32(p.Total);
    }
    w.Texts(r.DnevnikPages);
    w.I32(r.DnevnikPage);
    w.Texts(r.BookPages);
    w.I32(r.BookPage);
    w.I32(static_cast<int32_t>(r.MapLevels.size()));
    for (const SMapLevel& level : r.MapLevels)
    {
        w.Text(level.Name);
        w.I32(level.State);
    }
    w.Text(r.MapLocation);
    w.Text(r.TempRolikName);
    w.I32(r.MusicIndex);
    w.F32(r.MusicVolume);
    w.F32(r.MusicTime);
    w.Byte(r.MapEnabled);
    w.Byte(r.DnevnikEnabled);
    w.Tasks(r.TaskList);
    w.I32(static_cast<int32_t>(r.TaskGroups.size()));
    for (const auto& [key, tasks] : r.TaskGroups)
    {
        w.Text(key);
        w.Tasks(tasks);
    }
    w.Texts(r.HelpMessages);
    w.I32(static_cast<int32_t>(r.NamedCounts.size()));
    for (const auto& [key, value] : r.NamedCounts)
    {
        w.Text(key);
        w.I32(value);
    }
    w.I32(static_cast<int32_t>(r.SosedList.size()));
    for (const SSosedInfo& s : r.SosedList)
    {
        w.Text(s.Name);
        w.Text(s.Param1);
        w.Text(s.Param2);
        w.I32(s.Value);
    }
    w.I32(r.SlotReserved);
    if (version >= 3)
    {
        w.Texts(r.LoadedPackages);
    }
}
} // namespace

std::vector<uint8_t> SaveFileBytes(const SInfoPlayer& p, int version, const SSaveFileDamage& damage)
{
    CHandWriter w;
    w.I32(damage.version.value_or(version));
    w.I32(0);
    for (const SEpisodeSaveInfo& r : p.Episodes)
    {
        w.I32(r.ProgressCount);
        w.I32(r.CompletionCount);
    }
    w.Text(p.Name);
    for (size_t i = 0; i < p.Episodes.size(); ++i)
    {
        WriteRecord(w, p.Episodes[i], version, i == 0 ? damage.predmetCount : std::nullopt);
    }
    w.I32(p.HintTutorial);
    w.I32(p.CursorWindows);
    w.F32(p.SoundVolume);
    w.F32(p.EffectVolume);
    w.F32(p.MusikVolume);
    w.F32(p.VoiceoverVolume);
    w.I32(p.ScreenWidth);
    w.I32(p.ScreenHeight);
    w.Byte(p.ScreenReserved);
    w.Byte(p.FullScreen);
    w.Byte(p.MagicMachineShown);
    w.Byte(p.GameCompleted);
    w.I32(static_cast<int32_t>(p.Achievements.size()));
    for (int32_t id : p.Achievements)
    {
        w.I32(id);
    }
    for (const SAchievementCounter& c : p.AchievementCounters)
    {
        w.I32(c.Value);
        w.Byte(c.Reached);
    }
    const SDifficultyInfo& d = p.Difficulty;
    w.I32(d.Level);
    for (bool flag : {d.Tutor, d.Map, d.Morph, d.MorphHover, d.ItemGlow, d.Sparkle, d.Hog, d.Hint, d.Skip})
    {
        w.Byte(flag);
    }
    w.I32(d.HintTime);
    w.I32(d.SkipTime);
    w.Byte(p.ReservedFlag2);
    w.Byte(p.ReservedFlag3);
    w.I32(p.Reserved);
    w.I32(p.ExtrasCounter);
    w.Byte(p.ReservedFlag1);
    for (bool flag : p.TipFlags)
    {
        w.Byte(flag);
    }
    w.F32(p.HintTimeA);
    w.F32(p.HintTimeB);
    w.I32(p.ActionCounter);
    for (bool flag : p.StepFlags)
    {
        w.Byte(flag);
    }
    w.I32(p.StepCount);
    w.I32(p.QuickPlay);
    for (float timer : p.HintRecharge)
    {
        w.F32(timer);
    }
    w.Byte(p.PartFinished);
    w.I32(damage.currentEpisode.value_or(p.CurrentEpisode));
    w.I32(p.FinishState1);
    w.I32(p.FinishState2);
    w.I32(p.ExtrasIndex);
    w.Byte(p.PanelFlag);
    w.F32(p.Time);
    w.F32(p.PartTime);
    w.F32(p.GlobalTime);
    w.Byte(p.MenuFlag);
    w.I32(static_cast<int32_t>(p.ParrentList.size()));
    for (const SParrentPair& pair : p.ParrentList)
    {
        w.Text(pair.Key);
        w.Text(pair.Value);
    }
    w.Raw().WriteI64(p.LastTime);
    w.Raw().WriteI64(p.CreatedTime);
    w.Text(p.PredmetMenuName);
    w.Texts(p.PlayedMiniGames);
    w.Texts(p.CollectionItems);
    w.Texts(p.MorphItems);
    w.Texts(p.BonusMiniGames);
    w.Texts(p.BonusPuzzles);
    w.Texts(p.PlayedRoliki);
    w.I32(p.SceneMode);
    if (version >= 2)
    {
        w.Texts(p.Markers);
    }
    w.Raw().WriteU32(kFixtureSaveTime);

    std::vector<uint8_t> bytes = w.Raw().Bytes();
    const auto fileSize = static_cast<uint32_t>(damage.fileSize.value_or(static_cast<int32_t>(bytes.size())));
    for (size_t i = 0; i < 4; ++i)
    {
        bytes[4 + i] = static_cast<uint8_t>(fileSize >> (8 * i));
    }
    if (damage.cutLength && *damage.cutLength < bytes.size())
    {
        bytes.resize(*damage.cutLength);
    }
    return bytes;
}

} // namespace qortest
