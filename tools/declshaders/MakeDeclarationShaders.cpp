// Writes the vertex-declaration shaders "VD_<name>.cso" of the engine's named vertex layouts into a folder.
// Each is a GLSL vertex shader that reads every input of its layout, which is what building an input layout from
// it needs. Usage: make_declaration_shaders <folder>
#include <cstdio>
#include <fstream>
#include <string>

#include "gpu/GpuVertexDeclarations.h"

namespace
{
std::string ShaderSource(const qorplatform::SGpuVertexDeclaration& declaration)
{
    static const char* kTypes[] = {"float", "vec2", "vec3", "vec4"};
    std::string inputs;
    std::string sum = "    float s = 0.0;\n";
    for (const qorplatform::SGpuInputElementDesc& element : declaration.elements)
    {
        const std::string name = std::string(element.semanticName) + std::to_string(element.semanticIndex);
        const uint32_t components = qorplatform::GpuFormatSize(element.format) / 4;
        const char* type = kTypes[components - 1];
        inputs += std::string("in ") + type + " " + name + ";\n";
        sum += components == 1 ? "    s += " + name + ";\n" : "    s += dot(" + name + ", " + type + "(1.0));\n";
    }
    return "#version 330 core\n// Input signature of the vertex layout " + declaration.name + ".\n" + inputs +
           "void main()\n{\n" + sum + "    gl_Position = vec4(POSITION0 + vec3(s), 1.0);\n}\n";
}
} // namespace

int main(int argc, char** argv)
{
    if (argc != 2)
    {
        std::fprintf(stderr, "usage: make_declaration_shaders <folder>\n");
        return 2;
    }
    const std::string folder = argv[1];
    for (const qorplatform::SGpuVertexDeclaration& declaration : qorplatform::GetGpuVertexDeclarations())
    {
        const std::string path = folder + "/VD_" + declaration.name + ".cso";
        std::ofstream out(path, std::ios::binary | std::ios::trunc);
        out << ShaderSource(declaration);
        if (!out)
        {
            std::fprintf(stderr, "cannot write %s\n", path.c_str());
            return 1;
        }
    }
    return 0;
}
