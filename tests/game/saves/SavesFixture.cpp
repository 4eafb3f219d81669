#include "SavesFixture.h"

#include "files/FieldStream.h"

namespace qortest
{

using namespace qorgame;

SBaseSaveInfo SampleBaseSaveInfo()
{
    SBaseSaveInfo info;
    info.SetVisible(L"door", nullptr, true);
    info.SetState(L"door", nullptr, 3);
    info.SetInt(L"door", nullptr, -7);
    info.SetFloat(L"door", nullptr, 0.5f);
    info.SetPosition(L"door", nullptr, qormath::Vec3<float>(1.0f, 2.0f, 3.0f));
    info.SetTopRender(L"door", nullptr, 2);
    info.AddListItem(L"door", nullptr, 5);
    info.AddListItem(L"door", nullptr, -1);
    info.SetActive(nullptr, L"lamp\U0001F600", false);
    return info;
}

SBackSaveInfo SampleBackSaveInfo()
{
    SBackSaveInfo info;
    info.SceneValues = SampleBaseSaveInfo();
    info.SetUpdateInRegion(L"z_box", L"lid", nullptr, true);
    info.SetRender2DInRegion(L"z_box", L"key", nullptr, true);
    info.HasValueInRegion(L"z_empty", L"none", nullptr);
    return info;
}

void FillEpisodeSaveInfo(SEpisodeSaveInfo& record, int seed)
{
    const std::wstring s = std::to_wstring(seed);
    const std::wstring wide = L"\U0001F332" + s;
    record.StepName = L"step" + s;
    record.EpisodeName = L"episode" + wide;
    record.LogicInfo.episode = L"part" + s;
    record.LogicInfo.currentBack = L"back" + s;
    record.LogicInfo.SetValue(L"find", L"key" + s, 3);
    record.LogicInfo.SetValue(L"use", L"rope", seed);
    record.LogicInfo.regionCounters[L"z_box" + s].End = seed;
    record.NamedCounts[L"apples"] = seed;
    record.NamedCounts[L"pears" + wide] = -seed;
    record.BackSaves[L"b_hall" + s] = SampleBackSaveInfo();
    record.BackSaves[L"b_attic"].SetInt(L"clock", nullptr, seed);
    record.GlobalSaves[L"global"] = SampleBaseSaveInfo();
    record.GlobalSaves[L"other" + s].SetState(L"lamp", nullptr, 1);
    record.Predmets = {{L"key" + s, seed, seed + 1}, {wide, 0, 3}};
    record.PendingPredmets = {{L"coin", seed, -seed, L"b_hall"}, {wide, 7, 8, L""}};
    record.WaitingAction1 = L"a_one" + s;
    record.WaitingAction2 = L"a_after_loading_package_" + s;
    record.WaitingAction3 = wide;
    record.DnevnikPages = {L"page1", L"page" + wide};
    record.DnevnikPage = seed + 10;
    record.BookPages = {L"book" + s, L"book2"};
    record.BookPage = seed + 20;
    record.MapLocation = L"map" + s;
    record.TempRolikName = L"rolik" + s;
    record.TaskList = {{L"task" + s, seed}, {L"task2", 0}};
    record.TaskGroups[L"g1"] = {{L"t1", 1}, {L"t2" + wide, 2}};
    record.TaskGroups[L"g2" + s] = {{L"t3", seed}, {L"t4", -1}};
    record.HelpMessages = {L"help" + s, wide};
    record.SosedList = {{L"n" + s, L"p1", L"p2", seed}, {L"n" + s, L"", wide, -1}};
    record.MusicIndex = seed + 30;
    record.MusicVolume = 0.25f * static_cast<float>(seed);
    record.MusicTime = 1.5f * static_cast<float>(seed);
    record.MapEnabled = true;
    record.DnevnikEnabled = true;
    record.ProgressCount = seed + 40;
    record.CompletionCount = seed + 50;
    record.SlotReserved = seed + 60;
    record.MapLevels = {{L"level" + s, 2}, {L"level" + s, 5}};
    record.LoadedPackages = {L"pack" + s, L"pack" + wide};
}

SInfoPlayer SampleProfile(const std::wstring& name)
{
    SInfoPlayer player;
    player.Name = name;
    for (int i = 0; i < kEpisodeSaveCount; ++i)
    {
        FillEpisodeSaveInfo(player.Episodes[static_cast<size_t>(i)], i + 1);
    }
    player.StoreSlot0AsSlot3 = true;
    player.StoreSlot1AsSlot4 = true;
    player.SoundVolume = 0.1f;
    player.EffectVolume = 0.2f;
    player.MusikVolume = 0.3f;
    player.VoiceoverVolume = 0.4f;
    player.HintTutorial = 0;
    player.CursorWindows = 1;
    player.ScreenWidth = 1920;
    player.ScreenHeight = 1080;
    player.ScreenReserved = 9;
    player.FullScreen = true;
    player.GameCompleted = true;
    player.Achievements = {3, 17};
    player.Difficulty = {3, false, false, false, false, false, false, false, false, false, 61, 121};
    for (size_t i = 0; i < kAchievementCounterCount; ++i)
    {
        player.AchievementCounters[i] = {static_cast<int32_t>(i) + 1, i % 2 == 0};
    }
    player.ParrentList = {{L"Key", L"value"}, {L"\x0416", L"\U0001F600"}};
    player.ReservedFlag1 = 1;
    player.ExtrasCounter = 20;
    player.BonusMiniGames = {L"mg1", L"mg2"};
    player.BonusPuzzles = {L"pz1", L"pz\U0001F600"};
    player.MagicMachineShown = true;
    player.ReservedFlag2 = 1;
    player.ReservedFlag3 = 1;
    for (size_t i = 0; i < kTipFlagCount; ++i)
    {
        player.TipFlags[i] = true;
    }
    player.CollectionItems = {L"c1", L"c2"};
    player.MorphItems = {L"e8b5", L"e8b6"};
    player.HintTimeA = 12.5f;
    player.HintTimeB = 13.5f;
    player.ActionCounter = 77;
    player.StepFlags.fill(true);
    player.StepCount = 5;
    player.QuickPlay = false;
    player.HintRecharge = {1.0f, 2.0f, 3.0f};
    player.PartFinished = true;
    player.CurrentEpisode = 2;
    player.FinishState1 = 1;
    player.FinishState2 = 2;
    player.ExtrasIndex = 4;
    player.PanelFlag = false;
    player.Time = 100.5f;
    player.PartTime = 50.25f;
    player.GlobalTime = 1000.75f;
    player.CreatedTime = 0x1122334455LL;
    player.LastTime = 0x2233445566LL;
    player.PredmetMenuName = L"menu\U0001F600";
    player.MenuFlag = true;
    player.SaveCounter = 7;
    player.Reserved = 3;
    player.Markers = {L"m1", L"m2"};
    player.ActivePackages = {L"episode2", L"pack"};
    player.TempEpisodeName = L"rolik_1";
    player.PlayedMiniGames = {L"pm1", L"pm2"};
    player.PlayedRoliki = {L"r1", L"r2"};
    player.PauseTime = 12345;
    player.SceneMode = 2;
    return player;
}

std::vector<uint8_t> BaseSaveInfoBytes(const SBaseSaveInfo& info)
{
    qorfile::CFieldWriter writer;
    info.Write(writer);
    return writer.Bytes();
}

std::vector<uint8_t> BackSaveInfoBytes(const SBackSaveInfo& info)
{
    qorfile::CFieldWriter writer;
    WriteBackSaveInfo(info, writer);
    return writer.Bytes();
}

} // namespace qortest
