#pragma once
// The stacked pairs of back 17 played as a player plays them, through either side of the scene fixture: a free
// element clicked at its zone, a wall piece falling at once, a pair's first copy selected and its partner clicked;
// the heap cleared so by the greedy player (the first free wall piece or free pair in the drawing order). Shared by
// the wing's solve and the headless and the GL tests.

#include <cstdint>
#include <functional>
#include <string>

#include "minigames/Level_e8B17_mg.h"
#include "support/DemoSceneFixture.h"

namespace stackedpairs
{

inline const wchar_t* const kScene = L"e8back_17_mg.xml";

inline CLevel_e8B17_mg* Pairs()
{
    return dynamic_cast<CLevel_e8B17_mg*>(qortest::CDemoSceneDriver::Scene(kScene));
}

// The element's zone: a wall piece's or an item's by its kind and copy.
inline std::wstring ZoneName(int32_t element)
{
    const SStackedPairsBoard::SElementId& id = SStackedPairsBoard::kIds[element];
    return id.wall != 0 ? CScenePuzzleLevel::FormatName(L"t_e8b17kusoksteni1_%i", id.wall)
                        : CScenePuzzleLevel::FormatName(L"t_e8b17predmet%i_%i", id.kind, id.copy);
}

inline void ClickElement(qortest::CDemoSceneDriver& driver, int32_t element)
{
    driver.Click(driver.RecordPoint(kScene, ZoneName(element)));
}

// A wall piece clicked, or a pair's first copy and then its partner; the pick is gone from the board.
inline void Pick(qortest::CDemoSceneDriver& driver, int32_t element)
{
    CLevel_e8B17_mg* pairs = Pairs();
    ASSERT_NE(pairs, nullptr) << "the factory made no heap";
    ClickElement(driver, element);
    const int32_t partner = SStackedPairsBoard::Partner(element);
    if (partner >= 0)
    {
        ASSERT_EQ(pairs->GetBoard().selected, element) << "the first copy is selected";
        ClickElement(driver, partner);
        ASSERT_EQ(pairs->GetBoard().states[partner], SStackedPairsBoard::kRemoved) << partner;
    }
    ASSERT_EQ(pairs->GetBoard().states[element], SStackedPairsBoard::kRemoved) << element;
}

// The greedy player's picks until the heap is cleared; `onStep`, when given, after each pick with its number. Stops
// at a fatal failure.
inline void ClearGreedy(qortest::CDemoSceneDriver& driver, const std::function<void(size_t)>& onStep = {})
{
    CLevel_e8B17_mg* pairs = Pairs();
    ASSERT_NE(pairs, nullptr) << "the factory made no heap";
    size_t step = 0;
    for (int32_t next = pairs->GetBoard().NextGreedy(); next >= 0; next = pairs->GetBoard().NextGreedy())
    {
        Pick(driver, next);
        if (onStep && !::testing::Test::HasFatalFailure())
        {
            onStep(step);
        }
        ++step;
        if (::testing::Test::HasFatalFailure())
        {
            return;
        }
    }
}

} // namespace stackedpairs
