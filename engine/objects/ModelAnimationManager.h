#pragma once
// The engine-wide cache of frame animations read from an animations XML: each animation is a named list of frames,
// every frame a model of a mesh file shown for a fixed or a random time. Objects ask for an animation by name and
// receive a record of their own (SInfoAnimModel) with the frame meshes loaded; they hand it back when done, and the
// cache counts the records it handed out per animation. Definitions stay until DeleteFreeAnimations or Release.
// The singleton is made by its first accessor call and deleted by GlobalModelAnimationManagerDestroy. Main thread.
//
// The XML: the document's first element (any name) holds "Animation" elements ("Name" required, "FileModel" the
// frames' default mesh file), each holding "Cadr" elements ("FileModel", "NumberModel" (default -1), "NameModel"
// read when the number is absent or negative, "MinTime" and "MaxTime" in seconds, default 0). Names of elements
// and attributes match in any letter case.

#include <cstdint>
#include <string>
#include <vector>

#include "mesh/Mesh.h"

class TiXmlElement;

namespace qorgame
{

// Room for an animation's name in the records handed out, terminator included; longer names are cut.
constexpr size_t kAnimationNameSize = 260;

// One frame as the XML describes it.
struct SCadrDesc
{
    std::wstring sFileModel;
    // Used when iNumberModel is negative.
    std::wstring sNameModel;
    int32_t iNumberModel = -1;
    float fMinTime = 0.0f;
    float fMaxTime = 0.0f;
    // fMaxTime above 0 and different from fMinTime.
    bool bRandomTime = false;
};

// One animation as the XML describes it; its position in the cache's table is its index.
struct SAnimModelDesc
{
    // Compared exactly (letter case counts).
    std::wstring sName;
    std::vector<SCadrDesc> listCadr;
    // Records handed out and not yet handed back.
    int32_t iCountRef = 0;
};

// One frame of a handed-out record: its own mesh handle and its display times.
struct SInfoCadr
{
    qorcore::CMesh mesh;
    float fMinTime = 0.0f;
    float fMaxTime = 0.0f;
    bool bRandomTime = false;
};

// What an object receives; owned by it until it hands it back with DeleteAnimation.
struct SInfoAnimModel
{
    wchar_t szName[kAnimationNameSize] = {};
    std::vector<SInfoCadr> listCadr;
    // 1 when handed out, 0 when taken back; otherwise the holder's (the animated model counts queued plays in it).
    int32_t iCountPlay = 0;
    // The animation's index in the cache; -1 once handed back.
    int32_t iIndexAnimation = -1;
    // The holder's (the animated model's pending deletion); the cache does not read it.
    int32_t iStateDelete = 0;
};

class CModelAnimationManager
{
public:
    CModelAnimationManager();
    // Copies duplicate the three tables.
    CModelAnimationManager(const CModelAnimationManager&) = default;
    CModelAnimationManager& operator=(const CModelAnimationManager&) = default;

    // Loads the document and adds every "Animation" child of its first element (their own results ignored). False
    // with "LoadAnimations. No load file xml %s" or "LoadAnimations. No find rot element".
    virtual bool LoadAnimations(const wchar_t* path);
    // Adds one animation; true also when the name is already defined (the first definition wins). False with an
    // error for a null element or an element without "Name". Frames without a mesh file, or with neither a
    // non-negative number nor a model name, are skipped.
    virtual bool LoadAnimation(TiXmlElement* element);
    // Empties every animation that no record refers to; the number emptied.
    virtual int32_t DeleteFreeAnimations();
    // Empties everything; counts still above 0 (or below) are logged. Records handed out stay with their owners.
    virtual void Release();
    virtual ~CModelAnimationManager();
    // The animation's index, -1 when no defined animation has that name.
    virtual int32_t FindAnimation(const std::wstring& name);
    // Hands back what *info holds, then makes a new record with the frame meshes loaded with the flags (a frame
    // whose model does not load keeps an empty mesh). False for an unknown name.
    virtual bool GetAnimation(const std::wstring& name, SInfoAnimModel** info, uint32_t flags);
    // Takes a record back (its meshes released with the remove flag) and nulls *info. True for a null record or
    // one already handed back; false with "DeleteAnimation. Invalid id animation." when the cache does not count
    // it (the record then stays with the caller).
    virtual bool DeleteAnimation(SInfoAnimModel** info, int32_t remove);

    // For tests and tools: the definition at an index (null outside the table).
    const SAnimModelDesc* GetDesc(int32_t index) const;

protected:
    std::vector<SAnimModelDesc> m_listAnimation;
    std::vector<int32_t> m_listFreeIndex;
    std::vector<int32_t> m_listUsedIndex;
};

CModelAnimationManager* CGlobalModelAnimationManagerGetInstance();
// Deletes the singleton (its destructor runs Release); a second call does nothing.
void GlobalModelAnimationManagerDestroy();

} // namespace qorgame
