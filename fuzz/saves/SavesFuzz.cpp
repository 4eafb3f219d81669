// The save records as the save file holds them: the first byte picks the reader (even: an object-values list,
// odd: a scene record with its regions) and the rest of the input is read as an in-memory engine file. A record that
// reads is written, read again and compared: both must be equal, and both writes must give the same bytes.
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <vector>

#include "files/FieldStream.h"
#include "files/MemoryFile.h"
#include "saves/BackSaveInfo.h"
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

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    qorfuzz::CInput input(data, size);
    const uint8_t pick = input.Byte();
    const std::string rest = input.Rest();
    const std::vector<uint8_t> bytes(rest.begin(), rest.end());
    if (pick % 2 == 0)
    {
        ReadWriteRead<SBaseSaveInfo>(bytes);
    }
    else
    {
        ReadWriteRead<SBackSaveInfo>(bytes);
    }
    qorfuzz::EndInput();
    return 0;
}
