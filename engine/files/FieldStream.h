#pragma once
// Little-endian fields of the engine's and the game's binary formats (sound and scene caches, meshes, animation
// tracks, logic streams, saves), read and written one field at a time with explicit widths, never as a struct's
// memory. A reader works over an open engine file (from its position to its end) or over bytes in memory, and
// checks every field against the bytes that remain: a short or damaged input fails the read, never reads past
// the end, and a count is checked against what the remaining bytes could hold before anything is made from it.
// Failure is sticky: after the first failed read every later read fails too, so a caller may read a whole record
// and test once. Wide text is UTF-16LE on disk: characters above U+FFFF become surrogate pairs, and a pair read back
// becomes one character (a lone surrogate becomes U+FFFD). One object per thread.

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

namespace qorfile
{

class CBaseFile;

class CFieldReader
{
public:
    // Reads `file` from its current position to its end (nothing when the file cannot say where it is).
    explicit CFieldReader(CBaseFile& file);
    // Reads `size` bytes at `data`; the bytes stay the caller's and must outlive the reader.
    CFieldReader(const void* data, size_t size);

    bool ReadU8(uint8_t& value);
    // The numbers are read here, in the caller, and forced inline (the compiler otherwise keeps them as calls from
    // a record's long chain of reads): the record readers (the episode cache, saves) read one field at a time, and
    // a field in memory then costs a load.
    [[gnu::always_inline]] bool ReadU16(uint16_t& value) { return TakeLittleEndian(value); }
    [[gnu::always_inline]] bool ReadU32(uint32_t& value) { return TakeLittleEndian(value); }
    [[gnu::always_inline]] bool ReadI32(int32_t& value) { return TakeBits<uint32_t>(value); }
    [[gnu::always_inline]] bool ReadU64(uint64_t& value) { return TakeLittleEndian(value); }
    [[gnu::always_inline]] bool ReadI64(int64_t& value) { return TakeBits<uint64_t>(value); }
    [[gnu::always_inline]] bool ReadF32(float& value) { return TakeBits<uint32_t>(value); }
    [[gnu::always_inline]] bool ReadF64(double& value) { return TakeBits<uint64_t>(value); }
    // A byte: false for 0, true for anything else.
    bool ReadBool(bool& value);
    bool ReadBytes(void* out, size_t size);
    bool Skip(size_t size);

    // `units` UTF-16LE code units as wide text (the text's own terminator, if stored, is kept as a 0 character).
    bool ReadUtf16(std::wstring& text, size_t units);
    // As ReadUtf16, keeping at most `keepUnits` units: the rest is skipped so the next field is read where it is,
    // and a cut never keeps half of a surrogate pair. Either read leaves `text` as it was when it fails.
    bool ReadUtf16Cut(std::wstring& text, size_t units, size_t keepUnits);
    // The counted form of a text that ends at its first NUL: an int32 count of UTF-16 units (a negative one or more
    // than the remaining bytes hold fails) and the units, of which at most `keepUnits` are kept as ReadUtf16Cut
    // keeps them, the text ending before the first NUL kept.
    bool ReadCountedUtf16(std::wstring& text, size_t keepUnits);
    // An int32 count of items that each take at least `minItemBytes` bytes: false when it is negative or when the
    // remaining bytes cannot hold that many items, so nothing is ever reserved from a hostile count.
    bool ReadCount(int32_t& count, size_t minItemBytes)
    {
        int32_t value = 0;
        if (!ReadI32(value))
        {
            return false;
        }
        if (value < 0 || (minItemBytes > 0 && static_cast<uint64_t>(value) > m_remaining / minItemBytes))
        {
            m_failed = true;
            return false;
        }
        count = value;
        return true;
    }

    // The bytes not read yet.
    size_t Remaining() const { return m_remaining; }
    // The bytes read so far.
    uint64_t Consumed() const { return m_consumed; }
    bool Failed() const { return m_failed; }
    // Marks the read failed (a caller's own check of a value); every later read fails.
    void Fail() { m_failed = true; }

private:
    bool Take(void* out, size_t size);
    bool ReadUnits(std::wstring& text, size_t units, size_t keepUnits, bool toNul);

    // One little-endian unsigned number; bytes in memory are decoded where they lie.
    template <typename T> [[gnu::always_inline]] bool TakeLittleEndian(T& value)
    {
        uint8_t bytes[sizeof(T)];
        const uint8_t* from = bytes;
        if (m_file == nullptr && !m_failed && m_remaining >= sizeof(T))
        {
            from = m_data;
            m_data += sizeof(T);
            m_remaining -= sizeof(T);
            m_consumed += sizeof(T);
        }
        else if (!Take(bytes, sizeof bytes))
        {
            return false;
        }
        T number = 0;
        for (size_t i = sizeof(T); i > 0; --i)
        {
            number = static_cast<T>(number << 8 | from[i - 1]);
        }
        value = number;
        return true;
    }

    // A signed or floating-point field: the bits of the unsigned number of its width.
    template <typename Bits, typename T> [[gnu::always_inline]] bool TakeBits(T& value)
    {
        static_assert(sizeof(Bits) == sizeof(T));
        Bits bits = 0;
        if (!TakeLittleEndian(bits))
        {
            return false;
        }
        std::memcpy(&value, &bits, sizeof value);
        return true;
    }

    CBaseFile* m_file = nullptr;
    const uint8_t* m_data = nullptr;
    size_t m_remaining = 0;
    uint64_t m_consumed = 0;
    bool m_failed = false;
};

class CFieldWriter
{
public:
    // Collects the fields in memory (see Bytes).
    CFieldWriter();
    // Collects the fields in memory, in the room of `storage`, whose bytes are written over: a caller that writes
    // the same kind of record over and over keeps one buffer.
    explicit CFieldWriter(std::vector<uint8_t>&& storage);
    // Writes each field to `file` at its position as it comes.
    explicit CFieldWriter(CBaseFile& file);

    // The numbers are encoded here, in the caller, and forced inline (the compiler otherwise keeps them as calls
    // from a record's long chain of writes): the record writers (saves, the episode cache) write hundreds of
    // thousands of fields, and a field into memory then costs a store.
    [[gnu::always_inline]] bool WriteU8(uint8_t value) { return PutNumber(value); }
    [[gnu::always_inline]] bool WriteU16(uint16_t value) { return PutNumber(value); }
    [[gnu::always_inline]] bool WriteU32(uint32_t value) { return PutNumber(value); }
    [[gnu::always_inline]] bool WriteI32(int32_t value) { return PutNumber(static_cast<uint32_t>(value)); }
    [[gnu::always_inline]] bool WriteU64(uint64_t value) { return PutNumber(value); }
    [[gnu::always_inline]] bool WriteI64(int64_t value) { return PutNumber(static_cast<uint64_t>(value)); }
    [[gnu::always_inline]] bool WriteF32(float value)
    {
        uint32_t bits = 0;
        std::memcpy(&bits, &value, sizeof bits);
        return PutNumber(bits);
    }
    [[gnu::always_inline]] bool WriteF64(double value)
    {
        uint64_t bits = 0;
        std::memcpy(&bits, &value, sizeof bits);
        return PutNumber(bits);
    }
    [[gnu::always_inline]] bool WriteBool(bool value) { return PutNumber(static_cast<uint8_t>(value ? 1 : 0)); }
    bool WriteBytes(const void* data, size_t size);
    // The text's UTF-16LE units, no count and no terminator.
    bool WriteUtf16(const std::wstring& text);
    // The counted form of a text that ends at its first NUL: an int32 count of the UTF-16 units before the first
    // NUL character (of the whole text when it has none), then those units.
    bool WriteCountedUtf16(const std::wstring& text);

    // The bytes collected by a writer made without a file.
    const std::vector<uint8_t>& Bytes() const
    {
        m_bytes.resize(m_used);
        return m_bytes;
    }
    // Hands the collected bytes over; the writer is left empty.
    std::vector<uint8_t> TakeBytes();
    // The bytes written to the file, or collected in memory.
    uint64_t Written() const { return m_file != nullptr ? m_written : m_used; }
    // True once a write to the file came short; every later write fails.
    bool Failed() const { return m_failed; }

private:
    bool Put(const void* data, size_t size);
    // Room for `size` more bytes after the used ones, the buffer grown as a vector grows.
    [[gnu::always_inline]] uint8_t* Room(size_t size)
    {
        if (m_bytes.size() - m_used < size)
        {
            Grow(size);
        }
        return m_bytes.data() + m_used;
    }
    void Grow(size_t size);

    template <typename T> [[gnu::always_inline]] bool PutNumber(T value)
    {
        uint8_t bytes[sizeof(T)];
        for (size_t i = 0; i < sizeof(T); ++i)
        {
            bytes[i] = static_cast<uint8_t>(value >> (8 * i));
        }
        if (m_file != nullptr)
        {
            return Put(bytes, sizeof bytes);
        }
        // A write into memory cannot fail.
        std::memcpy(Room(sizeof bytes), bytes, sizeof bytes);
        m_used += sizeof bytes;
        return true;
    }

    CBaseFile* m_file = nullptr;
    // In memory the vector's length is the room taken: its first m_used bytes are the fields (Bytes trims it).
    mutable std::vector<uint8_t> m_bytes;
    size_t m_used = 0;
    // Written to the file.
    uint64_t m_written = 0;
    bool m_failed = false;
};

// The UTF-16 code units of `text` (two for a character above U+FFFF), and the text as those units.
size_t Utf16Length(const std::wstring& text);
std::u16string ToUtf16(const std::wstring& text);
// Wide text from UTF-16 units: pairs combined, a lone surrogate becomes U+FFFD.
std::wstring FromUtf16(const std::u16string& units);
// Orders two texts as their UTF-16 code units compare (not as wchar_t values do): the order that binary formats
// written on the original platform keep their map keys in. Usable as a map's comparison.
int CompareUtf16(const std::wstring& a, const std::wstring& b);
struct SUtf16Less
{
    bool operator()(const std::wstring& a, const std::wstring& b) const { return CompareUtf16(a, b) < 0; }
};

} // namespace qorfile
