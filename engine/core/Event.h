#pragma once
// The engine's multicast callback: subscribers (delegates, then plain functions) called in subscription order.

#include <algorithm>
#include <vector>

#include "core/QorMath.h"

namespace qorgame
{
// Game-object classes that events carry by pointer; the event never looks inside them.
class CBaseObject;
class CMouseCursor;
} // namespace qorgame

namespace qor
{

template <typename... Args> class CDelegate
{
public:
    virtual void Invoke(Args... args) = 0;
    virtual ~CDelegate() = default;
};

template <typename... Args> class CEvent
{
public:
    using Function = void (*)(Args...);
    using Delegate = CDelegate<Args...>;

    CEvent() = default;
    CEvent(const CEvent& other) = default;

    CEvent& operator=(const CEvent& other)
    {
        if (this == &other)
        {
            return *this;
        }
        ClearAll();
        for (Delegate* d : other.m_Delegates)
        {
            *this += d;
        }
        for (Function f : other.m_Functions)
        {
            *this += f;
        }
        return *this;
    }

    CEvent& operator+=(Function f)
    {
        if (std::find(m_Functions.begin(), m_Functions.end(), f) == m_Functions.end())
        {
            m_Functions.push_back(f);
        }
        return *this;
    }

    CEvent& operator+=(Delegate* d)
    {
        if (std::find(m_Delegates.begin(), m_Delegates.end(), d) == m_Delegates.end())
        {
            m_Delegates.push_back(d);
        }
        return *this;
    }

    CEvent& operator-=(Function f)
    {
        auto it = std::find(m_Functions.begin(), m_Functions.end(), f);
        if (it != m_Functions.end())
        {
            m_Functions.erase(it);
        }
        return *this;
    }

    CEvent& operator-=(Delegate* d)
    {
        auto it = std::find(m_Delegates.begin(), m_Delegates.end(), d);
        if (it != m_Delegates.end())
        {
            m_Delegates.erase(it);
        }
        return *this;
    }

    void operator()(Args... args) const
    {
        for (Delegate* d : m_Delegates)
        {
            d->Invoke(args...);
        }
        for (Function f : m_Functions)
        {
            f(args...);
        }
    }

    bool Empty() const { return m_Delegates.empty() && m_Functions.empty(); }
    void ClearAll()
    {
        m_Delegates.clear();
        m_Functions.clear();
    }
    void ClearFunctions() { m_Functions.clear(); }
    void ClearDelegates() { m_Delegates.clear(); }

    // The delegates are not owned and are not deleted.
    virtual ~CEvent() = default;

private:
    std::vector<Delegate*> m_Delegates;
    std::vector<Function> m_Functions;
};

// The same event under the name the exported game-object classes use.
template <typename... Args> class CEventDll : public CEvent<Args...>
{
public:
    CEventDll() = default;
    CEventDll(const CEventDll& other) = default;
    CEventDll& operator=(const CEventDll& other)
    {
        CEvent<Args...>::operator=(other);
        return *this;
    }
};

// The two argument lists the engine raises events with.
using CObjectCursorEvent = CEventDll<const qorgame::CBaseObject*, const qorgame::CMouseCursor*>;
using CObjectPositionEvent = CEventDll<const qorgame::CBaseObject*, const qormath::Vec3<float>&>;

} // namespace qor
