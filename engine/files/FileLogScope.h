#pragma once
// The default channel's file output is suspended while a file is opened (reports made during the lookup reach
// only the console), unless the open mode keeps the file log.

#include <memory>

#include "core/DebugLog.h"
#include "files/BaseFile.h"

namespace qorfile
{

inline std::unique_ptr<qorcore::CLockWriteFileLog> MakeFileLogScope(unsigned mode)
{
    if (mode & FILE_OPEN_KEEP_FILE_LOG)
    {
        return nullptr;
    }
    return std::make_unique<qorcore::CLockWriteFileLog>();
}

} // namespace qorfile
