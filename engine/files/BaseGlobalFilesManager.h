#pragma once
// The one place where file objects are made: picks a creator for a name or resource, opens the file and keeps it
// listed until it is closed through the manager.

#include <list>
#include <memory>

#include "core/Mutex.h"
#include "files/BaseFile.h"
#include "files/CreaterFile.h"

namespace qorfile
{

class CCacheFilesOpenWriteToBuffer;

class CBaseGlobalFilesManager
{
public:
    using FilePtr = std::shared_ptr<CBaseFile>;

    CBaseGlobalFilesManager();
    CBaseGlobalFilesManager(const CBaseGlobalFilesManager&) = delete;
    CBaseGlobalFilesManager& operator=(const CBaseGlobalFilesManager&) = delete;
    virtual ~CBaseGlobalFilesManager();

    virtual FilePtr Open(unsigned type, const wchar_t* name, unsigned mode, unsigned long typeMask);
    virtual FilePtr Open(unsigned type, const char* name, unsigned mode, unsigned long typeMask);
    virtual FilePtr Open(const wchar_t* name, unsigned mode, unsigned long typeMask);
    virtual FilePtr Open(const char* name, unsigned mode, unsigned long typeMask);
    virtual FilePtr OpenWithResource(unsigned type, void* resource, unsigned mode);
    virtual FilePtr OpenWithResource(void* resource, unsigned mode);
    virtual unsigned GetTypeFileOpen(unsigned type, const wchar_t* name, unsigned mode, unsigned long typeMask);
    virtual unsigned GetTypeFileOpen(unsigned type, const char* name, unsigned mode, unsigned long typeMask);
    virtual unsigned GetTypeFileOpen(const wchar_t* name, unsigned mode, unsigned long typeMask);
    virtual unsigned GetTypeFileOpen(const char* name, unsigned mode, unsigned long typeMask);
    virtual unsigned GetTypeFileOpenWithResource(unsigned type, void* resource, unsigned mode);
    virtual unsigned GetTypeFileOpenWithResource(void* resource, unsigned mode);
    // Closes the file, drops it from the list and empties the caller's pointer. The flag changes nothing.
    virtual int Close(FilePtr& file, bool flag);
    virtual void ClearListCreaters();

    // Registers a creator at the front of the consulting order (and of the base kinds when `baseKind`).
    void RegisterCreater(const std::shared_ptr<CBaseCreaterFile>& creater, bool baseKind);
    size_t GetCountOpenFiles();

protected:
    virtual FilePtr CreateFilePr(unsigned type, void* resource, unsigned mode);
    virtual FilePtr CreateFilePr(void* resource, unsigned mode);
    virtual FilePtr CreateFilePr(unsigned type, const wchar_t* name, unsigned mode);
    virtual FilePtr CreateFilePr(unsigned type, const char* name, unsigned mode);
    virtual FilePtr CreateFilePr(const wchar_t* name, unsigned mode);
    virtual FilePtr CreateFilePr(const char* name, unsigned mode);
    virtual FilePtr OpenPr(unsigned type, const wchar_t* name, unsigned mode);
    virtual FilePtr OpenPr(unsigned type, const char* name, unsigned mode);
    virtual FilePtr OpenPr(const wchar_t* name, unsigned mode);
    virtual FilePtr OpenPr(const char* name, unsigned mode);
    virtual FilePtr OpenWithResourcePr(unsigned type, void* resource, unsigned mode);
    virtual FilePtr OpenWithResourcePr(void* resource, unsigned mode);
    virtual unsigned GetTypeFileOpenWithResourcePr(unsigned type, void* resource, unsigned mode);
    virtual unsigned GetTypeFileOpenWithResourcePr(void* resource, unsigned mode);
    virtual void AddFileToListOpenFilesPr(const FilePtr& file);
    virtual void DelFileFromListOpenFilesPr(const FilePtr& file);
    virtual int ClosePr(FilePtr& file, bool flag);

    std::list<std::shared_ptr<CBaseCreaterFile>> m_creaters;
    std::list<std::shared_ptr<CBaseCreaterFile>> m_baseCreaters;
    std::list<FilePtr> m_openFiles;
    qorcore::CMutex m_lock;

private:
    // Chooses a creator: without a type the first base kind; with an exact kind that kind; with variant bits
    // only, the variant over the first base kind that supports x.
    template <typename X>
    std::shared_ptr<CBaseCreaterFile> ChooseCreater(bool withType, unsigned type, X x, unsigned mode);
    template <typename Ch>
    FilePtr OpenNamed(bool withType, unsigned type, const Ch* name, unsigned mode, unsigned long typeMask);
    template <typename Ch> FilePtr OpenByName(bool withType, unsigned type, const Ch* name, unsigned mode, int line);
    FilePtr OpenByResource(bool withType, unsigned type, void* resource, unsigned mode, int line);
    template <typename Ch>
    unsigned TypeOfNamed(bool withType, unsigned type, const Ch* name, unsigned mode, unsigned long typeMask);
};

CBaseGlobalFilesManager* CGlobalFilesManagerGetInstance();
CBaseGlobalFilesManager* CGlobalFilesManagerGetInstance2();
void GlobalFilesManagerDestroy();

CCacheFilesOpenWriteToBuffer* CGlobalCacheFilesOpenWriteToBufferGetInstance();
CCacheFilesOpenWriteToBuffer* CGlobalCacheFilesOpenWriteToBufferGetInstance2();
void GlobalCacheFilesOpenWriteToBufferDestroy();

} // namespace qorfile
