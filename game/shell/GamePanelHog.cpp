// The hidden-object lists: the named lines of a "complex" hidden-object scene (or its title with a found counter),
// the found reports that take objects off the lines, the short flight that crosses a found line out, the line
// labels, the quick-finish achievement and the drawing of the push lists.

#include <algorithm>
#include <cmath>
#include <cwchar>

#include "core/DebugLog.h"
#include "gui/GUILabel.h"
#include "logic/LogicGlobals.h"
#include "objects/StaticObject3D.h"
#include "play/BaseEpisod.h"
#include "saves/InfoPlayer.h"
#include "shell/Game.h"
#include "shell/GamePanel.h"
#include "shell/GamePanelFrame.h"
#include "shell/GamePanelItemsShared.h"
#include "text/TextManager.h"

using namespace gamepanelframe;

namespace
{

constexpr float kPulseTime = 0.5f;
constexpr float kStrikeTime = 0.5f;
constexpr float kFadeTime = 1.5f;
constexpr float kQuickFinish = 120.0f;
constexpr int32_t kQuickFinishAchievement = 18;
constexpr float kHogPi = 3.14159265358979f;
// The stroke model's length along its x axis.
constexpr float kStrokeLength = 128.0f;

std::wstring TwoDigits(int32_t n)
{
    wchar_t text[16];
    std::swprintf(text, 16, L"_%.2d", n);
    return text;
}

// The name alone, or with the count of objects left when two or more remain.
std::wstring LineText(const std::wstring& name, size_t keys)
{
    return keys < 2 ? name : name + L" (" + std::to_wstring(keys) + L")";
}

void SetLabelText(qorgame::CGUILabel* label, const std::wstring& text)
{
    if (label != nullptr)
    {
        label->SetText(text.c_str());
    }
}

void SetOpacity(qorgame::CBaseGeometryObject* object, float alpha)
{
    if (object != nullptr)
    {
        object->SetAlpha(alpha);
    }
}

// Where a label's text stands, in panel units at its current place: the text's own extent, laid inside the label's
// text rectangle as its orientation lays the text out (the rectangle is far wider than a short name).
struct STextBox
{
    float left = 0.0f;
    float bottom = 0.0f;
    float width = 0.0f;
    float height = 0.0f;
};

STextBox LabelTextBox(qorgame::CGUILabel& label)
{
    STextBox box;
    label.GetTextLenght(qorgame::kCoordUnits3D, box.width, box.height);
    const qormath::Rect2<float> rect = label.GetTextRect(qorgame::kCoordUnits3D, 2);
    const float low = std::min(rect.top, rect.bottom);
    const float high = std::max(rect.top, rect.bottom);
    const uint32_t orientation = label.GetOrientationText();
    if ((orientation & qorgame::kTextHCenter) != 0)
    {
        box.left = (rect.left + rect.right - box.width) / 2.0f;
    }
    else if ((orientation & qorgame::kTextRight) != 0)
    {
        box.left = rect.right - box.width;
    }
    else
    {
        box.left = rect.left;
    }
    if ((orientation & qorgame::kTextVCenter) != 0)
    {
        box.bottom = (low + high - box.height) / 2.0f;
    }
    else if ((orientation & qorgame::kTextBottom) != 0)
    {
        box.bottom = low;
    }
    else
    {
        box.bottom = high - box.height;
    }
    return box;
}

} // namespace

bool CGamePanel::IsHogObjectFound(const std::wstring& name)
{
    return !name.empty() &&
           qorgame::GetCurrentPlayer().GetCurrentEpisode().LogicInfo.GetValue(L"find", L"was_find_" + name) == 1;
}

void CGamePanel::SetHogList(const std::wstring& name)
{
    if (name.empty())
    {
        return;
    }
    std::vector<SHogListLine> groups;
    if (CBaseEpisod* episode = Episod(m_pEpisode))
    {
        episode->BuildHogList(groups, name);
    }
    if (groups.empty())
    {
        // The panel stays as it was, its list name included, so found reports still reach the shown list.
        QOR_LOG_ERROR("", L"Invalid complex object hog %ls", name.c_str());
        return;
    }
    m_sHogListName = name;
    m_vecHogGroups = groups;
    if (m_eMode != 1 && m_eMode != 10)
    {
        return;
    }
    int32_t found = 0;
    for (const SHogListLine& group : groups)
    {
        if (group.iLine != 0)
        {
            found += static_cast<int32_t>(group.vWaiting.size());
        }
    }
    if (m_eMode == 10)
    {
        const wchar_t* title = qorgame::CGlobalTextManagerGetInstance()->GetText(L"k_game_text", m_sHogSameName);
        wchar_t count[64];
        std::swprintf(count, 64, L"%i / %i", found, qorgame::HogItemCount);
        SetLabelText(m_pTextMiniGame, std::wstring(title != nullptr ? title : L"") + L"\n" + count);
    }
    else
    {
        m_nHogFound = found;
        UpdateHogListCountText();
    }
    if (found == 0)
    {
        m_bFastHogRun = 1;
        m_fHogListTime = 0.0f;
    }
    for (size_t i = 0; i < m_vecHogLines.size(); ++i)
    {
        SHogLine& line = m_vecHogLines[i];
        line.bDone = 1;
        line.sName.clear();
        // A line without a group has nothing to find: the previous list's objects must not stay listed on it.
        line.vecKeys.clear();
        line.sObjectName.clear();
        SetLabelText(line.pLabel.get(), std::wstring());
        for (const SHogListLine& group : groups)
        {
            if (group.iLine != static_cast<int32_t>(i) + 1 || group.vActive.empty())
            {
                continue;
            }
            line.sObjectName = L"thk_" + name;
            const SRGBColor* colour = &m_cHogLineColourOff;
            if (m_eMode == 10)
            {
                line.sObjectName += TwoDigits(group.vActive.front());
                colour = IsHogObjectFound(line.sObjectName) ? &m_cHogLineColour : &m_cHogLineColourOff;
            }
            else
            {
                for (int32_t n : group.vActive)
                {
                    line.sObjectName = L"thk_" + name + TwoDigits(n);
                    if (IsHogObjectFound(line.sObjectName))
                    {
                        colour = &m_cHogLineColour;
                        break;
                    }
                }
            }
            if (line.pLabel)
            {
                line.pLabel->SetColorText(*colour);
            }
            line.sName = group.strName;
            line.bDone = 0;
            line.vecKeys = group.vActive;
            line.fAlpha = group.fLineState;
            SetLabelText(line.pLabel.get(), LineText(line.sName, line.vecKeys.size()));
        }
    }
}

bool CGamePanel::IsHogKeyListed(int32_t key)
{
    return std::any_of(m_vecHogLines.begin(), m_vecHogLines.end(), [key](const SHogLine& line) {
        return std::find(line.vecKeys.begin(), line.vecKeys.end(), key) != line.vecKeys.end();
    });
}

bool CGamePanel::OnHogObjectFound(const std::wstring& listName, int32_t key, int32_t value,
                                  qorgame::CBaseObject* found)
{
    if (listName != m_sHogListName)
    {
        return false;
    }
    for (size_t i = 0; i < m_vecHogLines.size(); ++i)
    {
        SHogLine& line = m_vecHogLines[i];
        auto at = std::find(line.vecKeys.begin(), line.vecKeys.end(), key);
        if (at == line.vecKeys.end())
        {
            continue;
        }
        line.vecKeys.erase(at);
        if (line.vecKeys.empty())
        {
            // The last object: the text stays and the found flight crosses it out.
            line.bDone = 1;
        }
        else
        {
            SetLabelText(line.pLabel.get(), LineText(line.sName, line.vecKeys.size()));
        }
        StartFoundFlight(static_cast<int32_t>(i), found, value);
        return true;
    }
    return false;
}

void CGamePanel::ClearFoundFlights()
{
    m_vecFoundFlights.clear();
}

void CGamePanel::CheckFastHogAchievement()
{
    if (m_bFastHogRun != 0 && m_fHogListTime < kQuickFinish && g_pGame != nullptr)
    {
        g_pGame->AddAchievement(kQuickFinishAchievement);
    }
    m_fHogListTime = 0.0f;
    m_bFastHogRun = 0;
}

void CGamePanel::RebuildHogLabels()
{
    // The load's own step: the labels are cloned anew, one per game-wide line, and placed at the data's points.
    LoadHogLines();
    // The new labels take the current screen's place at once, as a screen change gives the loaded ones; otherwise
    // they would stand at their design places until the next one.
    for (SHogLine& line : m_vecHogLines)
    {
        AnchorToScreenBottom(line.pLabel.get(), 0.0f);
    }
    AnchorToScreenBottom(m_pHogNameExtra.get(), 0.0f);
    BuildSlideList();
    ReInitOnChangeActiveTouch();
}

void CGamePanel::StartFoundFlight(int32_t line, qorgame::CBaseObject* found, int32_t value)
{
    if (line < 0 || static_cast<size_t>(line) >= m_vecHogLines.size())
    {
        return;
    }
    const SHogLine& record = m_vecHogLines[static_cast<size_t>(line)];
    SFoundFlight flight;
    flight.eState = 0;
    flight.fTime = 0.0f;
    flight.fDuration = kPulseTime;
    const int32_t top = m_vecModeStack.empty() ? -1 : m_vecModeStack.back();
    flight.bFollow = top == 1 || top == 2 ? 0 : 1;
    if (record.pLabel)
    {
        const qorgame::Vec3f saved = record.pLabel->GetSavePos();
        flight.vPos = qorgame::Vec3f(saved.x, saved.y, saved.z + m_fSlideY);
    }
    flight.sName = record.sName;
    flight.nValue = value;
    if (auto* model = dynamic_cast<qorgame::CStaticObject3D*>(found))
    {
        flight.pCopy = std::make_shared<qorgame::CStaticObject3D>(*model);
    }
    m_vecFoundFlights.push_back(std::move(flight));
}

void CGamePanel::UpdateFoundFlights(float dt)
{
    for (auto it = m_vecFoundFlights.begin(); it != m_vecFoundFlights.end();)
    {
        SFoundFlight& flight = *it;
        switch (flight.eState)
        {
        case 0:
            flight.fTime += dt;
            if (flight.fTime > flight.fDuration)
            {
                flight.eState = 1;
                flight.fTime = 0.0f;
                flight.fDuration = kStrikeTime;
            }
            break;
        case 1:
            flight.fTime += dt;
            if (flight.fTime >= flight.fDuration)
            {
                flight.eState = 2;
                flight.fTime = 0.0f;
                flight.fDuration = kFadeTime;
            }
            break;
        case 2:
            flight.fTime += dt;
            if (flight.fTime >= flight.fDuration)
            {
                flight.fTime = flight.fDuration;
                flight.eState = 3;
            }
            break;
        default:
            it = m_vecFoundFlights.erase(it);
            continue;
        }
        ++it;
    }
}

void CGamePanel::RenderFoundFlights()
{
    if (!m_pHogNameExtra)
    {
        return;
    }
    qorgame::CGUILabel* name = m_pHogNameExtra.get();
    const bool hogMode = m_eMode == 1;
    for (const SFoundFlight& flight : m_vecFoundFlights)
    {
        const float a = m_nFoundHighlight != 0 && flight.nValue == m_nFoundHighlight ? m_fFoundHighlightAlpha : 1.0f;
        const float phase = flight.fDuration > 0.0f ? flight.fTime / flight.fDuration : 1.0f;
        qorgame::CStaticObject3D* copy = flight.pCopy.get();
        if (flight.eState == 0)
        {
            if (hogMode)
            {
                SetLabelText(name, flight.sName);
                name->SetPosition3D(flight.vPos);
                name->SetAlpha(a);
                name->Render();
            }
            if (copy != nullptr && flight.bFollow != 0)
            {
                const float grow = 1.0f + 0.25f * std::sin(kHogPi * phase);
                const qorgame::Vec3f scale = copy->GetScale();
                copy->SetScale(scale.x * grow, scale.y, scale.z * grow);
                copy->SetAlpha(a);
                copy->Render();
                copy->SetScale(scale);
            }
            continue;
        }
        if (flight.eState != 1 && flight.eState != 2)
        {
            continue;
        }
        SetLabelText(name, flight.sName);
        name->SetPosition3D(flight.vPos);
        name->SetAlpha(a);
        float first = 1.0f;
        float second = 1.0f;
        if (flight.eState == 1)
        {
            if (copy != nullptr)
            {
                copy->SetAlpha(a);
                copy->Render();
                copy->RenderAsOverlay(0.5f * std::sin(kHogPi * phase) * a);
            }
            SetOpacity(m_pLine.get(), 1.0f);
            first = std::min(1.0f, 2.0f * phase);
            second = std::max(0.0f, 2.0f * (flight.fTime - flight.fDuration / 2.0f) / flight.fDuration);
        }
        else
        {
            const float fade = (flight.fDuration - flight.fTime) / flight.fDuration * a;
            if (copy != nullptr)
            {
                copy->SetAlpha(fade);
                copy->Render();
            }
            name->SetAlpha(fade);
            SetOpacity(m_pLine.get(), fade);
        }
        if (!hogMode)
        {
            continue;
        }
        name->Render();
        if (!m_pLine)
        {
            continue;
        }
        const STextBox box = LabelTextBox(*name);
        const float w = box.width;
        const float h = box.height;
        const float x0 = box.left;
        const float z0 = box.bottom;
        const float length = std::hypot(w, h);
        // Two strokes along the box's diagonals: top left to bottom right, then top right to bottom left.
        const struct
        {
            float x, z, dx, dz, progress;
        } strokes[] = {{x0, z0 + h, w, -h, first}, {x0 + w, z0 + h, -w, -h, second}};
        const qorgame::Vec3f home = m_pLine->GetPosition3D();
        for (const auto& stroke : strokes)
        {
            m_pLine->SetPosition3D(qorgame::Vec3f(stroke.x, home.y, stroke.z));
            m_pLine->SetAngleAxisY(std::atan2(stroke.dz, stroke.dx));
            m_pLine->SetScale(length * stroke.progress / kStrokeLength, 1.0f, 0.5f);
            m_pLine->Render();
        }
        m_pLine->SetAngleAxisY(0.0f);
        m_pLine->SetScale(1.0f, 1.0f, 1.0f);
        m_pLine->SetPosition3D(home);
    }
}

void CGamePanel::UpdateHogLineColours(float dt)
{
    if (m_eMode != 1 && m_eMode != 5 && m_eMode != 10)
    {
        return;
    }
    for (SHogLine& line : m_vecHogLines)
    {
        line.fAlpha = std::min(1.0f, line.fAlpha + dt);
        if (!line.pLabel)
        {
            continue;
        }
        line.pLabel->SetColorText(IsHogObjectFound(line.sObjectName) ? m_cHogLineColour : m_cHogLineColourOff);
        // A line filled later starts below zero and waits before it fades in.
        line.pLabel->SetAlpha(std::max(0.0f, line.fAlpha));
    }
}

void CGamePanel::RunDeleteHpushActions()
{
    for (int32_t i = 0; i < std::clamp(m_nHpush, 0, kListSize); ++i)
    {
        gamepanelitems::PlainRun(*this, L"del_hpush_" + m_apHpush[static_cast<size_t>(i)]->sName);
    }
}

qorgame::Vec3f CGamePanel::GetFirstHogLinePosition()
{
    if (m_vecHogLines.empty() || !m_vecHogLines.front().pLabel)
    {
        return qorgame::Vec3f();
    }
    return m_vecHogLines.front().pLabel->GetPosition3D();
}

qorgame::Vec3f CGamePanel::GetFirstOpenHogLinePosition()
{
    for (const SHogLine& line : m_vecHogLines)
    {
        if (line.pLabel && !line.sObjectName.empty() && !IsHogObjectFound(line.sObjectName))
        {
            return line.pLabel->GetPosition3D();
        }
    }
    return qorgame::Vec3f();
}

// --- Push-list drawing.

namespace
{

void DrawAt(qorgame::CStaticObject3D* model, const qorgame::Vec3f& at, float alpha)
{
    if (model == nullptr)
    {
        return;
    }
    model->SetPosition3D(at);
    model->SetAlpha(alpha);
    model->Render();
}

qorgame::Vec3f Raised(qorgame::Vec3f at, float dz)
{
    at.z += dz;
    return at;
}

} // namespace

void CGamePanel::RenderHpushItems()
{
    const bool touch = IsTouch();
    for (int32_t i = 0; i < std::clamp(m_nHpush, 0, kListSize); ++i)
    {
        SPanelItem& item = *m_apHpush[static_cast<size_t>(i)];
        if (item.bToFind != 0)
        {
            const float alpha = item.eState == 0 ? 1.0f - item.fFlight : 1.0f;
            DrawAt(item.pForm.get(), Raised(item.vEnd, m_fSlideY), alpha);
        }
        if (item.eState != 1)
        {
            continue;
        }
        // The strip's update marks the entry under the pointer.
        const bool pointed = item.bMark != 0;
        qorgame::CStaticObject3D* model = !pointed || touch ? item.pSmall.get() : item.pModel.get();
        DrawAt(model, Raised(item.vPos, m_fSlideY), 1.0f);
    }
}

void CGamePanel::RenderHog2Items()
{
    for (int32_t i = 0; i < std::clamp(m_nHog2Push, 0, kListSize); ++i)
    {
        SPanelItem& item = *m_apHog2Push[static_cast<size_t>(i)];
        if (item.eState == 1)
        {
            DrawAt(item.pModel.get(), Raised(item.vPos, m_fSlideY), 1.0f);
        }
    }
}

// A flying entry comes down with the panel's offset as it lands; a held one shows in its slot when the pointer cannot
// carry it (touch, and for the push list the gamepad as well).
static void RenderMovingList(CGamePanel& panel, std::array<std::unique_ptr<SPanelItem>, CGamePanel::kListSize>& list,
                             int32_t count, bool padCarries)
{
    const bool slotHeld = IsTouch() || (padCarries && IsGamepad());
    for (int32_t i = 0; i < std::clamp(count, 0, CGamePanel::kListSize); ++i)
    {
        SPanelItem& item = *list[static_cast<size_t>(i)];
        if (!item.pModel)
        {
            continue;
        }
        if (item.eState == 0)
        {
            DrawAt(item.pModel.get(), Raised(item.vPos, item.fFlight * panel.m_fSlideY), 1.0f);
        }
        else if (item.eState == 4 && slotHeld)
        {
            qorgame::Vec3f at = Raised(item.vPos, 20.0f);
            at.y = 249.0f;
            item.pModel->SetScale(1.2f, 1.0f, 1.2f);
            DrawAt(item.pModel.get(), at, 1.0f);
            item.pModel->RenderAsOverlay(0.4f * std::sin(panel.m_fCursorPhase) + 0.4f);
            item.pModel->SetScale(1.0f, 1.0f, 1.0f);
            panel.m_vHeldPos = item.pModel->GetPosition3D();
        }
    }
}

void CGamePanel::RenderMovingHpushItems()
{
    RenderMovingList(*this, m_apHpush, m_nHpush, true);
}

void CGamePanel::RenderMovingHog2Items()
{
    RenderMovingList(*this, m_apHog2Push, m_nHog2Push, false);
}
