// The light manager of the GPU layer: which shader constants a change marks stale, and the per-draw light list.

#include <functional>

#include "GpuManagerTestSupport.h"
#include "render/LightManagerWinClassic.h"

using namespace qorcore;

namespace rendertest
{

TEST_F(GpuManagerTest, LightChangesMarkOnlyTheConstantsTheyReach)
{
    CLightManagerWinClassic manager;
    CLight light;
    ASSERT_TRUE(manager.CreateLight(light));
    const std::vector<int32_t> colours = {kConstantBufferMaterialLight, kConstantBufferMaterialLightAndGlobal};
    const std::vector<int32_t> direction = {kConstantBufferLightDirection};
    const std::vector<int32_t> none;

    struct SCase
    {
        const char* what;
        std::function<bool()> action;
        std::vector<int32_t> stale;
    };
    const SCase cases[] = {
        {"diffuse of a disabled light", [&] { return light.SetDiffuse(SRGBColor(1, 0, 0, 1)); }, none},
        {"range of a disabled light", [&] { return light.SetRange(5.0f); }, none},
        {"enable",
         [&] { return light.Enable(true); },
         {kConstantBufferMaterialLight, kConstantBufferMaterialLightAndGlobal, kConstantBufferLightDirection}},
        {"diffuse", [&] { return light.SetDiffuse(SRGBColor(0, 1, 0, 1)); }, colours},
        {"ambient", [&] { return light.SetAmbient(SRGBColor(0, 0, 1, 1)); }, colours},
        {"specular", [&] { return light.SetSpecular(SRGBColor(0, 0, 1, 1)); }, colours},
        {"direction", [&] { return light.SetDirection(qormath::Vec3<float>(0, -1, 0)); }, direction},
        {"position", [&] { return light.SetPosition(qormath::Vec3<float>(1, 2, 3)); }, direction},
        {"type", [&] { return light.SetType(QOR_LIGHT_DIRECTIONAL); }, direction},
        {"attenuation 2", [&] { return light.SetAttenuation2(0.5f); }, direction},
    };
    for (const SCase& c : cases)
    {
        link->stale.clear();
        EXPECT_TRUE(c.action()) << c.what;
        EXPECT_EQ(link->stale, c.stale) << c.what;
    }
    EXPECT_FLOAT_EQ(manager.GetLights()[0].Light.Attenuation2, 0.5f);
    EXPECT_FLOAT_EQ(light.GetAttenuation2(), 0.5f);
    EXPECT_FLOAT_EQ(light.GetAttenuation0(), 0.0f);

    // Assigning a handle to itself keeps its light.
    const CLight& same = light;
    light = same;
    EXPECT_EQ(light.GetID(), 0);
    EXPECT_TRUE(light.IsEnable());
    EXPECT_FLOAT_EQ(manager.GetLights()[0].Light.Diffuse.g, 1.0f);

    // A released handle has no light: its setters store locally and answer false.
    light.Release();
    link->stale.clear();
    EXPECT_FALSE(light.SetDiffuse(SRGBColor(1, 1, 1, 1)));
    EXPECT_TRUE(link->stale.empty());
}

TEST_F(GpuManagerTest, PreDrawListsTheEnabledLightsOfTheSlots)
{
    CLightManagerWinClassic manager;
    SPreDrawInfo info;
    manager.PreDraw(info, true);
    EXPECT_EQ(info.iCountLights, 0);

    CLight point, sun, third;
    ASSERT_TRUE(manager.CreateLight(point));
    ASSERT_TRUE(manager.CreateLight(sun));
    ASSERT_TRUE(manager.CreateLight(third));
    sun.SetType(QOR_LIGHT_DIRECTIONAL);
    sun.SetDirection(qormath::Vec3<float>(0, -1, 0));
    sun.Enable(true);
    manager.PreDraw(info, false);
    ASSERT_EQ(info.iCountLights, 1);
    EXPECT_EQ(info.pLights[0]->Type, QOR_LIGHT_DIRECTIONAL);
    EXPECT_FLOAT_EQ(info.pLights[0]->Direction.y, -1.0f);

    // Nothing changed: the record keeps the last list.
    info.iCountLights = 7;
    manager.PreDraw(info, false);
    EXPECT_EQ(info.iCountLights, 7);

    // A third enabled light finds no slot: it stays enabled but is not drawn.
    point.Enable(true);
    EXPECT_TRUE(third.Enable(true));
    EXPECT_TRUE(third.IsEnable());
    manager.PreDraw(info, false);
    ASSERT_EQ(info.iCountLights, 2);
    EXPECT_EQ(info.pLights[1]->Type, QOR_LIGHT_NONE); // the point light took the second slot

    // With the first slot freed, the point light comes first.
    sun.Enable(false);
    manager.PreDraw(info, false);
    ASSERT_EQ(info.iCountLights, 1);
    EXPECT_EQ(info.pLights[0]->Type, QOR_LIGHT_NONE);
    EXPECT_EQ(info.pLights[1], nullptr);
}

} // namespace rendertest
