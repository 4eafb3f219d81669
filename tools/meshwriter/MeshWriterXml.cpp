#include "MeshWriterXml.h"

#include <tinyxml.h>

#include <cmath>
#include <cstdlib>
#include <sstream>

#include "common/ToolSupport.h"

namespace qormeshwriter
{

namespace
{

template <typename T> std::vector<T> Numbers(const TiXmlElement* element)
{
    std::vector<T> values;
    if (!element || !element->GetText())
    {
        return values;
    }
    std::istringstream in(element->GetText());
    std::string word;
    while (in >> word)
    {
        if constexpr (std::is_same_v<T, float>)
        {
            values.push_back(std::strtof(word.c_str(), nullptr));
        }
        else
        {
            values.push_back(static_cast<T>(std::strtoul(word.c_str(), nullptr, 0)));
        }
    }
    return values;
}

void Colour(const TiXmlElement* element, const char* name, float* out)
{
    const char* text = element->Attribute(name);
    if (!text)
    {
        return;
    }
    std::istringstream in(text);
    for (int i = 0; i < 4 && (in >> out[i]); ++i)
    {
    }
}

uint32_t Unsigned(const TiXmlElement* element, const char* name)
{
    const char* text = element->Attribute(name);
    return text ? static_cast<uint32_t>(std::strtoul(text, nullptr, 0)) : 0;
}

bool IsPlainName(const std::string& name)
{
    return !name.empty() && name != "." && name != ".." && name.find_first_of("/\\:") == std::string::npos;
}

bool ReadModel(const TiXmlElement* element, EMeshFormat format, SModelDesc& model, std::string& error)
{
    model.name = element->Attribute("Name") ? element->Attribute("Name") : "";
    const std::vector<float> points = Numbers<float>(element->FirstChildElement("Points"));
    const std::vector<uint32_t> triangles = Numbers<uint32_t>(element->FirstChildElement("Triangles"));
    const std::vector<float> texCoords = Numbers<float>(element->FirstChildElement("TexCoords"));
    const std::vector<uint32_t> values = Numbers<uint32_t>(element->FirstChildElement("Values"));
    const std::vector<float> transform = Numbers<float>(element->FirstChildElement("Transform"));
    if (points.size() % 3 != 0 || triangles.size() % 3 != 0)
    {
        error = "model " + model.name + ": points come in threes and triangles in threes";
        return false;
    }
    const size_t pointCount = points.size() / 3;
    for (uint32_t index : triangles)
    {
        if (index >= pointCount)
        {
            error = "model " + model.name + ": triangle index " + std::to_string(index) + " has no point";
            return false;
        }
    }
    if (transform.size() == 16)
    {
        std::copy(transform.begin(), transform.end(), model.transform);
    }
    else if (!transform.empty())
    {
        error = "model " + model.name + ": a transform has 16 numbers";
        return false;
    }
    model.positions = points;
    ComputeBox(model);
    if (format == EMeshFormat::Points)
    {
        return true;
    }
    if (format == EMeshFormat::Triangles)
    {
        model.indices = triangles;
        return true;
    }
    // A triangle list with flat normals.
    model.positions.clear();
    for (size_t t = 0; t + 2 < triangles.size(); t += 3)
    {
        const float* a = &points[triangles[t] * 3];
        const float* b = &points[triangles[t + 1] * 3];
        const float* c = &points[triangles[t + 2] * 3];
        const float u[3] = {b[0] - a[0], b[1] - a[1], b[2] - a[2]};
        const float v[3] = {c[0] - a[0], c[1] - a[1], c[2] - a[2]};
        float n[3] = {u[1] * v[2] - u[2] * v[1], u[2] * v[0] - u[0] * v[2], u[0] * v[1] - u[1] * v[0]};
        const float length = std::sqrt(n[0] * n[0] + n[1] * n[1] + n[2] * n[2]);
        for (float& component : n)
        {
            component = length > 0.0f ? component / length : 0.0f;
        }
        for (size_t k = 0; k < 3; ++k)
        {
            const uint32_t index = triangles[t + k];
            model.positions.insert(model.positions.end(), &points[index * 3], &points[index * 3] + 3);
            model.normals.insert(model.normals.end(), n, n + 3);
            if (!texCoords.empty())
            {
                model.texCoords.push_back(index * 2 < texCoords.size() ? texCoords[index * 2] : 0.0f);
                model.texCoords.push_back(index * 2 + 1 < texCoords.size() ? texCoords[index * 2 + 1] : 0.0f);
            }
            if (!values.empty())
            {
                model.values.push_back(index < values.size() ? values[index] : 0);
            }
        }
    }
    uint32_t used = 0;
    for (const TiXmlElement* sub = element->FirstChildElement("SubMesh"); sub; sub = sub->NextSiblingElement("SubMesh"))
    {
        SSubMeshDesc desc;
        desc.name = sub->Attribute("Name") ? sub->Attribute("Name") : "";
        Colour(sub, "Diffuse", desc.diffuse);
        Colour(sub, "Ambient", desc.ambient);
        Colour(sub, "Specular", desc.specular);
        desc.power = sub->Attribute("Power") ? std::strtof(sub->Attribute("Power"), nullptr) : 0.0f;
        desc.flags = Unsigned(sub, "Flags");
        desc.triangles = Unsigned(sub, "Triangles");
        desc.texture = sub->Attribute("Texture") ? sub->Attribute("Texture") : "";
        desc.alphaTexture = Unsigned(sub, "AlphaTexture");
        used += desc.triangles;
        model.subMeshes.push_back(desc);
    }
    if (used > triangles.size() / 3)
    {
        error = "model " + model.name + ": the sub-meshes take more triangles than the model has";
        return false;
    }
    return true;
}

} // namespace

bool ReadMeshDescription(const std::string& xmlText, std::vector<SMeshFileDesc>& files, std::string& error)
{
    TiXmlDocument document;
    document.Parse(xmlText.c_str());
    const TiXmlElement* root = document.RootElement();
    if (document.Error() || !root || std::string(root->Value()) != "Meshes")
    {
        error = "not a <Meshes> document";
        return false;
    }
    for (const TiXmlElement* file = root->FirstChildElement("File"); file; file = file->NextSiblingElement("File"))
    {
        SMeshFileDesc desc;
        desc.name = file->Attribute("Name") ? file->Attribute("Name") : "";
        if (!IsPlainName(desc.name))
        {
            error = "file name \"" + desc.name + "\" is not a plain name";
            return false;
        }
        const std::string type = file->Attribute("Type") ? file->Attribute("Type") : "";
        if (type == "qorm")
        {
            desc.format = EMeshFormat::Model;
        }
        else if (type == "qorm2")
        {
            desc.format = EMeshFormat::ModelValues;
        }
        else if (type == "qort")
        {
            desc.format = EMeshFormat::Triangles;
        }
        else if (type == "qorp")
        {
            desc.format = EMeshFormat::Points;
        }
        else
        {
            error = "file " + desc.name + ": unknown type \"" + type + "\"";
            return false;
        }
        for (const TiXmlElement* model = file->FirstChildElement("Model"); model;
             model = model->NextSiblingElement("Model"))
        {
            desc.models.emplace_back();
            if (!ReadModel(model, desc.format, desc.models.back(), error))
            {
                return false;
            }
        }
        files.push_back(std::move(desc));
    }
    return true;
}

bool WriteMeshesFromXml(const std::string& xmlPath, const std::string& folder, std::string& error)
{
    std::string text;
    if (!qortools::ReadWholeFile(xmlPath, text))
    {
        error = "cannot open " + xmlPath;
        return false;
    }
    std::vector<SMeshFileDesc> files;
    if (!ReadMeshDescription(text, files, error))
    {
        return false;
    }
    for (const SMeshFileDesc& file : files)
    {
        const std::string path = folder + "/" + file.name;
        if (!WriteMeshFileTo(path, file.format, file.models))
        {
            error = "cannot write " + path;
            return false;
        }
    }
    return true;
}

} // namespace qormeshwriter
