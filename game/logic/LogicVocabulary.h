#pragma once
// The words of the actions XML as the integer codes the logic records store and the executors switch on: verbs
// (element tags of actions), target types (their `Type` attribute), condition operators (element tags inside an
// "if" block) and condition kinds (their `Type` attribute). The tables are fixed; codes must never be renumbered,
// since the episode cache and the executors keep them. A name matches whole, ignoring the case of ASCII letters
// only (no other folding, no trimming, no prefixes). Pure functions: any thread.

#include <cstdint>

namespace qorgame
{

// The code of a name no table holds, and of an unset verb, type, operator or kind.
constexpr int32_t kLogicUnknownCode = static_cast<int32_t>(0xff000000u);

// Verb codes.
enum ELogicVerb : int32_t
{
    LOGIC_VERB_VISIBLE = 0,
    LOGIC_VERB_OPEN = 1,
    LOGIC_VERB_ADD = 2,
    LOGIC_VERB_DELETE = 3,
    LOGIC_VERB_RUN = 4,
    LOGIC_VERB_CURSOR = 5,
    LOGIC_VERB_UPDATE = 6,
    LOGIC_VERB_VISIBLE_MASK = 7,
    LOGIC_VERB_STOP = 8,
    LOGIC_VERB_CLOSE = 9,
    LOGIC_VERB_RENDER_2D = 10,
    LOGIC_VERB_TOP_RENDER = 11,
    LOGIC_VERB_SET_TEXT_TIPS = 12,
    LOGIC_VERB_OPEN_ALWAYS_PICK = 13,
    LOGIC_VERB_SINHRONIZE = 14,
    LOGIC_VERB_LOAD_TEXTURE = 15,
    LOGIC_VERB_SET_STATE = 300,
    LOGIC_VERB_SET_WEIGHT = 301,
};

// The target-type codes the records of this folder test (the executors name the rest by the table).
constexpr int32_t kLogicTypeSadanieSimple = 2;
constexpr int32_t kLogicTypeInteractivePredmet = 60;

// Verb table (tags of action elements); kLogicUnknownCode for an unknown or null name.
int32_t GetLogicVerbCode(const wchar_t* name);
// Target-type table (`Type` of an action): codes 0 to 69, none for 4 and 17.
int32_t GetLogicTypeCode(const wchar_t* name);
// Condition-operator table (tags inside an "if" block): codes 0 to 18.
int32_t GetLogicConditionCode(const wchar_t* name);
// Condition-kind table (`Type` of a condition): codes 0 to 5, numbered apart from the target types.
int32_t GetLogicConditionKindCode(const wchar_t* name);

// True when both texts are equal ignoring the case of ASCII letters only; a null text equals nothing.
bool EqualsAsciiNoCase(const wchar_t* a, const wchar_t* b);
// True when `text` begins with `prefix`, compared in that way.
bool StartsWithAsciiNoCase(const wchar_t* text, const wchar_t* prefix);

} // namespace qorgame
