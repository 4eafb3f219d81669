#pragma once
// The one-shot sounds that a game part has started, by name: stopped or paused together, each forgotten once it has
// finished. Acts only through the game sound layer by name; main thread only.

#include <string>
#include <vector>

namespace qorgame
{

class CGManagerSound
{
public:
    CGManagerSound() = default;
    CGManagerSound(const CGManagerSound&) = delete;
    CGManagerSound& operator=(const CGManagerSound&) = delete;

    // Forgets the names whose sounds have stopped.
    virtual void UpdateSounds();
    // Starts the sound and keeps its name; a name still playing is started again only with `restart`.
    virtual void AddSound(const std::wstring& name, float volume, float fadeIn, bool restart);
    virtual void DelSound(const std::wstring& name, float fadeOut);
    virtual void PauseSounds();
    virtual void UnPauseSounds();
    // Stops every sound with that fade-out and forgets them all.
    virtual void StopSounds(float fadeOut);
    virtual void Clear();
    virtual void Release();
    virtual ~CGManagerSound();

    const std::vector<std::wstring>& GetNames() const { return m_names; }

private:
    void Start(const std::wstring& name, float volume, float fadeIn);
    void ForgetEnded();

    std::vector<std::wstring> m_names;
};

} // namespace qorgame
