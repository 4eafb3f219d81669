#include "xml/XmlPrint.h"

namespace qorfile
{

namespace
{

void Indent(int depth, std::string& out)
{
    for (int i = 0; i < depth; ++i)
    {
        out += "    ";
    }
}

void AppendEncoded(const std::string& text, std::string& out)
{
    std::string encoded;
    TiXmlBase::EncodeString(text, &encoded);
    out += encoded;
}

void PrintElement(const TiXmlElement* element, int depth, std::string& out)
{
    Indent(depth, out);
    out += '<';
    out += element->ValueStr();
    for (const TiXmlAttribute* a = element->FirstAttribute(); a; a = a->Next())
    {
        out += ' ';
        PrintXml(a, out);
    }
    const TiXmlNode* first = element->FirstChild();
    if (!first)
    {
        out += " />";
        return;
    }
    if (first == element->LastChild() && first->ToText())
    {
        out += '>';
        PrintXml(first, depth + 1, out);
    }
    else
    {
        out += '>';
        for (const TiXmlNode* child = first; child; child = child->NextSibling())
        {
            if (!child->ToText())
            {
                out += '\n';
            }
            PrintXml(child, depth + 1, out);
        }
        out += '\n';
        Indent(depth, out);
    }
    out += "</";
    out += element->ValueStr();
    out += '>';
}

void PrintText(const TiXmlText* text, int depth, std::string& out)
{
    if (text->CDATA())
    {
        out += '\n';
        Indent(depth, out);
        out += "<![CDATA[";
        out += text->ValueStr();
        out += "]]>\n";
    }
    else
    {
        AppendEncoded(text->ValueStr(), out);
    }
}

void PrintDeclaration(const TiXmlDeclaration* declaration, std::string& out)
{
    out += "<?xml ";
    const std::pair<const char*, const char*> fields[] = {{"version", declaration->Version()},
                                                          {"encoding", declaration->Encoding()},
                                                          {"standalone", declaration->Standalone()}};
    for (const auto& [name, value] : fields)
    {
        if (*value)
        {
            out += name;
            out += "=\"";
            out += value;
            out += "\" ";
        }
    }
    out += "?>";
}

} // namespace

void PrintXml(const TiXmlAttribute* attribute, std::string& out)
{
    if (!attribute)
    {
        return;
    }
    const bool single = attribute->ValueStr().find('"') != std::string::npos;
    AppendEncoded(attribute->NameTStr(), out);
    out += single ? "='" : "=\"";
    AppendEncoded(attribute->ValueStr(), out);
    out += single ? '\'' : '"';
}

void PrintXml(const TiXmlNode* node, int depth, std::string& out)
{
    if (!node)
    {
        return;
    }
    switch (node->Type())
    {
        case TiXmlNode::TINYXML_DOCUMENT:
            for (const TiXmlNode* child = node->FirstChild(); child; child = child->NextSibling())
            {
                PrintXml(child, 0, out);
                out += '\n';
            }
            break;
        case TiXmlNode::TINYXML_ELEMENT:
            PrintElement(node->ToElement(), depth, out);
            break;
        case TiXmlNode::TINYXML_TEXT:
            PrintText(node->ToText(), depth, out);
            break;
        case TiXmlNode::TINYXML_COMMENT:
            Indent(depth, out);
            out += "<!--";
            out += node->ValueStr();
            out += "-->";
            break;
        case TiXmlNode::TINYXML_DECLARATION:
            PrintDeclaration(node->ToDeclaration(), out);
            break;
        case TiXmlNode::TINYXML_UNKNOWN:
            Indent(depth, out);
            out += '<';
            out += node->ValueStr();
            out += '>';
            break;
        default:
            break;
    }
}

std::string PrintXml(const TiXmlNode* node, int depth)
{
    std::string out;
    PrintXml(node, depth, out);
    return out;
}

} // namespace qorfile
