// The key hooks' rules: presses, clicks, the carry, the flights and the swing of a hung key.
#include "scenes/KeyHooksBoard.h"

#include "objects/GeometryMath.h"

namespace
{
// The point at t of a flight, raised by k x distance x t (1 - t).
qorgame::Vec3f KeyHooksArc(const qorgame::Vec3f& from, const qorgame::Vec3f& to, float t, float k)
{
    qorgame::Vec3f p = qorgame::Lerp(from, to, t);
    p.z += (t - t * t) * qorgame::VectorLength(qorgame::Sub(to, from)) * k;
    return p;
}
} // namespace

qorgame::Vec3f SKeyHooksBoard::HookPosition(int32_t hook, const qorgame::Vec3f* target)
{
    qorgame::Vec3f position = target != nullptr ? *target : qorgame::Vec3f(0.0f, 0.0f, 0.0f);
    if (hook >= 0 && hook < kKeys)
    {
        position.z += kHookOffsets[static_cast<size_t>(hook)];
    }
    return position;
}

void SKeyHooksBoard::Reset()
{
    pressedKey = pressedHook = selectedKey = carriedKey = flyingKey = returningKey = -1;
    blinkAlpha = 0.0f;
    blinkUp = true;
    pressed = false;
    press = SPressGesture{kDragDistanceSq};
    hangFlight = straightFlight = carrying = settle = returnFlight = swingDown = swingSettle = tiltNegative = false;
    animTime = 0.0f;
    solved = false;
}

void SKeyHooksBoard::ShowSolved()
{
    solved = true;
    for (int32_t j = 0; j < kKeys; ++j)
    {
        SHook& hook = hooks[static_cast<size_t>(j)];
        SKey& key = keys[static_cast<size_t>(j)];
        hook.key = j;
        hook.alpha = 1.0f;
        key.lyingAlpha = 0.0f;
        key.alpha = 1.0f;
        key.hanging = qorgame::Vec3f(hook.position.x, hook.position.y, hook.position.z - 2.0f * kSwingDrop);
        // A skip that overtakes a swing leaves no key hanging askew.
        key.angle = 0.0f;
    }
}

void SKeyHooksBoard::Reload()
{
    for (SKey& key : keys)
    {
        key.alpha = 0.0f;
        key.inPlace = true;
        key.lyingAlpha = 1.0f;
        key.angle = 0.0f;
    }
    for (SHook& hook : hooks)
    {
        hook.key = -1;
    }
}

bool SKeyHooksBoard::AllHung() const
{
    for (int32_t j = 0; j < kKeys; ++j)
    {
        if (hooks[static_cast<size_t>(j)].key != j)
        {
            return false;
        }
    }
    return true;
}

int32_t SKeyHooksBoard::HookOf(int32_t key) const
{
    for (int32_t j = 0; j < kKeys; ++j)
    {
        if (key >= 0 && hooks[static_cast<size_t>(j)].key == key)
        {
            return j;
        }
    }
    return -1;
}

bool SKeyHooksBoard::IsIdle() const
{
    return !hangFlight && !pressed && !carrying && !swingDown && !swingSettle && !returnFlight && !settle;
}

void SKeyHooksBoard::Step(float seconds, const SInput& input, const IPicks& picks, SOutput& out, int32_t (*random)())
{
    if (selectedKey >= 0)
    {
        StepBlink(seconds);
    }
    if (hangFlight)
    {
        StepHangFlight(seconds, random);
    }
    else if (pressed)
    {
        PressCheck(input, out);
    }
    else if (carrying)
    {
        UpdateCarry(input, picks, out);
    }
    else if (swingDown)
    {
        StepSwingDown(seconds);
    }
    else if (swingSettle)
    {
        StepSwingSettle(seconds, out);
    }
    else if (returnFlight)
    {
        StepReturnFlight(seconds);
    }
    else if (settle)
    {
        StepSettle(seconds);
    }
    else
    {
        UpdateIdle(input, picks, out);
    }
}

void SKeyHooksBoard::StepBlink(float seconds)
{
    blinkAlpha += (blinkUp ? 0.5f : -0.5f) * seconds;
    if (blinkAlpha > 0.7f)
    {
        blinkAlpha = 0.7f;
        blinkUp = false;
    }
    else if (blinkAlpha < 0.3f)
    {
        blinkAlpha = 0.3f;
        blinkUp = true;
    }
}

void SKeyHooksBoard::Select(int32_t key)
{
    selectedKey = key;
    blinkAlpha = 0.3f;
    blinkUp = true;
}

void SKeyHooksBoard::PressCheck(const SInput& input, SOutput& out)
{
    if (input.hold)
    {
        if (press.Beyond(input.cursor))
        {
            out.sounds.push_back(kSoundTake);
            carriedKey = pressedKey;
            if (pressedHook >= 0)
            {
                hooks[static_cast<size_t>(pressedHook)].key = -1;
            }
            pressedKey = pressedHook = -1;
            pressed = false;
            carrying = true;
        }
        return;
    }
    Select(pressedKey);
    pressedKey = pressedHook = -1;
    pressed = false;
}

void SKeyHooksBoard::TakeOffHooks(int32_t key)
{
    for (SHook& hook : hooks)
    {
        if (hook.key == key)
        {
            hook.key = -1;
        }
    }
}

void SKeyHooksBoard::Displace(int32_t hook, SOutput& out)
{
    const int32_t other = hooks[static_cast<size_t>(hook)].key;
    if (other < 0)
    {
        return;
    }
    out.sounds.push_back(kSoundBack);
    returningKey = other;
    SKey& key = keys[static_cast<size_t>(other)];
    key.from = key.hanging;
    key.to = key.lying;
    key.inPlace = true;
}

void SKeyHooksBoard::SendToHook(int32_t index, int32_t hook, bool straight, SOutput& out)
{
    out.sounds.push_back(kSoundHang);
    SKey& key = keys[static_cast<size_t>(index)];
    flyingKey = index;
    key.to = hooks[static_cast<size_t>(hook)].position;
    if (straight)
    {
        key.from = key.hanging;
    }
    else
    {
        selectedKey = -1;
        key.from = key.inPlace ? key.lying : key.hanging;
        key.inPlace = false;
        key.lyingAlpha = 0.0f;
        TakeOffHooks(index);
    }
    Displace(hook, out);
    hooks[static_cast<size_t>(hook)].key = index;
    if (straight)
    {
        hooks[static_cast<size_t>(hook)].alpha = 0.0f;
    }
    animTime = 0.0f;
    hangFlight = true;
    straightFlight = straight;
}

void SKeyHooksBoard::UpdateIdle(const SInput& input, const IPicks& picks, SOutput& out)
{
    const qorgame::Vec3f& p = input.cursor;
    auto startPress = [&](int32_t key, int32_t hook)
    {
        pressedKey = key;
        pressedHook = hook;
        press.Press(p);
        pressed = true;
    };
    if (selectedKey < 0)
    {
        for (int32_t i = 0; i < kKeys; ++i)
        {
            const SKey& key = keys[static_cast<size_t>(i)];
            if (key.inPlace && key.pickable && picks.KeyHit(i, p))
            {
                out.cursor = kCursorClick;
                if (input.click)
                {
                    startPress(i, -1);
                }
                return;
            }
        }
        for (int32_t j = 0; j < kKeys; ++j)
        {
            const SHook& hook = hooks[static_cast<size_t>(j)];
            if (hook.key >= 0 && hook.pickable && picks.HookHit(j, p))
            {
                out.cursor = kCursorClick;
                if (input.click)
                {
                    startPress(hook.key, j);
                }
                return;
            }
        }
        return;
    }
    const bool selectedLies = keys[static_cast<size_t>(selectedKey)].inPlace;
    if (selectedLies)
    {
        // The selected key is one of the keys in place, so this also covers a click on the selected key itself.
        for (int32_t i = 0; i < kKeys; ++i)
        {
            const SKey& key = keys[static_cast<size_t>(i)];
            if (key.inPlace && key.pickable && picks.KeyHit(i, p))
            {
                out.cursor = kCursorClick;
                if (input.click)
                {
                    if (i == selectedKey)
                    {
                        selectedKey = -1;
                    }
                    else
                    {
                        Select(i);
                    }
                }
                return;
            }
        }
    }
    for (int32_t j = 0; j < kKeys; ++j)
    {
        const SHook& hook = hooks[static_cast<size_t>(j)];
        if (hook.pickable && picks.HookHit(j, p))
        {
            out.cursor = kCursorClick;
            if (input.click)
            {
                if (hook.key == selectedKey)
                {
                    selectedKey = -1;
                }
                else
                {
                    SendToHook(selectedKey, j, false, out);
                }
            }
            return;
        }
    }
    if (input.click && !selectedLies)
    {
        // A hung key clicked away from the hooks goes home.
        SKey& key = keys[static_cast<size_t>(selectedKey)];
        returningKey = selectedKey;
        selectedKey = -1;
        flyingKey = -1;
        key.from = key.hanging;
        key.to = key.lying;
        key.inPlace = true;
        TakeOffHooks(returningKey);
        animTime = 0.0f;
        hangFlight = true;
    }
}

void SKeyHooksBoard::UpdateCarry(const SInput& input, const IPicks& picks, SOutput& out)
{
    SKey& key = keys[static_cast<size_t>(carriedKey)];
    const float offset = input.touch ? kTouchCarryOffset : kCarryOffset;
    key.hanging = qorgame::Vec3f(input.local.x - offset, input.local.y, input.local.z + offset);
    key.alpha = 1.0f;
    key.lyingAlpha = 0.0f;
    const qorgame::Vec3f w = picks.ToWorld(key.hanging);
    int32_t target = -1;
    for (int32_t j = 0; j < kKeys && target < 0; ++j)
    {
        if (hooks[static_cast<size_t>(j)].pickable && picks.HookHit(j, w))
        {
            target = j;
        }
    }
    if (input.hold && input.inWindow)
    {
        if (target >= 0)
        {
            out.cursor = kCursorOverHook;
        }
        return;
    }
    carrying = false;
    if (target >= 0)
    {
        SendToHook(carriedKey, target, true, out);
    }
    else
    {
        out.sounds.push_back(kSoundBack);
        key.from = key.hanging;
        key.to = key.lying;
        key.inPlace = true;
        TakeOffHooks(carriedKey);
        animTime = 0.0f;
        returnFlight = true;
        flyingKey = carriedKey;
    }
    carriedKey = -1;
}

void SKeyHooksBoard::StepHangFlight(float seconds, int32_t (*random)())
{
    animTime += kHangRate * seconds;
    if (animTime < 1.0f)
    {
        const float t = animTime;
        if (flyingKey >= 0)
        {
            SKey& key = keys[static_cast<size_t>(flyingKey)];
            key.hanging =
                straightFlight ? qorgame::Lerp(key.from, key.to, t) : KeyHooksArc(key.from, key.to, t, kClickArc);
            key.alpha = 1.0f;
        }
        if (returningKey >= 0)
        {
            SKey& key = keys[static_cast<size_t>(returningKey)];
            key.hanging = KeyHooksArc(key.from, key.to, t, kDisplacedArc);
            if (t > 0.66f)
            {
                key.alpha = 1.0f - (t - 0.66f) * 3.0f;
            }
        }
        return;
    }
    if (flyingKey >= 0)
    {
        SKey& key = keys[static_cast<size_t>(flyingKey)];
        key.hanging = key.to;
        key.inPlace = false;
    }
    if (returningKey >= 0)
    {
        SKey& key = keys[static_cast<size_t>(returningKey)];
        key.inPlace = true;
        key.hanging = key.to;
        key.alpha = 0.0f;
        key.lyingAlpha = 1.0f;
        returningKey = -1;
    }
    hangFlight = false;
    if (flyingKey >= 0)
    {
        tiltNegative = TiltNegativeFrom(random != nullptr ? random() : 0);
        SKey& key = keys[static_cast<size_t>(flyingKey)];
        const int32_t hook = HookOf(flyingKey);
        if (hook >= 0)
        {
            hooks[static_cast<size_t>(hook)].alpha = 0.0f;
            key.to = hooks[static_cast<size_t>(hook)].position;
        }
        key.from = key.hanging;
        animTime = 0.0f;
        settle = true;
    }
}

void SKeyHooksBoard::StepSettle(float seconds)
{
    SKey& key = keys[static_cast<size_t>(flyingKey)];
    animTime += kSwingRate * seconds;
    const float side = tiltNegative ? -kTilt : kTilt;
    if (animTime < 1.0f)
    {
        key.hanging = qorgame::Lerp(key.from, key.to, animTime);
        key.angle = animTime * side;
        return;
    }
    key.hanging = key.to;
    key.angle = side;
    settle = false;
    swingDown = true;
    animTime = 0.0f;
}

void SKeyHooksBoard::StepSwingDown(float seconds)
{
    SKey& key = keys[static_cast<size_t>(flyingKey)];
    const int32_t hook = HookOf(flyingKey);
    animTime += kSwingRate * seconds;
    const float t = animTime < 1.0f ? animTime : 1.0f;
    key.hanging = qorgame::Vec3f(key.to.x, key.to.y, key.to.z - kSwingDrop * t);
    // From the tilt through upright to the other side's 0.15.
    key.angle = tiltNegative ? t * (kTilt + kSwingBack) - kTilt : kTilt - t * (kTilt + kSwingBack);
    if (hook >= 0)
    {
        hooks[static_cast<size_t>(hook)].alpha = t;
    }
    if (animTime >= 1.0f)
    {
        swingDown = false;
        swingSettle = true;
        animTime = 0.0f;
    }
}

void SKeyHooksBoard::StepSwingSettle(float seconds, SOutput& out)
{
    SKey& key = keys[static_cast<size_t>(flyingKey)];
    animTime += kSwingRate * seconds;
    if (animTime < 1.0f)
    {
        const float t = animTime;
        key.hanging = qorgame::Vec3f(key.to.x, key.to.y, key.to.z - kSwingDrop - kSwingDrop * t);
        key.angle = tiltNegative ? kSwingBack - kSwingBack * t : kSwingBack * t - kSwingBack;
        return;
    }
    key.hanging = qorgame::Vec3f(key.to.x, key.to.y, key.to.z - 2.0f * kSwingDrop);
    key.angle = 0.0f;
    swingSettle = false;
    animTime = 0.0f;
    flyingKey = -1;
    if (AllHung())
    {
        solved = true;
        out.win = true;
    }
}

void SKeyHooksBoard::StepReturnFlight(float seconds)
{
    SKey& key = keys[static_cast<size_t>(flyingKey)];
    animTime += kReturnRate * seconds;
    if (animTime < 1.0f)
    {
        const float t = animTime;
        key.hanging = KeyHooksArc(key.from, key.to, t, kDropArc);
        if (t > 0.6f)
        {
            key.alpha = 1.0f - (t - 0.6f) * 2.5f;
            key.lyingAlpha = (t - 0.6f) * 2.5f;
        }
        return;
    }
    key.alpha = 0.0f;
    key.lyingAlpha = 1.0f;
    key.hanging = key.to;
    returnFlight = false;
    flyingKey = -1;
}
