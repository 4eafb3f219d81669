// The sound writer's recipes mixed into a folder and decoded through the engine's Vorbis decoder: the length,
// channels and rate each recipe asks for, each voice sounding where it was placed and nowhere else, the same file
// from the same recipe; recipes that are wrong stop with a message naming the sound and leave no file.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "SoundWriterXml.h"
#include "audio/VorbisDecoder.h"
#include "support/TempDir.h"

namespace
{

struct SMemory
{
    std::string bytes;
    size_t position = 0;
};

size_t MemRead(void* buffer, size_t size, size_t count, void* source)
{
    auto* m = static_cast<SMemory*>(source);
    const size_t got = std::min(size * count, m->bytes.size() - m->position);
    std::memcpy(buffer, m->bytes.data() + m->position, got);
    m->position += got;
    return size != 0 ? got / size : 0;
}

int MemSeek(void* source, int64_t offset, int origin)
{
    auto* m = static_cast<SMemory*>(source);
    const int64_t base = origin == 0   ? 0
                         : origin == 1 ? static_cast<int64_t>(m->position)
                                       : static_cast<int64_t>(m->bytes.size());
    if (base + offset < 0 || base + offset > static_cast<int64_t>(m->bytes.size()))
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

// A decoded sound: its format and the first channel's samples (-1 to 1).
struct SDecoded
{
    int channels = 0;
    long rate = 0;
    int64_t total = -1;
    std::vector<float> first;

    // The loudest sample of the first channel between two times in seconds.
    float Peak(float from, float to) const
    {
        float peak = 0.0f;
        const size_t a = static_cast<size_t>(from * rate), b = std::min(first.size(), static_cast<size_t>(to * rate));
        for (size_t i = a; i < b; ++i)
        {
            peak = std::max(peak, std::fabs(first[i]));
        }
        return peak;
    }
};

SDecoded Decode(const std::string& bytes)
{
    SMemory memory{bytes, 0};
    qorplatform::CVorbisDecoder decoder;
    SDecoded out;
    if (decoder.Open(&memory, qorplatform::SVorbisCallbacks{&MemRead, &MemSeek, nullptr, &MemTell}) != 0)
    {
        return out;
    }
    qorplatform::SVorbisInfo info;
    decoder.GetInfo(info);
    out.channels = info.channels;
    out.rate = info.rate;
    out.total = decoder.PcmTotal();
    std::vector<char> buffer(8192);
    std::vector<int16_t> samples;
    long got = 0;
    while ((got = decoder.Read(buffer.data(), static_cast<int>(buffer.size()))) > 0)
    {
        const size_t count = static_cast<size_t>(got) / 2;
        const size_t at = samples.size();
        samples.resize(at + count);
        std::memcpy(samples.data() + at, buffer.data(), count * 2);
    }
    for (size_t i = 0; i < samples.size(); i += static_cast<size_t>(info.channels))
    {
        out.first.push_back(samples[i] / 32768.0f);
    }
    return out;
}

class SoundWriter : public ::testing::Test
{
protected:
    // Mixes one sound from its attributes and voices; the error when it fails.
    std::string Write(const std::string& name, const std::string& attributes, const std::string& voices)
    {
        const std::string recipe =
            "<Sounds><Sound Name=\"" + name + "\" " + attributes + ">" + voices + "</Sound></Sounds>";
        std::string error;
        return qorsoundwriter::WriteSoundsFromText(recipe, out.Path(), error) ? std::string() : error;
    }

    qortest::TempDir out;
};

} // namespace

TEST_F(SoundWriter, RecipesDecodeToTheirLengthFormatAndVoices)
{
    struct Case
    {
        const char* what;
        const char* attributes;
        const char* voices;
        int channels;
        long rate;
        int64_t frames;
        // Where the first channel must be loud and where quiet (seconds).
        float loudFrom, loudTo, quietFrom, quietTo;
    };
    const Case cases[] = {
        {"a tone placed late", "Seconds=\"1\"", "<Tone Frequency=\"440\" Start=\"0.5\" Length=\"0.4\"/>", 1, 22050,
         22050, 0.55f, 0.85f, 0.0f, 0.45f},
        {"a stereo chord at 44.1 kHz, quiet after its release", "Seconds=\"0.5\" Rate=\"44100\" Channels=\"2\"",
         "<Chord Frequencies=\"261.6 329.6 392\" Length=\"0.3\" Volume=\"0.8\" Release=\"0.05\"/>", 2, 44100, 22050,
         0.02f, 0.2f, 0.32f, 0.5f},
        {"a sweep with an attack, silent at its very start", "Seconds=\"0.8\" Rate=\"16000\"",
         "<Sweep From=\"200\" To=\"1200\" Length=\"0.8\" Attack=\"0.3\"/>", 1, 16000, 12800, 0.35f, 0.7f, 0.0f, 0.005f},
        {"noise, then nothing", "Seconds=\"0.25\"", "<Noise Seed=\"9\" Length=\"0.1\" Volume=\"0.3\"/>", 1, 22050, 5513,
         0.0f, 0.09f, 0.15f, 0.25f},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        ASSERT_EQ(Write("s.ogg", c.attributes, c.voices), "");
        const SDecoded sound = Decode(qortest::ReadFileBytes(out / "s.ogg"));
        EXPECT_EQ(sound.channels, c.channels);
        EXPECT_EQ(sound.rate, c.rate);
        EXPECT_EQ(sound.total, c.frames);
        EXPECT_EQ(static_cast<int64_t>(sound.first.size()), c.frames);
        EXPECT_GT(sound.Peak(c.loudFrom, c.loudTo), 0.1f);
        EXPECT_LT(sound.Peak(c.quietFrom, c.quietTo), 0.02f);
    }
}

TEST_F(SoundWriter, TheSameRecipeGivesTheSameFileAndTheSeedChangesTheNoise)
{
    ASSERT_EQ(Write("a.ogg", "Seconds=\"0.2\"", "<Noise Seed=\"4\"/><Tone Frequency=\"660\"/>"), "");
    ASSERT_EQ(Write("b.ogg", "Seconds=\"0.2\"", "<Noise Seed=\"4\"/><Tone Frequency=\"660\"/>"), "");
    ASSERT_EQ(Write("c.ogg", "Seconds=\"0.2\"", "<Noise Seed=\"5\"/><Tone Frequency=\"660\"/>"), "");
    const std::string a = qortest::ReadFileBytes(out / "a.ogg");
    EXPECT_EQ(a, qortest::ReadFileBytes(out / "b.ogg"));
    EXPECT_NE(Decode(a).first, Decode(qortest::ReadFileBytes(out / "c.ogg")).first);
}

TEST_F(SoundWriter, WrongRecipesStopWithAMessageAndLeaveNoFile)
{
    struct Case
    {
        const char* name;
        const char* attributes;
        const char* voices;
        const char* message;
    };
    const Case cases[] = {
        {"s.ogg", "", "<Tone Frequency=\"440\"/>", "needs Seconds"},
        {"s.wav", "Seconds=\"1\"", "", "ending in .ogg"},
        {"../s.ogg", "Seconds=\"1\"", "", "plain Name"},
        {"s.ogg", "Seconds=\"1\" Channels=\"3\"", "", "Channels 3 is not 1 to 2"},
        {"s.ogg", "Seconds=\"100000\"", "", "Seconds"},
        {"s.ogg", "Seconds=\"1\"", "<Tone/>", "s.ogg: Tone (line 1) needs Frequency"},
        {"s.ogg", "Seconds=\"1\"", "<Tone Frequency=\"4x0\"/>", "Frequency \"4x0\" is not a number"},
        {"s.ogg", "Seconds=\"1\"", "<Chord Frequencies=\"440 abc\"/>", "Frequencies \"abc\""},
        {"s.ogg", "Seconds=\"1\"", "<Chord/>", "needs Frequencies"},
        {"s.ogg", "Seconds=\"1\"", "<Sweep From=\"100\"/>", "needs To"},
        {"s.ogg", "Seconds=\"1\"", "<Tone Frequency=\"440\" Volume=\"2\"/>", "Volume 2 is not 0 to 1"},
        {"s.ogg", "Seconds=\"1\"", "<Tone Frequency=\"440\" Start=\"2\"/>", "Start 2 is not 0 to 1"},
        {"s.ogg", "Seconds=\"1\"", "<Echo/>", "is not a voice"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.message);
        const std::string error = Write(c.name, c.attributes, c.voices);
        EXPECT_NE(error.find(c.message), std::string::npos) << error;
        EXPECT_TRUE(std::filesystem::is_empty(out.Path()));
    }
    std::string error;
    EXPECT_FALSE(qorsoundwriter::WriteSoundsFromText("<Pictures/>", out.Path(), error));
    EXPECT_EQ(error, "the root is not Sounds");
    EXPECT_FALSE(qorsoundwriter::WriteSoundsFromText("<Sounds>", out.Path(), error));
    EXPECT_EQ(error.rfind("not XML", 0), 0u) << error;
}
