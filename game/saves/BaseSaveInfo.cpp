#include "saves/BaseSaveInfo.h"

#include <algorithm>
#include <cwchar>

#include "files/BaseFile.h"
#include "files/FieldStream.h"

namespace qorgame
{

namespace
{
constexpr size_t kItemBytes = 4;
// A record without name and items: name count, Mask, Flags, IntValue, FloatValue, Position, item count.
constexpr size_t kRecordBytes = 36;
constexpr int32_t kStateBits = 0x0FFFFFFF;
constexpr int32_t kTopRenderBits = SAVE_FLAG_TOP_RENDER_1 | SAVE_FLAG_TOP_RENDER_2;

bool Matches(const std::wstring& stored, const wchar_t* name)
{
    return name != nullptr && stored.size() == std::wcslen(name) && stored.compare(name) == 0;
}

int32_t WithFlag(int32_t flags, int32_t bit, bool on)
{
    return on ? (flags | bit) : (flags & ~bit);
}
} // namespace

bool SSaveValue::Write(qorfile::CFieldWriter& writer) const
{
    if (!writer.WriteCountedUtf16(Name) || !writer.WriteI32(Mask) || !writer.WriteI32(Flags) ||
        !writer.WriteI32(IntValue) || !writer.WriteF32(FloatValue) || !writer.WriteF32(Position.x) ||
        !writer.WriteF32(Position.y) || !writer.WriteF32(Position.z) ||
        !writer.WriteI32(static_cast<int32_t>(Items.size())))
    {
        return false;
    }
    for (int32_t item : Items)
    {
        if (!writer.WriteI32(item))
        {
            return false;
        }
    }
    return true;
}

bool SSaveValue::Read(qorfile::CFieldReader& reader)
{
    int32_t count = 0;
    if (!reader.ReadCountedUtf16(Name, kStreamNameCapacity - 1) || !reader.ReadI32(Mask) || !reader.ReadI32(Flags) ||
        !reader.ReadI32(IntValue) || !reader.ReadF32(FloatValue) || !reader.ReadF32(Position.x) ||
        !reader.ReadF32(Position.y) || !reader.ReadF32(Position.z) || !reader.ReadCount(count, kItemBytes))
    {
        return false;
    }
    Items.clear();
    for (int32_t i = 0; i < count; ++i)
    {
        int32_t item = 0;
        if (!reader.ReadI32(item))
        {
            return false;
        }
        Items.push_back(item);
    }
    return true;
}

bool SSaveValue::Write(const FilePtr& stream) const
{
    if (!stream)
    {
        return false;
    }
    qorfile::CFieldWriter writer(*stream);
    return Write(writer);
}

bool SSaveValue::Read(const FilePtr& stream)
{
    if (!stream)
    {
        return false;
    }
    qorfile::CFieldReader reader(*stream);
    return Read(reader);
}

long SBaseSaveInfo::Find(const wchar_t* name, const wchar_t* altName) const
{
    for (size_t i = 0; i < Values.size(); ++i)
    {
        if (Matches(Values[i].Name, name) || Matches(Values[i].Name, altName))
        {
            return static_cast<long>(i);
        }
    }
    return -1;
}

bool SBaseSaveInfo::FindValue(const wchar_t* name, const wchar_t* altName, SSaveValue*& out, bool create)
{
    const long found = Find(name, altName);
    if (found >= 0)
    {
        out = &Values[static_cast<size_t>(found)];
        return true;
    }
    if (!create)
    {
        return false;
    }
    const wchar_t* newName = name != nullptr && name[0] != L'\0' ? name : altName;
    if (newName == nullptr || newName[0] == L'\0')
    {
        return false;
    }
    Values.emplace_back();
    Values.back().Name = newName;
    out = &Values.back();
    return true;
}

bool SBaseSaveInfo::HasValue(const wchar_t* name, const wchar_t* altName) const
{
    return Find(name, altName) >= 0;
}

bool SBaseSaveInfo::SetValue(const SSaveValue& record)
{
    for (SSaveValue& value : Values)
    {
        if (value.Name == record.Name)
        {
            value = record;
            return true;
        }
    }
    Values.push_back(record);
    return false;
}

template <class Change> bool SBaseSaveInfo::Set(const wchar_t* name, const wchar_t* altName, Change&& change)
{
    SSaveValue* value = nullptr;
    if (!FindValue(name, altName, value, true))
    {
        return false;
    }
    change(*value);
    return true;
}

bool SBaseSaveInfo::SetVisible(const wchar_t* name, const wchar_t* altName, bool visible)
{
    return Set(name, altName,
               [visible](SSaveValue& v)
               {
                   v.Mask |= SAVE_MASK_VISIBLE;
                   v.Flags = WithFlag(v.Flags, SAVE_FLAG_VISIBLE, visible);
               });
}

bool SBaseSaveInfo::AddListItem(const wchar_t* name, const wchar_t* altName, int32_t item)
{
    return Set(name, altName,
               [item](SSaveValue& v)
               {
                   if (std::find(v.Items.begin(), v.Items.end(), item) == v.Items.end())
                   {
                       v.Items.push_back(item);
                   }
               });
}

bool SBaseSaveInfo::SetState(const wchar_t* name, const wchar_t* altName, int32_t state)
{
    return Set(name, altName,
               [state](SSaveValue& v)
               {
                   v.Mask |= SAVE_MASK_STATE;
                   v.Flags = static_cast<int32_t>((static_cast<uint32_t>(v.Flags) & kStateBits) |
                                                  (static_cast<uint32_t>(state & 0xF) << 28));
               });
}

bool SBaseSaveInfo::SetActive(const wchar_t* name, const wchar_t* altName, bool active)
{
    return Set(name, altName,
               [active](SSaveValue& v)
               {
                   v.Mask |= SAVE_MASK_ACTIVE;
                   v.Flags = WithFlag(v.Flags, SAVE_FLAG_ACTIVE, active);
               });
}

bool SBaseSaveInfo::SetUpdate(const wchar_t* name, const wchar_t* altName, bool update)
{
    return Set(name, altName,
               [update](SSaveValue& v)
               {
                   v.Mask |= SAVE_MASK_UPDATE;
                   v.Flags = WithFlag(v.Flags, SAVE_FLAG_UPDATE, update);
               });
}

bool SBaseSaveInfo::SetRender2D(const wchar_t* name, const wchar_t* altName, bool render2D)
{
    return Set(name, altName,
               [render2D](SSaveValue& v)
               {
                   v.Mask |= SAVE_MASK_RENDER_2D;
                   v.Flags = WithFlag(v.Flags, SAVE_FLAG_RENDER_2D, render2D);
               });
}

bool SBaseSaveInfo::SetTopRender(const wchar_t* name, const wchar_t* altName, int32_t mode)
{
    // The new mode replaces the old one: with both bits left set, mode 1 (read first) would always win.
    return Set(name, altName,
               [mode](SSaveValue& v)
               {
                   v.Mask |= SAVE_MASK_TOP_RENDER;
                   v.Flags &= ~kTopRenderBits;
                   if (mode == 1)
                   {
                       v.Flags |= SAVE_FLAG_TOP_RENDER_1;
                   }
                   else if (mode == 2)
                   {
                       v.Flags |= SAVE_FLAG_TOP_RENDER_2;
                   }
               });
}

bool SBaseSaveInfo::SetActivateFlag(const wchar_t* name, const wchar_t* altName, bool activate)
{
    return Set(name, altName,
               [activate](SSaveValue& v)
               {
                   v.Mask |= SAVE_MASK_ACTIVATE;
                   v.Flags = WithFlag(v.Flags, SAVE_FLAG_ACTIVATE, activate);
               });
}

bool SBaseSaveInfo::SetInt(const wchar_t* name, const wchar_t* altName, int32_t value)
{
    return Set(name, altName,
               [value](SSaveValue& v)
               {
                   v.Mask |= SAVE_MASK_INT;
                   v.IntValue = value;
               });
}

bool SBaseSaveInfo::SetFloat(const wchar_t* name, const wchar_t* altName, float value)
{
    return Set(name, altName,
               [value](SSaveValue& v)
               {
                   v.Mask |= SAVE_MASK_FLOAT;
                   v.FloatValue = value;
               });
}

bool SBaseSaveInfo::SetPosition(const wchar_t* name, const wchar_t* altName, const qormath::Vec3<float>& position)
{
    return Set(name, altName,
               [&position](SSaveValue& v)
               {
                   v.Mask |= SAVE_MASK_POSITION;
                   v.Position = position;
               });
}

bool SBaseSaveInfo::GetValue(SSaveValue& record) const
{
    for (const SSaveValue& value : Values)
    {
        if (value.Name == record.Name)
        {
            record = value;
            return true;
        }
    }
    return false;
}

#define QOR_SAVE_GET(Operation, Type, MaskBit, Expression)                                                             \
    bool SBaseSaveInfo::Operation(const wchar_t* name, const wchar_t* altName, Type& out) const                        \
    {                                                                                                                  \
        const long found = Find(name, altName);                                                                        \
        if (found < 0)                                                                                                 \
        {                                                                                                              \
            return false;                                                                                              \
        }                                                                                                              \
        const SSaveValue& v = Values[static_cast<size_t>(found)];                                                      \
        if (v.Mask & (MaskBit))                                                                                        \
        {                                                                                                              \
            out = (Expression);                                                                                        \
        }                                                                                                              \
        return true;                                                                                                   \
    }

QOR_SAVE_GET(GetVisible, bool, SAVE_MASK_VISIBLE, (v.Flags & SAVE_FLAG_VISIBLE) != 0)
QOR_SAVE_GET(GetState, int32_t, SAVE_MASK_STATE, static_cast<int32_t>(static_cast<uint32_t>(v.Flags) >> 28))
QOR_SAVE_GET(GetActive, bool, SAVE_MASK_ACTIVE, (v.Flags & SAVE_FLAG_ACTIVE) != 0)
QOR_SAVE_GET(GetUpdate, bool, SAVE_MASK_UPDATE, (v.Flags & SAVE_FLAG_UPDATE) != 0)
QOR_SAVE_GET(GetRender2D, bool, SAVE_MASK_RENDER_2D, (v.Flags & SAVE_FLAG_RENDER_2D) != 0)
QOR_SAVE_GET(GetTopRender, int32_t, SAVE_MASK_TOP_RENDER,
             (v.Flags & SAVE_FLAG_TOP_RENDER_1) ? 1 : ((v.Flags & SAVE_FLAG_TOP_RENDER_2) ? 2 : 0))
QOR_SAVE_GET(GetActivateFlag, bool, SAVE_MASK_ACTIVATE, (v.Flags & SAVE_FLAG_ACTIVATE) != 0)
QOR_SAVE_GET(GetInt, int32_t, SAVE_MASK_INT, v.IntValue)
QOR_SAVE_GET(GetFloat, float, SAVE_MASK_FLOAT, v.FloatValue)
QOR_SAVE_GET(GetPosition, qormath::Vec3<float>, SAVE_MASK_POSITION, v.Position)
#undef QOR_SAVE_GET

bool SBaseSaveInfo::GetList(const wchar_t* name, const wchar_t* altName, std::vector<int32_t>& out) const
{
    const long found = Find(name, altName);
    if (found < 0)
    {
        return false;
    }
    const SSaveValue& value = Values[static_cast<size_t>(found)];
    if (!value.Items.empty())
    {
        out = value.Items;
    }
    return true;
}

bool SBaseSaveInfo::DeleteValue(const wchar_t* name, const wchar_t* altName)
{
    const long found = Find(name, altName);
    if (found < 0)
    {
        return false;
    }
    Values.erase(Values.begin() + found);
    return true;
}

template <class Change> void SBaseSaveInfo::Clear(const wchar_t* name, const wchar_t* altName, Change&& clear)
{
    const long found = Find(name, altName);
    if (found < 0)
    {
        return;
    }
    SSaveValue& value = Values[static_cast<size_t>(found)];
    clear(value);
    if (value.Mask == 0)
    {
        Values.erase(Values.begin() + found);
    }
}

void SBaseSaveInfo::ClearVisible(const wchar_t* name, const wchar_t* altName)
{
    Clear(name, altName,
          [](SSaveValue& v)
          {
              v.Mask &= ~SAVE_MASK_VISIBLE;
              v.Flags &= ~SAVE_FLAG_VISIBLE;
          });
}

void SBaseSaveInfo::ClearActive(const wchar_t* name, const wchar_t* altName)
{
    Clear(name, altName,
          [](SSaveValue& v)
          {
              v.Mask &= ~SAVE_MASK_ACTIVE;
              v.Flags &= ~SAVE_FLAG_ACTIVE;
          });
}

void SBaseSaveInfo::ClearUpdate(const wchar_t* name, const wchar_t* altName)
{
    Clear(name, altName,
          [](SSaveValue& v)
          {
              v.Mask &= ~SAVE_MASK_UPDATE;
              v.Flags &= ~SAVE_FLAG_UPDATE;
          });
}

void SBaseSaveInfo::ClearRender2D(const wchar_t* name, const wchar_t* altName)
{
    Clear(name, altName,
          [](SSaveValue& v)
          {
              v.Mask &= ~SAVE_MASK_RENDER_2D;
              v.Flags &= ~SAVE_FLAG_RENDER_2D;
          });
}

void SBaseSaveInfo::ClearTopRender(const wchar_t* name, const wchar_t* altName)
{
    Clear(name, altName,
          [](SSaveValue& v)
          {
              v.Mask &= ~SAVE_MASK_TOP_RENDER;
              v.Flags &= ~kTopRenderBits;
          });
}

void SBaseSaveInfo::ClearActivateFlag(const wchar_t* name, const wchar_t* altName)
{
    Clear(name, altName,
          [](SSaveValue& v)
          {
              v.Mask &= ~SAVE_MASK_ACTIVATE;
              v.Flags &= ~SAVE_FLAG_ACTIVATE;
          });
}

void SBaseSaveInfo::ClearState(const wchar_t* name, const wchar_t* altName)
{
    Clear(name, altName,
          [](SSaveValue& v)
          {
              v.Mask &= ~SAVE_MASK_STATE;
              v.Flags &= kStateBits;
          });
}

void SBaseSaveInfo::ClearPosition(const wchar_t* name, const wchar_t* altName)
{
    Clear(name, altName,
          [](SSaveValue& v)
          {
              v.Mask &= ~SAVE_MASK_POSITION;
              v.Position = qormath::Vec3<float>();
          });
}

void SBaseSaveInfo::ClearInt(const wchar_t* name, const wchar_t* altName)
{
    Clear(name, altName,
          [](SSaveValue& v)
          {
              v.Mask &= ~SAVE_MASK_INT;
              v.IntValue = 0;
          });
}

void SBaseSaveInfo::ClearFloat(const wchar_t* name, const wchar_t* altName)
{
    Clear(name, altName,
          [](SSaveValue& v)
          {
              v.Mask &= ~SAVE_MASK_FLOAT;
              v.FloatValue = 0.0f;
          });
}

bool SBaseSaveInfo::Write(qorfile::CFieldWriter& writer) const
{
    if (!writer.WriteI32(static_cast<int32_t>(Values.size())))
    {
        return false;
    }
    for (const SSaveValue& value : Values)
    {
        if (!value.Write(writer))
        {
            return false;
        }
    }
    return true;
}

bool SBaseSaveInfo::Read(qorfile::CFieldReader& reader)
{
    Values.clear();
    int32_t count = 0;
    if (!reader.ReadI32(count))
    {
        return false;
    }
    if (count <= 0)
    {
        return true;
    }
    if (static_cast<size_t>(count) > reader.Remaining() / kRecordBytes)
    {
        reader.Fail();
        return false;
    }
    // The count is bounded by the bytes that remain, so the room is taken at once, and each value is read where
    // it stays.
    Values.reserve(static_cast<size_t>(count));
    for (int32_t i = 0; i < count; ++i)
    {
        if (!Values.emplace_back().Read(reader))
        {
            Values.pop_back();
            return false;
        }
    }
    return true;
}

bool SBaseSaveInfo::Write(const FilePtr& stream) const
{
    if (!stream)
    {
        return false;
    }
    qorfile::CFieldWriter writer(*stream);
    return Write(writer);
}

bool SBaseSaveInfo::Read(const FilePtr& stream)
{
    if (!stream)
    {
        return false;
    }
    qorfile::CFieldReader reader(*stream);
    return Read(reader);
}

} // namespace qorgame
