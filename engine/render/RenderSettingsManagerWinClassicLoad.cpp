// Reading the render settings file: the vertex shader groups, the pixel shaders and their maps, the material
// template and the materials, and making shaders from their files.

#include <algorithm>
#include <cwchar>
#include <iterator>
#include <vector>

#include "core/DebugLog.h"
#include "files/BaseGlobalFilesManager.h"
#include "render/ConstantBufferNames.h"
#include "render/RenderSettingsManagerWinClassic.h"
#include "render/RenderSystemLink.h"
#include "render/TexturePlatformWinClassic.h"
#include "resources/BaseResourcesManager.h"
#include "xml/XmlAccess.h"

namespace qorcore
{

namespace
{
const wchar_t* const kVariantNames[VS_VARIANT_COUNT] = {L"directionlight", L"blend_directionlight", L"disablelight",
                                                        L"blend_disablelight"};

// The text of the element's first child when that child is a text node.
bool TextOf(const TiXmlElement* element, std::wstring& text)
{
    const TiXmlNode* child = element != nullptr ? element->FirstChild() : nullptr;
    if (child == nullptr || child->ToText() == nullptr)
    {
        return false;
    }
    text = ValueUnicode(child);
    return true;
}

bool SameIgnoringCase(const std::wstring& a, const wchar_t* b)
{
    size_t i = 0;
    for (; i < a.size() && b[i] != 0; ++i)
    {
        wchar_t x = a[i];
        wchar_t y = b[i];
        x = (x >= L'A' && x <= L'Z') ? static_cast<wchar_t>(x - L'A' + L'a') : x;
        y = (y >= L'A' && y <= L'Z') ? static_cast<wchar_t>(y - L'A' + L'a') : y;
        if (x != y)
        {
            return false;
        }
    }
    return i == a.size() && b[i] == 0;
}

// Reads the child's text as a boolean ("TRUE" in any case); false when the child has no text.
bool ReadBool(const TiXmlElement* parent, const char* name, bool& value)
{
    std::wstring text;
    if (!TextOf(FirstChildElementUpper(parent, name), text))
    {
        return false;
    }
    value = SameIgnoringCase(text, L"TRUE");
    return true;
}

uint32_t ComparisonOf(const std::wstring& text)
{
    static const wchar_t* const kNames[] = {L"NEVER",   L"LESS",      L"EQUAL",         L"LESS_EQUAL",
                                            L"GREATER", L"NOT_EQUAL", L"GREATER_EQUAL", L"ALWAYS"};
    for (uint32_t i = 0; i < 8; ++i)
    {
        if (SameIgnoringCase(text, kNames[i]))
        {
            return i + 1;
        }
    }
    return qorplatform::kGpuComparisonLessEqual;
}

uint32_t BlendFactorOf(const std::wstring& text)
{
    static const wchar_t* const kNames[] = {
        L"Zero",          L"One",        L"Src_Color",      L"Inv_Src_Color", L"Src_Alpha",
        L"Inv_Src_Alpha", L"Dest_Alpha", L"Inv_Dest_Alpha", L"Dest_Color",    L"Inv_Dest_Color",
        L"Src_Alpha_Sat"};
    for (uint32_t i = 0; i < 11; ++i)
    {
        if (SameIgnoringCase(text, kNames[i]))
        {
            return i + 1;
        }
    }
    return qorplatform::kGpuBlendZero;
}

uint32_t BlendOpOf(const std::wstring& text)
{
    static const wchar_t* const kNames[] = {L"Add", L"Subtract", L"Rev_Subtract", L"Min", L"Max"};
    for (uint32_t i = 0; i < 5; ++i)
    {
        if (SameIgnoringCase(text, kNames[i]))
        {
            return i + 1;
        }
    }
    return qorplatform::kGpuBlendOpAdd;
}

// A decimal integer as the C library reads it (leading digits; 0 when there are none).
long DecimalOf(const std::wstring& text)
{
    return std::wcstol(text.c_str(), nullptr, 10);
}

// The first record of the list with that stage number, or null.
const SSamplerStage* FindStage(const std::vector<SSamplerStage>& stages, int32_t number)
{
    for (const SSamplerStage& stage : stages)
    {
        if (stage.iStage == number)
        {
            return &stage;
        }
    }
    return nullptr;
}

// The full path of a file that the resources manager finds among the shaders; empty when none does.
std::wstring FindShaderFile(const std::wstring& fileName)
{
    qorfile::CBaseResourcesManager* resources = qorfile::CGlobalResourcesManagerGetInstance();
    void* resource = resources->GetResource(fileName.c_str(), qorfile::RESOURCE_SHADERS, true);
    if (resource == nullptr)
    {
        return std::wstring();
    }
    std::wstring path = resources->GetResourceFullPath(resource);
    resources->CloseResource(resource);
    if (path.size() > 260)
    {
        path.resize(260);
    }
    return path;
}

// The whole file through the files manager; false (with the caller's messages) when it does not open or is
// empty.
enum class EReadShader
{
    Ok,
    NotOpened,
    Empty,
};

EReadShader ReadShaderFile(const wchar_t* path, std::vector<uint8_t>& bytes)
{
    qorfile::CBaseGlobalFilesManager* files = qorfile::CGlobalFilesManagerGetInstance2();
    qorfile::CBaseGlobalFilesManager::FilePtr file =
        files->Open(path, qorfile::FILE_OPEN_READ, qorfile::RESOURCE_SHADERS);
    if (!file)
    {
        return EReadShader::NotOpened;
    }
    file->Seek(0, 2);
    const int64_t size = file->Tell();
    if (size <= 0)
    {
        files->Close(file, false);
        return EReadShader::Empty;
    }
    file->Seek(0, 0);
    bytes.assign(static_cast<size_t>(size), 0);
    const unsigned read = file->Read(bytes.data(), 1, static_cast<unsigned>(size));
    files->Close(file, false);
    bytes.resize(read);
    return bytes.empty() ? EReadShader::Empty : EReadShader::Ok;
}

// Reads a shader file whole, reporting a file that does not open or is empty under the loading operation's name.
bool ReadShaderFileReported(const wchar_t* path, std::vector<uint8_t>& bytes, const wchar_t* operation)
{
    switch (ReadShaderFile(path, bytes))
    {
        case EReadShader::NotOpened:
            QOR_LOG_ERROR("", L"%ls. No open file %ls", operation, path);
            return false;
        case EReadShader::Empty:
            QOR_LOG_ERROR("", L"%ls. empty file %ls", operation, path);
            return false;
        case EReadShader::Ok:
            break;
    }
    return true;
}
} // namespace

bool CRenderSettingsManagerWinClassic::LoadAndCreateVertexShader(const wchar_t* path, qorplatform::CGpuDevice* device,
                                                                 std::shared_ptr<qorplatform::CGpuVertexShader>& shader,
                                                                 bool* vertexColour)
{
    shader.reset();
    if (device == nullptr)
    {
        return false;
    }
    std::vector<uint8_t> bytes;
    if (!ReadShaderFileReported(path, bytes, L"CRenderSettingsManagerWinClassic::LoadAndCreateVertexShader"))
    {
        return false;
    }
    if (vertexColour != nullptr)
    {
        static const char kColourInput[] = "COLOR0";
        *vertexColour = std::search(bytes.begin(), bytes.end(), std::begin(kColourInput), std::end(kColourInput) - 1) !=
                        bytes.end();
    }
    if (qorplatform::GpuFailed(device->CreateVertexShader(bytes.data(), bytes.size(), shader)) || !shader)
    {
        shader.reset();
        QOR_LOG_ERROR(
            "", L"CRenderSettingsManagerWinClassic::LoadAndCreateVertexShader. create vertex shader. File %ls", path);
        return false;
    }
    return true;
}

bool CRenderSettingsManagerWinClassic::LoadAndCreatePixelShader(const wchar_t* path, qorplatform::CGpuDevice* device,
                                                                std::shared_ptr<qorplatform::CGpuPixelShader>& shader)
{
    shader.reset();
    if (device == nullptr)
    {
        return false;
    }
    std::vector<uint8_t> bytes;
    if (!ReadShaderFileReported(path, bytes, L"CRenderSettingsManagerWinClassic::LoadAndCreatePixelShader"))
    {
        return false;
    }
    if (qorplatform::GpuFailed(device->CreatePixelShader(bytes.data(), bytes.size(), shader)) || !shader)
    {
        shader.reset();
        QOR_LOG_ERROR("", L"CRenderSettingsManagerWinClassic::LoadAndCreatePixelShader. create pixel shader. File %ls",
                      path);
        return false;
    }
    return true;
}

void CRenderSettingsManagerWinClassic::ReadConstants(const TiXmlElement* shader, const std::wstring& owner,
                                                     const char* method, std::vector<SShaderConstantSlot>& slots)
{
    const bool vertex = method[0] == 'V';
    for (const TiXmlElement* constant = nullptr;
         (constant = IterateChildrenElementUpper(shader, "Constant", constant)) != nullptr;)
    {
        const std::optional<std::wstring> number = AttributeUpper(constant, L"Number");
        if (!number)
        {
            QOR_LOG_WARNING("", L"CRenderSettingsManagerWinClassic::%ls. Not find attribute Number - shader name %ls",
                            vertex ? L"LoadVertexShaders" : L"LoadPixelShaders", owner.c_str());
            continue;
        }
        const long slot = DecimalOf(*number);
        // The render system keeps which buffer each of the slots 0 to 9 holds; a slot past them could never be
        // bound as the shader expects.
        if (slot < 0 || slot >= kConstantBufferRegisterSlots)
        {
            QOR_LOG_WARNING("", L"CRenderSettingsManagerWinClassic::%ls. Invalid number slot constant shader name %ls",
                            vertex ? L"LoadVertexShaders" : L"LoadPixelShaders", owner.c_str());
            continue;
        }
        const std::optional<std::wstring> name = AttributeUpper(constant, L"Name");
        if (!name)
        {
            QOR_LOG_WARNING("", L"CRenderSettingsManagerWinClassic::%ls. Not find attribute Name - shader name %ls",
                            vertex ? L"LoadVertexShaders" : L"LoadPixelShaders", owner.c_str());
            continue;
        }
        const int32_t index = GetIndexConstantBufferForName(*name);
        if (index < 0)
        {
            QOR_LOG_WARNING("", L"CRenderSettingsManagerWinClassic::%ls. Not find constant name %ls - name %ls",
                            vertex ? L"LoadVertexShaders" : L"LoadPixelShaders", name->c_str(), owner.c_str());
            continue;
        }
        SShaderConstantSlot entry;
        entry.iSlot = static_cast<int32_t>(std::min(slot, 0x7FFFFFFFL));
        entry.iIndex = index;
        slots.push_back(entry);
    }
}

bool CRenderSettingsManagerWinClassic::LoadVertexShaders(const TiXmlElement* element)
{
    qorplatform::CGpuDevice* device = GetRenderDevice();
    if (device == nullptr)
    {
        return false;
    }
    for (const TiXmlElement* groupElement = nullptr;
         (groupElement = IterateChildrenElementUpper(element, "Shaders", groupElement)) != nullptr;)
    {
        const std::optional<std::wstring> groupName = AttributeUpper(groupElement, L"Name");
        if (!groupName)
        {
            continue;
        }
        auto group = std::make_unique<SVertexShaderGroup>();
        bool any = false;
        for (const TiXmlElement* shaderElement = nullptr;
             (shaderElement = IterateChildrenElementUpper(groupElement, "Shader", shaderElement)) != nullptr;)
        {
            const std::optional<std::wstring> file = AttributeUpper(shaderElement, L"File");
            if (!file)
            {
                continue;
            }
            const std::wstring fileName = *groupName + L"_" + *file + L".cso";
            const std::wstring path = FindShaderFile(fileName);
            if (path.empty())
            {
                QOR_LOG_WARNING("", L"CRenderSettingsManagerWinClassic::LoadVertexShaders. Not find file %ls",
                                fileName.c_str());
                continue;
            }
            auto info = std::make_unique<SVertexShaderInfo>();
            if (!LoadAndCreateVertexShader(path.c_str(), device, info->pShader, &info->bVertexColour))
            {
                continue;
            }
            int variant = -1;
            for (int i = 0; i < VS_VARIANT_COUNT; ++i)
            {
                if (*file == kVariantNames[i])
                {
                    variant = i;
                }
            }
            if (variant < 0)
            {
                QOR_LOG_WARNING("",
                                L"CRenderSettingsManagerWinClassic::LoadVertexShaders. Invalid shader name %ls in "
                                L"shader %ls",
                                groupName->c_str(), file->c_str());
                continue;
            }
            if (group->Shaders[variant])
            {
                QOR_LOG_WARNING("",
                                L"CRenderSettingsManagerWinClassic::LoadVertexShaders. Duplicate shader name %ls in "
                                L"shader %ls",
                                groupName->c_str(), file->c_str());
                continue;
            }
            info->Path = path;
            info->bLit = variant == VS_DIRECTIONLIGHT || variant == VS_BLEND_DIRECTIONLIGHT;
            const std::wstring owner = *groupName + L" in shader " + *file;
            ReadConstants(shaderElement, owner, "VertexShaders", info->ConstantSlots);
            group->Shaders[variant] = std::move(info);
            any = true;
        }
        if (!any)
        {
            continue;
        }
        if (m_VertexShaderGroups.count(*groupName) != 0)
        {
            QOR_LOG_WARNING("", L"CRenderSettingsManagerWinClassic::LoadVertexShaders. Duplicate shader name %ls",
                            groupName->c_str());
            continue;
        }
        m_VertexShaderGroups.emplace(*groupName, std::move(group));
    }
    return true;
}

bool CRenderSettingsManagerWinClassic::LoadPixelShaders(const TiXmlElement* element)
{
    qorplatform::CGpuDevice* device = GetRenderDevice();
    if (device == nullptr)
    {
        return false;
    }
    for (const TiXmlElement* shaderElement = nullptr;
         (shaderElement = IterateChildrenElementUpper(element, "Shader", shaderElement)) != nullptr;)
    {
        const std::optional<std::wstring> file = AttributeUpper(shaderElement, L"File");
        if (!file)
        {
            continue;
        }
        auto info = std::make_unique<SPixelShaderInfo>();
        if (const std::optional<std::wstring> count = AttributeUpper(shaderElement, L"SamplerCount"))
        {
            const long samplers = DecimalOf(*count);
            if (samplers > kSamplerSlots)
            {
                // A pixel shader reads at most the eight sampler slots that a setting can fill.
                QOR_LOG_WARNING("",
                                L"CRenderSettingsManagerWinClassic::LoadPixelShaders. SamplerCount %ld above %i - "
                                L"shader name %ls",
                                samplers, kSamplerSlots, file->c_str());
                info->iSamplerCount = kSamplerSlots;
            }
            else
            {
                info->iSamplerCount = samplers > 0 ? static_cast<int32_t>(samplers) : 0;
            }
        }
        const std::wstring fileName = *file + L".cso";
        const std::wstring path = FindShaderFile(fileName);
        if (path.empty())
        {
            QOR_LOG_WARNING("", L"CRenderSettingsManagerWinClassic::LoadPixelShaders. Not find file %ls",
                            fileName.c_str());
            continue;
        }
        info->Path = path;
        if (!LoadAndCreatePixelShader(path.c_str(), device, info->pShader))
        {
            continue;
        }
        ReadConstants(shaderElement, *file, "PixelShaders", info->ConstantSlots);
        if (m_PixelShaders.count(*file) != 0)
        {
            QOR_LOG_WARNING("", L"CRenderSettingsManagerWinClassic::LoadPixelShaders. Duplicate shader name %ls",
                            file->c_str());
            continue;
        }
        m_PixelShaders.emplace(*file, std::move(info));
    }
    for (const TiXmlElement* mapsElement = nullptr;
         (mapsElement = IterateChildrenElementUpper(element, "Shaders", mapsElement)) != nullptr;)
    {
        for (const TiXmlElement* mapElement = nullptr;
             (mapElement = IterateChildrenElementUpper(mapsElement, "Shader", mapElement)) != nullptr;)
        {
            const std::optional<std::wstring> mapName = AttributeUpper(mapElement, L"Name");
            if (!mapName)
            {
                continue;
            }
            auto map = std::make_unique<SPixelShaderMap>();
            if (const TiXmlElement* defaultElement = FirstChildElementUpper(mapElement, "Default"))
            {
                const std::optional<std::wstring> file = AttributeUpper(defaultElement, L"File");
                if (!file)
                {
                    QOR_LOG_WARNING("",
                                    L"CRenderSettingsManagerWinClassic::LoadPixelShaders. Not Default shader. Name "
                                    L"shader map %ls",
                                    mapName->c_str());
                    continue;
                }
                auto found = m_PixelShaders.find(*file);
                if (found == m_PixelShaders.end())
                {
                    QOR_LOG_WARNING(
                        "",
                        L"CRenderSettingsManagerWinClassic::LoadPixelShaders. Not load Default shader. Name "
                        L"shader map %ls",
                        mapName->c_str());
                    continue;
                }
                map->pDefault = found->second.get();
                map->pAlphaColor = found->second.get();
            }
            if (const TiXmlElement* alphaElement = FirstChildElementUpper(mapElement, "AlphaColor"))
            {
                const std::optional<std::wstring> file = AttributeUpper(alphaElement, L"File");
                auto found = file ? m_PixelShaders.find(*file) : m_PixelShaders.end();
                if (found != m_PixelShaders.end())
                {
                    map->pAlphaColor = found->second.get();
                }
            }
            if (m_PixelShaderMaps.count(*mapName) != 0)
            {
                QOR_LOG_WARNING("",
                                L"CRenderSettingsManagerWinClassic::LoadPixelShaders. Duplicate shader map name %ls",
                                mapName->c_str());
                continue;
            }
            m_PixelShaderMaps.emplace(*mapName, std::move(map));
        }
    }
    return true;
}

bool CRenderSettingsManagerWinClassic::LoadRS(const TiXmlElement* element, CRenderSettingsWinClassic* target,
                                              const CRenderSettingsWinClassic* templateSettings)
{
    if (templateSettings != nullptr)
    {
        const std::optional<std::wstring> name = AttributeUpper(element, L"Name");
        if (!name)
        {
            return false;
        }
        target->m_DepthDesc = templateSettings->m_DepthDesc;
        target->m_DepthState = templateSettings->m_DepthState;
        target->m_DepthOffState = templateSettings->m_DepthOffState;
        target->m_DepthOnState = templateSettings->m_DepthOnState;
        target->m_RasterizerDesc = templateSettings->m_RasterizerDesc;
        target->m_RasterizerState = templateSettings->m_RasterizerState;
        target->m_NoCullState = templateSettings->m_NoCullState;
        target->m_BlendDesc = templateSettings->m_BlendDesc;
        target->m_BlendState = templateSettings->m_BlendState;
        target->m_BlendOffState = templateSettings->m_BlendOffState;
        target->m_AlphaBlendState = templateSettings->m_AlphaBlendState;
        target->m_Smooth = templateSettings->m_Smooth;
        target->m_Lighting = templateSettings->m_Lighting;
        target->m_AlphaTest = templateSettings->m_AlphaTest;
        target->m_AlphaTestFunc = templateSettings->m_AlphaTestFunc;
        target->m_AlphaRef = templateSettings->m_AlphaRef;
        target->SetName(*name);
    }
    else
    {
        target->Zero();
    }

    std::wstring text;
    if (TextOf(FirstChildElementUpper(element, "VertexShader"), text))
    {
        target->m_VertexShaderName = text;
        if (!text.empty())
        {
            auto found = m_VertexShaderGroups.find(text);
            if (found != m_VertexShaderGroups.end())
            {
                target->m_VertexShaderGroup = found->second.get();
            }
            else
            {
                QOR_LOG_WARNING("", L"CRenderSettingsManagerWinClassic::LoadRS. Not find vertex shader %ls",
                                text.c_str());
            }
        }
    }
    if (TextOf(FirstChildElementUpper(element, "PixelShader"), text))
    {
        target->m_PixelShaderName = text;
        if (!text.empty())
        {
            auto found = m_PixelShaderMaps.find(text);
            if (found != m_PixelShaderMaps.end())
            {
                target->m_PixelShaderMap = found->second.get();
            }
            else
            {
                QOR_LOG_WARNING("", L"CRenderSettingsManagerWinClassic::LoadRS. Not find pixel shader %ls",
                                text.c_str());
            }
        }
    }

    if (const TiXmlElement* depth = FirstChildElementUpper(element, "Depth"))
    {
        bool value = false;
        if (ReadBool(depth, "Enable", value))
        {
            target->m_DepthDesc.depthEnable = value;
        }
        if (ReadBool(depth, "Write", value))
        {
            target->m_DepthDesc.depthWriteMask =
                value ? qorplatform::kGpuDepthWriteAll : qorplatform::kGpuDepthWriteZero;
        }
        if (TextOf(FirstChildElementUpper(depth, "Func"), text))
        {
            target->m_DepthDesc.depthFunc = ComparisonOf(text);
        }
    }
    if (const TiXmlElement* rasterizer = FirstChildElementUpper(element, "Rasterezier"))
    {
        if (TextOf(FirstChildElementUpper(rasterizer, "Cull"), text))
        {
            target->m_RasterizerDesc.cullMode = SameIgnoringCase(text, L"FRONT")  ? qorplatform::kGpuCullFront
                                                : SameIgnoringCase(text, L"BACK") ? qorplatform::kGpuCullBack
                                                                                  : qorplatform::kGpuCullNone;
        }
        if (TextOf(FirstChildElementUpper(rasterizer, "Fill"), text))
        {
            if (SameIgnoringCase(text, L"SOLID"))
            {
                target->m_RasterizerDesc.fillMode = qorplatform::kGpuFillSolid;
            }
            else if (SameIgnoringCase(text, L"WIREFRAME"))
            {
                target->m_RasterizerDesc.fillMode = qorplatform::kGpuFillWireframe;
            }
        }
        ReadBool(rasterizer, "Lighting", target->m_Lighting);
        ReadBool(rasterizer, "RSSmooth", target->m_Smooth);
    }
    if (const TiXmlElement* blend = FirstChildElementUpper(element, "Blend"))
    {
        qorplatform::SGpuRenderTargetBlendDesc& rt = target->m_BlendDesc.renderTarget[0];
        ReadBool(blend, "Enable", rt.blendEnable);
        if (TextOf(FirstChildElementUpper(blend, "BlendOp"), text))
        {
            rt.blendOp = BlendOpOf(text);
        }
        if (TextOf(FirstChildElementUpper(blend, "SrcBlend"), text))
        {
            rt.srcBlend = BlendFactorOf(text);
        }
        if (TextOf(FirstChildElementUpper(blend, "DestBlend"), text))
        {
            rt.destBlend = BlendFactorOf(text);
        }
        ReadBool(blend, "AlphaTest", target->m_AlphaTest);
        if (TextOf(FirstChildElementUpper(blend, "AlphaTestFunc"), text))
        {
            target->m_AlphaTestFunc = ComparisonOf(text);
        }
        if (const TiXmlElement* mask = FirstChildElementUpper(blend, "AlphaTestMask"))
        {
            unsigned long value = 0;
            if (TextOf(mask, text))
            {
                value = std::wcstoul(text.c_str(), nullptr, 10);
            }
            target->m_AlphaRef = static_cast<float>(std::min(value, 256UL)) / 256.0f;
        }
    }

    const std::vector<SSamplerStage> empty;
    const std::vector<SSamplerStage>& templateStages = templateSettings ? templateSettings->m_Stages : empty;
    for (const TiXmlElement* stageElement = nullptr;
         (stageElement = IterateChildrenElementUpper(element, "Stage", stageElement)) != nullptr;)
    {
        const std::optional<std::wstring> num = AttributeUpper(stageElement, L"Num");
        int number = 0;
        if (!num || std::swscanf(num->c_str(), L"%i", &number) != 1)
        {
            continue;
        }
        SSamplerStage stage;
        if (const SSamplerStage* inherited = FindStage(templateStages, number))
        {
            stage = *inherited;
        }
        else
        {
            stage.Desc = DefaultSamplerDesc();
        }
        stage.iStage = number;
        stage.pState = nullptr;
        bool given = false;
        for (const char* filter : {"MagFilter", "MinFilter", "MipFilter"})
        {
            // Filters stay linear; naming one only marks the stage as given.
            if (TextOf(FirstChildElementUpper(stageElement, filter), text))
            {
                given = true;
            }
        }
        if (TextOf(FirstChildElementUpper(stageElement, "AddressU"), text))
        {
            stage.Desc.addressU =
                SameIgnoringCase(text, L"Wrap") ? qorplatform::kGpuAddressWrap : qorplatform::kGpuAddressClamp;
            given = true;
        }
        if (TextOf(FirstChildElementUpper(stageElement, "AddressV"), text))
        {
            stage.Desc.addressV =
                SameIgnoringCase(text, L"Wrap") ? qorplatform::kGpuAddressWrap : qorplatform::kGpuAddressClamp;
            given = true;
        }
        if (given)
        {
            target->m_Stages.push_back(stage);
        }
    }

    int32_t samplers = 0;
    if (target->m_PixelShaderMap != nullptr)
    {
        if (target->m_PixelShaderMap->pDefault != nullptr)
        {
            samplers = std::max(samplers, target->m_PixelShaderMap->pDefault->iSamplerCount);
        }
        if (target->m_PixelShaderMap->pAlphaColor != nullptr)
        {
            samplers = std::max(samplers, target->m_PixelShaderMap->pAlphaColor->iSamplerCount);
        }
    }
    std::vector<SSamplerStage> read = target->m_Stages;
    if (templateSettings != nullptr)
    {
        target->m_Stages.clear();
    }
    for (int32_t k = 0; k < samplers; ++k)
    {
        auto own = std::find_if(read.begin(), read.end(), [k](const SSamplerStage& s) { return s.iStage == k; });
        if (own != read.end())
        {
            target->m_Stages.push_back(*own);
            read.erase(own);
            continue;
        }
        SSamplerStage stage;
        if (const SSamplerStage* inherited = FindStage(templateStages, k))
        {
            stage = *inherited;
            stage.pState = nullptr;
        }
        else
        {
            stage.Desc = DefaultSamplerDesc();
        }
        stage.iStage = k;
        target->m_Stages.push_back(stage);
    }
    return true;
}

bool CRenderSettingsManagerWinClassic::LoadSettingsFromXml(const wchar_t* path, bool clearFirst)
{
    if (clearFirst)
    {
        ClearMap();
    }
    TiXmlDocumentW document;
    if (path == nullptr || !qorfile::LoadFile(document, path))
    {
        QOR_LOG_ERROR("", L"LoadSettingsFromXml. Load render setings from xml file %ls", path ? path : L"");
        return false;
    }
    const TiXmlElement* root = FirstChildElementUpper(&document, "Render");
    if (root == nullptr)
    {
        QOR_LOG_ERROR("", L"LoadSettingsFromXml. No find teg <Render>.");
        return false;
    }
    auto templateSettings = std::make_unique<CRenderSettingsWinClassic>();
    if (const TiXmlElement* shaders = FirstChildElementUpper(root, "Shaders"))
    {
        LoadVertexShaders(FirstChildElementUpper(shaders, "Vertex"));
        LoadPixelShaders(FirstChildElementUpper(shaders, "Pixel"));
    }
    if (const TiXmlElement* defaults = FirstChildElementUpper(root, "MATERIAL_DEFAULT"))
    {
        LoadRS(defaults, templateSettings.get(), nullptr);
    }
    std::unique_ptr<CRenderSettingsWinClassic> candidate;
    for (const TiXmlElement* material = nullptr;
         (material = IterateChildrenElementUpper(root, "Material", material)) != nullptr;)
    {
        if (!candidate)
        {
            candidate = std::make_unique<CRenderSettingsWinClassic>();
        }
        if (!LoadRS(material, candidate.get(), templateSettings.get()))
        {
            continue;
        }
        CRenderSettingsWinClassic* settings = candidate.release();
        AddRenderSettings(settings);
        if (!settings->m_Smooth)
        {
            auto twin = std::make_unique<CRenderSettingsWinClassic>(*settings);
            twin->SetName(settings->GetName() + L"_SR_SMOOTH");
            twin->m_Smooth = true;
            AddRenderSettings(twin.release());
        }
    }
    return true;
}

} // namespace qorcore
