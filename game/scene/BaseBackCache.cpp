// The scene's binary cache: what the scene XML gave the object table and the logic info, little-endian with
// UTF-16LE strings, trusted while its stored time matches the XML's. A shipped copy lies beside the XML, the
// engine's own under "tempdata" in the per-user save folder; any cache that fails is healed by parsing the XML.

#include <cstdlib>
#include <memory>
#include <vector>

#include "app/DirectoryHelpers.h"
#include "app/ImageAudioGalleryWinClassic.h"
#include "app/ResourceFileOps.h"
#include "core/DebugLog.h"
#include "core/PathHelpers.h"
#include "files/BaseGlobalFilesManager.h"
#include "files/BaseStreamFile.h"
#include "files/FieldStream.h"
#include "files/OsPath.h"
#include "resources/BaseResourcesManager.h"
#include "resources/ResourceFileUtils.h"
#include "scene/BaseBack.h"
#include "scene/BaseBackFiles.h"
#include "scene/BaseLevelFiles.h"

namespace
{

// Names of this length (in UTF-16 units) or longer cannot be read back.
constexpr int32_t kMaxCachedName = 260;
// Every resource type, as the cache is looked up like any resource.
constexpr unsigned long kAnyResource = 0xFFFFFFF;
// Seconds of difference between the stored and the XML's time that still count as the same time.
constexpr int64_t kTimeTolerance = 2;

bool ReadString(qorfile::CFieldReader& reader, std::wstring& text)
{
    int32_t length = 0;
    if (!reader.ReadI32(length))
    {
        return false;
    }
    if (length < 0 || length >= kMaxCachedName)
    {
        reader.Fail();
        return false;
    }
    return reader.ReadUtf16(text, static_cast<size_t>(length));
}

// A name the reader would refuse is not written, so a cache never holds what it cannot give back.
bool WriteString(qorfile::CFieldWriter& writer, const std::wstring& text)
{
    const size_t length = qorfile::Utf16Length(text);
    if (length >= static_cast<size_t>(kMaxCachedName))
    {
        QOR_LOG_ERROR("", L"CBaseBack. Name too long for the binary file: %ls", text.c_str());
        return false;
    }
    return writer.WriteI32(static_cast<int32_t>(length)) && writer.WriteUtf16(text);
}

// The rest of a file, read in one transfer and decoded from memory; Finish puts the file's position after what was
// decoded, so the next block reads where this one ended.
class CBlockReader
{
public:
    explicit CBlockReader(qorfile::CBaseFile& file) : m_file(file), m_start(file.Tell())
    {
        const int64_t size = file.Size();
        if (m_start >= 0 && size > m_start)
        {
            m_bytes.resize(static_cast<size_t>(size - m_start));
            if (file.Read(m_bytes.data(), static_cast<unsigned>(m_bytes.size()), 1) != 1)
            {
                m_bytes.clear();
            }
        }
        m_reader = std::make_unique<qorfile::CFieldReader>(m_bytes.data(), m_bytes.size());
    }
    qorfile::CFieldReader& Reader() { return *m_reader; }
    // The result, after the file is placed behind the decoded fields.
    bool Finish(bool ok)
    {
        if (m_start >= 0)
        {
            m_file.Seek(m_start + static_cast<int64_t>(m_reader->Consumed()), 0);
        }
        return ok;
    }

private:
    qorfile::CBaseFile& m_file;
    int64_t m_start;
    std::vector<uint8_t> m_bytes;
    std::unique_ptr<qorfile::CFieldReader> m_reader;
};

bool CheckFile(const CBaseBack::FilePtr& file)
{
    if (!file)
    {
        QOR_LOG_ERROR("", L"CBaseBack. Null pointer to binary file!!!");
        return false;
    }
    return true;
}

// The user cache of the XML below the save root's "tempdata" (its folder made), or empty: no save root, or a name
// that would leave that folder (logged).
std::wstring UserCacheName(const std::wstring& xmlPath)
{
    std::wstring root = qorfile::GetRootSavePathString();
    TrimPathSeparators(root);
    if (root.empty())
    {
        return L"";
    }
    const std::wstring part = qorcore::IsAbsolutePath(xmlPath.c_str()) ? qorgame::GetFileNameFromPath(xmlPath) : xmlPath;
    if (part.empty() || qorfile::HasParentComponent(part))
    {
        QOR_LOG_ERROR("", L"CBaseBack. No binary file for a name that leaves its folder - %ls", xmlPath.c_str());
        return L"";
    }
    const std::wstring cache = SceneSiblingName(JoinPath(JoinPath(root, L"tempdata"), part), L".dat", true);
    std::wstring folder = cache;
    qorgame::RemoveLastPathComponent(folder);
    qorgame::CreateDirectoryRecursive(folder);
    return cache;
}

int64_t XmlTime(const std::wstring& xmlPath)
{
    return qorfile::GetResourceModificationTime(GetFullResourcePath(xmlPath));
}

void DeleteCache(const std::wstring& cache)
{
    if (!DeleteUserFile(cache))
    {
        QOR_LOG_ERROR("", L"Deleting file %ls.", cache.c_str());
    }
}

} // namespace

bool CBaseBack::LoadBackFromBin(const std::wstring& path, bool userCache)
{
    std::wstring cache = SceneSiblingName(path, L".dat", true);
    if (userCache)
    {
        const std::wstring user = UserCacheName(path);
        if (!user.empty() && !qorfile::ResourceExists(cache))
        {
            cache = user;
        }
    }
    qorfile::CBaseGlobalFilesManager* files = qorfile::CGlobalFilesManagerGetInstance();
    FilePtr file = files->Open(cache.c_str(), qorfile::FILE_OPEN_READ, kAnyResource);
    if (!file)
    {
        return false;
    }

    int64_t stored = 0;
    bool timeRead = qorfile::CFieldReader(*file).ReadI64(stored);
    if (timeRead && userCache && ModificationTimesDiffer(stored, XmlTime(path), kTimeTolerance))
    {
        files->Close(file, false);
        DeleteCache(cache);
        return false;
    }

    const bool objects = timeRead && LoadObjectsFromBin(file);
    const bool logic = objects && LoadLogicInfoFromBin(file);
    files->Close(file, false);
    if (logic)
    {
        CheckLogicIndices();
        return true;
    }
    if (!objects)
    {
        QOR_LOG_ERROR("", L"Fail to load objects from file %ls", cache.c_str());
    }
    else
    {
        QOR_LOG_ERROR("", L"Fail to load logic info from file %ls", cache.c_str());
    }
    if (userCache)
    {
        DeleteCache(cache);
    }
    m_arObjects.clear();
    m_mapModels.clear();
    m_mapTriangles.clear();
    m_mapInfo.clear();
    m_mapInfoKusok.clear();
    return false;
}

bool CBaseBack::SaveBackToBin(const std::wstring& path)
{
    std::wstring root = qorfile::GetRootSavePathString();
    TrimPathSeparators(root);
    if (root.empty())
    {
        return true;
    }
    const std::wstring cache = UserCacheName(path);
    if (cache.empty())
    {
        return false;
    }
    const std::wstring xmlFull = GetFullResourcePath(path);
    if (xmlFull.empty())
    {
        return false;
    }
    // The disk stream writes beside the cache and renames it into place at its close; dropped without a close it
    // leaves the previous cache as it was.
    FilePtr file = std::make_shared<qorfile::CBaseStreamFile>();
    if (!file->Open(cache.c_str(), qorfile::FILE_OPEN_WRITE))
    {
        QOR_LOG_ERROR("", L"Create file %ls.", cache.c_str());
        return false;
    }
    if (!qorfile::CFieldWriter(*file).WriteI64(qorfile::GetResourceModificationTime(xmlFull)))
    {
        QOR_LOG_ERROR("", L"Save time of last xml modification to %ls.", cache.c_str());
        return false;
    }
    if (!SaveObjectsToBin(file))
    {
        QOR_LOG_ERROR("", L"Save objects to %ls.", cache.c_str());
        return false;
    }
    if (!SaveLogicInfoToBin(file) || qorfile::CGlobalFilesManagerGetInstance()->Close(file, false) != 0)
    {
        QOR_LOG_ERROR("", L"Save logic info to %ls.", cache.c_str());
        return false;
    }
    return true;
}

bool CBaseBack::LoadObjectsFromBin(const FilePtr& file)
{
    if (!CheckFile(file))
    {
        return false;
    }
    CBlockReader block(*file);
    qorfile::CFieldReader& reader = block.Reader();
    int32_t count = 0;
    if (!reader.ReadI32(count))
    {
        return block.Finish(false);
    }
    if (count >= 1 && !(ReadString(reader, m_sFileRender) && ReadString(reader, m_sFileTriangle)))
    {
        return block.Finish(false);
    }
    // Records are read one by one: a count from the file never sizes anything before its items are there.
    for (int32_t i = 0; i < count; ++i)
    {
        SBackObject record;
        int32_t modes = 0;
        if (!ReadString(reader, record.m_sNameModel) || !ReadString(reader, record.m_sTriangleModel) ||
            !reader.ReadI32(modes))
        {
            return block.Finish(false);
        }
        for (int32_t m = 0; m < modes; ++m)
        {
            int32_t mode = 0;
            if (!reader.ReadI32(mode))
            {
                return block.Finish(false);
            }
            record.m_arModes.push_back(mode < 0 ? 0 : mode);
        }
        record.m_bStaticModel = 1;
        if (record.m_sNameModel.empty() && record.m_sTriangleModel.empty())
        {
            continue;
        }
        const int32_t index = static_cast<int32_t>(m_arObjects.size());
        if (!record.m_sNameModel.empty())
        {
            m_mapModels.emplace(record.m_sNameModel, index);
        }
        if (!record.m_sTriangleModel.empty())
        {
            m_mapTriangles.emplace(record.m_sTriangleModel, index);
        }
        m_arObjects.push_back(std::move(record));
    }
    return block.Finish(true);
}

bool CBaseBack::SaveObjectsToBin(const FilePtr& file)
{
    if (!CheckFile(file))
    {
        return false;
    }
    qorfile::CFieldWriter writer(*file);
    const int32_t count = static_cast<int32_t>(m_arObjects.size());
    if (!writer.WriteI32(count))
    {
        return false;
    }
    if (count < 1)
    {
        return true;
    }
    if (!WriteString(writer, m_sFileRender) || !WriteString(writer, m_sFileTriangle))
    {
        return false;
    }
    for (const SBackObject& record : m_arObjects)
    {
        if (!WriteString(writer, record.m_sNameModel) || !WriteString(writer, record.m_sTriangleModel) ||
            !writer.WriteI32(static_cast<int32_t>(record.m_arModes.size())))
        {
            return false;
        }
        for (int32_t mode : record.m_arModes)
        {
            if (!writer.WriteI32(mode))
            {
                return false;
            }
        }
    }
    return true;
}

bool CBaseBack::LoadLogicInfoFromBin(const FilePtr& file)
{
    if (!CheckFile(file))
    {
        return false;
    }
    CBlockReader block(*file);
    qorfile::CFieldReader& reader = block.Reader();
    int32_t tags = 0;
    if (!reader.ReadI32(tags))
    {
        return block.Finish(false);
    }
    for (int32_t t = 0; t < tags; ++t)
    {
        std::wstring tag;
        int32_t items = 0;
        if (!ReadString(reader, tag) || !reader.ReadI32(items))
        {
            return block.Finish(false);
        }
        for (int32_t i = 0; i < items; ++i)
        {
            SInfoObject entry;
            if (!ReadString(reader, entry.name) || !reader.ReadI32(entry.ind) || !reader.ReadI32(entry.ind_sel))
            {
                return block.Finish(false);
            }
            m_mapInfo[tag].push_back(std::move(entry));
        }
    }
    if (!reader.ReadI32(tags))
    {
        return block.Finish(false);
    }
    for (int32_t t = 0; t < tags; ++t)
    {
        std::wstring tag;
        int32_t items = 0;
        if (!ReadString(reader, tag) || !reader.ReadI32(items))
        {
            return block.Finish(false);
        }
        for (int32_t i = 0; i < items; ++i)
        {
            SInfoKusokObject entry;
            int32_t pieces = 0;
            if (!ReadString(reader, entry.name) || !reader.ReadI32(pieces))
            {
                return block.Finish(false);
            }
            for (int32_t p = 0; p < pieces; ++p)
            {
                SInfoKusok piece;
                if (!reader.ReadI32(piece.num) || !reader.ReadI32(piece.ind) || !reader.ReadI32(piece.ind_sel))
                {
                    return block.Finish(false);
                }
                entry.pieces.push_back(piece);
            }
            if (!entry.pieces.empty())
            {
                m_mapInfoKusok[tag].push_back(std::move(entry));
            }
        }
    }
    return block.Finish(true);
}

bool CBaseBack::SaveLogicInfoToBin(const FilePtr& file)
{
    if (!CheckFile(file))
    {
        return false;
    }
    qorfile::CFieldWriter writer(*file);
    if (!writer.WriteI32(static_cast<int32_t>(m_mapInfo.size())))
    {
        return false;
    }
    for (const auto& [tag, entries] : m_mapInfo)
    {
        if (!WriteString(writer, tag) || !writer.WriteI32(static_cast<int32_t>(entries.size())))
        {
            return false;
        }
        for (const SInfoObject& entry : entries)
        {
            if (!WriteString(writer, entry.name) || !writer.WriteI32(entry.ind) || !writer.WriteI32(entry.ind_sel))
            {
                return false;
            }
        }
    }
    if (!writer.WriteI32(static_cast<int32_t>(m_mapInfoKusok.size())))
    {
        return false;
    }
    for (const auto& [tag, entries] : m_mapInfoKusok)
    {
        if (!WriteString(writer, tag) || !writer.WriteI32(static_cast<int32_t>(entries.size())))
        {
            return false;
        }
        for (const SInfoKusokObject& entry : entries)
        {
            if (!WriteString(writer, entry.name) || !writer.WriteI32(static_cast<int32_t>(entry.pieces.size())))
            {
                return false;
            }
            for (const SInfoKusok& piece : entry.pieces)
            {
                if (!writer.WriteI32(piece.num) || !writer.WriteI32(piece.ind) || !writer.WriteI32(piece.ind_sel))
                {
                    return false;
                }
            }
        }
    }
    return true;
}
