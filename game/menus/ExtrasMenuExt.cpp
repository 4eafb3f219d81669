#include "menus/ExtrasMenuExt.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "app/AppGlobals.h"
#include "core/DebugLog.h"
#include "core/TextConvert.h"
#include "factory/QORFactory.h"
#include "gui/GUIButton.h"
#include "input/BaseInputGamepad.h"
#include "interface/OkNoticeWindow.h"
#include "interface/ShowAnimation.h"
#include "menus/ExtrasMenuExtWidgets.h"
#include "objects/ObjectRenderSystem.h"
#include "objects/ScriptFunctions.h"
#include "render/BaseRenderSystem.h"
#include "saves/InfoPlayer.h"
#include "text/TextManager.h"
#include "shell/Game.h"
#include "xml/XmlElementAccess.h"
#include "xml/XmlNodeAccess.h"

namespace qorgame
{

namespace
{
using namespace extraswidgets;

const wchar_t* const kExtrasSourceName = L"GameSource\\Source\\Interface\\windows\\ExtrasMenuExt";

struct SPageRow
{
    int32_t page;
    const wchar_t* button;
    const wchar_t* activeBackground;
    const wchar_t* activeLabel;
    const wchar_t* titleKey;
    const wchar_t* actionKey;
    const wchar_t* opener;
};

constexpr SPageRow kPageRows[] = {
    {2, L"ExtrMExt_BtWallpapers", L"ExtrMExt_BgBtActWallpapers", L"ExtrMExt_LblBtActWallpapers",
     L"t_extr_menu_ext_wallpapers", L"t_extr_menu_ext_set", L"ExtrMExt_OpenWallpapers"},
    {3, L"ExtrMExt_BtConcept", L"ExtrMExt_BgBtActConcept", L"ExtrMExt_LblBtActConcept", L"t_extr_menu_ext_concept",
     L"t_extr_menu_ext_save", L"ExtrMExt_OpenConcept"},
    {4, L"ExtrMExt_BtVideo", L"ExtrMExt_BgBtActVideo", L"ExtrMExt_LblBtActVideo", L"t_extr_menu_ext_cut_scene",
     L"t_extr_menu_ext_play_video", L"ExtrMExt_OpenVideo"},
    {5, L"ExtrMExt_BtMusic", L"ExtrMExt_BgBtActMusic", L"ExtrMExt_LblBtActMusic", L"t_extr_menu_ext_music",
     L"t_extr_menu_ext_save", L"ExtrMExt_OpenMusic"},
    {6, L"ExtrMExt_BtMinigames", L"ExtrMExt_BgBtActMinigames", L"ExtrMExt_LblBtActMinigames",
     L"t_extr_menu_ext_minigames", L"t_extr_menu_ext_play", L"ExtrMExt_OpenMinigames"},
    {7, L"ExtrMExt_BtPuzzles", L"ExtrMExt_BgBtActPuzzles", L"ExtrMExt_LblBtActPuzzles", L"t_extr_menu_ext_puzzles",
     L"t_extr_menu_ext_play", L"ExtrMExt_OpenPuzzles"},
    {8, L"ExtrMExt_BtAchievements", L"ExtrMExt_BgBtActAchievements", L"ExtrMExt_LblBtActAchievements",
     L"t_extr_menu_ext_achievements", L"t_extr_menu_ext_play", L"ExtrMExt_OpenAchievements"},
    {9, L"ExtrMExt_BtCollection", L"ExtrMExt_BgBtActCollection", L"ExtrMExt_LblBtActCollection",
     L"t_extr_menu_ext_collection", L"t_extr_menu_ext_play", L"ExtrMExt_OpenCollection"},
    {10, L"ExtrMExt_BtMachine", L"ExtrMExt_BgBtActMachine", L"ExtrMExt_LblBtActMachine",
     L"t_extr_menu_ext_bonus_game", L"t_extr_menu_ext_play", L"ExtrMExt_OpenMagicMachine"},
    // The bonus part is titled as its tab reads: under the collection's title the page read as a second copy of the
    // collection page beside it.
    {11, L"ExtrMExt_BtBonusPart", L"ExtrMExt_BgBtActBonusPart", L"ExtrMExt_LblBtActBonusPart",
     L"t_extr_menu_ext_bonus_part", L"t_extr_menu_ext_bonus_part", L"ExtrMExt_BonusPart"},
};

constexpr const wchar_t* kMusicTemplateNames[] = {L"ExtrMExt_BkgSubstrateMusic1", L"ExtrMExt_BkgSubstrateMusic2",
                                                  L"ExtrMExt_BkgTopMusic1",       L"ExtrMExt_LMusicName",
                                                  L"ExtrMExt_BtPlay",             L"ExtrMExt_BtStop"};

const Vec3f kAppearStart(0.0f, 0.0f, 600.0f);
const Vec3f kDisappearEnd(-600.0f, 0.0f, 0.0f);
constexpr float kPadRepeatDelay = 0.2f;

// Pad buttons by the engine's numbering, and the states asked for.
constexpr uint8_t kPadButtonA = 1;
constexpr uint8_t kPadDisarmButton = 5;
constexpr uint8_t kPadUpReleased = 22;
constexpr uint8_t kPadDownReleased = 24;
constexpr uint8_t kStickUp = 12;
constexpr uint8_t kStickDown = 14;
constexpr int kPadWentDown = 1;
constexpr int kPadHeld = 2;
constexpr int kPadReleased = 4;

bool ExtrasPad(uint8_t button, int state)
{
    qorcore::CBaseInputGamepad* pad = qorcore::CGlobalGamepadGetInstance();
    return pad != nullptr && pad->IsButton(button, state);
}

std::wstring Utf8Wide(const char* text)
{
    return text == nullptr ? std::wstring() : qorcore::Utf8ToWideString(text);
}

// The entries of a container, found by their name in any letter case; the attributes are read the same way.
template <class F> void ForEachEntry(TiXmlElement* container, const char* entryName, F&& take)
{
    if (container == nullptr)
    {
        return;
    }
    for (const TiXmlElement* entry = IterateChildrenElementUpper(container, entryName, nullptr);
         entry != nullptr; entry = IterateChildrenElementUpper(container, entryName, entry))
    {
        take(*entry);
    }
}

// A numbered entry with one text: both attributes or the entry is skipped; a repeated number replaces.
void ReadNumbered(TiXmlElement* component, const char* containerName, const char* entryName, const char* textName,
                  std::map<int32_t, std::wstring>& into)
{
    ForEachEntry(FirstChildElement(component, containerName), entryName, [&](const TiXmlElement& entry) {
        int number = 0;
        const char* text = AttributeUpper(&entry, textName);
        if (QueryIntAttributeUpper(&entry, "Number", &number) != TIXML_SUCCESS || text == nullptr)
        {
            return;
        }
        into[number] = Utf8Wide(text);
    });
}

template <class F> void WithExtras(F&& action)
{
    if (auto window = CGame::GetWindow<CExtrasMenuExt>(CExtrasMenuExt::kWindowName))
    {
        action(*window);
    }
}

void CommandClose(void*)
{
    WithExtras([](CExtrasMenuExt& w) {
        w.StopCurrentTrack();
        w.Close(0);
    });
}
template <int32_t Page> void CommandOpen(void*)
{
    WithExtras([](CExtrasMenuExt& w) { w.OpenPage(Page); });
}
void CommandAction(void*)
{
    WithExtras([](CExtrasMenuExt& w) { w.RunPageAction(); });
}
void CommandSaveAll(void*)
{
    WithExtras([](CExtrasMenuExt& w) { w.SaveAllOfPage(); });
}
void CommandNext(void*)
{
    WithExtras([](CExtrasMenuExt& w) { w.StepCurrentPage(true); });
}
void CommandPrevious(void*)
{
    WithExtras([](CExtrasMenuExt& w) { w.StepCurrentPage(false); });
}
void CommandSelectTrack(void* object)
{
    WithExtras([object](CExtrasMenuExt& w) { w.SelectTrackOfRow(object); });
}
void CommandPlayTrack(void* object)
{
    WithExtras([object](CExtrasMenuExt& w) { w.PlayTrackOfRow(object); });
}
void CommandStopTrack(void* object)
{
    WithExtras([object](CExtrasMenuExt& w) { w.StopTrackOfRow(object); });
}

std::unique_ptr<CStaticObject3D> LoadEntryModel(const wchar_t* name, uint32_t flags)
{
    auto model = std::make_unique<CStaticObject3D>();
    if (!model->LoadModel(CExtrasMenuExt::kModelFile, name, flags))
    {
        return nullptr;
    }
    return model;
}

std::unique_ptr<CGUILabel> CloneTemplate(CGUIBaseObject* widget)
{
    const auto* label = dynamic_cast<const CGUILabel*>(widget);
    if (label == nullptr)
    {
        return nullptr;
    }
    return std::unique_ptr<CGUILabel>(QORFactory::GetInst()->Clone(label));
}

void RunCommand(const wchar_t* name)
{
    CGlobalScriptSystemGetInstance()->ExecuteCommandVoid(name);
}

} // namespace

std::array<CBaseGeometryObject*, 6> CExtrasMenuExt::SAchievementEntry::Pieces() const
{
    return {extraBelow.get(), icon.get(), extraAbove.get(), line.get(), title.get(), text.get()};
}

CExtrasMenuExt::CExtrasMenuExt()
{
    CScriptFunctions* commands = CGlobalScriptSystemGetInstance();
    commands->AddCommand(L"ExtrMExt_CloseWindow", &CommandClose);
    commands->AddCommand(L"ExtrMExt_OpenWallpapers", &CommandOpen<kPageWallpapers>);
    commands->AddCommand(L"ExtrMExt_OpenConcept", &CommandOpen<kPageConcept>);
    commands->AddCommand(L"ExtrMExt_OpenVideo", &CommandOpen<kPageVideo>);
    commands->AddCommand(L"ExtrMExt_OpenMusic", &CommandOpen<kPageMusic>);
    commands->AddCommand(L"ExtrMExt_OpenMinigames", &CommandOpen<kPageMinigames>);
    commands->AddCommand(L"ExtrMExt_OpenPuzzles", &CommandOpen<kPagePuzzles>);
    commands->AddCommand(L"ExtrMExt_OpenAchievements", &CommandOpen<kPageAchievements>);
    commands->AddCommand(L"ExtrMExt_OpenCollection", &CommandOpen<kPageCollection>);
    commands->AddCommand(L"ExtrMExt_OpenMagicMachine", &CommandOpen<kPageMachine>);
    commands->AddCommand(L"ExtrMExt_BonusPart", &CommandOpen<kPageBonusPart>);
    commands->AddCommand(L"ExtrMExt_SetSaveEtc", &CommandAction);
    commands->AddCommand(L"ExtrMExt_SetSaveAllEtc", &CommandSaveAll);
    commands->AddCommand(L"ExtrMExt_NextImg", &CommandNext);
    commands->AddCommand(L"ExtrMExt_PrevImg", &CommandPrevious);
    commands->AddCommand(L"ExtrMExt_SelectTrack", &CommandSelectTrack);
    commands->AddCommand(L"ExtrMExt_PlayTrack", &CommandPlayTrack);
    commands->AddCommand(L"ExtrMExt_StopTrack", &CommandStopTrack);
    m_puzzleIcons.resize(5, nullptr);
    m_morphIcons.resize(2, nullptr);
    m_achievements.resize(kAchievementCount);
}

CExtrasMenuExt::~CExtrasMenuExt()
{
    // The track rows first: some of their views show the form's own templates.
    ClearTrackRows();
    // The form first: its children go; the entries, the point sets and the bar the window owns go with it after.
    CBaseWindowAnimation::Release(0);
}

bool CExtrasMenuExt::LoadProperty(TiXmlElement* element, bool root, uint32_t flags)
{
    const bool result = CBaseWindowAnimation::LoadProperty(element, root, flags);
    LookUpChildren();
    TiXmlElement* component = FirstChildElement(element, "Component");
    ReadComponent(component);
    m_bonusGameTarget = L"BMM_MG";
    FillTexts();
    if (!LoadMusicObjects(component, flags))
    {
        return false;
    }

    m_achievementPoints = std::make_unique<CPointObject3D>();
    if (!m_achievementPoints->LoadModel(kPointFile, kAchievementPoints, kPointLoadFlags))
    {
        m_achievementPoints.reset();
        QOR_LOG_ERROR_FROM("", kExtrasSourceName, L"Load from %ls model %ls", kPointFile, kAchievementPoints);
    }
    m_achievementsSubstrate = GetChild(L"ExtrMExt_BgPodlogkaAchievements");
    m_titleTemplate = GetChild(L"TitleAchievements");
    m_textTemplate = GetChild(L"TextAchievements");
    LoadAchievementEntries(flags);
    ReadBonusParts(component);
    m_bVisible = false;
    return result;
}

void CExtrasMenuExt::LookUpChildren()
{
    m_title = GetChild(L"ExtrMExt_LTitle");
    m_topLogo = GetChild(L"ExtrMExt_BgTopLogo");
    m_menuButton = GetChild(L"ExtrMExt_BtMenu");
    for (const SPageRow& row : kPageRows)
    {
        STab& tab = m_tabs[static_cast<size_t>(row.page - kFirstPage)];
        tab.button = GetChild(row.button);
        tab.activeBackground = GetChild(row.activeBackground);
        tab.activeLabel = GetChild(row.activeLabel);
    }
    m_actionButton = GetChild(L"ExtrMExt_BtSetSaveEtc");
    m_actionFrame = GetChild(L"ExtrMExt_BkgS_RamkaBUTTON");
    m_saveAllButton = GetChild(L"ExtrMExt_BtSetSaveAllEtc");
    m_saveAllFrame = GetChild(L"ExtrMExt_BkgS_RamkaBUTTON");
    m_pageSubstrate = GetChild(L"ExtrMExt_BgSubstratePage");
    m_pageLabel = GetChild(L"ExtrMExt_LPage");
    m_previous = GetChild(L"ExtrMExt_BtPrevImg");
    m_next = GetChild(L"ExtrMExt_BtNextImg");
    auto numbered = [this](std::vector<CGUIBaseObject*>& into, const wchar_t* format, int32_t count) {
        into.assign(static_cast<size_t>(count), nullptr);
        for (int32_t i = 1; i <= count; ++i)
        {
            into[static_cast<size_t>(i - 1)] = GetChild(Format(format, i).c_str());
        }
    };
    numbered(m_wallpapers, L"ExtrMExt_BgWallpaper%i", kWallpaperCount);
    numbered(m_wallpaperLogos, L"ExtrMExt_BgWallpaperLogo%i", kWallpaperCount);
    numbered(m_concepts, L"ExtrMExt_BgConcept%i", kConceptCount);
    numbered(m_videos, L"ExtrMExt_BgVideo%i", kVideoCount);
    numbered(m_minigamePictures, L"ExtrMExt_BgMinigame%i", kMinigameCount);
    numbered(m_puzzlePictures, L"ExtrMExt_BgPuzzle%i", kPuzzleCount);
    numbered(m_puzzleIcons, L"ExtrMExt_BgIconPuzzles%i", 5);
    numbered(m_morphIcons, L"ExtrMExt_BgIconMorfingPuzzles%i", 2);
    numbered(m_machinePictures, L"ExtrMExt_BgMashineBackground%.i", kMachineLevelCount);
    m_lock = GetChild(L"ExtrMExt_BgLock");
    m_lockBackground = GetChild(L"ExtrMExt_BgLockBackground");
    m_machineIcon = GetChild(L"ExtrMExt_BgMachinaICO");
    m_lockSubstrates[0] = GetChild(L"ExtrMExt_BgPodlogkaNumPuzzles");
    m_lockSubstrates[1] = GetChild(L"ExtrMExt_BgPodlogkaPuzzlesBig");
    m_lockLabel = GetChild(L"ExtrMExt_LTitle_puzzles");
}

void CExtrasMenuExt::ReadComponent(TiXmlElement* component)
{
    ReadNumbered(component, "Cutscenes", "Cutscene", "NameCutscene", m_cutscenes);
    ReadNumbered(component, "Minigames", "Minigame", "NameMinigame", m_minigames);
    ReadNumbered(component, "Puzzles", "Puzzle", "PuzzleFileName", m_puzzles);
    ForEachEntry(FirstChildElement(component, "MusicTracks"), "MusicTrack", [&](const TiXmlElement& entry) {
        int number = 0;
        int duration = 0;
        const char* loadName = AttributeUpper(&entry, "MTrackLoadName");
        const char* titleName = AttributeUpper(&entry, "MTrackTitleName");
        if (QueryIntAttributeUpper(&entry, "Number", &number) != TIXML_SUCCESS || loadName == nullptr ||
            titleName == nullptr || QueryIntAttributeUpper(&entry, "MTrackDuration", &duration) != TIXML_SUCCESS)
        {
            return;
        }
        SMusicTrack track;
        track.loadName = Utf8Wide(loadName);
        track.titleName = Utf8Wide(titleName);
        track.duration = static_cast<float>(duration);
        m_musicTracks[number] = track;
    });
    m_trackCount = static_cast<int32_t>(m_musicTracks.size());
    if (const TiXmlElement* project = FirstChildElement(component, "Project"))
    {
        m_projectName = Utf8Wide(AttributeUpper(project, "Name"));
    }
    m_filePrefixes[kPageWallpapers] = m_projectName + L"_wallpaper_";
    m_filePrefixes[kPageConcept] = m_projectName + L"_concept_";
    m_filePrefixes[kPageMusic] = m_projectName + L"_music_";
}

bool CExtrasMenuExt::LoadMusicObjects(TiXmlElement* component, uint32_t flags)
{
    TiXmlElement* bar = FirstChildElement(component, "ProgressBar");
    if (bar != nullptr && Utf8Wide(AttributeUpper(bar, "Name")) == kMusicProgressBar)
    {
        m_progressBar = std::make_unique<CGUIProgressBar>();
        if (!m_progressBar->Load(bar, flags))
        {
            m_progressBar.reset();
            QOR_LOG_ERROR_FROM("", kExtrasSourceName, L"No load _prbProgressMusic in ExtrasMenuExt.");
            return false;
        }
        m_progressBar->SetProgress(0.0f);
    }
    m_trackPoints = std::make_unique<CPointObject3D>();
    if (!m_trackPoints->LoadModel(kPointFile, kTrackPoints, kPointLoadFlags))
    {
        m_trackPoints.reset();
        QOR_LOG_ERROR_FROM("", kExtrasSourceName, L"Load from %ls model %ls", kPointFile, kTrackPoints);
    }
    for (size_t i = 0; i < m_musicTemplates.size(); ++i)
    {
        m_musicTemplates[i] = GetChild(kMusicTemplateNames[i]);
    }
    return true;
}

void CExtrasMenuExt::LoadAchievementEntries(uint32_t flags)
{
    qorcore::CBaseRenderSystem* rs = GetObjectRenderSystem();
    for (size_t i = 0; i < m_achievements.size(); ++i)
    {
        SAchievementEntry& entry = m_achievements[i];
        const int32_t number = static_cast<int32_t>(i) + 1;
        entry.icon = LoadEntryModel(L"ico_achievements", flags);
        if (rs != nullptr)
        {
            // A texture that cannot be loaded leaves the empty handle on the icon.
            qorcore::CTexture texture;
            rs->LoadTexture(Format(L"achievements_window_ico_%.1d.tga", number).c_str(), texture, flags, QOR_USAGE_DEFAULT);
            if (entry.icon)
            {
                entry.icon->GetMesh().SetTexture(0, 0, texture);
            }
        }
        entry.line = LoadEntryModel(L"s_line_achievements", flags);
        entry.title = CloneTemplate(m_titleTemplate);
        if (entry.title)
        {
            entry.titleKey = Format(L"t_title_%.3d", number);
            LabelText(entry.title.get(), WindowText(kAchievementTextGroup, entry.titleKey));
        }
        entry.text = CloneTemplate(m_textTemplate);
        if (entry.text)
        {
            entry.textKey = Format(L"t_text_%.3d", number);
            LabelText(entry.text.get(), WindowText(kAchievementTextGroup, entry.textKey));
        }
    }
}

void CExtrasMenuExt::ReadBonusParts(TiXmlElement* component)
{
    m_bonusPartBackground = GetChild(L"ExtrMExt_BgBonusPartField");
    m_bonusPartMorph = GetChild(L"ExtrMExt_BgBonusMorfing");
    STab& tab = m_tabs[static_cast<size_t>(kPageBonusPart - kFirstPage)];
    tab.button = GetChild(L"ExtrMExt_BtBonusPart");
    tab.activeBackground = GetChild(L"ExtrMExt_BgBtActBonusPart");
    tab.activeLabel = GetChild(L"ExtrMExt_LblBtActBonusPart");
    TiXmlElement* parts = FirstChildElement(component, "BonusParts");
    if (parts == nullptr)
    {
        return;
    }
    m_bonusParts.clear();
    ForEachEntry(parts, "BonusPart", [&](const TiXmlElement& entry) {
        SBonusPart part;
        if (const char* name = AttributeUpper(&entry, "NameICO"))
        {
            part.icons.push_back(GetChild(Utf8Wide(name).c_str()));
        }
        if (const char* name = AttributeUpper(&entry, "NameICO2"))
        {
            part.icons.push_back(GetChild(Utf8Wide(name).c_str()));
            m_crossFadePart = static_cast<int32_t>(m_bonusParts.size());
        }
        if (const char* name = AttributeUpper(&entry, "NameLabel"))
        {
            part.label = GetChild(Utf8Wide(name).c_str());
        }
        if (const char* name = AttributeUpper(&entry, "NameTitle"))
        {
            part.title = GetChild(Utf8Wide(name).c_str());
        }
        part.iconCount = static_cast<int32_t>(part.icons.size());
        m_bonusParts.push_back(part);
    });
}

void CExtrasMenuExt::FillTexts()
{
    if (CGlobalTextManagerGetInstance() == nullptr)
    {
        return;
    }
    for (const SPageRow& row : kPageRows)
    {
        m_pageTitles[row.page] = WindowText(kTextGroup, row.titleKey);
        m_actionTexts[row.page] = WindowText(kTextGroup, row.actionKey);
    }
}

bool CExtrasMenuExt::Show(int32_t mode)
{
    m_showState = kShowStill;
    m_screenFadeState = kFadeNone;
    if (mode != 0)
    {
        SetPosition3D(Vec3f(0.0f, 0.0f, 0.0f));
        SetScaleX(1.0f);
        SetScaleZ(1.0f);
        m_featherPush = 0;
        SetAlphaWithDim(1.0f, 1.0f);
        // Reopened after a replay: it shows where it was, so its own flag comes back with it.
        m_bVisible = true;
        StartScreenFadeIn();
        ReLoadTexts();
        return true;
    }
    m_page = kPageWallpapers;
    SetPage(kPageWallpapers);
    ActivateTab(kPageWallpapers);
    Visible(m_saveAllButton, true);
    Visible(m_saveAllFrame, true);
    LabelText(m_menuButton, WindowText(kTextGroup, L"t_extr_menu_ext_menu"));
    m_currentWallpaper = 1;
    m_currentConcept = 1;
    m_currentVideo = 1;
    m_currentMinigame = 1;
    m_currentPuzzle = 1;
    m_machineLevel = 1;
    Visible(PictureAt(m_wallpapers, 1), true);
    ShowWallpaperLogo();
    ResetMusic();
    SetPageLabel(1, kWallpaperCount);

    m_showState = kShowAppearing;
    m_showPhase = 0.0f;
    SetPosition3D(kAppearStart);
    SetScaleX(0.0f);
    SetScaleZ(0.0f);
    m_featherPush = 1;
    m_gearPower = 1.0f;
    SetAlpha(0.0f);
    UpdateShowAnimation(0.0f);

    if (m_tabs[0].button == nullptr)
    {
        OpenPage(kPageVideo);
    }
    SetVisible(true);
    const std::wstring root = Format(L"dataepisode_08_%.2d\\dataunpack\\", 3);
    m_folders[kPageWallpapers] = root + L"wallpapers\\";
    m_folders[kPageConcept] = root + L"concept\\";
    m_folders[kPageMusic] = root + L"music\\";
    m_padIndex = -1;
    return true;
}

void CExtrasMenuExt::UpdateShowAnimation(float dt)
{
    SShowAnimationConstants show;
    show.startOffset = kAppearStart;
    show.endOffset = kDisappearEnd;
    if (m_showState == kShowAppearing)
    {
        const SShowAnimationStep step = StepAppear(show, m_showPhase, dt);
        m_showPhase = step.phase;
        if (step.ended)
        {
            m_showState = kShowStill;
            SetRender2D(true);
            m_featherPush = 0;
        }
        SetPosition3D(step.position);
        SetScaleX(step.scale);
        SetScaleZ(step.scale);
        SetAlpha(step.alpha);
        return;
    }
    if (m_showState != kShowDisappearing)
    {
        m_showState = kShowStill;
        return;
    }
    const SShowAnimationStep step = StepDisappear(show, m_showPhase, dt);
    m_showPhase = step.phase;
    const float t = step.t;
    const float u = 1.0f - t;
    SetPosition3D(step.position);
    SetScaleX(step.scale);
    SetScaleZ(step.scale);
    SetAlpha(step.alpha);
    if (m_page == kPageMusic)
    {
        FollowTrackRows(u, t);
    }
    else if (m_page == kPageAchievements)
    {
        const uint32_t pointCount = m_achievementPoints ? m_achievementPoints->GetCountPoints() : 0;
        for (size_t k = 0; k < m_achievements.size(); ++k)
        {
            SAchievementEntry& entry = m_achievements[k];
            const auto slot = static_cast<uint32_t>(k % kAchievementsPerSubPage);
            for (CBaseGeometryObject* piece : entry.Pieces())
            {
                if (piece == nullptr)
                {
                    continue;
                }
                // A point set shorter than three leaves the entries it lacks where they are.
                if (slot < pointCount)
                {
                    const Vec3f point = m_achievementPoints->GetPoint(slot, false);
                    piece->SetPosition3D(Vec3f(u * point.x - 600.0f * t, u * point.y, u * point.z));
                }
                piece->SetScale(Vec3f(step.scale, 1.0f, step.scale));
            }
            if (entry.subPage == m_achievementSubPage)
            {
                ApplyEntryAlpha(entry, u);
            }
        }
    }
    if (step.ended)
    {
        m_showState = kShowStill;
        SetRender2D(true);
        m_bVisible = false;
        if (g_pGame != nullptr)
        {
            g_pGame->CloseWindow(kWindowName);
        }
    }
}

bool CExtrasMenuExt::Close(int32_t mode)
{
    m_closeMode = mode;
    if (mode == 1)
    {
        StartScreenFadeOut();
    }
    else
    {
        m_showState = kShowDisappearing;
    }
    m_showPhase = 0.0f;
    m_featherPush = 0;
    m_gearPower = 0.0f;
    ClearState();
    return true;
}

void CExtrasMenuExt::StartScreenFadeOut()
{
    m_screenFadeState = kFadeDarkening;
    m_screenFade = 0.0f;
    if (g_pGame != nullptr)
    {
        g_pGame->m_globalDarkVisible = 0.0f;
        if (g_pGame->m_globalDark)
        {
            g_pGame->m_globalDark->SetAlpha(0.0f);
            g_pGame->m_globalDarkVisible = 1.0f;
        }
    }
}

void CExtrasMenuExt::StartScreenFadeIn()
{
    m_screenFadeState = kFadeBrightening;
    m_screenFade = 1.0f;
    if (g_pGame != nullptr && g_pGame->m_globalDark)
    {
        g_pGame->m_globalDark->SetAlpha(1.0f);
        g_pGame->m_globalDarkVisible = 1.0f;
    }
}

void CExtrasMenuExt::UpdateScreenFade(float dt)
{
    if (m_screenFadeState == kFadeDarkening)
    {
        m_screenFade += dt;
        if (m_screenFade >= 1.0f)
        {
            m_screenFade = 1.0f;
            m_screenFadeState = kFadeDark;
            if (g_pGame != nullptr)
            {
                if (m_closeMode == 1)
                {
                    g_pGame->PushState(kEnterGameState);
                }
                g_pGame->CloseWindow(kWindowName);
            }
        }
    }
    else if (m_screenFadeState == kFadeBrightening)
    {
        m_screenFade -= dt;
        if (m_screenFade <= 0.0f)
        {
            m_screenFade = 0.0f;
            m_screenFadeState = kFadeNone;
        }
    }
    else
    {
        return;
    }
    if (g_pGame == nullptr)
    {
        return;
    }
    // Once bright again the overlay is switched off rather than left on at no alpha over everything.
    if (m_screenFade <= 0.0f)
    {
        g_pGame->m_globalDarkVisible = 0.0f;
    }
    else if (g_pGame->m_globalDark)
    {
        g_pGame->m_globalDark->SetAlpha(std::min(m_screenFade, 1.0f));
        g_pGame->m_globalDarkVisible = 1.0f;
    }
}

void CExtrasMenuExt::HandleGamepad(float dt, CMouseCursor*)
{
    if (m_padRepeat < 0.0f)
    {
        m_padRepeat = 0.0f;
    }
    else if (m_padRepeat > 0.0f)
    {
        m_padRepeat -= dt;
    }
    if (ExtrasPad(kPadDisarmButton, kPadWentDown))
    {
        m_padArmed = false;
    }
    const int32_t last = static_cast<int32_t>(m_padPages.size()) - 1;
    bool moved = false;
    if (ExtrasPad(kPadUpReleased, kPadReleased) || (ExtrasPad(kStickUp, kPadHeld) && m_padRepeat <= 0.0f))
    {
        m_padIndex = std::max(m_padIndex - 1, 0);
        moved = true;
    }
    else if (ExtrasPad(kPadDownReleased, kPadReleased) || (ExtrasPad(kStickDown, kPadHeld) && m_padRepeat <= 0.0f))
    {
        m_padIndex = std::min(m_padIndex + 1, last);
        moved = true;
    }
    if (moved)
    {
        if (qorcore::CBaseInputGamepad* pad = qorcore::CGlobalGamepadGetInstance())
        {
            pad->SetIsInterfaceControl(true);
        }
        m_padRepeat = kPadRepeatDelay;
        if (m_padIndex >= 0 && m_padIndex <= last)
        {
            m_page = m_padPages[static_cast<size_t>(m_padIndex)];
            m_padArmed = true;
            if (m_page >= kPageVideo && m_page != kPageMusic)
            {
                OpenPage(m_page);
            }
        }
    }
    if (ExtrasPad(kPadButtonA, kPadReleased))
    {
        if (!m_padArmed)
        {
            m_padArmed = true;
        }
        else if (m_page >= kPageVideo && m_page != kPageAchievements)
        {
            RunCommand(L"ExtrMExt_SetSaveEtc");
        }
    }
}

int32_t CExtrasMenuExt::Update(float dt, CMouseCursor* cursor)
{
    if (!GetVisible())
    {
        return 0;
    }
    if (m_showState != kShowStill)
    {
        UpdateShowAnimation(dt);
        CBaseWindowAnimation::Update(dt, nullptr);
        return 0;
    }
    UpdateScreenFade(dt);
    if (m_screenFadeState == kFadeDarkening || m_screenFadeState == kFadeDark)
    {
        return 0;
    }
    CheckUnlockAll();
    SetMusicTemplatesVisible(false);
    HandleGamepad(dt, cursor);
    if (m_iconFadeOn)
    {
        UpdateIconFade(dt);
    }
    CBaseWindowAnimation::Update(dt, cursor);
    SetMusicTemplatesVisible(true);
    if (m_page == kPageMusic)
    {
        UpdateMusic(dt, cursor);
    }
    return 0;
}

void CExtrasMenuExt::CloseByEscape()
{
    RunCommand(L"ExtrMExt_CloseWindow");
}

bool CExtrasMenuExt::Render()
{
    if (!GetVisible())
    {
        return true;
    }
    SetMusicTemplatesVisible(false);
    CBaseWindowAnimation::Render();
    SetMusicTemplatesVisible(true);
    if (m_page == kPageMusic)
    {
        RenderTrackRows();
    }
    else if (m_page == kPageAchievements)
    {
        for (SAchievementEntry& entry : m_achievements)
        {
            if (entry.subPage != m_achievementSubPage)
            {
                continue;
            }
            for (CBaseObject* piece :
                 {static_cast<CBaseObject*>(entry.extraBelow.get()), static_cast<CBaseObject*>(entry.icon.get()),
                  static_cast<CBaseObject*>(entry.extraAbove.get()), static_cast<CBaseObject*>(entry.line.get()),
                  static_cast<CBaseObject*>(entry.text.get()), static_cast<CBaseObject*>(entry.title.get())})
            {
                if (piece != nullptr)
                {
                    piece->Render();
                }
            }
        }
    }
    return true;
}

void CExtrasMenuExt::SetMusicTemplatesVisible(bool visible)
{
    for (CGUIBaseObject* widget : m_musicTemplates)
    {
        Visible(widget, visible);
    }
    Visible(m_progressBar.get(), visible);
}

void CExtrasMenuExt::SetVisible(bool visible)
{
    m_bVisible = visible;
    if (m_page == kPageMachine)
    {
        ApplyLevelRules();
    }
    else if (m_page == kPageBonusPart || m_page == kPageCollection)
    {
        ShowBonusRows();
    }
}

bool CExtrasMenuExt::UnLoad(uint32_t flags)
{
    for (SAchievementEntry& entry : m_achievements)
    {
        if (entry.subPage != m_achievementSubPage)
        {
            continue;
        }
        for (CStaticObject3D* model : {entry.extraBelow.get(), entry.extraAbove.get(), entry.icon.get(), entry.line.get()})
        {
            if (model != nullptr)
            {
                model->UnLoad(flags);
            }
        }
    }
    return CGUIForm::UnLoad(flags);
}

bool CExtrasMenuExt::ReInit()
{
    const bool result = CGUIBaseObject::ReInit();
    if (m_page == kPageAchievements)
    {
        OpenAchievementsPage();
        for (SAchievementEntry& entry : m_achievements)
        {
            if (entry.title)
            {
                entry.title->ReInit();
            }
            if (entry.text)
            {
                entry.text->ReInit();
            }
        }
    }
    return result;
}

bool CExtrasMenuExt::ReInitChangeFov()
{
    if (m_topLogo != nullptr)
    {
        // The logo keeps to the top edge however tall the view is.
        m_topLogo->LoadPosZ();
        Vec3f position = m_topLogo->GetPosition3D();
        position.z += (std::min(FovY, MaxViewHeight) - MinViewHeight) * 0.5f - ScreenInsets.top;
        m_topLogo->SetPosition3D(position);
    }
    return true;
}

void CExtrasMenuExt::ReLoadTexts()
{
    CGUIBaseObject::ReLoadTexts();
    if (CGlobalTextManagerGetInstance() != nullptr)
    {
        FillTexts();
    }
    LabelText(m_title, m_pageTitles[m_page]);
    LabelText(m_actionButton, m_actionTexts[m_page]);
    LabelText(m_lockLabel, m_lockText);
    for (size_t i = 0; i < m_achievements.size(); ++i)
    {
        SAchievementEntry& entry = m_achievements[i];
        const int32_t number = static_cast<int32_t>(i) + 1;
        if (entry.title)
        {
            entry.titleKey = Format(L"t_title_%.3d", number);
            LabelText(entry.title.get(), WindowText(kAchievementTextGroup, entry.titleKey));
        }
        if (entry.text)
        {
            entry.textKey = Format(L"t_text_%.3d", number);
            LabelText(entry.text.get(), WindowText(kAchievementTextGroup, entry.textKey));
        }
    }
    RefreshCounterTexts();
    RebuildTrackRows();
    if (m_page == kPageWallpapers)
    {
        ShowWallpaperLogo();
    }
}

} // namespace qorgame
