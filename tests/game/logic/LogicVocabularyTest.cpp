#include <gtest/gtest.h>

#include "logic/LogicVocabulary.h"

namespace
{

using namespace qorgame;

constexpr int32_t U = kLogicUnknownCode;

TEST(LogicVocabulary, NamesToCodes)
{
    enum Table
    {
        Verb,
        Type,
        Condition,
        Kind
    };
    struct Case
    {
        Table table;
        const wchar_t* name;
        int32_t code;
    };
    const Case cases[] = {
        // Synonyms of one verb, in any letter case.
        {Verb, L"Run", 4},
        {Verb, L"Start", 4},
        {Verb, L"PLAY", 4},
        {Verb, L"visible", 0},
        {Verb, L"LoadTexture", 15},
        {Verb, L"SetState", 300},
        {Verb, L"setweight", 301},
        // Whole names only: no prefix, no trimming, no empty name.
        {Verb, L"SetWeightX", U},
        {Verb, L"SetWeigh", U},
        {Verb, L" Run", U},
        {Verb, L"", U},
        {Verb, nullptr, U},
        // Only ASCII letters fold: a Cyrillic capital or a Kelvin sign is not its ASCII letter.
        {Verb, L"\u0410dd", U},
        {Verb, L"Ad\u0434", U},
        {Type, L"\u212Aey", U},
        // The target type Run is its own entry, not the verb.
        {Type, L"Run", 8},
        {Type, L"rUN", 8},
        {Type, L"PREDMET", 9},
        {Type, L"Musik", 28},
        {Type, L"Music", 36},
        {Type, L"Sound", 27},
        {Type, L"OneRandSound", 57},
        {Type, L"ObjTri", 0},
        {Type, L"Dialog", 5},
        {Type, L"Beg", 16},
        {Type, L"Particle", 18},
        {Type, L"InteractivePredmet", 60},
        {Type, L"AnimLinker", 69},
        {Type, L"Visible", U},
        // Conditions and their negations.
        {Condition, L"Visible", 0},
        {Condition, L"NoVisible", 4},
        {Condition, L"noexist", 7},
        {Condition, L"NoInSpisok", 18},
        {Condition, L"Run", U},
        // Condition kinds are numbered apart from the target types.
        {Kind, L"PREDMET", 5},
        {Kind, L"BeginAction", 4},
        {Kind, L"obj", 1},
        {Kind, L"Dialog", U},
    };
    for (const Case& c : cases)
    {
        int32_t code = 0;
        switch (c.table)
        {
            case Verb:
                code = GetLogicVerbCode(c.name);
                break;
            case Type:
                code = GetLogicTypeCode(c.name);
                break;
            case Condition:
                code = GetLogicConditionCode(c.name);
                break;
            case Kind:
                code = GetLogicConditionKindCode(c.name);
                break;
        }
        EXPECT_EQ(code, c.code) << "table " << c.table << " name " << (c.name ? c.name : L"(null)");
    }
}

TEST(LogicVocabulary, TargetTypesSkipFourAndSeventeen)
{
    // Every target-type code 0 to 69 is some name's code except 4 and 17; probe the names by their codes through a
    // few spellings of each, so a renumbered or missing row shows here.
    const wchar_t* names[] = {L"ObjTri",
                              L"Obj",
                              L"Sadanie_simple",
                              L"Sadanie_complex",
                              L"Dialog",
                              L"BeginAction",
                              L"End",
                              L"Run",
                              L"Predmet",
                              L"Pause",
                              L"CameraMove",
                              L"Level",
                              L"Action",
                              L"ActionE",
                              L"Region",
                              L"Beg",
                              L"Particle",
                              L"MoveTexture",
                              L"AnimModelLoop",
                              L"Rolik",
                              L"Animation",
                              L"SetType",
                              L"SetPredmet",
                              L"TopText",
                              L"AmbientSound",
                              L"Sound",
                              L"Musik",
                              L"VideoObj",
                              L"MaxAnim",
                              L"GamePanel",
                              L"ParticleEffect",
                              L"AnimationList",
                              L"Page",
                              L"MapLevel",
                              L"Music",
                              L"Morf",
                              L"Sadanie_complex_kusok",
                              L"AmbientSoundGroup",
                              L"TruncateAlpha",
                              L"FrameAnim",
                              L"MoveSpline",
                              L"GlobalAmbientSound",
                              L"Hint",
                              L"Goal",
                              L"BackMainMenu",
                              L"Achievement",
                              L"Collection",
                              L"LockMoveBack",
                              L"ShowRate",
                              L"EndHog",
                              L"StartHog",
                              L"PageKSBook",
                              L"HelpMessage",
                              L"MoveObject",
                              L"MagicMachine",
                              L"OneRandSound",
                              L"DialogHelpMessage",
                              L"BackLevel",
                              L"InteractivePredmet",
                              L"MaxAnim2",
                              L"LoadPackage",
                              L"HelpMessageChain",
                              L"Sosed",
                              L"Mode",
                              L"HogFinishWnd",
                              L"WorldMatrix",
                              L"Parrent",
                              L"AnimLinker"};
    std::vector<int32_t> codes;
    for (const wchar_t* name : names)
    {
        codes.push_back(GetLogicTypeCode(name));
    }
    std::vector<int32_t> expected;
    for (int32_t code = 0; code <= 69; ++code)
    {
        if (code != 4 && code != 17)
        {
            expected.push_back(code);
        }
    }
    EXPECT_EQ(codes, expected);
}

} // namespace
