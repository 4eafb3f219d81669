#pragma once
// The engine's XML access layer in one include: TinyXML's tree with the engine's lookups, wide text and typed
// values, the print layout, the file bytes of plain and packed documents, and loading and saving documents
// through the engine's files.

#include <tinyxml.h>

#include "xml/TiXmlDocumentW.h"
#include "xml/XmlAttributeAccess.h"
#include "xml/XmlDocumentFile.h"
#include "xml/XmlDocumentState.h"
#include "xml/XmlElementAccess.h"
#include "xml/XmlFileText.h"
#include "xml/XmlName.h"
#include "xml/XmlNodeAccess.h"
#include "xml/XmlPrint.h"
#include "xml/XmlValueText.h"
