#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "TextureTestSupport.h"
#include "core/TextConvert.h"

using namespace qorcore;
using rendertest::CFakeTextureManager;
using rendertest::Fake;
using rendertest::LogCapture;
using rendertest::Wrapped;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;

namespace
{

class TextureManager : public rendertest::TextureTest
{
protected:
    bool Create(CTexture& texture, const wchar_t* name, uint32_t flags, CFakeTextureManager* on = nullptr)
    {
        return (on ? on : manager.get())->CreateTextureFromFile(name, texture, flags, QOR_USAGE_DEFAULT);
    }
    static std::vector<uint32_t> Keys(const CBaseTextureManager::NameMap& map, const std::wstring& name)
    {
        std::vector<uint32_t> keys;
        auto it = map.find(name);
        if (it != map.end())
        {
            for (const auto& entry : it->second)
            {
                keys.push_back(entry.first);
            }
        }
        return keys;
    }
};

} // namespace

TEST_F(TextureManager, RequestsShareARecordByNameAndShareKey)
{
    Make("a.tga", "img 300 200");
    Make("A.tga", "img 30 20");
    CTexture first, second, padded, upper, unique, absolute;
    ASSERT_TRUE(Create(first, L"a.tga", TEXTURE_LOAD_NOW));
    ASSERT_TRUE(Create(second, L"a.tga", TEXTURE_LOAD_NOW));
    EXPECT_EQ(first.GetTextureInfo(), second.GetTextureInfo());
    EXPECT_EQ(first.GetTextureInfo()->iRefCount, 2);
    EXPECT_EQ(first.GetTextureInfo()->iRefLoad, 2);
    EXPECT_THAT(manager->TakeJournal(), ElementsAre("decode tga memory [img 300 200]", "create 300x200"));
    EXPECT_EQ(first.GetName(), L""); // cleared by a successful creation

    // Another share key, another letter case, or the unique flag: records of their own.
    ASSERT_TRUE(Create(padded, L"a.tga", TEXTURE_LOAD_NOW | TEXTURE_LOAD_POW2));
    ASSERT_TRUE(Create(upper, L"A.tga", TEXTURE_LOAD_NOW));
    ASSERT_TRUE(Create(unique, L"a.tga", TEXTURE_LOAD_NOW | TEXTURE_LOAD_UNIQUE));
    EXPECT_NE(padded.GetTextureInfo(), first.GetTextureInfo());
    EXPECT_NE(upper.GetTextureInfo(), first.GetTextureInfo());
    EXPECT_NE(unique.GetTextureInfo(), first.GetTextureInfo());
    EXPECT_EQ(manager->GetTextureList().size(), 4u);
    EXPECT_THAT(Keys(manager->GetNameMap(), L"a.tga"), ElementsAre(0u, TEXTURE_INFO_POW2));
    EXPECT_THAT(Keys(manager->GetFullNameMap(), E("a.tga")), ElementsAre(0u, TEXTURE_INFO_POW2));
    EXPECT_EQ(unique.GetFlags() & (TEXTURE_INFO_UNIQUE | TEXTURE_HANDLE_LOADED),
              TEXTURE_INFO_UNIQUE | TEXTURE_HANDLE_LOADED);
    EXPECT_EQ(manager->FindTextureName(L"a.tga", 0), first.GetTextureInfo());

    // An absolute name is looked up by the resolved path of loaded records.
    ASSERT_TRUE(Create(absolute, E("a.tga").c_str(), TEXTURE_LOAD_NOW));
    EXPECT_EQ(absolute.GetTextureInfo(), first.GetTextureInfo());

    // The unique record goes with its last handle, whatever TypeFreeMemory keeps.
    const std::shared_ptr<STextureManagedInfo> uniqueInfo = unique.GetTextureInfo();
    EXPECT_TRUE(unique.Release());
    EXPECT_EQ(manager->GetTextureList().size(), 3u);
    EXPECT_EQ(uniqueInfo->pPlatformTexture, nullptr);
    EXPECT_TRUE(unique.Empty());
    EXPECT_EQ(unique.GetTextureManager(), nullptr);
}

TEST_F(TextureManager, TypeManagedFilesZeroAlsoSharesByResolvedPath)
{
    Make("textures/wall.tga", "img 4 4");
    resources->PushSubFolderResources(L"textures", qorfile::RESOURCE_TEXTURE);
    for (uint32_t type : {1u, 0u})
    {
        CFakeTextureManager textures;
        textures.SetTypeManagedFiles(type);
        CTexture byName, byPath;
        ASSERT_TRUE(Create(byName, L"wall.tga", TEXTURE_LOAD_NOW, &textures));
        ASSERT_TRUE(Create(byPath, L"textures\\wall.tga", TEXTURE_LOAD_NOW, &textures));
        EXPECT_EQ(byName.GetTextureInfo() == byPath.GetTextureInfo(), type == 0) << type;
        EXPECT_EQ(textures.GetTextureList().size(), type == 0 ? 1u : 2u) << type;
    }

    CFakeTextureManager textures;
    textures.SetTypeManagedFiles(0);
    CTexture missing;
    LogCapture log;
    EXPECT_FALSE(Create(missing, L"maps\\nope.tga", 0, &textures));
    EXPECT_THAT(log.Text(),
                HasSubstr("ERROR: CBaseTextureManager::CreateTextureFromFile. No find file maps\\nope.tga\n"));
    EXPECT_EQ(missing.GetFlags(), TEXTURE_HANDLE_NOT_FOUND);
    EXPECT_EQ(missing.GetName(), L"nope.tga");
    EXPECT_STREQ(missing.GetFileName(), L"nope.tga");
    EXPECT_TRUE(missing.Empty());
}

TEST_F(TextureManager, MissingFilesFailWhenAskedOrOnFirstUse)
{
    struct Case
    {
        uint32_t flags;
        bool errorLog;
        bool created;
        std::string report;
    };
    const Case cases[] = {
        {0, true, true, ""},
        {TEXTURE_LOAD_REQUIRE_FILE, true, false, "CBaseTextureManager::CreateTextureFromFile. No find file gone.tga"},
        {TEXTURE_LOAD_NOW, true, false,
         "CBaseTextureManager::CreateTextureFromFile. Failed create texture. File gone.tga"},
        {TEXTURE_LOAD_REQUIRE_FILE, false, false, ""},
        {TEXTURE_LOAD_NOW, false, false, ""},
    };
    manager->SetTypeFreeMemory(0); // no record outlives its case
    for (const Case& c : cases)
    {
        manager->SetEnableErrorFindLog(c.errorLog);
        EXPECT_EQ(manager->GetLoader()->IsEnableErrorFindLog(), c.errorLog);
        CTexture texture;
        LogCapture log;
        EXPECT_EQ(Create(texture, L"gone.tga", c.flags), c.created) << c.flags;
        const std::string text = log.Text();
        if (c.report.empty())
        {
            EXPECT_EQ(text, "") << c.flags;
        }
        else
        {
            EXPECT_THAT(text, HasSubstr("ERROR: " + c.report + "\n")) << c.flags;
        }
        EXPECT_EQ((texture.GetFlags() & TEXTURE_HANDLE_NOT_FOUND) != 0, !c.created) << c.flags;
        EXPECT_EQ(texture.Empty(), !c.created) << c.flags;
    }
    manager->SetEnableErrorFindLog(true);

    // The record made without loading fails on its first use and shows the error state from then on.
    CTexture lazy;
    ASSERT_TRUE(Create(lazy, L"gone.tga", 0));
    {
        LogCapture log;
        EXPECT_FALSE(manager->BindTexture(0, lazy));
        const std::string text = log.Text();
        EXPECT_THAT(text, HasSubstr("ERROR: CBaseTextureManager::LoadTextureForTextureInfo. Failed create texture. "
                                    "File gone.tga\n"));
        EXPECT_THAT(text, HasSubstr("ERROR:  CBaseTextureManager::BindTexture. Failed load texture.\n"));
    }
    EXPECT_TRUE(lazy.GetTextureInfo()->uiFlags & TEXTURE_INFO_LOAD_FAILED);
    EXPECT_TRUE(manager->BindTexture(0, lazy));
    EXPECT_TRUE(lazy.GetFlags() & TEXTURE_HANDLE_NOT_FOUND);
    EXPECT_TRUE(manager->GetStage(0).bError);
    EXPECT_EQ(manager->GetCountSubTextures(0), 1);
}

TEST_F(TextureManager, HandlesCountReferencesAndLoads)
{
    Make("a.tga", "img 300 200");
    CTexture loaded;
    ASSERT_TRUE(Create(loaded, L"a.tga", TEXTURE_LOAD_NOW));
    const std::shared_ptr<STextureManagedInfo> info = loaded.GetTextureInfo();
    {
        CTexture copy(loaded);
        EXPECT_EQ(copy.GetTextureInfo(), info);
        EXPECT_TRUE(copy.GetLoad());
        EXPECT_EQ(info->iRefCount, 2);
        EXPECT_EQ(info->iRefLoad, 2);
    }
    EXPECT_EQ(info->iRefCount, 1);
    EXPECT_EQ(info->iRefLoad, 1);

    CTexture lazy, lazyCopy;
    ASSERT_TRUE(Create(lazy, L"a.tga", 0));
    lazyCopy = lazy;
    EXPECT_EQ(lazy.GetTextureInfo(), info);
    EXPECT_FALSE(lazy.GetLoad());
    EXPECT_FALSE(lazyCopy.GetLoad());
    EXPECT_EQ(info->iRefCount, 3);
    EXPECT_EQ(info->iRefLoad, 1);
    manager->TakeJournal();

    // Only the last load reference takes the pixels; the record still knows its size without loading again.
    EXPECT_TRUE(lazy.UnLoad(TEXTURE_LOAD_NOW)); // holds none: nothing happens
    EXPECT_TRUE(loaded.UnLoad(TEXTURE_LOAD_NOW));
    EXPECT_FALSE(loaded.GetLoad());
    EXPECT_EQ(info->pPlatformTexture, nullptr);
    EXPECT_EQ(loaded.GetWidth(), 300);
    EXPECT_THAT(manager->TakeJournal(), ElementsAre("delete tga 300x200"));

    EXPECT_TRUE(lazy.Load(TEXTURE_LOAD_NOW));
    EXPECT_TRUE(lazy.GetLoad());
    EXPECT_EQ(info->iRefLoad, 1);
    EXPECT_THAT(manager->TakeJournal(), ElementsAre("decode tga memory [img 300 200]", "create 300x200"));

    // Residency is part of the share key: the record moves to the resident key in both maps and back.
    EXPECT_TRUE(lazy.Load(TEXTURE_LOAD_RESIDENT));
    EXPECT_TRUE(info->uiFlags & TEXTURE_INFO_RESIDENT);
    EXPECT_THAT(Keys(manager->GetNameMap(), L"a.tga"), ElementsAre(TEXTURE_INFO_RESIDENT));
    EXPECT_THAT(Keys(manager->GetFullNameMap(), E("a.tga")), ElementsAre(TEXTURE_INFO_RESIDENT));
    CTexture resident;
    ASSERT_TRUE(Create(resident, L"a.tga", TEXTURE_LOAD_RESIDENT));
    EXPECT_EQ(resident.GetTextureInfo(), info);
    EXPECT_TRUE(lazy.UnLoad(TEXTURE_LOAD_RESIDENT));
    EXPECT_THAT(Keys(manager->GetNameMap(), L"a.tga"), ElementsAre(0u));

    // Assigning an empty handle releases the texture of the target.
    lazyCopy = CTexture();
    EXPECT_TRUE(lazyCopy.Empty());
    EXPECT_EQ(lazyCopy.GetTextureManager(), nullptr);
    EXPECT_EQ(info->iRefCount, 3);
    lazy = lazy;
    EXPECT_EQ(lazy.GetTextureInfo(), info);
}

TEST_F(TextureManager, DeletePolicyChoosesWhatHappensToARecordWithoutHandles)
{
    Make("a.tga", "img 4 4");
    struct Case
    {
        uint32_t typeFreeMemory;
        int32_t freeNow;
        uint32_t flags;
        bool kept;
    };
    const Case cases[] = {
        {0, 0, 0, false}, {1, 0, 0, true}, {1, 1, 0, false}, {2, 1, 0, true}, {1, 0, TEXTURE_LOAD_UNIQUE, false},
    };
    for (const Case& c : cases)
    {
        CFakeTextureManager textures;
        textures.SetTypeFreeMemory(c.typeFreeMemory);
        std::shared_ptr<STextureManagedInfo> info;
        {
            CTexture texture;
            ASSERT_TRUE(Create(texture, L"a.tga", TEXTURE_LOAD_NOW | c.flags, &textures));
            info = texture.GetTextureInfo();
            EXPECT_TRUE(texture.Release(c.freeNow));
        }
        const std::string what = std::to_string(c.typeFreeMemory) + "/" + std::to_string(c.freeNow);
        EXPECT_EQ(textures.GetTextureList().size(), c.kept ? 1u : 0u) << what;
        EXPECT_EQ(info->pPlatformTexture != nullptr, c.kept) << what;
        EXPECT_EQ(textures.GetNameMap().empty(), !c.kept || c.flags != 0) << what;
        textures.TakeJournal();

        // A kept record is found again with its pixels: the file is not read again.
        CTexture again;
        ASSERT_TRUE(Create(again, L"a.tga", TEXTURE_LOAD_NOW | c.flags, &textures));
        EXPECT_EQ(again.GetTextureInfo() == info, c.kept) << what;
        EXPECT_EQ(textures.TakeJournal().empty(), c.kept) << what;
        EXPECT_EQ(again.GetTextureInfo()->iRefCount, 1) << what;

        // FreeNullMemory leaves records that handles refer to, and destroys the others.
        EXPECT_TRUE(textures.FreeNullMemory());
        EXPECT_EQ(textures.GetTextureList().size(), 1u) << what;
        again.Release(0);
        EXPECT_TRUE(textures.FreeNullMemory());
        EXPECT_THAT(textures.GetTextureList(), IsEmpty()) << what;
        EXPECT_TRUE(textures.GetNameMap().empty()) << what;
        EXPECT_TRUE(textures.GetFullNameMap().empty()) << what;
        EXPECT_EQ(textures.m_iLive, 0) << what;
    }
}

TEST_F(TextureManager, AHandleOfAnotherManagerIsGivenBackToIt)
{
    Make("a.tga", "img 4 4");
    CFakeTextureManager other;
    CTexture texture;
    ASSERT_TRUE(Create(texture, L"a.tga", TEXTURE_LOAD_NOW, &other));
    const std::shared_ptr<STextureManagedInfo> otherInfo = texture.GetTextureInfo();
    EXPECT_FALSE(manager->DeleteTexture(texture, 0));
    EXPECT_EQ(texture.GetTextureInfo(), otherInfo);

    LogCapture log;
    ASSERT_TRUE(Create(texture, L"a.tga", TEXTURE_LOAD_NOW));
    EXPECT_THAT(log.Text(), HasSubstr("WARNING: CBaseTextureManager::CreateTextureFromFile. Delete Texture\n"));
    EXPECT_EQ(texture.GetTextureManager(), manager.get());
    EXPECT_EQ(otherInfo->iRefCount, 0);
    EXPECT_EQ(otherInfo->iRefLoad, 0);
}

TEST_F(TextureManager, QueriesLoadOnDemand)
{
    Make("pad.tga", "img 300 200");
    Make("sub/photo.jpg", "img 64 32");
    CTexture padded;
    ASSERT_TRUE(Create(padded, L"pad.tga", TEXTURE_LOAD_POW2));
    EXPECT_EQ(padded.GetTextureInfo()->pPlatformTexture, nullptr);
    EXPECT_EQ(padded.GetWidth(), 512);
    EXPECT_TRUE(padded.GetLoad()); // the query took a load reference
    EXPECT_EQ(padded.GetHeight(), 256);
    EXPECT_EQ(padded.GetRealWidth(), 300);
    EXPECT_EQ(padded.GetRealHeight(), 200);
    EXPECT_FLOAT_EQ(padded.GetMaxU(), 300.0f / 512.0f);
    EXPECT_FLOAT_EQ(padded.GetMaxV(), 200.0f / 256.0f);
    EXPECT_EQ(padded.GetFormat(), QOR_IMAGE_FORMAT_B8G8R8A8);
    EXPECT_TRUE(manager->IsAlphaTexture(padded));
    EXPECT_FALSE(manager->IsMipMapTexture(padded));
    EXPECT_STREQ(padded.GetFileName(), L"pad.tga");
    EXPECT_EQ(padded.GetFullFileName(), E("pad.tga"));
    EXPECT_STREQ(padded.GetFileNameRequestLoad(), L"pad.tga");

    CTexture photo;
    ASSERT_TRUE(Create(photo, L"sub\\photo.jpg", TEXTURE_LOAD_NOW | TEXTURE_LOAD_MIPMAPS));
    EXPECT_FLOAT_EQ(photo.GetMaxU(), 1.0f);
    EXPECT_FALSE(manager->IsAlphaTexture(photo));
    EXPECT_TRUE(manager->IsMipMapTexture(photo));
    EXPECT_STREQ(photo.GetFileName(), L"photo.jpg");
    EXPECT_STREQ(photo.GetFileNameRequestLoad(), L"sub\\photo.jpg");
    STextureLevelDesc desc;
    EXPECT_TRUE(photo.GetDesc(desc));
    EXPECT_EQ(desc.Format, QOR_IMAGE_FORMAT_B8G8R8X8);
    EXPECT_EQ(desc.Width, 64);
    STextureLevelDesc level1;
    EXPECT_TRUE(photo.GetLevelDesc(1, level1));
    EXPECT_EQ(level1.Height, 32);
    CBaseTexturePlatform* platform = nullptr;
    EXPECT_TRUE(photo.LockD3D(&platform));
    EXPECT_EQ(platform, photo.GetTextureInfo()->pPlatformTexture);
    EXPECT_TRUE(photo.UnlockD3D());

    int32_t width = 0;
    int32_t height = 0;
    EXPECT_TRUE(manager->GetTextureRealSize(L"pad.tga", width, height));
    EXPECT_EQ(width, 300);
    LogCapture log;
    EXPECT_FALSE(manager->GetTextureRealSize(L"nope.tga", width, height));
    EXPECT_THAT(log.Text(),
                HasSubstr("ERROR: CBaseTextureManager::GetTextureRealSize. Failed create texture. File nope.tga\n"));

    CTexture empty;
    EXPECT_EQ(empty.GetWidth(), 0);
    EXPECT_FLOAT_EQ(empty.GetMaxU(), 1.0f);
    EXPECT_FALSE(empty.Lock(nullptr, 0));
    EXPECT_TRUE(empty.Load(TEXTURE_LOAD_NOW));
    EXPECT_TRUE(empty.GetLoad());
    EXPECT_TRUE(empty.UnLoad(TEXTURE_LOAD_NOW));
    EXPECT_FALSE(empty.GetLoad());
}

TEST_F(TextureManager, ALockedTextureIsReadAgainByTheNextLoad)
{
    Make("a.tga", "img 2 2");
    CTexture texture, lazy;
    ASSERT_TRUE(Create(texture, L"a.tga", TEXTURE_LOAD_NOW));
    ASSERT_TRUE(Create(lazy, L"a.tga", 0));
    const std::shared_ptr<STextureManagedInfo> info = texture.GetTextureInfo();
    EXPECT_TRUE(lazy.Unlock()); // holds no load reference: nothing to do

    void* bits = nullptr;
    ASSERT_TRUE(texture.Lock(&bits, 0));
    EXPECT_TRUE(info->uiFlags & TEXTURE_INFO_LOCKED);
    EXPECT_FALSE(texture.GetFlags() & TEXTURE_INFO_LOCKED);
    std::memset(bits, 0xAB, 16);
    ASSERT_TRUE(texture.Unlock());
    EXPECT_EQ(Fake(info->pPlatformTexture)->m_Device, std::vector<uint8_t>(16, 0xAB));

    ASSERT_TRUE(texture.Lock(&bits, 0));
    {
        LogCapture log;
        manager->UnlockAllTextures(true);
        EXPECT_THAT(log.Text(), HasSubstr("WARNING: CBaseTextureManager::UnlockAllTextures. iRefLock > 0  File - "
                                          "a.tga, FullName - " +
                                          qorcore::WideToUtf8String(E("a.tga")) + "\n"));
    }
    manager->TakeJournal();
    ASSERT_TRUE(texture.Load(TEXTURE_LOAD_NOW));
    EXPECT_THAT(manager->TakeJournal(), ElementsAre("delete tga 2x2", "decode tga memory [img 2 2]", "create 2x2"));
    EXPECT_EQ(Fake(info->pPlatformTexture)->m_Cpu, std::vector<uint8_t>(16, 0));
    EXPECT_FALSE(info->uiFlags & TEXTURE_INFO_LOCKED);
    EXPECT_EQ(info->iRefLoad, 1); // the handle already held its load reference
}

TEST_F(TextureManager, TexturesMadeFromPixelsFromMemoryAndByCloning)
{
    Make("a.tga", "img 4 4");
    const uint8_t pixels[3 * 2 * 4] = {1,  2,  3,  4,  5,  6,  7,  8,  9,  10, 11, 12,
                                       13, 14, 15, 16, 17, 18, 19, 20, 21, 22, 23, 24};
    CTexture raw;
    ASSERT_TRUE(manager->CreateTexture(raw, 3, 2, QOR_IMAGE_FORMAT_B8G8R8A8, pixels, QOR_USAGE_DEFAULT, true, false));
    EXPECT_EQ(raw.GetFlags(),
              TEXTURE_INFO_UNIQUE | TEXTURE_INFO_POW2 | TEXTURE_INFO_LEVEL_DESC | TEXTURE_HANDLE_LOADED);
    EXPECT_EQ(raw.GetWidth(), 4);
    EXPECT_EQ(raw.GetRealWidth(), 3);
    EXPECT_FLOAT_EQ(raw.GetMaxU(), 0.75f);
    EXPECT_FALSE(raw.Load(TEXTURE_LOAD_NOW)); // nothing to read it from

    CTexture clone;
    ASSERT_TRUE(manager->CloneTexture(raw, clone));
    EXPECT_NE(clone.GetTextureInfo(), raw.GetTextureInfo());
    EXPECT_EQ(Fake(clone.GetTextureInfo()->pPlatformTexture)->m_Cpu,
              Fake(raw.GetTextureInfo()->pPlatformTexture)->m_Cpu);
    EXPECT_EQ(clone.GetWidth(), 4);
    EXPECT_TRUE(clone.GetLoad());

    // A source without pixels gives an empty record with its names, loaded from the file on first use.
    CTexture lazy, lazyClone;
    ASSERT_TRUE(Create(lazy, L"a.tga", 0));
    ASSERT_TRUE(manager->CloneTexture(lazy, lazyClone));
    const std::shared_ptr<STextureManagedInfo> copy = lazyClone.GetTextureInfo();
    EXPECT_NE(copy, lazy.GetTextureInfo());
    EXPECT_EQ(copy->RequestName, L"a.tga");
    EXPECT_EQ(copy->iRefLoad, 0);
    EXPECT_FALSE(lazyClone.GetLoad());
    EXPECT_EQ(manager->FindTextureName(L"a.tga", 0), lazy.GetTextureInfo());
    EXPECT_EQ(lazyClone.GetWidth(), 4);
    EXPECT_EQ(lazy.GetTextureInfo()->pPlatformTexture, nullptr);

    // Sides beyond the sane maximum are refused before the platform is asked.
    manager->TakeJournal();
    CTexture huge;
    LogCapture log;
    EXPECT_FALSE(
        manager->CreateTexture(huge, 16385, 1, QOR_IMAGE_FORMAT_B8G8R8A8, nullptr, QOR_USAGE_DEFAULT, false, false));
    EXPECT_FALSE(
        manager->CreateTexture(huge, 0, 16, QOR_IMAGE_FORMAT_B8G8R8A8, nullptr, QOR_USAGE_DEFAULT, false, false));
    const std::string text = log.Text();
    EXPECT_THAT(text, HasSubstr("ERROR: CBaseTextureManager::CreateTexture. Invalid size texture 16385 x 1.\n"));
    EXPECT_THAT(text, HasSubstr("ERROR: CBaseTextureManager::CreateTexture. Invalid size texture 0 x 16.\n"));
    EXPECT_THAT(manager->TakeJournal(), IsEmpty());
    EXPECT_TRUE(huge.Empty());

    // An image from memory: unique, resident and made from memory; never reloaded, never unloaded.
    const std::string image = Wrapped("img 6 5");
    CTexture memory;
    ASSERT_TRUE(manager->CreateTextureFromFile(L"ui\\mem.tga", image.data(), static_cast<uint32_t>(image.size()),
                                               memory, TEXTURE_LOAD_POW2, QOR_USAGE_DEFAULT));
    const std::shared_ptr<STextureManagedInfo> info = memory.GetTextureInfo();
    EXPECT_EQ(info->uiFlags & 0xFF,
              TEXTURE_INFO_UNIQUE | TEXTURE_INFO_POW2 | TEXTURE_INFO_RESIDENT | TEXTURE_INFO_FROM_MEMORY);
    EXPECT_EQ(info->FileName, L"mem.tga");
    EXPECT_EQ(info->FullName, L"");
    EXPECT_EQ(memory.GetWidth(), 8);
    EXPECT_TRUE(manager->GetNameMap().count(L"ui\\mem.tga") == 0);
    manager->TakeJournal();
    EXPECT_TRUE(memory.UnLoad(TEXTURE_LOAD_NOW));
    EXPECT_TRUE(memory.Load(TEXTURE_LOAD_NOW));
    EXPECT_NE(info->pPlatformTexture, nullptr);
    EXPECT_THAT(manager->TakeJournal(), IsEmpty());
    {
        LogCapture failed;
        CTexture bad;
        EXPECT_FALSE(manager->CreateTextureFromFile(L"bad.tga", "junk", 4, bad, 0, QOR_USAGE_DEFAULT));
        EXPECT_THAT(
            failed.Text(),
            HasSubstr("ERROR: CBaseTextureManager::CreateTextureFromFile. Failed create texture. File bad.tga\n"));
    }
}

TEST_F(TextureManager, ErrorTestsAndSaving)
{
    Make("a.tga", "img 4 4");
    CTexture gone, there, loaded, empty;
    ASSERT_TRUE(Create(gone, L"gone.tga", 0));
    ASSERT_TRUE(Create(there, L"a.tga", 0));
    manager->TestErrorLoadTexture(gone);
    manager->TestErrorLoadTexture(there);
    EXPECT_TRUE(gone.GetFlags() & TEXTURE_HANDLE_NOT_FOUND);
    EXPECT_FALSE(there.GetFlags() & TEXTURE_HANDLE_NOT_FOUND);

    EXPECT_TRUE(manager->SaveTexture(dir.Wide("shot.tga").c_str(), 2, empty, 100));
    {
        LogCapture log;
        EXPECT_FALSE(manager->SaveTexture(dir.Wide("shot.tga").c_str(), 2, there, 100));
        EXPECT_THAT(log.Text(),
                    HasSubstr("ERROR: CBaseTextureManager::SaveTexture: No load texture File - a.tga, FullName - \n"));
    }
    ASSERT_TRUE(Create(loaded, L"a.tga", TEXTURE_LOAD_NOW));
    LogCapture log;
    EXPECT_FALSE(manager->SaveTexture(dir.Wide("shot.tga").c_str(), 2, loaded, 100));
    EXPECT_EQ(log.Text(), "");

    // Without a loader nothing can be made from files.
    manager->DropLoader();
    CTexture none;
    LogCapture noLoader;
    EXPECT_FALSE(Create(none, L"a.tga", TEXTURE_LOAD_NOW));
    EXPECT_THAT(noLoader.Text(),
                HasSubstr("ERROR: CBaseTextureManager::CreateTextureFromFile. Texture loader not initialized.\n"));
}
