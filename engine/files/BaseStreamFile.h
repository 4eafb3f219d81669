#pragma once
// A disk file read and written through the C library's streams.
//
// A file opened to be written anew (a mode whose stream letter is 'w') is written to a temporary file beside it
// (files/TemporaryFiles.h: a fresh name, created exclusively), synced and renamed over the target when it is closed,
// and the folder is then synced too, so a crash, a power loss or a failed write never leaves a truncated file: the
// old content stays until the new one is complete and in place for good. Appends go to the file itself.

#include <cstdio>

#include "files/BaseFile.h"

namespace qorfile
{

class CBaseStreamFile : public CBaseFile
{
public:
    CBaseStreamFile();
    ~CBaseStreamFile() override;

    static constexpr unsigned GetTypeStatic() { return FILE_TYPE_STREAM; }

    // The stream mode string for open-mode bits ("rb", "wb", "ab", "rb+", "a", "w+", ...).
    static std::string ModeString(unsigned mode);

    // Closes the file without putting what was written in place: a file being written anew is removed and its
    // target keeps its content, with no report (the caller knows why). Other files are closed as Close does.
    void Abandon();

protected:
    bool OpenPr(const wchar_t* path, unsigned mode) override;
    bool OpenPr(const char* path, unsigned mode) override;
    bool OpenWithResourcePr(void* resource, unsigned mode) override;
    int ClosePr() override;
    bool IsOpenPr() override;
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

    FILE* m_file = nullptr;
    uint32_t m_size = 0;
    bool m_isSizeValid = false;

private:
    // Opens m_fullName on the disk with the stream mode of m_openMode.
    bool OpenStreamPr();
    // Writes wide text: UTF-8 in text mode, UTF-16LE code units in binary mode. Returns the bytes written or -1.
    long WriteWideText(const std::wstring& text);
    void ReportWritten(unsigned long bytes);
    void NoteWrite(bool ok);

    std::string m_osPath;   // where the stream is, or will be renamed to
    std::string m_tempPath; // the temporary file while a replacement is written
    bool m_writeFailed = false;
};

} // namespace qorfile
