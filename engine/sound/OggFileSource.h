#pragma once
// Ogg Vorbis decoding over the engine's files, shared by the sound buffer and the stream reader: the decoder's
// read, seek, tell and close functions work on an opened file, and one decode step skips holes in the data a few
// times in a row at most, so that a damaged file ends its decoding instead of spinning.

#include <cstdint>
#include <memory>

#include "audio/AudioPlatform.h"
#include "audio/VorbisDecoder.h"
#include "files/BaseFile.h"

namespace qorsound
{

// The decoder's callbacks; their source is a std::shared_ptr<qorfile::CBaseFile>* whose file the close
// callback closes through the files manager (emptying the pointer).
const qorplatform::SVorbisCallbacks& GetOggFileCallbacks();

// Holes in a row after which decoding counts as failed.
constexpr int kMaxHolesInRow = 8;

// Reads up to `length` bytes of PCM: answers the bytes decoded, 0 at the end of the stream, or a negative code
// when decoding cannot go on (a lasting error, or more than kMaxHolesInRow holes in a row). The PCM of a file
// keeps the format of its first link (`format`): a later link of other channels or another rate ends the data
// there (answer 0, `formatChanged` set), since its samples cannot be played in that format.
long DecodeOggStep(qorplatform::CVorbisDecoder& decoder, char* buffer, int length,
                   const qorplatform::SVorbisInfo& format, bool& formatChanged);

// The PCM record of a stream: 16-bit samples of the stream's channels and rate.
qorplatform::SAudioFormat MakePcmFormat(const qorplatform::SVorbisInfo& info);

} // namespace qorsound
