#pragma once
// The document state that the engine reads and records beside TinyXML's parser: the error numbers and texts of
// the engine's list, and the flag that the loaded text began with a UTF-8 byte-order mark.
//
// The engine's error list is the older TinyXML list, which has "Memory allocation failed." at 3 and every parser
// error one number higher than the TinyXML that parses here; XmlErrorId translates.

#include <tinyxml.h>

namespace qorfile
{

enum EXmlError : int
{
    XML_ERROR_NONE = 0,
    XML_ERROR = 1,
    XML_ERROR_OPENING_FILE = 2,
    XML_ERROR_OUT_OF_MEMORY = 3,
    XML_ERROR_PARSING_ELEMENT = 4,
    XML_ERROR_FAILED_TO_READ_ELEMENT_NAME = 5,
    XML_ERROR_READING_ELEMENT_VALUE = 6,
    XML_ERROR_READING_ATTRIBUTES = 7,
    XML_ERROR_PARSING_EMPTY = 8,
    XML_ERROR_READING_END_TAG = 9,
    XML_ERROR_PARSING_UNKNOWN = 10,
    XML_ERROR_PARSING_COMMENT = 11,
    XML_ERROR_PARSING_DECLARATION = 12,
    XML_ERROR_DOCUMENT_EMPTY = 13,
    XML_ERROR_EMBEDDED_NULL = 14,
    XML_ERROR_PARSING_CDATA = 15,
    // Past the parser's list: a text refused unparsed for nesting elements too deep (xml/XmlNesting.h).
    XML_ERROR_NESTED_TOO_DEEP = 16,
    XML_ERROR_COUNT = 17
};

// The engine's text of an error number ("Failed to open file"); "Error" for a number outside the list.
const char* XmlErrorText(int error);

// The document's error as the engine numbers it; XML_ERROR_NONE when it holds none.
int XmlErrorId(const TiXmlDocument* document);
// The engine's text of the document's error; the empty text when it holds none.
const char* XmlErrorDesc(const TiXmlDocument* document);

// Records an error of the engine's list on the document as TinyXML records its own: when the document already
// holds an error nothing changes; otherwise the flag is set, the number and text stored and the location set to
// row -1, column -1. A null document is left alone.
void RecordXmlError(TiXmlDocument* document, int error);

// Whether the parsed text began with a UTF-8 byte-order mark; a save writes the mark again when it did.
bool XmlHasByteOrderMark(const TiXmlDocument* document);

// Sets the document's own location (not its error location) to row -1, column -1, as before a load.
void ClearXmlLocation(TiXmlDocument* document);

} // namespace qorfile
