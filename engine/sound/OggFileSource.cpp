#include "sound/OggFileSource.h"

#include "files/BaseGlobalFilesManager.h"

namespace qorsound
{

namespace
{
using FileHolder = std::shared_ptr<qorfile::CBaseFile>;

size_t ReadFile(void* buffer, size_t size, size_t count, void* source)
{
    FileHolder* file = static_cast<FileHolder*>(source);
    if (file == nullptr || !*file || size == 0)
    {
        return 0;
    }
    return (*file)->Read(buffer, static_cast<unsigned>(size), static_cast<unsigned>(count));
}

int SeekFile(void* source, int64_t offset, int origin)
{
    FileHolder* file = static_cast<FileHolder*>(source);
    if (file == nullptr || !*file)
    {
        return -1;
    }
    return (*file)->Seek(offset, static_cast<unsigned>(origin)) == 0 ? 0 : -1;
}

long TellFile(void* source)
{
    FileHolder* file = static_cast<FileHolder*>(source);
    if (file == nullptr || !*file)
    {
        return 0;
    }
    return static_cast<long>((*file)->Tell());
}

int CloseFile(void* source)
{
    FileHolder* file = static_cast<FileHolder*>(source);
    if (file != nullptr && *file)
    {
        qorfile::CGlobalFilesManagerGetInstance()->Close(*file, false);
    }
    return 0;
}

const qorplatform::SVorbisCallbacks g_callbacks{&ReadFile, &SeekFile, &CloseFile, &TellFile};
} // namespace

const qorplatform::SVorbisCallbacks& GetOggFileCallbacks()
{
    return g_callbacks;
}

long DecodeOggStep(qorplatform::CVorbisDecoder& decoder, char* buffer, int length,
                   const qorplatform::SVorbisInfo& format, bool& formatChanged)
{
    formatChanged = false;
    int holes = 0;
    for (;;)
    {
        qorplatform::SVorbisInfo link;
        long got = decoder.Read(buffer, length, &link);
        if (got > 0 && (link.channels != format.channels || link.rate != format.rate))
        {
            formatChanged = true;
            return 0;
        }
        if (got != qorplatform::kVorbisHole)
        {
            return got;
        }
        if (++holes > kMaxHolesInRow)
        {
            return got;
        }
    }
}

qorplatform::SAudioFormat MakePcmFormat(const qorplatform::SVorbisInfo& info)
{
    qorplatform::SAudioFormat format;
    format.formatTag = qorplatform::kAudioFormatPcm;
    format.channels = static_cast<uint16_t>(info.channels);
    format.samplesPerSec = static_cast<uint32_t>(info.rate);
    format.avgBytesPerSec = static_cast<uint32_t>(info.channels * info.rate * 2);
    format.blockAlign = static_cast<uint16_t>(info.channels * 2);
    format.bitsPerSample = 16;
    format.extraSize = 18;
    return format;
}

} // namespace qorsound
