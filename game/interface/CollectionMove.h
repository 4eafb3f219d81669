#pragma once
// The collection notice: a found collection item slides in at the left edge with the icon of its kind, a text and
// the count found of that kind, while the found scene object stays drawn for three seconds under a bluish glow.
// The first item of all and the full collection open the information pop-up while the tutorial is on. It belongs to
// the in-game panel and stands still while the information pop-up is open. Main thread only.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "interface/FoundNoticeForm.h"
#include "shell/GamePanelCompanions.h"

namespace qorgame
{

class CCollectionMove : public CFoundNoticeGlowForm<CGamePanelCollectionNotice>
{
public:
    static constexpr const wchar_t* kTextGroup = L"k_collection";
    static constexpr size_t kElementCount = 12;
    static constexpr int32_t kKindCount = 8;

    CCollectionMove();
    ~CCollectionMove() override;

    // Backgrounds of another kind than the one shown stay out.
    bool Render() override;

    // Counts an item of the kind (1 to 8) and raises the notice for it; the first item of all and the full
    // collection open the pop-up. Episode and name are not used.
    virtual void OnItemFound(CSceneEpisodeLink* episode, int32_t kind);
    void OnItemFound(CSceneEpisodeLink* episode, int32_t kind, const std::wstring& name) override;
    bool Show(int32_t kind) override;

    // The total of a kind (0 for kinds 6 to 8, which a full collection leaves at 0); -1 outside 1 to 8.
    static int32_t KindTotal(int32_t kind);

    int32_t GetKind() const { return m_nKind; }

protected:
    bool LoadProperty(TiXmlElement* element, bool root, uint32_t flags) override;
    using CGUIForm::LoadProperty;

    // Before the first item (kind 0) there is no kind to count.
    std::wstring CountText() override;

    int32_t m_nKind = 0;
};

std::shared_ptr<CGamePanelCollectionNotice> MakeCollectionMove();

} // namespace qorgame
