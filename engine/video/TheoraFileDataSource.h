#pragma once
// The kit's data source over the engine's files: a clip is read through the files manager, so clips in data
// folders and in packs play alike. The file is opened for reading with every resource type and closed through the
// manager when the source goes.
//
// Used by the thread that decodes its clip (the video worker or the main thread); see VideoPlayer.h for what the
// files layer shares between threads.

#include <memory>
#include <string>

#include "files/BaseFile.h"
#include "theora/TheoraDataSource.h"

namespace qorvideo
{

class TheoraFileDataSource : public qorplatform::TheoraDataSource
{
public:
    explicit TheoraFileDataSource(const std::wstring& fileName);
    ~TheoraFileDataSource() override;

    // Whether the file opened; a source that did not open makes clip creation fail.
    bool IsOpen() const { return static_cast<bool>(m_pFile); }

    int read(void* buffer, int bytes) override;
    std::wstring repr() override { return m_name; }
    void seek(uint64_t position) override;
    uint64_t size() override { return m_size; }
    uint64_t tell() override;

private:
    std::wstring m_name;
    std::shared_ptr<qorfile::CBaseFile> m_pFile;
    uint64_t m_size = 0;
};

} // namespace qorvideo
