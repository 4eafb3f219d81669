#pragma once
// How deep the parser would nest elements on a text, found without parsing it. TinyXML reads an element inside
// another by calling itself, and frees, copies and prints a tree the same way, so a text of enough nested elements
// overruns the stack and ends the program, whatever the caller does with the error. The engine measures the nesting
// first and refuses a text past kXmlMaxNesting as damaged: no file the game writes or ships comes near it (the
// deepest are a few levels), and the parser's recursion at that depth is a small part of any thread's stack, with
// the sanitizers' larger frames too.
//
// The scan follows the parser's own reading of the bytes (tags, attribute values quoted and not, text with its
// entities and UTF-8 sequences, comments, CDATA, declarations and other markup, the encoding a byte-order mark or a
// declaration selects), so that nesting inside a comment, a CDATA section or an attribute value is not counted and
// no nesting the parser would reach is missed. It stops where the parser would stop with an error.

#include <tinyxml.h>

#include <cstddef>

namespace qorfile
{

// The deepest nesting the engine parses; a text that nests elements deeper is refused before it is parsed.
inline constexpr size_t kXmlMaxNesting = 256;

// The deepest nesting of elements TinyXML reaches while parsing the text (a lone element is 1), counted up to
// `limit + 1`: the scan ends as soon as the nesting passes `limit`. `text` ends with a zero byte and has room for
// the parser's padding after it (kXmlParserPadding zero bytes), as every text the engine parses; `encoding` is the
// one the parse is given.
size_t XmlNestingDepth(const char* text, TiXmlEncoding encoding = TIXML_DEFAULT_ENCODING,
                       size_t limit = kXmlMaxNesting);

} // namespace qorfile
