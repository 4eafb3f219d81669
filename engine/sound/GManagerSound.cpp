#include "sound/GManagerSound.h"

#include <algorithm>

#include "sound/GameSoundSystem.h"

namespace qorgame
{

CGManagerSound::~CGManagerSound()
{
    CGManagerSound::Clear();
}

void CGManagerSound::Start(const std::wstring& name, float volume, float fadeIn)
{
    CGameSoundSystem* system = CGlobalGameSoundSystemGetInstance();
    system->SetVolume(name, volume);
    system->Play(name, fadeIn, true);
}

void CGManagerSound::AddSound(const std::wstring& name, float volume, float fadeIn, bool restart)
{
    if (std::find(m_names.begin(), m_names.end(), name) == m_names.end())
    {
        Start(name, volume, fadeIn);
        m_names.push_back(name);
        return;
    }
    if (restart || CGlobalGameSoundSystemGetInstance()->IsState(name) != qorsound::SOURCE_PLAY)
    {
        Start(name, volume, fadeIn);
    }
}

void CGManagerSound::ForgetEnded()
{
    CGameSoundSystem* system = CGlobalGameSoundSystemGetInstance();
    m_names.erase(std::remove_if(m_names.begin(), m_names.end(),
                                 [&](const std::wstring& name)
                                 {
                                     const int state = system->IsState(name);
                                     return state == qorsound::SOURCE_STOP || state == qorsound::SOURCE_NONE;
                                 }),
                  m_names.end());
}

void CGManagerSound::UpdateSounds()
{
    ForgetEnded();
}

void CGManagerSound::PauseSounds()
{
    ForgetEnded();
    for (const std::wstring& name : m_names)
    {
        CGlobalGameSoundSystemGetInstance()->Pause(name);
    }
}

void CGManagerSound::UnPauseSounds()
{
    ForgetEnded();
    for (const std::wstring& name : m_names)
    {
        CGlobalGameSoundSystemGetInstance()->UnPause(name);
    }
}

void CGManagerSound::DelSound(const std::wstring& name, float fadeOut)
{
    auto found = std::find(m_names.begin(), m_names.end(), name);
    if (found != m_names.end())
    {
        CGlobalGameSoundSystemGetInstance()->Stop(name, fadeOut);
        m_names.erase(found);
    }
}

void CGManagerSound::StopSounds(float fadeOut)
{
    for (const std::wstring& name : m_names)
    {
        CGlobalGameSoundSystemGetInstance()->Stop(name, fadeOut);
    }
    m_names.clear();
}

void CGManagerSound::Clear()
{
    if (!m_names.empty())
    {
        StopSounds(0.0f);
    }
}

void CGManagerSound::Release()
{
    Clear();
}

} // namespace qorgame
