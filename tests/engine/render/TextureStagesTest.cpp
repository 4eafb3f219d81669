#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <vector>

#include "TextureTestSupport.h"
#include "core/TextConvert.h"

using namespace qorcore;
using rendertest::Fake;
using rendertest::LogCapture;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;

namespace
{

class TextureStages : public rendertest::TextureTest
{
protected:
    void SetUp() override
    {
        TextureTest::SetUp();
        Make("a.tga", "img 4 4");
        Make("b.tga", "img 8 8");
        ASSERT_TRUE(manager->CreateTextureFromFile(L"a.tga", a, TEXTURE_LOAD_NOW, QOR_USAGE_DEFAULT));
        ASSERT_TRUE(manager->CreateTextureFromFile(L"b.tga", b, TEXTURE_LOAD_NOW, QOR_USAGE_DEFAULT));
        manager->TakeJournal();
    }
    void TearDown() override
    {
        a.Release();
        b.Release();
        TextureTest::TearDown();
    }

    CTexture a;
    CTexture b;
};

} // namespace

TEST_F(TextureStages, BindSequences)
{
    {
        LogCapture log;
        EXPECT_FALSE(manager->BindTexture(8, a));
        EXPECT_FALSE(manager->BindEmptyTexture(8));
        const std::string text = log.Text();
        EXPECT_THAT(text, HasSubstr("ERROR:  CBaseTextureManager::BindTexture. Invalid number sampler 8.\n"));
        EXPECT_THAT(text, HasSubstr("ERROR:  CBaseTextureManager::BindEmptyTexture. Invalid number sampler 8.\n"));
    }
    EXPECT_FALSE(manager->IsStagesChanged());
    EXPECT_TRUE(manager->BindEmptyTexture(7));
    EXPECT_EQ(manager->GetMaxActiveStage(), -1);

    ASSERT_TRUE(manager->BindTexture(0, a));
    ASSERT_TRUE(manager->BindTexture(1, b));
    EXPECT_EQ(manager->GetMaxActiveStage(), 1);
    EXPECT_EQ(manager->GetCountSubTextures(1), 1);
    EXPECT_THAT(manager->Draw(), ElementsAre("stage 0 tga 4x4", "stage 1 tga 8x8"));
    EXPECT_EQ(manager->GetCountBindTexturesForFrame(), 2);

    // The record already on a stage changes nothing; the platform re-sends nothing.
    ASSERT_TRUE(manager->BindTexture(0, a));
    EXPECT_FALSE(manager->IsStagesChanged());
    EXPECT_THAT(manager->Draw(), IsEmpty());
    ASSERT_TRUE(manager->BindTexture(0, b));
    EXPECT_THAT(manager->Draw(), ElementsAre("stage 0 tga 8x8"));

    // Emptying the highest stage lowers the highest active stage past the empty ones.
    ASSERT_TRUE(manager->BindTexture(3, a));
    EXPECT_EQ(manager->GetMaxActiveStage(), 3);
    ASSERT_TRUE(manager->BindEmptyTexture(3));
    EXPECT_EQ(manager->GetMaxActiveStage(), 1);
    manager->ClearTempInfo(false);
    ASSERT_TRUE(manager->BindTexture(3, a));
    ASSERT_TRUE(manager->BindEmptyTexture(3));
    EXPECT_EQ(manager->GetMaxActiveStage(), -1);
    CTexture none;
    ASSERT_TRUE(manager->BindTexture(2, b));
    ASSERT_TRUE(manager->BindTexture(2, none));
    EXPECT_EQ(manager->GetMaxActiveStage(), -1);

    // A texture that could not be found shows the white error texture, without raising the highest stage.
    CTexture missing;
    {
        LogCapture quiet;
        EXPECT_FALSE(manager->CreateTextureFromFile(L"gone.tga", missing, TEXTURE_LOAD_NOW, QOR_USAGE_DEFAULT));
    }
    ASSERT_TRUE(manager->BindTexture(1, a));
    ASSERT_TRUE(manager->BindTexture(0, missing));
    EXPECT_TRUE(manager->GetStage(0).bError);
    EXPECT_EQ(manager->GetCountSubTextures(0), 1);
    EXPECT_EQ(manager->GetMaxActiveStage(), 1);
    EXPECT_EQ(manager->GetEmptyTexture(), nullptr);
    EXPECT_THAT(manager->Draw(), ElementsAre("stage 0 white", "stage 1 tga 4x4"));
    EXPECT_THAT(manager->TakeJournal(), ElementsAre("create 32x32"));
    {
        rendertest::CFakeTexturePlatform* white = Fake(manager->GetEmptyTexture());
        ASSERT_NE(white, nullptr);
        EXPECT_EQ(white->m_Format, QOR_IMAGE_FORMAT_B8G8R8X8);
        EXPECT_EQ(white->m_Cpu, std::vector<uint8_t>(32 * 32 * 4, 0xFF));
    }

    // A new platform texture marks every used stage for sending again.
    manager->TakeJournal();
    CTexture c;
    Make("c.tga", "img 2 2");
    ASSERT_TRUE(manager->CreateTextureFromFile(L"c.tga", c, TEXTURE_LOAD_NOW, QOR_USAGE_DEFAULT));
    EXPECT_THAT(manager->Draw(), ElementsAre("stage 0 white", "stage 1 tga 4x4"));

    // Losing its pixels takes a record off every stage.
    ASSERT_TRUE(manager->BindTexture(0, b));
    ASSERT_TRUE(manager->BindTexture(1, b));
    ASSERT_TRUE(manager->BindTexture(2, a));
    manager->Draw();
    ASSERT_TRUE(a.UnLoad(TEXTURE_LOAD_NOW));
    EXPECT_EQ(manager->GetStage(2).pInfo, nullptr);
    EXPECT_EQ(manager->GetMaxActiveStage(), 1);
    EXPECT_EQ(manager->GetStage(0).pInfo, b.GetTextureInfo());

    manager->Update(0.0f);
    EXPECT_EQ(manager->GetCountBindTexturesForFrame(), 0);
    EXPECT_TRUE(manager->PreReInit());
    EXPECT_EQ(manager->GetEmptyTexture(), nullptr);
}

TEST_F(TextureStages, IdleTexturesLoseTheirPixelsAfterTheFreeTime)
{
    Make("r.tga", "img 2 2");
    CTexture resident, raw, memory, notBound;
    ASSERT_TRUE(manager->CreateTextureFromFile(L"r.tga", resident, TEXTURE_LOAD_NOW | TEXTURE_LOAD_RESIDENT,
                                               QOR_USAGE_DEFAULT));
    ASSERT_TRUE(manager->CreateTexture(raw, 2, 2, QOR_IMAGE_FORMAT_B8G8R8A8, nullptr, QOR_USAGE_DEFAULT, false, false));
    const std::string image = "img 3 3";
    ASSERT_TRUE(manager->CreateTextureFromFile(L"m.tga", image.data(), static_cast<uint32_t>(image.size()), memory, 0,
                                               QOR_USAGE_DEFAULT));

    // Without the idle bit nothing is freed, however long.
    manager->Update(100.0f);
    EXPECT_NE(a.GetTextureInfo()->pPlatformTexture, nullptr);

    manager->SetTypeFreeMemory(0x1001);
    EXPECT_FLOAT_EQ(manager->GetTimeFreeMemory(), 1.5f);
    ASSERT_TRUE(manager->BindTexture(0, a));
    manager->TakeJournal();
    struct Step
    {
        float seconds;
        bool aHasPixels;
    };
    // b, loaded but not bound since, ages from the same start and goes with a.
    const Step steps[] = {{1.0f, true}, {0.5f, true}, {0.01f, false}};
    for (const Step& step : steps)
    {
        manager->Update(step.seconds);
        EXPECT_EQ(a.GetTextureInfo()->pPlatformTexture != nullptr, step.aHasPixels) << step.seconds;
    }
    EXPECT_THAT(manager->TakeJournal(), ElementsAre("delete tga 4x4", "delete tga 8x8"));
    EXPECT_EQ(manager->GetStage(0).pInfo, nullptr);
    EXPECT_EQ(a.GetTextureInfo()->iRefLoad, 1); // the load reference stays
    for (CTexture* kept : {&resident, &raw, &memory})
    {
        EXPECT_NE(kept->GetTextureInfo()->pPlatformTexture, nullptr);
    }

    // Binding again reads the file again and restarts the count.
    ASSERT_TRUE(manager->BindTexture(0, a));
    EXPECT_THAT(manager->TakeJournal(), ElementsAre("decode tga memory [img 4 4]", "create 4x4"));
    manager->Update(1.4f);
    EXPECT_NE(a.GetTextureInfo()->pPlatformTexture, nullptr);
}

TEST_F(TextureStages, ALanguageChangeReloadsTexturesFromLocalisedFolders)
{
    Make("loc/en/tex/sign.tga", "img 10 10");
    Make("loc/de/tex/sign.tga", "img 20 20");
    Make("loc/de/tex/board.tga", "img 7 7");
    Make("loc/en/tex/board.tga", "img 5 5");
    resources->InsertLocalizedFile(L"loc", L"tex", L"sign.tga", qorfile::RESOURCE_TEXTURE);
    resources->InsertLocalizedFile(L"loc", L"tex", L"board.tga", qorfile::RESOURCE_TEXTURE);
    resources->SetTempLanguage(L"en");
    CTexture sign, board;
    ASSERT_TRUE(manager->CreateTextureFromFile(L"sign.tga", sign, TEXTURE_LOAD_NOW, QOR_USAGE_DEFAULT));
    ASSERT_TRUE(manager->CreateTextureFromFile(L"board.tga", board, TEXTURE_LOAD_NOW, QOR_USAGE_DEFAULT));
    const std::shared_ptr<STextureManagedInfo> info = sign.GetTextureInfo();
    EXPECT_TRUE(info->uiFlags & TEXTURE_INFO_LOCALIZED);
    EXPECT_FALSE(a.GetTextureInfo()->uiFlags & TEXTURE_INFO_LOCALIZED);
    EXPECT_EQ(info->FullName, E("loc/en/tex/sign.tga"));
    EXPECT_EQ(sign.GetRealWidth(), 10);
    ASSERT_TRUE(board.UnLoad(TEXTURE_LOAD_NOW));
    ASSERT_TRUE(manager->BindTexture(0, sign));
    manager->TakeJournal();

    resources->SetTempLanguage(L"de");
    manager->ReLoadTexturesLanguage();
    // Only the loaded localised texture is read again; the plain ones and the unloaded one are left alone.
    EXPECT_THAT(manager->TakeJournal(),
                ElementsAre("delete tga 10x10", "decode tga memory [img 20 20]", "create 20x20"));
    EXPECT_EQ(info->FullName, E("loc/de/tex/sign.tga"));
    EXPECT_EQ(sign.GetRealWidth(), 20);
    EXPECT_EQ(manager->GetStage(0).pInfo, nullptr); // the stages start afresh
    EXPECT_EQ(board.GetTextureInfo()->FullName, E("loc/de/tex/board.tga"));
    EXPECT_FALSE(board.GetTextureInfo()->uiFlags & TEXTURE_INFO_LEVEL_DESC);
    EXPECT_EQ(board.GetRealWidth(), 7);
    EXPECT_EQ(manager->GetFullNameMap().count(E("loc/en/tex/sign.tga")), 0u);
    EXPECT_EQ(manager->FindTextureFullName(E("loc/de/tex/sign.tga").c_str(), 0), info);

    // A language without the file: the record forgets its path and fails to load.
    resources->SetTempLanguage(L"fr");
    Make("loc/fr/tex/other.tga", "img 1 1");
    LogCapture log;
    manager->ReLoadTexturesLanguage();
    EXPECT_THAT(log.Text(), HasSubstr("ERROR: CBaseTextureManager::ReLoadTexturesLanguage. LoadTextureForTextureInfo.  "
                                      "File - sign.tga, FullName - \n"));
    EXPECT_EQ(info->FullName, L"");
    EXPECT_TRUE(info->uiFlags & TEXTURE_INFO_LOAD_FAILED);
    EXPECT_EQ(manager->GetFullNameMap().count(E("loc/de/tex/sign.tga")), 0u);
}

TEST_F(TextureStages, ListingsAndRelease)
{
    manager->StartAddLogInfoTexturesFrame();
    ASSERT_TRUE(manager->BindTexture(0, a));
    ASSERT_TRUE(manager->BindTexture(1, b));
    manager->Draw();
    {
        LogCapture log;
        manager->AddLogInfoTexturesFrame();
        EXPECT_EQ(log.Text(), "INFO: ------Textures per frame-------\nINFO: a.tga\nINFO: b.tga\n"
                              "INFO: -------------------------------\n\n");
    }
    EXPECT_FALSE(manager->IsLogFrame());
    ASSERT_TRUE(a.UnLoad(TEXTURE_LOAD_NOW));
    {
        LogCapture log;
        manager->AddLogInfoLoadedTextures();
        EXPECT_EQ(log.Text(),
                  "INFO: ------Textures loaded-------\nINFO: b.tga\nINFO: -------------------------------\n\n");
    }

    CTexture raw;
    ASSERT_TRUE(manager->CreateTexture(raw, 2, 2, QOR_IMAGE_FORMAT_B8G8R8A8, nullptr, QOR_USAGE_DEFAULT, false, false));
    {
        LogCapture log;
        EXPECT_TRUE(manager->Release());
        const std::string text = log.Text();
        EXPECT_THAT(text, HasSubstr("WARNING: CBaseTextureManager::Release. Not all free memory.  File - b.tga, "
                                    "FullName - " +
                                    qorcore::WideToUtf8String(E("b.tga")) + "\n"));
        EXPECT_THAT(text, HasSubstr("WARNING: CBaseTextureManager::Release. Not all free memory.  File - \n"));
        EXPECT_THAT(text, ::testing::Not(HasSubstr("File - a.tga")));
    }
    EXPECT_THAT(manager->GetTextureList(), IsEmpty());
    EXPECT_EQ(manager->m_iLive, 0);
    // Handles outlive the release without pixels; their size is still known.
    EXPECT_EQ(b.GetTextureInfo()->pPlatformTexture, nullptr);
    EXPECT_EQ(b.GetWidth(), 8);
    EXPECT_TRUE(raw.Release());
}

// The idle count keeps one clock for all records; a walk of every record at every update, as a plain model kept
// here, must free the same records at the same updates and read the same idle times.
TEST_F(TextureStages, IdleTimesMatchAWalkOfEveryRecord)
{
    Make("c.tga", "img 2 2");
    CTexture c, shared;
    ASSERT_TRUE(manager->CreateTextureFromFile(L"c.tga", c, 0, QOR_USAGE_DEFAULT));
    manager->SetTypeFreeMemory(0x1001);
    manager->SetTimeFreeMemory(1.0f);
    CTexture* const handles[] = {&a, &b, &c, &shared};
    enum class Op
    {
        Update,
        Bind,
        Load,
        UnLoad,
        LoadResident,
        UnLoadResident,
        Query,
        Share,
        Drop,
    };
    struct Step
    {
        Op op;
        int handle;
        float seconds;
    };
    // a, b and c are handles 0, 1 and 2; the free time is 1 s.
    const Step steps[] = {
        {Op::Update, 0, 0.4f}, {Op::Bind, 0, 0},         {Op::Update, 0, 0.5f}, {Op::Load, 2, 0},
        {Op::Update, 0, 0.3f}, {Op::LoadResident, 0, 0}, {Op::Update, 0, 0.9f}, {Op::UnLoadResident, 0, 0},
        {Op::Update, 0, 0.6f}, {Op::Query, 1, 0},        {Op::Update, 0, 0.0f}, {Op::Share, 0, 0},
        {Op::Update, 0, 0.3f}, {Op::Drop, 3, 0},         {Op::UnLoad, 0, 0},    {Op::Update, 0, 0.5f},
        {Op::Load, 0, 0},      {Op::Update, 0, 0.05f},   {Op::Bind, 1, 0},      {Op::Update, 0, 0.2f},
        {Op::Update, 0, 0.7f}, {Op::Update, 0, 0.2f},
    };
    const auto candidate = [](const STextureManagedInfo& info)
    {
        return !(info.uiFlags & (TEXTURE_INFO_RESIDENT | TEXTURE_INFO_UNIQUE)) && info.iRefCount > 0 &&
               info.iRefLoad > 0 && info.pPlatformTexture != nullptr && !info.RequestName.empty();
    };
    std::map<const STextureManagedInfo*, float> model;
    int index = 0;
    for (const Step& step : steps)
    {
        SCOPED_TRACE("step " + std::to_string(index++));
        CTexture& handle = *handles[step.handle];
        switch (step.op)
        {
            case Op::Update:
            {
                std::set<const STextureManagedInfo*> freed;
                std::set<const STextureManagedInfo*> withPixels;
                for (const auto& info : manager->GetTextureList())
                {
                    if (info->pPlatformTexture != nullptr)
                    {
                        withPixels.insert(info.get());
                    }
                    if (candidate(*info))
                    {
                        model[info.get()] += step.seconds;
                        if (model[info.get()] > manager->GetTimeFreeMemory())
                        {
                            freed.insert(info.get());
                        }
                    }
                }
                manager->Update(step.seconds);
                for (const auto& info : manager->GetTextureList())
                {
                    const std::string name(info->RequestName.begin(), info->RequestName.end());
                    EXPECT_EQ(manager->GetIdleTime(*info), model[info.get()]) << name;
                    EXPECT_EQ(info->pPlatformTexture != nullptr,
                              withPixels.count(info.get()) != 0 && freed.count(info.get()) == 0)
                        << name;
                }
                break;
            }
            case Op::Bind:
                ASSERT_TRUE(manager->BindTexture(0, handle));
                model[handle.GetTextureInfo().get()] = 0.0f;
                break;
            case Op::Load:
                ASSERT_TRUE(handle.Load(TEXTURE_LOAD_NOW));
                break;
            case Op::UnLoad:
                ASSERT_TRUE(handle.UnLoad(TEXTURE_LOAD_NOW));
                break;
            case Op::LoadResident:
                ASSERT_TRUE(handle.Load(TEXTURE_LOAD_RESIDENT));
                break;
            case Op::UnLoadResident:
                ASSERT_TRUE(handle.UnLoad(TEXTURE_LOAD_RESIDENT));
                model[handle.GetTextureInfo().get()] = 0.0f;
                break;
            case Op::Query:
                // A lock reads the file again without binding: the idle time goes on from where it stood.
                {
                    void* bits = nullptr;
                    ASSERT_TRUE(handle.Lock(&bits, 0));
                    ASSERT_TRUE(handle.Unlock());
                    break;
                }
            case Op::Share:
                ASSERT_TRUE(manager->AddRefTexture(handle, shared));
                break;
            case Op::Drop:
                ASSERT_TRUE(handle.Release());
                break;
        }
    }
    // The groups hold few entries beyond one a candidate.
    size_t candidates = 0;
    for (const auto& info : manager->GetTextureList())
    {
        candidates += candidate(*info) ? 1 : 0;
    }
    EXPECT_LE(manager->GetCountIdleEntries(), candidates + 4);
    c.Release();
}

// An idle count is the frame times added one by one in float, as each update added its time to each record's own
// count: at the limits that rounding frees a record one update before or after the exact sum of the times would
// pass the free time, and the count's update is kept. A record bound again is counted from its bind on, even when
// the others bound with it first run out.
TEST_F(TextureStages, IdleRecordsAreFreedAtTheUpdateTheirFloatCountPassesTheFreeTime)
{
    manager->SetTypeFreeMemory(0x1001);
    struct SCase
    {
        float seconds;
        float freeTime;
        // The update that frees a record bound before the first one; b is bound again after update `rebind`.
        int update;
        int rebind;
    };
    const SCase cases[] = {
        {0.1f, 1.5f, 15, 3},     // the exact sum passes 1.5 only at the 16th update
        {0.15f, 0.9f, 7, 1},     // the exact sum passes 0.9 at the 6th already
        {0.016f, 2.0f, 125, 60}, // a frame at 62.5 Hz: the exact sum passes 2 at the 126th
    };
    for (const SCase& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.seconds << " s a frame, free time " << c.freeTime);
        manager->SetTimeFreeMemory(c.freeTime);
        ASSERT_TRUE(manager->BindTexture(0, a));
        ASSERT_TRUE(manager->BindTexture(1, b));
        float countA = 0.0f;
        float countB = 0.0f;
        int freedA = 0;
        int freedB = 0;
        for (int update = 1; update <= 2 * c.update + c.rebind && freedB == 0; ++update)
        {
            manager->Update(c.seconds);
            countA += c.seconds;
            countB += c.seconds;
            if (freedA == 0)
            {
                EXPECT_EQ(manager->GetIdleTime(*a.GetTextureInfo()), countA) << update;
            }
            if (freedA == 0 && a.GetTextureInfo()->pPlatformTexture == nullptr)
            {
                freedA = update;
                EXPECT_GT(countA, c.freeTime);
            }
            if (freedB == 0 && b.GetTextureInfo()->pPlatformTexture == nullptr)
            {
                freedB = update;
                EXPECT_GT(countB, c.freeTime);
            }
            if (update == c.rebind)
            {
                ASSERT_TRUE(manager->BindTexture(1, b));
                countB = 0.0f;
            }
        }
        EXPECT_EQ(freedA, c.update);
        EXPECT_EQ(freedB, c.rebind + c.update);
    }
}

// Binding every frame costs the update nothing per record: the idle groups do not grow with frames.
TEST_F(TextureStages, BindingEveryFrameKeepsTheIdleGroupsSmall)
{
    manager->SetTypeFreeMemory(0x1001);
    for (int frame = 0; frame < 1000; ++frame)
    {
        ASSERT_TRUE(manager->BindTexture(0, a));
        ASSERT_TRUE(manager->BindTexture(1, b));
        manager->Update(0.016f);
        ASSERT_LE(manager->GetCountIdleEntries(), 2u);
    }
    EXPECT_NE(a.GetTextureInfo()->pPlatformTexture, nullptr);
    EXPECT_NE(b.GetTextureInfo()->pPlatformTexture, nullptr);
    // Left alone, both go once the free time has passed.
    for (int frame = 0; frame < 100; ++frame)
    {
        manager->Update(0.016f);
    }
    EXPECT_EQ(a.GetTextureInfo()->pPlatformTexture, nullptr);
    EXPECT_EQ(b.GetTextureInfo()->pPlatformTexture, nullptr);
    // With the policy off updates free nothing, and records loaded and unloaded again and again, with the count
    // they had or with 0, still leave few entries behind.
    manager->SetTypeFreeMemory(0x1);
    for (int frame = 0; frame < 300; ++frame)
    {
        ASSERT_TRUE(a.Load(TEXTURE_LOAD_NOW));
        ASSERT_TRUE(b.Load(TEXTURE_LOAD_NOW));
        ASSERT_TRUE(manager->BindTexture(1, b));
        ASSERT_TRUE(a.UnLoad(TEXTURE_LOAD_NOW));
        ASSERT_TRUE(b.UnLoad(TEXTURE_LOAD_NOW));
        manager->Update(0.016f);
    }
    EXPECT_LE(manager->GetCountIdleEntries(), 128u);
}
