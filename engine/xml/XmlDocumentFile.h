#pragma once
// Loading and saving XML documents through the engine's files, and printing any part of a tree into an engine
// file. Names may be narrow (UTF-8) or wide text; they are found through the resources manager like every other
// file name, so a loader passes the name its data uses ("data\xml\windows.xml").
//
// Load: the whole file is read through the files manager; a file that begins with "qor_pack" is unpacked first;
// CR LF and lone CR fold to LF; a UTF-8 byte-order mark is remembered so that a save writes it again. Save: the
// print layout, plain or packed, written through the files manager (the default) or the write cache; a file that
// is replaced keeps its old content until the new one is completely written.
//
// Never call TinyXML's own LoadFile/SaveFile on a document: they read and write with the C library directly and
// know neither the resource roots nor the packed form. TiXmlDocumentW (xml/TiXmlDocumentW.h) has member forms of
// everything here and keeps a wide file name:
//
//     TiXmlDocumentW doc(L"data\\xml\\config.xml");
//     if (!doc.LoadFile()) ...
//     qorfile::LoadFile(plainDocument, "data\\xml\\config.xml");   // the same on any TiXmlDocument

#include <tinyxml.h>

#include <memory>
#include <string>

namespace qorfile
{

class CBaseFile;

// Stores the name as the document's file name (the narrow one in the document's value; a wide one only in a
// TiXmlDocumentW) and loads it: the document's children are deleted first, so a failed load leaves it empty.
// False when the file can't be opened or read (error 2 "Failed to open file" unless an error is already
// recorded), when it is empty (no error recorded), when it nests elements too deep to be parsed
// (XML_ERROR_NESTED_TOO_DEEP, xml/XmlNesting.h) or when it does not parse (the parser's error and location).
// Nothing is logged; callers report failures in their own words.
bool LoadFile(TiXmlDocument& document, const char* name, TiXmlEncoding encoding = TIXML_DEFAULT_ENCODING);
bool LoadFile(TiXmlDocument& document, const std::string& name, TiXmlEncoding encoding = TIXML_DEFAULT_ENCODING);
bool LoadFile(TiXmlDocument& document, const wchar_t* name, TiXmlEncoding encoding = TIXML_DEFAULT_ENCODING);
bool LoadFile(TiXmlDocument& document, const std::wstring& name, TiXmlEncoding encoding = TIXML_DEFAULT_ENCODING);
// Loads the stored names: the narrow one when it is not empty; if that is empty or fails, the wide one (a
// TiXmlDocumentW's) when it is not empty. False when neither loads.
bool LoadFile(TiXmlDocument& document, TiXmlEncoding encoding = TIXML_DEFAULT_ENCODING);

// Writes the document to the name (the name is not stored): a byte-order mark when the loaded text had one, then
// the print layout; with `pack` the whole of it in the packed form. The route:
//   buffered false                   the files manager, written when the save closes the file (every caller's
//                                    choice: SaveFile(name) with the default flags);
//   buffered true, bypassCache true  a write-to-buffer file of the files manager, written at the close;
//   buffered true, bypassCache false the write cache, which writes the file out later (its Update, or
//                                    EraseFileFromCache of the name).
// True when the file opened and every write and the close succeeded; on the write cache's route the later write
// is not covered. A name with a ".." component is refused. On failure the previous file stays as it was.
bool SaveFile(const TiXmlDocument& document, const char* name, bool pack = false, bool buffered = false,
              bool bypassCache = true);
bool SaveFile(const TiXmlDocument& document, const std::string& name, bool pack = false, bool buffered = false,
              bool bypassCache = true);
bool SaveFile(const TiXmlDocument& document, const wchar_t* name, bool pack = false, bool buffered = false,
              bool bypassCache = true);
bool SaveFile(const TiXmlDocument& document, const std::wstring& name, bool pack = false, bool buffered = false,
              bool bypassCache = true);
// Saves to the stored narrow name when it is not empty; if that is empty or its save fails, to the stored wide
// name (a TiXmlDocumentW's) when it is not empty. False when neither saves.
bool SaveFile(const TiXmlDocument& document, bool pack = false, bool buffered = false, bool bypassCache = true);

// Writes the print layout of a node (any node class, a document included; no byte-order mark) at the depth, or an
// attribute (name="value"), into an engine file. An empty file pointer gets nothing. True when everything was
// written.
bool Print(const TiXmlNode* node, const std::shared_ptr<CBaseFile>& file, int depth);
bool Print(const TiXmlAttribute* attribute, const std::shared_ptr<CBaseFile>& file, int depth);

} // namespace qorfile
