#pragma once
// The in-game panel's stand-in for runs that play a part's content through the real logic and scenes: one object
// that is both the logic's recording panel (the episode binds to it, its calls are journalled) and the scenes'
// recording panel (the pointer's dispatch asks it whether the hand is empty and what it holds), because the logic
// hands the scenes the panel it created. The test puts an item in the hand through `Hold`.

#include <string>
#include <vector>

#include "support/PlayLinkFakes.h"
#include "support/SceneLinkFakes.h"

namespace qortest
{

class CDemoPlayPanel : public CRecordingLogicGamePanel, public CRecordingScenePanel
{
public:
    explicit CDemoPlayPanel(std::vector<std::wstring>* journal)
        : CRecordingLogicGamePanel(L"panel", journal), CRecordingScenePanel(*journal)
    {
    }
    // The item on the cursor, as the scenes see it.
    void Hold(const std::wstring& item) { CRecordingScenePanel::heldItem = item; }
};

} // namespace qortest
