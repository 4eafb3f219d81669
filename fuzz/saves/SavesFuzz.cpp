// The save records, the save file and the save folder: the first byte picks the reader (its remainder by 4: 0 an
// object-values list, 1 a scene record with its regions, 2 a whole save file through the head check and the profile
// reader, each read from an in-memory engine file; 3 a save folder). A record or profile that reads is written, read
// again and written again: the second read must succeed and both writes must give the same bytes (a save file's but
// for its save time). For a folder, the rest of the input is cut into a ".dat" (its length in the next two bytes),
// its ".olds" (likewise) and the marker, written into a scratch save root; the player manager loads the folder and
// sets aside what it queued.
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <vector>

#include "files/FieldStream.h"
#include "files/MemoryFile.h"
#include "saves/BackSaveInfo.h"
#include "saves/BasePlayers.h"
#include "resources/BaseResourcesManager.h"
#include "support/FuzzSupport.h"

namespace
{

using namespace qorgame;

bool WriteRecord(const SBaseSaveInfo& info, qorfile::CFieldWriter& writer)
{
    return info.Write(writer);
}

bool WriteRecord(const SBackSaveInfo& info, qorfile::CFieldWriter& writer)
{
    return WriteBackSaveInfo(info, writer);
}

// Equal as records, counting a NaN float as equal to itself: the bytes decide.
template <class Record> void ReadWriteRead(const std::vector<uint8_t>& bytes)
{
    Record record;
    if (!record.Read(std::make_shared<qorfile::CMemoryFile>(bytes)))
    {
        return;
    }
    qorfile::CFieldWriter first;
    if (!WriteRecord(record, first))
    {
        std::abort();
    }
    Record again;
    qorfile::CFieldWriter second;
    if (!again.Read(std::make_shared<qorfile::CMemoryFile>(first.Bytes())) || !WriteRecord(again, second) ||
        first.Bytes() != second.Bytes())
    {
        std::abort();
    }
}

std::vector<uint8_t> WriteProfile(const SInfoPlayer& player)
{
    auto file = std::make_shared<qorfile::CMemoryFile>();
    if (!CBasePlayers::WritePlayer(player, file))
    {
        std::abort();
    }
    return file->GetBytes();
}

void ReadWriteReadProfile(const std::vector<uint8_t>& bytes)
{
    auto file = std::make_shared<qorfile::CMemoryFile>(bytes);
    const bool validHead = CBasePlayers::IsValidPlayerFile(file);
    SInfoPlayer player;
    if (!CBasePlayers::ReadPlayer(player, file))
    {
        return;
    }
    // A file that reads has a valid head; a profile without a name is never written.
    if (!validHead)
    {
        std::abort();
    }
    if (player.Name.empty())
    {
        return;
    }
    const std::vector<uint8_t> first = WriteProfile(player);
    SInfoPlayer again;
    if (!CBasePlayers::ReadPlayer(again, std::make_shared<qorfile::CMemoryFile>(first)))
    {
        std::abort();
    }
    const std::vector<uint8_t> second = WriteProfile(again);
    if (first.size() != second.size() || first.size() < 4 ||
        !std::equal(first.begin(), first.end() - 4, second.begin()))
    {
        std::abort();
    }
}

size_t TakeLength(qorfuzz::CInput& input)
{
    const size_t low = input.Byte();
    return low | static_cast<size_t>(input.Byte()) << 8;
}

void LoadFolder(qorfuzz::CInput& input)
{
    const std::string dat = input.Take(TakeLength(input));
    const std::string olds = input.Take(TakeLength(input));
    const std::string marker = input.Rest();
    std::filesystem::remove_all(qorfuzz::ScratchDir() + "/root");
    qorfuzz::WriteScratch("root/save/p.dat", dat);
    qorfuzz::WriteScratch("root/save/p.dat.olds", olds);
    qorfuzz::WriteScratch("root/save/last_operation.idat", marker);
    qorfile::CGlobalResourcesManagerGetInstance()->SetRootSavePath(qorfuzz::ScratchPath("root").c_str());
    CBasePlayers manager;
    manager.LoadPlayers();
    manager.DeletePendingPlayerFiles();
    // A profile that loaded came from a copy that reads.
    if (manager.GetPlayerCount() > 1)
    {
        std::abort();
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    qorfuzz::CInput input(data, size);
    const uint8_t pick = input.Byte();
    if (pick % 4 == 3)
    {
        LoadFolder(input);
        qorfuzz::EndInput();
        return 0;
    }
    const std::string rest = input.Rest();
    const std::vector<uint8_t> bytes(rest.begin(), rest.end());
    switch (pick % 4)
    {
        case 0:
            ReadWriteRead<SBaseSaveInfo>(bytes);
            break;
        case 1:
            ReadWriteRead<SBackSaveInfo>(bytes);
            break;
        default:
            ReadWriteReadProfile(bytes);
            break;
    }
    qorfuzz::EndInput();
    return 0;
}
