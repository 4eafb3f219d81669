// The ships and harbours of back 5: the pieces drawn, and the board drawn in painter's order at "s_meb" with
// reflections, shadows, the harbours' lights and fires and the copies of a move under way.
#include "minigames/Level_e8B5_mg.h"

#include "objects/StaticObject3D.h"
#include "particles/ParticleEffect.h"
#include "scene/BackObject.h"

namespace
{
// The journal of the drawing under way, when a test asked for one (RenderAnchor sets it for its call only).
std::vector<CLevel_e8B5_mg::SDrawn>*& ShipsJournal()
{
    static std::vector<CLevel_e8B5_mg::SDrawn>* journal = nullptr;
    return journal;
}

void ShipsRender(qorgame::CBaseObject* object)
{
    if (object != nullptr)
    {
        if (ShipsJournal() != nullptr)
        {
            ShipsJournal()->push_back({object, object->GetAlpha(), false});
        }
        object->Render();
    }
}

void ShipsOverlay(qorgame::CStaticObject3D* model, float alpha)
{
    if (model != nullptr)
    {
        if (ShipsJournal() != nullptr)
        {
            ShipsJournal()->push_back({model, alpha, true});
        }
        model->RenderAsOverlay(alpha);
    }
}

// The two shares of a piece drawn twice over itself: the copy drawn later takes the plain share, the earlier one
// the rest, so that together they show the piece's alpha.
float ShipsEarlierShare(float alpha, float later)
{
    return later == 1.0f ? 0.0f : (alpha - later) / (1.0f - later);
}
} // namespace

// --- Pieces

void CLevel_e8B5_mg::Chip::Draw()
{
    for (int32_t k = 0; k < 4; ++k)
    {
        if (layers[k] != 0.0f && models[k] != nullptr && reflections[k] != nullptr)
        {
            models[k]->SetAlpha(layers[k]);
            ShipsRender(models[k]);
        }
    }
}

void CLevel_e8B5_mg::Chip::DrawReflection()
{
    for (int32_t k = 0; k < 4; ++k)
    {
        if (layers[k] != 0.0f)
        {
            ShipsRender(reflections[k]);
        }
    }
}

void CLevel_e8B5_mg::Chip::DrawCopy(bool from)
{
    for (int32_t k = 0; k < 4; ++k)
    {
        const float alpha = from ? fromAlpha[k] : toAlpha[k];
        if (layers[k] != 0.0f && alpha != 0.0f && models[k] != nullptr)
        {
            models[k]->SetAlpha(alpha);
            ShipsRender(models[k]);
        }
    }
}

void CLevel_e8B5_mg::Musor::Draw()
{
    DrawCopy(1.0f);
}

void CLevel_e8B5_mg::Musor::DrawCopy(float alpha)
{
    if (model != nullptr)
    {
        model->SetAlpha(alpha);
        ShipsRender(model);
    }
}

void CLevel_e8B5_mg::Musor::DrawShadow()
{
    if (shadow != nullptr)
    {
        shadow->SetAlpha(1.0f);
        ShipsRender(shadow);
    }
}

void CLevel_e8B5_mg::Musor::DrawReflection()
{
    if (reflection != nullptr)
    {
        reflection->SetAlpha(1.0f);
        ShipsRender(reflection);
    }
}

void CLevel_e8B5_mg::HarbourPart::Draw()
{
    const float overlay = lightAlpha * 0.5f;
    ShipsRender(shadow);
    ShipsRender(hull);
    ShipsRender(lights[kWindow]);
    ShipsOverlay(lights[kWindowOverlay], overlay);
    ShipsRender(lights[kLight]);
    ShipsOverlay(lights[kLightOverlay], overlay);
    ShipsRender(fire.get());
}

void CLevel_e8B5_mg::HarbourPart::DrawReflection()
{
    const float overlay = lightAlpha * 0.5f;
    ShipsRender(shadowReflection);
    ShipsRender(lights[kWindowRef]);
    ShipsOverlay(lights[kWindowOverlayRef], overlay);
    ShipsRender(lights[kLightRef]);
    ShipsOverlay(lights[kLightOverlayRef], overlay);
}

// --- Drawing

int32_t CLevel_e8B5_mg::HarbourAt(int32_t x, int32_t y) const
{
    for (size_t h = 0; h < m_harbours.size(); ++h)
    {
        if (m_harbours[h].x == x && m_harbours[h].y == y)
        {
            return static_cast<int32_t>(h);
        }
    }
    return -1;
}

int32_t CLevel_e8B5_mg::ShipAt(int32_t x, int32_t y) const
{
    for (size_t s = 0; s < m_ships.size(); ++s)
    {
        if (m_ships[s].x == x && m_ships[s].y == y)
        {
            return static_cast<int32_t>(s);
        }
    }
    return -1;
}

int32_t CLevel_e8B5_mg::DebrisAt(int32_t x, int32_t y, bool fromCell) const
{
    for (size_t d = 0; d < m_debris.size(); ++d)
    {
        const Musor& piece = m_debris[d];
        const bool useFrom = fromCell && piece.movable;
        if ((useFrom ? piece.fromX : piece.x) == x && (useFrom ? piece.fromY : piece.y) == y)
        {
            return static_cast<int32_t>(d);
        }
    }
    return -1;
}

void CLevel_e8B5_mg::DrawHarbourParts(Harbour& harbour, const std::array<int32_t, 2>& before,
                                      const std::array<int32_t, 2>& after, bool reflections,
                                      const std::vector<Chip*>& ships, bool fromCopy)
{
    auto part = [&](int32_t n)
    {
        HarbourPart& p = harbour.parts[n - 1];
        if (reflections)
        {
            p.DrawReflection();
        }
        else
        {
            p.Draw();
        }
    };
    part(before[0]);
    part(before[1]);
    for (size_t i = 0; i < ships.size(); ++i)
    {
        if (ships[i] == nullptr)
        {
            continue;
        }
        if (reflections)
        {
            ships[i]->DrawReflection();
        }
        else if (fromCopy)
        {
            // The leaving ship's from-copy first, then the arriving ship's to-copy.
            ships[i]->DrawCopy(i == 0);
        }
        else
        {
            ships[i]->Draw();
        }
    }
    part(after[0]);
    part(after[1]);
}

void CLevel_e8B5_mg::DrawRestCell(int32_t x, int32_t y, bool reflections)
{
    const int32_t h = HarbourAt(x, y);
    const int32_t s = ShipAt(x, y);
    Chip* ship = s >= 0 ? &m_ships[s] : nullptr;
    if (h >= 0)
    {
        Harbour& harbour = m_harbours[h];
        if (ship == nullptr)
        {
            DrawHarbourParts(harbour, {2, 3}, {1, 4}, reflections, {}, false);
        }
        else if (reflections)
        {
            const bool across = m_direction == 1 || m_direction == 3;
            DrawHarbourParts(harbour, across ? std::array<int32_t, 2>{2, 1} : std::array<int32_t, 2>{2, 3},
                             across ? std::array<int32_t, 2>{3, 4} : std::array<int32_t, 2>{1, 4}, true, {ship}, false);
        }
        else
        {
            const bool upDown = ship->layers[0] != 0.0f || ship->layers[2] != 0.0f;
            DrawHarbourParts(harbour, upDown ? std::array<int32_t, 2>{2, 3} : std::array<int32_t, 2>{2, 1},
                             upDown ? std::array<int32_t, 2>{1, 4} : std::array<int32_t, 2>{3, 4}, false, {ship},
                             false);
        }
        return;
    }
    if (ship != nullptr)
    {
        if (reflections)
        {
            ship->DrawReflection();
        }
        else
        {
            ship->Draw();
        }
    }
}

void CLevel_e8B5_mg::PrepareCopies()
{
    const float p = m_drawProgress;
    for (MovingObject* piece : m_movers)
    {
        if (piece->isShip)
        {
            Chip* ship = static_cast<Chip*>(piece);
            for (int32_t k = 0; k < 4; ++k)
            {
                const float a = ship->layers[k];
                if ((m_direction == 1 && k == 1) || (m_direction == 2 && k == 2))
                {
                    ship->fromAlpha[k] = a * (1.0f - p);
                    ship->toAlpha[k] = ShipsEarlierShare(a, ship->fromAlpha[k]);
                }
                else
                {
                    ship->toAlpha[k] = a * p;
                    ship->fromAlpha[k] = ShipsEarlierShare(a, ship->toAlpha[k]);
                }
            }
            continue;
        }
        Musor* debris = static_cast<Musor*>(piece);
        if (m_direction == 1 || m_direction == 2)
        {
            debris->fromAlpha = 1.0f - p;
            debris->toAlpha = ShipsEarlierShare(1.0f, debris->fromAlpha);
        }
        else
        {
            debris->toAlpha = p;
            debris->fromAlpha = ShipsEarlierShare(1.0f, debris->toAlpha);
        }
    }
}

void CLevel_e8B5_mg::DrawMovingCell(int32_t x, int32_t y)
{
    for (Musor& piece : m_debris)
    {
        const bool moving = piece.IsMoving();
        if (moving && piece.fromX == x && piece.fromY == y)
        {
            piece.DrawCopy(piece.fromAlpha);
        }
        if (moving && piece.toX == x && piece.toY == y)
        {
            piece.DrawCopy(piece.toAlpha);
        }
        if (!moving && piece.x == x && piece.y == y)
        {
            piece.Draw();
        }
    }
    Chip* resting = nullptr;
    Chip* leaving = nullptr;
    Chip* arriving = nullptr;
    for (Chip& ship : m_ships)
    {
        if (!ship.IsMoving() && ship.x == x && ship.y == y)
        {
            resting = &ship;
        }
        else if (ship.IsMoving() && ship.fromX == x && ship.fromY == y)
        {
            leaving = &ship;
        }
        else if (ship.IsMoving() && ship.toX == x && ship.toY == y)
        {
            arriving = &ship;
        }
    }
    const int32_t h = HarbourAt(x, y);
    if (h >= 0)
    {
        Harbour& harbour = m_harbours[h];
        if (resting != nullptr)
        {
            DrawRestCell(x, y, false);
        }
        else if (leaving == nullptr && arriving == nullptr)
        {
            DrawHarbourParts(harbour, {2, 3}, {1, 4}, false, {}, false);
        }
        else
        {
            const bool upDown = m_direction == 0 || m_direction == 2;
            DrawHarbourParts(harbour, upDown ? std::array<int32_t, 2>{2, 3} : std::array<int32_t, 2>{2, 1},
                             upDown ? std::array<int32_t, 2>{1, 4} : std::array<int32_t, 2>{3, 4}, false,
                             {leaving, arriving}, true);
        }
        return;
    }
    if (resting != nullptr)
    {
        resting->Draw();
        return;
    }
    if (leaving != nullptr)
    {
        leaving->DrawCopy(true);
    }
    if (arriving != nullptr)
    {
        arriving->DrawCopy(false);
    }
}

void CLevel_e8B5_mg::RenderAnchor(const SBackObject& record, size_t anchor)
{
    // The journal is the test's and stands only for this call.
    struct SJournalScope
    {
        explicit SJournalScope(std::vector<SDrawn>* journal) { ShipsJournal() = journal; }
        ~SJournalScope() { ShipsJournal() = nullptr; }
    } scope(m_pDrawJournal);
    const bool moving = m_Phase == EPhase::Moving && !m_movers.empty();
    if (moving)
    {
        PrepareCopies();
    }
    for (int32_t y = 0; y < SShipsBoard::kSize; ++y)
    {
        for (int32_t x = 0; x < SShipsBoard::kSize; ++x)
        {
            const int32_t d = DebrisAt(x, y, moving);
            if (d >= 0)
            {
                m_debris[d].DrawShadow();
                m_debris[d].DrawReflection();
                if (!moving)
                {
                    continue;
                }
            }
            DrawRestCell(x, y, true);
        }
    }
    DrawRecord(record);
    for (int32_t y = 0; y < SShipsBoard::kSize; ++y)
    {
        for (int32_t x = 0; x < SShipsBoard::kSize; ++x)
        {
            if (moving)
            {
                DrawMovingCell(x, y);
                continue;
            }
            const int32_t d = DebrisAt(x, y, false);
            if (d >= 0)
            {
                m_debris[d].Draw();
                continue;
            }
            DrawRestCell(x, y, false);
        }
    }
}
