// The inventory strip: entries added from the logic's item tables with the counts of the saved inventory, removed
// when used up, rebuilt from the save, scrolled in pages of seven, and drawn with their count labels.

#include <algorithm>
#include <cmath>
#include <cwchar>
#include <vector>

#include "app/AppGlobals.h"
#include "core/DebugLog.h"
#include "gui/GUILabel.h"
#include "input/BaseInputGamepad.h"
#include "objects/ObjectInput.h"
#include "objects/ObjectRenderSystem.h"
#include "objects/StaticObject3D.h"
#include "play/BaseEpisod.h"
#include "play/Logic.h"
#include "render/BaseRenderSystem.h"
#include "saves/InfoPlayer.h"
#include "shell/GamePanel.h"
#include "shell/GamePanelCompanions.h"
#include "shell/GamePanelItemsShared.h"

namespace
{

constexpr int32_t kVisibleSlots = 7;

// A label of "%i/%i" turns red while the collection is incomplete; a plain count stays white.
const SRGBColor kCountWhite{1.0f, 1.0f, 1.0f, 1.0f};
const SRGBColor kCountRed{1.0f, 0.2078f, 0.2078f, 1.0f};

// Whether one of the logic's three item tables lists the name; without a logic, none does.
bool StripItemListed(const std::wstring& name)
{
    if (g_pCurrentLogic == nullptr)
    {
        return false;
    }
    return g_pCurrentLogic->m_PredmetsPush.count(name) != 0 || g_pCurrentLogic->m_PredmetsRegion.count(name) != 0 ||
           g_pCurrentLogic->m_PredmetsBack.count(name) != 0;
}

void StripRender2D(qorgame::CStaticObject3D* model, bool on)
{
    if (model != nullptr)
    {
        model->SetRender2D(on);
    }
}

// The count label's text and colour: "n/total" in red, or n in white.
void FormatCount(qorgame::CGUILabel* label, int32_t n, int32_t total, bool fraction)
{
    if (label == nullptr)
    {
        return;
    }
    std::wstring text;
    if (fraction)
    {
        text = std::to_wstring(n) + L"/" + std::to_wstring(total);
        label->SetColorText(kCountRed);
    }
    else
    {
        text = std::to_wstring(n);
        label->SetColorText(kCountWhite);
    }
    label->SetText(text.c_str());
}

void RenderLabelAt(qorgame::CGUILabel* label, const qorgame::Vec3f& pos, float alpha)
{
    if (label == nullptr)
    {
        return;
    }
    label->SetPosition3D(pos);
    label->SetAlpha(alpha);
    label->Render();
}

void RenderModelAt(qorgame::CStaticObject3D* model, const qorgame::Vec3f& pos, float alpha)
{
    model->SetPosition3D(pos);
    model->SetAlpha(alpha);
    model->Render();
}

} // namespace

namespace gamepanelitems
{

bool IsMode(const CGamePanel& panel, int32_t mode)
{
    return panel.m_eMode == mode;
}

CBaseEpisod* Episod(CGamePanel& panel)
{
    return dynamic_cast<CBaseEpisod*>(panel.m_pEpisode);
}

std::vector<qorgame::SPredmetSave>* SavedInventory()
{
    return &qorgame::GetCurrentPlayer().GetCurrentEpisode().Predmets;
}

int32_t SavedCount(const std::wstring& name)
{
    return qorgame::GetCurrentPlayer().GetPredmetCount(name);
}

qorgame::Vec3f SlotPosition(const CGamePanel& panel, int32_t slot)
{
    qorgame::Vec3f pos = panel.m_avBigSlotPos[0];
    pos.x += static_cast<float>(slot) * panel.m_fBigSlotStep;
    return pos;
}

bool PushModeOffers(const SPanelItem& item)
{
    return item.bFlag != 0 && item.nType == 0;
}

qorgame::Vec3f PushModeTarget(const CGamePanel& panel, int32_t index)
{
    qorgame::Vec3f pos = panel.m_vSmallRowLabelPos;
    if (!PushModeOffers(*panel.m_apItems[static_cast<size_t>(index)]))
    {
        return pos;
    }
    int32_t before = 0;
    for (int32_t j = 0; j < index; ++j)
    {
        before += PushModeOffers(*panel.m_apItems[static_cast<size_t>(j)]) ? 1 : 0;
    }
    pos.x += static_cast<float>(before) * panel.m_fBigSlotStep;
    return pos;
}

} // namespace gamepanelitems

using namespace gamepanelitems;

void CGamePanel::ScrollItems(int32_t first)
{
    m_nFirstVisible = IsMode(*this, kPanelModeMiniGamePush) ? 0 : first;
    for (int32_t i = 0; i < m_nItems; ++i)
    {
        SPanelItem& item = *m_apItems[static_cast<size_t>(i)];
        if (IsMode(*this, kPanelModeMiniGamePush))
        {
            item.vTarget = PushModeTarget(*this, i);
            item.vEnd = item.vTarget;
        }
        else
        {
            item.vTarget = SlotPosition(*this, i - m_nFirstVisible);
        }
    }
}

void CGamePanel::AddItem(const std::wstring& name, int32_t count, int32_t total, const std::wstring& start)
{
    if (m_nItems > kListSize - 1)
    {
        QOR_LOG_ERROR("", L"Too many items");
        return;
    }
    const bool fromMenu = start == L"p_menu" && m_pPredmetMenu != nullptr;
    const SPredmetPush* ordinary = nullptr;
    const SPredmetRegion* region = nullptr;
    const SPredmetBack* back = nullptr;
    if (g_pCurrentLogic != nullptr)
    {
        auto o = g_pCurrentLogic->m_PredmetsPush.find(name);
        ordinary = o != g_pCurrentLogic->m_PredmetsPush.end() ? &o->second : nullptr;
        auto r = g_pCurrentLogic->m_PredmetsRegion.find(name);
        region = r != g_pCurrentLogic->m_PredmetsRegion.end() ? &r->second : nullptr;
        auto b = g_pCurrentLogic->m_PredmetsBack.find(name);
        back = b != g_pCurrentLogic->m_PredmetsBack.end() ? &b->second : nullptr;
    }

    for (int32_t i = 0; i < m_nItems; ++i)
    {
        SPanelItem& item = *m_apItems[static_cast<size_t>(i)];
        if (item.sName != name)
        {
            continue;
        }
        const int32_t saved = SavedCount(name);
        if (count >= 1 && saved >= 2 && ordinary != nullptr)
        {
            if (item.eState != 0)
            {
                item.eState = 1;
            }
            if (fromMenu)
            {
                item.vStart = m_pPredmetMenu->GetItemPicturePosition(name);
                item.vPos = item.vStart;
                item.eState = 0;
                item.fFlight = 0.0f;
                GetItemPosition(name, true);
            }
            else
            {
                StripRender2D(item.pModel.get(), true);
            }
            if (IsMode(*this, kPanelModeMiniGamePush))
            {
                item.vTarget = PushModeTarget(*this, i);
                item.vEnd = item.vTarget;
            }
            item.nCount = saved;
            item.nShown = std::max(count, 1);
            if (total > 0)
            {
                item.nTotal = total;
            }
            if (item.nCount <= 1 && (item.nCount <= 0 || item.nTotal <= 1))
            {
                item.pCountLabel.reset();
            }
            else if (!item.pCountLabel && m_pCountPredmets != nullptr)
            {
                item.pCountLabel = std::make_unique<qorgame::CGUILabel>(*m_pCountPredmets);
            }
        }
        return;
    }

    // A name none of the three tables knows gets no entry.
    if (ordinary == nullptr && region == nullptr && back == nullptr)
    {
        return;
    }
    const int32_t m = m_nItems;
    SPanelItem& item = *m_apItems[static_cast<size_t>(m)];
    ++m_nItems;
    item.FreeModels();
    item.sName = name;
    item.sPlace.clear();
    item.nShown = 0;
    item.nCount = 0;
    item.nTotal = 0;
    item.fFlight = 0.0f;
    item.bMark = 0;
    item.fMarkTime = 0.0f;
    item.bToFind = 0;
    item.bPlaceLit = 0;
    item.pModel = std::make_unique<qorgame::CStaticObject3D>();
    if (ordinary != nullptr)
    {
        item.nType = 0;
        item.sText = ordinary->KeyTextPanel.m_NameText;
        item.bFlag = ordinary->MiniGamePush ? 1 : 0;
        if (ordinary->Model)
        {
            item.pModel->GetMesh() = *ordinary->Model;
        }
    }
    else if (region != nullptr)
    {
        item.nType = 1;
        item.sText = region->KeyTextPanel.m_NameText;
        item.bFlag = 0;
        item.sPlace = region->RegionName;
        if (region->Model)
        {
            item.pModel->GetMesh() = *region->Model;
        }
    }
    else
    {
        item.nType = 2;
        item.sText = back->KeyTextPanel.m_NameText;
        item.bFlag = 0;
        item.sPlace = back->BackName;
        if (back->Model)
        {
            item.pModel->GetMesh() = *back->Model;
        }
    }

    item.vTarget = SlotPosition(*this, m - m_nFirstVisible);
    item.vPos = item.vStart = item.vEnd = item.vTarget;
    if (m_nItems > kVisibleSlots)
    {
        ScrollItems(m_nItems - kVisibleSlots);
        item.vTarget = SlotPosition(*this, m - m_nFirstVisible);
    }
    item.eState = 1;
    if (fromMenu)
    {
        item.vStart = m_pPredmetMenu->GetItemPicturePosition(name);
        item.eState = 0;
    }
    else
    {
        StripRender2D(item.pModel.get(), true);
    }
    if (IsMode(*this, kPanelModeMiniGamePush))
    {
        item.vTarget = PushModeTarget(*this, m);
        item.vEnd = item.vTarget;
    }
    if (item.nType == 0)
    {
        item.nCount = SavedCount(name);
        item.nShown = std::max(count, 1);
        item.nTotal = std::max(total, 0);
        if ((item.nCount > 1 || (item.nCount > 0 && item.nTotal > 1)) && m_pCountPredmets != nullptr)
        {
            item.pCountLabel = std::make_unique<qorgame::CGUILabel>(*m_pCountPredmets);
        }
    }
    item.vPos = item.vStart;

    if (CBaseEpisod* episode = Episod(*this))
    {
        // A region entry's place needs no preparing: the episode keeps nothing for it. A scene of a scene entry
        // forgets its pointer picking so it starts clean when the entry opens it.
        if (item.nType == 2)
        {
            episode->ResetLevelInput(item.sPlace);
        }
    }
}

void CGamePanel::RemoveItem(const std::wstring& name, int32_t count)
{
    std::vector<qorgame::SPredmetSave>& saved = *SavedInventory();
    bool first = true;
    for (auto it = saved.begin(); it != saved.end();)
    {
        if (it->Name != name)
        {
            ++it;
            continue;
        }
        if (first && count >= 1 && count < it->Count)
        {
            it->Count -= count;
            ++it;
        }
        else
        {
            it = saved.erase(it);
        }
        first = false;
    }

    if (!m_sHeldName.empty() && m_sHeldName == name)
    {
        ReturnHeldItem(2);
    }

    const bool owned = qorgame::GetCurrentPlayer().HasPredmet(name);
    for (int32_t i = 0; i < m_nItems; ++i)
    {
        SPanelItem& item = *m_apItems[static_cast<size_t>(i)];
        if (item.sName != name)
        {
            continue;
        }
        if (owned)
        {
            item.nCount = SavedCount(name);
        }
        else if (item.eState != 2 && item.eState != 3)
        {
            // An entry already on its way out keeps its sinking; a second removal must not start it again.
            item.eState = 2;
            item.fFlight = 0.0f;
        }
    }

    bool pushGone = false;
    for (int32_t i = 0; i < std::clamp(m_nHpush, 0, kListSize); ++i)
    {
        SPanelItem& item = *m_apHpush[static_cast<size_t>(i)];
        if (item.sName == name)
        {
            item.eState = 3;
            pushGone = true;
        }
    }
    if (pushGone)
    {
        RunEndOfPushListChecks(*this);
    }

    for (int32_t i = 0; i < std::clamp(m_nHog2Push, 0, kListSize); ++i)
    {
        SPanelItem& item = *m_apHog2Push[static_cast<size_t>(i)];
        if (item.sName == name && item.eState != 2 && item.eState != 3)
        {
            item.eState = 2;
            item.fFlight = 0.0f;
        }
    }
}

void CGamePanel::RebuildItems(int32_t kind, const std::wstring& name, int32_t count, int32_t total,
                              const std::wstring& start, int32_t, bool skip)
{
    if (kind == 2)
    {
        if (!skip)
        {
            AddItem(name, count, total, start);
        }
        return;
    }
    if (kind != 0 && kind != 1)
    {
        return;
    }
    m_nItems = 0;
    m_nFirstVisible = 0;
    if (!skip)
    {
        // A copy: adding reads the saved counts, and a broken save must not be walked while it changes.
        const std::vector<qorgame::SPredmetSave> records = *SavedInventory();
        for (const qorgame::SPredmetSave& record : records)
        {
            // An item no list of the game part knows (an older data set's, an edited profile's) gets no entry; it
            // stays in the saved inventory, in case a later data set lists it again.
            if (g_pCurrentLogic != nullptr && !StripItemListed(record.Name))
            {
                QOR_LOG_WARNING("",
                                L"CGamePanel::RebuildItems. Saved item %ls is in no item list, kept in the save "
                                L"without an entry on the strip",
                                record.Name.c_str());
                continue;
            }
            AddItem(record.Name, record.Count, record.Total, L"start");
        }
    }
    m_nFirstVisible = kind == 0 ? std::max(0, m_nItems - kVisibleSlots) : 0;
    ScrollItems(m_nFirstVisible);
    for (int32_t i = 0; i < m_nItems; ++i)
    {
        SPanelItem& item = *m_apItems[static_cast<size_t>(i)];
        item.vStart = item.vEnd = item.vPos = item.vTarget;
        item.eState = 1;
    }
}

bool CGamePanel::HasItem(const std::wstring& name)
{
    const auto has = [&name](const std::array<std::unique_ptr<SPanelItem>, kListSize>& list, int32_t n)
    {
        for (int32_t i = 0; i < std::clamp(n, 0, kListSize); ++i)
        {
            if (list[static_cast<size_t>(i)]->sName == name)
            {
                return true;
            }
        }
        return false;
    };
    return has(m_apItems, m_nItems) || has(m_apHpush, m_nHpush) || has(m_apHog2Push, m_nHog2Push);
}

qorgame::Vec3f CGamePanel::GetItemPosition(const std::wstring& name, bool scroll)
{
    for (int32_t i = 0; i < m_nItems; ++i)
    {
        if (m_apItems[static_cast<size_t>(i)]->sName != name)
        {
            continue;
        }
        if (IsMode(*this, kPanelModeMiniGamePush))
        {
            // The push mode's row does not page: the entry is where that row stands it.
            qorgame::Vec3f pos = m_apItems[static_cast<size_t>(i)]->vTarget;
            pos.z -= GetPanelBottomOffset();
            return pos;
        }
        if (scroll)
        {
            if (i < m_nFirstVisible)
            {
                ScrollItems(i);
            }
            else if (m_nFirstVisible < i - (kVisibleSlots - 1))
            {
                ScrollItems(i - (kVisibleSlots - 1));
            }
        }
        qorgame::Vec3f pos = SlotPosition(*this, i - m_nFirstVisible);
        pos.z -= GetPanelBottomOffset();
        return pos;
    }
    for (int32_t i = 0; i < std::clamp(m_nHpush, 0, kListSize); ++i)
    {
        if (m_apHpush[static_cast<size_t>(i)]->sName == name)
        {
            qorgame::Vec3f pos = m_apHpush[static_cast<size_t>(i)]->vTarget;
            pos.z -= GetPanelBottomOffset();
            return pos;
        }
    }
    return qorgame::Vec3f();
}

float ItemWindowAlpha(const CGamePanel& panel, float x)
{
    const float left =
        panel.m_eMode == kPanelModeMiniGamePush ? panel.m_vSmallRowLabelPos.x : panel.m_avBigSlotPos[0].x;
    const float right = panel.m_avBigSlotPos[0].x + 6.0f * panel.m_fBigSlotStep;
    float d = 0.0f;
    if (x < left)
    {
        d = left - x;
    }
    else if (x > right)
    {
        d = x - right;
    }
    return std::max(0.0f, 1.0f - d / 40.0f);
}

void CGamePanel::FitPushCaption()
{
    qorgame::CGUILabel* label = m_pTextMiniGamePush;
    if (label == nullptr)
    {
        return;
    }
    // The gap between the last offered slot's edge and the caption, and the least width of its rectangle (a row of
    // offered items that reaches Reset leaves no room; the rectangle still stays one).
    constexpr float kGap = 10.0f;
    constexpr float kLeastWidth = 1.0f;
    qormath::Rect2<float> rect = m_rPushCaptionForm;
    const qormath::Rect2<float> current = label->GetTextRect(qorgame::kCoordUnits3D, 0);
    if (IsMode(*this, kPanelModeMiniGamePush))
    {
        bool offered = false;
        float itemsRight = 0.0f;
        for (int32_t i = 0; i < m_nItems; ++i)
        {
            const SPanelItem& item = *m_apItems[static_cast<size_t>(i)];
            if (!item.pModel || item.bFlag == 0 || item.nType != 0 || item.eState == 3 ||
                ItemWindowAlpha(*this, item.vTarget.x) <= 0.0f)
            {
                continue;
            }
            const float right = item.vTarget.x + 0.5f * m_fBigSlotStep;
            itemsRight = offered ? std::max(itemsRight, right) : right;
            offered = true;
        }
        // The label's own units against the panel's, from where its rectangle stands now.
        const qormath::Rect2<float> placed = label->GetTextRect(qorgame::kCoordUnits3D, 1);
        const float scale =
            current.right != current.left ? (placed.right - placed.left) / (current.right - current.left) : 0.0f;
        if (offered && scale > 0.0f)
        {
            const float left = current.left + (itemsRight + kGap - placed.left) / scale;
            // Never under an offered item: the caption wraps and shrinks in what is left right of the last one.
            rect.left = std::min(std::max(rect.left, left), rect.right - kLeastWidth);
        }
    }
    // The caption is never drawn smaller than kLeastLinePixels a line on screen (at 800 x 600 the form's least scale
    // drew a long caption beside four offered items in three lines of about 6 pixels, where its own size gives 14):
    // the least scale is the form's, raised to that line at this window's pixels a unit. The font's line at its own
    // size is measured once.
    constexpr float kLeastLinePixels = 9.5f;
    const qorgame::SInitInfoText& info = label->GetInfoText();
    qorcore::CFont& font = label->GetFont();
    if (m_fPushCaptionLine <= 0.0f)
    {
        const float scaleX = font.GetScaleX();
        const float scaleY = font.GetScaleY();
        font.SetScaleX(1.0f);
        font.SetScaleY(1.0f);
        float width = 0.0f;
        font.GetCharLength(label->GetTypeTextRender(false), qorgame::kCoordUnits3D, L'H', width, m_fPushCaptionLine);
        font.SetScaleX(scaleX);
        font.SetScaleY(scaleY);
    }
    float least = info.m_fMinScale;
    qorcore::CBaseRenderSystem* rs = qorgame::GetObjectRenderSystem();
    const float modeWidth = rs != nullptr ? static_cast<float>(rs->GetModeWidth()) : 0.0f;
    if (modeWidth > 0.0f && FovX > 0.0f && m_fPushCaptionLine > 0.0f)
    {
        least = std::min(std::max(least, kLeastLinePixels / (m_fPushCaptionLine * modeWidth / FovX)), 1.0f);
    }
    // The text the label holds is the caption's whole text unless it is still the shortened copy set here.
    const std::wstring held = label->GetText();
    const bool unchanged = !m_sPushCaptionShown.empty() && held == m_sPushCaptionShown;
    const std::wstring whole = unchanged ? m_sPushCaptionWhole : held;
    if (std::fabs(rect.left - current.left) < 0.01f && std::fabs(rect.right - current.right) < 0.01f &&
        (unchanged || held.empty()) && least == m_fPushCaptionLeast)
    {
        return;
    }
    label->SetTextRect(rect);
    label->SetTextScale(info.m_iTypeScale, info.m_fMaxScale, least);
    // Wrapped at that size, the caption keeps as many of its words as its rectangle holds, then "...".
    std::wstring shown = whole;
    label->SetText(shown.c_str());
    const float room = std::fabs(rect.bottom - rect.top);
    const auto overflows = [&]()
    {
        float w = 0.0f;
        float h = 0.0f;
        return label->GetTextLenght(qorgame::kCoordUnits3D, w, h) && h > room + 0.5f;
    };
    std::wstring kept = whole;
    while (overflows())
    {
        const size_t space = kept.find_last_of(L' ');
        if (space == std::wstring::npos || space == 0)
        {
            break;
        }
        kept = kept.substr(0, kept.find_last_not_of(L" ,;:.", space) + 1);
        shown = kept + L"...";
        label->SetText(shown.c_str());
    }
    m_sPushCaptionWhole = whole;
    m_sPushCaptionShown = shown;
    m_fPushCaptionLeast = least;
}

void CGamePanel::RenderItems()
{
    const bool pushMode = IsMode(*this, kPanelModeMiniGamePush);
    for (int32_t i = 0; i < m_nItems; ++i)
    {
        SPanelItem& item = *m_apItems[static_cast<size_t>(i)];
        if (!item.pModel || item.eState == 4 || item.eState == 2 || item.eState == 3)
        {
            continue;
        }
        if (pushMode && (item.bFlag == 0 || item.nType != 0))
        {
            continue;
        }
        const bool flying = item.eState == 0;
        if (flying && !(item.nShown > 0 && item.nShown < item.nCount))
        {
            continue;
        }
        const float alphaPos = ItemWindowAlpha(*this, item.vPos.x);
        const float alphaEnd = ItemWindowAlpha(*this, item.vEnd.x);
        qorgame::Vec3f drawn;
        float alpha = alphaPos;
        if (!flying)
        {
            drawn = item.vPos;
            drawn.z += m_fSlideY;
            RenderModelAt(item.pModel.get(), drawn, alphaPos);
        }
        else if (item.nCount - item.nShown > 0 && item.pCountLabel)
        {
            drawn = item.vEnd;
            drawn.z += m_fSlideY;
            alpha = alphaEnd;
            RenderModelAt(item.pModel.get(), drawn, alphaEnd);
        }

        qorgame::Vec3f labelPos = item.vEnd;
        labelPos.y += 1.0f;
        labelPos.z += m_fSlideY;
        if (flying)
        {
            const int32_t n = item.nCount - item.nShown;
            if (n > 0 && item.pCountLabel)
            {
                FormatCount(item.pCountLabel.get(), n, item.nTotal, item.nTotal >= 2);
                RenderLabelAt(item.pCountLabel.get(), labelPos, alphaEnd);
            }
        }
        else if ((item.nCount > 1 || item.nTotal > 1) && item.pCountLabel)
        {
            FormatCount(item.pCountLabel.get(), item.nCount, item.nTotal, item.nTotal > 1 && item.nCount < item.nTotal);
            RenderLabelAt(item.pCountLabel.get(), labelPos, alphaPos);
        }

        if (item.nType != 0 && !item.sPlace.empty())
        {
            const bool sparkle = item.bPlaceLit != 0 && PlaceSparkleOn();
            qorgame::CGUIBaseObject* picture = sparkle ? item.pPlacePictureLit.get() : item.pPlacePicture.get();
            if (picture != nullptr)
            {
                picture->SetPosition3D(drawn);
                picture->SetAlpha(alpha);
                picture->Render();
            }
        }
    }
}

void CGamePanel::RenderMovingItems()
{
    CBaseEpisod* episode = Episod(*this);
    if (episode != nullptr)
    {
        const int32_t state = episode->GetState();
        if (state != 1 && (state < 15 || state > 18))
        {
            return;
        }
    }
    if (IsMode(*this, kPanelModeHpush) || IsMode(*this, kPanelModeHpushForm))
    {
        RenderMovingHpushItems();
        return;
    }
    if (IsMode(*this, kPanelModeHog2))
    {
        RenderMovingHog2Items();
        return;
    }
    const bool pushMode = IsMode(*this, kPanelModeMiniGamePush);
    qorcore::CBaseInputGamepad* pad = qorcore::CGlobalGamepadGetInstance();
    qorcore::CBaseInputMouse* mouse = qorgame::GetObjectMouse();
    const bool padActive = pad != nullptr && pad->IsActive();
    const bool touch = mouse != nullptr && mouse->IsActiveTouch();
    for (int32_t i = 0; i < m_nItems; ++i)
    {
        SPanelItem& item = *m_apItems[static_cast<size_t>(i)];
        if (!item.pModel || (pushMode && (item.bFlag == 0 || item.nType != 0)))
        {
            continue;
        }
        if (item.eState == 4 && (touch || padActive))
        {
            qorgame::Vec3f pos = pushMode ? item.vTarget : SlotPosition(*this, i - m_nFirstVisible);
            pos.z += 20.0f;
            pos.y = 249.0f;
            const float alpha = ItemWindowAlpha(*this, pos.x);
            m_vHeldPos = pos;
            item.pModel->SetScale(1.2f, 1.0f, 1.2f);
            RenderModelAt(item.pModel.get(), pos, alpha);
            item.pModel->RenderAsOverlay((0.4f * std::sin(m_fCursorPhase) + 0.4f) * alpha);
            item.pModel->SetScale(1.0f, 1.0f, 1.0f);
            if ((item.nCount > 1 || item.nTotal > 1) && item.pCountLabel)
            {
                FormatCount(item.pCountLabel.get(), item.nCount, item.nTotal,
                            item.nTotal > 1 && item.nCount < item.nTotal);
                RenderLabelAt(item.pCountLabel.get(), qorgame::Vec3f(pos.x, 250.0f, pos.z), alpha);
            }
            continue;
        }
        if (item.eState != 0)
        {
            continue;
        }
        qorgame::Vec3f pos = item.vPos;
        pos.z += item.fFlight * m_fSlideY;
        RenderModelAt(item.pModel.get(), pos, 1.0f);
        if (item.nCount >= item.nShown && (item.nShown > 1 || (item.nShown > 0 && item.nTotal > 1)) && item.pCountLabel)
        {
            FormatCount(item.pCountLabel.get(), item.nShown, item.nTotal, item.nTotal > 1 && item.nShown < item.nTotal);
            RenderLabelAt(item.pCountLabel.get(), qorgame::Vec3f(pos.x, pos.y + 1.0f, pos.z), 1.0f);
        }
    }
}
