#include "video/TheoraFileDataSource.h"

#include "files/BaseGlobalFilesManager.h"

namespace qorvideo
{

TheoraFileDataSource::TheoraFileDataSource(const std::wstring& fileName) : m_name(fileName)
{
    m_pFile = qorfile::CGlobalFilesManagerGetInstance()->Open(fileName.c_str(), qorfile::FILE_OPEN_READ,
                                                              qorfile::RESOURCE_TYPE_ALL);
    if (m_pFile)
    {
        m_pFile->Seek(0, 2);
        const int64_t end = m_pFile->Tell();
        m_size = end > 0 ? static_cast<uint64_t>(end) : 0;
        m_pFile->Seek(0, 0);
    }
}

TheoraFileDataSource::~TheoraFileDataSource()
{
    if (m_pFile)
    {
        qorfile::CGlobalFilesManagerGetInstance()->Close(m_pFile, false);
    }
}

int TheoraFileDataSource::read(void* buffer, int bytes)
{
    if (!m_pFile || buffer == nullptr || bytes <= 0)
    {
        return 0;
    }
    return static_cast<int>(m_pFile->Read(buffer, 1, static_cast<unsigned>(bytes)));
}

void TheoraFileDataSource::seek(uint64_t position)
{
    if (m_pFile)
    {
        m_pFile->Seek(static_cast<int64_t>(position), 0);
    }
}

uint64_t TheoraFileDataSource::tell()
{
    if (!m_pFile)
    {
        return 0;
    }
    const int64_t position = m_pFile->Tell();
    return position > 0 ? static_cast<uint64_t>(position) : 0;
}

} // namespace qorvideo
