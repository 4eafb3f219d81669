#include "logic/LogicAction.h"

#include <cwchar>

#include "files/BaseFile.h"
#include "files/FieldStream.h"
#include "logic/LogicItems.h"

namespace qorgame
{

namespace
{
// Smallest stream forms, for the count checks: an action holds seven strings and twelve 4-byte numbers, a
// condition five strings and three numbers, a block four numbers.
constexpr size_t kActionMinBytes = 80;
constexpr size_t kConditionMinBytes = 32;
constexpr size_t kIfMinBytes = 16;

bool SameText(const std::wstring& a, const std::wstring& b)
{
    return std::wcscmp(a.c_str(), b.c_str()) == 0;
}

bool ReadText(qorfile::CFieldReader& reader, std::wstring& text)
{
    return ReadWString(reader, text, kStreamTextCapacity);
}

bool ReadBool32(qorfile::CFieldReader& reader, bool& value)
{
    int32_t number = 0;
    if (!reader.ReadI32(number))
    {
        return false;
    }
    value = number != 0;
    return true;
}

template <class Record> bool WithReader(const FilePtr& file, Record&& read)
{
    if (!file)
    {
        return false;
    }
    qorfile::CFieldReader reader(*file);
    return read(reader);
}

// A count, then each record in its own stream form.
template <class Item> bool WriteCountedList(qorfile::CFieldWriter& writer, const std::vector<Item>& items)
{
    if (!writer.WriteI32(static_cast<int32_t>(items.size())))
    {
        return false;
    }
    for (const Item& item : items)
    {
        if (!item.Write(writer))
        {
            return false;
        }
    }
    return true;
}

template <class Record> bool WithWriter(const FilePtr& file, Record&& write)
{
    if (!file)
    {
        return false;
    }
    qorfile::CFieldWriter writer(*file);
    return write(writer);
}
// `count` actions, each fed into the item tables when they are given.
// Each action is read in its place in the list (a failed one is not kept), so its texts are never copied.
bool ReadActionList(qorfile::CFieldReader& reader, int32_t count, std::vector<SLogicAction>& actions,
                    SLogicPredmetInfo* items)
{
    actions.reserve(actions.size() + static_cast<size_t>(count));
    for (int32_t i = 0; i < count; ++i)
    {
        SLogicAction& action = actions.emplace_back();
        if (!action.Read(reader))
        {
            actions.pop_back();
            return false;
        }
        if (items != nullptr)
        {
            FeedItemTables(action, *items);
        }
    }
    return true;
}
} // namespace

void SLogicAction::Reset()
{
    verb = kLogicUnknownCode;
    type = kLogicUnknownCode;
    par1.clear();
    par2.clear();
    par3.clear();
    par4.clear();
    par5.clear();
    key_tips.clear();
    par_i1 = par_i2 = par_i3 = par_i4 = 0;
    par_f1 = par_f2 = par_f3 = par_f4 = 0.0f;
    delay = time = time2 = 0.0f;
    DoNotStopHint = false;
}

bool SLogicAction::IsEqual(const SLogicAction& other, uint32_t mask) const
{
    // In the order of the bits' table; the first difference answers.
    if ((mask & LOGIC_FIELD_VERB) && verb != other.verb)
        return false;
    if ((mask & LOGIC_FIELD_TYPE) && type != other.type)
        return false;
    if ((mask & LOGIC_FIELD_PAR1) && !SameText(par1, other.par1))
        return false;
    if ((mask & LOGIC_FIELD_PAR2) && !SameText(par2, other.par2))
        return false;
    if ((mask & LOGIC_FIELD_PAR3) && !SameText(par3, other.par3))
        return false;
    if ((mask & LOGIC_FIELD_PAR4) && !SameText(par4, other.par4))
        return false;
    if ((mask & LOGIC_FIELD_PAR5) && !SameText(par5, other.par5))
        return false;
    if ((mask & LOGIC_FIELD_PAR_I1) && par_i1 != other.par_i1)
        return false;
    if ((mask & LOGIC_FIELD_PAR_I2) && par_i2 != other.par_i2)
        return false;
    if ((mask & LOGIC_FIELD_PAR_I3) && par_i3 != other.par_i3)
        return false;
    if ((mask & LOGIC_FIELD_PAR_I4) && par_i4 != other.par_i4)
        return false;
    if ((mask & LOGIC_FIELD_PAR_F1) && !(par_f1 == other.par_f1))
        return false;
    if ((mask & LOGIC_FIELD_PAR_F2) && !(par_f2 == other.par_f2))
        return false;
    if ((mask & LOGIC_FIELD_PAR_F3) && !(par_f3 == other.par_f3))
        return false;
    if ((mask & LOGIC_FIELD_PAR_F4) && !(par_f4 == other.par_f4))
        return false;
    if ((mask & LOGIC_FIELD_TIME) && !(time == other.time))
        return false;
    if ((mask & LOGIC_FIELD_TIME2) && !(time2 == other.time2))
        return false;
    if ((mask & LOGIC_FIELD_KEY_TIPS) && !SameText(key_tips, other.key_tips))
        return false;
    if ((mask & LOGIC_FIELD_DO_NOT_STOP_HINT) && DoNotStopHint != other.DoNotStopHint)
        return false;
    return true;
}

bool SLogicAction::Write(qorfile::CFieldWriter& writer) const
{
    return writer.WriteI32(verb) && writer.WriteI32(type) && WriteWString(writer, par1) && WriteWString(writer, par2) &&
           WriteWString(writer, par3) && WriteWString(writer, par4) && WriteWString(writer, par5) &&
           writer.WriteI32(par_i1) && writer.WriteI32(par_i2) && writer.WriteI32(par_i3) && writer.WriteI32(par_i4) &&
           writer.WriteF32(par_f1) && writer.WriteF32(par_f2) && writer.WriteF32(par_f3) && writer.WriteF32(par_f4) &&
           writer.WriteF32(delay) && writer.WriteF32(time) && writer.WriteF32(time2) &&
           WriteWString(writer, key_tips) && writer.WriteI32(DoNotStopHint ? 1 : 0);
}

bool SLogicAction::Read(qorfile::CFieldReader& reader)
{
    return reader.ReadI32(verb) && reader.ReadI32(type) && ReadText(reader, par1) && ReadText(reader, par2) &&
           ReadText(reader, par3) && ReadText(reader, par4) && ReadText(reader, par5) && reader.ReadI32(par_i1) &&
           reader.ReadI32(par_i2) && reader.ReadI32(par_i3) && reader.ReadI32(par_i4) && reader.ReadF32(par_f1) &&
           reader.ReadF32(par_f2) && reader.ReadF32(par_f3) && reader.ReadF32(par_f4) && reader.ReadF32(delay) &&
           reader.ReadF32(time) && reader.ReadF32(time2) && ReadText(reader, key_tips) &&
           ReadBool32(reader, DoNotStopHint);
}

bool SLogicAction::Write(const FilePtr& file) const
{
    return WithWriter(file, [this](qorfile::CFieldWriter& w) { return Write(w); });
}

bool SLogicAction::Read(const FilePtr& file)
{
    return WithReader(file, [this](qorfile::CFieldReader& r) { return Read(r); });
}

void SLogicCondition::Reset()
{
    op = kLogicUnknownCode;
    kind = kLogicUnknownCode;
    par1.clear();
    par2.clear();
    par3.clear();
    par4.clear();
    par5.clear();
    par_i1 = 0;
}

bool SLogicCondition::Write(qorfile::CFieldWriter& writer) const
{
    return writer.WriteI32(op) && writer.WriteI32(kind) && WriteWString(writer, par1) && WriteWString(writer, par2) &&
           WriteWString(writer, par3) && WriteWString(writer, par4) && WriteWString(writer, par5) &&
           writer.WriteI32(par_i1);
}

bool SLogicCondition::Read(qorfile::CFieldReader& reader)
{
    Reset();
    return reader.ReadI32(op) && reader.ReadI32(kind) && ReadText(reader, par1) && ReadText(reader, par2) &&
           ReadText(reader, par3) && ReadText(reader, par4) && ReadText(reader, par5) && reader.ReadI32(par_i1);
}

bool SLogicCondition::Read(const FilePtr& file)
{
    return WithReader(file, [this](qorfile::CFieldReader& r) { return Read(r); });
}

bool SLogicIf::Write(qorfile::CFieldWriter& writer) const
{
    return writer.WriteI32(isOr) && writer.WriteI32(Ret) && WriteCountedList(writer, conditions) &&
           WriteCountedList(writer, actions);
}

bool SLogicIf::Read(qorfile::CFieldReader& reader, SLogicPredmetInfo* items)
{
    conditions.clear();
    actions.clear();
    int32_t count = 0;
    if (!reader.ReadI32(isOr) || !reader.ReadI32(Ret) || !reader.ReadCount(count, kConditionMinBytes))
    {
        return false;
    }
    conditions.reserve(static_cast<size_t>(count));
    for (int32_t i = 0; i < count; ++i)
    {
        if (!conditions.emplace_back().Read(reader))
        {
            conditions.pop_back();
            return false;
        }
    }
    if (!reader.ReadCount(count, kActionMinBytes))
    {
        return false;
    }
    return ReadActionList(reader, count, actions, items);
}

bool SLogicIf::Write(const FilePtr& file) const
{
    return WithWriter(file, [this](qorfile::CFieldWriter& w) { return Write(w); });
}

bool SLogicIf::Read(const FilePtr& file, SLogicPredmetInfo* items)
{
    return WithReader(file, [this, items](qorfile::CFieldReader& r) { return Read(r, items); });
}

bool SLogicActionGroup::Write(qorfile::CFieldWriter& writer) const
{
    // Plain actions before the conditional blocks.
    return WriteWString(writer, Name) && writer.WriteI32(Ref) && writer.WriteI32(Ret) &&
           WriteCountedList(writer, actions) && WriteCountedList(writer, ifs);
}

bool SLogicActionGroup::Read(qorfile::CFieldReader& reader, SLogicPredmetInfo* items)
{
    ifs.clear();
    actions.clear();
    int32_t count = 0;
    if (!ReadText(reader, Name) || !reader.ReadI32(Ref) || !reader.ReadI32(Ret) ||
        !reader.ReadCount(count, kActionMinBytes))
    {
        return false;
    }
    if (!ReadActionList(reader, count, actions, items))
    {
        return false;
    }
    if (!reader.ReadCount(count, kIfMinBytes))
    {
        return false;
    }
    ifs.reserve(static_cast<size_t>(count));
    for (int32_t i = 0; i < count; ++i)
    {
        if (!ifs.emplace_back().Read(reader, items))
        {
            ifs.pop_back();
            return false;
        }
    }
    return true;
}

bool SLogicActionGroup::Write(const FilePtr& file) const
{
    return WithWriter(file, [this](qorfile::CFieldWriter& w) { return Write(w); });
}

bool SLogicActionGroup::Read(const FilePtr& file, SLogicPredmetInfo* items)
{
    return WithReader(file, [this, items](qorfile::CFieldReader& r) { return Read(r, items); });
}

void FeedItemTables(const SLogicAction& action, SLogicPredmetInfo& items)
{
    if ((action.verb == LOGIC_VERB_OPEN || action.verb == LOGIC_VERB_OPEN_ALWAYS_PICK) &&
        action.type == kLogicTypeSadanieSimple && action.par1 == L"push" && action.par_i1 > 1)
    {
        items.SetNeededCount(action.par2, action.par_i1);
    }
    if (action.verb == LOGIC_VERB_ADD && action.type == kLogicTypeInteractivePredmet)
    {
        items.AddLink(action.par1, action.par4, action.par2, action.par3);
    }
}

} // namespace qorgame
