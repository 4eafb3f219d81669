#pragma once
// The report sequence of DebugLog.h with a fixed source name and a fixed line, for reports whose place the logs give
// as a file and line of their own rather than the compiling file's.

#include "core/DebugLog.h"

#define QOR_LOG_REPORT_AT(kind, tag, source, line, ...)                                                                \
    do                                                                                                                 \
    {                                                                                                                  \
        qorcore::LockDebugLog(tag);                                                                                    \
        qorcore::InitError(tag, __VA_ARGS__);                                                                          \
        qorcore::ErrorAddFileAndLine(tag, source, line);                                                               \
        qorcore::AddDebug##kind(tag);                                                                                  \
        qorcore::UnlockDebugLog(tag);                                                                                  \
    } while (0)

#define QOR_LOG_ERROR_AT(tag, source, line, ...) QOR_LOG_REPORT_AT(Error, tag, source, line, __VA_ARGS__)
#define QOR_LOG_WARNING_AT(tag, source, line, ...) QOR_LOG_REPORT_AT(Warning, tag, source, line, __VA_ARGS__)
