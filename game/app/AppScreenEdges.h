#pragma once
// Placing interface objects at the screen edges, and giving the normal game cursor back. The interface is laid
// out for the smallest view (MinViewWidth x MinViewHeight); on a wider or taller view an object that belongs at an
// edge is pushed outwards by half the extra room, counted up to the largest view and less the screen-edge inset on
// that side. Main thread only.

namespace qorgame
{
class CBaseGeometryObject;
}

// The X offset of an object anchored to the left (kx -1) or right (kx +1) edge: kx times the extra room across,
// less that side's screen-edge inset. 0 for kx 0.
float ScreenEdgeOffsetX(float kx);

// Pushes the object along X by kx and along Z by kz (normally -1, 0 or +1) times the extra room, starting from its
// saved (laid-out) X and Z, so that calling it again gives the same place. Nothing for a null object.
void AnchorToScreenEdges(qorgame::CBaseGeometryObject* object, float kx, float kz);

// Makes the game cursor the current one and brings it up to date at once; nothing when there is no game cursor or
// it is current already.
void ActivateGameCursor();
