#include "gpu/GpuVertexDeclarations.h"

#include <map>

namespace qorplatform
{

namespace
{
// A layout as its streams: P position, N normal, C colour, T one texture coordinate pair, B one blend weight;
// '|' separates streams.
struct SPlainLayout
{
    const char* name;
    const char* streams;
    bool twin;
};

constexpr SPlainLayout kPlainLayouts[] = {
    {"XYZ", "P", true},
    {"XYZNormal", "PN", true},
    {"XYZNormalDiffuse", "PNC", true},
    {"XYZDiffuse", "PC", true},
    {"XYZTex1", "PT", true},
    {"XYZNormalTex1", "PNT", true},
    {"XYZNormalTex2", "PNTT", true},
    {"XYZNormalDiffuseTex1", "PNCT", true},
    {"XYZNormalDiffuseTex2", "PNCTT", true},
    {"XYZDiffuseTex1", "PCT", true},
    {"XYZNormal_Diffuse", "PN|C", true},
    {"XYZNormal_Tex1", "PN|T", true},
    {"XYZ_Tex1", "P|T", true},
    {"XYZTex1_Diffuse", "PT|C", true},
    {"XYZNormal_Tex2", "PN|T|T", true},
    {"XYZNormal_Tex3", "PN|T|T|T", true},
    {"XYZNormal_Diffuse_Tex1", "PN|C|T", true},
    {"XYZNormal_Diffuse_Tex2", "PN|C|T|T", true},
    {"XYZNormal_Diffuse_Tex3", "PN|C|T|T|T", true},
    {"XYZB1Normal", "PBN", false},
    {"XYZB1Normal_Tex1", "PBN|T", false},
    {"XYZB2Normal", "PBBN", false},
    {"XYZB2Normal_Tex1", "PBBN|T", false},
    {"XYZB3Normal", "PBBBN", false},
    {"XYZB3Normal_Tex1", "PBBBN|T", false},
};

struct SElementKind
{
    const char* semantic;
    EGpuFormat format;
};

SElementKind KindOf(char letter)
{
    switch (letter)
    {
        case 'P':
            return {"POSITION", EGpuFormat::R32G32B32Float};
        case 'N':
            return {"NORMAL", EGpuFormat::R32G32B32Float};
        case 'C':
            return {"COLOR", EGpuFormat::R32G32B32A32Float};
        case 'T':
            return {"TEXCOORD", EGpuFormat::R32G32Float};
        default:
            return {"BLENDWEIGHT", EGpuFormat::R32Float};
    }
}

// One element before offsets: its letter and semantic index.
struct SItem
{
    char letter;
    uint32_t index;
};

using Streams = std::vector<std::vector<SItem>>;

Streams Parse(const char* text)
{
    Streams streams(1);
    std::map<char, uint32_t> counts;
    for (const char* c = text; *c != '\0'; ++c)
    {
        if (*c == '|')
        {
            streams.emplace_back();
            continue;
        }
        streams.back().push_back({*c, counts[*c]++});
    }
    return streams;
}

Streams MakeTwin(const Streams& plain)
{
    std::map<char, uint32_t> inFirst;
    for (const SItem& item : plain[0])
    {
        ++inFirst[item.letter];
    }
    Streams twin;
    twin.push_back(plain[0]);
    std::vector<SItem> second;
    for (const SItem& item : plain[0])
    {
        second.push_back({item.letter, item.index + inFirst[item.letter]});
    }
    twin.push_back(second);
    for (size_t s = 1; s < plain.size(); ++s)
    {
        twin.push_back(plain[s]);
    }
    return twin;
}

SGpuVertexDeclaration Build(const std::string& name, const Streams& streams)
{
    SGpuVertexDeclaration declaration;
    declaration.name = name;
    for (size_t slot = 0; slot < streams.size(); ++slot)
    {
        uint32_t offset = 0;
        for (const SItem& item : streams[slot])
        {
            SElementKind kind = KindOf(item.letter);
            SGpuInputElementDesc element;
            element.semanticName = kind.semantic;
            element.semanticIndex = item.index;
            element.format = kind.format;
            element.inputSlot = static_cast<uint32_t>(slot);
            element.alignedByteOffset = offset;
            declaration.elements.push_back(element);
            offset += GpuFormatSize(kind.format);
        }
        declaration.strides.push_back(offset);
    }
    return declaration;
}

std::vector<SGpuVertexDeclaration> BuildAll()
{
    std::vector<SGpuVertexDeclaration> all;
    for (const SPlainLayout& layout : kPlainLayouts)
    {
        Streams plain = Parse(layout.streams);
        all.push_back(Build(layout.name, plain));
        if (layout.twin)
        {
            all.push_back(Build(std::string(layout.name) + "_Blend", MakeTwin(plain)));
        }
    }
    return all;
}
} // namespace

const std::vector<SGpuVertexDeclaration>& GetGpuVertexDeclarations()
{
    static const std::vector<SGpuVertexDeclaration> declarations = BuildAll();
    return declarations;
}

const SGpuVertexDeclaration* FindGpuVertexDeclaration(const std::string& name)
{
    for (const SGpuVertexDeclaration& declaration : GetGpuVertexDeclarations())
    {
        if (declaration.name == name)
        {
            return &declaration;
        }
    }
    return nullptr;
}

} // namespace qorplatform
