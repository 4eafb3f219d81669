#pragma once
// The book-page notice: a found page of the title book slides in at the right edge with the count of pages found,
// while the page (a form, a model or both) flies from the scene along an arc into the panel's diary button and
// shrinks away. The first and the tenth page open the congratulations pop-up while the tutorial is on. The same
// flight carries the big diary into the button and gives the player the diary. It belongs to the in-game panel.
// Main thread only.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "interface/FoundNoticeForm.h"
#include "shell/GamePanelCompanions.h"

namespace qorgame
{

class CBookKSMove : public CFoundNoticeForm<CGamePanelBookNotice>
{
public:
    static constexpr const wchar_t* kTextGroup = L"k_kvbook";
    static constexpr const wchar_t* kBigDiary = L"S_B1Dnevnik_big";
    static constexpr size_t kElementCount = 6;
    static constexpr int32_t kPageCount = 10;
    static constexpr float kFlightSeconds = 1.5f;

    CBookKSMove();
    ~CBookKSMove() override;

    // The layout for the screen, and the flight's end point with it.
    bool ReInitChangeFov() override;

    using CGamePanelBookNotice::Show;
    // Raises the notice for the pages found so far, with the first- and last-page pop-ups. True.
    bool Show(CSceneEpisodeLink* episode) override;
    // Starts a flight of a form and/or a model into the diary; a flight still running ends first, so that its
    // arrival (the diary for the big diary) is never lost. The flag is not used.
    void StartFlight(CSceneEpisodeLink* episode, bool flag, const std::wstring& form, const std::wstring& modelFile,
                     const std::wstring& modelName) override;
    bool Hide() override;
    // The arrival: the big diary gives the player the diary; the flying objects go. True.
    bool EndFlight(CSceneEpisodeLink* episode) override;
    void UpdateFlight(CSceneEpisodeLink* episode, float dt) override;
    bool RenderFlight() override;
    // Records a page in a save slot of the current profile, once.
    void AddPage(const std::wstring& name, int32_t slot) override;
    // The diary point on this screen; the ordinary diary point becomes the target again.
    Vec3f GetDiaryTarget() override;
    bool IsCursorOverItems(CMouseCursor* cursor) override;
    bool ReleaseElements(int32_t mode) override;

    bool IsFlying() const { return m_bFlying; }
    float GetFlight() const { return m_fFlight; }
    float GetRegionOffset() const { return m_fRegionOffset; }
    const Vec3f& GetFlightEnd() const { return m_vFlightEnd; }
    CGUIForm* GetFlyForm() { return m_pFlyForm.get(); }
    CStaticObject3D* GetFlyModel() { return m_pFlyModel.get(); }

protected:
    bool LoadProperty(TiXmlElement* element, bool root, uint32_t flags) override;
    using CGUIForm::LoadProperty;

    // The zoomed region open at the top of the episode moves the flight's start.
    void TakeRegionOffset(CSceneEpisodeLink* episode);
    // The pages found of the ten.
    std::wstring CountText() override;

    float m_fRegionOffset = 0.0f;
    std::unique_ptr<CGUIForm> m_pFlyForm;
    std::unique_ptr<CStaticObject3D> m_pFlyModel;
    Vec3f m_vFormStart;
    Vec3f m_vModelStart;
    Vec3f m_vFlightEnd;
    float m_fFlight = 0.0f;
    bool m_bFlying = false;
    Vec3f m_vTarget;
};

std::shared_ptr<CGamePanelBookNotice> MakeBookKSMove();

} // namespace qorgame
