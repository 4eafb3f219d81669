#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "RenderTestSupport.h"
#include "render/BaseLightManager.h"

using namespace qorcore;
using rendertest::LogCapture;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::StartsWith;

namespace
{

// Stands in for the platform: records every slot operation as text.
class CFakeLightManager : public CBaseLightManager
{
public:
    ~CFakeLightManager() override { Release(); }

    bool SetLightPlatform(int32_t slot, const SD3DLight* light) override
    {
        m_Calls.push_back("set " + std::to_string(slot) + " range " + std::to_string(static_cast<int>(light->Range)));
        return !m_bFailSet;
    }
    bool LightEnablePlatform(int32_t slot, bool on) override
    {
        m_Calls.push_back(std::string(on ? "on " : "off ") + std::to_string(slot));
        return !m_bFailEnable;
    }

    std::vector<std::string> Draw(bool force = false)
    {
        m_Calls.clear();
        SPreDrawInfo info;
        PreDraw(info, force);
        return m_Calls;
    }

    std::vector<std::string> m_Calls;
    bool m_bFailSet = false;
    bool m_bFailEnable = false;
};

// A handle that a caller kept after its light went away some other way.
class CStaleLight : public CLight
{
public:
    void Point(int32_t id, CBaseLightManager* manager)
    {
        m_iID = id;
        m_pLightManager = manager;
    }
};

class Lights : public rendertest::LoggedTest
{
protected:
    CFakeLightManager m_Manager;
};

const char kSourceLine[] = "\nFile: engine/render/BaseLightManager.cpp Line: ";

} // namespace

TEST_F(Lights, ThreeLightsShareTwoSlots)
{
    CLight a, b, c;
    a.SetRange(1);
    for (CLight* light : {&a, &b, &c})
    {
        ASSERT_TRUE(m_Manager.CreateLight(*light));
    }
    EXPECT_EQ(c.GetID(), 2);
    EXPECT_TRUE(a.SetRange(10));
    EXPECT_TRUE(b.SetRange(20));
    EXPECT_TRUE(c.SetRange(30));
    EXPECT_TRUE(a.Enable(true));
    EXPECT_TRUE(b.Enable(true));
    EXPECT_TRUE(c.Enable(true)); // enabled, but no slot is left for it
    EXPECT_TRUE(c.IsEnable());
    EXPECT_EQ(m_Manager.GetLights()[0].iSlot, 0);
    EXPECT_EQ(m_Manager.GetLights()[1].iSlot, 1);
    EXPECT_EQ(m_Manager.GetLights()[2].iSlot, -1);
    EXPECT_THAT(m_Manager.Draw(), ElementsAre("set 0 range 10", "on 0", "set 1 range 20", "on 1"));

    // Disabling the first frees slot 0; the third does not take it by itself.
    EXPECT_TRUE(a.Enable(false));
    EXPECT_EQ(m_Manager.GetSlots()[0].iLightID, -1);
    EXPECT_EQ(m_Manager.GetLights()[2].iSlot, -1);
    EXPECT_THAT(m_Manager.Draw(), ElementsAre("off 0"));
    EXPECT_TRUE(c.Enable(true)); // already enabled: nothing happens
    EXPECT_THAT(m_Manager.Draw(), ElementsAre());

    EXPECT_TRUE(c.Enable(false));
    EXPECT_TRUE(c.Enable(true));
    EXPECT_EQ(m_Manager.GetLights()[2].iSlot, 0);
    EXPECT_THAT(m_Manager.Draw(), ElementsAre("set 0 range 30", "on 0"));
    EXPECT_THAT(m_Manager.Draw(), ElementsAre()) << "nothing changed, nothing sent";
    EXPECT_THAT(m_Manager.Draw(true), ElementsAre()) << "forced, but no slot is marked";
}

TEST_F(Lights, FreedIDsAreReusedLastInFirstOut)
{
    CLight lights[3];
    for (CLight& light : lights)
    {
        m_Manager.CreateLight(light);
    }
    m_Manager.DeleteLight(lights[0]);
    EXPECT_TRUE(m_Manager.DeleteLight(lights[2]));
    EXPECT_EQ(lights[2].GetID(), -1);
    EXPECT_EQ(lights[2].GetLightManager(), nullptr);
    EXPECT_THAT(m_Manager.GetLiveIDs(), ElementsAre(1));
    EXPECT_THAT(m_Manager.GetFreeIDs(), ElementsAre(0, 2));

    CLight d, e, f;
    m_Manager.CreateLight(d);
    m_Manager.CreateLight(e);
    m_Manager.CreateLight(f);
    EXPECT_EQ(d.GetID(), 2);
    EXPECT_EQ(e.GetID(), 0);
    EXPECT_EQ(f.GetID(), 3);
    EXPECT_THAT(m_Manager.GetLiveIDs(), ElementsAre(1, 2, 0, 3));

    // Creating on a handle that holds a light gives that light up and takes its ID back, fresh.
    lights[1].SetRange(7);
    lights[1].Enable(true);
    ASSERT_TRUE(m_Manager.CreateLight(lights[1]));
    EXPECT_EQ(lights[1].GetID(), 1);
    EXPECT_FALSE(lights[1].IsEnable());
    EXPECT_FLOAT_EQ(m_Manager.GetLights()[1].Light.Range, 0.0f);
    EXPECT_FLOAT_EQ(m_Manager.GetLights()[1].Light.Attenuation1, 1.0f) << "a new record holds the default light";
    EXPECT_FLOAT_EQ(lights[1].GetRange(), 0.0f);
    EXPECT_EQ(m_Manager.GetSlots()[0].iLightID, -1);

    // Deleting a handle without a light is a no-op.
    CLight empty;
    m_Manager.Draw();
    EXPECT_TRUE(m_Manager.DeleteLight(empty));
    EXPECT_FALSE(m_Manager.IsChanged());
}

TEST_F(Lights, AStaleHandleCannotEditOrFreeAFreedLight)
{
    CLight a;
    m_Manager.CreateLight(a);
    CStaleLight stale;
    stale.Point(0, &m_Manager);
    m_Manager.DeleteLight(a);

    LogCapture log;
    EXPECT_FALSE(stale.SetRange(5));
    EXPECT_FALSE(stale.Enable(true));
    EXPECT_FALSE(stale.Release());
    std::string text = log.Text();
    EXPECT_THAT(text, StartsWith(std::string("ERROR: SetRange. Invalid ID light. ID = 0") + kSourceLine));
    EXPECT_THAT(text, HasSubstr("ERROR: EnableLight. Invalid ID light. ID = 0"));
    EXPECT_THAT(text, HasSubstr("ERROR: DeleteLight. Invalid ID light. ID = 0"));
    EXPECT_THAT(m_Manager.GetFreeIDs(), ElementsAre(0)) << "a second delete must not free the ID twice";

    // Two new lights get two different IDs.
    CLight b, c;
    m_Manager.CreateLight(b);
    m_Manager.CreateLight(c);
    EXPECT_EQ(b.GetID(), 0);
    EXPECT_EQ(c.GetID(), 1);
    stale.Point(-1, nullptr);
}

TEST_F(Lights, SettersWriteOneFieldAndMarkOnlyLightsInASlot)
{
    struct Case
    {
        const char* name;
        bool (CLight::*set)(float);
        float SD3DLight::*field;
    };
    const Case cases[] = {
        {"Range", &CLight::SetRange, &SD3DLight::Range},
        {"Falloff", &CLight::SetFalloff, &SD3DLight::Falloff},
        {"Theta", &CLight::SetTheta, &SD3DLight::Theta},
        {"Phi", &CLight::SetPhi, &SD3DLight::Phi},
        {"Attenuation0", &CLight::SetAttenuation0, &SD3DLight::Attenuation0},
        {"Attenuation1", &CLight::SetAttenuation1, &SD3DLight::Attenuation1},
        {"Attenuation2", &CLight::SetAttenuation2, &SD3DLight::Attenuation2},
    };
    CLight lit, dark;
    m_Manager.CreateLight(lit);
    m_Manager.CreateLight(dark);
    lit.Enable(true);
    for (const Case& c : cases)
    {
        m_Manager.Draw();
        const SD3DLight before = m_Manager.GetLights()[1].Light;
        EXPECT_TRUE((dark.*c.set)(42.0f)) << c.name;
        EXPECT_FALSE(m_Manager.IsChanged()) << c.name << ": a light without a slot marks nothing";
        const SD3DLight& after = m_Manager.GetLights()[1].Light;
        EXPECT_FLOAT_EQ(after.*c.field, 42.0f) << c.name;
        EXPECT_FLOAT_EQ(dark.GetD3DLight().*c.field, 42.0f) << c.name;
        for (const Case& other : cases)
        {
            if (&other != &c)
            {
                EXPECT_FLOAT_EQ(after.*other.field, before.*other.field) << c.name << " changed " << other.name;
            }
        }

        EXPECT_TRUE((lit.*c.set)(5.0f)) << c.name;
        EXPECT_TRUE(m_Manager.IsChanged()) << c.name;
        EXPECT_TRUE(m_Manager.GetSlots()[0].bDataChanged) << c.name;
        EXPECT_FLOAT_EQ(m_Manager.GetLights()[0].Light.*c.field, 5.0f) << c.name;
    }

    const SRGBColor red(1, 0, 0, 1);
    const qormath::Vec3<float> down(0, -1, 0);
    EXPECT_TRUE(lit.SetType(QOR_LIGHT_DIRECTIONAL));
    EXPECT_TRUE(lit.SetDiffuse(red));
    EXPECT_TRUE(lit.SetSpecular(SRGBColor(0, 1, 0, 1)));
    EXPECT_TRUE(lit.SetAmbient(SRGBColor(0, 0, 1, 1)));
    EXPECT_TRUE(lit.SetPosition(qormath::Vec3<float>(1, 2, 3)));
    EXPECT_TRUE(lit.SetDirection(down));
    const SD3DLight& record = m_Manager.GetLights()[0].Light;
    EXPECT_EQ(record.Type, QOR_LIGHT_DIRECTIONAL);
    EXPECT_FLOAT_EQ(record.Diffuse.r, 1.0f);
    EXPECT_FLOAT_EQ(record.Specular.g, 1.0f);
    EXPECT_FLOAT_EQ(record.Ambient.b, 1.0f);
    EXPECT_FLOAT_EQ(record.Position.z, 3.0f);
    EXPECT_FLOAT_EQ(record.Direction.y, -1.0f);
    EXPECT_FLOAT_EQ(lit.GetDirection().y, -1.0f);
    EXPECT_FLOAT_EQ(lit.GetDiffuse().r, 1.0f);
    EXPECT_THAT(m_Manager.Draw(), ElementsAre("set 0 range 5", "on 0"));
}

TEST_F(Lights, PlatformFailuresAreReportedAndThePassGoesOn)
{
    CLight a;
    m_Manager.CreateLight(a);
    a.Enable(true);
    m_Manager.Draw();
    m_Manager.Reset(); // slot 0 holds the light, slot 1 is free; both are marked
    m_Manager.m_bFailSet = true;
    m_Manager.m_bFailEnable = true;
    LogCapture log;
    EXPECT_THAT(m_Manager.Draw(), ElementsAre("set 0 range 0", "on 0", "off 1"));
    std::string text = log.Text();
    EXPECT_THAT(text, StartsWith(std::string("ERROR: PreDraw. SetLightPlatform ID = 0 d3dslot = 0.") + kSourceLine));
    EXPECT_THAT(text, HasSubstr("ERROR: EnableLight. LightEnablePlatform ID = 0 d3dslot = 0.\n"));
    EXPECT_THAT(text, HasSubstr("ERROR: EnableLight. LightEnablePlatform d3dslot = 1.\n"));
    EXPECT_FALSE(m_Manager.IsChanged());
    EXPECT_FALSE(m_Manager.GetSlots()[1].bEnableChanged);

    LogCapture offLog;
    m_Manager.DisableAllLights(true);
    EXPECT_THAT(offLog.Text(), StartsWith("ERROR: EnableLight. LightEnablePlatform ID = 0 d3dslot = 0."));
    EXPECT_FALSE(a.IsEnable());
}

TEST_F(Lights, DeviceLossMarksTheSlotsForAFullResend)
{
    CLight a, b;
    m_Manager.CreateLight(a);
    m_Manager.CreateLight(b);
    a.SetRange(3);
    a.Enable(true);
    m_Manager.Draw();
    EXPECT_TRUE(m_Manager.PreReInit());
    EXPECT_TRUE(m_Manager.ReInit());
    EXPECT_THAT(m_Manager.Draw(), ElementsAre("set 0 range 3", "on 0", "off 1"));
    EXPECT_TRUE(m_Manager.PreReset());
    EXPECT_TRUE(m_Manager.Reset());
    EXPECT_THAT(m_Manager.Draw(), ElementsAre("set 0 range 3", "on 0", "off 1"));
    // A light that takes a freed slot is sent whole.
    a.Enable(false);
    m_Manager.Draw();
    b.Enable(true);
    EXPECT_THAT(m_Manager.Draw(), ElementsAre("set 0 range 0", "on 0"));
}

TEST_F(Lights, CloneCopiesValuesAndMakesALightWhenNeeded)
{
    CLight source;
    m_Manager.CreateLight(source);
    source.SetRange(9);
    source.SetDiffuse(SRGBColor(0.5f, 0.5f, 0.5f, 1));

    // A target without a light gets one; the source's record is what is copied into the target's record.
    CLight target;
    ASSERT_TRUE(m_Manager.CloneLight(target, source));
    EXPECT_EQ(target.GetID(), 1);
    EXPECT_EQ(target.GetLightManager(), &m_Manager);
    EXPECT_FLOAT_EQ(m_Manager.GetLights()[1].Light.Range, 9.0f);
    EXPECT_FLOAT_EQ(target.GetRange(), 9.0f);
    EXPECT_FLOAT_EQ(target.GetDiffuse().r, 0.5f);

    // A foreign handle gives its own copy, and an enabled target's slot is marked for sending.
    CLight foreign; // no manager: its setters only store
    EXPECT_FALSE(foreign.SetRange(4));
    EXPECT_FLOAT_EQ(foreign.GetRange(), 4.0f);
    target.Enable(true);
    m_Manager.Draw();
    ASSERT_TRUE(target.Clone(foreign));
    EXPECT_FLOAT_EQ(m_Manager.GetLights()[1].Light.Range, 4.0f);
    EXPECT_THAT(m_Manager.Draw(), ElementsAre("set 0 range 4", "on 0"));

    // Assignment clones through the target's manager; a copy-constructed handle is empty.
    CLight other;
    m_Manager.CreateLight(other);
    other = source;
    EXPECT_FLOAT_EQ(m_Manager.GetLights()[other.GetID()].Light.Range, 9.0f);
    CLight copy(source);
    EXPECT_EQ(copy.GetID(), -1);
    EXPECT_EQ(copy.GetLightManager(), nullptr);
    EXPECT_FLOAT_EQ(copy.GetRange(), 0.0f);
    EXPECT_FALSE(copy.Clone(source));
}

TEST_F(Lights, ReleaseDisablesEverythingAndForgetsAllLights)
{
    CLight a, b;
    m_Manager.CreateLight(a);
    m_Manager.CreateLight(b);
    a.Enable(true);
    b.Enable(true);
    m_Manager.Draw();
    m_Manager.m_Calls.clear();
    EXPECT_TRUE(m_Manager.Release());
    EXPECT_THAT(m_Manager.m_Calls, ElementsAre("off 0", "off 1"));
    EXPECT_TRUE(m_Manager.GetLights().empty());
    EXPECT_TRUE(m_Manager.GetLiveIDs().empty());
    EXPECT_FALSE(m_Manager.IsChanged());
    EXPECT_EQ(m_Manager.GetSlots()[0].iLightID, -1);

    // Handles are not told; what they still hold is refused.
    LogCapture log;
    EXPECT_FALSE(a.SetRange(1));
    EXPECT_FALSE(a.Release());
    EXPECT_THAT(log.Text(), StartsWith("ERROR: SetRange. Invalid ID light. ID = 0"));
    // A handle without a manager only forgets its light.
    CStaleLight detached;
    detached.Point(3, nullptr);
    EXPECT_TRUE(detached.Release());
    EXPECT_EQ(detached.GetID(), -1);
}
