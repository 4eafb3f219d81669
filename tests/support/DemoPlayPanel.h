#pragma once
// The in-game panel's stand-in for runs that play a part's content through the real logic and scenes: one object
// that is both the logic's recording panel (the episode binds to it, its calls are journalled) and the scenes'
// recording panel (the pointer's dispatch asks it whether the hand is empty and what it holds), because the logic
// hands the scenes the panel it created. The test puts an item in the hand through `Hold`, or takes one from the
// inventory strip through `TakeFromStrip`.

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "interface/RegionFormWindow.h"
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

    // The inventory strip, by name only: an item the logic presents for the strip (kind 2) joins it once; a removal
    // takes the name out whatever the count.
    void ShowNewPredmet(int32_t kind, const std::wstring& item, int32_t count, int32_t total, const std::wstring& word,
                        int32_t value1, int32_t value2) override
    {
        CRecordingLogicGamePanel::ShowNewPredmet(kind, item, count, total, word, value1, value2);
        if (kind == 2 && std::find(strip.begin(), strip.end(), item) == strip.end())
        {
            strip.push_back(item);
        }
    }
    void RemovePredmet(const std::wstring& item, int32_t count) override
    {
        CRecordingScenePanel::RemovePredmet(item, count);
        strip.erase(std::remove(strip.begin(), strip.end(), item), strip.end());
    }
    // The player's take of a strip entry into the hand; false (nothing held) when the strip has no such entry.
    bool TakeFromStrip(const std::wstring& item)
    {
        if (std::find(strip.begin(), strip.end(), item) == strip.end())
        {
            return false;
        }
        Hold(item);
        return true;
    }
    std::vector<std::wstring> strip;
};

// What the creators below write into and made last: the running test's journal and the panel. One run at a time.
struct SDemoPlayStandIns
{
    std::vector<std::wstring>* journal = nullptr;
    std::shared_ptr<CDemoPlayPanel> panel;
};
inline SDemoPlayStandIns& DemoPlayStandIns()
{
    static SDemoPlayStandIns standIns;
    return standIns;
}

// The logic's creators for a run of a part's content: the panel above and the recording map, diary, help window
// and hint menu, journalling into DemoPlayStandIns().journal; a zoom region loads its real frame window with the
// level list.
inline SLogicCreators DemoPlayCreators()
{
    SLogicCreators creators;
    creators.gamePanel = []
    {
        DemoPlayStandIns().panel = std::make_shared<CDemoPlayPanel>(DemoPlayStandIns().journal);
        return std::shared_ptr<CLogicGamePanelLink>(DemoPlayStandIns().panel);
    };
    creators.map = []
    {
        return std::shared_ptr<CLogicMapLink>(
            std::make_shared<CRecordingLogicMap>(L"map", DemoPlayStandIns().journal));
    };
    creators.dnevnik = []
    {
        return std::shared_ptr<CLogicDnevnikLink>(
            std::make_shared<CRecordingLogicDnevnik>(L"diary", DemoPlayStandIns().journal));
    };
    creators.helpMessageWindow = []
    {
        return std::shared_ptr<CLogicHelpMessageWindowLink>(
            std::make_shared<CRecordingLogicHelpMessageWindow>(L"help", DemoPlayStandIns().journal));
    };
    creators.hintMenu = []
    {
        return std::shared_ptr<CLogicHintMenuLink>(
            std::make_shared<CRecordingLogicHintMenu>(DemoPlayStandIns().journal));
    };
    creators.regionForm = &qorgame::MakeRegionFormWindow;
    return creators;
}

} // namespace qortest
