#include "engine/zip/ZipRead.h"

#include <vector>

namespace qortest
{

namespace
{
std::string ReadCurrent(unzFile zip)
{
    if (unzOpenCurrentFile(zip) != UNZ_OK)
    {
        return "<error>";
    }
    std::string out;
    std::vector<char> buffer(4096);
    int r = 0;
    while ((r = unzReadCurrentFile(zip, buffer.data(), static_cast<unsigned>(buffer.size()))) > 0)
    {
        out.append(buffer.data(), static_cast<size_t>(r));
    }
    if (unzCloseCurrentFile(zip) != UNZ_OK || r < 0)
    {
        return "<error>";
    }
    return out;
}
} // namespace

std::string ReadZipMember(unzFile zip, const unz_file_pos& pos)
{
    unz_file_pos copy = pos;
    if (unzGoToFilePos(zip, &copy) != UNZ_OK)
    {
        return "<error>";
    }
    return ReadCurrent(zip);
}

std::string ReadAllZipMembers(unzFile zip)
{
    std::string out;
    for (int r = unzGoToFirstFile(zip); r == UNZ_OK; r = unzGoToNextFile(zip))
    {
        char name[1000];
        unz_file_info info{};
        if (unzGetCurrentFileInfo(zip, &info, name, sizeof(name), nullptr, 0, nullptr, 0) != UNZ_OK)
        {
            return out + "<error>";
        }
        out += std::string(name) + "=" + ReadCurrent(zip) + "\n";
    }
    return out;
}

} // namespace qortest
