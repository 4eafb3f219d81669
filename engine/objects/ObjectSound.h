#pragma once
// The game sound layer as the game objects use it: an event sound played once by name, or stopped. A player
// installed by the owner of the sound (a test's recorder; not owned, null goes back) takes the calls; otherwise
// they go to the game sound layer, made on first use. Unknown names do nothing here; the sound layer reports
// them. Main thread.

#include <string>

namespace qorgame
{

class CObjectSoundPlayer
{
public:
    virtual void Play(const std::wstring& name) = 0;
    virtual void Stop(const std::wstring& name) = 0;
    virtual ~CObjectSoundPlayer() = default;
};

void SetObjectSoundPlayer(CObjectSoundPlayer* player);
// Play (name, 0 s fade-in, restart) of the game sound system.
void PlayObjectSound(const std::wstring& name);
// Stop (name, 0 s fade-out) of the game sound system.
void StopObjectSound(const std::wstring& name);

} // namespace qorgame
