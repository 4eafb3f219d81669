#pragma once
// What the logic's tests share: a level and an episode that write their re-initialisation, text reload and deletion
// into a journal, and a logic whose scenes are deleted by the test's end.

#include <string>
#include <vector>

#include "play/Logic.h"
#include "scene/BaseLevel.h"
#include "support/SceneLinkFakes.h"

namespace playtest
{

// "ReInit scene <name>", "ReInitChangeFov scene <name>", "ReLoadTexts scene <name>", "Deleted scene <name>"; the
// deletion line also tells whether the scene still linked an episode ("Deleted scene a linked").
class CJournalLevel : public CBaseLevel
{
public:
    CJournalLevel(const wchar_t* name, std::vector<std::wstring>* journal) : journal(journal) { SetName(name); }
    ~CJournalLevel() override
    {
        journal->push_back(std::wstring(L"Deleted scene ") + GetName() + (m_pEpisode != nullptr ? L" linked" : L""));
    }
    bool ReInit() override
    {
        journal->push_back(std::wstring(L"ReInit scene ") + GetName());
        return true;
    }
    bool ReInitChangeFov() override
    {
        journal->push_back(std::wstring(L"ReInitChangeFov scene ") + GetName());
        return true;
    }
    void ReLoadTexts() override { journal->push_back(std::wstring(L"ReLoadTexts scene ") + GetName()); }

    std::vector<std::wstring>* journal;
};

class CJournalEpisode : public CBaseEpisod
{
public:
    explicit CJournalEpisode(std::vector<std::wstring>* journal) : journal(journal) {}
    ~CJournalEpisode() override { journal->push_back(L"Deleted episode"); }
    bool ReInit() override
    {
        journal->push_back(L"ReInit episode");
        return true;
    }
    bool ReInitChangeFov() override
    {
        journal->push_back(L"ReInitChangeFov episode");
        return true;
    }

    std::vector<std::wstring>* journal;
};

// Publishes a fresh logic as the current one and deletes it (and with it the scene list) at the end.
struct SCurrentLogic
{
    SCurrentLogic()
    {
        logic = new CLogic();
        g_pCurrentLogic = logic;
    }
    ~SCurrentLogic()
    {
        g_pCurrentLogic = nullptr;
        delete logic;
    }
    SCurrentLogic(const SCurrentLogic&) = delete;
    SCurrentLogic& operator=(const SCurrentLogic&) = delete;

    CLogic* logic;
};

} // namespace playtest
