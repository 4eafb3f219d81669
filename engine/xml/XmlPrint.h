#pragma once
// The engine's print layout of an XML tree: TinyXML's formatted layout, four spaces an indentation level, written
// into text so that it can go to any of the engine's files.

#include <tinyxml.h>

#include <string>

namespace qorfile
{

// Appends the layout of the node (any node class, the document included) at the given depth.
void PrintXml(const TiXmlNode* node, int depth, std::string& out);
// Appends name="value", or name='value' when the value holds a double quote; both entity-encoded.
void PrintXml(const TiXmlAttribute* attribute, std::string& out);

std::string PrintXml(const TiXmlNode* node, int depth = 0);

} // namespace qorfile
