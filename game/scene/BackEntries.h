#pragma once
// The entries of a scene's per-visit lists: running fades and scripted moves, camera objects and camera moves,
// delayed and timed actions, queued item menus, highlights and glows, random sounds and named values. The scene
// keeps them by value and empties them when it is opened, started or released. Main thread only.

#include <cstdint>
#include <string>

#include "core/QorMath.h"
#include "logic/LogicAction.h"

struct SBackFade
{
    int32_t index = 0;
    // 0 in, 1 out.
    int32_t direction = 0;
    float alpha = 0.0f;
    float elapsed = 0.0f;
    float duration = 0.0f;
};

struct SBackMove
{
    std::wstring name;
    qormath::Vec3<float> from;
    qormath::Vec3<float> to;
    float t = 0.0f;
    // Seconds.
    float duration = 0.0f;
    float endScale = 0.0f;
    // 0 to 1.
    float fadePoint = 0.0f;
    // 0 appear, 1 vanish, 2 position only, 3 vanish along an arc.
    int32_t mode = 0;
};

// An object hidden during a zoom: kind "simple", "complex" or "object".
struct SCameraObject
{
    std::wstring kind;
    std::wstring group;
    std::wstring name;
};

struct SCameraMoveRequest
{
    // "start", "backward" or "end".
    std::wstring kind;
    // Run when the move ends; may be empty.
    std::wstring action;
    // Empty: move to the position.
    std::wstring object;
    qormath::Vec3<float> position;
    float value1 = 0.0f;
    float value2 = 0.0f;
    float value3 = 0.0f;
    // 0 stands for true in the camera operation's last argument.
    int32_t flag = 0;
};

struct SDelayedAction
{
    std::wstring name;
    // Seconds.
    float delay = 0.0f;
};

struct STimedAction
{
    // A copy whose effective delay counts down.
    qorgame::SLogicAction action;
    // The action that was running when the record was delayed; empty when none.
    std::wstring actionName;
};

// An item presented from a place of the screen.
struct SItemMenuEntry
{
    std::wstring item;
    std::wstring second;
    int32_t x = 0;
    int32_t y = 0;
};

struct SHighlight
{
    int32_t index = 0;
    // 0 or 1.
    int32_t kind = 0;
    // 0 choose a wait, 1 waiting to blink, 2 blinking, 3 pause.
    int32_t state = 0;
    float timer = 0.0f;
    // -1: none.
    int32_t emitter = -1;
};

struct SGlow
{
    // 0 idle, 1 fading in, 2 shown, -1 fading out, -2 fading out and then removed.
    int32_t state = 0;
    float fade = 0.0f;
    float pulsePhase = 0.0f;
    float alpha = 0.0f;
    float pulseValue = 0.0f;
    // Record indices of the object the glow belongs to and of the overlay drawn.
    int32_t owner = 0;
    int32_t glow = 0;
    uint8_t request = 0;
    int32_t spare = 0;
    int32_t pulseCount = 0;
    float strength = 1.0f;
    // 1 rising, 0 falling.
    float pulseDirection = 1.0f;
};

struct SRandomSound
{
    std::wstring name;
    int32_t variants = 0;
    // Seconds.
    float minPause = 0.0f;
    float maxPause = 0.0f;
    float pause = 0.0f;
    float elapsed = 0.0f;
    float volume = 0.0f;
};

struct SNamedValue
{
    std::wstring name;
    float value = 0.0f;
};
