#pragma once
// The logic info of a scene: which records of its object table the game logic knows, by tag (a group of the
// logic's values such as "find" or "push"). A single object names its record and the record of its highlighted
// variant; an object made of pieces lists its pieces as the scene file gives them and, once the scene has started,
// the pieces the logic has put into play. Indices refer to the scene's object table; -1 is none. Main thread only.

#include <cstdint>
#include <string>
#include <vector>

struct SInfoObject
{
    std::wstring name;
    int32_t ind = 0;
    int32_t ind_sel = -1;
};

struct SInfoKusok
{
    // The piece's number in its task of the game logic.
    int32_t num = 0;
    int32_t ind = 0;
    int32_t ind_sel = -1;
};

struct SInfoKusokObject
{
    std::wstring name;
    std::vector<SInfoKusok> pieces;
    std::vector<SInfoKusok> piecesInPlay;
};
