#include "MeshWriter.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "common/ToolSupport.h"

namespace qormeshwriter
{

namespace
{

class CBytes
{
public:
    void U32(uint32_t value)
    {
        const char bytes[4] = {static_cast<char>(value & 0xFF), static_cast<char>((value >> 8) & 0xFF),
                               static_cast<char>((value >> 16) & 0xFF), static_cast<char>((value >> 24) & 0xFF)};
        m_Data.append(bytes, 4);
    }
    void Float(float value)
    {
        uint32_t bits = 0;
        std::memcpy(&bits, &value, sizeof(bits));
        U32(bits);
    }
    void Floats(const float* values, size_t count)
    {
        for (size_t i = 0; i < count; ++i)
        {
            Float(values[i]);
        }
    }
    void Zeros(size_t count) { m_Data.append(count, '\0'); }
    // A fixed-size text field: the text, then zeros; a text that fills the field has no terminator.
    void Text(const std::string& text, size_t field)
    {
        const size_t length = std::min(text.size(), field);
        m_Data.append(text, 0, length);
        Zeros(field - length);
    }
    size_t Size() const { return m_Data.size(); }
    std::string& Data() { return m_Data; }

private:
    std::string m_Data;
};

float At(const std::vector<float>& values, size_t index)
{
    return index < values.size() ? values[index] : 0.0f;
}

void WriteModelMesh(CBytes& out, const SModelDesc& model, bool withValues)
{
    const uint32_t vertices = static_cast<uint32_t>(model.positions.size() / 3);
    const uint32_t header = kRecordModelHeaderSize + (withValues ? 4 : 0);
    const bool hasTexCoords = !model.texCoords.empty();
    const bool hasValues = withValues && !model.values.empty();
    const uint32_t vertexOffset = header;
    const uint32_t texCoordOffset = hasTexCoords ? vertexOffset + vertices * 24 : 0;
    const uint32_t valuesOffset = hasValues ? vertexOffset + vertices * 24 + (hasTexCoords ? 4 + vertices * 8 : 0) : 0;
    const uint32_t tableOffset =
        vertexOffset + vertices * 24 + (hasTexCoords ? 4 + vertices * 8 : 0) + (hasValues ? vertices * 4 : 0);
    const uint32_t tableCount = static_cast<uint32_t>(model.subMeshes.size());
    const uint32_t recordSize = tableOffset + tableCount * kSubMeshRecordSize;

    out.U32(recordSize);
    out.Text(model.name, 50);
    out.Zeros(4);
    out.U32(vertexOffset);
    out.U32(vertices);
    out.U32(texCoordOffset);
    if (withValues)
    {
        out.U32(valuesOffset);
    }
    out.U32(tableOffset);
    out.U32(tableCount);
    out.Floats(model.transform, 16);
    out.Zeros(13);
    out.Floats(model.box, 6);
    out.Zeros(176);
    for (uint32_t v = 0; v < vertices; ++v)
    {
        out.Floats(&model.positions[v * 3], 3);
        for (uint32_t c = 0; c < 3; ++c)
        {
            out.Float(At(model.normals, v * 3 + c));
        }
    }
    if (hasTexCoords)
    {
        out.Zeros(4);
        for (uint32_t i = 0; i < vertices * 2; ++i)
        {
            out.Float(At(model.texCoords, i));
        }
    }
    if (hasValues)
    {
        for (uint32_t v = 0; v < vertices; ++v)
        {
            out.U32(v < model.values.size() ? model.values[v] : 0);
        }
    }
    for (const SSubMeshDesc& sub : model.subMeshes)
    {
        out.Text(sub.name, 50);
        out.Floats(sub.diffuse, 4);
        out.Floats(sub.ambient, 4);
        out.Floats(sub.specular, 4);
        out.Float(sub.power);
        out.U32(sub.flags);
        out.Zeros(4);
        out.U32(sub.triangles);
        out.Text(sub.texture, 100);
        out.U32(sub.alphaTexture);
        out.Zeros(4);
    }
}

void WritePointSet(CBytes& out, const SModelDesc& model, bool triangles)
{
    const uint32_t points = static_cast<uint32_t>(model.positions.size() / 3);
    const uint32_t header = triangles ? 170 : 162;
    const uint32_t triangleCount = static_cast<uint32_t>(model.indices.size() / 3);
    const uint32_t indexOffset = header + points * 12;
    const uint32_t recordSize = indexOffset + (triangles ? triangleCount * 12 : 0);
    out.U32(recordSize);
    out.Text(model.name, 50);
    out.U32(header);
    out.U32(points);
    if (triangles)
    {
        out.U32(indexOffset);
        out.U32(triangleCount);
    }
    out.Floats(model.transform, 16);
    out.Zeros(12);
    out.Floats(model.box, 6);
    out.Floats(model.positions.data(), points * 3);
    if (triangles)
    {
        for (uint32_t i = 0; i < triangleCount * 3; ++i)
        {
            out.U32(model.indices[i]);
        }
    }
}

} // namespace

std::string WriteMeshFile(EMeshFormat format, const std::vector<SModelDesc>& models, SMeshFileLayout* layout)
{
    CBytes out;
    out.U32(static_cast<uint32_t>(format));
    out.U32(static_cast<uint32_t>(models.size()));
    for (const SModelDesc& model : models)
    {
        if (layout)
        {
            layout->recordOffsets.push_back(static_cast<uint32_t>(out.Size()));
        }
        switch (format)
        {
            case EMeshFormat::Model:
                WriteModelMesh(out, model, false);
                break;
            case EMeshFormat::ModelValues:
                WriteModelMesh(out, model, true);
                break;
            case EMeshFormat::Triangles:
                WritePointSet(out, model, true);
                break;
            case EMeshFormat::Points:
                WritePointSet(out, model, false);
                break;
        }
    }
    return std::move(out.Data());
}

bool WriteMeshFileTo(const std::string& path, EMeshFormat format, const std::vector<SModelDesc>& models)
{
    return qortools::WriteFileReplacing(path, WriteMeshFile(format, models));
}

void ComputeBox(SModelDesc& model)
{
    std::fill(std::begin(model.box), std::end(model.box), 0.0f);
    for (size_t i = 0; i + 2 < model.positions.size(); i += 3)
    {
        for (size_t c = 0; c < 3; ++c)
        {
            const float v = model.positions[i + c];
            if (i == 0 || v < model.box[c])
            {
                model.box[c] = v;
            }
            if (i == 0 || v > model.box[3 + c])
            {
                model.box[3 + c] = v;
            }
        }
    }
}

void PutU32(std::string& bytes, uint32_t offset, uint32_t value)
{
    for (int i = 0; i < 4; ++i)
    {
        bytes[offset + i] = static_cast<char>((value >> (8 * i)) & 0xFF);
    }
}

} // namespace qormeshwriter
