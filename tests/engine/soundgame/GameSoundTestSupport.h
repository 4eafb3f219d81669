#pragma once
// The game sound tests: a data folder with a sounds list and its Ogg files, a per-user folder for the cache, the
// platform system started over the recording audio layer, and the game sound singleton destroyed after each test.

#include <sys/stat.h>
#include <utime.h>

#include <filesystem>
#include <string>

#include "engine/sound/SoundTestSupport.h"
#include "sound/GameSoundSystem.h"

namespace gamesoundtest
{

class GameSoundTest : public soundtest::SoundTest
{
protected:
    void SetUp() override
    {
        SoundTest::SetUp();
        std::filesystem::create_directories(dir / "user");
        qorfile::CGlobalResourcesManagerGetInstance()->SetRootSavePath(dir.Wide("user").c_str());
    }

    void TearDown() override
    {
        qorgame::GlobalGameSoundSystemDestroy();
        SoundTest::TearDown();
    }

    // A sounds list; `body` goes inside GameSounds.
    void WriteList(const std::string& name, const std::string& body)
    {
        std::filesystem::create_directories(std::filesystem::path(dir / name).parent_path());
        ASSERT_TRUE(
            qortest::WriteFileBytes(dir / name, "<?xml version=\"1.0\"?>\n<GameSounds>\n" + body + "</GameSounds>\n"));
    }

    // Sets a file's modification time (seconds since 1970).
    void Touch(const std::string& name, int64_t seconds)
    {
        utimbuf times{static_cast<time_t>(seconds), static_cast<time_t>(seconds)};
        ASSERT_EQ(0, utime((dir / name).c_str(), &times));
    }

    int64_t ModificationTime(const std::string& name)
    {
        struct stat info;
        return stat((dir / name).c_str(), &info) == 0 ? static_cast<int64_t>(info.st_mtime) : -1;
    }

    // A game sound system with the platform started over the recording layer.
    qorgame::CGameSoundSystem* StartGameSound()
    {
        StartSystem(5);
        return qorgame::CGlobalGameSoundSystemGetInstance();
    }

    void WriteSound(const std::string& name) { WriteOgg(name, soundtest::Fixture(1, 8000, 400)); }
};

} // namespace gamesoundtest
