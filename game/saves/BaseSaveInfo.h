#pragma once
// The saved values of scene objects: SSaveValue holds what the game remembers of one object (its visible, active,
// update, render-2D, top-render and activate flags, its logic state, a number, a float, a position and a list of
// distinct numbers), and SBaseSaveInfo the list of them for one scene or region, with one set, get and clear
// operation per field. An object is found by its name or its alternate name (the scene keeps both); names are
// compared whole and case-sensitively, and a set creates the record when it is missing.
//
// Stream form, little-endian: a list is an int32 record count and the records; a record is its name (wide-string
// form, at most 199 units kept), Mask, Flags, IntValue, FloatValue, Position x, y, z, an int32 item count and the
// items: 36 + 2N + 4K bytes. Counts are checked against the bytes that remain. Nothing is logged. Main thread only.

#include <cstdint>
#include <string>
#include <vector>

#include "core/QorMath.h"
#include "logic/WideStringStream.h"

namespace qorgame
{

// Mask bits: which fields hold a value.
enum ESaveValueMask : int32_t
{
    SAVE_MASK_VISIBLE = 0x001,
    SAVE_MASK_ACTIVE = 0x002,
    SAVE_MASK_POSITION = 0x004,
    SAVE_MASK_UPDATE = 0x008,
    SAVE_MASK_INT = 0x010,
    SAVE_MASK_STATE = 0x020,
    SAVE_MASK_FLOAT = 0x040,
    SAVE_MASK_RENDER_2D = 0x080,
    SAVE_MASK_TOP_RENDER = 0x100,
    SAVE_MASK_ACTIVATE = 0x200,
};

// Flags bits; the object's logic state (0 to 15) sits in bits 28 to 31.
enum ESaveValueFlag : int32_t
{
    SAVE_FLAG_VISIBLE = 0x01,
    SAVE_FLAG_ACTIVE = 0x02,
    SAVE_FLAG_UPDATE = 0x04,
    SAVE_FLAG_RENDER_2D = 0x08,
    SAVE_FLAG_TOP_RENDER_1 = 0x10,
    SAVE_FLAG_ACTIVATE = 0x20,
    SAVE_FLAG_TOP_RENDER_2 = 0x40,
};

struct SSaveValue
{
    std::wstring Name;
    int32_t Mask = 0;
    int32_t Flags = 0;
    int32_t IntValue = 0;
    float FloatValue = 0.0f;
    qormath::Vec3<float> Position;
    // Distinct items in the order they were added; no mask bit.
    std::vector<int32_t> Items;

    bool Write(const FilePtr& stream) const;
    // Replaces every field; the fields read before a failure stay changed.
    bool Read(const FilePtr& stream);
    bool Write(qorfile::CFieldWriter& writer) const;
    bool Read(qorfile::CFieldReader& reader);

    // Inline, the numbers first and the name last, its characters in a plain loop (names are short, and a library
    // comparison costs a call each): a save compares every value of every saved scene with the stored profile's.
    bool operator==(const SSaveValue& other) const
    {
        if (!(Mask == other.Mask && Flags == other.Flags && IntValue == other.IntValue &&
              FloatValue == other.FloatValue && Position.x == other.Position.x && Position.y == other.Position.y &&
              Position.z == other.Position.z && Name.size() == other.Name.size() && Items == other.Items))
        {
            return false;
        }
        const wchar_t* a = Name.data();
        const wchar_t* b = other.Name.data();
        for (size_t i = 0; i < Name.size(); ++i)
        {
            if (a[i] != b[i])
            {
                return false;
            }
        }
        return true;
    }
};

class SBaseSaveInfo
{
public:
    SBaseSaveInfo() = default;
    SBaseSaveInfo(const SBaseSaveInfo&) = default;
    SBaseSaveInfo(SBaseSaveInfo&&) = default;
    SBaseSaveInfo& operator=(const SBaseSaveInfo&) = default;
    SBaseSaveInfo& operator=(SBaseSaveInfo&&) = default;
    virtual ~SBaseSaveInfo() = default;

    // The record matching `name` or `altName` (either may be null, which is skipped): records in list order, each
    // tried by name, then by alternate name. With `create`, a miss appends a record named `name`, or `altName`
    // when `name` is null or empty; both null or empty create nothing and answer false. `out` points into
    // Values, valid until the list changes; a miss without creation leaves it untouched.
    virtual bool FindValue(const wchar_t* name, const wchar_t* altName, SSaveValue*& out, bool create);
    virtual bool HasValue(const wchar_t* name, const wchar_t* altName) const;
    // Replaces the record of the given record's Name by a copy (true), or appends the copy (false).
    virtual bool SetValue(const SSaveValue& record);

    // Sets: create the record when missing; false (nothing stored) when neither name gives a record.
    virtual bool SetVisible(const wchar_t* name, const wchar_t* altName, bool visible);
    // Appends the item unless the record holds it already.
    virtual bool AddListItem(const wchar_t* name, const wchar_t* altName, int32_t item);
    // Only the low four bits of the state are kept.
    virtual bool SetState(const wchar_t* name, const wchar_t* altName, int32_t state);
    virtual bool SetActive(const wchar_t* name, const wchar_t* altName, bool active);
    virtual bool SetUpdate(const wchar_t* name, const wchar_t* altName, bool update);
    virtual bool SetRender2D(const wchar_t* name, const wchar_t* altName, bool render2D);
    // Mode 1 or 2 replaces the stored mode; any other mode leaves no mode bit set.
    virtual bool SetTopRender(const wchar_t* name, const wchar_t* altName, int32_t mode);
    virtual bool SetActivateFlag(const wchar_t* name, const wchar_t* altName, bool activate);
    virtual bool SetInt(const wchar_t* name, const wchar_t* altName, int32_t value);
    virtual bool SetFloat(const wchar_t* name, const wchar_t* altName, float value);
    virtual bool SetPosition(const wchar_t* name, const wchar_t* altName, const qormath::Vec3<float>& position);

    // Copies the record of the given record's Name (exact; no alternate name) into it; false when absent.
    virtual bool GetValue(SSaveValue& record) const;
    // Gets: false when no record matches; true when one does, writing `out` only when its field holds a value.
    virtual bool GetVisible(const wchar_t* name, const wchar_t* altName, bool& out) const;
    // Writes `out` only when the record holds items.
    virtual bool GetList(const wchar_t* name, const wchar_t* altName, std::vector<int32_t>& out) const;
    virtual bool GetState(const wchar_t* name, const wchar_t* altName, int32_t& out) const;
    virtual bool GetActive(const wchar_t* name, const wchar_t* altName, bool& out) const;
    virtual bool GetUpdate(const wchar_t* name, const wchar_t* altName, bool& out) const;
    virtual bool GetRender2D(const wchar_t* name, const wchar_t* altName, bool& out) const;
    // 1 for mode 1 (read first), else 2 for mode 2, else 0.
    virtual bool GetTopRender(const wchar_t* name, const wchar_t* altName, int32_t& out) const;
    virtual bool GetActivateFlag(const wchar_t* name, const wchar_t* altName, bool& out) const;
    virtual bool GetInt(const wchar_t* name, const wchar_t* altName, int32_t& out) const;
    virtual bool GetFloat(const wchar_t* name, const wchar_t* altName, float& out) const;
    virtual bool GetPosition(const wchar_t* name, const wchar_t* altName, qormath::Vec3<float>& out) const;

    // Erases the matching record; false when none matches.
    virtual bool DeleteValue(const wchar_t* name, const wchar_t* altName);
    // Clears: nothing without a matching record. A record left with Mask 0 is erased, whatever its items.
    virtual void ClearVisible(const wchar_t* name, const wchar_t* altName);
    virtual void ClearActive(const wchar_t* name, const wchar_t* altName);
    virtual void ClearUpdate(const wchar_t* name, const wchar_t* altName);
    virtual void ClearRender2D(const wchar_t* name, const wchar_t* altName);
    // Clears the mode and both mode bits.
    virtual void ClearTopRender(const wchar_t* name, const wchar_t* altName);
    virtual void ClearActivateFlag(const wchar_t* name, const wchar_t* altName);
    virtual void ClearState(const wchar_t* name, const wchar_t* altName);
    virtual void ClearPosition(const wchar_t* name, const wchar_t* altName);
    virtual void ClearInt(const wchar_t* name, const wchar_t* altName);
    virtual void ClearFloat(const wchar_t* name, const wchar_t* altName);

    virtual bool Write(const FilePtr& stream) const;
    // Replaces the list. A record count of 0 or less gives an empty list and success; a failed record ends with
    // false, keeping the records read before it.
    virtual bool Read(const FilePtr& stream);
    bool Write(qorfile::CFieldWriter& writer) const;
    bool Read(qorfile::CFieldReader& reader);

    bool operator==(const SBaseSaveInfo& other) const { return Values == other.Values; }

    std::vector<SSaveValue> Values;

private:
    // The index of the matching record, or -1.
    long Find(const wchar_t* name, const wchar_t* altName) const;
    // Finds with creation, then applies `change` to the record; false when no record is found or made.
    template <class Change> bool Set(const wchar_t* name, const wchar_t* altName, Change&& change);
    // Applies `clear` to the matching record and erases it when its Mask becomes 0.
    template <class Change> void Clear(const wchar_t* name, const wchar_t* altName, Change&& clear);
};

} // namespace qorgame
