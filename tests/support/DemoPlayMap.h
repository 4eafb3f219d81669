#pragma once
// The map's stand-in for runs that play a part's content through the real logic and scenes: one object that is both
// the logic's recording map (the game flow and the episode's states journal their calls) and the scenes' recording
// map (a finished region asks it whether a place is still to be reached from there, and closes by itself when none
// is), because the logic hands the scenes the map it created.

#include <string>
#include <vector>

#include "support/PlayLinkFakes.h"
#include "support/SceneLinkFakes.h"

namespace qortest
{

class CDemoPlayMap : public CRecordingLogicMap, public CRecordingSceneMap
{
public:
    explicit CDemoPlayMap(std::vector<std::wstring>* journal)
        : CRecordingLogicMap(L"map", journal), CRecordingSceneMap(*journal)
    {
    }
};

} // namespace qortest
