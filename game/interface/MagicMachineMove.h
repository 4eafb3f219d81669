#pragma once
// The magic-machine notice: a found part of the magic machine slides in at the right edge with the machine's icon,
// a text and the count of parts found; the first part opens the congratulations pop-up while the tutorial is on.
// Nothing in this game raises it, but the in-game panel keeps it ready and stands it still while the congratulations
// pop-up is open. Main thread only.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "interface/FoundNoticeForm.h"
#include "shell/GamePanelCompanions.h"

namespace qorgame
{

class CMagicMachineMove : public CFoundNoticeForm<CGamePanelMagicMachineNotice>
{
public:
    static constexpr const wchar_t* kTextGroup = L"k_mm_bonus";
    static constexpr size_t kElementCount = 6;
    static constexpr int32_t kCounter = 9;
    // The machine's number of parts is not known to this game: the count reads "n/0" and the completion pop-up
    // never shows.
    static constexpr int32_t kPartCount = 0;

    CMagicMachineMove();
    ~CMagicMachineMove() override;

    // Counts a part and raises the notice; the first part hides the machine's hint.
    void OnPartFound(CSceneEpisodeLink* episode) override;
    bool Show() override;
    // Every element at its standing place moved by (dx, dz).
    void PlaceAt(float dx, float dz) override;
    // Every element, whether the notice is raised or not.
    void RenderElements() override;
    bool IsCursorOverItems(CMouseCursor* cursor) override;

protected:
    bool LoadProperty(TiXmlElement* element, bool root, uint32_t flags) override;
    using CGUIForm::LoadProperty;

    std::wstring CountText() override;
};

std::shared_ptr<CGamePanelMagicMachineNotice> MakeMagicMachineMove();

} // namespace qorgame
