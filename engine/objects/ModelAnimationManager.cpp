#include "objects/ModelAnimationManager.h"

#include <tinyxml.h>

#include <algorithm>
#include <memory>

#include "core/DebugLog.h"
#include "objects/ObjectRenderSystem.h"
#include "xml/TiXmlDocumentW.h"
#include "xml/XmlAttributeAccess.h"
#include "xml/XmlElementAccess.h"
#include "xml/XmlNodeAccess.h"

namespace qorgame
{

namespace
{

std::unique_ptr<CModelAnimationManager> g_pModelAnimationManager;

} // namespace

CModelAnimationManager* CGlobalModelAnimationManagerGetInstance()
{
    if (!g_pModelAnimationManager)
    {
        g_pModelAnimationManager = std::make_unique<CModelAnimationManager>();
    }
    return g_pModelAnimationManager.get();
}

void GlobalModelAnimationManagerDestroy()
{
    g_pModelAnimationManager.reset();
}

CModelAnimationManager::CModelAnimationManager() = default;

CModelAnimationManager::~CModelAnimationManager()
{
    CModelAnimationManager::Release();
}

const SAnimModelDesc* CModelAnimationManager::GetDesc(int32_t index) const
{
    if (index < 0 || static_cast<size_t>(index) >= m_listAnimation.size())
    {
        return nullptr;
    }
    return &m_listAnimation[static_cast<size_t>(index)];
}

bool CModelAnimationManager::LoadAnimations(const wchar_t* path)
{
    TiXmlDocumentW document;
    if (path == nullptr || !qorfile::LoadFile(document, path))
    {
        QOR_LOG_ERROR("", L"LoadAnimations. No load file xml %ls", path != nullptr ? path : L"");
        return false;
    }
    TiXmlElement* root = document.FirstChildElement();
    if (root == nullptr)
    {
        QOR_LOG_ERROR("", L"LoadAnimations. No find rot element");
        return false;
    }
    for (TiXmlElement* animation = nullptr; (animation = IterateChildrenElementUpper(root, "Animation", animation));)
    {
        LoadAnimation(animation);
    }
    return true;
}

bool CModelAnimationManager::LoadAnimation(TiXmlElement* element)
{
    if (element == nullptr)
    {
        QOR_LOG_ERROR("", L"LoadAnimation. Element null!!!");
        return false;
    }
    const TiXmlAttribute* nameAttribute = FindAttributeUpper(element, "Name");
    if (nameAttribute == nullptr)
    {
        QOR_LOG_ERROR("", L"LoadAnimation. NameAnimation empty.");
        return false;
    }
    const std::wstring name = ValueUnicode(nameAttribute);
    if (FindAnimation(name) != -1)
    {
        return true;
    }

    int32_t index = 0;
    if (!m_listFreeIndex.empty())
    {
        index = m_listFreeIndex.back();
        m_listFreeIndex.pop_back();
    }
    else
    {
        index = static_cast<int32_t>(m_listAnimation.size());
        m_listAnimation.emplace_back();
    }
    m_listUsedIndex.push_back(index);
    SAnimModelDesc& desc = m_listAnimation[static_cast<size_t>(index)];
    desc.iCountRef = 0;
    desc.sName = name;
    desc.listCadr.clear();

    const TiXmlAttribute* animationFile = FindAttributeUpper(element, "FileModel");
    const std::wstring defaultFile = animationFile != nullptr ? ValueUnicode(animationFile) : std::wstring();
    for (TiXmlElement* cadr = nullptr; (cadr = IterateChildrenElementUpper(element, "Cadr", cadr));)
    {
        SCadrDesc frame;
        if (const TiXmlAttribute* file = FindAttributeUpper(cadr, "FileModel"))
        {
            frame.sFileModel = ValueUnicode(file);
        }
        else if (defaultFile.empty())
        {
            continue;
        }
        else
        {
            frame.sFileModel = defaultFile;
        }
        if (const TiXmlAttribute* number = FindAttributeUpper(cadr, "NumberModel"))
        {
            frame.iNumberModel = IntValue(number);
        }
        if (frame.iNumberModel < 0)
        {
            const TiXmlAttribute* model = FindAttributeUpper(cadr, "NameModel");
            if (model == nullptr)
            {
                continue;
            }
            frame.sNameModel = ValueUnicode(model);
        }
        if (const TiXmlAttribute* minTime = FindAttributeUpper(cadr, "MinTime"))
        {
            frame.fMinTime = FloatValue(minTime);
        }
        if (const TiXmlAttribute* maxTime = FindAttributeUpper(cadr, "MaxTime"))
        {
            frame.fMaxTime = FloatValue(maxTime);
        }
        frame.bRandomTime = frame.fMaxTime > 0.0f && frame.fMaxTime != frame.fMinTime;
        desc.listCadr.push_back(std::move(frame));
    }
    return true;
}

int32_t CModelAnimationManager::FindAnimation(const std::wstring& name)
{
    for (int32_t index : m_listUsedIndex)
    {
        if (m_listAnimation[static_cast<size_t>(index)].sName == name)
        {
            return index;
        }
    }
    return -1;
}

bool CModelAnimationManager::GetAnimation(const std::wstring& name, SInfoAnimModel** info, uint32_t flags)
{
    DeleteAnimation(info, 0);
    if (info == nullptr)
    {
        return false;
    }
    const int32_t index = FindAnimation(name);
    if (index == -1)
    {
        return false;
    }
    qorcore::CBaseRenderSystem* renderSystem = GetObjectRenderSystem();
    SAnimModelDesc& desc = m_listAnimation[static_cast<size_t>(index)];
    if (desc.iCountRef < 0)
    {
        QOR_LOG_ERROR("", L"GetAnimation. Invalid coutref animation.");
        return false;
    }

    auto record = std::make_unique<SInfoAnimModel>();
    record->listCadr.resize(desc.listCadr.size());
    for (size_t i = 0; i < desc.listCadr.size(); ++i)
    {
        const SCadrDesc& frame = desc.listCadr[i];
        SInfoCadr& target = record->listCadr[i];
        if (renderSystem != nullptr)
        {
            if (frame.iNumberModel < 0)
            {
                renderSystem->LoadMesh(frame.sFileModel, target.mesh, frame.sNameModel, flags);
            }
            else
            {
                renderSystem->LoadMesh(frame.sFileModel, target.mesh, frame.iNumberModel, flags);
            }
        }
        target.fMinTime = frame.fMinTime;
        target.fMaxTime = frame.fMaxTime;
        target.bRandomTime = frame.bRandomTime;
    }
    // A name too long for the record is cut; the cache and the holders keep the whole name.
    const size_t length = std::min(name.size(), kAnimationNameSize - 1);
    std::copy_n(name.begin(), length, record->szName);
    record->szName[length] = L'\0';
    record->iIndexAnimation = index;
    record->iCountPlay = 1;
    ++desc.iCountRef;
    *info = record.release();
    return true;
}

bool CModelAnimationManager::DeleteAnimation(SInfoAnimModel** info, int32_t remove)
{
    if (info == nullptr || *info == nullptr || (*info)->iIndexAnimation == -1)
    {
        return true;
    }
    SInfoAnimModel* record = *info;
    const int32_t index = record->iIndexAnimation;
    if (index < 0 || static_cast<size_t>(index) >= m_listAnimation.size() ||
        m_listAnimation[static_cast<size_t>(index)].iCountRef <= 0)
    {
        QOR_LOG_ERROR("", L"DeleteAnimation. Invalid id animation.");
        return false;
    }
    --m_listAnimation[static_cast<size_t>(index)].iCountRef;
    record->iIndexAnimation = -1;
    record->szName[0] = L'\0';
    for (SInfoCadr& frame : record->listCadr)
    {
        frame.mesh.Release(remove);
    }
    record->listCadr.clear();
    record->iCountPlay = 0;
    delete record;
    *info = nullptr;
    return true;
}

int32_t CModelAnimationManager::DeleteFreeAnimations()
{
    int32_t emptied = 0;
    for (size_t i = 0; i < m_listUsedIndex.size();)
    {
        const int32_t index = m_listUsedIndex[i];
        SAnimModelDesc& desc = m_listAnimation[static_cast<size_t>(index)];
        if (desc.iCountRef > 0)
        {
            ++i;
            continue;
        }
        if (desc.iCountRef < 0)
        {
            QOR_LOG_ERROR("", L"DeleteFreeAnimations. Invalid CountRef < 0");
        }
        desc.sName.clear();
        desc.listCadr.clear();
        desc.iCountRef = 0;
        m_listFreeIndex.push_back(index);
        m_listUsedIndex.erase(m_listUsedIndex.begin() + static_cast<std::ptrdiff_t>(i));
        ++emptied;
    }
    return emptied;
}

void CModelAnimationManager::Release()
{
    for (const SAnimModelDesc& desc : m_listAnimation)
    {
        if (desc.iCountRef > 0)
        {
            QOR_LOG_ERROR("", L"Release. Invalid CountRef > 0 NameAnimation = %ls", desc.sName.c_str());
        }
        else if (desc.iCountRef < 0)
        {
            QOR_LOG_ERROR("", L"Release. Invalid CountRef < 0 NameAnimation = %ls", desc.sName.c_str());
        }
    }
    m_listAnimation.clear();
    m_listFreeIndex.clear();
    m_listUsedIndex.clear();
}

} // namespace qorgame
