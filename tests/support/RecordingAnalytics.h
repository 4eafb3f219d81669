#pragma once
// A recording analytics service for the whole-game runs: installed while it lives (the game itself installs none),
// it keeps every event text the scenes send, such as the mini-game record "Name|<scene>|Text|<name>|Time|<seconds>".

#include <string>
#include <vector>

#include "scene/SceneLinks.h"

namespace qortest
{

class CRecordingAnalytics : public CSceneAnalyticsLink
{
public:
    CRecordingAnalytics() { SetSceneAnalyticsLink(this); }
    ~CRecordingAnalytics() override { SetSceneAnalyticsLink(nullptr); }
    CRecordingAnalytics(const CRecordingAnalytics&) = delete;
    CRecordingAnalytics& operator=(const CRecordingAnalytics&) = delete;

    void SendEvent(const std::string& text) override { events.push_back(text); }

    std::vector<std::string> events;
};

} // namespace qortest
