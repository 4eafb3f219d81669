// The logic's binary streams as the save file and the episode cache hold them: the first byte picks the reader
// (0 a whole logic record, 1 run-count action tables, 2 an action map in full form with its item tables, 3 a task
// list), and the rest of the input is read as an in-memory engine file. A record that reads is written, read again
// and written again: both writes must give the same bytes, so a reader and its writer agree on every field.
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <vector>

#include "files/FieldStream.h"
#include "files/MemoryFile.h"
#include "logic/LogicInfo.h"
#include "support/FuzzSupport.h"

namespace
{

using namespace qorgame;

template <class Record, class Read, class Write>
void ReadWriteRead(const std::vector<uint8_t>& bytes, Read&& read, Write&& write)
{
    Record record{};
    auto file = std::make_shared<qorfile::CMemoryFile>(bytes);
    if (!read(record, file))
    {
        return;
    }
    qorfile::CFieldWriter first;
    if (!write(record, first))
    {
        std::abort();
    }
    Record again{};
    auto copy = std::make_shared<qorfile::CMemoryFile>(first.Bytes());
    qorfile::CFieldWriter second;
    if (!read(again, copy) || !write(again, second) || first.Bytes() != second.Bytes())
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
    using File = std::shared_ptr<qorfile::CBaseFile>;
    switch (pick % 4)
    {
        case 0:
            ReadWriteRead<SLogicInfo>(
                bytes, [](SLogicInfo& r, const File& f) { return r.Read(f); },
                [](const SLogicInfo& r, qorfile::CFieldWriter& w) { return r.Write(w); });
            break;
        case 1:
            ReadWriteRead<SLogicActionTables>(
                bytes, [](SLogicActionTables& r, const File& f) { return r.ReadRunCounts(f); },
                [](const SLogicActionTables& r, qorfile::CFieldWriter& w) { return r.WriteRunCounts(w); });
            break;
        case 2:
            ReadWriteRead<SLogicActionMap>(
                bytes,
                [](SLogicActionMap& r, const File& f)
                {
                    SLogicPredmetInfo items;
                    return ReadActionGroups(r, f, &items);
                },
                [](const SLogicActionMap& r, qorfile::CFieldWriter& w) { return WriteActionGroups(r, w); });
            break;
        default:
            ReadWriteRead<SLogicSadanieList>(
                bytes, [](SLogicSadanieList& r, const File& f) { return ReadSadanieList(r, f); },
                [](const SLogicSadanieList& r, qorfile::CFieldWriter& w) { return WriteSadanieList(r, w); });
            break;
    }
    qorfuzz::EndInput();
    return 0;
}
