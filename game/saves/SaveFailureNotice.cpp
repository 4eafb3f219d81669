#include "saves/SaveFailureNotice.h"

#include <cerrno>

namespace qorgame
{

namespace
{
SaveFailureNotice g_Notice = nullptr;
// A failure was told since the last save that succeeded.
bool g_Told = false;
} // namespace

ESaveFailure SaveFailureOf(int error)
{
    switch (error)
    {
        case ENOSPC:
        case EDQUOT:
            return ESaveFailure::DiskFull;
        case EACCES:
        case EPERM:
            return ESaveFailure::NoRights;
        case EROFS:
            return ESaveFailure::ReadOnly;
        default:
            return ESaveFailure::Other;
    }
}

void SetSaveFailureNotice(SaveFailureNotice notice)
{
    g_Notice = notice;
    g_Told = false;
}

void TellSaveFailure(int error)
{
    if (g_Told || g_Notice == nullptr)
    {
        return;
    }
    g_Told = true;
    g_Notice(SaveFailureOf(error));
}

void NoteSaveSucceeded()
{
    g_Told = false;
}

} // namespace qorgame
