#pragma once
// The morphing-object notice: a caught morphing object slides in at the left edge with two icons fading into each
// other, a text and the count of the 30 found, while the caught object stays drawn for three seconds over a bluish
// glow. The first and the thirtieth object open the information pop-up while the tutorial is on. It belongs to the
// in-game panel and stands still while the information pop-up is open. Main thread only.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "interface/FoundNoticeForm.h"
#include "shell/GamePanelCompanions.h"

namespace qorgame
{

class CGhostObjectMove : public CFoundNoticeGlowForm<CGamePanelGhostNotice>
{
public:
    static constexpr const wchar_t* kTextGroup = L"k_ghost_window";
    static constexpr size_t kElementCount = 7;
    static constexpr int32_t kObjectCount = 30;
    static constexpr int32_t kCounter = 0;
    static constexpr float kBlendSpeed = 1.5f;

    CGhostObjectMove();
    ~CGhostObjectMove() override;

    // The icons fade into each other and back every 4/3 s.
    virtual void UpdateIconBlend(float dt);
    // Counts the object and raises the notice; the first object hides the morphing hint.
    void OnObjectFound(CSceneEpisodeLink* episode) override;
    bool Show() override;

    float GetBlend() const { return m_fBlend; }

protected:
    bool LoadProperty(TiXmlElement* element, bool root, uint32_t flags) override;
    using CGUIForm::LoadProperty;

    std::wstring CountText() override;
    // The icons' cross-fade runs with the slide.
    void UpdateRunning(float dt) override { UpdateIconBlend(dt); }
    // The alpha of the icons of kinds 1 and 2.
    void SetIconAlphas(float first, float second);

    float m_fBlendSpeed = 0.0f;
    float m_fBlend = 0.0f;
};

std::shared_ptr<CGamePanelGhostNotice> MakeGhostObjectMove();

} // namespace qorgame
