#include "objects/ScriptFunctions.h"

#include <memory>

#include "core/DebugLog.h"

namespace qorgame
{

namespace
{

std::unique_ptr<CScriptFunctions>& Instance()
{
    static std::unique_ptr<CScriptFunctions> instance;
    return instance;
}

} // namespace

CScriptFunctions::CScriptFunctions() = default;

CScriptFunctions::CScriptFunctions(const CScriptFunctions& other) : m_mapCommands(other.m_mapCommands) {}

CScriptFunctions& CScriptFunctions::operator=(const CScriptFunctions& other)
{
    if (this != &other)
    {
        Release();
        m_mapCommands = other.m_mapCommands;
    }
    return *this;
}

CScriptFunctions::~CScriptFunctions()
{
    Release();
}

bool CScriptFunctions::AddCommandPr(const wchar_t* name, const SCommand& command)
{
    if (command.function == nullptr && command.functionInt == nullptr && command.record == nullptr)
    {
        QOR_LOG_ERROR("", L"AddCommand. Func = nullptr NameCommand = %ls.", name != nullptr ? name : L"");
        return false;
    }
    if (name == nullptr)
    {
        return false;
    }
    auto [it, inserted] = m_mapCommands.try_emplace(name, command);
    if (!inserted)
    {
        it->second = command;
        QOR_LOG_WARNING("",
                        L"AddCommand. Command is already exists and it will be overwritten by your function. "
                        L"NameCommand = %ls",
                        name);
    }
    return true;
}

bool CScriptFunctions::AddCommand(const wchar_t* name, void* function)
{
    // Function pointers and object pointers have one size and representation on every platform the engine runs on.
    SCommand command;
    command.function = reinterpret_cast<Function>(function);
    return AddCommandPr(name, command);
}

bool CScriptFunctions::AddCommand(const wchar_t* name, Function function)
{
    SCommand command;
    command.function = function;
    return AddCommandPr(name, command);
}

bool CScriptFunctions::AddCommand(const wchar_t* name, FunctionInt function)
{
    SCommand command;
    command.functionInt = function;
    return AddCommandPr(name, command);
}

bool CScriptFunctions::DeleteCommand(const wchar_t* name)
{
    if (name != nullptr)
    {
        m_mapCommands.erase(name);
    }
    return true;
}

bool CScriptFunctions::CommandBinded(const wchar_t* name)
{
    return name != nullptr && m_mapCommands.find(name) != m_mapCommands.end();
}

void CScriptFunctions::ExecuteCommandVoid(const wchar_t* name)
{
    Call(name, nullptr, 0, false);
}

void CScriptFunctions::Call(const wchar_t* name, void* object, int value, bool hasValue)
{
    if (name == nullptr || name[0] == L'\0')
    {
        return;
    }
    auto it = m_mapCommands.find(name);
    if (it == m_mapCommands.end())
    {
        return;
    }
    // Copied out first: the function may replace or delete its own entry.
    const SCommand command = it->second;
    if (command.functionInt != nullptr)
    {
        command.functionInt(object, hasValue ? value : 0);
    }
    else if (command.function != nullptr)
    {
        command.function(object);
    }
}

bool CScriptFunctions::FindCommand(const wchar_t* name, SCommand& out) const
{
    if (name == nullptr || name[0] == L'\0')
    {
        return false;
    }
    auto it = m_mapCommands.find(name);
    if (it == m_mapCommands.end())
    {
        return false;
    }
    out = it->second;
    return true;
}

void CScriptFunctions::Release()
{
    m_mapCommands.clear();
}

CScriptFunctions* CGlobalScriptSystemGetInstance()
{
    std::unique_ptr<CScriptFunctions>& instance = Instance();
    if (!instance)
    {
        instance = std::make_unique<CScriptFunctions>();
    }
    return instance.get();
}

void GlobalScriptSystemDestroy()
{
    std::unique_ptr<CScriptFunctions>& instance = Instance();
    if (instance)
    {
        instance->Release();
        instance.reset();
    }
}

} // namespace qorgame
