#pragma once
// The magic-machine notice: a found part of the magic machine slides in at the right edge with the machine's icon,
// a text and the count of parts found; the first part opens the congratulations pop-up while the tutorial is on.
// Nothing in this game raises it, but the in-game panel keeps it ready and stands it still while the congratulations
// pop-up is open. Main thread only.

#include <cstddef>
#include <cstdint>
#include <memory>

#include "interface/SlideNotice.h"
#include "shell/GamePanelCompanions.h"

namespace qorgame
{

class CMagicMachineMove : public CGamePanelMagicMachineNotice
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

    bool Render() override;
    // One step of the slide timeline; at its end the notice hides. 0.
    int32_t Update(float dt, CMouseCursor* cursor) override;
    bool ReInitChangeFov() override;
    bool UnLoad(uint32_t flags) override;
    bool Release(int32_t mode) override;
    void ReLoadTexts() override;

    // Counts a part and raises the notice; the first part hides the machine's hint.
    void OnPartFound(CSceneEpisodeLink* episode) override;
    bool Show() override;
    bool Hide() override;
    // Every element at its standing place moved by (dx, dz).
    void PlaceAt(float dx, float dz) override;
    // Every element, whether the notice is raised or not.
    void RenderElements() override;
    virtual bool ReleaseElements(int32_t mode);
    bool IsCursorOverItems(CMouseCursor* cursor) override;

    CSlideNotice& GetNotice() { return m_notice; }

protected:
    bool LoadProperty(TiXmlElement* element, bool root, uint32_t flags) override;
    using CGUIForm::LoadProperty;

    void SetTexts();

    CSlideNotice m_notice;
};

std::shared_ptr<CGamePanelMagicMachineNotice> MakeMagicMachineMove();

} // namespace qorgame
