#pragma once
// A scene's or game part's ambient sounds: named sounds kept as entries with a volume, fade times and a repeat
// delay, started as endless loops and stopped, paused or restarted together. Entries that are not looped are
// timed one-shots (count down, play once, wait again after the sound stops); nothing makes such an entry now.
// Acts only through the game sound layer by name; main thread only.

#include <string>
#include <vector>

namespace qorgame
{

struct SAmbientSound
{
    std::wstring sName;
    float fFadeIn = 0.0f;
    float fFadeOut = 0.0f;
    float fVolume = 1.0f;
    float fDelay = 0.1f; // seconds; 0 or less is stored as 0.1
    float fCountdown = 0.0f;
    bool bLooped = true;
    bool bRandom = false;
};

class CGManagerAmbientSound
{
public:
    CGManagerAmbientSound() = default;
    CGManagerAmbientSound(const CGManagerAmbientSound&) = delete;
    CGManagerAmbientSound& operator=(const CGManagerAmbientSound&) = delete;

    // Counts down the waiting entries and replays them; nothing while no sound system exists.
    virtual void UpdateSounds(float elapsed);
    // Adds (or overwrites, restarting it once) an entry and starts it as a loop.
    virtual void AddSound(const std::wstring& name, float volume, float delay, bool random, float fadeIn,
                          float fadeOut);
    virtual void StartSounds();
    // Stops the first entry of that name with the fade-out and removes it.
    virtual void DelSound(const std::wstring& name, float fadeOut);
    virtual void PauseSounds();
    virtual void UnPauseSounds();
    // Stops the active entries (with their own fade-out when asked); the entries stay for StartSounds.
    virtual void StopSounds(bool useFade);
    virtual void Clear();
    virtual void Release();
    virtual ~CGManagerAmbientSound();

    const std::vector<SAmbientSound>& GetSounds() const { return m_sounds; }

protected:
    std::vector<SAmbientSound> m_sounds;

private:
    static bool IsActive(const SAmbientSound& sound) { return sound.bLooped || sound.fCountdown == 0.0f; }
    void Start(const SAmbientSound& sound);
    static float NewCountdown(const SAmbientSound& sound);
};

} // namespace qorgame
