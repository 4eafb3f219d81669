// The scene's share of the hint system: the search for the object a hint should point at, pointing with the
// panel's two hint pointers and the scroll of a tall scene, the hint message of event 12, and the tips shown in
// the panel's dialog balloon.

#include <algorithm>
#include <cmath>
#include <cwchar>
#include <iterator>

#include "app/AppGlobals.h"
#include "app/EngineGlobals.h"
#include "core/Random.h"
#include "dialogs/DialogManager.h"
#include "logic/LogicGlobals.h"
#include "objects/BaseGeometryObject.h"
#include "objects/TriangleObject3D.h"
#include "saves/InfoPlayer.h"
#include "scene/BaseBack.h"
#include "text/TextManager.h"

namespace
{

constexpr uint32_t kHintsAskOnly = 0x10000000u;
constexpr int32_t kHintsEventCode = 12;
// The hint menu's answer once its box was closed by the player, or while it holds no message at all.
constexpr uint32_t kHintsMessageFinished = 0x80u;

// One target the search may choose: its record and, for the zones, the item to use on it.
struct SHintsCandidate
{
    int32_t index = -1;
    int32_t code = 0;
    std::wstring item;
};

qorgame::SLogicInfo& HintsLogicInfo()
{
    return qorgame::GetCurrentPlayer().GetCurrentEpisode().LogicInfo;
}

// One of n at random: the integer part of a 15-bit draw / 32767 x n, and n - 1 when that gives n.
size_t HintsPickRandom(size_t n)
{
    const size_t i = static_cast<size_t>(static_cast<double>(qorcore::Rand()) / qorcore::kRandMax * n);
    return i >= n ? n - 1 : i;
}

// The player has at least the needed count of the item (any count when none is needed).
bool HintsHasEnough(qorgame::SInfoPlayer& player, const std::wstring& item, int32_t needed)
{
    return player.HasPredmet(item) && (needed == 0 || player.GetPredmetCount(item) >= needed);
}

// The logic's item table holds the item; without the game logic it holds nothing.
bool HintsItemKnown(const std::wstring& item)
{
    CSceneLogicLink* logic = GetSceneLogicLink();
    std::wstring hint;
    std::wstring wrong;
    return logic != nullptr && logic->FindItemHintTexts(item, hint, wrong);
}

void HintsDropUnknownItems(std::vector<SHintsCandidate>& candidates)
{
    candidates.erase(std::remove_if(candidates.begin(), candidates.end(),
                                    [](const SHintsCandidate& c) { return !HintsItemKnown(c.item); }),
                     candidates.end());
}

qorgame::CDialogManager* HintsDialogManager()
{
    CSceneLogicLink* logic = GetSceneLogicLink();
    return logic != nullptr ? logic->GetDialogManager() : nullptr;
}

std::wstring HintsText(const std::wstring& group, const std::wstring& key)
{
    const wchar_t* text = qorgame::CGlobalTextManagerGetInstance()->GetText(group, key);
    return text != nullptr ? std::wstring(text) : std::wstring();
}

} // namespace

// The records of a group's simple entries whose logic value is 1 and whose click query holds, in logic-info order.
static std::vector<SHintsCandidate> HintsSimpleCandidates(CBaseBack& scene, const std::wstring& group, int32_t code)
{
    std::vector<SHintsCandidate> out;
    const auto found = scene.m_mapInfo.find(group);
    if (found == scene.m_mapInfo.end())
    {
        return out;
    }
    for (const SInfoObject& object : found->second)
    {
        qorgame::SLogicValue* value = nullptr;
        if (!HintsLogicInfo().FindValue(group, object.name, value) || value->value != 1)
        {
            continue;
        }
        if (scene.QueryClickObject(object.ind, L"simple", group.c_str(), object.name.c_str(), nullptr,
                                   static_cast<uint32_t>(-1), nullptr))
        {
            out.push_back({object.ind, code, object.name});
        }
    }
    return out;
}

// The pieces of a group's objects whose task is active and lists the piece, and whose click query holds.
static std::vector<SHintsCandidate> HintsPieceCandidates(CBaseBack& scene, const std::wstring& group, int32_t code)
{
    std::vector<SHintsCandidate> out;
    const auto found = scene.m_mapInfoKusok.find(group);
    if (found == scene.m_mapInfoKusok.end())
    {
        return out;
    }
    for (const SInfoKusokObject& object : found->second)
    {
        qorgame::SLogicSadanie* task = nullptr;
        if (!HintsLogicInfo().FindSadanie(group, object.name, task) || task->state != 1)
        {
            continue;
        }
        for (const SInfoKusok& piece : object.pieces)
        {
            const bool listed =
                std::any_of(task->kuski.begin(), task->kuski.end(),
                            [&](const qorgame::SLogicSadanieKusok& k) { return k.number == piece.num; });
            if (listed && scene.QueryClickObject(piece.ind, L"complex", group.c_str(), object.name.c_str(), nullptr,
                                                 static_cast<uint32_t>(-1), nullptr))
            {
                out.push_back({piece.ind, code, object.name});
            }
        }
    }
    return out;
}

// The first piece of the object, in the task's piece order, whose click query holds; -1 when none does.
static int32_t HintsFirstClickablePiece(CBaseBack& scene, const std::wstring& group, const SInfoKusokObject& object,
                                        const qorgame::SLogicSadanie& task)
{
    for (const qorgame::SLogicSadanieKusok& k : task.kuski)
    {
        for (const SInfoKusok& piece : object.pieces)
        {
            if (piece.num == k.number &&
                scene.QueryClickObject(piece.ind, L"complex", group.c_str(), object.name.c_str(), nullptr,
                                       static_cast<uint32_t>(-1), nullptr))
            {
                return piece.ind;
            }
        }
    }
    return -1;
}

int32_t CBaseBack::ProcessHint(int32_t flags)
{
    const int32_t code = FindSceneHint(flags);
    return code != 0 ? code : FindLevelHint(flags);
}

int32_t CBaseBack::FindSceneHint(int32_t flags)
{
    CSceneLogicLink* logic = GetSceneLogicLink();
    if (logic == nullptr || logic->GetGame() == nullptr)
    {
        return 0;
    }
    const uint32_t bits = static_cast<uint32_t>(flags);
    const bool point = (bits & kHintsAskOnly) == 0;
    auto chooseAndPoint = [&](const std::vector<SHintsCandidate>& list)
    {
        const SHintsCandidate& chosen = list[HintsPickRandom(list.size())];
        if (point)
        {
            PointHintAt(chosen.index, nullptr, 0, true);
        }
        return chosen.code;
    };

    if ((bits & 0x1u) != 0)
    {
        std::vector<SHintsCandidate> list = HintsPieceCandidates(*this, L"find", 1);
        for (auto&& more :
             {HintsPieceCandidates(*this, L"hog", 0x200), HintsSimpleCandidates(*this, L"find", 1),
              HintsSimpleCandidates(*this, L"f2pfind", 0x8000000), HintsSimpleCandidates(*this, L"free", 0x100)})
        {
            list.insert(list.end(), more.begin(), more.end());
        }
        if (!list.empty())
        {
            return chooseAndPoint(list);
        }
    }
    if ((bits & 0x8u) != 0)
    {
        const std::vector<SHintsCandidate> list = HintsSimpleCandidates(*this, L"hog", 0x200);
        if (!list.empty())
        {
            return chooseAndPoint(list);
        }
    }
    if ((bits & 0x3u) != 0)
    {
        const std::vector<SHintsCandidate> items = HintsSimpleCandidates(*this, L"sfind", 0xc);
        const std::vector<SHintsCandidate> zones = HintsSimpleCandidates(*this, L"spush", 0xc);
        std::vector<std::pair<int32_t, int32_t>> pairs;
        for (const SHintsCandidate& item : items)
        {
            for (const SHintsCandidate& zone : zones)
            {
                if (zone.item == item.item)
                {
                    pairs.emplace_back(item.index, zone.index);
                }
            }
        }
        if (!pairs.empty())
        {
            const auto& chosen = pairs[HintsPickRandom(pairs.size())];
            if (point)
            {
                PointHintAt(chosen.first, nullptr, 0, true);
                PointHintAt(chosen.second, nullptr, 1, false);
            }
            return 0xc;
        }
    }
    if ((bits & 0x2u) == 0)
    {
        return 0;
    }

    CScenePanelLink* panel = logic->GetGamePanel();
    qorgame::SInfoPlayer& player = qorgame::GetCurrentPlayer();
    std::vector<SHintsCandidate> zones;
    if (const auto push = m_mapInfo.find(L"push"); push != m_mapInfo.end())
    {
        for (const SInfoObject& object : push->second)
        {
            qorgame::SLogicValue* value = nullptr;
            if (!HintsLogicInfo().FindValue(L"push", object.name, value) || value->value != 1)
            {
                continue;
            }
            std::wstring item;
            if (HintsHasEnough(player, object.name, value->param))
            {
                item = object.name;
            }
            else
            {
                for (const std::wstring& accepted : value->names)
                {
                    if (HintsHasEnough(player, accepted, value->param))
                    {
                        item = accepted;
                        break;
                    }
                }
            }
            if (item.empty() && panel != nullptr && panel->IsInHog2PushList(object.name))
            {
                item = object.name;
            }
            if (!item.empty() && QueryClickObject(object.ind, L"simple", L"push", object.name.c_str(), nullptr,
                                                  static_cast<uint32_t>(-1), nullptr))
            {
                zones.push_back({object.ind, 2, item});
            }
        }
    }
    if (const auto push = m_mapInfoKusok.find(L"push"); push != m_mapInfoKusok.end())
    {
        for (const SInfoKusokObject& object : push->second)
        {
            qorgame::SLogicSadanie* task = nullptr;
            if (!HintsLogicInfo().FindSadanie(L"push", object.name, task) || task->state != 1)
            {
                continue;
            }
            std::wstring item;
            if (player.HasPredmet(object.name))
            {
                item = object.name;
            }
            else
            {
                for (const std::wstring& accepted : task->names)
                {
                    if (player.HasPredmet(accepted))
                    {
                        item = accepted;
                        break;
                    }
                }
            }
            if (item.empty())
            {
                continue;
            }
            const int32_t index = HintsFirstClickablePiece(*this, L"push", object, *task);
            if (index >= 0)
            {
                zones.push_back({index, 2, item});
            }
        }
    }
    HintsDropUnknownItems(zones);
    if (!zones.empty())
    {
        const SHintsCandidate& chosen = zones[HintsPickRandom(zones.size())];
        if (point)
        {
            PointHintAt(chosen.index, nullptr, 1, true);
            if (panel != nullptr)
            {
                panel->ShowInventoryHint(chosen.item);
            }
        }
        return 2;
    }

    std::vector<SHintsCandidate> hogZones;
    if (const auto hpush = m_mapInfo.find(L"hpush"); hpush != m_mapInfo.end() && panel != nullptr)
    {
        for (const SInfoObject& object : hpush->second)
        {
            qorgame::SLogicValue* value = nullptr;
            if (!HintsLogicInfo().FindValue(L"hpush", object.name, value) || value->value != 1)
            {
                continue;
            }
            std::wstring item;
            if (panel->IsInHogList(object.name))
            {
                item = object.name;
            }
            else
            {
                for (const std::wstring& accepted : value->names)
                {
                    if (panel->IsInHogList(accepted))
                    {
                        item = accepted;
                        break;
                    }
                }
            }
            if (!item.empty() && QueryClickObject(object.ind, L"simple", L"hpush", object.name.c_str(), nullptr,
                                                  static_cast<uint32_t>(-1), nullptr))
            {
                hogZones.push_back({object.ind, 0x10, item});
            }
        }
    }
    HintsDropUnknownItems(hogZones);
    if (hogZones.empty())
    {
        return 0;
    }
    const std::wstring held = panel->GetHeldItem();
    for (const SHintsCandidate& zone : hogZones)
    {
        if (!held.empty() && zone.item == held)
        {
            if (point)
            {
                PointHintAt(zone.index, nullptr, 0, true);
            }
            return 1;
        }
    }
    const SHintsCandidate& chosen = hogZones[HintsPickRandom(hogZones.size())];
    if (point)
    {
        PointHintAt(chosen.index, nullptr, 1, true);
        panel->ShowInventoryHint(chosen.item);
    }
    return 0x10;
}

int32_t CBaseBack::FindExtraHint(int32_t flags)
{
    const uint32_t bits = static_cast<uint32_t>(flags);
    const bool point = (bits & kHintsAskOnly) == 0;
    if ((bits & 0x20u) != 0)
    {
        const std::vector<SHintsCandidate> list = HintsSimpleCandidates(*this, L"hint", 1);
        if (!list.empty())
        {
            const SHintsCandidate& chosen = list[HintsPickRandom(list.size())];
            if (point)
            {
                PointHintAt(chosen.index, nullptr, 0, true);
            }
            return 1;
        }
    }
    std::vector<SHintsCandidate> list;
    if ((bits & 0x1000000u) != 0)
    {
        list = HintsSimpleCandidates(*this, L"collection", 0x2400);
    }
    if ((bits & 0x2000000u) != 0)
    {
        const std::vector<SHintsCandidate> morphs = HintsSimpleCandidates(*this, L"morph", 0x2400);
        list.insert(list.end(), morphs.begin(), morphs.end());
    }
    if (list.empty())
    {
        return 0;
    }
    const SHintsCandidate& chosen = list[HintsPickRandom(list.size())];
    if (point)
    {
        PointHintAt(chosen.index, nullptr, 0, true);
    }
    return 0x2400;
}

int32_t CBaseBack::FindHeldItemHint(int32_t flags)
{
    CSceneLogicLink* logic = GetSceneLogicLink();
    CScenePanelLink* panel = logic != nullptr ? logic->GetGamePanel() : nullptr;
    const std::wstring held = panel != nullptr ? panel->GetHeldItem() : std::wstring();
    if (held.empty())
    {
        return 0;
    }
    const uint32_t bits = static_cast<uint32_t>(flags);
    auto match = [&](int32_t index, int32_t code)
    {
        if ((bits & kHintsAskOnly) == 0)
        {
            PointHintAt(index, nullptr, 0, true);
        }
        return code;
    };
    qorgame::SLogicInfo& info = HintsLogicInfo();
    qorgame::SInfoPlayer& player = qorgame::GetCurrentPlayer();
    const uint32_t all = static_cast<uint32_t>(-1);

    if ((bits & 0x3u) != 0)
    {
        const auto items = m_mapInfo.find(L"sfind");
        const auto zones = m_mapInfo.find(L"spush");
        const bool itemActive = items != m_mapInfo.end() &&
                                std::any_of(items->second.begin(), items->second.end(),
                                            [&](const SInfoObject& object) {
                                                return object.name == held && info.GetValue(L"sfind", object.name) == 1;
                                            });
        if (itemActive && zones != m_mapInfo.end())
        {
            for (const SInfoObject& zone : zones->second)
            {
                if (zone.name == held && info.GetValue(L"spush", zone.name) == 1 &&
                    QueryClickObject(zone.ind, L"simple", L"spush", zone.name.c_str(), nullptr, all, nullptr))
                {
                    return match(zone.ind, 8);
                }
            }
        }
    }
    if ((bits & 0x2u) == 0)
    {
        return 0;
    }
    if (const auto push = m_mapInfo.find(L"push"); push != m_mapInfo.end())
    {
        for (const SInfoObject& zone : push->second)
        {
            qorgame::SLogicValue* value = nullptr;
            if (!info.FindValue(L"push", zone.name, value) || value->value != 1 ||
                !QueryClickObject(zone.ind, L"simple", L"push", zone.name.c_str(), nullptr, all, nullptr))
            {
                continue;
            }
            const int32_t needed = value->param;
            const bool ownHeld = player.HasPredmet(zone.name);
            const bool fits = ownHeld ? held == zone.name && HintsHasEnough(player, held, needed)
                                      : value->names.count(held) != 0 && HintsHasEnough(player, held, needed);
            if (fits)
            {
                return match(zone.ind, 2);
            }
        }
    }
    if (const auto push = m_mapInfoKusok.find(L"push"); push != m_mapInfoKusok.end())
    {
        for (const SInfoKusokObject& object : push->second)
        {
            qorgame::SLogicSadanie* task = nullptr;
            if (!info.FindSadanie(L"push", object.name, task) || task->state != 1)
            {
                continue;
            }
            const bool fits = player.HasPredmet(object.name) ? held == object.name : task->names.count(held) != 0;
            if (!fits)
            {
                continue;
            }
            const int32_t index = HintsFirstClickablePiece(*this, L"push", object, *task);
            if (index >= 0)
            {
                return match(index, 2);
            }
        }
    }
    if (const auto hpush = m_mapInfo.find(L"hpush"); hpush != m_mapInfo.end())
    {
        for (const SInfoObject& zone : hpush->second)
        {
            qorgame::SLogicValue* value = nullptr;
            if (!info.FindValue(L"hpush", zone.name, value) || value->value != 1 ||
                !QueryClickObject(zone.ind, L"simple", L"hpush", zone.name.c_str(), nullptr, all, nullptr))
            {
                continue;
            }
            const bool fits = panel->IsInHogList(zone.name) ? held == zone.name : value->names.count(held) != 0;
            if (fits)
            {
                return match(zone.ind, 0x10);
            }
        }
    }
    return 0;
}

void CBaseBack::PointHintAt(int32_t index, qorgame::CBaseObject* model, int32_t pointer, bool clearPointers)
{
    CScenePanelLink* panel = GetSceneGamePanel();
    if (panel != nullptr && clearPointers)
    {
        panel->ClearHintPointers();
    }
    if (qorgame::DebugSkipMode != 0)
    {
        m_iSkipTarget = index;
    }
    if (index < 0 || static_cast<size_t>(index) >= m_arObjects.size())
    {
        return;
    }
    const SBackObject& record = m_arObjects[static_cast<size_t>(index)];
    auto* placed = dynamic_cast<qorgame::CBaseGeometryObject*>(record.m_pModel);
    if (placed == nullptr)
    {
        placed = dynamic_cast<qorgame::CBaseGeometryObject*>(record.m_pTriangle);
    }
    if (placed == nullptr)
    {
        return;
    }
    const Vec3f point = placed->GetPosition3D();

    // The scroll target: where the scene stands now, unless the object lies far above or below the view's middle.
    const float room = std::min(FovY, 1024.0f) - 768.0f;
    const float offset = m_matWorld.m[3][2];
    float target = room == 0.0f ? 0.0f : std::clamp(2.0f * offset / room, -1.0f, 1.0f);
    const bool backArrow = g_pBackArrowZone != nullptr && record.m_pTriangle == g_pBackArrowZone;
    if (!backArrow && m_pParent == nullptr)
    {
        const float y = point.z + offset;
        if (y > 276.0f && std::fabs(target - 1.0f) > 0.1f)
        {
            target = 1.0f;
        }
        else if (y < -156.0f && std::fabs(target + 1.0f) > 0.1f)
        {
            target = -1.0f;
        }
    }
    if (panel != nullptr)
    {
        panel->ShowHintPointer(pointer, point, this, model);
    }
    if (m_bScrollLock == 0)
    {
        SetVerticalScroll(target, false);
    }
}

bool CBaseBack::ShowHint(const std::wstring& name)
{
    if (m_bScrollLock == 0)
    {
        SetVerticalScroll(0.0f, false);
    }
    m_sHintObject = name;
    PushEvent(kHintsEventCode, false);
    return true;
}

bool CBaseBack::IsHintShown()
{
    return !m_arEvents.empty() && m_arEvents.front() == kHintsEventCode;
}

void CBaseBack::HideHint(const std::wstring& name)
{
    if (!IsHintShown())
    {
        return;
    }
    if (m_pHintMenu != nullptr)
    {
        // The player asked for no more tutorial hints.
        if (m_pHintMenu->IsMessageBoxChecked())
        {
            qorgame::SInfoPlayer& player = qorgame::GetCurrentPlayer();
            player.Difficulty.Tutor = false;
            player.HintTutorial = 0;
        }
        m_pHintMenu->ClearDisplayQueue();
        m_pHintMenu->CloseMessageBox();
        m_pHintMenu->SetShown(false);
    }
    PopEvent(false);
}

void CBaseBack::CancelHint()
{
    if (!IsHintShown())
    {
        return;
    }
    if (m_pHintMenu != nullptr)
    {
        m_pHintMenu->ClearDisplayQueue();
        m_pHintMenu->CloseMessageBox();
    }
    HideHint(m_sHintObject);
}

void CBaseBack::UpdateHint(float seconds, qorgame::CMouseCursor* cursor)
{
    if (!IsHintShown())
    {
        if (m_pHintMenu != nullptr)
        {
            m_pHintMenu->Update(seconds, cursor);
        }
        return;
    }
    if (m_pHintMenu == nullptr || (m_pHintMenu->Update(seconds, cursor) & kHintsMessageFinished) != 0)
    {
        HideHint(m_sHintObject);
    }
}

void CBaseBack::RenderHint()
{
    if (IsHintShown() && m_pHintMenu != nullptr)
    {
        m_pHintMenu->Render();
    }
}

void CBaseBack::ClearTip(bool stopDialog)
{
    if (stopDialog)
    {
        if (qorgame::CDialogManager* dialogs = HintsDialogManager())
        {
            dialogs->Stop(0);
            dialogs->ClearListEvent();
        }
    }
    m_sTipDialog.clear();
    m_sTipText.clear();
    m_sTipKey.clear();
    m_sTipGroup.clear();
}

void CBaseBack::ShowTips(const std::wstring& key)
{
    if (HintsDialogManager() == nullptr || HintsText(L"k_game_text", key).empty())
    {
        return;
    }
    ClearTip(false);
    m_sTipDialog = L"tips2_gp";
    m_sTipKey = key;
    m_sTipGroup = L"k_game_text";
    m_iTipState = 0;
}

void CBaseBack::ShowTextTip(const std::wstring& key, const std::wstring& group, const std::wstring& dialog)
{
    if (HintsDialogManager() == nullptr)
    {
        return;
    }
    if (key.empty())
    {
        ClearTip(false);
        m_sTipDialog = L"tips_gp";
        m_iTipState = 0;
        return;
    }
    if (HintsText(group, key).empty())
    {
        return;
    }
    ClearTip(false);
    m_sTipDialog = dialog.empty() ? L"tips2_gp" : dialog;
    m_sTipKey = key;
    m_sTipGroup = group;
    m_iTipState = 0;
}

void CBaseBack::ShowTipText(const std::wstring& text)
{
    if (HintsDialogManager() == nullptr || text.empty())
    {
        return;
    }
    ClearTip(false);
    m_sTipDialog = L"tips2_gp";
    m_sTipText = text;
}

void CBaseBack::ShowItemTip(const std::wstring& item, bool wrong, bool notEnough)
{
    CSceneLogicLink* logic = GetSceneLogicLink();
    if (HintsDialogManager() == nullptr)
    {
        return;
    }
    std::wstring hint;
    std::wstring wrongHint;
    logic->FindItemHintTexts(item, hint, wrongHint);
    const std::wstring& text = wrong ? wrongHint : hint;
    if (!text.empty())
    {
        ClearTip(false);
        m_sTipDialog = L"tips2_gp";
        m_sTipText = text;
        return;
    }
    if (!wrong)
    {
        return;
    }
    ClearTip(false);
    if (notEnough)
    {
        m_sTipDialog = L"tips_gp_count_predmets";
        return;
    }
    // One of the three general tips.
    const double x = static_cast<double>(qorcore::Rand()) / qorcore::kRandMax / 3.0;
    const int number = (x >= 0.1 && x <= 0.2) ? 2 : (x > 0.2 && x <= 0.3) ? 3 : 1;
    wchar_t name[32];
    std::swprintf(name, std::size(name), L"tips_gp_%.2i", number);
    m_sTipDialog = name;
}

void CBaseBack::FlushTip()
{
    CSceneLogicLink* logic = GetSceneLogicLink();
    qorgame::CDialogManager* dialogs = HintsDialogManager();
    if (dialogs == nullptr || m_sTipDialog.empty())
    {
        return;
    }
    CSceneHelpMessageWindowLink* help = logic->GetHelpMessageWindow();
    const bool blocked = help != nullptr && help->GetVisible() && help->IsBlocking();
    if (!blocked)
    {
        PlaySound(L"I_Poyavlenie_podskazki_2", 1.0f, 0.0f, false);
        if (!m_sTipText.empty())
        {
            dialogs->StartDialog(m_sTipDialog.c_str(), m_sTipText.c_str(), nullptr);
        }
        else
        {
            const std::wstring text = HintsText(m_sTipGroup, m_sTipKey);
            if (text.empty())
            {
                dialogs->StartDialog(m_sTipDialog.c_str(), nullptr, nullptr);
            }
            else
            {
                qorgame::SInitInfoKeyText key;
                std::wcsncpy(key.m_KeyText, m_sTipGroup.c_str(), std::size(key.m_KeyText) - 1);
                std::wcsncpy(key.m_NameText, m_sTipKey.c_str(), std::size(key.m_NameText) - 1);
                dialogs->StartDialog(m_sTipDialog.c_str(), text.c_str(), &key);
            }
        }
        if (help != nullptr)
        {
            help->CloseMessage(false);
        }
    }
    // A tip that a help message holds back is dropped, not kept for later.
    ClearTip(false);
}
