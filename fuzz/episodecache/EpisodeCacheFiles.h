#pragma once
// What the episodecache target and its seed maker share: a small episode (a top file, an include with two scenes
// and a region, a global region file) and the logic file listing it, written below the scratch folder's "data" with
// fixed modification times, so that a cache made from them by the seed maker passes the time checks of the target.

#include <utime.h>

#include <string>

#include "resources/BaseResourcesManager.h"
#include "support/FuzzSupport.h"

namespace qorfuzz
{

constexpr time_t kEpisodeCacheFileTime = 1700000000;

inline bool WriteEpisodeCacheFiles()
{
    const std::pair<const char*, const char*> files[] = {
        {"data/logic/logic.xml", "<Logic><Episodes><Episode Path=\"ep\\\" XML=\"top.xml\"/></Episodes></Logic>"},
        {"data/ep/top.xml",
         "<Episode Name=\"ep\"><End Value=\"2\"/><Actions><Action Name=\"t\" Ref=\"2\"><Open Type=\"Sadanie_simple\" "
         "par1=\"push\" par2=\"gem\" par_i1=\"3\"/><if Type=\"or\"><Visible Type=\"Obj\" par1=\"x\"/><Actions>"
         "<Run Type=\"Sound\" time=\"1\" time2=\"2\"/></Actions></if></Action><Action Name=\"z\" Ret=\"0\"/>"
         "</Actions><Level LoadFrom=\"ep\\\" File=\"inc.xml\"/><GlobalRegion File=\"ep\\glob.xml\"/></Episode>"},
        {"data/ep/inc.xml",
         "<E><Actions><Action Name=\"i\"><Add Type=\"InteractivePredmet\" par1=\"k\" par2=\"push\" par3=\"d\" "
         "par4=\"simple\"/></Action></Actions><Back Name=\"a\"><End Value=\"1\"/><Beg Value=\"1\"/><Actions>"
         "<Action Name=\"a1\"><Run Type=\"Sound\"/></Action></Actions><Region Name=\"r\"><End Value=\"1\"/>"
         "<Actions><Action Name=\"r1\"><Run Type=\"Sound\"/></Action></Actions></Region></Back>"
         "<Back Name=\"b\"/></E>"},
        {"data/ep/glob.xml", "<E><Region Name=\"g\"><End Value=\"1\"/><Actions><Action Name=\"g1\">"
                             "<Run Type=\"Sound\"/></Action></Actions></Region></E>"},
    };
    for (const auto& [name, text] : files)
    {
        const std::string path = WriteScratch(name, text);
        utimbuf times{kEpisodeCacheFileTime, kEpisodeCacheFileTime};
        if (path.empty() || utime(path.c_str(), &times) != 0)
        {
            return false;
        }
    }
    return true;
}

// The scratch data folder mounted and the per-user root at the scratch folder's "user".
inline void MountEpisodeCacheFiles()
{
    qorfile::CBaseResourcesManager* resources = qorfile::CGlobalResourcesManagerGetInstance();
    resources->PushFolderResources(ScratchPath("data").c_str(), qorfile::RESOURCE_ALL);
    resources->SetRootSavePath(ScratchPath("user").c_str());
}

} // namespace qorfuzz
