#pragma once
// The extras window ("ExtrasExtWindow"): ten pages switched with a row of tabs (wallpapers, concept art, cut-scenes,
// music, mini-games, puzzles, achievements, collection, the magic machine and the bonus part). The arrows step
// through a page's items with wrap; the achievements stand three to a sub-page; two icons cross-fade on the bonus
// part page. Opened from the main menu it drops in on the wallpapers page; reopened after a replay it shows at once
// and brightens from dark. Closing either shrinks it away or darkens the screen and enters the game.
//
// Page 5 is a small music player: one row per track (a property viewer over clones of the music templates, placed
// on the points "p_trackname"), play, select and stop, the arrows stepping through the tracks; the menu music falls
// silent while a track plays and comes back when it ends or is stopped.
//
// The bonus scenes read the machine level and the puzzle through the registered window and advance the level after
// a won game. Main thread only.

#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "gui/GUILabel.h"
#include "gui/GUIPropertyViewer.h"
#include "guiext/GUIProgressBar.h"
#include "interface/BaseWindowAnimation.h"
#include "objects/PointObject3D.h"
#include "objects/StaticObject3D.h"
#include "shell/ShellWindows.h"

namespace qorgame
{

class CExtrasMenuExt : public CBaseWindowAnimation, public CShellShowFlagWindow
{
public:
    static constexpr const wchar_t* kWindowName = L"ExtrasExtWindow";
    static constexpr const wchar_t* kTextGroup = L"k_extras";
    static constexpr const wchar_t* kAchievementTextGroup = L"k_achievement_window";
    static constexpr const wchar_t* kModelFile = L"extras_window.qorm";
    static constexpr const wchar_t* kPointFile = L"extras_window.qorp";
    static constexpr const wchar_t* kAchievementPoints = L"p_ico_achievements";
    static constexpr const wchar_t* kTrackPoints = L"p_trackname";
    static constexpr const wchar_t* kMusicProgressBar = L"ExtrMExt_PrBMusic";
    static constexpr uint32_t kPointLoadFlags = 9;

    // Pages (1 is not used).
    static constexpr int32_t kPageWallpapers = 2;
    static constexpr int32_t kPageConcept = 3;
    static constexpr int32_t kPageVideo = 4;
    static constexpr int32_t kPageMusic = 5;
    static constexpr int32_t kPageMinigames = 6;
    static constexpr int32_t kPagePuzzles = 7;
    static constexpr int32_t kPageAchievements = 8;
    static constexpr int32_t kPageCollection = 9;
    static constexpr int32_t kPageMachine = 10;
    static constexpr int32_t kPageBonusPart = 11;
    static constexpr int32_t kFirstPage = kPageWallpapers;
    static constexpr int32_t kLastPage = kPageBonusPart;

    static constexpr int32_t kWallpaperCount = 10;
    static constexpr int32_t kConceptCount = 14;
    static constexpr int32_t kVideoCount = 16;
    static constexpr int32_t kMinigameCount = 22;
    static constexpr int32_t kPuzzleCount = 6;
    static constexpr int32_t kMachineLevelCount = 20;
    static constexpr int32_t kAchievementCount = 22;
    static constexpr int32_t kAchievementsPerSubPage = 3;
    static constexpr int32_t kAchievementSubPages = 8;

    static constexpr int32_t kShowStill = 0;
    static constexpr int32_t kShowAppearing = 1;
    static constexpr int32_t kShowDisappearing = -1;

    static constexpr int32_t kFadeNone = 0;
    static constexpr int32_t kFadeDarkening = 1;
    static constexpr int32_t kFadeDark = 2;
    static constexpr int32_t kFadeBrightening = -1;

    // The game state that enters the game after the screen has gone dark.
    static constexpr int32_t kEnterGameState = 6;

    struct SAchievementEntry
    {
        std::unique_ptr<CStaticObject3D> icon;
        // Two further model slots that nothing fills; drawn, moved and released when present.
        std::unique_ptr<CStaticObject3D> extraBelow;
        std::unique_ptr<CStaticObject3D> extraAbove;
        std::unique_ptr<CStaticObject3D> line;
        std::unique_ptr<CGUILabel> title;
        std::unique_ptr<CGUILabel> text;
        int32_t subPage = 0;
        int32_t earned = -1;
        std::wstring titleKey;
        std::wstring textKey;

        std::array<CBaseGeometryObject*, 6> Pieces() const;
    };

    struct SBonusPart
    {
        std::vector<CGUIBaseObject*> icons; // children of the form, not owned; entries may be null
        CGUIBaseObject* label = nullptr;
        // The row's name beside its picture ("NameTitle"), shown and hidden with the row; a child of the form.
        CGUIBaseObject* title = nullptr;
        int32_t iconCount = 0;
        std::wstring counterText;
    };

    struct SMusicTrack
    {
        std::wstring loadName;
        std::wstring titleName;
        float duration = 0.0f;
        float position = 0.0f;
        float progress = 0.0f;
        bool playing = false;
        bool selected = false;
    };

    struct STab
    {
        CGUIBaseObject* button = nullptr;
        CGUIBaseObject* activeBackground = nullptr;
        CGUIBaseObject* activeLabel = nullptr;
    };

    CExtrasMenuExt();
    ~CExtrasMenuExt() override;

    // 0: reset to the wallpapers page and drop in; any other value: at once where it was, brightening from dark.
    // True.
    bool Show(int32_t mode) override;
    // The shell's opening: true for any parameter other than "MainMenu".
    void Show(bool reopened) override { Show(reopened ? 1 : 0); }

    virtual void UpdateShowAnimation(float dt);
    // The pad's up and down only take interface control (no page list is set up); A arms, then runs the action.
    virtual void HandleGamepad(float dt, CMouseCursor* cursor);
    // 0: shrink away and close; 1: darken the screen, enter the game and close. True.
    virtual bool Close(int32_t mode);
    virtual void UpdateIconFade(float dt);
    virtual void StartScreenFadeOut();
    virtual void StartScreenFadeIn();
    virtual void UpdateScreenFade(float dt);

    int32_t Update(float dt, CMouseCursor* cursor) override;
    bool Render() override;
    bool ReInit() override;
    bool ReInitChangeFov() override;
    // The window's own flag only; the widgets keep theirs.
    void SetVisible(bool visible) override;
    bool UnLoad(uint32_t flags) override;
    void ReLoadTexts() override;
    // The track rows and the music templates dropped with the form's children, so that drawing or updating a
    // released window reaches none of them.
    bool Release(int32_t mode) override;

    // The page's own widgets hidden, the common ones shown; the page's title and action texts.
    void SetPage(int32_t page);
    // The page's opener: SetPage, its tab active, then the page's own widgets.
    void OpenPage(int32_t page);
    void ResetTabs();
    // One item on with wrap; the page label shows "index/count".
    void StepItem(std::vector<CGUIBaseObject*>& pictures, int32_t count, int32_t& index, bool forward);
    // The arrows' step on the current page.
    void StepCurrentPage(bool forward);
    void SetAchievementsAlpha(float alpha);
    void ShowAchievementSubPage(int32_t subPage);

    // For the bonus scenes: which level and puzzle to load, and the next level after a won game (after the last
    // comes the first), with the page label and the machine's picture.
    int32_t GetMachineLevel() const { return m_machineLevel; }
    int32_t GetCurrentPuzzle() const { return m_currentPuzzle; }
    int32_t GetCurrentMinigame() const { return m_currentMinigame; }
    void AdvanceMachineLevel();

    // The export. A wallpaper comes in three sizes; the one whose aspect ratio is nearest the desktop's is used.
    struct SWallpaperFormat
    {
        float height = 0.0f;
        float width = 0.0f;
        // |width / height - desktop ratio| from the last choice.
        float difference = 0.0f;
    };
    // Whether the wallpaper folder has a subfolder for the current language, where the pictures then come from.
    bool IsWallpaperFolderLocalized() const;
    // The save-all button's command: its state cleared, then the save-all of the wallpapers, concept-art or music
    // page; the other pages have none.
    void SaveAllOfPage();
    // The resource path of the current item of the wallpapers, concept-art and music pages; empty on the others and
    // on the music page with no track selected.
    void GetItemFilePath(std::wstring& out);
    // The action button of the three pages. The wallpaper is copied into the documents first and the desktop is
    // given the copy; the confirmation says what happened. A copy that failed gets no confirmation.
    void SetWallpaper();
    void SaveConceptFile();
    void SaveAudioFile();
    // Every file of the page (the wallpapers in the chosen size) copied in one go. A listed file that cannot be
    // found ends the action before anything is copied.
    void SaveAllWallpaper();
    void SaveAllConcept();
    void SaveAllAudioFile();
    // The index of the wallpaper size for the desktop, every format's difference stored; a desktop with a zero side
    // has no ratio and gets the first size, with a warning.
    int32_t ChooseWallpaperFormat();
    // The number of the music page's selected track; 0 when none is.
    int32_t GetSelectedTrackNumber() const;
    const std::array<SWallpaperFormat, 3>& GetWallpaperFormats() const { return m_wallpaperFormats; }
    const std::map<int32_t, std::wstring>& GetFilePrefixes() const { return m_filePrefixes; }
    // The unlocks. The lock of the page's current item: the cut-scene and mini-game pages by the watched and won
    // lists, the puzzles by their collection counters, and on opening the bonus-game page its arrows and the book
    // pages found.
    void ShowLockDisplay(int32_t page);
    // Every counter row of the bonus-part page.
    void RefreshCounterTexts();
    // The bonus-game page's arrows once the window shows: the step back from level 1 only when all levels are won.
    void ApplyLevelRules();
    // One level on or back on the bonus-game page, within the levels won and the first not won yet.
    void StepMachineLevel(bool forward);
    // The action button ("ExtrMExt_SetSaveEtc") on the current page.
    void RunPageAction();
    // The console's "open" under cheat mode: every extra unlocked, in every still frame while it stands.
    void CheckUnlockAll();
    void UpdateCounterText(int32_t row);
    void ShowPuzzleLock(int32_t icon, int32_t counter, int32_t total);
    void ShowMorphPuzzleLock();
    void PlayPuzzleOrWarn(int32_t counter, int32_t total, const std::wstring& titleKey, const std::wstring& messageKey);
    void PlayBonusGameOrWarn();
    void StartPuzzleReplay();
    void StartBonusGameReplay();
    // The replay handed to the game: slot 2 from its first step with the target, then the screen darkens and the
    // game is entered. Nothing when the window is not registered.
    void StartReplay(const std::wstring& target);
    const std::wstring& GetLockText() const { return m_lockText; }
    // The music player. Show (0)'s reset: nothing plays, track 1 selected, every track's state cleared (a number
    // missing between 1 and the track count gains an empty record).
    void ResetMusic();
    // The current track stopped without bringing the menu music back (a page switch, the close command).
    void StopCurrentTrack();
    // The music page's opener: the selected track highlighted, the rows built.
    void OpenMusicRows();
    // The page's frame: rows rebuilt when asked, fed the mouse, the current track timed.
    void UpdateMusic(float dt, CMouseCursor* cursor);
    // The arrows: the next or previous track played, with wrap.
    void StepTrack(bool forward);
    void RenderTrackRows();
    // The rows follow the window's disappear (u = 1 - t).
    void FollowTrackRows(float u, float t);
    void RebuildTrackRows();
    // The track commands; the object is the row whose view was pressed, anything else is ignored.
    void SelectTrackOfRow(void* object);
    void PlayTrackOfRow(void* object);
    void StopTrackOfRow(void* object);
    void BuildTrackRows();
    void ClearTrackRows();
    void FillTrackRow(CGUIPropertyViewerVoid& row, SMusicTrack& track);
    void PlayTrackNumber(int32_t number);
    void SelectTrackNumber(int32_t number);
    // The six music templates and the progress bar shown or hidden.
    void SetMusicTemplatesVisible(bool visible);

    int32_t GetPage() const { return m_page; }
    int32_t GetShowState() const { return m_showState; }
    float GetShowPhase() const { return m_showPhase; }
    int32_t GetScreenFadeState() const { return m_screenFadeState; }
    float GetScreenFade() const { return m_screenFade; }
    int32_t GetAchievementSubPage() const { return m_achievementSubPage; }
    float GetIconFade() const { return m_iconFade; }
    bool GetIconFadeOn() const { return m_iconFadeOn; }
    bool GetPadArmed() const { return m_padArmed; }
    float GetPadRepeat() const { return m_padRepeat; }
    int32_t GetCrossFadePart() const { return m_crossFadePart; }
    const std::vector<SAchievementEntry>& GetAchievements() const { return m_achievements; }
    const std::vector<SBonusPart>& GetBonusParts() const { return m_bonusParts; }
    const std::map<int32_t, std::wstring>& GetCutscenes() const { return m_cutscenes; }
    const std::map<int32_t, std::wstring>& GetMinigames() const { return m_minigames; }
    const std::map<int32_t, std::wstring>& GetPuzzles() const { return m_puzzles; }
    const std::map<int32_t, SMusicTrack>& GetMusicTracks() const { return m_musicTracks; }
    const std::map<int32_t, std::wstring>& GetFolders() const { return m_folders; }
    CPointObject3D* GetAchievementPoints() const { return m_achievementPoints.get(); }
    CGUIProgressBar* GetProgressBar() const { return m_progressBar.get(); }
    const std::vector<std::unique_ptr<CGUIPropertyViewerVoid>>& GetTrackRows() const { return m_trackRows; }
    int32_t GetPlayingTrack() const { return m_playingTrack; }
    int32_t GetSelectedTrack() const { return m_selectedTrack; }
    const SMusicTrack* GetCurrentTrack() const { return m_currentTrack; }

protected:
    bool LoadProperty(TiXmlElement* element, bool root, uint32_t flags) override;
    using CBaseWindowAnimation::LoadProperty;
    // Escape runs the close button's command ("ExtrMExt_CloseWindow") while the window stands still.
    bool TakesEscape() const override { return m_showState == kShowStill; }
    void CloseByEscape() override;

    void LookUpChildren();
    void ReadComponent(TiXmlElement* component);
    bool LoadMusicObjects(TiXmlElement* component, uint32_t flags);
    void LoadAchievementEntries(uint32_t flags);
    void ReadBonusParts(TiXmlElement* component);
    void FillTexts();
    void OpenAchievementsPage();
    void LayOutAchievements();
    void ApplyEntryAlpha(SAchievementEntry& entry, float alpha);
    void ActivateTab(int32_t page);
    void SetPageLabel(int32_t index, int32_t count);
    void ShowWallpaperLogo();
    void SetMachinePicture();
    void ShowBonusRows();
    // The developer console's last command; empty without the application.
    virtual std::wstring LastConsoleCommand() const;
    // The pictures and current index of a stepped page; null for the others.
    std::vector<CGUIBaseObject*>* PagePictures(int32_t page);
    int32_t* PageIndex(int32_t page);

    int32_t m_page = kPageWallpapers;
    std::map<int32_t, std::wstring> m_pageTitles;
    std::map<int32_t, std::wstring> m_actionTexts;
    // Children of the form, not owned; any may be missing.
    CGUIBaseObject* m_title = nullptr;
    CGUIBaseObject* m_topLogo = nullptr;
    CGUIBaseObject* m_menuButton = nullptr;
    std::array<STab, 10> m_tabs{};
    CGUIBaseObject* m_previous = nullptr;
    CGUIBaseObject* m_next = nullptr;
    CGUIBaseObject* m_actionButton = nullptr;
    CGUIBaseObject* m_actionFrame = nullptr;
    CGUIBaseObject* m_saveAllButton = nullptr;
    CGUIBaseObject* m_saveAllFrame = nullptr;
    std::map<int32_t, std::wstring> m_folders;
    std::map<int32_t, std::wstring> m_filePrefixes;
    std::vector<CGUIBaseObject*> m_wallpapers;
    std::vector<CGUIBaseObject*> m_wallpaperLogos;
    std::vector<CGUIBaseObject*> m_concepts;
    std::vector<CGUIBaseObject*> m_videos;
    std::vector<CGUIBaseObject*> m_minigamePictures;
    std::vector<CGUIBaseObject*> m_puzzlePictures;
    CGUIBaseObject* m_lockBackground = nullptr;
    std::vector<CGUIBaseObject*> m_machinePictures;
    CGUIBaseObject* m_machineIcon = nullptr;
    CGUIBaseObject* m_lock = nullptr;
    std::array<CGUIBaseObject*, 2> m_lockSubstrates{};
    std::vector<CGUIBaseObject*> m_puzzleIcons;
    std::vector<CGUIBaseObject*> m_morphIcons;
    CGUIBaseObject* m_lockLabel = nullptr;
    bool m_iconFadeOn = false;
    float m_iconFade = 0.0f;
    std::map<int32_t, std::wstring> m_cutscenes;
    std::map<int32_t, std::wstring> m_minigames;
    std::map<int32_t, std::wstring> m_puzzles;
    std::wstring m_bonusGameTarget;
    std::wstring m_projectName;
    CGUIBaseObject* m_pageSubstrate = nullptr;
    CGUIBaseObject* m_pageLabel = nullptr;
    int32_t m_currentWallpaper = 1;
    int32_t m_currentConcept = 1;
    int32_t m_currentVideo = 1;
    int32_t m_currentMinigame = 1;
    int32_t m_currentPuzzle = 1;
    int32_t m_machineLevel = 1;
    std::unique_ptr<CPointObject3D> m_achievementPoints;
    CGUIBaseObject* m_achievementsSubstrate = nullptr;
    int32_t m_achievementLayoutPage = 0;
    int32_t m_achievementSubPage = 0;
    std::vector<SAchievementEntry> m_achievements;
    CGUIBaseObject* m_titleTemplate = nullptr;
    CGUIBaseObject* m_textTemplate = nullptr;
    // The music page's form objects.
    std::unique_ptr<CPointObject3D> m_trackPoints;
    std::array<CGUIBaseObject*, 6> m_musicTemplates{};
    std::unique_ptr<CGUIProgressBar> m_progressBar;
    std::map<int32_t, SMusicTrack> m_musicTracks;
    int32_t m_trackCount = 0;
    bool m_rebuildRows = false;
    bool m_trackTiming = false;
    // The track played or stopped last; points into m_musicTracks, whose records are never erased.
    SMusicTrack* m_currentTrack = nullptr;
    std::vector<std::unique_ptr<CGUIPropertyViewerVoid>> m_trackRows;
    int32_t m_playingTrack = 0;
    int32_t m_selectedTrack = 1;
    // Set while the rows take the mouse: a command run from a row asks for a rebuild instead of deleting that row.
    bool m_updatingRows = false;
    CGUIBaseObject* m_bonusPartBackground = nullptr;
    CGUIBaseObject* m_bonusPartMorph = nullptr;
    std::vector<SBonusPart> m_bonusParts;
    int32_t m_crossFadePart = 0;
    std::wstring m_lockText;
    int32_t m_showState = kShowStill;
    float m_showPhase = 0.0f;
    float m_padRepeat = 0.0f;
    bool m_padArmed = false;
    int32_t m_padIndex = -1;
    // Stays empty: the pad does not switch pages.
    std::vector<int32_t> m_padPages;
    int32_t m_screenFadeState = kFadeNone;
    float m_screenFade = 0.0f;
    int32_t m_closeMode = 0;
    // The export's wallpaper sizes, in the order of their file names.
    std::array<SWallpaperFormat, 3> m_wallpaperFormats{{{800.0f, 1280.0f, 0.0f}, {960.0f, 1280.0f, 0.0f},
                                                         {768.0f, 1366.0f, 0.0f}}};
    std::wstring PageFolder(int32_t page) const;
    std::wstring PagePrefix(int32_t page) const;
    // The wallpapers' folder, with the language subfolder when there is one.
    std::wstring WallpaperFolder() const;
};

} // namespace qorgame
