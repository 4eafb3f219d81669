#pragma once
// A block of bytes read as a file, whose memory a loader may also take directly and parse in place.

#include <cstdint>
#include <memory>
#include <vector>

namespace qorfile
{

class CReadableFileBuffer
{
public:
    CReadableFileBuffer();
    CReadableFileBuffer(const CReadableFileBuffer&) = delete;
    CReadableFileBuffer& operator=(const CReadableFileBuffer&) = delete;

    // Whole items copied; the bytes of a last partial item are copied too.
    virtual unsigned Read(void* buffer, unsigned itemSize, unsigned count);
    virtual uint32_t Size();
    virtual int Eof();
    // Origin 0 from the start, 1 from the position, 2 back from the end; the position stays within the data.
    virtual int Seek(int64_t offset, unsigned origin);
    virtual int64_t Tell();
    // Hands out the memory itself. Locked memory stays valid until its Unlock, also when the file is closed
    // meanwhile.
    virtual bool Lock(void** data);
    virtual bool Unlock(void* data);
    virtual ~CReadableFileBuffer();

protected:
    virtual void ClearPr();
    // Takes `size` bytes of fresh memory for the content (null when it cannot be had).
    uint8_t* AllocatePr(uint32_t size);

    uint32_t m_size = 0;
    int64_t m_position = 0;
    uint8_t* m_data = nullptr;
    int32_t m_lockCount = 0;

private:
    // Memory that was still locked when the content was cleared, with its outstanding lock count.
    struct SRetired
    {
        std::unique_ptr<uint8_t[]> data;
        int32_t locks;
    };
    std::unique_ptr<uint8_t[]> m_owned;
    std::vector<SRetired> m_retired;
};

} // namespace qorfile
