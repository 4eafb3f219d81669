// The sorted items' rules: the scene names, the win test, the click resolution, the recorded result and the solved
// board.
#include "minigames/ZoneSortBoard.h"

#include <cstdio>

namespace
{
std::string ZoneSortFormat(const char* pattern, const char* kind, int32_t number)
{
    char buffer[64];
    std::snprintf(buffer, sizeof(buffer), pattern, kind, static_cast<int>(number));
    return buffer;
}
} // namespace

std::string SZoneSortBoard::ModelName(int32_t item, int32_t zone)
{
    return ZoneSortFormat("s_%s_%.2i", kKinds[item], zone + 1);
}

std::string SZoneSortBoard::SelectionName(int32_t item, int32_t zone)
{
    return ZoneSortFormat("s_%s_sel_%.2i", kKinds[item], zone + 1);
}

std::string SZoneSortBoard::ShadowName(int32_t item, int32_t zone)
{
    return ZoneSortFormat("s_%s_ten_%.2i", kKinds[item], zone + 1);
}

std::string SZoneSortBoard::ClickZoneName(int32_t item, int32_t zone)
{
    // The shell's click zone in the third zone carries three digits in the scene data.
    if (item == kShell && zone == 2)
    {
        return "t_e8b32rakushka_003";
    }
    return ZoneSortFormat("t_e8b32%s_%.2i", kKinds[item], zone + 1);
}

std::string SZoneSortBoard::ZoneHighlightName(int32_t zone)
{
    char buffer[40];
    std::snprintf(buffer, sizeof(buffer), "s_select_zona_%.2i_sglaj", static_cast<int>(zone + 1));
    return buffer;
}

std::string SZoneSortBoard::ZoneClickName(int32_t zone)
{
    char buffer[24];
    std::snprintf(buffer, sizeof(buffer), "t_zona_%.2i", static_cast<int>(zone + 1));
    return buffer;
}

std::array<int32_t, SZoneSortBoard::kItems> SZoneSortBoard::StartZones()
{
    std::array<int32_t, kItems> z{};
    for (int32_t i = 0; i < kItems; ++i)
    {
        z[i] = StartZone(i);
    }
    return z;
}

std::array<bool, SZoneSortBoard::kItems> SZoneSortBoard::AllShown()
{
    std::array<bool, kItems> s{};
    s.fill(true);
    return s;
}

void SZoneSortBoard::Reset()
{
    zones = StartZones();
    selected = -1;
}

bool SZoneSortBoard::OnItsSide(int32_t item) const
{
    return (kHomeZones[item] == kSortedZone) == (zones[item] == kSortedZone);
}

bool SZoneSortBoard::IsSolved() const
{
    for (int32_t i = 0; i < kItems; ++i)
    {
        if (!OnItsSide(i))
        {
            return false;
        }
    }
    return true;
}

SZoneSortBoard::SClick SZoneSortBoard::ClickWithSelection(const std::array<bool, kZones>& zoneHit, bool ownItemHit) const
{
    if (selected < 0)
    {
        return {};
    }
    for (int32_t z = 0; z < kZones; ++z)
    {
        if (zones[selected] != z && zoneHit[z])
        {
            return {EClick::Move, z};
        }
        if (ownItemHit)
        {
            return {EClick::Deselect, -1};
        }
    }
    return {};
}

std::array<int32_t, SZoneSortBoard::kItems> SZoneSortBoard::FinalZones(bool skipped) const
{
    std::array<int32_t, kItems> result = zones;
    if (skipped)
    {
        for (int32_t i = 0; i < kItems; ++i)
        {
            result[i] = SkipZone(i);
        }
    }
    return result;
}

int32_t SZoneSortBoard::SkipZone(int32_t item) const
{
    return OnItsSide(item) ? zones[item] : kHomeZones[item];
}

SZoneSortBoard::SRecord SZoneSortBoard::Record(const std::array<int32_t, kItems>& finalZones, bool again)
{
    SRecord record;
    for (const SPlacement& p : kPlacements)
    {
        const bool left = finalZones[p.item] == 0;
        // A first result only adds; one recorded again also clears what the earlier one set and undoes its swaps,
        // so the save holds this result alone.
        if (left || again)
        {
            record.values.emplace_back(p.value, left);
        }
        if (left && !again)
        {
            continue;
        }
        for (const SObjectSwap& swap : p.swaps)
        {
            if (swap.object != nullptr)
            {
                record.objects.emplace_back(swap.object, left ? !swap.visible : swap.visible);
            }
        }
    }
    return record;
}

bool SZoneSortBoard::ShowSolved(const std::array<bool, kPlacements.size()>& values, bool shellFound)
{
    selected = -1;
    HideSortedItems();
    for (size_t p = 0; p < kPlacements.size(); ++p)
    {
        zones[kPlacements[p].item] = values[p] ? 0 : 2;
    }
    if (!shellFound)
    {
        return false;
    }
    shown[kShell] = false;
    return zones[kShell] != 0;
}

void SZoneSortBoard::HideSortedItems()
{
    for (int32_t i = 0; i < kItems; ++i)
    {
        if (kHomeZones[i] == kSortedZone)
        {
            shown[i] = false;
        }
    }
}
