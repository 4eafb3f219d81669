#pragma once
// Small queries the panel's frame, cursor and drawing sources share: the episode's states as the panel reads them,
// the input devices and the zone tests. Main thread only.

#include <cstdint>
#include <initializer_list>
#include <string>

#include "objects/GeometryMath.h"

class CBaseEpisod;
class CBaseLevel;
class CSceneEpisodeLink;

namespace qorgame
{
class CBaseGeometryObject;
class CGUIBaseObject;
class CMouseCursor;
class CTriangleObject3D;
} // namespace qorgame

namespace gamepanelframe
{

constexpr float kPanelTwoPi = 6.28318530718f;

bool IsOneOf(int32_t value, std::initializer_list<int32_t> values);

CBaseEpisod* Episod(CSceneEpisodeLink* link);
// States 1 and 15 to 18.
bool IsPlayingState(int32_t state);
// The hidden-object modes, whose hint recharges on the hidden-object timer: 1, 4, 5, 6 and 10.
bool IsHogMode(int32_t mode);
// The top scene of the episode; null without one.
CBaseLevel* CurrentScene(CBaseEpisod* episode);
// The scene's name (with ".xml"); empty for none.
std::wstring SceneName(CBaseLevel* scene);
int32_t CurrentRegionType(CBaseEpisod* episode);
// Playing, at its target state, and the current scene is not a global region (region types 2 and 3).
bool IsPlayingAndSettled(CBaseEpisod* episode);
// The current scene runs events.
bool IsEpisodeBusy(CBaseEpisod* episode);
int32_t GamePart();
bool IsCheatOn();
// The developer's fast play clicks for the player.
bool IsFastPlay();
bool IsTouch();
bool IsGamepad();
bool IsWindowsCursorOption();
bool InZone(qorgame::CTriangleObject3D* zone, qorgame::CMouseCursor* cursor);
bool Over(qorgame::CGUIBaseObject* widget, qorgame::CMouseCursor* cursor);
// The unit direction on x and z from one point to another ((0, 0, 1) when they meet).
qorgame::Vec3f FlatDirection(const qorgame::Vec3f& from, const qorgame::Vec3f& to);

} // namespace gamepanelframe
