#pragma once
// The action records of the logic: one action (a verb and target-type code with its parameters), one condition of
// an "if" block, an "if" block (conditions and the actions run when they hold) and a named action group (plain
// actions and blocks). The runners of the scenes and the episode find groups by name, test the blocks and hand each
// action to an executor. Records are values: copying a group copies everything.
//
// Stream form (the episode cache): little-endian int32 and float, booleans as int32 0 or 1 (any non-zero reads as
// true), texts in the wide-string form with at most 259 units kept. Every reader checks its counts against the bytes
// that remain; reads stop at the first failure, leaving what was read. Main thread only.

#include <cstdint>
#include <string>
#include <vector>

#include "logic/LogicVocabulary.h"
#include "logic/WideStringStream.h"

namespace qorfile
{
class CFieldReader;
class CFieldWriter;
} // namespace qorfile

namespace qorgame
{

struct SLogicPredmetInfo;

// Field bits of SLogicAction::IsEqual.
enum ELogicActionField : uint32_t
{
    LOGIC_FIELD_VERB = 0x1,
    LOGIC_FIELD_TYPE = 0x2,
    LOGIC_FIELD_PAR1 = 0x4,
    LOGIC_FIELD_PAR2 = 0x8,
    LOGIC_FIELD_PAR3 = 0x10,
    LOGIC_FIELD_PAR4 = 0x20,
    LOGIC_FIELD_PAR_I1 = 0x40,
    LOGIC_FIELD_PAR_I2 = 0x80,
    LOGIC_FIELD_PAR_I3 = 0x100,
    LOGIC_FIELD_PAR_I4 = 0x200,
    LOGIC_FIELD_PAR_F1 = 0x400,
    LOGIC_FIELD_PAR_F2 = 0x800,
    LOGIC_FIELD_PAR_F3 = 0x1000,
    LOGIC_FIELD_TIME = 0x2000,
    LOGIC_FIELD_TIME2 = 0x4000,
    LOGIC_FIELD_KEY_TIPS = 0x8000,
    LOGIC_FIELD_PAR_F4 = 0x10000,
    LOGIC_FIELD_DO_NOT_STOP_HINT = 0x20000,
    LOGIC_FIELD_PAR5 = 0x40000,
};

struct SLogicAction
{
    int32_t verb;
    int32_t type;
    std::wstring par1;
    std::wstring par2;
    std::wstring par3;
    std::wstring par4;
    std::wstring par5;
    int32_t par_i1;
    int32_t par_i2;
    int32_t par_i3;
    int32_t par_i4;
    float par_f1;
    float par_f2;
    float par_f3;
    float par_f4;
    // The delay the executor drew (time plus a random part of time2); kept so a later run may reuse it.
    float delay;
    // Seconds, never negative.
    float time;
    // Width of the random range above `time`.
    float time2;
    std::wstring key_tips;
    bool DoNotStopHint;

    SLogicAction() { Reset(); }
    // Codes unknown, texts empty, numbers 0, DoNotStopHint false.
    void Reset();
    // True when every field the mask selects is equal (texts exactly, up to a NUL; floats exactly, NaN never
    // equal); `delay` is never compared; a mask of 0 gives true. No allocation.
    bool IsEqual(const SLogicAction& other, uint32_t mask) const;

    bool Write(const FilePtr& file) const;
    bool Read(const FilePtr& file);
    bool Write(qorfile::CFieldWriter& writer) const;
    bool Read(qorfile::CFieldReader& reader);

    bool operator==(const SLogicAction&) const = default;
};

struct SLogicCondition
{
    int32_t op;
    // Condition kind 0 to 5.
    int32_t kind;
    std::wstring par1;
    std::wstring par2;
    std::wstring par3;
    std::wstring par4;
    std::wstring par5;
    int32_t par_i1;

    SLogicCondition() { Reset(); }
    void Reset();
    // Resets the record, then reads it.
    bool Read(const FilePtr& file);
    bool Read(qorfile::CFieldReader& reader);
    bool Write(qorfile::CFieldWriter& writer) const;

    bool operator==(const SLogicCondition&) const = default;
};

struct SLogicIf
{
    // 1: the block holds when any condition holds (the scenes' runners); 0: all must hold.
    int32_t isOr = 0;
    std::vector<SLogicCondition> conditions;
    std::vector<SLogicAction> actions;
    // Handed back to the runner as the block's result.
    int32_t Ret = 0;

    bool Write(const FilePtr& file) const;
    // Replaces the lists; every action read feeds `items` when it is given.
    bool Read(const FilePtr& file, SLogicPredmetInfo* items);
    bool Write(qorfile::CFieldWriter& writer) const;
    bool Read(qorfile::CFieldReader& reader, SLogicPredmetInfo* items);

    bool operator==(const SLogicIf&) const = default;
};

struct SLogicActionGroup
{
    std::wstring Name;
    // Run counter, counted down by the runners and saved with the player's game.
    int32_t Ref = 1;
    int32_t Ret = 1;
    std::vector<SLogicIf> ifs;
    std::vector<SLogicAction> actions;

    // Full form: Name, Ref, Ret, the plain actions, then the blocks.
    bool Write(const FilePtr& file) const;
    bool Read(const FilePtr& file, SLogicPredmetInfo* items);
    bool Write(qorfile::CFieldWriter& writer) const;
    bool Read(qorfile::CFieldReader& reader, SLogicPredmetInfo* items);

    bool operator==(const SLogicActionGroup&) const = default;
};

// The two rules that every loaded action applies to the item tables before it is stored: an Open or
// OpenAlwaysPick on Sadanie_simple with par1 exactly "push" and par_i1 above 1 raises the needed count of par2 to
// par_i1; an Add on InteractivePredmet links par1 as kind par4 under par2 and par3.
void FeedItemTables(const SLogicAction& action, SLogicPredmetInfo& items);

} // namespace qorgame
