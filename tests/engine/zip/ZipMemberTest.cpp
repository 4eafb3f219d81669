#include <gtest/gtest.h>

#include <functional>

#include "core/DebugLog.h"
#include "files/BaseZipFile.h"
#include "files/CreaterFile.h"

using namespace qorfile;
using ::testing::internal::CaptureStdout;
using ::testing::internal::GetCapturedStdout;

namespace
{
class ZipMember : public ::testing::Test
{
protected:
    void SetUp() override { qorcore::InitAllDebugSystemForConsole(); }
    void TearDown() override { qorcore::DestroyGlobalDebugLogs(); }
};
} // namespace

TEST_F(ZipMember, ClosedMemberAndWhatAMemberNeverDoes)
{
    CBaseZipFile file;
    EXPECT_EQ(CBaseZipFile::GetTypeStatic(), FILE_TYPE_ZIP);
    EXPECT_EQ(file.GetType(), FILE_TYPE_ZIP);
    EXPECT_EQ(CBaseFileReadableFromBufferT<CBaseZipFile>().GetType(), 0x00020002u);

    CaptureStdout();
    // Opening by path fails and touches nothing; a null handle fails without a report.
    EXPECT_FALSE(file.Open(L"/tmp/any.zip", FILE_OPEN_READ));
    EXPECT_FALSE(file.Open("/tmp/any.zip", FILE_OPEN_READ));
    EXPECT_FALSE(file.OpenWithResource(nullptr, FILE_OPEN_READ));
    EXPECT_FALSE(file.IsOpen());
    EXPECT_EQ(file.Tell(), 0);
    EXPECT_EQ(file.Size(), 0u);
    EXPECT_EQ(file.Eof(), 0);
    EXPECT_EQ(file.Error(), -1);
    EXPECT_EQ(file.Seek(0, 0), -1);
    char buffer[8];
    EXPECT_EQ(file.Read(buffer, 1, sizeof(buffer)), 0u);
    EXPECT_EQ(file.Close(), 0);
    EXPECT_EQ(GetCapturedStdout(), "");

    struct Case
    {
        const char* message;
        std::function<bool()> call; // true when the result is the failure value
    };
    const Case cases[] = {
        {"CBaseZipFile::Write. Unsupported!!!", [&] { return file.Write("x", 1, 1) == 0; }},
        {"CBaseZipFile::PrintV. Unsupported!!!", [&] { return file.Print("%d", 1) == -1; }},
        {"CBaseZipFile::PrintV. Unsupported!!!", [&] { return file.Print(L"%d", 1) == -1; }},
        {"CBaseZipFile::Puts. Unsupported!!!", [&] { return file.Puts("x") == -1; }},
        {"CBaseZipFile::Puts. Unsupported!!!", [&] { return file.Puts(L"x") == -1; }},
        {"CBaseZipFile::Putc. Unsupported!!!", [&] { return file.Putc('x') == -1; }},
        {"CBaseZipFile::Putc. Unsupported!!!", [&] { return file.Putc(L'x') == -1; }},
        {"CBaseZipFile::Gets. Unsupported!!!", [&] { return file.Gets(buffer, 8) == nullptr; }},
        {"CBaseZipFile::Gets. Unsupported!!!",
         [&] { return file.Gets(reinterpret_cast<wchar_t*>(buffer), 2) == nullptr; }},
    };
    for (const Case& c : cases)
    {
        CaptureStdout();
        EXPECT_TRUE(c.call()) << c.message;
        EXPECT_NE(GetCapturedStdout().find(c.message), std::string::npos) << c.message;
    }
}

TEST_F(ZipMember, CreatorTakesOnlyReadableResources)
{
    CCreaterZipFile zip;
    CCreaterFileReadableFromBufferT<CCreaterZipFile> buffered;
    EXPECT_EQ(zip.GetTypeFile(), FILE_TYPE_ZIP);
    EXPECT_EQ(buffered.GetTypeFile(), 0x00020002u);
    EXPECT_FALSE(zip.IsSupported(L"a.txt", FILE_OPEN_READ));
    EXPECT_FALSE(zip.IsSupported("a.txt", FILE_OPEN_READ));
    EXPECT_TRUE(zip.IsSupported(static_cast<void*>(nullptr), FILE_OPEN_READ));
    EXPECT_FALSE(zip.IsSupported(static_cast<void*>(nullptr), FILE_OPEN_WRITE));
    EXPECT_FALSE(buffered.IsSupported(static_cast<void*>(nullptr), FILE_OPEN_READ | FILE_OPEN_WRITE));
    EXPECT_TRUE(zip.Create() && zip.Create()->GetType() == FILE_TYPE_ZIP);
    EXPECT_EQ(buffered.Create()->GetType(), 0x00020002u);
}
