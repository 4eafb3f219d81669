#pragma once
// Shared pieces of the sound tests: console log channels with a capture of what they print, a clock driven by
// hand, a data folder registered with the resources manager, Ogg files encoded into it, and the recording audio
// layer installed for the test.

#include <gtest/gtest.h>

#include <string>

#include "audio/AudioPlatformNull.h"
#include "core/DebugLog.h"
#include "core/Timer.h"
#include "resources/BaseResourcesManager.h"
#include "sound/BaseSoundSystem.h"
#include "sound/SoundSystemWinClassic.h"
#include "support/LogCapture.h"
#include "OggVorbisEncoder.h"
#include "support/TempDir.h"

namespace soundtest
{

using LogCapture = qortest::LogCapture;

// Time in milliseconds, advanced by the test.
class ManualClock
{
public:
    ManualClock()
    {
        s_now = 1000;
        qorcore::SetTimeCounter(&Read, 1000);
    }
    ~ManualClock() { qorcore::SetTimeCounter(nullptr, 0); }
    void Advance(int64_t ms) { s_now += ms; }

private:
    static int64_t Read() { return s_now; }
    static inline int64_t s_now = 0;
};

class SoundTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        qorcore::DestroyGlobalDebugLogs();
        qorcore::InitAllDebugSystemForConsole();
        if (bRecordingAudio)
        {
            qorplatform::SetAudioPlatform(&audio);
        }
        ASSERT_TRUE(qortest::WriteFileBytes(dir / "keep", ""));
        qorfile::CGlobalResourcesManagerGetInstance()->PushFolderResources(dir.Wide("").c_str(), qorfile::RESOURCE_ALL);
    }

    void TearDown() override
    {
        qorsound::GlobalSoundSystemDestroy();
        qorplatform::SetAudioPlatform(nullptr);
        qorfile::GlobalResourcesManagerDestroy();
        qorcore::DestroyGlobalDebugLogs();
    }

    // Writes an encoded Ogg file into the data folder; answers its name.
    std::wstring WriteOgg(const std::string& name, const qorsoundwriter::SOggFixture& fixture)
    {
        EXPECT_TRUE(qortest::WriteFileBytes(dir / name, qorsoundwriter::EncodeOggVorbis(fixture)));
        return std::wstring(name.begin(), name.end());
    }

    std::wstring WriteBytes(const std::string& name, const std::string& bytes)
    {
        EXPECT_TRUE(qortest::WriteFileBytes(dir / name, bytes));
        return std::wstring(name.begin(), name.end());
    }

    std::wstring FullPath(const std::string& name) { return dir.Wide(name); }

    // Initialises the singleton with `types` volume types and holds its thread still, so the test drives the
    // updates itself.
    qorsound::CSoundSystemWinClassic* StartSystem(int types = 5)
    {
        qorsound::CSoundSystemWinClassic* system = qorsound::CGlobalSoundSystemGetInstance2();
        qorsound::CBaseInitParamSoundSystem params;
        params.SetMaxIndexVolume(types);
        EXPECT_TRUE(system->Init(&params));
        system->StopWorkLoop();
        return system;
    }

    // The recording voice of a sound's channel (the newest voice of that channel's engine).
    qorplatform::CAudioSourceVoiceNull* NewestVoice() { return audio.voices.empty() ? nullptr : audio.voices.back(); }

    bool bRecordingAudio = true;
    qorplatform::CAudioPlatformNull audio;
    qortest::TempDir dir;
};

inline qorsoundwriter::SOggFixture Fixture(int channels, long rate, size_t frames)
{
    qorsoundwriter::SOggFixture fixture;
    fixture.channels = channels;
    fixture.rate = rate;
    fixture.frames = frames;
    return fixture;
}

} // namespace soundtest
