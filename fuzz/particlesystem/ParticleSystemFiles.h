#pragma once
// The parts of a particle-system input, shared by the target and its seeds: a control byte, the frame byte, the
// emitter file ("particles\emiters.xml", plain or packed) with its length, and the scene element of a "PARTICLE"
// object whose children are emitters. The model file "shapes.qorm" (models "a", "b" and "c"), the point set
// "points.qorp" and triangle set "region.qort" (model "p" in each) and the texture "spark.tga" (4 pictures side by
// side) lie beside them.

#include <cstdint>
#include <string>

namespace qorfuzz
{

// control, frame, two bytes of the file's length (little-endian), the file, then the element.
std::string ParticleSystemInput(uint8_t control, uint8_t frame, const std::string& emiterFile,
                                const std::string& element);
// The bytes of "shapes.qorm" and "spark.tga".
std::string ParticleShapesFile();
std::string ParticleTextureFile();
// "points.qorp" (three points) or "region.qort" (the same points as one triangle).
std::string ParticlePointsFile(bool triangles);

} // namespace qorfuzz
