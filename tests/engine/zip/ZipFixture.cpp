#include "engine/zip/ZipFixture.h"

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
    if (zipOpenNewFileInZip2(zip, entry.name.c_str(), &info, nullptr, 0, nullptr, 0, nullptr, entry.method,
                             entry.method == 0 ? 0 : Z_DEFAULT_COMPRESSION, raw ? 1 : 0) != ZIP_OK)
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
    return zipClose(zip, nullptr) == ZIP_OK && ok;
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
