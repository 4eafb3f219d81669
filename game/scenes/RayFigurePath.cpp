// The ray figure's rules: strokes with their corners and cuts, the growth of the rays, the selection's cross-fade
// and the comparison with the solution.
#include "scenes/RayFigurePath.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "objects/GeometryMath.h"

void SRayPath::Reset()
{
    m_points.clear();
    m_lengths.clear();
    m_count = 0;
    m_animIndex = 0;
    m_cutIndex = -1;
    m_lastPoint = -1;
    m_timeLeft = 0.0f;
    m_duration = 0.0f;
    m_cutFade = 1.0f;
    m_winTime = 0.0f;
}

qorgame::Vec3f SRayPath::Centre(int32_t index) const
{
    if (m_centres == nullptr || index < 0 || static_cast<size_t>(index) >= m_centres->size())
    {
        return qorgame::Vec3f(0.0f, 0.0f, 0.0f);
    }
    return (*m_centres)[static_cast<size_t>(index)];
}

float SRayPath::SegmentLength(int32_t from, int32_t to) const
{
    const qorgame::Vec3f a = Centre(from);
    const qorgame::Vec3f b = Centre(to);
    const float length = qorgame::FlatDistance(b, a);
    // A centre placed nowhere (or beyond any measure) gives a ray no growth time could cover: it is grown at once,
    // as a ray of length 0, so that the figure never keeps growing.
    return std::isfinite(length) ? length : 0.0f;
}

int32_t SRayPath::Extend(int32_t centre)
{
    if (m_cutIndex != -1)
    {
        return m_cutIndex == 0 ? -1 : m_points[static_cast<size_t>(m_cutIndex)];
    }
    if (m_count < 1)
    {
        Append(centre);
        m_lastPoint = centre;
        return centre;
    }
    // The centres the stroke passes over, ordered by their distance from its start along it. A stroke of no length
    // (the last centre clicked again) passes over nothing.
    const qorgame::Vec3f a = Centre(m_lastPoint);
    const qorgame::Vec3f b = Centre(centre);
    const float dx = b.x - a.x;
    const float dz = b.z - a.z;
    const float length2 = dx * dx + dz * dz;
    std::vector<std::pair<float, int32_t>> passed;
    const int32_t centres = m_centres != nullptr ? static_cast<int32_t>(m_centres->size()) : 0;
    for (int32_t c = 0; c < centres && length2 > 0.0f; ++c)
    {
        if (c == m_lastPoint || c == centre)
        {
            continue;
        }
        const qorgame::Vec3f p = Centre(c);
        const float t = ((p.x - a.x) * dx + (p.z - a.z) * dz) / length2;
        const float fx = a.x + t * dx;
        const float fz = a.z + t * dz;
        const float off2 = (fx - p.x) * (fx - p.x) + (fz - p.z) * (fz - p.z);
        const bool between = (a.x - fx) * (b.x - fx) + (a.z - fz) * (b.z - fz) <= 0.0f;
        if (off2 < kCornerBand2 && between)
        {
            passed.emplace_back((fx - a.x) * (fx - a.x) + (fz - a.z) * (fz - a.z), c);
        }
    }
    std::stable_sort(passed.begin(), passed.end(),
                     [](const std::pair<float, int32_t>& l, const std::pair<float, int32_t>& r)
                     { return l.first < r.first; });
    std::vector<int32_t> stroke;
    for (const auto& corner : passed)
    {
        stroke.push_back(corner.second);
    }
    stroke.push_back(centre);

    int32_t from = m_lastPoint;
    for (size_t s = 0; s < stroke.size(); ++s)
    {
        const int32_t to = stroke[s];
        const bool nextIsCorner = s + 1 < passed.size();
        for (int32_t d = m_count - 1; d >= 0; --d)
        {
            const int32_t entry = m_points[static_cast<size_t>(d)];
            if (entry == from)
            {
                int32_t neighbour = -1;
                if (d + 1 < m_count && m_points[static_cast<size_t>(d) + 1] == to)
                {
                    neighbour = d + 1;
                }
                else if (d != 0 && m_points[static_cast<size_t>(d) - 1] == to)
                {
                    neighbour = d - 1;
                }
                if (neighbour != -1)
                {
                    // The stroke runs along a drawn ray: the figure is cut back to where it ran to.
                    m_cutIndex = neighbour;
                    for (size_t i = 0; i < s; ++i)
                    {
                        Append(stroke[i]);
                    }
                    m_lastPoint = to;
                    return to;
                }
            }
            else if (nextIsCorner && d >= 2 && entry == to && m_points[static_cast<size_t>(d) - 1] == stroke[s + 1])
            {
                // The next corner joins this centre already: the stroke stops here.
                for (size_t i = 0; i <= s; ++i)
                {
                    Append(stroke[i]);
                }
                m_lastPoint = to;
                return to;
            }
        }
        m_lastPoint = to;
        from = to;
    }
    for (const int32_t c : stroke)
    {
        Append(c);
    }
    m_lastPoint = centre;
    return centre;
}

void SRayPath::Append(int32_t centre)
{
    if (!m_points.empty() && m_points.back() == centre)
    {
        return;
    }
    m_points.push_back(centre);
    m_count = static_cast<int32_t>(m_points.size());
    if (m_count < 2)
    {
        return;
    }
    const float length = SegmentLength(m_points[m_points.size() - 2], centre);
    m_lengths.push_back(length);
    if (m_timeLeft == 0.0f)
    {
        // A ray of length 0 has nothing to grow: it counts as grown at once.
        m_animIndex = m_count - 1;
        m_duration = length / kGrowSpeed;
        m_timeLeft = m_duration;
    }
}

void SRayPath::Update(float seconds)
{
    if (m_winTime != 0.0f)
    {
        m_winTime = qorgame::StepUp(m_winTime, kWinSeconds, seconds);
    }
    if (m_timeLeft != 0.0f)
    {
        m_timeLeft -= seconds;
        // A long frame finishes several rays; a ray of length 0 adds no time and passes at once.
        while (m_timeLeft <= 0.0f)
        {
            ++m_animIndex;
            if (m_animIndex >= m_count)
            {
                m_timeLeft = 0.0f;
                m_animIndex = m_count - 1;
                break;
            }
            m_duration = m_lengths[static_cast<size_t>(m_animIndex) - 1] / kGrowSpeed;
            m_timeLeft += m_duration;
        }
    }
    if (m_cutIndex != -1)
    {
        m_cutFade -= kCutSpeed * seconds;
        if (m_cutFade <= 0.0f)
        {
            m_cutFade = 1.0f;
            if (m_cutIndex == 0)
            {
                m_points.clear();
                m_lengths.clear();
                m_count = 0;
                m_timeLeft = 0.0f;
            }
            else
            {
                m_points.resize(static_cast<size_t>(m_cutIndex) + 1);
                m_lengths.resize(static_cast<size_t>(m_cutIndex));
                m_count = static_cast<int32_t>(m_points.size());
                m_animIndex = m_count - 1;
            }
            m_cutIndex = -1;
        }
    }
}

float SRayPath::Grown(int32_t h) const
{
    if (h + 1 != m_animIndex || m_duration <= 0.0f)
    {
        return 1.0f;
    }
    return std::clamp(1.0f - m_timeLeft / m_duration, 0.0f, 1.0f);
}

void SRayHighlight::Select(int32_t centre)
{
    m_previous = m_current;
    m_current = centre;
    m_fade = 1.0f;
}

void SRayHighlight::Clear()
{
    if (m_fade == 0.0f)
    {
        m_previous = m_current;
        m_current = -1;
        m_fade = 1.0f;
        m_clearPending = false;
    }
    else
    {
        m_clearPending = true;
    }
}

void SRayHighlight::Update(float seconds)
{
    if (m_fade == 0.0f)
    {
        return;
    }
    m_fade -= kFadeSpeed * seconds;
    // A fade landing on 0 exactly ends too: otherwise a pending clear would wait for ever.
    if (m_fade <= 0.0f)
    {
        m_fade = 0.0f;
        m_previous = -1;
        if (m_clearPending)
        {
            m_previous = m_current;
            m_current = -1;
            m_fade = 1.0f;
            m_clearPending = false;
        }
    }
}

bool RayFigureMatches(const std::vector<int32_t>& path, const std::vector<int32_t>& solution)
{
    if (path.size() != solution.size() || path.size() < 2)
    {
        return false;
    }
    std::vector<std::pair<int32_t, int32_t>> left;
    for (size_t i = 0; i + 1 < solution.size(); ++i)
    {
        left.emplace_back(solution[i], solution[i + 1]);
    }
    for (size_t i = 0; i + 1 < path.size(); ++i)
    {
        const int32_t a = path[i];
        const int32_t b = path[i + 1];
        const auto match = std::find_if(left.begin(), left.end(),
                                        [&](const std::pair<int32_t, int32_t>& s)
                                        { return (s.first == a && s.second == b) || (s.first == b && s.second == a); });
        if (match == left.end())
        {
            return false;
        }
        left.erase(match);
    }
    return true;
}
