#include "theora/TheoraClipManager.h"

#include <algorithm>

#include "theora/TheoraColour.h"

namespace qorplatform
{

CTheoraClipManager::CTheoraClipManager(int queueLength, const std::atomic<bool>* lowPerformance)
    : m_queueLength(std::max(queueLength, 1)), m_pLowPerformance(lowPerformance)
{
    BuildTheoraColourTables();
}

CTheoraClipManager::~CTheoraClipManager() = default;

CTheoraClip* CTheoraClipManager::createVideoClip(std::unique_ptr<TheoraDataSource> source, int outputMode)
{
    if (!source)
    {
        return nullptr;
    }
    auto clip = std::make_unique<CTheoraClip>(std::move(source), outputMode, m_queueLength, m_pLowPerformance);
    if (!clip->IsValid())
    {
        return nullptr;
    }
    m_clips.push_back(std::move(clip));
    return m_clips.back().get();
}

void CTheoraClipManager::destroyVideoClip(CTheoraClip* clip)
{
    auto it = std::find_if(m_clips.begin(), m_clips.end(), [clip](const auto& c) { return c.get() == clip; });
    if (it != m_clips.end())
    {
        m_clips.erase(it);
    }
}

} // namespace qorplatform
