#pragma once
// The coin square of back 1 ("e8back_1_mg2.xml"): 25 coins on a 5 x 5 board, swapped two at a time by two clicks
// with a short hop, until every row and every column holds five colours and five values (SCoinSquareBoard's rules).
// Two sides of the cabinet show the progress: side 0 for the rows, side 1 for the columns, each with a light per
// line, six level marks and five drawers that the correct lines of the other side open. The skip flies the coins to
// the stored solution; the reload puts them back at once. Input only with a cursor, while ("find",
// "active_mg2_e8b1mg2") is 1 and until the win. The coins' glows are the scene's own models and follow its world
// matrix. Main thread only.

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "minigames/CoinSquareBoard.h"
#include "minigames/MiniGameLevel.h"

namespace qorgame
{
class CStaticObject3D;
class CTriangleObject3D;
} // namespace qorgame

class CLevel_e8B1_mg2 : public CMiniGameLevel
{
public:
    static constexpr const SMiniGameRow& kRow = MiniGameRowOf(L"CLevel_e8B1_mg2");
    static constexpr SMiniGameFit kFit = {0.0f, false, 740.0f, 740.0f};
    static constexpr const wchar_t* kModelFile = L"e8back_1_mg2.qorm";
    // A square solved in fewer swaps earns the achievement.
    static constexpr int32_t kAchievement = 11;
    static constexpr int32_t kAchievementSwaps = 40;
    // Rates per second: a swap takes 1/3 s, the skip 0.5 s.
    static constexpr float kSwapRate = 3.0f;
    static constexpr float kSkipRate = 2.0f;
    static constexpr float kSwapHop = 0.5f;
    static constexpr float kSkipHop = 0.7f;
    static constexpr float kHighlightMax = 0.6f;

    struct SCoin
    {
        qorgame::CStaticObject3D* m_model = nullptr;
        std::shared_ptr<qorgame::CStaticObject3D> m_glow;
        bool m_selected = false;
        bool m_correct = false;
        qorgame::Vec3f m_from;
        qorgame::Vec3f m_to;
        qorgame::Vec3f m_solutionPos;
        float m_highlight = 0.0f;
        float m_glowAlpha = 0.0f;
        int32_t m_colour = 0;
        int32_t m_valueIndex = 0;
    };
    // Drawer alphas: closed lid, open lid, drawer, case.
    using DrawerAlpha = std::array<float, 4>;
    struct SSide
    {
        std::array<qorgame::CStaticObject3D*, 5> m_lineLights{};
        std::array<qorgame::CStaticObject3D*, 6> m_levelMarks{};
        std::array<qorgame::CStaticObject3D*, 6> m_levelLights{};
        std::array<qorgame::CStaticObject3D*, 5> m_lidsOpen{};
        std::array<qorgame::CStaticObject3D*, 5> m_lidsClosed{};
        std::array<qorgame::CStaticObject3D*, 5> m_boxes{};
        std::array<qorgame::CStaticObject3D*, 5> m_cases{};
        std::array<float, 6> m_levelAlpha{};
        std::array<float, 5> m_lineAlpha{};
        std::array<DrawerAlpha, 5> m_drawerAlpha{};
        std::array<bool, 5> m_lineCorrect{};
        std::array<bool, 6> m_level{};
        std::array<bool, 5> m_drawerOpen{};
    };

    CLevel_e8B1_mg2();
    ~CLevel_e8B1_mg2() override;

    const SCoinSquareBoard& GetBoard() const { return m_board; }
    const std::vector<SCoin>& GetCoins() const { return m_coins; }
    const std::vector<SSide>& GetSides() const { return m_sides; }
    qorgame::CTriangleObject3D* GetSlotZone(int32_t slot) const { return m_slotZones[slot]; }
    int32_t GetSwapCount() const { return m_swapCount; }
    int32_t GetFirstCoin() const { return m_firstCoin; }
    int32_t GetHoverCoin() const { return m_hoverCoin; }
    bool IsSwapping() const { return m_swapping; }
    bool IsSkipping() const { return m_skipping; }
    // One frame of drawer k's alphas, given whether it and the drawer above it are open, with step = 4 x dt.
    static void StepDrawer(DrawerAlpha& alpha, int32_t k, bool open, bool nextOpen, float step);
    // The zone name of a slot ("t_platina_01").
    static std::wstring SlotZoneName(int32_t slot);
    // The model name of a coin ("s_monetablue1").
    static std::wstring CoinModelName(int32_t coin);

    // After the record "back": the coins, the drawers, the cases, the marks and lights, the selected coins on top.
    void RenderAnchor(const SBackObject& record, size_t anchor) override;

    // The steps of the square, public for the tests as the scene runs them.
    void InitBoard();
    void ResetGame();
    void EvaluateCoins();
    void CheckLines();
    void UpdateInput(qorgame::CMouseCursor* cursor);
    void UpdateSwap(float seconds);
    void UpdateSkip(float seconds);
    void UpdateDrawers(float seconds);
    void UpdateLights(float seconds);

protected:
    void OnBackStart() override;
    void OnSkip() override;
    void OnReload() override;
    void UpdatePuzzle(float seconds, qorgame::CMouseCursor* cursor) override;
    void ForgetSceneObjects() override;

private:
    // The coin's model and glow at that point.
    void PlaceCoin(int32_t coin, const qorgame::Vec3f& at);
    qorgame::Vec3f CoinPosition(int32_t coin) const;
    void RenderCoin(const SCoin& coin);

    SCoinSquareBoard m_board;
    std::vector<SCoin> m_coins;
    std::vector<SSide> m_sides;
    std::vector<qorgame::CTriangleObject3D*> m_slotZones;
    int32_t m_firstCoin = -1;
    int32_t m_secondCoin = -1;
    int32_t m_firstSlot = -1;
    int32_t m_hoverCoin = -1;
    int32_t m_swapCount = 0;
    float m_progress = 0.0f;
    bool m_skipping = false;
    bool m_swapping = false;
};
