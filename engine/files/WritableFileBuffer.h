#pragma once
// A growing chain of sub-buffers that collects writes, with a position that can move over what was written.
// Written bytes never move: a write that does not fit continues in the next sub-buffer.

#include <cstdarg>
#include <cstdint>
#include <memory>
#include <vector>

namespace qorfile
{

class CWritableFileBuffer
{
public:
    struct SBufferElement
    {
        explicit SBufferElement(uint32_t capacity);
        virtual ~SBufferElement() = default;
        uint32_t Used() const { return m_capacity - m_unused; }

        // capacity + 1 bytes: the extra byte takes a terminating zero when the sub-buffer is written as text.
        std::unique_ptr<uint8_t[]> m_data;
        int64_t m_position = 0;
        uint32_t m_unused;
        uint32_t m_capacity;
    };

    static constexpr uint32_t kMaxSubBuffer = 0x400000;

    explicit CWritableFileBuffer(uint32_t subBufferSize);
    CWritableFileBuffer(const CWritableFileBuffer&) = delete;
    CWritableFileBuffer& operator=(const CWritableFileBuffer&) = delete;

    virtual unsigned Write(const void* buffer, unsigned itemSize, unsigned count);
    virtual void Clear();
    virtual uint32_t Size();
    virtual unsigned GetCountSubBuffers();
    virtual int Print(const wchar_t* format, ...);
    virtual int Print(const char* format, ...) __attribute__((format(printf, 2, 3)));
    virtual int PrintV(const wchar_t* format, va_list args);
    virtual int PrintV(const char* format, va_list args);
    virtual int Puts(const wchar_t* text);
    virtual int Puts(const char* text);
    virtual int Putc(wchar_t c);
    virtual int Putc(int c);
    virtual int Seek(int64_t offset, unsigned origin);
    virtual int64_t Tell();
    virtual int Eof();
    virtual ~CWritableFileBuffer();

protected:
    // The text's bytes without the terminator; returns their number.
    virtual unsigned Write(const char* text);

    // Copies n bytes at the current position; `hint` sizes a new sub-buffer.
    void CopyIntoChain(const uint8_t* bytes, uint64_t n, uint64_t hint);
    void DropChain();
    uint64_t ChainSize() const;

    uint32_t m_current = 0;
    uint32_t m_subBufferSize;
    std::vector<std::shared_ptr<SBufferElement>> m_subBuffers;
};

} // namespace qorfile
