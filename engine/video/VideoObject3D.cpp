#include "video/VideoObject3D.h"

#include <algorithm>
#include <cmath>

#include "core/DebugLog.h"
#include "mesh/SubMesh.h"
#include "objects/ObjectRenderSystem.h"
#include "resources/BaseResourcesManager.h"
#include "video/VideoPlayer.h"
#include "xml/XmlAttributeAccess.h"
#include "xml/XmlElementAccess.h"
#include "xml/XmlNodeAccess.h"

namespace qorgame
{

namespace
{
constexpr uint32_t kModelFlags = 0x10009;
// The rectangle: six vertices of position and normal (24 bytes) and of one coordinate set (8 bytes).
constexpr uint32_t kVertexCount = 6;
constexpr uint32_t kPositionStride = 24;
constexpr uint32_t kCoordStride = 8;
constexpr uint32_t kFvfPositionNormal = 18;
constexpr uint32_t kFvfTexture1 = 256;

std::wstring Attribute(TiXmlElement* element, const char* name, bool& found)
{
    const TiXmlAttribute* attribute = FindAttributeUpper(element, name);
    found = attribute != nullptr;
    return found ? ValueUnicode(attribute) : std::wstring();
}

std::wstring Attribute(TiXmlElement* element, const char* name)
{
    bool found;
    return Attribute(element, name, found);
}

// The full path of a video resource, empty when no root or pack holds it.
std::wstring FindVideo(const wchar_t* name)
{
    qorfile::CBaseResourcesManager* resources = qorfile::CGlobalResourcesManagerGetInstance();
    void* resource = resources->GetResource(name, qorfile::RESOURCE_VIDEO, true);
    if (resource == nullptr)
    {
        return std::wstring();
    }
    std::wstring path = resources->GetResourceFullPath(resource);
    resources->CloseResource(resource);
    return path;
}

const wchar_t* Text(const wchar_t* text)
{
    return text != nullptr ? text : L"";
}
} // namespace

CVideoObject3D::CVideoObject3D()
{
    m_iVolumeIndex = qorvideo::CGlobalVideoSystemGetInstance()->GetDefaultVolumeIndex();
}

CVideoObject3D::~CVideoObject3D()
{
    CVideoObject3D::Release(0);
}

int32_t CVideoObject3D::RenderSettingsId()
{
    return GetObjectRenderSystem()->GetRenderSettingsID(m_bAlpha ? L"MT_TEXTURE_ALPHA_SR_SMOOTH"
                                                                 : L"MT_TEXTURE_SOLID_SR_SMOOTH");
}

void CVideoObject3D::DropClip()
{
    if (!m_sClipName.empty())
    {
        qorvideo::CGlobalVideoSystemGetInstance()->removeClip(m_sClipName);
    }
    m_Texture.Release();
    m_sClipName.clear();
    m_bAlpha = false;
    m_bClipCreated = false;
}

bool CVideoObject3D::Load(TiXmlElement* element, const std::wstring& fileName, uint32_t flags)
{
    Release(0);
    if (element == nullptr)
    {
        QOR_LOG_ERROR("", L"Load Video Object. Null xml Element");
        return false;
    }
    TiXmlElement* video = FirstChildElementUpper(element, "Video");
    if (video == nullptr)
    {
        return true;
    }
    bool found = false;
    const std::wstring name = Attribute(video, "Name", found);
    if (!found)
    {
        QOR_LOG_ERROR("", L"Load video object for xml. No attr Name");
        return false;
    }
    const std::wstring file = Attribute(video, "File", found);
    if (!found)
    {
        QOR_LOG_ERROR("", L"Load video object for xml. No attr File");
        return false;
    }
    const std::wstring alphaFile = Attribute(video, "FileAlpha");
    if (const TiXmlAttribute* sound = FindAttributeUpper(video, "Sound"))
    {
        SetSound(ValueUnicode(sound).c_str());
    }
    const TiXmlAttribute* fullScreenAttr = FindAttributeUpper(video, "FullScreen");
    const bool fullScreen = fullScreenAttr != nullptr && BoolValue(fullScreenAttr);
    const TiXmlAttribute* widthAttr = FindAttributeUpper(video, "Width");
    const TiXmlAttribute* heightAttr = FindAttributeUpper(video, "Height");
    const int32_t width = widthAttr != nullptr ? IntValue(widthAttr) : 0;
    const int32_t height = heightAttr != nullptr ? IntValue(heightAttr) : 0;

    if (TiXmlElement* mesh = FirstChildElementUpper(element, "Mesh"))
    {
        std::wstring modelFile = Attribute(mesh, "File");
        if (modelFile.empty())
        {
            modelFile = fileName;
        }
        const std::wstring model = Attribute(mesh, "Model");
        if (!model.empty() && !modelFile.empty())
        {
            if (!LoadModel(modelFile.c_str(), model.c_str(), flags))
            {
                m_Mesh.Release(0);
            }
        }
    }
    if (TiXmlElement* sound = FirstChildElementUpper(element, "Sound"))
    {
        if (const TiXmlAttribute* index = FindAttributeUpper(sound, "NumVolume"))
        {
            SetIndexVolume(IntValue(index));
        }
        if (const TiXmlAttribute* volume = FindAttributeUpper(sound, "Volume"))
        {
            const float value = FloatValue(volume);
            if (std::isfinite(value))
            {
                SetVolume(value);
            }
            else
            {
                // The number parser takes "nan" and "inf"; the clip's sound would take it as its gain.
                QOR_LOG_ERROR("", L"CVideoObject3D. Volume of video %ls is not a finite number; 1.0 is used.",
                              name.c_str());
            }
        }
    }
    const wchar_t* alpha = alphaFile.empty() ? nullptr : alphaFile.c_str();
    bool ok;
    if (m_Mesh.IsEmpty())
    {
        ok = fullScreen ? CreateFullScreenClip(name.c_str(), file.c_str(), alpha)
                        : CreateClip(width, height, name.c_str(), file.c_str(), alpha);
    }
    else
    {
        ok = CreateClipForMesh(name.c_str(), file.c_str(), alpha);
    }
    if (ok)
    {
        m_bClipCreated = true;
    }
    return ok;
}

bool CVideoObject3D::Load(uint32_t flags)
{
    CStaticObject3D::Load(flags);
    if (!m_sClipName.empty())
    {
        if (!m_sSavedClipName.empty() && !m_sSavedVideoFile.empty() && m_iWidth == 0)
        {
            FitMeshCoordinates();
        }
    }
    else if (!m_sSavedClipName.empty() && !m_sSavedVideoFile.empty() && m_iWidth == 0)
    {
        const std::wstring name = m_sSavedClipName;
        const std::wstring file = m_sSavedVideoFile;
        const std::wstring alphaFile = m_sSavedAlphaFile;
        const wchar_t* alpha = alphaFile.empty() ? nullptr : alphaFile.c_str();
        if (CreateClipForMesh(name.c_str(), file.c_str(), alpha) ||
            CreateClip(m_iWidth, m_iHeight, name.c_str(), file.c_str(), alpha))
        {
            m_bClipCreated = true;
        }
    }
    return true;
}

bool CVideoObject3D::UnLoad(uint32_t flags)
{
    CStaticObject3D::UnLoad(flags);
    m_Texture.Release();
    if (!m_sClipName.empty() && m_bClipCreated)
    {
        qorvideo::CGlobalVideoSystemGetInstance()->removeClip(m_sClipName);
    }
    m_sClipName.clear();
    m_bClipCreated = false;
    return true;
}

bool CVideoObject3D::Release(int32_t mode)
{
    CStaticObject3D::Release(mode);
    m_Texture.Release();
    if (!m_sClipName.empty() && m_bClipCreated)
    {
        qorvideo::CGlobalVideoSystemGetInstance()->removeClip(m_sClipName);
    }
    m_sSound.clear();
    m_sClipName.clear();
    m_sSavedClipName.clear();
    m_sSavedVideoFile.clear();
    m_sSavedAlphaFile.clear();
    m_bAlpha = false;
    m_bClipCreated = false;
    m_fVolume = 1.0f;
    m_iVolumeIndex = qorvideo::CGlobalVideoSystemGetInstance()->GetDefaultVolumeIndex();
    return true;
}

void CVideoObject3D::TryLoadModel(const wchar_t* file, const wchar_t* model)
{
    if (!LoadModel(file, model, kModelFlags))
    {
        m_Mesh.Release(0);
    }
}

bool CVideoObject3D::CreateTextureClip(const wchar_t* name, const wchar_t* videoFile, const wchar_t* alphaFile)
{
    if (name == nullptr || name[0] == L'\0')
    {
        return false;
    }
    qorvideo::CVideoPlayer* player = qorvideo::CGlobalVideoSystemGetInstance();
    if (!m_sClipName.empty())
    {
        player->removeClip(m_sClipName);
        m_Texture.Release();
        m_bAlpha = false;
        m_bClipCreated = false;
    }
    m_sClipName = name;
    const std::wstring videoPath = FindVideo(Text(videoFile));
    if (videoPath.empty())
    {
        QOR_LOG_ERROR("", L"No find video file %ls", Text(videoFile));
        m_sClipName.clear();
        return false;
    }
    if (alphaFile != nullptr && alphaFile[0] != L'\0')
    {
        const std::wstring alphaPath = FindVideo(alphaFile);
        if (alphaPath.empty())
        {
            QOR_LOG_ERROR("", L"No find video alpha file %ls", alphaFile);
            m_sClipName.clear();
            return false;
        }
        if (!player->createAlphaClip(videoPath.c_str(), alphaPath.c_str(), name))
        {
            QOR_LOG_ERROR("", L"No create alpha clip. File %ls File Alpha %ls", videoPath.c_str(), alphaPath.c_str());
            m_sClipName.clear();
            return false;
        }
        m_bAlpha = true;
    }
    else
    {
        QOR_LOG_INFO("V", L"Create video. File: %ls", videoPath.c_str());
        if (!player->createClip(videoPath.c_str(), name))
        {
            QOR_LOG_ERROR("", L"No create clip. File %ls", Text(videoFile));
            m_sClipName.clear();
            return false;
        }
        m_bAlpha = false;
    }
    m_bClipCreated = true;
    player->SetIndexVolume(m_sClipName, m_iVolumeIndex);
    player->SetVolume(m_sClipName, m_fVolume);
    const int32_t width = player->getWidth(m_sClipName);
    const int32_t height = player->getHeight(m_sClipName);
    if (width <= 0 || height <= 0)
    {
        QOR_LOG_ERROR("", L"Invalid texture size video %ls", m_sClipName.c_str());
        DropClip();
        return false;
    }
    if (!GetObjectRenderSystem()->CreateTexture(m_Texture, width, height, qorcore::QOR_IMAGE_FORMAT_B8G8R8A8, nullptr,
                                                QOR_USAGE_REWRITTEN, true, false))
    {
        const std::wstring failed = m_sClipName;
        DropClip();
        QOR_LOG_ERROR("", L"Create texture video %ls", failed.c_str());
        return false;
    }
    m_sSavedClipName = m_sClipName;
    m_sSavedVideoFile = Text(videoFile);
    m_sSavedAlphaFile = Text(alphaFile);
    return true;
}

void CVideoObject3D::WriteRectPositions(float* data, float w, float h, bool normals)
{
    const float corners[kVertexCount][2] = {
        {-w / 2, +h / 2}, {+w / 2, +h / 2}, {-w / 2, -h / 2}, {+w / 2, +h / 2}, {+w / 2, -h / 2}, {-w / 2, -h / 2},
    };
    for (uint32_t i = 0; i < kVertexCount; ++i)
    {
        float* v = data + i * 6;
        v[0] = corners[i][0];
        v[1] = 0.0f;
        v[2] = corners[i][1];
        if (normals)
        {
            v[3] = 0.0f;
            v[4] = 1.0f;
            v[5] = 0.0f;
        }
    }
}

bool CVideoObject3D::CreateClip(int32_t width, int32_t height, const wchar_t* name, const wchar_t* videoFile,
                                const wchar_t* alphaFile)
{
    m_Mesh.Release(0);
    m_iWidth = width;
    m_iHeight = height;
    if (!CreateTextureClip(name, videoFile, alphaFile))
    {
        return false;
    }
    m_bClipCreated = true;
    qorcore::CBaseRenderSystem* rs = GetObjectRenderSystem();
    const std::wstring clipName = m_sClipName;
    if (!rs->CreateMesh(m_Mesh))
    {
        DropClip();
        QOR_LOG_ERROR("", L"Create mesh for video. Name  %ls", clipName.c_str());
        return false;
    }
    qorvideo::CVideoPlayer* player = qorvideo::CGlobalVideoSystemGetInstance();
    const float w = static_cast<float>(width < 1 ? player->getWidth(clipName) : width);
    const float h = static_cast<float>(height < 1 ? player->getHeight(clipName) : height);

    qorcore::CSubMesh sub;
    SColorMaterial colour;
    colour.diffuse = SRGBColor{1.0f, 1.0f, 1.0f, 1.0f};
    colour.ambient = SRGBColor{1.0f, 1.0f, 1.0f, 1.0f};
    colour.specular = SRGBColor{0.0f, 0.0f, 0.0f, 0.0f};
    colour.emissive = SRGBColor{0.0f, 0.0f, 0.0f, 0.0f};
    colour.power = 0.0f;
    sub.m_Material.m_D3DMaterial = colour;
    sub.m_Material.PushTexture(m_Texture);
    sub.m_Material.m_iDeclaration = rs->GetDeclarationID(L"XYZNormal_Tex1");

    qorcore::CVertexBuffer positions;
    qorcore::CVertexBuffer coords;
    if (!rs->CreateVertexBuffer(kVertexCount * kPositionStride, kPositionStride, QOR_USAGE_DEFAULT, kFvfPositionNormal,
                                nullptr, positions))
    {
        m_Mesh.Release(0);
        DropClip();
        QOR_LOG_ERROR("", L"Create vertex buffer for video rect. Name %ls", clipName.c_str());
        return false;
    }
    if (!rs->CreateVertexBuffer(kVertexCount * kCoordStride, kCoordStride, QOR_USAGE_DEFAULT, kFvfTexture1, nullptr,
                                coords))
    {
        positions.Release();
        m_Mesh.Release(0);
        DropClip();
        QOR_LOG_ERROR("", L"Create texture coord buffer for video rect. Name %ls", clipName.c_str());
        return false;
    }
    void* positionData = nullptr;
    if (!positions.Lock(&positionData, 0) || positionData == nullptr)
    {
        positions.Release();
        coords.Release();
        m_Mesh.Release(0);
        DropClip();
        QOR_LOG_ERROR("", L"Lock vertex buffer for video rect. Name %ls", clipName.c_str());
        return false;
    }
    void* coordData = nullptr;
    if (!coords.Lock(&coordData, 0) || coordData == nullptr)
    {
        positions.Unlock();
        positions.Release();
        coords.Release();
        m_Mesh.Release(0);
        DropClip();
        QOR_LOG_ERROR("", L"Lock texture coord buffer for video rect. Name %ls", clipName.c_str());
        return false;
    }
    WriteRectPositions(static_cast<float*>(positionData), w, h, true);
    const float u = static_cast<float>(m_Texture.GetRealWidth()) / static_cast<float>(m_Texture.GetWidth());
    const float v = static_cast<float>(m_Texture.GetRealHeight()) / static_cast<float>(m_Texture.GetHeight());
    const float uv[kVertexCount][2] = {{0, 0}, {u, 0}, {0, v}, {u, 0}, {u, v}, {0, v}};
    std::copy(&uv[0][0], &uv[0][0] + kVertexCount * 2, static_cast<float*>(coordData));
    positions.Unlock();
    coords.Unlock();
    sub.PushVertexBuffer(positions);
    sub.PushVertexBuffer(coords);
    sub.m_iCountVertex = kVertexCount;
    sub.m_iCountPrimitive = 2;
    sub.m_Material.m_iRenderSettings = RenderSettingsId();
    m_Mesh.AddSubMesh(sub);
    SetRender2D(true);
    GetFirstCadr();
    return true;
}

bool CVideoObject3D::CreateFullScreenClip(const wchar_t* name, const wchar_t* videoFile, const wchar_t* alphaFile)
{
    qorcore::CBaseRenderSystem* rs = GetObjectRenderSystem();
    if (!CreateClip(static_cast<int32_t>(rs->GetOrthoFovX()), static_cast<int32_t>(rs->GetOrthoFovY()), name, videoFile,
                    alphaFile))
    {
        return false;
    }
    m_bClipCreated = true;
    GetFirstCadr();
    return true;
}

void CVideoObject3D::FitMeshCoordinates()
{
    qorvideo::CVideoPlayer* player = qorvideo::CGlobalVideoSystemGetInstance();
    const float textureWidth = static_cast<float>(m_Texture.GetWidth());
    const float textureHeight = static_cast<float>(m_Texture.GetHeight());
    const float clipWidth = static_cast<float>(player->getWidth(m_sClipName));
    const float clipHeight = static_cast<float>(player->getHeight(m_sClipName));
    if (textureWidth <= 0.0f || textureHeight <= 0.0f)
    {
        return;
    }
    qorcore::CSubMesh sub;
    if (!m_Mesh.GetSubMesh(0, sub) || sub.m_listVertexBuffer.size() < 2 || sub.m_listVertexBuffer[1].Empty())
    {
        return;
    }
    void* data = nullptr;
    if (!sub.m_listVertexBuffer[1].Lock(&data, 0) || data == nullptr)
    {
        return;
    }
    float* uv = static_cast<float*>(data);
    const int32_t count = std::max(sub.m_iCountVertex, 0);
    float minU = 10.0f;
    float minV = 10.0f;
    for (int32_t i = 0; i < count; ++i)
    {
        minU = std::min(minU, uv[i * 2]);
        minV = std::min(minV, uv[i * 2 + 1]);
    }
    for (int32_t i = 0; i < count; ++i)
    {
        uv[i * 2] = (uv[i * 2] - minU) * clipWidth / textureWidth;
        uv[i * 2 + 1] = (uv[i * 2 + 1] - minV) * clipHeight / textureHeight;
    }
    sub.m_listVertexBuffer[1].Unlock();
    m_Mesh.SetSubMesh(0, sub);
}

bool CVideoObject3D::CreateClipForMesh(const wchar_t* name, const wchar_t* videoFile, const wchar_t* alphaFile)
{
    if (m_Mesh.IsEmpty())
    {
        QOR_LOG_ERROR("", L"CreateClip. Empty mesh. ClipName %ls", Text(name));
        return false;
    }
    if (!CreateTextureClip(name, videoFile, alphaFile))
    {
        return false;
    }
    m_bClipCreated = true;
    m_Mesh.SetRenderSettings(0, RenderSettingsId());
    FitMeshCoordinates();
    SetRender2D(true);
    GetFirstCadr();
    return true;
}

bool CVideoObject3D::ReInitClip(int32_t width, int32_t height)
{
    if (m_Mesh.IsEmpty())
    {
        return true;
    }
    m_iWidth = width;
    m_iHeight = height;
    qorcore::CSubMesh sub;
    if (!m_Mesh.GetSubMesh(0, sub) || sub.m_listVertexBuffer.empty() || sub.m_listVertexBuffer[0].Empty())
    {
        return true;
    }
    void* data = nullptr;
    if (!sub.m_listVertexBuffer[0].Lock(&data, 0) || data == nullptr)
    {
        QOR_LOG_ERROR("", L"CVideoObject3D::ReInitClip. Lock vertex buffer for video rect. Name %ls",
                      m_sClipName.c_str());
        return false;
    }
    WriteRectPositions(static_cast<float*>(data), static_cast<float>(width), static_cast<float>(height), false);
    sub.m_listVertexBuffer[0].Unlock();
    // Sub-mesh 0 is replaced: appending would draw the rectangle twice.
    m_Mesh.SetSubMesh(0, sub);
    return true;
}

void CVideoObject3D::GetFirstCadr()
{
    if (m_sClipName.empty() || m_Texture.Empty())
    {
        return;
    }
    qorvideo::CVideoPlayer* player = qorvideo::CGlobalVideoSystemGetInstance();
    if (player->searchMap(m_sClipName) == nullptr || !player->decodeFirstFrame(m_sClipName))
    {
        return;
    }
    void* pixels = nullptr;
    if (m_Texture.Lock(&pixels, 0) && pixels != nullptr)
    {
        player->copyBuffer(m_sClipName, pixels, m_Texture.GetWidth(), m_Texture.GetHeight(), 4);
    }
    else
    {
        QOR_LOG_ERROR("", L"GetFirstCadr. Lock texture video. VideoName %ls", m_sClipName.c_str());
    }
    m_Texture.Unlock();
    m_Mesh.SetTexture(0, 0, m_Texture);
}

int32_t CVideoObject3D::Update(float seconds, CMouseCursor* cursor)
{
    CStaticObject3D::Update(seconds, cursor);
    if (m_sClipName.empty() || m_Texture.Empty())
    {
        return 0;
    }
    qorvideo::CVideoPlayer* player = qorvideo::CGlobalVideoSystemGetInstance();
    if (!player->getBufferState(m_sClipName))
    {
        return 0;
    }
    void* pixels = nullptr;
    if (m_Texture.Lock(&pixels, 0) && pixels != nullptr)
    {
        player->copyBuffer(m_sClipName, pixels, m_Texture.GetWidth(), m_Texture.GetHeight(), 4);
        m_Texture.Unlock();
        m_Mesh.SetTexture(0, 0, m_Texture);
    }
    else
    {
        QOR_LOG_ERROR("", L"Update video. Lock texture video. VideoName %ls", m_sClipName.c_str());
    }
    return 0;
}

void CVideoObject3D::OnVisibleDraw()
{
    if (!m_sClipName.empty())
    {
        qorvideo::CGlobalVideoSystemGetInstance()->MarkShown(m_sClipName);
    }
}

void CVideoObject3D::Play(float fadeTime)
{
    if (m_sClipName.empty())
    {
        return;
    }
    qorvideo::CVideoPlayer* player = qorvideo::CGlobalVideoSystemGetInstance();
    if (!IsUpdateForPriority())
    {
        GetFirstCadr();
        return;
    }
    player->Play(m_sClipName, fadeTime, m_sSound);
}

void CVideoObject3D::PlayLoop(float fadeTime)
{
    if (m_sClipName.empty())
    {
        return;
    }
    qorvideo::CVideoPlayer* player = qorvideo::CGlobalVideoSystemGetInstance();
    if (!IsUpdateForPriority())
    {
        GetFirstCadr();
        return;
    }
    player->PlayLoop(m_sClipName, fadeTime, m_sSound);
}

void CVideoObject3D::Pause()
{
    if (!m_sClipName.empty())
    {
        qorvideo::CGlobalVideoSystemGetInstance()->Pause(m_sClipName);
    }
}

void CVideoObject3D::UnPause()
{
    if (!m_sClipName.empty())
    {
        qorvideo::CGlobalVideoSystemGetInstance()->UnPause(m_sClipName);
    }
}

void CVideoObject3D::Stop(int32_t mode)
{
    Stop(mode, 0.0f);
}

void CVideoObject3D::Stop(int32_t mode, float fadeTime)
{
    if (m_sClipName.empty())
    {
        return;
    }
    qorvideo::CGlobalVideoSystemGetInstance()->Stop(m_sClipName, fadeTime);
    if (mode == 1)
    {
        GetFirstCadr();
    }
}

void CVideoObject3D::SetAlpha(float alpha)
{
    if (!m_sClipName.empty())
    {
        qorvideo::CVideoPlayer* player = qorvideo::CGlobalVideoSystemGetInstance();
        if (alpha < 0.01f)
        {
            player->Pause(m_sClipName);
        }
        else if (alpha > 0.5f && player->isPaused(m_sClipName))
        {
            player->UnPause(m_sClipName);
        }
    }
    m_Mesh.SetAlphaAll(alpha);
}

void CVideoObject3D::SetSound(const wchar_t* name)
{
    m_sSound = name != nullptr ? name : L"";
}

void CVideoObject3D::SetVolume(float volume)
{
    m_fVolume = volume;
    if (!m_sClipName.empty())
    {
        qorvideo::CGlobalVideoSystemGetInstance()->SetVolume(m_sClipName, volume);
    }
}

float CVideoObject3D::GetVolume()
{
    if (m_sClipName.empty())
    {
        return m_fVolume;
    }
    return qorvideo::CGlobalVideoSystemGetInstance()->GetVolume(m_sClipName);
}

void CVideoObject3D::SetIndexVolume(int32_t index)
{
    m_iVolumeIndex = index;
    if (!m_sClipName.empty())
    {
        qorvideo::CGlobalVideoSystemGetInstance()->SetIndexVolume(m_sClipName, index);
    }
}

int32_t CVideoObject3D::GetIndexVolume()
{
    return m_iVolumeIndex;
}

bool CVideoObject3D::IsStopped()
{
    return m_sClipName.empty() || qorvideo::CGlobalVideoSystemGetInstance()->isStopped(m_sClipName);
}

bool CVideoObject3D::IsPaused()
{
    if (m_sClipName.empty())
    {
        return true;
    }
    return qorvideo::CGlobalVideoSystemGetInstance()->isPaused(m_sClipName);
}

int32_t CVideoObject3D::GetWidthVideo()
{
    return m_sClipName.empty() ? 0 : qorvideo::CGlobalVideoSystemGetInstance()->getWidth(m_sClipName);
}

int32_t CVideoObject3D::GetHeightVideo()
{
    return m_sClipName.empty() ? 0 : qorvideo::CGlobalVideoSystemGetInstance()->getHeight(m_sClipName);
}

float CVideoObject3D::GetDuration()
{
    return m_sClipName.empty() ? 0.0f : qorvideo::CGlobalVideoSystemGetInstance()->getDuration(m_sClipName);
}

float CVideoObject3D::GetTimeToDisplay()
{
    return m_sClipName.empty() ? 0.0f : qorvideo::CGlobalVideoSystemGetInstance()->GetTimeToDisplay(m_sClipName);
}

} // namespace qorgame
