// The figure board's rules: set-up, occupancy, clicks and drops.
#include "minigames/FigurePlacementBoard.h"

#include <algorithm>

void SFigurePlacementBoard::SetUp(bool columnCrooked, bool demonCrooked, bool castleCrooked)
{
    occupants.fill(-1);
    occupants[0] = kShip;
    crooked.fill(false);
    crooked[kColumn] = columnCrooked;
    crooked[kDemon] = demonCrooked;
    crooked[kCastle] = castleCrooked;
}

void SFigurePlacementBoard::Solve()
{
    for (int32_t zone = 0; zone < kZones; ++zone)
    {
        occupants[zone] = zone;
    }
    crooked.fill(false);
}

int32_t SFigurePlacementBoard::ZoneOf(int32_t figure) const
{
    for (int32_t zone = 0; zone < kZones; ++zone)
    {
        if (occupants[zone] == figure)
        {
            return zone;
        }
    }
    return -1;
}

bool SFigurePlacementBoard::IsSolved() const
{
    for (int32_t zone = 0; zone < kZones; ++zone)
    {
        if (occupants[zone] != zone)
        {
            return false;
        }
    }
    return true;
}

SFigurePlacementBoard::SAct SFigurePlacementBoard::ClickZone(int32_t figure, int32_t zone) const
{
    if (figure < 0 || figure >= kFigures || zone < 0 || zone >= kZones || crooked[figure])
    {
        return {};
    }
    const int32_t own = ZoneOf(figure);
    const int32_t occupant = occupants[zone];
    if (zone == own)
    {
        return {};
    }
    if (occupant < 0)
    {
        return {EAct::Move, zone, -1};
    }
    if (own < 0)
    {
        return {};
    }
    return {EAct::Swap, zone, occupant};
}

SFigurePlacementBoard::SAct SFigurePlacementBoard::Drop(int32_t figure, const std::array<bool, kFigures>& figuresHit,
                                                        const std::array<bool, kZones>& zonesHit) const
{
    if (figure < 0 || figure >= kFigures || crooked[figure])
    {
        return {};
    }
    const int32_t own = ZoneOf(figure);
    if (own >= 0)
    {
        for (int32_t other = 0; other < kFigures; ++other)
        {
            if (other != figure && figuresHit[other] && !crooked[other] && !IsOffBoard(other))
            {
                return {EAct::Swap, ZoneOf(other), other};
            }
        }
    }
    for (int32_t zone = 0; zone < kZones; ++zone)
    {
        if (!zonesHit[zone] || zone == own)
        {
            continue;
        }
        if (occupants[zone] < 0)
        {
            return {EAct::Move, zone, -1};
        }
        if (own >= 0)
        {
            return {EAct::Swap, zone, occupants[zone]};
        }
    }
    return {};
}

void SFigurePlacementBoard::Apply(int32_t figure, const SAct& act)
{
    const int32_t own = ZoneOf(figure);
    if (act.kind == EAct::Move)
    {
        if (own >= 0)
        {
            occupants[own] = -1;
        }
        occupants[act.zone] = figure;
    }
    else if (act.kind == EAct::Swap && own >= 0)
    {
        occupants[own] = act.partner;
        occupants[act.zone] = figure;
    }
}

float SFigurePlacementBoard::PieceAlpha(float t)
{
    return t < 0.95f ? 0.0f : std::min(1.0f, (t - 0.95f) * 20.0f);
}
