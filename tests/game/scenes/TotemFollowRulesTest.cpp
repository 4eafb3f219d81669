// Back 12's totems as plain objects: a totem's effects keep, relative to its bobbing model, the offset they had when
// the totem was taken (the first effect's; the second joins it), through bobs of the floater; a totem without a
// floater, or whose floater has no model, leaves its effects where they stand; missing effects are skipped.

#include <gtest/gtest.h>

#include <memory>

#include "effects/ROPlavaet.h"
#include "objects/StaticObject3D.h"
#include "scenes/Level_e8B12.h"

namespace
{

using Vec = qorgame::Vec3f;

void ExpectAt(qorgame::CBaseGeometryObject& object, const Vec& at, const char* what)
{
    const Vec p = object.GetPosition3D();
    EXPECT_FLOAT_EQ(p.x, at.x) << what;
    EXPECT_FLOAT_EQ(p.y, at.y) << what;
    EXPECT_FLOAT_EQ(p.z, at.z) << what;
}

} // namespace

TEST(TotemFollowRules, EffectsKeepTheirOffsetOrStayWithoutAFloater)
{
    struct Case
    {
        const char* name;
        bool floater;
        bool floaterModel;
        bool first;
        bool second;
        // Whether the effects follow the bob.
        bool follows;
    };
    const Case cases[] = {
        {"a full totem", true, true, true, true, true},
        {"no floater", false, false, true, true, false},
        {"a floater without its model", true, false, true, true, false},
        {"no first effect: the offset is taken from the origin", true, true, false, true, true},
        {"no second effect", true, true, true, false, true},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        qorgame::CStaticObject3D totemModel;
        totemModel.SetPosition3D(Vec(100.0f, 1.0f, 40.0f));
        CROPlavaet floater;
        floater.m_fAmplitudaX = 3.0f;
        floater.m_fAmplitudaZ = 12.0f;
        if (c.floaterModel)
        {
            floater.SetModel(&totemModel);
        }
        qorgame::CStaticObject3D first;
        first.SetPosition3D(Vec(100.0f, 2.0f, 125.0f));
        qorgame::CStaticObject3D second;
        second.SetPosition3D(Vec(130.0f, 3.0f, 110.0f));

        CLevel_e8B12::STotem totem = CLevel_e8B12::MakeTotem(
            c.floater ? &floater : nullptr, c.first ? &first : nullptr, c.second ? &second : nullptr);
        const Vec base = c.first ? Vec(100.0f, 2.0f, 125.0f) : Vec(0.0f, 0.0f, 0.0f);
        EXPECT_FLOAT_EQ(totem.basePosition.z, base.z);
        EXPECT_FLOAT_EQ(totem.position.z, base.z);

        // Three bobs; after each, the effects stand at the model plus the offset taken at the start.
        for (float dt : {0.4f, 0.9f, 1.7f})
        {
            floater.Update(dt, nullptr);
            CLevel_e8B12::FollowTotem(totem);
            if (c.follows)
            {
                const Vec model = floater.GetModel()->GetPosition3D();
                const Vec expected(model.x + base.x - 100.0f, model.y + base.y - 1.0f, model.z + base.z - 40.0f);
                EXPECT_FLOAT_EQ(totem.position.x, expected.x);
                EXPECT_FLOAT_EQ(totem.position.z, expected.z);
                if (c.first)
                {
                    ExpectAt(first, expected, "the first effect follows");
                }
                if (c.second)
                {
                    ExpectAt(second, expected, "the second effect joins the first");
                }
            }
            else
            {
                ExpectAt(first, Vec(100.0f, 2.0f, 125.0f), "the first effect stays");
                ExpectAt(second, Vec(130.0f, 3.0f, 110.0f), "the second effect stays");
                EXPECT_FLOAT_EQ(totem.position.z, base.z);
            }
        }
    }
}
