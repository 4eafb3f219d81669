#pragma once
// The display modes of the primary output and the searches the game makes when it picks a window or
// full-screen size. The platform fills the list once, on the first search; the base only filters it.

#include <cstdint>
#include <vector>

// One concrete display mode.
struct SDisplayMode
{
    int32_t iWidth = 0;
    int32_t iHeight = 0;
    int32_t iRefreshRate = 0;
};

namespace qorcore
{

// One display size with its values (in the adapter's list: refresh rates in whole hertz, ascending).
struct SBackBufferFormatInfo
{
    int32_t iWidth = 0;
    int32_t iHeight = 0;
    std::vector<uint32_t> Values;

    SBackBufferFormatInfo() { Values.reserve(50); }
    SBackBufferFormatInfo(int32_t width, int32_t height) : iWidth(width), iHeight(height) { Values.reserve(50); }
};

// A list of sizes; in the adapter's own list sorted by width, then height, with the largest size beside it.
struct SDisplayModes
{
    std::vector<SBackBufferFormatInfo> Modes;
    SBackBufferFormatInfo Max;

    SDisplayModes() { Modes.reserve(50); }
    void Zero()
    {
        Modes.clear();
        Max.iWidth = 0;
        Max.iHeight = 0;
        Max.Values.clear();
    }
};

// The search parameters.
struct SFindModeParams
{
    // Which values of each size are kept: 0 all, 1 the last (highest), 2 the two last; any other value none.
    int32_t iRefreshSelection = 0;
    // Not read by the search.
    int32_t iFormat = 0;
    int32_t iMinWidth = 0;
    // 0 for no limit.
    int32_t iMaxWidth = 0;
    int32_t iMinHeight = 0;
    // 0 for no limit.
    int32_t iMaxHeight = 0;
    // Keep only sizes of aspect 4:3 (or 3:4).
    bool bFourToThree = false;
};

class CBaseAddapterInfo
{
public:
    CBaseAddapterInfo() = default;
    CBaseAddapterInfo(const CBaseAddapterInfo&) = default;
    CBaseAddapterInfo& operator=(const CBaseAddapterInfo&) = default;

    // A new list of the sizes that pass the parameters; the caller gives it back through ReleaseMode.
    virtual SDisplayModes* FindMode(const SFindModeParams& params);
    // The platform's enumeration of the output's modes into the list.
    virtual void FindMode() = 0;
    virtual bool IsFindMode(const SDisplayMode& mode);
    virtual SBackBufferFormatInfo GetMaxMode();
    virtual void ReleaseMode(SDisplayModes** modes);
    // The platform enumerates again.
    virtual void Reset() = 0;
    virtual ~CBaseAddapterInfo() = default;

    const SDisplayModes& GetModes() const { return m_Modes; }
    bool IsEnumerated() const { return m_bEnumerated; }

protected:
    SDisplayModes m_Modes;
    bool m_bEnumerated = false;
};

} // namespace qorcore
