// Decoding a 60-second stereo Ogg Vorbis file (44.1 kHz) whole to 16-bit PCM: the engine's sound buffer, which
// opens the file through the files manager and decodes it through the audio layer's Vorbis wrapper, against a
// baseline that runs a plain vorbisfile read loop over the same bytes already in memory, into a buffer of the
// final size. Both decode in reads of up to 4096 bytes. The engine also reads the file (from the page cache,
// warm after the first run) and takes its file lock per read; the game decodes sounds exactly so, warm.
#include <benchmark/benchmark.h>

#include <vorbis/vorbisfile.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "BenchSmoke.h"
#include "core/TextConvert.h"
#include "sound/SoundBufferWinClassic.h"
#include "OggVorbisEncoder.h"
#include "support/TempDir.h"

namespace
{
constexpr long kRate = 44100;
constexpr size_t kFrames = 60 * kRate;
constexpr size_t kPcmBytes = kFrames * 2 * 2;

struct SFile
{
    SFile()
    {
        qorsoundwriter::SOggFixture fixture;
        fixture.channels = 2;
        fixture.rate = kRate;
        fixture.frames = kFrames;
        fixture.wave = qorsoundwriter::SOggFixture::EWave::Noise;
        fixture.quality = 0.4f;
        bytes = qorsoundwriter::EncodeOggVorbis(fixture);
        path = dir / "music.ogg";
        qortest::WriteFileBytes(path, bytes);
        widePath = qorcore::Utf8ToWideString(path);
    }
    qortest::TempDir dir;
    std::string bytes;
    std::string path;
    std::wstring widePath;
};

const SFile& File()
{
    static SFile file;
    return file;
}

struct SMemory
{
    const std::string* bytes;
    size_t position;
};

size_t MemRead(void* buffer, size_t size, size_t count, void* source)
{
    auto* m = static_cast<SMemory*>(source);
    size_t got = std::min(size * count, m->bytes->size() - m->position);
    std::memcpy(buffer, m->bytes->data() + m->position, got);
    m->position += got;
    return got / size;
}

int MemSeek(void* source, ogg_int64_t offset, int origin)
{
    auto* m = static_cast<SMemory*>(source);
    ogg_int64_t base = origin == SEEK_SET   ? 0
                       : origin == SEEK_CUR ? static_cast<ogg_int64_t>(m->position)
                                            : static_cast<ogg_int64_t>(m->bytes->size());
    if (base + offset < 0 || base + offset > static_cast<ogg_int64_t>(m->bytes->size()))
    {
        return -1;
    }
    m->position = static_cast<size_t>(base + offset);
    return 0;
}

long MemTell(void* source)
{
    return static_cast<long>(static_cast<SMemory*>(source)->position);
}

size_t DecodeInMemory(const std::string& bytes, std::vector<char>& pcm)
{
    SMemory memory{&bytes, 0};
    ov_callbacks callbacks{&MemRead, &MemSeek, nullptr, &MemTell};
    OggVorbis_File file;
    if (ov_open_callbacks(&memory, &file, nullptr, 0, callbacks) != 0)
    {
        return 0;
    }
    const vorbis_info* info = ov_info(&file, -1);
    pcm.resize(static_cast<size_t>(ov_pcm_total(&file, -1)) * static_cast<size_t>(info->channels) * 2);
    size_t used = 0;
    int section = 0;
    while (used < pcm.size())
    {
        long got = ov_read(&file, pcm.data() + used, static_cast<int>(std::min<size_t>(4096, pcm.size() - used)), 0, 2,
                           1, &section);
        if (got == 0)
        {
            break;
        }
        if (got > 0)
        {
            used += static_cast<size_t>(got);
        }
    }
    ov_clear(&file);
    return used;
}

void BM_VorbisfileInMemory(benchmark::State& state)
{
    const SFile& file = File();
    for (auto _ : state)
    {
        std::vector<char> pcm;
        if (DecodeInMemory(file.bytes, pcm) != kPcmBytes)
        {
            state.SkipWithError("short decode");
            return;
        }
        benchmark::DoNotOptimize(pcm.data());
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * kPcmBytes));
}

void BM_EngineSoundBuffer(benchmark::State& state)
{
    const SFile& file = File();
    for (auto _ : state)
    {
        qorsound::CSoundBufferWinClassic buffer;
        if (!buffer.Load(file.widePath.c_str()) || buffer.GetSize() != kPcmBytes)
        {
            state.SkipWithError("short decode");
            return;
        }
        benchmark::DoNotOptimize(buffer.GetSize());
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * kPcmBytes));
}
} // namespace

BENCHMARK(BM_VorbisfileInMemory)->Unit(benchmark::kMillisecond)->MinTime(qorbench::MinTime(2.0));
BENCHMARK(BM_EngineSoundBuffer)->Unit(benchmark::kMillisecond)->MinTime(qorbench::MinTime(2.0));
