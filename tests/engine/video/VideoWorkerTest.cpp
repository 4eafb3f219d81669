// The video worker: the start rule (device level and low-performance state), one listing a clip, passes that
// decode and end clips, the stop request, the low-performance rule's hysteresis, and decoding from a pack on the
// worker while the main thread reads files and copies frames.
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "engine/video/VideoTestSupport.h"
#include "engine/zip/ZipFixture.h"
#include "files/BaseGlobalFilesManager.h"
#include "support/WaitFor.h"
#include "support/LogCapture.h"

namespace
{
using WorkerTest = videotest::VideoTest;

using qortest::WaitFor;
} // namespace

TEST_F(WorkerTest, NeverStartsAtLevelOne)
{
    WriteClip("c.ogv", 10, 10);
    ASSERT_TRUE(player->createClip(L"c.ogv", L"c"));
    player->Play(L"c");
    player->StartWorkLoop();
    EXPECT_FALSE(player->GetWorker()->IsRun());
    EXPECT_EQ(player->GetWorker()->GetCountClips(), 0u);
    // The main thread decodes instead.
    Frame(0.0f);
    EXPECT_TRUE(player->getBufferState(L"c"));
}

TEST_F(WorkerTest, LowPerformanceRuleHasHysteresis)
{
    struct Case
    {
        int fps;
        bool expected;
    };
    const Case cases[] = {
        {30, false}, {20, false}, {19, true}, // on below 20
        {40, true},  {50, true},              // stays on up to 50
        {51, false},                          // off above 50
        {25, false},
    };
    for (const Case& c : cases)
    {
        qorvideo::StoreAverageFpsForVideo(c.fps);
        qorvideo::UpdateStateLowPerformance();
        EXPECT_EQ(qorvideo::IsActiveStateLowPerformance(), c.expected) << c.fps;
    }
    // While the state is on, playing starts no worker, even on a fast device.
    qorcore::CGlobalDevicePerformanceGetInstance()->SetPerformanceFromCheat(1);
    qorvideo::StoreAverageFpsForVideo(10);
    qorvideo::UpdateStateLowPerformance();
    WriteClip("c.ogv", 10, 10);
    ASSERT_TRUE(player->createClip(L"c.ogv", L"c"));
    player->Play(L"c");
    EXPECT_FALSE(player->GetWorker()->IsRun());
}

TEST_F(WorkerTest, StartsLazilyListsOnceEndsClipsAndStopsOnRequest)
{
    qorcore::CGlobalDevicePerformanceGetInstance()->SetPerformanceFromCheat(1);
    WriteClip("c.ogv", 6, 30);
    ASSERT_TRUE(player->createClip(L"c.ogv", L"c"));
    qorvideo::CVideoWorkerThread* worker = player->GetWorker();
    EXPECT_FALSE(worker->IsRun());
    soundtest::LogCapture log;
    player->Play(L"c", L"music");
    ASSERT_TRUE(worker->IsRun());
    qorvideo::CVideoClip* clip = player->searchMap(L"c");
    worker->AddClip(clip);
    EXPECT_EQ(worker->GetCountClips(), 1u);
    // The worker decodes; the main loop moves the timers and copies frames until the clip has ended.
    std::vector<uint8_t> image(32 * 16 * 4);
    EXPECT_TRUE(WaitFor(
        [&]
        {
            Frame(1.0f / 30.0f);
            if (player->getBufferState(L"c"))
            {
                player->copyBuffer(L"c", image.data(), 32, 16, 4);
            }
            return !worker->IsListed(clip);
        }));
    EXPECT_TRUE(player->isStopped(L"c"));
    // The ended clip's sound stop reached the sound layer through the main thread.
    Frame(0.0f);
    EXPECT_EQ(sounds->IsState(L"music"), qorsound::SOURCE_STOPPING);
    player->StopWorkLoop();
    EXPECT_TRUE(WaitFor([&] { return !worker->IsRun(); }) || worker->IsStopRequested());
    worker->ReleaseThread();
    const std::string text = log.Text();
    EXPECT_EQ(qortest::CountOf(text, "Start video thread."), 1u) << text;
    EXPECT_EQ(qortest::CountOf(text, "Add video clip."), 1u) << text;
    EXPECT_EQ(qortest::CountOf(text, "End video thread."), 1u) << text;
    // Playing again starts a new thread.
    player->Play(L"c");
    EXPECT_TRUE(worker->IsRun());
    EXPECT_TRUE(worker->IsListed(clip));
}

TEST_F(WorkerTest, DecodesFromAPackWhileTheMainThreadReadsFiles)
{
    // The worker reads a clip inside a pack through the files layer while the main thread opens, reads and closes
    // other files of the same pack and of the data folder, and copies frames: under the sanitizers this shows
    // that the two threads share no unguarded files-layer state.
    qorcore::CGlobalDevicePerformanceGetInstance()->SetPerformanceFromCheat(1);
    qorclipwriter::STheoraFixture fixture;
    fixture.frames = 30;
    fixture.fpsNumerator = 30;
    fixture.colours.clear();
    ASSERT_TRUE(qortest::WriteZip(dir / "pack.zip", {{"loop.ogv", qorclipwriter::EncodeOggTheora(fixture)},
                                                     {"other.bin", qortest::SampleBytes(20000, 7)}}));
    ASSERT_TRUE(qorfile::CGlobalResourcesManagerGetInstance()->InsertResourcesPack(dir.Wide("pack.zip").c_str(), L"",
                                                                                   qorfile::RESOURCE_ALL, true));
    WriteBytes("plain.bin", qortest::SampleBytes(5000, 3));
    ASSERT_TRUE(player->createClip(L"loop.ogv", L"loop"));
    player->PlayLoop(L"loop");
    ASSERT_TRUE(player->GetWorker()->IsRun());
    qorfile::CBaseGlobalFilesManager* files = qorfile::CGlobalFilesManagerGetInstance();
    std::vector<uint8_t> image(32 * 16 * 4);
    std::vector<char> buffer(4096);
    // Until the worker has delivered a few frames, however long a busy machine takes for them.
    int copies = 0;
    int iterations = 0;
    const auto end = std::chrono::steady_clock::now() + qortest::kGenerousDeadline;
    while (copies <= 5 && std::chrono::steady_clock::now() < end)
    {
        for (const wchar_t* name : {L"other.bin", L"plain.bin"})
        {
            auto file = files->Open(name, qorfile::FILE_OPEN_READ, qorfile::RESOURCE_TYPE_ALL);
            ASSERT_TRUE(file);
            while (file->Read(buffer.data(), 1, static_cast<unsigned>(buffer.size())) > 0)
            {
            }
            files->Close(file, false);
        }
        ++iterations;
        // The main loop's frame time follows the clock, as in the game.
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
        Frame(0.005f);
        if (player->getBufferState(L"loop"))
        {
            player->copyBuffer(L"loop", image.data(), 32, 16, 4);
            ++copies;
        }
    }
    EXPECT_GT(copies, 5) << iterations;
    EXPECT_FALSE(player->isStopped(L"loop"));
    player->removeClip(L"loop");
    EXPECT_EQ(player->GetWorker()->GetCountClips(), 0u);
}
