// The object base: defaults, the priority test against the device level, the common XML attributes, the model-name
// list and what copies take.

#include <gtest/gtest.h>

#include <tinyxml.h>

#include <string>
#include <vector>

#include "core/DebugLog.h"
#include "core/DevicePerformance.h"
#include "objects/BaseObject.h"
#include "support/LogCapture.h"

using namespace qorgame;

namespace
{

class CTestObject : public CBaseObject
{
public:
    bool Render() override { return true; }
    int32_t Update(float, CMouseCursor*) override { return 0; }
    bool Release(int32_t) override { return true; }
    void FillListNameModels(std::vector<std::wstring>& list) override
    {
        ++fills;
        list.insert(list.end(), models.begin(), models.end());
    }
    EObjectPriority Priority() const { return m_ePriority; }

    std::vector<std::wstring> models;
    int fills = 0;
};

class ObjectBase : public ::testing::Test
{
protected:
    void SetUp() override
    {
        qorcore::DestroyGlobalDebugLogs();
        qorcore::InitAllDebugSystemForConsole();
    }
    void TearDown() override
    {
        qorcore::GlobalDevicePerformanceDestroy();
        qorcore::DestroyGlobalDebugLogs();
    }
};

TEST_F(ObjectBase, FreshObjectRunsOnEveryDeviceLevel)
{
    CTestObject object;
    EXPECT_TRUE(object.GetVisible());
    EXPECT_STREQ(object.GetName(), L"");
    EXPECT_EQ(object.Priority(), EOP_NORMAL);
    EXPECT_EQ(object.GetTypePerformance(), 1);
    EXPECT_FLOAT_EQ(object.GetAlpha(), 1.0f);
    for (int level = EPOD_VERY_LOW; level <= EPOD_HIGH; ++level)
    {
        qorcore::CGlobalDevicePerformanceGetInstance()->SetPerformance(1, static_cast<EPerformanceOfTheDevice>(level));
        EXPECT_TRUE(object.IsUpdateForPriority()) << "level " << level;
    }
}

TEST_F(ObjectBase, PriorityAgainstDeviceLevel)
{
    // One character a priority, 0 (very low, not visible) to 4 (high): U updated, - skipped.
    const struct Case
    {
        int level;
        const char* byPriority;
    } cases[] = {
        {1, "---UU"}, {2, "--UUU"}, {3, "UUUUU"}, {4, "UUUUU"}, {5, "UUUUU"},
    };
    qorcore::CDevicePerformance* device = qorcore::CGlobalDevicePerformanceGetInstance();
    for (const Case& c : cases)
    {
        // The static level answers kind 1; the dynamic level is set elsewhere so a wrong kind shows.
        device->SetPerformance(1, static_cast<EPerformanceOfTheDevice>(c.level));
        device->SetPerformance(2, c.level >= 3 ? EPOD_VERY_LOW : EPOD_HIGH);
        std::string member, free;
        for (int priority = 0; priority <= 4; ++priority)
        {
            CTestObject object;
            object.SetPriority(static_cast<EObjectPriority>(priority));
            member += object.IsUpdateForPriority() ? 'U' : '-';
            free += IsUpdateForPriority(1, static_cast<EObjectPriority>(priority)) ? 'U' : '-';
        }
        EXPECT_EQ(member, c.byPriority) << "level " << c.level;
        EXPECT_EQ(free, c.byPriority) << "level " << c.level;
    }

    // The object's performance kind picks the level: kind 2 reads the dynamic one.
    device->SetPerformance(1, EPOD_HIGH);
    device->SetPerformance(2, EPOD_VERY_LOW);
    CTestObject object;
    object.SetPriority(EOP_LOW);
    EXPECT_TRUE(object.IsUpdateForPriority());
    object.SetTypePerformance(kTypePerformanceDynamic);
    EXPECT_FALSE(object.IsUpdateForPriority());
}

TEST_F(ObjectBase, LoadReadsNameAndVisibleInAnyCase)
{
    const std::string longName(2100, 'n');
    const struct Case
    {
        const char* what;
        std::string xml;
        std::wstring name;
        bool visible;
    } cases[] = {
        {"plain", "<Object Name=\"door\" Visible=\"false\"/>", L"door", false},
        {"capitals", "<Object NAME=\"door\" VISIBLE=\"0\"/>", L"door", false},
        {"mixed case", "<Object nAmE=\"door\" visible=\"true\"/>", L"door", true},
        {"first of two names wins", "<Object name=\"first\" NAME=\"second\"/>", L"first", true},
        {"missing attributes keep the values", "<Object Kind=\"1\"/>", L"kept", true},
        {"empty name", "<Object Name=\"\" Visible=\"FALSE\"/>", L"", false},
        {"UTF-8 name", "<Object Name=\"k\xC3\xA4y\xE2\x82\xAC\"/>", L"k\u00e4y\u20ac", true},
        {"name cut to 1999 characters", "<Object Name=\"" + longName + "\"/>", std::wstring(1999, L'n'), true},
    };
    for (const Case& c : cases)
    {
        TiXmlDocument document;
        document.Parse(c.xml.c_str());
        ASSERT_NE(document.RootElement(), nullptr) << c.what;
        CTestObject object;
        object.SetName(L"kept");
        EXPECT_TRUE(object.Load(document.RootElement(), 0u)) << c.what;
        EXPECT_EQ(std::wstring(object.GetName()), c.name) << c.what;
        EXPECT_EQ(object.GetVisible(), c.visible) << c.what;

        // The three-argument form is the same road.
        CTestObject other;
        other.SetName(L"kept");
        EXPECT_TRUE(other.Load(document.RootElement(), L"ignored/path", 0u)) << c.what;
        EXPECT_EQ(std::wstring(other.GetName()), c.name) << c.what;
    }
}

TEST_F(ObjectBase, NullElementIsRefusedWithAReport)
{
    CTestObject object;
    object.SetName(L"kept");
    object.SetVisible(false);
    qortest::LogCapture log;
    EXPECT_FALSE(object.Load(nullptr, 0u));
    const std::string text = log.Text();
    EXPECT_NE(text.find("Null xml element."), std::string::npos) << text;
    EXPECT_STREQ(object.GetName(), L"kept");
    EXPECT_FALSE(object.GetVisible());
}

TEST_F(ObjectBase, ModelNamesAreCopiedIntoBoundedBuffers)
{
    const struct Case
    {
        const char* what;
        uint32_t index;
        uint32_t size;
        uint32_t copied;
        std::wstring text;
    } cases[] = {
        {"whole name", 0, 32, 5, L"chest"},          {"exactly room for it", 0, 6, 5, L"chest"},
        {"cut to size - 1", 1, 4, 3, L"lid"},        {"size 1 holds only the terminator", 0, 1, 0, L""},
        {"index equal to the count", 2, 32, 0, L""}, {"index far outside", 100, 32, 0, L""},
    };
    for (const Case& c : cases)
    {
        CTestObject object;
        object.models = {L"chest", L"lid_open"};
        wchar_t buffer[32];
        std::fill(std::begin(buffer), std::end(buffer), L'#');
        EXPECT_EQ(object.GetNameModel(c.index, buffer, c.size), c.copied) << c.what;
        EXPECT_EQ(std::wstring(buffer), c.text) << c.what;
    }

    // Size 0 writes nothing at all.
    CTestObject object;
    object.models = {L"chest"};
    wchar_t untouched[2] = {L'#', L'\0'};
    EXPECT_EQ(object.GetNameModel(0, untouched, 0), 0u);
    EXPECT_EQ(untouched[0], L'#');
}

TEST_F(ObjectBase, ModelListIsRebuiltByCountAndReusedByName)
{
    CTestObject object;
    object.models = {L"a", L"b"};
    wchar_t buffer[8];
    // The first name request fills the list once; later ones reuse it.
    EXPECT_EQ(object.GetNameModel(1, buffer, 8), 1u);
    object.models.push_back(L"c");
    EXPECT_EQ(object.GetNameModel(2, buffer, 8), 0u);
    EXPECT_EQ(object.fills, 1);
    // Counting rebuilds it without duplicating entries.
    EXPECT_EQ(object.GetCountModels(), 3u);
    EXPECT_EQ(object.GetCountModels(), 3u);
    EXPECT_EQ(object.GetNameModel(2, buffer, 8), 1u);
    EXPECT_EQ(std::wstring(buffer), L"c");
    EXPECT_EQ(object.fills, 3);
}

TEST_F(ObjectBase, CopiesTakeNameVisibilityAndPriorityOnly)
{
    CTestObject source;
    source.SetName(L"lamp");
    source.SetVisible(false);
    source.SetPriority(EOP_HIGHT);
    source.SetTypePerformance(kTypePerformanceDynamic);
    source.models = {L"model"};
    ASSERT_EQ(source.GetCountModels(), 1u);

    CTestObject copy(source);
    EXPECT_STREQ(copy.GetName(), L"lamp");
    EXPECT_FALSE(copy.GetVisible());
    EXPECT_EQ(copy.Priority(), EOP_HIGHT);
    EXPECT_EQ(copy.GetTypePerformance(), kTypePerformanceStatic);

    CTestObject target;
    target.SetTypePerformance(kTypePerformanceSavedDynamic);
    target.models = {L"old"};
    ASSERT_EQ(target.GetCountModels(), 1u);
    target = source;
    EXPECT_STREQ(target.GetName(), L"lamp");
    EXPECT_EQ(target.Priority(), EOP_HIGHT);
    EXPECT_EQ(target.GetTypePerformance(), kTypePerformanceSavedDynamic);
    // The old list went with the assignment: the next name request builds it anew.
    target.models = {L"new", L"newer"};
    wchar_t buffer[8];
    EXPECT_EQ(target.GetNameModel(1, buffer, 8), 5u);
    EXPECT_EQ(std::wstring(buffer), L"newer");
}

} // namespace
