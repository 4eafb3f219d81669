#include "xml/XmlFileText.h"

#include <cstring>

#include "xml/XmlDocumentState.h"
#include "xml/XmlNesting.h"
#include "xml/XmlPrint.h"

namespace qorfile
{

bool IsPackedXml(const char* data, size_t size)
{
    return data && size > kXmlPackPrefixSize && std::memcmp(data, kXmlPackPrefix, kXmlPackPrefixSize) == 0;
}

void ComplementXmlBytes(char* data, size_t size)
{
    for (size_t i = 0; i < size; ++i)
    {
        data[i] = static_cast<char>(~static_cast<unsigned char>(data[i]));
    }
}

std::string PackXmlText(std::string_view plain)
{
    std::string packed;
    packed.reserve(kXmlPackPrefixSize + plain.size());
    packed.append(kXmlPackPrefix, kXmlPackPrefixSize);
    packed.append(plain);
    ComplementXmlBytes(packed.data() + kXmlPackPrefixSize, plain.size());
    return packed;
}

namespace
{

// Writes the parser's text over the file's bytes from their first byte and returns its length, which is never
// more than the bytes: unpacked when packed, CR LF and lone CR folded to LF, ending before the first zero byte of
// the plain text (packed or not: a packed file loads exactly as its plain form). Working in place keeps a load to
// one buffer the size of the file.
size_t FoldXmlFileText(char* data, size_t size)
{
    size_t in = 0;
    if (IsPackedXml(data, size))
    {
        in = kXmlPackPrefixSize;
        ComplementXmlBytes(data + in, size - in);
    }
    size_t out = 0;
    for (; in < size; ++in)
    {
        char c = data[in];
        if (c == '\0')
        {
            break;
        }
        if (c == '\r')
        {
            c = '\n';
            if (in + 1 < size && data[in + 1] == '\n')
            {
                ++in;
            }
        }
        data[out++] = c;
    }
    return out;
}

} // namespace

std::string XmlParserText(const char* data, size_t size)
{
    if (!data)
    {
        return std::string();
    }
    std::string text(data, size);
    text.resize(FoldXmlFileText(text.data(), size));
    return text;
}

bool ParseXmlFileData(TiXmlDocument* document, const char* data, size_t size, TiXmlEncoding encoding)
{
    std::string bytes = data ? std::string(data, size) : std::string();
    bytes.resize(bytes.size() + kXmlParserPadding);
    return ParseXmlFileDataInPlace(document, bytes.data(), bytes.size() - kXmlParserPadding, encoding);
}

bool ParseXmlFileDataInPlace(TiXmlDocument* document, char* data, size_t size, TiXmlEncoding encoding)
{
    if (!document)
    {
        return false;
    }
    document->Clear();
    ClearXmlLocation(document);
    if (!data || size == 0)
    {
        return false;
    }
    std::memset(data + FoldXmlFileText(data, size), 0, kXmlParserPadding);
    // The parser recurses once per level of nesting: a text nested deeper than any file of the game is refused
    // before the parser can overrun the stack on it.
    if (XmlNestingDepth(data, encoding, kXmlMaxNesting) > kXmlMaxNesting)
    {
        document->ClearError();
        RecordXmlError(document, XML_ERROR_NESTED_TOO_DEEP);
        return false;
    }
    document->Parse(data, nullptr, encoding);
    return !document->Error();
}

std::string XmlFileBytes(const TiXmlDocument* document, bool pack)
{
    std::string bytes;
    if (!document)
    {
        return bytes;
    }
    if (XmlHasByteOrderMark(document))
    {
        bytes += "\xEF\xBB\xBF";
    }
    PrintXml(document, 0, bytes);
    return pack ? PackXmlText(bytes) : bytes;
}

} // namespace qorfile
