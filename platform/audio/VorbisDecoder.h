#pragma once
// Ogg Vorbis decoding over the caller's own data source: the caller gives read, seek, close and tell functions
// (the engine's files) and gets 16-bit signed little-endian PCM. A thin wrapper of vorbisfile, so that the
// engine includes no codec header. One decoder is used by one thread at a time.

#include <cstddef>
#include <cstdint>
#include <memory>

namespace qorplatform
{

struct SVorbisCallbacks
{
    // Reads up to size * count bytes; answers the number of items read, 0 at the end or on failure.
    size_t (*read)(void* buffer, size_t size, size_t count, void* source);
    // origin 0 start, 1 current, 2 end; answers 0 on success, -1 on failure (null: the source cannot seek).
    int (*seek)(void* source, int64_t offset, int origin);
    // Called by Clear; may be null.
    int (*close)(void* source);
    long (*tell)(void* source);
};

// Answers of Read below 0.
constexpr long kVorbisHole = -3;      // a gap in the data; decoding may go on
constexpr long kVorbisBadLink = -137; // a damaged link; decoding cannot go on
constexpr long kVorbisInvalid = -131; // no open stream

struct SVorbisInfo
{
    int channels = 0;
    long rate = 0;
};

class CVorbisDecoder
{
public:
    CVorbisDecoder();
    ~CVorbisDecoder();
    CVorbisDecoder(const CVorbisDecoder&) = delete;
    CVorbisDecoder& operator=(const CVorbisDecoder&) = delete;

    // Opens the stream; 0 on success, a negative vorbisfile code otherwise (the source is not closed then). A
    // stream that can seek is positioned at its first sample, so that a file of several joined streams (links)
    // is read from its first link on.
    int Open(void* source, const SVorbisCallbacks& callbacks);
    bool IsOpen() const;
    // The info of the current link; false when nothing is open.
    bool GetInfo(SVorbisInfo& info);
    // Samples per channel of the whole stream; negative when unknown (not seekable) or nothing is open.
    int64_t PcmTotal();
    // Decodes up to `length` bytes of interleaved 16-bit PCM; answers the bytes written, 0 at the end of the
    // stream, or a negative code (kVorbisHole, kVorbisBadLink, ...). One call never mixes two links; with
    // `format`, the channels and rate of the link that the bytes came from are stored there.
    long Read(char* buffer, int length, SVorbisInfo* format = nullptr);
    // Seeks to a sample; 0 on success.
    int PcmSeek(int64_t sample);
    // Frees the decoder and calls the source's close.
    void Clear();

private:
    struct SState;
    std::unique_ptr<SState> m_state;
};

} // namespace qorplatform
