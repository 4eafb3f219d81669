#include "xml/XmlNesting.h"

#include <algorithm>
#include <cctype>
#include <cstring>
#include <string_view>
#include <vector>

namespace qorfile
{

namespace
{

// Each reader below answers where TinyXML's reader of the same piece leaves the text, or null where TinyXML stops
// with an error (after which it nests nothing more). Declarations and other markup, rare pieces that TinyXML reads
// without recursing, are handed to its own readers of them; tags, attribute values, text, comments and CDATA, which
// make up nearly every byte of a document, are stepped here as TinyXML steps them, without building any value.

bool IsNestingSpace(char c)
{
    return std::isspace(static_cast<unsigned char>(c)) || c == '\n' || c == '\r';
}

// TinyXML takes every byte from 127 up as a letter, whatever the encoding, and asks the C library below that: its
// ASCII letters and digits, the same in every locale, tested here without a call per byte of every name.
bool IsNestingAlpha(unsigned char c)
{
    return c >= 127 || ((c | 0x20) >= 'a' && (c | 0x20) <= 'z');
}

bool IsNestingAlphaNum(unsigned char c)
{
    return IsNestingAlpha(c) || (c >= '0' && c <= '9');
}

bool HasPrefix(const char* p, const char* tag)
{
    return std::strncmp(p, tag, std::strlen(tag)) == 0;
}

// The first place of `marker` at or after p; null when the text ends first. Not strstr: the sanitizers' strstr measures
// the whole rest of the text at every call, which over a document's comments made a scan quadratic in the tests.
const char* FindMarker(const char* p, const char* marker)
{
    for (; *p != '\0'; ++p)
    {
        if (*p == marker[0] && HasPrefix(p, marker))
        {
            return p;
        }
    }
    return nullptr;
}

bool HasPrefixNoCase(const char* p, const char* tag)
{
    for (; *tag != '\0'; ++p, ++tag)
    {
        if (*p == '\0' ||
            std::tolower(static_cast<unsigned char>(*p)) != std::tolower(static_cast<unsigned char>(*tag)))
        {
            return false;
        }
    }
    return true;
}

// In UTF-8 the parser also steps over the byte-order marks it meets between pieces.
const char* SkipSpace(const char* p, TiXmlEncoding encoding)
{
    if (encoding == TIXML_ENCODING_UTF8)
    {
        while (*p != '\0')
        {
            const auto* u = reinterpret_cast<const unsigned char*>(p);
            if (u[0] == 0xEF && ((u[1] == 0xBB && u[2] == 0xBF) || (u[1] == 0xBF && (u[2] == 0xBE || u[2] == 0xBF))))
            {
                p += 3;
            }
            else if (IsNestingSpace(*p))
            {
                ++p;
            }
            else
            {
                break;
            }
        }
        return p;
    }
    while (*p != '\0' && IsNestingSpace(*p))
    {
        ++p;
    }
    return p;
}

// A character reference reaches the last ';' it finds and must hold only digits after its last '#' or 'x' before
// it, whatever lies between: what it steps over (quotes and tags too) is text to the parser.
const char* SkipEntity(const char* p)
{
    if (p[1] == '#' && p[2] != '\0')
    {
        const bool hex = p[2] == 'x';
        if (hex && p[3] == '\0')
        {
            return nullptr;
        }
        const char* end = std::strchr(p + (hex ? 3 : 2), ';');
        if (end == nullptr)
        {
            return nullptr;
        }
        for (const char* q = end - 1; *q != (hex ? 'x' : '#'); --q)
        {
            const bool digit =
                (*q >= '0' && *q <= '9') || (hex && ((*q >= 'a' && *q <= 'f') || (*q >= 'A' && *q <= 'F')));
            if (!digit)
            {
                return nullptr;
            }
        }
        return end + 1;
    }
    for (const char* entity : {"&amp;", "&lt;", "&gt;", "&quot;", "&apos;"})
    {
        if (HasPrefix(p, entity))
        {
            return p + std::strlen(entity);
        }
    }
    return p + 1;
}

// One character of a value or a text: in UTF-8 a lead byte takes as many bytes as it announces, unchecked.
const char* SkipChar(const char* p, TiXmlEncoding encoding)
{
    const int length = encoding == TIXML_ENCODING_UTF8 ? TiXmlBase::utf8ByteTable[static_cast<unsigned char>(*p)] : 1;
    if (length == 1)
    {
        return *p == '&' ? SkipEntity(p) : p + 1;
    }
    if (length == 0)
    {
        return nullptr;
    }
    // The parser steps the whole length even over the end; the padding after the end reads as more ends.
    for (int i = 0; i < length && *p != '\0'; ++i)
    {
        ++p;
    }
    return p;
}

// Up to the end character or the end of the text, as the parser reads a value or a text: only a reference and, in
// UTF-8, a lead byte take more than their own byte (spaces, which the parser folds, take one as any other byte).
const char* SkipRun(const char* p, char end, TiXmlEncoding encoding)
{
    const bool utf8 = encoding == TIXML_ENCODING_UTF8;
    for (;;)
    {
        const auto c = static_cast<unsigned char>(*p);
        if (c == static_cast<unsigned char>(end) || c == 0)
        {
            return p;
        }
        if (c == '&' || (utf8 && TiXmlBase::utf8ByteTable[c] != 1))
        {
            p = SkipChar(p, encoding);
            if (p == nullptr)
            {
                return nullptr;
            }
        }
        else
        {
            ++p;
        }
    }
}

// Up to and past the end character; null when the text ends first or right after it.
const char* SkipTextTo(const char* p, char end, TiXmlEncoding encoding)
{
    p = SkipRun(p, end, encoding);
    if (p == nullptr || *p == '\0' || p[1] == '\0')
    {
        return nullptr;
    }
    return p + 1;
}

const char* SkipName(const char* p)
{
    if (!IsNestingAlpha(static_cast<unsigned char>(*p)) && *p != '_')
    {
        return nullptr;
    }
    while (*p != '\0' &&
           (IsNestingAlphaNum(static_cast<unsigned char>(*p)) || *p == '_' || *p == '-' || *p == '.' || *p == ':'))
    {
        ++p;
    }
    return p;
}

// name = "value", name = 'value' or name = value (up to a space, '/' or '>'; a quote in it is an error).
const char* SkipAttribute(const char* p, TiXmlEncoding encoding, std::string_view& name)
{
    const char* start = p;
    p = SkipName(p);
    if (p != nullptr)
    {
        name = std::string_view(start, static_cast<size_t>(p - start));
    }
    if (p == nullptr || *p == '\0')
    {
        return nullptr;
    }
    p = SkipSpace(p, encoding);
    if (*p != '=')
    {
        return nullptr;
    }
    p = SkipSpace(p + 1, encoding);
    if (*p == '\0')
    {
        return nullptr;
    }
    if (*p == '\'' || *p == '"')
    {
        return SkipTextTo(p + 1, *p, encoding);
    }
    while (*p != '\0' && !IsNestingSpace(*p) && *p != '/' && *p != '>')
    {
        if (*p == '\'' || *p == '"')
        {
            return nullptr;
        }
        ++p;
    }
    return p;
}

enum class EPiece
{
    Declaration,
    Comment,
    CData,
    Unknown,
    Element,
};

// What the parser makes of the markup at '<'.
EPiece IdentifyPiece(const char* p)
{
    if (HasPrefixNoCase(p, "<?xml"))
    {
        return EPiece::Declaration;
    }
    if (HasPrefix(p, "<!--"))
    {
        return EPiece::Comment;
    }
    if (HasPrefix(p, "<![CDATA["))
    {
        return EPiece::CData;
    }
    if (HasPrefix(p, "<!"))
    {
        return EPiece::Unknown;
    }
    return IsNestingAlpha(static_cast<unsigned char>(p[1])) || p[1] == '_' ? EPiece::Element : EPiece::Unknown;
}

// A piece that holds no elements. A comment ends past the first "-->" (its text is taken byte by byte, with no
// references) or at the end of the text, CDATA past the first "]]>"; the other pieces, rare, are read by TinyXML's
// own readers of them (these do not recurse), the declaration into `declaration`: it is the only piece whose content
// changes how the rest is read.
const char* SkipPlainPiece(EPiece piece, const char* p, TiXmlEncoding encoding, TiXmlDeclaration* declaration)
{
    switch (piece)
    {
        case EPiece::Comment:
        {
            const char* end = FindMarker(p + 4, "-->");
            return end != nullptr ? end + 3 : p + std::strlen(p);
        }
        case EPiece::Declaration:
        {
            if (declaration != nullptr)
            {
                return declaration->Parse(p, nullptr, encoding);
            }
            return TiXmlDeclaration().Parse(p, nullptr, encoding);
        }
        case EPiece::CData:
        {
            // Past the first "]]>", byte by byte too; the parser stops when nothing follows it.
            const char* end = FindMarker(p + 9, "]]>");
            return end != nullptr && end[3] != '\0' ? end + 3 : nullptr;
        }
        default:
            return TiXmlUnknown().Parse(p, nullptr, encoding);
    }
}

// The encoding the document takes from its first declaration, as the parser decides it.
TiXmlEncoding DeclaredEncoding(const TiXmlDeclaration& declaration)
{
    const char* name = declaration.Encoding();
    if (*name == '\0' || HasPrefixNoCase(name, "UTF-8") || HasPrefixNoCase(name, "UTF8"))
    {
        return TIXML_ENCODING_UTF8;
    }
    return TIXML_ENCODING_LEGACY;
}

// Past the end tag of the element of that name: "</", the name exactly, spaces, '>'; null for anything else.
const char* SkipEndTag(const char* p, std::string_view name, TiXmlEncoding encoding)
{
    p += 2;
    if (std::strncmp(p, name.data(), name.size()) != 0)
    {
        return nullptr;
    }
    p = SkipSpace(p + name.size(), encoding);
    return *p == '>' ? p + 1 : nullptr;
}

// Text of an element's content, up to the '<' that ends it.
const char* SkipContentText(const char* p, TiXmlEncoding encoding)
{
    p = SkipRun(p, '<', encoding);
    return p == nullptr || *p == '\0' || p[1] == '\0' ? nullptr : p;
}

// The start tag's name (into `name`) and attributes: past "/>" (`empty` set) or past '>'. An attribute named twice
// is an error to the parser; `attributes` holds the tag's names meanwhile.
const char* SkipStartTag(const char* p, TiXmlEncoding encoding, std::string_view& name, bool& empty,
                         std::vector<std::string_view>& attributes)
{
    attributes.clear();
    const char* start = SkipSpace(p + 1, encoding);
    p = SkipName(start);
    if (p == nullptr)
    {
        return nullptr;
    }
    name = std::string_view(start, static_cast<size_t>(p - start));
    while (p != nullptr && *p != '\0')
    {
        p = SkipSpace(p, encoding);
        if (*p == '/')
        {
            empty = true;
            return p[1] == '>' ? p + 2 : nullptr;
        }
        if (*p == '>')
        {
            empty = false;
            return p + 1;
        }
        if (*p != '\0')
        {
            std::string_view attribute;
            p = SkipAttribute(p, encoding, attribute);
            if (p == nullptr || *p == '\0' ||
                std::find(attributes.begin(), attributes.end(), attribute) != attributes.end())
            {
                return nullptr;
            }
            attributes.push_back(attribute);
        }
    }
    return nullptr;
}

// The scan of one element and everything in it, with a stack of the open elements' names instead of the parser's
// calls: past its end, or null where the parser would stop with an error or the nesting passes the limit.
const char* ScanElement(const char* p, TiXmlEncoding encoding, size_t limit, size_t& deepest,
                        std::vector<std::string_view>& open, std::vector<std::string_view>& attributes)
{
    open.clear();
    for (;;)
    {
        // p is at the '<' of an element's start tag.
        if (open.size() + 1 > deepest)
        {
            deepest = open.size() + 1;
            if (deepest > limit)
            {
                return nullptr;
            }
        }
        std::string_view name;
        bool empty = false;
        p = SkipStartTag(p, encoding, name, empty, attributes);
        if (p == nullptr)
        {
            return nullptr;
        }
        if (empty && open.empty())
        {
            return p;
        }
        if (!empty)
        {
            open.push_back(name);
        }
        // The content of the innermost open element, up to the start of an element inside it.
        for (p = SkipSpace(p, encoding);; p = SkipSpace(p, encoding))
        {
            if (*p == '\0')
            {
                return nullptr;
            }
            if (*p != '<')
            {
                p = SkipContentText(p, encoding);
            }
            else if (p[1] == '/')
            {
                p = SkipEndTag(p, open.back(), encoding);
                open.pop_back();
                if (p != nullptr && open.empty())
                {
                    return p;
                }
            }
            else
            {
                const EPiece piece = IdentifyPiece(p);
                if (piece == EPiece::Element)
                {
                    break;
                }
                p = SkipPlainPiece(piece, p, encoding, nullptr);
            }
            if (p == nullptr)
            {
                return nullptr;
            }
        }
    }
}

} // namespace

size_t XmlNestingDepth(const char* text, TiXmlEncoding encoding, size_t limit)
{
    size_t deepest = 0;
    if (text == nullptr || *text == '\0')
    {
        return deepest;
    }
    const char* p = text;
    if (encoding == TIXML_ENCODING_UNKNOWN && HasPrefix(p, "\xEF\xBB\xBF"))
    {
        encoding = TIXML_ENCODING_UTF8;
    }
    std::vector<std::string_view> open;
    std::vector<std::string_view> attributes;
    open.reserve(64);
    attributes.reserve(16);
    // The document's own pieces, one after another, as the parser reads them.
    for (p = SkipSpace(p, encoding); p != nullptr && *p == '<'; p = p ? SkipSpace(p, encoding) : nullptr)
    {
        const EPiece piece = IdentifyPiece(p);
        if (piece == EPiece::Element)
        {
            p = ScanElement(p, encoding, limit, deepest, open, attributes);
            continue;
        }
        TiXmlDeclaration declaration;
        p = SkipPlainPiece(piece, p, encoding, &declaration);
        if (piece == EPiece::Declaration && encoding == TIXML_ENCODING_UNKNOWN)
        {
            encoding = DeclaredEncoding(declaration);
        }
    }
    return deepest;
}

} // namespace qorfile
