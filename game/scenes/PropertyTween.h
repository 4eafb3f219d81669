#pragma once
// The small value tween the scene classes and the mini-games share: one value (an alpha, a scale, a height, a
// position) run from a start value to an end value at a constant rate per second and, once it has arrived, carried
// back to the start unless its owner intervenes. Two instantiations exist: float and qormath::Vec3<float>.
//
// Every member is public and owners read and write them directly: they set a target by writing through m_end (or
// m_start) and setting m_forward, or park the tween by writing m_current and m_progress. The three values live in
// cells of their own, so an owner may keep a cell and read or write it without the tween. Progress runs 0 to 1 on
// the way out and 1 to 2 on the way back; a NaN progress never completes a run (its comparisons are false).
// Update never fails and allocates nothing. Main thread only.
//
//     auto glow = std::make_shared<PropertyInterpolator<float>>(0.0f, 1.0f, 4.0f);
//     glow->m_forward = hovered;
//     model->SetAlpha(glow->Update(dt));

#include <memory>

#include "core/QorMath.h"

template <typename T> class PropertyInterpolator
{
public:
    // Stopped on three fresh cells of zero, progress 0, speed 1.
    PropertyInterpolator();
    // Start and current both hold start (in two cells), end holds end; progress 0.
    PropertyInterpolator(const T& start, const T& end, float speed, bool forward = false);

    // One frame of the run there and back; the current value after the step (also when nothing moved). The float
    // form restarts a forward run set while the value returns from where the value stands; the vector form keeps
    // its progress and so arrives at the end in one step.
    T Update(float dt);
    // As Update (dt), but the forward run is taken only while enabled is true as well; otherwise the value returns
    // (m_forward is left as it is).
    T Update(float dt, bool enabled);
    // A run that stays at its end: nothing while m_forward is clear; on arrival current = end, the flag clears and
    // progress goes back to 0, so that the owner's next run starts from 0.
    void UpdateOneWay(float dt);

    bool m_forward = false;
    std::shared_ptr<T> m_start;
    std::shared_ptr<T> m_current;
    std::shared_ptr<T> m_end;
    float m_progress = 0.0f;
    float m_speed = 1.0f;
};

extern template class PropertyInterpolator<float>;
extern template class PropertyInterpolator<qormath::Vec3<float>>;
