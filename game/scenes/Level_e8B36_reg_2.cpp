// Region 2 of back 36: its names, values, win action and solution angle.
#include "scenes/Level_e8B36_reg_2.h"

const SArrowSwitchRow CLevel_e8B36_reg_2::kRow = {
    {L"s_kryg_mebel", L"a_e8b36_perenapravitel_1"},
    {L"s_strelki1", L"s_strelki2"},
    {L"s_strelki_vkl1", L"s_strelki2_vkl"},
    {L"s_strelki1_selekt", L"s_strelki2_selekt"},
    {L"tm_e8b36strelki_1", L"tm_e8b36strelki_2"},
    L"push_detal_e8b36r2",
    L"active_mg_e8b36r2",
    L"a_win_mg_e8b36r2",
    120.0f,
};
