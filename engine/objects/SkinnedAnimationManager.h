#pragma once
// The engine-wide cache of skinned animation tracks: binary files of per-node transform tracks, each loaded once
// and shared under one or more animation names. Callers get the parsed data (AnimationList) by animation name and
// give their claim back by name; the cache keeps ownership. The singleton is made by its first accessor call and
// deleted by GlobalSkinnedAnimationManagerDestroy. Main thread.
//
// The track file, little-endian, read whole into memory: first frame, end frame (the tracks cover frames first up
// to but not including end), two values kept as they are, the signed track count, then per track a 32-bit node id
// and (end - first) 4x4 matrices of 16 floats. A file is refused, with a logged error, when it is shorter than its
// 20-byte header, when the end frame lies before the first, when the track count is negative or when the tracks do
// not fit in the file.

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "core/QorMath.h"

namespace qorgame
{

// Size of the track file's header.
constexpr uint32_t kSkinnedHeaderSize = 20;

struct SNodeTrack
{
    // iFrameEnd - iFrameFirst.
    uint32_t iCountFrames = 0;
    std::unique_ptr<qormath::Mat4<float>[]> pMatrices;
    int32_t iIdNode = 0;
};

// One parsed track file.
struct AnimationList
{
    int32_t iValue0 = 0;
    int32_t iValue1 = 0;
    uint32_t iFrameFirst = 0;
    uint32_t iFrameEnd = 0;
    std::vector<SNodeTrack> listTrack;
};

struct SSkinnedAnimDesc
{
    int32_t iIndexFile = -1;
    // GetAnimation calls not yet matched by DeleteAnimation.
    int32_t iCountRef = 0;
};

class CSkinnedAnimationManager
{
public:
    // One loaded file.
    struct SInfoNode
    {
        std::unique_ptr<AnimationList> pList;
        // The file's full path.
        std::wstring sFileName;
        // 1 when loaded, plus one per GetAnimation.
        int32_t iCountRef = 0;
    };

    CSkinnedAnimationManager();
    CSkinnedAnimationManager(const CSkinnedAnimationManager&) = delete;
    CSkinnedAnimationManager& operator=(const CSkinnedAnimationManager&) = delete;

protected:
    // Reads and checks the file (an animation resource read whole into memory); false with a logged error.
    virtual bool LoadDataFromFile(const std::wstring& fullPath, SInfoNode** node);
    // Frees the tracks' matrices; true.
    virtual bool DeleteSAnimationList(SInfoNode* node);

public:
    // Release ().
    virtual ~CSkinnedAnimationManager();
    // Registers the animation name under the file, loading the file when no name refers to it yet. False (logged)
    // for an empty file name, a null animation name, a file that is not found or not loaded, or a name already
    // registered under another file.
    virtual bool LoadAnimation(const wchar_t* fileName, const wchar_t* nameAnimation);
    // The shared tracks with one more claim; null (logged) for an unknown name or a deleted file.
    virtual AnimationList* GetAnimation(const wchar_t* nameAnimation);
    // Gives one claim back; with deleteFile and no claim left, frees the file (other names of that file then fail
    // in GetAnimation). True for an unknown name.
    virtual bool DeleteAnimation(const wchar_t* nameAnimation, bool deleteFile);
    // Forgets every name nobody claims (files stay loaded); true.
    virtual bool DeleteAnimationWithCountRefZero();
    // Frees everything; claims still held are logged.
    virtual void Release();

    size_t GetCountAnimations() const { return m_mapAnimation.size(); }

protected:
    std::map<std::wstring, SSkinnedAnimDesc> m_mapAnimation;
    std::map<std::wstring, int32_t> m_mapFileFullName;
    std::map<std::wstring, int32_t> m_mapFileName;
    std::vector<std::unique_ptr<SInfoNode>> m_listNode;

private:
    // The GetAnimation claims that the names of file `index` hold; a file's count never falls below them.
    int32_t ClaimsOnFile(int32_t index) const;
    // The file's full path among the animation resources; empty when it is not found.
    static std::wstring FindFullPath(const std::wstring& fileName);
};

CSkinnedAnimationManager* CGlobalSkinnedAnimationManagerGetInstance();
// Deletes the singleton (its destructor runs Release); a second call does nothing.
void GlobalSkinnedAnimationManagerDestroy();

} // namespace qorgame
