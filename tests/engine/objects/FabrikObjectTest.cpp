// The maker registry: a name keeps its first maker whichever way it was registered, a maker handed in is the one
// that creates, and a null maker is refused.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "objects/FabrikObject.h"

namespace
{

struct SFabrikThing
{
    virtual ~SFabrikThing() = default;
    int kind = 0;
};

struct SFabrikOther : SFabrikThing
{
    SFabrikOther() { kind = 2; }
};

// A maker made by the caller: counts its creations and stamps what it makes.
class CFabrikCountingMaker : public qorgame::CFabrikObjectAbstract<SFabrikThing>
{
public:
    SFabrikThing* Create() override
    {
        ++made;
        auto* thing = new SFabrikThing();
        thing->kind = 7;
        return thing;
    }
    int made = 0;
};

} // namespace

TEST(FabrikObject, HandedInMakersShareTheRegistryWithClassMakers)
{
    qorgame::CFabrikObject<SFabrikThing> factory;
    auto maker = std::make_shared<CFabrikCountingMaker>();
    EXPECT_TRUE(factory.RegisterMaker(L"Counted", maker));
    EXPECT_FALSE(factory.RegisterMaker(L"Null", nullptr));
    EXPECT_FALSE(factory.IsRegistered(L"Null"));
    EXPECT_TRUE(factory.RegisterObject<SFabrikOther>(L"Other"));
    // A taken name keeps its first maker, whichever form the second one has.
    EXPECT_FALSE(factory.RegisterObject<SFabrikOther>(L"Counted"));
    EXPECT_FALSE(factory.RegisterMaker(L"Other", std::make_shared<CFabrikCountingMaker>()));
    EXPECT_EQ(factory.GetCount(), 2u);

    std::unique_ptr<SFabrikThing> first(factory.CreateObject(L"Counted"));
    std::unique_ptr<SFabrikThing> second(factory.CreateObject(L"Counted"));
    std::unique_ptr<SFabrikThing> other(factory.CreateObject(L"Other"));
    ASSERT_TRUE(first && second && other);
    EXPECT_NE(first.get(), second.get());
    EXPECT_EQ(first->kind, 7);
    EXPECT_EQ(other->kind, 2);
    EXPECT_EQ(maker->made, 2) << "the caller's own maker object creates";
    EXPECT_EQ(factory.CreateObject(L"counted"), nullptr) << "names keep their letter case";
}
