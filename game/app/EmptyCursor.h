#pragma once
// The cursor the game places itself while its automatic skip mode drives the pointer: it never follows the mouse,
// draws wherever it was put, also with the pointer outside the window, and draws no touch circle. Main thread only.

#include "objects/MouseCursor.h"

class CEmptyCursor : public qorgame::CMouseCursor
{
public:
    // When visible and holding cursors to draw: the stack, bottom first, with the depth test off. True.
    bool Render() override;
    // Over the window, at the stored position; the mouse is not read.
    void UpdatePosition() override;
    // With a render system: stores the position and updates the drawing position.
    void SetPosition2D(const qormath::Vec2<float>& position, bool unused) override;
    using qorgame::CMouseCursor::SetPosition2D;
    // Releases the cursors first.
    ~CEmptyCursor() override;
};
