// The object toggles' rules: fades, the solution test, the lock, the reload and the skip.
#include "scenes/ObjectToggles.h"

#include <algorithm>

const std::array<SObjectToggles::SRow, SObjectToggles::kItems> SObjectToggles::kTable = {{
    {L"s_e8b8kartina_push", L"tm_e8b8kartina", false},
    {L"s_e8b8perec_push", L"tm_e8b8perec", false},
    {L"s_e8b8chesnok_push", L"tm_e8b8chesnok", false},
    {L"s_e8b8chasi_push", L"tm_e8b8chasi", false},
    {L"s_e8b8fonar_push", L"tm_e8b8fonar", false},
    {L"s_e8b8lopata_push", L"tm_e8b8lopata", false},
    {L"s_e8b8verevka_push", L"tm_e8b8verevka", false},
    {L"s_e8b8kuvshin_push", L"tm_e8b8kuvshin", true},
    {L"s_e8b8schit_push", L"tm_e8b8schit", false},
    {L"s_e8b8shlyapa_push", L"tm_e8b8shlyapa", true},
    {L"s_e8b8butilka_push", L"tm_e8b8butilka", false},
    {L"s_e8b8metla_push", L"tm_e8b8metla", true},
}};

void SObjectToggles::Start(bool pieceInPlace)
{
    current = -1;
    fading = false;
    progress = 0.0f;
    solved = false;
    skipping = false;
    toggles = 0;
    items.assign(kItems, SToggleItem());
    for (size_t i = 0; i < items.size(); ++i)
    {
        items[i].target = kTable[i].target;
        items[i].clickable = pieceInPlace;
    }
}

void SObjectToggles::Unlock()
{
    for (SToggleItem& item : items)
    {
        item.clickable = true;
    }
}

SObjectToggles::EStep SObjectToggles::Step(float seconds, bool complete)
{
    if (skipping)
    {
        progress += kSkipRate * seconds;
        if (progress < 1.0f)
        {
            for (SToggleItem& item : items)
            {
                item.alpha += (item.target ? kSkipAlphaRate : -kSkipAlphaRate) * seconds;
            }
        }
        else
        {
            for (SToggleItem& item : items)
            {
                item.alpha = item.target ? 1.0f : 0.0f;
            }
            solved = true;
            skipping = false;
        }
        return EStep::Busy;
    }
    if (complete)
    {
        return EStep::Busy;
    }
    if (!fading)
    {
        return EStep::Idle;
    }
    SToggleItem* item =
        current >= 0 && current < static_cast<int32_t>(items.size()) ? &items[static_cast<size_t>(current)] : nullptr;
    progress += kFadeRate * seconds;
    if (progress < 1.0f)
    {
        if (item != nullptr)
        {
            item->alpha = item->shown ? 1.0f - progress : progress;
        }
        return EStep::Busy;
    }
    if (item != nullptr)
    {
        item->alpha = item->shown ? 0.0f : 1.0f;
        item->shown = !item->shown;
    }
    fading = false;
    ++toggles;
    if (IsSolution())
    {
        solved = true;
        return EStep::Solved;
    }
    return EStep::Busy;
}

SObjectToggles::EPress SObjectToggles::Press(int32_t index, bool minigameActive)
{
    if (toggles >= kFreeToggles && !minigameActive)
    {
        return EPress::Text;
    }
    current = index;
    progress = 0.0f;
    fading = true;
    return EPress::Toggle;
}

bool SObjectToggles::Reload()
{
    if (solved)
    {
        return false;
    }
    for (SToggleItem& item : items)
    {
        item.shown = false;
        item.alpha = 0.0f;
    }
    return true;
}

void SObjectToggles::Skip()
{
    skipping = true;
    progress = 0.0f;
}

bool SObjectToggles::IsSolution() const
{
    return std::all_of(items.begin(), items.end(), [](const SToggleItem& item) { return item.shown == item.target; });
}

float SObjectToggles::DrawAlpha(int32_t index, float entryAlpha) const
{
    if (index < 0 || index >= static_cast<int32_t>(items.size()))
    {
        return 0.0f;
    }
    return std::min(entryAlpha, std::clamp(items[static_cast<size_t>(index)].alpha, 0.0f, 1.0f));
}
