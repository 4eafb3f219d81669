#pragma once
// The font list that the fontatlas command reads (a ".fonts.xml" recipe beside the fonts it makes):
//   <Fonts>
//     <Font Name="Sans16" File="DejaVuSans.ttf" Size="16" Width="256" Height="256" Ascii="1" Chars="ÄÖÜäöüß"/>
//   </Fonts>
// "File" is a plain name inside the font folder the command is given; "Ascii" adds the printable ASCII characters,
// "Chars" (UTF-8) the characters after them. Width and height default to 256 pixels. Names are plain names.

#include <string>
#include <vector>

#include "FontAtlas.h"

namespace qorfontatlas
{

// Reads the list; false with a message naming what is wrong.
bool ReadFontList(const std::string& xmlText, const std::string& fontFolder, std::vector<SFontAtlasDesc>& fonts,
                  std::string& error);
// Reads the list file and writes every font it names into `folder`; false with a message.
bool WriteFontsFromXml(const std::string& xmlPath, const std::string& folder, const std::string& fontFolder,
                       std::string& error);

} // namespace qorfontatlas
