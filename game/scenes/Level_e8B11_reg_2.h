#pragma once
// The ray figure of back 11 ("e8back_11_reg_2.xml"), a zoomed region: the player joins the centres of the point set
// "p_centrs" with light rays (SRayPath's rules): a click at a centre starts the figure or draws a ray from the last
// centre to it, picking up the centres it passes over, and a stroke back along a drawn ray cuts the figure back.
// The eleven segments of the stored figure, in any order and direction, solve it: the class runs
// "pre_win_e8b11r2_mg" and plays a three-second glow; the rest is the scene's actions. Clicks count while ("find",
// "active_e8b11r2_mg") is 1 or after "e8b11r2_mg_start". Everything is drawn at the record "a_effect_fin" with the
// alpha of the background "e8back_11_reg_2_01"; the rays and chips are the region's own models (the scene's passes
// never draw them). Nothing is saved: each start begins with an empty figure. Main thread only.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "scenes/RayFigurePath.h"
#include "scenes/RegionPuzzleLevel.h"

class CLevel_e8B11_reg_2 : public CRegionPuzzleLevel
{
public:
    using SRayPath = ::SRayPath;
    using SHighlight = ::SRayHighlight;
    using ModelPtr = std::shared_ptr<qorgame::CStaticObject3D>;

    static constexpr const wchar_t* kPointFile = L"e8back_11_reg_2.qorp";
    static constexpr const wchar_t* kCentreSet = L"p_centrs";
    // A release this close to a centre (squared, in the scene's plane) takes it; the lowest index first.
    static constexpr float kReach2 = 1225.0f;
    static constexpr float kChipFadeSpeed = 5.0f;

    CLevel_e8B11_reg_2();
    ~CLevel_e8B11_reg_2() override;

    void RenderAnchor(const SBackObject& record, size_t anchor) override;

    // For tests and pictures.
    const SRayPath& Path() const { return m_path; }
    const SHighlight& Highlight() const { return m_highlight; }
    const std::vector<qorgame::Vec3f>& Centres() const { return m_centres; }
    const std::vector<int32_t>& Solution() const { return m_solution; }
    bool InputActive() const { return m_inputActive; }
    float ChipFade() const { return m_chipFade; }

protected:
    void OnBackStart() override;
    void OnSkip() override;
    void OnReload() override;
    bool OnOtherAction(const std::wstring& name, int32_t mode) override;
    void UpdatePuzzle(float seconds, qorgame::CMouseCursor* cursor) override;
    void ForgetSceneObjects() override;

private:
    void Clicks(qorgame::CMouseCursor* cursor);
    // Once a clicked figure has grown: true when it matches the solution (the input then closes).
    bool CheckSolution();
    void RenderPuzzle(float alpha);
    // Places the ray or chip model on segment h of the path (the ray's z scaled to the drawn length).
    void PlaceRay(qorgame::CStaticObject3D& ray, int32_t h, float xScale);

    std::vector<int32_t> m_solution;
    SRayPath m_path;
    SHighlight m_highlight;
    bool m_inputActive = false;
    bool m_checkPending = false;
    bool m_skipAllowed = true;
    qorgame::CStaticObject3D* m_background = nullptr;
    float m_chipFade = 1.0f;
    // The centres, read at each start; the path indexes them.
    std::vector<qorgame::Vec3f> m_centres;
    ModelPtr m_greenRay;
    ModelPtr m_violetRay;
    ModelPtr m_greenChip;
    ModelPtr m_blueChip;
    ModelPtr m_yellowModel;
    // The yellow chips are drawn once the figure is solved (null until then).
    qorgame::CStaticObject3D* m_yellowChip = nullptr;
};
