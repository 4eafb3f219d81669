#include "render/BaseAddapterInfo.h"

#include <utility>

namespace qorcore
{

namespace
{
bool IsFourToThree(int32_t width, int32_t height)
{
    // Integer division, as the mode search always did: 1281 x 961 still counts as 4:3.
    if (width > height)
    {
        return width / 4 == height / 3;
    }
    return width / 3 == height / 4;
}
} // namespace

SDisplayModes* CBaseAddapterInfo::FindMode(const SFindModeParams& params)
{
    if (!m_bEnumerated)
    {
        m_bEnumerated = true;
        FindMode();
    }
    SDisplayModes* result = new SDisplayModes();
    for (const SBackBufferFormatInfo& e : m_Modes.Modes)
    {
        if (e.iWidth < params.iMinWidth || (params.iMaxWidth != 0 && e.iWidth > params.iMaxWidth))
        {
            continue;
        }
        if (e.iHeight < params.iMinHeight || (params.iMaxHeight != 0 && e.iHeight > params.iMaxHeight))
        {
            continue;
        }
        if (params.bFourToThree && !IsFourToThree(e.iWidth, e.iHeight))
        {
            continue;
        }
        SBackBufferFormatInfo size(e.iWidth, e.iHeight);
        switch (params.iRefreshSelection)
        {
            case 0:
                size.Values = e.Values;
                break;
            case 1:
                if (!e.Values.empty())
                {
                    size.Values.push_back(e.Values.back());
                }
                break;
            case 2:
                if (e.Values.size() >= 2)
                {
                    size.Values.push_back(e.Values[e.Values.size() - 2]);
                }
                if (!e.Values.empty())
                {
                    size.Values.push_back(e.Values.back());
                }
                break;
            default:
                break;
        }
        result->Modes.push_back(std::move(size));
    }
    return result;
}

bool CBaseAddapterInfo::IsFindMode(const SDisplayMode& mode)
{
    for (const SBackBufferFormatInfo& e : m_Modes.Modes)
    {
        if (e.iWidth == mode.iWidth && e.iHeight == mode.iHeight)
        {
            for (uint32_t value : e.Values)
            {
                if (static_cast<int64_t>(value) == mode.iRefreshRate)
                {
                    return true;
                }
            }
            return false;
        }
    }
    return false;
}

SBackBufferFormatInfo CBaseAddapterInfo::GetMaxMode()
{
    return m_Modes.Max;
}

void CBaseAddapterInfo::ReleaseMode(SDisplayModes** modes)
{
    if (!modes || !*modes)
    {
        return;
    }
    delete *modes;
    *modes = nullptr;
}

} // namespace qorcore
