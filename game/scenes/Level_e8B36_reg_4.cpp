// Region 4 of back 36: its names, values, win action and solution angle.
#include "scenes/Level_e8B36_reg_4.h"

const SArrowSwitchRow CLevel_e8B36_reg_4::kRow = {
    {L"s_kryg", L"a_e8b36_perenapravitel_2"},
    {L"s_strelki1", L"s_strelki"},
    {L"s_strelki_vkl1", L"s_strelki_vkl"},
    {L"s_strelki_zasvet1", L"s_strelki_zasvet"},
    {L"tm_e8b36r4strelki_1", L"tm_e8b36r4strelki_2"},
    L"push_detal_e8b36r4",
    L"active_mg_e8b36r4",
    L"a_win_mg_e8b36r4",
    240.0f,
};
