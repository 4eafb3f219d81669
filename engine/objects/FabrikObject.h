#pragma once
// The maker registry: a map from a type name to a maker that creates a new object of the class registered under
// it. The engine keeps one for the older particle system's emitters; the game keeps its scene-object and window
// factories the same way. A maker is either made here for a class (RegisterObject<T>) or handed in whole
// (RegisterMaker), so a caller can make its objects its own way, or do more around each creation. Names are compared
// ordinally (case-sensitive). Main thread only.

#include <cstddef>
#include <map>
#include <memory>
#include <string>
#include <utility>

namespace qorgame
{

// One maker: creates a new object, owned by the caller.
template <typename TBase> class CFabrikObjectAbstract
{
public:
    virtual TBase* Create() = 0;
    virtual ~CFabrikObjectAbstract() = default;
};

// The maker of T.
template <typename TBase, typename T> class CBaseFabrikObject : public CFabrikObjectAbstract<TBase>
{
public:
    TBase* Create() override { return new T(); }
};

template <typename TBase> class CFabrikObject
{
public:
    virtual ~CFabrikObject() = default;

    // False, and the earlier maker kept, when the name already has one.
    template <typename T> bool RegisterObject(const std::wstring& name)
    {
        return m_Makers.emplace(name, std::make_shared<CBaseFabrikObject<TBase, T>>()).second;
    }
    // The same with a maker the caller made (shared with it); false, and nothing kept, for a null maker.
    bool RegisterMaker(const std::wstring& name, std::shared_ptr<CFabrikObjectAbstract<TBase>> maker)
    {
        return maker != nullptr && m_Makers.emplace(name, std::move(maker)).second;
    }
    // A new object of the class registered under the name (the caller owns it), or null.
    TBase* CreateObject(const std::wstring& name) const
    {
        const auto found = m_Makers.find(name);
        return found == m_Makers.end() ? nullptr : found->second->Create();
    }
    bool IsRegistered(const std::wstring& name) const { return m_Makers.count(name) != 0; }
    // The number of names with a maker.
    size_t GetCount() const { return m_Makers.size(); }

private:
    std::map<std::wstring, std::shared_ptr<CFabrikObjectAbstract<TBase>>> m_Makers;
};

} // namespace qorgame
