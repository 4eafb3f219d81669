#include "xml/XmlFileText.h"

#include <cstring>

#include "xml/XmlDocumentState.h"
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

std::string XmlParserText(const char* data, size_t size)
{
    std::string text;
    if (!data)
    {
        return text;
    }
    const bool packed = IsPackedXml(data, size);
    const unsigned char mask = packed ? 0xFF : 0x00;
    const auto* p = reinterpret_cast<const unsigned char*>(data);
    size_t i = packed ? kXmlPackPrefixSize : 0;
    text.reserve(size - i);
    // The plain text ends at its first zero byte, packed or not: a packed file loads exactly as its plain form.
    while (i < size)
    {
        const char c = static_cast<char>(p[i] ^ mask);
        if (c == 0)
        {
            break;
        }
        if (c == '\r')
        {
            text += '\n';
            i += (i + 1 < size && static_cast<char>(p[i + 1] ^ mask) == '\n') ? 2 : 1;
            continue;
        }
        // Copy the run of ordinary bytes in one go; a plain file needs no per-byte work.
        size_t end = i + 1;
        while (end < size)
        {
            const char d = static_cast<char>(p[end] ^ mask);
            if (d == 0 || d == '\r')
            {
                break;
            }
            ++end;
        }
        const size_t start = text.size();
        text.append(data + i, end - i);
        if (packed)
        {
            ComplementXmlBytes(text.data() + start, end - i);
        }
        i = end;
    }
    return text;
}

bool ParseXmlFileData(TiXmlDocument* document, const char* data, size_t size, TiXmlEncoding encoding)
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
    const std::string text = XmlParserText(data, size);
    document->Parse(text.c_str(), nullptr, encoding);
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
