// Three small services of every scene: the item menu that presents a found item before it goes into the inventory,
// the scene's own sound groups (a sub-scene plays through its parent) with its random sounds, and the list of named
// numbers that the executor's global ambient sound records keep.

#include <algorithm>

#include "core/Random.h"
#include "scene/BaseBack.h"
#include "sound/GManagerAmbientSound.h"
#include "sound/GManagerSound.h"

std::wstring g_sLastItemMenuItem;

namespace
{

// base_01 ... base_99, base_100 ...
std::wstring SndVariantName(const std::wstring& base, int32_t variant)
{
    std::wstring number = std::to_wstring(variant);
    if (number.size() < 2)
    {
        number.insert(0, 2 - number.size(), L'0');
    }
    return base + L"_" + number;
}

bool SndHeadIsItemMenu(const std::vector<int32_t>& events)
{
    return !events.empty() && events.front() == 6;
}

} // namespace

bool CBaseBack::ShowItemMenu(const std::wstring& item, bool now, int32_t x, int32_t y)
{
    // An item shown without a place of its own is presented once, however often it is found.
    if (x <= 0 && y <= 0 &&
        std::any_of(m_arItemMenus.begin(), m_arItemMenus.end(),
                    [&item](const SItemMenuEntry& entry) { return entry.item == item; }))
    {
        return false;
    }
    g_sLastItemMenuItem = item;
    if (now)
    {
        if (m_pEpisode != nullptr)
        {
            m_pEpisode->RunAction(L"a_close_pmenu_" + item, 2, nullptr, static_cast<uint32_t>(-1), nullptr);
            m_pEpisode->RunAction(L"a_add_predmet_" + item, 2, nullptr, static_cast<uint32_t>(-1), nullptr);
            m_pEpisode->ShowItemMenu(item, x, y, L"p_menu", true);
        }
        return true;
    }
    m_arItemMenus.push_back({item, std::wstring(), x, y});
    PushEvent(6, false);
    return true;
}

void CBaseBack::UpdateItemMenu(float seconds, qorgame::CMouseCursor* cursor)
{
    if (!SndHeadIsItemMenu(m_arEvents))
    {
        return;
    }
    CScenePanelLink* panel = GetSceneGamePanel();
    if (panel == nullptr)
    {
        PopEvent(false);
        return;
    }
    const int32_t code = panel->UpdateItemMenu(seconds, cursor);
    if (code == -1)
    {
        if (m_pEpisode != nullptr && !m_arItemMenus.empty())
        {
            const SItemMenuEntry& entry = m_arItemMenus.front();
            m_pEpisode->ShowItemMenu(entry.item, entry.x, entry.y, L"p_menu", false);
        }
    }
    else if (code == -2)
    {
        PopEvent(false);
    }
}

void CBaseBack::RenderItemMenu()
{
    if (!SndHeadIsItemMenu(m_arEvents))
    {
        return;
    }
    if (CScenePanelLink* panel = GetSceneGamePanel())
    {
        panel->RenderItemMenu();
    }
}

void CBaseBack::UpdateSounds(float seconds)
{
    if (m_pFirstAmbient != nullptr)
    {
        m_pFirstAmbient->UpdateSounds(seconds);
    }
    for (SRandomSound& sound : m_arRandomSounds)
    {
        sound.elapsed += seconds;
        if (!(sound.elapsed > sound.pause))
        {
            continue;
        }
        sound.pause = sound.minPause + (sound.maxPause - sound.minPause) * static_cast<float>(qorcore::Rand()) /
                                           static_cast<float>(qorcore::kRandMax);
        sound.elapsed = 0.0f;
        // A count below one from data has no variant to play (the remainder would give negative numbers).
        if (sound.variants < 1)
        {
            continue;
        }
        const int32_t variant = qorcore::Rand() % sound.variants + 1;
        if (m_pManagedSounds != nullptr)
        {
            m_pManagedSounds->AddSound(SndVariantName(sound.name, variant), sound.volume, 0.0f, true);
        }
    }
}

void CBaseBack::UpdateSecondAmbient(float seconds)
{
    if (m_pSecondAmbient != nullptr)
    {
        m_pSecondAmbient->UpdateSounds(seconds);
    }
}

void CBaseBack::UpdateManagedSounds()
{
    if (m_pManagedSounds != nullptr)
    {
        m_pManagedSounds->UpdateSounds();
    }
}

void CBaseBack::PlaySound(const std::wstring& name, float volume, float fadeIn, bool restart)
{
    if (m_pParent != nullptr)
    {
        m_pParent->PlaySound(name, volume, fadeIn, restart);
        return;
    }
    if (m_pManagedSounds != nullptr)
    {
        m_pManagedSounds->AddSound(name, volume, fadeIn, restart);
    }
}

void CBaseBack::AddAmbientSound(const std::wstring& name, float volume, float delay, bool random, float fadeIn,
                                float fadeOut)
{
    if (m_pFirstAmbient != nullptr)
    {
        m_pFirstAmbient->AddSound(name, volume, delay, random, fadeIn, fadeOut);
    }
}

void CBaseBack::AddSecondAmbientSound(const std::wstring& name, float volume, float delay, bool random, float fadeIn,
                                      float fadeOut)
{
    if (m_pSecondAmbient != nullptr)
    {
        m_pSecondAmbient->AddSound(name, volume, delay, random, fadeIn, fadeOut);
    }
}

void CBaseBack::StartAmbientSounds()
{
    if (m_pFirstAmbient != nullptr)
    {
        m_pFirstAmbient->StartSounds();
    }
}

void CBaseBack::StartSecondAmbientSounds()
{
    if (m_pSecondAmbient != nullptr)
    {
        m_pSecondAmbient->StartSounds();
    }
}

void CBaseBack::DelAmbientSound(const std::wstring& name, float fadeOut)
{
    if (m_pFirstAmbient != nullptr)
    {
        m_pFirstAmbient->DelSound(name, fadeOut);
    }
}

void CBaseBack::DelSecondAmbientSound(const std::wstring& name, float fadeOut)
{
    if (m_pSecondAmbient != nullptr)
    {
        m_pSecondAmbient->DelSound(name, fadeOut);
    }
}

void CBaseBack::PauseSounds()
{
    if (m_pManagedSounds != nullptr)
    {
        m_pManagedSounds->PauseSounds();
    }
}

void CBaseBack::UnPauseSounds()
{
    if (m_pManagedSounds != nullptr)
    {
        m_pManagedSounds->UnPauseSounds();
    }
}

void CBaseBack::StopSounds()
{
    if (m_pManagedSounds != nullptr)
    {
        m_pManagedSounds->StopSounds(0.0f);
    }
}

void CBaseBack::PauseAmbientSounds()
{
    if (m_pFirstAmbient != nullptr)
    {
        m_pFirstAmbient->PauseSounds();
    }
}

void CBaseBack::UnPauseAmbientSounds()
{
    if (m_pFirstAmbient != nullptr)
    {
        m_pFirstAmbient->UnPauseSounds();
    }
}

void CBaseBack::StopAmbientSounds()
{
    if (m_pFirstAmbient != nullptr)
    {
        m_pFirstAmbient->StopSounds(false);
    }
}

void CBaseBack::StopSecondAmbientSounds()
{
    if (m_pSecondAmbient != nullptr)
    {
        m_pSecondAmbient->StopSounds(false);
    }
}

void CBaseBack::FadeOutAmbientSounds()
{
    if (m_pFirstAmbient != nullptr)
    {
        m_pFirstAmbient->StopSounds(true);
    }
}

void CBaseBack::FadeOutSecondAmbientSounds()
{
    if (m_pSecondAmbient != nullptr)
    {
        m_pSecondAmbient->StopSounds(true);
    }
}

void CBaseBack::SetNamedValue(const std::wstring& name, float value)
{
    for (SNamedValue& entry : m_arNamedValues)
    {
        if (entry.name == name)
        {
            entry.value = value;
            return;
        }
    }
    m_arNamedValues.push_back({name, value});
}

void CBaseBack::RemoveNamedValue(const std::wstring& name)
{
    std::erase_if(m_arNamedValues, [&name](const SNamedValue& entry) { return entry.name == name; });
}

float CBaseBack::GetNamedValue(const std::wstring& name)
{
    for (const SNamedValue& entry : m_arNamedValues)
    {
        if (entry.name == name)
        {
            return entry.value;
        }
    }
    return -1.0f;
}

std::vector<SNamedValue> CBaseBack::GetNamedValues()
{
    return m_arNamedValues;
}

void CBaseBack::SetNamedValues(const std::vector<SNamedValue>& values)
{
    m_arNamedValues = values;
}
