#pragma once
// A disk file that opens its stream at once but collects every write in memory and writes it out when closed.

#include "files/BaseStreamFile.h"
#include "files/WritableFileBuffer.h"

namespace qorfile
{

template <typename T> class CBaseFileWritableToBufferT;

template <> class CBaseFileWritableToBufferT<CBaseStreamFile> : public CWritableFileBuffer, public CBaseStreamFile
{
public:
    CBaseFileWritableToBufferT();
    ~CBaseFileWritableToBufferT() override;

    static constexpr unsigned GetTypeStatic() { return FILE_TYPE_STREAM | FILE_TYPE_WRITE_TO_BUFFER; }

    unsigned Write(const void* buffer, unsigned itemSize, unsigned count) override;
    int Seek(int64_t offset, unsigned origin) override;
    int64_t Tell() override;
    uint32_t Size() override;
    int Eof() override;
    int Print(const wchar_t* format, ...) override;
    int Print(const char* format, ...) override __attribute__((format(printf, 2, 3)));
    int PrintV(const wchar_t* format, va_list args) override;
    int PrintV(const char* format, va_list args) override;
    int Puts(const wchar_t* text) override;
    int Puts(const char* text) override;
    int Putc(wchar_t c) override;
    int Putc(int c) override;
    void Clear() override;

protected:
    bool OpenPr(const wchar_t* path, unsigned mode) override;
    bool OpenPr(const char* path, unsigned mode) override;
    bool OpenWithResourcePr(void* resource, unsigned mode) override;
    int ClosePr() override;
    unsigned ReadPr(void* buffer, unsigned itemSize, unsigned count) override;
    unsigned WritePr(const void* buffer, unsigned itemSize, unsigned count) override;
    int SeekPr(int64_t offset, unsigned origin) override;
    int64_t TellPr() override;
    uint32_t SizePr() override;
    int EofPr() override;
    int PrintVPr(const wchar_t* format, va_list args) override;
    int PrintVPr(const char* format, va_list args) override;
    int PutsPr(const wchar_t* text) override;
    int PutsPr(const char* text) override;
    int PutcPr(wchar_t c) override;
    int PutcPr(int c) override;
    wchar_t* GetsPr(wchar_t* buffer, int size) override;
    char* GetsPr(char* buffer, int size) override;
    int ErrorPr() override;
    void BeginCommitPr(int64_t size) override;
    void ResetCommitPr() override;

    // Writes the chain to the disk stream; false at the first failed write.
    virtual bool FlushPr();
    virtual void ClearBufferPr();

    bool m_isLoaded = false;

private:
    bool IsAppending() const;
    // The disk file's earlier content counts while an appending writer has not loaded it.
    uint64_t DiskPart();
    // Reads the disk file's content into a full sub-buffer at the front of the chain.
    bool LoadDiskContent(int64_t positionInLoaded);
};

} // namespace qorfile
