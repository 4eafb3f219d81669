#pragma once
// Recording stand-ins of the game sound layer's groups (the managed one-shot sounds and an ambient group): each call
// writes one journal line, prefixed with the group's label ("managed AddSound rain_01 0.5 0 1",
// "first StopSounds 1"), and reaches no sound system. They keep no entries, so destroying them stops nothing.

#include <cstdio>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "sound/GManagerAmbientSound.h"
#include "sound/GManagerSound.h"
#include "sound/GameSoundSystem.h"

namespace qortest
{

inline std::wstring SoundGroupNumber(float value)
{
    char text[32];
    std::snprintf(text, sizeof(text), "%g", static_cast<double>(value));
    return std::wstring(text, text + std::char_traits<char>::length(text));
}

class CRecordingManagedSounds : public qorgame::CGManagerSound
{
public:
    CRecordingManagedSounds(std::wstring label, std::vector<std::wstring>* journal)
        : m_label(std::move(label)), m_journal(journal)
    {
    }

    void UpdateSounds() override { Note(L"UpdateSounds"); }
    void AddSound(const std::wstring& name, float volume, float fadeIn, bool restart) override
    {
        Note(L"AddSound " + name + L" " + SoundGroupNumber(volume) + L" " + SoundGroupNumber(fadeIn) +
             (restart ? L" 1" : L" 0"));
    }
    void DelSound(const std::wstring& name, float fadeOut) override
    {
        Note(L"DelSound " + name + L" " + SoundGroupNumber(fadeOut));
    }
    void PauseSounds() override { Note(L"PauseSounds"); }
    void UnPauseSounds() override { Note(L"UnPauseSounds"); }
    void StopSounds(float fadeOut) override { Note(L"StopSounds " + SoundGroupNumber(fadeOut)); }
    void Clear() override { Note(L"Clear"); }
    void Release() override { Note(L"Release"); }

private:
    void Note(const std::wstring& line) { m_journal->push_back(m_label + L" " + line); }

    std::wstring m_label;
    std::vector<std::wstring>* m_journal;
};

class CRecordingAmbientSounds : public qorgame::CGManagerAmbientSound
{
public:
    CRecordingAmbientSounds(std::wstring label, std::vector<std::wstring>* journal)
        : m_label(std::move(label)), m_journal(journal)
    {
    }

    void UpdateSounds(float elapsed) override { Note(L"UpdateSounds " + SoundGroupNumber(elapsed)); }
    void AddSound(const std::wstring& name, float volume, float delay, bool random, float fadeIn,
                  float fadeOut) override
    {
        Note(L"AddSound " + name + L" " + SoundGroupNumber(volume) + L" " + SoundGroupNumber(delay) +
             (random ? L" 1 " : L" 0 ") + SoundGroupNumber(fadeIn) + L" " + SoundGroupNumber(fadeOut));
    }
    void StartSounds() override { Note(L"StartSounds"); }
    void DelSound(const std::wstring& name, float fadeOut) override
    {
        Note(L"DelSound " + name + L" " + SoundGroupNumber(fadeOut));
    }
    void PauseSounds() override { Note(L"PauseSounds"); }
    void UnPauseSounds() override { Note(L"UnPauseSounds"); }
    void StopSounds(bool useFade) override { Note(useFade ? L"StopSounds 1" : L"StopSounds 0"); }
    void Clear() override { Note(L"Clear"); }
    void Release() override { Note(L"Release"); }

private:
    void Note(const std::wstring& line) { m_journal->push_back(m_label + L" " + line); }

    std::wstring m_label;
    std::vector<std::wstring>* m_journal;
};

// The game sound system as the episode's music and looped sounds use it: "Play track 0 1", "PlayLoop rain 0 1",
// "Stop track 3", "SetVolume track 0.5"; the source state of a name comes from `states` (0 and 1 play), an unknown
// name answers 4. Play and PlayLoop make the source play (state 0), Stop makes it stop (state 4).
class CRecordingGameSounds : public qorgame::CGameSoundSystem
{
public:
    explicit CRecordingGameSounds(std::vector<std::wstring>* journal) : m_journal(journal) {}

    int IsState(const std::wstring& name) override
    {
        const auto found = states.find(name);
        return found != states.end() ? found->second : 4;
    }
    bool Play(const std::wstring& name, float fadeIn, bool restart) override
    {
        Note(L"Play " + name + L" " + SoundGroupNumber(fadeIn) + (restart ? L" 1" : L" 0"));
        states[name] = 0;
        return true;
    }
    bool PlayLoop(const std::wstring& name, float fadeIn, bool restart) override
    {
        Note(L"PlayLoop " + name + L" " + SoundGroupNumber(fadeIn) + (restart ? L" 1" : L" 0"));
        states[name] = 0;
        return true;
    }
    void Stop(const std::wstring& name, float fadeOut) override
    {
        Note(L"Stop " + name + L" " + SoundGroupNumber(fadeOut));
        states[name] = 4;
    }
    void SetVolume(const std::wstring& name, float volume) override
    {
        volumes[name] = volume;
        Note(L"SetVolume " + name + L" " + SoundGroupNumber(volume));
    }
    using qorgame::CGameSoundSystem::SetVolume;

    std::map<std::wstring, int> states;
    std::map<std::wstring, float> volumes;

private:
    void Note(const std::wstring& line)
    {
        if (m_journal != nullptr)
        {
            m_journal->push_back(line);
        }
    }

    std::vector<std::wstring>* m_journal;
};

} // namespace qortest
