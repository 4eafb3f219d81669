#include "LogicFixture.h"

#include "files/FieldStream.h"

namespace qortest
{

using namespace qorgame;

SLogicAction SampleAction(int seed)
{
    SLogicAction action;
    action.verb = seed % 16;
    action.type = seed % 70;
    action.par1 = L"p1_" + std::to_wstring(seed);
    action.par2 = L"p2_" + std::to_wstring(seed);
    action.par3 = L"p3_" + std::to_wstring(seed);
    action.par4 = L"p4_" + std::to_wstring(seed);
    action.par5 = L"p5_" + std::to_wstring(seed);
    action.par_i1 = seed + 1;
    action.par_i2 = seed + 2;
    action.par_i3 = -seed - 3;
    action.par_i4 = seed * 1000;
    action.par_f1 = 0.5f + seed;
    action.par_f2 = 1.25f + seed;
    action.par_f3 = -2.0f - seed;
    action.par_f4 = 1e-3f * seed;
    action.delay = 3.75f + seed;
    action.time = 2.0f + seed;
    action.time2 = 0.25f * seed;
    action.key_tips = L"tip_" + std::to_wstring(seed);
    action.DoNotStopHint = seed % 2 == 1;
    return action;
}

SLogicActionGroup SampleGroup(const std::wstring& name)
{
    SLogicActionGroup group;
    group.Name = name;
    group.Ref = 3;
    group.Ret = 0;
    group.actions = {SampleAction(1), SampleAction(2)};
    SLogicIf first;
    first.isOr = 1;
    first.Ret = 7;
    SLogicCondition condition;
    condition.op = 4;
    condition.kind = 5;
    condition.par1 = L"c1";
    condition.par5 = L"c5";
    condition.par_i1 = 9;
    first.conditions = {condition, SLogicCondition()};
    first.actions = {SampleAction(3)};
    SLogicIf second;
    second.actions = {SampleAction(4), SampleAction(5)};
    group.ifs = {first, second};
    return group;
}

SLogicActionTables SampleTables()
{
    auto runCounted = [](std::initializer_list<std::pair<const wchar_t*, int32_t>> groups)
    {
        SLogicActionMap map;
        for (const auto& [name, ref] : groups)
        {
            SLogicActionGroup group;
            group.Name = name;
            group.Ref = ref;
            map.emplace(name, group);
        }
        return map;
    };
    SLogicActionTables tables;
    tables.actions = runCounted({{L"start", 1}, {L"mc_door", 0}, {L"gpanel_mc_map_diary", 5}});
    SLogicBackActions hall;
    hall.actions = runCounted({{L"beg_hall", 2}});
    hall.regions.emplace(L"z_box", runCounted({{L"open_box", 4}, {L"take_key", -1}}));
    hall.regions.emplace(L"z_empty", SLogicActionMap());
    tables.backs.emplace(L"hall", hall);
    tables.backs.emplace(L"cellar", SLogicBackActions());
    tables.regions.emplace(L"global_map", runCounted({{L"show", 6}}));
    return tables;
}

SLogicSadanie SampleSadanie(const std::wstring& name)
{
    SLogicSadanie task;
    task.Name = name;
    task.state = 1;
    task.flag = true;
    task.mark = 0xA5;
    for (int32_t number = 1; number <= 3; ++number)
    {
        SLogicSadanieKusok piece;
        piece.number = number;
        piece.active = true;
        piece.value = number * 10;
        const std::wstring pieceName = name + L"_piece" + std::to_wstring(number);
        std::copy(pieceName.begin(), pieceName.end(), piece.Name);
        task.kuski.push_back(piece);
    }
    task.text = L"text of " + name;
    task.names = {name + L"_a", name + L"_b"};
    return task;
}

SLogicInfo SampleLogicInfo()
{
    SLogicInfo info;
    info.episode = L"episode_1";
    info.currentBack = L"hall";
    info.hogFlag = true;
    info.flag2 = true;
    info.value = 2.5f;
    info.episodeEnd = 4;
    SLogicBackCounter hall;
    hall.End = 3;
    hall.Beg = 1;
    hall.regions.emplace(L"z_box", SLogicCounter{2, 1, L""});
    hall.regions.emplace(L"z_door", SLogicCounter{0, 0, L""});
    info.backCounters.emplace(L"hall", hall);
    info.backCounters.emplace(L"cellar", SLogicBackCounter{1, 0, {}, L""});
    info.regionCounters.emplace(L"global_map", SLogicCounter{5, 1, L""});
    info.SetValue(L"find", L"key", 3);
    info.SetValue(L"find", L"Key", 1);
    info.PutValue(L"push", SLogicValue{L"stone", 1, L"with text", 7, {L"a", L"b\U0001F600"}});
    info.SetValue(L"emptied", L"gone", 1);
    info.DeleteValue(L"emptied", L"gone");
    info.AddSadanie(L"hog", SampleSadanie(L"hog_hall"));
    info.AddSadanie(L"hog", SampleSadanie(L"hog_cellar"));
    info.AddSadanie(L"push", SampleSadanie(L"lever"));
    info.tables = SampleTables();
    return info;
}

std::vector<uint8_t> LogicInfoBytes(const SLogicInfo& info)
{
    qorfile::CFieldWriter writer;
    info.Write(writer);
    return writer.Bytes();
}

std::vector<uint8_t> RunCountBytes(const SLogicActionTables& tables)
{
    qorfile::CFieldWriter writer;
    tables.WriteRunCounts(writer);
    return writer.Bytes();
}

std::vector<uint8_t> ActionGroupsBytes(const SLogicActionMap& map)
{
    qorfile::CFieldWriter writer;
    WriteActionGroups(map, writer);
    return writer.Bytes();
}

std::vector<uint8_t> SadanieListBytes(const SLogicSadanieList& list)
{
    qorfile::CFieldWriter writer;
    WriteSadanieList(list, writer);
    return writer.Bytes();
}

} // namespace qortest
