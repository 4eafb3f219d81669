#include <gtest/gtest.h>

#include <string>

#include "core/Event.h"

namespace
{
std::string g_calls;

void F1(const qorgame::CBaseObject*, const qorgame::CMouseCursor*)
{
    g_calls += "F1 ";
}
void F2(const qorgame::CBaseObject*, const qorgame::CMouseCursor*)
{
    g_calls += "F2 ";
}

struct Recorder : qor::CDelegate<const qorgame::CBaseObject*, const qorgame::CMouseCursor*>
{
    explicit Recorder(const char* n) : name(n) {}
    void Invoke(const qorgame::CBaseObject* object, const qorgame::CMouseCursor*) override
    {
        g_calls += name;
        g_calls += object == reinterpret_cast<const qorgame::CBaseObject*>(0x10) ? "(obj) " : " ";
    }
    const char* name;
};
} // namespace

TEST(Event, OrderUniquenessAndRemoval)
{
    g_calls.clear();
    qor::CObjectCursorEvent event;
    Recorder d("D");
    EXPECT_TRUE(event.Empty());
    event += &F1;
    event += &F1; // a second subscription of the same function is ignored
    event += &d;
    event += &d;
    event += &F2;
    event(reinterpret_cast<const qorgame::CBaseObject*>(0x10), nullptr);
    // Delegates first, then functions, each in subscription order.
    EXPECT_EQ(g_calls, "D(obj) F1 F2 ");

    g_calls.clear();
    event -= &F1;
    event -= &F1; // absent now: nothing changes
    event(nullptr, nullptr);
    EXPECT_EQ(g_calls, "D F2 ");

    event.ClearDelegates();
    EXPECT_FALSE(event.Empty());
    event.ClearFunctions();
    EXPECT_TRUE(event.Empty());
}

TEST(Event, AssignmentReplacesTheTarget)
{
    g_calls.clear();
    Recorder a("A"), b("B");
    qor::CObjectCursorEvent source, target;
    source += &a;
    source += &F2;
    target += &b;
    target += &F1;
    target = source;
    target(nullptr, nullptr);
    EXPECT_EQ(g_calls, "A F2 ");

    g_calls.clear();
    qor::CObjectCursorEvent copy(source);
    copy(nullptr, nullptr);
    EXPECT_EQ(g_calls, "A F2 ");
}

TEST(Event, PositionEventPassesTheVector)
{
    static float seen = 0.0f;
    qor::CObjectPositionEvent event;
    event += +[](const qorgame::CBaseObject*, const qormath::Vec3<float>& v) { seen = v.y; };
    event(nullptr, qormath::Vec3<float>(1, 2.5f, 3));
    EXPECT_EQ(seen, 2.5f);
}
