#include "objects/SkinnedAnimationManager.h"

#include "core/DebugLog.h"
#include "files/BaseGlobalFilesManager.h"
#include "files/FieldStream.h"
#include "files/FileShortcuts.h"
#include "resources/BaseResourcesManager.h"

namespace qorgame
{

namespace
{

std::unique_ptr<CSkinnedAnimationManager> g_pSkinnedAnimationManager;

constexpr uint32_t kMatrixBytes = 64;

// Parses a checked file into the list; false (logged) when the file breaks a rule.
bool ParseTracks(const uint8_t* data, uint32_t size, const std::wstring& path, AnimationList& list)
{
    if (size < kSkinnedHeaderSize)
    {
        QOR_LOG_ERROR("", L"TestFile. Invalid size file %ls", path.c_str());
        return false;
    }
    qorfile::CFieldReader reader(data, size);
    int32_t countTracks = 0;
    reader.ReadU32(list.iFrameFirst);
    reader.ReadU32(list.iFrameEnd);
    reader.ReadI32(list.iValue1);
    reader.ReadI32(list.iValue0);
    reader.ReadI32(countTracks);
    if (list.iFrameEnd < list.iFrameFirst)
    {
        QOR_LOG_ERROR("", L"TestFile. Invalid frames file %ls. First %u end %u", path.c_str(), list.iFrameFirst,
                      list.iFrameEnd);
        return false;
    }
    if (countTracks < 0)
    {
        QOR_LOG_ERROR("", L"TestFile. Invalid count tracks file %ls. Count %i", path.c_str(), countTracks);
        return false;
    }
    const uint64_t frames = list.iFrameEnd - list.iFrameFirst;
    const uint64_t trackBytes = 4 + frames * kMatrixBytes;
    if (static_cast<uint64_t>(countTracks) * trackBytes > reader.Remaining())
    {
        QOR_LOG_ERROR("", L"TestFile. Tracks out of file %ls. Count %i", path.c_str(), countTracks);
        return false;
    }
    list.listTrack.resize(static_cast<size_t>(countTracks));
    for (SNodeTrack& track : list.listTrack)
    {
        reader.ReadI32(track.iIdNode);
        track.iCountFrames = static_cast<uint32_t>(frames);
        track.pMatrices = std::make_unique<qormath::Mat4<float>[]>(frames);
        for (uint64_t f = 0; f < frames; ++f)
        {
            for (int i = 0; i < 16; ++i)
            {
                reader.ReadF32(track.pMatrices[f].m[i / 4][i % 4]);
            }
        }
    }
    // The sizes were checked above, so every field was there.
    return !reader.Failed();
}

} // namespace

CSkinnedAnimationManager* CGlobalSkinnedAnimationManagerGetInstance()
{
    if (!g_pSkinnedAnimationManager)
    {
        g_pSkinnedAnimationManager = std::make_unique<CSkinnedAnimationManager>();
    }
    return g_pSkinnedAnimationManager.get();
}

void GlobalSkinnedAnimationManagerDestroy()
{
    g_pSkinnedAnimationManager.reset();
}

CSkinnedAnimationManager::CSkinnedAnimationManager()
{
    m_listNode.reserve(50);
}

CSkinnedAnimationManager::~CSkinnedAnimationManager()
{
    CSkinnedAnimationManager::Release();
}

std::wstring CSkinnedAnimationManager::FindFullPath(const std::wstring& fileName)
{
    qorfile::CBaseResourcesManager* resources = qorfile::CGlobalResourcesManagerGetInstance();
    void* resource = resources->GetResource(fileName.c_str(), qorfile::RESOURCE_ANIM, true);
    if (resource == nullptr)
    {
        return std::wstring();
    }
    std::wstring path = resources->GetResourceFullPath(resource);
    resources->CloseResource(resource);
    return path;
}

bool CSkinnedAnimationManager::LoadAnimation(const wchar_t* fileName, const wchar_t* nameAnimation)
{
    qorfile::CGlobalResourcesManagerGetInstance();
    if (fileName == nullptr || fileName[0] == L'\0')
    {
        QOR_LOG_ERROR("", L"LoadAnimation. file name is empty.");
        return false;
    }
    if (nameAnimation == nullptr)
    {
        QOR_LOG_ERROR("", L"LoadAnimation. name animation not valid.");
        return false;
    }
    const std::wstring file(fileName);
    const std::wstring name(nameAnimation);
    const auto known = m_mapAnimation.find(name);
    if (known == m_mapAnimation.end())
    {
        if (const auto byName = m_mapFileName.find(file); byName != m_mapFileName.end())
        {
            m_mapAnimation[name] = SSkinnedAnimDesc{byName->second, 0};
            return true;
        }
        const std::wstring fullPath = FindFullPath(file);
        if (fullPath.empty())
        {
            QOR_LOG_ERROR("", L"LoadAnimation. No find animation file %ls", fileName);
            return false;
        }
        if (const auto byPath = m_mapFileFullName.find(fullPath); byPath != m_mapFileFullName.end())
        {
            m_mapAnimation[name] = SSkinnedAnimDesc{byPath->second, 0};
            return true;
        }
        SInfoNode* node = nullptr;
        if (!LoadDataFromFile(fullPath, &node) || node == nullptr)
        {
            QOR_LOG_ERROR("", L"LoadAnimation. Can't load animation from file %ls", fileName);
            return false;
        }
        node->sFileName = fullPath;
        node->iCountRef = 1;
        const auto index = static_cast<int32_t>(m_listNode.size());
        m_listNode.emplace_back(node);
        m_mapAnimation[name] = SSkinnedAnimDesc{index, 0};
        m_mapFileFullName[fullPath] = index;
        m_mapFileName[file] = index;
        return true;
    }

    const int32_t index = known->second.iIndexFile;
    if (const auto byName = m_mapFileName.find(file); byName != m_mapFileName.end())
    {
        if (byName->second == index)
        {
            return true;
        }
        QOR_LOG_ERROR("", L"LoadAnimation. invalid name animation. Name animation %ls exist file %ls", nameAnimation,
                      fileName);
        return false;
    }
    const std::wstring fullPath = FindFullPath(file);
    if (fullPath.empty())
    {
        QOR_LOG_ERROR("", L"LoadAnimation. No find animation file %ls", fileName);
        return false;
    }
    const auto byPath = m_mapFileFullName.find(fullPath);
    if (byPath != m_mapFileFullName.end() && byPath->second == index)
    {
        return true;
    }
    QOR_LOG_ERROR("", L"LoadAnimation. invalid name animation. Name animation %ls exist full file name %ls",
                  nameAnimation, fullPath.c_str());
    return false;
}

bool CSkinnedAnimationManager::LoadDataFromFile(const std::wstring& fullPath, SInfoNode** node)
{
    qorfile::CBaseGlobalFilesManager* files = qorfile::CGlobalFilesManagerGetInstance();
    std::shared_ptr<qorfile::CBaseFile> file = files->Open(qorfile::FILE_TYPE_READ_FROM_BUFFER, fullPath.c_str(),
                                                           qorfile::FILE_OPEN_READ, qorfile::RESOURCE_ANIM);
    if (!file)
    {
        return false;
    }
    qorfile::CClosingFile closing(file);
    const uint32_t size = file->Size();
    if (size < 4)
    {
        QOR_LOG_ERROR("", L"TestFile. Invalid size file %ls", fullPath.c_str());
        return false;
    }
    void* data = nullptr;
    if (!qorfile::GlobalFileLockData(file, &data) || data == nullptr)
    {
        QOR_LOG_ERROR("", L"TestFile. Not lock buffer file. File %ls", fullPath.c_str());
        return false;
    }
    auto loaded = std::make_unique<SInfoNode>();
    loaded->pList = std::make_unique<AnimationList>();
    const bool parsed = ParseTracks(static_cast<const uint8_t*>(data), size, fullPath, *loaded->pList);
    qorfile::GlobalFileUnlockData(file, data);
    if (!parsed)
    {
        return false;
    }
    if (node != nullptr)
    {
        *node = loaded.release();
    }
    return true;
}

bool CSkinnedAnimationManager::DeleteSAnimationList(SInfoNode* node)
{
    if (node == nullptr || !node->pList)
    {
        return true;
    }
    for (SNodeTrack& track : node->pList->listTrack)
    {
        track.pMatrices.reset();
        track.iCountFrames = 0;
    }
    return true;
}

AnimationList* CSkinnedAnimationManager::GetAnimation(const wchar_t* nameAnimation)
{
    const std::wstring name = nameAnimation != nullptr ? nameAnimation : L"";
    const auto known = m_mapAnimation.find(name);
    if (known == m_mapAnimation.end())
    {
        QOR_LOG_ERROR("", L"GetAnimation.  invalid name animation: %ls.", name.c_str());
        return nullptr;
    }
    const int32_t index = known->second.iIndexFile;
    SInfoNode* node = index >= 0 && static_cast<size_t>(index) < m_listNode.size()
                          ? m_listNode[static_cast<size_t>(index)].get()
                          : nullptr;
    if (node == nullptr)
    {
        QOR_LOG_ERROR("", L"GetAnimation.  node == nullptr .Name animation: %ls.", name.c_str());
        return nullptr;
    }
    ++node->iCountRef;
    ++known->second.iCountRef;
    return node->pList.get();
}

bool CSkinnedAnimationManager::DeleteAnimation(const wchar_t* nameAnimation, bool deleteFile)
{
    const std::wstring name = nameAnimation != nullptr ? nameAnimation : L"";
    const auto known = m_mapAnimation.find(name);
    if (known == m_mapAnimation.end())
    {
        return true;
    }
    if (--known->second.iCountRef < 0)
    {
        QOR_LOG_ERROR("", L"DeleteAnimation.  animation countref < 0 .Name animation: %ls.", name.c_str());
        known->second.iCountRef = 0;
    }
    const int32_t index = known->second.iIndexFile;
    SInfoNode* node = index >= 0 && static_cast<size_t>(index) < m_listNode.size()
                          ? m_listNode[static_cast<size_t>(index)].get()
                          : nullptr;
    if (node == nullptr)
    {
        QOR_LOG_ERROR("", L"DeleteAnimation.  node == nullptr .Name animation: %ls.", name.c_str());
        return false;
    }
    if (node->iCountRef <= 0)
    {
        QOR_LOG_ERROR("", L"DeleteAnimation.  nCountRef < 0 .Name animation: %ls.Path to file: %ls", name.c_str(),
                      node->sFileName.c_str());
        node->iCountRef = 0;
    }
    else if (node->iCountRef > ClaimsOnFile(index))
    {
        // A name given back without a claim of its own must not take one that another holder still has.
        --node->iCountRef;
    }
    if (deleteFile && node->iCountRef == 0)
    {
        m_mapFileFullName.erase(node->sFileName);
        for (auto it = m_mapFileName.begin(); it != m_mapFileName.end();)
        {
            it = it->second == index ? m_mapFileName.erase(it) : std::next(it);
        }
        DeleteSAnimationList(node);
        m_listNode[static_cast<size_t>(index)].reset();
        m_mapAnimation.erase(known);
    }
    return true;
}

int32_t CSkinnedAnimationManager::ClaimsOnFile(int32_t index) const
{
    int32_t claims = 0;
    for (const auto& [name, desc] : m_mapAnimation)
    {
        if (desc.iIndexFile == index && desc.iCountRef > 0)
        {
            claims += desc.iCountRef;
        }
    }
    return claims;
}

bool CSkinnedAnimationManager::DeleteAnimationWithCountRefZero()
{
    for (auto it = m_mapAnimation.begin(); it != m_mapAnimation.end();)
    {
        if (it->second.iCountRef != 0)
        {
            ++it;
            continue;
        }
        const int32_t index = it->second.iIndexFile;
        it = m_mapAnimation.erase(it);
        // The file's load counts once however many names share it: a second unclaimed name forgotten here would
        // otherwise take the claim of a holder of the first, and the file would be freed under it.
        if (index >= 0 && static_cast<size_t>(index) < m_listNode.size() && m_listNode[static_cast<size_t>(index)])
        {
            SInfoNode& node = *m_listNode[static_cast<size_t>(index)];
            if (node.iCountRef > ClaimsOnFile(index))
            {
                --node.iCountRef;
            }
        }
    }
    return true;
}

void CSkinnedAnimationManager::Release()
{
    for (const auto& [name, desc] : m_mapAnimation)
    {
        if (desc.iCountRef > 0)
        {
            QOR_LOG_ERROR("", L"Release.  animation countref > 0 .Name animation: %ls.", name.c_str());
        }
    }
    m_mapAnimation.clear();
    m_mapFileFullName.clear();
    m_mapFileName.clear();
    for (std::unique_ptr<SInfoNode>& node : m_listNode)
    {
        if (node && node->iCountRef > 0)
        {
            QOR_LOG_ERROR("", L"Release.  vector container count ref > 0 .Name file: %ls.", node->sFileName.c_str());
        }
        DeleteSAnimationList(node.get());
    }
    m_listNode.clear();
}

} // namespace qorgame
