#pragma once
// Scene loading tests: a data folder pushed as the resource root, a per-user folder as the save root (so caches go
// to "user/tempdata"), console logs, and helpers that write scene XMLs and build cache bytes field by field.

#include <sys/stat.h>

#include <fcntl.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "SceneFixture.h"
#include "core/DebugLog.h"
#include "files/FieldStream.h"
#include "resources/BaseResourcesManager.h"
#include "support/LogCapture.h"
#include "support/TempDir.h"

namespace scenetest
{

// Cache bytes as the scene writes them: little-endian fields, strings as a count and UTF-16LE units.
struct SCacheBytes
{
    qorfile::CFieldWriter writer;
    SCacheBytes& I32(int32_t value)
    {
        writer.WriteI32(value);
        return *this;
    }
    SCacheBytes& I64(int64_t value)
    {
        writer.WriteI64(value);
        return *this;
    }
    SCacheBytes& Str(const std::wstring& text)
    {
        writer.WriteI32(static_cast<int32_t>(text.size()));
        writer.WriteUtf16(text);
        return *this;
    }
    std::string Bytes() const { return std::string(writer.Bytes().begin(), writer.Bytes().end()); }
};

class SceneLoadTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        qorcore::DestroyGlobalDebugLogs();
        qorcore::InitAllDebugSystemForConsole();
        std::filesystem::create_directories(dir / "data");
        std::filesystem::create_directories(dir / "user");
        qorfile::CGlobalResourcesManagerGetInstance()->PushFolderResources(dir.Wide("data").c_str(),
                                                                           qorfile::RESOURCE_ALL);
        qorfile::CGlobalResourcesManagerGetInstance()->SetRootSavePath(dir.Wide("user").c_str());
    }

    void TearDown() override
    {
        qorfile::GlobalResourcesManagerDestroy();
        qorcore::DestroyGlobalDebugLogs();
    }

    // A file below the data folder.
    void WriteData(const std::string& name, const std::string& text)
    {
        std::filesystem::create_directories(std::filesystem::path(dir / ("data/" + name)).parent_path());
        ASSERT_TRUE(qortest::WriteFileBytes(dir / ("data/" + name), text));
    }

    // A scene XML: `objects` goes inside RenderObject (none when null), `info` inside Info.
    void WriteScene(const std::string& name, const char* objects, const std::string& info = "")
    {
        std::string text = "<?xml version=\"1.0\"?>\n<Level FileRender=\"scene.mesh\" FileTriangle=\"pick.mesh\">\n";
        if (objects != nullptr)
        {
            text += std::string("<RenderObject>") + objects + "</RenderObject>\n";
        }
        if (!info.empty())
        {
            text += "<Info>" + info + "</Info>\n";
        }
        WriteData(name, text + "</Level>\n");
    }

    // Sets the modification time of a file (seconds since 1970).
    void Touch(const std::string& path, int64_t seconds)
    {
        timespec times[2] = {{static_cast<time_t>(seconds), 0}, {static_cast<time_t>(seconds), 0}};
        ASSERT_EQ(0, utimensat(AT_FDCWD, path.c_str(), times, 0));
    }

    int64_t ModificationTime(const std::string& path)
    {
        struct stat info;
        return stat(path.c_str(), &info) == 0 ? static_cast<int64_t>(info.st_mtime) : -1;
    }

    std::string UserCache(const std::string& name) { return dir / ("user/tempdata/" + name); }

    qortest::TempDir dir;
};

} // namespace scenetest
