#pragma once
// The bytes of an XML file as the engine reads and writes them, without the file itself: the packed form
// ("qor_pack" followed by every byte of the plain file complemented), the text handed to the parser, and the
// bytes that a save writes. Loading and saving through the engine's files are built on these.

#include <tinyxml.h>

#include <cstddef>
#include <string>
#include <string_view>

namespace qorfile
{

inline constexpr char kXmlPackPrefix[] = "qor_pack";
inline constexpr size_t kXmlPackPrefixSize = 8;

// A file is packed when it holds the prefix and at least one byte after it.
bool IsPackedXml(const char* data, size_t size);
// Replaces every byte by its bitwise complement (255 minus the byte); applying it twice restores the bytes.
void ComplementXmlBytes(char* data, size_t size);
// The packed form of a plain file's bytes.
std::string PackXmlText(std::string_view plain);

// The text handed to the parser for a file's bytes: unpacked when packed, CR LF and lone CR folded to LF, ending
// before the first zero byte of the plain text. It ends in one zero only: parse through ParseXmlFileData, which
// adds the parser's padding.
std::string XmlParserText(const char* data, size_t size);

// The zero bytes that end every text the engine parses. TinyXML steps over a UTF-8 sequence by the length its lead
// byte announces (up to 4 bytes) without looking for the terminator, so a text that ends inside a sequence would
// let it step past a single zero and read on beyond the buffer.
inline constexpr size_t kXmlParserPadding = 8;

// Loads a file's bytes into the document: its children are deleted and its location cleared; an empty file
// gives false without an error; a text that nests elements deeper than kXmlMaxNesting (xml/XmlNesting.h) is not
// parsed and gives false with the error XML_ERROR_NESTED_TOO_DEEP (its earlier error cleared); otherwise the parser
// reads XmlParserText and records any error on the document (its earlier error is cleared when parsing starts).
// True when the text parsed without error.
bool ParseXmlFileData(TiXmlDocument* document, const char* data, size_t size,
                      TiXmlEncoding encoding = TIXML_DEFAULT_ENCODING);
// The same over a buffer of the caller's, which becomes the parser's text: `data` holds the file's `size` bytes and
// has room for kXmlParserPadding bytes more, which the parse overwrites with zeros.
bool ParseXmlFileDataInPlace(TiXmlDocument* document, char* data, size_t size,
                             TiXmlEncoding encoding = TIXML_DEFAULT_ENCODING);

// The bytes a save writes: the byte-order mark when the loaded text carried one, the print layout of the
// document, and, when packed, all of it in the packed form.
std::string XmlFileBytes(const TiXmlDocument* document, bool pack);

} // namespace qorfile
