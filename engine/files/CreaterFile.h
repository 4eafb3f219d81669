#pragma once
// File creators: each stands for one file kind, knows whether it can handle a name or resource in a mode, and
// makes new objects of its kind.

#include <memory>

#include "files/BaseFile.h"
#include "files/BaseFileReadableFromBuffer.h"
#include "files/BaseFileWritableToBuffer.h"
#include "files/BaseStreamFile.h"
#include "files/BaseZipFile.h"
#include "files/ResourceAccess.h"

namespace qorfile
{

class CBaseCreaterFile
{
public:
    virtual std::shared_ptr<CBaseFile> Create() = 0;
    virtual bool IsSupported(const wchar_t* name, unsigned mode) = 0;
    virtual bool IsSupported(const char* name, unsigned mode) = 0;
    virtual bool IsSupported(void* resource, unsigned mode) = 0;
    virtual unsigned GetTypeFile() { return m_type; }

protected:
    explicit CBaseCreaterFile(uint32_t type) : m_type(type) {}
    virtual ~CBaseCreaterFile() = default;

    uint32_t m_type;
};

template <typename F> class CBaseCreaterFileT : public CBaseCreaterFile
{
public:
    using FileType = F;
    std::shared_ptr<CBaseFile> Create() override { return std::make_shared<F>(); }

protected:
    CBaseCreaterFileT() : CBaseCreaterFile(F::GetTypeStatic()) {}
    explicit CBaseCreaterFileT(uint32_t type) : CBaseCreaterFile(type) {}
};

// Disk streams handle every name and every resource.
class CCreaterStreamFile : public CBaseCreaterFileT<CBaseStreamFile>
{
public:
    CCreaterStreamFile() = default;
    bool IsSupported(const wchar_t*, unsigned) override { return true; }
    bool IsSupported(const char*, unsigned) override { return true; }
    bool IsSupported(void*, unsigned) override { return true; }

protected:
    explicit CCreaterStreamFile(uint32_t type) : CBaseCreaterFileT<CBaseStreamFile>(type) {}
};

// Zip members open only from a resource handle that lies in a pack, and only to be read.
class CCreaterZipFile : public CBaseCreaterFileT<CBaseZipFile>
{
public:
    CCreaterZipFile() = default;
    bool IsSupported(const wchar_t*, unsigned) override { return false; }
    bool IsSupported(const char*, unsigned) override { return false; }
    bool IsSupported(void* resource, unsigned mode) override
    {
        return !(mode & FILE_OPEN_WRITE) && (resource == nullptr || resources::IsResourceFilePack(resource));
    }

protected:
    explicit CCreaterZipFile(uint32_t type) : CBaseCreaterFileT<CBaseZipFile>(type) {}
};

// The read-from-buffer form of a base kind: read-only modes of what the base kind supports.
template <typename BaseCreater> class CCreaterFileReadableFromBufferT : public BaseCreater
{
public:
    using BaseFile = typename BaseCreater::FileType;
    using File = CBaseFileReadableFromBufferT<BaseFile>;

    CCreaterFileReadableFromBufferT() : BaseCreater(File::GetTypeStatic()) {}
    std::shared_ptr<CBaseFile> Create() override { return std::make_shared<File>(); }
    bool IsSupported(const wchar_t* name, unsigned mode) override
    {
        return (mode & 3) == 1 && BaseCreater::IsSupported(name, mode);
    }
    bool IsSupported(const char* name, unsigned mode) override
    {
        return (mode & 3) == 1 && BaseCreater::IsSupported(name, mode);
    }
    bool IsSupported(void* resource, unsigned mode) override
    {
        return (mode & 3) == 1 && BaseCreater::IsSupported(resource, mode);
    }
};

// The write-to-buffer form of a base kind: write-only modes of what the base kind supports.
template <typename BaseCreater> class CCreaterFileWritableToBufferT : public BaseCreater
{
public:
    using BaseFile = typename BaseCreater::FileType;
    using File = CBaseFileWritableToBufferT<BaseFile>;

    CCreaterFileWritableToBufferT() : BaseCreater(File::GetTypeStatic()) {}
    std::shared_ptr<CBaseFile> Create() override { return std::make_shared<File>(); }
    bool IsSupported(const wchar_t* name, unsigned mode) override
    {
        return (mode & 3) == 2 && BaseCreater::IsSupported(name, mode);
    }
    bool IsSupported(const char* name, unsigned mode) override
    {
        return (mode & 3) == 2 && BaseCreater::IsSupported(name, mode);
    }
    bool IsSupported(void* resource, unsigned mode) override
    {
        return (mode & 3) == 2 && BaseCreater::IsSupported(resource, mode);
    }
};

} // namespace qorfile
