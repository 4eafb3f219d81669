#include "mesh/SubMesh.h"

namespace qorcore
{

CSubMesh::CSubMesh(const CSubMesh& other)
    : m_listStreamInFile(other.m_listStreamInFile), m_Material(other.m_Material), m_iCountVertex(other.m_iCountVertex),
      m_iCountPrimitive(other.m_iCountPrimitive), m_listVertexBuffer(other.m_listVertexBuffer)
{
    if (m_iCountVertex != 0)
    {
        m_pVertexValues = other.m_pVertexValues;
        if (other.m_pVertexValuesInFile)
        {
            m_pVertexValuesInFile = std::make_unique<SMeshStreamInFile>(*other.m_pVertexValuesInFile);
        }
    }
}

CSubMesh& CSubMesh::operator=(const CSubMesh& other)
{
    if (this == &other)
    {
        return *this;
    }
    m_Material = other.m_Material;
    m_listVertexBuffer.resize(other.m_listVertexBuffer.size());
    for (size_t i = 0; i < other.m_listVertexBuffer.size(); ++i)
    {
        m_listVertexBuffer[i] = other.m_listVertexBuffer[i];
    }
    m_iCountVertex = other.m_iCountVertex;
    m_iCountPrimitive = other.m_iCountPrimitive;
    m_listStreamInFile = other.m_listStreamInFile;
    m_pVertexValues.clear();
    m_pVertexValuesInFile.reset();
    if (m_iCountVertex != 0)
    {
        m_pVertexValues = other.m_pVertexValues;
        if (other.m_pVertexValuesInFile)
        {
            m_pVertexValuesInFile = std::make_unique<SMeshStreamInFile>(*other.m_pVertexValuesInFile);
        }
    }
    return *this;
}

CSubMesh::~CSubMesh()
{
    Release();
}

void CSubMesh::Clone(const CSubMesh& source, uint32_t flags)
{
    if (this == &source)
    {
        return;
    }
    Release();
    m_iCountPrimitive = source.m_iCountPrimitive;
    m_Material.Clone(source.m_Material, flags);
    m_listStreamInFile = source.m_listStreamInFile;
    if ((flags & SUBMESH_CLONE_BUFFERS) != 0)
    {
        m_listVertexBuffer.resize(source.m_listVertexBuffer.size());
        for (size_t i = 0; i < source.m_listVertexBuffer.size(); ++i)
        {
            m_listVertexBuffer[i].Clone(source.m_listVertexBuffer[i]);
        }
    }
    else
    {
        m_listVertexBuffer = source.m_listVertexBuffer;
    }
    m_iCountVertex = source.m_iCountVertex;
}

bool CSubMesh::Release()
{
    m_Material.m_listTexture.clear();
    m_listVertexBuffer.clear();
    m_listStreamInFile.clear();
    m_pVertexValues.clear();
    m_pVertexValuesInFile.reset();
    return true;
}

uint32_t CSubMesh::GetStride() const
{
    if (m_iCountVertex == 0 || m_listVertexBuffer.empty() || !m_listVertexBuffer[0].GetVertexBufferManager())
    {
        return 0;
    }
    return m_listVertexBuffer[0].GetSizeElement();
}

void CSubMesh::PushVertexBuffer(const CVertexBuffer& buffer)
{
    m_listVertexBuffer.push_back(buffer);
}

} // namespace qorcore
