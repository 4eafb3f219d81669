#pragma once
// Zip packs made in the tests with the zip library's own writer.

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace qortest
{

struct ZipEntry
{
    ZipEntry() = default;
    ZipEntry(std::string entryName, std::string bytes, int entryMethod = 8)
        : name(std::move(entryName)), data(std::move(bytes)), method(entryMethod)
    {
    }

    std::string name;
    std::string data;
    int method = 8; // 8 deflated, 0 stored
    // A damaged entry: the directory claims this size or CRC-32 instead of the true one.
    std::optional<uint32_t> claimedSize;
    std::optional<uint32_t> claimedCrc;
    // Stored as they are in place of the compressed data (with the claimed or true size and CRC-32).
    std::optional<std::string> rawBytes;
    // Written with zip64 records as zip64-writing tools write them: the local header and the central directory
    // record hold the 32-bit placeholder 0xFFFFFFFF for both sizes and the real ones in a zip64 extra field.
    bool zip64 = false;
};

// Writes a zip at `path` holding the entries in order. False when the library fails.
bool WriteZip(const std::string& path, const std::vector<ZipEntry>& entries);
// The bytes of such a zip (written through a temporary file).
std::string ZipBytes(const std::vector<ZipEntry>& entries);
// Deterministic bytes that compress a little.
std::string SampleBytes(size_t size, uint32_t seed);

} // namespace qortest
