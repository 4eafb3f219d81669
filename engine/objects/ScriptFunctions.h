#pragma once
// The registry of named commands: the bridge from widgets and triggers to the game's code. Data (a widget's or a
// trigger's "NameFunc") names a command for each event; when the event fires, the widget asks the registry to call
// the function registered under that name with the object that raised the event. Names match exactly (letter case
// and all, no trimming); a name that is not registered, or the empty name, calls nothing and logs nothing.
//
// A function is stored with the type it was registered with, one-argument (object) or two-argument (object,
// number), and is always called through that type: since data chooses which function a caller reaches, a caller
// that passes a number must never call a one-argument function through a two-argument type, nor the reverse.
//   - ExecuteCommand (name, object): a one-argument function gets the object; a two-argument one gets (object, 0).
//   - ExecuteCommand (name, object, n) (the list box's delete): (object, n), or the object alone.
//   - ExecuteCommandVoid (name): a null object (and 0).
// The untyped AddCommand (name, void*) registers the one-argument form.
// A record command (AddRecordCommand) takes a data record of one type instead of an object: it is called only by
// ExecuteRecordCommand with a record of that same type, never with an object nor with a record of another type.
//
// One registry for the process (CGlobalScriptSystemGetInstance, made on the first call, deleted by
// GlobalScriptSystemDestroy). Main thread only, no lock; a called function may register or delete commands.

#include <map>
#include <string>
#include <typeinfo>

namespace qorgame
{

class CScriptFunctions
{
public:
    using Function = void (*)(void*);
    using FunctionInt = void (*)(void*, int);

    CScriptFunctions();
    CScriptFunctions(const CScriptFunctions& other);
    // Copies every entry after removing this registry's own; nothing when assigned to itself.
    CScriptFunctions& operator=(const CScriptFunctions& other);
    ~CScriptFunctions();

    // Registers, or replaces with the warning "AddCommand. Command is already exists and it will be overwritten by
    // your function. NameCommand = %s". A null function logs "AddCommand. Func = nullptr NameCommand = %s.",
    // changes nothing and gives false; so does a null name. True otherwise.
    bool AddCommand(const wchar_t* name, void* function);
    bool AddCommand(const wchar_t* name, Function function);
    bool AddCommand(const wchar_t* name, FunctionInt function);
    // Removes the command when registered; always true.
    bool DeleteCommand(const wchar_t* name);
    // Whether a function is registered under exactly that name (the empty name included); false for null.
    bool CommandBinded(const wchar_t* name);

    // Calls the registered function with the object; nothing for an unknown, empty or null name.
    template <typename T> void ExecuteCommand(const wchar_t* name, T* object)
    {
        Call(name, const_cast<void*>(static_cast<const void*>(object)), 0, false);
    }
    // As above, handing the number to a two-argument function; a one-argument function gets the object alone.
    template <typename T> void ExecuteCommand(const wchar_t* name, T* object, int value)
    {
        Call(name, const_cast<void*>(static_cast<const void*>(object)), value, true);
    }
    // Calls the registered function with a null object.
    void ExecuteCommandVoid(const wchar_t* name);

    template <typename T> bool AddRecordCommand(const wchar_t* name, void (*function)(const T*))
    {
        SCommand command;
        command.record = reinterpret_cast<RecordFunction>(function);
        command.recordType = function != nullptr ? &typeid(T) : nullptr;
        return AddCommandPr(name, command);
    }
    // Calls a record command registered for T with the record; nothing for any other command or name.
    template <typename T> void ExecuteRecordCommand(const wchar_t* name, const T* record)
    {
        SCommand command;
        if (FindCommand(name, command) && command.record != nullptr && *command.recordType == typeid(T))
        {
            reinterpret_cast<void (*)(const T*)>(command.record)(record);
        }
    }

    // Removes every command; the registry stays usable.
    void Release();

private:
    using RecordFunction = void (*)();
    // One registered function, kept with its type: exactly one of the three is set.
    struct SCommand
    {
        Function function = nullptr;
        FunctionInt functionInt = nullptr;
        RecordFunction record = nullptr;
        const std::type_info* recordType = nullptr;
    };

    // A copy of the entry (the function may replace or delete it); false for an unknown, empty or null name.
    bool FindCommand(const wchar_t* name, SCommand& out) const;

    bool AddCommandPr(const wchar_t* name, const SCommand& command);
    void Call(const wchar_t* name, void* object, int value, bool hasValue);

    std::map<std::wstring, SCommand> m_mapCommands;
};

// The process's registry, made empty on the first call (and on the first call after a destroy).
CScriptFunctions* CGlobalScriptSystemGetInstance();
// Removes every command and deletes the registry, when there is one.
void GlobalScriptSystemDestroy();

} // namespace qorgame
