// Seeds of the episodecache target: the cache the game writes for the target's episode, the same cache with a top
// time three seconds off, with a damaged group count, and cut short.
#include <filesystem>
#include <string>

#include "episodecache/EpisodeCacheFiles.h"
#include "play/Logic.h"
#include "support/SeedWriter.h"
#include "support/TempDir.h"

void qorfuzz::MakeSeeds(CSeedWriter& seeds)
{
    if (!WriteEpisodeCacheFiles())
    {
        return;
    }
    MountEpisodeCacheFiles();
    {
        CLogic logic;
        logic.m_GamePart = 1;
        logic.LoadEpisodes(L"logic\\logic.xml", true);
    }
    std::string cache = qortest::ReadFileBytes(ScratchDir() + "/user/tempdata/ep/top.dat");
    EndInput();
    if (cache.size() < 16)
    {
        return;
    }
    seeds.Add("cache", cache);
    std::string late = cache;
    late[0] = static_cast<char>(static_cast<unsigned char>(late[0]) + 3);
    seeds.Add("late", late);
    std::string damaged = cache;
    damaged[damaged.size() / 2] = '\x7f';
    seeds.Add("damaged", damaged);
    seeds.Add("cut", cache.substr(0, cache.size() / 3));
    seeds.Add("time-only", cache.substr(0, 8));
}
