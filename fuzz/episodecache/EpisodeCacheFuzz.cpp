// The binary episode cache: the input is a ".dat" shipped beside a small episode XML and its includes, whose
// modification times match the ones the seeds were made with. The episode list is read with the cache switch off
// (the shipped cache trusted as it is), then with it on (times checked, a stale or damaged cache deleted, changed
// files read again, the per-user cache written). Every episode filed is written to memory, read back and written
// again: both writes must agree.
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "episodecache/EpisodeCacheFiles.h"
#include "files/FieldStream.h"
#include "play/Logic.h"

namespace
{

void EpisodeCacheRoundTrip(CLogic& logic)
{
    for (const auto& entry : logic.m_Episodes)
    {
        qorfile::CFieldWriter first;
        if (!logic.WriteEpisode(first, entry.second.get()))
        {
            continue;
        }
        SEpisodInfo copy;
        bool reloaded = false;
        qorfile::CFieldReader reader(first.Bytes().data(), first.Bytes().size());
        if (!logic.ReadEpisode(reader, &copy, reloaded, false))
        {
            std::abort();
        }
        qorfile::CFieldWriter second;
        if (!logic.WriteEpisode(second, &copy) || second.Bytes() != first.Bytes())
        {
            std::abort();
        }
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    std::filesystem::remove_all(qorfuzz::ScratchDir() + "/user");
    if (!qorfuzz::WriteEpisodeCacheFiles() ||
        qorfuzz::WriteScratch("data/ep/top.dat", std::string(reinterpret_cast<const char*>(data), size)).empty())
    {
        return 0;
    }
    qorfuzz::MountEpisodeCacheFiles();
    for (const bool cacheSwitch : {false, true})
    {
        CLogic logic;
        logic.m_GamePart = 1;
        logic.LoadEpisodes(L"logic\\logic.xml", cacheSwitch);
        EpisodeCacheRoundTrip(logic);
    }
    qorfuzz::EndInput();
    return 0;
}
