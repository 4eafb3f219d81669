// Zip packs: the input is a pack file, mounted as a root of the resources manager the way the game mounts its
// packs. The pack's index is walked as listings walk it, and every member is opened by name through the files
// manager, plain and buffered, and read to its end in chunks, with seeks forward, backward and from the end in the
// plain member. A member whose name ends in ".zip" is mounted in turn as a pack inside the pack and read the same
// way (one level deep, as the engine allows).
#include <cstdint>
#include <string>
#include <vector>

#include "core/TextCase.h"
#include "files/BaseFile.h"
#include "files/BaseGlobalFilesManager.h"
#include "resources/BaseResourcesManager.h"
#include "support/FuzzSupport.h"

namespace
{

using qorfile::CBaseGlobalFilesManager;
using qorfile::CBaseResourcesManager;

void ReadToEnd(const std::shared_ptr<qorfile::CBaseFile>& file)
{
    std::vector<uint8_t> chunk(4096);
    while (file->Read(chunk.data(), 1, static_cast<unsigned>(chunk.size())) != 0)
    {
    }
}

void ReadMember(CBaseGlobalFilesManager* files, const std::wstring& name)
{
    for (unsigned type : {0u, qorfile::FILE_TYPE_READ_FROM_BUFFER})
    {
        auto file = files->Open(type, name.c_str(), qorfile::FILE_OPEN_READ, qorfile::RESOURCE_ALL);
        if (!file)
        {
            continue;
        }
        const int64_t size = file->Size();
        ReadToEnd(file);
        if (type == 0)
        {
            uint8_t some[64];
            file->Seek(size / 2, 0);
            file->Read(some, 1, sizeof(some));
            file->Seek(-16, 2);
            file->Read(some, 1, sizeof(some));
            file->Seek(size / 3, 0);
            file->Read(some, 1, sizeof(some));
            file->Tell();
            file->Eof();
        }
        files->Close(file, false);
    }
}

bool IsPackName(const std::wstring& name)
{
    return name.size() > 4 && qorcore::FoldCase(name.substr(name.size() - 4)) == L".zip";
}

// Lists `folder` of the resources and reads every file below it; collects the names of packs inside the pack.
void Walk(CBaseResourcesManager* resources, CBaseGlobalFilesManager* files, const std::wstring& folder,
          std::vector<std::wstring>* innerPacks)
{
    std::vector<std::wstring> subFolders;
    void* list = resources->GetFileListDirectory(folder.c_str(), L"*.*", 3, true);
    if (!list)
    {
        return;
    }
    qor::CFileListObj<wchar_t> entry;
    while (resources->FileListNext(list, entry))
    {
        const std::wstring name = folder.empty() ? entry.m_name : folder + L"\\" + entry.m_name;
        if (!entry.m_isFile)
        {
            subFolders.push_back(name);
            continue;
        }
        ReadMember(files, name);
        if (innerPacks && IsPackName(name))
        {
            innerPacks->push_back(name);
        }
    }
    resources->FileListClose(list);
    for (const std::wstring& sub : subFolders)
    {
        Walk(resources, files, sub, innerPacks);
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string path = qorfuzz::WriteScratch("pack.zip", std::string(reinterpret_cast<const char*>(data), size));
    if (path.empty())
    {
        return 0;
    }
    CBaseResourcesManager* resources = qorfile::CGlobalResourcesManagerGetInstance();
    CBaseGlobalFilesManager* files = qorfile::CGlobalFilesManagerGetInstance();
    if (resources->InsertResourcesPack(qorfuzz::ScratchPath("pack.zip").c_str(), L"", qorfile::RESOURCE_ALL, true))
    {
        std::vector<std::wstring> innerPacks;
        Walk(resources, files, L"", &innerPacks);
        for (const std::wstring& inner : innerPacks)
        {
            if (resources->InsertResourcesPack(inner.c_str(), L"", qorfile::RESOURCE_ALL, true))
            {
                Walk(resources, files, L"", nullptr);
                resources->DeleteResourcesPack(inner.c_str(), L"", qorfile::RESOURCE_ALL);
            }
        }
    }
    qorfuzz::EndInput();
    return 0;
}
