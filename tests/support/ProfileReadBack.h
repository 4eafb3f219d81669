#pragma once
// A profile taken through its file as the next start takes it: written by the game's writer into memory and read
// back by its reader, with every check the read makes. Shared by the tests that damage a profile in memory and must
// see what a start after it sees.

#include <memory>

#include "files/MemoryFile.h"
#include "saves/BasePlayers.h"
#include "saves/InfoPlayer.h"

namespace qortest
{

// `player` replaced by what its file reads back as; false when the write or the read fails.
inline bool ReadBackThroughItsFile(qorgame::SInfoPlayer& player)
{
    auto written = std::make_shared<qorfile::CMemoryFile>();
    if (!qorgame::CBasePlayers::WritePlayer(player, written))
    {
        return false;
    }
    return qorgame::CBasePlayers::ReadPlayer(player, std::make_shared<qorfile::CMemoryFile>(written->GetBytes()));
}

} // namespace qortest
