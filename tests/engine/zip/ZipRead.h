#pragma once
// Reads members through a zip-library handle, for comparing bytes with the originals.

#include <string>

#include <unzip.h>

#include "core/TextConvert.h"

namespace qortest
{

// The whole member at `pos`, or "<error>" when the library fails (including a CRC-32 mismatch).
std::string ReadZipMember(unzFile zip, const unz_file_pos& pos);
// Every member in directory order as name=bytes pairs joined by newlines.
std::string ReadAllZipMembers(unzFile zip);

} // namespace qortest
