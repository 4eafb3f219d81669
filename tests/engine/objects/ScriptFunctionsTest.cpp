// The command registry: registering, replacing, refusing a null function, exact-name calls, and the typed forms
// that keep a one-argument function from ever being called through the two-argument type and the reverse.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/DebugLog.h"
#include "objects/BaseObject.h"
#include "objects/ScriptFunctions.h"
#include "support/LogCapture.h"

using namespace qorgame;

namespace
{

// What the handlers saw, one line a call: "<handler> <object> [<number>]".
std::vector<std::string> g_calls;

void* const kObject = reinterpret_cast<void*>(0x1234);

std::string Name(void* object)
{
    return object == nullptr ? "null" : object == kObject ? "obj" : "other";
}

void OneF(void* object)
{
    g_calls.push_back("f " + Name(object));
}

void OneG(void* object)
{
    g_calls.push_back("g " + Name(object));
}

void TwoH(void* object, int n)
{
    g_calls.push_back("h " + Name(object) + " " + std::to_string(n));
}

// Registers a command from inside a call: the registry must not be walking anything at that moment.
void Registers(void* object)
{
    g_calls.push_back("r " + Name(object));
    CGlobalScriptSystemGetInstance()->DeleteCommand(L"self");
    CGlobalScriptSystemGetInstance()->AddCommand(L"later", OneG);
}

class Registry : public ::testing::Test
{
protected:
    void SetUp() override
    {
        qorcore::DestroyGlobalDebugLogs();
        qorcore::InitAllDebugSystemForConsole();
        g_calls.clear();
    }
    void TearDown() override
    {
        GlobalScriptSystemDestroy();
        qorcore::DestroyGlobalDebugLogs();
    }

    std::string Calls()
    {
        std::string out;
        for (const std::string& call : g_calls)
        {
            out += (out.empty() ? "" : "; ") + call;
        }
        g_calls.clear();
        return out;
    }
};

TEST_F(Registry, RegisterReplaceAndRefuse)
{
    // Each row: registrations in order (function null = a null one), then the expected results, the log and what
    // calling "N" with the object reaches.
    struct Add
    {
        const wchar_t* name;
        char form; // '1' one-argument, '2' two-argument, 'v' untyped, '0' null function
        CScriptFunctions::Function one;
        CScriptFunctions::FunctionInt two;
    };
    const struct Case
    {
        const char* what;
        std::vector<Add> adds;
        std::string results;
        std::vector<std::string> logged;
        std::string reaches;
    } cases[] = {
        {"first registration is silent", {{L"N", '1', OneF, nullptr}}, "T", {}, "f obj"},
        {"second registration replaces with a warning",
         {{L"N", '1', OneF, nullptr}, {L"N", '1', OneG, nullptr}},
         "TT",
         {"Command is already exists and it will be overwritten by your function. NameCommand = N"},
         "g obj"},
        {"a null function is refused and the first stays",
         {{L"N", '1', OneF, nullptr}, {L"N", '0', nullptr, nullptr}},
         "TF",
         {"AddCommand. Func = nullptr NameCommand = N."},
         "f obj"},
        {"a two-argument function replaces a one-argument one",
         {{L"N", '1', OneF, nullptr}, {L"N", '2', nullptr, TwoH}},
         "TT",
         {"overwritten"},
         "h obj 0"},
        {"the untyped form registers the one-argument form", {{L"N", 'v', OneG, nullptr}}, "T", {}, "g obj"},
        {"a name differing in case is another command", {{L"n", '1', OneF, nullptr}}, "T", {}, ""},
        {"a name with a trailing space is another command", {{L"N ", '1', OneF, nullptr}}, "T", {}, ""},
        {"a null name is refused", {{nullptr, '1', OneF, nullptr}}, "F", {}, ""},
    };
    for (const Case& c : cases)
    {
        CScriptFunctions registry;
        std::string results;
        qortest::LogCapture log;
        for (const Add& add : c.adds)
        {
            bool ok = false;
            switch (add.form)
            {
                case '1':
                    ok = registry.AddCommand(add.name, add.one);
                    break;
                case '2':
                    ok = registry.AddCommand(add.name, add.two);
                    break;
                case 'v':
                    ok = registry.AddCommand(add.name, reinterpret_cast<void*>(add.one));
                    break;
                default:
                    ok = registry.AddCommand(add.name, static_cast<void*>(nullptr));
                    break;
            }
            results += ok ? "T" : "F";
        }
        const std::string text = log.Text();
        EXPECT_EQ(results, c.results) << c.what;
        for (const std::string& line : c.logged)
        {
            EXPECT_NE(text.find(line), std::string::npos) << c.what << ": " << text;
        }
        if (c.logged.empty())
        {
            EXPECT_EQ(text.find("AddCommand"), std::string::npos) << c.what << ": " << text;
        }
        registry.ExecuteCommand(L"N", kObject);
        EXPECT_EQ(Calls(), c.reaches) << c.what;
    }
}

TEST_F(Registry, EachFormIsCalledThroughItsOwnType)
{
    CScriptFunctions registry;
    registry.AddCommand(L"one", OneF);
    registry.AddCommand(L"two", TwoH);
    const CBaseObject* object = static_cast<const CBaseObject*>(kObject);
    const struct Case
    {
        const char* what;
        const wchar_t* name;
        char call; // 'o' object, 'n' object and 7, 'v' void
        std::string reaches;
    } cases[] = {
        {"two-argument run with the object alone gets 0", L"two", 'o', "h obj 0"},
        {"two-argument run with a number gets it", L"two", 'n', "h obj 7"},
        {"two-argument run without an object", L"two", 'v', "h null 0"},
        {"one-argument run with the object", L"one", 'o', "f obj"},
        {"one-argument run with a number gets the object alone", L"one", 'n', "f obj"},
        {"one-argument run without an object gets null", L"one", 'v', "f null"},
    };
    for (const Case& c : cases)
    {
        if (c.call == 'o')
        {
            registry.ExecuteCommand(c.name, object);
        }
        else if (c.call == 'n')
        {
            registry.ExecuteCommand(c.name, object, 7);
        }
        else
        {
            registry.ExecuteCommandVoid(c.name);
        }
        EXPECT_EQ(Calls(), c.reaches) << c.what;
    }
}

TEST_F(Registry, UnknownAndEmptyNamesCallNothingAndLogNothing)
{
    CScriptFunctions registry;
    EXPECT_FALSE(registry.CommandBinded(L""));
    EXPECT_TRUE(registry.AddCommand(L"", OneF));
    EXPECT_TRUE(registry.CommandBinded(L""));
    EXPECT_TRUE(registry.AddCommand(L"Open", OneF));
    qortest::LogCapture log;
    registry.ExecuteCommand(L"", kObject);
    registry.ExecuteCommandVoid(L"");
    registry.ExecuteCommand(L"open", kObject);
    registry.ExecuteCommand(L"Open2", kObject, 3);
    registry.ExecuteCommand(static_cast<const wchar_t*>(nullptr), kObject);
    EXPECT_TRUE(registry.DeleteCommand(L"never registered"));
    EXPECT_FALSE(registry.CommandBinded(nullptr));
    EXPECT_EQ(log.Text(), "");
    EXPECT_EQ(Calls(), "");
    EXPECT_TRUE(registry.DeleteCommand(L"Open"));
    EXPECT_FALSE(registry.CommandBinded(L"Open"));
}

TEST_F(Registry, CopiesReleaseAndTheProcessInstance)
{
    CScriptFunctions source;
    source.AddCommand(L"a", OneF);
    CScriptFunctions target;
    target.AddCommand(L"b", OneG);
    target = source;
    EXPECT_TRUE(target.CommandBinded(L"a"));
    EXPECT_FALSE(target.CommandBinded(L"b"));
    const CScriptFunctions& same = target;
    target = same;
    EXPECT_TRUE(target.CommandBinded(L"a"));
    CScriptFunctions copy(source);
    copy.ExecuteCommand(L"a", kObject);
    EXPECT_EQ(Calls(), "f obj");
    copy.Release();
    EXPECT_FALSE(copy.CommandBinded(L"a"));
    EXPECT_TRUE(source.CommandBinded(L"a"));

    CScriptFunctions* global = CGlobalScriptSystemGetInstance();
    EXPECT_EQ(CGlobalScriptSystemGetInstance(), global);
    global->AddCommand(L"self", Registers);
    global->ExecuteCommand(L"self", kObject);
    EXPECT_EQ(Calls(), "r obj");
    EXPECT_FALSE(global->CommandBinded(L"self"));
    EXPECT_TRUE(global->CommandBinded(L"later"));
    GlobalScriptSystemDestroy();
    GlobalScriptSystemDestroy();
    EXPECT_FALSE(CGlobalScriptSystemGetInstance()->CommandBinded(L"later"));
}

struct SRecordA
{
    int value;
};
struct SRecordB
{
    int value;
};
void RecordA(const SRecordA* record)
{
    g_calls.push_back("a " + std::to_string(record != nullptr ? record->value : -1));
}

TEST_F(Registry, RecordCommandsTakeOnlyTheirOwnRecordType)
{
    CScriptFunctions registry;
    ASSERT_TRUE(registry.AddRecordCommand(L"rec", RecordA));
    EXPECT_TRUE(registry.CommandBinded(L"rec"));
    const SRecordA a{7};
    const SRecordB b{8};
    registry.ExecuteRecordCommand(L"rec", &a);
    EXPECT_EQ(Calls(), "a 7");
    // Another record type, an object, a null object: never called with them.
    registry.ExecuteRecordCommand(L"rec", &b);
    registry.ExecuteCommand(L"rec", kObject);
    registry.ExecuteCommand(L"rec", kObject, 3);
    registry.ExecuteCommandVoid(L"rec");
    EXPECT_EQ(Calls(), "");
    // An object command of the name is not reached by a record.
    registry.AddCommand(L"obj", OneF);
    registry.ExecuteRecordCommand(L"obj", &a);
    EXPECT_EQ(Calls(), "");
    EXPECT_FALSE(registry.AddRecordCommand<SRecordA>(L"null", nullptr));
    // Copies keep the type.
    CScriptFunctions copy(registry);
    copy.ExecuteRecordCommand(L"rec", &a);
    EXPECT_EQ(Calls(), "a 7");
}

} // namespace
