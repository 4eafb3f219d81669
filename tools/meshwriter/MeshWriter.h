#pragma once
// Writes the engine's three mesh file formats: model meshes (".qorm", type code 3194, or 11386 with one 32-bit
// value per vertex), triangle sets (".qort", 3195) and point sets (".qorp", 3196). Nothing in the engine writes
// them; tests use this library to make fixtures in memory, and the meshwriter command makes the demo game's models
// from an XML description. Every field is written little-endian at the offset the engine's readers expect,
// sections in order right after each model's header, names as UTF-8 in their fixed fields.

#include <cstdint>
#include <string>
#include <vector>

namespace qormeshwriter
{

enum class EMeshFormat : uint32_t
{
    Model = 3194,
    ModelValues = 11386,
    Triangles = 3195,
    Points = 3196,
};

struct SSubMeshDesc
{
    std::string name;
    float diffuse[4] = {1.0f, 1.0f, 1.0f, 1.0f};
    float ambient[4] = {1.0f, 1.0f, 1.0f, 1.0f};
    float specular[4] = {0.0f, 0.0f, 0.0f, 0.0f};
    float power = 0.0f;
    // 0x10000000 smoothed render setting, 0x20000000 repeating textures, low 28 bits 1 alpha from the diffuse.
    uint32_t flags = 0;
    uint32_t triangles = 0;
    // UTF-8; empty for an untextured sub-mesh. A name of 100 bytes or more fills the field without a terminator.
    std::string texture;
    uint32_t alphaTexture = 0;
};

struct SModelDesc
{
    // UTF-8; a name of 50 bytes or more fills the field without a terminator.
    std::string name;
    // Models: x, y, z per vertex of the triangle list; point and triangle sets: per point.
    std::vector<float> positions;
    // Models: x, y, z per vertex; missing values are written as 0.
    std::vector<float> normals;
    // Models: u, v per vertex; empty writes no texture-coordinate block.
    std::vector<float> texCoords;
    // Models of type 11386: one value per vertex; empty writes none.
    std::vector<uint32_t> values;
    std::vector<SSubMeshDesc> subMeshes;
    // Triangle sets: three point indices per triangle.
    std::vector<uint32_t> indices;
    float transform[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
    // First corner x, y, z, then the second; left as given (use ComputeBox to fill it from the positions).
    float box[6] = {};
};

// Where each model's record starts in the written bytes, so a test can damage a field on purpose.
struct SMeshFileLayout
{
    std::vector<uint32_t> recordOffsets;
};

// Offsets of fields inside a model record, for tests that damage them.
constexpr uint32_t kRecordModelVertexOffset = 58;
constexpr uint32_t kRecordModelVertexCount = 62;
constexpr uint32_t kRecordModelTexCoordOffset = 66;
// Add 4 from here on for type 11386.
constexpr uint32_t kRecordModelTableOffset = 70;
constexpr uint32_t kRecordModelTableCount = 74;
constexpr uint32_t kRecordModelHeaderSize = 355;
constexpr uint32_t kSubMeshRecordSize = 222;
constexpr uint32_t kSubMeshTriangles = 110;
constexpr uint32_t kSubMeshTexture = 114;
constexpr uint32_t kRecordPointOffset = 54;
constexpr uint32_t kRecordPointCount = 58;
constexpr uint32_t kRecordIndexOffset = 62;
constexpr uint32_t kRecordTriangleCount = 66;

// The file's bytes.
std::string WriteMeshFile(EMeshFormat format, const std::vector<SModelDesc>& models, SMeshFileLayout* layout = nullptr);
// Writes the file through a temporary name renamed into place; false when it cannot be written whole.
bool WriteMeshFileTo(const std::string& path, EMeshFormat format, const std::vector<SModelDesc>& models);
// The box of the positions (all zero without positions).
void ComputeBox(SModelDesc& model);
// Stores a little-endian 32-bit value at `offset` of `bytes` (which must hold it).
void PutU32(std::string& bytes, uint32_t offset, uint32_t value);

} // namespace qormeshwriter
