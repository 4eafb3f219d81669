#include "logic/LogicVocabulary.h"

#include <cstddef>

namespace qorgame
{

namespace
{
struct SWord
{
    const wchar_t* name;
    int32_t code;
};

// The verb table: 18 codes (0 to 15, then 300 and 301) under 20 names.
constexpr SWord kVerbs[] = {
    {L"Visible", 0},     {L"Open", 1},         {L"Add", 2},          {L"Delete", 3},
    {L"Run", 4},         {L"Start", 4},        {L"Play", 4},         {L"Cursor", 5},
    {L"Update", 6},      {L"VisibleMask", 7},  {L"Stop", 8},         {L"Close", 9},
    {L"Render2D", 10},   {L"TopRender", 11},   {L"SetTextTips", 12}, {L"OpenAlwaysPick", 13},
    {L"Sinhronize", 14}, {L"LoadTexture", 15}, {L"SetState", 300},   {L"SetWeight", 301},
};

constexpr SWord kTypes[] = {
    {L"ObjTri", 0},
    {L"Obj", 1},
    {L"Sadanie_simple", 2},
    {L"Sadanie_complex", 3},
    {L"Dialog", 5},
    {L"BeginAction", 6},
    {L"End", 7},
    {L"Run", 8},
    {L"Predmet", 9},
    {L"Pause", 10},
    {L"CameraMove", 11},
    {L"Level", 12},
    {L"Action", 13},
    {L"ActionE", 14},
    {L"Region", 15},
    {L"Beg", 16},
    {L"Particle", 18},
    {L"MoveTexture", 19},
    {L"AnimModelLoop", 20},
    {L"Rolik", 21},
    {L"Animation", 22},
    {L"SetType", 23},
    {L"SetPredmet", 24},
    {L"TopText", 25},
    {L"AmbientSound", 26},
    {L"Sound", 27},
    {L"Musik", 28},
    {L"VideoObj", 29},
    {L"MaxAnim", 30},
    {L"GamePanel", 31},
    {L"ParticleEffect", 32},
    {L"AnimationList", 33},
    {L"Page", 34},
    {L"MapLevel", 35},
    {L"Music", 36},
    {L"Morf", 37},
    {L"Sadanie_complex_kusok", 38},
    {L"AmbientSoundGroup", 39},
    {L"TruncateAlpha", 40},
    {L"FrameAnim", 41},
    {L"MoveSpline", 42},
    {L"GlobalAmbientSound", 43},
    {L"Hint", 44},
    {L"Goal", 45},
    {L"BackMainMenu", 46},
    {L"Achievement", 47},
    {L"Collection", 48},
    {L"LockMoveBack", 49},
    {L"ShowRate", 50},
    {L"EndHog", 51},
    {L"StartHog", 52},
    {L"PageKSBook", 53},
    {L"HelpMessage", 54},
    {L"MoveObject", 55},
    {L"MagicMachine", 56},
    {L"OneRandSound", 57},
    {L"DialogHelpMessage", 58},
    {L"BackLevel", 59},
    {L"InteractivePredmet", 60},
    {L"MaxAnim2", 61},
    {L"LoadPackage", 62},
    {L"HelpMessageChain", 63},
    {L"Sosed", 64},
    {L"Mode", 65},
    {L"HogFinishWnd", 66},
    {L"WorldMatrix", 67},
    {L"Parrent", 68},
    {L"AnimLinker", 69},
};

constexpr SWord kConditions[] = {
    {L"Visible", 0}, {L"Open", 1},      {L"Delete", 2},    {L"Exist", 3},        {L"NoVisible", 4},
    {L"NoOpen", 5},  {L"NoDelete", 6},  {L"NoExist", 7},   {L"CountRestKus", 8}, {L"Cursor", 9},
    {L"Update", 10}, {L"NoUpdate", 11}, {L"RefQual", 12},  {L"RefNoQual", 13},   {L"IsRandomLess", 14},
    {L"Count", 15},  {L"DayMode", 16},  {L"InSpisok", 17}, {L"NoInSpisok", 18},
};

constexpr SWord kConditionKinds[] = {
    {L"ObjTri", 0}, {L"Obj", 1}, {L"Sadanie_simple", 2}, {L"Sadanie_complex", 3}, {L"BeginAction", 4}, {L"Predmet", 5},
};

wchar_t LowerAscii(wchar_t c)
{
    return c >= L'A' && c <= L'Z' ? static_cast<wchar_t>(c - L'A' + L'a') : c;
}

template <size_t N> int32_t Look(const SWord (&table)[N], const wchar_t* name)
{
    if (name == nullptr)
    {
        return kLogicUnknownCode;
    }
    // The first letters are compared here, so that most words of the table are passed over without a call.
    const wchar_t first = LowerAscii(name[0]);
    for (const SWord& word : table)
    {
        if (LowerAscii(word.name[0]) == first && EqualsAsciiNoCase(word.name, name))
        {
            return word.code;
        }
    }
    return kLogicUnknownCode;
}
} // namespace

bool EqualsAsciiNoCase(const wchar_t* a, const wchar_t* b)
{
    if (a == nullptr || b == nullptr)
    {
        return false;
    }
    for (; *a != L'\0' && *b != L'\0'; ++a, ++b)
    {
        if (LowerAscii(*a) != LowerAscii(*b))
        {
            return false;
        }
    }
    return *a == *b;
}

bool StartsWithAsciiNoCase(const wchar_t* text, const wchar_t* prefix)
{
    if (text == nullptr || prefix == nullptr)
    {
        return false;
    }
    for (; *prefix != L'\0'; ++text, ++prefix)
    {
        if (*text == L'\0' || LowerAscii(*text) != LowerAscii(*prefix))
        {
            return false;
        }
    }
    return true;
}

int32_t GetLogicVerbCode(const wchar_t* name)
{
    return Look(kVerbs, name);
}

int32_t GetLogicTypeCode(const wchar_t* name)
{
    return Look(kTypes, name);
}

int32_t GetLogicConditionCode(const wchar_t* name)
{
    return Look(kConditions, name);
}

int32_t GetLogicConditionKindCode(const wchar_t* name)
{
    return Look(kConditionKinds, name);
}

} // namespace qorgame
