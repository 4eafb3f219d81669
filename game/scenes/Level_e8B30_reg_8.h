#pragma once
// Region 8 of back 30: linked lights on 27 chips, each lit (its fire shown) or dark (the links, the toggle and the
// fades are SLinkedLightsBoard's rules). The chips
// are the region's own models, placed on the scene's triangles "t_kletka_01".."39" (27 of them carry a chip) and
// drawn right after the entry "reg_____1". A fire fades in or out in 0.25 s; a click waits until every fade has
// settled, and the win is told in the frame the last one settles. The board takes no input while the logic value
// ("find", "activate_mg_e8b30r8") is 3. Main thread only.

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "scenes/LinkedLightsBoard.h"
#include "scenes/RegionPuzzleLevel.h"

class CLevel_e8B30_reg_8 : public CRegionPuzzleLevel
{
public:
    static constexpr int32_t kCells = SLinkedLightsBoard::kCells;
    static constexpr int32_t kLinks = SLinkedLightsBoard::kLinks;
    static constexpr const wchar_t* kModelFile = L"e8back_30_reg_8.qorm";
    static constexpr const wchar_t* kAnchor = L"reg_____1";
    static constexpr const wchar_t* kWinAction = L"a_complite_minigame_e8b30_reg_8";
    static constexpr const wchar_t* kFinalAction = L"a_final_minigame_e8b30_reg_8";

    // One chip; its models are the region's own.
    struct SCell
    {
        std::shared_ptr<qorgame::CStaticObject3D> chip;
        std::shared_ptr<qorgame::CStaticObject3D> fire;
        std::shared_ptr<qorgame::CStaticObject3D> highlight;
        bool lit = true;
        float fireAlpha = 1.0f;
        float highlightAlpha = 0.0f;
    };
    // One click triangle: the chip it belongs to (-1 none) and the chips toggled with it.
    struct SLink
    {
        qorgame::CTriangleObject3D* triangle = nullptr;
        int32_t cell = -1;
        std::vector<int32_t> neighbours;
    };

    CLevel_e8B30_reg_8() = default;
    ~CLevel_e8B30_reg_8() override = default;

    void RenderAnchor(const SBackObject& record, size_t anchor) override;

    // --- Read access for tests and windows.
    const std::vector<SCell>& Cells() const { return m_Cells; }
    const std::vector<SLink>& Links() const { return m_Links; }
    bool IsSkipped() const { return m_bSkipped; }
    bool IsAnimating() const { return m_bAnimating; }
    int32_t HoverCell() const { return m_HoverCell; }

protected:
    void OnBackStart() override;
    void OnSkip() override;
    void OnReload() override;
    void UpdatePuzzle(float seconds, qorgame::CMouseCursor* cursor) override;
    void ForgetSceneObjects() override;

private:
    void InitBoard();
    void ResetPuzzle();
    void Toggle(int32_t link);
    // The chips' lit values, by chip.
    SLinkedLightsBoard::Lit LitCells() const;
    void UpdateHover(qorgame::CMouseCursor* cursor);
    void UpdateFires(float seconds);
    // The hover highlights' fade, once a frame while the board is idle or animating.
    void StepHighlights(float seconds);

    std::vector<SCell> m_Cells;
    std::vector<SLink> m_Links;
    bool m_bSkipped = false;
    bool m_bAnimating = false;
    int32_t m_HoverCell = -1;
};
