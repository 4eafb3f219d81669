#pragma once
// The clip recipe that the clipwriter command reads (a ".clips.xml" file beside the clips it makes):
//   <Clips>
//     <Clip Name="intro.ogv" Width="256" Height="144" Fps="25" Quality="48">
//       <Shot Frames="50">                                    drawn once, shown for 50 frames
//         <Fill Colour="#203040"/>                            any drawing operation of PictureWriterXml.h
//         <Text Font="DejaVuSans.ttf" Size="20" X="128" Y="80" Align="center">Title</Text>
//       </Shot>
//       <Shot Frames="50"> ... </Shot>
//     </Clip>
//   </Clips>
// A clip is its shots one after the other; a shot's picture starts black and opaque, and what it draws with alpha
// shows over black. Name (a plain name ending in ".ogv"), Width, Height and each shot's Frames are required; Fps
// (1 to 60, 25) and Quality (0 to 63, 48) are optional. An unknown element or a value that does not read stops the
// recipe with a message naming it; fonts are looked up in the font folder the command is given.

#include <string>

namespace qorclipwriter
{

// Encodes every clip of the recipe text into `folder` (a temporary name renamed into place); false with a message
// naming the clip and what is wrong.
bool WriteClipsFromText(const std::string& xmlText, const std::string& folder, const std::string& fontFolder,
                        std::string& error);
// The same for a recipe file.
bool WriteClipsFromXml(const std::string& xmlPath, const std::string& folder, const std::string& fontFolder,
                       std::string& error);

} // namespace qorclipwriter
