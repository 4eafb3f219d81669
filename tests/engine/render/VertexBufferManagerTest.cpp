#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "FakeVertexBufferManager.h"
#include "RenderTestSupport.h"

using namespace qorcore;
using rendertest::CFakeVertexBufferManager;
using rendertest::LogCapture;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::StartsWith;

namespace
{

constexpr uint32_t kFVF = 2;
constexpr uint32_t kStride = 12;

std::vector<uint8_t> Pattern(uint32_t length, uint8_t first)
{
    std::vector<uint8_t> bytes(length);
    for (uint32_t i = 0; i < length; ++i)
    {
        bytes[i] = static_cast<uint8_t>(first + i);
    }
    return bytes;
}

class VertexBuffers : public rendertest::LoggedTest
{
protected:
    // A pooled buffer of the test kind, filled with a pattern through the handle (so nothing stays locked).
    void Make(CVertexBuffer& buffer, uint32_t length, uint8_t first)
    {
        ASSERT_TRUE(m_Manager.CreateVertexBuffer(length, kStride, kFVF, nullptr, buffer, true));
        const std::vector<uint8_t> bytes = Pattern(length, first);
        ASSERT_TRUE(buffer.SetData(0, bytes.data(), length));
    }

    const SVertexBufferManagedInfo& Big(const CVertexBuffer& buffer) { return *buffer.GetBufferInfo()->pBigBuffer; }

    CFakeVertexBufferManager m_Manager;
};

const char kBufferSourceLine[] = "\nFile: engine/render/BaseVertexBufferManager.cpp Line: ";

} // namespace

TEST_F(VertexBuffers, BuffersOfOneKindSharePooledBigBuffers)
{
    m_Manager.AddInfoBuffer(QOR_USAGE_DEFAULT, kFVF, 1024);
    CVertexBuffer a, b;
    ASSERT_TRUE(m_Manager.CreateVertexBuffer(96, kStride, kFVF, nullptr, a, true));
    ASSERT_TRUE(m_Manager.CreateVertexBuffer(48, kStride, kFVF, nullptr, b, true));
    EXPECT_EQ(a.GetBufferInfo()->uiOffset, 0u);
    EXPECT_EQ(b.GetBufferInfo()->uiOffset, 96u);
    EXPECT_EQ(&Big(a), &Big(b));
    EXPECT_EQ(Big(a).uiTailFree, 880u);
    EXPECT_EQ(Big(a).uiTotalFree, 880u);
    EXPECT_THAT(m_Manager.m_Calls, ElementsAre("create 1024"));
    EXPECT_EQ(CBaseVertexBufferManager::GetUseVertexMemory(), 1024u);
    ASSERT_EQ(m_Manager.GetTypeInfos().size(), 1u);
    const SVertexBufferTypeInfo& kind = m_Manager.GetTypeInfos()[0];
    EXPECT_EQ(kind.uiCountBuffers, 1u);
    EXPECT_EQ(kind.uiTempRealSize, 144u);
    EXPECT_EQ(kind.uiMaxRealSize, 144u);
    EXPECT_EQ(kind.uiMaxBufferLength, 1024u);
    EXPECT_EQ(kind.uiSizeElement, kStride);
    EXPECT_EQ(a.GetFVF(), kFVF);
    EXPECT_EQ(b.GetLength(), 48u);
    EXPECT_EQ(b.GetNumElements(), 4u);
    EXPECT_FALSE(b.Empty());

    // A request that is not pooled makes its own big buffer, at least as large as the kind's heap.
    CVertexBuffer own;
    ASSERT_TRUE(m_Manager.CreateVertexBuffer(16, kStride, kFVF, nullptr, own, false));
    EXPECT_NE(&Big(own), &Big(a));
    EXPECT_EQ(Big(own).uiLength, 1024u);

    // Another usage is another kind, with a big buffer of exactly the requested length.
    CVertexBuffer rewritten;
    ASSERT_TRUE(m_Manager.CreateVertexBuffer(36, kStride, QOR_USAGE_REWRITTEN, kFVF, nullptr, rewritten, true));
    EXPECT_EQ(Big(rewritten).uiLength, 36u);
    EXPECT_EQ(m_Manager.GetTypeInfos().size(), 2u);

    // The same kind with another element size is refused, even though a big buffer has room.
    CVertexBuffer odd;
    LogCapture log;
    EXPECT_FALSE(m_Manager.CreateVertexBuffer(12, 24, kFVF, nullptr, odd, true));
    EXPECT_THAT(log.Text(), StartsWith(std::string("ERROR: CBaseVertexBufferManager::CreateVertexBuffer. Invalid size "
                                                   "element.") +
                                       kBufferSourceLine));
    EXPECT_TRUE(odd.Empty());
}

TEST_F(VertexBuffers, WithoutAHeapLengthEachRequestGetsABigBufferOfItsOwn)
{
    CVertexBuffer a, b;
    ASSERT_TRUE(m_Manager.CreateVertexBuffer(96, kStride, kFVF, nullptr, a, true));
    ASSERT_TRUE(m_Manager.CreateVertexBuffer(48, kStride, kFVF, nullptr, b, true));
    EXPECT_EQ(Big(a).uiLength, 96u);
    EXPECT_EQ(Big(b).uiLength, 48u);
    EXPECT_EQ(b.GetBufferInfo()->uiOffset, 0u);
    EXPECT_THAT(m_Manager.m_Calls, ElementsAre("create 96", "create 48"));
    const SVertexBufferTypeInfo& kind = m_Manager.GetTypeInfos()[0];
    EXPECT_EQ(kind.uiHeapLength, 0u);
    EXPECT_EQ(kind.uiCountBuffers, 2u);
    EXPECT_EQ(kind.uiMaxBufferLength, 96u);

    // A later request that fits a big buffer's tail is pooled into it.
    CVertexBuffer c;
    b.Release();
    ASSERT_TRUE(m_Manager.CreateVertexBuffer(24, kStride, kFVF, nullptr, c, true));
    EXPECT_THAT(m_Manager.m_Calls, ElementsAre("create 96", "create 48", "delete 48", "create 24"));

    // A failed creation leaves the handle empty.
    m_Manager.m_bFailCreate = true;
    LogCapture log;
    EXPECT_FALSE(m_Manager.CreateVertexBuffer(500, kStride, kFVF, nullptr, c, true));
    EXPECT_THAT(log.Text(),
                StartsWith("ERROR: CBaseVertexBufferManager::CreateVertexBuffer. Create platform vertex buffer."));
    EXPECT_TRUE(c.Empty());
    EXPECT_EQ(c.GetVertexBufferManager(), nullptr);
}

TEST_F(VertexBuffers, FreedRangesComeBackByCompaction)
{
    struct Case
    {
        const char* what;
        uint32_t typeFreeMemory;
        int32_t freeNow;
        bool compactedAtOnce;
    };
    const Case cases[] = {
        {"default mode compacts on delete", 0, 0, true},
        {"deferred mode waits", 1, 0, false},
        {"deferred mode with free-now", 1, 1, true},
    };
    for (const Case& c : cases)
    {
        CFakeVertexBufferManager manager;
        manager.SetTypeFreeMemory(c.typeFreeMemory);
        manager.AddInfoBuffer(QOR_USAGE_DEFAULT, kFVF, 1024);
        CVertexBuffer a, b, big;
        ASSERT_TRUE(manager.CreateVertexBuffer(96, kStride, kFVF, Pattern(96, 1).data(), a, true));
        ASSERT_TRUE(manager.CreateVertexBuffer(48, kStride, kFVF, Pattern(48, 200).data(), b, true));
        manager.UnlockAllBuffers(true); // the initial data was waiting for the frame's unlock
        ASSERT_TRUE(manager.SetVertexBuffer(1, b, 0));
        manager.Draw();

        ASSERT_TRUE(manager.DeleteVertexBuffer(a, c.freeNow)) << c.what;
        EXPECT_TRUE(a.Empty()) << c.what;
        const SVertexBufferManagedInfo& heap = *b.GetBufferInfo()->pBigBuffer;
        if (c.compactedAtOnce)
        {
            EXPECT_EQ(b.GetBufferInfo()->uiOffset, 0u) << c.what;
            EXPECT_EQ(heap.uiTailFree, 976u) << c.what;
            EXPECT_EQ(heap.uiTotalFree, 976u) << c.what;
            EXPECT_EQ(manager.GetPendingBuffers().size(), 1u) << c.what << ": moved bytes wait to be sent";
            EXPECT_THAT(manager.Draw(), ElementsAre("stage 1 empty")) << c.what << ": stages of a moved buffer reset";
        }
        else
        {
            EXPECT_EQ(b.GetBufferInfo()->uiOffset, 96u) << c.what;
            EXPECT_EQ(heap.uiTailFree, 880u) << c.what;
            EXPECT_EQ(heap.uiTotalFree, 976u) << c.what;
            // A request that only fits the holes compacts first.
            CVertexBuffer large;
            ASSERT_TRUE(manager.CreateVertexBuffer(900, kStride, kFVF, nullptr, large, true)) << c.what;
            EXPECT_EQ(b.GetBufferInfo()->uiOffset, 0u) << c.what;
            EXPECT_EQ(large.GetBufferInfo()->uiOffset, 48u) << c.what;
            EXPECT_EQ(heap.uiTailFree, 76u) << c.what;
        }
        EXPECT_EQ(CFakeVertexBufferManager::Bytes(b), Pattern(48, 200)) << c.what << ": the bytes moved along";
        EXPECT_THAT(manager.m_Calls, ElementsAre("create 1024")) << c.what;
    }
}

TEST_F(VertexBuffers, EmptyBigBuffersAreDestroyedByModeOrByFreeNullMemory)
{
    CVertexBuffer a;
    Make(a, 64, 0);
    a.Release();
    EXPECT_THAT(m_Manager.m_Calls, ElementsAre("create 64", "delete 64"));
    EXPECT_TRUE(m_Manager.GetBigBuffers().empty());
    EXPECT_TRUE(m_Manager.GetPendingBuffers().empty());
    EXPECT_EQ(CBaseVertexBufferManager::GetUseVertexMemory(), 0u);
    EXPECT_EQ(m_Manager.GetTypeInfos()[0].uiTempRealSize, 0u);

    m_Manager.SetTypeFreeMemory(0x21); // only the low four bits choose the mode
    CVertexBuffer b, c;
    Make(b, 32, 0);
    Make(c, 32, 0);
    ASSERT_TRUE(m_Manager.SetVertexBuffer(0, c, 4));
    b.Release();
    EXPECT_EQ(m_Manager.GetBigBuffers().size(), 2u);
    EXPECT_EQ(CBaseVertexBufferManager::GetUseVertexMemory(), 64u);
    m_Manager.Draw();
    EXPECT_TRUE(m_Manager.FreeNullMemory());
    EXPECT_EQ(m_Manager.GetBigBuffers().size(), 1u);
    EXPECT_EQ(CBaseVertexBufferManager::GetUseVertexMemory(), 32u);
    EXPECT_EQ(m_Manager.m_Calls.back(), "delete 32");
    // Every stage is emptied and marked, so the streams are set again before the next draw.
    EXPECT_EQ(m_Manager.Draw().size(), 8u);
    EXPECT_EQ(m_Manager.GetStage(0).pSubBuffer, nullptr);
}

TEST_F(VertexBuffers, CompactionStopsAtALockedSubBuffer)
{
    m_Manager.SetTypeFreeMemory(1);
    m_Manager.AddInfoBuffer(QOR_USAGE_DEFAULT, kFVF, 64);
    CVertexBuffer a, b, c, d;
    Make(a, 16, 0);
    Make(b, 16, 50);
    Make(c, 16, 100);
    Make(d, 16, 150);
    a.Release();
    const SVertexBufferManagedInfo& heap = Big(b);
    auto bigBuffer = b.GetBufferInfo()->pBigBuffer;

    // While the platform buffer is locked nothing moves at all.
    void* data = nullptr;
    ASSERT_TRUE(c.Lock(&data, 0));
    EXPECT_FALSE(m_Manager.DeleteNullPoint(bigBuffer));
    EXPECT_EQ(b.GetBufferInfo()->uiOffset, 16u);

    // The platform sent the buffer for a draw (its lock count is forced to 0) while c still holds its lock:
    // b moves down, c would have to move and stops the walk, d stays behind it.
    CFakeVertexBufferManager::Platform(c)->iRefLock = 0;
    EXPECT_TRUE(m_Manager.DeleteNullPoint(bigBuffer));
    EXPECT_EQ(b.GetBufferInfo()->uiOffset, 0u);
    EXPECT_EQ(c.GetBufferInfo()->uiOffset, 32u);
    EXPECT_EQ(d.GetBufferInfo()->uiOffset, 48u);
    EXPECT_EQ(heap.uiTailFree, 0u) << "a stopped walk leaves the free counts as they were";
    EXPECT_EQ(heap.uiTotalFree, 16u);
    EXPECT_EQ(CFakeVertexBufferManager::Bytes(b), Pattern(16, 50));
    EXPECT_EQ(CFakeVertexBufferManager::Bytes(c), Pattern(16, 100));
}

TEST_F(VertexBuffers, StreamStagesTrackChanges)
{
    CVertexBuffer a, b;
    Make(a, 48, 0);
    Make(b, 24, 0);
    EXPECT_TRUE(m_Manager.SetVertexBuffer(0, a, 12));
    EXPECT_TRUE(m_Manager.SetVertexBuffer(2, b, 0));
    EXPECT_THAT(m_Manager.Draw(), ElementsAre("stage 0 offset 12 stride 12", "stage 2 offset 0 stride 12"));
    EXPECT_TRUE(m_Manager.SetVertexBuffer(0, a, 12));
    EXPECT_TRUE(m_Manager.SetVertexBuffer(8, a, 0)) << "stages past the eighth are ignored";
    EXPECT_FALSE(m_Manager.IsStreamsChanged());
    EXPECT_THAT(m_Manager.Draw(), ElementsAre());

    // Writing, locking and unlocking through a handle empty the stages that hold it.
    const uint8_t byte = 7;
    ASSERT_TRUE(a.SetData(0, &byte, 1));
    EXPECT_THAT(m_Manager.Draw(), ElementsAre("stage 0 empty"));
    m_Manager.SetVertexBuffer(0, a, 0);
    m_Manager.Draw();
    void* data = nullptr;
    ASSERT_TRUE(a.Lock(&data, 0));
    EXPECT_THAT(m_Manager.Draw(), ElementsAre("stage 0 empty"));
    m_Manager.SetVertexBuffer(0, a, 0);
    m_Manager.Draw();
    ASSERT_TRUE(a.Unlock());
    EXPECT_THAT(m_Manager.Draw(), ElementsAre("stage 0 empty"));
    // Releasing a buffer empties its stages too.
    b.Release();
    EXPECT_THAT(m_Manager.Draw(), ElementsAre("stage 2 empty"));

    CVertexBuffer empty;
    LogCapture log;
    EXPECT_FALSE(m_Manager.SetVertexBuffer(1, empty, 0));
    EXPECT_THAT(log.Text(),
                StartsWith("ERROR: CBaseVertexBufferManager::SetVertexBuffer. Invalid pointer vertex sub buffer."));

    m_Manager.SetVertexBuffer(3, a, 0);
    m_Manager.BindDeclaration(-1);
    m_Manager.ClearTempInfo();
    EXPECT_FALSE(m_Manager.IsStreamsChanged());
    EXPECT_EQ(m_Manager.GetStage(3).pSubBuffer, nullptr);
    EXPECT_FALSE(m_Manager.GetStage(3).bChanged);
}

TEST_F(VertexBuffers, DataAccessStaysInsideTheSubBuffer)
{
    m_Manager.AddInfoBuffer(QOR_USAGE_DEFAULT, kFVF, 128);
    CVertexBuffer a, b;
    Make(a, 16, 0);
    Make(b, 16, 100);
    struct Case
    {
        const char* what;
        uint32_t offset;
        uint32_t length;
        bool nullData;
        const char* error;
    };
    const Case cases[] = {
        {"whole range by length 0", 0, 0, false, nullptr},
        {"the last byte", 15, 1, false, nullptr},
        {"past the end", 8, 9, false, "ERROR: CBaseVertexBufferManager::SetDataBuffer. Invalid input data."},
        {"offset past the end", 16, 1, false, "ERROR: CBaseVertexBufferManager::SetDataBuffer. Invalid input data."},
        {"a sum that wraps", 0xFFFFFFF0u, 0x20, false,
         "ERROR: CBaseVertexBufferManager::SetDataBuffer. Invalid input data."},
        {"no data", 0, 4, true, "ERROR: CBaseVertexBufferManager::SetDataBuffer. input data null."},
    };
    const std::vector<uint8_t> source(32, 0xEE);
    for (const Case& c : cases)
    {
        const std::vector<uint8_t> before = CFakeVertexBufferManager::Bytes(b);
        LogCapture log;
        const bool result = a.SetData(c.offset, c.nullData ? nullptr : source.data(), c.length);
        const std::string text = log.Text();
        EXPECT_EQ(result, c.error == nullptr) << c.what;
        EXPECT_EQ(CFakeVertexBufferManager::Bytes(b), before) << c.what << ": the neighbour was overwritten";
        if (c.error)
        {
            EXPECT_THAT(text, StartsWith(c.error)) << c.what;
        }
        else
        {
            EXPECT_EQ(CFakeVertexBufferManager::Bytes(a)[15], 0xEE) << c.what;
        }
    }

    // A lock points at the sub buffer's own bytes.
    void* data = nullptr;
    ASSERT_TRUE(b.Lock(4, 0, &data, 0));
    static_cast<uint8_t*>(data)[0] = 0x42;
    EXPECT_EQ(CFakeVertexBufferManager::Bytes(b)[4], 0x42);
    EXPECT_EQ(b.GetBufferInfo()->iRefLock, 1);

    // Unlocking a sub buffer that holds no lock is refused without releasing b's lock on the shared buffer.
    LogCapture log;
    EXPECT_FALSE(a.Unlock());
    EXPECT_THAT(log.Text(), StartsWith("ERROR: CBaseVertexBufferManager::UnlockBuffer. Invalid iRefLock"));
    EXPECT_EQ(CFakeVertexBufferManager::Platform(b)->iRefLock, 1);
    EXPECT_TRUE(b.Unlock());
    EXPECT_EQ(CFakeVertexBufferManager::Platform(b)->iRefLock, 0);
    EXPECT_EQ(b.GetBufferInfo()->iRefLock, 0);
}

TEST_F(VertexBuffers, PendingBuffersAreSentWhenAllBuffersAreUnlocked)
{
    CVertexBuffer a, b;
    ASSERT_TRUE(m_Manager.CreateVertexBuffer(8, kStride, kFVF, Pattern(8, 1).data(), a, true));
    auto* platformA = CFakeVertexBufferManager::Platform(a);
    EXPECT_TRUE(platformA->IsLock()) << "initial data waits for the frame's unlock";
    EXPECT_EQ(m_Manager.GetPendingBuffers().count(a.GetBufferInfo()->pBigBuffer), 1u);
    Make(b, 8, 30);
    void* data = nullptr;
    ASSERT_TRUE(b.Lock(&data, 0));
    EXPECT_EQ(m_Manager.GetPendingBuffers().size(), 2u);

    LogCapture log;
    m_Manager.UnlockAllBuffers(true);
    const std::string text = log.Text();
    EXPECT_THAT(text, StartsWith(std::string("WARNING: CBaseVertexBufferManager::UnlockAllBuffers. iRefLock > 0") +
                                 kBufferSourceLine));
    EXPECT_EQ(text.find("WARNING", 1), std::string::npos) << "only b's sub buffer was locked";
    EXPECT_TRUE(m_Manager.GetPendingBuffers().empty());
    for (const CVertexBuffer* buffer : {&a, &b})
    {
        auto* platform = CFakeVertexBufferManager::Platform(*buffer);
        EXPECT_FALSE(platform->IsLock());
        EXPECT_FALSE(platform->IsUpdate());
        EXPECT_EQ(platform->m_Device, platform->m_Data);
        EXPECT_EQ(buffer->GetBufferInfo()->iRefLock, 0);
    }
    EXPECT_EQ(CFakeVertexBufferManager::Platform(b)->m_Device[0], 30);

    // Nothing pending: nothing is sent; a locked sub buffer is forced open quietly without the warning switch.
    const int uploads = platformA->m_iUploads;
    m_Manager.UnlockAllBuffers(true);
    EXPECT_EQ(platformA->m_iUploads, uploads);
    ASSERT_TRUE(a.Lock(&data, 0));
    LogCapture quiet;
    m_Manager.UnlockAllBuffers(false);
    EXPECT_EQ(quiet.Text(), "");
    EXPECT_EQ(a.GetBufferInfo()->iRefLock, 0);
}

TEST_F(VertexBuffers, HandlesShareCloneAndRelease)
{
    m_Manager.AddInfoBuffer(QOR_USAGE_DEFAULT, kFVF, 256);
    CVertexBuffer a;
    Make(a, 24, 10);
    {
        CVertexBuffer shared(a);
        EXPECT_EQ(shared.GetBufferInfo(), a.GetBufferInfo());
        EXPECT_EQ(a.GetBufferInfo()->iRefCount, 2);
    }
    EXPECT_EQ(a.GetBufferInfo()->iRefCount, 1);
    EXPECT_EQ(CFakeVertexBufferManager::Bytes(a), Pattern(24, 10));

    CVertexBuffer copy;
    ASSERT_TRUE(copy.Clone(a));
    EXPECT_NE(copy.GetBufferInfo(), a.GetBufferInfo());
    EXPECT_EQ(copy.GetBufferInfo()->uiOffset, 24u);
    EXPECT_EQ(CFakeVertexBufferManager::Bytes(copy), Pattern(24, 10));
    EXPECT_EQ(a.GetBufferInfo()->iRefLock, 0) << "the source is unlocked again";
    ASSERT_TRUE(m_Manager.AddRefVertexBuffer(a, copy)); // gives up its own copy and shares a
    EXPECT_EQ(a.GetBufferInfo()->iRefCount, 2);
    EXPECT_EQ(Big(a).uiTailFree, 256u - 24u) << "the released copy was compacted away";

    copy = copy; // self-assignment keeps the buffer
    EXPECT_EQ(a.GetBufferInfo()->iRefCount, 2);
    copy = CVertexBuffer(); // assigning an empty handle releases
    EXPECT_EQ(copy.GetBufferInfo(), nullptr);
    EXPECT_EQ(a.GetBufferInfo()->iRefCount, 1);

    // A handle without a manager answers with the handle's own messages.
    CVertexBuffer empty;
    void* data = reinterpret_cast<void*>(0x1);
    LogCapture log;
    EXPECT_FALSE(empty.Lock(&data, 0));
    EXPECT_FALSE(empty.Unlock());
    EXPECT_FALSE(empty.SetData(0, &data, 1));
    const std::string text = log.Text();
    EXPECT_THAT(text, StartsWith("ERROR: CVertexBuffer::Lock. Lock buffer.\nFile: engine/render/VertexBuffer.cpp"));
    EXPECT_THAT(text, HasSubstr("ERROR: VertexBuffer. Unlock buffer.\n"));
    EXPECT_THAT(text, HasSubstr("ERROR: VertexBuffer. SetData buffer.\n"));
    EXPECT_EQ(data, reinterpret_cast<void*>(0x1));
    EXPECT_TRUE(empty.Empty());
    EXPECT_EQ(empty.GetNumElements(), 0u);
    EXPECT_TRUE(empty.Release());
    EXPECT_TRUE(empty.Clone(CVertexBuffer()));
}

TEST_F(VertexBuffers, InvalidHandlesAreRefusedWithTheCallersName)
{
    CFakeVertexBufferManager other;
    CVertexBuffer foreign, mine;
    ASSERT_TRUE(other.CreateVertexBuffer(12, kStride, kFVF, nullptr, foreign, true));
    Make(mine, 12, 0);
    void* data = nullptr;
    {
        LogCapture log;
        EXPECT_FALSE(m_Manager.LockBuffer(foreign, &data, 0));
        EXPECT_FALSE(m_Manager.DeleteVertexBuffer(foreign, 0));
        const std::string text = log.Text();
        EXPECT_THAT(text, StartsWith("ERROR: CBaseVertexBufferManager::LockBuffer. Invalid pointer vertex buffer "
                                     "manager."));
        EXPECT_THAT(text, HasSubstr("ERROR: CBaseVertexBufferManager::DeleteVertexBuffer. Invalid pointer vertex "
                                    "buffer manager."));
        EXPECT_EQ(foreign.GetVertexBufferManager(), &other);
    }
    {
        CVertexBuffer empty;
        LogCapture log;
        EXPECT_FALSE(m_Manager.CloneVertexBuffer(empty, mine));
        EXPECT_THAT(log.Text(),
                    StartsWith("ERROR: CBaseVertexBufferManager::CloneVertexBuffer. Invalid pointer vertex buffer "
                               "manager."));
        EXPECT_TRUE(mine.Empty()) << "the target was released first";
    }
    Make(mine, 12, 0);
    // After the manager's release the handle's sub buffer has no big buffer any more.
    m_Manager.Release();
    LogCapture log;
    EXPECT_FALSE(m_Manager.UnlockBuffer(mine));
    EXPECT_THAT(log.Text(),
                StartsWith("ERROR: CBaseVertexBufferManager::UnlockBuffer. Invalid vertex buffer. Null pointer big "
                           "buffer"));
    EXPECT_TRUE(mine.Empty());
}

TEST_F(VertexBuffers, ReleaseFreesEverythingAndReportsBuffersStillHeld)
{
    CVertexBuffer held, dropped;
    Make(held, 40, 0);
    Make(dropped, 20, 0);
    dropped.Release();
    LogCapture log;
    EXPECT_FALSE(m_Manager.Release()) << "the base release answers false";
    EXPECT_THAT(log.Text(),
                StartsWith(std::string("ERROR: CBaseVertexBufferManager::Release. No free memory!!!") + kBufferSourceLine));
    EXPECT_THAT(m_Manager.m_Calls, ElementsAre("create 40", "create 20", "delete 20", "delete 40"));
    EXPECT_TRUE(m_Manager.GetBigBuffers().empty());
    EXPECT_TRUE(m_Manager.GetTypeInfos().empty());
    EXPECT_TRUE(m_Manager.GetPendingBuffers().empty());
    EXPECT_EQ(CBaseVertexBufferManager::GetUseVertexMemory(), 0u);

    LogCapture quiet;
    EXPECT_FALSE(m_Manager.Release());
    EXPECT_EQ(quiet.Text(), "");
    held.Release(); // refused (no big buffer), with a report
}

TEST_F(VertexBuffers, DeclarationsAreFoundByNameAndBoundByID)
{
    m_Manager.RegisterDeclarations({L"XYZ", L"XYZ_Blend", L"XYZNormal", L"XYZB1Normal"});
    EXPECT_EQ(m_Manager.GetDeclarationID(L"XYZNormal"), 2);
    EXPECT_EQ(m_Manager.GetDeclarationID(L"xyz"), -1);
    const auto& records = m_Manager.GetDeclarations();
    EXPECT_EQ(records[0].pBlendDeclaration, records[1].pDeclaration);
    EXPECT_EQ(records[2].pBlendDeclaration, nullptr);

    wchar_t name[8] = L"";
    name[4] = L'#';
    EXPECT_TRUE(m_Manager.GetNameDeclaration(3, name, 4));
    EXPECT_STREQ(name, L"XYZ");
    EXPECT_EQ(name[4], L'#');
    EXPECT_TRUE(m_Manager.GetNameDeclaration(1, name, 8));
    EXPECT_STREQ(name, L"XYZ_Ble");

    struct Step
    {
        int32_t id;
        bool result;
        bool changed;
        int32_t current;
        const char* message;
    };
    const Step steps[] = {
        {-1, true, false, -1, nullptr},
        {2, true, true, 2, nullptr},
        {2, true, false, 2, nullptr},
        {-1, false, false, 2, "ERROR: BindDeclaration. Invalid ID vertex declaration. ID = -1"},
        {4, false, false, 2, "ERROR: BindDeclaration. Invalid ID vertex declaration. ID = 4"},
        {0, true, true, 0, nullptr},
    };
    for (const Step& s : steps)
    {
        m_Manager.Draw(); // clears the streams-changed byte
        LogCapture log;
        EXPECT_EQ(m_Manager.BindDeclaration(s.id), s.result) << s.id;
        const std::string text = log.Text();
        EXPECT_EQ(m_Manager.GetCurrentDeclaration(), s.current) << s.id;
        EXPECT_EQ(m_Manager.IsStreamsChanged(), s.changed) << s.id;
        if (s.changed)
        {
            EXPECT_TRUE(m_Manager.IsDeclarationChanged()) << s.id;
        }
        if (s.message)
        {
            EXPECT_THAT(text, StartsWith(s.message));
        }
        else
        {
            EXPECT_EQ(text, "");
        }
    }

    LogCapture log;
    EXPECT_FALSE(m_Manager.GetNameDeclaration(9, name, 8));
    EXPECT_THAT(log.Text(), StartsWith("WARNING: CBaseVertexBufferManager::GetNameDeclaration. Invalid ID vertex "
                                       "declaration. ID = 9"));
}
