#pragma once
// The XML description of mesh files that the meshwriter command reads:
//   <Meshes>
//     <File Name="box.qorm" Type="qorm">          Type: qorm, qorm2 (with vertex values), qort or qorp
//       <Model Name="Box">
//         <Points>x y z ...</Points>              the model's points
//         <Triangles>i j k ...</Triangles>        point indices, three a triangle
//         <TexCoords>u v ...</TexCoords>          one pair a point (models only)
//         <Values>v ...</Values>                  one value a point (qorm2 only)
//         <Transform>16 floats</Transform>        row-major, translation in the fourth row; identity if absent
//         <SubMesh Triangles="2" Diffuse="r g b a" Ambient="r g b a" Specular="r g b a" Power="0"
//                  Flags="0x10000000" Texture="wood.tga" AlphaTexture="0"/>
//       </Model>
//     </File>
//   </Meshes>
// A model mesh is written as a triangle list: each triangle's points (with their texture coordinates and values)
// one after another, with the flat normal of the triangle; its sub-meshes take the triangles in order. The box is
// computed from the points. File names are plain names inside the output folder.

#include <string>
#include <vector>

#include "MeshWriter.h"

namespace qormeshwriter
{

struct SMeshFileDesc
{
    std::string name;
    EMeshFormat format = EMeshFormat::Model;
    std::vector<SModelDesc> models;
};

// Reads the description; false with a message naming what is wrong.
bool ReadMeshDescription(const std::string& xmlText, std::vector<SMeshFileDesc>& files, std::string& error);
// Reads the description file and writes every file it names into `folder`; false with a message.
bool WriteMeshesFromXml(const std::string& xmlPath, const std::string& folder, std::string& error);

} // namespace qormeshwriter
