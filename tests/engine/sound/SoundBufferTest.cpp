// Whole-file sound buffers and stream readers: decoded length and format, the refused and accepted extensions,
// blocks in ring order, and damaged files that end their decoding with an error instead of hanging.

#include "SoundTestSupport.h"

#include <chrono>
#include <cmath>

#include "sound/SoundBufferStreamWinClassic.h"
#include "sound/SoundBufferWinClassic.h"

using namespace qorsound;
using soundtest::Fixture;
using soundtest::LogCapture;

namespace
{
class SoundBufferTest : public soundtest::SoundTest
{
};

// Decodes a stream reader to its end; answers the bytes and the number of blocks.
size_t DrainStream(CSoundBufferStreamWinClassic& stream, int& blocks)
{
    size_t bytes = 0;
    blocks = 0;
    for (int guard = 0; guard < 1000; ++guard)
    {
        qorplatform::SAudioBuffer buffer;
        int result = stream.ReadBlock(buffer);
        if (result != kBlockReady)
        {
            break;
        }
        bytes += buffer.audioBytes;
        ++blocks;
        stream.ReleaseBlock();
    }
    return bytes;
}
} // namespace

TEST_F(SoundBufferTest, DecodesAWholeFileTo16BitPcm)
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
        {2, 44100, 70001},
    };
    for (const Case& c : cases)
    {
        std::wstring name = WriteOgg("whole.ogg", Fixture(c.channels, c.rate, c.frames));
        CSoundBufferWinClassic buffer;
        ASSERT_TRUE(buffer.Load(FullPath("whole.ogg").c_str())) << c.rate;
        EXPECT_EQ(c.frames * c.channels * 2, buffer.GetSize()) << c.channels << " " << c.rate;
        const qorplatform::SAudioFormat& format = buffer.GetFormat();
        EXPECT_EQ(1, format.formatTag);
        EXPECT_EQ(c.channels, format.channels);
        EXPECT_EQ(static_cast<uint32_t>(c.rate), format.samplesPerSec);
        EXPECT_EQ(static_cast<uint32_t>(c.rate * c.channels * 2), format.avgBytesPerSec);
        EXPECT_EQ(c.channels * 2, format.blockAlign);
        EXPECT_EQ(16, format.bitsPerSample);
        EXPECT_EQ(18, format.extraSize);
        EXPECT_EQ(1, buffer.GetRefCount());
        qorplatform::SAudioBuffer info;
        ASSERT_TRUE(buffer.GetBufferInfo(info));
        EXPECT_EQ(buffer.GetSize(), info.audioBytes);
        EXPECT_EQ(FullPath("whole.ogg"), buffer.GetFileName());
    }
}

TEST_F(SoundBufferTest, ExtensionsAndFilesThatAreRefused)
{
    WriteOgg("tone.ogg", Fixture(1, 8000, 800));
    WriteOgg("TONE2.OGG", Fixture(1, 8000, 800));
    WriteBytes("junk.ogg", std::string(500, 'j'));
    WriteBytes("sound.wav", std::string(500, 'w'));
    WriteBytes("sound.mp3", std::string(500, 'm'));
    struct Case
    {
        const char* name;
        bool loads;
        bool empty;
        const char* log; // a line the load writes, or ""
    };
    const Case cases[] = {
        // Ogg in any case decodes.
        {"tone.ogg", true, false, ""},
        {"TONE2.OGG", true, false, ""},
        // WAV is refused; other extensions load nothing.
        {"sound.wav", false, true, "Load file "},
        {"sound.mp3", true, true, ""},
        // Missing and unreadable files.
        {"absent.ogg", false, true, "CSoundBufferWinClassic::LoadOgg. Open file sound "},
        {"junk.ogg", false, true, "ov_open_callbacks."},
    };
    for (const Case& c : cases)
    {
        CSoundBufferWinClassic buffer;
        LogCapture log;
        EXPECT_EQ(c.loads, buffer.Load(FullPath(c.name).c_str())) << c.name;
        std::string text = log.Text();
        EXPECT_EQ(c.empty, buffer.IsEmpty()) << c.name;
        EXPECT_NE(std::string::npos, text.find(c.log)) << c.name << ": " << text;
        qorplatform::SAudioBuffer info;
        EXPECT_EQ(!c.empty, buffer.GetBufferInfo(info)) << c.name;
    }

    // The stream reader takes ".ogg" in any case and refuses the others.
    CSoundBufferStreamWinClassic stream;
    EXPECT_TRUE(stream.Load(FullPath("TONE2.OGG").c_str()));
    int blocks = 0;
    EXPECT_EQ(800u * 2, DrainStream(stream, blocks));
    {
        LogCapture log;
        EXPECT_FALSE(stream.Load(FullPath("sound.wav").c_str()));
        EXPECT_NE(std::string::npos, log.Text().find("CSoundBufferStreamWinClassic::Load. Load file "));
    }
    EXPECT_FALSE(stream.Load(FullPath("sound.mp3").c_str()));
    qorplatform::SAudioBuffer buffer;
    EXPECT_EQ(kBlockError, stream.ReadBlock(buffer));
}

TEST_F(SoundBufferTest, StreamBlocksFillInRingOrder)
{
    // Exactly one block: the second read decodes nothing, and the full block is not the last.
    WriteOgg("one.ogg", Fixture(2, 22050, kStreamBlockSize / 4));
    CSoundBufferStreamWinClassic stream;
    ASSERT_TRUE(stream.Load(FullPath("one.ogg").c_str()));
    ASSERT_TRUE(stream.GoToBegin());
    qorplatform::SAudioBuffer buffer;
    ASSERT_EQ(kBlockReady, stream.ReadBlock(buffer));
    EXPECT_EQ(kStreamBlockSize, buffer.audioBytes);
    EXPECT_EQ(0u, buffer.flags);
    const uint8_t* first = buffer.audioData;
    EXPECT_EQ(kBlockEndOfData, stream.ReadBlock(buffer));

    // A longer file fills the three blocks, then has none free until the oldest is released; the block
    // ending the data is short and flagged.
    WriteOgg("long.ogg", Fixture(2, 22050, kStreamBlockSize / 4 * 3 + 1000));
    CSoundBufferStreamWinClassic ring;
    ASSERT_TRUE(ring.Load(FullPath("long.ogg").c_str()));
    const uint8_t* data[3] = {};
    for (const uint8_t*& d : data)
    {
        ASSERT_EQ(kBlockReady, ring.ReadBlock(buffer));
        d = buffer.audioData;
    }
    EXPECT_NE(data[0], data[1]);
    EXPECT_NE(data[1], data[2]);
    EXPECT_EQ(kBlockNoneFree, ring.ReadBlock(buffer));
    ring.ReleaseBlock();
    ASSERT_EQ(kBlockReady, ring.ReadBlock(buffer));
    EXPECT_EQ(data[0], buffer.audioData);
    EXPECT_EQ(4000u, buffer.audioBytes);
    EXPECT_EQ(qorplatform::kAudioEndOfStream, buffer.flags);
    (void)first;

    // Closing and freeing leave nothing open; a rewind opens the file again.
    ring.CloseFile();
    ring.FreeBlocks();
    EXPECT_FALSE(ring.IsFileOpen());
    EXPECT_FALSE(ring.HasBlocks());
    ASSERT_TRUE(ring.GoToBegin());
    EXPECT_TRUE(ring.HasBlocks());
}

TEST_F(SoundBufferTest, DamagedFilesEndTheirDecoding)
{
    // Noise keeps the audio pages far larger than the headers, so damage past the first quarter hits audio.
    qorsoundwriter::SOggFixture fixture = Fixture(2, 22050, 44100);
    fixture.wave = qorsoundwriter::SOggFixture::EWave::Noise;
    fixture.quality = 0.4f;
    const std::string good = qorsoundwriter::EncodeOggVorbis(fixture);
    const size_t whole = 44100 * 4;
    std::string flipped = good;
    for (size_t i = good.size() / 3; i < good.size() * 2 / 3; i += 7)
    {
        flipped[i] = static_cast<char>(flipped[i] ^ 0x5A);
    }
    std::string zeroed = good;
    for (size_t i = good.size() / 4; i + 64 < good.size(); i += good.size() / 10)
    {
        zeroed.replace(i, 64, 64, '\0');
    }
    std::string badHeader = good;
    badHeader[200] = static_cast<char>(badHeader[200] ^ 0x33);
    struct Case
    {
        const char* what;
        std::string bytes;
        bool opens;
        bool shorter; // less than the whole decodes
    };
    const Case cases[] = {
        // Damaged audio decodes around the damage and ends.
        {"cut in half", good.substr(0, good.size() / 2), true, true},
        {"bytes flipped in the middle", flipped, true, true},
        {"zeroed runs", zeroed, true, true},
        {"garbage after the end", good + std::string(5000, '\x4f'), true, false},
        // Damaged headers are refused with an error.
        {"a header byte changed", badHeader, false, true},
        {"only the start", good.substr(0, 100), false, true},
    };
    for (const Case& c : cases)
    {
        WriteBytes("damaged.ogg", c.bytes);
        auto start = std::chrono::steady_clock::now();
        CSoundBufferWinClassic buffer;
        LogCapture log;
        EXPECT_EQ(c.opens, buffer.Load(FullPath("damaged.ogg").c_str())) << c.what;
        std::string text = log.Text();
        EXPECT_EQ(c.opens, text.find("ov_open_callbacks.") == std::string::npos) << c.what << ": " << text;
        EXPECT_EQ(c.shorter, buffer.GetSize() < whole) << c.what << ": " << buffer.GetSize();
        EXPECT_LE(buffer.GetSize(), whole) << c.what;

        CSoundBufferStreamWinClassic stream;
        ASSERT_TRUE(stream.Load(FullPath("damaged.ogg").c_str()));
        int blocks = 0;
        LogCapture streamLog;
        size_t bytes = DrainStream(stream, blocks);
        streamLog.Text();
        EXPECT_EQ(c.opens ? buffer.GetSize() : 0u, bytes) << c.what;
        EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(5)) << c.what;
    }
}

TEST_F(SoundBufferTest, ChainedFilesPlayTheirLinksInOrderAndStopAtAFormatChange)
{
    // Two streams joined end to end (a chained file, as some tools write it): a tone, then silence, so the PCM
    // shows which link it came from.
    qorsoundwriter::SOggFixture first = Fixture(2, 22050, 3000);
    first.serial = 1;
    const std::string tone = qorsoundwriter::EncodeOggVorbis(first);
    struct Case
    {
        const char* what;
        int channels;
        long rate;
        bool changes;
    };
    const Case cases[] = {
        // Same format: both links play, the first one first.
        {"same format", 2, 22050, false},
        // Another format: the data ends where it changes, in the first link's format.
        {"other channels", 1, 22050, true},
        {"other rate", 2, 11025, true},
    };
    const char* changeLine = "A later link changes the channels or the rate; decoding stops there.";
    for (const Case& c : cases)
    {
        qorsoundwriter::SOggFixture second = Fixture(c.channels, c.rate, 5000);
        second.wave = qorsoundwriter::SOggFixture::EWave::Silence;
        second.serial = 2;
        WriteBytes("chain.ogg", tone + qorsoundwriter::EncodeOggVorbis(second));
        const size_t frames = c.changes ? 3000 : 8000;

        CSoundBufferWinClassic buffer;
        LogCapture log;
        ASSERT_TRUE(buffer.Load(FullPath("chain.ogg").c_str())) << c.what;
        std::string text = log.Text();
        EXPECT_EQ(c.changes, text.find(std::string("CSoundBufferWinClassic::LoadOgg. File ")) != std::string::npos &&
                                 text.find(changeLine) != std::string::npos)
            << c.what << ": " << text;
        EXPECT_EQ(frames * 4, buffer.GetSize()) << c.what;
        EXPECT_EQ(2, buffer.GetFormat().channels) << c.what;
        EXPECT_EQ(22050u, buffer.GetFormat().samplesPerSec) << c.what;
        qorplatform::SAudioBuffer info;
        ASSERT_TRUE(buffer.GetBufferInfo(info)) << c.what;
        const auto* samples = reinterpret_cast<const int16_t*>(info.audioData);
        const size_t count = info.audioBytes / 2;
        double toneLevel = 0.0;
        double restLevel = 0.0;
        for (size_t i = 0; i < count; ++i)
        {
            (i < 3000 * 2 ? toneLevel : restLevel) += std::abs(static_cast<double>(samples[i]));
        }
        EXPECT_GT(toneLevel / (3000 * 2), 1000.0) << c.what << ": the tone comes first";
        if (count > 3000 * 2)
        {
            EXPECT_LT(restLevel / static_cast<double>(count - 3000 * 2), 50.0) << c.what << ": silence follows";
        }

        // The stream reader gives the same bytes, ends there, and starts over from the first link after a rewind.
        CSoundBufferStreamWinClassic stream;
        ASSERT_TRUE(stream.Load(FullPath("chain.ogg").c_str()));
        for (int pass = 0; pass < 2; ++pass)
        {
            LogCapture streamLog;
            ASSERT_TRUE(stream.GoToBegin()) << c.what;
            int blocks = 0;
            EXPECT_EQ(frames * 4, DrainStream(stream, blocks)) << c.what << " pass " << pass;
            qorplatform::SAudioBuffer none;
            EXPECT_EQ(kBlockEndOfData, stream.ReadBlock(none)) << c.what << " pass " << pass;
            text = streamLog.Text();
            EXPECT_EQ(c.changes, text.find("CSoundBufferStreamWinClassic::ReadOggBlock. " + std::string(changeLine)) !=
                                     std::string::npos)
                << c.what << ": " << text;
            EXPECT_EQ(2, stream.GetFormat().channels) << c.what;
            EXPECT_EQ(22050u, stream.GetFormat().samplesPerSec) << c.what;
        }
    }
}
