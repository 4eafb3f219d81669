#pragma once
// Region 5 of back 37 ("e8back_37_reg_5.xml"): three turning handles that stand still until "a_need_rotate_e8b37r5"
// has run (the third handle fitted) and then spin for as long as the region is shown, a fixed angle a frame. The
// class draws them at the entry "reg", every shadow first; the third handle only once spinning. No puzzle, no win,
// nothing saved: a new start stands them still again. They turn only when the frame has a cursor. Main thread only.

#include <cstdint>
#include <vector>

#include "scenes/RegionPuzzleLevel.h"

namespace qorgame
{
class CStaticObject3D;
} // namespace qorgame

class CLevel_e8B37_reg_5 : public CRegionPuzzleLevel
{
public:
    // A turn a frame whatever the frame's length: a full turn in 200 frames.
    static constexpr float kTurnPerFrame = 0.0314159f;
    static constexpr const wchar_t* kSpinAction = L"a_need_rotate_e8b37r5";

    struct SHandle
    {
        qorgame::CStaticObject3D* model = nullptr;
        // The handle turns in the negative sense.
        bool negative = true;
        float angle = 0.0f;
    };

    CLevel_e8B37_reg_5() = default;
    ~CLevel_e8B37_reg_5() override = default;

    const std::vector<SHandle>& GetHandles() const { return m_Handles; }
    bool IsSpinning() const { return m_bSpinning; }

    void RenderAnchor(const SBackObject& record, size_t anchor) override;

protected:
    void OnBackStart() override;
    bool OnOtherAction(const std::wstring& name, int32_t mode) override;
    void UpdatePuzzle(float seconds, qorgame::CMouseCursor* cursor) override;
    void ForgetSceneObjects() override;

private:
    void InitHandles();

    std::vector<SHandle> m_Handles;
    bool m_bSpinning = false;
};
