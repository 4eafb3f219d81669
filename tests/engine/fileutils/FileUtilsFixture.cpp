#include "engine/fileutils/FileUtilsFixture.h"

#include <zip.h>
#include <zlib.h>

namespace qortest
{

bool WritePlainZip(const std::string& path, const std::vector<SZipSource>& entries)
{
    zipFile zip = zipOpen64(path.c_str(), APPEND_STATUS_CREATE);
    if (zip == nullptr)
    {
        return false;
    }
    bool ok = true;
    for (const SZipSource& entry : entries)
    {
        const bool raw = entry.claimedSize != 0;
        zip_fileinfo info{};
        ok = ok && zipOpenNewFileInZip2(zip, entry.name.c_str(), &info, nullptr, 0, nullptr, 0, nullptr,
                                        raw ? 0 : Z_DEFLATED, raw ? 0 : Z_DEFAULT_COMPRESSION, raw ? 1 : 0) == ZIP_OK;
        ok = ok && (entry.data.empty() ||
                    zipWriteInFileInZip(zip, entry.data.data(), static_cast<unsigned>(entry.data.size())) == ZIP_OK);
        if (raw)
        {
            uLong crc =
                crc32(0, reinterpret_cast<const Bytef*>(entry.data.data()), static_cast<uInt>(entry.data.size()));
            ok = ok && zipCloseFileInZipRaw(zip, entry.claimedSize, crc) == ZIP_OK;
        }
        else
        {
            ok = ok && zipCloseFileInZip(zip) == ZIP_OK;
        }
    }
    return zipClose(zip, nullptr) == ZIP_OK && ok;
}

} // namespace qortest
