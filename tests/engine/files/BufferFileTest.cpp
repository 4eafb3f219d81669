#include <gtest/gtest.h>

#include <cstring>
#include <thread>
#include <string>

#include "files/BaseFileReadableFromBuffer.h"
#include "files/BaseFileWritableToBuffer.h"
#include "files/BaseStreamFile.h"
#include "support/TempDir.h"

using namespace qorfile;
using qortest::TempDir;

using Reader = CBaseFileReadableFromBufferT<CBaseStreamFile>;
using Writer = CBaseFileWritableToBufferT<CBaseStreamFile>;

TEST(ReaderFile, ReadsAndSeeksInMemory)
{
    TempDir dir;
    qortest::WriteFileBytes(dir / "ten.bin", "0123456789");
    Reader reader;
    ASSERT_TRUE(reader.Open((dir / "ten.bin").c_str(), FILE_OPEN_READ));
    EXPECT_EQ(reader.GetType(), 0x00020001u);
    char buffer[16] = {};
    EXPECT_EQ(reader.Read(buffer, 4, 3), 2u); // ten bytes copied, two whole items
    EXPECT_STREQ(buffer, "0123456789");
    struct Case
    {
        int64_t offset;
        unsigned origin;
        int64_t position;
    };
    for (Case c : {Case{3, 2, 7}, Case{20, 2, 0}, Case{20, 0, 10}, Case{-4, 1, 6}, Case{-5, 0, 0}})
    {
        EXPECT_EQ(reader.Seek(c.offset, c.origin), 0);
        EXPECT_EQ(reader.Tell(), c.position) << c.offset << "/" << c.origin;
    }
    EXPECT_EQ(reader.Write("x", 1, 1), 0u);
    EXPECT_EQ(reader.Puts("x"), -1);
    EXPECT_FALSE(reader.Open((dir / "ten.bin").c_str(), FILE_OPEN_WRITE));
}

TEST(ReaderFile, EmptyOrMissingFilesFailToOpen)
{
    TempDir dir;
    qortest::WriteFileBytes(dir / "empty.bin", "");
    Reader reader;
    EXPECT_FALSE(reader.Open((dir / "empty.bin").c_str(), FILE_OPEN_READ));
    EXPECT_FALSE(reader.IsOpen());
    EXPECT_EQ(reader.Size(), 0u);
    EXPECT_EQ(reader.Eof(), 0);
    EXPECT_FALSE(reader.Open((dir / "missing.bin").c_str(), FILE_OPEN_READ));
}

TEST(ReaderFile, LockedMemoryOutlivesClose)
{
    TempDir dir;
    qortest::WriteFileBytes(dir / "mesh.bin", "vertex data");
    Reader reader;
    ASSERT_TRUE(reader.Open((dir / "mesh.bin").c_str(), FILE_OPEN_READ));
    void* data = nullptr;
    ASSERT_TRUE(reader.Lock(&data));
    reader.Close();
    // The loader may still be parsing: the memory stays valid until its Unlock.
    EXPECT_EQ(std::memcmp(data, "vertex data", 11), 0);
    EXPECT_TRUE(reader.Unlock(data));
    EXPECT_FALSE(reader.Unlock(data));

    ASSERT_TRUE(reader.Open((dir / "mesh.bin").c_str(), FILE_OPEN_READ));
    ASSERT_TRUE(reader.Lock(&data));
    EXPECT_TRUE(reader.Unlock(data));
    EXPECT_FALSE(reader.Unlock(data)); // one Unlock too many leaves the count at 0
    EXPECT_TRUE(reader.Lock(&data));
    EXPECT_TRUE(reader.Unlock(data));
}

TEST(WritableBuffer, ChainSizes)
{
    struct Case
    {
        size_t bytes;
        bool asText;
        unsigned subBuffers;
    };
    const size_t MB = 1u << 20;
    for (Case c : {Case{3 * MB, false, 3}, Case{3 * MB, true, 1}, Case{5 * MB, true, 2}, Case{10, false, 1}})
    {
        CWritableFileBuffer chain(static_cast<uint32_t>(MB));
        std::string data(c.bytes, 'q');
        if (c.asText)
        {
            chain.Puts(data.c_str());
        }
        else
        {
            EXPECT_EQ(chain.Write(data.data(), static_cast<unsigned>(data.size()), 1), 1u);
        }
        EXPECT_EQ(chain.GetCountSubBuffers(), c.subBuffers) << c.bytes << (c.asText ? " text" : " item");
        EXPECT_EQ(chain.Size(), c.bytes);
        EXPECT_EQ(chain.Tell(), static_cast<int64_t>(c.bytes));
    }
}

TEST(WritableBuffer, SeekAndOverwrite)
{
    CWritableFileBuffer chain(4);
    chain.Puts("abcdefghij"); // sub-buffers of 10 bytes (the text's length)
    chain.Write("KLMNOP", 1, 6);
    ASSERT_EQ(chain.Size(), 16u);
    EXPECT_EQ(chain.Seek(5, 0), 0);
    EXPECT_EQ(chain.Tell(), 5);
    chain.Puts("xy"); // fewer bytes than follow: the size stays
    EXPECT_EQ(chain.Size(), 16u);
    EXPECT_EQ(chain.Seek(2, 2), 0);
    EXPECT_EQ(chain.Tell(), 14);
    chain.Puts("1234"); // past the old end: grows by the excess
    EXPECT_EQ(chain.Size(), 18u);
    EXPECT_EQ(chain.Eof(), -1);
    EXPECT_EQ(chain.Seek(100, 0), -1);
    EXPECT_EQ(chain.Seek(-3, 1), 0);
    EXPECT_EQ(chain.Tell(), 15);
    EXPECT_EQ(chain.Putc(0), 0);
    EXPECT_EQ(chain.Putc(L'\x20AC'), 3);
    chain.Clear();
    EXPECT_EQ(chain.Size(), 0u);
    EXPECT_EQ(chain.GetCountSubBuffers(), 0u);
}

TEST(WriterFile, CollectsInMemoryAndWritesAtClose)
{
    TempDir dir;
    const std::string path = dir / "out.xml";
    qortest::WriteFileBytes(path, "previous");
    Writer writer;
    EXPECT_FALSE(writer.Open(path.c_str(), FILE_OPEN_READ));
    ASSERT_TRUE(writer.Open(path.c_str(), FILE_OPEN_WRITE | FILE_OPEN_TEXT));
    EXPECT_EQ(writer.GetType(), 0x00040001u);
    writer.Print("<%s>", "root");
    writer.Write("\0zero", 1, 5); // a zero byte in text mode does not end the file
    writer.Print(L"%ls", L"\xE9");
    EXPECT_EQ(writer.Size(), 13u);
    EXPECT_EQ(qortest::ReadFileBytes(path), "previous"); // nothing reaches the disk before Close
    EXPECT_EQ(writer.Close(), 0);
    EXPECT_EQ(qortest::ReadFileBytes(path), std::string("<root>\0zero\xC3\xA9", 13));

    // Opening with write alone and closing without writing leaves an empty file.
    ASSERT_TRUE(writer.Open(path.c_str(), FILE_OPEN_WRITE));
    EXPECT_EQ(writer.Close(), 0);
    EXPECT_EQ(qortest::ReadFileBytes(path), "");

    // An appending writer counts the disk file's content in its size and position.
    qortest::WriteFileBytes(path, "12345");
    ASSERT_TRUE(writer.Open(path.c_str(), FILE_OPEN_WRITE | FILE_OPEN_APPEND));
    writer.Puts("678");
    EXPECT_EQ(writer.Size(), 8u);
    EXPECT_EQ(writer.Tell(), 8);
    writer.Close();
    EXPECT_EQ(qortest::ReadFileBytes(path), "12345678");
}

TEST(FileCommit, BracketKeepsTheLockAndEndsOnOtherOperations)
{
    TempDir dir;
    CBaseStreamFile file;
    ASSERT_TRUE(file.Open((dir / "c.bin").c_str(), FILE_OPEN_WRITE));
    file.BeginCommit(0);
    file.BeginCommit(0);
    EXPECT_TRUE(file.IsCommit());
    file.EndCommit();
    file.EndCommit();
    file.BeginCommit(0);
    file.Write("a", 1, 1); // any operation ends the commit state
    EXPECT_FALSE(file.IsCommit());
    file.EndCommit();
    std::thread other([&] { file.Close(); }); // the lock is free again
    other.join();
    EXPECT_FALSE(file.IsOpen());
}
