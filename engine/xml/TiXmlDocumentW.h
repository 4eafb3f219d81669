#pragma once
// A TinyXML document that also keeps a wide file name, with the engine's load and save as members. TinyXML's
// document has no room for the wide name, so this thin subclass holds it; it is a TiXmlDocument in every other
// way and may be handed to anything that takes one.
//
//     TiXmlDocumentW doc(L"data\\xml\\windows.xml");
//     if (!doc.LoadFile()) { report doc.ErrorDesc() ...; }
//     ...
//     doc.SaveFile(L"user\\gameini.xml");
//
// The member LoadFile and SaveFile hide TinyXML's own, which would bypass the engine's files.

#include <tinyxml.h>

#include <string>

#include "xml/XmlDocumentFile.h"

class TiXmlDocumentW : public TiXmlDocument
{
public:
    TiXmlDocumentW() = default;
    // A narrow name is TinyXML's (the document's value); a wide one is kept beside it and the narrow one stays
    // empty.
    explicit TiXmlDocumentW(const char* fileName) : TiXmlDocument(fileName ? fileName : "") {}
    explicit TiXmlDocumentW(const std::string& fileName) : TiXmlDocument(fileName) {}
    explicit TiXmlDocumentW(const wchar_t* fileName) : m_fileNameW(fileName ? fileName : L"") {}
    explicit TiXmlDocumentW(const std::wstring& fileName) : m_fileNameW(fileName) {}

    const std::wstring& FileNameW() const { return m_fileNameW; }
    void SetFileNameW(const std::wstring& fileName) { m_fileNameW = fileName; }

    // See qorfile::LoadFile: the narrow forms store the narrow name, the wide forms the wide name.
    bool LoadFile(TiXmlEncoding encoding = TIXML_DEFAULT_ENCODING) { return qorfile::LoadFile(*this, encoding); }
    bool LoadFile(const char* name, TiXmlEncoding encoding = TIXML_DEFAULT_ENCODING)
    {
        return qorfile::LoadFile(*this, name, encoding);
    }
    bool LoadFile(const std::string& name, TiXmlEncoding encoding = TIXML_DEFAULT_ENCODING)
    {
        return qorfile::LoadFile(*this, name, encoding);
    }
    bool LoadFile(const wchar_t* name, TiXmlEncoding encoding = TIXML_DEFAULT_ENCODING)
    {
        return qorfile::LoadFile(*this, name, encoding);
    }
    bool LoadFile(const std::wstring& name, TiXmlEncoding encoding = TIXML_DEFAULT_ENCODING)
    {
        return qorfile::LoadFile(*this, name, encoding);
    }

    // See qorfile::SaveFile.
    bool SaveFile(bool pack = false, bool buffered = false, bool bypassCache = true) const
    {
        return qorfile::SaveFile(*this, pack, buffered, bypassCache);
    }
    bool SaveFile(const char* name, bool pack = false, bool buffered = false, bool bypassCache = true) const
    {
        return qorfile::SaveFile(*this, name, pack, buffered, bypassCache);
    }
    bool SaveFile(const std::string& name, bool pack = false, bool buffered = false, bool bypassCache = true) const
    {
        return qorfile::SaveFile(*this, name, pack, buffered, bypassCache);
    }
    bool SaveFile(const wchar_t* name, bool pack = false, bool buffered = false, bool bypassCache = true) const
    {
        return qorfile::SaveFile(*this, name, pack, buffered, bypassCache);
    }
    bool SaveFile(const std::wstring& name, bool pack = false, bool buffered = false, bool bypassCache = true) const
    {
        return qorfile::SaveFile(*this, name, pack, buffered, bypassCache);
    }

private:
    std::wstring m_fileNameW;
};
