#pragma once
// The video tests: a data folder with clips encoded in the test (and a sounds list whose sound plays with them),
// the game sound layer over the recording audio layer, an initialised player, and the device level chosen by the
// test. Everything is destroyed after each test.

#include <string>

#include "core/AverageFPS.h"
#include "core/DevicePerformance.h"
#include "engine/soundgame/GameSoundTestSupport.h"
#include "TheoraEncoder.h"
#include "video/VideoPlayer.h"

namespace videotest
{

class VideoTest : public gamesoundtest::GameSoundTest
{
protected:
    void SetUp() override
    {
        GameSoundTest::SetUp();
        // Level 1 unless a test asks for more: the player decodes on the main thread, deterministically.
        qorcore::CGlobalDevicePerformanceGetInstance()->SetPerformanceFromCheat(2);
        WriteSound("music.ogg");
        WriteList("sounds.xml", "<Sounds>\n<Sound Name=\"music\" File=\"music.ogg\"/>\n</Sounds>\n");
        sounds = StartGameSound();
        ASSERT_TRUE(sounds->Load(L"sounds.xml", false, nullptr));
        player = qorvideo::CGlobalVideoSystemGetInstance();
        ASSERT_TRUE(player->Init());
    }

    void TearDown() override
    {
        qorvideo::GlobalVideoSystemDestroy();
        qorvideo::ClearStateLowPerformance();
        qorcore::GlobalDevicePerformanceDestroy();
        qorcore::GlobalAverageFPSDestroy();
        GameSoundTest::TearDown();
    }

    // A clip of `frames` frames at `fps` (solid colours cycling), written into the data folder.
    std::wstring WriteClip(const std::string& name, int frames, int fps, int width = 32, int height = 16,
                           std::vector<qorclipwriter::STheoraFixture::SColour> colours = {{255, 0, 0}})
    {
        qorclipwriter::STheoraFixture fixture;
        fixture.frames = frames;
        fixture.fpsNumerator = fps;
        fixture.width = width;
        fixture.height = height;
        fixture.colours = std::move(colours);
        return WriteBytes(name, qorclipwriter::EncodeOggTheora(fixture));
    }

    // One frame of the main loop: the player, then the game sound layer.
    void Frame(float seconds)
    {
        player->Update(seconds);
        sounds->Update();
    }

    qorvideo::CVideoPlayer* player = nullptr;
    qorgame::CGameSoundSystem* sounds = nullptr;
};

} // namespace videotest
