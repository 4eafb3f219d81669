#pragma once
// The names a profile's read met again in one keyed list (a scene or a region stored twice, a counter or a group of
// values named twice): how many, and the first as "<what> <name>". The first entry of a name stands, as written; the
// read reports the rest once (CBasePlayers::ReadPlayer). Main thread only.

#include <cstdint>
#include <string>
#include <utility>

namespace qorgame
{

struct SRepeatedNames
{
    int32_t count = 0;
    std::wstring first;

    void Note(const wchar_t* what, const std::wstring& name)
    {
        if (count++ == 0)
        {
            first = std::wstring(what) + L" " + name;
        }
    }
};

// Inserts under `key` unless the key is held already (the first entry stays), noting a repeat in `repeated` as
// `what` when it is given.
template <class Map, class Key, class Value>
void EmplaceFirst(Map& map, Key&& key, Value&& value, SRepeatedNames* repeated, const wchar_t* what)
{
    const auto [at, inserted] = map.emplace(std::forward<Key>(key), std::forward<Value>(value));
    if (!inserted && repeated != nullptr)
    {
        repeated->Note(what, at->first);
    }
}

} // namespace qorgame
