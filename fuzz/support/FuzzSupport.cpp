#include "support/FuzzSupport.h"

#include <clocale>
#include <cstdlib>
#include <filesystem>
#include <memory>

#include "core/DebugLog.h"
#include "files/BaseGlobalFilesManager.h"
#include "resources/BaseResourcesManager.h"
#include "support/TempDir.h"

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    std::setlocale(LC_CTYPE, "C.UTF-8");
    // Every report is still formatted (hostile names pass through the log's formatting too); printing them would
    // only slow the run. QOR_FUZZ_LOG=1 shows them when a finding is being read.
    qorcore::InitAllDebugSystemForConsole();
    const char* show = std::getenv("QOR_FUZZ_LOG");
    const bool print = show != nullptr && show[0] == '1';
    for (const char* tag : {"", "S", "V"})
    {
        if (std::shared_ptr<qorcore::CDebugSystem> system = qorcore::GetDebugSystem(tag))
        {
            system->SetOutputToConsole(print);
        }
    }
    return 0;
}

namespace qorfuzz
{

namespace
{
qortest::TempDir& Scratch()
{
    static qortest::TempDir dir;
    return dir;
}
} // namespace

const std::string& ScratchDir()
{
    return Scratch().Path();
}

std::string WriteScratch(const std::string& name, const std::string& bytes)
{
    const std::string path = Scratch() / name;
    std::error_code ignored;
    std::filesystem::create_directories(std::filesystem::path(path).parent_path(), ignored);
    return qortest::WriteFileBytes(path, bytes) ? path : std::string();
}

std::wstring ScratchPath(const std::string& name)
{
    return Scratch().Wide(name);
}

const char* SourceDir()
{
    return QOR_SOURCE_DIR;
}

void EndInput()
{
    qorfile::GlobalCacheFilesOpenWriteToBufferDestroy();
    qorfile::GlobalResourcesManagerDestroy();
    qorfile::GlobalFilesManagerDestroy();
}

uint8_t CInput::Byte()
{
    return m_pos < m_size ? m_data[m_pos++] : 0;
}

std::string CInput::Take(size_t count)
{
    const size_t n = count < Remaining() ? count : Remaining();
    std::string out(reinterpret_cast<const char*>(m_data + m_pos), n);
    m_pos += n;
    return out;
}

std::string CInput::Until(char separator)
{
    std::string out;
    while (m_pos < m_size)
    {
        const char c = static_cast<char>(m_data[m_pos++]);
        if (c == separator)
        {
            break;
        }
        out.push_back(c);
    }
    return out;
}

std::string CInput::Rest()
{
    return Take(Remaining());
}

} // namespace qorfuzz
