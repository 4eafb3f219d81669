#include "xml/XmlDocumentState.h"

namespace qorfile
{

namespace
{

// TinyXML keeps the document's error fields and byte-order-mark flag private and has no setter for an error that
// its own list lacks. An explicit instantiation may name private members, so these templates hand out pointers to
// the fields; that is the only place the engine reaches past TinyXML's public interface.
template <class Tag, typename Tag::Type Member> struct CMemberAccess
{
    friend typename Tag::Type MemberOf(Tag) { return Member; }
};

struct SBomFlag
{
    using Type = bool TiXmlDocument::*;
    friend Type MemberOf(SBomFlag);
};
struct SErrorFlag
{
    using Type = bool TiXmlDocument::*;
    friend Type MemberOf(SErrorFlag);
};
struct SErrorId
{
    using Type = int TiXmlDocument::*;
    friend Type MemberOf(SErrorId);
};
struct SErrorDesc
{
    using Type = std::string TiXmlDocument::*;
    friend Type MemberOf(SErrorDesc);
};
struct SErrorLocation
{
    using Type = TiXmlCursor TiXmlDocument::*;
    friend Type MemberOf(SErrorLocation);
};
struct SLocation
{
    using Type = TiXmlCursor TiXmlBase::*;
    friend Type MemberOf(SLocation);
};

// In the namespace of their template: clang accepts an explicit instantiation nowhere else.
template struct CMemberAccess<SBomFlag, &TiXmlDocument::useMicrosoftBOM>;
template struct CMemberAccess<SErrorFlag, &TiXmlDocument::error>;
template struct CMemberAccess<SErrorId, &TiXmlDocument::errorId>;
template struct CMemberAccess<SErrorDesc, &TiXmlDocument::errorDesc>;
template struct CMemberAccess<SErrorLocation, &TiXmlDocument::errorLocation>;
template struct CMemberAccess<SLocation, &TiXmlBase::location>;

const char* const kErrorTexts[XML_ERROR_COUNT] = {
    "No error",
    "Error",
    "Failed to open file",
    "Memory allocation failed.",
    "Error parsing Element.",
    "Failed to read Element name",
    "Error reading Element value.",
    "Error reading Attributes.",
    "Error: empty tag.",
    "Error reading end tag.",
    "Error parsing Unknown.",
    "Error parsing Comment.",
    "Error parsing Declaration.",
    "Error document empty.",
    "Error null (0) or unexpected EOF found in input stream.",
    "Error parsing CDATA.",
    "Error: elements nested too deep.",
};

// TinyXML's list has no number for a failed allocation nor for a text refused for its nesting; the engine stores
// these, just past TinyXML's list.
constexpr int kTinyOutOfMemory = TiXmlBase::TIXML_ERROR_STRING_COUNT;
constexpr int kTinyNestedTooDeep = TiXmlBase::TIXML_ERROR_STRING_COUNT + 1;

int ToEngine(int tiny)
{
    if (tiny >= TiXmlBase::TIXML_NO_ERROR && tiny <= TiXmlBase::TIXML_ERROR_OPENING_FILE)
    {
        return tiny;
    }
    if (tiny >= TiXmlBase::TIXML_ERROR_PARSING_ELEMENT && tiny <= TiXmlBase::TIXML_ERROR_PARSING_CDATA)
    {
        return tiny + 1;
    }
    if (tiny == kTinyOutOfMemory)
    {
        return XML_ERROR_OUT_OF_MEMORY;
    }
    if (tiny == kTinyNestedTooDeep)
    {
        return XML_ERROR_NESTED_TOO_DEEP;
    }
    // A document placed inside another: an error the engine's list has no place for.
    return XML_ERROR;
}

int ToTiny(int error)
{
    if (error == XML_ERROR_OUT_OF_MEMORY)
    {
        return kTinyOutOfMemory;
    }
    if (error == XML_ERROR_NESTED_TOO_DEEP)
    {
        return kTinyNestedTooDeep;
    }
    if (error >= XML_ERROR_PARSING_ELEMENT && error <= XML_ERROR_PARSING_CDATA)
    {
        return error - 1;
    }
    if (error == XML_ERROR_OPENING_FILE)
    {
        return TiXmlBase::TIXML_ERROR_OPENING_FILE;
    }
    return TiXmlBase::TIXML_ERROR;
}

} // namespace

const char* XmlErrorText(int error)
{
    return (error >= 0 && error < XML_ERROR_COUNT) ? kErrorTexts[error] : kErrorTexts[XML_ERROR];
}

int XmlErrorId(const TiXmlDocument* document)
{
    return (document && document->Error()) ? ToEngine(document->ErrorId()) : XML_ERROR_NONE;
}

const char* XmlErrorDesc(const TiXmlDocument* document)
{
    return (document && document->Error()) ? XmlErrorText(XmlErrorId(document)) : "";
}

void RecordXmlError(TiXmlDocument* document, int error)
{
    if (!document || document->Error() || error <= XML_ERROR_NONE)
    {
        return;
    }
    document->*MemberOf(SErrorFlag{}) = true;
    document->*MemberOf(SErrorId{}) = ToTiny(error);
    document->*MemberOf(SErrorDesc{}) = XmlErrorText(error);
    (document->*MemberOf(SErrorLocation{})).Clear();
}

bool XmlHasByteOrderMark(const TiXmlDocument* document)
{
    return document && document->*MemberOf(SBomFlag{});
}

void ClearXmlLocation(TiXmlDocument* document)
{
    if (document)
    {
        (document->*MemberOf(SLocation{})).Clear();
    }
}

} // namespace qorfile
