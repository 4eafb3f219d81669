#include "scene/SceneLinks.h"

namespace
{
SceneLogicLinkAccessor g_logicAccessor = nullptr;
}

void SetSceneLogicLinkAccessor(SceneLogicLinkAccessor accessor)
{
    g_logicAccessor = accessor;
}

CSceneLogicLink* GetSceneLogicLink()
{
    return g_logicAccessor != nullptr ? g_logicAccessor() : nullptr;
}

CScenePanelLink* GetSceneGamePanel()
{
    CSceneLogicLink* logic = GetSceneLogicLink();
    return logic != nullptr ? logic->GetGamePanel() : nullptr;
}

CSceneMapLink* GetSceneMap()
{
    CSceneLogicLink* logic = GetSceneLogicLink();
    return logic != nullptr ? logic->GetMap() : nullptr;
}

// Executor: flow, sounds and game state
static CSceneAnalyticsLink* g_analyticsLink = nullptr;

void SetSceneAnalyticsLink(CSceneAnalyticsLink* link)
{
    g_analyticsLink = link;
}

CSceneAnalyticsLink* GetSceneAnalyticsLink()
{
    return g_analyticsLink;
}
