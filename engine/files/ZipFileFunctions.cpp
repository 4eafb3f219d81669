#include "files/ZipFileFunctions.h"

#include <algorithm>
#include <climits>
#include <cstring>
#include <vector>

#include "core/TextCase.h"
#include "core/TextConvert.h"
#include "files/BaseStreamFile.h"

namespace qorfile
{

namespace
{
// The library reads at most a few kilobytes at a time; larger requests are cut so the counts fit an unsigned.
constexpr uLong kMaxTransfer = 0x40000000;

unsigned OpenModeFor(int libraryMode)
{
    return FILE_OPEN_READ | ((libraryMode & ZLIB_FILEFUNC_MODE_WRITE) ? FILE_OPEN_WRITE : 0);
}

// ---- the disk-file set -------------------------------------------------------------------------------------------

voidpf ZCALLBACK DiskOpen(voidpf, const void* name, int mode)
{
    if (name == nullptr)
    {
        return nullptr;
    }
    auto file = std::make_unique<CBaseStreamFile>();
    if (!file->Open(static_cast<const wchar_t*>(name), OpenModeFor(mode)))
    {
        return nullptr;
    }
    return file.release();
}

voidpf ZCALLBACK DiskOpen32(voidpf, const char* name, int mode)
{
    if (name == nullptr)
    {
        return nullptr;
    }
    auto file = std::make_unique<CBaseStreamFile>();
    if (!file->Open(name, OpenModeFor(mode)))
    {
        return nullptr;
    }
    return file.release();
}

uLong ZCALLBACK DiskRead(voidpf, voidpf stream, void* buffer, uLong size)
{
    return static_cast<CBaseStreamFile*>(stream)->Read(buffer, 1, static_cast<unsigned>(std::min(size, kMaxTransfer)));
}

// ---- the pack set --------------------------------------------------------------------------------------------------
// A pack on disk read through a buffer of its own. The zip library reads the central directory a few bytes at a
// time and seeks before each record; served from the buffer, those reads cost neither a lock of the file nor a
// system call.
//
// The zip library refills its input a block at a time, up to what it takes for the member's compressed size; for a
// zip64 record it takes the 32-bit placeholder for that size and runs past the end of the file at the last
// members. The part past the end is given as zeros: a deflate stream ends before it, and the data of a well-formed
// pack end before its central directory, so only a damaged member ever reaches the zeros, where inflating or the
// CRC-32 check at its close fails.
struct SPackStream
{
    static constexpr size_t kBlockSize = 32 * 1024;

    // Two blocks of the file: opening a member reads its central directory record and then its local header, so
    // one block follows the directory and the other the members' data. The older one is refilled.
    struct SBlock
    {
        std::unique_ptr<uint8_t[]> bytes{new uint8_t[kBlockSize]};
        // The file's bytes [start, start + count) are in the block.
        int64_t start = 0;
        size_t count = 0;
        uint64_t lastUse = 0;
    };

    CBaseStreamFile file;
    SBlock blocks[2];
    uint64_t uses = 0;
    // Where the library reads next, where the file stands (-1 after a failed seek), and the file's size.
    int64_t position = 0;
    int64_t filePosition = 0;
    int64_t size = 0;

    // Reads from the file at `at`; the count read (0 at the end or on an error).
    size_t ReadFile(int64_t at, uint8_t* out, size_t count)
    {
        if (at != filePosition && file.Seek(at, 0) != 0)
        {
            filePosition = -1;
            return 0;
        }
        const size_t got = file.Read(out, 1, static_cast<unsigned>(count));
        filePosition = at + static_cast<int64_t>(got);
        return got;
    }

    // The block that holds the byte at `at`, or null.
    SBlock* Find(int64_t at)
    {
        for (SBlock& block : blocks)
        {
            if (at >= block.start && at < block.start + static_cast<int64_t>(block.count))
            {
                block.lastUse = ++uses;
                return &block;
            }
        }
        return nullptr;
    }

    // Fills the older block from `at`; false when nothing could be read.
    bool Fill(int64_t at)
    {
        SBlock& block = blocks[0].lastUse <= blocks[1].lastUse ? blocks[0] : blocks[1];
        block.start = at;
        block.count = ReadFile(at, block.bytes.get(), kBlockSize);
        block.lastUse = ++uses;
        return block.count > 0;
    }
};

voidpf ZCALLBACK PackOpen(voidpf, const void* name, int mode)
{
    if (name == nullptr || (mode & ZLIB_FILEFUNC_MODE_WRITE) != 0)
    {
        return nullptr;
    }
    auto stream = std::make_unique<SPackStream>();
    if (!stream->file.Open(static_cast<const wchar_t*>(name), FILE_OPEN_READ) || stream->file.Seek(0, 2) != 0)
    {
        return nullptr;
    }
    stream->size = stream->file.Tell();
    stream->filePosition = stream->size;
    return stream->size >= 0 ? stream.release() : nullptr;
}

uLong ZCALLBACK PackRead(voidpf, voidpf opaqueStream, void* buffer, uLong size)
{
    auto* stream = static_cast<SPackStream*>(opaqueStream);
    auto* out = static_cast<uint8_t*>(buffer);
    const size_t wanted = std::min(size, kMaxTransfer);
    size_t done = 0;
    while (done < wanted)
    {
        const int64_t at = stream->position;
        if (SPackStream::SBlock* block = stream->Find(at))
        {
            const size_t offset = static_cast<size_t>(at - block->start);
            const size_t n = std::min(wanted - done, block->count - offset);
            std::memcpy(out + done, block->bytes.get() + offset, n);
            done += n;
            stream->position += static_cast<int64_t>(n);
            continue;
        }
        if (at >= stream->size)
        {
            break;
        }
        if (wanted - done >= SPackStream::kBlockSize)
        {
            // Large reads (member data) go straight to the caller.
            const size_t got = stream->ReadFile(at, out + done, wanted - done);
            done += got;
            stream->position += static_cast<int64_t>(got);
            if (got == 0)
            {
                return done;
            }
        }
        else if (!stream->Fill(at))
        {
            // A read error before the end of the file stays a short read.
            return done;
        }
    }
    if (done < wanted && stream->position >= stream->size)
    {
        std::fill(out + done, out + wanted, uint8_t{0});
        stream->position += static_cast<int64_t>(wanted - done);
        done = wanted;
    }
    return done;
}

ZPOS64_T ZCALLBACK PackTell(voidpf, voidpf stream)
{
    return static_cast<ZPOS64_T>(static_cast<SPackStream*>(stream)->position);
}

long ZCALLBACK PackSeek(voidpf, voidpf opaqueStream, ZPOS64_T offset, int origin)
{
    auto* stream = static_cast<SPackStream*>(opaqueStream);
    const auto distance = static_cast<int64_t>(offset);
    int64_t target = 0;
    switch (origin)
    {
        case ZLIB_FILEFUNC_SEEK_SET:
            target = distance;
            break;
        case ZLIB_FILEFUNC_SEEK_CUR:
            target = stream->position + distance;
            break;
        case ZLIB_FILEFUNC_SEEK_END:
            target = stream->size + distance;
            break;
        default:
            return -1;
    }
    if (target < 0)
    {
        return -1;
    }
    stream->position = target;
    return 0;
}

int ZCALLBACK PackClose(voidpf, voidpf stream)
{
    auto* pack = static_cast<SPackStream*>(stream);
    const int result = pack->file.Close();
    delete pack;
    return result;
}

int ZCALLBACK PackError(voidpf, voidpf stream)
{
    return static_cast<SPackStream*>(stream)->filePosition < 0 ? -1 : 0;
}

uLong ZCALLBACK DiskWrite(voidpf, voidpf stream, const void* buffer, uLong size)
{
    return static_cast<CBaseStreamFile*>(stream)->Write(buffer, 1, static_cast<unsigned>(std::min(size, kMaxTransfer)));
}

ZPOS64_T ZCALLBACK DiskTell(voidpf, voidpf stream)
{
    return static_cast<ZPOS64_T>(static_cast<CBaseStreamFile*>(stream)->Tell());
}

long ZCALLBACK DiskTell32(voidpf, voidpf stream)
{
    return static_cast<long>(static_cast<CBaseStreamFile*>(stream)->Tell());
}

long ZCALLBACK DiskSeek(voidpf, voidpf stream, ZPOS64_T offset, int origin)
{
    return static_cast<CBaseStreamFile*>(stream)->Seek(static_cast<int64_t>(offset), static_cast<unsigned>(origin));
}

long ZCALLBACK DiskSeek32(voidpf, voidpf stream, uLong offset, int origin)
{
    return static_cast<CBaseStreamFile*>(stream)->Seek(static_cast<int64_t>(offset), static_cast<unsigned>(origin));
}

int ZCALLBACK DiskClose(voidpf, voidpf stream)
{
    auto* file = static_cast<CBaseStreamFile*>(stream);
    int result = file->Close();
    delete file;
    return result;
}

int ZCALLBACK DiskError(voidpf, voidpf stream)
{
    return static_cast<CBaseStreamFile*>(stream)->Error();
}

// ---- the inner-pack set ------------------------------------------------------------------------------------------
// A stored inner pack is read straight from the enclosing file through a disk stream placed at its data offset;
// a compressed one through the enclosing zip's decompression, whose handle is then the stream.

SInfoZipFileSubZip* State(voidpf opaque)
{
    return static_cast<SInfoZipFileSubZip*>(opaque);
}

bool IsStored(const SInfoZipFileSubZip* state)
{
    return state->m_innerInfo && state->m_innerInfo->compression_method == 0;
}

// The name compared as the index compares names: separators alike, letter case folded.
std::string MatchKey(const std::string& name)
{
    std::string key = qorcore::FoldCaseUtf8(name);
    std::replace(key.begin(), key.end(), '\\', '/');
    return key;
}

// Walks the enclosing zip for the inner pack's entry. The exact name wins; otherwise the first entry that differs
// only in letter case or separators, which is the one the pack index found by that name.
bool FindInnerEntry(unzFile outer, const std::string& name, unz_file_pos& pos, unz_file_info& info)
{
    const std::string key = MatchKey(name);
    bool haveFolded = false;
    unz_file_pos foldedPos{};
    unz_file_info foldedInfo{};
    for (int r = unzGoToFirstFile(outer); r == UNZ_OK; r = unzGoToNextFile(outer))
    {
        unz_file_info entry{};
        std::string entryName;
        if (!GetCurrentZipEntry(outer, entry, entryName) || IsBareZipDirectoryEntry(entry, entryName))
        {
            continue;
        }
        if (entryName == name)
        {
            info = entry;
            return unzGetFilePos(outer, &pos) == UNZ_OK;
        }
        if (!haveFolded && MatchKey(entryName) == key && unzGetFilePos(outer, &foldedPos) == UNZ_OK)
        {
            haveFolded = true;
            foldedInfo = entry;
        }
    }
    if (haveFolded)
    {
        pos = foldedPos;
        info = foldedInfo;
    }
    return haveFolded;
}

voidpf ZCALLBACK InnerOpen(voidpf opaque, const void* name, int mode)
{
    SInfoZipFileSubZip* state = State(opaque);
    if (state == nullptr || name == nullptr || state->m_outerPath.empty())
    {
        return nullptr;
    }
    unzFile outer = nullptr;
    auto closeOuter = [&outer]()
    {
        if (outer != nullptr)
        {
            unzCloseCurrentFile(outer);
            unzClose(outer);
            outer = nullptr;
        }
    };
    if (!state->m_innerPos || !state->m_innerInfo)
    {
        outer = OpenZipOnDisk(state->m_outerPath);
        if (outer == nullptr)
        {
            return nullptr;
        }
        char buffer[2000];
        qorcore::WideToUtf8(static_cast<const wchar_t*>(name), buffer, sizeof(buffer));
        std::string innerName(buffer);
        std::replace(innerName.begin(), innerName.end(), '\\', '/');
        unz_file_pos pos{};
        unz_file_info info{};
        if (!FindInnerEntry(outer, innerName, pos, info))
        {
            closeOuter();
            return nullptr;
        }
        state->m_innerPos = std::make_shared<unz_file_pos>(pos);
        state->m_innerInfo = std::make_shared<unz_file_info>(info);
    }
    state->m_position = 0;

    auto positionOuter = [&]()
    {
        if (outer == nullptr)
        {
            outer = OpenZipOnDisk(state->m_outerPath);
        }
        return outer != nullptr && unzGoToFilePos(outer, state->m_innerPos.get()) == UNZ_OK &&
               unzOpenCurrentFile(outer) == UNZ_OK;
    };

    if (IsStored(state))
    {
        if (!state->m_dataOffset)
        {
            if (!positionOuter())
            {
                closeOuter();
                return nullptr;
            }
            state->m_dataOffset = std::make_shared<int64_t>(static_cast<int64_t>(unzGetCurrentFileZStreamPos64(outer)));
        }
        closeOuter();
        auto file = std::make_unique<CBaseStreamFile>();
        if (!file->Open(state->m_outerPath.c_str(), OpenModeFor(mode)))
        {
            return nullptr;
        }
        file->Seek(*state->m_dataOffset, 0);
        return file.release();
    }

    state->m_dataOffset.reset();
    if (!positionOuter())
    {
        closeOuter();
        return nullptr;
    }
    return outer;
}

// Skips forward in the compressed inner pack through the state's scratch buffer, stopping at its end.
long InnerSkip(SInfoZipFileSubZip* state, unzFile outer, int64_t distance)
{
    const int64_t size = static_cast<int64_t>(state->m_innerInfo->uncompressed_size);
    while (distance > 0)
    {
        int64_t chunk = std::min<int64_t>(distance, static_cast<int64_t>(state->m_buffer.size()));
        distance -= chunk;
        int64_t n = std::min<int64_t>(chunk, size - state->m_position);
        if (n <= 0)
        {
            break;
        }
        int r = unzReadCurrentFile(outer, state->m_buffer.data(), static_cast<unsigned>(n));
        if (r < 0)
        {
            return -1;
        }
        state->m_position += r;
        if (r < n)
        {
            // The data ended before its recorded size: the enclosing zip is damaged.
            return -1;
        }
    }
    return 0;
}

uLong ZCALLBACK InnerRead(voidpf opaque, voidpf stream, void* buffer, uLong size)
{
    SInfoZipFileSubZip* state = State(opaque);
    size = std::min(size, kMaxTransfer);
    if (IsStored(state))
    {
        unsigned count = static_cast<CBaseStreamFile*>(stream)->Read(buffer, 1, static_cast<unsigned>(size));
        state->m_position += count;
        return count;
    }
    if (!state->m_innerInfo)
    {
        return 0;
    }
    int64_t left = static_cast<int64_t>(state->m_innerInfo->uncompressed_size) - state->m_position;
    uLong n = left > 0 ? std::min<uLong>(size, static_cast<uLong>(left)) : 0;
    if (n == 0)
    {
        return 0;
    }
    // The count is what the library delivered, so a damaged enclosing zip shows as a short read.
    int r = unzReadCurrentFile(static_cast<unzFile>(stream), buffer, static_cast<unsigned>(n));
    if (r < 0)
    {
        return 0;
    }
    state->m_position += r;
    return static_cast<uLong>(r);
}

uLong ZCALLBACK InnerWrite(voidpf, voidpf, const void*, uLong)
{
    return 0;
}

ZPOS64_T ZCALLBACK InnerTell(voidpf opaque, voidpf stream)
{
    SInfoZipFileSubZip* state = State(opaque);
    if (IsStored(state) && state->m_dataOffset)
    {
        return static_cast<ZPOS64_T>(static_cast<CBaseStreamFile*>(stream)->Tell() - *state->m_dataOffset);
    }
    return static_cast<ZPOS64_T>(state->m_position);
}

long ZCALLBACK InnerSeek(voidpf opaque, voidpf stream, ZPOS64_T offset, int origin)
{
    SInfoZipFileSubZip* state = State(opaque);
    if (!state->m_innerInfo)
    {
        return 0;
    }
    const bool stored = IsStored(state) && state->m_dataOffset;
    const int64_t size =
        static_cast<int64_t>(stored ? state->m_innerInfo->compressed_size : state->m_innerInfo->uncompressed_size);
    int64_t distance = 0;
    if (origin == ZLIB_FILEFUNC_SEEK_SET || origin == ZLIB_FILEFUNC_SEEK_END)
    {
        int64_t target =
            origin == ZLIB_FILEFUNC_SEEK_SET ? static_cast<int64_t>(offset) : size - static_cast<int64_t>(offset);
        if (target == state->m_position)
        {
            return 0;
        }
        if (target < state->m_position)
        {
            if (stored)
            {
                static_cast<CBaseStreamFile*>(stream)->Seek(*state->m_dataOffset, 0);
            }
            else
            {
                unzFile outer = static_cast<unzFile>(stream);
                if (unzCloseCurrentFile(outer) != UNZ_OK || unzOpenCurrentFile(outer) != UNZ_OK)
                {
                    return -1;
                }
            }
            state->m_position = 0;
        }
        distance = target - state->m_position;
    }
    else if (origin == ZLIB_FILEFUNC_SEEK_CUR)
    {
        distance = static_cast<int64_t>(offset);
    }
    else
    {
        return 0;
    }
    if (distance <= 0)
    {
        return 0;
    }
    if (stored)
    {
        state->m_position += distance;
        static_cast<CBaseStreamFile*>(stream)->Seek(distance, 1);
        return 0;
    }
    return InnerSkip(state, static_cast<unzFile>(stream), distance);
}

int ZCALLBACK InnerClose(voidpf opaque, voidpf stream)
{
    SInfoZipFileSubZip* state = State(opaque);
    if (IsStored(state))
    {
        auto* file = static_cast<CBaseStreamFile*>(stream);
        int result = file->Close();
        delete file;
        return result;
    }
    unzFile outer = static_cast<unzFile>(stream);
    unzCloseCurrentFile(outer);
    unzClose(outer);
    return 0;
}

int ZCALLBACK InnerError(voidpf opaque, voidpf stream)
{
    if (IsStored(State(opaque)))
    {
        return static_cast<CBaseStreamFile*>(stream)->Error();
    }
    return -1;
}
} // namespace

void SInfoZipFileSubZip::CopyFoundValues(const SInfoZipFileSubZip& other)
{
    m_innerPos = other.m_innerPos ? std::make_shared<unz_file_pos>(*other.m_innerPos) : nullptr;
    m_dataOffset = other.m_dataOffset ? std::make_shared<int64_t>(*other.m_dataOffset) : nullptr;
    m_innerInfo = other.m_innerInfo ? std::make_shared<unz_file_info>(*other.m_innerInfo) : nullptr;
}

void FillZipDiskFileFunctions(zlib_filefunc64_def* functions)
{
    functions->zopen64_file = DiskOpen;
    functions->zread_file = DiskRead;
    functions->zwrite_file = DiskWrite;
    functions->ztell64_file = DiskTell;
    functions->zseek64_file = DiskSeek;
    functions->zclose_file = DiskClose;
    functions->zerror_file = DiskError;
    functions->opaque = nullptr;
}

void FillZipDiskFileFunctions32(zlib_filefunc_def* functions)
{
    functions->zopen_file = DiskOpen32;
    functions->zread_file = DiskRead;
    functions->zwrite_file = DiskWrite;
    functions->ztell_file = DiskTell32;
    functions->zseek_file = DiskSeek32;
    functions->zclose_file = DiskClose;
    functions->zerror_file = DiskError;
    functions->opaque = nullptr;
}

void FillZipInnerPackFunctions(zlib_filefunc64_def* functions, SInfoZipFileSubZip* state)
{
    functions->zopen64_file = InnerOpen;
    functions->zread_file = InnerRead;
    functions->zwrite_file = InnerWrite;
    functions->ztell64_file = InnerTell;
    functions->zseek64_file = InnerSeek;
    functions->zclose_file = InnerClose;
    functions->zerror_file = InnerError;
    functions->opaque = state;
}

unzFile OpenZipOnDisk(const std::wstring& path)
{
    zlib_filefunc64_def functions{};
    functions.zopen64_file = PackOpen;
    functions.zread_file = PackRead;
    functions.zwrite_file = nullptr;
    functions.ztell64_file = PackTell;
    functions.zseek64_file = PackSeek;
    functions.zclose_file = PackClose;
    functions.zerror_file = PackError;
    functions.opaque = nullptr;
    return unzOpen2_64(path.c_str(), &functions);
}

unzFile OpenZipInnerPack(SInfoZipFileSubZip* state, const std::wstring& innerName)
{
    zlib_filefunc64_def functions{};
    FillZipInnerPackFunctions(&functions, state);
    return unzOpen2_64(innerName.c_str(), &functions);
}

bool GetCurrentZipEntry(unzFile zip, unz_file_info& info, std::string& name)
{
    // Most names fit the first buffer; it lives as long as the thread so a walk of a large pack allocates nothing.
    thread_local std::vector<char> buffer(1000);
    if (unzGetCurrentFileInfo(zip, &info, buffer.data(), static_cast<uLong>(buffer.size()), nullptr, 0, nullptr, 0) !=
        UNZ_OK)
    {
        return false;
    }
    if (info.size_filename >= buffer.size())
    {
        // A name that does not fit is read again whole rather than cut (a cut name would index a wrong member).
        buffer.resize(info.size_filename + 1);
        if (unzGetCurrentFileInfo(zip, &info, buffer.data(), static_cast<uLong>(buffer.size()), nullptr, 0, nullptr,
                                  0) != UNZ_OK)
        {
            return false;
        }
    }
    name.assign(buffer.data(), std::min<size_t>(info.size_filename, buffer.size()));
    // A name is text and ends at its first NUL; kept whole, "\0\0x/y" would index a folder with an empty name,
    // which a listing hands out and a walk of the folders enters again and again.
    name.resize(std::min(name.size(), name.find('\0')));
    if ((info.uncompressed_size == kZip64Marker || info.compressed_size == kZip64Marker) && info.size_file_extra > 0)
    {
        // The library leaves the 32-bit placeholders of a zip64 record in place: the real sizes are in the record's
        // zip64 extra field.
        std::vector<uint8_t> extra(info.size_file_extra);
        unz_file_info again{};
        if (unzGetCurrentFileInfo(zip, &again, nullptr, 0, extra.data(), static_cast<uLong>(extra.size()), nullptr,
                                  0) == UNZ_OK)
        {
            ApplyZip64ExtraField(extra.data(), extra.size(), info);
        }
    }
    return true;
}

void ApplyZip64ExtraField(const uint8_t* extra, size_t size, unz_file_info& info)
{
    auto read16 = [extra](size_t at) { return static_cast<uint32_t>(extra[at] | (extra[at + 1] << 8)); };
    auto read64 = [extra](size_t at)
    {
        uint64_t value = 0;
        for (size_t i = 0; i < 8; ++i)
        {
            value |= static_cast<uint64_t>(extra[at + i]) << (8 * i);
        }
        return value;
    };
    for (size_t at = 0; at + 4 <= size;)
    {
        const uint32_t id = read16(at);
        const size_t length = read16(at + 2);
        const size_t start = at + 4;
        if (start + length > size)
        {
            return;
        }
        if (id == 0x0001)
        {
            // Only the fields whose placeholder is set are present, in this order.
            size_t field = start;
            if (info.uncompressed_size == kZip64Marker && field + 8 <= start + length)
            {
                info.uncompressed_size = static_cast<uLong>(read64(field));
                field += 8;
            }
            if (info.compressed_size == kZip64Marker && field + 8 <= start + length)
            {
                info.compressed_size = static_cast<uLong>(read64(field));
            }
            return;
        }
        at = start + length;
    }
}

bool CheckZipMemberSizes(const unz_file_info& info)
{
    if (info.compression_method == 0)
    {
        return info.uncompressed_size == info.compressed_size;
    }
    if (info.compression_method == Z_DEFLATED)
    {
        return info.uncompressed_size / kMaxDeflateRatio <= info.compressed_size;
    }
    // The library opens no other method, so its sizes lead to no read.
    return true;
}

bool IsBareZipDirectoryEntry(const unz_file_info& info, const std::string& name)
{
    return info.external_fa == 0 && info.uncompressed_size == 0 && !name.empty() &&
           (name.back() == '/' || name.back() == '\\');
}

} // namespace qorfile
