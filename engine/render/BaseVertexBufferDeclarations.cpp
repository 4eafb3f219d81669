// The vertex buffer manager's registry of vertex declarations by name, and the declaration bound for the next draw.

#include "core/DebugLog.h"
#include "core/Format.h"
#include "render/BaseVertexBufferManager.h"

namespace qorcore
{

int32_t CBaseVertexBufferManager::AddDeclaration(const std::wstring& name, CBaseVertexDeclaration* declaration)
{
    const int32_t id = static_cast<int32_t>(m_Declarations.size());
    SVertexDeclarationInfo info;
    info.Name = name;
    info.pDeclaration = declaration;
    m_Declarations.push_back(info);
    m_DeclarationMap.emplace(name, id);
    return id;
}

void CBaseVertexBufferManager::LinkBlendDeclarations()
{
    for (SVertexDeclarationInfo& info : m_Declarations)
    {
        auto it = m_DeclarationMap.find(info.Name + L"_Blend");
        info.pBlendDeclaration =
            it != m_DeclarationMap.end() ? m_Declarations[static_cast<size_t>(it->second)].pDeclaration : nullptr;
    }
}

int32_t CBaseVertexBufferManager::GetDeclarationID(const std::wstring& name)
{
    auto it = m_DeclarationMap.find(name);
    return it != m_DeclarationMap.end() ? it->second : -1;
}

bool CBaseVertexBufferManager::GetNameDeclaration(int32_t id, wchar_t* out, size_t size)
{
    if (id < 0 || static_cast<size_t>(id) >= m_Declarations.size())
    {
        QOR_LOG_WARNING("", L"CBaseVertexBufferManager::GetNameDeclaration. Invalid ID vertex declaration. ID = %i",
                        id);
        return false;
    }
    if (!out || size == 0)
    {
        return false;
    }
    CopyInto(out, size, m_Declarations[static_cast<size_t>(id)].Name.c_str());
    return true;
}

bool CBaseVertexBufferManager::BindDeclaration(int32_t id)
{
    if (id == m_iCurrentDeclaration)
    {
        return true;
    }
    if (id >= 0 && static_cast<size_t>(id) < m_Declarations.size())
    {
        m_iCurrentDeclaration = id;
        m_bChangeDeclaration = true;
        m_bChangeStreams = true;
        return true;
    }
    QOR_LOG_ERROR("", L"BindDeclaration. Invalid ID vertex declaration. ID = %i", id);
    return false;
}

} // namespace qorcore
