#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "RenderTestSupport.h"
#include "render/BaseRenderSettingsManager.h"

using namespace qorcore;
using rendertest::LogCapture;
using ::testing::HasSubstr;
using ::testing::StartsWith;

namespace
{

// Stands in for the platform: registers the names it is given and records what the base hands back.
class CFakeRenderSettingsManager : public CBaseRenderSettingsManager
{
public:
    ~CFakeRenderSettingsManager() override { Release(); }

    void DeletePlatformRenderSettings(CBaseRenderSettings** settings) override
    {
        m_Deleted.push_back((*settings)->GetName());
        delete *settings;
        *settings = nullptr;
    }

    // An empty name stands for a slot the loader left null.
    bool LoadSettingsFromXml(const wchar_t* path, bool clearFirst) override
    {
        if (clearFirst)
        {
            ClearMap();
        }
        for (const std::wstring& name : m_ToLoad)
        {
            AddRenderSettings(name.empty() ? nullptr : new CBaseRenderSettings(name));
        }
        return true;
    }

    void SetZWriteEnable(bool on) override { m_bReapplyPending = true; }

    // Applies the pending state as the platform does before a draw.
    void PreDraw(SPreDrawInfo& info, bool force) override
    {
        m_bSettingsChanged = false;
        m_bSmoothingChanged = false;
        m_bAlphaChanged = false;
        m_bClampChanged = false;
        ++m_iCountBindForFrame;
    }

    void Apply()
    {
        SPreDrawInfo info;
        PreDraw(info, false);
    }

    std::vector<std::wstring> m_ToLoad;
    std::vector<std::wstring> m_Deleted;
};

class RenderSettings : public rendertest::LoggedTest
{
protected:
    void Load(std::vector<std::wstring> names)
    {
        m_Manager.m_ToLoad = std::move(names);
        ASSERT_TRUE(m_Manager.LoadSettingsFromXml(L"settings.xml", true));
    }

    CFakeRenderSettingsManager m_Manager;
};

const char kSettingsSourceLine[] = "\nFile: engine/render/BaseRenderSettingsManager.cpp Line: ";

} // namespace

TEST_F(RenderSettings, NamesAreExactAndTheFirstRegistrationKeepsItsID)
{
    Load({L"MT_RENDER_RECT", L"MT_TEXTURE_ALPHA", L"MT_RENDER_RECT"});
    EXPECT_EQ(m_Manager.GetCountRenderSettings(), 3u);
    EXPECT_EQ(m_Manager.GetRenderSettingsID(L"MT_RENDER_RECT"), 0);
    EXPECT_EQ(m_Manager.GetRenderSettingsID(L"MT_TEXTURE_ALPHA"), 1);
    EXPECT_TRUE(m_Manager.IsValidRenderSettingsID(2, "Test")); // the duplicate still has its own ID

    LogCapture log;
    EXPECT_FALSE(m_Manager.IsExistRenderSettings(L"mt_render_rect"));
    EXPECT_EQ(m_Manager.GetRenderSettingsID(L"mt_render_rect"), -1);
    EXPECT_THAT(log.Text(), StartsWith(std::string("WARNING: CBaseRenderSettingsManager::GetRenderSettingsID. Not find "
                                                   "render settings = mt_render_rect") +
                                       kSettingsSourceLine));
}

TEST_F(RenderSettings, GetNameStaysInsideTheCallersBuffer)
{
    Load({L"MT_TEXTURE_ALPHA", L""});
    struct Case
    {
        int32_t id;
        size_t size;
        bool result;
        std::wstring name;
        const char* warning;
    };
    const Case cases[] = {
        {0, 64, true, L"MT_TEXTURE_ALPHA", nullptr},
        {0, 17, true, L"MT_TEXTURE_ALPHA", nullptr},
        {0, 4, true, L"MT_", nullptr},
        {0, 0, false, L"guard", nullptr},
        {1, 64, false, L"guard", "WARNING: GetNameRenderSetting. Invalid ID render settings. ID = 1"},
        {-1, 64, false, L"guard", "WARNING: GetNameRenderSetting. Invalid ID render settings. ID = -1"},
        {2, 64, false, L"guard", "WARNING: GetNameRenderSetting. Invalid ID render settings. ID = 2"},
    };
    for (const Case& c : cases)
    {
        wchar_t buffer[64] = L"guard";
        wchar_t after = L'#';
        if (c.size < 64)
        {
            buffer[c.size < 63 ? c.size : 63] = after;
        }
        LogCapture log;
        EXPECT_EQ(m_Manager.GetNameRenderSettings(c.id, buffer, c.size), c.result) << c.id << " " << c.size;
        std::string text = log.Text();
        if (c.result || c.size != 0)
        {
            EXPECT_EQ(std::wstring(buffer), c.name) << c.id << " " << c.size;
        }
        if (c.size > 0 && c.size < 63)
        {
            EXPECT_EQ(buffer[c.size], after) << "wrote past the room it was given";
        }
        if (c.warning)
        {
            EXPECT_THAT(text, StartsWith(c.warning));
        }
        else
        {
            EXPECT_EQ(text, "");
        }
    }
}

TEST_F(RenderSettings, BindRaisesOnlyTheFlagsOfWhatChanged)
{
    Load({L"MT_A", L"MT_B"});
    struct Step
    {
        const char* what;
        int32_t id;
        uint32_t smoothing;
        bool alpha, clamp, force;
        bool zWriteBefore; // the platform changed an overridden state before this bind
        bool result;
        bool settings, smoothingChanged, alphaChanged, clampChanged;
        int32_t current;
    };
    const Step steps[] = {
        {"first bind", 0, 0, false, false, false, false, true, true, false, false, false, 0},
        {"same again", 0, 0, false, false, false, false, true, false, false, false, false, 0},
        {"same, forced", 0, 0, false, false, true, false, true, true, false, false, false, 0},
        {"same after depth write", 0, 0, false, false, false, true, true, true, false, false, false, 0},
        {"same, reapply consumed", 0, 0, false, false, false, false, true, false, false, false, false, 0},
        {"other ID", 1, 0, false, false, false, false, true, true, false, false, false, 1},
        {"sampling flags", 1, 3, false, false, false, false, true, false, true, false, false, 1},
        {"alpha and clamp", 1, 3, true, true, false, false, true, false, false, true, true, 1},
        {"invalid ID", 7, 9, false, false, true, false, false, false, false, false, false, 1},
        {"negative ID", -1, 0, false, false, false, false, false, false, false, false, false, 1},
    };
    for (const Step& s : steps)
    {
        if (s.zWriteBefore)
        {
            m_Manager.SetZWriteEnable(false);
        }
        m_Manager.SetTextureCoordIndex(1, 2);
        EXPECT_EQ(m_Manager.BindRenderSettings(s.id, s.smoothing, s.alpha, s.clamp, s.force), s.result) << s.what;
        EXPECT_TRUE(m_Manager.GetTextureCoordIndices().empty()) << s.what << ": overrides are emptied by every bind";
        EXPECT_EQ(m_Manager.IsSettingsChanged(), s.settings) << s.what;
        EXPECT_EQ(m_Manager.IsSmoothingChanged(), s.smoothingChanged) << s.what;
        EXPECT_EQ(m_Manager.IsAlphaChanged(), s.alphaChanged) << s.what;
        EXPECT_EQ(m_Manager.IsClampChanged(), s.clampChanged) << s.what;
        EXPECT_EQ(m_Manager.GetTempRenderSettingsID(), s.current) << s.what;
        EXPECT_FALSE(m_Manager.IsReapplyPending()) << s.what;
        m_Manager.Apply();
    }
    EXPECT_EQ(m_Manager.GetSmoothingFlags(), 3u);
    EXPECT_TRUE(m_Manager.GetAlphaFlag());
    EXPECT_EQ(m_Manager.GetCountBindRenderSettingsForFrame(), 10);
    m_Manager.ClearCountBindRenderSettingsForFrame();
    EXPECT_EQ(m_Manager.GetCountBindRenderSettingsForFrame(), 0);

    LogCapture log;
    m_Manager.BindRenderSettings(5, 0, false, false, false);
    EXPECT_THAT(log.Text(), StartsWith(std::string("WARNING: BindRenderSettings.. Invalid ID render settings. ID = 5") +
                                       kSettingsSourceLine));
}

TEST_F(RenderSettings, GlobalSwitchesNestIndependently)
{
    using Set = void (CBaseRenderSettingsManager::*)(bool, bool);
    using Get = bool (CBaseRenderSettingsManager::*)();
    struct Switch
    {
        const char* name;
        Set set;
        Get get;
        Get pop;
        bool initial;
    };
    const Switch switches[] = {
        {"depth test", &CBaseRenderSettingsManager::SetGlobalZEnable, &CBaseRenderSettingsManager::GetGlobalZEnable,
         &CBaseRenderSettingsManager::PopGlobalZEnable, true},
        {"culling", &CBaseRenderSettingsManager::SetGlobalCullModeEnable,
         &CBaseRenderSettingsManager::GetGlobalCullModeEnable, &CBaseRenderSettingsManager::PopGlobalCullModeEnable,
         false},
        {"blending", &CBaseRenderSettingsManager::SetGlobalBlendEnable,
         &CBaseRenderSettingsManager::GetGlobalBlendEnable, &CBaseRenderSettingsManager::PopGlobalBlendEnable, true},
        {"alpha test", &CBaseRenderSettingsManager::SetGlobalAlphaTestEnable,
         &CBaseRenderSettingsManager::GetGlobalAlphaTestEnable, &CBaseRenderSettingsManager::PopGlobalAlphaTestEnable,
         true},
    };
    CBaseRenderSettingsManager& m = m_Manager;
    for (const Switch& s : switches)
    {
        EXPECT_EQ((m.*s.get)(), s.initial) << s.name;
        // Pushed twice, set once without a push: two pops restore the pushed values in reverse order.
        (m.*s.set)(!s.initial, true);
        EXPECT_TRUE(m_Manager.IsSettingsChanged()) << s.name;
        m_Manager.Apply();
        (m.*s.set)(s.initial, true);
        (m.*s.set)(!s.initial, false);
        EXPECT_EQ((m.*s.get)(), !s.initial) << s.name;
        for (const Switch& other : switches)
        {
            if (&other != &s)
            {
                EXPECT_EQ((m.*other.get)(), other.initial) << s.name << " touched " << other.name;
            }
        }
        m_Manager.Apply();
        EXPECT_TRUE((m.*s.pop)()) << s.name;
        EXPECT_EQ((m.*s.get)(), !s.initial) << s.name;
        EXPECT_TRUE(m_Manager.IsSettingsChanged()) << s.name;
        EXPECT_TRUE((m.*s.pop)()) << s.name;
        EXPECT_EQ((m.*s.get)(), s.initial) << s.name;
        m_Manager.Apply();
        LogCapture log;
        EXPECT_FALSE((m.*s.pop)()) << s.name;
        EXPECT_FALSE(m_Manager.IsSettingsChanged()) << s.name << ": an empty pop changes nothing";
        EXPECT_EQ((m.*s.get)(), s.initial) << s.name;
        EXPECT_EQ(log.Text(), "") << s.name;
    }
}

TEST_F(RenderSettings, VertexBlendFactorIsClampedAndBlendSwitchTracksChanges)
{
    const std::pair<float, float> factors[] = {{1.5f, 1.0f}, {-0.2f, 0.0f}, {0.25f, 0.25f}, {1.0f, 1.0f}};
    for (const auto& [given, stored] : factors)
    {
        m_Manager.SetVertexBlendFactor(given);
        EXPECT_FLOAT_EQ(m_Manager.GetVertexBlendFactor(), stored) << given;
    }
    m_Manager.SetEnableVertexBlend(false);
    EXPECT_FALSE(m_Manager.IsVertexBlendChanged());
    m_Manager.SetEnableVertexBlend(true);
    EXPECT_TRUE(m_Manager.GetEnableVertexBlend());
    EXPECT_TRUE(m_Manager.IsVertexBlendChanged());

    m_Manager.SetAlphaMaterial(false);
    EXPECT_FALSE(m_Manager.IsAlphaChanged());
    m_Manager.SetAlphaMaterial(true);
    EXPECT_TRUE(m_Manager.IsAlphaChanged());
}

TEST_F(RenderSettings, ClearTempInfoForgetsTheBindingButKeepsSwitchesAndOverrides)
{
    Load({L"MT_A"});
    m_Manager.BindRenderSettings(0, 4, true, true, false);
    m_Manager.SetGlobalZEnable(false, true);
    m_Manager.SetGlobalCullModeEnable(true, true);
    m_Manager.SetEnableVertexBlend(true);
    m_Manager.SetVertexBlendFactor(0.5f);
    m_Manager.SetZWriteEnable(true);
    m_Manager.SetTextureCoordIndex(2, 1);
    m_Manager.Apply();

    m_Manager.ClearTempInfo();
    EXPECT_EQ(m_Manager.GetTempRenderSettingsID(), -1);
    EXPECT_FALSE(m_Manager.IsSettingsChanged());
    EXPECT_FALSE(m_Manager.IsReapplyPending());
    EXPECT_EQ(m_Manager.GetSmoothingFlags(), 0u);
    EXPECT_FALSE(m_Manager.GetAlphaFlag());
    EXPECT_FALSE(m_Manager.GetClampFlag());
    EXPECT_FALSE(m_Manager.GetEnableVertexBlend());
    EXPECT_FLOAT_EQ(m_Manager.GetVertexBlendFactor(), 0.0f);
    EXPECT_EQ(m_Manager.GetCountBindRenderSettingsForFrame(), 0);
    EXPECT_FALSE(m_Manager.GetGlobalZEnable());
    EXPECT_TRUE(m_Manager.GetGlobalCullModeEnable());
    ASSERT_EQ(m_Manager.GetTextureCoordIndices().size(), 1u);
    EXPECT_EQ(m_Manager.GetTextureCoordIndices()[0], std::make_pair(2u, 1u));
    // The stacks went with the binding: nothing is left to pop.
    EXPECT_FALSE(m_Manager.PopGlobalZEnable());
    EXPECT_FALSE(m_Manager.PopGlobalCullModeEnable());

    // The binding starts over, so the same ID counts as a change again.
    EXPECT_TRUE(m_Manager.BindRenderSettings(0, 0, false, false, false));
    EXPECT_TRUE(m_Manager.IsSettingsChanged());
}

TEST_F(RenderSettings, ClearMapHandsEverySettingToThePlatform)
{
    Load({L"MT_A", L"", L"MT_B"});
    m_Manager.BindRenderSettings(2, 0, false, false, false);
    m_Manager.m_ToLoad = {L"MT_C"};
    // Loading with clear first empties the old settings through the platform; IDs start again at 0.
    ASSERT_TRUE(m_Manager.LoadSettingsFromXml(L"settings.xml", true));
    EXPECT_EQ(m_Manager.m_Deleted, (std::vector<std::wstring>{L"MT_A", L"MT_B"}));
    EXPECT_EQ(m_Manager.GetRenderSettingsID(L"MT_C"), 0);
    EXPECT_FALSE(m_Manager.IsExistRenderSettings(L"MT_A"));
    EXPECT_EQ(m_Manager.GetTempRenderSettingsID(), -1);

    EXPECT_TRUE(m_Manager.Release());
    EXPECT_EQ(m_Manager.GetCountRenderSettings(), 0u);
    EXPECT_EQ(m_Manager.m_Deleted.back(), L"MT_C");
}

TEST_F(RenderSettings, BaseDestructorDestroysWhatThePlatformLeft)
{
    // A platform that never released: the base must neither leak nor call into the gone platform part.
    class CForgetfulManager : public CBaseRenderSettingsManager
    {
    public:
        void DeletePlatformRenderSettings(CBaseRenderSettings** settings) override { ADD_FAILURE(); }
        bool LoadSettingsFromXml(const wchar_t*, bool) override
        {
            AddRenderSettings(new CBaseRenderSettings(L"MT_A"));
            return true;
        }
        void SetZWriteEnable(bool) override {}
        void PreDraw(SPreDrawInfo&, bool) override {}
    };
    auto* manager = new CForgetfulManager();
    manager->LoadSettingsFromXml(L"x", false);
    delete static_cast<CBaseRenderSettingsManager*>(manager);
}
