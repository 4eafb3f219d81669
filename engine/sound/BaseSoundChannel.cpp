#include "sound/BaseSoundChannel.h"

#include <cmath>

namespace qorsound
{

namespace
{
constexpr float kVolumeStep = 0.02f;

bool Elapsed(qorcore::CTimerWinClassic& timer, double& accumulated)
{
    accumulated += timer.GetElapsedTime();
    if (accumulated > 1.0)
    {
        accumulated = 0.0;
        return true;
    }
    return false;
}
} // namespace

CBaseSoundChannel::CBaseSoundChannel(int number) : m_iNumber(number) {}

bool CBaseSoundChannel::IsVolumeChanged(float volume)
{
    m_fRequestedVolume = volume;
    if (m_fAppliedVolume < 0.0f || std::fabs(volume - m_fAppliedVolume) >= kVolumeStep)
    {
        m_fAppliedVolume = volume;
        return true;
    }
    return false;
}

bool CBaseSoundChannel::IsFirstTimerElapsed()
{
    return Elapsed(m_firstTimer, m_dFirstElapsed);
}

bool CBaseSoundChannel::IsSecondTimerElapsed()
{
    return Elapsed(m_secondTimer, m_dSecondElapsed);
}

} // namespace qorsound
