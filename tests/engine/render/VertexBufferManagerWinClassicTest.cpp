// The vertex buffer manager over the recording GPU layer: declarations from their shader files, uploads of the
// CPU copies, stream and layout binding, range checks and device loss.

#include <cstring>
#include <functional>

#include "GpuManagerTestSupport.h"
#include "render/VertexBufferManagerWinClassic.h"

using namespace qorcore;
using namespace qorplatform;

namespace rendertest
{

namespace
{
CVertexBufferPlatformWinClassic* PlatformOf(const CVertexBuffer& buffer)
{
    return dynamic_cast<CVertexBufferPlatformWinClassic*>(buffer.GetBufferInfo()->pBigBuffer->pPlatformBuffer);
}

std::vector<uint8_t> DeviceBytes(const CVertexBuffer& buffer)
{
    return static_cast<CGpuBufferNull*>(PlatformOf(buffer)->pD3DBuffer.get())->data;
}

std::string Id(const std::shared_ptr<CGpuBuffer>& buffer)
{
    return std::to_string(buffer->GetId());
}

// The journal's buffer updates from `first` on.
std::vector<std::string> BufferUpdates(const std::vector<std::string>& calls, size_t first)
{
    std::vector<std::string> updates;
    for (size_t i = first; i < calls.size(); ++i)
    {
        if (calls[i].rfind("UpdateSubresource buffer", 0) == 0)
        {
            updates.push_back(calls[i]);
        }
    }
    return updates;
}
} // namespace

// Two sub buffers of one big buffer written in every way between uploads: each upload sends the bytes changed since
// the last one and nothing else, and afterwards the device buffer holds exactly the copy.
TEST_F(GpuManagerTest, UploadsSendTheChangedRangeAndLeaveTheDeviceEqualToTheCopy)
{
    WriteDeclarationShaders();
    CVertexBufferManagerWinClassic manager;
    manager.AddInfoBuffer(QOR_USAGE_DEFAULT, 2, 1024);
    CVertexBuffer a, b;
    ASSERT_TRUE(manager.CreateVertexBuffer(96, 12, 2, nullptr, a, true));
    ASSERT_TRUE(manager.CreateVertexBuffer(48, 12, 2, nullptr, b, true));
    ASSERT_EQ(a.GetBufferInfo()->pBigBuffer, b.GetBufferInfo()->pBigBuffer);
    ASSERT_EQ(b.GetBufferInfo()->uiOffset, 96u);
    CVertexBufferPlatformWinClassic* platform = PlatformOf(a);
    ASSERT_EQ(platform->uiLength, 1024u);
    manager.UnlockAllBuffers(true);
    std::string prefix = "UpdateSubresource buffer " + Id(platform->pD3DBuffer);
    uint8_t next = 1;
    const auto write = [&next](void* data, uint32_t size) { std::memset(data, next++, size); };
    void* late = nullptr;

    struct SCase
    {
        const char* what;
        std::function<void()> change;
        // What the uploads of the frame's unlock send, after the buffer's name.
        std::vector<std::string> sent;
    };
    const std::vector<SCase> cases = {
        {"writes to both sub buffers",
         [&]
         {
             uint8_t bytes[4] = {};
             write(bytes, 4);
             ASSERT_TRUE(a.SetData(8, bytes, 4));
             void* data = nullptr;
             ASSERT_TRUE(b.Lock(4, 8, &data, 0));
             write(data, 8);
             ASSERT_TRUE(b.Unlock());
         },
         {" range 8 108"}},
        {"a lock of a whole sub buffer reaches to its end, not the big buffer's",
         [&]
         {
             void* data = nullptr;
             ASSERT_TRUE(b.Lock(&data, 0));
             write(data, 48);
             ASSERT_TRUE(b.Unlock());
         },
         {" range 96 144"}},
        {"a lock, then a write elsewhere",
         [&]
         {
             void* data = nullptr;
             ASSERT_TRUE(a.Lock(90, 6, &data, 0));
             write(data, 6);
             ASSERT_TRUE(a.Unlock());
             uint8_t bytes[2] = {};
             write(bytes, 2);
             ASSERT_TRUE(b.SetData(40, bytes, 2));
         },
         {" range 90 138"}},
        {"a compaction moves bytes anywhere",
         [&]
         {
             CVertexBuffer gone;
             ASSERT_TRUE(manager.CreateVertexBuffer(24, 12, 2, nullptr, gone, true));
             CVertexBuffer after;
             ASSERT_TRUE(manager.CreateVertexBuffer(24, 12, 2, nullptr, after, true));
             uint8_t bytes[24] = {};
             write(bytes, 24);
             ASSERT_TRUE(after.SetData(0, bytes, 24));
             manager.UnlockAllBuffers(true);
             manager.DeleteVertexBuffer(gone, 1);
             manager.DeleteNullPoint();
         },
         {" 1024"}},
        {"a device loss makes the buffer again from the copy; the next write sends only its bytes",
         [&]
         {
             ASSERT_TRUE(manager.PreReInit());
             link->NewDevice();
             ASSERT_TRUE(manager.ReInit());
             EXPECT_EQ(DeviceBytes(a), platform->pData);
             prefix = "UpdateSubresource buffer " + Id(platform->pD3DBuffer);
             uint8_t bytes[3] = {};
             write(bytes, 3);
             ASSERT_TRUE(b.SetData(3, bytes, 3));
         },
         {" range 99 102"}},
        {"a lock still held when the frame's unlock sends it",
         [&] { ASSERT_TRUE(a.Lock(16, 8, &late, 0)); },
         {" range 16 24"}},
        {"its holder writes after that send, and the next upload sends it again",
         [&]
         {
             write(late, 8);
             uint8_t bytes[1] = {};
             write(bytes, 1);
             ASSERT_TRUE(b.SetData(0, bytes, 1));
         },
         {" range 16 97"}},
    };
    for (const SCase& c : cases)
    {
        SCOPED_TRACE(c.what);
        c.change();
        const size_t first = link->Calls().size();
        manager.UnlockAllBuffers(false);
        std::vector<std::string> expected;
        for (const std::string& range : c.sent)
        {
            expected.push_back(prefix + range);
        }
        EXPECT_EQ(BufferUpdates(link->Calls(), first), expected);
        EXPECT_EQ(DeviceBytes(a), platform->pData);
    }
}

// Sequences of locks, writes, unlocks, draws and frame unlocks on two handles of one big buffer, a (bytes 0-96) and
// b (96-144): after every upload the device buffer holds exactly the copy, as when each upload sent the whole copy.
// A lock is counted by the handle that took it: an unlock through one handle never gives back another's bytes, a
// lock ended by force stays held until its own handle gives it back (even when that unlock is refused), and what its
// holder wrote till then goes with the next upload, after which its bytes are sent no more.
TEST_F(GpuManagerTest, EveryUploadLeavesTheDeviceEqualToTheCopyWhateverTheOrderOfLocks)
{
    WriteDeclarationShaders();
    struct SStep
    {
        // L lock (offset, size: 0 to the end), W write `value` over the handle's last lock, U unlock, S one byte
        // `value` at `offset` through SetData, D draw from the handle (bind, declaration, PreDraw), F the frame's
        // unlock, X release of the handle.
        char op;
        int handle;
        uint32_t offset;
        uint32_t size;
        uint8_t value;
    };
    struct SCase
    {
        const char* what;
        std::vector<SStep> steps;
        // What the last upload sends, after the buffer's name ("" unchecked).
        std::string lastSent;
    };
    constexpr int A = 0;
    constexpr int B = 1;
    const SCase cases[] = {
        {"a's lock ended by a draw, b's lock given back by a's unlock, b writes after the frame's unlock",
         {{'L', A, 16, 8, 0},
          {'W', A, 0, 0, 0x11},
          {'D', A, 0, 0, 0},
          {'L', B, 0, 8, 0},
          {'U', A, 0, 0, 0},
          {'F', 0, 0, 0, 0},
          {'W', B, 0, 0, 0x22},
          {'S', A, 0, 0, 0x33},
          {'F', 0, 0, 0, 0}},
         " range 0 104"},
        {"a lock held across the frame's unlock, written and given back (refused): sent once more, then no more",
         {{'L', A, 16, 8, 0},
          {'F', 0, 0, 0, 0},
          {'W', A, 0, 0, 0x44},
          {'U', A, 0, 0, 0},
          {'S', B, 0, 0, 0x55},
          {'F', 0, 0, 0, 0},
          {'S', B, 1, 0, 0x56},
          {'F', 0, 0, 0, 0}},
         " range 97 98"},
        {"two locks of one handle: giving back the first keeps the second held",
         {{'L', A, 0, 8, 0},
          {'L', A, 40, 8, 0},
          {'D', A, 0, 0, 0},
          {'W', A, 0, 0, 0x66},
          {'U', A, 0, 0, 0},
          {'S', B, 0, 0, 0x67},
          {'F', 0, 0, 0, 0},
          {'W', A, 0, 0, 0x68},
          {'U', A, 0, 0, 0},
          {'S', B, 0, 0, 0x69},
          {'F', 0, 0, 0, 0}},
         " range 0 97"},
        {"b's lock ended by a draw of a, written, and its unlock refused",
         {{'L', B, 0, 0, 0},
          {'D', A, 0, 0, 0},
          {'W', B, 0, 0, 0x77},
          {'U', B, 0, 0, 0},
          {'S', A, 0, 0, 0x78},
          {'F', 0, 0, 0, 0}},
         " range 0 144"},
        {"a held handle written and released: its bytes go once more, then no more",
         {{'L', B, 8, 8, 0},
          {'F', 0, 0, 0, 0},
          {'W', B, 0, 0, 0x88},
          {'X', B, 0, 0, 0},
          {'S', A, 0, 0, 0x89},
          {'F', 0, 0, 0, 0},
          {'S', A, 1, 0, 0x8a},
          {'F', 0, 0, 0, 0}},
         " range 1 2"},
    };
    CVertexBufferManagerWinClassic manager;
    manager.AddInfoBuffer(QOR_USAGE_DEFAULT, 2, 1024);
    for (const SCase& c : cases)
    {
        SCOPED_TRACE(c.what);
        // A new big buffer for each case: the last case's went with its handles.
        CVertexBuffer handles[2];
        ASSERT_TRUE(manager.CreateVertexBuffer(96, 12, 2, nullptr, handles[A], true));
        ASSERT_TRUE(manager.CreateVertexBuffer(48, 12, 2, nullptr, handles[B], true));
        CVertexBufferPlatformWinClassic* platform = PlatformOf(handles[A]);
        ASSERT_EQ(platform, PlatformOf(handles[B]));
        const auto device = [platform] { return static_cast<CGpuBufferNull*>(platform->pD3DBuffer.get())->data; };
        const std::string prefix = "UpdateSubresource buffer " + Id(platform->pD3DBuffer);
        uint8_t* locked[2] = {};
        uint32_t lockedSize[2] = {};
        std::vector<std::string> sent;
        for (size_t i = 0; i < c.steps.size(); ++i)
        {
            const SStep& step = c.steps[i];
            SCOPED_TRACE(testing::Message() << "step " << i << " " << step.op);
            CVertexBuffer& handle = handles[step.handle];
            const size_t first = link->Calls().size();
            switch (step.op)
            {
                case 'L':
                {
                    void* data = nullptr;
                    ASSERT_TRUE(handle.Lock(step.offset, step.size, &data, 0));
                    locked[step.handle] = static_cast<uint8_t*>(data);
                    lockedSize[step.handle] = step.size != 0 ? step.size : handle.GetLength() - step.offset;
                    break;
                }
                case 'W':
                    std::memset(locked[step.handle], step.value, lockedSize[step.handle]);
                    break;
                case 'U':
                    handle.Unlock();
                    break;
                case 'S':
                    ASSERT_TRUE(handle.SetData(step.offset, &step.value, 1));
                    break;
                case 'D':
                {
                    ASSERT_TRUE(manager.SetVertexBuffer(0, handle, 0));
                    ASSERT_TRUE(manager.BindDeclaration(manager.GetDeclarationID(L"XYZ")));
                    SPreDrawInfo info;
                    manager.PreDraw(info, false);
                    break;
                }
                case 'F':
                    manager.UnlockAllBuffers(false);
                    break;
                case 'X':
                    ASSERT_TRUE(handle.Release());
                    break;
            }
            if (step.op == 'D' || step.op == 'F')
            {
                EXPECT_EQ(device(), platform->pData);
                const std::vector<std::string> updates = BufferUpdates(link->Calls(), first);
                if (!updates.empty())
                {
                    sent = updates;
                }
            }
        }
        if (!c.lastSent.empty())
        {
            EXPECT_EQ(sent, std::vector<std::string>{prefix + c.lastSent});
        }
    }
}

TEST_F(GpuManagerTest, DeclarationsAreMadeFromTheirShaderFilesInTableOrder)
{
    WriteDeclarationShaders();
    CVertexBufferManagerWinClassic manager;
    ASSERT_EQ(manager.GetDeclarations().size(), 44u);
    EXPECT_EQ(manager.GetDeclarationID(L"XYZ"), 0);
    EXPECT_EQ(manager.GetDeclarationID(L"XYZNormal_Tex1"), 22);
    EXPECT_EQ(manager.GetDeclarationID(L"XYZB3Normal_Tex1"), 43);
    EXPECT_EQ(link->platform.journal->Count("CreateInputLayout"), 44u);
    const auto& records = manager.GetDeclarations();
    EXPECT_EQ(records[8].pBlendDeclaration, records[9].pDeclaration); // XYZTex1 and its twin
    EXPECT_EQ(records[38].pBlendDeclaration, nullptr);                // blend weights: no twin
}

TEST_F(GpuManagerTest, AMissingShaderFileLeavesOnlyItsDeclarationOut)
{
    WriteDeclarationShaders("XYZNormal_Tex1");
    LogCapture log;
    CVertexBufferManagerWinClassic manager;
    const std::string text = log.Text();
    EXPECT_NE(text.find("LoadAndCreateDeclaration. No open file VD_XYZNormal_Tex1.cso"), std::string::npos);
    EXPECT_NE(text.find("BuildVertexDeclarations. Create vertex declaration XYZNormal_Tex1"), std::string::npos);
    EXPECT_EQ(manager.GetDeclarations().size(), 43u);
    EXPECT_EQ(manager.GetDeclarationID(L"XYZNormal_Tex1"), -1);
    EXPECT_EQ(manager.GetDeclarationID(L"XYZNormal_Tex1_Blend"), 22);
    EXPECT_EQ(manager.GetDeclarationID(L"XYZ_Tex1"), 23);
}

TEST_F(GpuManagerTest, WithoutADeviceNoDeclarationIsMadeAndBuffersAreRefused)
{
    WriteDeclarationShaders();
    link->bNoDevice = true;
    LogCapture log;
    CVertexBufferManagerWinClassic manager;
    CVertexBuffer buffer;
    EXPECT_FALSE(manager.CreateVertexBuffer(12, 12, 0, nullptr, buffer, false));
    const std::string text = log.Text();
    EXPECT_NE(text.find("CVertexBufferManagerWinClassic::BuildVertexDeclaration. Null device!!!"), std::string::npos);
    EXPECT_NE(text.find("CVertexBufferManagerWinClassic. No build vertex declaration."), std::string::npos);
    EXPECT_NE(text.find("CreatePlatformVertexBuffer. D3D Device null!"), std::string::npos);
    EXPECT_TRUE(manager.GetDeclarations().empty());
}

TEST_F(GpuManagerTest, DeviceRefusingABufferIsReportedWithItsCode)
{
    WriteDeclarationShaders();
    CVertexBufferManagerWinClassic manager;
    link->platform.journal->failing.insert("CreateBuffer");
    LogCapture log;
    CVertexBuffer buffer;
    EXPECT_FALSE(manager.CreateVertexBuffer(12, 12, 0, nullptr, buffer, false));
    EXPECT_NE(log.Text().find("CreateVertexBuffer d3d! error_code = 8007000e"), std::string::npos);
    EXPECT_TRUE(buffer.Empty());
}

TEST_F(GpuManagerTest, WrittenDataReachesTheGpuAtTheFrameUnlockAndBeforeADraw)
{
    WriteDeclarationShaders();
    CVertexBufferManagerWinClassic manager;
    const float vertices[10] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10};
    CVertexBuffer buffer;
    ASSERT_TRUE(manager.CreateVertexBuffer(40, 20, 0, vertices, buffer, false));
    CVertexBufferPlatformWinClassic* platform = PlatformOf(buffer);
    ASSERT_NE(platform, nullptr);
    EXPECT_EQ(DeviceBytes(buffer), std::vector<uint8_t>(40, 0)); // the data waits for the frame's unlock
    EXPECT_TRUE(platform->IsUpdate());
    manager.UnlockAllBuffers(true);
    EXPECT_EQ(std::memcmp(DeviceBytes(buffer).data(), vertices, 40), 0);
    EXPECT_FALSE(platform->IsUpdate());

    // Written through a lock and drawn without an unlock: the draw sends the copy first.
    void* data = nullptr;
    ASSERT_TRUE(buffer.Lock(20, 4, &data, 0));
    const float changed = 42.0f;
    std::memcpy(data, &changed, 4);
    ASSERT_TRUE(manager.SetVertexBuffer(0, buffer, 20));
    ASSERT_TRUE(manager.BindDeclaration(manager.GetDeclarationID(L"XYZTex1")));
    link->Calls().clear();
    SPreDrawInfo info;
    manager.PreDraw(info, false);
    EXPECT_EQ(platform->iRefLock, 0);
    EXPECT_FLOAT_EQ(reinterpret_cast<const float*>(DeviceBytes(buffer).data())[5], 42.0f);
    auto* declaration = dynamic_cast<CVertexDeclarationWinClassic*>(manager.GetDeclarations()[8].pDeclaration);
    const std::vector<std::string> expected = {
        "IASetInputLayout " + std::to_string(declaration->pInputLayout->GetId()),
        "UpdateSubresource buffer " + Id(platform->pD3DBuffer) + " range 20 24",
        "IASetVertexBuffers 0 " + Id(platform->pD3DBuffer) + " 20 20",
    };
    EXPECT_EQ(link->Calls(), expected);

    // Nothing changed: the next draw binds nothing.
    link->Calls().clear();
    manager.PreDraw(info, false);
    EXPECT_TRUE(link->Calls().empty());
}

TEST_F(GpuManagerTest, VertexBlendingTakesTheBlendTwinWhenThereIsOne)
{
    WriteDeclarationShaders();
    CVertexBufferManagerWinClassic manager;
    const auto& records = manager.GetDeclarations();
    struct SCase
    {
        const wchar_t* name;
        int blend;
        const wchar_t* expected;
    };
    const SCase cases[] = {
        {L"XYZNormal_Tex1", 1, L"XYZNormal_Tex1_Blend"},
        {L"XYZNormal_Tex1", 0, L"XYZNormal_Tex1"},
        {L"XYZB1Normal", 1, L"XYZB1Normal"},
    };
    for (const SCase& c : cases)
    {
        manager.ClearTempInfo();
        ASSERT_TRUE(manager.BindDeclaration(manager.GetDeclarationID(c.name)));
        link->Calls().clear();
        SPreDrawInfo info;
        info.bVertexBlend = c.blend;
        manager.PreDraw(info, false);
        const auto* expected = dynamic_cast<CVertexDeclarationWinClassic*>(
            records[static_cast<size_t>(manager.GetDeclarationID(c.expected))].pDeclaration);
        ASSERT_EQ(link->Calls().size(), 1u);
        EXPECT_EQ(link->Calls()[0], "IASetInputLayout " + std::to_string(expected->pInputLayout->GetId()));
    }
}

TEST_F(GpuManagerTest, LocksAndWritesMustFitTheBuffer)
{
    WriteDeclarationShaders();
    CVertexBufferManagerWinClassic manager;
    CVertexBuffer buffer;
    ASSERT_TRUE(manager.CreateVertexBuffer(16, 4, 0, nullptr, buffer, false));
    manager.UnlockAllBuffers(false);
    CVertexBufferPlatformWinClassic* platform = PlatformOf(buffer);
    struct SCase
    {
        uint32_t offset;
        uint32_t size;
        bool fits;
    };
    const SCase cases[] = {{0, 16, true},  {12, 4, true},  {15, 0, true},
                           {16, 0, false}, {12, 8, false}, {4, 0xFFFFFFFFu, false}};
    const uint8_t bytes[8] = {};
    for (const SCase& c : cases)
    {
        void* data = nullptr;
        LogCapture log;
        EXPECT_EQ(manager.LockPlatformVertexBuffer(c.offset, c.size, &data, 0, platform), c.fits)
            << c.offset << " " << c.size;
        if (c.size <= sizeof(bytes))
        {
            EXPECT_EQ(manager.SetDataPlatformVertexBuffer(c.offset, bytes, c.size, true, platform), c.fits)
                << c.offset << " " << c.size;
        }
        const std::string text = log.Text();
        EXPECT_EQ(text.find("Invalid _uiOffsetToLock") == std::string::npos, c.fits) << text;
    }
    EXPECT_EQ(platform->uiLength, 16u);

    // An unlock without a lock is refused.
    platform->iRefLock = 0;
    LogCapture log;
    EXPECT_FALSE(manager.UnlockPlatformVertexBuffer(false, platform));
    EXPECT_NE(log.Text().find("UnlockPlatformVertexBuffer. pBuffer->iRefLock <= 0"), std::string::npos);
}

TEST_F(GpuManagerTest, DeviceLossRebuildsBuffersFromTheirCopiesWithTheSameDeclarationIds)
{
    WriteDeclarationShaders();
    CVertexBufferManagerWinClassic manager;
    const uint8_t bytes[8] = {9, 8, 7, 6, 5, 4, 3, 2};
    CVertexBuffer buffer;
    ASSERT_TRUE(manager.CreateVertexBuffer(8, 8, 0, bytes, buffer, false));
    manager.UnlockAllBuffers(true);

    ASSERT_TRUE(manager.PreReInit());
    EXPECT_FALSE(PlatformOf(buffer)->pD3DBuffer);
    EXPECT_TRUE(manager.GetDeclarations().empty());

    link->NewDevice();
    ASSERT_TRUE(manager.ReInit());
    ASSERT_TRUE(PlatformOf(buffer)->pD3DBuffer);
    EXPECT_EQ(DeviceBytes(buffer), std::vector<uint8_t>(bytes, bytes + 8));
    EXPECT_EQ(manager.GetDeclarations().size(), 44u);
    EXPECT_EQ(manager.GetDeclarationID(L"XYZNormal_Tex1"), 22);
    EXPECT_EQ(manager.GetCurrentDeclaration(), -1);

    // The handle works on: a write reaches the new device buffer at the frame's unlock.
    const uint8_t one = 1;
    ASSERT_TRUE(buffer.SetData(0, &one, 1));
    manager.UnlockAllBuffers(true);
    EXPECT_EQ(DeviceBytes(buffer)[0], 1);
}

} // namespace rendertest
