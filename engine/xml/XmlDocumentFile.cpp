#include "xml/XmlDocumentFile.h"

#include <algorithm>
#include <cstdint>

#include "core/TextConvert.h"
#include "files/BaseGlobalFilesManager.h"
#include "files/CacheFilesOpenWriteToBuffer.h"
#include "files/FileShortcuts.h"
#include "files/OsPath.h"
#include "resources/ResourceFileUtils.h"
#include "xml/TiXmlDocumentW.h"
#include "xml/XmlDocumentState.h"
#include "xml/XmlFileText.h"
#include "xml/XmlPrint.h"

namespace qorfile
{

namespace
{

using FilePtr = std::shared_ptr<CBaseFile>;

// Open mode of a save: the plain form is text, the packed form bytes (the same on this platform, where text mode
// changes no line ends, but a packed file is binary by nature).
constexpr unsigned kSaveTextMode = FILE_OPEN_WRITE | FILE_OPEN_TEXT;
constexpr unsigned kSavePackedMode = FILE_OPEN_WRITE;

bool IsEmptyName(const char* name)
{
    return name == nullptr || *name == '\0';
}

bool IsEmptyName(const wchar_t* name)
{
    return name == nullptr || *name == L'\0';
}

std::wstring WideName(const char* name)
{
    return qorcore::Utf8ToWideString(name);
}

std::wstring WideName(const wchar_t* name)
{
    return name;
}

void StoreName(TiXmlDocument& document, const char* name)
{
    document.SetValue(name ? name : "");
}

void StoreName(TiXmlDocument& document, const wchar_t* name)
{
    if (auto* wide = dynamic_cast<TiXmlDocumentW*>(&document))
    {
        wide->SetFileNameW(name ? name : L"");
    }
}

// Writes all the bytes; the file's Write counts items in 32 bits, so a very large text goes in pieces.
bool WriteAll(const FilePtr& file, const std::string& bytes)
{
    constexpr size_t kPiece = size_t(1) << 30;
    for (size_t done = 0; done < bytes.size();)
    {
        const auto piece = static_cast<unsigned>(std::min(kPiece, bytes.size() - done));
        if (file->Write(bytes.data() + done, 1, piece) != piece)
        {
            return false;
        }
        done += piece;
    }
    return true;
}

// Reads the whole named file through the files manager into `data`. False when it can't be opened or read; an
// empty file gives true with no data.
template <typename Ch> bool ReadWholeFile(const Ch* name, std::unique_ptr<char[]>& data, uint32_t& size)
{
    size = 0;
    CBaseGlobalFilesManager* manager = CGlobalFilesManagerGetInstance();
    FilePtr file = IsEmptyName(name) ? nullptr : manager->Open(name, FILE_OPEN_READ, RESOURCE_TYPE_ALL);
    if (!file)
    {
        return false;
    }
    CClosingFile closing(file);
    const uint32_t fileSize = file->Size();
    if (fileSize == 0)
    {
        return true;
    }
    // Room for the parser's end: the bytes become its text in place.
    data = std::make_unique_for_overwrite<char[]>(size_t(fileSize) + kXmlParserPadding);
    if (file->Read(data.get(), fileSize, 1) != 1)
    {
        data.reset();
        return false;
    }
    size = fileSize;
    return true;
}

template <typename Ch> bool LoadNamed(TiXmlDocument& document, const Ch* name, TiXmlEncoding encoding)
{
    document.Clear();
    ClearXmlLocation(&document);
    StoreName(document, name);

    std::unique_ptr<char[]> data;
    uint32_t size = 0;
    if (!ReadWholeFile(name, data, size))
    {
        RecordXmlError(&document, XML_ERROR_OPENING_FILE);
        return false;
    }
    // An empty file fails without an error of its own; the parser records its errors with their location. A
    // text that fails to parse leaves no half-built tree behind, only the error.
    if (!ParseXmlFileDataInPlace(&document, data.get(), size, encoding))
    {
        document.Clear();
        return false;
    }
    return true;
}

template <typename Ch>
bool SaveNamed(const TiXmlDocument& document, const Ch* name, bool pack, bool buffered, bool bypassCache)
{
    if (IsEmptyName(name) || HasParentComponent(WideName(name)))
    {
        return false;
    }
    // The whole file is made in memory first, so the packed form is written in one pass: the plain form never
    // lands on the disk, and a failed write can't leave a half-made file to be packed later.
    const std::string bytes = XmlFileBytes(&document, pack);
    const unsigned mode = pack ? kSavePackedMode : kSaveTextMode;

    CBaseGlobalFilesManager* manager = CGlobalFilesManagerGetInstance();
    if (pack)
    {
        // A copy of this file still waiting in the write cache would be written over the packed one later.
        CGlobalCacheFilesOpenWriteToBufferGetInstance()->EraseFileFromCache(name);
    }
    CCacheFilesOpenWriteToBuffer* cache = nullptr;
    FilePtr file;
    if (!buffered)
    {
        file = manager->Open(name, mode, RESOURCE_TYPE_ALL);
    }
    else if (!bypassCache)
    {
        cache = CGlobalCacheFilesOpenWriteToBufferGetInstance();
        file = cache->OpenFile(FILE_TYPE_WRITE_TO_BUFFER, name, mode, RESOURCE_TYPE_ALL);
    }
    else
    {
        file = manager->Open(FILE_TYPE_WRITE_TO_BUFFER, name, mode, RESOURCE_TYPE_ALL);
    }
    if (!file)
    {
        return false;
    }

    const bool written = WriteAll(file, bytes);
    int closed = 0;
    if (cache != nullptr)
    {
        closed = GlobalFileClose(cache, file, 0.0f, false);
    }
    else if (buffered)
    {
        closed = GlobalFileCloseDirect(file);
    }
    else
    {
        closed = manager->Close(file, false);
    }
    return written && closed == 0;
}

} // namespace

bool LoadFile(TiXmlDocument& document, const char* name, TiXmlEncoding encoding)
{
    return LoadNamed(document, name, encoding);
}

bool LoadFile(TiXmlDocument& document, const std::string& name, TiXmlEncoding encoding)
{
    return LoadNamed(document, name.c_str(), encoding);
}

bool LoadFile(TiXmlDocument& document, const wchar_t* name, TiXmlEncoding encoding)
{
    return LoadNamed(document, name, encoding);
}

bool LoadFile(TiXmlDocument& document, const std::wstring& name, TiXmlEncoding encoding)
{
    return LoadNamed(document, name.c_str(), encoding);
}

bool LoadFile(TiXmlDocument& document, TiXmlEncoding encoding)
{
    // Copies: a load stores its name into the document again.
    const std::string narrow = document.ValueStr();
    const auto* wide = dynamic_cast<const TiXmlDocumentW*>(&document);
    const std::wstring wideName = wide ? wide->FileNameW() : std::wstring();
    if (!narrow.empty() && LoadNamed(document, narrow.c_str(), encoding))
    {
        return true;
    }
    return !wideName.empty() && LoadNamed(document, wideName.c_str(), encoding);
}

bool SaveFile(const TiXmlDocument& document, const char* name, bool pack, bool buffered, bool bypassCache)
{
    return SaveNamed(document, name, pack, buffered, bypassCache);
}

bool SaveFile(const TiXmlDocument& document, const std::string& name, bool pack, bool buffered, bool bypassCache)
{
    return SaveNamed(document, name.c_str(), pack, buffered, bypassCache);
}

bool SaveFile(const TiXmlDocument& document, const wchar_t* name, bool pack, bool buffered, bool bypassCache)
{
    return SaveNamed(document, name, pack, buffered, bypassCache);
}

bool SaveFile(const TiXmlDocument& document, const std::wstring& name, bool pack, bool buffered, bool bypassCache)
{
    return SaveNamed(document, name.c_str(), pack, buffered, bypassCache);
}

bool SaveFile(const TiXmlDocument& document, bool pack, bool buffered, bool bypassCache)
{
    const std::string& narrow = document.ValueStr();
    if (!narrow.empty() && SaveNamed(document, narrow.c_str(), pack, buffered, bypassCache))
    {
        return true;
    }
    const auto* wide = dynamic_cast<const TiXmlDocumentW*>(&document);
    return wide && !wide->FileNameW().empty() &&
           SaveNamed(document, wide->FileNameW().c_str(), pack, buffered, bypassCache);
}

bool Print(const TiXmlNode* node, const std::shared_ptr<CBaseFile>& file, int depth)
{
    if (!file)
    {
        return false;
    }
    std::string text;
    PrintXml(node, depth, text);
    return WriteAll(file, text);
}

bool Print(const TiXmlAttribute* attribute, const std::shared_ptr<CBaseFile>& file, int /*depth*/)
{
    if (!file)
    {
        return false;
    }
    std::string text;
    PrintXml(attribute, text);
    return WriteAll(file, text);
}

} // namespace qorfile
