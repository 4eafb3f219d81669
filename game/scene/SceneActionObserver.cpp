#include "scene/SceneActionObserver.h"

namespace
{
CSceneActionObserver* g_pSceneActionObserver = nullptr;
} // namespace

void SetSceneActionObserver(CSceneActionObserver* observer)
{
    g_pSceneActionObserver = observer;
}

CSceneActionObserver* GetSceneActionObserver()
{
    return g_pSceneActionObserver;
}
