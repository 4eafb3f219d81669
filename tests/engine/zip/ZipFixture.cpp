#include "engine/zip/ZipFixture.h"

#include <algorithm>

#include <zip.h>
#include <zlib.h>

#include "support/TempDir.h"

namespace qortest
{

namespace
{
std::string RawDeflate(const std::string& data)
{
    z_stream stream{};
    deflateInit2(&stream, 6, Z_DEFLATED, -MAX_WBITS, 8, Z_DEFAULT_STRATEGY);
    std::string out(deflateBound(&stream, data.size()) + 16, '\0');
    stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(data.data()));
    stream.avail_in = static_cast<uInt>(data.size());
    stream.next_out = reinterpret_cast<Bytef*>(out.data());
    stream.avail_out = static_cast<uInt>(out.size());
    deflate(&stream, Z_FINISH);
    out.resize(stream.total_out);
    deflateEnd(&stream);
    return out;
}

bool WriteEntry(zipFile zip, const ZipEntry& entry)
{
    zip_fileinfo info{};
    const bool raw = entry.claimedSize || entry.claimedCrc || entry.rawBytes;
    if (zipOpenNewFileInZip2_64(zip, entry.name.c_str(), &info, nullptr, 0, nullptr, 0, nullptr, entry.method,
                                entry.method == 0 ? 0 : Z_DEFAULT_COMPRESSION, raw ? 1 : 0,
                                entry.zip64 ? 1 : 0) != ZIP_OK)
    {
        return false;
    }
    std::string bytes = entry.rawBytes             ? *entry.rawBytes
                        : raw && entry.method != 0 ? RawDeflate(entry.data)
                                                   : entry.data;
    if (!bytes.empty() && zipWriteInFileInZip(zip, bytes.data(), static_cast<unsigned>(bytes.size())) != ZIP_OK)
    {
        return false;
    }
    if (!raw)
    {
        return zipCloseFileInZip(zip) == ZIP_OK;
    }
    uLong crc = crc32(0, reinterpret_cast<const Bytef*>(entry.data.data()), static_cast<uInt>(entry.data.size()));
    return zipCloseFileInZipRaw(zip, entry.claimedSize.value_or(static_cast<uint32_t>(entry.data.size())),
                                entry.claimedCrc.value_or(static_cast<uint32_t>(crc))) == ZIP_OK;
}
uint32_t Get32(const std::string& bytes, size_t at)
{
    uint32_t value = 0;
    for (size_t i = 0; i < 4; ++i)
    {
        value |= static_cast<uint32_t>(static_cast<uint8_t>(bytes[at + i])) << (8 * i);
    }
    return value;
}

uint16_t Get16(const std::string& bytes, size_t at)
{
    return static_cast<uint16_t>(static_cast<uint8_t>(bytes[at]) | (static_cast<uint8_t>(bytes[at + 1]) << 8));
}

void Put(std::string& bytes, size_t at, uint64_t value, size_t width)
{
    for (size_t i = 0; i < width; ++i)
    {
        bytes[at + i] = static_cast<char>((value >> (8 * i)) & 0xFF);
    }
}

// The library writes zip64 central directory records only for sizes past 4 GB: the records of the entries marked
// zip64 get the placeholders and a zip64 extra field with the real sizes, as other zip tools write them.
bool MarkZip64Records(const std::string& path, const std::vector<ZipEntry>& entries)
{
    std::string bytes = ReadFileBytes(path);
    const size_t end = bytes.rfind(std::string("PK\x05\x06", 4));
    if (end == std::string::npos || end + 22 > bytes.size())
    {
        return false;
    }
    const size_t directorySize = Get32(bytes, end + 12);
    const size_t directoryStart = Get32(bytes, end + 16);
    std::string directory;
    for (size_t at = directoryStart; at < directoryStart + directorySize;)
    {
        std::string record = bytes.substr(at, 46);
        const size_t nameSize = Get16(record, 28);
        const size_t extraSize = Get16(record, 30);
        const size_t commentSize = Get16(record, 32);
        const std::string name = bytes.substr(at + 46, nameSize);
        std::string extra = bytes.substr(at + 46 + nameSize, extraSize);
        const std::string comment = bytes.substr(at + 46 + nameSize + extraSize, commentSize);
        at += 46 + nameSize + extraSize + commentSize;
        const bool marked = std::any_of(entries.begin(), entries.end(),
                                        [&name](const ZipEntry& e) { return e.zip64 && e.name == name; });
        if (marked)
        {
            // The local header: placeholders, and the real sizes in the zip64 field the library reserved there.
            const size_t local = Get32(record, 42);
            const size_t localExtra = local + 30 + Get16(bytes, local + 26);
            if (Get16(bytes, local + 28) < 20 || Get16(bytes, localExtra) != 1 || Get16(bytes, localExtra + 2) != 16)
            {
                return false;
            }
            Put(bytes, localExtra + 4, Get32(record, 24), 8);
            Put(bytes, localExtra + 12, Get32(record, 20), 8);
            Put(bytes, local + 18, 0xFFFFFFFFu, 4);
            Put(bytes, local + 22, 0xFFFFFFFFu, 4);
            // The central directory record gets a zip64 field of its own.
            std::string field(20, '\0');
            Put(field, 0, 1, 2);
            Put(field, 2, 16, 2);
            Put(field, 4, Get32(record, 24), 8);  // uncompressed
            Put(field, 12, Get32(record, 20), 8); // compressed
            extra = field + extra;
            Put(record, 20, 0xFFFFFFFFu, 4);
            Put(record, 24, 0xFFFFFFFFu, 4);
            Put(record, 30, extra.size(), 2);
        }
        directory += record + name + extra + comment;
    }
    std::string tail = bytes.substr(end);
    Put(tail, 12, directory.size(), 4);
    return WriteFileBytes(path, bytes.substr(0, directoryStart) + directory + tail);
}
} // namespace

bool WriteZip(const std::string& path, const std::vector<ZipEntry>& entries)
{
    zipFile zip = zipOpen64(path.c_str(), APPEND_STATUS_CREATE);
    if (zip == nullptr)
    {
        return false;
    }
    bool ok = true;
    for (const ZipEntry& entry : entries)
    {
        ok = ok && WriteEntry(zip, entry);
    }
    ok = zipClose(zip, nullptr) == ZIP_OK && ok;
    const bool anyZip64 = std::any_of(entries.begin(), entries.end(), [](const ZipEntry& e) { return e.zip64; });
    return ok && (!anyZip64 || MarkZip64Records(path, entries));
}

std::string ZipBytes(const std::vector<ZipEntry>& entries)
{
    TempDir dir;
    std::string path = dir / "pack.zip";
    return WriteZip(path, entries) ? ReadFileBytes(path) : std::string();
}

std::string SampleBytes(size_t size, uint32_t seed)
{
    std::string out(size, '\0');
    uint32_t state = seed * 2654435761u + 1;
    for (size_t i = 0; i < size; ++i)
    {
        state = state * 1103515245u + 12345u;
        // A small alphabet, so deflate has something to do.
        out[i] = static_cast<char>('a' + ((state >> 16) % 7));
    }
    return out;
}

} // namespace qortest
