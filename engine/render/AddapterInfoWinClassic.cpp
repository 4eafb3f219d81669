#include "render/AddapterInfoWinClassic.h"

#include <algorithm>
#include <list>
#include <vector>

#include "core/DebugLog.h"
#include "gpu/GpuDevice.h"

namespace qorcore
{

namespace
{
constexpr uint32_t kFirstRequest = 512;

// A mode counts with unspecified scaling, a whole refresh rate above 0 and a size.
bool Qualifies(const qorplatform::SGpuModeDesc& mode)
{
    return mode.scaling == qorplatform::kGpuModeScalingUnspecified && mode.refreshDenominator != 0 &&
           mode.refreshNumerator / mode.refreshDenominator != 0 && mode.width != 0 && mode.height != 0;
}

int32_t LandscapeWidth(const qorplatform::SGpuModeDesc& mode)
{
    return static_cast<int32_t>(std::max(mode.width, mode.height));
}

int32_t LandscapeHeight(const qorplatform::SGpuModeDesc& mode)
{
    return static_cast<int32_t>(std::min(mode.width, mode.height));
}

// Rates ascending, each once.
void AddRate(std::vector<uint32_t>& rates, uint32_t rate)
{
    auto it = std::lower_bound(rates.begin(), rates.end(), rate);
    if (it == rates.end() || *it != rate)
    {
        rates.insert(it, rate);
    }
}
} // namespace

CAddapterInfoWinClassic::~CAddapterInfoWinClassic()
{
    ReleaseOutput();
}

void CAddapterInfoWinClassic::ReleaseOutput()
{
    m_pOutput.reset();
    m_pAdapter.reset();
    m_pFactory = nullptr;
}

void CAddapterInfoWinClassic::Reset()
{
    // The list is rebuilt, not added to: a second enumeration must not repeat the sizes of the first.
    m_Modes.Zero();
    FindMode();
}

void CAddapterInfoWinClassic::FindMode()
{
    using namespace qorplatform;
    ReleaseOutput();
    m_pFactory = GetGpuPlatform();
    if (m_pFactory == nullptr || GpuFailed(m_pFactory->EnumAdapters(0, m_pAdapter)) || !m_pAdapter ||
        GpuFailed(m_pAdapter->EnumOutputs(0, m_pOutput)) || !m_pOutput)
    {
        return;
    }

    uint32_t count = kFirstRequest;
    std::vector<SGpuModeDesc> modes(count);
    GpuResult result =
        m_pOutput->GetDisplayModeList(EGpuFormat::B8G8R8A8Unorm, kGpuEnumModesScaling, count, modes.data());
    if (result == kGpuErrorMoreData)
    {
        result = m_pOutput->GetDisplayModeList(EGpuFormat::B8G8R8A8Unorm, kGpuEnumModesScaling, count, nullptr);
        if (GpuFailed(result))
        {
            return;
        }
        modes.resize(count);
        result = m_pOutput->GetDisplayModeList(EGpuFormat::B8G8R8A8Unorm, kGpuEnumModesScaling, count, modes.data());
    }
    // Modes that are not available now count as none.
    if (GpuFailed(result) || count == 0)
    {
        return;
    }
    modes.resize(std::min<size_t>(count, modes.size()));

    std::list<SGpuModeDesc> remaining(modes.begin(), modes.end());
    int32_t maxWidth = m_Modes.Max.iWidth;
    int32_t maxHeight = m_Modes.Max.iHeight;
    while (!remaining.empty())
    {
        const SGpuModeDesc first = remaining.front();
        remaining.pop_front();
        if (!Qualifies(first))
        {
            continue;
        }
        const int32_t width = LandscapeWidth(first);
        const int32_t height = LandscapeHeight(first);
        if (width == maxWidth)
        {
            maxHeight = std::max(maxHeight, height);
        }
        else if (width > maxWidth)
        {
            maxWidth = width;
            maxHeight = height;
        }

        SBackBufferFormatInfo entry(width, height);
        AddRate(entry.Values, first.refreshNumerator / first.refreshDenominator);
        for (auto it = remaining.begin(); it != remaining.end();)
        {
            if (!Qualifies(*it))
            {
                it = remaining.erase(it);
            }
            else if (LandscapeWidth(*it) == width && LandscapeHeight(*it) == height)
            {
                AddRate(entry.Values, it->refreshNumerator / it->refreshDenominator);
                it = remaining.erase(it);
            }
            else
            {
                ++it;
            }
        }

        std::vector<SBackBufferFormatInfo>& list = m_Modes.Modes;
        if (list.empty())
        {
            list.push_back(std::move(entry));
            continue;
        }
        const SBackBufferFormatInfo& last = list.back();
        if (width > last.iWidth || (width == last.iWidth && height > last.iHeight))
        {
            QOR_LOG_INFO("", L"Screen resolution w = %i h = %i", width, height);
            list.push_back(std::move(entry));
            continue;
        }
        auto place = std::find_if(list.begin(), list.end(),
                                  [width, height](const SBackBufferFormatInfo& e)
                                  { return e.iWidth > width || (e.iWidth == width && e.iHeight > height); });
        if (place != list.end())
        {
            QOR_LOG_INFO("", L"Screen resolution w = %i h = %i", width, height);
            list.insert(place, std::move(entry));
        }
    }
    m_Modes.Max.iWidth = maxWidth;
    m_Modes.Max.iHeight = maxHeight;
}

} // namespace qorcore
