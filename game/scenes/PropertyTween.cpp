#include "scenes/PropertyTween.h"

#include <type_traits>

namespace
{

using TweenVec = qormath::Vec3<float>;

// The way out: (end - start) x t + start, per component.
float TweenOut(float start, float end, float t)
{
    return (end - start) * t + start;
}

TweenVec TweenOut(const TweenVec& start, const TweenVec& end, float t)
{
    return TweenVec(TweenOut(start.x, end.x, t), TweenOut(start.y, end.y, t), TweenOut(start.z, end.z, t));
}

// The way back: end + (start - end) x (t - 1), per component.
float TweenBack(float start, float end, float t)
{
    return end + (start - end) * (t - 1.0f);
}

TweenVec TweenBack(const TweenVec& start, const TweenVec& end, float t)
{
    return TweenVec(TweenBack(start.x, end.x, t), TweenBack(start.y, end.y, t), TweenBack(start.z, end.z, t));
}

// Exact equality; a NaN is unequal to everything.
bool TweenSame(float a, float b)
{
    return a == b;
}

bool TweenSame(const TweenVec& a, const TweenVec& b)
{
    return a.x == b.x && a.y == b.y && a.z == b.z;
}

} // namespace

template <typename T> PropertyInterpolator<T>::PropertyInterpolator()
    : m_start(std::make_shared<T>()), m_current(std::make_shared<T>()), m_end(std::make_shared<T>())
{
}

template <typename T>
PropertyInterpolator<T>::PropertyInterpolator(const T& start, const T& end, float speed, bool forward)
    : m_forward(forward), m_start(std::make_shared<T>(start)), m_current(std::make_shared<T>(start)),
      m_end(std::make_shared<T>(end)), m_speed(speed)
{
}

template <typename T> T PropertyInterpolator<T>::Update(float dt)
{
    return Update(dt, true);
}

template <typename T> T PropertyInterpolator<T>::Update(float dt, bool enabled)
{
    const T& start = *m_start;
    const T& end = *m_end;
    T& current = *m_current;
    if (m_forward && enabled)
    {
        float t0 = m_progress;
        if constexpr (std::is_same_v<T, float>)
        {
            // Set forward again while returning: go on from where the value stands, as the fraction of the way
            // from start to end it has covered. A tween whose end equals its start has no way to cover: it arrives.
            if (t0 >= 1.0f && end > current)
            {
                t0 = end != start ? (current - start) / (end - start) : 1.0f;
            }
        }
        const float t = dt * m_speed + t0;
        m_progress = t;
        current = TweenOut(start, end, t);
        if (t >= 1.0f)
        {
            current = end;
            m_forward = false;
            m_progress = 1.0f;
        }
        return current;
    }
    if (TweenSame(current, start))
    {
        return current;
    }
    const float t = dt * m_speed + m_progress;
    m_progress = t;
    if constexpr (std::is_same_v<T, float>)
    {
        // The float form first completes the way out when it returns from below the end.
        current = t < 1.0f ? TweenOut(start, end, t) : TweenBack(start, end, t);
    }
    else
    {
        current = TweenBack(start, end, t);
    }
    if (t >= 2.0f)
    {
        current = start;
        m_progress = 0.0f;
    }
    return current;
}

template <typename T> void PropertyInterpolator<T>::UpdateOneWay(float dt)
{
    if (!m_forward)
    {
        return;
    }
    const float t = dt * m_speed + m_progress;
    m_progress = t;
    *m_current = TweenOut(*m_start, *m_end, t);
    if (t >= 1.0f)
    {
        *m_current = *m_end;
        m_forward = false;
        m_progress = 0.0f;
    }
}

template class PropertyInterpolator<float>;
template class PropertyInterpolator<qormath::Vec3<float>>;
