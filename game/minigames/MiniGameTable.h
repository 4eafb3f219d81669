#pragma once
// The mini-game classes of the game and the names each takes from its row: its scene file, the win action it runs,
// the logic value (group "find") that gates its play and the identifier its win and skip record for the extras'
// replay page. Every class takes its names from here; none spells them again. Any thread; constant data.

#include <array>
#include <string_view>

// How a class reads its gating value.
enum class EMiniGameGating
{
    // Plays while the value is 1, read every frame.
    EveryFrame,
    // Plays while the value is not 3.
    NotSolved,
    // Read on "a_back_start" only and kept for the visit.
    OnStart,
    // No gating value.
    None,
};

struct SMiniGameRow
{
    std::wstring_view className;
    std::wstring_view sceneFile;
    // The identifier inside the row's names ("e8b1mg").
    std::wstring_view id;
    std::wstring_view winAction;
    // Empty when the class has none.
    std::wstring_view gatingValue;
    EMiniGameGating gating;
    // Empty when the class records none.
    std::wstring_view replayId;
};

// One row a class.
inline constexpr std::array<SMiniGameRow, 34> kMiniGameRows = {{
    {L"CLevel_e8B1_mg2", L"e8back_1_mg2.xml", L"e8b1mg2", L"a_win_mg2_e8b1mg2", L"active_mg2_e8b1mg2",
     EMiniGameGating::EveryFrame, L"b1_mg2"},
    {L"CLevel_e8B28_mg", L"e8back_28_mg.xml", L"e8b28mg", L"a_win_mg_e8b28mg", L"active_mg_e8b28mg",
     EMiniGameGating::EveryFrame, L""},
    {L"CLevel_e8B8_mg", L"e8back_8_mg.xml", L"e8b8mg", L"a_win_mg_e8b8mg", L"active_mg_e8b8mg",
     EMiniGameGating::EveryFrame, L""},
    {L"CLevel_e8B24_mg", L"e8back_24_mg.xml", L"e8b24mg", L"a_win_mg_e8b24mg", L"active_mg_e8b24mg",
     EMiniGameGating::EveryFrame, L"b24_mg"},
    {L"CLevel_e8B5_mg", L"e8back_5_mg.xml", L"e8b5mg", L"a_win_mg_e8b5mg", L"active_mg_e8b5mg",
     EMiniGameGating::EveryFrame, L"b5_mg"},
    {L"CLevel_e8B19_mg", L"e8back_19_mg.xml", L"e8b19mg", L"a_win_mg_e8b19mg", L"active_mg_e8b19mg",
     EMiniGameGating::EveryFrame, L""},
    {L"CLevel_e8B22_mg", L"e8back_22_mg.xml", L"e8b22mg", L"a_win_mg_e8b22mg", L"active_mg_e8b22mg",
     EMiniGameGating::EveryFrame, L""},
    {L"CLevel_e8B25_mg", L"e8back_25_mg.xml", L"e8b25mg", L"a_final_anim_mg_e8b25mg", L"active_mg_e8b25mg",
     EMiniGameGating::EveryFrame, L"b25_mg"},
    {L"CLevel_e8B1_mg", L"e8back_1_mg.xml", L"e8b1mg", L"a_win_mg_e8b1mg", L"active_mg_e8b1mg",
     EMiniGameGating::EveryFrame, L"b1_mg"},
    {L"CLevel_e8B23_mg", L"e8back_23_mg.xml", L"e8b23mg", L"a_win_mg_e8b23mg", L"active_mg_e8b23mg",
     EMiniGameGating::EveryFrame, L"b23_mg"},
    {L"CLevel_e8B7_mg", L"e8back_7_mg.xml", L"e8b7mg", L"a_win_mg_e8b7mg", L"active_mg_e8b7mg",
     EMiniGameGating::EveryFrame, L"b7_mg"},
    {L"CLevel_e8B40_mg", L"e8back_40_mg.xml", L"e8b40mg", L"a_win_mg_e8b40mg", L"active_mg_e8b40mg",
     EMiniGameGating::EveryFrame, L"b40_mg"},
    {L"CLevel_e8B27_mg", L"e8back_27_mg.xml", L"e8b27mg", L"a_win_mg_e8b27mg", L"active_mg_e8b27mg",
     EMiniGameGating::EveryFrame, L"b27_mg"},
    {L"CLevel_e8B21_mg", L"e8back_21_mg.xml", L"e8b21mg", L"a_win_mg_e8b21mg", L"active_mg_e8b21mg",
     EMiniGameGating::EveryFrame, L""},
    {L"CLevel_e8B37_mg", L"e8back_37_mg.xml", L"e8b37mg", L"a_win_mg_e8b37mg", L"active_mg_e8b37mg",
     EMiniGameGating::NotSolved, L"b37_mg"},
    {L"CLevel_e8B36_mg", L"e8back_36_mg.xml", L"e8b36mg", L"a_win_mg_e8b36mg", L"active_mg_e8b36mg",
     EMiniGameGating::EveryFrame, L"b36_mg"},
    {L"CLevel_e8B32_mg", L"e8back_32_mg.xml", L"e8b32mg", L"a_win_mg_e8b32mg", L"active_mg_e8b32mg",
     EMiniGameGating::EveryFrame, L"b32_mg"},
    {L"CLevel_e8B35_mg2", L"e8back_35_mg2.xml", L"e8b35mg2", L"a_win_mg2_e8b35mg2", L"active_mg2_e8b35mg2",
     EMiniGameGating::EveryFrame, L"b35_mg2"},
    {L"CLevel_e8B32_mg2", L"e8back_32_mg2.xml", L"e8b32mg2", L"a_win_mg2_e8b32mg2", L"active_mg2_e8b32mg2",
     EMiniGameGating::EveryFrame, L""},
    {L"CLevel_e8B38_mg", L"e8back_38_mg.xml", L"e8b38mg", L"a_win_mg_e8b38mg", L"active_mg_e8b38mg",
     EMiniGameGating::EveryFrame, L"b38_mg"},
    {L"CLevel_e8B10_mg", L"e8back_10_mg.xml", L"e8b10mg", L"a_win_mg_e8b10mg", L"active_mg_e8b10mg",
     EMiniGameGating::OnStart, L"e8b10_mg"},
    {L"CLevel_e8B10_mg2", L"e8back_10_mg2.xml", L"e8b10mg2", L"a_win_mg2_e8b10mg2", L"active_mg2_e8b10mg2",
     EMiniGameGating::OnStart, L"b10_mg2"},
    {L"CLevel_e8B35_mg", L"e8back_35_mg.xml", L"e8b35mg", L"a_win_mg_e8b35mg", L"", EMiniGameGating::None, L"b35_mg"},
    {L"CLevel_e8B41_mg", L"e8back_41_mg.xml", L"e8b41mg", L"a_win_mg_e8b41mg", L"active_mg_e8b41mg",
     EMiniGameGating::OnStart, L""},
    {L"CLevel_e8B24_mg3", L"e8back_24_mg3.xml", L"e8b24mg3", L"a_win_mg3_e8b24mg3", L"active_mg3_e8b24mg3",
     EMiniGameGating::EveryFrame, L"b24_mg3"},
    {L"CLevel_e8B4_mg", L"e8back_4_mg.xml", L"e8b4mg", L"a_win_mg_e8b4mg", L"active_mg_e8b4mg",
     EMiniGameGating::EveryFrame, L"b4_mg"},
    {L"CLevel_e8B6_mg2", L"e8back_6_mg2.xml", L"e8b6mg2", L"a_win_mg2_e8b6mg2", L"active_mg2_e8b6mg2",
     EMiniGameGating::EveryFrame, L"b6_mg2"},
    {L"CLevel_e8B6_mg", L"e8back_6_mg.xml", L"e8b6mg", L"a_win_mg_e8b6mg", L"active_mg_e8b6mg",
     EMiniGameGating::EveryFrame, L"b6_mg"},
    {L"CLevel_e8B29_mg", L"e8back_29_mg.xml", L"e8b29mg", L"a_win_mg_e8b29mg", L"active_mg_e8b29mg",
     EMiniGameGating::EveryFrame, L""},
    // The win runs this completion action, then the class's final one ("a_final_minigame_e8b9").
    {L"CLevel_e8B9_mg", L"e8back_9_mg.xml", L"e8b9", L"a_complite_minigame_e8b9", L"active_mg_e8b9",
     EMiniGameGating::EveryFrame, L"b9_mg"},
    // Also open while the clue value ("we_dont_see_podskazku_e8b13mg") is 1 and fewer than two swaps were made.
    {L"CLevel_e8B13_mg", L"e8back_13_mg.xml", L"e8b13mg", L"a_win_mg_e8b13mg", L"active_mg_e8b13mg",
     EMiniGameGating::EveryFrame, L""},
    // The piles are drawn while ("find", "fake_active_mg_e8b2") is 1.
    {L"CLevel_e8B2_mg", L"e8back_2_mg.xml", L"e8b2", L"a_win_mg_e8b2", L"active_mg_e8b2", EMiniGameGating::EveryFrame,
     L""},
    {L"CLevel_e8B17_mg", L"e8back_17_mg.xml", L"e8b17mg", L"a_win_mg_e8b17mg", L"active_mg_e8b17mg",
     EMiniGameGating::OnStart, L""},
    {L"CLevel_e8B20_mg", L"e8back_20_mg.xml", L"e8b20mg", L"a_win_mg_e8b20mg", L"", EMiniGameGating::None, L"b20_mg"},
}};

// The row of that class name (exact); null for a name the table does not hold.
constexpr const SMiniGameRow* FindMiniGameRow(std::wstring_view className)
{
    for (const SMiniGameRow& row : kMiniGameRows)
    {
        if (row.className == className)
        {
            return &row;
        }
    }
    return nullptr;
}

// The row of a class, found while compiling: a class name the table does not hold does not compile.
constexpr const SMiniGameRow& MiniGameRowOf(std::wstring_view className)
{
    const SMiniGameRow* row = FindMiniGameRow(className);
    if (row == nullptr)
    {
        throw "a mini-game class without a row";
    }
    return *row;
}
