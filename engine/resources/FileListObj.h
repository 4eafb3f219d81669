#pragma once
// One entry of a directory listing, as FileListNext hands it out.

#include <string>

namespace qor
{

template <typename Ch> struct CFileListObj
{
    bool m_isFile = false;
    std::basic_string<Ch> m_name;
};

} // namespace qor
