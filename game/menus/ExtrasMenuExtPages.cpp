// The extras window's pages: the tabs, the page shown and its pictures, the wallpaper, concept, video, music,
// mini-game, puzzle, collection, machine and bonus pages, the achievements laid out in sub-pages, stepping through
// a page's items and the fade of the earned icons.

#include "menus/ExtrasMenuExt.h"

#include <algorithm>
#include <cstdio>

#include "core/DebugLog.h"
#include "gui/GUILabel.h"
#include "interface/OkNoticeWindow.h"
#include "menus/ExtrasMenuExtWidgets.h"
#include "objects/BaseGeometryObject.h"
#include "saves/InfoPlayer.h"

namespace qorgame
{

namespace
{
using namespace extraswidgets;

constexpr float kUnearnedTextShare = 0.3f;
constexpr float kUnearnedModelDivisor = 2.5f;
constexpr float kIconFadeSeconds = 3.0f;

void Enabled(CGUIBaseObject* widget, bool enabled)
{
    if (widget != nullptr)
    {
        widget->SetEnable(enabled);
    }
}

void Alpha(CBaseObject* widget, float alpha)
{
    if (widget != nullptr)
    {
        widget->SetAlpha(alpha);
    }
}

} // namespace

void CExtrasMenuExt::ResetTabs()
{
    for (const STab& tab : m_tabs)
    {
        Visible(tab.button, true);
        Visible(tab.activeBackground, false);
        Visible(tab.activeLabel, false);
    }
}

void CExtrasMenuExt::ActivateTab(int32_t page)
{
    if (page < kFirstPage || page > kLastPage)
    {
        return;
    }
    const STab& tab = m_tabs[static_cast<size_t>(page - kFirstPage)];
    Visible(tab.button, false);
    Visible(tab.activeBackground, true);
    Visible(tab.activeLabel, true);
}

void CExtrasMenuExt::SetPageLabel(int32_t index, int32_t count)
{
    wchar_t text[64];
    std::swprintf(text, sizeof(text) / sizeof(text[0]), L"%i/%i", index, count);
    SetWindowLabelText(m_pageLabel, text);
}

void CExtrasMenuExt::ShowWallpaperLogo()
{
    for (CGUIBaseObject* logo : m_wallpaperLogos)
    {
        Visible(logo, false);
    }
    Visible(PictureAt(m_wallpaperLogos, m_currentWallpaper), IsWallpaperFolderLocalized());
}

void CExtrasMenuExt::SetMachinePicture()
{
    for (CGUIBaseObject* picture : m_machinePictures)
    {
        Visible(picture, false);
    }
    Visible(PictureAt(m_machinePictures, m_machineLevel), true);
}

std::vector<CGUIBaseObject*>* CExtrasMenuExt::PagePictures(int32_t page)
{
    switch (page)
    {
        case kPageWallpapers:
            return &m_wallpapers;
        case kPageConcept:
            return &m_concepts;
        case kPageVideo:
            return &m_videos;
        case kPageMinigames:
            return &m_minigamePictures;
        case kPagePuzzles:
            return &m_puzzlePictures;
        default:
            return nullptr;
    }
}

int32_t* CExtrasMenuExt::PageIndex(int32_t page)
{
    switch (page)
    {
        case kPageWallpapers:
            return &m_currentWallpaper;
        case kPageConcept:
            return &m_currentConcept;
        case kPageVideo:
            return &m_currentVideo;
        case kPageMinigames:
            return &m_currentMinigame;
        case kPagePuzzles:
            return &m_currentPuzzle;
        default:
            return nullptr;
    }
}

void CExtrasMenuExt::SetPage(int32_t page)
{
    SetAchievementsAlpha(0.0f);
    ResetTabs();
    m_achievementSubPage = 0;
    for (CGUIBaseObject* logo : m_wallpaperLogos)
    {
        Visible(logo, false);
    }
    for (CGUIBaseObject* picture : m_machinePictures)
    {
        Visible(picture, false);
    }
    for (CGUIBaseObject* widget :
         {m_machineIcon, m_lockSubstrates[0], m_lockSubstrates[1], m_achievementsSubstrate, m_lockBackground, m_lock})
    {
        Visible(widget, false);
    }
    Visible(m_actionButton, true);
    Visible(m_saveAllButton, false);
    Visible(m_previous, true);
    Visible(m_next, true);
    Enabled(m_previous, true);
    Enabled(m_next, true);
    Visible(m_pageSubstrate, true);
    Visible(m_actionFrame, true);
    Visible(m_saveAllFrame, false);
    Visible(m_lockLabel, false);
    Visible(m_pageLabel, true);
    SetWindowLabelText(m_pageLabel, L"");
    for (CGUIBaseObject* icon : m_puzzleIcons)
    {
        Visible(icon, false);
    }
    for (CGUIBaseObject* icon : m_morphIcons)
    {
        Visible(icon, false);
    }
    for (int32_t stepped : {kPageWallpapers, kPageConcept, kPageVideo, kPageMinigames, kPagePuzzles})
    {
        Visible(PictureAt(*PagePictures(stepped), *PageIndex(stepped)), false);
    }
    StopCurrentTrack();
    m_page = page;
    LabelText(m_title, m_pageTitles[page]);
    LabelText(m_actionButton, m_actionTexts[page]);
    if (page == kPageWallpapers)
    {
        Visible(PictureAt(m_wallpaperLogos, m_currentWallpaper), IsWallpaperFolderLocalized());
    }
    Visible(m_bonusPartBackground, false);
    Visible(m_bonusPartMorph, false);
    for (SBonusPart& part : m_bonusParts)
    {
        Visible(part.label, false);
        Visible(part.title, false);
        if (!part.icons.empty())
        {
            Visible(part.icons[0], false);
        }
        if (part.iconCount > 1)
        {
            Visible(part.icons[1], false);
            Alpha(part.icons[1], 0.0f);
        }
    }
    RefreshCounterTexts();
    m_iconFadeOn = false;
    m_iconFade = 0.0f;
}

void CExtrasMenuExt::ShowBonusRows()
{
    for (SBonusPart& part : m_bonusParts)
    {
        Visible(part.label, true);
        Visible(part.title, true);
        if (!part.icons.empty())
        {
            Visible(part.icons[0], true);
        }
        if (part.iconCount > 1)
        {
            Visible(part.icons[1], true);
            Alpha(part.icons[1], 0.0f);
        }
    }
    RefreshCounterTexts();
}

void CExtrasMenuExt::OpenPage(int32_t page)
{
    if (page == kPageAchievements)
    {
        OpenAchievementsPage();
        return;
    }
    if (page < kFirstPage || page > kLastPage)
    {
        return;
    }
    SetPage(page);
    ActivateTab(page);
    switch (page)
    {
        case kPageWallpapers:
            Visible(m_saveAllButton, true);
            Visible(m_saveAllFrame, true);
            ShowWallpaperLogo();
            Visible(PictureAt(m_wallpapers, m_currentWallpaper), true);
            SetPageLabel(m_currentWallpaper, kWallpaperCount);
            break;
        case kPageConcept:
            Visible(m_saveAllButton, true);
            Visible(m_saveAllFrame, true);
            Visible(PictureAt(m_concepts, m_currentConcept), true);
            SetPageLabel(m_currentConcept, kConceptCount);
            break;
        case kPageVideo:
            Visible(PictureAt(m_videos, m_currentVideo), true);
            SetPageLabel(m_currentVideo, kVideoCount);
            ShowLockDisplay(page);
            break;
        case kPageMusic:
            Visible(m_saveAllButton, true);
            Visible(m_saveAllFrame, true);
            SetWindowLabelText(m_pageLabel, L"");
            OpenMusicRows();
            break;
        case kPageMinigames:
            Visible(PictureAt(m_minigamePictures, m_currentMinigame), true);
            SetPageLabel(m_currentMinigame, kMinigameCount);
            ShowLockDisplay(page);
            break;
        case kPagePuzzles:
            Visible(PictureAt(m_puzzlePictures, m_currentPuzzle), true);
            SetPageLabel(m_currentPuzzle, kPuzzleCount);
            ShowLockDisplay(page);
            break;
        case kPageCollection:
            for (CGUIBaseObject* widget : {m_pageSubstrate, m_actionFrame, m_previous, m_next, m_actionButton})
            {
                Visible(widget, false);
            }
            // What the player has collected: the collections' rows of the bonus part's page, each collection's
            // picture with its count, without that page's way into the collection runs.
            Visible(m_bonusPartBackground, true);
            ShowBonusRows();
            m_iconFadeOn = true;
            m_iconFade = 0.0f;
            break;
        case kPageMachine:
            Visible(m_previous, true);
            Visible(m_next, true);
            Enabled(m_previous, true);
            Enabled(m_next, true);
            ApplyLevelRules();
            Visible(m_pageSubstrate, true);
            Visible(m_pageLabel, true);
            SetPageLabel(m_machineLevel, kMachineLevelCount);
            Visible(PictureAt(m_machinePictures, m_machineLevel), true);
            ShowLockDisplay(page);
            break;
        case kPageBonusPart:
            Visible(m_previous, false);
            Visible(m_next, false);
            Visible(m_bonusPartBackground, true);
            Visible(m_bonusPartMorph, true);
            Visible(m_pageSubstrate, false);
            Visible(m_pageLabel, false);
            ShowBonusRows();
            m_iconFadeOn = true;
            m_iconFade = 0.0f;
            break;
        default:
            break;
    }
}

void CExtrasMenuExt::OpenAchievementsPage()
{
    SetPage(kPageAchievements);
    const std::vector<int32_t>& earned = GetCurrentPlayer().Achievements;
    for (size_t i = 0; i < m_achievements.size(); ++i)
    {
        const int32_t number = static_cast<int32_t>(i) + 1;
        m_achievements[i].earned = std::find(earned.begin(), earned.end(), number) != earned.end() ? 1 : 0;
    }
    SetAchievementsAlpha(1.0f);
    LayOutAchievements();
    ShowAchievementSubPage(m_achievementSubPage);
    ActivateTab(kPageAchievements);
    Visible(m_achievementsSubstrate, true);
    Visible(m_actionButton, false);
    Visible(m_actionFrame, false);
    if (auto* label = dynamic_cast<CGUILabel*>(m_pageLabel))
    {
        label->SetText(m_achievementSubPage + 1);
    }
}

void CExtrasMenuExt::LayOutAchievements()
{
    if (!m_achievementPoints)
    {
        return;
    }
    const uint32_t pointCount = m_achievementPoints->GetCountPoints();
    bool warned = false;
    m_achievementLayoutPage = 0;
    for (size_t k = 0; k < m_achievements.size(); ++k)
    {
        SAchievementEntry& entry = m_achievements[k];
        const auto slot = static_cast<uint32_t>(k % kAchievementsPerSubPage);
        if (slot < pointCount)
        {
            const Vec3f point = m_achievementPoints->GetPoint(slot, false);
            for (CBaseGeometryObject* piece : entry.Pieces())
            {
                if (piece != nullptr)
                {
                    piece->SetPosition3D(point);
                    piece->SetScale(Vec3f(1.0f, 1.0f, 1.0f));
                }
            }
        }
        else if (!warned)
        {
            // The data gave fewer points than entries stand on a sub-page: those entries stay where they are.
            QOR_LOG_WARNING("", L"%ls: model %ls of %ls has %u points, %d are needed.", kWindowName,
                            kAchievementPoints, kPointFile, pointCount, kAchievementsPerSubPage);
            warned = true;
        }
        entry.subPage = m_achievementLayoutPage;
        if (slot == kAchievementsPerSubPage - 1)
        {
            ++m_achievementLayoutPage;
        }
    }
}

void CExtrasMenuExt::ApplyEntryAlpha(SAchievementEntry& entry, float alpha)
{
    const bool earned = entry.earned != 0;
    const float textAlpha = earned ? alpha : kUnearnedTextShare * alpha;
    const float modelAlpha = earned ? alpha : alpha / kUnearnedModelDivisor;
    Alpha(entry.title.get(), textAlpha);
    Alpha(entry.text.get(), textAlpha);
    for (CBaseObject* model : {static_cast<CBaseObject*>(entry.icon.get()), static_cast<CBaseObject*>(entry.line.get()),
                               static_cast<CBaseObject*>(entry.extraBelow.get()),
                               static_cast<CBaseObject*>(entry.extraAbove.get())})
    {
        Alpha(model, modelAlpha);
    }
}

void CExtrasMenuExt::SetAchievementsAlpha(float alpha)
{
    for (SAchievementEntry& entry : m_achievements)
    {
        ApplyEntryAlpha(entry, alpha);
    }
}

void CExtrasMenuExt::ShowAchievementSubPage(int32_t subPage)
{
    for (SAchievementEntry& entry : m_achievements)
    {
        Visible(entry.title.get(), false);
        Visible(entry.text.get(), false);
    }
    for (SAchievementEntry& entry : m_achievements)
    {
        if (entry.subPage == subPage)
        {
            Visible(entry.title.get(), true);
            Visible(entry.text.get(), true);
        }
    }
}

void CExtrasMenuExt::StepItem(std::vector<CGUIBaseObject*>& pictures, int32_t count, int32_t& index, bool forward)
{
    Visible(PictureAt(pictures, index), false);
    if (forward)
    {
        index = index + 1 > count ? 1 : index + 1;
    }
    else
    {
        index = index - 1 < 1 ? count : index - 1;
    }
    SetPageLabel(index, count);
    Visible(PictureAt(pictures, index), true);
}

void CExtrasMenuExt::StepCurrentPage(bool forward)
{
    static constexpr std::pair<int32_t, int32_t> kCounts[] = {{kPageWallpapers, kWallpaperCount},
                                                              {kPageConcept, kConceptCount},
                                                              {kPageVideo, kVideoCount},
                                                              {kPageMinigames, kMinigameCount},
                                                              {kPagePuzzles, kPuzzleCount}};
    for (const auto& [page, count] : kCounts)
    {
        if (page != m_page)
        {
            continue;
        }
        StepItem(*PagePictures(page), count, *PageIndex(page), forward);
        if (page == kPageWallpapers)
        {
            ShowWallpaperLogo();
        }
        else
        {
            ShowLockDisplay(page);
        }
        return;
    }
    if (m_page == kPageMusic)
    {
        StepTrack(forward);
    }
    else if (m_page == kPageAchievements)
    {
        if (forward)
        {
            m_achievementSubPage = m_achievementSubPage + 1 > kAchievementSubPages - 1 ? 0 : m_achievementSubPage + 1;
        }
        else
        {
            m_achievementSubPage = m_achievementSubPage - 1 < 0 ? kAchievementSubPages - 1 : m_achievementSubPage - 1;
        }
        ShowAchievementSubPage(m_achievementSubPage);
        LabelText(m_pageLabel, Format(L"%i", m_achievementSubPage + 1));
    }
    else if (m_page == kPageMachine)
    {
        StepMachineLevel(forward);
    }
}

void CExtrasMenuExt::AdvanceMachineLevel()
{
    m_machineLevel = m_machineLevel + 1 > kMachineLevelCount || m_machineLevel < 1 ? 1 : m_machineLevel + 1;
    SetPageLabel(m_machineLevel, kMachineLevelCount);
    SetMachinePicture();
}

void CExtrasMenuExt::UpdateIconFade(float dt)
{
    auto apply = [this](float first, float second) {
        if ((m_page == kPagePuzzles || m_page == kPageMachine) && !m_morphIcons.empty())
        {
            Alpha(m_morphIcons[0], first);
            if (m_morphIcons.size() > 1)
            {
                Alpha(m_morphIcons[1], second);
            }
        }
        if ((m_page == kPageBonusPart || m_page == kPageCollection) && m_crossFadePart >= 0 &&
            m_crossFadePart < static_cast<int32_t>(m_bonusParts.size()))
        {
            SBonusPart& part = m_bonusParts[static_cast<size_t>(m_crossFadePart)];
            if (!part.icons.empty())
            {
                Alpha(part.icons[0], first);
            }
            if (part.iconCount > 1)
            {
                Alpha(part.icons[1], second);
            }
        }
    };
    const bool firstHalf = m_iconFade < 1.0f;
    if (firstHalf)
    {
        m_iconFade += dt / kIconFadeSeconds;
        apply(1.0f - m_iconFade, m_iconFade);
    }
    // A step that lands exactly on 1 or on 2 counts as having reached it: otherwise the fade would stop there for
    // good.
    if ((m_iconFade > 1.0f || (!firstHalf && m_iconFade >= 1.0f)) && m_iconFade < 2.0f)
    {
        m_iconFade += dt / kIconFadeSeconds;
        apply(m_iconFade - 1.0f, 2.0f - m_iconFade);
    }
    if (m_iconFade >= 2.0f)
    {
        m_iconFade = 0.0f;
    }
}

} // namespace qorgame
