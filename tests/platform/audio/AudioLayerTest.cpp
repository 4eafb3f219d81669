// The audio layer on its own: the recording backend's journal and queue, the Vorbis decoder over memory
// callbacks, and OpenAL Soft's null output playing a buffer to its end.

#include <gtest/gtest.h>

#include <chrono>
#include <cstring>
#include <thread>
#include <vector>

#if defined(QOR_SANITIZER_RUNTIME)
#define QOR_AUDIO_TEST_LEAK_CHECKED 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define QOR_AUDIO_TEST_LEAK_CHECKED 1
#endif
#endif
#ifdef QOR_AUDIO_TEST_LEAK_CHECKED
#include <sanitizer/lsan_interface.h>
#endif

#include "audio/AudioPlatformNull.h"
#include "audio/AudioPlatformOpenAl.h"
#include "audio/VorbisDecoder.h"
#include "OggVorbisEncoder.h"
#include "support/WaitFor.h"

using namespace qorplatform;

namespace
{

SAudioFormat Pcm16(uint16_t channels, uint32_t rate)
{
    SAudioFormat format;
    format.formatTag = kAudioFormatPcm;
    format.channels = channels;
    format.samplesPerSec = rate;
    format.blockAlign = static_cast<uint16_t>(channels * 2);
    format.avgBytesPerSec = rate * format.blockAlign;
    format.bitsPerSample = 16;
    return format;
}

// A memory source for the decoder.
struct SMemory
{
    std::string bytes;
    size_t position = 0;
};

size_t MemRead(void* buffer, size_t size, size_t count, void* source)
{
    auto* m = static_cast<SMemory*>(source);
    size_t want = size * count;
    size_t got = std::min(want, m->bytes.size() - m->position);
    std::memcpy(buffer, m->bytes.data() + m->position, got);
    m->position += got;
    return size != 0 ? got / size : 0;
}

int MemSeek(void* source, int64_t offset, int origin)
{
    auto* m = static_cast<SMemory*>(source);
    int64_t base = origin == 0   ? 0
                   : origin == 1 ? static_cast<int64_t>(m->position)
                                 : static_cast<int64_t>(m->bytes.size());
    int64_t target = base + offset;
    if (target < 0 || target > static_cast<int64_t>(m->bytes.size()))
    {
        return -1;
    }
    m->position = static_cast<size_t>(target);
    return 0;
}

long MemTell(void* source)
{
    return static_cast<long>(static_cast<SMemory*>(source)->position);
}

const SVorbisCallbacks kMemoryCallbacks{&MemRead, &MemSeek, nullptr, &MemTell};

int g_memoryCloses = 0;
int MemClose(void*)
{
    ++g_memoryCloses;
    return 0;
}

// The leak checker keeps out of what is allocated while it lives (nothing without the sanitizer).
struct SLeakCheckPause
{
#ifdef QOR_AUDIO_TEST_LEAK_CHECKED
    SLeakCheckPause()
    {
        __lsan_disable();
    }
    ~SLeakCheckPause()
    {
        __lsan_enable();
    }
#endif
};

} // namespace

TEST(AudioNull, JournalQueueAndPlayedBuffers)
{
    CAudioPlatformNull platform;
    std::unique_ptr<CAudioEngine> engine = platform.CreateEngine();
    ASSERT_TRUE(engine);
    std::unique_ptr<CAudioMasteringVoice> master = engine->CreateMasteringVoice();
    ASSERT_TRUE(master);
    std::unique_ptr<CAudioSourceVoice> voice = engine->CreateSourceVoice(Pcm16(2, 22050), 2.0f);
    ASSERT_TRUE(voice);
    auto* nullVoice = platform.voices.at(0);

    std::vector<uint8_t> a(400, 1), b(800, 2);
    SAudioBuffer first;
    first.audioData = a.data();
    first.audioBytes = 400;
    SAudioBuffer second = first;
    second.audioData = b.data();
    second.audioBytes = 800;
    second.flags = kAudioEndOfStream;
    ASSERT_TRUE(voice->SubmitSourceBuffer(first));
    ASSERT_TRUE(voice->SubmitSourceBuffer(second));

    // Nothing plays before the voice starts and its engine runs.
    platform.PlayAll(1);
    SAudioVoiceState state;
    voice->GetState(state);
    EXPECT_EQ(2u, state.buffersQueued);
    voice->Start();
    platform.PlayAll(1);
    EXPECT_EQ(2u, nullVoice->queue.size());
    engine->StartEngine();
    platform.PlayAll(1);
    voice->GetState(state);
    EXPECT_EQ(1u, state.buffersQueued);
    EXPECT_EQ(100u, state.samplesPlayed);

    // Rewriting queued bytes is counted; the end-of-stream buffer restarts the played count.
    b[10] = 9;
    platform.PlayAll(1);
    voice->GetState(state);
    EXPECT_EQ(0u, state.buffersQueued);
    EXPECT_EQ(0u, state.samplesPlayed);
    EXPECT_EQ(1, platform.rewrittenBuffers);
    EXPECT_EQ(2u, nullVoice->played.size());

    // Resubmitting memory that is still queued is counted too.
    voice->SubmitSourceBuffer(first);
    voice->SubmitSourceBuffer(first);
    EXPECT_EQ(1, platform.overlappingSubmits);

    platform.journal->failing.insert("CreateSourceVoice");
    EXPECT_FALSE(engine->CreateSourceVoice(Pcm16(1, 8000), 2.0f));
    EXPECT_EQ(2u, platform.journal->Count("CreateSourceVoice"));
    EXPECT_EQ(4u, platform.journal->Count("Submit voice"));
}

TEST(VorbisDecoder, DecodesFixtureExactlyThroughCallbacks)
{
    struct Case
    {
        int channels;
        long rate;
        size_t frames;
    };
    const Case cases[] = {
        {1, 8000, 1000},
        {2, 22050, 22050},
        {2, 44100, 4097},
    };
    for (const Case& c : cases)
    {
        qorsoundwriter::SOggFixture fixture;
        fixture.channels = c.channels;
        fixture.rate = c.rate;
        fixture.frames = c.frames;
        SMemory memory{qorsoundwriter::EncodeOggVorbis(fixture), 0};
        ASSERT_FALSE(memory.bytes.empty());

        CVorbisDecoder decoder;
        ASSERT_EQ(0, decoder.Open(&memory, kMemoryCallbacks)) << c.rate;
        SVorbisInfo info;
        ASSERT_TRUE(decoder.GetInfo(info));
        EXPECT_EQ(c.channels, info.channels);
        EXPECT_EQ(c.rate, info.rate);
        EXPECT_EQ(static_cast<int64_t>(c.frames), decoder.PcmTotal());
        size_t bytes = 0;
        char buffer[4096];
        long got;
        while ((got = decoder.Read(buffer, sizeof buffer)) > 0)
        {
            bytes += static_cast<size_t>(got);
        }
        EXPECT_EQ(0, got);
        EXPECT_EQ(c.frames * c.channels * 2, bytes) << c.channels << " " << c.rate;
        // Back to the start, the same data comes again.
        EXPECT_EQ(0, decoder.PcmSeek(0));
        EXPECT_GT(decoder.Read(buffer, sizeof buffer), 0);
    }

    CVorbisDecoder decoder;
    SMemory garbage{std::string(300, 'x'), 0};
    EXPECT_LT(decoder.Open(&garbage, kMemoryCallbacks), 0);
    EXPECT_FALSE(decoder.IsOpen());
    EXPECT_LT(decoder.Read(nullptr, 0), 0);
}

// A stream that can seek has every link's headers read at its open: a whole first link followed by the first page of
// a second one fails to open. The source then stays its caller's to close (vorbisfile asks that), and the same
// decoder opens the next stream and closes that one at its Clear. vorbisfile itself loses a few bytes in that failed
// open (the list of the cut link's serial numbers, dropped inside the call with no way out to the caller); the leak
// checker is kept out of that call alone.
TEST(VorbisDecoder, AnUnreadableLaterLinkFailsTheOpenAndLeavesTheSource)
{
    qorsoundwriter::SOggFixture first;
    first.channels = 1;
    first.rate = 8000;
    first.frames = 800;
    qorsoundwriter::SOggFixture second = first;
    second.serial = 77;
    const std::string whole = qorsoundwriter::EncodeOggVorbis(first);
    SVorbisCallbacks callbacks = kMemoryCallbacks;
    callbacks.close = &MemClose;
    g_memoryCloses = 0;

    CVorbisDecoder decoder;
    SMemory cut{whole + qorsoundwriter::EncodeOggVorbis(second).substr(0, 200), 0};
    {
        SLeakCheckPause pause;
        EXPECT_LT(decoder.Open(&cut, callbacks), 0);
    }
    EXPECT_FALSE(decoder.IsOpen());
    EXPECT_EQ(g_memoryCloses, 0);
    decoder.Clear();
    EXPECT_EQ(g_memoryCloses, 0);

    SMemory plain{whole, 0};
    ASSERT_EQ(decoder.Open(&plain, callbacks), 0);
    EXPECT_EQ(decoder.PcmTotal(), 800);
    decoder.Clear();
    EXPECT_EQ(g_memoryCloses, 1);
}

// OpenAL Soft's null output (ALSOFT_DRIVERS=null, set by CTest) plays in real time without a sound card.
TEST(AudioOpenAl, NullOutputPlaysABufferToItsEnd)
{
    CAudioPlatformOpenAl platform;
    std::unique_ptr<CAudioEngine> engine = platform.CreateEngine();
    ASSERT_TRUE(engine) << "no OpenAL device";
    std::unique_ptr<CAudioMasteringVoice> master = engine->CreateMasteringVoice();
    ASSERT_TRUE(master);
    EXPECT_FALSE(engine->CreateSourceVoice(Pcm16(3, 22050), 2.0f));
    std::unique_ptr<CAudioSourceVoice> voice = engine->CreateSourceVoice(Pcm16(1, 22050), 2.0f);
    ASSERT_TRUE(voice);
    ASSERT_TRUE(master->SetVolume(0.5f));

    // 0.1 s of silence.
    std::vector<uint8_t> pcm(2205 * 2, 0);
    SAudioBuffer buffer;
    buffer.audioData = pcm.data();
    buffer.audioBytes = static_cast<uint32_t>(pcm.size());
    buffer.flags = kAudioEndOfStream;
    EXPECT_FALSE(voice->SubmitSourceBuffer(SAudioBuffer{}));
    ASSERT_TRUE(voice->SubmitSourceBuffer(buffer));
    ASSERT_TRUE(voice->Start());
    ASSERT_TRUE(engine->StartEngine());

    SAudioVoiceState state;
    voice->GetState(state);
    EXPECT_EQ(1u, state.buffersQueued);
    EXPECT_TRUE(qortest::WaitFor(
        [&]
        {
            voice->GetState(state);
            return state.buffersQueued == 0;
        }));

    // A voice that ran dry plays what is queued later.
    ASSERT_TRUE(voice->SubmitSourceBuffer(buffer));
    voice->GetState(state);
    EXPECT_EQ(1u, state.buffersQueued);
    ASSERT_TRUE(voice->Stop());
    ASSERT_TRUE(voice->FlushSourceBuffers());
    voice->GetState(state);
    EXPECT_EQ(0u, state.buffersQueued);
}
