#pragma once
// Recording stand-ins of the windows the game logic makes and walks (game/play/PlayLinks.h): the panel, the map, the
// diary, the help-message window, the hint menu and the region forms. Each call writes one journal line naming the
// window ("ReInit panel", "ReInitForms hint", "LoadForm data\level\a_formregion.xml"). The region form loads its
// file with the engine's form loader, so a missing or broken form fails as the shell's will. Installing
// CRecordingLogicCreators makes the logic's creators write to one journal. Shared by the logic's tests and the later
// subsystems' tests.

#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "gui/GUIForm.h"
#include "play/PlayLinks.h"
#include "xml/XmlDocumentFile.h"
#include "xml/XmlName.h"

template <class Base> class CRecordingLogicWindow : public Base
{
public:
    CRecordingLogicWindow(std::wstring name, std::vector<std::wstring>* journal)
        : name(std::move(name)), journal(journal)
    {
    }
    bool ReInit() override { return Note(L"ReInit "); }
    bool ReInitChangeFov() override { return Note(L"ReInitChangeFov "); }
    void ReLoadTexts() override { Note(L"ReLoadTexts "); }
    void ForgetEpisode(CSceneEpisodeLink* forgotten) override { Note(L"ForgetEpisode "); }

    std::wstring name;
    std::vector<std::wstring>* journal;
    // The episode the window was bound to last.
    CBaseEpisod* episode = nullptr;

protected:
    bool Note(const wchar_t* call)
    {
        if (journal != nullptr)
        {
            journal->push_back(call + name);
        }
        return true;
    }
    // "SetEpisod <window>", or "SetEpisod null <window>" when unbound.
    void NoteEpisod(CBaseEpisod* bound)
    {
        episode = bound;
        Note(bound != nullptr ? L"SetEpisod " : L"SetEpisod null ");
    }
    // "LoadForm <window> <file>"; the engine's form answers.
    bool NoteLoadForm(const std::wstring& file, uint32_t flags)
    {
        if (journal != nullptr)
        {
            journal->push_back(L"LoadForm " + name + L" " + file);
        }
        return form.Load(file.c_str(), flags);
    }
    qorgame::CGUIForm form;
};

class CRecordingLogicGamePanel : public CRecordingLogicWindow<CLogicGamePanelLink>
{
public:
    using CRecordingLogicWindow::CRecordingLogicWindow;
    std::shared_ptr<CSceneBookKSMoveLink> GetBookKSMove() override { return bookKSMove; }
    std::shared_ptr<CSceneTaskMoveLink> GetTaskMove() override { return taskMove; }
    std::shared_ptr<CSceneCollectionMoveLink> GetCollectionMove() override { return collectionMove; }
    std::shared_ptr<CSceneGhostObjectMoveLink> GetGhostObjectMove() override { return ghostObjectMove; }
    // --- The episode object and the global interface: "Clear 0 panel", "ClearHeldItem 0 panel",
    // "OnRegionOpen panel", "ResetForNewGame panel".
    bool LoadForm(const std::wstring& file, uint32_t flags) override { return NoteLoadForm(file, flags); }
    void SetEpisod(CBaseEpisod* bound) override { NoteEpisod(bound); }
    void Clear(int32_t mode) override { Note((L"Clear " + std::to_wstring(mode) + L" ").c_str()); }
    void ClearHeldItem(int32_t mode) override { Note((L"ClearHeldItem " + std::to_wstring(mode) + L" ").c_str()); }
    qorgame::CStaticObject3D* GetModel() override { return model; }
    void OnRegionOpen() override { Note(L"OnRegionOpen "); }
    void ResetForNewGame() override { Note(L"ResetForNewGame "); }
    // --- The episode's states: "FinishSlideItems panel"; the menu lock answers allowsMenu.
    void FinishSlideItems() override { Note(L"FinishSlideItems "); }
    bool AllowsMenu() override { return allowsMenu; }
    // --- The episode's frame update: "OnRegionClose panel".
    void OnRegionClose() override { Note(L"OnRegionClose "); }
    void StopHintMarks() override { Note(L"StopHintMarks "); }

    // What the tests set: the side windows the panel answers.
    std::shared_ptr<CSceneBookKSMoveLink> bookKSMove;
    std::shared_ptr<CSceneTaskMoveLink> taskMove;
    std::shared_ptr<CSceneCollectionMoveLink> collectionMove;
    std::shared_ptr<CSceneGhostObjectMoveLink> ghostObjectMove;
    // The model the panel lends as the black cover.
    qorgame::CStaticObject3D* model = nullptr;
    bool allowsMenu = true;

    // --- The episode's actions, tasks and items: "RemovePredmet key 2 panel", "SetItemType lupa panel",
    // "PutItemInHand key panel", "ShowNewPredmet 2 key 1 3 word 0 0 panel", "OnHogPieceFound t 7 1 2 panel",
    // "CheckHogTaskEnd panel", "RefreshHogLine t panel", "RebuildHogListLayout panel"; the bound episode is the
    // one SetEpisod stored.
    CBaseEpisod* GetEpisod() override { return episode; }
    std::wstring GetHeldItem() override { return heldItem; }
    bool IsHandEmpty() override { return heldItem.empty(); }
    void RemovePredmet(const std::wstring& item, int32_t count) override
    {
        Note((L"RemovePredmet " + item + L" " + std::to_wstring(count) + L" ").c_str());
    }
    void SetItemType(const std::wstring& word) override { Note((L"SetItemType " + word + L" ").c_str()); }
    void PutItemInHand(const std::wstring& item) override { Note((L"PutItemInHand " + item + L" ").c_str()); }
    void ShowNewPredmet(int32_t kind, const std::wstring& item, int32_t count, int32_t total, const std::wstring& word,
                        int32_t value1, int32_t value2) override
    {
        Note((L"ShowNewPredmet " + std::to_wstring(kind) + L" " + item + L" " + std::to_wstring(count) + L" " +
              std::to_wstring(total) + L" " + word + L" " + std::to_wstring(value1) + L" " + std::to_wstring(value2) +
              L" ")
                 .c_str());
    }
    std::vector<SHogListLine>* GetHogList() override { return hogList; }
    bool IsHogPieceListed(int32_t number) override
    {
        for (int32_t listed : listedPieces)
        {
            if (listed == number)
            {
                return true;
            }
        }
        return false;
    }
    bool OnHogPieceFound(const std::wstring& task, int32_t number, int32_t value1, int32_t value2) override
    {
        Note((L"OnHogPieceFound " + task + L" " + std::to_wstring(number) + L" " + std::to_wstring(value1) + L" " +
              std::to_wstring(value2) + L" ")
                 .c_str());
        return takesPiece;
    }
    void CheckHogTaskEnd() override { Note(L"CheckHogTaskEnd "); }
    void RefreshHogLine(const std::wstring& item) override { Note((L"RefreshHogLine " + item + L" ").c_str()); }
    void RebuildHogListLayout() override { Note(L"RebuildHogListLayout "); }
    // "RescaleHintTimer panel", "RescaleSkipTimer panel", "ApplyDifficulty panel".
    void RescaleHintTimer() override { Note(L"RescaleHintTimer "); }
    void RescaleSkipTimer() override { Note(L"RescaleSkipTimer "); }
    void ApplyDifficulty() override { Note(L"ApplyDifficulty "); }

    // What the tests set: the item on the cursor (empty: none), the piece numbers the list shows, the answer to a
    // found piece and the list the panel lends (not owned; null: none).
    std::wstring heldItem;
    std::vector<int32_t> listedPieces;
    bool takesPiece = true;
    std::vector<SHogListLine>* hogList = nullptr;
};

// "RestoreSosedLinks <count> map", "ResetLocationNames map"; the scene table is `scenes`.
class CRecordingLogicMap : public CRecordingLogicWindow<CLogicMapLink>
{
public:
    using CRecordingLogicWindow::CRecordingLogicWindow;
    void SetEpisod(CBaseEpisod* bound) override { NoteEpisod(bound); }
    void RestoreSosedLinks(std::vector<qorgame::SSosedInfo> list) override
    {
        sosedLinks = list;
        Note((L"RestoreSosedLinks " + std::to_wstring(list.size()) + L" ").c_str());
    }
    void ResetLocationNames() override { Note(L"ResetLocationNames "); }
    std::map<std::wstring, CBaseLevel*>& GetSceneTable() override { return scenes; }
    // --- The episode's states: "StoreCurrentLocation <file> map", "CollectReachableScenes <name> map",
    // "UpdateLocations map", "SetSelectedLocation <index> map", "SetHighlightTimes <time> map", "Open <set> map",
    // "Close map", "HasReachableHintLocation <scene> map"; the reachable scenes and the hint answer are the fields.
    void StoreCurrentLocation(const std::wstring& sceneFile) override
    {
        Note((L"StoreCurrentLocation " + sceneFile + L" ").c_str());
    }
    void CollectReachableScenes(const std::wstring& sceneName, std::vector<CBaseLevel*>& out) override
    {
        Note((L"CollectReachableScenes " + sceneName + L" ").c_str());
        out.insert(out.end(), reachable.begin(), reachable.end());
    }
    void UpdateLocations(CBaseEpisod* bound) override { Note(L"UpdateLocations "); }
    void SetSelectedLocation(int32_t index) override
    {
        Note((L"SetSelectedLocation " + std::to_wstring(index) + L" ").c_str());
    }
    void SetHighlightTimes(float time) override
    {
        Note((L"SetHighlightTimes " + std::to_wstring(static_cast<int>(time)) + L" ").c_str());
    }
    void Open(int32_t pageSet) override { Note((L"Open " + std::to_wstring(pageSet) + L" ").c_str()); }
    void Close() override { Note(L"Close "); }
    bool HasReachableHintLocation(const std::wstring& scene) override
    {
        Note((L"HasReachableHintLocation " + scene + L" ").c_str());
        return reachableHint;
    }
    // The game flow: "Load map <file>" (answers `loads`), "Refresh map", "ToggleDebugDisplay map".
    bool Load(const wchar_t* file, uint32_t flags) override
    {
        if (journal != nullptr)
        {
            journal->push_back(L"Load " + name + L" " + (file != nullptr ? file : L""));
        }
        return loads;
    }
    void Refresh() override { Note(L"Refresh "); }
    void ToggleDebugDisplay() override { Note(L"ToggleDebugDisplay "); }
    // --- The episode's frame update, drawing and hint search: "UpdateOpening map", "Update map",
    // "UpdateClosing map", "Render map", "ClearChosenAction map", "HasPortalLink <scene> map"; the steps and queries
    // answer the fields below.
    int32_t UpdateOpening(float seconds) override
    {
        Note(L"UpdateOpening ");
        return openingDone;
    }
    int32_t Update(float seconds, qorgame::CMouseCursor* cursor) override
    {
        Note(L"Update ");
        return asksToClose;
    }
    int32_t UpdateClosing(float seconds) override
    {
        Note(L"UpdateClosing ");
        return closingDone;
    }
    void RenderMap() override { Note(L"Render "); }
    CBaseEpisod* GetEpisod() override { return episode; }
    std::wstring GetChosenAction() override { return chosenAction; }
    void ClearChosenAction() override
    {
        Note(L"ClearChosenAction ");
        chosenAction.clear();
    }
    bool HasPortalLink(const std::wstring& scene) override
    {
        Note((L"HasPortalLink " + scene + L" ").c_str());
        return portalLinks.count(scene) != 0;
    }
    int32_t openingDone = 0;
    int32_t asksToClose = 0;
    int32_t closingDone = 0;
    std::wstring chosenAction;
    std::set<std::wstring> portalLinks;
    float GetFade() override { return fade; }
    void SetFade(float value) override { fade = value; }

    std::vector<qorgame::SSosedInfo> sosedLinks;
    std::map<std::wstring, CBaseLevel*> scenes;
    std::vector<CBaseLevel*> reachable;
    bool reachableHint = false;
    // What the tests set: the map window's fade.
    float fade = 0.0f;
    // The location of a scene from `locations`; "SetLocationState <location> <state> map".
    std::wstring FindLocationForScene(const std::wstring& scene) override
    {
        const auto found = locations.find(scene);
        return found != locations.end() ? found->second : std::wstring();
    }
    void SetLocationState(const std::wstring& location, int32_t state) override
    {
        Note((L"SetLocationState " + location + L" " + std::to_wstring(state) + L" ").c_str());
    }

    // What the tests set: scene name -> map location.
    std::map<std::wstring, std::wstring> locations;
    bool loads = true;
};

// The diary's own calls write "Load diary <file>", "Open diary", "UpdateFade diary", "Update diary", "Render diary",
// "Close diary", "ExecuteCommand diary <first word>" and "ResetState diary"; the steps answer the fields below.
class CRecordingLogicDnevnik : public CRecordingLogicWindow<CLogicDnevnikLink>
{
public:
    using CRecordingLogicWindow::CRecordingLogicWindow;
    bool Load(const wchar_t* file, uint32_t flags) override
    {
        Write(L"Load " + name + L" " + (file != nullptr ? file : L""));
        return loads;
    }
    void Open(CSceneEpisodeLink* episode) override { Note(L"Open "); }
    bool UpdateFade(float seconds) override
    {
        Note(L"UpdateFade ");
        return fadeEnded;
    }
    int32_t Update(float seconds, qorgame::CMouseCursor* cursor) override
    {
        Note(L"Update ");
        return asksToClose ? 1 : 0;
    }
    bool Render() override { return Note(L"Render "); }
    void Close() override { Note(L"Close "); }
    bool ExecuteCommand(const std::vector<std::wstring>& words) override
    {
        Write(L"ExecuteCommand " + name + L" " + (words.empty() ? std::wstring() : words.front()));
        return knowsCommand;
    }
    void ResetState() override { Note(L"ResetState "); }
    // "SetPageSet <set> diary".
    void SetPageSet(int32_t pageSet) override { Note((L"SetPageSet " + std::to_wstring(pageSet) + L" ").c_str()); }
    float GetFade() override { return fade; }
    void SetFade(float value) override { fade = value; }

    // What the tests set.
    bool loads = true;
    bool fadeEnded = true;
    bool asksToClose = false;
    bool knowsCommand = false;
    float fade = 0.0f;

private:
    void Write(const std::wstring& line)
    {
        if (journal != nullptr)
        {
            journal->push_back(line);
        }
    }
    void SetEpisod(CBaseEpisod* bound) override { NoteEpisod(bound); }
};

// "ResumeHelpMessages help".
class CRecordingLogicHelpMessageWindow : public CRecordingLogicWindow<CLogicHelpMessageWindowLink>
{
public:
    using CRecordingLogicWindow::CRecordingLogicWindow;
    bool LoadForm(const std::wstring& file, uint32_t flags) override { return NoteLoadForm(file, flags); }
    void SetEpisod(CBaseEpisod* bound) override { NoteEpisod(bound); }
    void ResumeHelpMessages() override { Note(L"ResumeHelpMessages "); }
    void Hide() override { Note(L"Hide "); }
    // The episode's frame update: "ShowNextMessage help".
    void ShowNextMessage() override { Note(L"ShowNextMessage "); }
    // The in-game panel's frame: "UpdateWindow help"; whether it shows and the pointer is over its close button.
    void UpdateWindow(float, qorgame::CMouseCursor*) override { Note(L"UpdateWindow "); }
    bool IsShown() override { return shown; }
    bool IsCursorOverClose(qorgame::CMouseCursor*) override { return overClose; }
    // The panel's drawing of the window, counted.
    void RenderWindow() override { ++renders; }
    bool shown = false;
    bool overClose = false;
    int32_t renders = 0;
};

class CRecordingLogicHintMenu : public CLogicHintMenuLink
{
public:
    explicit CRecordingLogicHintMenu(std::vector<std::wstring>* journal) : journal(journal) {}
    void ReInitForms() override { journal->push_back(L"ReInitForms hint"); }
    void ReLoadTexts() override { journal->push_back(L"ReLoadTexts hint"); }
    // "Load hint <file>"; true when the file's root element is "HintMenu" (any case), as the menu's reader requires.
    bool Load(const std::wstring& file) override
    {
        journal->push_back(L"Load hint " + file);
        TiXmlDocument document;
        if (!qorfile::LoadFile(document, file))
        {
            return false;
        }
        const TiXmlElement* root = document.RootElement();
        return root != nullptr && qorfile::XmlNamesEqualNoCase(root->Value(), "HintMenu");
    }
    std::wstring GetShownMessageName() override { return shownMessage; }
    std::vector<std::wstring>* journal;
    // The tutorial message a test shows (empty: none).
    bool IsShowingMessage() override { return !shownMessage.empty(); }
    std::wstring shownMessage;
};

// A region form over the engine's form: LoadForm writes "LoadForm <file>" and answers the form's load; the walks
// write "ReInit form <file>" and "ReInitChangeFov form <file>"; deletion writes "Deleted form <file>".
class CRecordingLogicRegionForm : public CLogicRegionFormLink
{
public:
    explicit CRecordingLogicRegionForm(std::vector<std::wstring>* journal) : journal(journal) {}
    ~CRecordingLogicRegionForm() override { Note(L"Deleted form " + file); }
    bool LoadForm(const std::wstring& path, uint32_t flags) override
    {
        file = path;
        Note(L"LoadForm " + path);
        return form.Load(path.c_str(), flags);
    }
    bool ReInit() override
    {
        Note(L"ReInit form " + file);
        return true;
    }
    bool ReInitChangeFov() override
    {
        Note(L"ReInitChangeFov form " + file);
        return true;
    }
    void SetAppearState(int32_t state) override {}
    void SetWindowAlpha(float alpha, float shadowAlpha) override {}
    void SetWorldMatrix(const qorgame::Mat4f& world) override {}
    void Update(float seconds, qorgame::CMouseCursor* cursor) override {}
    void Render() override {}
    void Release(int32_t mode) override {}
    void ReLoadTexts() override {}
    qorgame::CGUIBaseObject* GetChild(const wchar_t* name) override { return form.GetChild(name); }
    qorgame::CStaticObject3D* GetChildModel(const wchar_t* name) override { return nullptr; }

    std::wstring file;
    qorgame::CGUIForm form;
    std::vector<std::wstring>* journal;

private:
    void Note(const std::wstring& line)
    {
        if (journal != nullptr)
        {
            journal->push_back(line);
        }
    }
};

// Installs creators whose windows write into `journal` while it lives; the region form creator is left out when
// `withRegionForms` is false. Uninstalls them all when it goes.
class CRecordingLogicCreators
{
public:
    explicit CRecordingLogicCreators(std::vector<std::wstring>* journal, bool withRegionForms = true)
    {
        Journal() = journal;
        SLogicCreators creators;
        creators.gamePanel = [] {
            return std::shared_ptr<CLogicGamePanelLink>(
                std::make_shared<CRecordingLogicGamePanel>(L"panel", Journal()));
        };
        creators.map = []
        { return std::shared_ptr<CLogicMapLink>(std::make_shared<CRecordingLogicMap>(L"map", Journal())); };
        creators.dnevnik = []
        { return std::shared_ptr<CLogicDnevnikLink>(std::make_shared<CRecordingLogicDnevnik>(L"diary", Journal())); };
        creators.helpMessageWindow = []
        {
            return std::shared_ptr<CLogicHelpMessageWindowLink>(
                std::make_shared<CRecordingLogicHelpMessageWindow>(L"help", Journal()));
        };
        creators.hintMenu = []
        { return std::shared_ptr<CLogicHintMenuLink>(std::make_shared<CRecordingLogicHintMenu>(Journal())); };
        if (withRegionForms)
        {
            creators.regionForm = []
            { return std::unique_ptr<CLogicRegionFormLink>(std::make_unique<CRecordingLogicRegionForm>(Journal())); };
        }
        SetLogicCreators(creators);
    }
    ~CRecordingLogicCreators()
    {
        SetLogicCreators(SLogicCreators());
        Journal() = nullptr;
    }
    CRecordingLogicCreators(const CRecordingLogicCreators&) = delete;
    CRecordingLogicCreators& operator=(const CRecordingLogicCreators&) = delete;

private:
    static std::vector<std::wstring>*& Journal()
    {
        static std::vector<std::wstring>* journal = nullptr;
        return journal;
    }
};

// The game object as the logic sees it: "AddAchievement 3" into the journal; the rest answers as a game without
// windows, overlay or settings would.
class CRecordingLogicGame : public CLogicGameLink
{
public:
    explicit CRecordingLogicGame(std::vector<std::wstring>* journal) : journal(journal) {}
    void AddAchievement(int32_t id) override
    {
        if (journal != nullptr)
        {
            journal->push_back(L"AddAchievement " + std::to_wstring(id));
        }
    }
    bool IsModalWindowOpen() override { return false; }
    qorgame::CStaticObject3D* GetGlobalDark() override { return nullptr; }
    float GetGlobalDarkVisible() override { return darkVisible; }
    void SetGlobalDarkVisible(float visible) override { darkVisible = visible; }
    bool IsSettingsChanged() override { return false; }
    void SetSettingsChanged(bool changed) override {}
    void SaveConfig() override {}
    void PushState(int32_t state) override {}
    std::shared_ptr<qorgame::CGUIForm> GetWindow(const std::wstring& name) override { return nullptr; }
    bool IsInOrderList(const std::wstring& name) override { return false; }
    bool OpenModalWindow(const std::wstring& name, const std::wstring& parameter) override { return false; }

    float darkVisible = 0.0f;
    std::vector<std::wstring>* journal;
};

// Installs a game object for as long as it lives.
class CInstalledLogicGame
{
public:
    explicit CInstalledLogicGame(std::vector<std::wstring>* journal) : game(journal) { SetLogicGameLink(&game); }
    ~CInstalledLogicGame() { SetLogicGameLink(nullptr); }
    CInstalledLogicGame(const CInstalledLogicGame&) = delete;
    CInstalledLogicGame& operator=(const CInstalledLogicGame&) = delete;

    CRecordingLogicGame game;
};
