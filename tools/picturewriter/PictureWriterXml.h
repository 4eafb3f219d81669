#pragma once
// The picture recipe that the picturewriter command reads (a ".pictures.xml" file beside the pictures it makes):
//   <Pictures>
//     <Picture Name="logo001.jpg" Width="256" Height="128" Quality="90">    ".tga" or ".jpg"; Quality for JPEG
//       <Fill Colour="#102030"/>                                           colours "#RRGGBB" or "#RRGGBBAA"
//       <Gradient X0="0" Y0="0" X1="0" Y1="128" From="#000000" To="#203040"/>
//       <Rect X="8" Y="8" W="32" H="16" Colour="#FFFFFF80"/>
//       <Ellipse CX="64" CY="64" RX="40" RY="30" Colour="#C08020"/>
//       <Ring CX="64" CY="64" R="50" Width="4" Colour="#FFFFFF"/>
//       <Star CX="64" CY="64" Outer="30" Inner="12" Points="5" Rotation="0" Colour="#FFE080"/>
//       <Noise Seed="7" Amount="0.05"/>
//       <Text Font="DejaVuSans-Bold.ttf" Size="24" X="128" Y="100" Align="center" Colour="#FFFFFF">Loading</Text>
//     </Picture>
//   </Pictures>
// Operations run in document order; coordinates are pixels from the top-left corner. Every attribute shown is
// required except Quality (90), Rotation (0), Align ("left", "center" or "right"; "left") and a Text's Colour
// (white). An unknown element or a value that does not read stops the recipe with a message naming it, so a typo
// never turns into a picture that quietly lacks a part. Names and font files are plain names; fonts are looked up
// in the font folder the command is given.

#include <string>

class TiXmlElement;

namespace qorpicturewriter
{

class CCanvas;

// Runs one drawing operation of a recipe (an element of a Picture, as above) on the canvas; false with a message
// naming the element when it is unknown or a value does not read. The clip writer draws its frames with it.
bool DrawOperation(CCanvas& canvas, const TiXmlElement* op, const std::string& fontFolder, std::string& error);

// Draws every picture of the recipe text and writes it into `folder` (a temporary name renamed into place); false
// with a message naming the picture and what is wrong.
bool WritePicturesFromText(const std::string& xmlText, const std::string& folder, const std::string& fontFolder,
                           std::string& error);
// The same for a recipe file.
bool WritePicturesFromXml(const std::string& xmlPath, const std::string& folder, const std::string& fontFolder,
                          std::string& error);

} // namespace qorpicturewriter
