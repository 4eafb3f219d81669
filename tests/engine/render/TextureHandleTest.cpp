// The texture handle over the texture manager of this platform.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "TextureFileSupport.h"
#include "TextureGpuSupport.h"

using namespace qorcore;
using rendertest::LogCapture;
using ::testing::HasSubstr;

namespace
{

class TextureHandle : public rendertest::TextureGpuTest
{
protected:
    void SetUp() override
    {
        rendertest::TextureGpuTest::SetUp();
        rendertest::STgaHeader head;
        head.width = 2;
        head.height = 1;
        Make("sample.tga", rendertest::Tga(head, rendertest::Pattern(1) + rendertest::Pattern(2)));
    }
};

} // namespace

TEST_F(TextureHandle, AnEmptyHandleAnswersWithDefaults)
{
    CTexture texture;
    EXPECT_TRUE(texture.Empty());
    EXPECT_EQ(texture.GetWidth(), 0);
    EXPECT_EQ(texture.GetRealHeight(), 0);
    EXPECT_FLOAT_EQ(texture.GetMaxU(), 1.0f);
    EXPECT_EQ(texture.GetFormat(), QOR_IMAGE_FORMAT_UNKNOWN);
    void* bits = nullptr;
    EXPECT_FALSE(texture.Lock(&bits, 0));
    EXPECT_FALSE(texture.Unlock());
    EXPECT_FALSE(texture.IsAlpha());
    EXPECT_FALSE(texture.IsMipMaps());
    EXPECT_FALSE(texture.Save(L"x.tga", 2, 0));
    EXPECT_FALSE(texture.IsErrorLoad());
    wchar_t buffer[4] = {L'z', L'z', L'z', L'z'};
    EXPECT_EQ(texture.GetFileName(buffer, 4), 0u);
    EXPECT_EQ(buffer[0], L'z');
    EXPECT_TRUE(texture.Load(TEXTURE_LOAD_NOW));
    EXPECT_TRUE(texture.GetLoad());
    EXPECT_TRUE(texture.UnLoad(TEXTURE_LOAD_NOW));
    EXPECT_FALSE(texture.GetLoad());
    EXPECT_TRUE(texture.Release());
    EXPECT_TRUE(texture.Equal(CTexture()));
}

TEST_F(TextureHandle, CopiesShareTheRecordClonesHaveTheirOwn)
{
    CTexture original;
    ASSERT_TRUE(Load(original, L"sample.tga"));
    CTexture copy(original);
    EXPECT_TRUE(copy.Equal(original));
    EXPECT_TRUE(copy.GetLoad());
    EXPECT_EQ(original.GetTextureInfo()->iRefCount, 2);
    EXPECT_EQ(original.GetTextureInfo()->iRefLoad, 2);

    CTexture clone;
    clone.Clone(original);
    EXPECT_FALSE(clone.Equal(original));
    ASSERT_NE(Gpu(clone), nullptr);
    EXPECT_EQ(Gpu(clone)->levels[0], Gpu(original)->levels[0]);

    // Releasing either copy leaves the other loaded.
    EXPECT_TRUE(original.Release());
    EXPECT_TRUE(original.Empty());
    EXPECT_TRUE(copy.GetLoad());
    EXPECT_NE(Platform(copy), nullptr);

    // Assigning an empty handle releases the attached one, its own name included; a handle assigned to itself or
    // cloned from itself keeps a texture.
    copy = copy;
    EXPECT_FALSE(copy.Empty());
    clone.Clone(clone);
    EXPECT_FALSE(clone.Empty());
    EXPECT_NE(Platform(clone), nullptr);
    copy = CTexture();
    EXPECT_TRUE(copy.Empty());
    EXPECT_STREQ(copy.GetFileName(), L"");
}

TEST_F(TextureHandle, NamesAreCopiedIntoTheCallersBuffer)
{
    CTexture texture;
    ASSERT_TRUE(Load(texture, L"sample.tga"));
    struct SCase
    {
        uint32_t count;
        uint32_t copied;
        const wchar_t* text;
    };
    const SCase cases[] = {{1, 0, L""}, {4, 3, L"sam"}, {64, 10, L"sample.tga"}};
    for (const SCase& c : cases)
    {
        std::vector<wchar_t> buffer(c.count + 1, L'#');
        EXPECT_EQ(texture.GetFileName(buffer.data(), c.count), c.copied);
        EXPECT_EQ(std::wstring(buffer.data()), c.text);
        EXPECT_EQ(buffer[c.count], L'#');
    }
    wchar_t untouched = L'#';
    EXPECT_EQ(texture.GetFileName(&untouched, 0), 0u);
    EXPECT_EQ(untouched, L'#');
    wchar_t full[512] = {};
    EXPECT_GT(texture.GetFullFileName(full, 512), 10u);
    EXPECT_EQ(std::wstring(full).substr(std::wstring(full).size() - 10), L"sample.tga");
}

TEST_F(TextureHandle, AMissingFileIsMarkedAsAnErrorLoad)
{
    CTexture missing, present;
    ASSERT_TRUE(Load(missing, L"nowhere.tga", 0));
    ASSERT_TRUE(Load(present, L"sample.tga", 0));
    EXPECT_TRUE(missing.IsErrorLoad());
    EXPECT_NE(missing.GetFlags() & TEXTURE_HANDLE_NOT_FOUND, 0u);
    EXPECT_FALSE(present.IsErrorLoad());
    // Nothing can be saved on this platform.
    ASSERT_TRUE(present.Load(TEXTURE_LOAD_NOW));
    EXPECT_FALSE(present.Save(L"copy.tga", 2, 90));
}
