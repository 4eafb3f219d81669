#pragma once
// An observer of the scenes' action runners: every name that reaches a scene's runner (the level's runner and the
// base runner the episode's starts go through), with the run's mode, before the runner looks it up. The program
// installs none, so nothing changes there; the scene tests install one to learn which actions a scene ran. Main
// thread only.

#include <cstdint>
#include <string>

class CBaseBack;

class CSceneActionObserver
{
public:
    virtual ~CSceneActionObserver() = default;
    // `name` reached `scene`'s runner in `mode` (0 run, 1 query, 2 run quietly, 4 check, 8 run at once, 16 collect).
    virtual void OnSceneAction(CBaseBack& scene, const std::wstring& name, int32_t mode) = 0;
};

// Installs the observer (not owned; null removes it).
void SetSceneActionObserver(CSceneActionObserver* observer);
// The installed observer, or null.
CSceneActionObserver* GetSceneActionObserver();
